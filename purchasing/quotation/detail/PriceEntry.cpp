#include "purchasing/quotation/detail/PriceEntry.h"

#include "db/db.h"
#include "library/Abort.h"
#include "library/Dialogs.h"
#include "library/U_VELTA.h"
#include "purchasing/quotation/detail/ComparacaoMaterial.h"
#include "purchasing/quotation/detail/ParticipantColumn.h"
#include "purchasing/quotation/detail/U_CotacaoCompraDetalheJustificativa.h"
#include "purchasing/quotation/detail/Workbench.h"
#include "ui/DataGrid.h"

#include <QCoreApplication>
#include <QSignalBlocker>

#include <cmath>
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

bool ehTexto(PriceEntry::Celula c)
{
    return c == PriceEntry::Unidade || c == PriceEntry::TipoImposto || c == PriceEntry::Marca;
}

// A cell as it is stored: "%" is P and anything else V; an empty number
// is 0 and an empty text Null.
QVariant normaliza(PriceEntry::Celula c, const QVariant &v)
{
    if (c == PriceEntry::TipoImposto)
        return v.toString() == QLatin1String("%") ? QStringLiteral("P") : QStringLiteral("V");
    if (ehTexto(c)) {
        const QString s = v.isNull() ? QString() : v.toString();
        return s.isEmpty() ? QVariant() : QVariant(s);
    }
    return v.isNull() ? 0.0 : v.toDouble();
}

bool iguais(PriceEntry::Celula c, const QVariant &a, const QVariant &b)
{
    if (ehTexto(c))
        return a.toString() == b.toString();
    return a.toDouble() == b.toDouble();
}

qint64 centavos(double valor)
{
    return std::llround(valor * 100);
}

// Each item is written only while it holds what the screen read. Totals
// are the server's: never written here.
QString sqlGravaItem()
{
    QStringList atribui, confere;
    for (int c = 0; c < PriceEntry::QuantidadeCelulas; ++c) {
        const QString nome = QLatin1String(kNome[c]);
        atribui << nome + QStringLiteral(" = :") + nome;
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

const char *const kUnidadeCadastrada =
    "SELECT count(*) FROM velta_mat.v_conversao_unidade\n"
    " WHERE codigo_material = :codigo_material AND unidade_medida_conversao = :unidade";

// The offered quantity in the material's own unit against the requested one.
const char *const kQuantidadeDifere =
    "SELECT round(:quantidade * velta_mat.f_fator_conversao_compra(:codigo_material, :unidade), 2)\n"
    "       <> :solicitada";

const char *const kLimpaJustificativa =
    "UPDATE velta_mat.cotacao_compra_material SET justificativa_quantidade = NULL\n"
    " WHERE id_cotacao_compra_fornecedor = :id_cotacao_compra_fornecedor\n"
    "   AND codigo_material = :codigo_material AND justificativa_quantidade IS NOT NULL";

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

const char *const kValorIndice = "SELECT velta_fin.valor_indice(:codigo_moeda, :data_base)";

const char *const kTotalParticipante = "SELECT valor_total FROM velta_mat.cotacao_compra_fornecedor\n"
                                       " WHERE id_cotacao_compra_fornecedor = :id_cotacao_compra_fornecedor";

bool editando(const db::Query &q)
{
    return q.state() == db::State::Edit || q.state() == db::State::Insert;
}

} // namespace

PriceEntry::PriceEntry(Workbench &tela) : QObject(tela.janela()), m_tela(tela)
{
    db::Query &q = tela.material();
    q.beforePost = [this](db::Query &material) { antesDeGravar(material); };
    q.afterPost = [this](db::Query &material) { aposGravar(material); };
    // What was written is read again with the grid.
    connect(q.notifier(), &db::QueryNotifier::rowsReset, this, [this] { m_gravados.clear(); });
    connect(q.notifier(), &db::QueryNotifier::closed, this, [this] { m_gravados.clear(); });
}

PriceEntry::~PriceEntry() = default;

// ---------------------------------------------------------------------------
// Saving a row

void PriceEntry::antesDeGravar(db::Query &)
{
    validaTipos();
    validaUnidades();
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
        if (ParticipantColumn *c = m_tela.ColunaFornecedor(n))
            c->cxGridFor->setFocus();
        velta::abortAction();
    }
}

