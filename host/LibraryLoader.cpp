/*
 * Opens a shared library and resolves its three exports in the constructor, so an object that
 * exists can call them all; the destructor unloads it.
 */
#include "host/LibraryLoader.h"

#include <dlfcn.h>
#include <stdexcept>

LibraryLoader::LibraryLoader(const QString &path)
{
    m_handle = dlopen(path.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle)
        throw std::runtime_error(dlerror());
    m_dbSync = reinterpret_cast<decltype(m_dbSync)>(symbol("DBSync"));
    m_open = reinterpret_cast<decltype(m_open)>(symbol("Ex_F_CotacaoCompra"));
    m_exit = reinterpret_cast<decltype(m_exit)>(symbol("LibExit"));
}

LibraryLoader::~LibraryLoader()
{
    if (m_handle)
        dlclose(m_handle);
}

void *LibraryLoader::symbol(const char *name) const
{
    void *s = dlsym(m_handle, name);
    if (!s) {
        const std::string message = std::string("export missing: ") + name;
        // An exception from the constructor skips the destructor, so the handle is closed here.
        dlclose(m_handle);
        throw std::runtime_error(message);
    }
    return s;
}
