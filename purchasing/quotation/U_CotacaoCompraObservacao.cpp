/*
 * Lets a user read the recorded changes of one supplier's proposal, write a remark on each, edit
 * the proposal's observation and print it all as a report. AlterarObservacao is the way in: it
 * takes the caller's supplier query as MainTable, links both memos to it, loads the log and starts
 * the edit. Remarks travel apart from that row, through Q_Historico's cached updates. Printing and
 * PDF export share abreRelatorio, which posts pending edits before Q_Relatorio reads the database;
 * afterwards both put the supplier row back into edit. FormShow locks the editing when the
 * proposal is closed.
 */
#include "purchasing/quotation/U_CotacaoCompraObservacao.h"

#include "framework/forms/ToolBar.h"
#include "framework/print/U_Preview.h"
#include "library/ErrorGuard.h"
#include "library/U_VELTA.h"
#include "ui/DataGrid.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The log keeps the participant and material it was about, so a change of
// an item removed since still shows. The portal writes as VELTA_WEB.
const char *const kSqlHistorico = R"SQL(SELECT MT.NOME AS NOME_MATERIAL, L.ID_COTACAO_COMPRA_MATERIAL_LOG, L.DATA_ALTERACAO,
       CASE WHEN L.USUARIO = 'VELTA_WEB' THEN 'Fornecedor' ELSE L.USUARIO END AS USUARIO,
       L.NOME_CAMPO, L.VALOR_ANTERIOR, L.VALOR_ATUAL, substr(L.OBSERVACAO, 1, 250) AS OBSERVACAO,
       L.ID_COTACAO_COMPRA_FORNECEDOR
  FROM VELTA_MAT.COTACAO_COMPRA_MATERIAL_LOG L
  JOIN VELTA_MAT.MATERIAL MT ON MT.CODIGO_MATERIAL = L.CODIGO_MATERIAL
 WHERE L.ID_COTACAO_COMPRA_FORNECEDOR = :id_cotacao_compra_fornecedor
 ORDER BY MT.NOME, L.DATA_ALTERACAO, L.ID_COTACAO_COMPRA_MATERIAL_LOG)SQL";

// The grid edits the first 250 characters of a remark; a longer remark
// written elsewhere keeps the rest after them.
const char *const kSqlGravaObservacao =
    "UPDATE VELTA_MAT.COTACAO_COMPRA_MATERIAL_LOG\n"
    "   SET OBSERVACAO = NULLIF(COALESCE(:OBSERVACAO, '') || COALESCE(substr(OBSERVACAO, 251), ''), '')\n"
    " WHERE ID_COTACAO_COMPRA_MATERIAL_LOG = :OLD_ID_COTACAO_COMPRA_MATERIAL_LOG";

// QUEBRA numbers the report's three sections: 1 gives one row per logged change, 2 and 3 carry a
// single text of the participant in OBSERVACAO, with fillers in the other columns. The sort must
// start with QUEBRA, because the report groups on it; then come material, date and log id (columns
// 2, 4 and 3). Unlike the grid's query, this one takes the remark at full length.
const char *const kSqlRelatorio = R"SQL(SELECT 1 AS QUEBRA, MT.NOME AS NOME_MATERIAL, L.ID_COTACAO_COMPRA_MATERIAL_LOG, L.DATA_ALTERACAO,
       CASE WHEN L.USUARIO = 'VELTA_WEB' THEN 'Fornecedor' ELSE L.USUARIO END AS USUARIO,
       L.NOME_CAMPO, L.VALOR_ANTERIOR, L.VALOR_ATUAL, L.OBSERVACAO, L.ID_COTACAO_COMPRA_FORNECEDOR
  FROM VELTA_MAT.COTACAO_COMPRA_MATERIAL_LOG L
  JOIN VELTA_MAT.MATERIAL MT ON MT.CODIGO_MATERIAL = L.CODIGO_MATERIAL
 WHERE L.ID_COTACAO_COMPRA_FORNECEDOR = :id_cotacao_compra_fornecedor
