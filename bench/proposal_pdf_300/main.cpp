// The request for proposal of one participant for 300 materials written as
// the PDF attached to its e-mail: reading the form's rows and writing the
// file, median of five runs after a first one that pays for fonts and plans
// once per process. Needs the PG* environment of bench/run and
// VELTA_BENCH_DB; the process is generated when it is missing.
#include "purchasing/quotation/proposal/RelatorioProposta.h"
#include "support/BuyerSession.h"
#include "support/cluster/Cluster.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace {

constexpr int kMateriais = 300;

QString banco()
{
    return qEnvironmentVariable("VELTA_BENCH_DB");
}

// The participant of a one-participant process of 300 materials.
double participante()
{
    testsupport::Connection admin(QStringLiteral("postgres"), banco());
    const QString sql = QStringLiteral(
        "SELECT cf.id_cotacao_compra_fornecedor FROM velta_mat.cotacao_compra_fornecedor cf"
        " JOIN velta_mat.cotacao_compra c USING (id_cotacao_compra)"
        " JOIN velta_mat.processo_compra p USING (ano_processo, numero_processo)"
        " WHERE p.descricao LIKE '%proposta_300%'"
        "   AND (SELECT count(*) FROM velta_mat.cotacao_compra_material m"
        "         WHERE m.id_cotacao_compra_fornecedor = cf.id_cotacao_compra_fornecedor) = %1"
        " LIMIT 1").arg(kMateriais);
    QVariant id = admin.value(sql);
    if (id.isNull()) {
        const QString numero = admin.value(QStringLiteral(
            "SELECT (velta_demo.gerar_processo(1, 0, current_date, 1, %1, 'proposta_300')).numero_processo")
                                               .arg(kMateriais)).toString();
        admin.exec(QStringLiteral("UPDATE velta_mat.processo_compra SET descricao = 'BANCADA proposta_300'"
                                  " WHERE numero_processo = %1").arg(numero));
        id = admin.value(sql);
    }
    if (id.isNull())
        throw std::runtime_error("no participant with 300 materials");
    return id.toDouble();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    try {
        const double id = participante();
        const testsupport::BuyerSession comprador(banco());
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("COTACAO.PDF"));
        auto uma = [&] {
            QElapsedTimer relogio;
            relogio.start();
            TRelatorioProposta proposta;
            proposta.Abre(id);
            if (proposta.Q_Proposta.recordCount() != kMateriais)
                throw std::runtime_error("the form does not hold 300 materials");
            proposta.GravaPdf(arquivo);
            return relogio.nsecsElapsed() / 1e6;
        };
        uma();
        std::vector<double> tempos;
        for (int i = 0; i < 5; ++i)
            tempos.push_back(uma());
        std::sort(tempos.begin(), tempos.end());
        std::fprintf(stderr, "proposal_pdf_300: %lld bytes; runs (ms):", QFileInfo(arquivo).size());
        for (double t : tempos)
            std::fprintf(stderr, " %.1f", t);
        std::fprintf(stderr, "\n");
        std::printf("BENCH proposal_pdf_300 %.0f ms\n", tempos[tempos.size() / 2]);
        return 0;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_proposal_pdf_300: %s\n", e.what());
        return 1;
    }
}
