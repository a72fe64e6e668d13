/*
 * Filters a query through rows of connector, field, operator and up to two values instead of free
 * text. The rows live in Q_Criterio, a cached query; CtrlGridCriterio paints them and lays one set
 * of editors over the current row, while carregaEditores and grava carry data between the two.
 * After OK, aplica has montaCriterio turn the rows into SQL lines and parameters, tries the result
 * on QryTeste and then replaces the caller's statement and reopens its query. Marker comments in
 * the SQL show where an earlier where begins, so that a new filter replaces it instead of adding
 * to it.
 */
#include "framework/filter/C_FiltroGlobal2.h"

#include "library/Abort.h"
#include "framework/filter/C_Filter.h"
#include "library/Dialogs.h"
#include "library/ErrorGuard.h"
#include "library/Reordenacao.h"
#include "framework/forms/ToolBar.h"
#include "library/U_VELTA.h"
#include "db/db.h"

#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace velta::filtro {

namespace {

// The markers are both written to and searched for in statements, so a changed text would no
// longer match SQL that already carries the old one.
const QString marcaWhere = QStringLiteral("/* Clausula WHERE */");
const QString marcaOrderBy = QStringLiteral("/* Clausula ORDER BY */");

// Index of the last line holding the marker; a marker on the first line counts as absent.
qsizetype ultimaCom(const QStringList &linhas, const QString &marca)
{
    for (qsizetype i = linhas.size() - 1; i > 0; --i)
        if (linhas[i].contains(marca))
            return i;
    return -1;
}

// Pairs the operator name stored in a row with its SQL. The three LIKE names differ in where the
// percent sign goes, which montaCriterio decides.
struct Operador {
    const char *nome, *sql;
};
// Holds the same names as Operadores(), which feeds the combo box. Change both together: a name
// offered there but absent here is refused as unknown.
const Operador operadores[] = {
    {"ENTRE", "BETWEEN"},  {"INICIADO", "LIKE"}, {"FINALIZADO", "LIKE"}, {"CONTENDO", "LIKE"},
    {"IGUAL", "="},        {"MAIOR", ">"},       {"MAIOR IGUAL", ">="},  {"MENOR", "<"},
    {"MENOR IGUAL", "<="}, {"DIFERENTE", "<>"},  {"NULO", "IS NULL"},    {"DENTRO", "IN"},
};

bool ehData(db::FieldType t)
{
    return t == db::FieldType::Date || t == db::FieldType::DateTime;
}
bool ehTexto(db::FieldType t)
{
    // A column of unknown type is treated as text, so its value is bound as a string.
    return t == db::FieldType::String || t == db::FieldType::Unknown;
}

// One element of a "DENTRO" list: blanks and enclosing single quotes go.
QString elementoDaLista(const QString &texto)
{
    QString e = texto.trimmed();
    // The size check keeps a lone quote from counting as both the opening and the closing one.
    // Blanks inside the quotes go too: "' SP '" gives "SP".
    if (e.size() >= 2 && e.startsWith(QLatin1Char('\'')) && e.endsWith(QLatin1Char('\'')))
        e = e.mid(1, e.size() - 2).trimmed();
    return e;
}

// Converts values while a criterion is built and stores them in it. It keeps a reference to that
// criterion, so it must not outlive it.
class Montagem {
public:
    Montagem(CriterioMontado &m, const QString &prefixo) : m_m(m), m_prefixo(prefixo) {}

    // The placeholder of one value, converted for the column.
    QString valor(const QString &texto, db::FieldType tipo, bool like)
    {
        // An invalid QVariant is what gets bound when nothing is assigned below, as for an empty
        // text.
        QVariant v;
        db::FieldType tipoValor = tipo;
        if (like || ehTexto(tipo)) {
            // A pattern holds percent signs, so it is bound as text even when the column is a
            // number or a date.
            tipoValor = db::FieldType::String;
            if (!texto.isEmpty()) // an empty text is no value, as on the original server
                v = texto;
        } else if (ehData(tipo)) {
            const QDate d = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
            // The first bad date is kept and building goes on. An empty text is stored as one
            // blank, because aplica takes a non-empty dataInvalida as the sign of an error.
            if (!d.isValid() && m_m.dataInvalida.isEmpty())
                m_m.dataInvalida = texto.isEmpty() ? QStringLiteral(" ") : texto;
            // A date-time column gets a plain date as well, since the typed value has no time
            // part.
            tipoValor = db::FieldType::Date;
            v = d;
        } else {
            // The column's own type: the server refuses what does not convert.
            v = texto;
        }
        // Numbered by the values stored so far: with two in the list, the next becomes the prefix
        // plus 3. The name must be made before the append.
        const QString nome = m_prefixo + QString::number(m_m.valores.size() + 1);
        m_m.valores.append({nome, v, tipoValor});
        return QLatin1Char(':') + nome;
    }

private:
    CriterioMontado &m_m;
    QString m_prefixo;
};

} // namespace