UNION ALL
SELECT 2, NULL, 0, localtimestamp(0), NULL, NULL, NULL, NULL, CF.OBSERVACAO, CF.ID_COTACAO_COMPRA_FORNECEDOR
  FROM VELTA_MAT.COTACAO_COMPRA_FORNECEDOR CF
 WHERE CF.ID_COTACAO_COMPRA_FORNECEDOR = :id_cotacao_compra_fornecedor
UNION ALL
SELECT 3, NULL, 0, localtimestamp(0), NULL, NULL, NULL, NULL, CF.OBSERVACAO_FORNECEDOR, CF.ID_COTACAO_COMPRA_FORNECEDOR
  FROM VELTA_MAT.COTACAO_COMPRA_FORNECEDOR CF
 WHERE CF.ID_COTACAO_COMPRA_FORNECEDOR = :id_cotacao_compra_fornecedor
 ORDER BY 1, 2, 4, 3)SQL";

// Marks the remark column, the only one the user can write in.
const QColor kAmareloClaro(255, 255, 183); // 12058623
const QColor kCinza(200, 200, 200);        // 13158600

constexpr double kMargem = 8;
// 297 less a margin of 8 on both sides leaves 281 for the bands; the positions in montaRelatorio
// are worked out from it.
constexpr double kLargura = 297.0 - 2 * kMargem; // A4 landscape

// True while the query holds a row that is not posted yet; callers ask this before they post, so a
// query that is only browsing is left alone.
bool editando(const db::Query &q)
{
    return q.state() == db::State::Edit || q.state() == db::State::Insert;
}

// A memo bound to one field of the participant's row.
void ligaMemo(QPlainTextEdit *memo, db::Query &query, const QString &campo)
{
    // A memo keeps its link as a child, so a second AlterarObservacao would otherwise leave two
    // links on it, the old one still writing to the earlier query. Deleting the link also drops
    // both of its connections.
    for (auto *antigo : memo->findChildren<db::FieldLink *>(QString(), Qt::FindDirectChildrenOnly))
        delete antigo;
    auto *link = new db::FieldLink(memo);
    // Shared by the two handlers below, which outlive this function. It is true only while the
    // field's text is being put into the memo.
    auto mostrando = std::make_shared<bool>(false);
    QObject::connect(link, &db::FieldLink::fieldChanged, memo, [memo, mostrando](const db::Field *f) {
        // Equal text is left alone: setPlainText would move the cursor to the start and clear the
        // undo history, which must not happen when the user's own typing comes back from the
        // field. With no field the memo is emptied.
        const QString texto = f ? f->asString() : QString();
        if (texto == memo->toPlainText())
            return;
        *mostrando = true;
        memo->setPlainText(texto);
        *mostrando = false;
    });
    // textChanged also fires for setPlainText, so without the flag merely showing a row would
    // write to it. The read-only test keeps a locked memo from writing at all.
    QObject::connect(memo, &QPlainTextEdit::textChanged, link, [memo, link, mostrando] {
        if (!*mostrando && !memo->isReadOnly())
            link->write(memo->toPlainText());
    });
    // Bound last, with both handlers already connected, so that a value reported while binding
    // reaches the memo.
    link->setField(&query, campo);
}

} // namespace

