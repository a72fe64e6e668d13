/*
 * Unpacks an .xlsx workbook, a zip of XML parts, into one SheetCells per wanted sheet. The
 * SpreadsheetReader constructor drives it in a fixed order: relationships, sheet list, shared
 * strings, then the sheets, since each step needs what an earlier one found. Every part is opened
 * by Archive, unpacked on demand by PartDevice and handed out as tokens by Part. They all draw on
 * a single Budget, so the limits hold for the workbook as a whole. A loop over Part::next() must
 * be followed by finish(), because a broken or cut-off part ends the loop just like a complete
 * one.
 */
#include "report/spreadsheetreader.h"

#include "report/report.h"

#include <QCoreApplication>
#include <QFile>
#include <QXmlStreamReader>

#include <zip.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace report {

namespace {

// The sheet list ties a sheet to its part by an id attribute in this namespace. The prefix in
// front of the attribute is the file's own choice, so the match is made on the namespace.
const QString kRelationships =
    QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");

// The archive is only read, so it is dropped with zip_discard, which writes nothing back and has
// no result to check.
struct ArchiveClose {
    void operator()(zip_t *archive) const { zip_discard(archive); }
};
struct EntryClose {
    void operator()(zip_file_t *file) const { zip_fclose(file); }
};

// The one way out for a file that cannot be used. Being noreturn, it lets callers go on after a
// failed check without a dummy return value.
[[noreturn]] void fail(const QString &why)
{
    throw Error(QCoreApplication::translate("report::SpreadsheetReader", "Planilha ilegível: %1")
                    .arg(why)
                    .toStdString());
}

// Text from the file quoted in a message, cut short.
QString quoted(QStringView text)
{
    // A text of 20 characters is shown whole; one of 21 becomes its first 20 and an ellipsis.
    constexpr qsizetype kShown = 20;
    return text.size() <= kShown ? text.toString() : text.left(kShown).toString() + QChar(0x2026);
}

// What a workbook may still unpack and keep, shared by all its parts.
class Budget {
public:
    // May take the count below zero, and that negative value is what overspent() reports. Nothing
    // is ever added back, so the state is final, while spending exactly the last byte leaves 0 and
    // is still allowed.
    void spend(qint64 bytes) { m_bytes -= bytes; }
    bool overspent() const { return m_bytes < 0; }
    qint64 bytesLeft() const { return m_bytes; }
    [[noreturn]] static void tooBig()
    {
        fail(QCoreApplication::translate("report::SpreadsheetReader",
                                         "conteúdo grande demais (mais de %L1 MB descompactados)")
                 .arg(SpreadsheetReader::kMaxBytes / (1024 * 1024)));
    }
    // One more cell or shared string.
    void take()
    {
        // Counts down from the limit: take number 200,000 leaves 0 and passes, the next one
        // throws. Relationships and sheet entries are charged here too, so a long list of either
        // is bounded as well.
        if (--m_cells < 0)
            fail(QCoreApplication::translate("report::SpreadsheetReader", "células demais (mais de %L1)")
                     .arg(SpreadsheetReader::kMaxCells));
    }

private:
    qint64 m_bytes = SpreadsheetReader::kMaxBytes;
    int m_cells = SpreadsheetReader::kMaxCells;
};

// One part of the archive, unpacked as the XML reader asks for it and
// never past the budget: the size an archive declares may lie.
class PartDevice : public QIODevice {
public:
    // Takes ownership of the open entry but only refers to the budget, which has to outlive the
    // device. It opens itself because the XML reader needs a device that is already open.
    PartDevice(zip_file_t *file, Budget &budget) : m_file(file), m_budget(budget)
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    // Unpacking only runs forwards, so the device offers neither a size nor seeking.
    bool isSequential() const override { return true; }
    const QString &failure() const { return m_failure; }

protected:
    qint64 readData(char *data, qint64 max) override
    {
        // Both conditions last, so once a read has failed every later one fails too and the reader
        // cannot pick up again in the middle of a part.
        if (!m_failure.isEmpty() || m_budget.overspent())
            return -1;
        const zip_int64_t n = zip_fread(m_file.get(), data, zip_uint64_t(max));
        if (n < 0) {
            m_failure = QString::fromUtf8(zip_file_strerror(m_file.get()));
            return -1;
        }
        // Bytes are charged after they are unpacked, so a read can overshoot by at most the size
        // of its buffer. The chunk that crosses the limit is reported as an error instead of being
        // handed on.
        m_budget.spend(n);
        return m_budget.overspent() ? -1 : n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    std::unique_ptr<zip_file_t, EntryClose> m_file;
    Budget &m_budget;
    QString m_failure;
};

class Archive {
public:
    explicit Archive(const QString &path)
    {
        int error = 0;
        m_zip.reset(zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error));
        if (!m_zip) {
            // Without an archive there is no handle to ask for a message, so the code is turned
            // into text through a temporary error object. The text is copied into a QString before
            // that object is released.
            zip_error_t e;
            zip_error_init_with_code(&e, error);
            const QString why = QString::fromUtf8(zip_error_strerror(&e));
            zip_error_fini(&e);
            fail(why);
        }
    }

