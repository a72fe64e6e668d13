/*
 * Explains why a material has its winner, with a grid of the server's ranking above a read-only
 * text that puts the decision into sentences. The constructor prepares the query and the widgets
 * and leaves the loading to retranslateUi. There abre binds the detail screen's current process
 * and material and opens Q_Motivo, the grid takes the rows, and decisao reads the same rows to
 * write the text. Each later retranslateUi call runs the query again, because the rule texts go in
 * as parameters and come back as a column. The row colouring depends on m_vencedor, the field
 * index that abre looks up after opening.
 */
#include "purchasing/quotation/detail/U_CotacaoCompraDetalheMotivoVencedor.h"

#include "library/U_VELTA.h"
#include "purchasing/quotation/detail/Workbench.h"
#include "ui/DataGrid.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace detail {

namespace {

// The context must equal the one in the QT_TRANSLATE_NOOP marks below: Qt looks a text up by
// context and source together, and returns the source text when it finds no translation.
QString texto(const char *fonte)
{
    return QCoreApplication::translate("TF_CotacaoCompraDetalheMotivoVencedor", fonte);
}

// The server's ranking of the material's items, the winners as stored and
// each item's winner justification.
const char *const kSqlMotivo =
    "SELECT V.ordem, V.codigo_fornecedor,\n"
    "       COALESCE(NULLIF(F.nome_fantasia, ''), F.razao_social) AS fornecedor,\n"
    "       V.valor_total, V.descricao_moeda, V.cifra_moeda, V.indice, V.total_convertido, V.menor_valor,\n"
    "       V.percentual_menor_valor, V.prazo_entrega, V.classificacao, V.regra,\n"
    "       CM.vencedor, CM.justificativa_vencedor, CM.usuario_justificativa_vencedor,\n"
    "       CM.data_justificativa_vencedor,\n"
    "       CASE V.regra WHEN 'UNICO' THEN :UNICO WHEN 'MENOR_TOTAL' THEN :MENOR_TOTAL\n"
    "                    WHEN 'MENOR_PRAZO' THEN :MENOR_PRAZO WHEN 'MENOR_POSICAO' THEN :MENOR_POSICAO\n"
    "                    WHEN 'TOTAL_MAIOR' THEN :TOTAL_MAIOR WHEN 'PRAZO_MAIOR' THEN :PRAZO_MAIOR\n"
    "                    WHEN 'POSICAO_MAIOR' THEN :POSICAO_MAIOR WHEN 'SEM_VALOR' THEN :SEM_VALOR\n"
    "                    ELSE :SEM_HOMOLOGACAO_BRC END AS regra_texto\n"
    "  FROM pkg_cotacao_compra.comparacao_vencedor(:id_cotacao_compra, CAST(:data_base AS timestamp),\n"
    "                                              :converter) V\n"
    "  JOIN velta_mat.cotacao_compra_material CM ON CM.id_cotacao_compra_material = V.id_cotacao_compra_material\n"
    "  JOIN velta_mat.fornecedor F ON F.codigo_fornecedor = V.codigo_fornecedor\n"
    " WHERE V.codigo_material = :codigo_material\n"
    " ORDER BY V.classificacao NULLS LAST, V.ordem";

} // namespace

TF_CotacaoCompraDetalheMotivoVencedor::TF_CotacaoCompraDetalheMotivoVencedor(Workbench &tela)
    : FormBase(tela.janela()), Q_Motivo(Database1()), m_tela(tela)
{
    setObjectName(QStringLiteral("F_CotacaoCompraDetalheMotivoVencedor"));
    buildToolBar(67, false);
    buildExit();
    setBorder(true, false);
    resize(1040, 380);
    Q_Motivo.name = QStringLiteral("Q_Motivo");
    Q_Motivo.setSql(QLatin1String(kSqlMotivo));

    auto *layout = new QVBoxLayout(clientArea());
    lblMaterial = new QLabel(clientArea());
    lblMaterial->setObjectName(QStringLiteral("lblMaterial"));
    QFont negrito = lblMaterial->font();
    negrito.setBold(true);
    lblMaterial->setFont(negrito);
    grdMotivo = new ui::DataGrid(clientArea());
    grdMotivo->setObjectName(QStringLiteral("grdMotivo"));
    grdMotivo->dataModel()->setReadOnly(true);
    mmDecisao = new QPlainTextEdit(clientArea());
    mmDecisao->setObjectName(QStringLiteral("mmDecisao"));
    mmDecisao->setReadOnly(true);
    mmDecisao->setMaximumHeight(110);
    layout->addWidget(lblMaterial);
    layout->addWidget(grdMotivo, 1);
    layout->addWidget(mmDecisao);
    // The column argument is ignored, so a winner's whole row is coloured. m_vencedor stays -1
    // until abre has found the field, and the test keeps that value from reaching valueAt.
    grdMotivo->dataModel()->cellColors = [this](int linha, int) -> ui::CellColors {
        if (m_vencedor >= 0 && Q_Motivo.valueAt(linha, m_vencedor).toDouble() == 1)
            return {QColor(Qt::cyan), QColor(Qt::blue)};
        return {};
    };
    // Loads the rows as well as the captions, so the SQL must be set and the widgets created
    // before this call.
    retranslateUi();
}

