/*
 * Keeps the settings, angle tables, saved form and rotation of a turntable. Each setting has a bit
 * in own_: a set bit means the table's own value, a clear one means the value follows the origin,
 * and for the arrays and the target control it also decides who frees the memory. Loading runs in
 * the order readFrom, relocate, afterLoad, as saved identities must become pointers before
 * connectors and units can be used. A turn starts in startRotation, is tracked by
 * updateCurrentAngle from the last clock reading, and finishes in endRotation when its event
 * arrives, or early through cancelRotation.
 */
#include "KorvantCore/blocks/NwTurnTable.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/blocks/TokenTargetList.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/carriers/StationStatistics.h"
#include "KorvantCore/elements/PE_TurnTableLine.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/registry/ClassKeywords.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/units/UnitStatistics.h"
#include "KorvantCore/util/ControlInUse.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ReportMissingRelocation.h"

#include <cmath>
#include <cstring>
#include <numbers>
#include <string_view>

XQHRuntimeClass NwTurnTable::myXQHRuntimeClass = {&NwPolyNode::myXQHRuntimeClass, 0, 0,
                                                  "NwTurnTable", sizeof(NwTurnTable)};
std::int32_t NwTurnTable::classNumber = 0;
// Creates tables by class name without a template, so the mode alone decides between a fully built
// table and an empty shell.
const ClassFactory::Registration NwTurnTable::factory = {
    "NwTurnTable", "NwTurnTable",
    [](int mode) -> NwObj* { return new NwTurnTable(nullptr, mode); }};

namespace {

constexpr double tablePi = std::numbers::pi;
// Rotation times are given per quarter turn, so this converts between an angle and a duration.
constexpr double tableQuarterTurn = tablePi / 2;
constexpr double tableFullTurn = 2 * tablePi;

} // namespace

// Only settings are taken from the template. The pending event, waiting unit, destination, angles
// and statistics keep their member defaults, so a copy starts at rest.
NwTurnTable::NwTurnTable(NwTurnTable* templateObject, int mode)
    : FramedBlock(templateObject, mode) {
    // The mode decides ownership: a new class owns everything, a duplicate or copy owns what its
    // template owns, and in the remaining modes the new table follows the template throughout.
    if (templateObject) {
        if (mode == modeNewClass)
            own_ = allOwnValues;
        else if (mode == modeDuplicate || mode == modeCopy)
            own_ = templateObject->own_;
        else
            own_ = 0;
        rotationTime_ = templateObject->rotationTime_;
        defaultAngle_ = templateObject->defaultAngle_;
        rotationPoint_ = templateObject->rotationPoint_;
        rotateWhen_ = templateObject->rotateWhen_;
        goToDefault_ = templateObject->goToDefault_;
        rotationAttribute_ = templateObject->rotationAttribute_;
        targetCtrl_ = templateObject->targetCtrl_;
        // Up to here the pointer is the template's. An owned control needs its own copy, or both
        // tables would destroy the same object; an inherited one stays shared. The arrays below
        // follow the same rule.
        if (ownsValue(ownTargetCtrl) && targetCtrl_)
            targetCtrl_ = PathVar::createCopy(*targetCtrl_);
        entryAngles_ = templateObject->entryAngles_;
        exitAngles_ = templateObject->exitAngles_;
        if (ownsValue(ownEntryAngles) && entryAngles_)
            entryAngles_ = new AngleArray(*entryAngles_);
        if (ownsValue(ownExitAngles) && exitAngles_)
            exitAngles_ = new AngleArray(*exitAngles_);
        return;
    }
    if (mode == modeCopy) {
        // The shell for the reader starts with no own values, because each setting key sets its
        // bit as it is read. A setting absent from the file therefore stays inherited. No station
        // is built here.
        own_ = 0;
        return;
    }
    SingleCarrier& station = BlockFrame::buildStation(
        *this, std::make_unique<PE_TurnTableLine>(nullptr), 1, ClassKeywords::turntableName);
    station.setResourceType(UnitStatistics::transport, true);
}

NwTurnTable::~NwTurnTable() {
    // A table that the dialog shows goes with the turntable, its editor first.
    dropDialogAngleTable(false);
    dropDialogAngleTable(true);
    freeOwnArrays();
    freeOwnControl();
    if (destination_)
        destination_->forgetIt();
}

// Deletes by the ownership bits but leaves the bits as they are. An inherited array belongs to the
// origin, so only the pointer to it is dropped.
void NwTurnTable::freeOwnArrays() {
    if (ownsValue(ownEntryAngles))
        delete entryAngles_;
    if (ownsValue(ownExitAngles))
        delete exitAngles_;
    entryAngles_ = exitAngles_ = nullptr;
}

