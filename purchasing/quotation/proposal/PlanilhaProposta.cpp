/*
 * Writes a supplier's proposal to a protected spreadsheet and reads the filled-in file back. One
 * column layout serves both directions: grava lays the table out from kColunas and le reads it by
 * the matching column numbers. A hidden control sheet carries a signature, a version and the ids
 * of the proposal, and le verifies it before it looks at the table. Faults in single cells are
 * gathered and thrown together at the end, so the caller gets a complete Leitura or an exception.
 */
#include "purchasing/quotation/proposal/PlanilhaProposta.h"

#include "library/Abort.h"
#include "purchasing/quotation/proposal/RelatorioProposta.h"
#include "report/datasource.h"
#include "report/report.h"
#include "report/spreadsheet.h"
#include "report/spreadsheetreader.h"

#include <QRegularExpression>

#include <cmath>

namespace {

// le compares both values exactly. A new kVersao makes it refuse files already sent out, so change
// it when the columns or the control rows move.
const QString kAssinatura = QStringLiteral("VELTA-PROPOSTA");
const QString kVersao = QStringLiteral("1");

// The table's columns, left to right; the first is the hidden item key.
enum Coluna {
    // Starts at 1 because the values double as spreadsheet column numbers, here 1 to 16 (A to P).
    // The order must match kColunas: writing follows the array, reading follows these numbers.
    cItem = 1, cSeq, cCodigo, cProduto, cQtdeSolicitada, cUnidade,
    cQuantidade, cUnitario, cTipoImposto, cIpi, cIcms, cSt, cAcrescimo, cDesconto, cMarca, cPrazo,
};

// formato has a second role: a column with a format is written as a number, one with an empty
// format as text.
struct Definicao {
    Coluna coluna;
    const char *titulo;
    const char *campo; // of the form's data
    double largura;
    const char *formato;
    bool editavel;
};

// Keep the entries in the order of the enum. "ITEM" is not marked for translation because le finds
// the table by that exact word.
const Definicao kColunas[] = {
    {cItem, "ITEM", "ID_COTACAO_COMPRA_MATERIAL", 6, "", false},
    {cSeq, QT_TRANSLATE_NOOP("PlanilhaProposta", "SEQ"), "SEQ", 5, "", false},
    {cCodigo, QT_TRANSLATE_NOOP("PlanilhaProposta", "CÓDIGO"), "CODIGO_MATERIAL", 9, "", false},
    {cProduto, QT_TRANSLATE_NOOP("PlanilhaProposta", "PRODUTO"), "NOME_MATERIAL", 45, "", false},
    {cQtdeSolicitada, QT_TRANSLATE_NOOP("PlanilhaProposta", "QTDE SOLICITADA"), "QUANTIDADE_CONVERTIDA", 12,
     "#,##0.00", false},
    {cUnidade, QT_TRANSLATE_NOOP("PlanilhaProposta", "UND"), "UNIDADE", 6, "", false},
    {cQuantidade, QT_TRANSLATE_NOOP("PlanilhaProposta", "QTDE OFERECIDA"), "QUANTIDADE_COMPRA", 12,
     "#,##0.00", true},
    {cUnitario, QT_TRANSLATE_NOOP("PlanilhaProposta", "VALOR UNITÁRIO"), "VALOR_UNITARIO", 13,
     "#,##0.00000", true},
    {cTipoImposto, QT_TRANSLATE_NOOP("PlanilhaProposta", "TIPO IMPOSTO (% ou $)"), "TIPO_IMPOSTO", 10, "", true},
    {cIpi, QT_TRANSLATE_NOOP("PlanilhaProposta", "IPI"), "VALOR_IMPOSTO", 9, "#,##0.00", true},
    {cIcms, QT_TRANSLATE_NOOP("PlanilhaProposta", "ICMS"), "PERCENTUAL_ICMS", 9, "#,##0.00", true},
    {cSt, QT_TRANSLATE_NOOP("PlanilhaProposta", "ST"), "VALOR_ICMS_ST", 9, "#,##0.00", true},
    {cAcrescimo, QT_TRANSLATE_NOOP("PlanilhaProposta", "ACRÉSCIMO"), "VALOR_ACRESCIMO", 10, "#,##0.00", true},
    {cDesconto, QT_TRANSLATE_NOOP("PlanilhaProposta", "DESCONTO"), "VALOR_DESCONTO", 10, "#,##0.00", true},
    {cMarca, QT_TRANSLATE_NOOP("PlanilhaProposta", "MARCA"), "MARCA", 14, "", true},
    {cPrazo, QT_TRANSLATE_NOOP("PlanilhaProposta", "PRAZO ENTREGA (DIAS)"), "PRAZO_ENTREGA", 10, "0", true},
};

// Reads the current row, so the query must stand on one. The cast is there because the field is
// fetched through a non-const query.
QString texto(const db::Query &q, const char *campo)
{
    auto &query = const_cast<db::Query &>(q);
    return query.field(QLatin1String(campo)).asString();
}

// Letters count from 1 with no zero digit, hence the c - 1 in both steps: 16 gives P, 26 gives Z,
// and 27 gives A, then c becomes 1 and puts another A in front, AA. Zero or less gives an empty
// text.
QString nomeColuna(int coluna)
{
    QString nome;
    for (int c = coluna; c > 0; c = (c - 1) / 26)
        nome.prepend(QChar(u'A' + (c - 1) % 26));
    return nome;
}

} // namespace

