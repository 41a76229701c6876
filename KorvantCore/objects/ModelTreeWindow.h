// The class-library tree of the main window, brought in step with the core's model tree through
// the shell services: the root first, then each item in the core's order in its place, reusing
// the window's item where it already shows that object, and after each folder's last child the
// window's remaining items below it deleted. An unchanged tree is thus updated in place.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/api/IFrameWindowViewers.h"
#include "KorvantCore/objects/ModelTree.h"

class KORVANT_CORE_API ModelTreeWindow {
public:
    // Nothing without shell services.
    static void show(const ModelTree& tree);
    // Selects and shows the object's item.
    static void select(NwObj* object);

private:
    static void showBelow(IFrameWindowViewers& window, const ModelTree::Item& item,
                          IFrameWindowViewers::TreeItem* windowItem);
};
