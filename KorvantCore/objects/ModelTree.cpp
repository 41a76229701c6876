#include "KorvantCore/objects/ModelTree.h"

#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/registry/ZYQ_TableString.h"

namespace {

ZYQ_TableString classLibraryIcon(ZYQ_TableString::queued, ModelTree::classLibraryIconName);

// Whether the folder is hidden because it asks so and the nearest folder above it with a lock
// of its own is locked now.
bool hiddenByLock(const NwObjFolder& folder) {
    return folder.hasFolderFlag(NwObjFolder::folderHiddenWhenLocked) &&
           NwObjFolder::lockingFolder(folder.location());
}

const ModelTree::Item* find(const ModelTree::Item& item, const NwObj* object) {
    if (item.object == object)
        return &item;
    for (const ModelTree::Item& child : item.children)
        if (const ModelTree::Item* found = find(child, object))
            return found;
    return nullptr;
}

} // namespace

ModelTree& ModelTree::shown() {
    static ModelTree tree;
    return tree;
}

void ModelTree::fill(NwObjFolder& rootFolder, bool empty) {
    root_ = Item{rootFolder.getName(), rootFolderImage, true, false, &rootFolder, {}};
    noModel_ = empty;
    selected_ = nullptr;
    fillBelow(root_, rootFolder);
}

void ModelTree::clear() {
    root_ = Item{};
    noModel_ = true;
    selected_ = nullptr;
}

void ModelTree::select(NwObj* object) {
    selected_ = itemOf(object) ? object : nullptr;
}

const ModelTree::Item* ModelTree::itemOf(const NwObj* object) const {
    return object ? find(root_, object) : nullptr;
}

void ModelTree::fillBelow(Item& item, const NwObjFolder& folder) {
    for (std::int32_t i = 0; i < folder.childCount(); ++i) {
        NwObj* child = folder.childAt(i);
        if (!child->isKindOf(NwObjFolder::Class())) {
            item.children.push_back(
                Item{child->getName(), imageOf(*child), false, showsOwnIcon(*child), child, {}});
            continue;
        }
        const auto& sub = static_cast<const NwObjFolder&>(*child);
        if (hiddenByLock(sub))
            continue;
        item.children.push_back(Item{sub.getName(),
                                     imageOf(sub),
                                     sub.hasFolderFlag(NwObjFolder::folderOpened),
                                     false,
                                     child,
                                     {}});
        fillBelow(item.children.back(), sub);
    }
}

int ModelTree::imageOf(const NwObj& object) {
    if (!object.isKindOf(NwObjFolder::Class()))
        return classImage;
    return static_cast<const NwObjFolder&>(object).hasFolderFlag(NwObjFolder::folderRoot)
               ? rootFolderImage
               : folderImage;
}

bool ModelTree::showsOwnIcon(const NwObj& object) {
    if (!object.isKindOf(NwIcon::Class()))
        return false;
    return static_cast<const NwIcon&>(object).icons().indexOfName(classLibraryIcon.getEntry()) >= 0;
}
