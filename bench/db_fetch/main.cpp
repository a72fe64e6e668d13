// Fetches 100,000 rows of ten mixed columns through db::Query and through
// bare libpq running the same statement, each reading and converting every
// value; prints the best of three runs, the ratio and the memory per row.
#include "db/db.h"

#include <QCoreApplication>
#include <QDateTime>

#include <libpq-fe.h>
#include <malloc.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <functional>

namespace {

// Must equal the upper bound of generate_series in kSql, which is written out there; viaQuery
// throws when the two differ.
constexpr int kRows = 100000;

// The modulo cases mix nulls with values: row 35 has no observacao (35 % 7 = 0) and no taxa (35 %
// 5 = 0), yet its codigo is 35.
const char *const kSql = R"(select g as id,
       (g * 1.25)::numeric(12,2) as valor,
       (g % 1000)::int4 as quantidade,
       'Material ' || g as nome,
       case when g % 7 = 0 then null else 'obs ' || (g % 100) end as observacao,
       date '2024-01-01' + (g % 365) as dia,
       timestamp '2024-01-01 08:00' + g * interval '1 minute' as momento,
       (g % 2 = 0) as ativo,
       case when g % 5 = 0 then null else g / 3.0::float8 end as taxa,
       case when g % 3 = 0 then null else (g % 50)::numeric end as codigo
from generate_series(1, 100000) g)";

// Keeps the compiler from dropping the values read.
size_t sink(const QVariant &v)
{
    // Adds the type of the value, not its content, and 0 for an invalid one, so both readers reach
    // the same sum only if their variant types and nulls add up alike.
    return v.isValid() ? size_t(v.typeId()) : 0;
}

// Reads exactly count characters without checking them: "2024" grows as 2, 20, 202, 2024.
int digits(const char *s, int count)
{
    int v = 0;
    for (int i = 0; i < count; ++i)
        v = v * 10 + (s[i] - '0');
    return v;
}

// What a hand-written libpq reader does with each cell.
QVariant bareValue(const PGresult *r, int row, int column, Oid oid)
{
    // Has to come first: libpq hands out an empty string for a null, which the conversions below
    // can't tell from a value.
    if (PQgetisnull(r, row, column))
        return {};
    const char *s = PQgetvalue(r, row, column);
    const int len = PQgetlength(r, row, column);
    // The variant type returned by each case counts as much as the value, since sink adds type
    // ids; returning int instead of qlonglong would make main's comparison fail.
    switch (oid) {
    case 20:
    case 21:
    case 23: {
        qint64 v = 0;
        std::from_chars(s, s + len, v);
        return qlonglong(v);
    }
    case 700:
    case 701:
    case 1700: {
        double v = 0;
        std::from_chars(s, s + len, v);
        return v;
    }
    case 16: return s[0] == 't';
    case 1082: return QDate(digits(s, 4), digits(s + 5, 2), digits(s + 8, 2));
    case 1114:
        // Fixed offsets into ISO text: in "2024-01-01 08:01:00" the hour starts at 11, the minute
        // at 14 and the second at 17. Another date style would break them.
        return QDateTime(QDate(digits(s, 4), digits(s + 5, 2), digits(s + 8, 2)),
                         QTime(digits(s + 11, 2), digits(s + 14, 2), digits(s + 17, 2)));
    default: return QString::fromUtf8(s, len);
    }
}

size_t viaQuery(db::Database &database)
{
    db::Query q(database);
    q.setSql(QString::fromLatin1(kSql));
    q.open();
    // Fields are looked up once, before the loop, so that the timing holds no lookup per cell; the
    // pointers must stay valid while the query moves.
    std::vector<db::Field *> fields;
    for (int i = 0; i < q.fieldCount(); ++i)
        fields.push_back(&q.field(i));
    size_t sum = 0;
    for (q.first(); !q.eof(); q.next())
        for (const db::Field *f : fields)
            sum += sink(f->value());
    if (q.recordCount() != kRows)
        throw std::runtime_error("wrong row count");
    return sum;
}

size_t viaLibpq(PGconn *conn)
{
    // The final 0 asks for results as text, the form bareValue parses.
    PGresult *r = PQexecParams(conn, kSql, 0, nullptr, nullptr, nullptr, nullptr, 0);
    if (PQresultStatus(r) != PGRES_TUPLES_OK) {
        // Copied before PQclear, which frees the result that owns the text.
        const std::string message = PQresultErrorMessage(r);
        PQclear(r);
        throw std::runtime_error(message);
    }
    const int columns = PQnfields(r);
    std::vector<Oid> oids;
    for (int c = 0; c < columns; ++c)
        oids.push_back(PQftype(r, c));
    size_t sum = 0;
    for (int row = 0; row < PQntuples(r); ++row)
        for (int c = 0; c < columns; ++c)
            sum += sink(bareValue(r, row, c, oids[size_t(c)]));
    PQclear(r);
    return sum;
}

// Keeps the shortest of three runs, the one least disturbed by other load; check ends up with the
// last run's sum.
double bestMs(const std::function<size_t()> &run, size_t &check)
{
    double best = 1e300;
    for (int i = 0; i < 3; ++i) {
        const auto start = std::chrono::steady_clock::now();
        check = run();
        const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
        best = std::min(best, spent.count());
    }
    return best;
}

// Heap held while a query with all rows is open.
double bytesPerRow(db::Database &database)
{
    malloc_trim(0);
    const size_t before = mallinfo2().uordblks;
    db::Query q(database);
    q.setSql(QString::fromLatin1(kSql));
    q.open();
    for (q.first(); !q.eof(); q.next())
        q.field(0).value();
    // Taken while q is still open, so that its rows are part of the difference.
    const size_t after = mallinfo2().uordblks;
    return double(after - before) / q.recordCount();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    try {
        db::Database database;
        const QString name = qEnvironmentVariable("VELTA_BENCH_DB");
        if (!name.isEmpty())
            database.params() << QStringLiteral("dbname=") + name;
        database.open();

        size_t ours = 0, bare = 0;
        viaQuery(database); // warm the server and the allocator
        const double oursMs = bestMs([&] { return viaQuery(database); }, ours);
        const double bareMs = bestMs([&] { return viaLibpq(database.handle()); }, bare);
        // Checked before any figure is printed, so a mismatch ends the run with exit code 1 and no
        // BENCH line.
        if (ours != bare)
            throw std::runtime_error("the two readers saw different values");
        std::fprintf(stderr, "bare libpq: %.1f ms\n", bareMs);
        std::printf("BENCH db_fetch_100k %.1f ms ratio=%.2f\n", oursMs, oursMs / bareMs);
        std::printf("BENCH db_fetch_100k_mem_per_row %.0f B\n", bytesPerRow(database));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_db_fetch: %s\n", e.what());
        return 1;
    }
    return 0;
}
