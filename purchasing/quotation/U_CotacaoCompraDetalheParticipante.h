// "Adiciona Participante na Cotação de Compra": the suppliers suggested for
// the process's materials and all the others, each list with its own search
// and title sort; the rows chosen in one list are included one after the
// other, each checked first (an active entity, and the BRC homologation of
// the process's traced materials where the company follows those rules).
#pragma once

#include "db/db.h"
#include "framework/filter/C_Filter.h"

#include <QStringList>
#include <QVariant>

#include <functional>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace ui {
class DataGrid;
}

class TF_CotacaoCompraDetalheParticipante : public TFilter {
    Q_OBJECT
public:
    struct Processo {
        QVariant ano, numero, idCotacao;
        bool normativaBRC = false; // UTILIZA_NORMATIVA_BRC of the company
        int itensRastreados = -1;  // FItensRastreados of the screen
    };
    // Includes one supplier in the process (the screen's InsereFornecedor).
    using Insere = std::function<void(const QVariant &codigoFornecedor)>;

    TF_CotacaoCompraDetalheParticipante(const Processo &processo, Insere insere, QWidget *parent = nullptr);
    ~TF_CotacaoCompraDetalheParticipante() override;

    void B_OKClick() override;
    void B_PesquisaSugeridoClick();
    void B_PesquisaTodosClick();

    // The query text rewrites: a search condition put after the last WHERE
    // marker (what stood between it and the ORDER BY marker goes), and an
    // order replacing everything from the last ORDER BY marker.
    static QStringList Pesquisa(QStringList linhas, const QString &condicao);
    static QStringList Ordena(QStringList linhas, const QString &campo);
    // The comparison of an operator box entry (0 "Contendo" ... 8 "<>") with :pParametro.
    static QString Predicado(int operador);

    db::Query Q_Sugerido, Q_Todos;

protected:
    void showEvent(QShowEvent *event) override;
    void retranslateUi() override;

private:
    struct Lista {
        db::Query *query;
        ui::DataGrid *grade = nullptr;
        QComboBox *campo, *operador;
        QLineEdit *texto;
        QPushButton *botao;
    };
    QGroupBox *montaLista(Lista &lista, const char *grupo, const char *grade, const char *campo,
                          const char *operador, const char *texto, const char *botao);
    void pesquisa(Lista &lista, bool sugeridos);
    void ordena(Lista &lista, const QString &campo);
    void abre(db::Query &q);
    // Refuses the supplier with a message when it may not be included.
    void verifica(const QVariant &codigoFornecedor, const QString &razaoSocial);
    void traduz();
    void mostraColunas(Lista &lista);

    Processo m_processo;
    Insere m_insere;
    Lista m_sugeridos{}, m_todos{};
};
