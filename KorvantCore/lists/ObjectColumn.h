// The first column of a list taken as a column of objects, as the list members that hand over a
// set of objects (a source's triggers, a lockout zone's members) read and fill it.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/util/PathVar.h"

#include <cstddef>
#include <functional>
#include <vector>

class List;

class KORVANT_CORE_API ObjectColumn {
public:
    // The objects of column 1 in row order: a path cell as its path, an object cell as a path
    // to its object; other cells are skipped.
    static std::vector<PathVar> read(const List& list);
    // The `count` paths into column 1 from the first row on, the i-th as `pathAt(i)` gives it.
    static void write(List& list, std::size_t count,
                      const std::function<PathVar(std::size_t)>& pathAt);
};
