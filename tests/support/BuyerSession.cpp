/*
 * Lends the host session's connection to the library's data module, which the library reaches
 * through a global pointer. The module must let go of a connection before the host session behind
 * it ends.
 */
#include "support/BuyerSession.h"

#include "library/U_Datamodule_Library.h"

#include <stdexcept>

namespace testsupport {

BuyerSession::BuyerSession(const QString &database, HostOptions login) : m_login(std::move(login))
{
    if (DataModule_Library)
        throw std::logic_error("a data module exists already: one buyer session at a time");
    m_login.database = database;
    m_host = this->login(m_login.user);
    m_dataModule = std::make_unique<TDataModule_Library>();
    m_dataModule->Database1.adopt(m_host->handle());
    DataModule_Library = m_dataModule.get();
}

BuyerSession::~BuyerSession()
{
    // The data module forgets the adopted connection before it is closed.
    m_dataModule.reset();
    DataModule_Library = nullptr;
    m_host.reset();
}

PGconn *BuyerSession::handle() const
{
    return m_host->handle();
}

std::unique_ptr<HostSession> BuyerSession::login(const QString &user) const
{
    HostOptions options = m_login;
    options.user = user;
    auto host = std::make_unique<HostSession>(options);
    host->prepare();
    return host;
}

void BuyerSession::loginAs(const QString &user)
{
    // Logging in first means that a failed login throws while the old session is still in place.
    std::unique_ptr<HostSession> next = login(user);
    db::Database &database = DataModule_Library->Database1;
    database.closeDataSets();
    database.close();
    database.adopt(next->handle());
    // The old host session ends only here, after Database1 has moved to the new connection.
    m_host = std::move(next);
    m_login.user = user;
}

void BuyerSession::screen(const QString &name)
{
    m_host->exec("SELECT pkg_velta.set_tela($1)", {name.toUtf8()});
    // Remembered because login() copies m_login, so a later loginAs() passes on the same screen.
    m_login.screen = name;
}

} // namespace testsupport
