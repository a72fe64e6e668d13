/*
 * Offers two lists of suppliers that can join a purchase process, the suggested ones and all the
 * rest, and hands the selected ones to the caller's insert function. Both lists follow the same
 * path: showEvent opens them the first time, pesquisa and ordena rewrite the query's text around
 * two marker comments, and abre binds the process and runs it. B_OKClick takes the selected rows,
 * passes each through verifica and then m_insere, and closes the dialog when none was refused.
 * Each Lista ties a query to its combos, text, button and grid, which lets montaLista and the
 * handlers serve either.
 */
#include "purchasing/quotation/U_CotacaoCompraDetalheParticipante.h"

#include "framework/print/U_Loading.h"
#include "framework/search/C_PesquisaGlobal2.h"
#include "library/Abort.h"
#include "library/Dialogs.h"
#include "library/ErrorGuard.h"
#include "library/Reordenacao.h"
#include "library/U_VELTA.h"
#include "ui/DataGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>

#include <algorithm>
#include <optional>
#include <QVBoxLayout>

namespace {

// The markers are plain SQL comments, ignored by the server, that tell Pesquisa and Ordena where
// the condition and the ordering go. A search replaces everything from kWhere up to kOrderBy, and
// a sort everything from kOrderBy on, so they have to stay in this order.
const QString kWhere = QStringLiteral("/* Clausula WHERE */");
const QString kOrderBy = QStringLiteral("/* Clausula ORDER BY */");

// Every supplier with its entity, not blocked and not yet taking part.
QString selecaoFornecedores(const QString &restricao)
{
    // The restriction is IN for the suggested list and NOT IN for the other, so one subselect
    // splits the suppliers in two: those registered for a requested material, or for the family
    // and group of one, and the rest. A supplier blocked or already in the process appears in
    // neither. The alias CNPJ holds digits only, for searching, while CNPJ_FORMATADO is what the
    // grid shows.
    return QStringLiteral(
               "SELECT F.codigo_fornecedor AS \"Fornecedor\", COALESCE(F.razao_social, ' ') AS \"Razão Social\",\n"
               "       COALESCE(F.nome_fantasia, ' ') AS \"Nome Fantasia\", velta.so_numero(F.cgc) AS \"CNPJ\",\n"
               "       substr(CASE WHEN F.tipo_pessoa = 'J' THEN velta.formata_cnpj(velta.so_numero(F.cgc))\n"
               "                   ELSE velta.formata_cpf(velta.so_numero(F.cgc)) END, 1, 20) AS CNPJ_FORMATADO\n"
               "  FROM velta_mat.fornecedor F\n"
               "  JOIN velta_ven.v_entidade E ON E.id_entidade = F.id_entidade\n"
               " WHERE velta_mat.situacao_fornecedor(F.codigo_fornecedor) <> 'B'\n"
               "   AND F.codigo_fornecedor NOT IN (SELECT CF.codigo_fornecedor\n"
               "                                     FROM velta_mat.cotacao_compra_fornecedor CF\n"
               "                                    WHERE CF.id_cotacao_compra = :id_cotacao_compra)\n"
               "   AND F.codigo_fornecedor %1 (\n"
               "       SELECT MF.codigo_fornecedor FROM velta_mat.material_fornecedor MF\n"
               "        WHERE MF.codigo_material IN (SELECT S.codigo_material FROM velta_mat.solicitacao_compra S\n"
               "                                      WHERE S.ano_processo = :ano_processo\n"
               "                                        AND S.numero_processo = :numero_processo)\n"
               "       UNION\n"
               "       SELECT GF.codigo_fornecedor FROM velta_mat.grupo_fornecedor GF\n"
               "         JOIN velta_mat.material M ON M.codigo_familia = GF.codigo_familia\n"
               "                                  AND M.codigo_grupo = GF.codigo_grupo\n"
               "        WHERE M.codigo_material IN (SELECT S.codigo_material FROM velta_mat.solicitacao_compra S\n"
               "                                     WHERE S.ano_processo = :ano_processo\n"
               "                                       AND S.numero_processo = :numero_processo))")
        .arg(restricao);
}

int ultimaLinha(const QStringList &linhas, const QString &marcador)
{
    for (int i = int(linhas.size()) - 1; i >= 0; --i)
        if (linhas[i].contains(marcador))
            return i;
    return -1;
}

// The columns the "all suppliers" search compares, by field box position.
const char *const kCamposTodos[] = {"CAST(F.CODIGO_FORNECEDOR AS varchar) ", "F.RAZAO_SOCIAL ",
                                    "F.NOME_FANTASIA ", "F.CGC "};

} // namespace

