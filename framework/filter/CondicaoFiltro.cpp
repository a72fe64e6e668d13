/*
 * Turns a criterion typed by the user into SQL whose values are bound parameters. The text is
 * first cut into tokens, then a recursive descent parser reads them and writes the SQL anew from
 * fixed keywords, column names taken from the given list and placeholders, so typed text is not
 * copied into the statement. Literals are collected beside the SQL in the order they are read. A
 * refusal at any depth is thrown and becomes the error text of the result at the public entry
 * point. The sort translation shares the column lookup but not the parser, and the comma-separated
 * list helpers stand on their own.
 */
#include "framework/filter/CondicaoFiltro.h"

#include "library/Reordenacao.h"

#include <QDate>

#include <stdexcept>
#include <vector>

namespace velta::filtro {

namespace {

// NomeCitado is kept apart from Nome because an unquoted name can be a keyword and a quoted one
// cannot: "AND" in double quotes is a column.
enum class Tipo { Nome, NomeCitado, Numero, Texto, Simbolo, Fim };

struct Token {
    Tipo tipo;
    QString texto; // the name, the number, the text without quotes or the symbol
    // Zero-based index of the token's first character in the criterion, the opening quote
    // included.
    qsizetype posicao;
};

// Refusal with the reason shown to the user.
struct Recusa : std::runtime_error {
    // what() is a fixed text; the message for the user travels in mensagem.
    explicit Recusa(QString m) : std::runtime_error("criterio recusado"), mensagem(std::move(m)) {}
    QString mensagem;
};

// isLetter() goes by Unicode, so accented names such as Situação need no quotes. Digits count only
// after the first character.
bool inicioDeNome(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}
bool parteDeNome(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// Messages count from 1 while the indexes count from 0.
QString posicao(qsizetype p)
{
    return QString::number(p + 1);
}

// Splits the whole criterion before any parsing, so a bad character at the end is refused even
// when the start is well formed. Quoted parts are read first, which lets a text hold characters
// that are refused outside quotes.
std::vector<Token> tokens(const QString &s)
{
    std::vector<Token> lista;
    qsizetype i = 0;
    const qsizetype n = s.size();
    while (i < n) {
        const QChar c = s[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        const qsizetype inicio = i;
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // '' inside a text and "" inside a name stand for the quote itself.
            QString conteudo;
            ++i;
            bool fechado = false;
            while (i < n) {
                if (s[i] == c) {
                    // A doubled quote adds one quote and the reading goes on: 'D''Avila' gives
                    // D'Avila. Without this test the text would end at D.
                    if (i + 1 < n && s[i + 1] == c) {
                        conteudo += c;
                        i += 2;
                        continue;
                    }
                    fechado = true;
                    ++i;
                    break;
                }
                conteudo += s[i++];
            }
            if (!fechado)
                throw Recusa(QStringLiteral("Aspas sem fechamento na posição %1.").arg(posicao(inicio)));
            // An empty text is a usable value, but an empty name can match no column.
            if (c == QLatin1Char('"') && conteudo.isEmpty())
                throw Recusa(QStringLiteral("Nome de campo vazio na posição %1.").arg(posicao(inicio)));
            lista.push_back({c == QLatin1Char('"') ? Tipo::NomeCitado : Tipo::Texto, conteudo, inicio});
            continue;
        }
        // Both ".5" and "5." are numbers. The comma is no decimal sign: "A = 1,5" gives the number
        // 1, a comma and the number 5, and the parser refuses it at position 6.
        if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < n && s[i + 1].isDigit())) {
            while (i < n && s[i].isDigit())
                ++i;
            if (i < n && s[i] == QLatin1Char('.')) {
                ++i;
                while (i < n && s[i].isDigit())
                    ++i;
            }
            // "12abc" or "1.2.3" is no number of the language.
            if (i < n && (parteDeNome(s[i]) || s[i] == QLatin1Char('.')))
                throw Recusa(QStringLiteral("Número inválido na posição %1.").arg(posicao(inicio)));
            lista.push_back({Tipo::Numero, s.mid(inicio, i - inicio), inicio});
            continue;
        }
        if (inicioDeNome(c)) {
            while (i < n && parteDeNome(s[i]))
                ++i;
            lista.push_back({Tipo::Nome, s.mid(inicio, i - inicio), inicio});
            continue;
        }
        // The two-character symbols are tried before the single ones; otherwise "<=" would become
        // "<" and "=", and the parser would find "=" where it needs an operand.
        static const char *const duplos[] = {"<>", "!=", "<=", ">="};
        bool achou = false;
        for (const char *d : duplos)
            if (s.mid(i, 2) == QLatin1String(d)) {
                lista.push_back({Tipo::Simbolo, QString::fromLatin1(d), inicio});
                i += 2;
                achou = true;
                break;
            }
        if (achou)
            continue;
        // A list of what is allowed: any other character, such as ";" or "*", falls through to the
        // refusal below.
        if (QStringLiteral("=<>(),-").contains(c)) {
            // "--" opens a comment in SQL: never part of a criterion.
            if (c == QLatin1Char('-') && i + 1 < n && s[i + 1] == QLatin1Char('-'))
                throw Recusa(QStringLiteral("Caractere não permitido na posição %1: %2")
                                 .arg(posicao(i), QStringLiteral("--")));
            lista.push_back({Tipo::Simbolo, QString(c), inicio});
            ++i;
            continue;
        }
        throw Recusa(QStringLiteral("Caractere não permitido na posição %1: %2").arg(posicao(i), QString(c)));
    }
    // The closing Fim token lets the parser look at the current token without testing for the end
    // of the list.
    lista.push_back({Tipo::Fim, QString(), n});
    return lista;
}

// Unknown counts as text, so a column whose type is not known gets no cast in LIKE.
bool ehTexto(db::FieldType t)
{
    return t == db::FieldType::String || t == db::FieldType::Unknown;
}

// One method per precedence level: ou() calls e(), which calls nao(), which calls predicado().
// Each leaves m_pos on the first token it did not use. An object serves one translation, since
// m_pos and m_valores are not reset.
class Tradutor {
public:
    Tradutor(const QString &criterio, const QList<Coluna> &colunas, const QString &prefixo)
        : m_tokens(tokens(criterio)), m_colunas(colunas), m_prefixo(prefixo)
    {
    }

