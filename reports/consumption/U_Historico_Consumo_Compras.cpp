/*
 * Finds purchase requests and passes the selected ones to the consumption history report. A search
 * by filters and a search by exact keys put different conditions into the same statement and fill
 * the same query, which the grid shows. Selecionadas turns the marked grid rows into keys, and
 * preview and print each hand those to a new report. VisualizaHistoricoConsumo runs the same path
 * on a form it does not show: search, select all, click preview.
 */
#include "reports/consumption/U_Historico_Consumo_Compras.h"

#include "reports/consumption/HistoricoConsumo.h"
#include "reports/consumption/U_Rel_Historico_Consumo_Compras.h"

#include "framework/forms/ToolBar.h"
#include "library/Abort.h"
#include "library/Dialogs.h"
#include "library/ErrorGuard.h"
#include "library/U_VELTA.h"
#include "db/db.h"
#include "ui/DataGrid.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The requests of the period, material, company and request range that the
// user may see. The range compares year and number as a pair.
const char *const kSqlSolicitacao = R"SQL(SELECT S.ANO_SOLICITACAO, S.NUMERO_SOLICITACAO, S.CODIGO_EMPRESA, S.CODIGO_MATERIAL,
       substr(M.NOME, 1, 40) MATERIAL, S.DATA,
       (S.ANO_SOLICITACAO::text || S.NUMERO_SOLICITACAO::text)::numeric SEQUENCIAL_SOLICITACAO
  FROM VELTA_MAT.SOLICITACAO_COMPRA S
  JOIN VELTA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = S.CODIGO_MATERIAL
 WHERE VELTA.PERMISSAO_EMPRESA(S.CODIGO_EMPRESA) = 1
/*FILTRO*/
 ORDER BY S.CODIGO_EMPRESA, S.ANO_SOLICITACAO, S.NUMERO_SOLICITACAO, S.CODIGO_MATERIAL, M.NOME, S.DATA)SQL";

// The row comparison goes by year first and by number only within the same year. From 2023/50 to
// 2024/10 it takes in 2023/900 and 2024/3 but not 2024/11. Material and company are left
// unrestricted by 0.
const char *const kFiltroPeriodo = R"SQL(   AND S.DATA::date BETWEEN :DATA_INICIAL AND :DATA_FINAL
   AND (CAST(:CODIGO_MATERIAL AS numeric) = 0 OR S.CODIGO_MATERIAL = :CODIGO_MATERIAL)
   AND (S.ANO_SOLICITACAO, S.NUMERO_SOLICITACAO) >= (:ANO_INICIAL, :NUMERO_INICIAL)
   AND (S.ANO_SOLICITACAO, S.NUMERO_SOLICITACAO) <= (:ANO_FINAL, :NUMERO_FINAL)
   AND (CAST(:CODIGO_EMPRESA AS numeric) = 0 OR S.CODIGO_EMPRESA = :CODIGO_EMPRESA))SQL";

// unnest pairs the two arrays by position, so the first year belongs to the first number.
// Comparing the lists separately would also match mixed pairs.
const char *const kFiltroChaves = R"SQL(   AND (S.ANO_SOLICITACAO, S.NUMERO_SOLICITACAO) IN (
         SELECT * FROM unnest(CAST(:ANOS AS numeric[]), CAST(:NUMEROS AS numeric[]))))SQL";

// Either filter starts with AND, as it lands behind the permission condition and before ORDER BY.
// The permission check thus holds for both searches.
QString sqlCom(const char *filtro)
{
    return QString::fromUtf8(kSqlSolicitacao)
        .replace(QStringLiteral("/*FILTRO*/"), QString::fromUtf8(filtro));
}

// Writes a PostgreSQL array literal: 2023 and 2024 become {2023,2024}. An empty list gives {},
// which matches no row.
QString arranjo(const QList<int> &valores)
{
    QStringList textos;
    for (int v : valores)
        textos << QString::number(v);
    return QLatin1Char('{') + textos.join(QLatin1Char(',')) + QLatin1Char('}');
}

// A date field's date; invalid when empty or not a date.
QDate dataDe(const QLineEdit *edit)
{
    // With the input mask an untouched field still returns its separators, "//", which does not
    // parse and so counts as an invalid date.
    return QDate::fromString(edit->text(), QStringLiteral("dd/MM/yyyy"));
}

// A code or key field as a whole number; the default when empty. Text that
// is not a whole number is refused.
db::Decimal numeroDe(const QLineEdit *edit, qint64 padrao)
{
    const QString texto = edit->text().trimmed();
    if (texto.isEmpty())
        return db::Decimal(padrao);
    // Signs of trouble are text left over, as in "12a", a number too large for 64 bits, and a
    // negative value; each raises an error naming the text.
    bool ok = false;
    const qint64 valor = texto.toLongLong(&ok);
    if (!ok || valor < 0)
        throw velta::Error(QCoreApplication::translate("TF_Historico_Consumo_Compras", "\"%1\" não é um número válido.")
                               .arg(texto));
    return db::Decimal(valor);
}

} // namespace