void NwTurnTable::freeOwnControl() {
    if (ownsValue(ownTargetCtrl))
        PathVar::destroy(targetCtrl_);
    targetCtrl_ = nullptr;
}

const XQHRuntimeClass* NwTurnTable::getClass() const {
    return &myXQHRuntimeClass;
}

NwObj* NwTurnTable::cloneObject(int mode) {
    return new NwTurnTable(this, mode);
}

std::size_t NwTurnTable::memUsage() const {
    // The inherited figure already contains the size of the base object, which is exchanged for
    // the full size of this class before the owned arrays are added. Shared arrays are not
    // counted, since they belong to the origin.
    std::size_t bytes = NwPolyNode::memUsage() - sizeof(NwPolyNode) + sizeof(NwTurnTable);
    if (ownsValue(ownEntryAngles) && entryAngles_)
        bytes += entryAngles_->memUsage();
    if (ownsValue(ownExitAngles) && exitAngles_)
        bytes += exitAngles_->memUsage();
    return bytes;
}

PE_TurnTableLine* NwTurnTable::element() const {
    return static_cast<PE_TurnTableLine*>(
        BlockFrame::stationElement(*this, PE_TurnTableLine::Class()));
}

MatToken* NwTurnTable::waitingUnit() const {
    return waitingUnit_.unit();
}

void NwTurnTable::setWaitingUnit(MatToken* unit) {
    waitingUnit_.set(unit);
}

NwObj* NwTurnTable::destination() const {
    // The link can outlive its object or lead to something other than a node; both cases yield
    // null, so callers need just one test.
    OLObject* object = destination_ ? destination_->getOLObject() : nullptr;
    return object && object->getClass()->isKindOf_(NwObj::Class()) ? static_cast<NwObj*>(object)
                                                                   : nullptr;
}

// Angle arrays

AngleArray& NwTurnTable::ownArray(bool exit) {
    AngleArray*& array = exit ? exitAngles_ : entryAngles_;
    const OwnValue own = exit ? ownExitAngles : ownEntryAngles;
    // Must run before any change to an array, since an inherited one is shared with the origin and
    // an edit would show there too. The inherited pointer is replaced without a delete because the
    // origin still owns it. An owned but missing array becomes an empty one.
    if (!ownsValue(own) || !array) {
        array = array ? new AngleArray(*array) : new AngleArray;
        own_ |= own;
    }
    return *array;
}

// The previous pointer is overwritten without being freed, so call this only while the ownership
// bit is clear, as copyMemberValuesFrom ensures.
void NwTurnTable::takeCopyOfArray(bool exit, const AngleArray* from) {
    (exit ? exitAngles_ : entryAngles_) = from ? new AngleArray(*from) : nullptr;
    own_ |= exit ? ownExitAngles : ownEntryAngles;
}

void NwTurnTable::copyMemberValuesFrom(NwObj* source, MemberList& list, bool fromSource) {
    // The static cast is valid only for exactly this class; with any other source the arrays are
    // left alone and just the base class copies its members.
    const auto* other = fromSource && source && source->getClass() == Class()
                            ? static_cast<const NwTurnTable*>(source)
                            : nullptr;
    auto arrayOf = [](const NwTurnTable& table, bool exit) {
        return exit ? table.exitAngles_ : table.entryAngles_;
    };
    bool changed = false;
    for (bool exit : {false, true}) {
        const OwnValue own = exit ? ownExitAngles : ownEntryAngles;
        if (ownsValue(own))
            continue;
        if (other) {
            const AngleArray* mine = arrayOf(*this, exit);
            const AngleArray* theirs = arrayOf(*other, exit);
            // Sharing one array or having equal contents counts as no difference, so the table
            // goes on following its origin instead of gaining a needless own copy.
            if (mine == theirs || (mine && theirs && *mine == *theirs))
                continue;
            takeCopyOfArray(exit, theirs);
            changed = true;
            continue;
        }
        // Walks up the origins, nearest first, and stops before the source itself or at the first
        // origin of another class, where the cast below would be invalid.
        for (const NwObj* above = origin(); !fromSource && above && above != source;
             above = above->origin()) {
            if (above->getClass() != Class())
                break;
            const auto& table = static_cast<const NwTurnTable&>(*above);
            // The nearest origin that owns the setting decides; owning none leaves none.
            if (table.ownsValue(own)) {
                if (const AngleArray* array = arrayOf(table, exit)) {
                    takeCopyOfArray(exit, array);
                    changed = true;
                }
                break;
            }
        }
    }
    if (changed)
        propagateToDerivatives();
    NwPolyNode::copyMemberValuesFrom(source, list, fromSource);
}

