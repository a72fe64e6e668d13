// The "Windows Standard" grid colours shared by every grid of the library.
#pragma once

#include <QColor>
#include <QFont>

class QHeaderView;
class QTableView;

namespace ui {

struct WindowsStandard {
    enum class Sheet { Table, Banded }; // Verdana for table views, Tahoma for banded ones

    QColor content{Qt::white}, contentText{Qt::black};
    QColor contentEven{241, 240, 237}, contentEvenText{Qt::black};
    QColor contentOdd{Qt::white}, contentOddText{Qt::black};
    QColor inactive{10, 36, 106}, inactiveText{Qt::white}; // selected row of an unfocused grid
    QColor selection{10, 36, 106}, selectionText{Qt::white};
    QColor footer{212, 208, 200}, footerText{Qt::black};
    QColor group{128, 128, 128}, groupText{212, 208, 200};
    QColor groupByBox{58, 110, 165}, groupByBoxText{Qt::white};
    QColor header{222, 222, 188}; // text: the default
    QColor indicator{212, 208, 200}, indicatorText{Qt::black};
    QColor preview{Qt::white}, previewText{10, 36, 106};
    QColor bandHeader{212, 208, 200}, bandHeaderText{Qt::black};

    static const WindowsStandard &scheme();
    static QFont font(Sheet sheet = Sheet::Table);

    // Rows alternate starting with the odd (first) row. The footer row and
    // the per-cell colours are the grid's own (ui::DataGrid).
    void apply(QTableView *view, Sheet sheet = Sheet::Table) const;
    void apply(QHeaderView *headerView, Sheet sheet = Sheet::Table) const;
};

} // namespace ui
