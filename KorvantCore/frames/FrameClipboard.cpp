#include "KorvantCore/frames/FrameClipboard.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/frames/FrameEditorState.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/objects/BaseNode.h"
#include "KorvantCore/objects/IntActList.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/util/PathVar.h"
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

std::vector<ObjLink*> linksTo(const std::vector<NwObj*>& objects) {
    std::vector<ObjLink*> links;
    for (NwObj* object : objects)
        links.push_back(object->getObjLink());
    return links;
}

void forgetAll(const std::vector<ObjLink*>& links) {
    for (ObjLink* link : links)
        link->forgetIt();
}

NwObj* linked(const ObjLink* link) {
    return static_cast<NwObj*>(link->getOLObject());
}

std::vector<NwObj*> objectsOf(const std::vector<ObjLink*>& links) {
    std::vector<NwObj*> objects;
    for (const ObjLink* link : links)
        if (NwObj* object = linked(link))
            objects.push_back(object);
    return objects;
}

// Model code run by the deletions before the move may have deleted or moved one of them.
bool allStillIn(const std::vector<ObjLink*>& links, const Network& frame) {
    return std::all_of(links.begin(), links.end(), [&frame](const ObjLink* link) {
        const NwObj* object = linked(link);
        return object && !object->hasFlag(NwObj::flagDeleted) && object->location() == &frame;
    });
}

void deleteLinked(const std::vector<ObjLink*>& links) {
    // One deletion may take others along: each is looked up again through its link.
    for (const ObjLink* link : links)
        if (NwObj* object = linked(link); object && !object->hasFlag(NwObj::flagDeleted))
            object->deleteObject();
}

struct Cut {
    // In the given order, with the connectors last. Linked, as the deletions before the move run
    // model code.
    std::vector<ObjLink*> moved;
    // Connectors that would join the moved objects to objects left in the frame: deleted.
    std::vector<ObjLink*> stranded;
};

// The selected objects and the connectors of the moved nodes, each connector moving only when
// all its ends move.
Cut objectsToMove(const std::vector<NwObj*>& selection) {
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
    return {linksTo(moved), linksTo(stranded)};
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

// Whether deleting the object asks a Permit Delete Control first: frames ask for themselves, for
// the frames they hold and for their derived frames.
bool asksBeforeDeletion(NwObj& object) {
    if (!object.isKindOf(Network::Class()))
        return false;
    const IntActList* controls = object.controls();
    const PathVar* permit = controls ? controls->entry(IntActList::permitDeleteControl) : nullptr;
    if (permit && !permit->isVoid())
        return true;
    auto& frame = static_cast<Network&>(object);
    for (std::int32_t i = 0; i < frame.childCount(); ++i)
        if (asksBeforeDeletion(*frame.childAt(i)))
            return true;
    for (std::int32_t i = 0; i < object.derivativeCount(); ++i)
        if (asksBeforeDeletion(*object.derivativeAt(i)))
            return true;
    return false;
}

// Objects derived from the moved ones would keep an origin in the clipboard, unsaved, and go
// unasked whenever the clipboard empties: they are deleted now, as deleting the moved objects
// would delete them, but only when none of them is in use or asks first; otherwise none is
// deleted and those that ask are asked, for a later cut. False when one is left.
bool deleteDerivedOutside(const std::vector<ObjLink*>& moved) {
    std::vector<ObjLink*> all;
    std::vector<ObjLink*> asking;
    bool inUse = false;
    for (NwObj* derived : derivedOutside(objectsOf(moved))) {
        all.push_back(derived->getObjLink());
        inUse = inUse || derived->busyCount() != 0;
        if (asksBeforeDeletion(*derived))
            asking.push_back(all.back());
    }
    if (!inUse)
        deleteLinked(asking.empty() ? all : asking);
    forgetAll(all);
    return !inUse && asking.empty() && derivedOutside(objectsOf(moved)).empty();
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
    const auto [moved, stranded] = objectsToMove(selection);
    const bool derivedGone = deleteDerivedOutside(moved);
    if (derivedGone)
        deleteLinked(stranded);
    forgetAll(stranded);
    if (!derivedGone || !allStillIn(moved, frame)) {
        forgetAll(moved);
        ResMessage::loadUtf8(unmovableObjectMessage).showErrorUtf8();
        return {};
    }
    NwObjFolder& folder = *Palete::ensureClipboardFolder();
    emptyFolder(folder);
    std::string text;
    FrameEditorState::setContextObject(nullptr);
    for (const ObjLink* link : moved) {
        // What a moved object's path change runs may take a later one out of the frame.
        NwObj* object = linked(link);
        if (!object || object->location() != &frame)
            continue;
        const std::string oldPath = object->getPath().value_or(std::string{});
        frame.release(object);
        folder.adopt(object, false);
        object->pathChanged(oldPath, object->getPath().value_or(std::string{}), false, object);
        appendPath(text, *object);
    }
    forgetAll(moved);
    holdSource(nullptr);
    publish(text);
    return text;
}

std::string FrameClipboard::copyObjects(const std::vector<NwObj*>& objects, Network* source) {
    // The folder copies the last first: the clipboard is to list them in the given order.
    const std::vector<NwObj*> lastFirst(objects.rbegin(), objects.rend());
    NwObjFolder& folder = *Palete::ensureClipboardFolder();
    folder.copyObjectsInto(lastFirst, false, nullptr);
    // The clipboard tells the copies, which a paste then finds there.
    std::string text;
    for (std::int32_t i = 0; i < folder.childCount(); ++i)
        appendPath(text, *folder.childAt(i));
    holdSource(source);
    publish(text);
    return text;
}

void FrameClipboard::announce(const std::string& paths) {
    holdSource(nullptr);
    publish(paths);
}

void FrameClipboard::clear() {
    if (NwObjFolder* folder = Palete::clipboardFolder())
        emptyFolder(*folder);
}

Network* FrameClipboard::sourceFrame() {
    OLObject* object = source ? source->getOLObject() : nullptr;
    return object ? static_cast<Network*>(object) : nullptr;
}

void FrameClipboard::setSourceFrame(Network* frame) {
    holdSource(frame);
}

const std::vector<NwObj*>* FrameClipboard::paste(Network& frame, bool interactive) {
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
    return frame.insertObjects(objects, interactive, interactive && sourceFrame() == &frame);
}