// The ownership bit stays set, so the table then owns having no angles instead of falling back to
// the origin's. An inherited empty array is not touched.
void NwTurnTable::dropEmptyArray(bool exit) {
    AngleArray*& array = exit ? exitAngles_ : entryAngles_;
    if (array && array->empty() && ownsValue(exit ? ownExitAngles : ownEntryAngles)) {
        delete array;
        array = nullptr;
    }
}

void NwTurnTable::addPredecessorArc(NwArc* arc) {
    // The base class has to list the connector first, because its position is looked up in that
    // list on the next line.
    NwPolyNode::addPredecessorArc(arc);
    arcAdded(false, indexOfPredecessorArc(arc), arc->predNode());
}

void NwTurnTable::addSuccessorArc(NwArc* arc) {
    NwPolyNode::addSuccessorArc(arc);
    arcAdded(true, indexOfSuccessorArc(arc), arc->succNode());
}

void NwTurnTable::arcAdded(bool exit, std::int32_t position, const NwObj* other) {
    // Has to be noted before ownArray, which sets the bit and creates the array and so would make
    // the answer true in every case.
    const bool wasOwn =
        ownsValue(exit ? ownExitAngles : ownEntryAngles) && (exit ? exitAngles_ : entryAngles_);
    AngleArray& angles = ownArray(exit);
    dropDialogAngleTable(exit);
    // Positions count from 1. With two entries present, a third connector has position 3 and gets
    // a new angle, while one at position 2 keeps the entry it already has.
    if (position > angles.count() && other)
        angles.append(angleTowards(*other, !exit));
    // The dialog shows the angles as the table's own now.
    if (!wasOwn)
        refillOpenDialog();
}

void NwTurnTable::predecessorArcRemoved(NwArc* arc) {
    arcRemoved(false, indexOfPredecessorArc(arc));
}

void NwTurnTable::successorArcRemoved(NwArc* arc) {
    arcRemoved(true, indexOfSuccessorArc(arc));
}

void NwTurnTable::arcRemoved(bool exit, std::int32_t position) {
    const AngleArray* array = exit ? exitAngles_ : entryAngles_;
    // The connector's position counts from 1 and the array from 0. A connector without an entry
    // changes nothing, and the table does not take ownership needlessly.
    if (!array || !array->holds(position - 1))
        return;
    ownArray(exit).remove(position - 1);
    dropDialogAngleTable(exit);
    dropEmptyArray(exit);
    refillOpenDialog();
}

void NwTurnTable::trimAngleArrays() {
    for (bool exit : {false, true}) {
        AngleArray* array = exit ? exitAngles_ : entryAngles_;
        const ArcList& arcs = exit ? successors() : predecessors();
        std::int32_t keep = array ? array->count() : 0;
        // Cuts only from the end, because an entry belongs to its connector by position and a gap
        // in the middle must stay. With 4 entries and 3 connector slots, the third empty, keep
        // goes 4, 3, 2. The count is tested first so that at() is not asked beyond the list.
        while (keep > 0 && (keep > arcs.count() || !arcs.at(keep - 1)))
            --keep;
        if (!array || keep == array->count())
            continue;
        ownArray(exit).truncate(keep);
        dropEmptyArray(exit);
    }
}

// Persistence

