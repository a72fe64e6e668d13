/*
 * Puts one shared colour scheme and a sheet's font on a table view, then on both of its headers.
 * Each step copies the widget's current palette, changes some roles and sets it back, so the other
 * roles keep their colours.
 */
#include "ui/WindowsStandard.h"

#include "ui/Fonts.h"
#include <QHeaderView>
#include <QTableView>

namespace ui {

const WindowsStandard &WindowsStandard::scheme()
{
    // Built on the first call and const, so callers share the same colours.
    static const WindowsStandard instance;
    return instance;
}

QFont WindowsStandard::font(Sheet sheet)
{
    // The Windows fonts are rarely installed here; DejaVu Sans is drawn on
    // Verdana's metrics and Liberation Sans stands close to Tahoma.
    return sheet == Sheet::Table ? makeFont({"Verdana", "DejaVu Sans", "Liberation Sans"}, 8)
                                 : makeFont({"Tahoma", "Liberation Sans", "DejaVu Sans"}, 8);
}

void WindowsStandard::apply(QTableView *view, Sheet sheet) const
{
    QPalette p = view->palette();
    // The disabled group is left as the view had it.
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        const bool active = group == QPalette::Active;
        // Base paints the first row, so it takes the odd colour.
        p.setColor(group, QPalette::Base, contentOdd);
        p.setColor(group, QPalette::AlternateBase, contentEven);
        p.setColor(group, QPalette::Text, contentText);
        p.setColor(group, QPalette::Highlight, active ? selection : inactive);
        p.setColor(group, QPalette::HighlightedText, active ? selectionText : inactiveText);
    }
    view->setPalette(p);
    view->setAlternatingRowColors(contentOdd != contentEven);
    view->setFont(font(sheet));
    apply(view->horizontalHeader(), sheet);
    apply(view->verticalHeader(), sheet);
}

void WindowsStandard::apply(QHeaderView *headerView, Sheet sheet) const
{
    // Column titles take the header colour, the row indicator its own.
    QPalette p = headerView->palette();
    const bool columns = headerView->orientation() == Qt::Horizontal;
    const QColor fill = columns ? header : indicator;
    // Set without a group, the colour holds for the disabled state too.
    p.setColor(QPalette::Button, fill);
    p.setColor(QPalette::Window, fill);
    // Column titles keep the text colour they had.
    if (!columns)
        p.setColor(QPalette::ButtonText, indicatorText);
    headerView->setPalette(p);
    headerView->setFont(font(sheet));
}

} // namespace ui
