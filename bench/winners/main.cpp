// Determining the winners of a process with 20 participants x 300 materials
// on the detail workbench: time from the answer to "&Obter Vencedor"'s
// question until the grid is painted with the winner colours (median of
// three; the winners are cleared through the screen between runs). Needs
// the PG* environment of bench/run and VELTA_BENCH_DB.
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
#include <QToolButton>

#include <cstdio>
#include <stdexcept>
#include <vector>

namespace {

constexpr int kEsperaMs = 120000;

QString banco()
{
    return qEnvironmentVariable("VELTA_BENCH_DB");
}

// A process of 20 x 300 opened today by the demo company, every participant priced and closed.
int preparaDados()
{
    const int numero =
        testsupport::adminValue(banco(), QStringLiteral("SELECT (velta_demo.gerar_processo(1, 0, current_date, 20, "
                                                        "300, 'vencedores', true)).numero_processo"))
            .toInt();
    testsupport::adminExec(banco(), QStringLiteral("ANALYZE"));
    return numero;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    try {
        const int numero = preparaDados();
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
        TF_CotacaoCompraDetalhe &tela = *lista.F_CotacaoCompraDetalhe;
        std::vector<qint64> tempos;
        const bool pronto = testsupport::whenReady(
            tela, [&] { lista.B_AlteraClick(); },
            [&] {
                auto *botao = tela.findChild<QToolButton *>(QStringLiteral("b_vencedor"));
                for (int i = 0; i < 4; ++i) {
                    QElapsedTimer relogio;
                    {
                        // The clock starts when the buyer answers the question.
                        testsupport::ModalDriver driver({[&](QWidget *w) {
                            relogio.start();
                            testsupport::ModalDriver::press(QMessageBox::Yes)(w);
                        }});
                        driver.returnsTo(&tela);
                        botao->click();
                        tela.repaint();
                        if (i > 0) // the first also pays for plans and styles once
                            tempos.push_back(relogio.nsecsElapsed() / 1000);
                    }
                    if (tela.estado() != detail::Estado::VencedoresApurados || !erros.isEmpty())
                        throw std::runtime_error("the winners were not determined: " +
                                                 erros.join(QLatin1Char('\n')).toStdString());
                    testsupport::ModalDriver limpa({testsupport::ModalDriver::press(QMessageBox::Yes)});
                    limpa.returnsTo(&tela);
                    botao->click();
                }
                tela.close();
            },
            kEsperaMs, 1);
        if (!pronto || tempos.size() != 3)
            throw std::runtime_error("the screen did not load");
        std::fprintf(stderr, "winners_20x300: screen (ms):");
        for (qint64 t : tempos)
            std::fprintf(stderr, " %.1f", t / 1000.0);
        std::fprintf(stderr, "\n");
        std::printf("BENCH winners_20x300 %.0f ms\n", testsupport::median(tempos) / 1000.0);
        return 0;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_winners: %s\n", e.what());
        return 1;
    }
}
