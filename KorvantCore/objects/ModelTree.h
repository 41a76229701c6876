// The model tree of the main window as the core keeps it: one item per folder and object below
// the root folder, in the folders' order, with the text, image and expanded state that the tree
// window shows. Folders hidden inside a locked folder get no item while the lock holds. An icon
// object whose icons include one named "ClassLibrary" shows that icon instead of its class's.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <string>
#include <vector>

class NwObj;
class NwObjFolder;

class KORVANT_CORE_API ModelTree {
public:
    // Images of the tree's image list.
    static constexpr int folderImage = 86;
    static constexpr int rootFolderImage = 87;
    // An object's item shows the tree image of its class.
    static constexpr int classImage = -1;
    // The tree image of an object's item, its own icon aside.
    static int imageOf(const NwObj& object);

    struct Item {
        std::string text;
        int image = classImage;
        bool expanded = false;
        bool imageFromObject = false;
        NwObj* object = nullptr;
        std::vector<Item> children;
    };

    // The one tree of the main window.
    static ModelTree& shown();

    // Fills the tree from the root folder; `empty` marks a root item that stands for no model.
    void fill(NwObjFolder& rootFolder, bool empty);
    void clear();

    const Item& root() const { return root_; }
    bool rootStandsForNoModel() const { return noModel_; }
    // The item bound to the object; null when the object has none.
    const Item* itemOf(const NwObj* object) const;
    // The object of the selected item; null when no item is selected.
    NwObj* selected() const { return selected_; }
    // Selects the object's item; an object without item leaves no item selected.
    void select(NwObj* object);

    // The name of the icon that stands for an icon object in the tree.
    static constexpr const char* classLibraryIconName = "ClassLibrary";

private:
    static void fillBelow(Item& item, const NwObjFolder& folder);
    static bool showsOwnIcon(const NwObj& object);

    Item root_;
    bool noModel_ = true;
    NwObj* selected_ = nullptr;
};
