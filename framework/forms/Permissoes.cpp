/*
 * Asks the server in a single query which of insert, update and delete are denied to the session.
 */
#include "framework/forms/Permissoes.h"

#include "library/U_VELTA.h"
#include "db/db.h"

Permissoes LePermissoes(db::Database &database)
{
    db::Query q(database);
    q.setSql(QStringLiteral("SELECT COALESCE(pkg_velta.get_NO_INSERT(),0) NO_INSERT, "
                            "COALESCE(pkg_velta.get_NO_UPDATE(),0) NO_UPDATE, "
                            "COALESCE(pkg_velta.get_NO_DELETE(),0) NO_DELETE"));
    q.open();
    auto negado = [&q](const char *coluna) { return q.field(QLatin1String(coluna)).asFloat() == 1; };
    // Filled by position, so the order must match the fields of Permissoes. COALESCE has already
    // turned Null into 0, which gives false.
    return {negado("NO_INSERT"), negado("NO_UPDATE"), negado("NO_DELETE")};
}

Permissoes LePermissoes()
{
    return LePermissoes(Database1());
}