// Builds the queries, the widgets and the report layout but opens nothing; the supplier's query is
// only known once AlterarObservacao is called.
TF_CotacaoCompraObservacao::TF_CotacaoCompraObservacao(QWidget *parent)
    : TF_DetailGrid2(parent), Q_Historico(Database1()), Upd_Historico(Database1()), Q_Relatorio(Database1()),
      m_fonte(Q_Relatorio)
{
    setObjectName(QStringLiteral("F_CotacaoCompraObservacao"));
    setBorder(true, true);
    resize(900, 560);

    Q_Historico.name = QStringLiteral("Q_Historico");
    Q_Historico.setSql(QString::fromUtf8(kSqlHistorico));
    // With cached updates a posted remark goes out through Upd_Historico, whose statement sets
    // OBSERVACAO alone. That suits a query that joins two tables and shows computed columns.
    Q_Historico.cachedUpdates = true;
    Upd_Historico.modifySql = QString::fromUtf8(kSqlGravaObservacao);
    Q_Historico.setUpdateObject(&Upd_Historico);
    // Leaves OBSERVACAO as the one writable field, in step with the update statement: a change to
    // another field would not be saved by it.
    Q_Historico.afterOpen = [](db::Query &q) {
        for (int i = 0; i < q.fieldCount(); ++i)
            q.field(i).readOnly = q.field(i).name().compare(QLatin1String("OBSERVACAO"), Qt::CaseInsensitive) != 0;
    };
    // Log rows are the server's: none is added here.
    Q_Historico.afterInsert = [](db::Query &q) { q.cancel(); };
    // A remark stands by itself, outside the participant's save.
    Q_Historico.afterPost = [](db::Query &q) {
        // Posting alone would leave the remark in the cache, so each post is sent to the database
        // at once and does not wait for the form's save button.
        q.applyUpdates();
        q.commitUpdates();
    };
    Q_Relatorio.name = QStringLiteral("Q_Relatorio");
    Q_Relatorio.setSql(QString::fromUtf8(kSqlRelatorio));

    // The form edits the one supplier row it was given, so creating a record is taken away both on
    // the toolbar and in the menu action.
    B_Novo->hide();
    B_Novo->setEnabled(false);
    Novo1->setVisible(false);
    Novo1->setEnabled(false);
    ToolBar1->addDivider();
    B_Print = ToolBar1->addButton(QStringLiteral("B_Print"));
    connect(B_Print, &QToolButton::clicked, this, velta::guard(this, [this](auto &&...) { B_PrintClick(); }));

    auto *raiz = new QVBoxLayout(clientArea());
    GroupBox2 = new QGroupBox(clientArea());
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    auto *historico = new QVBoxLayout(GroupBox2);
    DBGrid1 = new ui::DataGrid(GroupBox2);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEnterKey(ui::DataGrid::EnterKey::NextCell);
    historico->addWidget(DBGrid1);
    // The stretch of 1 gives the grid the spare height; the memos below it stay 90 pixels high.
    raiz->addWidget(GroupBox2, 1);
    auto *rodape = new QHBoxLayout;
    raiz->addLayout(rodape);
    // Builds a titled box with a memo in it and hands both back through the references, so the
    // members are set here. Boxes line up from left to right in the order of the calls.
    auto memo = [this, rodape](QGroupBox *&caixa, QPlainTextEdit *&edit, const char *nomeCaixa, const char *nome) {
        caixa = new QGroupBox(clientArea());
        caixa->setObjectName(QLatin1String(nomeCaixa));
        auto *l = new QVBoxLayout(caixa);
        edit = new QPlainTextEdit(caixa);
        edit->setObjectName(QLatin1String(nome));
        edit->setFixedHeight(90);
        l->addWidget(edit);
        rodape->addWidget(caixa);
    };
    memo(GroupBox1, DBMemo1, "GroupBox1", "DBMemo1");
    memo(GroupBox3, DBMemo2, "GroupBox3", "DBMemo2");
    // The supplier's own text is shown but not edited here, whatever the state of the proposal;
    // FormShow therefore switches only DBMemo1.
    DBMemo2->setReadOnly(true);

    DBGrid1->dataModel()->cellColors = [this](int, int coluna) -> ui::CellColors {
        if (coluna == DBGrid1->dataModel()->columnOf(QStringLiteral("OBSERVACAO")))
            return {kAmareloClaro, {}};
        return {};
    };
    // Leaving the grid writes the remark being typed.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *antes, QWidget *agora) {
        // The grid's child widgets count as the grid, so moving between its cells posts nothing.
        // When focus leaves the application the new widget is null, which counts as outside and
        // posts. A cell editor that is still open holds the post back.
        const auto naGrade = [this](QWidget *w) { return w && (w == DBGrid1 || DBGrid1->isAncestorOf(w)); };
        if (naGrade(antes) && !naGrade(agora) && !DBGrid1->isEditing())
            velta::runGuarded(this, [this] { postaHistorico(); });
    });

    montaRelatorio();
    // Comes last because it writes to the button, the boxes and the grid created above.
    traduz();
}