// Returns the statement in two pieces, linhas up to the where and ordem from the order marker on,
// so that the caller can put a test condition between them. Errors do not stop the loop: erro ends
// up with the last one found, and the caller must check it and dataInvalida before using the
// result.
CriterioMontado montaCriterio(const QStringList &sql, const QList<LinhaCriterio> &linhas,
                              const QList<Coluna> &colunas, const QString &prefixo)
{
    CriterioMontado m;
    m.linhas = sql;
    const qsizetype where = ultimaCom(m.linhas, marcaWhere);
    const qsizetype orderBy = ultimaCom(m.linhas, marcaOrderBy);
    if (orderBy > 0) {
        m.ordem = m.linhas.mid(orderBy);
        m.linhas = m.linhas.first(orderBy);
    }
    // A where marker that stood after the order marker has already left with ordem, so the index
    // must still lie inside what remains.
    if (where > 0 && where < m.linhas.size())
        m.linhas = m.linhas.first(where);
    // Without rows the earlier where is gone and the order is kept, which is how a filter is
    // removed.
    if (linhas.isEmpty())
        return m;

    m.linhas << marcaWhere << QStringLiteral("WHERE ");
    Montagem montagem(m, prefixo);
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        const LinhaCriterio &l = linhas[i];
        // The first row's connector is ignored, as there is no condition before it to join.
        QString conector;
        if (i > 0) {
            const QString c = l.conector.trimmed().toUpper();
            if (c == QLatin1String("E"))
                conector = QStringLiteral("AND");
            else if (c == QLatin1String("OU"))
                conector = QStringLiteral("OR");
            else
                m.erro = QStringLiteral("Conector inválido: %1").arg(l.conector.trimmed());
        }
        // The row's text serves for the lookup alone; the name written into the SQL is the one
        // from the column list.
        const int indice = indiceColuna(colunas, l.campo.trimmed());
        if (indice < 0) {
            m.erro = QStringLiteral("Campo desconhecido: %1").arg(l.campo.trimmed());
            continue;
        }
        const Coluna &coluna = colunas[indice];
        const QString nomeOperador = l.operador.trimmed().toUpper();
        const Operador *op = nullptr;
        for (const Operador &o : operadores)
            if (nomeOperador == QLatin1String(o.nome))
                op = &o;
        if (!op) {
            m.erro = QStringLiteral("Operador desconhecido: %1").arg(l.operador.trimmed());
            continue;
        }
        const bool like = QLatin1String(op->sql) == QLatin1String("LIKE");
        QString expressao = CampoCitado(coluna.nome);
        // LIKE compares text, so other columns are cast: this lets CONTENDO with 25 find the
        // number 1250.
        if (like && !ehTexto(coluna.tipo))
            expressao = QStringLiteral("CAST(%1 AS text)").arg(expressao);

        const QString v1 = l.valor1.trimmed();
        QString valor;
        // Takes no value, so valor stays empty and the line ends after IS NULL, with no parameter
        // added.
        if (nomeOperador == QLatin1String("NULO")) {
        } else if (nomeOperador == QLatin1String("DENTRO")) {
            // Each element gets its own placeholder: "SP, 'RJ'" gives two, joined in parentheses.
            // Splitting an empty text still yields one element, so the parentheses are not left
            // empty.
            QStringList itens;
            for (const QString &e : v1.split(QLatin1Char(',')))
                itens << montagem.valor(elementoDaLista(e), coluna.tipo, false);
            valor = QLatin1Char('(') + itens.join(QStringLiteral(", ")) + QLatin1Char(')');
        } else if (nomeOperador == QLatin1String("ENTRE")) {
            // Built in a statement of its own because the operands of + have no fixed order of
            // evaluation; this way the lower bound gets the lower number.
            const QString de = montagem.valor(v1, coluna.tipo, false);
            valor = de + QStringLiteral(" AND ") + montagem.valor(l.valor2.trimmed(), coluna.tipo, false);
        } else if (nomeOperador == QLatin1String("INICIADO")) {
            valor = montagem.valor(v1 + QLatin1Char('%'), coluna.tipo, true);
        } else if (nomeOperador == QLatin1String("FINALIZADO")) {
            valor = montagem.valor(QLatin1Char('%') + v1, coluna.tipo, true);
        } else if (nomeOperador == QLatin1String("CONTENDO")) {
            valor = montagem.valor(QLatin1Char('%') + v1 + QLatin1Char('%'), coluna.tipo, true);
        } else {
            valor = montagem.valor(v1, coluna.tipo, false);
        }
        // A second row with E, a numeric field, MAIOR and 18 becomes AND, the quoted field, > and
        // the placeholder that stands for 18. The typed value itself does not enter the SQL text.
        QString linha =
            conector + QStringLiteral("  ") + expressao + QLatin1Char(' ') + QLatin1String(op->sql);
        if (!valor.isEmpty())
            linha += QLatin1Char(' ') + valor;
        m.linhas << linha;
    }
    return m;
}

} // namespace velta::filtro

