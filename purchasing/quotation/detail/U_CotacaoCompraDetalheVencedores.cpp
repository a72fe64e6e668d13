/*
 * Lets the user mark which participants win a material and with what quantity, and asks for the
 * reasons before anything is stored. The first dialog opens the offers with cached updates; its OK
 * compares the winners and quantities with the detail screen and then runs the second dialog. That
 * one shows a box for each of the flags vencedor and quantidade, insists on a text for those set,
 * and calls aplica on the first. aplica sends everything to one server routine, logs the change
 * and reloads the screen. The second dialog works on the first through a reference, so the first
 * must stay alive with its query open until then.
 */
#include "purchasing/quotation/detail/U_CotacaoCompraDetalheVencedores.h"

#include "library/Dialogs.h"
#include "library/U_VELTA.h"
#include "purchasing/quotation/detail/ComparacaoMaterial.h"
#include "purchasing/quotation/detail/ParticipantColumn.h"
#include "purchasing/quotation/detail/Workbench.h"
#include "ui/DataGrid.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace detail {

namespace {

// AzulClaro: 16777175.
const QColor kAzulClaro(215, 255, 255);

// One row for each participant of the process that offers a quantity above zero of this material;
// the others cannot be marked in the grid.
const char *const kSqlVencedores =
    "SELECT /*PRG #7128*/ CM.codigo_material, CM.codigo_unidade_medida AS unidade_compra, CF.ordem,\n"
    "       CF.codigo_fornecedor, COALESCE(NULLIF(F.nome_fantasia, ''), F.razao_social) AS nome_fantasia,\n"
    "       CM.quantidade, CM.quantidade_compra, CM.vencedor, CF.id_cotacao_compra_fornecedor\n"
    "  FROM velta_mat.cotacao_compra_material CM\n"
    "  JOIN velta_mat.cotacao_compra_fornecedor CF\n"
    "    ON CF.id_cotacao_compra_fornecedor = CM.id_cotacao_compra_fornecedor\n"
    "  JOIN velta_mat.cotacao_compra C ON C.id_cotacao_compra = CF.id_cotacao_compra\n"
    "  JOIN velta_mat.fornecedor F ON F.codigo_fornecedor = CF.codigo_fornecedor\n"
    " WHERE C.ano_processo = :ano_processo AND C.numero_processo = :numero_processo\n"
    "   AND CM.codigo_material = :codigo_material AND CM.quantidade > 0\n"
    " ORDER BY CF.ordem";

// A quantity in a purchase unit in the material's unit.
const char *const kSqlConversao =
    "SELECT ROUND(CASE velta_mat.f_fator_conversao_compra(:codigo_material, :unidade_medida) WHEN 1\n"
    "                  THEN CAST(:quantidade AS numeric)\n"
    "                  ELSE CAST(:quantidade AS numeric) *\n"
    "                       velta_mat.f_fator_conversao_compra(:codigo_material, :unidade_medida) END, 2)\n"
    "       AS quantidade_convertida";

// A bound array of numbers: its text holds nothing but the numbers' digits.
QString lista(const QStringList &numeros)
{
    // Builds a PostgreSQL array literal, which the statement in aplica casts to numeric[]: 12 and
    // 15 give "{12,15}", and an empty list gives "{}".
    return QLatin1Char('{') + numeros.join(QLatin1Char(',')) + QLatin1Char('}');
}

} // namespace

