/*
 * Searches and sorts a caller's statement by any of its columns without knowing its text. The
 * statement is wrapped as a sub-select followed by two marker comments; a search builds a
 * condition line and puts it between the markers, replacing the previous one, while the word
 * travels as a parameter. abre opens the wrapped statement, fills the column list from its fields
 * and runs the dialog; each search then goes through condicao and aplicaCondicao before the query
 * opens again. Text searches on dates and numbers use SQL that reproduces what the grid shows, so
 * the user can type what is on the screen.
 */
#include "framework/search/C_PesquisaGlobal2.h"

#include "library/Abort.h"
#include "library/Dialogs.h"
#include "library/ErrorGuard.h"
#include "library/Reordenacao.h"
#include "library/WaitCursor.h"
#include "db/db.h"
#include "ui/DataGrid.h"

#include <QAction>
#include <QCoreApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QVBoxLayout>

TF_PesquisaGlobal2 *F_PesquisaGlobal2 = nullptr;

namespace {
// Where ComboBox1 keeps a column's display format (its type is the item's data).
constexpr int FormatoDaColuna = Qt::UserRole + 1;
} // namespace

namespace velta::pesquisa {

namespace {
// The server ignores these as comments. envolve writes them and aplicaCondicao finds them again by
// this exact text.
const QString marcaWhere = QStringLiteral("/* Clausula WHERE */");
const QString marcaOrderBy = QStringLiteral("/* Clausula ORDER BY */");

// Searching from the end finds the outer marker even when the caller's own statement contains the
// same text. Returns -1 when there is none.
qsizetype ultimaCom(const QStringList &linhas, const QString &marca)
{
    for (qsizetype i = linhas.size() - 1; i >= 0; --i)
        if (linhas[i].contains(marca))
            return i;
    return -1;
}

// translate works character by character, so a separator that is empty or longer than one
// character gives way to the default.
QChar separador(const QString &s, QChar padrao)
{
    return s.size() == 1 ? s.at(0) : padrao;
}

// The server writes numbers with a full stop and commas; the grid with the
// locale's separators.
QString comSeparadores(const QString &expressao, const QLocale &locale, bool agrupado)
{
    const QChar decimal = separador(locale.decimalPoint(), QLatin1Char('.'));
    const QChar grupo = separador(locale.groupSeparator(), QLatin1Char(','));
    // Without grouping just the point needs changing: with a decimal comma "1234.5" becomes
    // "1234,5".
    if (!agrupado)
        return decimal == QLatin1Char('.')
                   ? expressao
                   : QStringLiteral("translate(%1, '.', '%2')").arg(expressao, QString(decimal));
    if (decimal == QLatin1Char('.') && grupo == QLatin1Char(','))
        return expressao;
    // One translate call swaps both signs at once: "1,234.50" becomes "1.234,50". Two replacements
    // in a row would mix up the signs already changed.
    return QStringLiteral("translate(%1, ',.', '%2%3')").arg(expressao, QString(grupo), QString(decimal));
}

// Numbers without a format: the shortest form with up to 15 significant
// digits, as a double holds them.
QString numeroGeral(const QString &coluna, const QLocale &locale)
{
    // The trip through float8 rounds the value and trim_scale drops trailing zeros, so 12.500
    // reads 12.5. There is no grouping, hence the false.
    return comSeparadores(
        QStringLiteral("CAST(trim_scale(CAST(CAST(%1 AS float8) AS numeric)) AS text)").arg(coluna), locale,
        false);
}

// A number format of digits, grouping and decimals only ("#,##0.00",
// "0.0#") as a to_char pattern; empty for anything else (sections,
// literal text), which the general form then stands in for.
QString numeroFormatado(const QString &coluna, const QString &formato, const QLocale &locale)
{
    // The expression alone would accept an empty format or bare commas, so the second test asks
    // for at least one digit place.
    static const QRegularExpression simples(QStringLiteral("^[#0,]*(\\.[#0]*)?$"));
    if (!simples.match(formato).hasMatch() || !formato.contains(QRegularExpression(QStringLiteral("[#0]"))))
        return {};
    const qsizetype ponto = formato.indexOf(QLatin1Char('.'));
    const QString inteira = ponto < 0 ? formato : formato.left(ponto);
    const QString decimais = ponto < 0 ? QString() : formato.mid(ponto + 1);
    const qsizetype primeiroZero = inteira.indexOf(QLatin1Char('0'));
    // Counts the zeros from the first one on, which are the integer digits shown even when the
    // number is shorter: "#,##0" gives 1 and "0,000" gives 4.
    const int minInt = primeiroZero < 0 ? 0 : int(inteira.mid(primeiroZero).count(QLatin1Char('0')));
    // Decimals up to the last zero are forced: "00" gives 2, "0#" gives 1, and "##" gives 0
    // because lastIndexOf returns -1.
    const int minDec = int(decimais.lastIndexOf(QLatin1Char('0')) + 1);
    const bool agrupado = inteira.contains(QLatin1Char(','));
    // Fifteen integer places: as many as a double keeps.
    QString padrao;
    // i is the digit's place counted from the point. Places up to minInt become 0 and the higher
    // ones 9, with a comma after places 13, 10, 7 and 4. "#,##0.00" therefore gives
    // "999,999,999,999,990" here and ".00" below, and 1234.5 comes out as "1,234.50".
    for (int i = 15; i >= 1; --i) {
        padrao += i <= minInt ? QLatin1Char('0') : QLatin1Char('9');
        if (agrupado && i > 1 && (i - 1) % 3 == 0)
            padrao += QLatin1Char(',');
    }
    // Forced decimals become 0 and optional ones 9: "0#" turns into ".09".
    if (!decimais.isEmpty())
        padrao += QLatin1Char('.') + QString(minDec, QLatin1Char('0'))
                  + QString(decimais.size() - minDec, QLatin1Char('9'));
    QString texto = QStringLiteral("to_char(CAST(%1 AS numeric), 'FM%2')").arg(coluna, padrao);
    // Without forced decimals an integral value would keep its point.
    if (!decimais.isEmpty() && minDec == 0)
        texto = QStringLiteral("rtrim(%1, '.')").arg(texto);
    // Passing true also suits a pattern without grouping: its text holds no commas, so the extra
    // mapping finds nothing to change.
    return comSeparadores(texto, locale, true);
}

// A date format of day, month, year and time numbers ("dd/mm/yyyy hh:nn")
// as a to_char pattern; empty for names of days and months, 12-hour clocks
// and letters the pattern would read as its own.
QString padraoData(const QString &formato)
{
    // Works through runs of the same letter, ignoring case: "dd/mm/yyyy hh:nn" becomes "DD/MM/YYYY
    // HH24:MI". An empty result tells textoExibido to fall back on its own pattern.
    QString padrao;
    // Decides what "m" means. It is set by an hour, survives colons and spaces, and is cleared by
    // anything else outside quotes, so "dd/mm hh:mm" gives "DD/MM HH24:MI".
    bool aposHora = false;
    for (qsizetype i = 0; i < formato.size();) {
        const QChar c = formato.at(i);
        const QChar lc = c.toLower();
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const qsizetype fim = formato.indexOf(c, i + 1);
            // A quote that is never closed runs to the end of the format.
            const qsizetype ate = fim < 0 ? formato.size() : fim;
            const QString literal = formato.mid(i + 1, ate - i - 1);
            // Either character would end or alter the double-quoted literal that to_char expects.
            if (literal.contains(QLatin1Char('"')) || literal.contains(QLatin1Char('\\')))
                return {};
            padrao += QLatin1Char('"') + literal + QLatin1Char('"');
            i = ate + 1;
            continue;
        }
        qsizetype n = 1;
        while (i + n < formato.size() && formato.at(i + n).toLower() == lc)
            ++n;
        bool hora = false;
        switch (lc.unicode()) {
        case 'd':
            // Three or more letters ask for names, which the pattern does not attempt; the same
            // holds for months.
            if (n > 2)
                return {};
            // FM drops the leading zero, so a single letter shows 5 where two show 05.
            padrao += n == 1 ? QStringLiteral("FMDD") : QStringLiteral("DD");
            break;
        case 'm':
            if (n > 2)
                return {};
            padrao += (n == 1 ? QStringLiteral("FM") : QString())
                      + (aposHora ? QStringLiteral("MI") : QStringLiteral("MM"));
            break;
        case 'y':
            padrao += n <= 2 ? QStringLiteral("YY") : QStringLiteral("YYYY");
            break;
        case 'h':
            padrao += n == 1 ? QStringLiteral("FMHH24") : QStringLiteral("HH24");
            hora = true;
            break;
        case 'n':
            padrao += n == 1 ? QStringLiteral("FMMI") : QStringLiteral("MI");
            break;
        case 's':
            padrao += n == 1 ? QStringLiteral("FMSS") : QStringLiteral("SS");
            break;
        default:
            // to_char could take other letters for codes of its own, so the whole format is given
            // up; punctuation and spaces are copied as they are.
            if (c.isLetterOrNumber() || c == QLatin1Char('\\'))
                return {};
            padrao += QString(n, c);
            break;
        }
        if (hora)
            aposHora = true;
        else if (lc != QLatin1Char(':') && lc != QLatin1Char(' '))
            aposHora = false;
        i += n;
    }
    return padrao;
}

} // namespace

