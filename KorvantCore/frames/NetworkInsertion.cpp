// Objects copied into a frame: from the clipboard, or from any set of objects.
#include "KorvantCore/api/Object3dQueue.h"
#include "KorvantCore/api/Object3dSync.h"
#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/blocks/NwRoboter.h"
#include "KorvantCore/frames/FrameStructureLock.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/frames/ObjectSetCopy.h"
#include "KorvantCore/objects/GraphObjectRecord.h"
#include "KorvantCore/objects/LibraryInfo.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantCore/startup/Preferences.h"
#include "KorvantCore/transport/NwWorkplace.h"
#include "KorvantCore/util/ResMessage.h"
#include "KorvantCore/util/TruncatedInteger.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <unordered_set>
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

// The records of the copies that went in, in their order; a refused copy is gone.
std::vector<CopyRecord> recordsOfInserted(std::vector<CopyRecord> records,
                                          const std::vector<NwObj*>& inserted) {
    const std::unordered_set<const NwObj*> wentIn(inserted.begin(), inserted.end());
    std::erase_if(records,
                  [&wentIn](const CopyRecord& record) { return !wentIn.contains(record.copy); });
    return records;
}

// While the 3D side runs, the copies that went in appear there: each with a copy of its
// original's 3D object, placed where the copy lies. A copy whose original has none, what a
// copied frame holds and the connectors get theirs as at the side's start, connectors last so
// that their ends are there.
void showCopiesIn3D(const std::vector<CopyRecord>& records, const std::vector<NwObj*>& inserted) {
    Vantrix3dAPI* engine = Vantrix3dAPI::startedForModel();
    if (!engine)
        return;
    Object3dQueue queue(*engine, false);
    for (const CopyRecord& record : records) {
        if (record.copy->isKindOf(NwArc::Class()))
            continue;
        Object3dSync::created(*record.copy, *record.original, NwObj::modeDuplicate);
        // Every copy is new: its 3D object stands where the copy's coordinates say.
        if (GraphObjectRecord::find(record.copy))
            Object3dQueue::place(*record.copy, true);
        queue.add(record.copy);
    }
    for (NwObj* copy : inserted)
        if (copy->isKindOf(NwArc::Class()))
            queue.add(copy);
    queue.run();
}

// The copy derives from the nearest of its origins that is a class or lies in the frame it
// goes into, taking the values of the origins passed over.
void deriveFromNearestClass(NwObj& copy, const Network& frame) {
    NwObj* origin = copy.origin();
    while (origin && !origin->isClass() && !origin->liesIn(frame))
        origin = origin->origin();
    copy.redefineInheritanceTo(origin);
}

// How far the frame's axes origin moves along one axis to bring a position onto the frame's
// area, within what an origin may be.
std::int32_t shiftOntoArea(double position) {
    constexpr double last = NwObj::positionLimit - 1;
    constexpr double beyond = Network::extentLimit + 1.0;
    const double shift = position < 0 ? -position : position > last ? last - position : 0;
    return static_cast<std::int32_t>(std::clamp(std::round(shift), -beyond, beyond));
}

// Where the 3D side runs, a copy keeps its place in space: its 2D position in the frame follows
// from its coordinates, kept on the frame's area. Shown in 3D only, the frame has no window in
// which the user could reach a copy off its area: its axes origin moves, where the objects it
// holds allow it, so that the copy comes onto it. False for a copy without coordinates.
bool placeAtCoordinates(NwObj& copy, Network& frame) {
    if (copy.isKindOf(NwArc::Class()) || copy.coordinateX() == NwObj::unsetCoordinate ||
        copy.coordinateY() == NwObj::unsetCoordinate)
        return false;
    const bool shownIn3DOnly = PredestSettings::inEffect().shows3DOnly();
    auto [x, y] = frame.pixelsOf(copy.coordinateX(), copy.coordinateY());
    if (!std::isfinite(x) || !std::isfinite(y))
        return false;
    if (const Network::Pair shift{shiftOntoArea(x), shiftOntoArea(y)};
        shownIn3DOnly && shift != Network::Pair{0, 0}) {
        // An origin read from a file may lie anywhere: the sum stays within 32 bits.
        const Network::Pair origin = frame.axesOrigin();
        if (frame.moveAxesOrigin({saturatedSum(origin.first, shift.first),
                                  saturatedSum(origin.second, shift.second)})) {
            x += shift.first;
            y += shift.second;
        }
    }
    constexpr double last = NwObj::positionLimit - 1;
    copy.setPosition(static_cast<std::int32_t>(std::lround(std::clamp(x, 0.0, last))),
                     static_cast<std::int32_t>(std::lround(std::clamp(y, 0.0, last))), false,
                     false);
    return true;
}

