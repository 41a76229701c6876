#include "KorvantCore/frames/FrameClipboard.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/frames/FrameEditorState.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/frames/ObjectSetCopy.h"
#include "KorvantCore/objects/BaseNode.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/util/ResMessage.h"
#include "platform/clipboard/ClipboardProvider.h"

#include <algorithm>
#include <iterator>

namespace {

ObjLink* source = nullptr;
// The text the last copy put onto the clipboard.
std::u16string lastText;

void holdSource(Network* frame) {
    if (source)
        source->forgetIt();
    source = frame ? frame->getObjLink() : nullptr;
}

void emptyFolder(NwObjFolder& folder) {
    // A node takes its connectors along, so the count is read again each time.
    while (folder.childCount() > 0)
        folder.childAt(folder.childCount() - 1)->destroyNow();
}

bool isConnector(const NwObj* object) {
    return object->isKindOf(NwArc::Class());
}

bool contains(const std::vector<NwObj*>& objects, const NwObj* object) {
    return std::find(objects.begin(), objects.end(), object) != objects.end();
}

// A connector goes along only with all its ends, drawn ones too.
bool endsAllAmong(const NwArc& connector, const std::vector<NwObj*>& nodes) {
    return contains(nodes, connector.predNode()) && contains(nodes, connector.succNode()) &&
           contains(nodes, connector.drawPredNode()) && contains(nodes, connector.drawSuccNode());
}

// The objects, in the given order, with the connectors last: the selected ones and those of
// the moved nodes, each moving only when all its ends move; the others are deleted, since
// they would join the moved objects to objects left in the frame.
std::vector<NwObj*> objectsToMove(const std::vector<NwObj*>& selection) {
    std::vector<NwObj*> moved;
    std::copy_if(selection.begin(), selection.end(), std::back_inserter(moved),
                 [](const NwObj* object) { return !isConnector(object); });
    std::vector<NwObj*> connectors;
    const auto addConnector = [&connectors](NwObj* connector) {
        if (!contains(connectors, connector))
            connectors.push_back(connector);
    };
    for (NwObj* object : selection)
        if (isConnector(object))
            addConnector(object);
    const std::size_t nodeCount = moved.size();
    for (std::size_t i = 0; i < nodeCount; ++i) {
        if (!moved[i]->isKindOf(BaseNode::Class()))
            continue;
        const auto& node = static_cast<const BaseNode&>(*moved[i]);
        for (const ArcList* attached : {&node.predecessors(), &node.successors()})
            for (NwArc* connector : *attached)
                addConnector(connector);
    }
    std::vector<NwObj*> stranded;
    for (NwObj* connector : connectors) {
        const auto& arc = static_cast<const NwArc&>(*connector);
        (endsAllAmong(arc, moved) ? moved : stranded).push_back(connector);
    }
    for (NwObj* connector : stranded)
        connector->deleteObject();
    return moved;
}

bool liesWithinAny(const NwObj* object, const std::vector<NwObj*>& containers) {
    for (; object; object = object->location())
        if (contains(containers, object))
            return true;
    return false;
}

// The objects derived from the moved ones, or from what they hold, that lie outside them.
std::vector<NwObj*> derivedOutside(const std::vector<NwObj*>& moved) {
    std::vector<NwObj*> found;
    for (NwObj* object : moved)
        object->visitWith([&](NwObj* inside) {
            for (std::int32_t i = 0; i < inside->derivativeCount(); ++i)
                if (!liesWithinAny(inside->derivativeAt(i), moved))
                    found.push_back(inside->derivativeAt(i));
            return true;
        });
    return found;
}

// Objects derived from the moved ones would keep an origin in the clipboard, unsaved, and go
// unasked whenever the clipboard empties: they are deleted now, as deleting the moved objects
// would delete them. False when one is left, its deletion refused or waiting.
bool deleteDerivedOutside(const std::vector<NwObj*>& moved) {
    std::vector<ObjLink*> links;
    for (NwObj* derived : derivedOutside(moved))
        links.push_back(derived->getObjLink());
    // One deletion may take others along: each is looked up again through its link.
    for (ObjLink* link : links) {
        if (OLObject* alive = link->getOLObject())
            if (auto* derived = static_cast<NwObj*>(alive); !derived->hasFlag(NwObj::flagDeleted))
                derived->deleteObject();
        link->forgetIt();
    }
    return derivedOutside(moved).empty();
}

void appendPath(std::string& text, const NwObj& object) {
    if (!text.empty())
        text += '\n';
    text += object.getPath().value_or(std::string{});
}

void publish(const std::string& text) {
    lastText = BaseDLL::toUnicodeString(text.c_str());
    ClipboardProvider::current().setText(lastText);
}

} // namespace

std::string FrameClipboard::takeSelection(Network& frame, bool cut) {
    std::vector<NwObj*> selection;
    for (std::int32_t i = frame.childCount(); i-- > 0;)
        if (frame.childAt(i)->hasFlag(NwObj::flagSelected))
            selection.push_back(frame.childAt(i));
    if (!cut)
        return copyObjects(selection, &frame);
    if (!std::all_of(selection.begin(), selection.end(),
                     [](NwObj* object) { return object->checkNotDeleted(false); })) {
        ResMessage::loadUtf8(unmovableObjectMessage).showErrorUtf8();
        return {};
    }
    const std::vector<NwObj*> moved = objectsToMove(selection);
    if (!deleteDerivedOutside(moved)) {
        ResMessage::loadUtf8(unmovableObjectMessage).showErrorUtf8();
        return {};
    }
    NwObjFolder& folder = *Palete::ensureClipboardFolder();
    emptyFolder(folder);
    std::string text;
    FrameEditorState::setContextObject(nullptr);
    for (NwObj* object : moved) {
        const std::string oldPath = object->getPath().value_or(std::string{});
        frame.release(object);
        folder.adopt(object, false);
        object->pathChanged(oldPath, object->getPath().value_or(std::string{}), false, object);
        appendPath(text, *object);
    }
    holdSource(nullptr);
    publish(text);
    return text;
}

std::string FrameClipboard::copyObjects(const std::vector<NwObj*>& objects, Network* source) {
    // Copied before the folder is emptied: a method may copy what the folder holds.
    const std::vector<NwObj*> copies = ObjectSetCopy::copy(objects, NwObj::modeDuplicate);
    NwObjFolder& folder = *Palete::ensureClipboardFolder();
    emptyFolder(folder);
    std::string text;
    for (NwObj* copy : copies) {
        if (!folder.adopt(copy, false)) {
            copy->destroyNow();
            continue;
        }
        appendPath(text, *copy);
    }
    holdSource(source);
    publish(text);
    return text;
}

void FrameClipboard::clear() {
    if (NwObjFolder* folder = Palete::clipboardFolder())
        emptyFolder(*folder);
}

Network* FrameClipboard::sourceFrame() {
    OLObject* object = source ? source->getOLObject() : nullptr;
    return object ? static_cast<Network*>(object) : nullptr;
}

const std::vector<NwObj*>* FrameClipboard::paste(Network& frame) {
    const std::optional<std::u16string> text = ClipboardProvider::current().text();
    if (text && !text->empty() && *text != lastText) {
        ResMessage::loadUtf8(noModelObjectsMessage).showErrorUtf8();
        return nullptr;
    }
    NwObjFolder* folder = Palete::clipboardFolder();
    if (!folder)
        return nullptr;
    std::vector<NwObj*> objects;
    for (std::int32_t i = 0; i < folder->childCount(); ++i)
        objects.push_back(folder->childAt(i));
    return frame.insertObjects(objects, true, sourceFrame() == &frame);
}
