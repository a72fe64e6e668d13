/*
 * Finds a grid text by name, first among the texts the installation set, then in a small built-in
 * table that is translated on every call.
 */
#include "ui/GridTexts.h"

#include <QCoreApplication>

namespace ui {

namespace {

QHash<QString, QString> &installed()
{
    static QHash<QString, QString> texts;
    return texts;
}

struct BuiltIn {
    const char *name;
    const char *text;
};
// The context marked here must match the one gridText() passes to translate(), or translations are
// not found.
constexpr BuiltIn kBuiltIn[] = {
    {kCheckBoxChecked, QT_TRANSLATE_NOOP("ui::DataGrid", "Verdadeiro")},
    {kCheckBoxUnchecked, QT_TRANSLATE_NOOP("ui::DataGrid", "Falso")},
};

} // namespace

void setGridTexts(const QHash<QString, QString> &texts)
{
    installed() = texts;
}

QString gridText(const char *name)
{
    const auto it = installed().constFind(QLatin1String(name));
    if (it != installed().constEnd())
        return *it;
    for (const BuiltIn &b : kBuiltIn)
        if (qstrcmp(b.name, name) == 0)
            return QCoreApplication::translate("ui::DataGrid", b.text);
    return {};
}

} // namespace ui
