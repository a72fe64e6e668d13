#include "report/spreadsheetreader.h"

#include "report/report.h"

#include <QCoreApplication>
#include <QFile>
#include <QXmlStreamReader>

#include <zip.h>

#include <cmath>
#include <memory>

namespace report {

namespace {

// A proposal fits in far less; a file past these is refused rather than
// unpacked (an archive can claim any size).
constexpr zip_uint64_t kMaxPartBytes = 32 * 1024 * 1024;
constexpr int kMaxCells = 2'000'000;

const QString kRelationships =
    QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");

struct ArchiveClose {
    void operator()(zip_t *archive) const { zip_discard(archive); }
};
struct EntryClose {
    void operator()(zip_file_t *file) const { zip_fclose(file); }
};

[[noreturn]] void fail(const QString &why)
{
    throw Error(QCoreApplication::translate("report::SpreadsheetReader", "Planilha ilegível: %1")
                    .arg(why)
                    .toStdString());
}

QString tr(const char *text)
{
    return QCoreApplication::translate("report::SpreadsheetReader", text);
}

class Archive {
public:
    explicit Archive(const QString &path)
    {
        int error = 0;
        m_zip.reset(zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error));
        if (!m_zip) {
            zip_error_t e;
            zip_error_init_with_code(&e, error);
            const QString why = QString::fromUtf8(zip_error_strerror(&e));
            zip_error_fini(&e);
            fail(why);
        }
    }

    bool has(const QString &name) const
    {
        return zip_name_locate(m_zip.get(), name.toUtf8().constData(), ZIP_FL_NOCASE) >= 0;
    }

    QByteArray read(const QString &name) const
    {
        const QByteArray key = name.toUtf8();
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat(m_zip.get(), key.constData(), ZIP_FL_NOCASE, &st) != 0)
            fail(tr("parte %1 não encontrada").arg(name));
        if (!(st.valid & ZIP_STAT_SIZE) || st.size > kMaxPartBytes)
            fail(tr("parte %1 grande demais").arg(name));
        std::unique_ptr<zip_file_t, EntryClose> file(zip_fopen(m_zip.get(), key.constData(), ZIP_FL_NOCASE));
        if (!file)
            fail(QString::fromUtf8(zip_strerror(m_zip.get())));
        QByteArray data(qsizetype(st.size), Qt::Uninitialized);
        zip_int64_t total = 0;
        while (total < zip_int64_t(st.size)) {
            const zip_int64_t n = zip_fread(file.get(), data.data() + total, st.size - zip_uint64_t(total));
            if (n < 0)
                fail(QString::fromUtf8(zip_file_strerror(file.get())));
            if (n == 0)
                break;
            total += n;
        }
        data.truncate(qsizetype(total));
        return data;
    }

private:
    std::unique_ptr<zip_t, ArchiveClose> m_zip;
};

void checkXml(const QXmlStreamReader &xml, const QString &part)
{
    if (xml.hasError())
        fail(QStringLiteral("%1: %2").arg(part, xml.errorString()));
}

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

QStringList sharedStrings(const Archive &zip)
{
    const QString part = QStringLiteral("xl/sharedStrings.xml");
    QStringList strings;
    if (!zip.has(part))
        return strings;
    QXmlStreamReader xml(zip.read(part));
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"si")
            strings.append(elementText(xml));
    }
    checkXml(xml, part);
    return strings;
}

QString partPath(const QString &target)
{
    if (target.startsWith(u'/'))
        return target.mid(1);
    QString path = QStringLiteral("xl/") + target;
    // "../" steps out of xl/; nothing in a workbook needs more than that.
    while (path.contains(QStringLiteral("/../"))) {
        const qsizetype at = path.indexOf(QStringLiteral("/../"));
        const qsizetype before = path.lastIndexOf(u'/', at - 1);
        path.remove(before + 1, at + 4 - before - 1);
    }
    return path;
}