TF_CotacaoCompraDetalheVencedores::TF_CotacaoCompraDetalheVencedores(Workbench &tela)
    : TFilter(tela.janela()), Upd_Vencedores(Database1()), Q_Vencedores(Database1()), m_tela(tela)
{
    setObjectName(QStringLiteral("F_CotacaoCompraDetalheVencedores"));
    resize(560, 300);
    Q_Vencedores.name = QStringLiteral("Q_Vencedores");
    Q_Vencedores.setSql(QLatin1String(kSqlVencedores));
    // The choice stays here until the justification is given.
    Q_Vencedores.cachedUpdates = true;
    Q_Vencedores.setUpdateObject(&Upd_Vencedores);

    auto *layout = new QVBoxLayout(clientArea());
    cxGridVencedores = new ui::DataGrid(clientArea());
    cxGridVencedores->setObjectName(QStringLiteral("cxGridVencedores"));
    cxGridVencedores->setEnterKey(ui::DataGrid::EnterKey::NextColumn);
    layout->addWidget(cxGridVencedores);
    // The grid gets its dataset in the constructor, while the query is opened only in showEvent,
    // so the field may not exist yet when this runs.
    cxGridVencedores->dataModel()->cellColors = [this](int linha, int) -> ui::CellColors {
        const db::Field *v = Q_Vencedores.active() ? Q_Vencedores.findField(QStringLiteral("VENCEDOR")) : nullptr;
        if (!v)
            return {};
        // valueAt wants a field index and findField returns a pointer, so the index is found by
        // comparing addresses. The loop ends at v because it belongs to this query.
        int i = 0;
        while (i < Q_Vencedores.fieldCount() && &Q_Vencedores.field(i) != v)
            ++i;
        return Q_Vencedores.valueAt(linha, i).toDouble() == 1 ? ui::CellColors{kAzulClaro, {}} : ui::CellColors{};
    };
    retranslateUi();
}

// Builds the columns anew with their captions, so the constructor has to call it once for the grid
// to have any. Only the quantity and the winner mark are left editable.
void TF_CotacaoCompraDetalheVencedores::retranslateUi()
{
    TFilter::retranslateUi();
    setWindowTitle(QCoreApplication::translate("TF_CotacaoCompraDetalheVencedores", "Vencedores"));
    std::vector<ui::Column> colunas(4);
    colunas[0].field = QStringLiteral("CODIGO_FORNECEDOR");
    colunas[0].caption = QCoreApplication::translate("TF_CotacaoCompraDetalheVencedores", "Código");
    colunas[0].width = 70;
    colunas[0].readOnly = true;
    colunas[1].field = QStringLiteral("NOME_FANTASIA");
    colunas[1].caption = QCoreApplication::translate("TF_CotacaoCompraDetalheVencedores", "Fornecedor");
    colunas[1].readOnly = true;
    colunas[2].field = QStringLiteral("QUANTIDADE");
    colunas[2].caption = QCoreApplication::translate("TF_CotacaoCompraDetalheVencedores", "Quantidade");
    colunas[2].width = 100;
    colunas[2].displayFormat = QStringLiteral(",0.####");
    colunas[3].field = QStringLiteral("VENCEDOR");
    colunas[3].caption = QCoreApplication::translate("TF_CotacaoCompraDetalheVencedores", "Vencedor");
    colunas[3].width = 70;
    colunas[3].checkBox = true;
    cxGridVencedores->setDataSet(&Q_Vencedores, std::move(colunas));
    // Section 1 is the supplier's name, colunas[1]; this index has to follow any change in the
    // column order.
    cxGridVencedores->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
}

// Opens the offers at the first show only. A later show finds the query active and returns, which
// keeps the choices still held in the cache.
void TF_CotacaoCompraDetalheVencedores::showEvent(QShowEvent *event)
{
    TFilter::showEvent(event);
    if (Q_Vencedores.active())
        return;
    // Kept as a copy, so the conversion, the server call and the log entry all use the material
    // the rows were opened for.
    m_codigoMaterial = m_tela.material().field(QStringLiteral("CODIGO_MATERIAL")).value();
    Q_Vencedores.param(QStringLiteral("ano_processo")).setValue(m_tela.campoProcesso("ANO_PROCESSO"));
    Q_Vencedores.param(QStringLiteral("numero_processo")).setValue(m_tela.campoProcesso("NUMERO_PROCESSO"));
    Q_Vencedores.param(QStringLiteral("codigo_material")).setValue(m_codigoMaterial);
    Q_Vencedores.open();
    cxGridVencedores->setFocus();
}

