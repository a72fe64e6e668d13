#include "plugin/Library.h"

#include "plugin/LibraryRules.h"
#include "library/Abort.h"
#include "library/Dialogs.h"
#include "library/ErrorGuard.h"
#include "library/U_Datamodule_Library.h"
#include "library/U_Erro.h"
#include "library/U_VELTA.h"
#include "framework/search/C_PesquisaGlobal.h"
#include "framework/search/C_PesquisaGlobal2.h"
#include "framework/search/C_PesquisaGlobal5.h"
#include "framework/search/C_PesquisaGlobal5Report.h"
#include "framework/accounting/U_ProcessarContabilizacaoInconsistencia.h"
#include "purchasing/quotation/U_CotacaoCompra.h"
#include "ui/Guard.h"

#include <QApplication>
#include <QMetaType>
#include <QToolTip>

#include <dlfcn.h>

TF_CotacaoCompra *F_CotacaoCompra = nullptr;

namespace velta {

namespace {
LibraryRoot *g_root = nullptr;

template <typename Form>
void release(Form *&form)
{
    delete form;
    form = nullptr;
}

// Arguments of an application the library had to create: they must outlive it.
int g_argc = 1;
char g_arg0[] = "CompraSuprimentos";
char *g_argv[] = {g_arg0, nullptr};

// True when the address lies in this library's image.
bool inThisLibrary(const void *address)
{
    Dl_info mine{}, theirs{};
    return dladdr(reinterpret_cast<const void *>(&inThisLibrary), &mine) != 0 && dladdr(address, &theirs) != 0 &&
           mine.dli_fbase == theirs.dli_fbase;
}

// Qt's registry of meta types is the process's: a type registered from this
// library's code (a value of a Qt enum in a QVariant, a queued signal's
// argument) keeps pointing into it. The screens avoid that (ui::DataSetModel
// hands out ints); this is the net. Ids are handed out in turn, with gaps
// only where types were removed.
void forgetOwnMetaTypes()
{
    constexpr int kGapsEnough = 256;
    for (int id = QMetaType::User + 1, gaps = 0; gaps < kGapsEnough; ++id) {
        if (!QMetaType::isRegistered(id)) {
            ++gaps;
            continue;
        }
        gaps = 0;
        const QMetaType type(id);
        if (inThisLibrary(type.iface()))
            QMetaType::unregisterMetaType(type);
    }
}

// What Qt keeps for the whole process must not point into this library once
// the host may unload it: deferred deletions run now, while their code is
// here; a tool tip of its windows goes; its meta types are forgotten. Font
// families are runtime text (ui/Fonts.h); the translator goes with the data
// module; resources unregister themselves when the library unloads.
void releaseProcessWideState()
{
    if (!QCoreApplication::instance())
        return;
    QToolTip::hideText();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    forgetOwnMetaTypes();
}
} // namespace

LibraryRoot *libraryRoot() { return g_root; }

LibraryRoot::LibraryRoot()
{
    setObjectName(QStringLiteral("Application"));
    g_root = this;
    createSharedInstances();
}

template <typename Form>
void LibraryRoot::createShared(Form *&form)
{
    if (!form) {
        form = new Form;
        adopt(form);
    }
}

void LibraryRoot::createSharedInstances()
{
    // Load order: the four search dialogs, the error form, the data module.
    createShared(F_PesquisaGlobal);
    createShared(F_PesquisaGlobal2);
    createShared(F_PesquisaGlobal5);
    createShared(F_PesquisaGlobal5Report);
    if (!F_Erro) {
        F_Erro = new TF_Erro;
        adopt(F_Erro);
        // The inconsistency screen belongs to the framework, above the error form.
        TF_Erro::ExibeInconsistencias = &TF_ProcessarContabilizacaoInconsistencia::Exibe;
    }
    if (!DataModule_Library)
        DataModule_Library = new TDataModule_Library(this);
}

LibraryRoot::~LibraryRoot()
{
    LibExit();
    for (const QPointer<QWidget> &w : std::as_const(m_windows))
        delete w.data();
    m_windows.clear();
    F_CotacaoCompra = nullptr;
    F_PesquisaGlobal5Report = nullptr;
    setExceptionHandler({});
    // The windows deleted here may have left some of their own.
    releaseProcessWideState();
    g_root = nullptr;
}

void LibraryRoot::adopt(QWidget *window)
{
    m_windows.append(window);
}

void LibraryRoot::DBSync(PGconn *handle)
{
    createSharedInstances();   // only what a LibExit without a fresh load left missing
    setExceptionHandler([](QObject *sender, const std::exception &e) { F_Erro->Translate(sender, e); });
    // Grids and edits of the platform layer report through the same form.
    ui::setErrorHandler([](std::exception_ptr error) { handleException(nullptr, error); });
    db::Database &database = DataModule_Library->Database1;
    database.closeDataSets();
    database.close();
    database.adopt(handle);
    const QString parametros = LeParametrosSessao();
    database.params() = parametros.isEmpty() ? QStringList()
                                             : parametros.split(QStringLiteral("\r\n"));
    DataModule_Library->siLangDispatcher_Main->setActiveLanguage(
        idiomaDosParametros(database.paramValue(QStringLiteral("LANGUAGE"))));
}

void LibraryRoot::Ex_F_CotacaoCompra(bool modal)
{
    F_CotacaoCompra = new TF_CotacaoCompra;
    adopt(F_CotacaoCompra);
    if (!modal) {
        F_CotacaoCompra->show();
        return;
    }
    // The form is freed whatever happens from here on.
    std::unique_ptr<TF_CotacaoCompra> form(F_CotacaoCompra);
    struct Forget {
        ~Forget() { F_CotacaoCompra = nullptr; }
    } forget;
    const QDateTime servidor = DataHoraServidor();
    const QDateTime local = QDateTime::currentDateTime();
    if (relogioDivergente(servidor, local)) {
        showWarning(QStringLiteral("Data/hora do servidor é muito diferente do computador local."));
        return;
    }
    form->exec();
}

void LibraryRoot::LibExit()
{
    // The report search dialog stays with the root until unload.
    release(F_PesquisaGlobal);
    release(F_PesquisaGlobal2);
    release(F_PesquisaGlobal5);
    release(F_Erro);
    release(DataModule_Library);
    ui::setErrorHandler({});
    setExceptionHandler({});
    releaseProcessWideState();
}

} // namespace velta

// Load and unload of the shared object.
namespace {
velta::LibraryRoot *g_loaded = nullptr;
QApplication *g_ownApplication = nullptr;

__attribute__((constructor)) void bibliotecaCarregada()
{
    if (!QCoreApplication::instance())
        g_ownApplication = new QApplication(velta::g_argc, velta::g_argv);
    g_loaded = new velta::LibraryRoot;
}

__attribute__((destructor)) void bibliotecaDescarregada()
{
    delete g_loaded;
    g_loaded = nullptr;
    delete g_ownApplication;
    g_ownApplication = nullptr;
}
} // namespace
