/*
 * Runs the modal record screen for one row of a query the caller lends, and deletes rows without
 * showing the screen. NovoRegistro, AlteraRegistro and ConsultaRegistro set MainTable and end in
 * mostraModal; showing runs OnShow and then FormActivate, which turns the screen read-only if
 * AlteraRegistro asked for it through SaveObjectsNow. Grava and excluiRegistro write inside a
 * transaction that also covers OnCommit, and rethrow on failure so that the calling action stops.
 * Closing goes through podeFechar, which may ask whether to save. The flags in m_dif choose
 * between variants of this behaviour.
 */
#include "framework/screens/DetailGridBase.h"

#include "framework/controls/DBEdit.h"
#include "library/Dialogs.h"
#include "library/ErrorGuard.h"
#include "framework/forms/Permissoes.h"
#include "framework/forms/ToolBar.h"
#include "library/U_VELTA.h"
#include "db/db.h"
#include "ui/DataGrid.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QMenu>
#include <QShowEvent>
#include <QToolButton>

namespace {

// The transaction of a save or a delete: started unless one is open. At the
// end whatever transaction is open is committed, the caller's included; on
// failure (or when the scope is left without confirming) rolled back.
class TransacaoRegistro {
public:
    explicit TransacaoRegistro(db::Database &database) : m_db(database)
    {
        if (!m_db.inTransaction())
            m_db.startTransaction();
    }
    ~TransacaoRegistro() { desfaz(); }
    TransacaoRegistro(const TransacaoRegistro &) = delete;
    TransacaoRegistro &operator=(const TransacaoRegistro &) = delete;

    void confirma()
    {
        m_fim = true;
        // If a handler has already ended the transaction there is nothing left to commit.
        if (m_db.inTransaction())
            m_db.commit();
    }
    // Works once: after a failure the catch block calls it and the destructor's second call does
    // nothing, as after confirma. It swallows errors because it runs during unwinding, where the
    // original exception must survive.
    void desfaz() noexcept
    {
        if (m_fim)
            return;
        m_fim = true;
        try {
            m_db.rollback();
        } catch (...) {
            // The connection is gone; the server has dropped the transaction.
        }
    }

private:
    db::Database &m_db;
    bool m_fim = false;
};

bool editando(const db::Query *query)
{
    return query && (query->state() == db::State::Edit || query->state() == db::State::Insert);
}

bool podeFocar(const QWidget *w, const QWidget *form)
{
    // isVisibleTo gives the right answer even while the form is not on screen yet. A null widget
    // counts as not focusable.
    return w && w->isVisibleTo(form) && w->isEnabled() && w->focusPolicy() != Qt::NoFocus;
}

// What the read-only switch looks at: the named components of the form, by
// exact class (subclasses of these are left alone).
enum class Tipo { Outro, Botao, ItemMenu, Grade };

Tipo tipoDe(const QObject *o)
{
    const QMetaObject *m = o->metaObject();
    if (m == &QToolButton::staticMetaObject)
        return Tipo::Botao;
    if (m == &QAction::staticMetaObject)
        return Tipo::ItemMenu;
    if (m == &ui::DataGrid::staticMetaObject && FormBase::isPlainGrid(static_cast<const ui::DataGrid *>(o)))
        return Tipo::Grade;
    return Tipo::Outro;
}

void habilita(QObject *o, bool on)
{
    if (auto *w = qobject_cast<QWidget *>(o))
        w->setEnabled(on);
    else if (auto *a = qobject_cast<QAction *>(o))
        a->setEnabled(on);
}

bool componenteDaTela(const QObject *o)
{
    // Qt gives its internal helper children names starting with qt_ or _q_; these and unnamed
    // objects are not part of the screen's own design.
    const QString nome = o->objectName();
    return !nome.isEmpty() && !nome.startsWith(QLatin1String("qt_"))
           && !nome.startsWith(QLatin1String("_q_"));
}

} // namespace