QStringList envolve(const QString &sql, const QString &colunaOrdem)
{
    // PostgreSQL wants a name for a sub-select in FROM.
    QStringList linhas{QStringLiteral("SELECT * FROM ("), sql, QStringLiteral(") X"), marcaWhere,
                       marcaOrderBy};
    // The sort line stands after its marker, where aplicaCondicao leaves it in place while it
    // changes the condition above.
    if (!colunaOrdem.trimmed().isEmpty())
        linhas << QStringLiteral("ORDER BY ") + CampoCitado(colunaOrdem.trimmed());
    return linhas;
}

// Builds an SQL expression whose text matches the grid's cell. Text columns are used as they are;
// for the others the column's display format is tried first, then a default for its type.
QString textoExibido(const QString &coluna, const Exibicao &exibicao, const QLocale &locale)
{
    const QString c = CampoCitado(coluna);
    switch (exibicao.tipo) {
    case db::FieldType::String:
    case db::FieldType::Unknown:
        return c;
    case db::FieldType::Integer:
    case db::FieldType::Float: {
        // Empty when the format is missing or more than plain digits, and then the general forms
        // below apply.
        const QString formatado = numeroFormatado(c, exibicao.formato, locale);
        if (!formatado.isEmpty())
            return formatado;
        return exibicao.tipo == db::FieldType::Integer ? QStringLiteral("CAST(%1 AS text)").arg(c)
                                                        : numeroGeral(c, locale);
    }
    case db::FieldType::Date:
    case db::FieldType::DateTime:
    case db::FieldType::Time: {
        const QString padrao = padraoData(exibicao.formato);
        if (!exibicao.formato.isEmpty() && !padrao.isEmpty())
            return QStringLiteral("to_char(%1, '%2')").arg(c, padrao);
        if (exibicao.tipo == db::FieldType::Date)
            return QStringLiteral("to_char(%1, 'DD/MM/YYYY')").arg(c);
        if (exibicao.tipo == db::FieldType::Time)
            return QStringLiteral("to_char(%1, 'HH24:MI:SS')").arg(c);
        // The time only when there is one.
        return QStringLiteral("to_char(%1, CASE WHEN CAST(%1 AS time) = '00:00' THEN 'DD/MM/YYYY'"
                              " ELSE 'DD/MM/YYYY HH24:MI:SS' END)")
            .arg(c);
    }
    // Neither type has a format to follow, so both end in the plain cast below.
    case db::FieldType::Boolean:
    case db::FieldType::Blob:
        break;
    }
    return QStringLiteral("CAST(%1 AS text)").arg(c);
}