TF_CotacaoCompraDetalheParticipante::TF_CotacaoCompraDetalheParticipante(const Processo &processo,
                                                                         Insere insere, QWidget *parent)
    : TFilter(parent), Q_Sugerido(Database1()), Q_Todos(Database1()), m_processo(processo),
      m_insere(std::move(insere))
{
    setObjectName(QStringLiteral("F_CotacaoCompraDetalheParticipante"));
    Q_Sugerido.name = QStringLiteral("Q_Sugerido");
    // The suggested list is filtered outside the inner select, by its aliases, and so closes it
    // before the WHERE marker.
    Q_Sugerido.setSqlLines(QStringList{QStringLiteral("SELECT * FROM ("), selecaoFornecedores(QStringLiteral("IN")),
                                       QStringLiteral(") X"), kWhere, kOrderBy});
    Q_Todos.name = QStringLiteral("Q_Todos");
    // Here the marker sits inside the inner select, where the F columns can be compared directly.
    // The closing line after it falls in the range a search replaces, so every condition for this
    // list must bring its own ") X".
    Q_Todos.setSqlLines(QStringList{QStringLiteral("SELECT * FROM ("), selecaoFornecedores(QStringLiteral("NOT IN")),
                                    kWhere, QStringLiteral(") X"), kOrderBy});

    auto *pilha = new QVBoxLayout(clientArea());
    // The queries are assigned before montaLista, which binds each grid to its list's query.
    m_sugeridos.query = &Q_Sugerido;
    m_todos.query = &Q_Todos;
    pilha->addWidget(montaLista(m_sugeridos, "GroupBox1", "DBGrid1", "ComboBox1", "ComboBox2", "Word_Search1",
                                "B_PesquisaSugerido"));
    pilha->addWidget(montaLista(m_todos, "GroupBox2", "DBGrid2", "ComboBox3", "ComboBox4", "Word_Search2",
                                "B_PesquisaTodos"));
    connect(m_sugeridos.botao, &QPushButton::clicked, this,
            velta::guard(this, [this](auto &&...) { B_PesquisaSugeridoClick(); }));
    connect(m_todos.botao, &QPushButton::clicked, this,
            velta::guard(this, [this](auto &&...) { B_PesquisaTodosClick(); }));
    resize(760, 560);
    traduz();
}

TF_CotacaoCompraDetalheParticipante::~TF_CotacaoCompraDetalheParticipante() = default;