    Traducao traduz()
    {
        Traducao t;
        // A blank criterion is no error: it gives empty SQL and no values.
        if (atual().tipo == Tipo::Fim)
            return t;
        t.sql = ou();
        // ou() stops at the first token it cannot use. In "A = 1 B = 2" that is B, and without
        // this test the rest would be dropped unnoticed.
        if (atual().tipo != Tipo::Fim)
            inesperado();
        t.valores = m_valores;
        return t;
    }

private:
    // What an operand turned into: its SQL and, for a column, its type.
    struct Operando {
        QString sql;
        bool coluna = false;
        db::FieldType tipo = db::FieldType::Unknown;
    };

    const Token &atual() const { return m_tokens[m_pos]; }
    // Returns the token and steps past it. Callers check the type first, so Fim is not passed.
    const Token &avanca() { return m_tokens[m_pos++]; }

    bool palavra(const char *kw) const
    {
        return atual().tipo == Tipo::Nome &&
               atual().texto.compare(QLatin1String(kw), Qt::CaseInsensitive) == 0;
    }
    bool simbolo(const char *s) const
    {
        return atual().tipo == Tipo::Simbolo && atual().texto == QLatin1String(s);
    }
    bool aceitaPalavra(const char *kw)
    {
        if (!palavra(kw))
            return false;
        ++m_pos;
        return true;
    }
    bool aceitaSimbolo(const char *s)
    {
        if (!simbolo(s))
            return false;
        ++m_pos;
        return true;
    }
    void exigeSimbolo(const char *s)
    {
        if (!aceitaSimbolo(s))
            inesperado();
    }
    void exigePalavra(const char *kw)
    {
        if (!aceitaPalavra(kw))
            inesperado();
    }

    // Marked noreturn because functions that return a value end with this call.
    [[noreturn]] void inesperado() const
    {
        const Token &t = atual();
        if (t.tipo == Tipo::Fim)
            throw Recusa(QStringLiteral("Critério incompleto."));
        QString visto = t.texto;
        if (t.tipo == Tipo::Texto)
            visto = QLatin1Char('\'') + visto + QLatin1Char('\'');
        else if (t.tipo == Tipo::NomeCitado)
            visto = CampoCitado(visto);
        throw Recusa(
            QStringLiteral("Expressão não reconhecida na posição %1: %2").arg(posicao(t.posicao), visto));
    }