// Builds the form with its query still without a statement; the two searches supply it. The grid
// is bound to the query once and shows whichever search was opened last.
TF_Historico_Consumo_Compras::TF_Historico_Consumo_Compras(QWidget *parent)
    : TF_Print_Form(parent)
    , Q_Solicitacao(std::make_unique<db::Query>(Database1()))
{
    setObjectName(QStringLiteral("F_Historico_Consumo_Compras"));
    Q_Solicitacao->name = QStringLiteral("Q_Solicitacao");

    auto *grade = new QGridLayout;
    auto edit = [this](const char *nome) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nome));
        return e;
    };
    DateEdit1 = edit("DateEdit1");
    DateEdit2 = edit("DateEdit2");
    for (QLineEdit *d : {DateEdit1, DateEdit2})
        d->setInputMask(QStringLiteral("99/99/9999"));
    Edit1 = edit("Edit1");
    Edit2 = edit("Edit2");
    Edit_Ano_Sol_Inicial = edit("Edit_Ano_Sol_Inicial");
    Edit_Ano_Sol_Final = edit("Edit_Ano_Sol_Final");
    Edit_Numero_Sol_Inicial = edit("Edit_Numero_Sol_Inicial");
    Edit_Numero_Sol_Final = edit("Edit_Numero_Sol_Final");
    SpeedButton2 = new QToolButton(this);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    Button1 = new QPushButton(this);
    Button1->setObjectName(QStringLiteral("Button1"));
    // There is nothing to select until a search has opened the query, so both searches enable the
    // button afterwards.
    Button1->setEnabled(false);
    DBGrid1 = new ui::DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setReadOnly(true);
    // In this mode a click toggles a row and leaves the others selected, so several requests can
    // be gathered without modifier keys. Selecting whole rows is what lets Selecionadas ask for
    // isRowSelected.
    DBGrid1->setSelectionMode(QAbstractItemView::MultiSelection);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setDataSet(Q_Solicitacao.get());

    grade->addWidget(DateEdit1, 0, 0);
    grade->addWidget(DateEdit2, 0, 1);
    grade->addWidget(Edit1, 1, 0);
    grade->addWidget(Edit2, 1, 1);
    grade->addWidget(Edit_Ano_Sol_Inicial, 2, 0);
    grade->addWidget(Edit_Numero_Sol_Inicial, 2, 1);
    grade->addWidget(Edit_Ano_Sol_Final, 3, 0);
    grade->addWidget(Edit_Numero_Sol_Final, 3, 1);
    grade->addWidget(SpeedButton2, 4, 0);
    grade->addWidget(Button1, 4, 1);
    auto *coluna = new QVBoxLayout(clientArea());
    coluna->addLayout(grade);
    coluna->addWidget(DBGrid1, 1);

    // The slots take whatever arguments the signal carries and drop them, as clicked passes a
    // checked state that the handlers have no use for.
    connect(SpeedButton2, &QToolButton::clicked, this, velta::guard(this, [this](auto &&...) { SpeedButton2Click(); }));
    connect(Button1, &QPushButton::clicked, this, velta::guard(this, [this](auto &&...) { Button1Click(); }));
    // The form's preview and print actions are supplied as callbacks, which is how the click in
    // VisualizaHistoricoConsumo arrives at B_VisualizaClick.
    EventoVisualizaFilho = [this] { B_VisualizaClick(); };
    EventoImprimeFilho = [this] { B_ImprimeClick(); };
    traduz();
}

TF_Historico_Consumo_Compras::~TF_Historico_Consumo_Compras() = default;

void TF_Historico_Consumo_Compras::traduz()
{
    setWindowTitle(tr("Consulta e Impressão de Solicitações de Compra"));
    Button1->setText(tr("Selecionar tudo ..."));
}