QGroupBox *TF_CotacaoCompraDetalheParticipante::montaLista(Lista &lista, const char *grupo, const char *grade,
                                                           const char *campo, const char *operador,
                                                           const char *texto, const char *botao)
{
    auto *caixa = new QGroupBox(clientArea());
    caixa->setObjectName(QLatin1String(grupo));
    auto *coluna = new QVBoxLayout(caixa);
    auto *barra = new QHBoxLayout;
    lista.campo = new QComboBox(caixa);
    lista.campo->setObjectName(QLatin1String(campo));
    lista.operador = new QComboBox(caixa);
    lista.operador->setObjectName(QLatin1String(operador));
    lista.texto = new QLineEdit(caixa);
    lista.texto->setObjectName(QLatin1String(texto));
    // setText does not emit textEdited, so the correction does not call this again; it does send
    // the cursor to the end, and the saved position puts it back where the user was typing.
    connect(lista.texto, &QLineEdit::textEdited, lista.texto, [t = lista.texto](const QString &s) {
        if (s != s.toUpper()) {
            const int cursor = t->cursorPosition();
            t->setText(s.toUpper());
            t->setCursorPosition(cursor);
        }
    });
    lista.botao = new QPushButton(caixa);
    lista.botao->setObjectName(QLatin1String(botao));
    lista.botao->setAutoDefault(false);
    // Enter in the text presses the list's button.
    connect(lista.texto, &QLineEdit::returnPressed, lista.botao, &QPushButton::click);
    barra->addWidget(lista.campo);
    barra->addWidget(lista.operador);
    barra->addWidget(lista.texto, 1);
    barra->addWidget(lista.botao);
    coluna->addLayout(barra);
    lista.grade = new ui::DataGrid(caixa);
    lista.grade->setObjectName(QLatin1String(grade));
    mostraColunas(lista);
    lista.grade->setReadOnly(true);
    lista.grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    lista.grade->setSelectionMode(QAbstractItemView::ExtendedSelection);
    connect(lista.grade, &ui::DataGrid::titleClicked, this,
            velta::guard(this, [this, l = &lista](int, const QString &campo) { ordena(*l, campo); }));
    connect(lista.grade, &QAbstractItemView::doubleClicked, this,
            velta::guard(this, [this](auto &&...) { B_OKClick(); }));
    coluna->addWidget(lista.grade, 1);
    return caixa;
}

void TF_CotacaoCompraDetalheParticipante::showEvent(QShowEvent *event)
{
    TFilter::showEvent(event);
    // Only the first show fills the lists; showing the dialog again keeps the search, order and
    // rows it had.
    if (Q_Sugerido.active())
        return;
    velta::runGuarded(this, [this] {
        for (Lista *l : {&m_sugeridos, &m_todos}) {
            l->campo->setCurrentIndex(1);    // "Razão Social"
            l->operador->setCurrentIndex(0); // "Contendo"
            abre(*l->query);
        }
    });
}

void TF_CotacaoCompraDetalheParticipante::abre(db::Query &q)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto volta = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    // The three process parameters are bound on each opening, since the callers may have replaced
    // the statement just before; pParametro, where there is one, is theirs to set.
    q.close();
    q.param(QStringLiteral("ano_processo")).setValue(m_processo.ano);
    q.param(QStringLiteral("numero_processo")).setValue(m_processo.numero);
    q.param(QStringLiteral("id_cotacao_compra")).setValue(m_processo.idCotacao);
    q.open();
}

QStringList TF_CotacaoCompraDetalheParticipante::Pesquisa(QStringList linhas, const QString &condicao)
{
    int w = ultimaLinha(linhas, kWhere);
    const int o = ultimaLinha(linhas, kOrderBy);
    if (w < 0)
        w = o < 0 ? int(linhas.size()) : o;
    else if (o > w)
        linhas.erase(linhas.begin() + w, linhas.begin() + o);
    linhas.insert(w, kWhere);
    linhas.insert(w + 1, condicao);
    return linhas;
}

// Drops the old ordering together with its marker and writes both again at the end, so sorts
// replace each other instead of piling up. The lines before the marker, the current condition
// among them, stay as they are.
QStringList TF_CotacaoCompraDetalheParticipante::Ordena(QStringList linhas, const QString &campo)
{
    const int o = ultimaLinha(linhas, kOrderBy);
    if (o >= 0)
        linhas.erase(linhas.begin() + o, linhas.end());
    linhas << kOrderBy << QStringLiteral("ORDER BY ") + velta::CampoCitado(campo);
    return linhas;
}

