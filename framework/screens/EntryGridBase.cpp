/*
 * Gives a list screen its toolbar, a popup menu that works by clicking the toolbar's buttons, and
 * the printing of its grid. Control runs through the buttons: a menu item or its shortcut clicks
 * the button, and the button's slot runs the handler, so a disabled button also silences its
 * shortcut. A subclass adds the toolbar pieces first and then calls montaMenu, which needs the
 * buttons; sincronizaMenu in turn needs both buttons and menu. The captions come from traduz,
 * which runs when the menu is built and again from retranslateUi.
 */
#include "framework/screens/EntryGridBase.h"

#include "library/ErrorGuard.h"
#include "framework/print/U_Listagem.h"
#include "framework/print/U_Listagem5.h"
#include "framework/forms/Permissoes.h"
#include "framework/forms/ToolBar.h"
#include "library/U_VELTA.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QShowEvent>
#include <QToolButton>

EntryGridBase::EntryGridBase(QWidget *parent) : FormBase(parent)
{
    setKeyPreview(true);
    // Creating a list screen switches the audit log on.
    SetAuditoriaLigada(true);
}

// B_Novo gets no connection here because its handler comes from the screen; the other two end in
// virtual methods, so overriding those is enough.
void EntryGridBase::adicionaBotoesEdicao()
{
    B_Novo = ToolBar1->addButton(QStringLiteral("B_Novo"));
    B_Altera = ToolBar1->addButton(QStringLiteral("B_Altera"));
    B_Exclui = ToolBar1->addButton(QStringLiteral("B_Exclui"));
    connect(B_Altera, &QToolButton::clicked, this,
            velta::guard(this, [this](auto &&...) { B_AlteraClick(); }));
    connect(B_Exclui, &QToolButton::clicked, this,
            velta::guard(this, [this](auto &&...) { B_ExcluiClick(); }));
}

void EntryGridBase::adicionaBotoesFiltro()
{
    B_Filtro = ToolBar1->addButton(QStringLiteral("B_Filtro"));
    B_Print = ToolBar1->addButton(QStringLiteral("B_Print"));
    connect(B_Filtro, &QToolButton::clicked, this,
            velta::guard(this, [this](auto &&...) { B_FiltroClick(); }));
    connect(B_Print, &QToolButton::clicked, this, velta::guard(this, [this](auto &&...) { B_PrintClick(); }));
}

void EntryGridBase::adicionaSair()
{
    B_Sair = ToolBar1->addButton(QStringLiteral("B_Sair"));
    connect(B_Sair, &QToolButton::clicked, this, velta::guard(this, [this](auto &&...) { B_SairClick(); }));
}

void EntryGridBase::montaMenu()
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // The button must already exist: it is the context object of the connection, which Qt refuses
    // when null and drops when the button is destroyed. click() does nothing on a disabled button,
    // so the shortcut obeys the button's state even before sincronizaMenu has run.
    auto item = [this](const char *nome, QToolButton *botao, const QKeySequence &atalho) {
        // The text stays empty until traduz fills it at the end of montaMenu.
        QAction *a = PopupMenu1->addAction(QString());
        a->setObjectName(QLatin1String(nome));
        a->setShortcut(atalho);
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a); // the form's menu answers its shortcuts while it is closed
        connect(a, &QAction::triggered, botao, [botao] { botao->click(); });
        return a;
    };
    Novo1 = item("Novo1", B_Novo, QKeySequence(Qt::Key_Insert));
    Altera1 = item("Altera1", B_Altera, QKeySequence(Qt::ALT | Qt::Key_Return));
    Exclui1 = item("Exclui1", B_Exclui, QKeySequence(Qt::CTRL | Qt::Key_Delete));
    PopupMenu1->addSeparator();
    Filtro1 = item("Filtro1", B_Filtro, QKeySequence(Qt::CTRL | Qt::Key_F));
    Imprime1 = item("Imprime1", B_Print, QKeySequence(Qt::CTRL | Qt::Key_P));
    PopupMenu1->addSeparator();
    Sair1 = item("Sair1", B_Sair, QKeySequence(Qt::ALT | Qt::Key_F4));
    traduz();
}

