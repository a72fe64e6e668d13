// The notification form: the user picks the sender, writes or picks the
// subject and message, chooses the recipients and their addresses and
// attaches files; sending queues one e-mail per recipient for the sender
// outside the library. Screens may also queue notifications they built
// themselves through notificar, without showing the form.
#pragma once

#include "framework/forms/C_Form5.h"
#include "framework/notify/NotifyObjects.h"
#include "db/db.h"

#include <functional>
#include <memory>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TF_PesquisaGlobal2;

namespace ui {
class DataGrid;
}

class TF_Notify : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Notify(QWidget *parent = nullptr);
    ~TF_Notify() override;

    int idProcesso = 0;
    QString vTabela;
    QVariant codigoEmpresa;
    TListaEntidades *ListaEntidades = nullptr; // the caller's
    KeyedList<TAnexo> listaAnexos;             // keyed by file name

    QToolButton *btnEnviar;
    QLabel *lblRemetente;
    QComboBox *cmbRemetente;
    QLabel *lblAssunto;
    QLineEdit *edtAssunto;
    QPushButton *btnLocalizarAssunto;
    QLabel *lblMensagem;
    QPlainTextEdit *meMensagens;
    QGroupBox *grpDestinatarios;
    ui::DataGrid *grdDestinatario;
    QPushButton *btnEmailDestinatario;
    QPushButton *b_SelecionarTodos;
    QPushButton *b_DesmarcarTodos;
    QPushButton *b_InverterSelecao;
    QGroupBox *pnlAnexo;
    QPushButton *btnAnexarArquivo;
    QPushButton *btnRemoverAnexo;
    QTreeWidget *lvAnexos;

    // In-memory recipients: SELECIONADO, ID_ENTIDADE, CODIGO_CLIENTE, RAZAO_SOCIAL, EMAIL.
    db::Query qryDestinatario;
    db::Query qryRemetente;
    db::Query qryEntidade;

    // Prepares the form for the caller's entities (kept, not owned).
    void gerenciarNotificacoes(const QString &tabela, TListaEntidades *entidades, bool exibeAnexos,
                               const QVariant &codigo_Empresa, int processo);
    // Keeps a copy of the attachment for the entity (0: every recipient);
    // false, after a warning, when a file of that name is already attached.
    bool adicionarAnexo(TAnexo anexo, const QVariant &idEntidade);
    void removerAnexo(const QString &nomeArquivo);

    // Queues each notification with its attachments. Failures are shown as
    // they happen and do not stop the others; true only when every
    // notification and attachment was stored (false for an empty list).
    bool notificar(TListaNotificacoes &lista);

    static QString getTamanhoArquivoFormatado(const QString &caminho);
    // Size in bytes, -1 when the file does not exist.
    static qint64 TamanhoArquivoBytes(const QString &caminho);
    static QString SubstituiVariavelMensagem(const KeyedList<TTag> &tags, const QString &texto);

    void btnEnviarClick();
    void btnEmailDestinatarioClick();
    void btnLocalizarAssuntoClick();
    void b_SelecionarTodosClick();
    void b_DesmarcarTodosClick();
    void b_InverterSelecaoClick();
    void btnAnexarArquivoClick();
    void btnRemoverAnexoClick();
    void lvAnexosDblClick(QTreeWidgetItem *item);

protected:
    void showEvent(QShowEvent *event) override;
    void retranslateUi() override;

private:
    void montaTela();
    void traduz();
    void preencheDestinatarios();
    void adicionaLinhaAnexo(const TAnexo &anexo);
    // Finishes an open cell editor and posts the recipient row.
    void postaDestinatario();
    void marcaDestinatarios(const std::function<int(int)> &novoValor);
    void montaNotificacoes(TListaNotificacoes &lista);
    // The first failing rule's warning, or an empty text.
    QString validaNotificacao(TNotificacoes &notificacao) const;
    void registraEmails(const TListaNotificacoes &lista);
    TEntidade *entidadeDaLista(const QVariant &idEntidade) const;
    // The library's shared search dialog.
    TF_PesquisaGlobal2 &pesquisa();
    std::unique_ptr<TF_PesquisaGlobal2> m_pesquisa;
};