// Reloads the ranking for the material current on the detail screen at this moment. The query is
// closed first so that the new parameters take effect when it opens again, and m_material is kept
// for the label that retranslateUi fills afterwards.
void TF_CotacaoCompraDetalheMotivoVencedor::abre()
{
    db::Query &material = m_tela.material();
    m_material = material.field(QStringLiteral("CODIGO_MATERIAL")).asString() + QStringLiteral(" - ") +
                 material.field(QStringLiteral("NOME_MATERIAL")).asString();
    Q_Motivo.close();
    Q_Motivo.param(QStringLiteral("id_cotacao_compra")).setValue(m_tela.campoProcesso("ID_COTACAO_COMPRA"));
    Q_Motivo.param(QStringLiteral("data_base")).setAsDateTime(m_tela.campoProcesso("DATA_ABERTURA").toDateTime());
    Q_Motivo.param(QStringLiteral("converter")).setAsString(m_tela.campos().FConverter);
    Q_Motivo.param(QStringLiteral("codigo_material"))
        .setValue(material.field(QStringLiteral("CODIGO_MATERIAL")).value());
    // Each rule code doubles as the name of the SQL placeholder that receives its translated text.
    // A new rule therefore needs a branch in the CASE of kSqlMotivo, an entry in this list and one
    // in TextoRegra.
    for (const char *regra : {"UNICO", "MENOR_TOTAL", "MENOR_PRAZO", "MENOR_POSICAO", "TOTAL_MAIOR", "PRAZO_MAIOR",
                              "POSICAO_MAIOR", "SEM_VALOR", "SEM_HOMOLOGACAO_BRC"})
        Q_Motivo.param(QLatin1String(regra)).setAsString(TextoRegra(QLatin1String(regra)));
    Q_Motivo.open();
    // Reset before the search, so an index from an earlier opening cannot survive if the field is
    // not found. Case is ignored because PostgreSQL returns unquoted column names in lower case.
    m_vencedor = -1;
    for (int i = 0; i < Q_Motivo.fieldCount(); ++i)
        if (Q_Motivo.field(i).name().compare(QLatin1String("VENCEDOR"), Qt::CaseInsensitive) == 0)
            m_vencedor = i;
}

