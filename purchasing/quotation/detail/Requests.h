// The requests of the process: "Incluir Solicitação" opens the request
// selection, "Excluir Solicitação" takes the current material's request (one
// of several, a whole batch, or the last one, when the material and its
// proposal items leave the process) out again; the process list follows.
// The BRC rule of a row save lives here too: a company that follows the BRC
// rules never mixes traced and untraced materials in one process.
#pragma once

#include <QObject>
#include <QVariant>

#include <functional>

class QAbstractButton;

namespace detail {

class Workbench;

// The BRC save rule of the current grid row (ValidaMaterialBRC): shows the
// refusal and aborts the save when the row would mix traced and untraced
// materials.
void ValidaMaterialBRC(Workbench &tela);

class Requests : public QObject {
public:
    // `selecao` shows the request selection modally; `atualizaLista`
    // refreshes the process list and finds the process again.
    using Selecao = std::function<void()>;
    using AtualizaLista = std::function<void()>;

    Requests(Workbench &tela, QAbstractButton *incluir, QAbstractButton *excluir, Selecao selecao,
             AtualizaLista atualizaLista);

    void b_AdicionaSolicitacaoClick();
    void b_ExcluiSolicitacaoClick();
    // After requests were added: the participants (contract suppliers may
    // have joined), their columns and the grid read again.
    void AtualizaTela();

    // Year and number of a request as the choice lists show it ("2024/17",
    // " 2024/100017"); false when the text is no such pair.
    static bool LeNumeroSolicitacao(const QString &texto, qint64 &ano, qint64 &numero);

private:
    // Saves the process row being edited and edits it again.
    void gravaProcesso();
    // The material has several requests: the buyer picks the one to take out.
    void umaDeVarias(const QVariant &material);
    // The material's only request (or batch) goes, with the material.
    void unica(const QVariant &material);
    // Reloads the participants and the list, and edits the process row again.
    void encerra();
    void atualizaLista();
    QVariant exclui(const QVariant &material, const QVariant &ano = {}, const QVariant &numero = {});

    Workbench &m_tela;
    Selecao m_selecao;
    AtualizaLista m_atualizaLista;
};

} // namespace detail
