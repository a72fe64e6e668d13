#include "library/U_Datamodule_Library.h"

#include "ui/GridTexts.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

TDataModule_Library *DataModule_Library = nullptr;

TDataModule_Library::TDataModule_Library(QObject *parent)
    : QObject(parent), siLangDispatcher_Main(new LanguageDispatcher(this))
{
    setObjectName(QStringLiteral("DataModule_Library"));
    Database1.databaseName = QStringLiteral("Data_Base");
    // Used only when the library connects by itself; DBSync replaces them.
    // The account comes from libpq's service and password files.
    Database1.params() = QStringList{QStringLiteral("DEFAULT COMPANY=1")};
    Database1.afterConnect = [this](db::Database &database) { Database1AfterConnect(database); };
    DataModuleCreate();
}

TDataModule_Library::~TDataModule_Library()
{
    // The grid's texts come back to its own when the module goes.
    if (localizerActive())
        ui::setGridTexts({});
}

QString TDataModule_Library::localizerPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/traducaodevexpress.ini");
}

void TDataModule_Library::DataModuleCreate()
{
    QFile file(localizerPath());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    // One section per language in file order; the second one is ours.
    // (QSettings would sort the sections, so the file is read by hand.)
    int section = -1;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            if (++section > 1)
                break;
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (section == 1 && eq > 0)
            m_gridTexts.insert(line.left(eq).trimmed(), line.mid(eq + 1));
    }
    // The localiser is active: the grid shows the texts the file names.
    if (localizerActive())
        ui::setGridTexts(m_gridTexts);
}

QString TDataModule_Library::gridText(const QString &key, const QString &fallback) const
{
    return m_gridTexts.value(key, fallback);
}

void TDataModule_Library::Database1AfterConnect(db::Database &database)
{
    // PostgreSQL's SET ROLE takes no password: membership is the check.
    database.exec(QStringLiteral("SET ROLE VELTA_USER"));
    database.exec(QStringLiteral("SELECT VELTA.SET_NLS_PARAMETERS()"));
    bool ok = false;
    double empresa = database.paramValue(QStringLiteral("DEFAULT COMPANY")).trimmed().toDouble(&ok);
    if (!ok)
        empresa = 1;
    db::Params params;
    params[QStringLiteral("empresa")].setAsFloat(empresa);
    database.exec(QStringLiteral("SELECT PKG_VELTA.SET_EMPRESA(:empresa)"), params);
}