void PriceEntry::validaVencedor()
{
    if (!m_tela.existeVencedor())
        return;
    velta::messageDlg(
        QCoreApplication::translate("TF_CotacaoCompraDetalhe",
                                    "Não é possível alterar os dados, a cotação está encerrada!"),
        velta::MsgType::Information, QMessageBox::Ok, m_tela.janela());
    velta::abortAction();
}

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
        const QVariant anterior = lido(n, QuantidadeCompra);
        if (iguais(QuantidadeCompra, normaliza(QuantidadeCompra, quantidade->value()), anterior))
            continue;
        db::Params p;
        p[QStringLiteral("quantidade")].setAsFloat(
            normaliza(QuantidadeCompra, quantidade->value()).toDouble());
        p[QStringLiteral("codigo_material")].setValue(material);
        p[QStringLiteral("unidade")].setValue(q.field(comparacao::Campo(Coluna::UnidadeCompra, n)).value());
        p[QStringLiteral("solicitada")].setAsFloat(
            q.field(QStringLiteral("QUANTIDADE_SOLICITACAO")).asFloat());
        db::Params item;
        item[QStringLiteral("id_cotacao_compra_fornecedor")].setValue(idParticipante(n));
        item[QStringLiteral("codigo_material")].setValue(material);
        if (!Database1().scalar(QLatin1String(kQuantidadeDifere), p).toBool()) {
            Database1().exec(QLatin1String(kLimpaJustificativa), item);
            continue;
        }
        TF_CotacaoCompraDetalheJustificativa dialogo(
            m_tela, TF_CotacaoCompraDetalheJustificativa::Modo::QuantidadeDiferente,
            {idParticipante(n), material, q.field(QStringLiteral("NOME_MATERIAL")).asString()});
        dialogo.exec();
        if (!m_tela.campos().v_informouJustificativa)
            quantidade->setValue(anterior);
    }
}

void PriceEntry::ValidaValorItem()
{
    db::Query &q = m_tela.material();
    if (!editando(q))
        return;
    for (int n = 1; n <= m_tela.TotalFornecedores(); ++n) {
        db::Field *preco = q.findField(comparacao::Campo(Coluna::ValorUnitario, n));
        if (!preco || !temItem(n))
            continue;
        const QVariant anterior = lido(n, ValorUnitario);
        if (iguais(ValorUnitario, normaliza(ValorUnitario, preco->value()), anterior))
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
        preco->setValue(anterior);
    }
}

double PriceEntry::indice(int n, QHash<QString, double> &lidosNaGravacao)
{
    if (m_tela.campos().FConverter == QLatin1String("N"))
        return 1;
    const db::Field *moeda = m_tela.material().findField(comparacao::Campo(Coluna::CodigoMoeda, n));
    const QString codigo = moeda ? moeda->asString() : QString();
    if (codigo.isEmpty())
        return 0;
    if (const auto it = lidosNaGravacao.constFind(codigo); it != lidosNaGravacao.constEnd())
        return *it;
    db::Params p;
    p[QStringLiteral("codigo_moeda")].setValue(moeda->value());
    p[QStringLiteral("data_base")].setAsDateTime(m_tela.campoProcesso("DATA_ABERTURA").toDateTime());
    // A currency without a value on that day compares as nothing offered.
    const double valor = Database1().scalar(QLatin1String(kValorIndice), p).toDouble();
    lidosNaGravacao.insert(codigo, valor);
    return valor;
}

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
    emit q.notifier()->rowChanged(q.recNo());
}

void PriceEntry::recalcula(db::Query &q)
{
    const int total = m_tela.TotalFornecedores();
    auto numero = [&q](Coluna c, int n) {
        const db::Field *f = q.findField(comparacao::Campo(c, n));
        return f && !f->isNull() ? f->asFloat() : 0.0;
    };
    QHash<QString, double> indices;
    std::vector<qint64> convertidos(size_t(total) + 1, 0);
    for (int n = 1; n <= total; ++n) {
        db::Field *valorTotal = q.findField(comparacao::Campo(Coluna::ValorTotal, n));
        if (!valorTotal)
            continue;
        const double quantidade = numero(Coluna::QuantidadeCompra, n);
        const double unitario = numero(Coluna::ValorUnitario, n);
        const double ipi = numero(Coluna::ValorImposto, n);
        const double icms = numero(Coluna::PercentualIcms, n);
        const bool percentual =
            q.field(comparacao::Campo(Coluna::TipoImposto, n)).asString() == QLatin1String("%");
        const double imposto = percentual ? quantidade * unitario * (icms + ipi) / 100 : ipi + icms;
        const qint64 itemTotal =
            centavos(imposto + unitario * quantidade + numero(Coluna::ValorIcmsSt, n) -
                     numero(Coluna::ValorDesconto, n) + numero(Coluna::ValorAcrescimo, n));
        const qint64 convertido = m_tela.campos().FConverter == QLatin1String("N")
                                      ? itemTotal
                                      : centavos(double(itemTotal) / 100 * indice(n, indices));
        valorTotal->setValue(double(itemTotal) / 100);
        q.field(comparacao::Campo(Coluna::ValorTotalConvertido, n)).setValue(double(convertido) / 100);
        convertidos[size_t(n)] = convertido;
    }
    qint64 ideal = 0;
    for (int n = 1; n <= total; ++n)
        if (convertidos[size_t(n)] != 0 && (ideal == 0 || convertidos[size_t(n)] < ideal))
            ideal = convertidos[size_t(n)];
    q.field(QStringLiteral("MENOR_VALOR")).setValue(double(ideal) / 100);
    for (int n = 1; n <= total; ++n) {
        db::Field *distancia = q.findField(comparacao::Campo(Coluna::PercentualMenorValor, n));
        if (!distancia)
            continue;
        const qint64 t = convertidos[size_t(n)];
        if (t == 0)
            distancia->clear();
        else if (t == ideal)
            distancia->setValue(0.0);
        else if (t > ideal)
            distancia->setValue(double(t - ideal) * 100 / double(ideal));
        else
            distancia->setValue(-(100 - double(t) * 100 / double(ideal)));
    }
}