TF_CotacaoCompraObservacao::~TF_CotacaoCompraObservacao() = default;

// Expects the query to stand on the supplier's row. MainTable has to be set before abreHistorico,
// which takes the participant's id from it. The query is not copied: MainTable and the memos go on
// using it, so it must outlive their use. processo serves only as text for the report's title.
void TF_CotacaoCompraObservacao::AlterarObservacao(db::Query &fornecedor, const QString &processo)
{
    m_processo = processo;
    MainTable = &fornecedor;
    ligaMemo(DBMemo1, fornecedor, QStringLiteral("OBSERVACAO"));
    ligaMemo(DBMemo2, fornecedor, QStringLiteral("OBSERVACAO_FORNECEDOR"));
    abreHistorico();
    AlteraRegistro(fornecedor);
}

void TF_CotacaoCompraObservacao::abreHistorico()
{
    Q_Historico.close();
    Q_Historico.param(QStringLiteral("id_cotacao_compra_fornecedor"))
        .setValue(MainTable->field(QStringLiteral("ID_COTACAO_COMPRA_FORNECEDOR")).value());
    Q_Historico.open();
    traduz();
}

// Gives an empty text when there is no query, when it is closed or has no rows, or when the field
// is not in it, so titles and the closed test can ask without checking first.
QString TF_CotacaoCompraObservacao::campoFornecedor(const char *nome) const
{
    if (!MainTable || !MainTable->active() || MainTable->isEmpty())
        return {};
    const db::Field *f = MainTable->findField(QLatin1String(nome));
    return f ? f->asString() : QString();
}

void TF_CotacaoCompraObservacao::FormShow(QObject *sender)
{
    FirstTabField = GroupBox2;
    TF_DetailGrid2::FormShow(sender);
    setWindowTitle(tr("Observações e Histórico - ") + campoFornecedor("RAZAO_SOCIAL_FORNECEDOR"));
    // A closed proposal is only read.
    m_somenteLeitura = campoFornecedor("ENCERRADA").toDouble() != 0;
    // A non-zero ENCERRADA locks the form: "1" becomes 1 and locks, while an empty text becomes 0
    // and leaves it editable. Printing stays available either way.
    B_Grava->setEnabled(!m_somenteLeitura);
    Grava1->setEnabled(!m_somenteLeitura);
    DBGrid1->setReadOnly(m_somenteLeitura);
    DBMemo1->setReadOnly(m_somenteLeitura);
}

void TF_CotacaoCompraObservacao::postaHistorico()
{
    if (Q_Historico.active() && editando(Q_Historico))
        Q_Historico.post();
}

void TF_CotacaoCompraObservacao::closeEvent(QCloseEvent *event)
{
    // The base class decides first whether the form may close. If it refuses, the remark stays in
    // edit as the user left it; if it accepts, a remark still being typed is posted.
    TF_DetailGrid2::closeEvent(event);
    if (!event->isAccepted())
        return;
    velta::runGuarded(this, [this] { postaHistorico(); });
}

