// The unit members of the method language that move a unit, and the comparison of a unit's
// member with a value that exit strategies and attribute lists use.
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/elements/PosSeg.h"
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/List2D.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/registry/MemberDescriptor.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/registry/MemberTable.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/units/BusyWhileHandling.h"
#include "KorvantCore/units/MatToken.h"

#include <cmath>

namespace MatTokenMember {
// Ids of the unit's member table; the moves' ids less that of move give the transfer mode.
enum Id : std::int32_t {
    move = 50,
    transfer = 51,
    insert = 52,
    getStoragePlace = 65,
    positionList = 59,
    initStat = 69,
};
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(move, "move", english, dtBoolean).method().args({dtAny, dtLength}, -2).help("[Destination:any, Position:length]"),
    member(move, "umlagern", german, dtBoolean).method().args({dtAny, dtLength}, -2).help("[Ziel:any, Position:length]"),
    member(transfer, "transfer", english, dtBoolean).method().args({dtAny, dtLength}, -2).help("[Destination:any, Position:length]"),
    member(transfer, "umsetzen", german, dtBoolean).method().args({dtAny, dtLength}, -2).help("[Ziel:any, Position:length]"),
    member(insert, "insert", english, dtBoolean).method().args({dtAny, dtLength}, -2).help("[Destination:any, Position:length]"),
    member(insert, "einsetzen", german, dtBoolean).method().args({dtAny, dtLength}, -2).help("[Ziel:any, Position:length]"),
    member(getStoragePlace, "getStoragePlace", english, dtVoid).method().expert().args({dtInteger, dtInteger}, 2).help("byref X:integer, byref Y:integer"),
    member(getStoragePlace, "holeLagerPlatz", german, dtVoid).method().expert().args({dtInteger, dtInteger}, 2).help("byref X:integer, byref Y:integer"),
    member(positionList, "positionList", english, dtVoid).method().args({dtTable}, 1).help("Positions:table"),
    member(positionList, "positionsliste", german, dtVoid).method().args({dtTable}, 1).help("Positionen:table"),
    member(initStat, "initStat", both, dtVoid).method().args({dtBoolean}, -1).in(categoryStatistics).help("[Reset:boolean:=false]"),
    endOfRows(MatToken::members),
};
// clang-format on
} // namespace MatTokenMember

constinit MemberTable MatToken::members("MatToken", MatTokenMember::rows);

namespace {

constexpr std::uint32_t notInFormulasMessage = 8518;
constexpr std::uint32_t positionTableMessage = 8634;

bool isBasicKind(std::uint8_t kind) {
    return kind <= TransientObject::kindString;
}

bool isObjectKind(std::uint8_t kind) {
    return kind == TransientObject::kindObject || kind == TransientObject::kindPathVar ||
           kind == TransientObject::kindVoid;
}

} // namespace

std::unique_ptr<MemberList> MatToken::memberTable() {
    return members.collectVisibleMembers(Node::memberTable());
}

int MatToken::memberKind(const ZYQ_TableStringEntry* name) {
    return members.memberKindOr(name, [&] { return Node::memberKind(name); });
}

std::int32_t MatToken::memberId(const ZYQ_TableStringEntry* name) {
    return members.memberIdOr(name, classNumber, [&] { return Node::memberId(name); });
}

bool MatToken::accessMember(MemberAccess& request) {
    return members.accessMember(
        request,
        [&](std::int32_t id) {
            if (id == MatTokenMember::getStoragePlace) {
                ProdElement::answerStoragePlace(prod_, request);
                return true;
            }
            if (id == MatTokenMember::positionList) {
                if (request.argumentCount >= 1 &&
                    request.arguments[0]->getKind() == TransientObject::kindList)
                    positionList(*static_cast<List*>(request.arguments[0]->getPointer()));
                else
                    request.result->setErrorId(positionTableMessage);
                return true;
            }
            return id == MatTokenMember::initStat ? initStatMember(request)
                                                  : moveMember(id, request);
        },
        [&] { return Node::accessMember(request); });
}

