/*
 * Fetches everything one participant's request for proposal prints and lays it out twice over the
 * same query. The constructor sets the SQL and builds both layouts once, before any data exists;
 * Abre then binds the participant, loads labels and logo and opens the query, so it has to run
 * before Visualiza or GravaPdf. While printing, bound items read their column of the current row,
 * and composed lines come from lambdas that go through campo and linhaCidade. Query, labels and
 * logo are shared, so one Abre serves both outputs.
 */
#include "purchasing/quotation/proposal/RelatorioProposta.h"

#include "framework/print/U_Preview.h"
#include "library/U_VELTA.h"

namespace {

// One row per material the participant quotes: the process, the supplier,
// the company, the delivery place (the participant's, else the process's),
// the material as the supplier knows it, the requested quantity in the
// material's unit and in the quoted one, and the item as it stands (the
// spreadsheet form starts from it).
const char *const kSqlProposta = R"SQL(SELECT /*PRG#7131*/ P.ANO_PROCESSO,
       P.ANO_PROCESSO || '   /   ' || P.NUMERO_PROCESSO PROCESSO,
       P.ANO_PROCESSO || '/' || P.NUMERO_PROCESSO PROCESSO_COMPRA,
       P.NUMERO_PROCESSO, P.DESCRICAO DESCRICAO_PROCESSO,
       CF.ID_COTACAO_COMPRA_FORNECEDOR, CF.ID_COTACAO_COMPRA,
       F.CODIGO_FORNECEDOR,
       F.CODIGO_FORNECEDOR || ' ' || F.RAZAO_SOCIAL FORNECEDOR,
       F.RAZAO_SOCIAL RAZAO_SOCIAL_FORNECEDOR,
       trim(coalesce(F.ENDERECO, '') || ' ' || coalesce(F.NUMERO, '')) ENDERECO_FORNECEDOR,
       F.FONE FONE_FORNECEDOR, F.FAX FAX_FORNECEDOR,
       VELTA.FORMATA_CNPJ(F.CGC) CNPJ_FORNECEDOR,
       coalesce(F.CIDADE, CI_F.NOME) CIDADE_FORNECEDOR,
       F.NOME_VENDEDOR VENDEDOR, F.CEP CEP_FORNECEDOR, F.INSCRICAO_ESTADUAL IE_FORNECEDOR,
       E.RAZAO_SOCIAL EMPRESA,
       coalesce(E.ENDERECO, '') || ' ' || coalesce(E.NUMERO, '') || ' - ' || coalesce(E.BAIRRO, '') ENDERECO_EMPRESA,
       coalesce(E.CIDADE, CI_E.NOME) CIDADE_EMPRESA, coalesce(E.UF, CI_E.UF) UF_EMPRESA, E.CEP CEP_EMPRESA,
       coalesce(E.FONE, E.TELEFONE, '') || '  /  ' || coalesce(E.FAX, '') FONE_FAX_EMPRESA,
       VELTA.FORMATA_CNPJ(coalesce(E.CGC, E.CNPJ)) CNPJ_EMPRESA, E.INSCRICAO_ESTADUAL IE_EMPRESA,
       E.E_MAIL_COMPRADOR,
       L.DESCRICAO_LOCAL LOCAL_ENTREGA, L.ENDERECO ENDERECO_ENTREGA, L.BAIRRO BAIRRO_ENTREGA,
       CI_L.NOME CIDADE_ENTREGA, CI_L.UF UF_ENTREGA, L.CEP CEP_ENTREGA,
       VELTA.FORMATA_CNPJ(L.CGC) CNPJ_ENTREGA, L.INSCRICAO_ESTADUAL IE_ENTREGA,
       M.ID_COTACAO_COMPRA_MATERIAL, M.CODIGO_MATERIAL,
       substr(VELTA_MAT.NOME_MATERIAL(M.CODIGO_MATERIAL, F.CODIGO_FORNECEDOR), 1, 250) NOME_MATERIAL,
       Q.UNIDADE, Q.QUANTIDADE, round(Q.QUANTIDADE_CONVERTIDA, 2) QUANTIDADE_CONVERTIDA,
       PKG_SOLICITACAO_COMPRA.OBSERVACAO(P.ANO_PROCESSO, P.NUMERO_PROCESSO, M.CODIGO_MATERIAL) OBSERVACAO,
       P.DATA_ABERTURA + make_interval(days => coalesce(CF.PRAZO_ENTREGA, 0)::int) DATA_ENTREGA,
       M.QUANTIDADE_COMPRA, M.VALOR_UNITARIO, M.TIPO_IMPOSTO, M.VALOR_IMPOSTO, M.PERCENTUAL_ICMS,
       M.VALOR_ICMS_ST, M.VALOR_ACRESCIMO, M.VALOR_DESCONTO, M.MARCA, M.PRAZO_ENTREGA
  FROM VELTA_MAT.COTACAO_COMPRA_FORNECEDOR CF
  JOIN VELTA_MAT.COTACAO_COMPRA C ON C.ID_COTACAO_COMPRA = CF.ID_COTACAO_COMPRA
  JOIN VELTA_MAT.PROCESSO_COMPRA P ON P.ANO_PROCESSO = C.ANO_PROCESSO AND P.NUMERO_PROCESSO = C.NUMERO_PROCESSO
  JOIN VELTA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = CF.CODIGO_FORNECEDOR
  JOIN VELTA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA
  JOIN VELTA_MAT.COTACAO_COMPRA_MATERIAL M ON M.ID_COTACAO_COMPRA_FORNECEDOR = CF.ID_COTACAO_COMPRA_FORNECEDOR
  CROSS JOIN LATERAL (
    SELECT U.UNIDADE, sum(S.QUANTIDADE) QUANTIDADE,
           sum(S.QUANTIDADE / VELTA_MAT.F_FATOR_CONVERSAO_COMPRA(S.CODIGO_MATERIAL, U.UNIDADE)) QUANTIDADE_CONVERTIDA
      FROM (SELECT PKG_COTACAO_COMPRA_MATERIAL.RETORNA_UNIDADE_COTACAO(
                     CF.ID_COTACAO_COMPRA, M.CODIGO_MATERIAL, M.CODIGO_UNIDADE_MEDIDA) UNIDADE) U
      LEFT JOIN VELTA_MAT.SOLICITACAO_COMPRA S
        ON S.ANO_PROCESSO = P.ANO_PROCESSO AND S.NUMERO_PROCESSO = P.NUMERO_PROCESSO
       AND S.CODIGO_MATERIAL = M.CODIGO_MATERIAL
     GROUP BY U.UNIDADE) Q
  LEFT JOIN VELTA_MAT.LOCAL_ENTREGA L
    ON L.SEQUENCIAL_LOCAL_ENTREGA = coalesce(CF.SEQUENCIAL_LOCAL_ENTREGA, P.SEQUENCIAL_LOCAL_ENTREGA)
  LEFT JOIN VELTA_FIN.CIDADE CI_L ON CI_L.CODIGO_CIDADE = L.CODIGO_CIDADE
  LEFT JOIN VELTA_FIN.CIDADE CI_E ON CI_E.CODIGO_CIDADE = E.CODIGO_CIDADE
  LEFT JOIN VELTA_FIN.CIDADE CI_F ON CI_F.CODIGO_CIDADE = F.CODIGO_CIDADE
 WHERE CF.ID_COTACAO_COMPRA_FORNECEDOR = :id_cotacao_compra_fornecedor
 ORDER BY NOME_MATERIAL, M.CODIGO_MATERIAL)SQL";

