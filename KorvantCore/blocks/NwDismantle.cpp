/*
 * Runs a station that takes units apart and sends them to assigned exits. Each setting has a bit
 * in own_ that tells an own value from an inherited one; the setters mark the bit, and handDown
 * carries the value to derived stations that have not set their own. PE_Dismantle supplies a
 * unit's exit number, which assignedExit turns into a connector for getSuccessor and
 * assignedExitNode. Script access reaches the setters through accessMember, while readFrom fills
 * the fields directly and needs afterLoad(0) afterwards to settle ownership, ranges and the table.
 */
#include "KorvantCore/blocks/NwDismantle.h"

#include "KorvantCore/blocks/Interface.h"
#include "KorvantCore/blocks/NwAssemblerMembers.h"
#include "KorvantCore/blocks/NwDismantleMembers.h"
#include "KorvantCore/blocks/TableColumns.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/elements/PE_Dismantle.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/registry/ClassKeywords.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRow.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/util/CommonMessages.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/NameCompare.h"
#include "KorvantCore/util/ResMessage.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>

XQHRuntimeClass NwDismantle::myXQHRuntimeClass = {&Node::myXQHRuntimeClass, 0, 0, "NwDismantle",
                                                  sizeof(NwDismantle)};
const ClassFactory::Registration NwDismantle::factory = {
    "NwDismantle", "NwDismantle",
    [](int mode) -> NwObj* { return new NwDismantle(nullptr, mode); }};
std::int32_t NwDismantle::classNumber = 0;

namespace {

// The order fixes the column numbers used with getCell: 1 for the class, 2 for the number, 3 for
// the successor.
constexpr TableColumn dismantleColumns[] = {{"MU", "BE", ldtObject, 25},
                                            {"Number", "Anzahl", ldtInteger, 10},
                                            {"Successor", "Nachfolger", ldtInteger, 10}};

NwDismantle* dismantlerOf(NwObj* object) {
    return object && object->isKindOf(NwDismantle::Class()) ? static_cast<NwDismantle*>(object)
                                                            : nullptr;
}

} // namespace

// A template hands over all its values, whatever own_ says. Without one, modeCopy leaves a bare
// shell with neither element nor table, and any other mode gives an empty table and a processing
// element.
NwDismantle::NwDismantle(NwDismantle* templateObject, int mode)
    : FramedBlock(templateObject, mode) {
    if (templateObject) {
        // The bits decide what later hand-downs reach. A new class owns everything, a duplicate
        // repeats its template, and any other copy starts with no own value and so follows its
        // origin.
        own_ = mode == modeNewClass    ? std::uint8_t{ownAll}
               : mode == modeDuplicate ? templateObject->own_
                                       : std::uint8_t{0};
        dismantleMode_ = templateObject->dismantleMode_;
        exitingUnit_ = templateObject->exitingUnit_;
        mainPart_ = templateObject->mainPart_;
        sequence_ = templateObject->sequence_;
        newUnit_ = templateObject->newUnit_;
        table_.takeFrom(templateObject->table_);
        return;
    }
    if (mode == modeCopy) {
        mainPart_ = 0;
        return;
    }
    own_ = ownAll & ~ownSequence;
    table_.startEmpty(dismantleColumns);
    BlockFrame::buildStation(*this, std::make_unique<PE_Dismantle>(nullptr), 1,
                             ClassKeywords::dismantleName);
}

NwDismantle::~NwDismantle() = default;

const XQHRuntimeClass* NwDismantle::getClass() const {
    return &myXQHRuntimeClass;
}

NwObj* NwDismantle::cloneObject(int mode) {
    return new NwDismantle(this, mode);
}

std::size_t NwDismantle::memUsage() const {
    return Node::memUsage() - sizeof(Node) + sizeof(NwDismantle) + table_.memUsage();
}

PE_Dismantle* NwDismantle::dismantleElement() const {
    return static_cast<PE_Dismantle*>(BlockFrame::stationElement(*this, PE_Dismantle::Class()));
}

MatToken* NwDismantle::newUnitClass() const {
    NwObj* found = newUnit_.resolveObject(location());
    return found && found->isKindOf(MatToken::Class()) ? static_cast<MatToken*>(found) : nullptr;
}

// The table

