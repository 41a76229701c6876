/*
 * Copies, cuts and pastes objects through the clipboard that the root object owns. Copying places
 * a duplicate in the clipboard; pasting duplicates the clipboard's children again and inserts
 * those copies into the target. Objects bound to the core are left to the core's own paste, which
 * runs first, and the 3D pass handles the rest. One PasteMap goes through a paste, carrying the
 * offset and linking each clipboard child to its copy of the current round.
 */
#include "Korvant3D/model/ObjectClipboard.h"

#include "Korvant3D/model/Attribute_Coordinate.h"
#include "Korvant3D/model/Attribute_String.h"
#include "Korvant3D/model/Clipboard.h"
#include "Korvant3D/model/EngineStrings.h"
#include "Korvant3D/model/GenObjLink.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/NwObjFolder3D.h"
#include "Korvant3D/model/RootObject.h"
#include "Korvant3D/model/SpecInterface.h"
#include "Korvant3D/scene/GraphicsClipboard.h"
#include "Korvant3D/scene/OptViewList.h"
#include "Korvant3D/scene/VectorArithmetic.h"
#include "Korvant3D/shell/PlaceholderMessage.h"
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/api/IFrameWindowViewers.h"
#include "KorvantCore/api/VantrixAPI3D.h"

#include <vector>

namespace {

bool isFolder(const GraphObject* object) {
    return object && object->isKindOf(NwObjFolder3D::myClass);
}

// The clipboard's children as they are before a paste adds copies beside them.
std::vector<GraphObject*> childrenOf(const GraphObject& parent) {
    std::vector<GraphObject*> children;
    for (GraphObject* child = parent.firstChild(); child; child = child->nextSibling())
        children.push_back(child);
    return children;
}

} // namespace

void ObjectClipboard::beginClipboardTransfer(NwObj* origin) {
    VantrixAPI3D::resetClipboard();
    if (Clipboard* clipboard = clipboardOf(currentRoot))
        clipboard->clear();
    // Graphics of an earlier copy would be pasted with the new content, and one of the other
    // kind (groups or parts) would keep the new graphics out.
    GraphicsClipboard::clear();
    VantrixAPI3D::setOriginOfClipboardContent(origin);
}

void ObjectClipboard::copyToClipboard(GraphObject* object, bool cut) {
    Clipboard* clipboard = object ? clipboardOf(object) : nullptr;
    // The root is the whole model; what the clipboard holds is copied already.
    if (!clipboard || object == object->root() || Clipboard::isInClipboard(object))
        return;
    GraphObject* parent = object->parent();
    // A copy of an object that derives from a class inside another object derives from that
    // class, as a cut one does; a class's own copy derives from the class itself.
    const int mode = cut || (object->hasRealOrigin() && parent && !isFolder(parent)) ? 4 : 1;
    // The copy is made without a parent, then passes through the original's parent, where its
    // scene node is attached, and ends in the clipboard.
    GraphObject* copy = object->duplicate(nullptr, mode, 0);
    copy->setParent(parent);
    copy->attachSceneNodeToParent(parent);
    copy->setParent(clipboard);
    // While beside the original the copy may have lost the name, as names are kept unique there,
    // so it is set again.
    static_cast<Attribute_String*>(copy->attribute(GraphObject::nameAttribute))
        ->set(object->getName());
    showStatus(cut ? cutText : copiedText, {object->getPath()});
    // Comes last, because the name and the path above are still read from the object.
    if (cut)
        object->deleteObject();
}

void ObjectClipboard::pasteInto(GraphObject* target, int count) {
    if (!target)
        return;
    // A target with a core object gets the core's content first; pasteClipboardContent then skips
    // the children that have a core object, so they are not pasted twice.
    if (NwObj* core = target->coreObject()) {
        if (count < 2)
            VantrixAPI3D::pasteClipboard(core);
        else if (currentSpec)
            VantrixAPI3D::multiPasteClipboard(core, count,
                                              {currentSpec->multiPasteOffset[0],
                                               currentSpec->multiPasteOffset[1],
                                               currentSpec->multiPasteOffset[2]});
    }
    PasteMap map;
    if (count < 2 || !currentSpec) {
        pasteClipboardContent(map, target);
    } else {
        const DCoordinate3d step{currentSpec->multiPasteOffset[0], currentSpec->multiPasteOffset[1],
                                 currentSpec->multiPasteOffset[2]};
        map.offset = step;
        // The offset grows by one step a round: with a step of (2, 0, 0) and a count of 3 the
        // copies are shifted by 2, 4 and 6 along the first axis.
        for (int k = 0; k < count; ++k) {
            if (k > 0)
                map.offset = VectorArithmetic::plus(map.offset, step);
            // A child refused in this round would otherwise still be found with its copy from the
            // round before, and that copy would be shifted again.
            map.copies.clear();
            pasteClipboardContent(map, target);
        }
    }
    OptViewList::requestFullRedraw();
}

