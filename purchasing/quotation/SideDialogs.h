// The detail screen's side dialogs: a supplier column's "Existem
// Créditos..." opens the supplier's open credits, its observations button
// the observations and history of the participant, and the "..." of the
// material band the last purchases of the material the grid stands on.
#pragma once

#include <QObject>

class ParticipantColumn;
class TF_CotacaoCompraObservacao;

namespace detail {
class Workbench;
}
namespace ui {
class DataGrid;
}

class SideDialogs : public QObject {
public:
    // The material band, whose button column opens the last purchases.
    SideDialogs(detail::Workbench &tela, ui::DataGrid *materiais);
    ~SideDialogs() override;

    // A new supplier column: its credit label and observations button.
    void adota(ParticipantColumn &coluna);

    void AbreCreditos(ParticipantColumn &coluna);
    void AlterarObservacao(ParticipantColumn &coluna);
    void AbreUltimasCompras();

    // Made once with the screen and reused by every opening.
    TF_CotacaoCompraObservacao *observacao() const { return m_observacao; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    detail::Workbench &m_tela;
    TF_CotacaoCompraObservacao *m_observacao;
};