    // Ignores case just as open() does, so a part found here is also found there.
    bool has(const QString &name) const
    {
        return zip_name_locate(m_zip.get(), name.toUtf8().constData(), ZIP_FL_NOCASE) >= 0;
    }

    // Opens a part for reading; refused when it declares more than is left.
    std::unique_ptr<PartDevice> open(const QString &name, Budget &budget) const
    {
        const QByteArray key = name.toUtf8();
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat(m_zip.get(), key.constData(), ZIP_FL_NOCASE, &st) != 0)
            fail(QCoreApplication::translate("report::SpreadsheetReader", "parte %1 não encontrada")
                     .arg(quoted(name)));
        // Turns away an entry that admits to being too big before anything is unpacked; PartDevice
        // still counts the real bytes. The clamp to 0 matters because a negative remainder cast to
        // unsigned would become a huge allowance.
        if (!(st.valid & ZIP_STAT_SIZE) || st.size > zip_uint64_t(std::max<qint64>(budget.bytesLeft(), 0)))
            Budget::tooBig();
        zip_file_t *file = zip_fopen(m_zip.get(), key.constData(), ZIP_FL_NOCASE);
        if (!file)
            fail(QString::fromUtf8(zip_strerror(m_zip.get())));
        return std::make_unique<PartDevice>(file, budget);
    }

private:
    std::unique_ptr<zip_t, ArchiveClose> m_zip;
};

// The XML of one part, token by token.
class Part {
public:
    Part(const Archive &zip, const QString &name, Budget &budget)
        : m_name(name), m_device(zip.open(name, budget)), m_budget(budget), m_xml(m_device.get())
    {
    }
    QXmlStreamReader &xml() { return m_xml; }

    // The next token; false at the end of the part.
    bool next()
    {
        // atEnd() is also true after an error, so false means "no more tokens" and not "read
        // successfully"; finish() tells the two apart.
        if (m_xml.atEnd())
            return false;
        m_xml.readNext();
        // A workbook has no document type; its entities are not expanded.
        if (m_xml.isDTD())
            fail(QCoreApplication::translate("report::SpreadsheetReader",
                                             "%1: declaração de tipo de documento não aceita")
                     .arg(quoted(m_name)));
        return !m_xml.atEnd();
    }
    // Refuses a part that could not be read to its end.
    void finish()
    {
        // The order picks the real cause. When the device stops early, the XML reader merely sees
        // a document that ends too soon, so the budget and the zip error are looked at before its
        // own complaint.
        if (m_budget.overspent())
            Budget::tooBig();
        if (!m_device->failure().isEmpty())
            fail(QStringLiteral("%1: %2").arg(quoted(m_name), m_device->failure()));
        if (m_xml.hasError())
            fail(QStringLiteral("%1: %2").arg(quoted(m_name), m_xml.errorString()));
    }

private:
    QString m_name;
    // Declared before m_xml, which holds a pointer to it: the device is thus built first and
    // destroyed last.
    std::unique_ptr<PartDevice> m_device;
    Budget &m_budget;
    QXmlStreamReader m_xml;
};

