// The pop-up hint of the comparison grid: over the material grid it tells
// the material, its requester and the brand asked for; over a participant's
// unit price, the price's distance to the ideal value. A timer takes it away.
#pragma once

#include <QObject>

#include <memory>

class QPoint;
class QTimer;

namespace db {
class Query;
}
namespace ui {
class DataGrid;
}

namespace detail {

class Workbench;

class MaterialHint : public QObject {
public:
    MaterialHint(Workbench &tela, ui::DataGrid *materiais);
    ~MaterialHint() override;

    // The grid's cells show the hint.
    void observa(ui::DataGrid *grade);
    // Takes the hint away now.
    void esconde();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void mostra(QWidget *viewport, const QPoint &ponto);
    void escondeHint();
    QString textoMaterial(int linha);
    QString textoUnitario(ui::DataGrid *grade, int linha, int coluna);

    Workbench &m_tela;
    ui::DataGrid *m_materiais;
    QTimer *m_timer; // HintTimer, the workspace's only timer
    std::unique_ptr<db::Query> m_solicitante;
};

} // namespace detail