void TF_CotacaoCompraObservacao::abreRelatorio()
{
    // The report reads the tables afresh and not the form's rows, so the observation and the
    // remark being edited are posted before it opens; otherwise the print would lack them.
    if (MainTable && editando(*MainTable))
        MainTable->post();
    postaHistorico();
    Q_Relatorio.close();
    Q_Relatorio.param(QStringLiteral("id_cotacao_compra_fornecedor"))
        .setValue(MainTable->field(QStringLiteral("ID_COTACAO_COMPRA_FORNECEDOR")).value());
    Q_Relatorio.open();
}

void TF_CotacaoCompraObservacao::B_PrintClick()
{
    abreRelatorio();
    TF_Preview preview(this);
    preview.setWindowTitle(tr("Visualização"));
    preview.Execute(ppReport1);
    // A save refused after the print leaves the row editable as the user left it.
    if (MainTable && MainTable->state() == db::State::Browse && !m_somenteLeitura)
        MainTable->edit();
}

// Writes the report to a file without a preview. It posts pending edits just as printing does.
void TF_CotacaoCompraObservacao::GravaRelatorioPdf(const QString &caminho)
{
    abreRelatorio();
    ppReport1.writePdf(caminho);
    // abreRelatorio may have posted the supplier's row, which ends its edit. It is reopened so the
    // user can go on typing, except on a closed proposal.
    if (MainTable && MainTable->state() == db::State::Browse && !m_somenteLeitura)
        MainTable->edit();
}