// ---------------------------------------------------------------------------
// Writing the row back

void PriceEntry::aposGravar(db::Query &)
{
    bool alteradaPorOutro = false;
    for (int n = 1; n <= m_tela.TotalFornecedores(); ++n) {
        if (!temItem(n))
            continue;
        const Valores novos = digitados(n);
        const Valores antigos = lidos(n);
        bool mudou = false;
        for (int c = 0; c < QuantidadeCelulas; ++c)
            mudou = mudou || !iguais(Celula(c), novos[size_t(c)], antigos[size_t(c)]);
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

bool PriceEntry::grava(int n, const Valores &novos, const Valores &antigos)
{
    db::Query &q = m_tela.material();
    static const QString sql = sqlGravaItem();
    db::Params p;
    p[QStringLiteral("id_cotacao_compra_fornecedor")].setValue(idParticipante(n));
    p[QStringLiteral("codigo_material")].setValue(q.field(QStringLiteral("CODIGO_MATERIAL")).value());
    Valores gravados = novos;
    // An item without a unit takes the row's quotation unit.
    if (gravados[Unidade].isNull())
        gravados[Unidade] = normaliza(Unidade, q.field(QStringLiteral("CODIGO_UNIDADE_MEDIDA")).value());
    for (int c = 0; c < QuantidadeCelulas; ++c) {
        const QString nome = QLatin1String(kNome[c]);
        // One parameter at a time: adding one may move the others.
        for (auto [parametro, valor] :
             {std::pair{nome, gravados[size_t(c)]},
              std::pair{QString(QStringLiteral("old_") + nome), antigos[size_t(c)]}}) {
            db::Param &param = p[parametro];
            if (ehTexto(Celula(c))) {
                param.setType(db::FieldType::String);
                param.setValue(valor);
            } else {
                param.setAsFloat(valor.toDouble());
            }
        }
    }
    if (Database1().exec(sql, p) == 0)
        return false;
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
    if (f.state() == db::State::Browse && !f.updatesPending()) {
        f.refresh();
        return;
    }
    db::Params p;
    p[QStringLiteral("id_cotacao_compra_fornecedor")].setValue(idParticipante(n));
    const QVariant total = Database1().scalar(QLatin1String(kTotalParticipante), p);
    f.edit();
    f.field(QStringLiteral("VALOR_TOTAL")).setValue(total);
}

// ---------------------------------------------------------------------------
// What the screen read and holds

PriceEntry::Valores PriceEntry::digitados(int n)
{
    db::Query &q = m_tela.material();
    Valores v;
    for (int c = 0; c < QuantidadeCelulas; ++c)
        v[size_t(c)] = normaliza(Celula(c), q.field(comparacao::Campo(kColuna[c], n)).value());
    return v;
}

PriceEntry::Valores PriceEntry::lidos(int n)
{
    Valores v;
    for (int c = 0; c < QuantidadeCelulas; ++c)
        v[size_t(c)] = lido(n, Celula(c));
    return v;
}

QVariant PriceEntry::lido(int n, Celula c)
{
    db::Query &q = m_tela.material();
    if (const auto it = m_gravados.constFind(chave(n)); it != m_gravados.constEnd())
        return (*it)[size_t(c)];
    return normaliza(c, q.field(comparacao::Campo(kColuna[c], n)).oldValue());
}

QString PriceEntry::chave(int n)
{
    return m_tela.material().field(QStringLiteral("CODIGO_MATERIAL")).asString() + QLatin1Char('_') +
           QString::number(n);
}

// The participant has an item of the row's material (its closed flag comes with it).
bool PriceEntry::temItem(int n)
{
    ParticipantColumn *coluna = m_tela.ColunaFornecedor(n);
    const db::Field *encerrada = m_tela.material().findField(comparacao::Campo(Coluna::Encerrada, n));
    return coluna && coluna->temParticipante() && encerrada && !encerrada->oldValue().isNull();
}

QVariant PriceEntry::idParticipante(int n)
{
    return m_tela.ColunaFornecedor(n)
        ->Q_Fornecedor.field(QStringLiteral("ID_COTACAO_COMPRA_FORNECEDOR"))
        .value();
}

} // namespace detail