constexpr double kMargem = 6.35;                  // mm, every side
// 210 - 12.7 = 197.3 mm of usable width; the column widths in monta add up to exactly this.
constexpr double kLargura = 210.0 - 2 * kMargem;  // A4 portrait
constexpr double kPolegada = 25.4;
constexpr double kDetalhe = 0.3125 * kPolegada;   // a material without remark
constexpr double kObservacao = 0.2815 * kPolegada;

// The columns of the materials' table, left to right.
struct Coluna {
    const char *titulo1;
    const char *titulo2;
    double largura;
};

} // namespace

// m_fonte is built on Q_Proposta, so Q_Proposta has to stay declared before it in the class:
// members are initialised in declaration order, whatever this list says.
TRelatorioProposta::TRelatorioProposta()
    : Q_Proposta(Database1())
    , m_fonte(Q_Proposta)
{
    Q_Proposta.name = QStringLiteral("Q_Proposta");
    // The SQL has one parameter, filled in by Abre. Its lateral subquery groups on the single
    // quoted unit, so a material stays one row even when several request lines add up to it, and a
    // material without request lines keeps its row with null quantities.
    Q_Proposta.setSql(QString::fromUtf8(kSqlProposta));
    monta(ppReport1, false);
    monta(ppReportMail, true);
}

