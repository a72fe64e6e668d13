// Item price entry: the buyer types each participant's offer for a material
// into the participant's columns of the comparison grid, and every
// participant's cells of a material belong to one row of Q_Material. Saving
// that row runs the checks in their order (tax type, quoted unit, quantity
// against the request, contract price, the winner lock), recalculates what
// the row shows, and writes back the proposal items whose cells changed.
//
// The server computes item and offer totals; the totals computed here are
// only what the screen shows until it reads them again, computed exactly as
// the server does, so that they show what it stores. An item is written
// only while it still holds the values the screen read: an offer another
// buyer or the supplier's portal changed meanwhile is left alone and the
// buyer is asked to enter the process again.
#pragma once

#include "db/decimal.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QVariant>

#include <array>

namespace db {
class Query;
}

namespace detail {

class Workbench;

class PriceEntry : public QObject {
public:
    explicit PriceEntry(Workbench &tela);
    ~PriceEntry() override;

    // The quantity check: an offered quantity that changed and, in the
    // material's unit, differs from the requested one needs a justification,
    // or the previous quantity comes back; one that agrees clears it.
    void ValidaQuantidadeItem();
    // A unit price that comes from a contract in force is not changed.
    void ValidaValorItem();
    // Item totals, converted totals, the ideal value and the distances to it,
    // for what the row shows. Only while Q_Material is being edited.
    void RecalculaTotalItem();

    // The written proposal item: the cells a buyer types into, in the
    // order of the write-back statement.
    enum Celula {
        Unidade,
        QuantidadeCompra,
        ValorUnitario,
        TipoImposto,
        ValorImposto,
        PercentualIcms,
        ValorIcmsSt,
        ValorAcrescimo,
        ValorDesconto,
        PrazoEntrega,
        Marca,
        QuantidadeCelulas
    };
    // A cell as stored: a text (Null when empty) or an exact number.
    struct Valor {
        QVariant texto;
        db::Decimal numero;
    };
    using Valores = std::array<Valor, QuantidadeCelulas>;

private:
    // before-post and after-post of Q_Material.
    void antesDeGravar(db::Query &material);
    void aposGravar(db::Query &material);

    void validaTipos();
    void validaUnidades();
    void validaVencedor();
    // The cells of position n on the current row, as they will be written.
    Valores digitados(int n);
    // What the screen holds as stored for position n's item of the current row.
    Valores lidos(int n);
    Valor lido(int n, Celula c);
    QString chave(int n); // material and position of the current row
    bool temItem(int n);
    QVariant idParticipante(int n);
    // Writes n's item; false when its stored values are no longer those read.
    bool grava(int n, const Valores &novos, const Valores &antigos);
    void atualizaTotalParticipante(int n);
    void recalcula(db::Query &material);
    db::Decimal indice(int n, QHash<QString, db::Decimal> &lidosNaGravacao);

    Workbench &m_tela;
    // Values written by this screen since the grid was read, per material
    // and position: after a save they are what the server holds.
    QHash<QString, Valores> m_gravados;
};

} // namespace detail