InheritableTable* NwDismantle::tableOf(NwObj* block) {
    NwDismantle* station = dismantlerOf(block);
    return station ? &station->table_ : nullptr;
}

void NwDismantle::copyMemberValuesFrom(NwObj* source, MemberList& members, bool fromSource) {
    table_.copyMemberValuesFrom(source, fromSource, dismantleColumns);
    // The table was copied above, so its row leaves the list before Node works through it;
    // otherwise it would be handled a second time.
    members.removeById(NwDismantle::members, rowDismantleList);
    Node::copyMemberValuesFrom(source, members, fromSource);
}

void NwDismantle::assignTable(const List& cells) {
    table_.assign(cells, dismantleColumns);
}

std::optional<std::int32_t> NwDismantle::integerIn(const TransientObject& cell) {
    if (cell.getKind() == TransientObject::kindInteger)
        return cell.getInteger();
    if (cell.getKind() >= TransientObject::kindReal &&
        cell.getKind() <= TransientObject::kindMagnitude) {
        const double value = cell.getNumber();
        // The range is checked before the cast, because converting a double beyond 32 bits is
        // undefined. 2.9 becomes 2 and -2.9 becomes -2; 3e9, infinity and NaN give no value.
        if (std::isfinite(value) && value >= std::numeric_limits<std::int32_t>::min() &&
            value <= std::numeric_limits<std::int32_t>::max())
            return static_cast<std::int32_t>(value);
    }
    return std::nullopt;
}

MatToken* NwDismantle::tableRow(std::int32_t row, std::int32_t& successor,
                                std::int32_t& number) const {
    // Without a table, successor and number are left untouched; past this point both are set, even
    // when the row yields no class.
    if (!table_)
        return nullptr;
    TransientObject cell;
    table_->getCell(2, row, cell);
    number = integerIn(cell).value_or(1);
    table_->getCell(3, row, cell);
    successor = integerIn(cell).value_or(1);
    table_->getCell(1, row, cell);
    if (cell.getKind() == TransientObject::kindVoid)
        return nullptr;
    NwObj* found = cell.getKind() == TransientObject::kindObject ? cell.getObjectIfObject()
                   : cell.getKind() == TransientObject::kindPathVar && cell.getPathVar()
                       ? cell.getPathVar()->resolveObject(location())
                       : nullptr;
    // An object whose class is named NwWorker is refused even when it passes the MatToken test,
    // and is reported like any unusable cell.
    if (found && found->isKindOf(MatToken::Class()) &&
        std::strcmp(found->getClass()->name, "NwWorker") != 0)
        return static_cast<MatToken*>(found);
    ResMessage::loadUtf8With1(newUnitPathMessage, MsgArg::fromString(getName())).reportErrorUtf8();
    return nullptr;
}

// Rows of the same class form consecutive ranges of k. With a class listed as 2 units to successor
// 1 and then 3 units to successor 2, k = 1 gives 1, k = 3 becomes 1 after the first row and gives
// 2, and k = 5 runs past both rows and gives 0.
std::int32_t NwDismantle::successorForUnit(const MatToken& unit, std::int32_t k) const {
    // The match is by identity with the unit's direct origin, so a row naming a class further up
    // the line of origins does not cover the unit.
    const NwObj* kind = unit.origin();
    const std::int32_t rows = table_ ? table_->lastUsedRow() : 0;
    for (std::int32_t row = 1; row <= rows; ++row) {
        TransientObject cell;
        table_->getCell(1, row, cell);
        NwObj* found = cell.getKind() == TransientObject::kindObject ? cell.getObjectIfObject()
                       : cell.getKind() == TransientObject::kindPathVar && cell.getPathVar()
                           ? cell.getPathVar()->resolveObject(location())
                           : nullptr;
        // An empty cell counts as incomplete here, also in a row between filled ones. The report's
        // answer decides: true ends the search with -1, false moves on to the next row.
        if (!found) {
            const std::string path = getPath().value_or("");
            if (ResMessage::loadUtf8With1(incompleteTableMessage, MsgArg::fromString(path.c_str()))
                    .reportErrorUtf8())
                return -1;
            continue;
        }
        if (found != kind)
            continue;
        table_->getCell(2, row, cell);
        // A cell without a number stands for one unit. A row with number 0 covers nothing and
        // leaves k as it is.
        const std::int32_t number = integerIn(cell).value_or(1);
        if (k < number) {
            table_->getCell(3, row, cell);
            return integerIn(cell).value_or(mainPart_);
        }
        k -= number;
    }
    return 0;
}