void EntryGridBase::lePermissoes()
{
    // Copies the flags and leaves the buttons alone; code that disables a button because of them
    // has to call sincronizaMenu afterwards.
    const Permissoes p = LePermissoes();
    NO_Insert = p.NO_Insert;
    NO_Update = p.NO_Update;
    NO_Delete = p.NO_Delete;
}

void EntryGridBase::sincronizaMenu()
{
    // Filtro1 and Sair1 are not touched here and keep their own state.
    Novo1->setEnabled(B_Novo->isEnabled());
    Altera1->setEnabled(B_Altera->isEnabled());
    Exclui1->setEnabled(B_Exclui->isEnabled());
    Imprime1->setEnabled(B_Print->isEnabled());
}

void EntryGridBase::B_PrintClick()
{
    // The first grid that is set decides: a plain grid prints through the
    // plain listing, a table or banded view through the view listing.
    const QString titulo = prefixoListagem() + windowTitle();
    // With no grid set nothing happens. The prefix goes straight before the caption: "Listagem "
    // and "Clientes" give "Listagem Clientes".
    if (Grid) {
        TF_Listagem listagem;
        listagem.CriaRelatorio(Grid);
        listagem.QRLabel1->setText(titulo);
        listagem.Preview(this);
    } else if (cxGridTV || cxGridBandTV) {
        TF_Listagem5 listagem;
        if (cxGridTV)
            listagem.CriaRelatorio_2(cxGridTV);
        else
            listagem.CriaRelatorio_3(cxGridBandTV);
        listagem.QRLabel1->setText(titulo);
        listagem.Preview(this);
    }
}

void EntryGridBase::showEvent(QShowEvent *event)
{
    FormBase::showEvent(event);
    // A spontaneous show comes from the window system; without this test a restore would repeat
    // the show steps.
    if (!event->spontaneous())
        velta::runGuarded(this, [this] { FormShow(); });
}

void EntryGridBase::keyPressEvent(QKeyEvent *event)
{
    // A list screen has no exit on Esc; its exit item answers Alt+F4.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Accepting and returning keeps the key from the base class. Esc with a modifier still
        // goes there.
        event->accept();
        return;
    }
    FormBase::keyPressEvent(event);
}

void EntryGridBase::contextMenuEvent(QContextMenuEvent *event)
{
    // PopupMenu1 is null until montaMenu has run.
    if (PopupMenu1)
        PopupMenu1->popup(event->globalPos());
}

void EntryGridBase::retranslateUi()
{
    FormBase::retranslateUi();
    traduz();
}

void EntryGridBase::traduz()
{
    // One row serves a button and its item, so both carry the same text. QT_TR_NOOP just marks the
    // literals; tr looks them up when the loop runs, in the language active at that moment.
    const struct {
        QToolButton *botao;
        QAction *item;
        const char *texto;
        const char *dica;
    } textos[] = {
        {B_Novo, Novo1, QT_TR_NOOP("&Novo"), QT_TR_NOOP("Cria um novo registro")},
        {B_Altera, Altera1, QT_TR_NOOP("&Altera"), QT_TR_NOOP("Altera o registro corrente")},
        {B_Exclui, Exclui1, QT_TR_NOOP("&Exclui"), QT_TR_NOOP("Exclui o registro corrente")},
        {B_Filtro, Filtro1, QT_TR_NOOP("&Filtro"), QT_TR_NOOP("Filtra os dados")},
        {B_Print, Imprime1, QT_TR_NOOP("&Imprime"), QT_TR_NOOP("Imprime relatório de conferência")},
        {B_Sair, Sair1, QT_TR_NOOP("&Sair"), nullptr},
    };
    for (const auto &t : textos) {
        // Either pointer may still be null when retranslateUi comes before the toolbar or the menu
        // is built; such entries are skipped.
        if (t.botao) {
            t.botao->setText(tr(t.texto));
            if (t.dica)
                t.botao->setToolTip(tr(t.dica));
        }
        if (t.item)
            t.item->setText(tr(t.texto));
    }
}
