/*
 * Gives the screens short routines over the shared connection, plus a few helpers for widgets and
 * SQL text. Most look-ups build a local query on Database1(), read its first row and let the query
 * go at the end of the call. Values travel as bound parameters, while table and column names are
 * joined into the statement. InsereClausulaIn and LimpaClausulaIn work as a pair on key lists
 * stored under a number, and GravaLog writes through the connection's second session.
 * AlternaBlocoSQL and LeParametrosSessao both rest on SubstituiTexto.
 */
#include "library/U_VELTA.h"

#include "library/Abort.h"
#include "library/Dialogs.h"
#include "library/Reordenacao.h"
#include "library/U_Datamodule_Library.h"
#include "library/WaitCursor.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {
bool g_auditoria = false;

// Turns a value into the text that is bound for it, in a form that doesn't depend on the user's
// locale. InsereClausulaIn and the keyed look-ups share it.
QString textForm(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::QDate: return v.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime: return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::Double:
    // Seventeen significant digits identify any double exactly, so the text converts back to the
    // same number; 0.1 becomes 0.10000000000000001.
    case QMetaType::Float: return QString::number(v.toDouble(), 'g', 17);
    default: return v.toString();
    }
}
} // namespace

db::Database &Database1()
{
    // Fails with a readable error instead of a null dereference when a routine runs before the
    // data module is created.
    if (!DataModule_Library)
        throw velta::Error(QStringLiteral("Biblioteca não inicializada."));
    return DataModule_Library->Database1;
}

void SetAuditoriaLigada(bool on) { g_auditoria = on; }
bool AuditoriaLigada() { return g_auditoria; }

void GravaLog(const QString &texto, const QString &acao, const QString &form)
{
    const QVariant ativa = ValorConfig(QStringLiteral("ativa_log_auditoria"));
    // The log goes on only when the setting holds 0; a missing row, a null or any other number
    // ends the call here.
    if (ativa.isNull() || ativa.toDouble() != 0)
        return;
    // The user name costs a query on each call that gets this far, since it is tested before the
    // in-memory switch.
    if (UsuarioAtual() == QLatin1String("VELTA") || !g_auditoria)
        return;
    // The row commits on its own session, leaving the caller's transaction alone.
    try {
        // Database errors from here on, including those of opening the second session, are
        // swallowed. A failure while reading the setting or the user above still reaches the
        // caller.
        db::Params p;
        p[QStringLiteral("form")].setAsString(form);
        p[QStringLiteral("action")].setAsString(acao);
        p[QStringLiteral("log")].setAsString(texto);
        Database1().autonomous().exec(
            QStringLiteral("INSERT INTO VELTA.LOG_VELTA (USUARIO, DATA, FORM, ACTION, OBSERVACAO) "
                           "VALUES (VELTA.USUARIO(), localtimestamp(0), :form, :action, :log)"),
            p);
    } catch (const db::Error &) {
        // An audit row that cannot be written never stops the user's work.
    }
}

bool PermiteAcao(const QString &, const QString &) { return true; }

QString NomeEmpresa(double codigo)
{
    // Zero and negative codes stand for all companies and need no query. An unknown positive code
    // gives an empty string instead.
    if (codigo <= 0)
        return QStringLiteral("<Todas>");
    db::Query q(Database1());
    q.setSql(QStringLiteral("select RAZAO_SOCIAL NOME from VELTA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa"));
    q.param(QStringLiteral("empresa")).setAsFloat(codigo);
    q.open();
    return q.isEmpty() ? QString() : q.field(QStringLiteral("NOME")).asString().toUpper();
}

