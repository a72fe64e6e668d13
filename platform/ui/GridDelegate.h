// Cell editors of the data grid, chosen per column: drop-down lists, dates
// as "dd/MM/yyyy", numbers typed with either separator key, plain text; and
// check boxes painted in the middle of their cell.
#pragma once

#include <QLineEdit>
#include <QStyledItemDelegate>

#include <utility>

namespace ui {

class DataSetModel;

// Line edit for a number: '.' and ',' both type the locale's decimal
// separator, and only digits, one separator and a leading minus get in.
class NumberLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit NumberLineEdit(bool decimals, QWidget *parent = nullptr);
    // Null for an empty text or a lone sign.
    QVariant number() const;
    void setNumber(const QVariant &value);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool m_decimals;
};

class GridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit GridDelegate(DataSetModel *model, QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

    // True once after an editor was closed by Enter (rather than by a
    // change of row or the focus leaving).
    bool takeEnter() { return std::exchange(m_enter, false); }

protected:
    bool eventFilter(QObject *editor, QEvent *event) override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    enum class Kind { Text, Number, Integer, ComboBox, Date, CheckBox };
    Kind kindOf(const QModelIndex &index) const;
    QRect checkRect(const QStyleOptionViewItem &option) const;

    DataSetModel *m_model;
    mutable bool m_enter = false;
};

} // namespace ui
