// Adding, removing and correcting the participants of the process: the
// "Incluir Participante" button opens the supplier selection, each chosen
// supplier is included by the server (its terms, position and items), a
// column's "Excluir Participante" removes its participant and closes the
// positions up, and a click on a participant's name opens its supplier's
// contact data. The screen shows the columns of the new count afterwards.
#pragma once

#include <QObject>
#include <QVariant>

#include <functional>

class ParticipantColumn;
class QAbstractButton;

namespace detail {

class Workbench;

class Participants : public QObject {
public:
    // `selecao` shows the supplier selection modally (it calls
    // InsereFornecedor for each supplier chosen); `dadosFornecedor` shows the
    // contact data of one supplier code modally.
    using Selecao = std::function<void()>;
    using DadosFornecedor = std::function<void(const QVariant &codigoFornecedor)>;

    Participants(Workbench &tela, QAbstractButton *btnAdicionaFornecedor, Selecao selecao,
                 DadosFornecedor dadosFornecedor);

    // Hooks the column's remove button and its name label.
    void adota(ParticipantColumn &coluna);

    void IncluiParticipante();
    // Includes the supplier at the next position; the material names the
    // contract whose terms apply. Returns the participant's ID.
    QVariant InsereFornecedor(const QVariant &codigoFornecedor, const QVariant &codigoMaterial);
    void ExcluiParticipante(ParticipantColumn &coluna);
    void AlteraParticipante(ParticipantColumn &coluna);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Saves the process row being edited (or inserted) and edits it again.
    void gravaProcesso(bool soInserindo);
    // The columns of the participants there are now, in the state of a process collecting prices.
    void recarrega();

    Workbench &m_tela;
    Selecao m_selecao;
    DadosFornecedor m_dadosFornecedor;
};

} // namespace detail