std::optional<QImage> LogotipoEmpresa()
{
    // No row, a null picture, unreadable image data and a failed query all end as nullopt, so a
    // caller needs just one test. The company is the one set in the server session, not an
    // argument.
    try {
        db::Query q(Database1());
        q.sql() << QStringLiteral("SELECT LOGOTIPO FROM VELTA_FIS.EMPRESA")
                << QStringLiteral(" WHERE CODIGO_EMPRESA = PKG_VELTA.GET_EMPRESA()");
        q.open();
        if (q.isEmpty() || q.field(0).isNull())
            return std::nullopt;
        QImage image;
        if (!image.loadFromData(q.field(0).asBlob()))
            return std::nullopt;
        return image;
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

QString UsuarioAtual()
{
    return Database1().scalar(QStringLiteral("select VELTA.USUARIO() \"USER\"")).toString();
}

namespace {
// Shared by BuscaValor and BuscaValores: table, columns and condition are
// program constants, only the key is the caller's value.
void abreBusca(db::Query &q, const QString &tabela, const QString &colunas, const QString &colunaChave,
               const QVariant &chave, const QString &condicao)
{
    q.sql() << QStringLiteral("SELECT ") + colunas + QStringLiteral(" FROM ") + tabela
                   + QStringLiteral(" WHERE ") + colunaChave + QStringLiteral(" = :1");
    // The parentheses keep an OR inside the condition from escaping the key test: "A = 1 OR B = 2"
    // is added as "AND (A = 1 OR B = 2)".
    if (!condicao.isEmpty())
        q.sql() << QStringLiteral("AND (") + condicao + QLatin1Char(')');
    // In SQL a comparison with NULL is never true, so a null key finds no row instead of raising
    // an error.
    if (chave.isNull())
        q.param(QStringLiteral("1")).clear();
    else
        q.param(QStringLiteral("1")).setAsString(textForm(chave));
    q.open();
}
} // namespace

QVariant BuscaValor(const QString &tabela, const QString &coluna, const QString &colunaChave,
                    const QVariant &chave, const QString &condicao)
{
    db::Query q(Database1());
    abreBusca(q, tabela, coluna, colunaChave, chave, condicao);
    // No matching row and a null column give the same invalid QVariant. With several matches the
    // first row the server returns decides, as the statement has no ORDER BY.
    if (q.isEmpty() || q.field(0).isNull())
        return QVariant();
    return q.field(0).value();
}

std::unique_ptr<db::Params> BuscaValores(const QString &tabela, const QString &colunas,
                                         const QString &colunaChave, const QVariant &chave,
                                         const QString &condicao)
{
    db::Query q(Database1());
    abreBusca(q, tabela, colunas, colunaChave, chave, condicao);
    // A null pointer means that no row matched; a row whose columns are all null still gives a
    // result.
    if (q.isEmpty())
        return nullptr;
    auto result = std::make_unique<db::Params>();
    for (int i = 0; i < q.fieldCount(); ++i) {
        const db::Field &f = q.field(i);
        db::Param &p = (*result)[f.name()];
        // Each column becomes a parameter of the same name and type, with its value as text; a
        // null column carries a null QString.
        p.setType(f.type());
        p.setValue(f.isNull() ? QString() : f.asString());
    }
    return result;
}

QVariant ValorConfig(const QString &coluna)
{
    db::Query q(Database1());
    // A column name cannot be a bound parameter, so it is joined into the statement and must be a
    // valid identifier. The value comes from the first row, and an invalid QVariant stands for
    // both no row and null.
    q.setSql(QStringLiteral("SELECT ") + coluna + QStringLiteral(" FROM VELTA.CONFIG_VELTA"));
    q.open();
    if (q.isEmpty() || q.field(0).isNull())
        return QVariant();
    return q.field(0).value();
}

QVariant EmpresaAtual()
{
    const QVariant v = Database1().scalar(QStringLiteral("select PKG_VELTA.Get_Empresa() EMPRESA"));
    // The server's number is cut to an int; an invalid QVariant tells "no company set" apart from
    // company 0.
    return v.isNull() ? QVariant() : QVariant(int(v.toDouble()));
}

// Takes the next number of a sequence. nextval is not undone by a rollback, so numbers drawn by
// abandoned work leave gaps. The double holds whole numbers exactly up to 2 to the power of 53.
double ProximoSequencial(const QString &sequencia)
{
    const QString nome = sequencia.trimmed();
    try {
        db::Params p;
        p[QStringLiteral("seq")].setAsString(nome);
        // nextval takes the name as a value: nothing the caller passes reaches the SQL text.
        return Database1().scalar(QStringLiteral("SELECT nextval(:seq::regclass) SEQUENCIAL"), p).toDouble();
    } catch (const db::Error &e) {
        // A lost connection keeps its own error; other database errors are reported as a missing
        // sequence.
        if (e.isConnectionLost())
            throw;
        throw velta::Error(QStringLiteral("Sequence ") + nome + QStringLiteral(" não existe!"));
    }
}

namespace {
// Where a plain item view keeps its edit triggers while it is read-only.
const char *const kGatilhosGuardados = "velta_editTriggers";

// A grid stays enabled, so that a read-only record can still be scrolled and
// its rows chosen: it only takes no edits. A view that knows read-only (the
// data grid) says so itself; any other loses its edit triggers meanwhile.
void gradeEditavel(QAbstractItemView *grade, bool editavel)
{
    // Asks the meta-object for a declared property, so the data grid is recognised without this
    // code knowing its class.
    if (grade->metaObject()->indexOfProperty("readOnly") >= 0) {
        grade->setProperty("readOnly", !editavel);
    } else if (!editavel) {
        // Saved only once: a second call with false would otherwise store NoEditTriggers over the
        // real triggers, and the view could never be edited again.
        if (!grade->property(kGatilhosGuardados).isValid())
            grade->setProperty(kGatilhosGuardados, int(grade->editTriggers()));
        grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    } else if (const QVariant gatilhos = grade->property(kGatilhosGuardados); gatilhos.isValid()) {
        grade->setEditTriggers(QAbstractItemView::EditTriggers(gatilhos.toInt()));
        // Setting an invalid QVariant removes the dynamic property, so the next read-only phase
        // saves the triggers afresh.
        grade->setProperty(kGatilhosGuardados, QVariant());
    }
    if (editavel)
        grade->setEnabled(true);
}
} // namespace

// Walks down the widget tree and switches the input widgets below the container. The container
// itself, labels and plain frames keep their state, and a null container is ignored.
void HabilitaControles(QWidget *container, bool habilita)
{
    if (!container)
        return;
    const auto children = container->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *w : children) {
        // These widgets are treated as one unit. Descending into them would reach inner parts,
        // such as the line edit inside a spin box, and change those separately from their owner.
        const bool composto = qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractSpinBox *>(w)
                              || qobject_cast<QAbstractItemView *>(w) || qobject_cast<QLineEdit *>(w)
                              || qobject_cast<QTextEdit *>(w) || qobject_cast<QPlainTextEdit *>(w);
        if (!composto && !w->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).isEmpty())
            HabilitaControles(w, habilita);
        auto *edit = qobject_cast<QLineEdit *>(w);
        // Plain and data-bound edits become read-only; specialised edits are
        // disabled. A group box is only a frame: the buttons of a radio group
        // are disabled one by one above, and the edits it holds stay
        // selectable.
        if (edit && (w->metaObject() == &QLineEdit::staticMetaObject || w->property("dataAware").toBool()))
            edit->setReadOnly(!habilita);
        else if (auto *grade = qobject_cast<QAbstractItemView *>(w))
            gradeEditavel(grade, habilita);
        else if (edit || qobject_cast<QTextEdit *>(w) || qobject_cast<QPlainTextEdit *>(w)
                 || qobject_cast<QAbstractButton *>(w) || qobject_cast<QAbstractSpinBox *>(w)
                 || qobject_cast<QComboBox *>(w))
            w->setEnabled(habilita);
    }
}

