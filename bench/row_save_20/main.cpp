// Saving one row of the comparison grid of a process with 20 participants:
// a unit price typed for one participant, then the row saved (the checks,
// the recalculation of the row, the write-back and the participant's offer
// total read again). Prints the median time of a save and its ratio to the
// same statements sent alone on bare libpq, as the screen sent them (read
// back from libpq's trace of the screen's connection). Needs the PG*
// environment of bench/run and VELTA_BENCH_DB.
#include "purchasing/quotation/U_CotacaoCompra.h"
#include "purchasing/quotation/U_CotacaoCompraDetalhe.h"
#include "support/BareStatements.h"
#include "support/BuyerSession.h"
#include "support/Measures.h"
#include "support/EscapedErrors.h"
#include "support/ScreenReady.h"
#include "support/StatementTrace.h"

#include <QApplication>
#include <QElapsedTimer>

#include <libpq-fe.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace {

constexpr int kParticipantes = 20;
constexpr int kGravacoes = 20; // one per participant
constexpr int kEsperaMs = 60000;

using testsupport::Connection;

QString banco()
{
    return qEnvironmentVariable("VELTA_BENCH_DB");
}

// A process of 20 participants x 40 materials opened today, every
// participant priced and still open, no item from a contract (a contract
// price would stop the save with a message).
int preparaDados()
{
    Connection a(QStringLiteral("postgres"), banco());
    const int numero = a.value("SELECT (velta_demo.gerar_processo(1, 0, current_date, 20, 40, 'linha-20', "
                               "true)).numero_processo")
                           .toInt();
    const QString participantes =
        QStringLiteral("SELECT CF.id_cotacao_compra_fornecedor FROM velta_mat.cotacao_compra_fornecedor CF"
                       " JOIN velta_mat.cotacao_compra C ON C.id_cotacao_compra = CF.id_cotacao_compra"
                       " WHERE C.numero_processo = %1 AND C.ano_processo = extract(year FROM current_date)")
            .arg(numero);
    a.exec(QStringLiteral("UPDATE velta_mat.cotacao_compra_material SET id_contrato_fornecedor_item = NULL"
                          " WHERE id_cotacao_compra_fornecedor IN (%1)")
               .arg(participantes));
    a.exec(QStringLiteral("UPDATE velta_mat.cotacao_compra_fornecedor SET encerrada = 0"
                          " WHERE id_cotacao_compra_fornecedor IN (%1)")
               .arg(participantes));
    a.exec("ANALYZE");
    return numero;
}

// Types a new unit price for participant n on the first material and saves
// the row; the microseconds the save took.
qint64 grava(TF_CotacaoCompraDetalhe &tela, int n, int vez)
{
    db::Query &q = tela.Q_Material;
    q.first();
    q.edit();
    db::Field &preco = q.field(QStringLiteral("VALOR_UNITARIO_%1").arg(n));
    preco.setValue(preco.asFloat() + (vez % 2 ? 0.25 : -0.25) + 1);
    QElapsedTimer relogio;
    relogio.start();
    q.post();
    return relogio.nsecsElapsed() / 1000;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    try {
        const int numero = preparaDados();
        std::vector<qint64> tela, puro;
        std::vector<testsupport::BareStatement> comandos;
        {
            const testsupport::BuyerSession comprador(banco());
            QStringList erros;
            const testsupport::EscapedErrors escapados(erros);
            TF_CotacaoCompra lista;
            lista.show();
            QCoreApplication::processEvents();
            bool achou = false;
            for (int r = 0; r < lista.Q_Maintable.recordCount() && !achou; ++r) {
                lista.Q_Maintable.setRecNo(r);
                achou = lista.Q_Maintable.field(QStringLiteral("NUMERO_PROCESSO")).asInteger() == numero;
            }
            if (!achou)
                throw std::runtime_error("the process is not in the list");
            TF_CotacaoCompraDetalhe &detalhe = *lista.F_CotacaoCompraDetalhe;
            std::string falha;
            testsupport::whenReady(
                detalhe, [&] { lista.B_AlteraClick(); },
                [&] {
                    try {
                        if (detalhe.TotalFornecedores() != kParticipantes)
                            throw std::runtime_error("the process has no 20 participants");
                        // Plans and caches once, like any first save.
                        for (int n = 1; n <= 2; ++n)
                            grava(detalhe, n, n);
                        for (int n = 1; n <= kGravacoes; ++n)
                            tela.push_back(grava(detalhe, n, n + 1));
                        testsupport::StatementTrace rastro(comprador.handle());
                        for (int n = 1; n <= kGravacoes; ++n)
                            grava(detalhe, n, n);
                        comandos = rastro.statements();
                        for (int i = 0; i < 3; ++i)
                            puro.push_back(testsupport::runBare(comprador.handle(), comandos) / kGravacoes);
                    } catch (const std::exception &e) {
                        falha = e.what();
                    }
                },
                kEsperaMs, 1);
            if (!falha.empty())
                throw std::runtime_error(falha);
            if (!erros.isEmpty())
                throw std::runtime_error("the screen reported: " +
                                         erros.join(QLatin1Char('\n')).toStdString());
            if (tela.size() != size_t(kGravacoes) || puro.empty())
                throw std::runtime_error("the screen did not load");
        }
        std::fprintf(stderr, "row_save_20: %.1f statements per save; screen (ms):",
                     double(comandos.size()) / kGravacoes);
        for (qint64 t : tela)
            std::fprintf(stderr, " %.1f", t / 1000.0);
        std::fprintf(stderr, "; bare libpq per save (ms):");
        for (qint64 t : puro)
            std::fprintf(stderr, " %.2f", t / 1000.0);
        std::fprintf(stderr, "\n");
        const qint64 t = testsupport::median(tela), p = testsupport::median(puro);
        std::printf("BENCH row_save_20 %.1f ms ratio=%.2f\n", t / 1000.0,
                    double(t) / double(std::max<qint64>(p, 1)));
        return 0;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_row_save_20: %s\n", e.what());
        return 1;
    }
}