bool NwTurnTable::writeTo(ObjFileWriter& writer) {
    // Run state is written only where it differs from the value a new table has, and settings only
    // where the table owns them. The reader depends on both: a missing key means the default or an
    // inherited setting.
    writer.beginBlock("NwTurnTable");
    writePolyKeys(writer);
    if (!Node::writeTo(writer))
        return false;
    auto boolean = [&](const char* keyword, bool value) {
        writer.writeKeyword(keyword);
        writer.writeBool(value);
    };
    auto reference = [&](const char* keyword, const Object* object) {
        writer.writeKeyword(keyword);
        writer.writeObjectRef(object);
    };
    if (rotationEnd_)
        reference("nextEv", rotationEnd_->savedIdentity());
    if (waitingUnit())
        reference("tt_waitingToken", waitingUnit());
    if (NwObj* target = destination())
        reference("tt_targetNode", target);
    if (std::fabs(targetAngle_) >= angleTolerance)
        writer.writeKeyedDouble("tt_targetAngle", targetAngle_);
    if (std::fabs(currentAngle_) >= angleTolerance)
        writer.writeKeyedDouble("tt_currentAngle", currentAngle_);
    if (reversePassing_)
        boolean("tt_reversePassing", true);
    if (positionEventDone_)
        boolean("tt_posEventDone", true);
    if (ownsValue(ownRotationPoint))
        writer.writeKeyedDouble("tt_rotationpoint", rotationPoint_);
    if (ownsValue(ownGoToDefault))
        boolean("tt_returntodefault", goToDefault_);
    if (ownsValue(ownDefaultAngle))
        writer.writeKeyedDouble("tt_defaultangle", defaultAngle_);
    if (ownsValue(ownRotationTime))
        writer.writeKeyedDouble("tt_rotationSpeed", rotationTime_);
    if (ownsValue(ownTargetCtrl)) {
        writer.writeKeyword("tt_targetctrl");
        // The number records whether a control follows. An own setting without a control is
        // written as 0, which keeps it distinct from an inherited one, for which no key is
        // written.
        writer.writeSpacedInt(targetCtrl_ ? 1 : 0);
        if (targetCtrl_)
            PathVar::writeTo(targetCtrl_, writer);
    }
    if (ownsValue(ownRotationAttribute)) {
        writer.writeKeyword("tt_rotMuAttribut");
        // The value is a quoted string, or a bare 0 for an own but empty name; readOwnKey tells
        // them apart by the quote.
        if (*rotationAttribute_.getText())
            writer.writeString(rotationAttribute_.getText());
        else
            writer.writeSpacedInt(0);
    }
    if (ownsValue(ownRotateWhen)) {
        writer.writeKeyword("tt_posReached");
        writer.writeSpacedInt(rotateWhen_);
    }
    for (bool exit : {false, true}) {
        const AngleArray* array = exit ? exitAngles_ : entryAngles_;
        if (!ownsValue(exit ? ownExitAngles : ownEntryAngles))
            continue;
        const char* keyword = exit ? "tt_exitAngleTable" : "tt_entryAngleTable";
        if (array) {
            array->writeTo(writer, keyword);
        } else {
            writer.writeKeyword(keyword);
            // Matches the state dropEmptyArray leaves behind: the table owns the setting but has
            // no angles.
            writer.writeSpacedInt(0);
        }
    }
    if (lastAngleUpdate_.relative + lastAngleUpdate_.base != 0) {
        writer.writeKeyword("tt_lastAngleUpdateTime");
        writer.writeDoublePair(lastAngleUpdate_.relative, lastAngleUpdate_.base);
    }
    // -1 marks that no interval is open, since 0 is a possible begin time.
    if (emptyRotationBegin_ != -1)
        writer.writeKeyedDouble("emptyRotationBegin", emptyRotationBegin_);
    if (emptyRotationTime_ != 0)
        writer.writeKeyedDouble("emptyRotationTime", emptyRotationTime_);
    if (occupiedRotationBegin_ != -1)
        writer.writeKeyedDouble("occupiedRotationBegin", occupiedRotationBegin_);
    if (occupiedRotationTime_ != 0)
        writer.writeKeyedDouble("occupiedRotationTime", occupiedRotationTime_);
    writer.endBlock();
    return true;
}

int NwTurnTable::readFrom(ObjFileReader& reader) {
    // After a format error no further key is accepted, and the whole read reports 0 whatever
    // readBlock returned.
    bool damaged = false;
    const int read = BlockFrame::readBlock(*this, reader, [&](const char* keyword) {
        if (damaged)
            return false;
        const bool own = readPolyKey(reader, keyword) || readOwnKey(reader, keyword);
        damaged = reader.formatError() != ObjFileReader::FormatError::none;
        return own;
    });
    return damaged ? 0 : read;
}

bool NwTurnTable::readAngleArray(ObjFileReader& reader, AngleArray*& array, OwnValue own) {
    // The old array is deleted by the old ownership bit, so this must come before the bit is set;
    // otherwise the origin's array would be deleted.
    if (ownsValue(own))
        delete array;
    array = nullptr;
    own_ |= own;
    // Held locally until it has been read fully, so a failed read frees it and leaves the table
    // with no array. An empty array is dropped as well, giving null as the one form for no angles.
    auto read = std::make_unique<AngleArray>();
    if (!read->readFrom(reader))
        return false;
    if (!read->empty())
        array = read.release();
    return true;
}