// ---------------------------------------------------------------------------

CtrlGridCriterio::CtrlGridCriterio(QWidget *parent) : QFrame(parent)
{
    setFrameShape(QFrame::StyledPanel);
    // Lets the frame take focus by click or Tab, so that keyPressEvent receives the arrow keys.
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    // One panel of editors serves the whole grid; atualiza moves it over the current row and hides
    // it when that row is out of view.
    m_editores = new QWidget(this);
    m_editores->setObjectName(QStringLiteral("PainelEditores"));
    m_editores->setAutoFillBackground(true);
    QPalette pe = m_editores->palette();
    pe.setColor(QPalette::Window, QColor(0xE8, 0xF0, 0xFF)); // the current row stands out
    m_editores->setPalette(pe);
    m_editores->hide();
    m_barra = new QScrollBar(Qt::Vertical, this);
    m_barra->setRange(0, 0);
    // Scrolling changes the top row but not the current record.
    connect(m_barra, &QScrollBar::valueChanged, this, [this](int v) {
        m_topo = v;
        atualiza();
    });
    // Exactly Linhas rows fit between the frame borders, which retanguloDaLinha and the scroll
    // range count on.
    setFixedHeight(Linhas * Altura + 2 * frameWidth());
    m_link = new db::DataLink(this);
    connect(m_link, &db::DataLink::recordChanged, this, &CtrlGridCriterio::mostraAtual);
    connect(m_link, &db::DataLink::rowsChanged, this, &CtrlGridCriterio::mostraAtual);
    // The pointer is dropped along with the query; otherwise the next repaint would read a
    // destroyed object.
    connect(m_link, &db::DataLink::queryDestroyed, this, [this] {
        m_query = nullptr;
        atualiza();
    });
}

// A null query detaches the grid, which then shows no rows; TF_FiltroGlobal2's destructor uses
// this.
void CtrlGridCriterio::setDataSet(db::Query *query)
{
    m_link->setQuery(query);
    m_query = query;
    atualiza();
}

void CtrlGridCriterio::mostraAtual()
{
    // The current row is always shown.
    const int atual = m_query && m_query->active() ? m_query->recNo() : -1;
    if (atual >= 0 && atual < m_topo)
        m_topo = atual;
    else if (atual >= m_topo + Linhas)
        m_topo = atual - Linhas + 1;
    atualiza();
}

// Cells run from left to right in the order of the calls, 4 pixels apart: widths 170 and 110 start
// at 4 and 178, and a third cell starts at 292. The editor becomes a child of the panel, which
// then owns it.
void CtrlGridCriterio::adicionaCelula(const QString &campo, QWidget *editor, int largura)
{
    const int x = m_celulas.empty() ? 4 : m_celulas.back().x + m_celulas.back().largura + 4;
    m_celulas.push_back({campo, x, largura});
    editor->setParent(m_editores);
    editor->setGeometry(x, 2, largura, Altura - 4);
    // Recomputed after each cell, so the grid cannot become too narrow for the cells and the
    // scroll bar.
    setMinimumWidth(larguraCelulas() + m_barra->sizeHint().width() + 2 * frameWidth());
}

int CtrlGridCriterio::larguraCelulas() const
{
    return m_celulas.empty() ? 0 : m_celulas.back().x + m_celulas.back().largura + 4;
}

