// The criterion editor of the list screens: the user composes a selection
// criterion from the list's columns and the operator buttons and picks a
// sort order; the dialog wraps the list's initial statement and returns the
// new one. The criterion is read as the condition language of
// CondicaoFiltro: its literals become parameters that the caller binds from
// ParametersValues, and anything else is refused with the filter error.
#pragma once

#include "framework/forms/FormBase.h"
#include "db/sqlparams.h"

#include <QList>
#include <QVariant>

#include <memory>

class QCheckBox;
class QGroupBox;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace db {
class Query;
}

// One parameter the returned statement needs: the list query's own and the
// literals of the criterion.
struct ParametroFiltro {
    QVariant valor;
    QString nome;
    db::FieldType tipo = db::FieldType::Unknown;
};

class TF_FiltroGlobal : public FormBase {
    Q_OBJECT
public:
    explicit TF_FiltroGlobal(QWidget *parent = nullptr);
    ~TF_FiltroGlobal() override;

    QToolButton *B_OK;
    QToolButton *B_Cancela;
    QTabWidget *PageControl1;
    QWidget *TabSheet1;          // "Critério de Seleção"
    QWidget *TabSheet2;          // "Classificação"
    QListWidget *ListFieldWhere; // sorted
    QPlainTextEdit *MemoWhere;
    QPushButton *SpeedButton1; // "&Limpar"
    QPushButton *SpeedButton2; // "&Restaurar"
    QGroupBox *GroupBox1;      // "Operadores"
    QPushButton *B_Igual, *B_Diferente, *B_Menor, *B_Maior, *B_MenorIgual, *B_MaiorIgual;
    QPushButton *B_Iniciado, *B_Contendo, *B_Finalizado, *B_Periodo;
    QPushButton *B_E, *B_OU, *B_AbreParenteses, *B_FechaParenteses;
    QListWidget *ListFieldOrder;       // sorted
    QListWidget *ListFieldOrderSelect; // in the order chosen
    QPushButton *B_adiciona;
    QPushButton *B_Remove;
    QCheckBox *ckDesc;
    std::unique_ptr<db::Query> Query1; // tries the statement before it is returned

    db::Query *MTable = nullptr;
    QString SQL_MAINTABLE;  // the statement every filter wraps
    QString CONDICAO_EXTRA; // the program's own condition, SQL as it stands
    QString StrWhere;
    QString ResultCommand;
    int ParametersCount = 0;
    QList<ParametroFiltro> ParametersValues;

    // The new statement for `query`. Shown: the dialog's statement on OK,
    // the query's own text otherwise. Hidden: the OK step at once; a refused
    // criterion has been reported and ends the caller's action (velta::Abort).
    QString Filtro(db::Query &query, bool hidden = false);

    // The sort list as comma text, as list screens keep it.
    QString OrdemSelecionada() const;
    void SetOrdemSelecionada(const QString &commaText);

    // Gives every parameter of the table its type and value, by name.
    static void AplicaParametros(db::Query &query, const QList<ParametroFiltro> &valores);

    // Literals of the criterion are bound as ":pValorFiltro1", ...
    static constexpr const char *PrefixoValor = "pValorFiltro";

    void B_OKClick();
    void B_CancelaClick();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void B_adicionaClick();
    void B_RemoveClick();

private:
    void montaTela();
    QPushButton *botaoOperador(const char *nome, const QString &texto, const QString &dica);
    void leColunas();
    void executaOK();
    [[noreturn]] void erroNoFiltro(const QString &texto);
    QString campoSelecionado() const;
    bool formataValor(const QString &campo, const QString &valor, QString &saida);
    QString pedeValor(const QString &titulo);
    void acrescenta(const QString &texto);
    void comparacao(const QString &operador, const QString &titulo);
    void semelhante(const QString &antes, const QString &depois, const QString &titulo);
    void periodo();

    QList<ParametroFiltro> m_parametrosQuery;
    QStringList m_nomes;
    QList<db::FieldType> m_tipos;
};