DetailGridBase::DetailGridBase(QWidget *parent, const Diferencas &diferencas)
    : FormBase(parent), m_dif(diferencas)
{
    setKeyPreview(true);
    setEnterRule(EnterRecord);
    buildToolBar(70, false);
    if (m_dif.barraComDivisores)
        ToolBar1->addSeparator();
    B_Novo = ToolBar1->addButton(QStringLiteral("B_Novo"));
    B_Grava = ToolBar1->addButton(QStringLiteral("B_Grava"));
    if (m_dif.barraComDivisores)
        ToolBar1->addDivider();
    B_Sair = ToolBar1->addButton(QStringLiteral("B_Sair"));
    connect(B_Novo, &QToolButton::clicked, this, velta::guard(this, [this](auto &&...) { B_NovoClick(); }));
    connect(B_Grava, &QToolButton::clicked, this, velta::guard(this, [this](auto &&...) { B_GravaClick(); }));
    connect(B_Sair, &QToolButton::clicked, this, velta::guard(this, [this](auto &&...) { B_SairClick(); }));

    auto item = [this](QMenu *menu, const char *nome, const QKeySequence &atalho) {
        QAction *a = menu->addAction(QString());
        a->setObjectName(QLatin1String(nome));
        a->setShortcut(atalho);
        return a;
    };
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Novo1 = item(PopupMenu1, "Novo1", QKeySequence(Qt::Key_Insert));
    Grava1 = item(PopupMenu1, "Grava1", QKeySequence(Qt::CTRL | Qt::Key_S));
    PopupMenu1->addSeparator();
    Sair1 = item(PopupMenu1, "Sair1", QKeySequence(Qt::Key_Escape));
    for (auto [acao, botao] :
         {std::pair{Novo1, B_Novo}, std::pair{Grava1, B_Grava}, std::pair{Sair1, B_Sair}}) {
        acao->setShortcutContext(Qt::WindowShortcut);
        addAction(acao); // the form's menu answers its shortcuts while it is closed
        // Going through click() means a disabled button also blocks its menu item and shortcut,
        // since click() does nothing on a disabled button. The init-capture is there because C++17
        // lambdas cannot capture a structured binding by name.
        connect(acao, &QAction::triggered, botao, [b = botao] { b->click(); });
    }

    // Its shortcuts act only in the grids it is attached to.
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Adiciona1 = item(PopupMenu2, "Adiciona1", QKeySequence(Qt::Key_Insert));
    Modifica1 =
        item(PopupMenu2, "Modifica1",
             m_dif.modificaComEnter ? QKeySequence(Qt::Key_Return) : QKeySequence(Qt::ALT | Qt::Key_Return));
    Exclui1 = item(PopupMenu2, "Exclui1", QKeySequence(Qt::CTRL | Qt::Key_Delete));
    for (QAction *acao : PopupMenu2->actions())
        acao->setShortcutContext(Qt::WidgetWithChildrenShortcut);

    // Grava and excluiRegistro call this without testing it, and an empty std::function would
    // throw, so a handler must always be set. The argument is false after a save and true after a
    // delete.
    OnCommit = [](bool) {};
    OnShow = [this](QObject *sender) { FormShow(sender); };
    traduz();
}

void DetailGridBase::LigaPopupMenu2(QWidget *grid)
{
    // A widget-context shortcut acts only where its action has been added, so a grid not passed
    // here gets neither the menu nor its keys. The custom policy also keeps a right-click on the
    // grid from reaching the form's contextMenuEvent and opening PopupMenu1.
    grid->addActions(PopupMenu2->actions());
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid, &QWidget::customContextMenuRequested, PopupMenu2,
            [this, grid](const QPoint &p) { PopupMenu2->popup(grid->mapToGlobal(p)); });
}

void DetailGridBase::lePermissoes()
{
    const Permissoes p = LePermissoes();
    NO_Insert = p.NO_Insert;
    NO_Update = p.NO_Update;
    NO_Delete = p.NO_Delete;
}

void DetailGridBase::mostraModal()
{
    // The caller's query never stays half-edited, however the screen ends.
    struct Cancela {
        DetailGridBase *tela;
        ~Cancela()
        {
            // Runs when exec() returns or throws. A row no longer in edit or insert state is left
            // as it is; the guard keeps an error in cancel() from escaping the destructor.
            if (editando(tela->MainTable))
                velta::runGuarded(tela, [this] { tela->MainTable->cancel(); });
        }
    } cancela{this};
    exec();
}

void DetailGridBase::NovoRegistro(db::Query &query)
{
    lePermissoes();
    // An earlier AlteraRegistro may have left the screen read-only. The kept states and OnShow
    // come back before the new row is shown, and clearing SaveObjectsNow stops FormActivate from
    // switching again.
    desfazSomenteLeitura();
    MainTable = &query;
    SaveObjectsNow = false;
    Novo();
    mostraModal();
}