// Lays the report out once, from the constructor. Texts that depend on the language, the process
// or the supplier are set in the beforePrint handlers, so each print takes the current ones. Those
// handlers keep references to items owned by ppReport1.
void TF_CotacaoCompraObservacao::montaRelatorio()
{
    report::Report &r = ppReport1;
    r.page().orientation = QPageLayout::Landscape;
    r.page().margins = QMarginsF(kMargem, kMargem, kMargem, kMargem);
    r.data().setSource(&m_fonte);
    QFont fonte = r.defaultFont();
    fonte.setPointSizeF(8);
    r.setDefaultFont(fonte);

    r.beforePrint = [this](report::Report &) {
        // Loaded at the first print and then kept. An empty image counts as loaded, so a company
        // without a logo, or a load that failed, is not tried again by this form.
        if (!m_logotipo) {
            try {
                m_logotipo = LogotipoEmpresa().value_or(QImage());
            } catch (...) {
                m_logotipo = QImage(); // the report goes without it
            }
        }
    };

    report::Band &cab = r.pageHeader();
    cab.setHeight(24);
    report::ImageItem &logo = cab.addImage({0, 0, 35, 14});
    logo.setName(QStringLiteral("ppImageLogo"));
    logo.setScaling(report::ImageItem::Scaling::KeepAspect);
    // Starts at 40 and is 281 - 80 = 201 wide, which leaves 40 free on the right too and centres
    // the title on the page, clear of the logo.
    report::TextItem &titulo = cab.addText({40, 2, kLargura - 80, 7}, {});
    titulo.setBold(true).setFontSize(12).setAlignment(Qt::AlignHCenter);
    cab.addLine({0, 15, kLargura, 1});
    report::TextItem &rotuloFornecedor = cab.addText({0, 18, 20, 5}, {});
    rotuloFornecedor.setBold(true);
    report::TextItem &fornecedor = cab.addText({21, 18, kLargura - 21, 5}, {});
    cab.beforePrint = [this, &logo, &titulo, &rotuloFornecedor, &fornecedor](report::Band &) {
        logo.setImage(m_logotipo.value_or(QImage()));
        titulo.setText(tr("Observações e Histórico do Processo ") + m_processo);
        rotuloFornecedor.setText(tr("Fornecedor:"));
        fornecedor.setText(campoFornecedor("RAZAO_SOCIAL_FORNECEDOR"));
    };

    struct Coluna {
        const char *titulo;
        const char *campo;
        double largura;
        Qt::Alignment alinhamento;
    };
    // The first six widths add up to 196 and the six gaps of 1 after them to 6, so the remarks get
    // 281 - 196 - 6 = 79. Changing a width means changing the 196 as well. The titles are only
    // marked for translation here; tr() is applied when the header prints.
    static const Coluna colunas[] = {
        {QT_TR_NOOP("Material"), "NOME_MATERIAL", 62, Qt::AlignLeft},
        {QT_TR_NOOP("Data"), "DATA_ALTERACAO", 26, Qt::AlignLeft},
        {QT_TR_NOOP("Usuário"), "USUARIO", 24, Qt::AlignLeft},
        {QT_TR_NOOP("Campo"), "NOME_CAMPO", 34, Qt::AlignLeft},
        {QT_TR_NOOP("Valor Anterior"), "VALOR_ANTERIOR", 25, Qt::AlignRight},
        {QT_TR_NOOP("Valor Novo"), "VALOR_ATUAL", 25, Qt::AlignRight},
        {QT_TR_NOOP("Observações"), "OBSERVACAO", kLargura - 196 - 6, Qt::AlignLeft}};

    // One group per section: the material changes, the proposal's
    // observation, the supplier's; each prints only its own bands.
    report::Group &grupo = r.data().addGroup(QStringLiteral("QUEBRA"));
    report::Band &gc = grupo.header();
    gc.setHeight(12);
    // Keeps a section's title from standing alone at the foot of a page.
    gc.setKeepWithNext(true);
    gc.addShape({0, 0.5, kLargura, 5}, report::ShapeItem::Shape::Rectangle).setFill(kCinza).setColor(kCinza);
    report::TextItem &secao = gc.addText({1, 0.8, kLargura - 2, 4.5}, {});
    secao.setBold(true).setFontSize(9);
    std::vector<report::TextItem *> titulos;
    double x = 0;
    for (const Coluna &c : colunas) {
        // The remark column begins at 196 + 6 = 202; the extra 3 moves its text to 205 and narrows
        // it to 76, so it still ends at 281. The detail band repeats this sum to stay under its
        // titles.
        const double folga = qstrcmp(c.campo, "OBSERVACAO") == 0 ? 3 : 0;
        titulos.push_back(
            &gc.addText({x + folga, 7, c.largura - folga, 4}, {}).setBold(true).setAlignment(c.alinhamento));
        x += c.largura + 1;
    }
    gc.beforePrint = [this, &secao, titulos](report::Band &b) {
        // Only the list of changes has columns, so the other two sections hide the column titles,
        // which start at 7, and shrink the band to 6.5 to close the space.
        const int quebra = int(Q_Relatorio.field(QStringLiteral("QUEBRA")).asInteger());
        secao.setText(quebra == 1   ? tr("Histórico Alterações Materiais")
                      : quebra == 2 ? tr("Observações Proposta")
                                    : tr("Observações Fornecedor"));
        for (size_t i = 0; i < titulos.size(); ++i)
            titulos[i]->setText(tr(colunas[i].titulo)).setVisible(quebra == 1);
        b.setHeight(quebra == 1 ? 12 : 6.5);
    };

    report::Band &det = r.data().detail();
    det.setHeight(5);
    x = 0;
    for (const Coluna &c : colunas) {
        // The remark keeps a gap after the right-aligned new value.
        const double folga = qstrcmp(c.campo, "OBSERVACAO") == 0 ? 3 : 0;
        const QRectF onde{x + folga, 0.5, c.largura - folga, 4};
        // Material names and remarks may be longer than their column, so they wrap, even inside a
        // word that has no break.
        if (qstrcmp(c.campo, "OBSERVACAO") == 0 || qstrcmp(c.campo, "NOME_MATERIAL") == 0)
            det.addMemo(onde, QLatin1String(c.campo)).setWordWrap(true, QTextOption::WrapAtWordBoundaryOrAnywhere);
        else if (qstrcmp(c.campo, "DATA_ALTERACAO") == 0)
            det.addField(onde, QLatin1String(c.campo), QStringLiteral("dd/mm/yyyy hh:nn"));
        else
            det.addField(onde, QLatin1String(c.campo)).setAlignment(c.alinhamento);
        x += c.largura + 1;
    }
    // Sections 2 and 3 also bring a row each, but their text is printed by the group footer, so
    // the detail is hidden for them.
    det.beforePrint = [this](report::Band &b) {
        b.setVisible(Q_Relatorio.field(QStringLiteral("QUEBRA")).asInteger() == 1);
    };

    report::Band &gr = grupo.footer();
    gr.setHeight(7);
    // Runs across the full width, as an observation has no columns beside it. It prints one
    // OBSERVACAO per group, which is enough because sections 2 and 3 select a single participant.
    gr.addMemo({1, 0.5, kLargura - 2, 5}, QStringLiteral("OBSERVACAO"))
        .setWordWrap(true, QTextOption::WrapAtWordBoundaryOrAnywhere);
    gr.beforePrint = [this](report::Band &b) {
        b.setVisible(Q_Relatorio.field(QStringLiteral("QUEBRA")).asInteger() != 1);
    };

    report::Band &pe = r.pageFooter();
    pe.setHeight(8);
    pe.addLine({0, 0.5, kLargura, 1});
    pe.addText({0, 2, 90, 4}, QStringLiteral("VELTA - Sistemas Corporativos"));
    report::TextItem &emissao =
        pe.addSystem({120, 2, 70, 4}, report::SystemVariable::DateTime).setFormat(QStringLiteral("dd/mm/yyyy hh:nn"));
    // Right-aligned in the last 40 of the width, so the number ends at the margin.
    report::TextItem &pagina =
        pe.addSystem({kLargura - 40, 2, 40, 4}, report::SystemVariable::PageNumber).setAlignment(Qt::AlignRight);
    pe.beforePrint = [this, &emissao, &pagina](report::Band &) {
        emissao.setPrefix(tr("Emissão:") + QLatin1Char(' '));
        pagina.setPrefix(tr("Pag.:") + QLatin1Char(' '));
    };
}

