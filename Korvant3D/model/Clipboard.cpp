#include "Korvant3D/model/Clipboard.h"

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

void Clipboard::clear() {
    while (GraphObject* copied = lastChild())
        copied->deleteObject();
}

bool Clipboard::isInClipboard(const GraphObject* object) {
    for (const GraphObject* o = object; o; o = o->parent())
        if (o->isKindOf(myClass))
            return true;
    return false;
}