// Works in two passes over the same list. The first duplicates each child and keeps the copies the
// target accepts; the second completes the insertion and shifts them, when all the copies are
// already in the map.
void ObjectClipboard::pasteClipboardContent(PasteMap& map, GraphObject* target) {
    Clipboard* clipboard = target ? clipboardOf(target) : nullptr;
    if (!clipboard || isFolder(target) || Clipboard::isInClipboard(target))
        return;
    const std::vector<GraphObject*> content = childrenOf(*clipboard);
    for (GraphObject* child : content) {
        GraphObject* origin = child->originLink();
        // Passes over children the core pastes itself and those whose origin does not suit the
        // target. A child without an origin, or that is its own, needs no such test.
        if (child->coreObject() ||
            (origin && origin != child && !isAcceptableOrigin(origin, target)))
            continue;
        GraphObject* copy = child->duplicate(clipboard, 4, 0);
        if (!GraphObject::insertObject(target, copy, child->getName(), false)) {
            copy->deleteObject();
            continue;
        }
        // Recorded only once accepted, so the second pass finds nothing for a refused child and
        // skips it.
        map.copies.set(child, copy);
        // The copy must not go on deriving from anything in the clipboard, whose content the next
        // transfer clears.
        GraphObject::changeOrigin(copy, nullptr, false);
    }
    for (GraphObject* child : content) {
        GraphObject* const* copied = child->coreObject() ? nullptr : map.copies.find(child);
        if (!copied)
            continue;
        // A reaction to the insertion may delete the copy.
        const GenObjLink<GraphObject> copy(*copied);
        GraphObject::insertObject(target, copy.object(), nullptr, true);
        if (!copy.object())
            continue;
        auto* position = static_cast<Attribute_Coordinate*>(
            copy.object()->attribute(GraphObject::positionAttribute));
        // The offset is added to the position the copy has after insertion; an object without a
        // position attribute stays as inserted.
        if (position)
            position->set(VectorArithmetic::plus(map.offset, position->value()));
        // Asked again after the position change, since the name is read from the copy.
        if (copy.object())
            showStatus(pastedText, {copy.object()->getName(), target->getPath()});
    }
}

// Null for a null object and for one whose root is not a RootObject, so callers test the result
// before use.
Clipboard* ObjectClipboard::clipboardOf(GraphObject* object) {
    auto* root = dynamic_cast<RootObject*>(object ? object->root() : nullptr);
    return root ? root->clipboard() : nullptr;
}

// An origin in the core needs a target in the core that can adopt it. One without a core object is
// refused only by a folder bound to the core, and pasteClipboardContent has turned folders away
// before it asks.
bool ObjectClipboard::isAcceptableOrigin(const GraphObject* origin, const GraphObject* target) {
    if (origin->isMemberOf(Clipboard::myClass))
        return true;
    NwObj* originCore = origin->coreObject();
    NwObj* targetCore = target->coreObject();
    if (!originCore)
        return !targetCore || !isFolder(target);
    return targetCore && VantrixAPI3D::canAdopt(targetCore, originCore);
}

// The number selects the text and the strings fill its placeholders; without a shell or a text of
// that number nothing is shown.
void ObjectClipboard::showStatus(unsigned number, std::initializer_list<const char*> texts) {
    IFrameWindowViewers* shell = IFrameWindowViewers::installed();
    const std::u16string* text = EngineStrings::find(number);
    if (!shell || !text)
        return;
    const std::string filled = PlaceholderMessage::fill(BaseDLL::toUtf8String(*text), texts);
    shell->SetStatusText(BaseDLL::toUnicodeString(filled.c_str()).c_str());
}