void DetailGridBase::AlteraRegistro(db::Query &query)
{
    MainTable = &query;
    lePermissoes();
    // FormActivate moves OnShow into the first saved entry, so a screen used again after a
    // read-only show has no handler; it is copied back for this show.
    if (!OnShow && SavedObjectsCount > 0)
        OnShow = SavedObjects.front().OnShow;
    // Just a request: the switch itself waits for FormActivate, after the show handler. The row
    // still enters edit state, and mostraModal cancels it at the end.
    SaveObjectsNow = NO_Update;
    guardaCopiasPermissao();
    Altera();
    mostraModal();
}

void DetailGridBase::ConsultaRegistro(db::Query &query)
{
    MainTable = &query;
    struct Estado {
        QObject *objeto;
        bool habilitado;
    };
    struct Devolve {
        std::vector<Estado> antes;
        bool restaura;
        ~Devolve()
        {
            for (const Estado &e : antes)
                habilita(e.objeto, restaura ? e.habilitado : true);
        }
    } devolve{{{B_Grava, B_Grava->isEnabled()},
               {B_Novo, B_Novo->isEnabled()},
               {Grava1, Grava1->isEnabled()},
               {Novo1, Novo1->isEnabled()}},
              m_dif.consultaRestauraEstado};
    for (const Estado &e : devolve.antes)
        habilita(e.objeto, false);
    mostraModal();
}

void DetailGridBase::desfazSomenteLeitura()
{
    // The count and the list are separate members, so the loop stays within the smaller. Resetting
    // the count at the end makes a second call do nothing even though the entries remain.
    const int usados = std::min<int>(SavedObjectsCount, int(SavedObjects.size()));
    for (int i = 0; i < usados; ++i) {
        TSavedObject &s = SavedObjects[size_t(i)];
        // Entry 0 is the form itself and carries just its OnShow.
        if (i == 0) {
            OnShow = s.OnShow;
            continue;
        }
        if (!s.SavedObject)
            continue;
        // The same classification chose which state to keep: Enabled for buttons and menu items,
        // ReadOnly for grids. Its exact class match is what makes the static casts valid.
        switch (tipoDe(s.SavedObject)) {
        case Tipo::Botao:
            static_cast<QWidget *>(s.SavedObject.data())->setEnabled(s.Enabled);
            break;
        case Tipo::ItemMenu:
            static_cast<QAction *>(s.SavedObject.data())->setEnabled(s.Enabled);
            break;
        case Tipo::Grade:
            static_cast<ui::DataGrid *>(s.SavedObject.data())->dataModel()->setReadOnly(s.ReadOnly);
            break;
        case Tipo::Outro:
            break;
        }
    }
    SavedObjectsCount = 0;
}

void DetailGridBase::FormActivate()
{
    if (!SaveObjectsNow)
        return;
    // A switch still in force is undone first, so that the states kept are
    // the ones from before any switch.
    desfazSomenteLeitura();
    SavedObjects.clear();
    TSavedObject form;
    form.SavedObject = this;
    form.SavedClass = QString::fromLatin1(metaObject()->className());
    form.OnShow = std::move(OnShow);
    // A moved-from std::function has an unspecified content, so it is emptied explicitly; the
    // tests of OnShow elsewhere depend on that.
    OnShow = nullptr;
    SavedObjects.push_back(std::move(form));
    SavedObjectsCount = 1;

    // The search is recursive, so components inside nested panels are switched too. B_Sair and
    // Sair1 are passed over so that the user can still leave. With three components switched,
    // SavedObjectsCount ends at 4, the form included.
    for (QObject *o : findChildren<QObject *>()) {
        const Tipo tipo = tipoDe(o);
        if (tipo == Tipo::Outro || !componenteDaTela(o) || o == B_Sair || o == Sair1)
            continue;
        TSavedObject s;
        s.SavedObject = o;
        s.SavedClass = QString::fromLatin1(o->metaObject()->className());
        if (tipo == Tipo::Botao) {
            auto *botao = static_cast<QToolButton *>(o);
            s.Enabled = botao->isEnabled();
            botao->setEnabled(false);
        } else if (tipo == Tipo::ItemMenu) {
            auto *item = static_cast<QAction *>(o);
            s.Enabled = item->isEnabled();
            // Menu items are not simply disabled: itemHabilitadoSomenteLeitura decides the state
            // of each.
            item->setEnabled(itemHabilitadoSomenteLeitura(item));
        } else {
            ui::DataSetModel *modelo = static_cast<ui::DataGrid *>(o)->dataModel();
            s.ReadOnly = modelo->isReadOnly();
            modelo->setReadOnly(true);
        }
        SavedObjects.push_back(std::move(s));
        ++SavedObjectsCount;
    }
    // One request gives one switch; showing the screen again without a new request changes
    // nothing.
    SaveObjectsNow = false;
    limpaCopiasPermissao();
}