// Takes a row counted from the top of the view, not a record number; callers subtract m_topo
// first. The scroll bar's width is left out.
QRect CtrlGridCriterio::retanguloDaLinha(int linhaVisivel) const
{
    const QRect area = contentsRect();
    return QRect(area.left(), area.top() + linhaVisivel * Altura, area.width() - m_barra->sizeHint().width(),
                 Altura);
}

// Brings scroll bar, top row and editor panel into line with the query. Anything that changes the
// rows, the current record or m_topo has to end here.
void CtrlGridCriterio::atualiza()
{
    const QRect area = contentsRect();
    const int largura = m_barra->sizeHint().width();
    // QRect::right() is the last pixel inside the area, not the one after it, hence the + 1.
    m_barra->setGeometry(area.right() - largura + 1, area.top(), largura, area.height());
    const int linhas = m_query && m_query->active() ? m_query->recordCount() : 0;
    // Keeps the last page full after deletions: with 10 rows and Linhas at 6 the top can be 4 at
    // most, and with fewer rows than Linhas it is 0.
    m_topo = std::clamp(m_topo, 0, std::max(0, linhas - Linhas));
    {
        // Without the blocker setValue would emit valueChanged, whose handler calls this method
        // again.
        const QSignalBlocker bloqueio(m_barra);
        m_barra->setRange(0, std::max(0, linhas - Linhas));
        m_barra->setPageStep(Linhas);
        m_barra->setValue(m_topo);
    }
    // Record positions count from zero; -1 stands for no row and hides the editors below.
    const int atual = linhas > 0 ? m_query->recNo() : -1;
    if (atual >= m_topo && atual < m_topo + Linhas) {
        m_editores->setGeometry(retanguloDaLinha(atual - m_topo));
        m_editores->show();
    } else {
        m_editores->hide();
    }
    update();
}

// Draws the cells of every visible row but the current one, which the editor panel covers. The
// separator lines are drawn for unused rows too, so the grid keeps its look when empty.
void CtrlGridCriterio::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter p(this);
    const int linhas = m_query && m_query->active() ? m_query->recordCount() : 0;
    const int atual = linhas > 0 ? m_query->recNo() : -1;
    for (int i = 0; i < Linhas; ++i) {
        const QRect r = retanguloDaLinha(i);
        p.setPen(QColor(0xD0, 0xD0, 0xD0));
        p.drawLine(r.bottomLeft(), r.bottomRight());
        const int linha = m_topo + i;
        if (linha >= linhas || linha == atual)
            continue;
        for (const Celula &c : m_celulas) {
            const QRect celula(r.left() + c.x, r.top() + 2, c.largura, Altura - 4);
            p.setPen(QColor(0xA0, 0xA0, 0xA0));
            // drawRect with a one-pixel pen reaches one pixel past the width and height, so the
            // rectangle is reduced to stay inside the cell.
            p.drawRect(celula.adjusted(0, 0, -1, -1));
            const db::Field *f = m_query->findField(c.campo);
            const QString texto = f ? m_query->valueAt(linha, f->index()).toString().trimmed() : QString();
            p.setPen(palette().color(QPalette::Text));
            // Text is inset by 4 pixels on each side, which is why it is shortened to the cell's
            // width minus 8.
            p.drawText(celula.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft,
                       fontMetrics().elidedText(texto, Qt::ElideRight, c.largura - 8));
        }
    }
}

void CtrlGridCriterio::mousePressEvent(QMouseEvent *event)
{
    setFocus();
    // The row follows from the height of the click, counted from the top of the view; m_topo then
    // turns it into a record. Clicks below the last record change nothing.
    const int i = (event->position().toPoint().y() - contentsRect().top()) / Altura;
    if (!m_query || !m_query->active() || i < 0 || i >= Linhas)
        return;
    const int linha = m_topo + i;
    if (linha < m_query->recordCount())
        velta::runGuarded(this, [this, linha] { m_query->setRecNo(linha); });
}

void CtrlGridCriterio::wheelEvent(QWheelEvent *event)
{
    // A usual wheel notch is 120 units. Turning the wheel up gives a positive number and so a
    // smaller top row; the scroll bar keeps the value in range.
    const int passos = event->angleDelta().y() / 120;
    m_barra->setValue(m_barra->value() - passos);
    event->accept();
}