QDateTime DataHoraServidor()
{
    // The server's clock, cut to whole seconds, so that workstations with different clocks agree
    // on the time.
    return Database1().scalar(QStringLiteral("SELECT localtimestamp(0) \"Data\"")).toDateTime();
}

// Tells whether the current record holds unsaved input. A missing, closed or empty dataset, or one
// without a current record, counts as unchanged.
bool RegistroAlterado(db::Query *dataset)
{
    if (!dataset || !dataset->active() || dataset->isEmpty() || dataset->recNo() < 0)
        return false;
    const db::State state = dataset->state();
    for (int i = 0; i < dataset->fieldCount(); ++i) {
        db::Field &f = dataset->field(i);
        // Blobs rely on their modified flag in whatever state the dataset is, which spares
        // comparing their contents.
        if (f.type() == db::FieldType::Blob) {
            if (f.isModified())
                return true;
        } else if (state == db::State::Edit) {
            // The null test comes first because null and an empty string both read as "" in the
            // text comparison, yet changing one into the other is a change.
            const QVariant oldV = f.oldValue(), newV = f.value();
            if (oldV.isNull() != newV.isNull() || oldV.toString() != newV.toString())
                return true;
        } else if (state == db::State::Insert && !f.isNull()) {
            // A new record has no old values to compare, so one filled field is enough, even if it
            // was filled by a default.
            return true;
        }
    }
    return false;
}

