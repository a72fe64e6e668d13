// The library's one shared data module: the connection every query runs
// on ("Data_Base"), the language dispatcher and the grid texts of the
// installation's localisation file.
#pragma once

#include "library/LanguageDispatcher.h"
#include "db/db.h"

#include <QHash>
#include <QObject>

class TDataModule_Library : public QObject {
    Q_OBJECT
public:
    explicit TDataModule_Library(QObject *parent = nullptr);
    ~TDataModule_Library() override;

    db::Database Database1;
    LanguageDispatcher *siLangDispatcher_Main;

    // Grid texts from "traducaodevexpress.ini" (empty when the file is absent);
    // while the module lives, the grids show them (ui/GridTexts.h).
    QString gridText(const QString &key, const QString &fallback) const;
    bool localizerActive() const { return !m_gridTexts.isEmpty(); }

    // Loads the localisation file from the folder of the host executable.
    void DataModuleCreate();
    // Session preparation when Database1 connects by itself.
    void Database1AfterConnect(db::Database &database);

    static QString localizerPath();

private:
    QHash<QString, QString> m_gridTexts;
};

extern TDataModule_Library *DataModule_Library;