bool NwTurnTable::readOwnKey(ObjFileReader& reader, const char* keyword) {
    const std::string_view key(keyword);
    // Each keyword is paired with the field it fills and the bit it sets. Run state carries
    // OwnValue{0}, which leaves own_ unchanged.
    static constexpr struct {
        std::string_view keyword;
        double NwTurnTable::*field;
        OwnValue own;
    } reals[] = {{"tt_targetAngle", &NwTurnTable::targetAngle_, OwnValue{0}},
                 {"tt_currentAngle", &NwTurnTable::currentAngle_, OwnValue{0}},
                 {"tt_rotationpoint", &NwTurnTable::rotationPoint_, ownRotationPoint},
                 {"tt_defaultangle", &NwTurnTable::defaultAngle_, ownDefaultAngle},
                 {"tt_rotationSpeed", &NwTurnTable::rotationTime_, ownRotationTime},
                 {"emptyRotationBegin", &NwTurnTable::emptyRotationBegin_, OwnValue{0}},
                 {"emptyRotationTime", &NwTurnTable::emptyRotationTime_, OwnValue{0}},
                 {"occupiedRotationBegin", &NwTurnTable::occupiedRotationBegin_, OwnValue{0}},
                 {"occupiedRotationTime", &NwTurnTable::occupiedRotationTime_, OwnValue{0}}};
    static constexpr struct {
        std::string_view keyword;
        bool NwTurnTable::*field;
        OwnValue own;
    } booleans[] = {{"tt_reversePassing", &NwTurnTable::reversePassing_, OwnValue{0}},
                    {"tt_posEventDone", &NwTurnTable::positionEventDone_, OwnValue{0}},
                    {"tt_returntodefault", &NwTurnTable::goToDefault_, ownGoToDefault}};
    // These hold saved identities, not pointers, as the objects they name may not have been read
    // yet. The method relocate resolves them.
    static constexpr struct {
        std::string_view keyword;
        std::uint64_t NwTurnTable::*field;
    } references[] = {{"nextEv", &NwTurnTable::loadedRotationEnd_},
                      {"tt_waitingToken", &NwTurnTable::loadedWaitingUnit_},
                      {"tt_targetNode", &NwTurnTable::loadedDestination_}};
    if (reader.readTableKey(key, reals, [&](const auto& entry) {
            this->*entry.field = reader.readDouble();
            own_ |= entry.own;
        }))
        return true;
    if (reader.readTableKey(key, booleans, [&](const auto& entry) {
            this->*entry.field = reader.readBool();
            own_ |= entry.own;
        }))
        return true;
    if (reader.readTableKey(key, references,
                            [&](const auto& entry) { this->*entry.field = reader.readHex64(); }))
        return true;
    if (key == "tt_entryAngleTable" || key == "tt_exitAngleTable") {
        reader.consumeKeyword();
        const bool exit = key == "tt_exitAngleTable";
        readAngleArray(reader, exit ? exitAngles_ : entryAngles_,
                       exit ? ownExitAngles : ownEntryAngles);
        return true;
    }
    if (key == "tt_targetctrl") {
        reader.consumeKeyword();
        // Goes before the bit is set, because freeOwnControl uses that bit to decide whether the
        // present control may be destroyed.
        freeOwnControl();
        own_ |= ownTargetCtrl;
        if (reader.readInt() != 0)
            targetCtrl_ = PathVar::readNew(reader);
        return true;
    }
    if (key == "tt_posReached") {
        reader.consumeKeyword();
        const int value = reader.readInt();
        // A value outside 0 to 3 becomes onEntry, so a 7 in the file is kept as 0 and rotateWhen_
        // always holds a known choice after this key.
        rotateWhen_ = value >= onEntry && value <= onRequest ? static_cast<std::uint8_t>(value)
                                                             : static_cast<std::uint8_t>(onEntry);
        own_ |= ownRotateWhen;
        return true;
    }
    if (key == "tt_rotMuAttribut") {
        reader.consumeKeyword();
        reader.skipBlanks();
        const char* name = reader.peekByte() == '"' ? reader.readString() : nullptr;
        // Consumes the number that stands in place of a name; left unread, it would be taken for
        // the next keyword.
        if (!name)
            reader.readInt();
        if (name && *name)
            rotationAttribute_.assign(name);
        else
            rotationAttribute_.release();
        own_ |= ownRotationAttribute;
        return true;
    }
    if (key == "tt_lastAngleUpdateTime") {
        reader.consumeKeyword();
        double relative = 0;
        double base = 0;
        if (reader.readDoublePair(relative, base)) {
            // A relative time of a whole base unit or more is split again, and the shift then
            // replaces the base that was read.
            if (relative >= EventCtl::timeBaseUnit) {
                const auto [shift, rest] = splitTimeBase(relative);
                base = shift;
                relative = rest;
            }
            lastAngleUpdate_ = MatToken::Clock{relative, base};
        }
        return true;
    }
    return false;
}

