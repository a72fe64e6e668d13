/*
 * Shows the workbench's process row in the header controls and carries the buyer's changes back
 * into it, without posting the row itself. The constructor wires the user's actions once; liga()
 * attaches the controls to the query the workbench holds and can run again when that query is
 * replaced. Labels, check boxes and the order list follow the row through field links, while
 * clicks and searches put a browsed row into edit state before they set a field.
 */
#include "purchasing/quotation/detail/ProcessHeader.h"

#include "db/datalink.h"
#include "db/db.h"
#include "framework/controls/DBEdit.h"
#include "framework/search/C_PesquisaGlobal.h"
#include "library/ErrorGuard.h"
#include "library/U_VELTA.h"
#include "purchasing/quotation/detail/Workbench.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QValidator>

#include <memory>

namespace detail {

namespace {

// Upper-case typing, as the description field asks for.
class Maiusculas : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &texto, int &) const override
    {
        texto = texto.toUpper();
        return Acceptable;
    }
};

bool editando(const db::Query &q)
{
    return q.state() == db::State::Edit || q.state() == db::State::Insert;
}

} // namespace

ProcessHeader::ProcessHeader(Workbench &tela, const Controles &controles)
    : QObject(tela.janela()), m_tela(tela), m_c(controles)
{
    QWidget *janela = tela.janela();
    m_c.DBEdit2->setValidator(new Maiusculas(m_c.DBEdit2));
    m_c.DBCkB_Contrato->setAttribute(Qt::WA_TransparentForMouseEvents);

    connect(m_c.b_Local, &QToolButton::clicked, this,
            velta::guard(janela, [this](auto &&...) { b_LocalClick(); }));
    m_c.DBEdit3->OnExit = [this](QObject *) { DBEdit3Exit(); };
    auto *f3 = new QAction(m_c.DBEdit3);
    f3->setShortcut(QKeySequence(Qt::Key_F3));
    // Widget context limits F3 to the time this edit has the focus. The action clicks the button,
    // so the key and the mouse run the same guarded handler.
    f3->setShortcutContext(Qt::WidgetShortcut);
    m_c.DBEdit3->addAction(f3);
    connect(f3, &QAction::triggered, this, [this] {
        if (m_c.b_Local->isEnabled())
            m_c.b_Local->click();
    });
    // clicked is emitted for the user's action and not by setChecked, so the field link in liga()
    // can update the box without writing the value back to the row.
    connect(m_c.DBCkB_Redespacho, &QCheckBox::clicked, this, velta::guard(janela, [this](bool marcado) {
                mostraDestino(marcado);
                db::Query *processo = m_tela.processo();
                if (!processo || !processo->active())
                    return;
                if (processo->state() == db::State::Browse)
                    processo->edit();
                processo->field(QStringLiteral("REDESPACHO")).setValue(marcado ? 1 : 0);
            }));
}

void ProcessHeader::mostraDestino(bool mostra)
{
    m_c.lblDestino->setVisible(mostra);
    m_c.DBT_Destino->setVisible(mostra);
}

void ProcessHeader::liga()
{
    db::Query *processo = m_tela.processo();
    // Returning here avoids a second set of links on the same query. With no process, the present
    // bindings stay as they are.
    if (!processo || m_ligadoA == processo)
        return;
    m_ligadoA = processo;
    // The field links are children of m_ligacoes, so deleting it drops the links to the previous
    // query together with their handlers. On the first call it is null, which delete accepts.
    delete m_ligacoes;
    m_ligacoes = new QObject(this);
    db::Query &q = *processo;
    m_c.DBEdit2->setDataField(&q, QStringLiteral("DESCRICAO"));
    m_c.DBEdit3->setDataField(&q, QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA"));
    auto liga = [this, &q](const char *campo, auto mostra) {
        auto *link = new db::FieldLink(m_ligacoes);
        connect(link, &db::FieldLink::fieldChanged, m_ligacoes, mostra);
        link->setField(&q, QLatin1String(campo));
    };
    for (auto [l, campo] :
         {std::pair{m_c.DBText2, "PROCESSO_COMPRA"}, std::pair{m_c.DBText1, "DESCRICAO_LOCAL"},
          std::pair{m_c.DBText3, "DATA_ABERTURA"}}) {
        // A structured binding cannot be captured by a lambda before C++20, so the label pointer
        // is copied into a plain variable.
        QLabel *alvo = l;
        liga(campo, [alvo](const db::Field *f) { alvo->setText(f ? f->asString() : QString()); });
    }
    liga("REDESPACHO", [this](const db::Field *f) {
        const bool marcado = f && f->asFloat() == 1;
        m_c.DBCkB_Redespacho->setChecked(marcado);
        mostraDestino(marcado);
    });
    liga("CONTRATO", [this](const db::Field *f) { m_c.DBCkB_Contrato->setChecked(f && f->asFloat() == 1); });
    liga("ORDEM_COMPRA_ENTER", [this](const db::Field *f) {
        QString ordens = f ? f->asString() : QString();
        // The pair is replaced before the lone carriage return; in the reverse order "A\r\nB"
        // would show two line breaks instead of one.
        ordens.replace(QLatin1String("\r\n"), QLatin1String("\n"))
            .replace(QLatin1Char('\r'), QLatin1Char('\n'));
        m_c.mmOrdensCompra->setPlainText(ordens);
    });
}

// The delivery place's name follows its code.
void ProcessHeader::DBEdit3Exit()
{
    db::Query *processo = m_tela.processo();
    // Leaving the edit while the row is merely being viewed must not change it, so the lookup
    // needs Edit or Insert. A null code then clears the name.
    if (!processo || !editando(*processo))
        return;
    const QVariant local = processo->field(QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA")).value();
    const QVariant descricao = local.isNull() ? QVariant()
                                              : BuscaValor(QStringLiteral("VELTA_MAT.LOCAL_ENTREGA"),
                                                           QStringLiteral("DESCRICAO_LOCAL"),
                                                           QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA"), local);
    processo->field(QStringLiteral("DESCRICAO_LOCAL")).setValue(descricao);
}

void ProcessHeader::b_LocalClick()
{
    m_c.DBEdit3->setFocus();
    // Owns the search form created when there is no shared one; a shared form is borrowed and not
    // destroyed here.
    std::unique_ptr<TF_PesquisaGlobal> proprio;
    TF_PesquisaGlobal *pesquisa = F_PesquisaGlobal;
    if (!pesquisa) {
        proprio = std::make_unique<TF_PesquisaGlobal>(m_tela.janela());
        pesquisa = proprio.get();
    }
    db::Query &q = pesquisa->Query();
    q.setSql(QStringLiteral("SELECT sequencial_local_entrega AS \"%1\", descricao_local AS \"%2\"\n"
                            "  FROM velta_mat.local_entrega\n"
                            " WHERE upper(descricao_local) LIKE :WordSearch\n"
                            " ORDER BY descricao_local")
                 .arg(QCoreApplication::translate("TF_CotacaoCompraDetalhe", "Código"),
                      QCoreApplication::translate("TF_CotacaoCompraDetalhe", "Descrição")));
    pesquisa->WordSearch = true;
    pesquisa->ResultField = 1;
    const QVariant codigo = pesquisa->Open();
    db::Query *processo = m_tela.processo();
    if (codigo.isNull() || !processo)
        return;
    // Edit state comes first: DBEdit3Exit() returns early without it, and the new code would stand
    // beside the previous place's name.
    if (processo->state() == db::State::Browse)
        processo->edit();
    processo->field(QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA")).setValue(codigo);
    DBEdit3Exit();
}

} // namespace detail