// Routing

Node* NwDismantle::routedSuccessor(MatToken& unit) {
    // The index has no effect while the element exists, as the unit alone then selects the exit. A
    // successor that is not a Node is answered with null.
    BaseNode* next = getSuccessor(0, &unit);
    return next && next->isKindOf(Node::Class()) ? static_cast<Node*>(next) : nullptr;
}

void NwDismantle::noteTakeOverThroughInterfaces(const Node* successor, MatToken& unit) {
    Interface::recordTakeOverAlong(successors(), true, successor, unit);
}

BaseNode* NwDismantle::assignedExitNode(MatToken& unit) {
    // This is the direct far end of the connector, whereas getSuccessor asks the connector for its
    // real successor.
    const NwArc* exit = assignedExit(unit);
    return exit ? exit->succNode() : nullptr;
}

NwArc* NwDismantle::assignedExit(const MatToken& unit) const {
    const PE_Dismantle* element = dismantleElement();
    // Exit numbers count from 1 and the list from 0, so number 2 is at(1). Zero, which also stands
    // for a missing element, and a number above the connector count both give null.
    const std::int32_t assigned = element ? element->successorNumberOf(unit) : 0;
    return assigned >= 1 && assigned <= successors().count() ? successors().at(assigned - 1)
                                                             : nullptr;
}

BaseNode* NwDismantle::getSuccessor(std::int32_t index, NwObj* unit) {
    // Asked without a unit, or about an object that is not a MatToken, the station answers like an
    // ordinary node. A unit without an assigned exit gets null, not Node's choice.
    if (!unit || !unit->isKindOf(MatToken::Class()) || !dismantleElement())
        return Node::getSuccessor(index, unit);
    NwArc* exit = assignedExit(static_cast<MatToken&>(*unit));
    return exit ? exit->getRealSuccessor(unit) : nullptr;
}

void NwDismantle::addSuccessorArc(NwArc* arc) {
    // The arc must be in the list first, since its index there places the blocking time.
    Node::addSuccessorArc(arc);
    if (PE_Dismantle* element = dismantleElement())
        element->insertBlockingTime(indexOfSuccessorArc(arc));
}

void NwDismantle::successorArcRemoved(NwArc* arc) {
    // The blocking time goes first, while the arc's index can still be asked for; the order
    // mirrors addSuccessorArc.
    if (PE_Dismantle* element = dismantleElement())
        element->removeBlockingTime(indexOfSuccessorArc(arc));
    Node::successorArcRemoved(arc);
}

// Settings

bool NwDismantle::holdsUnits() const {
    // The whole tree of derived stations is searched, including those that own their sequence and
    // would not receive a new one.
    if (const PE_Dismantle* element = dismantleElement(); element && element->isFull())
        return true;
    for (std::int32_t i = 0; i < derivativeCount(); ++i)
        if (const NwDismantle* derived = dismantlerOf(derivativeAt(i));
            derived && derived->holdsUnits())
            return true;
    return false;
}

// An own value stops the descent for everything below it: if B derives from A and C from B, and B
// has the flag, setting A changes neither B nor C. The station it is called on is changed whatever
// its flag.
template <class Apply> void NwDismantle::handDown(std::uint8_t flag, const Apply& apply) {
    apply(*this);
    for (std::int32_t i = 0; i < derivativeCount(); ++i)
        if (NwDismantle* derived = dismantlerOf(derivativeAt(i));
            derived && !(derived->own_ & flag))
            derived->handDown(flag, apply);
}

std::optional<std::string> NwDismantle::setSequence(std::int32_t value) {
    // Setting the present value again is allowed with units inside and still makes the sequence
    // own. A refusal returns before own_ or any station is touched.
    if (value != sequence_ && holdsUnits())
        return ResMessage::loadUtf8With1(changeRefusedMessage, MsgArg::fromString(getName()))
            .formatUtf8();
    own_ |= ownSequence;
    handDown(ownSequence, [value](NwDismantle& station) { station.sequence_ = value; });
    return std::nullopt;
}