void NwTurnTable::relocate() {
    if (loadedRotationEnd_) {
        rotationEnd_ = static_cast<EventRecord*>(ObjFileReader::lookupSavedRecord(
            loadedRotationEnd_, ObjFileReader::SavedRecordKind::event));
        if (!rotationEnd_)
            reportMissingRelocation(loadedRotationEnd_);
    }
    // An identity that leads to no unit gives null, which simply leaves the table waiting for
    // nothing.
    if (loadedWaitingUnit_)
        setWaitingUnit(dynamic_cast<MatToken*>(
            ObjFileReader::lookupSavedObject(static_cast<int>(loadedWaitingUnit_), true)));
    if (loadedDestination_) {
        if (auto* target = dynamic_cast<OLObject*>(
                ObjFileReader::lookupSavedObject(static_cast<int>(loadedDestination_), true)))
            destination_ = target->getObjLink();
        else
            reportMissingRelocation(loadedDestination_);
    }
    // Clearing the identities makes a second call harmless, as each lookup above depends on a
    // nonzero value.
    loadedRotationEnd_ = loadedWaitingUnit_ = loadedDestination_ = 0;
    TokenTargetList::relocateOnce();
    NwPolyNode::relocate();
    // An inherited control is the origin's object, so its relocation is left to the origin.
    if (ownsValue(ownTargetCtrl) && targetCtrl_)
        targetCtrl_->relocate();
}

void NwTurnTable::afterLoad(int phase) {
    NwPolyNode::afterLoad(phase);
    // In phase 1 the target recorded for the unit on the table takes precedence over the
    // destination that was read. The old link is given up before the new one is stored.
    if (PE_TurnTableLine* line = element(); phase == 1 && line && line->unitCount() > 0)
        if (NwObj* target = TokenTargetList::targetOf(*line->unitAt(0))) {
            if (destination_)
                destination_->forgetIt();
            destination_ = target->getObjLink();
        }
    trimAngleArrays();
}

// Inheritance

void NwTurnTable::notifyAttributeObservers(int phase) {
    NwPolyNode::notifyAttributeObservers(phase);
    // The stored angle is only as recent as the last update, so a turn under way is advanced
    // before observers read it.
    updateCurrentAngle();
    if (std::fabs(currentAngle_) < angleTolerance)
        currentAngle_ = 0;
}

void NwTurnTable::getControlsState(std::uint64_t (&state)[2]) {
    NwPolyNode::getControlsState(state);
    if (controlInUse(targetCtrl_))
        state[1] |= targetCtrlInUse;
}

void NwTurnTable::takeOriginSettings(Node& originNode) {
    // The origin must be a turntable, since the cast is not checked. Array and control pointers
    // are shared, not copied, so they have to be taken again whenever the origin replaces its
    // objects.
    const auto& origin = static_cast<const NwTurnTable&>(originNode);
    if (!ownsValue(ownRotationTime))
        rotationTime_ = origin.rotationTime_;
    if (!ownsValue(ownDefaultAngle))
        defaultAngle_ = origin.defaultAngle_;
    if (!ownsValue(ownRotationPoint))
        rotationPoint_ = origin.rotationPoint_;
    if (!ownsValue(ownGoToDefault))
        goToDefault_ = origin.goToDefault_;
    if (!ownsValue(ownRotationAttribute))
        rotationAttribute_ = origin.rotationAttribute_;
    if (!ownsValue(ownTargetCtrl))
        targetCtrl_ = origin.targetCtrl_;
    if (!ownsValue(ownRotateWhen))
        rotateWhen_ = origin.rotateWhen_;
    if (!ownsValue(ownEntryAngles))
        entryAngles_ = origin.entryAngles_;
    if (!ownsValue(ownExitAngles))
        exitAngles_ = origin.exitAngles_;
}

// Rotation

double NwTurnTable::angleDifference(double a, double b) {
    // Folds once by a full turn to get the shorter way, with the sign giving the direction. From
    // 10 to 350 degrees the raw difference is 340, which becomes -20. Inputs must lie close enough
    // together for one fold to suffice.
    double difference = a - b;
    if (difference > tablePi)
        difference -= tableFullTurn;
    else if (difference < -tablePi)
        difference += tableFullTurn;
    return difference;
}