// Empties the list stored under this key. InsereClausulaIn only adds rows, so a key that is used
// again must be cleared first or the old values stay in the list.
void LimpaClausulaIn(int chave)
{
    db::Params p;
    p[QStringLiteral("Chave")].setAsInteger(chave);
    Database1().exec(QStringLiteral("DELETE FROM VELTA.CLAUSULA_IN WHERE CHAVE = :Chave"), p);
}

// Adds one value to a key list, in the column that fits its type: 42 goes to NUMERO, a date to
// DATA and "AB" to CARACTER.
void InsereClausulaIn(int chave, const QVariant &valor)
{
    QString coluna;
    // A null value is sent to the default branch whatever its type, and is refused there. A bool
    // is refused too, as it has no case.
    switch (valor.isNull() ? QMetaType::UnknownType : valor.typeId()) {
    // Integers of every width: the database layer hands out integer columns
    // as 64-bit values, and key lists are filled from query values.
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Int: case QMetaType::UInt:
    case QMetaType::Long: case QMetaType::ULong: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Float: case QMetaType::Double: case QMetaType::UChar: case QMetaType::Char:
    case QMetaType::SChar:
        coluna = QStringLiteral("NUMERO");
        break;
    case QMetaType::QDate: case QMetaType::QDateTime:
        coluna = QStringLiteral("DATA");
        break;
    case QMetaType::QString: case QMetaType::QByteArray:
        coluna = QStringLiteral("CARACTER");
        break;
    default:
        throw velta::Error(QStringLiteral("Tipo de dado inválido!"));
    }
    db::Params p;
    p[QStringLiteral("CHAVE")].setAsInteger(chave);
    p[QStringLiteral("DADOS")].setAsString(textForm(valor));
    Database1().exec(QStringLiteral("INSERT INTO VELTA.CLAUSULA_IN ( CHAVE , ") + coluna
                         + QStringLiteral(" ) VALUES ( :CHAVE , :DADOS )"),
                     p);
}

// Replaces from left to right and doesn't search the inserted text again, so "::::" with "::"
// changed to ":" gives "::" and not ":".
QString SubstituiTexto(const QString &texto, const QString &procura, const QString &troca)
{
    // An empty search text would match at every position without moving on, and the loop would not
    // end.
    if (procura.isEmpty())
        return texto;
    QString resultado;
    qsizetype inicio = 0;
    for (qsizetype i = texto.indexOf(procura); i >= 0; i = texto.indexOf(procura, inicio)) {
        resultado += texto.mid(inicio, i - inicio) + troca;
        inicio = i + procura.size();
    }
    return resultado + texto.mid(inicio);
}