// Up and Down move the record while a query is active, and the link's signal then brings the row
// into view. Other keys, and the arrows without an active query, go to the base class.
void CtrlGridCriterio::keyPressEvent(QKeyEvent *event)
{
    if (m_query && m_query->active() && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
        velta::runGuarded(this, [this, event] {
            if (event->key() == Qt::Key_Up)
                m_query->prior();
            else
                m_query->next();
        });
        event->accept();
        return;
    }
    QFrame::keyPressEvent(event);
}

// ---------------------------------------------------------------------------

const char *const TF_FiltroGlobal2::SQL_CRITERIO =
    "SELECT CAST(' ' AS char(2)) AS conector, CAST(' ' AS char(30)) AS campo, CAST(' ' AS char(15)) AS "
    "operador, "
    "CAST(' ' AS char(40)) AS valor1, CAST(' ' AS char(40)) AS valor2 WHERE 1 = 0";

// The names offered in DBComboBox2 and stored in the rows. montaCriterio compares them with its
// own table, where each needs an entry.
const QStringList &TF_FiltroGlobal2::Operadores()
{
    static const QStringList lista = {"CONTENDO", "DENTRO", "DIFERENTE",   "ENTRE", "FINALIZADO",  "IGUAL",
                                      "INICIADO", "MAIOR",  "MAIOR IGUAL", "MENOR", "MENOR IGUAL", "NULO"};
    return lista;
}

TF_FiltroGlobal2::TF_FiltroGlobal2(QWidget *parent) : FormBase(parent)
{
    setObjectName(QStringLiteral("F_FiltroGlobal2"));
    setWindowTitle(QStringLiteral("Filtro"));
    buildToolBar(70, false);
    buildOkCancel(B_OK, B_Cancela);

    // The statement reads no table, so the rows exist just in this query's cache. The update
    // statements hold nothing but a comment, which lets rows be changed without writing anywhere.
    Q_Criterio = std::make_unique<db::Query>(Database1());
    Q_Criterio->name = QStringLiteral("Q_Criterio");
    Q_Criterio->setSql(QString::fromLatin1(SQL_CRITERIO));
    Q_Criterio->cachedUpdates = true;
    Upd_Criterio = std::make_unique<db::UpdateSql>(Database1());
    Upd_Criterio->modifySql = QStringLiteral("/* inserido para permitir alterar */");
    Upd_Criterio->insertSql = QStringLiteral("/* inserido para permitir inserir */");
    Upd_Criterio->deleteSql = QStringLiteral("/* inserido para permitir excluir */");
    Q_Criterio->setUpdateObject(Upd_Criterio.get());
    // Gives a new row values that montaCriterio accepts as they are. The field is set only if
    // empty; CampoDefault is filled by Filtro.
    Q_Criterio->onNewRecord = [this](db::Query &q) {
        q.field(QStringLiteral("conector")).setValue(QStringLiteral("E"));
        q.field(QStringLiteral("operador")).setValue(QStringLiteral("IGUAL"));
        if (q.field(QStringLiteral("campo")).isNull())
            q.field(QStringLiteral("campo")).setValue(CampoDefault);
    };
    QryTeste = std::make_unique<db::Query>(Database1());
    QryTeste->name = QStringLiteral("QryTeste");

    // Needs Q_Criterio, which it attaches to the grid, and has to come before the connections
    // below, which use its widgets.
    montaTela();

    auto *criterio = new db::DataLink(this);
    criterio->setQuery(Q_Criterio.get());
    connect(criterio, &db::DataLink::recordChanged, this, &TF_FiltroGlobal2::carregaEditores);

    // activated is raised by the user's choice and not by setCurrentIndex, so loading a row in
    // carregaEditores does not write it back.
    const std::pair<QComboBox *, const char *> combos[] = {
        {DBComboBox1, "campo"}, {DBComboBox2, "operador"}, {DBComboBox3, "conector"}};
    for (const auto &[combo, campo] : combos)
        connect(combo, &QComboBox::activated, this,
                velta::guard(this, [this, combo = combo, c = QString::fromLatin1(campo)](auto &&...) {
                    grava(c, combo->currentText());
                }));
    // textEdited, unlike textChanged, stays silent on setText and clear, so filling the editors
    // from a row does not call grava.
    const std::pair<QLineEdit *, const char *> edits[] = {{DBEdit1, "valor1"}, {DBEdit2, "valor2"}};
    for (const auto &[edit, campo] : edits)
        connect(edit, &QLineEdit::textEdited, this,
                velta::guard(
                    this, [this, c = QString::fromLatin1(campo)](const QString &texto) { grava(c, texto); }));
    connect(nbInsert, &QToolButton::clicked, this, velta::guard(this, [this](auto &&...) {
                // The query may still be closed if Filtro has not opened it yet.
                if (!Q_Criterio->active())
                    Q_Criterio->open();
                Q_Criterio->insert();
                DBComboBox1->setFocus();
            }));
    connect(nbDelete, &QToolButton::clicked, this, velta::guard(this, [this](auto &&...) {
                if (Q_Criterio->active() && (Q_Criterio->recordCount() > 0))
                    Q_Criterio->deleteRecord();
            }));
    connect(B_OK, &QToolButton::clicked, this, velta::guard(this, [this](auto &&...) { B_OKClick(); }));
    connect(B_Cancela, &QToolButton::clicked, this,
            velta::guard(this, [this](auto &&...) { B_CancelaClick(); }));
    TFilter::EscPressiona(this, B_Cancela);
}