// The index is the position in the operator combo, so the order here has to match the items in
// traduz: 0 to 2 are the LIKE forms, 3 gives "=" and 8 gives "<>". The clamp keeps other values
// inside the table, -1 ending up as "=".
QString TF_CotacaoCompraDetalheParticipante::Predicado(int operador)
{
    switch (operador) {
    case 0:
        return QStringLiteral("LIKE ('%'|| :pParametro ||'%')");
    case 1:
        return QStringLiteral("LIKE ( :pParametro ||'%')");
    case 2:
        return QStringLiteral("LIKE ('%'|| :pParametro )");
    default: {
        static const char *const comparacoes[] = {"=", "<", "<=", ">", ">=", "<>"};
        return QLatin1String(comparacoes[std::clamp(operador - 3, 0, 5)]) + QStringLiteral(" :pParametro");
    }
    }
}

void TF_CotacaoCompraDetalheParticipante::B_PesquisaSugeridoClick()
{
    pesquisa(m_sugeridos, true);
}

void TF_CotacaoCompraDetalheParticipante::B_PesquisaTodosClick()
{
    pesquisa(m_todos, false);
}

void TF_CotacaoCompraDetalheParticipante::pesquisa(Lista &lista, bool sugeridos)
{
    // Same order as the field combo and kCamposTodos; these are the aliases of the inner select
    // and have to match them letter for letter.
    static const char *const colunas[] = {"Fornecedor", "Razão Social", "Nome Fantasia", "CNPJ"};
    const int campo = std::clamp(lista.campo->currentIndex(), 0, 3);
    const int operador = lista.operador->currentIndex();
    QString texto = lista.texto->text().toUpper();
    // The number may be typed with its punctuation: "12.345/0001" is searched as "123450001".
    if (campo == 3)
        texto.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    // The supplier code compared with "=", "<" ... is a number: "> 9" takes 10.
    const bool numero = campo == 0 && operador >= 3;
    std::optional<QString> codigo;
    // codigo is filled only when a number is needed and something was typed. A refused text aborts
    // before the query is closed, so the rows shown stay as they were.
    if (numero && !texto.trimmed().isEmpty() && !(codigo = velta::pesquisa::numeroDigitado(texto))) {
        velta::showError(velta::pesquisa::naoENumero(texto), this);
        lista.texto->setFocus();
        velta::abortAction();
    }
    const QString predicado = Predicado(operador);
    // The field and the operator come from fixed lists; the text is always bound.
    const QString coluna = sugeridos ? (numero ? QStringLiteral("\"Fornecedor\" ")
                                               : QStringLiteral("UPPER(CAST(\"%1\" AS varchar)) ")
                                                     .arg(QString::fromUtf8(colunas[campo])))
                                     : QLatin1String(numero ? "F.CODIGO_FORNECEDOR " : kCamposTodos[campo]);
    // For "Razão Social" and "Contendo" the suggested list gets WHERE UPPER(CAST("Razão Social" AS
    // varchar)) LIKE ('%'|| :pParametro ||'%'). The other list already has a WHERE in its inner
    // select, so its condition goes on with AND: the code and ">" give AND F.CODIGO_FORNECEDOR >
    // :pParametro) X.
    const QString condicao =
        sugeridos ? QStringLiteral("WHERE ") + coluna + predicado
                  : QStringLiteral("AND ") + coluna + predicado +
                        QStringLiteral(") X"); // closes the inner select, which PostgreSQL wants named
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto volta = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    db::Query &q = *lista.query;
    q.close();
    q.setSqlLines(Pesquisa(q.sql(), condicao));
    db::Param &parametro = q.param(QStringLiteral("pParametro"));
    if (numero) {
        parametro.setType(db::FieldType::Float);
        // A blank code is bound as null, and a comparison with null is true for no row, so the
        // list comes back empty.
        parametro.setValue(codigo ? QVariant(*codigo) : QVariant());
    } else {
        parametro.setAsString(texto);
    }
    abre(q);
}