QString AlternaBlocoSQLTexto(QString texto, const QStringList &blocos, bool habilita)
{
    for (const QString &n : blocos) {
        const QString ativoAbre = QStringLiteral("/*") + n + QStringLiteral("(I)*/");
        const QString ativoFecha = QStringLiteral("/*") + n + QStringLiteral("(F)*/");
        const QString removidoAbre = QStringLiteral("/*") + n + QStringLiteral("(R)");
        const QString removidoFecha = n + QStringLiteral("(R)*/");
        const QString &deAbre = habilita ? removidoAbre : ativoAbre;
        const QString &deFecha = habilita ? removidoFecha : ativoFecha;
        const QString &paraAbre = habilita ? ativoAbre : removidoAbre;
        const QString &paraFecha = habilita ? ativoFecha : removidoFecha;
        for (;;) {
            const qsizetype abre = texto.indexOf(deAbre);
            // The search for the end starts behind the opening marker, so an end marker that
            // stands earlier in the text isn't paired with it.
            const qsizetype fecha = texto.indexOf(deFecha, abre < 0 ? 0 : abre + deAbre.size());
            if (abre < 0 || fecha < 0)
                break;
            const qsizetype fim = fecha + deFecha.size();
            QString bloco = texto.mid(abre, fim - abre);
            bloco = SubstituiTexto(bloco, deAbre, paraAbre);
            bloco = SubstituiTexto(bloco, deFecha, paraFecha);
            // Colons are doubled while a block is off and halved when it returns. A cast survives
            // as well: "::" becomes "::::" and then "::" again.
            bloco = habilita ? SubstituiTexto(bloco, QStringLiteral("::"), QStringLiteral(":"))
                             : SubstituiTexto(bloco, QStringLiteral(":"), QStringLiteral("::"));
            texto = texto.left(abre) + bloco + texto.mid(fim);
        }
    }
    return texto;
}

void AlternaBlocoSQL(db::Query &query, const QStringList &blocos, bool habilita)
{
    query.setSql(AlternaBlocoSQLTexto(query.sql().join(QStringLiteral("\r\n")), blocos, habilita));
}

db::Query &AbreConsulta(std::unique_ptr<db::Query> &query, const QString &sql)
{
    // The caller's pointer owns the query, and an earlier one is destroyed here, so references
    // from a previous call become invalid. If opening fails, the pointer already holds the new,
    // unopened query.
    query = std::make_unique<db::Query>(Database1());
    query->setSql(sql);
    query->open();
    return *query;
}

int EntidadeAtiva(double idEntidade)
{
    db::Query q(Database1());
    q.setSql(QStringLiteral("select ativa from velta_ven.entidade where id_entidade = :id_entidade"));
    q.param(QStringLiteral("id_entidade")).setAsFloat(idEntidade);
    q.open();
    // An unknown entity gives 0, the same answer as a stored 0.
    return q.isEmpty() ? 0 : int(q.field(0).asInteger());
}

// Both values are evaluated before the call, unlike with the ?: operator, so neither may depend on
// the condition to be valid. An invalid condition counts as false.
QVariant Iif(const QVariant &condicao, const QVariant &seVerdadeiro, const QVariant &seFalso)
{
    return condicao.toBool() ? seVerdadeiro : seFalso;
}

void OrdenaPorColuna(db::Query &query, const QString &campo)
{
    velta::WaitCursor cursor;
    const QStringList anterior = query.sql();
    // Copied before the re-sort, because the handler must put back both the statement and its
    // values.
    db::Params salvos = query.params();
    auto restaura = [&](const db::Params &de) {
        for (int i = 0; i < de.count(); ++i)
            if (db::Param *p = query.params().find(de.at(i).name()))
                *p = de.at(i);
    };
    try {
        velta::Reordena(query, {velta::FormaReordenacao::Clausulas, campo, velta::DirecaoReordenacao::Alterna});
    } catch (const db::Error &) {
        velta::showError(QStringLiteral("Erro no filtro!"));
        query.setSqlLines(anterior);
        // Values go back after the text and before the query opens. They are matched by name, and
        // a saved name that the query no longer has is skipped.
        restaura(salvos);
        query.open();
        velta::abortAction();
    }
}

// Reads the marked session rows once and deletes them, so a second call finds only rows written
// since. A row named "*BDE*A" with value 1 gives the line "A=1"; n_value sets the order of the
// lines.
QString LeParametrosSessao()
{
    db::Query q(Database1());
    q.setSql(QStringLiteral("select * from velta.velta_session where name like '*BDE*%' order by n_value"));
    q.open();
    QStringList linhas;
    for (q.first(); !q.eof(); q.next())
        linhas << SubstituiTexto(q.field(QStringLiteral("NAME")).asString(), QStringLiteral("*BDE*"), QString())
                      + QLatin1Char('=') + q.field(QStringLiteral("C_VALUE")).asString();
    Database1().exec(QStringLiteral("delete from velta.velta_session where name like '*BDE*%'"));
    return linhas.join(QStringLiteral("\r\n"));
}