// Turns a typed number into plain digits with a full stop, or nothing when it is not a number.
// With a decimal comma, "1.234,5" gives "1234.5".
std::optional<QString> numeroDigitado(const QString &palavra, const QLocale &locale)
{
    const QString texto = palavra.trimmed();
    bool ok = false;
    // The locale's reading first (as the grid shows numbers), then the plain one.
    for (const QLocale &l : {locale, QLocale::c()}) {
        // Just the success flag is used. The result is built from the typed characters, so no
        // digit is lost to rounding in a double.
        l.toDouble(texto, &ok);
        if (!ok)
            continue;
        QString exato;
        for (const QChar c : texto) {
            if (c.isDigit())
                exato += c;
            else if (c == l.negativeSign() || c == QLatin1Char('-'))
                exato += QLatin1Char('-');
            else if (c == l.decimalPoint())
                exato += QLatin1Char('.');
            else if (c == l.positiveSign() || c == QLatin1Char('+') || c == l.groupSeparator())
                continue;
            else
                return std::nullopt; // exponents and the like: no number a grid shows
        }
        return exato;
    }
    return std::nullopt;
}

// The translation context is named by hand because this is a free function without a tr of its
// own.
QString naoENumero(const QString &palavra)
{
    return QCoreApplication::translate("PesquisaPorColuna", "\"%1\" não é um número.").arg(palavra.trimmed());
}

