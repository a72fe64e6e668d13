// Sending the 20 approved orders of one process by e-mail, each with two
// request documents: the dialog's "&Enviar" from the question answered to
// the last message stored (PDFs rendered, messages and files queued, orders
// marked sent), median of three runs after a first one; and the purchase
// order report of those 20 orders written as PDF, per page. Needs the PG*
// environment of bench/run and VELTA_BENCH_DB; the process is generated
// when it is missing.
#include "purchasing/quotation/RelatorioOrdemCompra.h"
#include "purchasing/quotation/U_CotacaoCompra.h"
#include "purchasing/quotation/U_CotacaoCompraEnviarOrdemCompra.h"
#include "library/U_VELTA.h"
#include "support/BuyerSession.h"
#include "support/ModalDriver.h"
#include "support/cluster/Cluster.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QToolButton>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace {

// Drives the generator call, the lookup query and the checks on dialog, queue and report together.
// The 20 in 'send_orders_20' and in the printed names is plain text and does not follow it.
constexpr int kOrdens = 20;

QString banco()
{
    return qEnvironmentVariable("VELTA_BENCH_DB");
}

// Year and number of a process of company 1 with 20 approved orders, each
// with two documents for the supplier on a request of one of its materials.
std::pair<int, int> processo(testsupport::Connection &admin)
{
    // Finds a process prepared by an earlier run through the description set further down, and
    // only if exactly kOrdens of its orders are approved. Year and number come back as one string,
    // so a single value carries both.
    const QString sql = QStringLiteral(
        "SELECT p.ano_processo || ' ' || p.numero_processo FROM velta_mat.processo_compra p"
        " WHERE p.descricao = 'BANCADA send_orders_20'"
        "   AND (SELECT count(*) FROM velta_mat.ordem_compra o WHERE o.ano_processo = p.ano_processo"
        "          AND o.numero_processo = p.numero_processo AND o.aprovado = 'S') = %1 LIMIT 1")
                            .arg(kOrdens);
    QVariant chave = admin.value(sql);
    if (chave.isNull()) {
        const QString numero = admin.value(QStringLiteral(
            "SELECT (velta_demo.gerar_processo(1, 4, current_date, %1, 100, 'send_orders_20')).numero_processo")
                                               .arg(kOrdens)).toString();
        admin.exec(QStringLiteral("UPDATE velta_mat.processo_compra SET descricao = 'BANCADA send_orders_20'"
                                  " WHERE numero_processo = %1").arg(numero));
        // For each order the lateral subquery picks the lowest-numbered request of the same
        // process whose material is on that order, and the join with the two names gives it two
        // documents. The contents are the name repeated 20000 times: 17 characters make 340,000
        // bytes for the first, 11 make 220,000 for the second.
        admin.exec(QStringLiteral(
            "INSERT INTO velta_mat.solicitacao_compra_anexos (ano_solicitacao, numero_solicitacao, nome_arquivo,"
            "       anexo, enviar_fornecedor)"
            " SELECT s.ano_solicitacao, s.numero_solicitacao, d.nome, convert_to(repeat(d.nome, 20000), 'UTF8'), 1"
            "   FROM velta_mat.ordem_compra o"
            "  CROSS JOIN LATERAL (SELECT s.* FROM velta_mat.solicitacao_compra s"
            "                        JOIN velta_mat.item_compra i ON i.codigo_material = s.codigo_material"
            "                       WHERE i.ano_ordem_compra = o.ano_ordem_compra"
            "                         AND i.numero_ordem_compra = o.numero_ordem_compra"
            "                         AND s.numero_processo = o.numero_processo"
            "                       ORDER BY s.numero_solicitacao LIMIT 1) s"
            "  CROSS JOIN (VALUES ('especificacao.pdf'), ('desenho.dwg')) d(nome)"
            "  WHERE o.numero_processo = %1").arg(numero));
        // One address per distinct supplier, built from its code. A conflicting row already there
        // is kept, so a supplier known from another process does not stop the preparation.
        admin.exec(QStringLiteral("INSERT INTO velta_ven.entidade_email (id_entidade, email, tipo_mail)"
                                  " SELECT DISTINCT f.id_entidade, 'pedidos' || f.codigo_fornecedor || '@x.com.br', 'CP'"
                                  "   FROM velta_mat.ordem_compra o JOIN velta_mat.fornecedor f USING (codigo_fornecedor)"
                                  "  WHERE o.numero_processo = %1 ON CONFLICT DO NOTHING").arg(numero));
        admin.exec(QStringLiteral("UPDATE velta_mat.cotacao_compra_fornecedor cf SET formato_envio = 'E'"
                                  "  FROM velta_mat.cotacao_compra c WHERE c.id_cotacao_compra = cf.id_cotacao_compra"
                                  "   AND c.numero_processo = %1").arg(numero));
        // Runs the same lookup again instead of trusting the generated number, so a new process
        // with a different count of approved orders ends in the exception below.
        chave = admin.value(sql);
    }
    if (chave.isNull())
        throw std::runtime_error("no process with 20 approved orders");
    // A key such as "2026 57" becomes the pair 2026 and 57.
    const QStringList partes = chave.toString().split(QLatin1Char(' '));
    return {partes[0].toInt(), partes[1].toInt()};
}