// Text of the element the reader stands on, phonetic runs left out.
QString elementText(QXmlStreamReader &xml)
{
    QString text;
    int depth = 1;
    bool phonetic = false;
    while (depth > 0 && !xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            ++depth;
            if (xml.name() == u"rPh")
                phonetic = true;
        } else if (xml.isEndElement()) {
            --depth;
            if (xml.name() == u"rPh")
                phonetic = false;
        } else if (xml.isCharacters() && !phonetic) {
            text += xml.text();
        }
    }
    return text;
}

// Cells refer to these strings by position, so an empty entry is appended as well; skipping it
// would shift every later index. A workbook without this part is accepted and gives an empty list.
QStringList sharedStrings(const Archive &zip, Budget &budget)
{
    const QString name = QStringLiteral("xl/sharedStrings.xml");
    QStringList strings;
    if (!zip.has(name))
        return strings;
    Part part(zip, name, budget);
    QXmlStreamReader &xml = part.xml();
    while (part.next()) {
        if (xml.isStartElement() && xml.name() == u"si") {
            budget.take();
            strings.append(elementText(xml));
        }
    }
    part.finish();
    return strings;
}

// Turns a relationship's target into a name inside the archive. "worksheets/sheet1.xml" is
// relative to xl/ and becomes "xl/worksheets/sheet1.xml", while "/xl/worksheets/sheet1.xml" counts
// from the root and just loses its slash.
QString partPath(const QString &target)
{
    if (target.startsWith(u'/'))
        return target.mid(1);
    QString path = QStringLiteral("xl/") + target;
    // "../" steps out of xl/; nothing in a workbook needs more than that.
    while (path.contains(QStringLiteral("/../"))) {
        const qsizetype at = path.indexOf(QStringLiteral("/../"));
        const qsizetype before = path.lastIndexOf(u'/', at - 1);
        // Removes the step up together with the folder before it. For "xl/../custom/a.xml", at is
        // 2 and before is -1, so six characters go and "custom/a.xml" is left.
        path.remove(before + 1, at + 4 - before - 1);
    }
    return path;
}

// Maps each relationship id to its part, whatever kind of part that is; the sheet list later looks
// up only the ids it names. If an id occurs twice, the later entry wins.
QHash<QString, QString> relationships(const Archive &zip, Budget &budget)
{
    Part part(zip, QStringLiteral("xl/_rels/workbook.xml.rels"), budget);
    QXmlStreamReader &xml = part.xml();
    QHash<QString, QString> targets;
    while (part.next()) {
        if (xml.isStartElement() && xml.name() == u"Relationship") {
            budget.take();
            targets.insert(xml.attributes().value(QLatin1String("Id")).toString(),
                           partPath(xml.attributes().value(QLatin1String("Target")).toString()));
        }
    }
    part.finish();
    return targets;
}

QVariant cellValue(const QString &type, const QString &raw, const QString &inlineText,
                   const QStringList &strings)
{
    // Tested before the null check because inline text does not come from the v element, so raw is
    // normally null for such a cell.
    if (type == u"inlineStr")
        return inlineText;
    if (raw.isNull())
        return {};
    // The value is an index into the shared strings: "7" stands for the eighth. An index that is
    // not a number or lies outside the list makes the cell count as empty.
    if (type == u"s") {
        bool ok = false;
        const int i = raw.toInt(&ok);
        return ok && i >= 0 && i < strings.size() ? QVariant(strings.at(i)) : QVariant();
    }
    if (type == u"b")
        return raw.trimmed() == u"1";
    if (type == u"str" || type == u"e")
        return raw;
    bool ok = false;
    const double d = raw.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return raw;
    return d;
}

