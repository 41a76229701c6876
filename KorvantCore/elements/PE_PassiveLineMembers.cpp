// What a track element answers beyond a line's members: the length of the shortest drive from
// it to a target over the tracks.
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/elements/FootpathSearch.h"
#include "KorvantCore/elements/PE_PassiveLane.h"
#include "KorvantCore/elements/PE_PassiveLine.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/objects/BaseNode.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/registry/ZYQ_TableStringEntry.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/PathVar.h"

#include <string>

std::int32_t PE_PassiveLine::classNumber = 0;

namespace PE_PassiveLineMember {
using namespace MemberRows;

constexpr std::uint32_t notAdoptingMessage = 8921;
constexpr std::uint32_t weightingNotRealMessage = 8116;

// clang-format off
constinit const MemberRow rows[] = {
    member(PE_PassiveLine::rowGetRouteLength, "getRouteLength", english, dtLength).method().expert().in(categorySimulation).args({dtAny, dtBoolean, dtLength, dtTable, dtString}, -5, 1).help("(Target:path [, Backward:boolean, Position:length, ObjectsAlongRoute:table, RouteWeightingAttribute:string])"),
    member(PE_PassiveLine::rowGetRouteLength, "holeRoutenlänge", german, dtLength).method().expert().in(categorySimulation).args({dtAny, dtBoolean, dtLength, dtTable, dtString}, -5, 1).help("(Ziel:path [, Rückwärts:boolean, Position:length, ObjekteAufRoute:table, RoutenGewichtungsAttribut:string])"),
    endOfRows(PE_PassiveLine::members),
};
// clang-format on

} // namespace PE_PassiveLineMember

constinit MemberTable PE_PassiveLine::members("PE_PassiveLine", PE_PassiveLineMember::rows);

std::unique_ptr<MemberList> PE_PassiveLine::memberTable() {
    return members.collectVisibleMembers(PE_Line::memberTable());
}

// Only the route length row is answered here; another id gets false from the first callback, and
// the second hands the request to PE_Line.
bool PE_PassiveLine::accessMember(MemberAccess& request) {
    return members.accessMember(
        request,
        [&](std::int32_t id) {
            if (id != rowGetRouteLength)
                return false;
            routeLengthMember(request);
            return true;
        },
        [&] { return PE_Line::accessMember(request); });
}

int PE_PassiveLine::memberKind(const ZYQ_TableStringEntry* name) {
    return members.memberKindOr(name, [&] { return PE_Line::memberKind(name); });
}

std::int32_t PE_PassiveLine::memberId(const ZYQ_TableStringEntry* name) {
    return members.memberIdOr(name, classNumber, [&] { return PE_Line::memberId(name); });
}

bool PE_PassiveLine::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    return members.allowsUserAttribute(name, [&] { return PE_Line::canAddUserAttribute(name); });
}

// The lane test has to come first: a lane is also a ProdElement and would otherwise be entered as
// its station, which both lanes share. A lane without a path leaves an empty string.
void PE_PassiveLine::routeEntryIntoCell(OLObject* entry, TransientObject& cell) {
    // A lane is no object of the network: it is entered by its path.
    if (auto* lane = dynamic_cast<PE_PassiveLane*>(entry))
        cell.setString(lane->getPath().value_or(std::string{}).c_str());
    else if (auto* element = dynamic_cast<ProdElement*>(entry))
        cell.setObject(element->stationNode());
    else
        cell.setObjectOrAccess(dynamic_cast<TolvaneObject*>(entry));
}

void PE_PassiveLine::routeIntoTable(List& table, const std::vector<TolvaneObject*>& route) {
    MatCarrier::prepareUnitTable(table);
    TransientObject cell;
    // The row is raised before each write, so the first object stands in row 1 of column 1 and an
    // empty route writes no cell.
    std::int32_t row = 0;
    for (TolvaneObject* entry : route) {
        routeEntryIntoCell(entry, cell);
        ProdElement::writeCell(table, 1, ++row, cell);
    }
}

// Resolves the target, reads the optional arguments, has the shared FootpathSearch find the route
// and turns its distance into one from the given position. The target must be present, as
// arguments[0] is read without a look at the count. The route table is filled only after a
// successful search; on an error or an unreachable target it is left as it was.
void PE_PassiveLine::routeLengthMember(MemberAccess& request) {
    using namespace PE_PassiveLineMember;
    TransientObject& result = *request.result;
    const TransientObject& argument = *request.arguments[0];
    BaseNode* track = stationNode();
    NwObj* target = argument.getObjectIfObject();
    // A text is taken as a path and resolved from the track's location; one that leads to no node
    // ends in the error below, which then names the text.
    if (!target && argument.getString() && track)
        target = PathVar::fromValue(argument).resolveObject(track->location());
    // A moving unit is no place to drive to.
    auto* destination = dynamic_cast<MatToken*>(target) ? nullptr : dynamic_cast<BaseNode*>(target);
    if (!destination || !track) {
        result.setErrorIdString(notAdoptingMessage,
                                target ? target->getName()
                                       : (argument.getString() ? argument.getString() : ""));
        return;
    }
    // Arguments left out at the end come back as null, so each use below tests for that before
    // reading.
    const auto given = [&](std::int32_t index) {
        return request.argumentCount > index ? request.arguments[index] : nullptr;
    };
    const bool backwards = given(1) && given(1)->getBoolean();
    // Left out, the position is the end by which the drive leaves the track: its length forwards,
    // 0 backwards.
    const double position = given(2) ? given(2)->numericValue() : (backwards ? 0.0 : length());
    const char* weighting = given(4) ? given(4)->getString() : nullptr;
    // A name no attribute bears weights nothing.
    const ZYQ_TableStringEntry* name =
        weighting && *weighting ? ZYQ_TableStringEntry::find(weighting) : nullptr;
    const FootpathSearch::TrackQuery query{this, destination, backwards, name, position};
    std::vector<TolvaneObject*> route;
    BaseNode* badlyWeighted = nullptr;
    const double found = FootpathSearch::shared().trackRoute(query, route, badlyWeighted);
    if (badlyWeighted) {
        result.setErrorIdArgs2(weightingNotRealMessage, MsgArg::fromString(weighting),
                               MsgArg::fromObjectName(badlyWeighted));
        return;
    }
    if (found == FootpathSearch::unreachable) {
        result.setLength(-1);
        return;
    }
    // The distance found includes the whole starting track, so the part the drive does not cover
    // is taken off. On a track of length 20 with 50 found, position 5 gives 50 - 5 = 45 forwards
    // and 50 + 5 - 20 = 35 backwards; with the position left out both ways give 30.
    result.setLength(backwards ? found + position - length() : found - position);
    // The pointer is cast without a type check here, relying on the table type declared for this
    // argument in the member rows; a null one is skipped.
    if (given(3))
        if (auto* table = static_cast<List*>(given(3)->getPointer()))
            routeIntoTable(*table, route);
}
