/*
 * Builds and fills the consumption history report, with each request starting a new page. monta
 * lays out the bands once, at construction; Abre then binds the request keys and opens the main
 * query. While printing, the current row of that query drives everything else: the two sections
 * reopen their queries for its material and company, and historico supplies the computed figures.
 * Those figures are cached per material and company, so the text fields and the chart share one
 * set of reads. Abre has to run before the report is previewed or printed.
 */
#include "reports/consumption/U_Rel_Historico_Consumo_Compras.h"

#include "reports/consumption/HistoricoConsumo.h"

#include "library/U_VELTA.h"
#include "ui/NumberFormat.h"

namespace {

// The requests with the company as "(NN) NAME"; keys bound as arrays.
const char *const kSqlRelatorio = R"SQL(SELECT V.*,
       '(' || to_char(E.CODIGO_EMPRESA, 'FM00') || ') ' || E.RAZAO_SOCIAL AS RAZAO_SOCIAL
  FROM VELTA_MAT.V_HISTORICO_CONSUMO_COMPRA V
  JOIN VELTA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = V.CODIGO_EMPRESA
 WHERE (V.ANO_SOLICITACAO, V.NUMERO_SOLICITACAO) IN (
         SELECT * FROM unnest(CAST(:ANOS AS numeric[]), CAST(:NUMEROS AS numeric[])))
 ORDER BY V.CODIGO_EMPRESA, V.ANO_SOLICITACAO, V.NUMERO_SOLICITACAO)SQL";

// The minimum stock and lead time come from the material's own row, whatever the company. The
// current stock is worked out for the given company at the moment the statement runs, to the
// second.
const char *const kSqlDados = R"SQL(SELECT ESTOQUE_MINIMO, LEAD_TIME,
       VELTA_MAT.ESTOQUE_ATUAL(CODIGO_MATERIAL, localtimestamp(0), :CODIGO_EMPRESA) ESTOQUE_ATUAL
  FROM VELTA_MAT.MATERIAL
 WHERE CODIGO_MATERIAL = :CODIGO_MATERIAL)SQL";

const char *const kSqlUltimaCompra = R"SQL(SELECT ORDEM_COMPRA, DATA_ENTRADA, CGC, FORNECEDOR, PREVISAO_ENTREGA, VALOR_UNITARIO,
       QUANTIDADE, FONE, VENDEDOR
  FROM PKG_SOLICITACAO_COMPRA.ULTIMAS_COMPRAS(:CODIGO_MATERIAL, :CODIGO_EMPRESA))SQL";

const char *const kSqlUltimoPedido = R"SQL(SELECT DATA, QUANTIDADE, SITUACAO
  FROM PKG_SOLICITACAO_COMPRA.ULTIMOS_PEDIDOS(:CODIGO_MATERIAL, :CODIGO_EMPRESA))SQL";

const QString kValor = QStringLiteral("##,###,###,##0.00");

// Called once for the years and once for the numbers of the same list, so the positions match.
// Requests 2024/7 and 2024/9 give {2024,2024} and {7,9}, which the statement pairs up again.
QString arranjo(const QList<ChaveSolicitacao> &chaves, bool anos)
{
    QStringList textos;
    for (const ChaveSolicitacao &c : chaves)
        textos << QString::number(anos ? c.ano : c.numero);
    return QLatin1Char('{') + textos.join(QLatin1Char(',')) + QLatin1Char('}');
}

} // namespace

// Each source is built on its query, so the queries need to be initialised first. C++ follows the
// order in which the members are declared, not the order of this list.
TF_Rel_Historico_Consumo_Compras::TF_Rel_Historico_Consumo_Compras(QObject *parent)
    : TF_Relatorio_Default(parent)
    , Q_Relatorio(Database1())
    , Q_Ultima_Compra(Database1())
    , Q_Ultimo_Pedido(Database1())
    , m_fonte(Q_Relatorio)
    , m_fonteCompras(Q_Ultima_Compra)
    , m_fontePedidos(Q_Ultimo_Pedido)
    , m_notacao(GraficoConsumo::notacaoDaTela())
{
    setObjectName(QStringLiteral("F_Rel_Historico_Consumo_Compras"));
    Q_Relatorio.name = QStringLiteral("Q_Relatorio");
    Q_Relatorio.setSql(QString::fromUtf8(kSqlRelatorio));
    Q_Ultima_Compra.name = QStringLiteral("Q_Ultima_Compra");
    Q_Ultima_Compra.setSql(QString::fromUtf8(kSqlUltimaCompra));
    Q_Ultimo_Pedido.name = QStringLiteral("Q_Ultimo_Pedido");
    Q_Ultimo_Pedido.setSql(QString::fromUtf8(kSqlUltimoPedido));
    // The layout only registers callbacks and field names; no query is opened by it.
    monta();
}