TF_FiltroGlobal2::~TF_FiltroGlobal2()
{
    // Members are destroyed before child widgets, so Q_Criterio goes while the grid still exists.
    // Detaching first leaves the grid no pointer to it.
    DBCtrlGrid1->setDataSet(nullptr);
}

void TF_FiltroGlobal2::montaTela()
{
    struct Celula {
        const char *campo;
        int largura;
        const char *titulo;
    };
    // Order and widths drive both the titles and the grid cells. A null title leaves the space
    // blank, so "Valor" stands over the first of the two value cells.
    const Celula celulas[] = {{"campo", 170, "Campo"},
                              {"operador", 110, "Operador"},
                              {"valor1", 130, "Valor"},
                              {"valor2", 130, nullptr},
                              {"conector", 50, nullptr}};

    auto *layout = new QVBoxLayout(clientArea());
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(2);
    Panel1 = new QFrame(clientArea());
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto *cabecalho = new QVBoxLayout(Panel1);
    cabecalho->setContentsMargins(0, 0, 0, 0);
    auto *linha1 = new QHBoxLayout;
    auto *titulo = new QLabel(QStringLiteral("Critério de Seleção"), Panel1);
    QFont negrito = titulo->font();
    negrito.setBold(true);
    titulo->setFont(negrito);
    linha1->addWidget(titulo);
    linha1->addStretch(1);
    DBNavigator1 = new QWidget(Panel1);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    auto *navegador = new QHBoxLayout(DBNavigator1);
    navegador->setContentsMargins(0, 0, 0, 0);
    navegador->setSpacing(0);
    nbInsert = new QToolButton(DBNavigator1);
    nbInsert->setObjectName(QStringLiteral("nbInsert"));
    nbInsert->setText(QStringLiteral("+"));
    nbInsert->setToolTip(QStringLiteral("Inserir registro"));
    nbDelete = new QToolButton(DBNavigator1);
    nbDelete->setObjectName(QStringLiteral("nbDelete"));
    nbDelete->setText(QStringLiteral("-"));
    nbDelete->setToolTip(QStringLiteral("Excluir registro"));
    for (QToolButton *b : {nbInsert, nbDelete}) {
        b->setFixedSize(24, 22);
        navegador->addWidget(b);
    }
    linha1->addWidget(DBNavigator1);
    cabecalho->addLayout(linha1);
    // Column titles over the cells, at the cells' own positions.
    auto *titulos = new QWidget(Panel1);
    titulos->setFixedHeight(16);
    // The same arithmetic as in adicionaCelula, a start of 4 and a gap of 4; if one changes, the
    // titles no longer stand over their cells.
    int x = 4;
    for (const Celula &c : celulas) {
        if (c.titulo)
            (new QLabel(QString::fromLatin1(c.titulo), titulos))->move(x + 2, 0);
        x += c.largura + 4;
    }
    cabecalho->addWidget(titulos);
    layout->addWidget(Panel1);

    DBCtrlGrid1 = new CtrlGridCriterio(clientArea());
    DBCtrlGrid1->setObjectName(QStringLiteral("DBCtrlGrid1"));
    layout->addWidget(DBCtrlGrid1);

    // The editors are created without a parent; adicionaCelula gives them one.
    DBComboBox1 = new QComboBox;
    DBComboBox1->setObjectName(QStringLiteral("DBComboBox1"));
    DBComboBox2 = new QComboBox;
    DBComboBox2->setObjectName(QStringLiteral("DBComboBox2"));
    DBComboBox2->addItems(Operadores());
    DBEdit1 = new QLineEdit;
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    // Matches the char(40) of valor1 and valor2 in SQL_CRITERIO.
    DBEdit1->setMaxLength(40);
    DBEdit2 = new QLineEdit;
    DBEdit2->setObjectName(QStringLiteral("DBEdit2"));
    DBEdit2->setMaxLength(40);
    DBComboBox3 = new QComboBox;
    DBComboBox3->setObjectName(QStringLiteral("DBComboBox3"));
    DBComboBox3->addItems({QStringLiteral("E"), QStringLiteral("OU")});
    // Paired with celulas by index, so both arrays must keep the same order and length.
    QWidget *const editores[] = {DBComboBox1, DBComboBox2, DBEdit1, DBEdit2, DBComboBox3};
    for (size_t i = 0; i < std::size(celulas); ++i)
        DBCtrlGrid1->adicionaCelula(QString::fromLatin1(celulas[i].campo), editores[i], celulas[i].largura);
    DBCtrlGrid1->setDataSet(Q_Criterio.get());
    layout->addStretch(1);
    // The 12 pixels are the layout's left and right margins of 6.
    resize(DBCtrlGrid1->minimumWidth() + 12, 330);
}

