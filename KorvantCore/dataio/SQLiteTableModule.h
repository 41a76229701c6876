// What a database of an SQLite interface object sees of the model: the virtual-table module
// "KV_TableFile", which presents a model table as an SQL table (queried, filtered, updated and
// appended to; its rows are the SQL rows, its columns from 1 on the SQL columns), and the SQL
// function "kvGetDateTimestring", which writes the program's date values as text.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

struct sqlite3;
class NwObj;

namespace SQLiteTableModule {

// The module on the connection; table paths resolve from where `client` lies.
KORVANT_CORE_API void registerOn(sqlite3* connection, NwObj* client);
KORVANT_CORE_API void registerDateFunction(sqlite3* connection);

} // namespace SQLiteTableModule