    // These words cannot be column names unless they are in double quotes, which operando()
    // handles in a separate case.
    static bool reservada(const QString &nome)
    {
        static const QStringList palavras = {"AND", "OR", "NOT",  "LIKE",   "BETWEEN",
                                             "IN",  "IS", "NULL", "TO_DATE"};
        return palavras.contains(nome, Qt::CaseInsensitive);
    }

    // OR binds loosest: in "A = 1 OR B = 2 AND C = 3" the AND pair is read whole by e(). SQL has
    // the same precedence, so no parentheses need adding.
    QString ou()
    {
        QString sql = e();
        while (aceitaPalavra("OR"))
            sql += QStringLiteral(" OR ") + e();
        return sql;
    }

    QString e()
    {
        QString sql = nao();
        while (aceitaPalavra("AND"))
            sql += QStringLiteral(" AND ") + nao();
        return sql;
    }

    // Calls itself after NOT, so "NOT NOT A = 1" is accepted, and NOT takes just the next
    // condition, not the whole AND chain.
    QString nao()
    {
        if (aceitaPalavra("NOT"))
            return QStringLiteral("NOT ") + nao();
        // Parentheses group conditions, not operands: "(A) = 1" is refused at the ")", because A
        // alone is no condition.
        if (aceitaSimbolo("(")) {
            const QString dentro = ou();
            exigeSimbolo(")");
            return QLatin1Char('(') + dentro + QLatin1Char(')');
        }
        return predicado();
    }

    QString predicado()
    {
        const Operando esquerda = operando();
        // Symbols are compared whole, so a "<=" token does not match "<" and the order of this
        // list does not matter.
        for (const char *op : {"=", "<>", "!=", "<=", ">=", "<", ">"}) {
            if (aceitaSimbolo(op)) {
                const QString sqlOp = qstrcmp(op, "!=") == 0 ? QStringLiteral("<>") : QString::fromLatin1(op);
                return esquerda.sql + QLatin1Char(' ') + sqlOp + QLatin1Char(' ') + operando().sql;
            }
        }
        if (aceitaPalavra("IS")) {
            const bool negado = aceitaPalavra("NOT");
            exigePalavra("NULL");
            return esquerda.sql + (negado ? QStringLiteral(" IS NOT NULL") : QStringLiteral(" IS NULL"));
        }
        // A NOT here must be followed by LIKE, BETWEEN or IN; anything else ends in the refusal at
        // the bottom, which shows the token after NOT.
        const bool negado = aceitaPalavra("NOT");
        const QString nao = negado ? QStringLiteral(" NOT") : QString();
        if (aceitaPalavra("LIKE")) {
            // LIKE reads text: a column of another type is read as its text.
            QString alvo = esquerda.sql;
            if (esquerda.coluna && !ehTexto(esquerda.tipo))
                alvo = QStringLiteral("CAST(%1 AS text)").arg(alvo);
            return alvo + nao + QStringLiteral(" LIKE ") + operando().sql;
        }
        if (aceitaPalavra("BETWEEN")) {
            // The lower bound is read into a variable first, because both calls move m_pos and
            // number a value, and C++ does not fix the order in which the operands of + are
            // evaluated. The AND is taken here, so in "A BETWEEN 1 AND 5 AND B = 2" e() sees only
            // the second one.
            const QString de = operando().sql;
            exigePalavra("AND");
            return esquerda.sql + nao + QStringLiteral(" BETWEEN ") + de + QStringLiteral(" AND ") +
                   operando().sql;
        }
        if (aceitaPalavra("IN")) {
            exigeSimbolo("(");
            // The first item is read before the loop, so an empty "IN ()" is refused.
            QStringList itens{operando().sql};
            while (aceitaSimbolo(","))
                itens << operando().sql;
            exigeSimbolo(")");
            return esquerda.sql + nao + QStringLiteral(" IN (") + itens.join(QStringLiteral(", ")) +
                   QLatin1Char(')');
        }
        inesperado();
    }

