// The winners of the process: "&Obter Vencedor" asks the server for the
// winner of every material and "Limpar Venced&or" clears them again, each
// column's "Alterar Vencedor" makes its participant the single winner of the
// current material and "Adicionar Vencedor" chooses several winners with
// their quantities, each with a written justification. This also keeps the
// screen's states (collecting prices, winners determined, purchase closed)
// with the buttons each one enables, and offers "Por que este vencedor?".
//
// The toolbar caption is the screen's memory of the state it believes the
// process is in: every action compares it with the database first, and the
// server refuses a step another user has already taken.
#pragma once

#include "purchasing/quotation/detail/Workbench.h"

#include <QObject>
#include <QString>

class ParticipantColumn;
class QAbstractButton;
class QToolButton;
class QWidget;

namespace db {
class Query;
}

namespace detail {

class Winners : public QObject {
public:
    // The widgets the states switch, and the material band's top, which
    // takes the "Por que este vencedor?" button.
    struct Widgets {
        QToolButton *b_vencedor;
        QToolButton *b_FecharCotacao;
        QToolButton *b_EnviarConvite;
        QAbstractButton *btnAdicionaFornecedor;
        QAbstractButton *b_AdicionaSolicitacao;
        QAbstractButton *b_ExcluiSolicitacao;
        QWidget *DBCkB_Redespacho;
        QWidget *gbOrdensCompras;
        QWidget *barraMateriais;
    };

    Winners(Workbench &tela, const Widgets &w);

    // Hooks a new column's "Alterar Vencedor" and "Adicionar Vencedor".
    void adota(ParticipantColumn &coluna);

    // The state after loading a process: orders, else winners, else prices.
    void aplicaEstadoProcesso();
    void aplicaEstado(Estado estado);
    Estado estado() const { return m_estado; }
    // The captions of the state in the active language.
    void retranslateUi();

    void b_vencedorClick();
    void AlterarVencedor(ParticipantColumn &coluna);
    void AdicionarRemoverVencedor(ParticipantColumn &coluna);
    // "Por que este vencedor?" for the current material.
    void MostraMotivoVencedor();

    // The orders of the process read now (Q_ExisteOrdemCompra's question).
    bool existeOrdem();

    // Refuses while some loaded participant is still open, naming them (also
    // before closing the purchase).
    static void exigeParticipantesEncerrados(Workbench &tela);

private:
    void apuraVencedor();
    void limpaVencedor();
    void exigeMaterialComValor();
    void exigeMinimoParticipantes();
    void exigeVencedorBrc();

    Workbench &m_tela;
    Widgets m_w;
    QToolButton *m_motivo = nullptr;
    Estado m_estado = Estado::ColetandoPrecos;
};

// Extending a closed offer once the quotation has its result: only delivery
// time and payment condition, by a user allowed to (PERMITE_PRORROGAR_ENTR_VENC),
// through the server's one routine that also carries them into the orders.
namespace prorrogacao {
// True when the participant row is a closed offer whose only changes are those two terms.
bool SoPrazos(db::Query &fornecedor);
// Writes them (throws db::Error as the server refuses), in the caller's transaction.
void Grava(db::Query &fornecedor);
} // namespace prorrogacao

} // namespace detail