void NwDismantle::setDismantleMode(std::int32_t value) {
    own_ |= ownDismantleMode;
    handDown(ownDismantleMode, [value](NwDismantle& station) { station.dismantleMode_ = value; });
}

void NwDismantle::setExitingUnit(std::int32_t value) {
    own_ |= ownExitingUnit;
    handDown(ownExitingUnit, [value](NwDismantle& station) { station.exitingUnit_ = value; });
}

void NwDismantle::setMainPartSuccessor(std::int32_t value) {
    own_ |= ownMainPart;
    handDown(ownMainPart, [value](NwDismantle& station) { station.mainPart_ = value; });
}

void NwDismantle::setNewUnit(const PathVar& path) {
    own_ |= ownNewUnit;
    handDown(ownNewUnit, [&path](NwDismantle& station) { station.newUnit_ = path; });
}

// Members

bool NwDismantle::accessMember(MemberAccess& request) {
    return members.accessMember(
        request, [&](std::int32_t id) { return accessOwnMember(id, request); },
        [&] { return Node::accessMember(request); });
}

// Handles three settings that scripts write as names and the station keeps as numbers. Any id
// other than the first two is taken as the sequence, so accessOwnMember must pass on no further
// rows.
bool NwDismantle::accessModeMember(std::int32_t id, MemberAccess& request) {
    using namespace NwAssemblerMembers;
    TransientObject& result = *request.result;
    const std::span<const ValueName> names = id == rowDismantleMode   ? dismantleModeNames()
                                             : id == rowExitingMUMode ? exitingUnitNames()
                                                                      : sequenceNames();
    const std::int32_t value = id == rowDismantleMode   ? dismantleMode_
                               : id == rowExitingMUMode ? exitingUnit_
                                                        : sequence_;
    const std::uint8_t flag = id == rowDismantleMode   ? ownDismantleMode
                              : id == rowExitingMUMode ? ownExitingUnit
                                                       : ownSequence;
    if (request.mode != MemberAccess::assignment) {
        result.setStringShared(MemberValueNames::nameOf(names, value));
        request.ownership = (own_ & flag) ? 1 : 0;
        return true;
    }
    if (request.rest) {
        result.setErrorId(notAssignableMessage);
        return true;
    }
    const char* text = request.assigned->getKind() == TransientObject::kindString
                           ? request.assigned->getString()
                           : nullptr;
    // Zero means no name matched, which works because the enum values start at 1. A value that is
    // not a string arrives here as null text.
    const std::int32_t chosen = MemberValueNames::valueOf(names, text);
    if (!chosen) {
        result.setErrorId(CommonMessages::outOfRange);
        return true;
    }
    if (id == rowDismantleMode)
        setDismantleMode(chosen);
    else if (id == rowExitingMUMode)
        setExitingUnit(chosen);
    else if (const std::optional<std::string> refused = setSequence(chosen))
        result.setError(refused->c_str());
    return true;
}

bool NwDismantle::accessOwnMember(std::int32_t id, MemberAccess& request) {
    TransientObject& result = *request.result;
    const bool assigning = request.mode == MemberAccess::assignment;
    switch (id) {
    case rowNewMU:
        if (!assigning) {
            result.setObjectFromPath(&newUnit_, location());
            request.ownership = (own_ & ownNewUnit) ? 1 : 0;
            return true;
        }
        // The path is stored without checking its target; whether it names a class of moving units
        // shows only when newUnitClass resolves it.
        setNewUnit(PathVar::fromValue(*request.assigned));
        return true;
    case rowDismantleList:
        if (!assigning) {
            if (table_)
                result.setList(table_.get());
            request.ownership = (own_ & ownTable) ? 1 : 0;
            return true;
        }
        // A value that is no list is ignored without an error, and the present table stays.
        if (const List* cells = request.assigned->getList())
            assignTable(*cells);
        return true;
    case rowMainMU:
        if (!assigning) {
            result.setInteger(mainPart_);
            request.ownership = (own_ & ownMainPart) ? 1 : 0;
            return true;
        }
        // Any number is taken: a successor that does not exist sends the main part nowhere.
        setMainPartSuccessor(request.assigned->getInteger());
        return true;
    default:
        return accessModeMember(id, request);
    }
}

int NwDismantle::memberKind(const ZYQ_TableStringEntry* name) {
    return members.memberKindOr(name, [&] { return Node::memberKind(name); });
}

