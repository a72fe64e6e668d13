// Opening the process list of one company with 10,000 processes in every
// situation: from the refresh to the painted grid, median of five runs, as
// the demo buyer on the large demo data. Missing processes are generated
// first with the purchasing demo generator (two sessions, one per core).
// The ratio divides by the list's statement alone on bare libpq, fetched
// on the same session.
// Needs the PG* environment of bench/run and VELTA_BENCH_DB.
#include "purchasing/quotation/U_CotacaoCompra.h"
#include "support/BareStatements.h"
#include "support/BuyerSession.h"
#include "support/Measures.h"
#include "ui/DataGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QToolButton>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace {

constexpr int kProcessos = 10000;
constexpr int kEmpresa = 1;

using testsupport::Connection;

QString banco()
{
    return qEnvironmentVariable("VELTA_BENCH_DB");
}

int processosDaEmpresa(Connection &admin)
{
    return admin
        .value(QStringLiteral("SELECT count(*) FROM velta_mat.processo_compra WHERE codigo_empresa = %1")
                   .arg(kEmpresa))
        .toInt();
}

// The generator spreads processes over the three demo companies (about half
// to the first): generate until the first has enough.
void garanteProcessos()
{
    Connection a(QStringLiteral("postgres"), banco()), b(QStringLiteral("postgres"), banco());
    a.exec("SELECT velta_demo.gerar_cadastros()");
    for (int rodada = 0;; ++rodada) {
        const int faltam = kProcessos - processosDaEmpresa(a);
        if (faltam <= 0)
            break;
        const int porSessao = int(faltam * 1.04) + 20; // half of them for the first company
        std::fprintf(stderr, "process_list_10k: generating %d processes\n", 2 * porSessao);
        auto gera = [&](const char *lado) {
            return QStringLiteral("SELECT velta_demo.gerar(%1, 5, 8, 'lista-%2-%3')")
                .arg(porSessao)
                .arg(rodada)
                .arg(QLatin1String(lado));
        };
        a.send(gera("a"));
        b.send(gera("b"));
        a.wait();
        b.wait();
    }
    a.exec("ANALYZE");
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    try {
        garanteProcessos();

        std::vector<qint64> tempos, puros, cpu;
        int linhas = 0;
        {
            const testsupport::BuyerSession comprador(banco());
            TF_CotacaoCompra lista;
            lista.resize(1366, 768);
            lista.show();
            QCoreApplication::processEvents();
            for (QCheckBox *c : lista.Panel_Filtro->findChildren<QCheckBox *>()) {
                const QSignalBlocker semClique(c);
                c->setChecked(true);
            }
            lista.cxDateEdit1->setDate(QDate(2000, 1, 1));
            lista.cxDateEdit2->setDate(QDate(2100, 1, 1));
            // Screen and bare runs take turns, so that a busy moment of the
            // machine weighs on both alike.
            for (int i = 0; i < 5; ++i) {
                QElapsedTimer relogio;
                const qint64 cpuAntes = testsupport::processorMicroseconds();
                relogio.start();
                lista.B_Localiza->click();
                lista.DTVMaintable->viewport()->repaint();
                QCoreApplication::processEvents();
                tempos.push_back(relogio.elapsed());
                cpu.push_back((testsupport::processorMicroseconds() - cpuAntes) / 1000);
                const std::vector<testsupport::BareStatement> comando{testsupport::statementOf(lista.Q_Maintable)};
                puros.push_back(testsupport::runBare(comprador.handle(), comando) / 1000);
            }
            linhas = lista.Q_Maintable.recordCount();
        }
        std::sort(tempos.begin(), tempos.end());
        std::sort(puros.begin(), puros.end());
        std::fprintf(stderr, "process_list_10k: %d rows, runs (ms):", linhas);
        for (const qint64 t : tempos)
            std::fprintf(stderr, " %lld", static_cast<long long>(t));
        std::fprintf(stderr, "; bare libpq (ms):");
        for (const qint64 t : puros)
            std::fprintf(stderr, " %lld", static_cast<long long>(t));
        std::fprintf(stderr, "; screen's processor time (ms):");
        for (const qint64 t : cpu)
            std::fprintf(stderr, " %lld", static_cast<long long>(t));
        std::fprintf(stderr, "\n");
        if (linhas < kProcessos)
            throw std::runtime_error("fewer rows than processes");
        const qint64 tela = tempos[tempos.size() / 2], puro = puros[puros.size() / 2];
        std::printf("BENCH process_list_10k %lld ms ratio=%.2f\n", static_cast<long long>(tela),
                    double(tela) / double(std::max<qint64>(puro, 1)));
        return 0;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_process_list: %s\n", e.what());
        return 1;
    }
}