// Turns the dialog's choices into a WHERE line and the value of its parameter. "Contendo" on a
// text column with Maiusculas and the word "silva" gives Upper(column) LIKE :parameter with the
// value "%SILVA%". When erro is filled the result must not be run, although linha is set.
Condicao condicao(const QString &operador, const QString &coluna, const Exibicao &exibicao, Caixa caixa,
                  const QString &palavra, const QString &parametro)
{
    // These three words have to match the entries of ComboBox2 exactly; any other operator goes
    // into the SQL as it stands.
    const bool like = operador == QLatin1String("Contendo") || operador == QLatin1String("Iniciado") ||
                      operador == QLatin1String("Finalizado");
    const bool numerica = exibicao.tipo == db::FieldType::Integer || exibicao.tipo == db::FieldType::Float;
    // The upper and lower case choice plays no part in this branch.
    if (numerica && !like) {
        // Numbers compare as numbers, not as the text the grid shows.
        Condicao c;
        c.linha = QStringLiteral("WHERE ") + CampoCitado(coluna) + QLatin1Char(' ') + operador +
                  QStringLiteral(" :") + parametro;
        // Float serves integer columns too, so that 2.5 can be compared with one.
        c.tipo = db::FieldType::Float;
        // An empty word is not an error; the value simply stays unset.
        if (palavra.trimmed().isEmpty())
            return c;
        if (const auto numero = numeroDigitado(palavra))
            c.valor = *numero;
        else
            c.erro = naoENumero(palavra);
        return c;
    }
    // With Identico and a comparison sign the bare column stays, and no display text is built.
    QString expressao = CampoCitado(coluna);
    // Upper, Lower and LIKE read text: a column of another type is read as the grid shows it.
    if (like || caixa != Caixa::Identico)
        expressao = textoExibido(coluna, exibicao);
    QString valor = palavra;
    // Column and word get the same change; converting just one of them would make matches fail.
    switch (caixa) {
    case Caixa::Maiusculas:
        expressao = QStringLiteral("Upper(%1)").arg(expressao);
        valor = valor.toUpper();
        break;
    case Caixa::Minusculas:
        expressao = QStringLiteral("Lower(%1)").arg(expressao);
        valor = valor.toLower();
        break;
    case Caixa::Identico:
        break;
    }
    valor = valor.trimmed();

    Condicao c;
    const QString marcador = QLatin1Char(':') + parametro;
    QString predicado;
    // The percent signs go into the value, so the SQL line is the same for all three words. An
    // empty word with "Contendo" gives "%%".
    if (like) {
        predicado = QStringLiteral("LIKE ") + marcador;
        if (operador == QLatin1String("Contendo"))
            c.valor = QLatin1Char('%') + valor + QLatin1Char('%');
        else if (operador == QLatin1String("Iniciado"))
            c.valor = valor + QLatin1Char('%');
        else
            c.valor = QLatin1Char('%') + valor;
    } else {
        predicado = operador + QLatin1Char(' ') + marcador;
        // An empty text is no value, as on the original server.
        if (!valor.isEmpty())
            c.valor = valor;
    }
    c.linha = QStringLiteral("WHERE ") + expressao + QLatin1Char(' ') + predicado;
    return c;
}

// Puts the condition in the place of the previous one, so repeated searches do not pile up. After
// envolve the WHERE marker is entry 3 and the ORDER BY marker entry 4: one line goes and two come
// in. At the next search the ORDER BY marker is entry 5, so marker and old condition both go
// before the new pair is inserted.
QStringList aplicaCondicao(QStringList linhas, const QString &linhaCondicao)
{
    const qsizetype where = ultimaCom(linhas, marcaWhere);
    const qsizetype orderBy = ultimaCom(linhas, marcaOrderBy);
    qsizetype em;
    if (where >= 0) {
        // The previous condition goes with its marker line.
        const qsizetype fim = orderBy > where ? orderBy : linhas.size();
        linhas.remove(where, fim - where);
        em = where;
    } else {
        // A statement without the WHERE marker gets the pair just before the sort, or at its end.
        em = orderBy >= 0 ? orderBy : linhas.size();
    }
    linhas.insert(em, marcaWhere);
    linhas.insert(em + 1, linhaCondicao);
    return linhas;
}

} // namespace velta::pesquisa

