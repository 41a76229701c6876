/*
 * Makes a parentless object that holds 3D objects as children or carries one graphic for a target
 * group, and empties it on request.
 */
#include "Korvant3D/model/Clipboard.h"

#include "Korvant3D/scene/GraphicGroups.h"
#include "Korvant3D/scene/KvObject.h"
#include "KorvantBase/MetaClassInitializer.h"

XQHRuntimeClass Clipboard::myClass{&GraphObject::myClass, 0, 0, "Clipboard", sizeof(Clipboard)};

namespace {

const MetaClassInitializer clipboardRecord(&Clipboard::myClass);

} // namespace

Clipboard::Clipboard(NwObj* coreClipboard) : GraphObject(nullptr, nullptr, 4) {
    setName(clipboardName);
    if (coreClipboard)
        linkCoreObject(coreClipboard, false);
}

Clipboard* Clipboard::holdingGraphic(const JtRef<JtNode>& graphic, const char* name,
                                     KvGraphic& target) {
    auto* clipboard = new Clipboard(nullptr);
    if (name && *name)
        clipboard->setName(name);
    clipboard->targetGroup_ = JtRef<KvGraphic>(&target);
    // Without a default graphic group the clipboard is still returned, holding its target but no
    // graphic.
    if (KvGraphic* group = getDefaultGraphicGroup(*clipboard->sceneNode()))
        group->appendChild(graphic);
    return clipboard;
}

void Clipboard::clear() {
    // The last child is fetched anew on each pass, so the loop relies on deleteObject taking it
    // off the child list.
    while (GraphObject* copied = lastChild())
        copied->deleteObject();
}

bool Clipboard::isInClipboard(const GraphObject* object) {
    // The walk starts at the object itself, so a clipboard counts as inside one; null gives false.
    for (const GraphObject* o = object; o; o = o->parent())
        if (o->isKindOf(myClass))
            return true;
    return false;
}