// Sorts its own copy, so the caller's run order survives. The list must not be empty. The middle
// is index 1 of three values and index 2 of five; an even count would give the upper of the two
// middle ones.
double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    try {
        testsupport::Connection admin(QStringLiteral("postgres"), banco());
        const auto [ano, numero] = processo(admin);
        const testsupport::BuyerSession comprador(banco());
        TF_CotacaoCompra lista;
        // Puts the process back to unsent before a run. A message is tied to its order by year and
        // number joined without a separator, so order 15 of 2026 has the key '202615'.
        auto zera = [&] {
            admin.exec(QStringLiteral("DELETE FROM velta.notificacao WHERE chave IN (SELECT ano_ordem_compra::text"
                                      " || numero_ordem_compra::text FROM velta_mat.ordem_compra WHERE numero_processo = %1)")
                           .arg(numero));
            // With the mark cleared here, enviada = 1 in the check after the click can only come
            // from that click.
            admin.exec(QStringLiteral("UPDATE velta_mat.ordem_compra SET enviada = 0, data_envio = NULL"
                                      " WHERE numero_processo = %1").arg(numero));
        };

        // One complete sending on a fresh dialog, returning the milliseconds of the click alone.
        // Reset, opening and checks stay outside the clock.
        auto envio = [&] {
            zera();
            // The company data set belongs to the detail form inside lista, which is why lista is
            // built although it is not shown, and why it has to outlive the dialog.
            TF_CotacaoCompraEnviarOrdemCompra dialogo({ano, numero, QStringLiteral("%1/%2").arg(ano).arg(numero), 1},
                                                      lista.F_CotacaoCompraDetalhe->Q_Dados_Empresa);
            dialogo.AbreFornecedores();
            // Checked before timing, because a shorter list would give a flattering figure.
            if (dialogo.Q_Fornecedor.recordCount() != kOrdens)
                throw std::runtime_error("the dialog does not list 20 orders");
            dialogo.show();
            // Handles the pending show and paint events now, so they do not fall into the timed
            // click.
            QCoreApplication::processEvents();
            testsupport::ModalDriver sim;
            // The answer is registered before the click, since a modal question holds the click
            // until somebody answers it.
            sim.on(QStringLiteral("MessageDlg"), testsupport::ModalDriver::press(QMessageBox::Yes));
            QElapsedTimer relogio;
            relogio.start();
            dialogo.b_Enviar->click();
            const double ms = relogio.nsecsElapsed() / 1e6;
            if (!sim.finished() || testsupport::ModalDriver::problems() != 0)
                throw std::runtime_error("the sending asked something unexpected");
            // Counts messages of orders marked sent that carry at least three files with the
            // expected names. A message with the PDF and only one document has two, is left out,
            // and the total drops to 19.
            const int filas = admin.value(QStringLiteral(
                "SELECT count(*) FROM velta.notificacao n WHERE n.chave IN (SELECT ano_ordem_compra::text"
                " || numero_ordem_compra::text FROM velta_mat.ordem_compra WHERE numero_processo = %1"
                " AND enviada = 1) AND (SELECT count(*) FROM velta.notificacao_anexo a"
                " WHERE a.id_notificacao = n.id_notificacao AND a.nome_arquivo IN ('ORDEM_COMPRA.PDF',"
                " 'especificacao.pdf', 'desenho.dwg')) >= 3").arg(numero)).toInt();
            // Compared for equality, so an extra message fails the run just as a missing one does.
            if (filas != kOrdens)
                throw std::runtime_error("not every order went with its PDF and two documents");
            return ms;
        };
        // The result is dropped to keep first-time costs out of the median.
        envio();
        std::vector<double> tempos;
        for (int i = 0; i < 3; ++i)
            tempos.push_back(envio());
        std::fprintf(stderr, "send_orders_20: runs (ms):");
        for (double t : tempos)
            std::fprintf(stderr, " %.1f", t);
        std::fprintf(stderr, "\n");

        // The report of the 20 orders, per page written.
        LimpaClausulaIn(TRelatorioOrdemCompra::ChaveImpressas);
        // The numbers go into the list kept under ChaveImpressas, emptied just before; the report
        // receives that key and the year, not the numbers themselves.
        const QList<QStringList> ordens = admin.rows(
            QStringLiteral("SELECT numero_ordem_compra FROM velta_mat.ordem_compra WHERE numero_processo = %1").arg(numero));
        for (const QStringList &o : ordens)
            InsereClausulaIn(TRelatorioOrdemCompra::ChaveImpressas, o[0].toInt());
        // The clock covers building the report, opening it and writing it. The output goes to
        // memory, so no disk time is included; 400 ms for 40 pages would give 10 ms.
        auto relatorio = [&] {
            QElapsedTimer relogio;
            relogio.start();
            TRelatorioOrdemCompra r;
            r.Abre(TRelatorioOrdemCompra::ChaveImpressas, 0, ano);
            QByteArray pdf;
            QBuffer destino(&pdf);
            destino.open(QIODevice::WriteOnly);
            const int paginas = r.GravaPdf(destino);
            // Also keeps the division below away from zero pages.
            if (paginas < kOrdens)
                throw std::runtime_error("fewer pages than orders");
            return relogio.nsecsElapsed() / 1e6 / paginas;
        };
        relatorio();
        std::vector<double> porPagina;
        for (int i = 0; i < 5; ++i)
            porPagina.push_back(relatorio());
        // Leaves the process unsent for the next user of the database. After an exception this is
        // skipped, but the next run begins with the same reset.
        zera();
        // Results go to stdout and the single runs to stderr. Nothing is printed here until every
        // check has passed, so a failed benchmark leaves no BENCH line.
        std::printf("BENCH send_orders_20 %.0f ms\n", mediana(tempos));
        std::printf("BENCH po_report_pdf_per_page %.1f ms\n", mediana(porPagina));
        return 0;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_send_orders: %s\n", e.what());
        return 1;
    }
}