// Copies the current row into the editors, or empties them if there is none.
void TF_FiltroGlobal2::carregaEditores()
{
    if (m_gravando)
        return;
    db::Query &q = *Q_Criterio;
    const bool linha = q.active() && q.recordCount() > 0 && q.recNo() >= 0;
    const auto texto = [&](const char *campo) {
        // The columns are of fixed length and may be padded: "E " has to become "E" to be found in
        // the combo box.
        return linha ? q.field(QString::fromLatin1(campo)).asString().trimmed() : QString();
    };
    const std::pair<QComboBox *, const char *> combos[] = {
        {DBComboBox1, "campo"}, {DBComboBox2, "operador"}, {DBComboBox3, "conector"}};
    for (const auto &[combo, campo] : combos) {
        const QSignalBlocker bloqueio(combo);
        // The match covers the whole text and ignores case. A text that is not in the list gives
        // -1, which leaves the combo box with no choice.
        combo->setCurrentIndex(combo->findText(texto(campo), Qt::MatchFixedString));
    }
    DBEdit1->setText(texto("valor1"));
    DBEdit2->setText(texto("valor2"));
    // Comes last because it reads the operator from DBComboBox2, which has just been set.
    ajustaSomenteLeitura();
}

// Opens just the values the operator uses: ENTRE takes two, NULO none and the others one.
void TF_FiltroGlobal2::ajustaSomenteLeitura()
{
    const QString operador = DBComboBox2->currentText();
    const bool semValor2 = operador != QLatin1String("ENTRE");
    DBEdit2->setReadOnly(semValor2);
    DBEdit2->setCursor(semValor2 ? Qt::ForbiddenCursor : Qt::IBeamCursor);
    DBEdit1->setReadOnly(operador == QLatin1String("NULO"));
}

// Writes one editor's value into the current row, opening the query or creating the first row if
// need be.
void TF_FiltroGlobal2::grava(const QString &campo, const QString &valor)
{
    db::Query &q = *Q_Criterio;
    if (!q.active())
        q.open();
    // Asked before edit(), which inserts the row and so changes the answer.
    const bool novo = q.state() == db::State::Browse && q.recordCount() == 0;
    {
        m_gravando = true;
        // Clears the flag when the block is left, also by an exception; a flag left set would stop
        // carregaEditores from loading rows.
        struct Fim {
            bool &f;
            ~Fim() { f = false; }
        } fim{m_gravando};
        q.edit(); // on an empty table this inserts the first row
        q.field(campo).setValue(valor);
        // Values the new operator does not use are removed from row and editors: going from ENTRE
        // to IGUAL clears valor2, and going to NULO clears both.
        if (campo == QLatin1String("operador")) {
            if (valor == QLatin1String("NULO")) {
                q.field(QStringLiteral("valor1")).clear();
                DBEdit1->clear();
            }
            if (valor != QLatin1String("ENTRE")) {
                q.field(QStringLiteral("valor2")).clear();
                DBEdit2->clear();
            }
            ajustaSomenteLeitura();
        }
    }
    // onNewRecord has given the first row its defaults, which the editors do not show yet. This
    // has to stand outside the block above, where the flag would make the call return at once.
    if (novo)
        carregaEditores();
}

