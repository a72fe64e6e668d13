// A demo buyer's session as the library receives it from the host: logged
// in and prepared by the host's own code (role, national-language settings,
// company, screen permissions) and adopted by the library's data module,
// which lives as long as the session. One session at a time.
#pragma once

#include "host/HostSession.h"
#include "support/cluster/Cluster.h"

#include <memory>

class TDataModule_Library;

namespace testsupport {

class BuyerSession {
public:
    // Logs login.user into `database` (a fresh copy, or the benchmarks' database).
    explicit BuyerSession(const QString &database, HostOptions login = {});
    ~BuyerSession();
    BuyerSession(const BuyerSession &) = delete;
    BuyerSession &operator=(const BuyerSession &) = delete;

    const QString &database() const { return m_login.database; }
    PGconn *handle() const;

    // Another buyer on the same data module, as after a new hand-over.
    void loginAs(const QString &user);
    // The permissions of another screen, as the host sets them when it opens one.
    void screen(const QString &name);

    // As the administrator, outside the buyer's session.
    void admin(const QString &sql) const { adminExec(database(), sql); }
    QVariant value(const QString &sql) const { return adminValue(database(), sql); }
    QList<QStringList> rows(const QString &sql) const { return adminRows(database(), sql); }

private:
    std::unique_ptr<HostSession> login(const QString &user) const;

    HostOptions m_login;
    std::unique_ptr<HostSession> m_host;
    std::unique_ptr<TDataModule_Library> m_dataModule;
};

} // namespace testsupport
