/*
 * Shows a generated report in a modal window, with paging, zoom and printing driven from one
 * toolbar. Execute builds the document, runs the dialog and then drops the document, so the report
 * only has to live for that call. The page box is the keyboard centre: its event filter turns keys
 * into scrolling and page jumps, and the focus is sent back to it after each zoom choice. Buttons,
 * menu items and shortcuts end in the same handlers.
 */
#include "framework/print/U_Preview.h"

#include "library/Abort.h"
#include "library/ErrorGuard.h"
#include "framework/controls/NumEdit.h"
#include "report/document.h"
#include "report/preview.h"
#include "report/report.h"

#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kBotaoLargura = 87;
constexpr int kBotaoAltura = 50;
constexpr int kDeadSpace = 30;

// The zoom choices, in the order of the combo.
struct Zoom {
    // Both the untranslated text and the lookup key for tr(), so it must stay as written here when
    // the language changes.
    const char *texto;
    report::PreviewWidget::ZoomMode modo;
    // Read only when modo is Percent; the other modes leave it at 0.
    double percentual;
};
// The row number is the combo index used by aplicaZoom and traduz, so the order matters; showEvent
// relies on row 0 being the opening zoom.
constexpr Zoom kZooms[] = {
    {QT_TRANSLATE_NOOP("TF_Preview", "Largura da Página"), report::PreviewWidget::ZoomMode::PageWidth, 0},
    {QT_TRANSLATE_NOOP("TF_Preview", "Página Inteira"), report::PreviewWidget::ZoomMode::WholePage, 0},
    {QT_TRANSLATE_NOOP("TF_Preview", "Tamanho Normal"), report::PreviewWidget::ZoomMode::Percent, 100},
    {"10%", report::PreviewWidget::ZoomMode::Percent, 10},
    {"25%", report::PreviewWidget::ZoomMode::Percent, 25},
    {"50%", report::PreviewWidget::ZoomMode::Percent, 50},
    {"75%", report::PreviewWidget::ZoomMode::Percent, 75},
    {"100%", report::PreviewWidget::ZoomMode::Percent, 100},
    {"150%", report::PreviewWidget::ZoomMode::Percent, 150},
};

QToolButton *botao(QWidget *parent, const char *nome, QSize tamanho)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QLatin1String(nome));
    b->setAutoRaise(true);
    // Without focus of its own, a clicked button leaves the focus in the page box; otherwise the
    // box's FocusOut would run irParaPagina before the button's own action.
    b->setFocusPolicy(Qt::NoFocus);
    b->setFixedSize(tamanho);
    return b;
}

bool isEnter(int tecla)
{
    return tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
}

} // namespace