// Rows and columns stay within a spreadsheet's own limits, so a number in
// the file can neither overflow nor make a loop over rows endless.
void readSheet(const Archive &zip, const QString &name, const QStringList &strings, Budget &budget,
               SheetCells &sheet)
{
    Part part(zip, name, budget);
    QXmlStreamReader &xml = part.xml();
    // The position of the last row and cell seen, since the file may leave out either number and
    // then means the next one.
    int row = 0, column = 0;
    while (part.next()) {
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"row") {
            const QStringView r = xml.attributes().value(QLatin1String("r"));
            bool ok = true;
            // A row without a number follows the previous one: after row 5 it is row 6. The range
            // check below covers both cases.
            row = r.isEmpty() ? row + 1 : r.toInt(&ok);
            if (!ok || row < 1 || row > SpreadsheetReader::kMaxRow)
                fail(QCoreApplication::translate("report::SpreadsheetReader",
                                                 "linha %1 fora dos limites de uma planilha")
                         .arg(r.isEmpty() ? QString::number(row) : quoted(r)));
            column = 0;
        } else if (xml.name() == u"c") {
            budget.take();
            const QXmlStreamAttributes a = xml.attributes();
            const QStringView ref = a.value(QLatin1String("r"));
            // A cell's own reference sets row and column together and so overrides the row element
            // around it. Cells without one count on from there: after C5 the next is column 4 of
            // row 5. A cell before any row element is refused, as row is still 0.
            if (!ref.isEmpty()) {
                if (!SpreadsheetReader::parseReference(ref.toString(), row, column))
                    fail(QCoreApplication::translate("report::SpreadsheetReader",
                                                     "referência de célula %1 inválida")
                             .arg(quoted(ref)));
            } else if (row < 1 || ++column > SpreadsheetReader::kMaxColumn) {
                fail(QCoreApplication::translate("report::SpreadsheetReader",
                                                 "célula fora dos limites de uma planilha (linha %1)")
                         .arg(row));
            }
            const QString type = a.value(QLatin1String("t")).toString();
            QString raw, inlineText;
            int depth = 1;
            // Walks to the end tag of the cell. The v and is branches consume their own end tags,
            // so they leave depth alone; other children, such as a formula, raise it and their
            // text is ignored.
            while (depth > 0 && !xml.atEnd()) {
                xml.readNext();
                if (xml.isStartElement()) {
                    if (xml.name() == u"v")
                        raw = xml.readElementText();
                    else if (xml.name() == u"is")
                        inlineText = elementText(xml);
                    else
                        ++depth;
                } else if (xml.isEndElement()) {
                    --depth;
                }
            }
            const QVariant v = cellValue(type, raw, inlineText, strings);
            // A formatted but empty cell is not stored, so it counts neither in rows() nor in
            // lastRow(). If a position occurs twice, the later value replaces the earlier.
            if (v.isValid())
                sheet.set(row, column, v);
        }
    }
    part.finish();
}

} // namespace

QVariant SheetCells::value(int row, int column) const
{
    // Row and column share one key, with the column in the low 20 bits; the highest column,
    // 16,384, fits well below 1,048,576. Row 3, column 2 gives 3 * 1,048,576 + 2 = 3,145,730. The
    // row is widened first because the shift would overflow an int.
    return m_cells.value(qint64(row) << 20 | column);
}

void SheetCells::set(int row, int column, const QVariant &value)
{
    m_cells.insert(qint64(row) << 20 | column, value);
    m_lastRow = std::max(m_lastRow, row);
    m_lastColumn = std::max(m_lastColumn, column);
}