// Looks the code up by exact, case-sensitive match and translates the text found. A code outside
// the table comes back unchanged, so the caller still has something to show.
QString TF_CotacaoCompraDetalheMotivoVencedor::TextoRegra(const QString &regra)
{
    // The table is built once and holds source texts only. Translation happens at each call, so
    // the result follows the active language.
    static const std::pair<const char *, const char *> regras[] = {
        {"UNICO", QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalheMotivoVencedor", "único participante que pode vencer")},
        {"MENOR_TOTAL", QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalheMotivoVencedor", "menor total convertido")},
        {"MENOR_PRAZO",
         QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalheMotivoVencedor", "empate no total: menor prazo de entrega")},
        {"MENOR_POSICAO", QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalheMotivoVencedor",
                                            "empate no total e no prazo: primeira posição")},
        {"TOTAL_MAIOR", QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalheMotivoVencedor", "total maior que o do vencedor")},
        {"PRAZO_MAIOR",
         QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalheMotivoVencedor", "mesmo total, prazo de entrega maior")},
        {"POSICAO_MAIOR",
         QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalheMotivoVencedor", "mesmo total e prazo, posição seguinte")},
        {"SEM_VALOR", QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalheMotivoVencedor", "sem valor para o material")},
        {"SEM_HOMOLOGACAO_BRC", QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalheMotivoVencedor",
                                                  "sem homologação BRC vigente para o tipo do material")},
    };
    for (const auto &[codigo, textoRegra] : regras)
        if (regra == QLatin1String(codigo))
            return texto(textoRegra);
    return regra;
}

// Needs Q_Motivo open. The result starts with the server's choice, then the winners as stored,
// then one line for each stored winner that has a justification. If the server ranks "1 - A" first
// but "2 - B" is the stored winner with a justification, the text has three lines: A by rule, B as
// current winner, and B's manual choice.
QString TF_CotacaoCompraDetalheMotivoVencedor::decisao()
{
    QStringList linhas;
    QString apurado;
    QStringList atuais;
    for (int linha = 0; linha < Q_Motivo.recordCount(); ++linha) {
        Q_Motivo.setRecNo(linha);
        const QString nome = Q_Motivo.field(QStringLiteral("ORDEM")).asString() + QStringLiteral(" - ") +
                             Q_Motivo.field(QStringLiteral("FORNECEDOR")).asString();
        // First place is the server's own choice and is independent of the VENCEDOR test below, so
        // the two may name different participants.
        if (Q_Motivo.field(QStringLiteral("CLASSIFICACAO")).asFloat() == 1)
            apurado = QCoreApplication::translate("TF_CotacaoCompraDetalheMotivoVencedor", "Pela regra do servidor vence %1: %2.")
                          .arg(nome, TextoRegra(Q_Motivo.field(QStringLiteral("REGRA")).asString()));
        if (Q_Motivo.field(QStringLiteral("VENCEDOR")).asFloat() == 1) {
            atuais << nome;
            const QString justificativa = Q_Motivo.field(QStringLiteral("JUSTIFICATIVA_VENCEDOR")).asString();
            // A justification is what marks a winner as chosen by hand; without one the row
            // appears only among the current winners. All four values go into a single arg call,
            // so a "%1" typed inside the justification is not taken for a placeholder.
            if (!justificativa.isEmpty())
                linhas << QCoreApplication::translate("TF_CotacaoCompraDetalheMotivoVencedor", "Vencedor escolhido manualmente: %1, por %2 em %3. Justificativa: %4")
                              .arg(nome, Q_Motivo.field(QStringLiteral("USUARIO_JUSTIFICATIVA_VENCEDOR")).asString(),
                                   Q_Motivo.field(QStringLiteral("DATA_JUSTIFICATIVA_VENCEDOR"))
                                       .asDateTime()
                                       .toString(QStringLiteral("dd/MM/yyyy hh:mm")),
                                   justificativa);
        }
    }
    // The loop moved the query's current record to the last row, so it goes back to the first.
    // With no rows there is nothing to move to.
    if (!Q_Motivo.isEmpty())
        Q_Motivo.first();
    if (apurado.isEmpty())
        apurado = QCoreApplication::translate("TF_CotacaoCompraDetalheMotivoVencedor", "Nenhum participante pode vencer este material.");
    // Prepended before apurado, which therefore ends up as the first line, ahead of this one and
    // the manual choices.
    linhas.prepend(atuais.isEmpty() ? QCoreApplication::translate("TF_CotacaoCompraDetalheMotivoVencedor", "O material está sem vencedor.")
                                    : QCoreApplication::translate("TF_CotacaoCompraDetalheMotivoVencedor", "Vencedor(es) atual(is): %1.").arg(atuais.join(QStringLiteral("; "))));
    linhas.prepend(apurado);
    return linhas.join(QLatin1Char('\n'));
}

void TF_CotacaoCompraDetalheMotivoVencedor::retranslateUi()
{
    FormBase::retranslateUi();
    setWindowTitle(QCoreApplication::translate("TF_CotacaoCompraDetalheMotivoVencedor", "Por que este vencedor?"));
    B_Sair->setText(QCoreApplication::translate("TF_CotacaoCompraDetalheMotivoVencedor", "&Sair"));
    // The rules in words come with the rows.
    abre();
    // m_material is filled by abre, so the label has to be set after that call.
    lblMaterial->setText(QCoreApplication::translate("TF_CotacaoCompraDetalheMotivoVencedor", "Material: %1").arg(m_material));
    struct Coluna {
        const char *campo;
        const char *legenda;
        int largura;
        const char *formato;
    };
    // Static, so it is initialised once and must hold the untranslated captions; texto translates
    // them each time the columns are built. REGRA_TEXTO stays last because the last section is
    // stretched to fill the grid, which is why its width is 0.
    static const Coluna colunas[] = {
        {"ORDEM", QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalheMotivoVencedor", "Pos."), 38, ""},
        {"FORNECEDOR", QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalheMotivoVencedor", "Fornecedor"), 150, ""},
        {"VALOR_TOTAL", QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalheMotivoVencedor", "Total"), 85, ",0.00"},
        {"CIFRA_MOEDA", QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalheMotivoVencedor", "Moeda"), 50, ""},
        {"INDICE", QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalheMotivoVencedor", "Índice"), 70, ",0.0000"},
        {"TOTAL_CONVERTIDO", QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalheMotivoVencedor", "Total Convertido"), 105,
         ",0.00"},
        {"PERCENTUAL_MENOR_VALOR", QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalheMotivoVencedor", "% Valor Ideal"), 85,
         ",0.00"},
        {"PRAZO_ENTREGA", QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalheMotivoVencedor", "Prazo Entrega"), 85, ",0"},
        {"CLASSIFICACAO", QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalheMotivoVencedor", "Lugar"), 45, ""},
        {"REGRA_TEXTO", QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalheMotivoVencedor", "Regra"), 0, ""},
    };
    std::vector<ui::Column> grade;
    for (const Coluna &c : colunas) {
        ui::Column col;
        col.field = QLatin1String(c.campo);
        col.caption = texto(c.legenda);
        col.width = c.largura;
        col.displayFormat = QLatin1String(c.formato);
        col.readOnly = true;
        grade.push_back(col);
    }
    grdMotivo->setDataSet(&Q_Motivo, std::move(grade));
    grdMotivo->horizontalHeader()->setStretchLastSection(true);
    // Comes after abre, since the text is composed from the rows just loaded.
    mmDecisao->setPlainText(decisao());
}

} // namespace detail