TF_Preview::TF_Preview(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_Preview"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    setWindowState(Qt::WindowMaximized);

    auto *barra = new QFrame(this);
    barra->setObjectName(QStringLiteral("Panel_ToolBar"));
    barra->setAutoFillBackground(true);
    QPalette branco = barra->palette();
    branco.setColor(QPalette::Window, Qt::white);
    barra->setPalette(branco);
    auto *linha = new QHBoxLayout(barra);
    linha->setContentsMargins(2, 2, 2, 2);

    const QSize grande(kBotaoLargura, kBotaoAltura);
    B_Sair = botao(barra, "B_Sair", grande);
    B_Sair->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    B_Sair->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    B_Imprime = botao(barra, "B_Imprime", grande);
    B_Imprime->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    B_Imprime->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
    auto *divisor = new QFrame(barra);
    divisor->setFrameShape(QFrame::VLine);
    divisor->setFrameShadow(QFrame::Sunken);
    linha->addWidget(B_Sair);
    linha->addWidget(B_Imprime);
    linha->addWidget(divisor);

    GB_Paginacao = new QGroupBox(barra);
    GB_Paginacao->setObjectName(QStringLiteral("GB_Paginacao"));
    auto *paginas = new QHBoxLayout(GB_Paginacao);
    paginas->setContentsMargins(4, 2, 4, 2);
    const QSize pequeno(30, 26);
    B_PrimeiraPagina = botao(GB_Paginacao, "B_PrimeiraPagina", pequeno);
    B_PrimeiraPagina->setIcon(style()->standardIcon(QStyle::SP_MediaSkipBackward));
    B_PaginaAnterior = botao(GB_Paginacao, "B_PaginaAnterior", pequeno);
    B_PaginaAnterior->setIcon(style()->standardIcon(QStyle::SP_MediaSeekBackward));
    NumEdit1 = new TNumEdit(GB_Paginacao);
    NumEdit1->setObjectName(QStringLiteral("NumEdit1"));
    NumEdit1->setDecimals(0);
    NumEdit1->setShowSeparator(false);
    NumEdit1->setAlignment(Qt::AlignCenter);
    NumEdit1->setFixedWidth(56);
    B_ProximaPagina = botao(GB_Paginacao, "B_ProximaPagina", pequeno);
    B_ProximaPagina->setIcon(style()->standardIcon(QStyle::SP_MediaSeekForward));
    B_UltimaPagina = botao(GB_Paginacao, "B_UltimaPagina", pequeno);
    B_UltimaPagina->setIcon(style()->standardIcon(QStyle::SP_MediaSkipForward));
    for (QWidget *w : std::initializer_list<QWidget *>{B_PrimeiraPagina, B_PaginaAnterior, NumEdit1,
                                                       B_ProximaPagina, B_UltimaPagina})
        paginas->addWidget(w);
    linha->addWidget(GB_Paginacao);

    GB_Zoom = new QGroupBox(barra);
    GB_Zoom->setObjectName(QStringLiteral("GB_Zoom"));
    auto *zoom = new QHBoxLayout(GB_Zoom);
    zoom->setContentsMargins(4, 2, 4, 2);
    TavrinComboBox1 = new QComboBox(GB_Zoom);
    TavrinComboBox1->setObjectName(QStringLiteral("TavrinComboBox1"));
    // Fills the combo with one item per row of kZooms; traduz then replaces the texts in place, so
    // the indexes stay aligned with the table.
    for (const Zoom &z : kZooms)
        TavrinComboBox1->addItem(QString::fromUtf8(z.texto));
    zoom->addWidget(TavrinComboBox1);
    linha->addWidget(GB_Zoom);
    linha->addStretch(1);

    ppViewer1 = new report::PreviewWidget(this);
    ppViewer1->setObjectName(QStringLiteral("ppViewer1"));
    ppViewer1->setDeadSpace(kDeadSpace);
    ppViewer1->setZoomMode(report::PreviewWidget::ZoomMode::PageWidth);

    L_Status = new QLabel(this);
    L_Status->setObjectName(QStringLiteral("L_Status"));
    L_Status->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(barra);
    layout->addWidget(ppViewer1, 1);
    layout->addWidget(L_Status);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // Creates a menu item with no text yet; traduz supplies it at the end of the constructor.
    auto item = [this](const char *nome, QKeySequence atalho, auto acao) {
        QAction *a = PopupMenu1->addAction(QString());
        a->setObjectName(QLatin1String(nome));
        a->setShortcut(atalho);
        a->setShortcutContext(Qt::WindowShortcut);
        // The dialog needs the action too, so that its shortcut works while the popup menu is
        // closed.
        addAction(a);
        // The generic parameter list swallows the checked flag that triggered sends, so acao takes
        // no arguments.
        connect(a, &QAction::triggered, this, velta::guard(this, [acao](auto &&...) { acao(); }));
        return a;
    };
    // Goes through the button, so the shortcut does nothing while the button is disabled.
    Imprime1 = item("Imprime1", QKeySequence(Qt::CTRL | Qt::Key_P), [this] { B_Imprime->click(); });
    IrParaPagina1 = item("IrParaPagina1", QKeySequence(Qt::CTRL | Qt::Key_G), [this] {
        NumEdit1->setFocus(Qt::ShortcutFocusReason);
        NumEdit1->selectAll();
    });
    Zoom1 = item("Zoom1", QKeySequence(Qt::CTRL | Qt::Key_Z),
                 [this] { TavrinComboBox1->setFocus(Qt::ShortcutFocusReason); });
    // Escape takes the same path as the Sair button, so an overridden B_SairClick is reached as
    // well.
    Sair1 = item("Sair1", QKeySequence(Qt::Key_Escape), [this] { B_Sair->click(); });

    auto clique = [this](QToolButton *b, auto acao) {
        connect(b, &QToolButton::clicked, this, velta::guard(this, [acao](auto &&...) { acao(); }));
    };
    // The lambda calls the virtual method when clicked, not at construction, so a subclass's
    // override runs.
    clique(B_Sair, [this] { B_SairClick(); });
    clique(B_Imprime, [this] { B_ImprimeClick(); });
    clique(B_PrimeiraPagina, [this] { ppViewer1->firstPage(); });
    clique(B_PaginaAnterior, [this] { ppViewer1->previousPage(); });
    clique(B_ProximaPagina, [this] { ppViewer1->nextPage(); });
    clique(B_UltimaPagina, [this] { ppViewer1->lastPage(); });
    // activated comes only from a choice by the user; setting the index in code does not emit it,
    // which is why showEvent calls aplicaZoom itself.
    connect(TavrinComboBox1, &QComboBox::activated, this,
            velta::guard(this, [this](int i) { aplicaZoom(i); }));
    // Keeps the page box in step when the page changes by a button or by scrolling rather than by
    // typing.
    connect(ppViewer1, &report::PreviewWidget::pageChanged, this,
            [this](int pagina) { NumEdit1->setValue(pagina); });
    connect(ppViewer1, &report::PreviewWidget::statusChanged, L_Status, &QLabel::setText);
    // The viewer paints when it fails: the message waits until the painting is over.
    connect(ppViewer1, &report::PreviewWidget::renderFailed, this,
            velta::guard(this, [](const QString &mensagem) { throw velta::Error(mensagem); }),
            Qt::QueuedConnection);
    // Installed after the menu actions exist, because the filter reads their shortcuts.
    NumEdit1->installEventFilter(this);

    traduz();
}

