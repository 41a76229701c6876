/*
 * Collects the toolbars to show as tabs from the class library and passes requests on to the
 * installed pane. Only a pointer to that pane is kept, so without one refresh, showChoice and
 * forget do nothing. tabs and buttonPicture work without a pane.
 */
#include "KorvantCore/startup/Toolbox.h"

#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/startup/IconBitmap.h"
#include "KorvantCore/startup/NwToolbar.h"

namespace {

Toolbox::Pane* installedPane = nullptr;

} // namespace

std::vector<NwToolbar*> Toolbox::tabs() {
    std::vector<NwToolbar*> shown;
    // Without a root folder the list stays empty.
    if (NwObjFolder* root = NwObjFolder::rootFolder())
        root->visitWith([&](NwObj* object) {
            if (object->isKindOf(NwToolbar::Class()) && static_cast<NwToolbar*>(object)->isShown())
                shown.push_back(static_cast<NwToolbar*>(object));
            return true;
        });
    return shown;
}

void Toolbox::install(Pane* pane) {
    installedPane = pane;
}

void Toolbox::refresh(NwToolbar* select) {
    if (installedPane)
        installedPane->refresh(select);
}

void Toolbox::showChoice(int command) {
    if (installedPane)
        installedPane->showChoice(command);
}

void Toolbox::forget(const NwToolbar& toolbar) {
    if (installedPane)
        installedPane->forget(toolbar);
}

ImageFile::Picture Toolbox::buttonPicture(const NwObj& buttonClass) {
    if (!buttonClass.isKindOf(NwIcon::Class()))
        return {};
    const IconTable& icons = static_cast<const NwIcon&>(buttonClass).icons();
    // Has to come before the fallback to icon 0 below, which needs at least one icon.
    if (icons.count() == 0)
        return {};
    const ZYQ_TableString name("ToolboxIcon");
    const std::int32_t named = icons.indexOfName(name.getEntry());
    // A negative index means that no icon has the name; 0 is a valid find.
    const IconTable::Icon& icon = icons.at(named >= 0 ? named : 0);
    return icon.bitmap ? icon.bitmap->drawnPicture() : ImageFile::Picture{};
}
