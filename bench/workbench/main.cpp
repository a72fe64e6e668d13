// Opening the detail workbench of a process with 20 participants x 300
// materials from the process list, on the large demo data: time from
// "&Altera" until the screen is loaded and painted (median of three
// openings, each on a screen never used before, so that the participant
// columns are built too), the same statements alone on bare libpq, and the
// peak memory of the process. Needs the PG* environment of bench/run and
// VELTA_BENCH_DB; missing demo data is generated first.
#include "purchasing/quotation/U_CotacaoCompra.h"
#include "purchasing/quotation/U_CotacaoCompraDetalhe.h"
#include "support/BareStatements.h"
#include "support/BuyerSession.h"
#include "support/Measures.h"
#include "support/EscapedErrors.h"
#include "support/ScreenReady.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>

#include <libpq-fe.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace {

constexpr int kProcessosDemo = 10000;
// Far more than an opening takes, even on a busy machine.
constexpr int kEsperaMs = 60000;

using testsupport::BareStatement;
using testsupport::Connection;
using testsupport::statementOf;

QString banco()
{
    return qEnvironmentVariable("VELTA_BENCH_DB");
}

// The large demo (when an earlier benchmark did not make it) and the
// process of 20 x 300, opened today by the demo company, every participant
// priced and closed.
int preparaDados()
{
    Connection a(QStringLiteral("postgres"), banco()), b(QStringLiteral("postgres"), banco());
    const int faltam = kProcessosDemo - a.value("SELECT count(*) FROM velta_mat.processo_compra").toInt();
    if (faltam > 0) {
        std::fprintf(stderr, "workbench_20x300: generating %d processes\n", faltam);
        a.exec("SELECT velta_demo.gerar_cadastros()");
        auto gera = [&](const char *lado) {
            return QStringLiteral("SELECT velta_demo.gerar(%1, 5, 8, 'bancada-%2')")
                .arg(faltam / 2 + 1)
                .arg(QLatin1String(lado));
        };
        a.send(gera("a"));
        b.send(gera("b"));
        a.wait();
        b.wait();
    }
    const int numero =
        a.value("SELECT (velta_demo.gerar_processo(1, 0, current_date, 20, 300, 'bancada', true))"
                ".numero_processo")
            .toInt();
    a.exec("ANALYZE");
    return numero;
}

// What opening the process runs, in its order: the user's switch, the
// currency flag, the company's parameters, the participant count, the
// material query, the payment conditions of all participants, each
// participant's row, orders, winners and the company's data.
std::vector<BareStatement> comandosDaTela(TF_CotacaoCompraDetalhe &t)
{
    std::vector<BareStatement> comandos;
    BareStatement usuario;
    usuario.text = "SELECT permite_prorrogar_entr_venc FROM velta_rh.funcionario WHERE username = $1";
    usuario.bind("MSILVA");
    comandos.push_back(usuario);
    comandos.push_back(statementOf(t.Q_VerificaConversao));
    comandos.push_back(statementOf(t.Q_Parametros));
    comandos.push_back(statementOf(t.Q_TotalFornecedores));
    comandos.push_back(statementOf(t.Q_Material));
    comandos.push_back(statementOf(t.Q_PrazoPagamento));
    for (int n = 1; n <= t.campos().FUltimoIndiceFornecedorCriado; ++n)
        comandos.push_back(statementOf(t.ColunaFornecedor(n)->Q_Fornecedor));
    comandos.push_back(statementOf(t.Q_ExisteOrdemCompra));
    comandos.push_back(statementOf(t.Q_ExisteVencedor));
    comandos.push_back(statementOf(t.Q_Dados_Empresa));
    return comandos;
}

// Opens the process from a list made now (with its own, new detail screen)
// and returns the microseconds until the screen was loaded and painted; and
// in `cpu` the processor time the client spent meanwhile, which a busy
// machine disturbs far less than the elapsed time.
qint64 abre(int numero, std::vector<BareStatement> *comandos, qint64 *cpu = nullptr)
{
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
    TF_CotacaoCompraDetalhe &tela = *lista.F_CotacaoCompraDetalhe;
    qint64 tempo = -1, inicio = 0;
    QElapsedTimer relogio;
    testsupport::whenReady(
        tela,
        [&] {
            inicio = testsupport::processorMicroseconds();
            relogio.start();
            lista.B_AlteraClick();
        },
        [&] {
            tela.repaint();
            tempo = relogio.nsecsElapsed() / 1000;
            if (cpu)
                *cpu = testsupport::processorMicroseconds() - inicio;
            if (comandos)
                *comandos = comandosDaTela(tela);
        },
        kEsperaMs, 1);
    if (tempo < 0)
        throw std::runtime_error("the screen did not load");
    if (tela.campos().FUltimoIndiceFornecedorCriado != 20 || tela.Q_Material.recordCount() != 300)
        throw std::runtime_error("the screen did not show 20 participants x 300 materials");
    return tempo;
}

long picoMemoriaKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &linha : status.readAll().split('\n'))
        if (linha.startsWith("VmHWM:"))
            return linha.mid(6).trimmed().split(' ').first().toLong();
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    try {
        const int numero = preparaDados();

        std::vector<BareStatement> comandos;
        std::vector<qint64> tela, puro, cpu(3);
        {
            const testsupport::BuyerSession comprador(banco());
            QStringList erros;
            const testsupport::EscapedErrors escapados(erros);
            auto semErros = [&erros] {
                if (!erros.isEmpty())
                    throw std::runtime_error("the screen reported: " +
                                             erros.join(QLatin1Char('\n')).toStdString());
            };

            // The first opening also pays for fonts, styles and plans once per process.
            abre(numero, &comandos);
            semErros();
            for (int i = 0; i < 3; ++i) {
                tela.push_back(abre(numero, nullptr, &cpu[size_t(i)]));
                semErros();
                puro.push_back(testsupport::runBare(comprador.handle(), comandos));
            }
        }

        std::fprintf(stderr, "workbench_20x300: %zu statements; screen (ms):", comandos.size());
        for (qint64 t : tela)
            std::fprintf(stderr, " %.1f", t / 1000.0);
        std::fprintf(stderr, "; bare libpq (ms):");
        for (qint64 t : puro)
            std::fprintf(stderr, " %.1f", t / 1000.0);
        std::fprintf(stderr, "; screen's processor time (ms):");
        for (qint64 t : cpu)
            std::fprintf(stderr, " %.1f", t / 1000.0);
        std::fprintf(stderr, "\n");
        const qint64 t = testsupport::median(tela), p = testsupport::median(puro);
        std::printf("BENCH workbench_20x300 %.0f ms ratio=%.2f\n", t / 1000.0, double(t) / double(p));
        std::printf("BENCH workbench_20x300_rss %.0f MB\n", picoMemoriaKb() / 1024.0);
        return 0;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_workbench: %s\n", e.what());
        return 1;
    }
}
