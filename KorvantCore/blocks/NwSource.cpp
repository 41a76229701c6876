#include "KorvantCore/blocks/NwSource.h"

#include "KorvantCore/api/Object3dSync.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/elements/PE_Source.h"
#include "KorvantCore/elements/SourceDrainPass.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/registry/ClassKeywords.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/units/Piece.h"

#include <cassert>
#include <cstring>

namespace NwSourceMember {
enum Id : std::int32_t { blocking = 1 };
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(blocking, "Blocking", english, dtBoolean).writable().in(categorySimulation),
    member(blocking, "Blockierend", german, dtBoolean).writable().in(categorySimulation),
    endOfRows(NwSource::members),
};
// clang-format on
} // namespace NwSourceMember

constinit MemberTable NwSource::members("NwSource", NwSourceMember::rows);

XQHRuntimeClass NwSource::myXQHRuntimeClass = {&SourceBase::myXQHRuntimeClass, 0, 0, "NwSource",
                                               sizeof(NwSource)};
const ClassFactory::Registration NwSource::factory = {
    "source", "NwSource", [](int mode) -> NwObj* { return new NwSource(nullptr, mode); }};

NwSource::NwSource(NwSource* templateObject, int mode) : FramedBlock(templateObject, mode) {
    if (templateObject) {
        blockMode_ = templateObject->blockMode_;
        blockModeOwn_ =
            mode == modeNewClass || (mode == modeDuplicate && templateObject->blockModeOwn_);
        return;
    }
    if (mode == modeCopy) {
        blockMode_ = false;
        blockModeOwn_ = false;
        return;
    }
    SingleCarrier& station = BlockFrame::buildStation(*this, std::make_unique<PE_Source>(nullptr),
                                                      1, ClassKeywords::sourceName);
    station.procTime().setConstant(0);
    selectIconByNameId(iconNameId);
}

const XQHRuntimeClass* NwSource::getClass() const {
    return &myXQHRuntimeClass;
}

NwObj* NwSource::cloneObject(int mode) {
    return new NwSource(this, mode);
}

bool NwSource::writeTo(ObjFileWriter& writer) {
    writer.beginBlock("source");
    if (!SourceBase::writeTo(writer))
        return false;
    if (blockModeOwn_) {
        writer.writeKeyword("blockMode");
        writer.writeSpacedInt(blockMode_ ? 1 : 0);
    }
    writer.endBlock();
    return true;
}

int NwSource::readFrom(ObjFileReader& reader) {
    return BlockFrame::readBlock(*this, reader, [&](const char* keyword) {
        if (readSourceKeyword(reader))
            return true;
        if (std::strcmp(keyword, "blockMode") != 0)
            return false;
        reader.consumeKeyword();
        // Only the lowest bit counts.
        blockMode_ = (reader.readInt() & 1) != 0;
        blockModeOwn_ = true;
        return true;
    });
}

void NwSource::afterLoad(int phase) {
    if (phase == 0 && !origin())
        blockModeOwn_ = true;
    SourceBase::afterLoad(phase);
}

void NwSource::notifyAttributeObservers(int phase) {
    if (phase == newModelBuilt && !path().isVoid())
        if (NwObj* pieceClass = Palete::findInClassLibrary(Piece::Class()))
            path().assignObject(pieceClass);
    SourceBase::notifyAttributeObservers(phase);
}

void NwSource::onEvent(EventRecord& record, EventCtl& controller) {
    if (record.type != creationEventType) {
        SourceBase::onEvent(record, controller);
        return;
    }
    setEventPending(false);
    createUnit(controller);
}

void NwSource::createUnit(EventCtl& controller) {
    MatCarrier* station = stationCarrier();
    if (!station)
        return;
    // A source's own place is asked without the virtual calls: its class is final.
    if (station->isSingle() && static_cast<SingleCarrier*>(station)->holdsSourcePlace())
        createOn(controller, *station,
                 static_cast<PE_Source&>(*static_cast<SingleCarrier*>(station)->getElement()));
    else if (ProdElement* place = station->getElement())
        createOn(controller, *station, *place);
}

template <class Place>
void NwSource::createOn(EventCtl& controller, MatCarrier& station, Place& place) {
    // While the place is taken or the station is out of service nothing is made: the place
    // schedules the next creation when its unit has left.
    if (station.isOutOfService() || !place.hasFreePlace(&controller, false))
        return;
    SourceEntry::Take take;
    if (!admin().takeNext(take))
        return;
    if (!take.unitClass) {
        scheduleCreation(false);
        return;
    }
    // Units made in bulk leave no copy records behind.
    NwObj::setCreatingUnitsInBulk(true);
    NwObj* made = take.unitClass->cloneObject(modeDerive);
    NwObj::setCreatingUnitsInBulk(false);
    made->resetLinks();
    // A table row names the units it makes.
    if (take.name)
        made->setName(take.name, 4);
    auto& unit = static_cast<MatToken&>(*made);
    // Only a class whose observer methods watch it passes them on to its units.
    if (place.observers() || take.unitClass->observers()) [[unlikely]]
        makeWatched(unit, take, station, place, controller);
    else
        make<false>(unit, take, station, place, controller);
}