void DetailGridBase::Novo()
{
    if (MainTable)
        MainTable->insert();
}

void DetailGridBase::Altera()
{
    if (MainTable)
        MainTable->edit();
}

void DetailGridBase::Cancela()
{
    if (MainTable)
        MainTable->cancelUpdates();
}

void DetailGridBase::Grava()
{
    if (!MainTable)
        return;
    // The exit step runs either here or in the callers, B_NovoClick, B_GravaClick and podeFechar,
    // depending on this flag, so that one save does not run it twice.
    if (m_dif.gravaExecutaOnExit)
        ExecutaOnExit();
    db::Query &query = *MainTable;
    // Typed text a field refused ends the save before anything is written:
    // the user sees the conversion message and keeps what was typed.
    query.updateRecord();
    // Started after updateRecord, so refused text leaves no transaction behind.
    TransacaoRegistro transacao(query.database());
    try {
        // OnCommit runs after the row has been sent and before the commit, so an exception from it
        // undoes the row as well.
        query.post();
        query.applyUpdates();
        OnCommit(false);
        transacao.confirma();
    } catch (...) {
        // The rollback comes before the row is reopened. Altera is guarded so that an error in it
        // cannot replace the one rethrown below, which keeps B_GravaClick from closing and
        // B_NovoClick from starting a new row.
        transacao.desfaz();
        // The row goes back to edit state with the user's values, to be corrected.
        velta::runGuarded(this, [this] { Altera(); });
        throw;
    }
    // The cached changes are let go after the server's commit; a failed save does not get here and
    // keeps them.
    query.commitUpdates();
}

void DetailGridBase::excluiRegistro(db::Query &query, bool pergunta, int retorno)
{
    // Without the question, retorno is the answer and 6 alone means yes: excluiRegistro(query,
    // false, 6) deletes, while 7 returns with nothing touched.
    const bool sim = pergunta ? velta::messageDlg(IDS("IDS_0"), velta::MsgType::Confirmation,
                                                  QMessageBox::Yes | QMessageBox::No, this)
                                    == QMessageBox::Yes
                              : retorno == 6;
    if (!sim)
        return;
    // Set before the work starts because Cancela, called on failure, acts on MainTable.
    MainTable = &query;
    TransacaoRegistro transacao(query.database());
    try {
        query.deleteRecord();
        query.applyUpdates();
        OnCommit(true);
        transacao.confirma();
    } catch (...) {
        transacao.desfaz();
        velta::runGuarded(this, [this] { Cancela(); });
        throw;
    }
    query.commitUpdates();
}

void DetailGridBase::ExecutaOnExit()
{
    // A grid's cell editor that loses the focus is closed and deleted.
    QPointer<QWidget> foco = focusWidget();
    if (foco && foco->window() != this)
        foco = nullptr;
    auto *edit = qobject_cast<TDBEdit *>(foco.data());
    // Leaving the edit would report text its field refused: so does this,
    // and the action that asked for it ends there.
    if (edit)
        edit->UpdateRecord();
    // An edit with an OnExit goes through the whole sequence. For other focused controls
    // saidaEmQualquerControle decides: if set, the focus leaves and returns without a handler; if
    // not, the method ends here, with an edit's text already passed to its field.
    const bool temSaida = edit && edit->OnExit;
    if (!temSaida && !(m_dif.saidaEmQualquerControle && foco))
        return;
    // Taken off while the focus leaves, so that it runs only once.
    std::function<void(QObject *)> saida;
    if (temSaida)
        std::swap(saida, edit->OnExit);
    // Gives the handler back to the edit on every way out, also when the handler itself throws.
    struct Devolve {
        TDBEdit *edit;
        std::function<void(QObject *)> &saida;
        ~Devolve()
        {
            if (edit && saida)
                edit->OnExit = std::move(saida);
        }
    } devolve{edit, saida};
    foco->clearFocus();
    if (saida)
        saida(edit);
    // Checked again because leaving may have deleted the control, and the handler may have hidden
    // or disabled it.
    if (foco && podeFocar(foco, this))
        foco->setFocus();
}

