// What reading a returned proposal costs: each hostile file of the suite
// and a sound form of 15,000 items, each read in a process of its own so
// its peak memory is its own. Each file is read three times and its median
// kept; prints the largest elapsed and processor times of a refusal, the
// largest peak resident size, and the sound form's figures.
// Needs no database.
#include "PlanilhaHostil.h"
#include "library/Abort.h"
#include "purchasing/quotation/proposal/PlanilhaProposta.h"
#include "support/Measures.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Child: reads the file three times; prints "<elapsed µs> <processor µs> <peak KB> <refused>".
int le(const QString &arquivo)
{
    std::vector<qint64> tempos, processador;
    bool recusado = false;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer relogio;
        relogio.start();
        const qint64 antes = testsupport::processorMicroseconds();
        try {
            PlanilhaProposta::le(arquivo);
        } catch (const velta::Error &) {
            recusado = true;
        }
        processador.push_back(testsupport::processorMicroseconds() - antes);
        tempos.push_back(relogio.nsecsElapsed() / 1000);
    }
    // The peak of this program's own memory (getrusage's would keep the
    // parent's from before the exec).
    qint64 picoKb = 0;
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray &linha : status.readAll().split('\n'))
            if (linha.startsWith("VmHWM:"))
                picoKb = linha.mid(6).trimmed().split(' ').value(0).toLongLong();
    std::printf("%lld %lld %lld %d\n", testsupport::median(tempos), testsupport::median(processador), picoKb,
                recusado ? 1 : 0);
    return 0;
}

struct Medida {
    double ms = 0, processadorMs = 0, mb = 0;
    bool recusado = false;
};

Medida mede(const QString &arquivo)
{
    QProcess filho;
    filho.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--le"), arquivo});
    if (!filho.waitForFinished(120000) || filho.exitCode() != 0)
        throw std::runtime_error("the reading process failed");
    const QList<QByteArray> campos = filho.readAllStandardOutput().trimmed().split(' ');
    if (campos.size() != 4)
        throw std::runtime_error("unexpected output of the reading process");
    return {campos[0].toLongLong() / 1000.0, campos[1].toLongLong() / 1000.0, campos[2].toLongLong() / 1024.0,
            campos[3] == "1"};
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == "--le")
        return le(QString::fromLocal8Bit(argv[2]));
    try {
        QTemporaryDir pasta;
        Medida pior;
        double maiorMb = 0;
        for (const hostil::Caso &c : hostil::casos()) {
            const QString arquivo = pasta.filePath(QStringLiteral("hostil.xlsx"));
            c.escreve(arquivo);
            const Medida m = mede(arquivo);
            if (!m.recusado)
                throw std::runtime_error(std::string("not refused: ") + c.nome);
            std::fprintf(stderr,
                         "planilha_hostil: %-40s %7.1f ms (processor %7.1f ms) %6.1f MB, %lld bytes\n",
                         c.nome, m.ms, m.processadorMs, m.mb, QFileInfo(arquivo).size());
            pior.ms = std::max(pior.ms, m.ms);
            pior.processadorMs = std::max(pior.processadorMs, m.processadorMs);
            maiorMb = std::max(maiorMb, m.mb);
        }
        const QString grande = pasta.filePath(QStringLiteral("grande.xlsx"));
        hostil::grava(grande, hostil::formulario(15000));
        const Medida g = mede(grande);
        if (g.recusado)
            throw std::runtime_error("the sound form was refused");
        std::printf("BENCH planilha_hostil_max_ms %.0f ms\n", pior.ms);
        std::printf("BENCH planilha_hostil_max_processor_ms %.0f ms\n", pior.processadorMs);
        std::printf("BENCH planilha_hostil_peak_rss %.0f MB\n", maiorMb);
        std::fprintf(stderr, "planilha_15000_itens: %.1f ms (processor %.1f ms) %.1f MB, %lld bytes\n", g.ms,
                     g.processadorMs, g.mb, QFileInfo(grande).size());
        std::printf("BENCH planilha_15000_itens_ms %.0f ms\n", g.ms);
        std::printf("BENCH planilha_15000_itens_peak_rss %.0f MB\n", g.mb);
        return 0;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_planilha_hostil: %s\n", e.what());
        return 1;
    }
}