void NwTurnTable::startRotation() {
    EventCtl* controller = getEventCtl();
    MatCarrier* station = MatCarrier::carrierOf(this);
    if (!controller || !station || station->isInterrupted())
        return;
    // updateCurrentAngle measures elapsed time from this reading, so it has to mark the start of
    // the turn.
    lastAngleUpdate_ = MatToken::Clock{controller->now(), controller->timeBase()};
    if (station->statisticsOn()) {
        const bool loaded = element() && element()->unitCount() > 0;
        (loaded ? occupiedRotationBegin_ : emptyRotationBegin_) = controller->absoluteTime();
    }
    // The time is per quarter turn: half a turn at a rotation time of 1 takes 2 seconds.
    const double duration =
        std::fabs(angleDifference(targetAngle_, currentAngle_)) * rotationTime_ / tableQuarterTurn;
    scheduleRotationEnd(*controller, duration);
    station->updateState(controller->absoluteTime());
}

void NwTurnTable::scheduleRotationEnd(EventCtl& controller, double delay) {
    // An end already pending for exactly this moment is kept instead of being cancelled and
    // inserted again.
    if (rotationEnd_ && rotationEnd_->type == rotationEndEventType &&
        rotationEnd_->time == controller.now() + delay)
        return;
    if (rotationEnd_)
        cancelRotation(&controller);
    auto* record = (new EventRecord)->init(std::max(0.0, delay), rotationEndEventType, *this, this);
    // The pointer is stored only when the controller takes the event, because isRotating treats a
    // non-null rotationEnd_ as a turn under way.
    if (controller.insertEvent(record))
        rotationEnd_ = record;
}

void NwTurnTable::updateCurrentAngle() {
    EventCtl* controller = getEventCtl();
    // Without a pending rotation end the table stands still and the stored angle is already right.
    if (!controller || !rotationEnd_)
        return;
    // The clock is kept as a base and a remainder, so both parts are compared; the base may have
    // moved on since the last update.
    const double elapsed = (controller->timeBase() - lastAngleUpdate_.base) +
                           (controller->now() - lastAngleUpdate_.relative);
    if (elapsed <= 0)
        return;
    lastAngleUpdate_ = MatToken::Clock{controller->now(), controller->timeBase()};
    const double remaining = angleDifference(targetAngle_, currentAngle_);
    // At a rotation time of 2, one second of turning gives a step of 45 degrees.
    const double step = elapsed * tableQuarterTurn / rotationTime_;
    // Stops at the target, since a larger step would carry the table past it before the end event
    // arrives.
    if (step >= std::fabs(remaining)) {
        currentAngle_ = targetAngle_;
        return;
    }
    currentAngle_ =
        std::fmod(currentAngle_ + (remaining >= 0 ? step : -step) + tableFullTurn, tableFullTurn);
}

void NwTurnTable::closeRotationInterval(EventCtl& controller) {
    // The empty interval is taken when it is open, else the loaded one. The references make the
    // code below add to the matching total: begun at 120 and closed at 123.5, it grows by 3.5.
    double& begin = emptyRotationBegin_ != -1 ? emptyRotationBegin_ : occupiedRotationBegin_;
    double& time = emptyRotationBegin_ != -1 ? emptyRotationTime_ : occupiedRotationTime_;
    if (begin != -1) {
        time += controller.absoluteTime() - begin;
        begin = -1;
    }
    if (MatCarrier* station = MatCarrier::carrierOf(this))
        station->updateState(controller.absoluteTime());
}

void NwTurnTable::cancelRotation(EventCtl* controller) {
    if (!controller)
        controller = getEventCtl();
    if (!controller)
        return;
    // The pointer is already null when cancelEvent is entered, so a call back to onEventRemoved
    // finds nothing left to clear.
    if (rotationEnd_)
        controller->cancelEvent(std::exchange(rotationEnd_, nullptr));
    closeRotationInterval(*controller);
}

void NwTurnTable::haltRotation() {
    // The angle must be brought up to date first, because cancelRotation clears the pending event
    // without which updateCurrentAngle does nothing.
    updateCurrentAngle();
    cancelRotation(nullptr);
}

void NwTurnTable::setRotationTime(double seconds) {
    if (std::fabs(seconds - rotationTime_) < angleTolerance)
        return;
    // Has to come before the new time is stored, so that the part already turned is measured at
    // the old speed. With 45 degrees left and a new time of 1, the rest then takes 0.5 seconds.
    haltRotation();
    rotationTime_ = seconds;
    if (std::fabs(angleDifference(targetAngle_, currentAngle_)) < angleTolerance)
        currentAngle_ = targetAngle_;
    else
        startRotation();
}

