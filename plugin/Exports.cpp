// The entry points the host calls, in this order: DBSync, Ex_F_CotacaoCompra
// (as often as wanted), LibExit; then it unloads the library.
#include "plugin/Library.h"

#include <QtGlobal>

extern "C" {

// Only the second argument is used: the host's PGconn*.
Q_DECL_EXPORT void DBSync(void *, void *handle, void *)
{
    velta::libraryRoot()->DBSync(static_cast<PGconn *>(handle));
}

// Only the low byte of the second argument counts: 0 modeless, else modal.
Q_DECL_EXPORT void Ex_F_CotacaoCompra(void *, unsigned char modal)
{
    velta::libraryRoot()->Ex_F_CotacaoCompra(modal != 0);
}

Q_DECL_EXPORT void LibExit()
{
    velta::libraryRoot()->LibExit();
}

}