// ---------------------------------------------------------------------------

PesquisaPorColuna::PesquisaPorColuna(QWidget *parent, int larguraBotao, const QStringList &operadores)
    : PesquisaBase(parent, larguraBotao)
{
    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setMinimumContentsLength(16);
    ComboBox2 = new QComboBox(Panel1);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    // The order of this list is what operadorPadrao counts in, starting at 1.
    ComboBox2->addItems(operadores);
    Word_Search = new QLineEdit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));

    struct Opcao {
        QRadioButton **botao;
        const char *nome, *texto;
    };
    const Opcao opcoes[] = {
        {&RadioMaiuscula, "RadioMaiuscula", "&Maiúsculas"},
        {&RadioMinuscula, "RadioMinuscula", "Mi&núsculas"},
        {&RadioIdentico, "RadioIdentico", "&Idêntico"},
    };
    auto *linhaCaixa = new QHBoxLayout;
    for (const Opcao &o : opcoes) {
        *o.botao = new QRadioButton(QString::fromUtf8(o.texto), Panel1);
        (*o.botao)->setObjectName(QString::fromLatin1(o.nome));
        linhaCaixa->addWidget(*o.botao);
    }
    linhaCaixa->addStretch(1);
    RadioMaiuscula->setChecked(true);

    // Kept as a member so that a derived dialog can append its own button to the row.
    linhaDaPalavra = new QHBoxLayout;
    linhaDaPalavra->addWidget(ComboBox1);
    linhaDaPalavra->addWidget(ComboBox2);
    linhaDaPalavra->addWidget(Word_Search, 1);
    auto *painel = new QVBoxLayout(Panel1);
    painel->addLayout(linhaDaPalavra);
    painel->addLayout(linhaCaixa);

    // Enter in the word field starts the search; OK1 answers the key just inside the grid.
    connect(Word_Search, &QLineEdit::returnPressed, this,
            velta::guard(this, [this](auto &&...) { pesquisa(); }));
}

QVariant PesquisaPorColuna::abre(const QString &sql, int resultField, QVariant &result, const QString &ordem,
                                 pgStyle style, int operadorPadrao, int colunaPadrao)
{
    ResultField = resultField;
    WordSearch = style == pgWordSearch;
    // Reset before anything can fail, so the caller never keeps an old value after a cancel or an
    // error.
    result = QVariant();
    db::Query &q = Query();
    q.close();
    // colunaDaOrdem runs a query of its own here, before the dialog's query opens.
    q.setSqlLines(velta::pesquisa::envolve(sql, colunaDaOrdem(sql, ordem)));
    q.open();

    Panel1->setVisible(WordSearch);
    Pesquisar1->setEnabled(WordSearch);
    // Reads the fields of the query, so it has to come after the open above.
    if (WordSearch) {
        ComboBox1->clear();
        for (int i = 0; i < q.fieldCount(); ++i) {
            // Type and format are stored with the item because executaPesquisa needs them later
            // without relying on an open query.
            ComboBox1->addItem(q.field(i).name(), int(q.field(i).type()));
            ComboBox1->setItemData(i, q.field(i).displayFormat, FormatoDaColuna);
        }
        // Counts from 1; 0 or a number past the end leaves the first column selected. An operator
        // out of range below leaves the one chosen last time, as that list is not refilled.
        if (colunaPadrao >= 1 && colunaPadrao <= ComboBox1->count())
            ComboBox1->setCurrentIndex(colunaPadrao - 1);
        if (operadorPadrao >= 1 && operadorPadrao <= ComboBox2->count())
            ComboBox2->setCurrentIndex(operadorPadrao - 1);
    }
    preparaPainel(WordSearch);

    FechaQuery fecha{q};
    // Reads the current row while the query is open; fecha closes it when the method returns.
    if (exec() == QDialog::Accepted)
        result = valorDaColuna(ResultField);
    return result;
}