void NwTurnTable::setRotationPoint(double metres) {
    updateCurrentAngle();
    rotationPoint_ = metres;
}

void NwTurnTable::centreRotationPoint() {
    const PE_TurnTableLine* line = element();
    // A missing line gives -1, which the next test rejects, so the rotation point is left
    // unchanged.
    const double half = line ? line->length() / 2 : -1;
    if (half < 0 || std::fabs(half - rotationPoint_) < 1e-6)
        return;
    own_ |= ownRotationPoint;
    setRotationPoint(half);
}

void NwTurnTable::goToAngle(double degrees) {
    // An arriving or loaded unit decides the table's direction, so a request for another angle is
    // dropped, not kept for later.
    if (waitingUnit() || (element() && element()->unitCount() > 0))
        return;
    targetAngle_ = degrees * tablePi / 180;
    updateCurrentAngle();
    if (std::fabs(angleDifference(targetAngle_, currentAngle_)) < angleTolerance)
        currentAngle_ = targetAngle_;
    else
        startRotation();
}

void NwTurnTable::endRotation(EventCtl& controller) {
    // The event has fired and may no longer be referred to. Setting the angle to the exact target
    // removes what rounding in the steps left over. The waiting unit comes last, when the table
    // already counts as standing.
    rotationEnd_ = nullptr;
    currentAngle_ = targetAngle_;
    lastAngleUpdate_ = MatToken::Clock{controller.now(), controller.timeBase()};
    closeRotationInterval(controller);
    if (waitingUnit())
        releaseWaitingUnit(controller);
}

// The run

void NwTurnTable::simReset(EventCtl& controller) {
    NwPolyNode::simReset(controller);
    rotationEnd_ = nullptr;
    setWaitingUnit(nullptr);
    // The table is placed at its starting angle directly, without a turn; without a default
    // position this is 0.
    targetAngle_ = goToDefault_ ? defaultAngle_ : 0;
    currentAngle_ = targetAngle_;
    reversePassing_ = false;
    positionEventDone_ = false;
    lastAngleUpdate_ = MatToken::Clock{controller.now(), controller.timeBase()};
}

void NwTurnTable::resetStatistics(EventCtl& controller) {
    NwPolyNode::resetStatistics(controller);
    emptyRotationTime_ = occupiedRotationTime_ = 0;
    emptyRotationBegin_ = occupiedRotationBegin_ = -1;
    const MatCarrier* station = MatCarrier::carrierOf(this);
    // A turn that runs across the reset gets a new interval from now, so only its remaining part
    // counts in the new period.
    if (station && station->statisticsOn() && rotationEnd_) {
        const bool loaded = element() && element()->unitCount() > 0;
        (loaded ? occupiedRotationBegin_ : emptyRotationBegin_) = controller.absoluteTime();
    }
}

void NwTurnTable::onEvent(EventRecord& record, EventCtl& controller) {
    // The rotation end is this class's own event and is not passed on; other types go to the base
    // class.
    if (record.type == rotationEndEventType) {
        endRotation(controller);
        return;
    }
    NwPolyNode::onEvent(record, controller);
}

void NwTurnTable::onEventRemoved(EventRecord& record) {
    // An event removed from outside must not leave a dangling pointer, which would also make
    // isRotating report a turn.
    if (&record == rotationEnd_)
        rotationEnd_ = nullptr;
    NwPolyNode::onEventRemoved(record);
}

double NwTurnTable::rotationStatistic(bool loaded, bool portion, bool& gathered) const {
    const MatCarrier* station = MatCarrier::carrierOf(this);
    // Tells the caller whether the 0 returned below is a measured value or means that no
    // statistics are kept.
    gathered = station && station->statisticsOn();
    if (!gathered)
        return 0;
    const EventCtl* controller = getEventCtl();
    const double begin = loaded ? occupiedRotationBegin_ : emptyRotationBegin_;
    double time = loaded ? occupiedRotationTime_ : emptyRotationTime_;
    // A turn still running is counted up to now without closing its interval, so reading the value
    // changes nothing.
    if (controller && begin != -1)
        time += controller->absoluteTime() - begin;
    if (!portion)
        return time;
    const double period =
        controller ? controller->absoluteTime() - station->statistics()->start() : 0;
    // The share of the time since statistics began: 30 seconds of turning in 120 give 0.25. Right
    // after a reset the period is 0, and the test avoids dividing by it.
    return period > 0 ? time / period : 0;
}
