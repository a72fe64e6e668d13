// Loads the purchasing library and reaches its three exports.
#pragma once

#include <QString>

class LibraryLoader {
public:
    explicit LibraryLoader(const QString &path);
    ~LibraryLoader();   // unloads
    // A copy would share m_handle, and both destructors would close it.
    LibraryLoader(const LibraryLoader &) = delete;
    LibraryLoader &operator=(const LibraryLoader &) = delete;

    void DBSync(void *handle) const { m_dbSync(nullptr, handle, nullptr); }
    void Ex_F_CotacaoCompra(bool modal) const { m_open(nullptr, modal ? 1 : 0); }
    void LibExit() const { m_exit(); }

private:
    // Looks up one export for the constructor. On failure it closes m_handle before throwing, so a
    // finished object must not call it.
    void *symbol(const char *name) const;
    void *m_handle = nullptr;
    void (*m_dbSync)(void *, void *, void *) = nullptr;
    void (*m_open)(void *, unsigned char) = nullptr;
    void (*m_exit)() = nullptr;
};
