// The core's side of the comparison window: the window that shows the tree of the last
// comparison (ComparisonTree), and what the window's commands do (fill the list, search, open
// and show objects of the open model, hand method sources and comments to the outside compare
// tool, free the tree when the window closes). At most one window exists.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/links/CompTreeEntry.h"

#include <cstdint>
#include <string>

class CShowCompTree;

class KORVANT_CORE_API CompTreeView {
public:
    // The message of a search text that is no regular expression: 13 texts by error code.
    static constexpr std::uint32_t firstExpressionErrorMessage = 9980;

    // The window, or null.
    static CShowCompTree* window();

    // Makes the window for the tree, with both models' paths and versions, and fills it.
    static void showWindow(const std::u16string& comparedPath, const std::u16string& currentPath,
                           const int (&comparedVersion)[3], const int (&currentVersion)[3]);
    // Closes the window, which frees the tree.
    static void closeWindow();
    // The tree's items again, for the window's filter.
    static void rebuildItems();
    // A command of the window for the entry.
    static void invoke(CompTreeEntry* entry, int action);
    // The entry's object in the open model (null for the compared model's only) and its kind.
    static NwObj* objectOf(CompTreeEntry* entry, int& kind);
    // The tree and its texts go; the window is forgotten.
    static void freeTree();
    // The comparison's window from now on.
    static void install();

private:
    static void fillList();
    static void search();
    static void compareWithTool();
};
