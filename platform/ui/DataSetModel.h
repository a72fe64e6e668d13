// Table model over a db::Query: one row per query row, one column per
// configured field. The query stays the owner of the data and of the
// current row; the model follows it through its notifier.
#pragma once

#include "db/db.h"
#include "ui/NumberFormat.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QStringList>

#include <functional>
#include <vector>

namespace ui {

enum class Footer { None, Sum, Count };
enum class Editor { Default, Text, ComboBox, Date };

struct Column {
    QString field;
    QString caption;         // the field's display label (or name) when empty
    int width = 0;           // pixels; 0 leaves it to the grid
    QString displayFormat;   // the field's display format when empty
    Qt::Alignment alignment; // empty: numbers right, everything else left
    bool readOnly = false;
    bool visible = true;
    bool checkBox = false; // shows a check box instead of the value
    QVariant checkedValue = 1;
    QVariant uncheckedValue = 0;
    Editor editor = Editor::Default;
    QStringList items; // values offered by the ComboBox editor
    Footer footer = Footer::None;
    QString footerFormat; // "Total:,0"; the display format when empty
};

struct CellColors {
    QColor background; // invalid: the grid's own colour
    QColor foreground;
};

class DataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DataSetModel(QObject *parent = nullptr);

    // Without columns every visible field of the query is shown, taken anew
    // each time the query opens.
    void setDataSet(db::Query *query, std::vector<Column> columns = {});
    db::Query *query() const { return m_query; }

    int columnOf(const QString &field) const; // -1 when not shown
    const Column &column(int column) const { return m_columns[size_t(column)]; }
    int fieldIndex(int column) const { return m_bound[size_t(column)].field; }
    db::FieldType fieldType(int column) const;
    Qt::Alignment alignment(int column) const { return m_bound[size_t(column)].alignment; }

    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool isReadOnly() const { return m_readOnly; }
    bool isEditable(int column) const;

    // Per-cell colours over the row colours (winner cells and the like).
    std::function<CellColors(int row, int column)> cellColors;

    // The raw value as the query holds it, pending edits included.
    QVariant value(int row, int column) const;
    QString displayText(int row, int column) const;

    bool hasFooter() const;
    QVariant footerValue(int column) const; // invalid without footer
    QString footerText(int column) const;

    int currentRow() const { return m_query && m_query->active() ? m_query->recNo() : -1; }
    // Moves the query, which posts a pending edit as it leaves the row.
    // False when the query refused; the error has been reported.
    bool setCurrentRow(int row);
    // Posts a pending edit of the current row.
    bool post();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    void multiData(const QModelIndex &index, QModelRoleDataSpan roles) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

signals:
    void currentRowChanged(int row); // the query moved
    void footerChanged();

private:
    struct Bound {
        int field = -1;
        db::FieldType type = db::FieldType::Unknown;
        Qt::Alignment alignment;
        mutable NumberFormat number; // re-parsed only when the format text changes
        mutable NumberFormat footer;
    };

    void bind();
    void reset();
    void rowChanged(int row);
    QVariant fieldValue(int row, int field) const;
    Qt::CheckState checkState(const Column &c, const QVariant &v) const;
    QString formatValue(const Bound &b, const QString &format, const QVariant &v) const;
    const QString &effectiveFormat(int column) const;
    void invalidateFooter();

    db::DataLink *m_link;
    db::Query *m_query = nullptr;
    bool m_autoColumns = false;
    bool m_readOnly = false;
    std::vector<Column> m_columns;
    std::vector<Bound> m_bound;
    int m_rows = 0; // taken at each reset
    mutable std::vector<QVariant> m_footer;
    mutable bool m_footerValid = false;
};

} // namespace ui