    Operando operando()
    {
        const Token &t = atual();
        switch (t.tipo) {
        case Tipo::NomeCitado:
            ++m_pos;
            return coluna(t);
        case Tipo::Texto:
            ++m_pos;
            return {literal(t.texto, db::FieldType::String)};
        case Tipo::Numero:
            ++m_pos;
            // A number is bound as the text typed, so "1.50" keeps its digits.
            return {literal(t.texto, db::FieldType::String)};
        case Tipo::Simbolo:
            // A symbol has at least Fim after it, so looking one token ahead stays inside the
            // list. For "-5" m_pos moves by two, m_pos - 1 is then the number, and the bound value
            // is "-5".
            if (simbolo("-") && m_tokens[m_pos + 1].tipo == Tipo::Numero) {
                m_pos += 2;
                return {literal(QLatin1Char('-') + m_tokens[m_pos - 1].texto, db::FieldType::String)};
            }
            inesperado();
        case Tipo::Nome:
            if (palavra("TO_DATE"))
                return {data()};
            if (reservada(t.texto))
                inesperado();
            // Must come before coluna(), which looks at the token after the name to find a "(".
            ++m_pos;
            return coluna(t);
        case Tipo::Fim:
            break;
        }
        inesperado();
    }

    Operando coluna(const Token &t)
    {
        // A name followed by "(" would be a function call.
        if (simbolo("("))
            throw Recusa(
                QStringLiteral("Função não permitida na posição %1: %2").arg(posicao(t.posicao), t.texto));
        const int i = indiceColuna(m_colunas, t.texto);
        if (i < 0)
            throw Recusa(QStringLiteral("Campo desconhecido: %1").arg(t.texto));
        // The SQL gets the name as the column list spells it, not as typed. The type goes along
        // for predicado() to decide on the cast in LIKE.
        return {CampoCitado(m_colunas[i].nome), true, m_colunas[i].tipo};
    }

    // TO_DATE('dd/mm/yyyy', 'DD-MM-YYYY'), as the operator buttons write it.
    QString data()
    {
        // Kept before moving on, so that a refused format is reported at TO_DATE itself.
        const qsizetype inicio = atual().posicao;
        ++m_pos;
        exigeSimbolo("(");
        if (atual().tipo != Tipo::Texto)
            inesperado();
        const QString texto = avanca().texto.trimmed();
        exigeSimbolo(",");
        if (atual().tipo != Tipo::Texto)
            inesperado();
        const QString formato = avanca().texto.trimmed().toUpper();
        exigeSimbolo(")");
        if (formato != QLatin1String("DD-MM-YYYY") && formato != QLatin1String("DD/MM/YYYY"))
            throw Recusa(
                QStringLiteral("Formato de data não aceito na posição %1: %2").arg(posicao(inicio), formato));
        QDate d;
        // The separator need not match the format text: '01/02/2024' with 'DD-MM-YYYY' is
        // accepted, since both formats put the day first, and means 1 February. The last two
        // patterns take days and months without a leading zero, such as 5/3/2024.
        for (const char *f : {"dd/MM/yyyy", "dd-MM-yyyy", "d/M/yyyy", "d-M-yyyy"}) {
            d = QDate::fromString(texto, QLatin1String(f));
            if (d.isValid())
                break;
        }
        if (!d.isValid())
            throw Recusa(QStringLiteral("Data inválida: %1").arg(texto));
        return literal(d, db::FieldType::Date);
    }

    QString literal(const QVariant &valor, db::FieldType tipo)
    {
        // Numbered from the count before the append: with prefix p and two values held, the next
        // is p3. The value list and the placeholders match by this name.
        const QString nome = m_prefixo + QString::number(m_valores.size() + 1);
        m_valores.append({nome, valor, tipo});
        return QLatin1Char(':') + nome;
    }

    std::vector<Token> m_tokens;
    // Never passes Fim, since the methods advance only over a token they have recognised.
    size_t m_pos = 0;
    // A reference, so the caller's list must outlive the translator.
    const QList<Coluna> &m_colunas;
    QString m_prefixo;
    QList<Valor> m_valores;
};

} // namespace