// The windows of the frames derived from the frame, at any depth, show what it gained.
void invalidateDerivedWindows(NwObj& frame) {
    for (std::int32_t i = 0; i < frame.derivativeCount(); ++i) {
        NwObj* derived = frame.derivativeAt(i);
        if (derived->isKindOf(Network::Class()))
            static_cast<Network&>(*derived).invalidateWindow();
        invalidateDerivedWindows(*derived);
    }
}

// The copies that went in link what was copied along with them, with the map of copies the
// reader keeps meanwhile.
void relinkInsertedCopies(const std::vector<CopyRecord>& records) {
    for (const CopyRecord& record : records)
        for (const auto& [original, copy] : record.inside)
            ObjFileReader::registerCopy(original, copy);
    for (const CopyRecord& record : records) {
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
    std::vector<CopyRecord> records = recordCopies(accepted);
    ObjFileReader::clearCopies();
    const PredestSettings& settings = Preferences::record();
    const bool shownIn3D = Vantrix3dAPI::startedForModel() != nullptr;
    for (std::size_t i = 0; i < copies.size(); ++i) {
        NwObj* copy = copies[i];
        Pair before{copy->positionX(), copy->positionY()};
        // The offset keeps the copy on the frame's area.
        if (offset != Pair{0, 0})
            copy->moveBy(std::clamp(copy->positionX() + offset.first, 0, positionLimit - 1) -
                             copy->positionX(),
                         std::clamp(copy->positionY() + offset.second, 0, positionLimit - 1) -
                             copy->positionY());
        else if (shownIn3D && placeAtCoordinates(*copy, *this))
            before = {copy->positionX(), copy->positionY()};
        if (besideOriginals && interactive) {
            const bool covers = std::any_of(children_.begin(), children_.end(), [copy](NwObj* c) {
                return c->positionX() == copy->positionX() && c->positionY() == copy->positionY();
            });
            if (covers)
                copy->setPosition(copy->positionX() + settings.gridX,
                                  copy->positionY() + settings.gridY, false, true);
        }
        deriveFromNearestClass(*copy, *this);
        if (!insertChild(copy, false)) {
            // Its connectors go with it.
            copies.erase(std::remove_if(copies.begin() + std::ptrdiff_t(i) + 1, copies.end(),
                                        [copy](NwObj* c) { return connectorEndsAt(*c, copy); }),
                         copies.end());
            copy->destroyNow();
            continue;
        }
        // Moved in 2D outside any frame, its coordinates in space follow it only here.
        if (Pair{copy->positionX(), copy->positionY()} != before)
            copy->setPosition(copy->positionX(), copy->positionY(), false, true);
        if (interactive)
            copy->setFlag(flagSelected, true);
        inserted.push_back(copy);
    }
    if (inserted.empty())
        return nullptr;
    const std::vector<CopyRecord> insertedRecords = recordsOfInserted(std::move(records), inserted);
    showCopiesIn3D(insertedRecords, inserted);
    relinkInsertedCopies(insertedRecords);
    updateScrollSizes(false);
    invalidateWindow();
    invalidateDerivedWindows(*this);
    return &inserted;
}