void TF_CotacaoCompraObservacao::retranslateUi()
{
    TF_DetailGrid2::retranslateUi();
    traduz();
}

// Called after each opening of the log as well as on a change of language, since the captions
// travel with the grid's column list. The readOnly marks there match the field flags set in
// afterOpen.
void TF_CotacaoCompraObservacao::traduz()
{
    B_Print->setText(tr("&Imprime"));
    B_Print->setToolTip(tr("Imprime relatório de conferência"));
    GroupBox2->setTitle(tr("&Histórico Alterações Materiais"));
    GroupBox1->setTitle(tr("Observações &Proposta"));
    GroupBox3->setTitle(tr("Observações &Fornecedor"));
    DBGrid1->setDataSet(&Q_Historico,
                        {{.field = QStringLiteral("NOME_MATERIAL"), .caption = tr("Material"), .width = 220, .readOnly = true},
                         {.field = QStringLiteral("DATA_ALTERACAO"), .caption = tr("Data"), .width = 115,
                          .displayFormat = QStringLiteral("dd/mm/yyyy hh:nn"), .readOnly = true},
                         {.field = QStringLiteral("USUARIO"), .caption = tr("Usuário"), .width = 85, .readOnly = true},
                         {.field = QStringLiteral("NOME_CAMPO"), .caption = tr("Campo"), .width = 120, .readOnly = true},
                         {.field = QStringLiteral("VALOR_ANTERIOR"), .caption = tr("Valor Anterior"), .width = 90,
                          .readOnly = true},
                         {.field = QStringLiteral("VALOR_ATUAL"), .caption = tr("Valor Novo"), .width = 90,
                          .readOnly = true},
                         {.field = QStringLiteral("OBSERVACAO"), .caption = tr("Observações"), .width = 260}});
}
