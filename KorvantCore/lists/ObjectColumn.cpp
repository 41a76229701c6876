/*
 * Converts between column 1 of a list and a sequence of PathVar values, with rows counted from 1.
 */
#include "KorvantCore/lists/ObjectColumn.h"

#include "KorvantCore/lists/List.h"
#include "KorvantCore/script/TransientObject.h"

std::vector<PathVar> ObjectColumn::read(const List& list) {
    std::vector<PathVar> paths;
    TransientObject cell;
    const std::int32_t rows = list.lastUsedRow();
    for (std::int32_t row = 1; row <= rows; ++row) {
        list.getCell(1, row, cell);
        // Plain objects are wrapped in a path, and cells yielding neither are left out, so
        // positions in the result need not match rows.
        if (const PathVar* path = cell.getPathVar(); path && !path->isVoid())
            paths.push_back(*path);
        else if (NwObj* object = cell.getObjectIfObject())
            paths.emplace_back().assignObject(object);
    }
    return paths;
}

void ObjectColumn::write(List& list, std::size_t count,
                         const std::function<PathVar(std::size_t)>& pathAt) {
    TransientObject cell;
    // Rows beyond count are not touched.
    for (std::size_t i = 0; i < count; ++i) {
        PathVar path = pathAt(i);
        cell.setPathVar(&path, false);
        list.setCell(1, static_cast<std::int32_t>(i) + 1, cell, false);
    }
}