bool MatToken::moveMember(std::int32_t id, MemberAccess& request) {
    const char* name = members.nameById(id, memberEnglish);
    if (Interpreter::statementsForbidden()) {
        request.result->setErrorIdString(notInFormulasMessage, name);
        return true;
    }
    if (isClass()) {
        request.result->setError(
            (std::string("'") + name + "' is not applicable for classes.").c_str());
        return true;
    }
    if (request.argumentCount == 0) {
        // No destination: only a worker could carry the unit.
        request.result->setBoolean(false);
        return true;
    }
    double position = -1;
    if (request.argumentCount > 1) {
        const TransientObject& given = *request.arguments[1];
        if (given.getKind() != TransientObject::kindInteger &&
            given.getKind() != TransientObject::kindReal &&
            given.getKind() != TransientObject::kindLength) {
            request.result->setError(notADestinationText);
            return true;
        }
        position = given.numericValue();
        if (position < 0) {
            request.result->setError(negativeValueText);
            return true;
        }
    }
    const TransientObject& target = *request.arguments[0];
    NwObj* destination = nullptr;
    if (target.getKind() == TransientObject::kindInteger) {
        ProdElement* leading = content_ ? leadingSegment()->element : prod_;
        Node* station = leading ? leading->stationNode() : nullptr;
        destination = station ? station->getSuccessor(target.getInteger(), this) : nullptr;
    } else {
        destination = target.getObjectIfObject();
    }
    const char* error = nullptr;
    // A drain deletes the unit as it enters: the deletion waits until the move has ended.
    BusyWhileHandling busy(*this);
    const bool moved =
        moveByMethod(id - MatTokenMember::move, destination, position, eventController(), error);
    if (error)
        request.result->setError(error);
    else
        request.result->setBoolean(moved);
    return true;
}

bool MatToken::initStatMember(MemberAccess& request) {
    if (Interpreter::statementsForbidden()) {
        request.result->setErrorIdString(notInFormulasMessage, "initStat");
        return true;
    }
    const bool creationTimes = request.argumentCount > 0 && request.arguments[0]->getInteger() != 0;
    const bool before = resetCreationTimes_;
    resetCreationTimes_ = before || creationTimes;
    auto reset = [](MatToken& unit) {
        if (EventCtl* controller = unit.eventController())
            unit.resetStatistics(*controller);
    };
    reset(*this);
    if (isClass())
        for (std::int32_t i = 0; i < derivativeCount(); ++i)
            if (NwObj* derived = derivativeAt(i); derived->isKindOf(Class()))
                reset(*static_cast<MatToken*>(derived));
    resetCreationTimes_ = before;
    return true;
}

bool MatToken::attributeEquals(const ZYQ_TableStringEntry* name, const TransientObject& value) {
    TransientObject read;
    MemberAccess request;
    request.result = &read;
    request.name = name;
    if (!accessMember(request) || read.getKind() == TransientObject::kindError)
        return false;
    if (isObjectKind(read.getKind()) && isObjectKind(value.getKind())) {
        // A path compares by what it names; one that names nothing equals an empty value.
        NwObj* own = nullptr;
        NwObj* given = nullptr;
        read.getObjectOrNull(own);
        value.getObjectOrNull(given);
        return own == given;
    }
    if (read.getKind() == value.getKind() && isBasicKind(read.getKind()))
        return TransientObject::isEqual(read, value);
    return read.compare(0, value);
}

void MatToken::positionList(List& table) {
    MatCarrier::clearUnitTable(table);
    table.setName((getPath().value_or(std::string{}) + "." +
                   members.nameById(MatTokenMember::positionList, memberEnglish))
                      .c_str());
    TransientObject cell;
    cell.setString("Position:");
    table.setCell(1, 0, cell, false);
    table.setColumnDataType(1, ldtObject);
    table.setColumnDataType(2, ldtLength);
    table.setColumnDataType(3, ldtLength);
    if (EventCtl* controller = eventController())
        updatePosition(*controller, true);
    std::int32_t row = 0;
    const bool rounded =
        table.isKindOf(List2D::Class()) && static_cast<const List2D&>(table).roundsPositions();
    auto position = [&](double value) {
        return rounded ? std::floor(value * 1000000 + 0.5) * 1e-6 : value;
    };
    auto addRow = [&](NwObj* node, double rear, double front) {
        ++row;
        cell.setObject(node);
        ProdElement::writeCell(table, 1, row, cell);
        cell.setLength(position(rear));
        ProdElement::writeCell(table, 2, row, cell);
        cell.setLength(position(front));
        ProdElement::writeCell(table, 3, row, cell);
    };
    if (!content_) {
        ++row;
        cell.setObject(stationNode());
        ProdElement::writeCell(table, 1, row, cell);
        return;
    }
    table.setColumnWidth(2, 15);
    table.setColumnWidth(3, 10);
    if (flags_ & frontBeyondLine) {
        ++row;
        cell.setLength(-content_->curFrontOffset);
        ProdElement::writeCell(table, 3, row, cell);
    }
    for (PosSeg* segment = content_; segment; segment = segment->nextOfUnit)
        addRow(segment->element ? segment->element->stationNode() : nullptr,
               segment->curPos - segment->curRearOffset + segment->curFrontOffset, segment->curPos);
    if (flags_ & backBeyondLine) {
        ++row;
        cell.setLength(-(extent() - content_->lastOfUnit()->curRearOffset));
        ProdElement::writeCell(table, 2, row, cell);
    }
}
