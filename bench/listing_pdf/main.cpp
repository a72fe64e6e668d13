// Renders a listing of an in-memory table (8 columns, 50 rows a page) to PDF:
// time per page for 500 pages, and the peak memory of a 500-page and of a
// 100-page run, each in a process of its own, to show that memory does not
// grow with the page count.
#include "report/datasource.h"
#include "report/listing.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// 47 rows fit the first page (below the title) and 50 every other page.
int rowsFor(int pages)
{
    return 47 + (pages - 1) * 50;
}

// CPU time of this process: the figure that does not depend on what else
// the machine runs at the same time.
double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double peakRssMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

double currentRssMb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.value(1).toLongLong() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void fill(report::TableDataSource &t, int rows)
{
    using report::ValueKind;
    t.addColumn(QStringLiteral("CODIGO"), ValueKind::Integer);
    t.addColumn(QStringLiteral("DESCRICAO"));
    t.addColumn(QStringLiteral("UNIDADE"));
    t.addColumn(QStringLiteral("QUANTIDADE"), ValueKind::Float, QStringLiteral("#,##0.000"));
    t.addColumn(QStringLiteral("VALOR"), ValueKind::Float, QStringLiteral("#,##0.00"));
    t.addColumn(QStringLiteral("DATA"), ValueKind::Date, QStringLiteral("dd/mm/yyyy"));
    t.addColumn(QStringLiteral("FORNECEDOR"));
    t.addColumn(QStringLiteral("SITUACAO"));
    t.reserve(rows);
    const QStringList units = {QStringLiteral("UN"), QStringLiteral("KG"), QStringLiteral("CX"),
                               QStringLiteral("M")};
    const QStringList states = {QStringLiteral("Pendente"), QStringLiteral("Aprovado"),
                                QStringLiteral("Recebido")};
    const QDate start(2024, 1, 1);
    for (int i = 0; i < rows; ++i)
        t.addRow({i + 1, QStringLiteral("Material de consumo número %1").arg(i + 1), units[i % units.size()],
                  (i % 97) * 1.5, (i % 1013) * 12.35, start.addDays(i % 365),
                  QStringLiteral("Fornecedor %1 Ltda").arg(i % 211), states[i % states.size()]});
}

// One run in this process; prints its BENCH lines.
int runOnce(int pages, const char *suffix)
{
    int argc = 1;
    char name[] = "bench_listing_pdf";
    char *argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);

    report::TableDataSource data;
    fill(data, rowsFor(pages));
    report::Listing listing(&data);
    listing.setTitle(QStringLiteral("Listagem de Materiais"));
    QImage logo(160, 60, QImage::Format_RGB32);
    logo.fill(QColor(20, 70, 140));
    listing.setLogo(logo);
    listing.setRowHeight(5.2);
    listing.addColumn({QStringLiteral("Código"), QStringLiteral("CODIGO"), 15, {}, Qt::AlignRight});
    listing.addColumn({QStringLiteral("Descrição"), QStringLiteral("DESCRICAO"), 45});
    listing.addColumn({QStringLiteral("Un."), QStringLiteral("UNIDADE"), 12});
    listing.addColumn({QStringLiteral("Quantidade"), QStringLiteral("QUANTIDADE"), 20, {}, Qt::AlignRight});
    listing.addColumn({QStringLiteral("Valor"), QStringLiteral("VALOR"), 22, {}, Qt::AlignRight});
    listing.addColumn({QStringLiteral("Data"), QStringLiteral("DATA"), 20});
    listing.addColumn({QStringLiteral("Fornecedor"), QStringLiteral("FORNECEDOR"), 38});
    listing.addColumn({QStringLiteral("Situação"), QStringLiteral("SITUACAO"), 18});
    report::Report &r = listing.build();

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("listing.pdf"));
    const double before = currentRssMb();
    QElapsedTimer timer;
    timer.start();
    const double cpuStart = cpuMs();
    const int printed = r.writePdf(path);
    const double ms = cpuMs() - cpuStart;
    const double wallMs = timer.nsecsElapsed() / 1e6;
    const double peak = peakRssMb();
    if (printed != pages) {
        std::fprintf(stderr, "expected %d pages, printed %d\n", pages, printed);
        return 1;
    }
    if (std::strcmp(suffix, "") == 0) {
        std::printf("BENCH listing_pdf_per_page %.2f ms\n", ms / printed);
        std::printf("BENCH listing_pdf_per_page_wall %.2f ms\n", wallMs / printed);
    }
    std::printf("BENCH listing_pdf_peak_rss%s %.1f MB\n", suffix, peak);
    // Peak above what the process held before writing: the rendering's own share.
    std::printf("BENCH listing_pdf_render_rss%s %.1f MB\n", suffix, peak - before);
    std::fflush(stdout);
    return 0;
}

int inChild(int pages, const char *suffix)
{
    std::fflush(stdout);
    const pid_t pid = fork();
    if (pid < 0)
        return 1;
    if (pid == 0)
        _exit(runOnce(pages, suffix));
    int status = 0;
    if (waitpid(pid, &status, 0) < 0 || !WIFEXITED(status))
        return 1;
    return WEXITSTATUS(status);
}

} // namespace

int main()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const int rc500 = inChild(500, "");
    const int rc100 = inChild(100, "_100p");
    return rc500 || rc100;
}
