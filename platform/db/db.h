// Thin layer over libpq that stands in for the desktop database engine the
// screens were written against: a connection that can adopt a foreign
// PGconn*, queries with named parameters, typed fields with old/new values,
// edit states and cached updates applied through update statements.
#pragma once

#include "db/database.h"
#include "db/datalink.h"
#include "db/decimal.h"
#include "db/error.h"
#include "db/query.h"
#include "db/sqlparams.h"
