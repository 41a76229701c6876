/*
 * Runs a place where units are made and which prompts its station's node for the next one. A unit
 * comes on through accept, acceptAdmitted or one of the two calls for parts just made; it is
 * started there and the entrance control runs after that, while a move from elsewhere is refused
 * with a message. Releasing a unit, or continuing with a false flag, asks the node to schedule a
 * creation if it is a SourceBase. The state follows from token(): blocked with a unit, otherwise
 * waiting.
 */
#include "KorvantCore/elements/PE_Source.h"

#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/carriers/StationStatistics.h"
#include "KorvantCore/elements/SourceBase.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/util/ResMessage.h"

XQHRuntimeClass PE_Source::myXQHRuntimeClass = {&PE_Point::myXQHRuntimeClass, 0, 0, "PE_Source",
                                                sizeof(PE_Source)};

namespace {

TolvaneObject* createSource() {
    return new PE_Source(nullptr);
}

} // namespace

const ElementFactory::Registration PE_Source::factory = {"pe_source", createSource};

const XQHRuntimeClass* PE_Source::getClass() const {
    return &myXQHRuntimeClass;
}

bool PE_Source::offersProcTime(const DistributedTime&, std::uint32_t&) {
    return false;
}

// isBlocked brings in the test of token(), so without a pause or failure exactly one of the two is
// true.
bool PE_Source::isWaiting() const {
    return !isPaused() && !isFailed() && !isBlocked();
}

bool PE_Source::isWorking() const {
    return false;
}

bool PE_Source::isBlocked() const {
    return !isPaused() && !isFailed() && token() != nullptr;
}

int PE_Source::unitsState() const {
    // The three questions' answer, not the place's reading of its unit.
    return ProdElement::unitsState();
}

// Pause and failure are left out here, so the answer holds for a station in service.
int PE_Source::inServiceUnitsState() const {
    return token() ? StationStatistics::blocked : StationStatistics::waiting;
}

std::unique_ptr<ProdElement> PE_Source::cloneElement(MatCarrier& carrier, int mode) const {
    return std::make_unique<PE_Source>(carrier, *this, mode);
}

bool PE_Source::canEnter(MatToken& unit) {
    Node* node = stationNode();
    ResMessage::loadUtf8With2(moveToSourceMessage, MsgArg::fromString(unit.getName()),
                              MsgArg::fromString(node ? node->getName() : ""))
        .reportErrorUtf8();
    return false;
}

bool PE_Source::accept(MatToken& unit) {
    if (!canAccept(unit))
        return false;
    acceptAdmitted(unit);
    return true;
}

void PE_Source::acceptAdmitted(MatToken& unit) {
    // The control is for a part on the source, not for one that an observer told of it moved
    // off or deleted.
    if (insertUnit(unit)) [[likely]]
        runEntranceControl(unit);
}

// The control comes last, when the part is already on the place and started; PE_Spot::enterPlace
// runs it before the unit is taken.
void PE_Source::acceptMadePart(MatToken& part, EventCtl& controller) {
    // ProdElement::accept has nothing to check.
    takeMadeUnit(part, controller);
    startMadeUnit(part, controller);
    runEntranceControl(part);
}

void PE_Source::acceptWatchedPart(MatToken& part, EventCtl& controller) {
    takeMadeUnit(part, controller);
    // token() shows that the part was moved off, the flag that it was deleted. In the second case
    // startContentsOfMovedOn does nothing.
    if (token() != &part || part.hasFlag(NwObj::flagDeleted)) {
        startContentsOfMovedOn(part);
        return;
    }
    startMadeUnit(part, controller);
    runEntranceControl(part);
}

namespace {

// The station's node asked without stationNode's call: every part made asks as it leaves.
void scheduleNextCreation(const MatCarrier* station) {
    Node* node = station ? &station->node() : nullptr;
    // The kind is tested before the cast, so a station whose node is no source schedules nothing.
    if (node && node->isKindOf(SourceBase::Class()) && !node->hasFlag(NwObj::flagDeleted))
        static_cast<SourceBase*>(node)->scheduleCreation(false);
}

} // namespace

void PE_Source::release(MatToken& unit) {
    PE_Point::release(unit);
    scheduleNextCreation(carrier());
}

void PE_Source::releasePlainly(MatToken& unit) {
    PE_Point::releaseAtInstant(unit);
    scheduleNextCreation(carrier());
}

void PE_Source::continueUnits(EventCtl& controller, bool flag) {
    // Here the creation is scheduled before the units go on, whereas release lets the unit leave
    // first.
    if (!flag)
        scheduleNextCreation(carrier());
    PE_Point::continueUnits(controller, flag);
}

bool PE_Source::writeTo(ObjFileWriter& writer) {
    writer.beginBlock("pe_source");
    if (!writePlaceKeys(writer))
        return false;
    writer.endBlock();
    return true;
}

int PE_Source::readFrom(ObjFileReader& reader) {
    const bool read = readPlaceKeys(reader);
    // Runs even after a failed read, so that the reader gets past the rest of the block.
    reader.skipBlockKeywords();
    return read ? 1 : 0;
}