// Checks the dates before it touches the query, so a refused date leaves the previous result in
// the grid. Both dates are required; the other filters may stay empty.
void TF_Historico_Consumo_Compras::SpeedButton2Click()
{
    const QDate inicial = dataDe(DateEdit1);
    const QDate final = dataDe(DateEdit2);
    if (!inicial.isValid() || !final.isValid()) {
        velta::showError(tr("Data Inicial ou Data Final não pode ser nula !"), this);
        DateEdit1->setFocus();
        // There is no return after this call: the code below relies on abortAction leaving the
        // method.
        velta::abortAction();
    }
    // Equal dates pass, which searches a single day; the statement compares whole dates and
    // includes both ends.
    if (final < inicial) {
        velta::showError(tr("Data Inicial não pode ser maior que Data Final !"), this);
        DateEdit1->setFocus();
        velta::abortAction();
    }
    // The statement goes in before the values, because the key search uses other parameters on
    // this same query.
    Q_Solicitacao->setSql(sqlCom(kFiltroPeriodo));
    Q_Solicitacao->param(QStringLiteral("DATA_INICIAL")).setAsDate(inicial);
    Q_Solicitacao->param(QStringLiteral("DATA_FINAL")).setAsDate(final);
    Q_Solicitacao->param(QStringLiteral("CODIGO_MATERIAL")).setAsDecimal(numeroDe(Edit1, 0));
    Q_Solicitacao->param(QStringLiteral("CODIGO_EMPRESA")).setAsDecimal(numeroDe(Edit2, 0));
    // Without a bound the range is open on that side.
    Q_Solicitacao->param(QStringLiteral("ANO_INICIAL")).setAsDecimal(numeroDe(Edit_Ano_Sol_Inicial, 0));
    Q_Solicitacao->param(QStringLiteral("NUMERO_INICIAL")).setAsDecimal(numeroDe(Edit_Numero_Sol_Inicial, 0));
    Q_Solicitacao->param(QStringLiteral("ANO_FINAL")).setAsDecimal(numeroDe(Edit_Ano_Sol_Final, 9999));
    // An empty final number stands for the highest one. A final year of 2024 alone therefore
    // includes all requests of 2024, and with both fields empty the year 9999 leaves the end open.
    Q_Solicitacao->param(QStringLiteral("NUMERO_FINAL"))
        .setAsDecimal(Edit_Numero_Sol_Final->text().trimmed().isEmpty() ? db::Decimal(qint64(999999999999999999LL))
                                                                       : numeroDe(Edit_Numero_Sol_Final, 0));
    Q_Solicitacao->open();
    Button1->setEnabled(true);
}

// Fills the two lists in one loop so that equal positions describe the same request, as the paired
// arrays need. Requests of companies closed to the user are still left out, so the result can be
// empty for a filled list.
void TF_Historico_Consumo_Compras::BuscaSolicitacoes(const QList<ChaveSolicitacao> &solicitacoes)
{
    QList<int> anos, numeros;
    for (const ChaveSolicitacao &c : solicitacoes) {
        anos << c.ano;
        numeros << c.numero;
    }
    Q_Solicitacao->setSql(sqlCom(kFiltroChaves));
    Q_Solicitacao->param(QStringLiteral("ANOS")).setAsString(arranjo(anos));
    Q_Solicitacao->param(QStringLiteral("NUMEROS")).setAsString(arranjo(numeros));
    Q_Solicitacao->open();
    Button1->setEnabled(true);
}

void TF_Historico_Consumo_Compras::Button1Click()
{
    DBGrid1->selectAll();
}

// Treats grid row n as record n of the query and reads the keys by row index, with no step that
// moves the current record. An unopened query gives an empty list, since it has no columns to look
// up.
QList<ChaveSolicitacao> TF_Historico_Consumo_Compras::Selecionadas() const
{
    QList<ChaveSolicitacao> chaves;
    if (!Q_Solicitacao->active())
        return chaves;
    const QItemSelectionModel *selecao = DBGrid1->selectionModel();
    const int ano = Q_Solicitacao->field(QStringLiteral("ANO_SOLICITACAO")).index();
    const int numero = Q_Solicitacao->field(QStringLiteral("NUMERO_SOLICITACAO")).index();
    for (int linha = 0; linha < Q_Solicitacao->recordCount(); ++linha)
        if (selecao->isRowSelected(linha))
            chaves.append({Q_Solicitacao->valueAt(linha, ano).toInt(), Q_Solicitacao->valueAt(linha, numero).toInt()});
    return chaves;
}

// The report lives on the stack, so Preview has to be finished with it when it returns. Abre comes
// first because it loads the rows that the pages are made from.
void TF_Historico_Consumo_Compras::B_VisualizaClick()
{
    const QList<ChaveSolicitacao> chaves = Selecionadas();
    if (chaves.isEmpty()) {
        velta::showError(tr("É necessário selecionar as solicitações !"), this);
        velta::abortAction();
    }
    TF_Rel_Historico_Consumo_Compras relatorio;
    relatorio.Abre(chaves);
    relatorio.Preview(this);
}

// Takes the same steps as the preview, but a report of its own is sent to the printer.
void TF_Historico_Consumo_Compras::B_ImprimeClick()
{
    const QList<ChaveSolicitacao> chaves = Selecionadas();
    if (chaves.isEmpty()) {
        velta::showError(tr("É necessário selecionar as solicitações !"), this);
        velta::abortAction();
    }
    TF_Rel_Historico_Consumo_Compras relatorio;
    relatorio.Abre(chaves);
    relatorio.Print(this);
}

int VisualizaHistoricoConsumo(const QList<ChaveSolicitacao> &solicitacoes, QWidget *parent)
{
    // The form exists only for this call and is destroyed on return, after the click has run its
    // handler.
    TF_Historico_Consumo_Compras driver(parent);
    driver.BuscaSolicitacoes(solicitacoes);
    driver.Button1Click();
    // Counted right after the search and before the preview runs, so the result reflects the
    // search alone. With no rows the click is skipped, as it would only raise the message about an
    // empty selection.
    const int encontradas = driver.Q_Solicitacao->recordCount();
    if (encontradas > 0)
        driver.B_Visualiza->click();
    return encontradas;
}
