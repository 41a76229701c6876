// A table of service names as the outdated service members read and write it: one string
// column "Services" ("Dienste"), a name a row from row 1.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <string>
#include <vector>

class List;
class TransientObject;

namespace ServiceNameTable {

// Lays the table out when its columns do not fit, empties it and writes the names.
KORVANT_CORE_API void write(List& table, const std::vector<const char*>& names);
// The strings of column 1 down to the last used row, in order, each once; cells without a
// string, or with an empty one, are passed over. False, with the layout's error in the result,
// when column 1 is no string column.
KORVANT_CORE_API bool read(List& table, std::vector<std::string>& names, TransientObject& result);

} // namespace ServiceNameTable