void TF_CotacaoCompraDetalheParticipante::ordena(Lista &lista, const QString &campo)
{
    db::Query &q = *lista.query;
    const db::Param *achado = q.params().find(QStringLiteral("pParametro"));
    // Value and type are copied before the statement is replaced, then bound again, so that
    // sorting keeps the search in force. After the replacement achado is only tested, never read
    // through.
    const QVariant parametro = achado ? achado->value() : QVariant();
    const db::FieldType tipo = achado ? achado->type() : db::FieldType::Unknown;
    // As the statement names it: an alias the server folded to lower case must be written so.
    const QString nome = velta::NomeCampoReal(q, campo);
    q.close();
    q.setSqlLines(Ordena(q.sql(), nome));
    if (achado) {
        db::Param &p = q.param(QStringLiteral("pParametro"));
        p.setType(tipo);
        p.setValue(parametro);
    }
    abre(q);
}

// Stops the inclusion with a message if the supplier's entity is inactive or, for a process under
// the BRC rule with traced items, if its homologation does not cover the materials. B_OKClick
// calls it before each insert and relies on a refusal leaving through abortAction, since nothing
// is returned to test.
void TF_CotacaoCompraDetalheParticipante::verifica(const QVariant &codigoFornecedor, const QString &razaoSocial)
{
    const QVariant entidade = BuscaValor(QStringLiteral("VELTA_MAT.FORNECEDOR"), QStringLiteral("ID_ENTIDADE"),
                                         QStringLiteral("CODIGO_FORNECEDOR"), codigoFornecedor);
    if (EntidadeAtiva(entidade.toDouble()) == 0) {
        velta::showError(tr("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de "
                            "Entidades! "),
                         this);
        velta::abortAction();
    }
    if (!m_processo.normativaBRC || m_processo.itensRastreados <= 0)
        return;
    db::Params p;
    p[QStringLiteral("codigo_fornecedor")].setValue(codigoFornecedor);
    // The result is the homologation's id, used below to look up the material types it covers;
    // COALESCE makes a supplier without one 0, which the test refuses.
    const int homologacao =
        Database1()
            .scalar(QStringLiteral("SELECT COALESCE(velta_mat.homologacao_brc_vigente(:codigo_fornecedor), 0)"), p)
            .toInt();
    if (homologacao < 1) {
        velta::showError(tr("ATENÇÃO! O Fornecedor não possui homologação BRC vigente. Por favor verifique."), this);
        velta::abortAction();
    }
    // The first traced material of the process whose type the homologation does not cover.
    db::Query tipo(Database1());
    // If the process has materials of types 2 and 5 and the homologation covers only 2, the row
    // returned is type 5 and the message names it; no row means nothing is left uncovered.
    // Materials without a type above 0 are not checked.
    tipo.setSql(QStringLiteral(
        "SELECT M.id_tipo_material_brc, T.descricao\n"
        "  FROM velta_mat.material M\n"
        "  JOIN velta_mat.brc_tipo_material T ON T.id_tipo_material_brc = M.id_tipo_material_brc\n"
        " WHERE M.codigo_material IN (SELECT S.codigo_material FROM velta_mat.solicitacao_compra S\n"
        "                              WHERE S.ano_processo = :ano_processo AND S.numero_processo = :numero_processo)\n"
        "   AND M.id_tipo_material_brc > 0\n"
        "   AND NOT EXISTS (SELECT 1 FROM velta_mat.brc_homolog_fornec_material HM\n"
        "                    WHERE HM.id_homolog_fornecedor = :id_homolog_fornecedor\n"
        "                      AND HM.id_tipo_material_brc = M.id_tipo_material_brc\n"
        "                      AND HM.id_homolog_fornec_material > 0)\n"
        " ORDER BY M.nome, M.codigo_material\n"
        " LIMIT 1"));
    tipo.param(QStringLiteral("ano_processo")).setValue(m_processo.ano);
    tipo.param(QStringLiteral("numero_processo")).setValue(m_processo.numero);
    tipo.param(QStringLiteral("id_homolog_fornecedor")).setValue(homologacao);
    tipo.open();
    if (!tipo.isEmpty()) {
        velta::showError(tr("ATENÇÃO! O Tipo de Material %1 - %2 não está homologado para o fornecedor %3 - %4. Por "
                            "favor verifique.")
                             .arg(tipo.field(0).asString(), tipo.field(1).asString(), codigoFornecedor.toString(),
                                  razaoSocial),
                         this);
        velta::abortAction();
    }
}