void TF_FiltroGlobal2::Filtro(db::Query &query)
{
    // The field names come from the open query.
    if (!query.active())
        query.open();
    DBComboBox1->clear();
    for (int i = 0; i < query.fieldCount(); ++i)
        DBComboBox1->addItem(query.field(i).name());
    CampoDefault = query.fieldCount() > 0 ? query.field(0).name() : QString();
    static const QRegularExpression anterior(QStringLiteral("^%1\\d+$").arg(QLatin1String(PrefixoValor)),
                                             QRegularExpression::CaseInsensitiveOption);
    // Keeps the query's own parameters and drops those of an earlier filter, whose placeholders
    // vanish with the old where.
    ParametersValues.clear();
    db::Params &params = query.params();
    for (int i = 0; i < params.count(); ++i)
        if (!anterior.match(params.at(i).name()).hasMatch())
            ParametersValues.append({params.at(i).value(), params.at(i).name(), params.at(i).type()});

    // Stays false on cancel and on every error; aplica sets it once the query has been reopened,
    // so the caller can tell by it whether the filter took effect.
    OK = false;
    if (!Q_Criterio->active())
        Q_Criterio->open();
    // Rows from an earlier call are not cleared, so the user finds the last criterion again.
    Q_Criterio->first();
    carregaEditores();
    if (exec() != QDialog::Accepted)
        return;
    aplica(query);
}

// Leaves the caller's query untouched until the trial has passed, so after a refused criterion it
// still has its statement.
void TF_FiltroGlobal2::aplica(db::Query &query)
{
    using namespace velta::filtro;
    QList<LinhaCriterio> linhas;
    db::Query &q = *Q_Criterio;
    const auto texto = [&q](const char *campo) { return q.field(QString::fromLatin1(campo)).asString(); };
    for (q.first(); !q.eof(); q.next())
        linhas.append(
            {texto("conector"), texto("campo"), texto("operador"), texto("valor1"), texto("valor2")});
    // Reading the rows moved the current record past the last one; this returns to the first.
    q.first();
    // Read while the query still has its old statement, since the types decide how the values are
    // bound.
    QList<Coluna> colunas;
    for (int i = 0; i < query.fieldCount(); ++i)
        colunas.append({query.field(i).name(), query.field(i).type()});

    const CriterioMontado m = montaCriterio(query.sql(), linhas, colunas, QString::fromLatin1(PrefixoValor));
    if (!m.dataInvalida.isEmpty()) {
        velta::showError(QStringLiteral("Data Inválida!\n\rFormato válido : DD/MM/AAAA"), this);
        return;
    }
    // Used for the trial and for the real query, so both run with the same values: first the
    // query's own parameters, then those of the criterion.
    const auto ligaValores = [&](db::Query &alvo) {
        TF_FiltroGlobal::AplicaParametros(alvo, ParametersValues);
        for (const Valor &v : m.valores) {
            db::Param &p = alvo.param(v.nome);
            p.setType(v.tipo);
            p.setValue(v.valor);
        }
    };
    bool abriu = false;
    if (m.erro.isEmpty()) {
        try {
            // Without rows montaCriterio has written no where, so the test line brings its own;
            // otherwise it continues the existing one. The order lines are left out, because
            // nothing may be added after them.
            QryTeste->setSqlLines(m.linhas + QStringList{linhas.isEmpty() ? QStringLiteral("WHERE 1 = 0")
                                                                          : QStringLiteral("AND 1 = 0")});
            ligaValores(*QryTeste);
            QryTeste->open();
            abriu = true;
        } catch (const db::Error &) {
        }
        QryTeste->close();
    }
    // One message covers a row that could not be translated and a statement the server refused, as
    // both leave abriu false.
    if (!abriu) {
        velta::showError(QStringLiteral("Erro no Critério de Seleção!"), this);
        return;
    }
    // The statement goes first, since it defines the parameters that ligaValores then looks up,
    // and the open needs their values.
    query.setSqlLines(m.linhas + m.ordem);
    ligaValores(query);
    query.open();
    OK = true;
}

void TF_FiltroGlobal2::B_OKClick()
{
    // Stores the row still being edited before the dialog closes; aplica reads the rows after
    // that.
    Q_Criterio->post();
    accept();
}

void TF_FiltroGlobal2::B_CancelaClick()
{
    // Drops the edit in progress on the current row; rows posted before stay in Q_Criterio.
    Q_Criterio->cancel();
    reject();
}