void DetailGridBase::B_NovoClick()
{
    if (!m_dif.gravaExecutaOnExit)
        ExecutaOnExit();
    // A failed save throws, so the insert below is not reached and the user stays on the row.
    Grava();
    Novo();
    // The screen starts over for the next row.
    if (OnShow)
        OnShow(B_Novo);
}

void DetailGridBase::B_GravaClick()
{
    if (!m_dif.gravaExecutaOnExit)
        ExecutaOnExit();
    Grava();
    // Reached when Grava did not throw; a failed save leaves the screen open.
    close();
}

void DetailGridBase::FormShow(QObject *)
{
    if (podeFocar(FirstTabField, this))
        FirstTabField->setFocus();
}

bool DetailGridBase::podeFechar()
{
    // With nothing to save or no right to change, the screen closes without asking; mostraModal
    // then cancels a row still being edited.
    if (!MainTable || NO_Update)
        return true;
    // Comes before the test for changes so that text still sitting in the focused edit counts.
    if (!m_dif.gravaExecutaOnExit && editando(MainTable))
        ExecutaOnExit();
    // The question needs cached updates and a change: with no updates pending but RegistroAlterado
    // true it is asked, with both false the screen just closes.
    if (!MainTable->cachedUpdates || !(MainTable->updatesPending() || RegistroAlterado(MainTable)))
        return true;
    switch (velta::messageDlg(IDS("IDS_1"), velta::MsgType::Confirmation,
                              QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this)) {
    case QMessageBox::Yes:
        // A save that fails shows its error and keeps the screen open.
        return velta::runGuarded(this, [this] { Grava(); });
    case QMessageBox::No:
        Cancela();
        return true;
    default:
        return false;
    }
}

void DetailGridBase::closeEvent(QCloseEvent *event)
{
    // Starts as false so that an exception inside podeFechar, such as refused text, keeps the
    // screen open.
    bool fecha = false;
    velta::runGuarded(this, [&] { fecha = podeFechar(); });
    if (!fecha) {
        event->ignore();
        return;
    }
    FormBase::closeEvent(event);
}

void DetailGridBase::showEvent(QShowEvent *event)
{
    FormBase::showEvent(event);
    // Spontaneous show events come from the window system, for example on restoring a minimised
    // window, and must not start the record over.
    if (event->spontaneous())
        return;
    // Two separate guards: if the show handler fails, FormActivate still applies the read-only
    // switch. It has to come second, since it takes OnShow away and overrides whatever the handler
    // enabled.
    velta::runGuarded(this, [this] {
        if (OnShow)
            OnShow(this);
    });
    // The screen becomes the active window right after its show handler.
    velta::runGuarded(this, [this] { FormActivate(); });
}

void DetailGridBase::contextMenuEvent(QContextMenuEvent *event)
{
    // Right-clicks that child widgets leave unhandled end up here.
    PopupMenu1->popup(event->globalPos());
}

void DetailGridBase::retranslateUi()
{
    FormBase::retranslateUi();
    traduz();
}

void DetailGridBase::traduz()
{
    // QT_TR_NOOP just marks the texts for translation; tr() below looks them up at call time, so
    // the same table serves the constructor and a later language change. The constructor must have
    // created all the targets first.
    const struct {
        QObject *alvo;
        const char *texto;
    } textos[] = {
        {B_Novo, QT_TR_NOOP("&Novo")},        {B_Grava, QT_TR_NOOP("&Grava")},
        {B_Sair, QT_TR_NOOP("&Sair")},        {Novo1, QT_TR_NOOP("&Novo")},
        {Grava1, QT_TR_NOOP("&Grava")},       {Sair1, QT_TR_NOOP("&Sair")},
        {Adiciona1, QT_TR_NOOP("&Adiciona")}, {Modifica1, QT_TR_NOOP("&Modifica")},
        {Exclui1, QT_TR_NOOP("&Exclui")},
    };
    for (const auto &t : textos) {
        if (auto *botao = qobject_cast<QToolButton *>(t.alvo))
            botao->setText(tr(t.texto));
        else if (auto *item = qobject_cast<QAction *>(t.alvo))
            item->setText(tr(t.texto));
    }
}
