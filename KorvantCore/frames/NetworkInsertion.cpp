// Objects copied into a frame: from the clipboard, or from any set of objects.
#include "KorvantCore/blocks/NwRoboter.h"
#include "KorvantCore/frames/FrameStructureLock.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/frames/ObjectSetCopy.h"
#include "KorvantCore/objects/LibraryInfo.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantCore/startup/Preferences.h"
#include "KorvantCore/transport/NwWorkplace.h"
#include "KorvantCore/util/ResMessage.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace {

bool connectorEndsAt(const NwObj& object, const NwObj* node) {
    if (!object.isKindOf(NwArc::Class()))
        return false;
    const auto& connector = static_cast<const NwArc&>(object);
    return connector.predNode() == node || connector.succNode() == node ||
           connector.drawPredNode() == node || connector.drawSuccNode() == node;
}

bool confirmOutsideObject() {
    return ResMessage::loadUtf8(Network::outsideLibraryQuestion).askYesNoUtf8();
}

// One original of an insertion with its copy, and every object inside the original with the
// copy made of it (the original itself first). Taken from the reader's record of copies right
// after copying, since inserting the copies may empty that record.
struct CopyRecord {
    NwObj* original;
    NwObj* copy;
    std::vector<std::pair<const NwObj*, Object*>> inside;
};

std::vector<CopyRecord> recordCopies(const std::vector<NwObj*>& originals) {
    std::vector<CopyRecord> records;
    records.reserve(originals.size());
    for (NwObj* original : originals) {
        Object* copy = ObjFileReader::copyOf(original);
        if (!copy || !copy->isKindOf(NwObj::Class()))
            continue;
        CopyRecord record{original, static_cast<NwObj*>(copy), {}};
        original->visitWith([&record](NwObj* object) {
            if (Object* made = ObjFileReader::copyOf(object))
                record.inside.emplace_back(object, made);
            return true;
        });
        records.push_back(std::move(record));
    }
    return records;
}

// The copy of a workplace that lay in `sourcePlace` serves the station its path names from
// there, or that station's copy when the copy went in along with it.
void bindCopiedWorkplace(NwWorkplace& workplace, NwObj* sourcePlace) {
    const PathVar& path = workplace.stationPath();
    NwObj* found = path.isVoid() ? nullptr : path.resolveObject(sourcePlace);
    if (!found)
        return;
    Object* copy = ObjFileReader::copyOf(found);
    workplace.bindToStation(copy && copy->isKindOf(NwObj::Class()) ? static_cast<NwObj&>(*copy)
                                                                   : *found);
}

// The copies that went in link what was copied along with them, with the map of copies the
// reader keeps meanwhile; a refused copy is gone and maps nothing.
void relinkInsertedCopies(const std::vector<CopyRecord>& records,
                          const std::vector<NwObj*>& inserted) {
    const auto wentIn = [&inserted](const CopyRecord& record) {
        return std::find(inserted.begin(), inserted.end(), record.copy) != inserted.end();
    };
    for (const CopyRecord& record : records)
        if (wentIn(record))
            for (const auto& [original, copy] : record.inside)
                ObjFileReader::registerCopy(original, copy);
    for (const CopyRecord& record : records) {
        if (!wentIn(record))
            continue;
        if (auto* workplace = dynamic_cast<NwWorkplace*>(record.copy))
            bindCopiedWorkplace(*workplace, record.original->location());
        else if (auto* robot = dynamic_cast<NwRoboter*>(record.copy);
                 robot && record.original->isKindOf(NwRoboter::Class()))
            robot->exchangeCopiedStationsIn3D(static_cast<NwRoboter&>(*record.original));
        else if (record.copy->isKindOf(Network::Class()))
            static_cast<Network&>(*record.copy)
                .relinkCopiedContents(static_cast<Network&>(*record.original));
    }
    ObjFileReader::clearCopies();
}

} // namespace

bool Network::checkLibraryInsertion(const NwObj& location, const NwObj& object) {
    if (!LibraryInfo::of(location) || LibraryInfo::of(object))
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

void Network::relinkCopiedContents(Network& source) {
    for (std::size_t i = children_.size(); i-- > 0;) {
        NwObj* child = children_[i];
        NwObj* counterpart = i < source.children_.size() ? source.children_[i] : nullptr;
        const bool sameName =
            counterpart && std::string_view(child->getName()) == counterpart->getName();
        if (auto* workplace = dynamic_cast<NwWorkplace*>(child))
            bindCopiedWorkplace(*workplace, &source);
        else if (child->isKindOf(Network::Class()) && sameName &&
                 counterpart->isKindOf(Network::Class()))
            static_cast<Network&>(*child).relinkCopiedContents(static_cast<Network&>(*counterpart));
        else if (auto* robot = dynamic_cast<NwRoboter*>(child);
                 robot && sameName && counterpart->isKindOf(NwRoboter::Class()))
            robot->exchangeCopiedStationsIn3D(static_cast<NwRoboter&>(*counterpart));
    }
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
    Outside outside = interactive && LibraryInfo::of(*this) ? Outside::ask : Outside::copy;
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
    std::vector<NwObj*> copies = ObjectSetCopy::copyKeepingMap(accepted, modeDuplicate);
    const std::vector<CopyRecord> records = recordCopies(accepted);
    ObjFileReader::clearCopies();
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
    relinkInsertedCopies(records, inserted);
    updateScrollSizes(false);
    invalidateWindow();
    return &inserted;
}
