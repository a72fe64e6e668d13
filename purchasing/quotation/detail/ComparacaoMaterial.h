// The comparison grid's statement (Q_Material): one row per material of a
// purchase process with every participant's proposal item side by side in
// columns suffixed by the participant's position ("_1" ... "_N"), the lowest
// non-zero converted total of the row ("Valor Ideal"), each participant's
// distance to it and the last purchase of the material from a participant.
// Built as text for the number of participants; nothing here touches the
// database.
#pragma once

#include <QString>

#include <array>

namespace comparacao {

// The columns every participant position has, in the order the statement
// returns them.
enum class Coluna {
    UnidadeCompra,
    Quantidade,
    QuantidadeCompra,
    ValorUnitario,
    TipoImposto,
    ValorImposto,
    PercentualIcms,
    ValorAcrescimo,
    ValorDesconto,
    ValorIcmsSt,
    ValorTotal,
    ValorTotalConvertido,
    PercentualMenorValor,
    Encerrada,
    PrazoEntrega,
    Marca,
    CodigoMoeda,
    Vencedor,
};
inline constexpr int QuantidadeColunas = int(Coluna::Vencedor) + 1;

// The field name without its suffix ("VALOR_UNITARIO").
QString Radical(Coluna coluna);
// The field of one position ("VALOR_UNITARIO_3").
QString Campo(Coluna coluna, int posicao);
// The display format set when the query opens; empty for none.
QString Formato(Coluna coluna);
// The cells a buyer types into; every other field is computed and never written back.
bool Editavel(Coluna coluna);
const std::array<Coluna, 12> &ColunasEditaveis();

// Display formats of the material-level fields (MENOR_VALOR, ...).
QString FormatoCampoMaterial(const QString &campo);

// The statement for `participantes` positions. Parameters: :ano_processo and
// :numero_processo; with participants also :data_base (the process's opening
// date) and :converter ('N' compares the totals as stored, anything else
// converts them into the company currency at :data_base).
QString SqlMaterial(int participantes);

} // namespace comparacao