TF_Preview::~TF_Preview() = default;

void TF_Preview::traduz()
{
    setWindowTitle(tr("Visualização"));
    B_Sair->setText(tr("&Sair"));
    B_Sair->setToolTip(tr("Fechar a janela"));
    B_Imprime->setText(tr("&Imprime"));
    B_Imprime->setToolTip(tr("Imprimir o relatório"));
    GB_Paginacao->setTitle(tr("Paginação"));
    B_PrimeiraPagina->setToolTip(tr("Primeira página"));
    B_PaginaAnterior->setToolTip(tr("Página anterior"));
    B_ProximaPagina->setToolTip(tr("Próxima página"));
    B_UltimaPagina->setToolTip(tr("Última página"));
    NumEdit1->setToolTip(tr("Ir para a página ..."));
    GB_Zoom->setTitle(tr("Zoom"));
    // Translates from the table and not from the text on display, so changing language several
    // times still finds the right key.
    for (int i = 0; i < TavrinComboBox1->count(); ++i)
        TavrinComboBox1->setItemText(i, tr(kZooms[i].texto));
    Imprime1->setText(tr("Imprime"));
    IrParaPagina1->setText(tr("Ir para página ..."));
    Zoom1->setText(tr("Zoom"));
    Sair1->setText(tr("Sair"));
}

void TF_Preview::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        traduz();
    QDialog::changeEvent(event);
}

void TF_Preview::Execute(report::Report &relatorio)
{
    // Only the address is kept, so the report must outlive this call; Gera and Imprime read it
    // while the dialog is open.
    m_relatorio = &relatorio;
    // Lets the same dialog be executed again: Gera would otherwise return at once because of the
    // previous run.
    Executed = false;
    // Generated before the window shows: a report that cannot be built is
    // reported instead of showing an empty preview.
    Gera();
    // Blocks until the window closes; paging and printing happen inside this call.
    exec();
    // The document reads the caller's report, which may go once this returns.
    ppViewer1->setDocument(nullptr);
    // From here irParaPagina and B_ImprimeClick find no document and do nothing.
    m_documento.reset();
    m_relatorio = nullptr;
}

// Builds the document once per Execute. The page box calls it again whenever it gains the focus,
// and those calls return at the first test.
void TF_Preview::Gera()
{
    if (Executed || !m_relatorio)
        return;
    m_documento = std::make_shared<report::Document>(*m_relatorio);
    ppViewer1->setDocument(m_documento);
    // Set last, so a document that fails to build leaves the flag false and a later call can try
    // again.
    Executed = true;
}

// Each time the window is shown it goes back to the first zoom choice, whatever was chosen before.
void TF_Preview::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    TavrinComboBox1->setCurrentIndex(0);
    aplicaZoom(0);
}

// Applies a row of kZooms: choice 0 sets the page-width mode, choice 4 sets 25 percent. An index
// outside the table, such as the -1 of a combo with no selection, is ignored.
void TF_Preview::aplicaZoom(int escolha)
{
    if (escolha < 0 || escolha >= int(std::size(kZooms)))
        return;
    const Zoom &z = kZooms[escolha];
    if (z.modo == report::PreviewWidget::ZoomMode::Percent)
        ppViewer1->setZoomPercent(z.percentual);
    else
        ppViewer1->setZoomMode(z.modo);
    // Puts the focus back in the page box, where the paging and scrolling keys are handled; left
    // in the combo, the arrows would change its selection instead.
    NumEdit1->setFocus(Qt::OtherFocusReason);
}