// Keeps a long cell from filling the message: over 40 characters, the first 40 are shown with an
// ellipsis.
QString PlanilhaProposta::citacao(const QString &texto)
{
    constexpr qsizetype kCitado = 40;
    return texto.size() <= kCitado ? texto : texto.left(kCitado) + QChar(0x2026);
}

// Keeps the first kMostrados problems and merely counts the rest, so a badly damaged file still
// gives a readable message.
void PlanilhaProposta::Problemas::add(const QString &problema)
{
    if (m_mostrados.size() < kMostrados)
        m_mostrados.append(problema);
    else
        ++m_outros;
}

QString PlanilhaProposta::Problemas::texto(const QString &titulo) const
{
    QStringList linhas{titulo};
    linhas += m_mostrados;
    if (m_outros > 0)
        linhas.append(PlanilhaProposta::tr("... e mais %n problema(s).", nullptr, m_outros));
    return linhas.join(QLatin1Char('\n'));
}

// Accepts both decimal conventions: "1.234,56" and "1,234.56" both give 1234.56, and "1.234.567"
// gives 1234567. Returns nothing when the text is no number or can be read in two ways; ambiguo,
// which may be null, tells the second case apart.
std::optional<double> PlanilhaProposta::numeroDoTexto(const QString &original, bool *ambiguo)
{
    if (ambiguo)
        *ambiguo = false;
    // Blanks go from the middle too, including the no-break space: "R$ 1 234,50" becomes
    // "1234,50".
    QString t = original.trimmed();
    t.remove(QStringLiteral("R$"));
    t.remove(QLatin1Char(' '));
    t.remove(QChar(0x00A0));
    // Lets through an optional sign, digits and separators, so exponents, letters and a percent
    // sign are refused here.
    static const QRegularExpression forma(QStringLiteral("^([+-]?)([0-9.,]+)$"));
    const QRegularExpressionMatch m = forma.match(t);
    if (!m.hasMatch())
        return std::nullopt;
    const QString corpo = m.captured(2);
    // Thousands separated by `milhar` in groups of three, the first without a leading zero.
    auto agrupado = [](const QString &inteiro, QChar milhar) {
        static const QRegularExpression ponto(QStringLiteral("^[1-9][0-9]{0,2}(\\.[0-9]{3})+$"));
        static const QRegularExpression virgula(QStringLiteral("^[1-9][0-9]{0,2}(,[0-9]{3})+$"));
        return (milhar == u'.' ? ponto : virgula).match(inteiro).hasMatch();
    };
    const qsizetype virgulas = corpo.count(u','), pontos = corpo.count(u'.');
    QString inteiro = corpo, decimais;
    if (virgulas > 0 && pontos > 0) {
        // Both: the last one separates the decimals, once.
        const QChar decimal = corpo.lastIndexOf(u',') > corpo.lastIndexOf(u'.') ? u',' : u'.';
        const QChar milhar = decimal == u',' ? u'.' : u',';
        if (corpo.count(decimal) != 1)
            return std::nullopt;
        const qsizetype em = corpo.indexOf(decimal);
        inteiro = corpo.left(em);
        decimais = corpo.mid(em + 1);
        // Misplaced groups are refused instead of being joined: "12.34,5" is not read as 1234.5.
        if (!agrupado(inteiro, milhar))
            return std::nullopt;
        inteiro.remove(milhar);
    } else if (virgulas + pontos > 1) {
        // One kind, several times: thousands only.
        const QChar milhar = virgulas > 0 ? u',' : u'.';
        if (!agrupado(corpo, milhar))
            return std::nullopt;
        inteiro.remove(milhar);
    } else if (virgulas + pontos == 1) {
        const QChar separador = virgulas > 0 ? u',' : u'.';
        // "1.234" and "1,234" are a thousand here and one and a bit elsewhere.
        if (agrupado(corpo, separador)) {
            if (ambiguo)
                *ambiguo = true;
            return std::nullopt;
        }
        // Not a group of thousands, so the separator marks decimals: "12,5" gives 12.5, "0,125"
        // qualifies by its leading zero and "1234,567" by its four leading digits.
        const qsizetype em = corpo.indexOf(separador);
        inteiro = corpo.left(em);
        decimais = corpo.mid(em + 1);
    }
    // A separator alone, such as ",", leaves both parts empty and is no number.
    if (inteiro.isEmpty() && decimais.isEmpty())
        return std::nullopt;
    const QString numero = m.captured(1) + (inteiro.isEmpty() ? QStringLiteral("0") : inteiro) +
                           (decimais.isEmpty() ? QString() : QLatin1Char('.') + decimais);
    bool ok = false;
    const double d = numero.toDouble(&ok);
    // A run of digits too long for a double ends here.
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

// Copies the query's rows into a data source first, then lays out the heading, the table and the
// control sheet. It moves the query's cursor.
void PlanilhaProposta::grava(TRelatorioProposta &proposta, const QString &caminho)
{
    db::Query &q = proposta.Q_Proposta;
    report::TableDataSource linhas;
    for (const Definicao &d : kColunas) {
        // The same test on formato chooses the value further down, so the declared kind and the
        // stored value agree.
        const bool numero = *d.formato != '\0';
        linhas.addColumn(QLatin1String(d.campo), numero ? report::ValueKind::Float : report::ValueKind::Text);
    }
    int seq = 0;
    for (q.first(); !q.eof(); q.next()) {
        QVariantList valores;
        for (const Definicao &d : kColunas) {
            const QString campo = QLatin1String(d.campo);
            // These two columns are not copied as they stand. SEQ is counted here, and the tax
            // type becomes "$" for "V" and "%" for anything else, which le turns back into "V" and
            // "P". A null number is written as an empty cell, not as 0.
            if (d.coluna == cSeq)
                valores.append(QString::number(++seq));
            else if (d.coluna == cTipoImposto)
                valores.append(q.field(campo).asString() == u"V" ? QStringLiteral("$") : QStringLiteral("%"));
            else if (*d.formato != '\0')
                valores.append(q.field(campo).isNull() ? QVariant() : QVariant(q.field(campo).asFloat()));
            else
                valores.append(q.field(campo).asString());
        }
        linhas.addRow(valores);
    }
    // The loop ends past the last row; the heading and the control sheet below read their fields
    // from the current one.
    q.first();

    report::Spreadsheet planilha(&linhas);
    planilha.setSheetName(nomePlanilha());
    // Lines above the table may be added or removed freely, since le looks for the "ITEM" heading
    // and not for a fixed row.
    planilha.addLine({texto(q, "EMPRESA")}, true);
    planilha.addLine({tr("Processo Compra:"), texto(q, "PROCESSO_COMPRA")});
    planilha.addLine({tr("Fornecedor:"), texto(q, "FORNECEDOR")});
    planilha.addLine({tr("Data Entrega:"), q.field(QStringLiteral("DATA_ENTREGA")).asDateTime().toString(
                                             QStringLiteral("dd/MM/yyyy"))});
    planilha.addLine({tr("Preencha as células em destaque e devolva este arquivo, sem mudar o nome "
                         "das planilhas nem a ordem das linhas.")});
    planilha.addLine({});
    for (const Definicao &d : kColunas)
        planilha.addColumn({d.coluna == cItem ? QStringLiteral("ITEM") : tr(d.titulo), QLatin1String(d.campo),
                            d.largura, QLatin1String(d.formato), d.editavel, d.coluna == cItem});
    planilha.setProtected(true);
    // le reads these rows by position: signature and version in row 1, then proposal, quotation,
    // process and supplier code in rows 2 to 5. A new entry belongs at the end.
    planilha.addHiddenSheet(nomeControle(),
                            {{kAssinatura, kVersao},
                             {QStringLiteral("ID_COTACAO_COMPRA_FORNECEDOR"), texto(q, "ID_COTACAO_COMPRA_FORNECEDOR")},
                             {QStringLiteral("ID_COTACAO_COMPRA"), texto(q, "ID_COTACAO_COMPRA")},
                             {QStringLiteral("PROCESSO_COMPRA"), texto(q, "PROCESSO_COMPRA")},
                             {QStringLiteral("CODIGO_FORNECEDOR"), texto(q, "CODIGO_FORNECEDOR")}});
    planilha.write(caminho);
}

// Faults of the file as a whole throw at once; faults in single cells wait until the table has
// been read.
PlanilhaProposta::Leitura PlanilhaProposta::le(const QString &caminho)
{
    // An optional lets the reader be made inside the try and used after it, so this message covers
    // failures on opening alone.
    std::optional<report::SpreadsheetReader> livro;
    try {
        livro.emplace(caminho, QStringList{nomeControle(), nomePlanilha()});
    } catch (const report::Error &e) {
        throw velta::Error(tr("O arquivo não é uma planilha do Excel (.xlsx) que possa ser lida.") +
                           QLatin1Char('\n') + QString::fromStdString(e.what()));
    }
    const report::SheetCells *controle = livro->sheet(nomeControle());
    const report::SheetCells *planilha = livro->sheet(nomePlanilha());
    if (!controle || !planilha || controle->text(1, 1) != kAssinatura)
        throw velta::Error(tr("O arquivo não é uma planilha de proposta gerada por este sistema."));
    if (controle->text(1, 2) != kVersao)
        throw velta::Error(tr("A planilha de proposta foi gerada por outra versão do sistema."));

    Leitura leitura;
    // The label in column 1 must match as well as the number in column 2, so a moved or altered
    // control row is not taken for another id.
    auto numeroControle = [&](int linha, const char *nome) {
        bool ok = false;
        const double d = controle->text(linha, 2).toDouble(&ok);
        if (!ok || controle->text(linha, 1) != QLatin1String(nome))
            throw velta::Error(tr("O arquivo não é uma planilha de proposta gerada por este sistema."));
        return d;
    };
    leitura.idCotacaoCompraFornecedor = numeroControle(2, "ID_COTACAO_COMPRA_FORNECEDOR");
    leitura.idCotacaoCompra = numeroControle(3, "ID_COTACAO_COMPRA");
    leitura.processo = controle->text(4, 2);
    leitura.codigoFornecedor = numeroControle(5, "CODIGO_FORNECEDOR");

    // Only the rows present: the file says how far its rows go.
    const std::vector<int> linhas = planilha->rows();
    // Zero means not found, as rows count from 1. The first row with the heading in the key column
    // wins.
    int cabecalho = 0;
    for (const int r : linhas)
        if (!cabecalho && planilha->text(r, cItem) == u"ITEM")
            cabecalho = r;
    if (!cabecalho)
        throw velta::Error(tr("A planilha de proposta não tem a tabela de materiais."));

    Problemas problemas;
    // Names a cell as the user sees it: row 12, column 8 becomes "Linha 12, coluna H".
    auto celula = [&](int linha, int coluna) {
        return tr("Linha %1, coluna %2").arg(linha).arg(nomeColuna(coluna));
    };
    // Returns nothing both for an empty cell and for a bad one. The difference lies in problemas:
    // a bad cell adds an entry, which stops the import at the end.
    auto numero = [&](int linha, int coluna) -> std::optional<double> {
        const QVariant v = planilha->value(linha, coluna);
        if (!v.isValid())
            return std::nullopt;
        std::optional<double> d;
        bool ambiguo = false;
        // A cell stored as a number has no separators to interpret; text goes through
        // numeroDoTexto.
        if (v.typeId() == QMetaType::Double)
            d = v.toDouble();
        else
            d = numeroDoTexto(v.toString(), &ambiguo);
        // Text made of blanks counts as an empty cell, not as a wrong number.
        if (!d && v.toString().trimmed().isEmpty())
            return std::nullopt;
        if (!d) {
            problemas.add(
                ambiguo
                    ? tr("%1: \"%2\" pode ser lido de duas formas (milhar ou casas decimais); "
                         "digite-o sem separador de milhar ou com outra quantidade de casas "
                         "decimais.")
                          .arg(celula(linha, coluna), citacao(v.toString()))
                    : tr("%1: \"%2\" não é um número.").arg(celula(linha, coluna), citacao(v.toString())));
            return std::nullopt;
        }
        // Zero is accepted; a negative value is reported and dropped.
        if (*d < 0) {
            problemas.add(tr("%1: o valor não pode ser negativo.").arg(celula(linha, coluna)));
            return std::nullopt;
        }
        return d;
    };

    for (const int r : linhas) {
        if (r <= cabecalho)
            continue;
        // Rows without a key are passed over, such as notes typed below the table.
        const QVariant chave = planilha->value(r, cItem);
        if (!chave.isValid())
            continue;
        Item item;
        item.linha = r;
        bool ok = false;
        // Read through its text, so the key is accepted whether the cell holds text or a number.
        item.idCotacaoCompraMaterial = chave.toString().toDouble(&ok);
        if (!ok) {
            problemas.add(tr("Linha %1: a identificação do item foi alterada.").arg(r));
            continue;
        }
        item.codigoMaterial = planilha->value(r, cCodigo).toString().toDouble();
        item.unidade = planilha->text(r, cUnidade).trimmed();
        item.quantidadeCompra = numero(r, cQuantidade);
        item.valorUnitario = numero(r, cUnitario);
        item.valorImposto = numero(r, cIpi);
        item.percentualIcms = numero(r, cIcms);
        item.valorIcmsSt = numero(r, cSt);
        item.valorAcrescimo = numero(r, cAcrescimo);
        item.valorDesconto = numero(r, cDesconto);
        item.prazoEntrega = numero(r, cPrazo);
        // An empty cell is no error and leaves the item's tax type unset.
        const QString tipo = planilha->text(r, cTipoImposto).trimmed();
        if (tipo == u"%")
            item.tipoImposto = QStringLiteral("P");
        else if (tipo == u"$")
            item.tipoImposto = QStringLiteral("V");
        else if (!tipo.isEmpty())
            problemas.add(tr("%1: tipo de imposto \"%2\" inválido. Os valores permitidos são \"%\" e \"$\".")
                              .arg(celula(r, cTipoImposto), citacao(tipo)));
        // A cell with blanks gives an empty brand, while a missing cell leaves the field
        // untouched.
        if (planilha->value(r, cMarca).isValid())
            item.marca = planilha->text(r, cMarca).trimmed();
        leitura.itens.push_back(std::move(item));
    }
    if (leitura.itens.empty())
        problemas.add(tr("A planilha não tem nenhum material."));
    // Thrown after the last row so that one message covers the whole file; the items read so far
    // are discarded with it.
    if (!problemas.vazio())
        throw velta::Error(problemas.texto(tr("A planilha de proposta não pode ser importada:")));
    return leitura;
}
