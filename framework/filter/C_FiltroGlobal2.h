// The condition-table filter of the "5" list screens: the user fills rows of
// column, operator, values and connector, and the dialog rewrites the list's
// query itself between its marker lines, every value a bound parameter.
#pragma once

#include "framework/filter/C_FiltroGlobal.h"
#include "framework/filter/CondicaoFiltro.h"
#include "framework/forms/FormBase.h"

#include <QFrame>
#include <QList>

#include <memory>
#include <vector>

class QComboBox;
class QLineEdit;
class QScrollBar;
class QToolButton;

namespace db {
class DataLink;
class Query;
class UpdateSql;
} // namespace db

namespace velta::filtro {

// One condition row as typed (values untrimmed).
struct LinhaCriterio {
    QString conector, campo, operador, valor1, valor2;
};

struct CriterioMontado {
    QStringList linhas;   // the statement without its ORDER BY part, with the new condition
    QStringList ordem;    // the ORDER BY part kept apart
    QList<Valor> valores; // bound values of the condition
    QString erro;         // a row the statement cannot take (unknown column or operator)
    QString dataInvalida; // the value that is no date, for a date column
    bool ok() const { return erro.isEmpty() && dataInvalida.isEmpty(); }
};

// Removes the previous condition and order from the statement's lines and
// builds the new condition from the rows; values become ":<prefixo>1", ...
CriterioMontado montaCriterio(const QStringList &sql, const QList<LinhaCriterio> &linhas,
                              const QList<Coluna> &colunas, const QString &prefixo);

} // namespace velta::filtro

// A control grid: eight rows of the same editors over the rows of a query.
// The real editors sit on the current row; the other rows are drawn.
class CtrlGridCriterio : public QFrame {
    Q_OBJECT
public:
    static constexpr int Linhas = 8;
    static constexpr int Altura = 26;

    explicit CtrlGridCriterio(QWidget *parent = nullptr);

    void setDataSet(db::Query *query);
    // Puts an editor of `campo` in the row at the next position.
    void adicionaCelula(const QString &campo, QWidget *editor, int largura);
    int topo() const { return m_topo; }
    QRect retanguloDaLinha(int linhaVisivel) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    struct Celula {
        QString campo;
        int x, largura;
    };
    void atualiza();
    void mostraAtual();
    int larguraCelulas() const;

    db::DataLink *m_link = nullptr;
    db::Query *m_query = nullptr;
    QWidget *m_editores;
    QScrollBar *m_barra;
    std::vector<Celula> m_celulas;
    int m_topo = 0;
};

class TF_FiltroGlobal2 : public FormBase {
    Q_OBJECT
public:
    explicit TF_FiltroGlobal2(QWidget *parent = nullptr);
    ~TF_FiltroGlobal2() override;

    QToolButton *B_OK;
    QToolButton *B_Cancela;
    QFrame *Panel1; // heading: titles and navigator
    QWidget *DBNavigator1;
    QToolButton *nbInsert;
    QToolButton *nbDelete; // deletes without asking
    CtrlGridCriterio *DBCtrlGrid1;
    QComboBox *DBComboBox1; // CAMPO
    QComboBox *DBComboBox2; // OPERADOR
    QLineEdit *DBEdit1;     // VALOR1
    QLineEdit *DBEdit2;     // VALOR2, only for "ENTRE"
    QComboBox *DBComboBox3; // CONECTOR

    // The criteria rows, in memory only: its update statements are comments.
    std::unique_ptr<db::Query> Q_Criterio;
    std::unique_ptr<db::UpdateSql> Upd_Criterio;
    std::unique_ptr<db::Query> QryTeste;

    QString CampoDefault;
    QList<ParametroFiltro> ParametersValues; // the list query's own, as they were
    bool OK = false;                         // the last Filtro applied a filter

    // The statement of a criteria row table: conector, campo, operador,
    // valor1, valor2 (list screens keep theirs with the same layout).
    static const char *const SQL_CRITERIO;
    static const QStringList &Operadores();
    // Condition values are bound as ":pCriterio1", ...
    static constexpr const char *PrefixoValor = "pCriterio";

    // Shows the dialog; on OK rewrites, tries and reopens `query`.
    void Filtro(db::Query &query);

    void B_OKClick();
    void B_CancelaClick();

private:
    void montaTela();
    void carregaEditores();
    void grava(const QString &campo, const QString &valor);
    void ajustaSomenteLeitura();
    void aplica(db::Query &query);

    bool m_gravando = false;
};