// Runs on Enter and when the page box loses the focus, which can also happen with no document
// loaded.
void TF_Preview::irParaPagina()
{
    if (!m_documento)
        return;
    ppViewer1->setPageNumber(qRound(NumEdit1->Value()));
    // A number past the last page shows the last page, and the box says so.
    NumEdit1->setValue(ppViewer1->pageNumber());
}

// Turns a key pressed in the page box into a viewer movement. True means the key was used and must
// not reach the edit; false lets the edit handle it, as with digits.
bool TF_Preview::teclaDaCaixa(int tecla, Qt::KeyboardModifiers modificadores)
{
    const bool ctrl = modificadores & Qt::ControlModifier;
    QScrollBar *horizontal = ppViewer1->horizontalScrollBar();
    switch (tecla) {
    case Qt::Key_PageUp:
        ppViewer1->pageUp();
        return true;
    case Qt::Key_PageDown:
        ppViewer1->pageDown();
        return true;
    case Qt::Key_Home:
        // Ctrl widens the move from the current page to the whole report; the End key mirrors
        // this.
        ctrl ? ppViewer1->firstPage() : ppViewer1->scrollToTop();
        return true;
    case Qt::Key_End:
        ctrl ? ppViewer1->lastPage() : ppViewer1->scrollToBottom();
        return true;
    case Qt::Key_Up:
        ppViewer1->scrollSteps(-1);
        return true;
    case Qt::Key_Down:
        ppViewer1->scrollSteps(1);
        return true;
    case Qt::Key_Left:
        // The scroll bar limits the value to its own range, so the ends need no test. The arrow
        // moves the page and not the caret of the box.
        horizontal->setValue(horizontal->value() - horizontal->singleStep());
        return true;
    case Qt::Key_Right:
        horizontal->setValue(horizontal->value() + horizontal->singleStep());
        return true;
    default:
        return false;
    }
}

bool TF_Preview::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != NumEdit1)
        return QDialog::eventFilter(watched, event);
    // Exceptions must not pass through Qt's event dispatch, so they are reported here and the
    // event that raised one is consumed.
    try {
        switch (event->type()) {
        case QEvent::FocusIn:
            // Does nothing when Execute has already generated the report, which is the usual case.
            Gera();
            break;
        case QEvent::FocusOut:
            // A number typed without Enter takes effect when the user leaves the box.
            irParaPagina();
            break;
        case QEvent::ShortcutOverride: {
            // The window's menu keys win over the edit's own (Ctrl+Z is its undo).
            const auto *key = static_cast<QKeyEvent *>(event);
            // Compares key and modifiers together with each menu shortcut. Returning true keeps
            // the edit from claiming the key, so it goes on to the shortcut.
            const QKeySequence sequencia(key->keyCombination());
            for (const QAction *a : {Imprime1, IrParaPagina1, Zoom1, Sair1})
                if (a->shortcut() == sequencia)
                    return true;
            break;
        }
        case QEvent::KeyPress: {
            const auto *key = static_cast<QKeyEvent *>(event);
            // Both Enter keys jump to the page. The key is consumed, so neither the edit nor the
            // dialog acts on it.
            if (isEnter(key->key())) {
                irParaPagina();
                // Leaves the number selected, so the next one typed replaces it.
                NumEdit1->selectAll();
                return true;
            }
            return teclaDaCaixa(key->key(), key->modifiers());
        }
        default:
            break;
        }
    } catch (...) {
        velta::handleException(this, std::current_exception());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TF_Preview::contextMenuEvent(QContextMenuEvent *event)
{
    PopupMenu1->popup(event->globalPos());
}

// Asks for a printer and a page range and passes them on in the QPrinter. That object lives on
// this stack frame, so an override of Imprime must be done with it before returning.
void TF_Preview::B_ImprimeClick()
{
    if (!m_documento)
        return;
    QPrinter impressora(QPrinter::HighResolution);
    QPrintDialog dialogo(&impressora, this);
    dialogo.setObjectName(QStringLiteral("PrintDialog1"));
    dialogo.setOption(QAbstractPrintDialog::PrintPageRange, true);
    // Limits the range the user can enter to the pages of the document on show.
    dialogo.setMinMax(1, m_documento->pageCount());
    if (dialogo.exec() == QDialog::Accepted)
        Imprime(impressora);
}

// Prints from the report itself, not from the document on show. Outside Execute there is no report
// and the call does nothing.
void TF_Preview::Imprime(QPrinter &impressora)
{
    if (m_relatorio)
        m_relatorio->print(impressora);
}

// Closing ends the exec() in Execute, which then releases the document.
void TF_Preview::B_SairClick()
{
    close();
}