std::int32_t NwDismantle::memberId(const ZYQ_TableStringEntry* name) {
    return members.memberIdOr(name, classNumber, [&] { return Node::memberId(name); });
}

std::unique_ptr<MemberList> NwDismantle::memberTable() {
    return members.collectVisibleMembers(Node::memberTable());
}

bool NwDismantle::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    return members.allowsUserAttribute(name, [&] { return Node::canAddUserAttribute(name); });
}

// Persistence

bool NwDismantle::writeTo(ObjFileWriter& writer) {
    writer.beginBlock("NwDismantle");
    if (!Node::writeTo(writer))
        return false;
    auto writeInt = [&](const char* keyword, std::int32_t value) {
        writer.writeKeyword(keyword);
        writer.writeSpacedInt(value);
    };
    // A setting whose bit is clear is left out, so readFrom leaves that bit clear too. The
    // keywords must match those that readFrom compares with.
    if (own_ & ownDismantleMode)
        writeInt("dismantlemode", dismantleMode_);
    if (own_ & ownExitingUnit)
        writeInt("leavingmode", exitingUnit_);
    if (own_ & ownMainPart)
        writeInt("succForMainpart", mainPart_);
    if (own_ & ownNewUnit) {
        writer.writeKeyword("newMU");
        PathVar::writeTo(&newUnit_, writer);
    }
    if ((own_ & ownTable) && table_) {
        writer.writeKeyword("dismantletable");
        if (!table_->writeTo(writer))
            return false;
    }
    if (own_ & ownSequence)
        writeInt("orderSequence", sequence_);
    writer.endBlock();
    return true;
}

int NwDismantle::readFrom(ObjFileReader& reader) {
    // The handler consumes a keyword only when it is the station's own; false leaves it unconsumed
    // for readBlock to deal with.
    return BlockFrame::readBlock(*this, reader, [&](const char* keyword) {
        const std::string_view key = keyword;
        // Reading a value marks it own, the counterpart of writeTo; its range is not checked until
        // afterLoad.
        auto readSetting = [&](std::int32_t& value, std::uint8_t flag) {
            reader.consumeKeyword();
            value = reader.readInt();
            own_ |= flag;
            return true;
        };
        if (key == "dismantlemode")
            return readSetting(dismantleMode_, ownDismantleMode);
        if (key == "leavingmode")
            return readSetting(exitingUnit_, ownExitingUnit);
        if (key == "succForMainpart")
            return readSetting(mainPart_, ownMainPart);
        if (key == "orderSequence")
            return readSetting(sequence_, ownSequence);
        if (key == "dismantletable") {
            reader.consumeKeyword();
            // When no table comes out of the stream, the present one and its bit stay, but the
            // keyword still counts as handled.
            if (Table* read = Table::createFromStream(reader)) {
                table_.replace(read);
                own_ |= ownTable;
            }
            return true;
        }
        if (key == "newMU") {
            reader.consumeKeyword();
            newUnit_.readReference(reader);
            own_ |= ownNewUnit;
            return true;
        }
        return false;
    });
}

void NwDismantle::relocate() {
    Node::relocate();
    if (own_ & ownNewUnit)
        newUnit_.relocate();
}

void NwDismantle::afterLoad(int phase) {
    Node::afterLoad(phase);
    if (phase == 0) {
        // With no origin there is nothing to inherit, so every bit is set, including those of
        // keywords the file did not hold.
        if (!origin())
            own_ = ownAll;
        // A value outside its range takes a new station's.
        BlockFrame::keepReadSettingInRange(*this, dismantleMode_, createParts, createParts,
                                           "dismantlemode");
        // The highest valid value comes before the fallback: leavingmode accepts up to 2 and falls
        // back to 1, and an orderSequence of 7 becomes 1.
        BlockFrame::keepReadSettingInRange(*this, exitingUnit_, newUnitLeaves, mainPartLeaves,
                                           "leavingmode");
        BlockFrame::keepReadSettingInRange(*this, sequence_, mainPartLast, inTurn, "orderSequence");
        // The origin's table is tried first, and an empty one with the three columns is made only
        // if the station still has none.
        table_.shareOrigin();
        if (!table_)
            table_.startEmpty(dismantleColumns);
    }
    table_.afterLoad(phase);
}
