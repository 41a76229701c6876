// Objects copied into a frame: from the clipboard, or from any set of objects.
#include "KorvantCore/frames/FrameStructureLock.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/frames/ObjectSetCopy.h"
#include "KorvantCore/objects/LibraryInfo.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantCore/startup/Preferences.h"
#include "KorvantCore/util/ResMessage.h"

#include <algorithm>

namespace {

bool connectorEndsAt(const NwObj& object, const NwObj* node) {
    if (!object.isKindOf(NwArc::Class()))
        return false;
    const auto& connector = static_cast<const NwArc&>(object);
    return connector.predNode() == node || connector.succNode() == node ||
           connector.drawPredNode() == node || connector.drawSuccNode() == node;
}

// The library the place lies in: itself when it is one, else the first folder above it and
// the folders above that.
const LibraryInfo* libraryAt(const NwObj& place) {
    if (place.isKindOf(NwObjFolder::Class()))
        if (const LibraryInfo* own = static_cast<const NwObjFolder&>(place).libraryInfo())
            return own;
    return LibraryInfo::enclosing(place);
}

bool confirmOutsideObject() {
    return ResMessage::loadUtf8(Network::outsideLibraryQuestion).askYesNoUtf8();
}

} // namespace

bool Network::checkLibraryInsertion(const NwObj& location, const NwObj& object) {
    if (!libraryAt(location) || libraryAt(object))
        return false;
    return !confirmOutsideObject();
}

bool Network::wouldHoldItself(NwObj& object) const {
    bool found = false;
    object.visitWith([this, &found](NwObj* inside) {
        if (!inside->isKindOf(Network::Class()))
            return true;
        for (const NwObj* frame = inside; frame; frame = frame->origin())
            if (frame == this)
                found = true;
        return !found;
    });
    return found;
}

const std::vector<NwObj*>* Network::insertObjects(const std::vector<NwObj*>& objects,
                                                  bool interactive, bool besideOriginals,
                                                  Pair offset) {
    static std::vector<NwObj*> inserted;
    if (interactive)
        deselectAll();
    inserted.clear();
    if (objects.empty())
        return nullptr;
    if (interactive && !modifyFlag_) {
        FrameStructureLock::reportLocked();
        return nullptr;
    }
    // Into a library, objects from outside every library go only when the user agrees, asked
    // once for all of them.
    enum class Outside { ask, copy, skip };
    Outside outside = interactive && libraryAt(*this) ? Outside::ask : Outside::copy;
    std::vector<NwObj*> accepted;
    accepted.reserve(objects.size());
    for (NwObj* object : objects) {
        if (wouldHoldItself(*object)) {
            if (interactive)
                ResMessage::loadUtf8(recursiveFrameMessage).showErrorUtf8();
            continue;
        }
        if (outside != Outside::copy && !LibraryInfo::enclosing(*object)) {
            if (outside == Outside::ask)
                outside = confirmOutsideObject() ? Outside::copy : Outside::skip;
            if (outside == Outside::skip)
                continue;
        }
        accepted.push_back(object);
    }
    std::vector<NwObj*> copies = ObjectSetCopy::copy(accepted, modeDuplicate);
    const PredestSettings& settings = Preferences::record();
    for (std::size_t i = 0; i < copies.size(); ++i) {
        NwObj* copy = copies[i];
        // The offset keeps the copy on the frame's area.
        if (offset != Pair{0, 0})
            copy->moveBy(std::clamp(copy->positionX() + offset.first, 0, positionLimit - 1) -
                             copy->positionX(),
                         std::clamp(copy->positionY() + offset.second, 0, positionLimit - 1) -
                             copy->positionY());
        if (besideOriginals && interactive) {
            const bool covers = std::any_of(children_.begin(), children_.end(), [copy](NwObj* c) {
                return c->positionX() == copy->positionX() && c->positionY() == copy->positionY();
            });
            if (covers)
                copy->setPosition(copy->positionX() + settings.gridX,
                                  copy->positionY() + settings.gridY, false, true);
        }
        if (!insertChild(copy, false)) {
            // Its connectors go with it.
            copies.erase(std::remove_if(copies.begin() + std::ptrdiff_t(i) + 1, copies.end(),
                                        [copy](NwObj* c) { return connectorEndsAt(*c, copy); }),
                         copies.end());
            copy->destroyNow();
            continue;
        }
        if (interactive)
            copy->setFlag(flagSelected, true);
        inserted.push_back(copy);
    }
    if (inserted.empty())
        return nullptr;
    updateScrollSizes(false);
    invalidateWindow();
    return &inserted;
}
