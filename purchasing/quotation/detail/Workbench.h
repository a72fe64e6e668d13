// What a behaviour of the detail screen may read of the screen and ask of
// it. The screen (TF_CotacaoCompraDetalhe) keeps its widgets, its queries
// and its state and implements this; each behaviour beside it (the
// participant columns, the comparison grid, the hint, the header, and the
// price entry, terms, participants, winners and requests to come) is given
// the widgets it drives when it is made and reaches everything else here.
// The screen has one set of texts: a behaviour translates its own in the
// screen's context, QCoreApplication::translate("TF_CotacaoCompraDetalhe", ...).
#pragma once

#include <QModelIndex>
#include <QPointer>
#include <QString>
#include <QVariant>

class QWidget;
class ParticipantColumn;

namespace db {
class Query;
}

namespace detail {

// The screen's own fields, shared by its behaviours.
struct Campos {
    // Participants are being added: the grid is not formatted when it opens.
    bool FInserindoFornecedor = false;
    // The material query is opening: grid events do nothing meanwhile.
    bool FConsultandoMaterial = false;
    // BRC-traced materials of the process; -1 when the rules are off or there is no material.
    int FItensRastreados = -1;
    // Highest position whose column exists.
    int FUltimoIndiceFornecedorCriado = 0;
    // The user may extend closed proposals (delivery time, payment condition).
    int v_permiteAlterar = 0;
    // Set by the justification dialog when the user gave one.
    bool v_informouJustificativa = false;
    // The payment condition when its field was entered.
    QVariant oldCondicaoPagamento;
    // The mixed-currency flag the material query is opened with ("N": one currency).
    QString FConverter = QStringLiteral("N");
    // The hint: shown, the data cell and the grid it belongs to.
    bool FHintDisplayed = false;
    QModelIndex FGridRecord;
    QPointer<QWidget> FItem;
    // The last column moved by "<<" / ">>".
    QPointer<QWidget> Painel;
};

// The toolbar states of the screen: prices being collected, winners
// determined, the purchase closed (orders exist).
enum class Estado { ColetandoPrecos, VencedoresApurados, CompraFechada };

// A participant's portal link as the process list builds it, and the token
// from the token service it ends with; both empty when there is no link.
struct LinkWeb {
    QString url;
    QString token;
};

class Workbench {
public:
    // The window: parent of dialogs, owner of guarded handlers.
    virtual QWidget *janela() = 0;
    virtual Campos &campos() = 0;

    // The process row the screen edits (the list's query), null before the first opening.
    virtual db::Query *processo() const = 0;
    // A field of that row; null without one.
    virtual QVariant campoProcesso(const char *nome) const = 0;
    // A purchasing parameter of the process's company (Q_Parametros); null when it has none.
    virtual QVariant parametro(const char *nome) = 0;
    // The comparison grid's query (Q_Material).
    virtual db::Query &material() = 0;

    // Number of participants of the process, counted once when the screen
    // loads them; whoever adds or removes participants counts again
    // (AForcaAtualizacao) before the grid and the columns are read again.
    virtual int TotalFornecedores(bool AForcaAtualizacao = false) = 0;
    // The column set of position n, or null when it was never built.
    virtual ParticipantColumn *ColunaFornecedor(int n) const = 0;
    // Whether any proposal item of the quotation is a winner (read now).
    virtual bool existeVencedor() = 0;
    // Whether the process has purchase orders (Q_ExisteOrdemCompra, read now).
    virtual bool existeOrdem() = 0;

    // After participants were added or removed: counts them again
    // (AForcaAtualizacao), builds the columns a new count asks for, reopens
    // the grid and the participants' rows, applies each column's freight
    // choice and the winner buttons.
    virtual void RecarregaParticipantes() = 0;
    virtual void MontarAbrirQueryMaterial() = 0;
    virtual void OpenQueryFornecedor() = 0;
    virtual void AtualizaDadosMateriais() = 0;
    virtual void AtualizaDadosFornecedor(int AIndiceFornecedor) = 0;
    virtual void HabilitaDesabilitaBotaoVencedor() = 0;
    virtual void AtualizaGrades() = 0;

    // The state the screen shows, and showing another: the buttons of the toolbar and of
    // every column as its row of the state table has them (the winner behaviour keeps them).
    virtual Estado estado() const = 0;
    virtual void aplicaEstado(Estado estado) = 0;

    // The company data of the process (Q_Dados_Empresa): buyer, company and
    // message templates; empty when the user is not an employee.
    virtual db::Query &dadosEmpresa() = 0;
    // The process list's LinkCotacaoWebFornecedor; throws when the token service fails.
    virtual LinkWeb LinkCotacaoWebFornecedor(const QString &idCotacaoCompraFornecedor) = 0;

    // Closing the purchase: the process row saved as the screen saves it
    // (only when it is being edited) and put back into editing; the state
    // after the orders were deleted (read again from the database); the
    // process list showing the closed purchase (its first order approved or
    // not) with the process current.
    virtual void gravaProcesso() = 0;
    virtual void aplicaCompraReaberta() = 0;
    virtual void mostraCompraFechadaNaLista(bool aprovado) = 0;

protected:
    ~Workbench() = default;
};

} // namespace detail