void TF_CotacaoCompraDetalheParticipante::B_OKClick()
{
    // The suggested list is used only while its grid has the focus; with the focus anywhere else
    // the selection is read from the other list.
    Lista &lista = focusWidget() == m_sugeridos.grade ? m_sugeridos : m_todos;
    QList<int> linhas;
    for (const QModelIndex &i : lista.grade->selectionModel()->selectedRows())
        linhas << i.row();
    // The selection model gives rows in no promised order; sorted, they are checked and inserted
    // as listed on the screen.
    std::sort(linhas.begin(), linhas.end());
    if (linhas.isEmpty()) {
        velta::showError(tr("Selecione pelo menos um Fornecedor"), this);
        velta::abortAction();
    }
    db::Query &q = *lista.query;
    const int codigo = q.field(QStringLiteral("Fornecedor")).index();
    const int razao = q.field(QStringLiteral("Razão Social")).index();
    lista.grade->setUpdatesEnabled(false);
    const auto volta = qScopeGuard([g = lista.grade] { g->setUpdatesEnabled(true); });
    TF_Loading loading;
    loading.ExecutaLoading(this, tr("Adicionando fornecedor(es). Por favor aguarde..."), 170, Qt::black);
    // A refusal or an error stops here; those included before it stay.
    for (int linha : linhas) {
        const QVariant fornecedor = q.valueAt(linha, codigo);
        verifica(fornecedor, q.valueAt(linha, razao).toString());
        m_insere(fornecedor);
    }
    accept();
}

void TF_CotacaoCompraDetalheParticipante::retranslateUi()
{
    TFilter::retranslateUi();
    traduz();
}

// The grid's columns with their captions in the user's language.
void TF_CotacaoCompraDetalheParticipante::mostraColunas(Lista &lista)
{
    lista.grade->setDataSet(lista.query,
                            {{.field = QStringLiteral("Fornecedor"), .caption = tr("Fornecedor"), .width = 80},
                             {.field = QStringLiteral("Razão Social"), .caption = tr("Razão Social"), .width = 260},
                             {.field = QStringLiteral("Nome Fantasia"), .caption = tr("Nome Fantasia"), .width = 180},
                             {.field = QStringLiteral("CNPJ_FORMATADO"),
                              .caption = tr("CPF/CNPJ"),
                              .width = 150}});
}

void TF_CotacaoCompraDetalheParticipante::traduz()
{
    setWindowTitle(tr("Adiciona Participante na Cotação de Compra"));
    findChild<QGroupBox *>(QStringLiteral("GroupBox1"))->setTitle(tr("Sugeridos"));
    findChild<QGroupBox *>(QStringLiteral("GroupBox2"))->setTitle(tr("Todos"));
    m_sugeridos.botao->setText(tr("&Pesquisar"));
    m_todos.botao->setText(tr("P&esquisar"));
    for (Lista *l : {&m_sugeridos, &m_todos}) {
        if (l->grade)
            mostraColunas(*l);
        // clear resets the current index, so the choices are saved first and put back after the
        // translated items are added. On the call from the constructor the combos are still empty
        // and -1 becomes 0.
        const int campo = std::max(l->campo->currentIndex(), 0), operador = std::max(l->operador->currentIndex(), 0);
        l->campo->clear();
        l->campo->addItems({tr("Fornecedor"), tr("Razão Social"), tr("Nome Fantasia"), tr("CNPJ")});
        l->campo->setCurrentIndex(campo);
        l->operador->clear();
        l->operador->addItems({tr("Contendo"), tr("Iniciado"), tr("Finalizado"), QStringLiteral("="),
                               QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"), QStringLiteral(">="),
                               QStringLiteral("<>")});
        l->operador->setCurrentIndex(operador);
    }
}
