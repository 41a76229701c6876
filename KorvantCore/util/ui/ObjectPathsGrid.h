// The grid of an object-paths page as the core fills and reads it: one path a row under the
// heading "Objects", each numbered, then an empty row for a new one; editable only while the
// list is the object's own.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <string>
#include <vector>

class CObjectPathsPage;

class KORVANT_CORE_API ObjectPathsGrid {
public:
    static void show(CObjectPathsPage& page, const std::vector<std::string>& paths, bool inherited);
    // The texts of the path column, row by row, empty rows included.
    static std::vector<std::string> rows(CObjectPathsPage& page);
};
