// The entries that users define for a list's context menu, as its table editor shows and runs
// them. An entry runs its method with the node that carries the list as self; a method with
// parameters gets the marked block of the list's editor as a range and the current column and
// row.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstddef>
#include <string>
#include <vector>

class List;
class NwObj;

class KORVANT_CORE_API ListContextMenu {
public:
    // The command numbers the table view has for the entries.
    static constexpr std::size_t maxShown = 15;

    struct Shown {
        std::size_t index;
        // "-" stands for a separator.
        std::u16string text;
    };
    // The entries of the list's active menu that the table view shows: the first 15, a formula
    // text evaluated with the node as self, those whose text is empty left out.
    static std::vector<Shown> shownEntries(const List& list, NwObj* node);
    // Runs the entry: the method its path names from the node's frame or folder (from the
    // root folder without a node), queued with the node as self. A method with parameters gets
    // the editor's marked block (the current cell when nothing is marked) as a range whose end
    // column is void for whole rows or all, whose end row is void for whole columns or all,
    // then the current column and row; without an open editor it is not called. A path naming
    // no method shows 8580. False when the list has no menu or no such entry.
    static bool run(const List& list, NwObj* node, std::size_t index);
};
