// What the session may do on the current screen, as the server keeps it.
#pragma once

namespace db {
class Database;
}

struct Permissoes {
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
};

// Runs the permission query on the connection. A flag is set (the action is
// denied) only when the server answers 1; Null and any other value grant it.
Permissoes LePermissoes(db::Database &database);
// The same on the shared connection.
Permissoes LePermissoes();