// An exact match wins over one that differs in case. With columns Nome and NOME, "NOME" finds the
// second and "nome" the first in the list. Returns -1 when neither pass finds one.
int indiceColuna(const QList<Coluna> &colunas, const QString &nome)
{
    for (int i = 0; i < colunas.size(); ++i)
        if (colunas[i].nome == nome)
            return i;
    for (int i = 0; i < colunas.size(); ++i)
        if (colunas[i].nome.compare(nome, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

Traducao traduzCriterio(const QString &criterio, const QList<Coluna> &colunas, const QString &prefixo)
{
    try {
        // The constructor already splits the text and can throw, so it has to be inside the try.
        return Tradutor(criterio, colunas, prefixo).traduz();
    } catch (const Recusa &r) {
        // A new result, so a refused criterion carries no half-built SQL or values.
        Traducao t;
        t.erro = r.mensagem;
        return t;
    }
}

Traducao traduzOrdem(const QStringList &itens, const QList<Coluna> &colunas)
{
    // The leading space keeps a column such as Codesc from being read as "Co" in descending order.
    static const QString desc = QStringLiteral(" desc");
    Traducao t;
    QStringList partes;
    for (const QString &item : itens) {
        QString nome = item.trimmed();
        const bool decrescente = nome.endsWith(desc, Qt::CaseInsensitive);
        if (decrescente)
            nome = nome.left(nome.size() - desc.size()).trimmed();
        // Runs after the suffix is removed, so both "NOME" and "NOME" desc lose their quotes. The
        // length test keeps a single quote character from counting as both the opening and the
        // closing one.
        if (nome.size() >= 2 && nome.startsWith(QLatin1Char('"')) && nome.endsWith(QLatin1Char('"')))
            nome = nome.mid(1, nome.size() - 2);
        const int i = indiceColuna(colunas, nome);
        if (i < 0) {
            // The first unknown column ends the translation; sql is filled only after the loop, so
            // it is still empty here.
            t.erro = QStringLiteral("Campo de classificação desconhecido: %1").arg(item.trimmed());
            return t;
        }
        partes << CampoCitado(colunas[i].nome) + (decrescente ? desc : QString());
    }
    t.sql = partes.join(QStringLiteral(", "));
    return t;
}

// Quotes just the items that would otherwise be split or misread, doubling inner quotes: the items
// a, b c and x"y give a,"b c","x""y".
QString commaText(const QStringList &itens)
{
    QStringList partes;
    for (const QString &item : itens) {
        const bool cita = item.isEmpty() || item.contains(QLatin1Char(' ')) ||
                          item.contains(QLatin1Char(',')) || item.contains(QLatin1Char('"'));
        if (!cita) {
            partes << item;
            continue;
        }
        QString i = item;
        i.replace(QLatin1Char('"'), QLatin1String("\"\""));
        partes << QLatin1Char('"') + i + QLatin1Char('"');
    }
    return partes.join(QLatin1Char(','));
}

// Reads the format commaText() writes: "a ""b"" c",d gives the items a "b" c and d. A comma inside
// quotes does not split, and a missing closing quote takes the rest of the text.
QStringList fromCommaText(const QString &texto)
{
    QStringList itens;
    QString atual;
    bool algum = false;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (c == QLatin1Char('"')) {
            // A quoted part; what follows it up to the comma stays in the item.
            for (++i; i < texto.size(); ++i) {
                if (texto[i] == QLatin1Char('"')) {
                    if (i + 1 < texto.size() && texto[i + 1] == QLatin1Char('"')) {
                        atual += QLatin1Char('"');
                        ++i;
                        continue;
                    }
                    // Leaves i on the closing quote; the outer loop's own step moves past it.
                    break;
                }
                atual += texto[i];
            }
            algum = true;
        } else if (c == QLatin1Char(',')) {
            itens << atual.trimmed();
            atual.clear();
            algum = false;
        } else {
            atual += c;
            algum = algum || !c.isSpace();
        }
    }
    if (algum || !atual.trimmed().isEmpty() || !itens.isEmpty())
        itens << atual.trimmed();
    // Empty items are dropped, whether they come from a,,b or from a quoted "".
    itens.removeAll(QString());
    return itens;
}

} // namespace velta::filtro