// Gathers what the justification dialog and aplica need: the winners before and after, and whether
// the winning quantity exceeds the request. It writes nothing to the database itself.
void TF_CotacaoCompraDetalheVencedores::B_OKClick()
{
    // Posts the row still being edited, so the loops below see the last quantity or mark entered.
    if (Q_Vencedores.state() == db::State::Edit || Q_Vencedores.state() == db::State::Insert)
        Q_Vencedores.post();
    close();

    // The winners before: every position's code when it wins, ", " after every position but the last.
    db::Query &material = m_tela.material();
    const int total = m_tela.TotalFornecedores();
    vencedores_anteriores.clear();
    vencedores_atuais.clear();
    // The separators depend on the position alone. With three positions, where 1 and 3 win with
    // codes 10 and 30, the text is "10, , 30".
    for (int n = 1; n <= total; ++n) {
        const db::Field *v = material.findField(comparacao::Campo(comparacao::Coluna::Vencedor, n));
        ParticipantColumn *c = m_tela.ColunaFornecedor(n);
        if (v && v->asFloat() == 1 && c && c->temParticipante())
            vencedores_anteriores += c->Q_Fornecedor.field(QStringLiteral("CODIGO_FORNECEDOR")).asString();
        if (n < total)
            vencedores_anteriores += QStringLiteral(", ");
    }

    // Cleared first so that a second OK does not add to the entries of an earlier one. Key 0 then
    // takes the winners' ids, key 2 the other participants' ids, and key 1 the material's code
    // once for each row.
    for (int chave : {0, 1, 2})
        LimpaClausulaIn(chave);
    db::Decimal soma;
    for (Q_Vencedores.first(); !Q_Vencedores.eof(); Q_Vencedores.next()) {
        const QVariant id = Q_Vencedores.field(QStringLiteral("ID_COTACAO_COMPRA_FORNECEDOR")).value();
        const bool ganha = Q_Vencedores.field(QStringLiteral("VENCEDOR")).asFloat() == 1;
        InsereClausulaIn(ganha ? 0 : 2, id);
        InsereClausulaIn(1, m_codigoMaterial);
        if (!ganha)
            continue;
        vencedores_atuais += Q_Vencedores.field(QStringLiteral("CODIGO_FORNECEDOR")).asString() + QStringLiteral(", ");
        // Quantities are typed in the purchase unit but the request is in the material's unit, so
        // each winner's is converted before it is added. With a factor of 12, a quantity of 5
        // counts as 60.00; rounding to two places happens per row, not on the sum.
        db::Params p;
        p[QStringLiteral("codigo_material")].setValue(m_codigoMaterial);
        p[QStringLiteral("unidade_medida")].setValue(Q_Vencedores.field(QStringLiteral("UNIDADE_COMPRA")).value());
        p[QStringLiteral("quantidade")].setAsDecimal(Q_Vencedores.field(QStringLiteral("QUANTIDADE")).asDecimal());
        // A result that does not parse as a decimal adds zero to the sum.
        soma += db::Decimal::fromString(Database1().scalar(QLatin1String(kSqlConversao), p).toString())
                    .value_or(db::Decimal());
    }
    // Strictly greater: for a request of 100, winners with 60 and 40 need no quantity
    // justification, while 60 and 50 do.
    quantidade = material.field(QStringLiteral("QUANTIDADE_SOLICITACAO")).asDecimal() < soma;

    TF_CotacaoCompraDetalheVencedoresJustificativa justificativa(*this);
    justificativa.exec();
}

