/*
 * Checks, totals and writes back one material row of the comparison grid, where the participants'
 * offers stand side by side in columns numbered from 1. Before the post the row is validated,
 * refused values are put back and the totals are computed. After the post each changed offer goes
 * to the database as its own UPDATE, which matches only if the stored cells still hold the values
 * last known. Those come from m_gravados when this screen has already written the offer, otherwise
 * from the fields' old values, and both sides pass through the same normalisation before they are
 * compared.
 */
#include "purchasing/quotation/detail/PriceEntry.h"

#include "db/db.h"
#include "library/Abort.h"
#include "library/Dialogs.h"
#include "library/U_VELTA.h"
#include "purchasing/quotation/detail/ComparacaoMaterial.h"
#include "purchasing/quotation/detail/ParticipantColumn.h"
#include "purchasing/quotation/detail/Requests.h"
#include "purchasing/quotation/detail/U_CotacaoCompraDetalheJustificativa.h"
#include "purchasing/quotation/detail/Workbench.h"
#include "ui/DataGrid.h"

#include <QCoreApplication>
#include <QSignalBlocker>

#include <optional>
#include <vector>

namespace detail {

namespace {

using comparacao::Coluna;

// The grid column of each written cell.
constexpr Coluna kColuna[PriceEntry::QuantidadeCelulas] = {
    Coluna::UnidadeCompra, Coluna::QuantidadeCompra, Coluna::ValorUnitario, Coluna::TipoImposto,
    Coluna::ValorImposto,  Coluna::PercentualIcms,   Coluna::ValorIcmsSt,   Coluna::ValorAcrescimo,
    Coluna::ValorDesconto, Coluna::PrazoEntrega,     Coluna::Marca,
};

// Parameter and column names of the write-back, in the same order.
constexpr const char *kNome[PriceEntry::QuantidadeCelulas] = {
    "codigo_unidade_medida", "quantidade_compra", "valor_unitario", "tipo_imposto",
    "valor_imposto",         "percentual_icms",   "valor_icms_st",  "valor_acrescimo",
    "valor_desconto",        "prazo_entrega",     "marca",
};

// Decides which half of a Valor is in use: texto for these three cells, numero for the others.
// Comparing, building the SQL and binding parameters all depend on it, so a new text cell must be
// added here as well.
bool ehTexto(PriceEntry::Celula c)
{
    return c == PriceEntry::Unidade || c == PriceEntry::TipoImposto || c == PriceEntry::Marca;
}

// A cell as it is stored: "%" is P and anything else V; an empty number
// is 0 and an empty text Null.
PriceEntry::Valor normaliza(PriceEntry::Celula c, const db::Field &f, bool lido = false)
{
    // With lido the field's old value is taken instead of the current one, so that what was read
    // and what was typed go through identical rules.
    if (!ehTexto(c))
        return {{}, lido ? f.oldDecimal() : f.asDecimal()};
    const QVariant v = lido ? f.oldValue() : f.value();
    // An empty tax type becomes V as well, so changing a cell from empty to "$" is not seen as a
    // change.
    if (c == PriceEntry::TipoImposto)
        return {v.toString() == QLatin1String("%") ? QStringLiteral("P") : QStringLiteral("V"), {}};
    const QString s = v.isNull() ? QString() : v.toString();
    return {s.isEmpty() ? QVariant() : QVariant(s), {}};
}

// Texts are compared as strings, which makes Null and an empty text equal, as in the UPDATE's
// condition. Numbers are compared as decimals, without a tolerance.
bool iguais(PriceEntry::Celula c, const PriceEntry::Valor &a, const PriceEntry::Valor &b)
{
    if (ehTexto(c))
        return a.texto.toString() == b.texto.toString();
    return a.numero == b.numero;
}

// Each item is written only while it holds what the screen read. Totals
// are the server's: never written here.
QString sqlGravaItem()
{
    QStringList atribui, confere;
    for (int c = 0; c < PriceEntry::QuantidadeCelulas; ++c) {
        const QString nome = QLatin1String(kNome[c]);
        atribui << nome + QStringLiteral(" = :") + nome;
        // In SQL a comparison with NULL is not true, so a plain equality would miss a row whose
        // brand is NULL both on screen and in the table. COALESCE turns both into ''. For marca
        // this gives COALESCE(marca, '') = COALESCE(:old_marca, '').
        confere << (ehTexto(PriceEntry::Celula(c))
                        ? QStringLiteral("COALESCE(%1, '') = COALESCE(:old_%1, '')").arg(nome)
                        : QStringLiteral("%1 = :old_%1").arg(nome));
    }
    return QStringLiteral("UPDATE velta_mat.cotacao_compra_material\n   SET ") +
           atribui.join(QStringLiteral(",\n       ")) +
           QStringLiteral("\n WHERE id_cotacao_compra_fornecedor = :id_cotacao_compra_fornecedor\n"
                          "   AND codigo_material = :codigo_material\n   AND ") +
           confere.join(QStringLiteral("\n   AND "));
}

// Counts the conversions registered for the unit; zero means the material cannot be offered in it.
const char *const kUnidadeCadastrada =
    "SELECT count(*) FROM velta_mat.v_conversao_unidade\n"
    " WHERE codigo_material = :codigo_material AND unidade_medida_conversao = :unidade";

// The offered quantity in the material's own unit against the requested one.
const char *const kQuantidadeDifere =
    "SELECT round(:quantidade * velta_mat.f_fator_conversao_compra(:codigo_material, :unidade), 2)\n"
    "       <> :solicitada";

// The last condition leaves items without a justification untouched, so a matching quantity causes
// no needless row update.
const char *const kLimpaJustificativa =
    "UPDATE velta_mat.cotacao_compra_material SET justificativa_quantidade = NULL\n"
    " WHERE id_cotacao_compra_fornecedor = :id_cotacao_compra_fornecedor\n"
    "   AND codigo_material = :codigo_material AND justificativa_quantidade IS NOT NULL";

// True only while the contract the item came from is in force, its last day included, and belongs
// to the same company and supplier. An item of an expired contract gives false, and its price may
// be changed.
const char *const kItemDeContrato =
    "SELECT EXISTS (SELECT 1\n"
    "  FROM velta_mat.cotacao_compra_material CM\n"
    "  JOIN velta_mat.contrato_fornecedor_item CI\n"
    "    ON CI.id_contrato_fornecedor_item = CM.id_contrato_fornecedor_item\n"
    "  JOIN velta_mat.contrato_fornecedor CT ON CT.id_contrato_fornecedor = CI.id_contrato_fornecedor\n"
    " WHERE CM.id_cotacao_compra_fornecedor = :id_cotacao_compra_fornecedor\n"
    "   AND CM.codigo_material = :codigo_material\n"
    "   AND CT.data_validade >= current_date\n"
    "   AND CT.codigo_empresa = :codigo_empresa\n"
    "   AND CT.codigo_fornecedor = :codigo_fornecedor)";

// The day passed is the process's DATA_ABERTURA, so all offers are converted at the rate of the
// opening day and a comparison does not shift with the date on which it is looked at.
const char *const kValorIndice = "SELECT velta_fin.valor_indice(:codigo_moeda, :data_base)";

// Reads the offer total alone, for a participant row that cannot be refreshed because it holds
// unsaved changes.
const char *const kTotalParticipante = "SELECT valor_total FROM velta_mat.cotacao_compra_fornecedor\n"
                                       " WHERE id_cotacao_compra_fornecedor = :id_cotacao_compra_fornecedor";

// The public steps below return at once outside these states, since they may set fields of the
// row.
bool editando(const db::Query &q)
{
    return q.state() == db::State::Edit || q.state() == db::State::Insert;
}

} // namespace

PriceEntry::PriceEntry(Workbench &tela) : QObject(tela.janela()), m_tela(tela)
{
    db::Query &q = tela.material();
    // The two halves of a save: checks and totals while the row can still be refused or changed,
    // the write-back when the post has gone through.
    q.beforePost = [this](db::Query &material) { antesDeGravar(material); };
    q.afterPost = [this](db::Query &material) { aposGravar(material); };
    // What was written is read again with the grid.
    connect(q.notifier(), &db::QueryNotifier::rowsReset, this, [this] { m_gravados.clear(); });
    // The remembered values belong to the rows now loaded. Kept beyond a reload, they would take
    // precedence over fresher old values, and the UPDATE would look for outdated contents.
    connect(q.notifier(), &db::QueryNotifier::closed, this, [this] { m_gravados.clear(); });
}

PriceEntry::~PriceEntry() = default;

// ---------------------------------------------------------------------------
// Saving a row

void PriceEntry::antesDeGravar(db::Query &)
{
    validaTipos();
    validaUnidades();
    ValidaMaterialBRC(m_tela);
    // This step and the next may put an old quantity or price back, so the totals have to be
    // computed after them; otherwise the row would show totals of values that were refused.
    ValidaQuantidadeItem();
    ValidaValorItem();
    RecalculaTotalItem();
    validaVencedor();
}

// Checked for every participant, touched or not.
void PriceEntry::validaTipos()
{
    db::Query &q = m_tela.material();
    for (int n = 1; n <= m_tela.TotalFornecedores(); ++n) {
        // A participant whose field is missing from the query is treated like an empty type and
        // passes.
        const db::Field *f = q.findField(comparacao::Campo(Coluna::TipoImposto, n));
        const QString tipo = f ? f->asString() : QString();
        if (!tipo.isEmpty() && tipo != QLatin1String("%") && tipo != QLatin1String("$")) {
            velta::showError(QCoreApplication::translate(
                                 "TF_CotacaoCompraDetalhe",
                                 "Tipo imposto inválido. Os valores permitidos são \"%\" e \"$\" !"),
                             m_tela.janela());
            velta::abortAction();
        }
    }
}

void PriceEntry::validaUnidades()
{
    db::Query &q = m_tela.material();
    const QString unidadeCotacao = q.field(QStringLiteral("CODIGO_UNIDADE_MEDIDA")).asString();
    for (int n = 1; n <= m_tela.TotalFornecedores(); ++n) {
        const db::Field *f = q.findField(comparacao::Campo(Coluna::UnidadeCompra, n));
        const QString unidade = f ? f->asString() : QString();
        // An empty unit is allowed because grava() puts the row's quotation unit in its place, and
        // that unit itself needs no registered conversion. Only a differing unit costs a query.
        if (unidade.isEmpty() || unidade == unidadeCotacao)
            continue;
        db::Params p;
        p[QStringLiteral("codigo_material")].setValue(q.field(QStringLiteral("CODIGO_MATERIAL")).value());
        p[QStringLiteral("unidade")].setAsString(unidade);
        if (Database1().scalar(QLatin1String(kUnidadeCadastrada), p).toLongLong() > 0)
            continue;
        velta::showError(
            QCoreApplication::translate(
                "TF_CotacaoCompraDetalhe",
                "A unidade de medida informada não está cadastrada para o material ") +
                q.field(QStringLiteral("CODIGO_MATERIAL")).asString() + QStringLiteral("!\r") +
                QCoreApplication::translate(
                    "TF_CotacaoCompraDetalhe",
                    "Por favor informe uma unidade válida ou cadastre-a no Cadastro de Materiais, aba "
                    "Compras , grupo Conversão de Unidades!"),
            m_tela.janela());
        // The focus moves to the offending participant's grid before the abort, so the user lands
        // where the unit has to be corrected.
        if (ParticipantColumn *c = m_tela.ColunaFornecedor(n))
            c->cxGridFor->setFocus();
        velta::abortAction();
    }
}

void PriceEntry::validaVencedor()
{
    // Once a winner exists the whole row is refused, whichever cell was changed.
    if (!m_tela.existeVencedor())
        return;
    velta::messageDlg(
        QCoreApplication::translate("TF_CotacaoCompraDetalhe",
                                    "Não é possível alterar os dados, a cotação está encerrada!"),
        velta::MsgType::Information, QMessageBox::Ok, m_tela.janela());
    velta::abortAction();
}

// Asks for a justification when a changed quantity, converted to the material's own unit, differs
// from the requested one. An unchanged quantity is skipped, so saving another cell does not bring
// the dialog up again.
void PriceEntry::ValidaQuantidadeItem()
{
    db::Query &q = m_tela.material();
    if (!editando(q))
        return;
    const QVariant material = q.field(QStringLiteral("CODIGO_MATERIAL")).value();
    for (int n = 1; n <= m_tela.TotalFornecedores(); ++n) {
        db::Field *quantidade = q.findField(comparacao::Campo(Coluna::QuantidadeCompra, n));
        if (!quantidade || !temItem(n))
            continue;
        // The value last stored, not the one last typed: it serves both to detect the change and
        // as the value to return to.
        const Valor anterior = lido(n, QuantidadeCompra);
        if (iguais(QuantidadeCompra, normaliza(QuantidadeCompra, *quantidade), anterior))
            continue;
        db::Params p;
        p[QStringLiteral("quantidade")].setAsDecimal(quantidade->asDecimal());
        p[QStringLiteral("codigo_material")].setValue(material);
        p[QStringLiteral("unidade")].setValue(q.field(comparacao::Campo(Coluna::UnidadeCompra, n)).value());
        p[QStringLiteral("solicitada")].setAsDecimal(
            q.field(QStringLiteral("QUANTIDADE_SOLICITACAO")).asDecimal());
        db::Params item;
        item[QStringLiteral("id_cotacao_compra_fornecedor")].setValue(idParticipante(n));
        item[QStringLiteral("codigo_material")].setValue(material);
        // With a conversion factor of 12, an offer of 2 boxes against 24 requested pieces gives
        // 24.00 and does not differ; 3 boxes give 36.00 and open the dialog. When the quantities
        // agree, a justification from an earlier offer no longer applies and is cleared.
        if (!Database1().scalar(QLatin1String(kQuantidadeDifere), p).toBool()) {
            Database1().exec(QLatin1String(kLimpaJustificativa), item);
            continue;
        }
        TF_CotacaoCompraDetalheJustificativa dialogo(
            m_tela, TF_CotacaoCompraDetalheJustificativa::Modo::QuantidadeDiferente,
            {idParticipante(n), material, q.field(QStringLiteral("NOME_MATERIAL")).asString()});
        dialogo.exec();
        // Without a justification the old quantity returns to the cell and the post goes on, so
        // the other changes in the row are still saved.
        if (!m_tela.campos().v_informouJustificativa)
            quantidade->setAsDecimal(anterior.numero);
    }
}

// Keeps the price of items that come from a contract in force. Unlike the type and unit checks it
// does not abort: the price goes back to the stored one, and the remaining cells are saved.
void PriceEntry::ValidaValorItem()
{
    db::Query &q = m_tela.material();
    if (!editando(q))
        return;
    for (int n = 1; n <= m_tela.TotalFornecedores(); ++n) {
        db::Field *preco = q.findField(comparacao::Campo(Coluna::ValorUnitario, n));
        if (!preco || !temItem(n))
            continue;
        const Valor anterior = lido(n, ValorUnitario);
        if (iguais(ValorUnitario, normaliza(ValorUnitario, *preco), anterior))
            continue;
        db::Params p;
        p[QStringLiteral("id_cotacao_compra_fornecedor")].setValue(idParticipante(n));
        p[QStringLiteral("codigo_material")].setValue(q.field(QStringLiteral("CODIGO_MATERIAL")).value());
        p[QStringLiteral("codigo_empresa")].setValue(m_tela.campoProcesso("CODIGO_EMPRESA"));
        p[QStringLiteral("codigo_fornecedor")].setValue(
            m_tela.ColunaFornecedor(n)->Q_Fornecedor.field(QStringLiteral("CODIGO_FORNECEDOR")).value());
        if (!Database1().scalar(QLatin1String(kItemDeContrato), p).toBool())
            continue;
        velta::showError(
            QCoreApplication::translate(
                "TF_CotacaoCompraDetalhe",
                "Não é possível alterar o valor do item, pois o mesmo é de origem de um contrato!"),
            m_tela.janela());
        preco->setAsDecimal(anterior.numero);
    }
}

// The factor that turns participant n's total into the common currency: 1 when conversion is
// switched off, 0 when the offer has no currency. A zero makes the converted total zero, which
// takes the offer out of the search for the lowest value.
db::Decimal PriceEntry::indice(int n, QHash<QString, db::Decimal> &lidosNaGravacao)
{
    if (m_tela.campos().FConverter == QLatin1String("N"))
        return 1;
    const db::Field *moeda = m_tela.material().findField(comparacao::Campo(Coluna::CodigoMoeda, n));
    const QString codigo = moeda ? moeda->asString() : QString();
    if (codigo.isEmpty())
        return 0;
    // Participants often share a currency. The map belongs to one call of recalcula(), so each
    // currency is read once per calculation and read anew for the next.
    if (const auto it = lidosNaGravacao.constFind(codigo); it != lidosNaGravacao.constEnd())
        return *it;
    db::Query leitura(Database1());
    leitura.setSql(QLatin1String(kValorIndice));
    leitura.param(QStringLiteral("codigo_moeda")).setValue(moeda->value());
    leitura.param(QStringLiteral("data_base"))
        .setAsDateTime(m_tela.campoProcesso("DATA_ABERTURA").toDateTime());
    leitura.open();
    // A currency without a value on that day compares as nothing offered.
    const db::Decimal valor = leitura.field(0).asDecimal();
    lidosNaGravacao.insert(codigo, valor);
    return valor;
}

// Also usable on its own while the row is edited; it changes only shown totals and distances,
// which the write-back leaves out.
void PriceEntry::RecalculaTotalItem()
{
    db::Query &q = m_tela.material();
    if (!editando(q))
        return;
    {
        // Every grid shows the row: told once, when all of it is computed.
        const QSignalBlocker umaVez(q.notifier());
        recalcula(q);
    }
    // Stands outside the block because the blocker would swallow this signal too.
    emit q.notifier()->rowChanged(q.recNo());
}

// The server's rules in exact decimals: until the row is read again it
// shows what the server stores.
void PriceEntry::recalcula(db::Query &q)
{
    const int total = m_tela.TotalFornecedores();
    auto numero = [&q](Coluna c, int n) {
        const db::Field *f = q.findField(comparacao::Campo(c, n));
        return f ? f->asDecimal() : db::Decimal();
    };
    QHash<QString, db::Decimal> indices;
    // Indexed by participant number, so slot 0 stays unused. A participant without a total field
    // keeps zero and is treated as having offered nothing.
    std::vector<db::Decimal> convertidos(size_t(total) + 1);
    for (int n = 1; n <= total; ++n) {
        db::Field *valorTotal = q.findField(comparacao::Campo(Coluna::ValorTotal, n));
        if (!valorTotal)
            continue;
        const db::Decimal bruto = numero(Coluna::QuantidadeCompra, n) * numero(Coluna::ValorUnitario, n);
        const db::Decimal ipi = numero(Coluna::ValorImposto, n);
        const db::Decimal icms = numero(Coluna::PercentualIcms, n);
        const bool percentual =
            q.field(comparacao::Campo(Coluna::TipoImposto, n)).asString() == QLatin1String("%");
        // As a percentage, both rates apply to the gross value: 10 units at 5.00 give 50.00, and
        // with 12 and 5 percent the tax is 50 x 17 = 850, moved two places to 8.50. With "$" the
        // two cells are amounts and are simply added.
        const db::Decimal imposto = percentual ? (bruto * (icms + ipi)).movePoint(-2) : ipi + icms;
        // Rounded once, at the end: 50.00 gross, 8.50 tax, no ICMS-ST, 2.00 surcharge and 1.00
        // discount make 59.50.
        const db::Decimal itemTotal = (bruto + imposto + numero(Coluna::ValorIcmsSt, n) +
                                       numero(Coluna::ValorAcrescimo, n) - numero(Coluna::ValorDesconto, n))
                                          .rounded(2);
        // The conversion starts from the rounded total and is rounded again: 59.50 at an index of
        // 2 gives 119.00. Converting the unrounded sum could differ by a cent.
        const db::Decimal convertido = m_tela.campos().FConverter == QLatin1String("N")
                                           ? itemTotal
                                           : (itemTotal * indice(n, indices)).rounded(2);
        valorTotal->setAsDecimal(itemTotal);
        q.field(comparacao::Campo(Coluna::ValorTotalConvertido, n)).setAsDecimal(convertido);
        convertidos[size_t(n)] = convertido;
    }
    // Zero doubles as "none found yet", which works because zero totals are skipped: converted
    // totals of 0, 120 and 100 give 100. If nobody made an offer, MENOR_VALOR becomes 0.
    db::Decimal ideal;
    for (int n = 1; n <= total; ++n)
        if (!convertidos[size_t(n)].isZero() && (ideal.isZero() || convertidos[size_t(n)] < ideal))
            ideal = convertidos[size_t(n)];
    q.field(QStringLiteral("MENOR_VALOR")).setAsDecimal(ideal);
    // The distances are only shown.
    const double i = ideal.toDouble();
    // Needs a second pass, as the lowest value is known only after all participants are converted.
    // With a lowest of 100, a total of 125 shows 25 percent, the lowest shows 0, and a participant
    // without an offer shows an empty cell. That empty case is also what keeps the division away
    // from a lowest value of zero.
    for (int n = 1; n <= total; ++n) {
        db::Field *distancia = q.findField(comparacao::Campo(Coluna::PercentualMenorValor, n));
        if (!distancia)
            continue;
        const db::Decimal &t = convertidos[size_t(n)];
        if (t.isZero())
            distancia->clear();
        else if (t == ideal)
            distancia->setValue(0.0);
        else if (t > ideal)
            distancia->setValue((t - ideal).toDouble() * 100 / i);
        else
            distancia->setValue(-(100 - t.toDouble() * 100 / i));
    }
}

// ---------------------------------------------------------------------------
// Writing the row back

void PriceEntry::aposGravar(db::Query &)
{
    // Remembered instead of reported at once: one participant's conflict does not keep the others
    // from being written, and the user sees a single message however many conflicts there were.
    bool alteradaPorOutro = false;
    for (int n = 1; n <= m_tela.TotalFornecedores(); ++n) {
        if (!temItem(n))
            continue;
        // Both sets are taken before grava(), which replaces the remembered values with the new
        // ones.
        const Valores novos = digitados(n);
        const Valores antigos = lidos(n);
        bool mudou = false;
        for (int c = 0; c < QuantidadeCelulas; ++c)
            mudou = mudou || !iguais(Celula(c), novos[size_t(c)], antigos[size_t(c)]);
        // Offers without a changed cell are not sent, so another user's change to them causes no
        // conflict here.
        if (!mudou)
            continue;
        if (!grava(n, novos, antigos)) {
            alteradaPorOutro = true;
            continue;
        }
        atualizaTotalParticipante(n);
    }
    if (alteradaPorOutro)
        velta::showError(QCoreApplication::translate(
                             "TF_CotacaoCompraDetalhe",
                             "A proposta deste material foi alterada por outro usuário! Por favor, saia e "
                             "entre novamente neste Processo de Compra para Atualizar sua tela! "),
                         m_tela.janela());
}

// Writes all cells of one offer, changed or not, and returns false if no row matched. One cell
// stored differently by someone else is enough for that, and then nothing of this offer is
// written.
bool PriceEntry::grava(int n, const Valores &novos, const Valores &antigos)
{
    db::Query &q = m_tela.material();
    static const QString sql = sqlGravaItem();
    db::Params p;
    p[QStringLiteral("id_cotacao_compra_fornecedor")].setValue(idParticipante(n));
    p[QStringLiteral("codigo_material")].setValue(q.field(QStringLiteral("CODIGO_MATERIAL")).value());
    // A copy, because the unit may be filled in below, and the completed set is what must be
    // remembered as stored.
    Valores gravados = novos;
    // An item without a unit takes the row's quotation unit.
    if (gravados[Unidade].texto.isNull())
        gravados[Unidade] = normaliza(Unidade, q.field(QStringLiteral("CODIGO_UNIDADE_MEDIDA")));
    for (int c = 0; c < QuantidadeCelulas; ++c) {
        const QString nome = QLatin1String(kNome[c]);
        // One parameter at a time: adding one may move the others.
        for (auto [parametro, valor] :
             {std::pair{nome, gravados[size_t(c)]},
              std::pair{QString(QStringLiteral("old_") + nome), antigos[size_t(c)]}}) {
            // Each cell is bound twice: the new value under its own name for SET, the last known
            // one with the prefix old_ for WHERE.
            db::Param &param = p[parametro];
            if (ehTexto(Celula(c))) {
                // The type is set explicitly because a Null text carries none of its own.
                param.setType(db::FieldType::String);
                param.setValue(valor.texto);
            } else {
                param.setAsDecimal(valor.numero);
            }
        }
    }
    // No row matched: the item is gone or one of its cells no longer holds the old value.
    // m_gravados stays as it was, so a further attempt is checked against the same old values.
    if (Database1().exec(sql, p) == 0)
        return false;
    // The next save compares with this. A price read as 10, saved as 12 and then changed to 15
    // must send 12 as old_valor_unitario; sending 10 would find no row and report a conflict with
    // the user's own change.
    m_gravados.insert(chave(n), gravados);
    return true;
}

// The server summed the offer again; the column shows its total.
void PriceEntry::atualizaTotalParticipante(int n)
{
    ParticipantColumn *coluna = m_tela.ColunaFornecedor(n);
    db::Query &f = coluna->Q_Fornecedor;
    if (!f.active())
        return;
    // A refresh reloads the whole participant row, so it is used only when no edited or cached
    // terms could be lost by it. Otherwise just the total is fetched and set in the row, leaving
    // the user's pending terms alone.
    if (f.state() == db::State::Browse && !f.updatesPending()) {
        f.refresh();
        return;
    }
    db::Query leitura(Database1());
    leitura.setSql(QLatin1String(kTotalParticipante));
    leitura.param(QStringLiteral("id_cotacao_compra_fornecedor")).setValue(idParticipante(n));
    leitura.open();
    const db::Field &total = leitura.field(0);
    f.edit();
    // A missing total stays empty instead of turning into 0.
    if (total.isNull())
        f.field(QStringLiteral("VALOR_TOTAL")).clear();
    else
        f.field(QStringLiteral("VALOR_TOTAL")).setAsDecimal(total.asDecimal());
}

// ---------------------------------------------------------------------------
// What the screen read and holds

PriceEntry::Valores PriceEntry::digitados(int n)
{
    db::Query &q = m_tela.material();
    Valores v;
    for (int c = 0; c < QuantidadeCelulas; ++c)
        v[size_t(c)] = normaliza(Celula(c), q.field(comparacao::Campo(kColuna[c], n)));
    return v;
}

// The counterpart of digitados(), cell by cell in the same order, so that aposGravar() can compare
// the two arrays by index.
PriceEntry::Valores PriceEntry::lidos(int n)
{
    Valores v;
    for (int c = 0; c < QuantidadeCelulas; ++c)
        v[size_t(c)] = lido(n, Celula(c));
    return v;
}

// What the database is believed to hold for one cell: the set this screen wrote last, if there is
// one, otherwise the value the grid was loaded with.
PriceEntry::Valor PriceEntry::lido(int n, Celula c)
{
    db::Query &q = m_tela.material();
    if (const auto it = m_gravados.constFind(chave(n)); it != m_gravados.constEnd())
        return (*it)[size_t(c)];
    return normaliza(c, q.field(comparacao::Campo(kColuna[c], n)), true);
}

// One key per material and participant number, such as 4711_2. The row is the query's current one,
// so the key is only meaningful while the query stands on the row being saved.
QString PriceEntry::chave(int n)
{
    return m_tela.material().field(QStringLiteral("CODIGO_MATERIAL")).asString() + QLatin1Char('_') +
           QString::number(n);
}

// The participant has an item of the row's material (its closed flag comes with it).
bool PriceEntry::temItem(int n)
{
    // The old value is asked because it tells what was loaded, whatever was edited since; Null
    // there means the participant has no item for this material.
    ParticipantColumn *coluna = m_tela.ColunaFornecedor(n);
    const db::Field *encerrada = m_tela.material().findField(comparacao::Campo(Coluna::Encerrada, n));
    return coluna && coluna->temParticipante() && encerrada && !encerrada->oldValue().isNull();
}

// Uses the column without checking it, so temItem(n) must have been true before; the callers here
// make sure of that.
QVariant PriceEntry::idParticipante(int n)
{
    return m_tela.ColunaFornecedor(n)
        ->Q_Fornecedor.field(QStringLiteral("ID_COTACAO_COMPRA_FORNECEDOR"))
        .value();
}

} // namespace detail
