// Search dialogs that wrap the caller's statement and build the search
// condition themselves from a column, an operator, a letter-case choice and
// the typed word, which always reaches the statement as a bound parameter.
// PesquisaPorColuna holds what TF_PesquisaGlobal2 and TF_PesquisaGlobal5
// share; the text rewrites are pure functions.
#pragma once

#include "framework/search/C_PesquisaGlobal.h"

#include "db/sqlparams.h"

#include <QLocale>
#include <QStringList>

#include <optional>

class QComboBox;
class QHBoxLayout;

namespace velta::pesquisa {

enum class Caixa { Maiusculas, Minusculas, Identico };

// The statement wrapped with the marker lines; a non-blank order column adds
// its ORDER BY line.
QStringList envolve(const QString &sql, const QString &colunaOrdem = {});

// How a column is shown in the dialog's grid: its type and display format.
struct Exibicao {
    db::FieldType tipo = db::FieldType::String;
    QString formato;
};

// The column as SQL text that reads as the grid shows it: dates as
// "dd/mm/yyyy" (with the time when there is one) or in the column's date
// format, numbers with the locale's separators and the column's number
// format. A search reads that text, so that the word the user sees finds
// the row. Text columns are the column itself.
QString textoExibido(const QString &coluna, const Exibicao &exibicao, const QLocale &locale = QLocale());

struct Condicao {
    QString linha;  // "WHERE <column expression> <predicate>"
    QVariant valor; // bound to :parametro; Null for an empty comparison value
    db::FieldType tipo = db::FieldType::String; // how the value is bound
    QString erro;   // why the word cannot be compared; the condition is then unusable
};

// A number as the user types it (the locale's separators, or a full stop
// for the decimals) in the exact form the server reads ("-1234.5");
// nothing when the text is no number.
std::optional<QString> numeroDigitado(const QString &palavra, const QLocale &locale = QLocale());

// The message for a word compared with a numeric column that is no number.
QString naoENumero(const QString &palavra);

// The condition for the operator's caption ("Contendo", "=", ...), the
// column's name and how the grid shows it. A numeric column compared with
// "=", "<" ... compares numbers ("> 9" takes 10), whatever the letter case.
Condicao condicao(const QString &operador, const QString &coluna, const Exibicao &exibicao, Caixa caixa,
                  const QString &palavra, const QString &parametro);

// Replaces the previous condition between the WHERE and ORDER BY markers.
QStringList aplicaCondicao(QStringList linhas, const QString &linhaCondicao);

} // namespace velta::pesquisa

class PesquisaPorColuna : public PesquisaBase {
    Q_OBJECT
public:
    int ResultField = 1;
    bool WordSearch = false;

    QComboBox *ComboBox1; // the statement's columns
    QComboBox *ComboBox2; // operators
    QLineEdit *Word_Search;
    QRadioButton *RadioMaiuscula;
    QRadioButton *RadioMinuscula;
    QRadioButton *RadioIdentico;

    // The name of the search parameter in the statement.
    static constexpr const char *Parametro = "VALOR_PESQUISA";

protected:
    PesquisaPorColuna(QWidget *parent, int larguraBotao, const QStringList &operadores);

    // Open's common steps; `ordem` is the order column (TF_PesquisaGlobal5).
    QVariant abre(const QString &sql, int resultField, QVariant &result, const QString &ordem, pgStyle style,
                  int operadorPadrao, int colunaPadrao);
    // Wrapped statement open; the dialog's own preparation before it shows.
    virtual void preparaPainel(bool palavra) = 0;
    // Runs the search; true when it chose a row and closed the dialog.
    virtual bool aposPesquisa() { return false; }
    // The search with the focus in the grid afterwards.
    void pesquisa() override;
    void ordena(const QString &campo) override;

    void executaPesquisa();
    // The order column as the statement returns it (callers write names in
    // their own letter case; the server reports them folded).
    QString colunaDaOrdem(const QString &sql, const QString &ordem);
    QHBoxLayout *linhaDaPalavra; // where the search button goes, when in the panel
};

class TF_PesquisaGlobal2 : public PesquisaPorColuna {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget *parent = nullptr);

    QPushButton *B_Pesquisa;

    // The value of column `resultField` of the chosen row (also put into
    // `result`), or Null when cancelled. Columns and operator are 1-based;
    // 0 leaves the panel's selection as it is.
    QVariant Open(const QString &sql, int resultField, QVariant &result, pgStyle style = pgWordSearch,
                  int operadorPadrao = 1, int colunaPadrao = 1);

    void B_PesquisaClick() { pesquisa(); }

protected:
    void preparaPainel(bool palavra) override;
};

extern TF_PesquisaGlobal2 *F_PesquisaGlobal2;
