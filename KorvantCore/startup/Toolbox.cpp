#include "KorvantCore/startup/Toolbox.h"

#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/startup/NwToolbar.h"

std::vector<NwToolbar*> Toolbox::tabs() {
    std::vector<NwToolbar*> shown;
    if (NwObjFolder* root = NwObjFolder::rootFolder())
        root->visitWith([&](NwObj* object) {
            if (object->isKindOf(NwToolbar::Class()) && static_cast<NwToolbar*>(object)->isShown())
                shown.push_back(static_cast<NwToolbar*>(object));
            return true;
        });
    return shown;
}