TF_Rel_Historico_Consumo_Compras::~TF_Rel_Historico_Consumo_Compras() = default;

// Can be called again for another list: it drops the cached figures and closes the main query
// before binding the new keys. An empty list finds no rows, and then the two dependent queries are
// not opened.
void TF_Rel_Historico_Consumo_Compras::Abre(const QList<ChaveSolicitacao> &solicitacoes)
{
    m_historicos.clear();
    Q_Relatorio.close();
    Q_Relatorio.param(QStringLiteral("ANOS")).setAsString(arranjo(solicitacoes, true));
    Q_Relatorio.param(QStringLiteral("NUMEROS")).setAsString(arranjo(solicitacoes, false));
    Q_Relatorio.open();
    if (!Q_Relatorio.isEmpty()) {
        Q_Relatorio.first();
        // Opens both for the first request's material. While printing, beforeOpen of each section
        // runs the same method again for the row then current.
        abreDoMaterial(Q_Ultima_Compra);
        abreDoMaterial(Q_Ultimo_Pedido);
    }
}

// Reads material and company from the current row of Q_Relatorio, which must be open and on a row.
// Closing first makes the query run anew with the new values.
void TF_Rel_Historico_Consumo_Compras::abreDoMaterial(db::Query &query)
{
    query.close();
    query.param(QStringLiteral("CODIGO_MATERIAL")).setAsDecimal(Q_Relatorio.field(QStringLiteral("CODIGO_MATERIAL")).asDecimal());
    query.param(QStringLiteral("CODIGO_EMPRESA")).setAsDecimal(Q_Relatorio.field(QStringLiteral("CODIGO_EMPRESA")).asDecimal());
    query.open();
}

