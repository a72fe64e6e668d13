// The selection criterion a user types in the filter dialog, read as a small
// condition language over the list's own columns and turned into SQL whose
// every literal is a bound parameter. Anything outside the language is
// refused, so typed text can never change what the statement does.
//
//   criterion  := or
//   or         := and { OR and }
//   and        := not { AND not }
//   not        := NOT not | "(" or ")" | predicate
//   predicate  := operand ( compare operand
//                         | [NOT] LIKE operand
//                         | [NOT] BETWEEN operand AND operand
//                         | [NOT] IN "(" operand { "," operand } ")"
//                         | IS [NOT] NULL )
//   compare    := "=" | "<>" | "!=" | "<" | ">" | "<=" | ">="
//   operand    := column | number | 'text' | TO_DATE('dd/mm/yyyy', 'DD-MM-YYYY')
//   column     := name | "name"      (one of the list's columns)
#pragma once

#include "db/sqlparams.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace velta::filtro {

struct Coluna {
    QString nome;
    db::FieldType tipo = db::FieldType::String;
};

// One bound literal of a translated criterion.
struct Valor {
    QString nome;
    QVariant valor;
    db::FieldType tipo = db::FieldType::String;
    bool operator==(const Valor &) const = default;
};

struct Traducao {
    QString sql;          // empty for a blank criterion
    QList<Valor> valores; // in order of appearance
    QString erro;         // why the text was refused; empty when accepted
    bool ok() const { return erro.isEmpty(); }
};

// Translates the criterion; literals become ":<prefixo>1", ":<prefixo>2", ...
// Numbers and texts are bound as untyped text, so the server reads them in
// the type of the column they meet; dates are bound as dates.
Traducao traduzCriterio(const QString &criterio, const QList<Coluna> &colunas, const QString &prefixo);

// The ORDER BY list of the chosen sort items ("name" or "name desc"), each
// name quoted as the list's column; items naming no column are refused.
Traducao traduzOrdem(const QStringList &itens, const QList<Coluna> &colunas);

// The column of that name: exact first, then ignoring letter case; -1 when none.
int indiceColuna(const QList<Coluna> &colunas, const QString &nome);

// Lists as comma text: items separated by commas, an item holding a blank,
// comma or quote written in double quotes (inner quotes doubled).
QString commaText(const QStringList &itens);
QStringList fromCommaText(const QString &texto);

} // namespace velta::filtro