// The separators are part of the labels, so callers just concatenate. For 5860 the postal code and
// state registration labels are empty, and cepNaCidade false keeps linhaCidade from printing a
// postal code.
TRelatorioProposta::Rotulos TRelatorioProposta::rotulosDoPais(int codigoPais)
{
    if (codigoPais == 5860)
        return {QStringLiteral("Dirección de Entrega: "), QStringLiteral(" - Barrio: "), {},
                QStringLiteral("RUC: "), {}, false};
    return {QStringLiteral("Endereço de Entrega: "), QStringLiteral(" - Bairro: "), QStringLiteral(" CEP: "),
            QStringLiteral("CNPJ: "), QStringLiteral(" IE: "), true};
}

void TRelatorioProposta::Abre(double idCotacaoCompraFornecedor)
{
    m_rotulos = rotulosDoPais(ValorConfig(QStringLiteral("CODIGO_PAIS_EMPRESA")).toInt());
    if (!m_logotipo)
        m_logotipo = LogotipoEmpresa();
    // Closing first lets the same object serve one participant after another: the new id takes
    // effect when the query is opened again.
    Q_Proposta.close();
    Q_Proposta.param(QStringLiteral("id_cotacao_compra_fornecedor")).setAsFloat(idCotacaoCompraFornecedor);
    // Materials are inner-joined, so a participant without any opens an empty set. Delivery place
    // and cities are left-joined and may come back null.
    Q_Proposta.open();
}

void TRelatorioProposta::Visualiza(QWidget *parent)
{
    TF_Preview preview(parent);
    preview.setWindowTitle(tr("Visualização"));
    preview.Execute(ppReport1);
}

void TRelatorioProposta::GravaPdf(const QString &caminho)
{
    ppReportMail.writePdf(caminho);
}

// Reads a column of the current row, trimmed. A closed query or an unknown column gives an empty
// string, so callers test isEmpty() to drop a part, and a misspelt name prints as nothing instead
// of failing.
QString TRelatorioProposta::campo(const char *nome) const
{
    auto &q = const_cast<db::Query &>(Q_Proposta);
    const db::Field *f = q.active() ? q.findField(QLatin1String(nome)) : nullptr;
    return f ? f->asString().trimmed() : QString();
}

// Composes for example "Curitiba", "PR" and "80000-000" into "Curitiba - PR CEP: 80000-000"; with
// the labels of 5860 it stops at "Curitiba - PR". An empty state or postal code takes its
// separator with it.
QString TRelatorioProposta::linhaCidade(const char *cidade, const char *uf, const char *cep) const
{
    QString linha = campo(cidade);
    if (!campo(uf).isEmpty())
        linha += QStringLiteral(" - ") + campo(uf);
    if (m_rotulos.cepNaCidade && !campo(cep).isEmpty())
        linha += m_rotulos.cep + campo(cep);
    return linha;
}

