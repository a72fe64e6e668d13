// The data grid of every screen: a table view over a DataSetModel in the
// "Windows Standard" colours, with a footer row, Enter moving between
// columns, a title-click signal and per-cell hints.
#pragma once

#include "ui/DataSetModel.h"
#include "ui/WindowsStandard.h"

#include <QTableView>

#include <functional>

namespace ui {

class GridDelegate;

class DataGrid : public QTableView {
    Q_OBJECT
    // Which kind of grid of the original screens this one stands for: a plain
    // data grid (true) or the richer grid suite's view (false); forms decide
    // the Enter key by it.
    Q_PROPERTY(bool plainGrid READ plainGrid WRITE setPlainGrid)
    // Read-only: nothing can be edited, but rows can still be chosen and
    // scrolled (a disabled grid could do neither).
    Q_PROPERTY(bool readOnly READ isReadOnly WRITE setReadOnly)
public:
    bool plainGrid() const { return m_plainGrid; }
    void setPlainGrid(bool plain) { m_plainGrid = plain; }

    enum class EnterKey {
        None,       // Enter is left to the form
        NextColumn, // next column, back to the first from the last one
        NextCell    // next column, then the first column of the next row
    };

    explicit DataGrid(QWidget *parent = nullptr,
                      WindowsStandard::Sheet sheet = WindowsStandard::Sheet::Table);

    void setDataSet(db::Query *query, std::vector<Column> columns = {});
    DataSetModel *dataModel() const { return m_model; }
    bool isReadOnly() const { return m_model->isReadOnly(); }
    void setReadOnly(bool readOnly) { m_model->setReadOnly(readOnly); }
    db::Query *query() const { return m_model->query(); }

    void setEnterKey(EnterKey mode) { m_enterKey = mode; }
    EnterKey enterKey() const { return m_enterKey; }
    // One column to the right among the visible ones; see EnterKey.
    void moveToNextColumn(bool nextRowAtEnd);

    bool isEditing() const { return state() == EditingState; } // a cell editor is open

    // Shown automatically when a column has a footer.
    void setFooterVisible(bool visible);
    bool isFooterVisible() const;

    // Hint shown when the mouse rests on a cell; empty shows none.
    std::function<QString(int row, int column)> hintFor;

signals:
    void titleClicked(int column, const QString &field);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    void updateGeometries() override;

private:
    bool m_plainGrid = false;
    class Header;
    class FooterBar;
    void followQuery(int row);
    void keepColumnLayout();
    void applyColumnLayout();
    int defaultWidth(int column, const QFontMetrics &fm) const;
    int nextVisibleColumn(int column) const; // -1 at the end
    int firstVisibleColumn() const;

    DataSetModel *m_model;
    GridDelegate *m_delegate;
    FooterBar *m_footer;
    EnterKey m_enterKey = EnterKey::NextCell;
    bool m_footerWanted = false;
    bool m_footerForced = false;
    bool m_syncing = false;
    bool m_inGeometry = false;
    int m_lastColumn = -1;
    QStringList m_keptFields;
    std::vector<int> m_keptWidths;
};

} // namespace ui