std::vector<int> SheetCells::rows() const
{
    std::vector<int> rows;
    rows.reserve(size_t(m_cells.size()));
    for (auto it = m_cells.keyBegin(); it != m_cells.keyEnd(); ++it)
        rows.push_back(int(*it >> 20));
    // The hash has no order, and unique() only drops neighbours, so sorting must come first: cells
    // in rows 3, 1 and 3 give 1, 3.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

bool SpreadsheetReader::parseReference(const QString &ref, int &row, int &column)
{
    qsizetype i = 0;
    int c = 0;
    while (i < ref.size() && ref.at(i).isLetter() && ref.at(i).unicode() < 128) {
        // Letters are digits in base 26 running from A = 1 to Z = 26: "AB" is 1 * 26 + 2 = 28. The
        // limit, which is column XFD, is tested on every letter so that a long run of letters
        // cannot overflow c.
        c = c * 26 + (ref.at(i).toUpper().unicode() - 'A' + 1);
        if (c > 16384)
            return false;
        ++i;
    }
    if (i == 0 || i == ref.size())
        return false;
    bool ok = false;
    const int r = ref.mid(i).toInt(&ok);
    if (!ok || r < 1 || r > 1048576)
        return false;
    // The outputs are written only once the whole reference is accepted; on false the caller's row
    // and column are unchanged.
    row = r;
    column = c;
    return true;
}

SpreadsheetReader::SpreadsheetReader(const QString &path, const QStringList &only)
{
    const Archive zip(path);
    Budget budget;
    const QHash<QString, QString> targets = relationships(zip, budget);

    // The sheets to read and their parts, from the workbook's list.
    struct Wanted {
        SheetCells cells;
        QString part;
    };
    // Sheets are gathered first and read afterwards, so the shared strings can be loaded once in
    // between, or not at all when no sheet is wanted.
    std::vector<Wanted> wanted;
    {
        Part part(zip, QStringLiteral("xl/workbook.xml"), budget);
        QXmlStreamReader &xml = part.xml();
        while (part.next()) {
            if (!xml.isStartElement() || xml.name() != u"sheet")
                continue;
            budget.take();
            const QString name = xml.attributes().value(QLatin1String("name")).toString();
            // Recorded before the filter, so sheetNames() also lists sheets that are not read.
            // Those skip the checks below, and a missing part of theirs does not fail the
            // workbook.
            m_names.append(name);
            if (!only.isEmpty() && !only.contains(name, Qt::CaseInsensitive))
                continue;
            Wanted w;
            w.cells.name = name;
            // No state means visible; any value other than "visible" counts as hidden.
            w.cells.hidden = !xml.attributes().value(QLatin1String("state")).isEmpty() &&
                             xml.attributes().value(QLatin1String("state")) != u"visible";
            for (const QXmlStreamAttribute &a : xml.attributes())
                if (a.name() == u"id" && a.namespaceUri() == kRelationships)
                    w.part = targets.value(a.value().toString());
            if (w.part.isEmpty() || !zip.has(w.part))
                fail(QCoreApplication::translate("report::SpreadsheetReader", "planilha %1 sem conteúdo")
                         .arg(quoted(name)));
            // Sheets sharing one part are no program's work, only a way to unpack it again.
            for (const Wanted &other : wanted)
                if (other.part.compare(w.part, Qt::CaseInsensitive) == 0)
                    fail(QCoreApplication::translate("report::SpreadsheetReader",
                                                     "as planilhas %1 e %2 usam o mesmo conteúdo")
                             .arg(quoted(other.cells.name), quoted(name)));
            wanted.push_back(std::move(w));
        }
        part.finish();
    }
    // Tests the names and not the wanted sheets: a filter that matches nothing is no error, and
    // sheet() then returns null.
    if (m_names.isEmpty())
        fail(QCoreApplication::translate("report::SpreadsheetReader", "nenhuma planilha no arquivo"));

    const QStringList strings = wanted.empty() ? QStringList() : sharedStrings(zip, budget);
    for (Wanted &w : wanted) {
        readSheet(zip, w.part, strings, budget, w.cells);
        m_sheets.push_back(std::move(w.cells));
    }
}

// The pointer leads into m_sheets and is valid only as long as the reader is. When names repeat,
// the first sheet in workbook order is returned.
const SheetCells *SpreadsheetReader::sheet(const QString &name) const
{
    for (const SheetCells &s : m_sheets)
        if (s.name.compare(name, Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

} // namespace report
