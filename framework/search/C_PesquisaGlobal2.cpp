#include "framework/search/C_PesquisaGlobal2.h"

#include "framework/filter/CondicaoFiltro.h"
#include "library/ErrorGuard.h"
#include "library/WaitCursor.h"
#include "db/db.h"
#include "ui/DataGrid.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TF_PesquisaGlobal2 *F_PesquisaGlobal2 = nullptr;

namespace velta::pesquisa {

namespace {
const QString marcaWhere = QStringLiteral("/* Clausula WHERE */");
const QString marcaOrderBy = QStringLiteral("/* Clausula ORDER BY */");

qsizetype ultimaCom(const QStringList &linhas, const QString &marca)
{
    for (qsizetype i = linhas.size() - 1; i >= 0; --i)
        if (linhas[i].contains(marca))
            return i;
    return -1;
}
} // namespace

QStringList envolve(const QString &sql, const QString &colunaOrdem)
{
    // PostgreSQL wants a name for a sub-select in FROM.
    QStringList linhas{QStringLiteral("SELECT * FROM ("), sql, QStringLiteral(") X"), marcaWhere,
                       marcaOrderBy};
    if (!colunaOrdem.trimmed().isEmpty())
        linhas << QStringLiteral("ORDER BY ") + filtro::citado(colunaOrdem.trimmed());
    return linhas;
}

Condicao condicao(const QString &operador, const QString &coluna, bool colunaTexto, Caixa caixa,
                  const QString &palavra, const QString &parametro)
{
    const bool like = operador == QLatin1String("Contendo") || operador == QLatin1String("Iniciado") ||
                      operador == QLatin1String("Finalizado");
    QString expressao = filtro::citado(coluna);
    // Upper, Lower and LIKE read text: a column of another type is read as its text.
    if (!colunaTexto && (like || caixa != Caixa::Identico))
        expressao = QStringLiteral("CAST(%1 AS text)").arg(expressao);
    QString valor = palavra;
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
        em = orderBy >= 0 ? orderBy : linhas.size();
    }
    linhas.insert(em, marcaWhere);
    linhas.insert(em + 1, linhaCondicao);
    return linhas;
}

QStringList ordena(QStringList linhas, const QString &campo)
{
    const qsizetype orderBy = ultimaCom(linhas, marcaOrderBy);
    if (orderBy >= 0)
        linhas.remove(orderBy, linhas.size() - orderBy);
    linhas << marcaOrderBy << QStringLiteral("ORDER BY ") + filtro::citado(campo);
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

    linhaDaPalavra = new QHBoxLayout;
    linhaDaPalavra->addWidget(ComboBox1);
    linhaDaPalavra->addWidget(ComboBox2);
    linhaDaPalavra->addWidget(Word_Search, 1);
    auto *painel = new QVBoxLayout(Panel1);
    painel->addLayout(linhaDaPalavra);
    painel->addLayout(linhaCaixa);

    connect(Word_Search, &QLineEdit::returnPressed, this,
            velta::guard(this, [this](auto &&...) { pesquisa(); }));
}

QVariant PesquisaPorColuna::abre(const QString &sql, int resultField, QVariant &result, const QString &ordem,
                                 pgStyle style, int operadorPadrao, int colunaPadrao)
{
    ResultField = resultField;
    WordSearch = style == pgWordSearch;
    result = QVariant();
    db::Query &q = Query();
    q.close();
    q.setSqlLines(velta::pesquisa::envolve(sql, ordem));
    q.open();

    Panel1->setVisible(WordSearch);
    Pesquisar1->setEnabled(WordSearch);
    if (WordSearch) {
        ComboBox1->clear();
        for (int i = 0; i < q.fieldCount(); ++i)
            ComboBox1->addItem(q.field(i).name(), int(q.field(i).type()));
        if (colunaPadrao >= 1 && colunaPadrao <= ComboBox1->count())
            ComboBox1->setCurrentIndex(colunaPadrao - 1);
        if (operadorPadrao >= 1 && operadorPadrao <= ComboBox2->count())
            ComboBox2->setCurrentIndex(operadorPadrao - 1);
    }
    preparaPainel(WordSearch);

    FechaQuery fecha{q};
    if (exec() == QDialog::Accepted)
        result = valorDaColuna(ResultField);
    return result;
}

void PesquisaPorColuna::executaPesquisa()
{
    using velta::pesquisa::Caixa;
    velta::WaitCursor cursor;
    db::Query &q = Query();
    const QString coluna = ComboBox1->currentText();
    if (coluna.isEmpty())
        return;
    // The type kept when the statement first opened: the query may be closed
    // after a failed search.
    const auto tipo = db::FieldType(ComboBox1->currentData().toInt());
    const Caixa caixa = RadioMinuscula->isChecked()  ? Caixa::Minusculas
                        : RadioIdentico->isChecked() ? Caixa::Identico
                                                     : Caixa::Maiusculas;
    const auto c = velta::pesquisa::condicao(ComboBox2->currentText(), coluna,
                                             tipo == db::FieldType::String || tipo == db::FieldType::Unknown,
                                             caixa, Word_Search->text(), QString::fromLatin1(Parametro));
    q.setSqlLines(velta::pesquisa::aplicaCondicao(q.sql(), c.linha));
    db::Param &p = q.param(QString::fromLatin1(Parametro));
    p.setType(db::FieldType::String);
    p.setValue(c.valor);
    q.open();
}

void PesquisaPorColuna::pesquisa()
{
    executaPesquisa();
    if (!aposPesquisa())
        DBGrid1->setFocus();
}

void PesquisaPorColuna::ordena(const QString &campo)
{
    velta::WaitCursor cursor;
    db::Query &q = Query();
    q.setSqlLines(velta::pesquisa::ordena(q.sql(), campo));
    q.open();
}

// ---------------------------------------------------------------------------

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget *parent)
    : PesquisaPorColuna(parent, 60,
                        {QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado"),
                         QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"),
                         QStringLiteral(">="), QStringLiteral("<>")})
{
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
    return abre(sql, resultField, result, QString(), style, operadorPadrao, colunaPadrao);
}

void TF_PesquisaGlobal2::preparaPainel(bool palavra)
{
    B_Pesquisa->setVisible(palavra);
    if (palavra)
        Word_Search->setFocus();
    else
        DBGrid1->setFocus();
}