QHash<QString, QString> relationships(const Archive &zip)
{
    const QString part = QStringLiteral("xl/_rels/workbook.xml.rels");
    QHash<QString, QString> targets;
    QXmlStreamReader xml(zip.read(part));
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"Relationship")
            targets.insert(xml.attributes().value(QLatin1String("Id")).toString(),
                           partPath(xml.attributes().value(QLatin1String("Target")).toString()));
    }
    checkXml(xml, part);
    return targets;
}

QVariant cellValue(const QString &type, const QString &raw, const QString &inlineText,
                   const QStringList &strings)
{
    if (type == u"inlineStr")
        return inlineText;
    if (raw.isNull())
        return {};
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

void readSheet(const Archive &zip, const QString &part, const QStringList &strings, SheetCells &sheet)
{
    QXmlStreamReader xml(zip.read(part));
    int row = 0, column = 0, cells = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"row") {
            bool ok = false;
            const int r = xml.attributes().value(QLatin1String("r")).toInt(&ok);
            row = ok ? r : row + 1;
            column = 0;
        } else if (xml.name() == u"c") {
            const QXmlStreamAttributes a = xml.attributes();
            int r = 0, c = 0;
            if (SpreadsheetReader::parseReference(a.value(QLatin1String("r")).toString(), r, c)) {
                row = r;
                column = c;
            } else {
                ++column;
            }
            const QString type = a.value(QLatin1String("t")).toString();
            QString raw, inlineText;
            int depth = 1;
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
            if (v.isValid()) {
                if (++cells > kMaxCells)
                    fail(tr("células demais"));
                sheet.set(row, column, v);
            }
        }
    }
    checkXml(xml, part);
}

} // namespace

QVariant SheetCells::value(int row, int column) const
{
    return m_cells.value(qint64(row) << 20 | column);
}

void SheetCells::set(int row, int column, const QVariant &value)
{
    m_cells.insert(qint64(row) << 20 | column, value);
    m_lastRow = std::max(m_lastRow, row);
    m_lastColumn = std::max(m_lastColumn, column);
}

bool SpreadsheetReader::parseReference(const QString &ref, int &row, int &column)
{
    qsizetype i = 0;
    int c = 0;
    while (i < ref.size() && ref.at(i).isLetter() && ref.at(i).unicode() < 128) {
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
    row = r;
    column = c;
    return true;
}

SpreadsheetReader::SpreadsheetReader(const QString &path)
{
    const Archive zip(path);
    const QStringList strings = sharedStrings(zip);
    const QHash<QString, QString> targets = relationships(zip);

    const QString part = QStringLiteral("xl/workbook.xml");
    QXmlStreamReader xml(zip.read(part));
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement() || xml.name() != u"sheet")
            continue;
        SheetCells sheet;
        sheet.name = xml.attributes().value(QLatin1String("name")).toString();
        sheet.hidden = !xml.attributes().value(QLatin1String("state")).isEmpty()
                       && xml.attributes().value(QLatin1String("state")) != u"visible";
        QString id;
        for (const QXmlStreamAttribute &a : xml.attributes())
            if (a.name() == u"id" && a.namespaceUri() == kRelationships)
                id = a.value().toString();
        const QString target = targets.value(id);
        if (target.isEmpty() || !zip.has(target))
            fail(tr("planilha %1 sem conteúdo").arg(sheet.name));
        readSheet(zip, target, strings, sheet);
        m_sheets.push_back(std::move(sheet));
    }
    checkXml(xml, part);
    if (m_sheets.empty())
        fail(tr("nenhuma planilha no arquivo"));
}

QStringList SpreadsheetReader::sheetNames() const
{
    QStringList names;
    for (const SheetCells &s : m_sheets)
        names.append(s.name);
    return names;
}

const SheetCells *SpreadsheetReader::sheet(const QString &name) const
{
    for (const SheetCells &s : m_sheets)
        if (s.name.compare(name, Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

} // namespace report