void PesquisaPorColuna::executaPesquisa()
{
    using velta::pesquisa::Caixa;
    db::Query &q = Query();
    // Empty when no column was listed, and then there is nothing to search by.
    const QString coluna = ComboBox1->currentText();
    if (coluna.isEmpty())
        return;
    // How the column showed when the statement first opened: the query may be
    // closed after a failed search.
    const velta::pesquisa::Exibicao exibicao{db::FieldType(ComboBox1->currentData().toInt()),
                                             ComboBox1->currentData(FormatoDaColuna).toString()};
    // Upper case is the fallback when neither of the other two buttons is checked.
    const Caixa caixa = RadioMinuscula->isChecked()  ? Caixa::Minusculas
                        : RadioIdentico->isChecked() ? Caixa::Identico
                                                     : Caixa::Maiusculas;
    const auto c = velta::pesquisa::condicao(ComboBox2->currentText(), coluna, exibicao, caixa,
                                             Word_Search->text(), QString::fromLatin1(Parametro));
    // Checked before the query is touched, so a mistyped number leaves the statement as it was.
    if (!c.erro.isEmpty()) {
        velta::showError(c.erro, this);
        Word_Search->setFocus();
        velta::abortAction();
    }
    velta::WaitCursor cursor;
    // Starts from the statement as it stands now, so a sort line below its marker outlives the new
    // condition.
    q.setSqlLines(velta::pesquisa::aplicaCondicao(q.sql(), c.linha));
    // Fetched after the new statement is set, since it is the condition line that brings this
    // parameter in.
    db::Param &p = q.param(QString::fromLatin1(Parametro));
    p.setType(c.tipo);
    p.setValue(c.valor);
    q.open();
}

void PesquisaPorColuna::pesquisa()
{
    executaPesquisa();
    // A derived dialog that returns true from aposPesquisa keeps the grid from taking the focus.
    // An exception in the search skips this step.
    if (!aposPesquisa())
        DBGrid1->setFocus();
}

void PesquisaPorColuna::ordena(const QString &campo)
{
    velta::Reordena(Query(), {velta::FormaReordenacao::Pesquisa, campo});
}

QString PesquisaPorColuna::colunaDaOrdem(const QString &sql, const QString &ordem)
{
    // An empty order passes through, and envolve then writes no ORDER BY line.
    if (ordem.trimmed().isEmpty())
        return ordem;
    // The statement's columns without its rows.
    db::Query colunas(Query().database());
    // The condition is false for all rows, so the server returns the column list alone, against
    // which the requested name is resolved.
    colunas.setSqlLines({QStringLiteral("SELECT * FROM ("), sql, QStringLiteral(") X WHERE 1 = 0")});
    colunas.open();
    return velta::NomeCampoReal(colunas, ordem.trimmed());
}

// ---------------------------------------------------------------------------

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget *parent)
    : PesquisaPorColuna(parent, 60,
                        {QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado"),
                         QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"),
                         QStringLiteral(">="), QStringLiteral("<>")})
{
    // The operators passed above start with the three words condicao tests for; the signs after
    // them are used as SQL. For operadorPadrao, 1 is "Contendo" and 4 is "=".
    setObjectName(QStringLiteral("F_PesquisaGlobal2"));
    B_Pesquisa = new QPushButton(QStringLiteral("&Pesquisar"), Panel1);
    B_Pesquisa->setObjectName(QStringLiteral("B_Pesquisa"));
    B_Pesquisa->setAutoDefault(false);
    linhaDaPalavra->addWidget(B_Pesquisa);
    connect(B_Pesquisa, &QPushButton::clicked, this, velta::guard(this, [this](auto &&...) { pesquisa(); }));
}

QVariant TF_PesquisaGlobal2::Open(const QString &sql, int resultField, QVariant &result, pgStyle style,
                                  int operadorPadrao, int colunaPadrao)
{
    // The empty order leaves the statement's own sequence of rows and saves the extra query for
    // the column names.
    return abre(sql, resultField, result, QString(), style, operadorPadrao, colunaPadrao);
}

// Called by abre once the panel is shown or hidden, so the focus goes to a control the user can
// see.
void TF_PesquisaGlobal2::preparaPainel(bool palavra)
{
    B_Pesquisa->setVisible(palavra);
    if (palavra)
        Word_Search->setFocus();
    else
        DBGrid1->setFocus();
}