// Returns the figures of a material in a company, loading them on the first request and from the
// cache after that. The result refers to the cache entry, so use it at once or copy it: clearing
// the cache, as Abre does, ends its life.
const TF_Rel_Historico_Consumo_Compras::Historico &
TF_Rel_Historico_Consumo_Compras::historico(double codigoMaterial, double codigoEmpresa)
{
    // Fixed notation without decimals writes the code in full. The default notation keeps six
    // digits, so materials 1234567 and 1234568 would both become 1.23457e+06 and share one entry.
    const QString chave = QString::number(codigoMaterial, 'f', 0) + QLatin1Char('/')
                          + QString::number(codigoEmpresa, 'f', 0);
    if (auto it = m_historicos.constFind(chave); it != m_historicos.constEnd())
        return *it;
    Historico h;
    h.grafico.meses = DadosConsumo::leMeses(Database1(), codigoMaterial, codigoEmpresa);
    // The consumption of the last six months, newest first, months with issues only.
    const QLocale locale = Relatorio.locale();
    double soma = 0;
    int listados = 0;
    // The months come oldest first, so the loop walks back from the end. The counter also rises
    // for months skipped by the continue, which keeps the window at six calendar months instead of
    // six months with consumption.
    for (qsizetype i = h.grafico.meses.size() - 1; i >= 0 && listados < 6; --i, ++listados) {
        const DadosConsumo::Mes &m = h.grafico.meses.at(i);
        if (m.quantidade == 0)
            continue;
        // Each entry reads like "JAN/2024: 12,00 - ", with the month name from the screen's
        // language and the number in the report's locale.
        h.consumo += m_notacao.idioma.monthName(m.mes.month(), QLocale::ShortFormat).remove(QLatin1Char('.')).toUpper()
                     + QLatin1Char('/') + QString::number(m.mes.year()) + QStringLiteral(": ")
                     + ui::formatNumber(m.quantidade, kValor, locale) + QStringLiteral(" - ");
        soma += m.quantidade;
    }
    // The divisor is 6 even when some months had no consumption: 12 in one month and 6 in another
    // give 18 / 6 = 3.
    h.media = soma / 6;

    db::Query dados(Database1());
    dados.setSql(QString::fromUtf8(kSqlDados));
    dados.param(QStringLiteral("CODIGO_MATERIAL")).setAsFloat(codigoMaterial);
    dados.param(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(codigoEmpresa);
    dados.open();
    // Without a row for the material the stock figures and lead time stay as a new Historico has
    // them.
    if (!dados.isEmpty()) {
        h.estoqueMinimo = dados.field(QStringLiteral("ESTOQUE_MINIMO")).asFloat();
        h.estoqueAtual = dados.field(QStringLiteral("ESTOQUE_ATUAL")).asFloat();
        h.leadTime = dados.field(QStringLiteral("LEAD_TIME")).asString();
    }
    // The chart gets the same stock figures as the text fields, so its lines agree with the
    // numbers printed above it.
    h.grafico.estoqueAtual = h.estoqueAtual;
    h.grafico.estoqueMinimo = h.estoqueMinimo;
    return *m_historicos.insert(chave, h);
}

// Places all items in millimetres, as left, top, width and height within their band. Items bound
// to a field take their value from the band's source, while named items stay empty here and are
// filled by antesDoDetalhe.
void TF_Rel_Historico_Consumo_Compras::monta()
{
    QRLabel1->setText(tr("Solicitação de Compras"));
    Relatorio.data().setSource(&m_fonte);
    report::Band &d = Relatorio.data().detail();
    d.setNewPageBefore(true);
    // The lowest item is the chart, which starts at 64 and is 80 high. It ends at 144, so moving
    // or enlarging it means adjusting this height as well.
    d.setHeight(146);
    // Items that run to the right edge take their width from this, so they follow the page's
    // content width. The others have fixed positions.
    const double largura = Relatorio.page().contentWidth();

    auto rotulo = [&d](const QRectF &mm, const QString &texto) -> report::TextItem & {
        return d.addText(mm, texto).setBold(true);
    };
    // The name is the only link between an item and the code that fills it; it must match the one
    // looked up in antesDoDetalhe.
    auto nome = [](report::TextItem &item, const char *n) -> report::TextItem & {
        item.setName(QLatin1String(n));
        return item;
    };
    rotulo({0, 0, 30, 5}, tr("Empresa:"));
    d.addField({30, 0, largura - 30, 5}, QStringLiteral("RAZAO_SOCIAL"));
    rotulo({0, 5, 30, 5}, tr("Solicitação:"));
    nome(d.addText({30, 5, 40, 5}, QString()), "QRL_Solicitacao");
    rotulo({72, 5, 14, 5}, tr("Data:"));
    d.addField({86, 5, 24, 5}, QStringLiteral("DATA"), QStringLiteral("dd/mm/yyyy"));
    rotulo({112, 5, 40, 5}, tr("Data de Necessidade:"));
    d.addField({152, 5, 30, 5}, QStringLiteral("PREVISAO_ENTREGA"), QStringLiteral("dd/mm/yyyy"));
    rotulo({0, 10, 30, 5}, tr("Solicitante:"));
    d.addField({30, 10, largura - 30, 5}, QStringLiteral("SOLICITANTE"));
    rotulo({0, 15, 30, 5}, tr("Material:"));
    d.addField({30, 15, 20, 5}, QStringLiteral("CODIGO_MATERIAL"));
    d.addField({50, 15, largura - 50, 5}, QStringLiteral("MATERIAL"));
    rotulo({0, 20, 30, 5}, tr("Família:"));
    d.addField({30, 20, 65, 5}, QStringLiteral("FAMILIA"));
    rotulo({97, 20, 16, 5}, tr("Grupo:"));
    d.addField({113, 20, largura - 113, 5}, QStringLiteral("GRUPO"));
    rotulo({0, 25, 30, 5}, tr("Quantidade:"));
    d.addField({30, 25, 25, 5}, QStringLiteral("QUANTIDADE"), QStringLiteral("#########0.00"))
        .setAlignment(Qt::AlignRight | Qt::AlignTop);
    d.addField({57, 25, 15, 5}, QStringLiteral("CODIGO_UNIDADE_MEDIDA"));
    // QT_TR_NOOP only marks the captions for translation; tr in the loop translates them when the
    // layout is built. The second entry is the column shown beside the caption.
    const char *impostos[][2] = {{QT_TR_NOOP("ICMS Entrada:"), "ICMS_ENTRADA"},
                                 {QT_TR_NOOP("IPI Entrada:"), "IPI_ENTRADA"},
                                 {QT_TR_NOOP("ICMS Saída:"), "ICMS_SAIDA"},
                                 {QT_TR_NOOP("IPI Saída:"), "IPI_SAIDA"}};
    for (int i = 0; i < 4; ++i) {
        // Four columns of 47.5 mm each. The last starts at 142.5, so its value runs from 169.5 to
        // 187.5.
        const double x = i * 47.5;
        rotulo({x, 30, 27, 5}, tr(impostos[i][0]));
        d.addField({x + 27, 30, 18, 5}, QLatin1String(impostos[i][1]), QStringLiteral(",0.00"))
            .setAlignment(Qt::AlignRight | Qt::AlignTop);
    }
    rotulo({0, 35, 30, 5}, tr("Observação:"));
    d.addMemo({30, 35, largura - 30, 5}, QStringLiteral("OBSERVACAO"));

    d.addLine({0, 41, largura, 1});
    rotulo({0, 42, 80, 5}, tr("Consumo nos últimos 6 meses"));
    nome(d.addMemo({0, 47, largura, 5}), "QRL_Consumo");
    rotulo({0, 53, 35, 5}, tr("Média de Consumo:"));
    nome(d.addText({35, 53, 28, 5}, QString()), "QRL_Media").setAlignment(Qt::AlignRight | Qt::AlignTop);
    rotulo({70, 53, 24, 5}, tr("Est. Mínimo:"));
    nome(d.addText({94, 53, 28, 5}, QString()), "QRL_Minimo").setAlignment(Qt::AlignRight | Qt::AlignTop);
    rotulo({128, 53, 24, 5}, tr("Qtd Estoque:"));
    nome(d.addText({152, 53, 28, 5}, QString()), "QRL_Estoque").setAlignment(Qt::AlignRight | Qt::AlignTop);
    rotulo({0, 58, 35, 5}, tr("Lead Time:"));
    nome(d.addText({35, 58, 28, 5}, QString()), "QRL_LeadTime").setAlignment(Qt::AlignRight | Qt::AlignTop);
    // The chart of the twelve months, drawn by the same code as the request view's.
    d.addPaint({0, 64, largura, 80}, [this]() -> report::PaintItem::Drawing {
         // The outer function runs against the query's current row and picks that row's figures.
         // This shares the cache with antesDoDetalhe, so whichever comes first does the loading.
         const Historico &h = historico(Q_Relatorio.field(QStringLiteral("CODIGO_MATERIAL")).asFloat(),
                                        Q_Relatorio.field(QStringLiteral("CODIGO_EMPRESA")).asFloat());
         // Data and notation are captured by value, so the drawing depends neither on the query's
         // row nor on the cache entry at the time it is painted.
         return [dados = h.grafico, notacao = m_notacao](QPainter &p, const QRectF &r) {
             // Laying the chart out 720 pixels wide instead of the default 640 makes its text
             // smaller on paper, by 640 / 720 or about 89 percent.
             GraficoConsumo::desenha(p, r, dados, notacao, 720);
         };
     }).setName(QStringLiteral("QRChart_Consumo"));
    d.beforePrint = [this](report::Band &band) { antesDoDetalhe(band); };

    // The three latest purchases.
    report::Section &compras = d.addSection();
    compras.setSource(&m_fonteCompras);
    // Without this the section would go on listing the purchases of the material opened before,
    // since the query does not follow Q_Relatorio by itself.
    compras.beforeOpen = [this] { abreDoMaterial(Q_Ultima_Compra); };
    report::Band &ch = compras.header();
    ch.setHeight(13);
    ch.addLine({0, 1, largura, 1});
    ch.addText({0, 2, 80, 5}, tr("3 Últimas Compras")).setBold(true);
    // Left edges and widths repeat those of the detail fields below, so a column has to be moved
    // in both places.
    const std::pair<QRectF, const char *> colunasCompra[] = {
        {{0, 8, 20, 5}, QT_TR_NOOP("Data")},          {{21, 8, 32, 5}, QT_TR_NOOP("CNPJ / CPF")},
        {{54, 8, 70, 5}, QT_TR_NOOP("Fornecedor")},   {{125, 8, 20, 5}, QT_TR_NOOP("Prev. Ent.")},
        {{146, 8, 18, 5}, QT_TR_NOOP("Qtd. Req.")},   {{165, 8, 25, 5}, QT_TR_NOOP("Valor")}};
    for (const auto &[r, t] : colunasCompra) {
        auto &item = ch.addText(r, tr(t)).setBold(true);
        // The columns from 146 on hold the quantity and the value; their headings are
        // right-aligned like the numbers under them.
        if (r.left() >= 146)
            item.setAlignment(Qt::AlignRight | Qt::AlignTop);
    }
    report::Band &cd = compras.detail();
    // Two text rows of 5 mm for each purchase: the purchase itself at 0, then contact, telephone
    // and order number at 5.
    cd.setHeight(10);
    cd.addField({0, 0, 20, 5}, QStringLiteral("DATA_ENTRADA"), QStringLiteral("dd/mm/yyyy"));
    cd.addField({21, 0, 32, 5}, QStringLiteral("CGC"));
    cd.addField({54, 0, 70, 5}, QStringLiteral("FORNECEDOR"));
    cd.addField({125, 0, 20, 5}, QStringLiteral("PREVISAO_ENTREGA"), QStringLiteral("dd/mm/yyyy"));
    cd.addField({146, 0, 18, 5}, QStringLiteral("QUANTIDADE"), QStringLiteral("######0.00"))
        .setAlignment(Qt::AlignRight | Qt::AlignTop);
    cd.addField({165, 0, 25, 5}, QStringLiteral("VALOR_UNITARIO"), kValor).setAlignment(Qt::AlignRight | Qt::AlignTop);
    cd.addText({21, 5, 16, 5}, tr("Contato:")).setBold(true);
    cd.addField({37, 5, 50, 5}, QStringLiteral("VENDEDOR"));
    cd.addText({88, 5, 18, 5}, tr("Telefone:")).setBold(true);
    cd.addField({106, 5, 30, 5}, QStringLiteral("FONE"));
    cd.addText({137, 5, 27, 5}, tr("Ordem Compra:")).setBold(true);
    cd.addField({165, 5, 25, 5}, QStringLiteral("ORDEM_COMPRA")).setAlignment(Qt::AlignRight | Qt::AlignTop);

    // The four latest open requests and undelivered orders.
    report::Section &pedidos = d.addSection();
    pedidos.setSource(&m_fontePedidos);
    // As for the purchases, the query is run again for the current request's material and company
    // before the section lists it.
    pedidos.beforeOpen = [this] { abreDoMaterial(Q_Ultimo_Pedido); };
    report::Band &ph = pedidos.header();
    ph.setHeight(13);
    ph.addLine({0, 1, largura, 1});
    ph.addText({0, 2, 80, 5}, tr("4 Últimas Solicitações")).setBold(true);
    ph.addText({0, 8, 20, 5}, tr("Data")).setBold(true);
    ph.addText({22, 8, 30, 5}, tr("Qtde Solicitada")).setBold(true).setAlignment(Qt::AlignRight | Qt::AlignTop);
    ph.addText({56, 8, 120, 5}, tr("Situação")).setBold(true);
    report::Band &pd = pedidos.detail();
    pd.setHeight(5);
    pd.addField({0, 0, 20, 5}, QStringLiteral("DATA"), QStringLiteral("dd/mm/yyyy"));
    pd.addField({22, 0, 30, 5}, QStringLiteral("QUANTIDADE"), kValor).setAlignment(Qt::AlignRight | Qt::AlignTop);
    // The situation text gets what is left of the page width after the date and quantity columns.
    pd.addField({56, 0, largura - 56, 5}, QStringLiteral("SITUACAO"));
}

// Runs before each detail band is printed and fills the named items, whose values are composed or
// computed and not plain columns. Every name looked up here has to exist in the band, so renaming
// an item in monta means changing it here too.
void TF_Rel_Historico_Consumo_Compras::antesDoDetalhe(report::Band &band)
{
    band.find<report::TextItem>(QStringLiteral("QRL_Solicitacao"))
        ->setText(Q_Relatorio.field(QStringLiteral("ANO_SOLICITACAO")).asString() + QLatin1Char('/')
                  + Q_Relatorio.field(QStringLiteral("NUMERO_SOLICITACAO")).asString());
    // The row's material and company select the figures; two requests for the same pair print the
    // same consumption and stock.
    const Historico &h = historico(Q_Relatorio.field(QStringLiteral("CODIGO_MATERIAL")).asFloat(),
                                   Q_Relatorio.field(QStringLiteral("CODIGO_EMPRESA")).asFloat());
    // Numbers use the report's locale, as do those in the consumption text, so the page keeps one
    // number format outside the chart.
    const QLocale locale = Relatorio.locale();
    band.find<report::TextItem>(QStringLiteral("QRL_Consumo"))->setText(h.consumo);
    band.find<report::TextItem>(QStringLiteral("QRL_Media"))->setText(ui::formatNumber(h.media, kValor, locale));
    band.find<report::TextItem>(QStringLiteral("QRL_Minimo"))
        ->setText(ui::formatNumber(h.estoqueMinimo, kValor, locale));
    band.find<report::TextItem>(QStringLiteral("QRL_Estoque"))
        ->setText(ui::formatNumber(h.estoqueAtual, kValor, locale));
    band.find<report::TextItem>(QStringLiteral("QRL_LeadTime"))->setText(h.leadTime);
}
