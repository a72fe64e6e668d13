// Closing the purchase of a process with 20 winning suppliers x 300
// materials: time from the "&Fechar Compra" click (its question answered at
// once) until the closing dialog is shown and painted with its first order
// (median of three, the orders undone between runs), against the server's
// order generation alone on bare libpq, committed as the screen commits it.
// Needs the PG* environment of bench/run and VELTA_BENCH_DB.
#include "purchasing/quotation/U_CotacaoCompra.h"
#include "purchasing/quotation/U_CotacaoCompraDetalhe.h"
#include "support/BuyerSession.h"
#include "support/EscapedErrors.h"
#include "support/Measures.h"
#include "support/ModalDriver.h"
#include "support/ScreenReady.h"
#include "support/cluster/Cluster.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTabBar>
#include <QToolButton>

#include <libpq-fe.h>

#include <cstdio>
#include <stdexcept>
#include <vector>

namespace {

constexpr int kEsperaMs = 60000;

using testsupport::Connection;
using testsupport::ModalDriver;

QString banco()
{
    return qEnvironmentVariable("VELTA_BENCH_DB");
}

// The process of 20 x 300 opened today by the demo company, every
// participant priced and closed, its winners determined.
struct Processo {
    int ano = 0, numero = 0, fornecedores = 0;
};

Processo preparaDados(Connection &admin)
{
    admin.exec(QStringLiteral("SELECT velta_demo.gerar_cadastros()"));
    const QList<QStringList> linha = admin.rows(QStringLiteral(
        "SELECT (p).ano_processo, (p).numero_processo FROM (SELECT velta_demo.gerar_processo(1, 1, current_date, 20, 300,"
        " 'fechamento', true) AS p) x"));
    Processo p{linha[0][0].toInt(), linha[0][1].toInt(), 0};
    p.fornecedores = admin
                         .value(QStringLiteral("SELECT count(DISTINCT cf.codigo_fornecedor)"
                                               "  FROM velta_mat.cotacao_compra_material cm"
                                               "  JOIN velta_mat.cotacao_compra_fornecedor cf"
                                               "    ON cf.id_cotacao_compra_fornecedor = cm.id_cotacao_compra_fornecedor"
                                               "  JOIN velta_mat.cotacao_compra c ON c.id_cotacao_compra = cf.id_cotacao_compra"
                                               " WHERE c.ano_processo = %1 AND c.numero_processo = %2 AND cm.vencedor = 1")
                                    .arg(p.ano)
                                    .arg(p.numero))
                         .toInt();
    admin.exec(QStringLiteral("ANALYZE"));
    return p;
}

void desfaz(Connection &admin, const Processo &p)
{
    admin.exec(QStringLiteral("SELECT pkg_cotacao_compra.excluir_ordem_compra(%1, %2)").arg(p.ano).arg(p.numero));
}

// Opens the process from a new list and closes its purchase; the
// microseconds from the click until the dialog showed its first order.
qint64 fecha(const Processo &p)
{
    TF_CotacaoCompra lista;
    lista.show();
    QCoreApplication::processEvents();
    bool achou = false;
    for (int r = 0; r < lista.Q_Maintable.recordCount() && !achou; ++r) {
        lista.Q_Maintable.setRecNo(r);
        achou = lista.Q_Maintable.field(QStringLiteral("NUMERO_PROCESSO")).asInteger() == p.numero;
    }
    if (!achou)
        throw std::runtime_error("the process is not in the list");
    TF_CotacaoCompraDetalhe &tela = *lista.F_CotacaoCompraDetalhe;
    qint64 tempo = -1;
    int abas = 0;
    testsupport::whenReady(
        tela, [&] { lista.B_AlteraClick(); },
        [&] {
            QToolButton *fechar = tela.findChild<QToolButton *>(QStringLiteral("b_FecharCotacao"));
            QElapsedTimer relogio;
            ModalDriver driver;
            driver.returnsTo(&tela);
            driver.next(ModalDriver::press(QMessageBox::Yes));
            driver.on(QStringLiteral("F_CotacaoCompraDetalheFechamento"), [&](QWidget *w) {
                w->repaint();
                tempo = relogio.nsecsElapsed() / 1000;
                abas = w->findChild<QTabBar *>(QStringLiteral("tabOC"))->count();
                w->close();
            });
            relogio.start();
            fechar->click();
            tela.close();
        },
        kEsperaMs, 1);
    if (tempo < 0)
        throw std::runtime_error("the closing dialog did not show");
    if (abas != p.fornecedores)
        throw std::runtime_error("the dialog did not show one order per winning supplier");
    return tempo;
}

// The server's generation alone, as the screen runs it: in a transaction of its own.
qint64 servidor(PGconn *c, const Processo &p)
{
    const QByteArray sql = QStringLiteral("SELECT pkg_cotacao_compra.gerar_ordem_compra(%1, %2)")
                               .arg(p.ano)
                               .arg(p.numero)
                               .toUtf8();
    QElapsedTimer relogio;
    relogio.start();
    for (const QByteArray &comando : {QByteArray("BEGIN"), sql, QByteArray("COMMIT")}) {
        PGresult *r = PQexec(c, comando.constData());
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
        const std::string erro = PQresultErrorMessage(r);
        PQclear(r);
        if (!ok)
            throw std::runtime_error("generation failed: " + erro);
    }
    return relogio.nsecsElapsed() / 1000;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    try {
        Connection admin(QStringLiteral("postgres"), banco());
        const Processo p = preparaDados(admin);
        std::vector<qint64> tela, puro;
        {
            const testsupport::BuyerSession comprador(banco());
            QStringList erros;
            const testsupport::EscapedErrors escapados(erros);
            auto semErros = [&erros] {
                if (!erros.isEmpty())
                    throw std::runtime_error("the screen reported: " + erros.join(QLatin1Char('\n')).toStdString());
            };
            // The first run also pays for fonts, styles and plans once per process.
            fecha(p);
            semErros();
            desfaz(admin, p);
            for (int i = 0; i < 3; ++i) {
                tela.push_back(fecha(p));
                semErros();
                desfaz(admin, p);
                puro.push_back(servidor(comprador.handle(), p));
                desfaz(admin, p);
            }
        }
        std::fprintf(stderr, "close_purchase_20x300: %d winning suppliers; screen (ms):", p.fornecedores);
        for (qint64 t : tela)
            std::fprintf(stderr, " %.1f", t / 1000.0);
        std::fprintf(stderr, "; generation alone (ms):");
        for (qint64 t : puro)
            std::fprintf(stderr, " %.1f", t / 1000.0);
        std::fprintf(stderr, "\n");
        const qint64 t = testsupport::median(tela), s = testsupport::median(puro);
        std::printf("BENCH close_purchase_20x300 %.0f ms ratio=%.2f\n", t / 1000.0, double(t) / double(s));
        return 0;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_close_purchase: %s\n", e.what());
        return 1;
    }
}