template <bool watched, class Place>
[[gnu::always_inline]] inline void NwSource::make(MatToken& unit, const SourceEntry::Take& take,
                                                  MatCarrier& station, Place& place,
                                                  EventCtl& controller) {
    if (!place.canAccept(unit)) {
        unit.deleteObject();
        return;
    }
    // Watched, it is counted before it goes on the place: a part that an observer moves off at
    // once makes the source schedule its next creation, which asks the count.
    if constexpr (watched)
        setCreatedCount(createdCount() + 1);
    if (!putOnPlace<watched>(unit, station, place)) {
        if constexpr (watched)
            setCreatedCount(createdCount() - 1);
        unit.deleteObject();
        return;
    }
    // A part that an observer deleted as it came runs no control of its own. A placed one is
    // shown in 3D before the take's attributes reach it, so that "_3d." rows find its 3D object.
    if (!watched || !unit.hasFlag(NwObj::flagDeleted)) {
        Object3dSync::shownUnit(unit);
        if (take.attributes)
            setUnitAttributes(*take.attributes, unit);
        unit.runConstructorCtrl();
    }
    if constexpr (!watched)
        setCreatedCount(createdCount() + 1);
    recordCreation(unit, *take.unitClass, controller.absoluteTime());
}

[[gnu::noinline]] void NwSource::makeWatched(MatToken& unit, const SourceEntry::Take& take,
                                             MatCarrier& station, ProdElement& place,
                                             EventCtl& controller) {
    // An observer may move the part on, or delete it, before it is started here: its life
    // begins now all the same, and what it books elsewhere counts from its making.
    unit.beginLife(controller);
    // The observer methods that the unit inherits from its class watch it from its making on.
    unit.connectObservers(0);
    // Told of the part, an observer may delete the source or its frame, which the making
    // still works on.
    const MatToken::MadeWhileWatched watched(unit);
    make<true>(unit, take, station, place, controller);
}

template <bool watched, class Place>
bool NwSource::putOnPlace(MatToken& unit, MatCarrier& station, Place& place) {
    // Told of its location before the place has booked it, an observer of the unit may move it
    // off: the insert follows that, the short way not.
    if (!SourceDrainPass::putsMadeUnitOnPlace(station, unit) || (watched && unit.observers()))
        return insertUnit(unit, nullptr, -1, MatToken::transferByInsert);
    SourceDrainPass::countCreation();
    // createUnit has just asked the place, the station's one.
    assert(&place == station.getElement());
    auto& sourcePlace = static_cast<PE_Source&>(place);
    if (EventCtl* controller = place.eventController()) {
        if constexpr (watched)
            sourcePlace.acceptWatchedPart(unit, *controller);
        else
            sourcePlace.acceptMadePart(unit, *controller);
    } else {
        sourcePlace.acceptAdmitted(unit);
    }
    return true;
}

void NwSource::simInit(EventCtl& controller) {
    SourceBase::simInit(controller);
    if (timeOfGeneration() == timingTrigger)
        return;
    admin().addEntry(paramFromSettings(), controller.absoluteTime());
    MatCarrier* station = stationCarrier();
    if (!station || station->unitCount() == 0)
        scheduleCreation(true);
}

void NwSource::simReset(EventCtl& controller) {
    admin().clear();
    SourceBase::simReset(controller);
    setCreatedCount(0);
}

bool NwSource::accessMember(MemberAccess& request) {
    return members.accessMember(
        request,
        [&](std::int32_t) {
            if (request.mode == MemberAccess::assignment) {
                setBlocking(request.assigned->getBoolean());
            } else {
                request.result->setBoolean(blockMode_);
                request.ownership = blockModeOwn_ ? 1 : 0;
            }
            return true;
        },
        [&] { return SourceBase::accessMember(request); });
}

std::unique_ptr<MemberList> NwSource::memberTable() {
    return members.collectVisibleMembers(SourceBase::memberTable());
}

bool NwSource::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    return members.allowsUserAttribute(name, [&] { return SourceBase::canAddUserAttribute(name); });
}

void NwSource::setBlocking(bool on) {
    blockModeOwn_ = true;
    if (on != blockMode_)
        applyBlocking(on);
}

void NwSource::takeBlockingChoice(bool checked, bool changed) {
    NwObj* from = origin();
    if (changed || !from || !from->isKindOf(Class())) {
        setBlocking(checked);
        return;
    }
    blockModeOwn_ = false;
    if (const bool inherited = static_cast<NwSource*>(from)->blockMode_; inherited != blockMode_)
        applyBlocking(inherited);
}

void NwSource::takeOriginSettings(Node& origin) {
    SourceBase::takeOriginSettings(origin);
    if (const bool inherited = static_cast<const NwSource&>(origin).blockMode_;
        !blockModeOwn_ && inherited != blockMode_)
        storeBlocking(inherited);
}

void NwSource::storeBlocking(bool on) {
    blockMode_ = on;
    admin().setBlockMode(on);
}

void NwSource::applyBlocking(bool on) {
    storeBlocking(on);
    for (std::int32_t i = 0; i < derivativeCount(); ++i)
        if (NwObj* derived = derivativeAt(i); derived->isKindOf(Class()))
            if (auto* source = static_cast<NwSource*>(derived); !source->blockModeOwn_)
                source->applyBlocking(on);
}