// Runs in the constructor, when there is no row, logo or label yet, so whatever depends on them
// must be a bound field or a lambda evaluated at print time. Those lambdas hold this and
// references to items of the report, so both must stay where they are for as long as the report is
// used.
void TRelatorioProposta::monta(report::Report &r, bool email)
{
    r.page().margins = QMarginsF(kMargem, kMargem, kMargem, kMargem);
    r.data().setSource(&m_fonte);
    QFont fonte = r.defaultFont();
    fonte.setPointSizeF(8);
    r.setDefaultFont(fonte);

    auto rotulo = [](report::Band &b, const QRectF &mm, const QString &texto) -> report::TextItem & {
        return b.addText(mm, texto).setBold(true);
    };
    auto funcao = [](report::Band &b, const QRectF &mm, std::function<QString()> f) -> report::TextItem & {
        return b.addText(mm, {}).setFunction(std::move(f));
    };

    // One group per supplier, kept together on its pages.
    report::Group &grupo = r.data().addGroup(QStringLiteral("CODIGO_FORNECEDOR"));
    grupo.keepTogether = true;
    grupo.reprintHeader = true;

    report::Band &cab = grupo.header();
    // From the top, in mm: company 0 to 21.5, request text 22.5 to 30.5, supplier box 31 to 53,
    // column titles 55 to 63, closing line down to 64. Anything added has to fit between these, or
    // the height must grow.
    cab.setHeight(64);
    report::ImageItem &logo = cab.addImage({0, 0, 35, 16});
    logo.setName(QStringLiteral("ppImageLogo"));
    logo.setScaling(report::ImageItem::Scaling::KeepAspect);
    cab.beforePrint = [this, &logo](report::Band &) { logo.setImage(m_logotipo.value_or(QImage())); };
    cab.addField({38, 0, 110, 5}, QStringLiteral("EMPRESA")).setBold(true).setFontSize(10);
    rotulo(cab, {38, 5.5, 17, 4}, tr("Endereço:"));
    cab.addField({56, 5.5, 92, 4}, QStringLiteral("ENDERECO_EMPRESA"));
    rotulo(cab, {38, 9.5, 17, 4}, tr("Município:"));
    funcao(cab, {56, 9.5, 92, 4}, [this] { return linhaCidade("CIDADE_EMPRESA", "UF_EMPRESA", "CEP_EMPRESA"); });
    rotulo(cab, {38, 13.5, 17, 4}, tr("Fone/Fax:"));
    cab.addField({56, 13.5, 92, 4}, QStringLiteral("FONE_FAX_EMPRESA"));
    rotulo(cab, {38, 17.5, 17, 4}, tr("CNPJ / I.E:"));
    funcao(cab, {56, 17.5, 92, 4}, [this] { return campo("CNPJ_EMPRESA") + QStringLiteral(" / ") + campo("IE_EMPRESA"); });
    rotulo(cab, {150, 0, 47, 5}, tr("Processo Compra:")).setAlignment(Qt::AlignRight);
    cab.addField({150, 5, 47, 6}, QStringLiteral("PROCESSO")).setBold(true).setFontSize(11).setAlignment(Qt::AlignRight);
    cab.addText({0, 22.5, kLargura, 4}, tr("Solicitamos proposta para fornecimento de materiais abaixo relacionados."));
    rotulo(cab, {0, 26.5, kLargura, 4}, tr("Obs: Devolver sua proposta neste mesmo impresso."));

    cab.addShape({0, 31, kLargura, 22}, report::ShapeItem::Shape::Rectangle);
    rotulo(cab, {1, 32, 18, 4}, tr("Fornecedor:"));
    cab.addField({20, 32, 110, 4}, QStringLiteral("FORNECEDOR"));
    rotulo(cab, {132, 32, 20, 4}, tr("Vendedor(a):"));
    cab.addField({152, 32, 44, 4}, QStringLiteral("VENDEDOR"));
    rotulo(cab, {1, 36, 18, 4}, tr("Endereço:"));
    cab.addField({20, 36, 110, 4}, QStringLiteral("ENDERECO_FORNECEDOR"));
    rotulo(cab, {132, 36, 20, 4}, tr("Fone:"));
    cab.addField({152, 36, 44, 4}, QStringLiteral("FONE_FORNECEDOR"));
    rotulo(cab, {1, 40, 18, 4}, tr("CNPJ:"));
    cab.addField({20, 40, 45, 4}, QStringLiteral("CNPJ_FORNECEDOR"));
    rotulo(cab, {66, 40, 24, 4}, tr("Inscr. Estadual:"));
    cab.addField({90, 40, 40, 4}, QStringLiteral("IE_FORNECEDOR"));
    rotulo(cab, {132, 40, 20, 4}, tr("Fax:"));
    cab.addField({152, 40, 44, 4}, QStringLiteral("FAX_FORNECEDOR"));
    rotulo(cab, {1, 44, 18, 4}, tr("Cidade:"));
    funcao(cab, {20, 44, 110, 4}, [this] {
        QString linha = campo("CIDADE_FORNECEDOR");
        if (!campo("CEP_FORNECEDOR").isEmpty())
            linha += QStringLiteral(" - ") + campo("CEP_FORNECEDOR");
        return linha;
    });
    rotulo(cab, {1, 48, 18, 4}, tr("e-mail:"));
    cab.addField({20, 48, 110, 4}, QStringLiteral("E_MAIL_COMPRADOR"));
    rotulo(cab, {132, 48, 22, 4}, tr("Data Entrega:"));
    // The process's opening date plus the participant's PRAZO_ENTREGA in days, a null counting as
    // 0: opened on 10 March with 15 days gives 25 March.
    cab.addField({154, 48, 42, 4}, QStringLiteral("DATA_ENTREGA"), QStringLiteral("dd/mm/yyyy"));

    // The table: the e-mail copy has no running number and a wider product.
    std::vector<Coluna> colunas = {
        {QT_TR_NOOP("SEQ"), "", 8},
        {QT_TR_NOOP("CÓDIGO"), QT_TR_NOOP("INTERNO"), 16},
        {QT_TR_NOOP("PRODUTO"), "", 62},
        {QT_TR_NOOP("QTDE"), "", 16},
        {QT_TR_NOOP("UND"), "", 10},
        {QT_TR_NOOP("IMPOSTO"), "", 15},
        {QT_TR_NOOP("MARCA"), "", 20},
        {QT_TR_NOOP("VALOR"), QT_TR_NOOP("UNITÁRIO"), 18},
        {QT_TR_NOOP("VALOR"), QT_TR_NOOP("TOTAL"), 18},
        {QT_TR_NOOP("PRAZO"), QT_TR_NOOP("ENTREGA"), 14.3}};
    // Dropping SEQ frees 8 mm. After the erase, index 1 is PRODUTO, which grows from 62 to 70, so
    // the order of the two statements matters. The sum stays 197.3, and from QTDE on the columns
    // start at the same place in both layouts.
    if (email) {
        colunas.erase(colunas.begin());
        colunas[1].largura += 8;
    }
    // Left edge of each column, the running sum of the widths: 0, 8, 24, 86, 102 and so on when
    // printed, 0, 16, 86, 102 in the e-mail copy. The detail rows use the same edges.
    std::vector<double> x;
    double posicao = 0;
    for (const Coluna &c : colunas) {
        x.push_back(posicao);
        cab.addText({posicao, 55, c.largura, 4}, tr(c.titulo1)).setBold(true).setAlignment(Qt::AlignHCenter);
        if (*c.titulo2)
            cab.addText({posicao, 59, c.largura, 4}, tr(c.titulo2)).setBold(true).setAlignment(Qt::AlignHCenter);
        posicao += c.largura;
    }
    cab.addLine({0, 63, kLargura, 1});

    report::Band &det = r.data().detail();
    det.setHeight(kDetalhe);
    // Walks the columns in the order of colunas, one step per item placed, so a column added or
    // moved in the table needs the same change here.
    int i = 0;
    if (!email) {
        det.addSystem({x[i], 1, colunas[size_t(i)].largura, 4}, report::SystemVariable::RecordNumber)
            .setAlignment(Qt::AlignHCenter);
        ++i;
    }
    det.addField({x[i], 1, colunas[size_t(i)].largura, 4}, QStringLiteral("CODIGO_MATERIAL")).setAlignment(Qt::AlignHCenter);
    ++i;
    det.addMemo({x[i] + 0.5, 1, colunas[size_t(i)].largura - 1, 4}, QStringLiteral("NOME_MATERIAL"));
    ++i;
    // Requested quantity in the quoted unit: each request line's quantity is divided by its
    // conversion factor and the results are summed. Lines of 24 and 36 with a factor of 12 give 2
    // + 3 = 5. The width is 1 mm short to keep the digits off the next column.
    det.addField({x[i], 1, colunas[size_t(i)].largura - 1, 4}, QStringLiteral("QUANTIDADE_CONVERTIDA"),
                 QStringLiteral("#,##0.00"))
        .setAlignment(Qt::AlignRight);
    ++i;
    det.addField({x[i], 1, colunas[size_t(i)].largura, 4}, QStringLiteral("UNIDADE")).setAlignment(Qt::AlignHCenter);
    ++i;
    // The remaining five columns, from IMPOSTO to PRAZO ENTREGA, get the empty boxes. Each is 1 mm
    // narrower than its column, leaving a gap between neighbours, and ends 1 mm above the base row
    // height.
    for (; size_t(i) < colunas.size(); ++i)
        det.addShape({x[i] + 0.5, 0.5, colunas[size_t(i)].largura - 1, kDetalhe - 1.5},
                     report::ShapeItem::Shape::Rectangle);
    // The remark starts at kDetalhe, just below the base row, and lines up with the product
    // column: index 2 when printed, 1 without SEQ.
    report::TextItem &rotuloObs = rotulo(det, {x[email ? 1 : 2], kDetalhe, 20, 4}, tr("Observação:"));
    report::TextItem &obs = det.addMemo({x[email ? 1 : 2] + 20, kDetalhe, 120, kObservacao - 1},
                                        QStringLiteral("OBSERVACAO"));
    // Visibility and height are set in both cases, since the band is reused for every row and
    // would otherwise keep the state of the previous material. A remark of blanks counts as none
    // because campo trims it.
    det.beforePrint = [this, &rotuloObs, &obs](report::Band &b) {
        const bool temObservacao = !campo("OBSERVACAO").isEmpty();
        rotuloObs.setVisible(temObservacao);
        obs.setVisible(temObservacao);
        b.setHeight(temObservacao ? kDetalhe + kObservacao : kDetalhe);
    };

    report::Band &rod = grupo.footer();
    // The lowest line sits at 38 and is 4 high, so it ends exactly at 42.
    rod.setHeight(42);
    rod.addLine({0, 0.5, kLargura, 1});
    rotulo(rod, {0, 2, 28, 4}, tr("Local de Entrega:"));
    rod.addField({28, 2, 120, 4}, QStringLiteral("LOCAL_ENTREGA"));
    rotulo(rod, {0, 6, 28, 4}, tr("OBS:"));
    rod.addMemo({28, 6, 169, 4}, QStringLiteral("DESCRICAO_PROCESSO"));
    rotulo(rod, {0, 11, 80, 4}, tr("Condições de Fornecimentos:"));
    rotulo(rod, {0, 15, 28, 4}, tr("Pagamento:"));
    rod.addLine({28, 15, 70, 4});
    rotulo(rod, {104, 15, 28, 4}, tr("Entrega Local:"));
    rod.addLine({132, 15, 65, 4});
    rod.addText({0, 19.5, 120, 4}, tr("Frete por Conta:      (  ) Emitente    (  ) Destinatário    (  ) A Retirar"));
    rotulo(rod, {132, 19.5, 14, 4}, tr("Frete:"));
    rod.addLine({146, 19.5, 51, 4});
    rotulo(rod, {0, 24, 28, 4}, tr("Prazo Entrega:"));
    rod.addLine({28, 24, 70, 4});
    rotulo(rod, {132, 24, 22, 4}, tr("Valor Total:"));
    rod.addShape({154, 23.5, 43, 5}, report::ShapeItem::Shape::Rectangle);
    funcao(rod, {0, 30, kLargura, 4}, [this] {
        return m_rotulos.enderecoEntrega + campo("ENDERECO_ENTREGA") + m_rotulos.bairro + campo("BAIRRO_ENTREGA");
    });
    funcao(rod, {0, 34, kLargura, 4},
           [this] { return linhaCidade("CIDADE_ENTREGA", "UF_ENTREGA", "CEP_ENTREGA"); });
    funcao(rod, {0, 38, kLargura, 4}, [this] {
        QString linha = m_rotulos.cnpj + campo("CNPJ_ENTREGA");
        // With the labels of 5860 ie is empty and the line ends after the RUC number; otherwise
        // the label prints even when the number is missing.
        if (!m_rotulos.ie.isEmpty())
            linha += m_rotulos.ie + campo("IE_ENTREGA");
        return linha;
    });

    report::Band &pe = r.pageFooter();
    pe.setHeight(8);
    pe.addLine({0, 0.5, kLargura, 1});
    pe.addText({0, 2, 70, 4}, QStringLiteral("VELTA - Sistemas Corporativos"));
    pe.addSystem({80, 2, 60, 4}, report::SystemVariable::DateTime, tr("Emissão:") + QLatin1Char(' '))
        .setFormat(QStringLiteral("dd/mm/yyyy h:nn"));
    pe.addSystem({150, 2, kLargura - 150, 4}, report::SystemVariable::PageNofM).setAlignment(Qt::AlignRight);
}
