#include "KorvantCore/objects/ModelTreeWindow.h"

#include "KorvantBase/TextConversion.h"

void ModelTreeWindow::show(const ModelTree& tree) {
    IFrameWindowViewers* window = IFrameWindowViewers::installed();
    if (!window)
        return;
    const ModelTree::Item& root = tree.root();
    IFrameWindowViewers::TreeItem* rootItem = window->SetTreeRoot(
        BaseDLL::ConvertToUnicode(root.text.c_str()), root.object, tree.rootStandsForNoModel());
    if (rootItem)
        showBelow(*window, root, rootItem);
}

void ModelTreeWindow::select(NwObj* object) {
    if (IFrameWindowViewers* window = IFrameWindowViewers::installed())
        window->SelectTreeItem(object);
}

void ModelTreeWindow::showBelow(IFrameWindowViewers& window, const ModelTree::Item& item,
                                IFrameWindowViewers::TreeItem* windowItem) {
    IFrameWindowViewers::TreeItem* after = nullptr;
    for (const ModelTree::Item& child : item.children) {
        IFrameWindowViewers::TreeItem* childItem =
            window.SyncTreeItem(child.text.c_str(), windowItem, after, child.expanded, child.image,
                                child.imageFromObject, child.object);
        if (!childItem)
            return;
        showBelow(window, child, childItem);
        after = childItem;
    }
    window.DeleteRemainingTreeItems(windowItem, after);
}