// Called by the justification dialog once the required texts are in. The order matters: the
// parameters are read from the cached rows and the flags, the server call is committed, and only
// then are both reset and the screen reloaded.
void TF_CotacaoCompraDetalheVencedores::aplica(const QString &justificativaVencedor,
                                               const QString &justificativaQuantidade)
{
    // participantes and quantidades run in parallel, the same position meaning the same offer, and
    // both cover every row. vencedores holds only the ids of the marked ones.
    QStringList participantes, quantidades, vencedores;
    for (Q_Vencedores.first(); !Q_Vencedores.eof(); Q_Vencedores.next()) {
        const QString id = Q_Vencedores.field(QStringLiteral("ID_COTACAO_COMPRA_FORNECEDOR")).asDecimal().toString();
        participantes << id;
        quantidades << Q_Vencedores.field(QStringLiteral("QUANTIDADE")).asDecimal().toString();
        if (Q_Vencedores.field(QStringLiteral("VENCEDOR")).asFloat() == 1)
            vencedores << id;
    }
    db::Params p;
    p[QStringLiteral("id_cotacao_compra")].setValue(m_tela.campoProcesso("ID_COTACAO_COMPRA"));
    p[QStringLiteral("codigo_material")].setValue(m_codigoMaterial);
    p[QStringLiteral("participantes")].setAsString(lista(participantes));
    p[QStringLiteral("quantidades")].setAsString(lista(quantidades));
    p[QStringLiteral("vencedores")].setAsString(lista(vencedores));
    p[QStringLiteral("justificativa_vencedor")].setAsString(justificativaVencedor);
    // The text is sent only when the quantity exceeds the request; otherwise the parameter is
    // null, whatever the hidden box holds.
    p[QStringLiteral("justificativa_quantidade")].setValue(quantidade ? QVariant(justificativaQuantidade)
                                                                      : QVariant());
    // A null QVariant carries no type of its own, so the parameter is declared as text explicitly.
    p[QStringLiteral("justificativa_quantidade")].setType(db::FieldType::String);
    {
        // The block limits the transaction's life to the server call, so the log entry and the
        // reload run after it has ended. If exec throws, commit is not reached and the cached
        // choices and flags stay as they were.
        db::Transaction tx(Database1());
        Database1().exec(QStringLiteral("SELECT pkg_cotacao_compra_material.aplicar_vencedores(:id_cotacao_compra, "
                                        ":codigo_material, CAST(:participantes AS numeric[]), "
                                        "CAST(:quantidades AS numeric[]), CAST(:vencedores AS numeric[]), "
                                        ":justificativa_vencedor, :justificativa_quantidade)"),
                         p);
        tx.commit();
    }
    // The routine has already stored the choice, so the cached edits are dropped instead of being
    // sent a second time.
    Q_Vencedores.cancelUpdates();
    vencedor = false;
    quantidade = false;
    GravaLog(QStringLiteral("(Alteração) Adicionado/Removido Vencedor no Processo de Compra: ") +
                 m_tela.campoProcesso("PROCESSO_COMPRA").toString() + QStringLiteral(" (Material: ") +
                 m_codigoMaterial.toString() + QStringLiteral(" - Vencedor(es) Anterior(es): ") +
                 vencedores_anteriores + QStringLiteral(" - Vencedores Atuais: ") + vencedores_atuais +
                 QLatin1Char(')'),
             QStringLiteral("UPDATE"), QLatin1String(FormLog));
    m_tela.MontarAbrirQueryMaterial();
    m_tela.AtualizaGrades();
}

// ---------------------------------------------------------------------------

TF_CotacaoCompraDetalheVencedoresJustificativa::TF_CotacaoCompraDetalheVencedoresJustificativa(
    TF_CotacaoCompraDetalheVencedores &vencedores)
    : TFilter(&vencedores), m_vencedores(vencedores)
{
    setObjectName(QStringLiteral("F_CotacaoCompraDetalheVencedoresJustificativa"));
    // No border icons: the dialog ends through its buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto *layout = new QVBoxLayout(clientArea());
    // Both parameters are references to the pointers, so the call fills the members gbVencedor,
    // Memo1 and so on. The group boxes appear in the order of the calls.
    auto grupo = [&](QGroupBox *&gb, QPlainTextEdit *&memo, const char *nomeGrupo, const char *nomeMemo) {
        gb = new QGroupBox(clientArea());
        gb->setObjectName(QLatin1String(nomeGrupo));
        memo = new QPlainTextEdit(gb);
        memo->setObjectName(QLatin1String(nomeMemo));
        auto *l = new QVBoxLayout(gb);
        l->addWidget(memo);
        layout->addWidget(gb);
        // QPlainTextEdit has no length limit of its own, so longer text is cut here. setPlainText
        // emits textChanged again, but the second run finds the text within the limit and stops.
        // memo is captured by value, because the reference parameter is gone once grupo returns.
        connect(memo, &QPlainTextEdit::textChanged, this, [memo] {
            const QString t = memo->toPlainText();
            if (t.size() > TamanhoMaximo)
                memo->setPlainText(t.left(TamanhoMaximo));
        });
    };
    grupo(gbVencedor, Memo1, "gbVencedor", "Memo1");
    grupo(gbQuantidade, Memo2, "gbQuantidade", "Memo2");
    retranslateUi();
}

void TF_CotacaoCompraDetalheVencedoresJustificativa::retranslateUi()
{
    TFilter::retranslateUi();
    setWindowTitle(QCoreApplication::translate("TF_CotacaoCompraDetalheVencedoresJustificativa", "Justificativa"));
    gbVencedor->setTitle(QCoreApplication::translate(
        "TF_CotacaoCompraDetalheVencedoresJustificativa",
        "Digite a justificativa por adicionar/remover vencedores na proposta de compra"));
    gbQuantidade->setTitle(QCoreApplication::translate(
        "TF_CotacaoCompraDetalheVencedoresJustificativa",
        "Digite a justificativa por informar quantidade maior que a solicitada"));
}

// The flags are read at each show, not in the constructor, so the boxes match what B_OKClick of
// the first dialog worked out.
void TF_CotacaoCompraDetalheVencedoresJustificativa::showEvent(QShowEvent *event)
{
    TFilter::showEvent(event);
    gbVencedor->setVisible(m_vencedores.vencedor);
    gbQuantidade->setVisible(m_vencedores.quantidade);
    // Nothing is written before "&OK": cancelling is always safe.
    B_Cancela->show();
    // Widens a narrow dialog to 520 but leaves a wider one alone; the height grows from 150 to 228
    // when the quantity box is shown.
    resize(width() < 520 ? 520 : width(), m_vencedores.quantidade ? 228 : 150);
    (m_vencedores.vencedor ? Memo1 : Memo2)->setFocus();
}

void TF_CotacaoCompraDetalheVencedoresJustificativa::B_OKClick()
{
    // Returns true when the text was not asked for or is more than white space. Otherwise it
    // reports the message, puts the focus on the empty box and returns false.
    auto exige = [this](bool pedido, QPlainTextEdit *memo, const char *mensagem) {
        if (!pedido || !memo->toPlainText().trimmed().isEmpty())
            return true;
        velta::showError(QCoreApplication::translate("TF_CotacaoCompraDetalheVencedoresJustificativa", mensagem),
                         this);
        memo->setFocus();
        return false;
    };
    // The || stops at the first missing text, so the user sees one error at a time and the focus
    // stays on the box it concerns. The dialog remains open.
    if (!exige(m_vencedores.vencedor, Memo1,
               QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalheVencedoresJustificativa",
                                 "É necessário informar a justificativa por adicionar/remover vencedores no "
                                 "Processo de Compra!")) ||
        !exige(m_vencedores.quantidade, Memo2,
               QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalheVencedoresJustificativa",
                                 "É necessário informar a justificativa por informar quantidade maior que a "
                                 "solicitada!")))
        return;
    // The texts go as typed; trimming served only the check. close comes last, so the dialog and
    // its texts remain if aplica throws.
    m_vencedores.aplica(Memo1->toPlainText(), Memo2->toPlainText());
    close();
}

} // namespace detail
