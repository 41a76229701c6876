/*
 * Joins connectors to the four arms of a crossing, works out its outline from the lanes of its
 * carrier and keeps its display settings. The settings live in one array with a bit for each that
 * is owned; a single table of rows drives member access, writing and reading, and changes are
 * handed down to derived crossings. Each connector is listed under one arm, found from the
 * position of its other end, and those lists give the drawing its end points and a unit its side
 * of arrival. The lists are not saved, so they are built again after loading.
 */
#include "KorvantCore/blocks/NwCrossing.h"

#include "KorvantCore/blocks/FlowCtrl.h"
#include "KorvantCore/blocks/Interface.h"
#include "KorvantCore/carriers/CrossingCarrier.h"
#include "KorvantCore/elements/PE_PassiveLine.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/registry/ClassKeywords.h"
#include "KorvantCore/registry/DataType.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/units/UnitStatistics.h"
#include "KorvantCore/util/CommonMessages.h"
#include "KorvantCore/util/ResMessage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

namespace NwCrossingMember {
enum Id : std::int32_t {
    color = 1,
    curveWidth = 2,
    penColor = 3,
    penWidth = 4,
    midLine = 5,
    animateOnEveryXthPixel = 6,
    rotateMovables = 7,
    transferLengthToObject = 8,
    transparent = 9,
    curveActive = 10,
};
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(color, "Color", english, dtInteger).writable(),
    member(color, "Farbe", german, dtInteger).writable(),
    member(curveWidth, "CurveWidth", english, dtInteger).writable(),
    member(curveWidth, "KurvenBreite", german, dtInteger).writable(),
    member(penColor, "PenColor", english, dtInteger).writable(),
    member(penColor, "Stiftfarbe", german, dtInteger).writable(),
    member(penWidth, "PenWidth", english, dtInteger).writable(),
    member(penWidth, "Stiftbreite", german, dtInteger).writable(),
    member(midLine, "MidLine", english, dtInteger).writable(),
    member(midLine, "MittelLinie", german, dtInteger).writable(),
    member(animateOnEveryXthPixel, "AnimateOnEveryXthPixel", english, dtInteger).writable(),
    member(animateOnEveryXthPixel, "AnimiereAufJedemXtenPixel", german, dtInteger).writable(),
    member(rotateMovables, "RotateMovables", english, dtBoolean).writable(),
    member(rotateMovables, "BEsDrehen", german, dtBoolean).writable(),
    member(transferLengthToObject, "TransferLengthToObject", english, dtBoolean).writable(),
    member(transferLengthToObject, "LängeZumObjektÜbertragen", german, dtBoolean).writable(),
    member(transparent, "Transparent", both, dtBoolean).writable(),
    member(curveActive, "CurveActive", english, dtBoolean).writable(),
    member(curveActive, "KurveAktiv", german, dtBoolean).writable(),
    endOfRows(NwCrossing::members),
};
// clang-format on
} // namespace NwCrossingMember

// Each setting with its member, its file keyword, whether it is a switch, and its fresh value.
struct SettingRow {
    // The setting indexes values_ and gives the bit in own_, while the member id is a separate
    // numbering: the two must not be mixed, which is why rowOfMember translates.
    NwCrossing::Setting setting;
    std::int32_t member;
    const char* keyword;
    bool boolean;
    std::int32_t fresh;
};

// In the order the block writes them.
constexpr SettingRow settingRows[] = {
    {NwCrossing::color, NwCrossingMember::color, "color", false, 0xC0C0C0},
    {NwCrossing::penColor, NwCrossingMember::penColor, "penColor", false, 0},
    {NwCrossing::width, NwCrossingMember::curveWidth, "width", false, 42},
    {NwCrossing::penWidth, NwCrossingMember::penWidth, "penWidth", false, 1},
    {NwCrossing::midLine, NwCrossingMember::midLine, "midLine", false, 3},
    {NwCrossing::rotateMovables, NwCrossingMember::rotateMovables, "point_rotate_mus", true, 1},
    {NwCrossing::transferLengthToObject, NwCrossingMember::transferLengthToObject,
     "transfer_length_to_object", true, 1},
    {NwCrossing::transparent, NwCrossingMember::transparent, "transparent", true, 0},
    {NwCrossing::animationDivider, NwCrossingMember::animateOnEveryXthPixel,
     "divider_of_anieevents", false, 2},
    {NwCrossing::curveActive, NwCrossingMember::curveActive, "curvedata_used", true, 1},
};

// Null tells the caller that the id has no setting behind it.
const SettingRow* rowOfMember(std::int32_t member) {
    for (const SettingRow& row : settingRows)
        if (row.member == member)
            return &row;
    return nullptr;
}

// One bit for each setting, all of them set: a settingCount of 10 gives 1024 - 1 = 1023.
constexpr std::uint32_t allSettingsOwn = (1u << NwCrossing::settingCount) - 1;

// The products are taken in 64 bits, because pixel distances overflow 32 bits once squared: 50000
// times 50000 is 2.5 billion. Without the root the order of distances stays the same, which is all
// nearestSide needs.
std::int64_t squaredDistance(NwObj::Pair a, NwObj::Pair b) {
    const std::int64_t dx = a.first - b.first;
    const std::int64_t dy = a.second - b.second;
    return dx * dx + dy * dy;
}

// A node through which a connector's walk goes on to the node behind it.
bool passesThrough(const BaseNode* node) {
    return node && (node->isKindOf(Interface::Class()) || node->isKindOf(FlowCtrl::Class()));
}

// The connector by which `from` reaches `target` in the direction (successors, or
// predecessors for a unit going against the connectors), through interfaces and flow
// controls; each connector is marked while the walk passes it.
NwArc* connectorInto(const BaseNode& from, const BaseNode& target, bool forward) {
    // Depth-first search that returns the last connector, the one touching the target, and not the
    // one leaving `from`. That is the connector sideOf can find in the crossing's lists.
    for (NwArc* arc : forward ? from.successors() : from.predecessors()) {
        if (arc->visiting())
            continue;
        BaseNode* next = forward ? arc->succNode() : arc->predNode();
        if (next == &target)
            return arc;
        if (!passesThrough(next))
            continue;
        // The mark stops the walk from circling through interfaces that lead back to each other.
        // It is taken off right after the recursion, before the result is looked at, so no
        // connector stays marked when a match is found.
        arc->setVisiting(true);
        NwArc* found = connectorInto(*next, target, forward);
        arc->setVisiting(false);
        if (found)
            return found;
    }
    return nullptr;
}

// Pixels truncated to whole ones and kept in 16 bits, which wraps them; a length no whole
// number holds (NaN, an infinity) keeps none.
std::int16_t sixteenBitPixels(double pixels) {
    // Example: 40000.7 is truncated to 40000 and ends as 40000 - 65536 = -25536. Taking the
    // remainder first keeps the cast to 32 bits within range, and for NaN or an infinity the
    // remainder is NaN, which the test below turns into 0.
    const double wrapped = std::fmod(std::trunc(pixels), 65536.0);
    return std::isfinite(wrapped) ? static_cast<std::int16_t>(static_cast<std::int32_t>(wrapped))
                                  : std::int16_t{0};
}

} // namespace

XQHRuntimeClass NwCrossing::myXQHRuntimeClass = {&Node::myXQHRuntimeClass, 0, 0, "NwCrossing",
                                                 sizeof(NwCrossing)};
constinit MemberTable NwCrossing::members("NwCrossing", NwCrossingMember::rows);
const ClassFactory::Registration NwCrossing::factory = {
    "NwCrossing", "NwCrossing", [](int mode) -> NwObj* { return new NwCrossing(nullptr, mode); }};

NwCrossing::NwCrossing(NwCrossing* templateObject, int mode) : FramedBlock(templateObject, mode) {
    if (templateObject) {
        values_ = templateObject->values_;
        // A new class owns all its settings, a copy owns what its template owned, and a derived
        // crossing starts with none and follows its origin.
        own_ = mode == modeNewClass ? allSettingsOwn : mode == modeCopy ? templateObject->own_ : 0;
        return;
    }
    for (const SettingRow& row : settingRows)
        values_[row.setting] = row.fresh;
    // A shell for the reader has fresh values but claims none of them. readFrom sets the bit of
    // each setting it finds, so what was inherited when saved is inherited again.
    if (mode == modeCopy)
        return;
    own_ = allSettingsOwn;
    auto carrier = std::make_unique<CrossingCarrier>(*this, nullptr, modeNewClass);
    carrier->setActive(false);
    carrier->setResourceType(UnitStatistics::transport, true);
    setCarrier(std::move(carrier));
    setName(ClassKeywords::displayName(ClassKeywords::crossingName).c_str(), 4);
}

const XQHRuntimeClass* NwCrossing::getClass() const {
    return &myXQHRuntimeClass;
}

NwObj* NwCrossing::cloneObject(int mode) {
    return new NwCrossing(this, mode);
}

// Geometry

double NwCrossing::metresPerPixel() const {
    // A crossing that is not placed in a network has no scale to ask for and uses the default one.
    const auto* frame = dynamic_cast<const Network*>(location());
    return frame ? frame->metresPerPixel() : NwObj::defaultScale;
}

// Measures the crossing in whole pixels from the lane lengths and the scale; without a crossing
// carrier the lengths are 0. x0 and y0 are the near edges of the vertical and the horizontal
// strip. With a centre of 60, a width of 42 and left and top arms of 20, u is 30 - 21 = 9 and both
// edges lie at 29.
NwCrossing::Geometry NwCrossing::geometry() const {
    Geometry g{};
    const auto* crossing = dynamic_cast<const CrossingCarrier*>(getCarrier());
    const double s = metresPerPixel();
    auto pixels = [&](int lane) {
        return crossing
                   ? static_cast<std::int32_t>(sixteenBitPixels(crossing->lane(lane).length() / s))
                   : 0;
    };
    g.right = pixels(CrossingCarrier::laneIndex(0, 0));
    g.bottom = pixels(CrossingCarrier::laneIndex(1, 0));
    g.left = pixels(CrossingCarrier::laneIndex(2, 0));
    g.top = pixels(CrossingCarrier::laneIndex(3, 0));
    g.centre = pixels(CrossingCarrier::laneIndex(0, 2));
    g.w = values_[width];
    const std::int32_t u =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(g.centre) / 2) - g.w / 2;
    g.x0 = u + g.left;
    g.y0 = u + g.top;
    return g;
}

// The twelve corners of the cross, starting at the left edge of the top arm and going round
// clockwise on the screen. With arms of 20, a centre of 60 and a width of 42 they begin (29,0),
// (71,0), (71,29), (100,29).
std::vector<NwObj::Pair> NwCrossing::outline() const {
    const Geometry g = geometry();
    const std::int32_t xRight = g.centre + g.left + g.right;
    const std::int32_t yBottom = g.top + g.centre + g.bottom;
    return {{g.x0, 0},
            {g.x0 + g.w, 0},
            {g.x0 + g.w, g.y0},
            {xRight, g.y0},
            {xRight, g.y0 + g.w},
            {g.x0 + g.w, g.y0 + g.w},
            {g.x0 + g.w, yBottom},
            {g.x0, yBottom},
            {g.x0, g.y0 + g.w},
            {0, g.y0 + g.w},
            {0, g.y0},
            {g.x0, g.y0}};
}

NwObj::Pair NwCrossing::iconSize() const {
    const Geometry g = geometry();
    return {g.right + g.left + g.centre, g.bottom + g.top + g.centre};
}

// The middle of the outer edge of an arm, relative to the crossing's position: 0 is right, 1
// bottom, 2 left, and any other value means top. Arms of 20, a centre of 60 and a width of 42 put
// the right end at (100,50).
NwObj::Pair NwCrossing::armEnd(int side) const {
    const Geometry g = geometry();
    switch (side) {
    case 0:
        return {g.centre + g.left + g.right, g.y0 + g.w / 2};
    case 1:
        return {g.x0 + g.w / 2, g.top + g.centre + g.bottom};
    case 2:
        return {0, g.y0 + g.w / 2};
    default:
        return {g.x0 + g.w / 2, 0};
    }
}

int NwCrossing::nearestSide(std::int32_t x, std::int32_t y) {
    auto distance = [&](int side) {
        const Pair end = armEnd(side);
        return squaredDistance({positionX() + end.first, positionY() + end.second}, {x, y});
    };
    // The left arm is the starting guess and only a strictly shorter distance replaces it, so on a
    // tie the earlier one in the order 2, 0, 1, 3 stays.
    int best = 2;
    for (int side : {0, 1, 3})
        if (distance(side) < distance(best))
            best = side;
    // The side is remembered as well as returned: the next connector attached goes to it without a
    // new search.
    keptSide_ = best;
    return best;
}

int NwCrossing::sideOf(const NwArc* arc) const {
    for (int side = 0; side < CrossingCarrier::sideCount; ++side)
        if (std::find(sides_[side].begin(), sides_[side].end(), arc) != sides_[side].end())
            return side;
    return noSide;
}

NwObj::Pair NwCrossing::connectorPoint(const NwArc& arc) const {
    const int side = sideOf(&arc);
    // A connector that was never given to an arm is drawn at the node's usual point.
    if (side == noSide)
        return Node::connectorPoint(arc);
    const Pair end = armEnd(side);
    return {positionX() + end.first, positionY() + end.second};
}

// Finds the connector by which the unit reaches the crossing from the station it is on now, so it
// has to be asked before the unit moves over. noSide comes back when the unit has no element, the
// element no station, or no connector leads here.
int NwCrossing::arrivalSide(const MatToken& unit) const {
    const ProdElement* element = unit.element();
    const Node* from = element ? element->stationNode() : nullptr;
    if (!from)
        return noSide;
    // Coming along the connectors, or back against one that leaves the crossing.
    for (bool forward : {true, false})
        if (const NwArc* arc = connectorInto(*from, *this, forward))
            return sideOf(arc);
    return noSide;
}

Node* NwCrossing::routedSuccessor(MatToken& unit) {
    auto* crossing = dynamic_cast<CrossingCarrier*>(getCarrier());
    return crossing ? crossing->successorInTurn(unit) : nullptr;
}

void NwCrossing::noteTakeOverThroughInterfaces(const Node* successor, MatToken& unit) {
    // The carrier is told first that the exit's turn is over; the interfaces on the way to the
    // successor then record the unit.
    if (auto* crossing = dynamic_cast<CrossingCarrier*>(getCarrier()))
        crossing->passExitTurnOn();
    Interface::recordTakeOverAlong(successors(), true, successor, unit);
}

// Puts a connector into the list of one arm. A side kept from nearestSide has priority; otherwise
// the position of the connector's other end decides. If neither is available the connector stays
// in no list, and sideOf answers noSide for it.
void NwCrossing::attach(NwArc* arc, const BaseNode* otherEnd, int otherEndPoint) {
    if (keptSide_ == noSide && otherEnd)
        if (const std::optional<Pair> point = otherEnd->endPosition(otherEndPoint))
            nearestSide(point->first, point->second);
    if (keptSide_ != noSide)
        sides_[keptSide_].push_back(arc);
    // The kept side serves one connector only. Left in place, it would draw the next one to the
    // same arm.
    keptSide_ = noSide;
}

void NwCrossing::detach(const NwArc* arc) {
    // The arm is not known here, so all lists are searched; a connector found in none is simply no
    // change.
    for (std::vector<NwArc*>& side : sides_)
        side.erase(std::remove(side.begin(), side.end(), arc), side.end());
}

void NwCrossing::addPredecessorArc(NwArc* arc) {
    Node::addPredecessorArc(arc);
    attach(arc, arc->predNode(), 2);
}

void NwCrossing::addSuccessorArc(NwArc* arc) {
    Node::addSuccessorArc(arc);
    attach(arc, arc->succNode(), 1);
}

void NwCrossing::predecessorArcRemoved(NwArc* arc) {
    detach(arc);
    Node::predecessorArcRemoved(arc);
}

void NwCrossing::successorArcRemoved(NwArc* arc) {
    detach(arc);
    Node::successorArcRemoved(arc);
}

// Settings

void NwCrossing::assign(Setting which, std::int32_t value) {
    // The setting counts as own from here on, even where a range below drops the value and the
    // former one stays.
    own_ |= 1u << which;
    switch (which) {
    case width:
        if (value >= 1 && value <= 500)
            values_[which] = value;
        break;
    case penWidth:
        if (value <= 100)
            values_[which] = value;
        break;
    case midLine:
        if (value >= 1 && value <= 6)
            values_[which] = value;
        break;
    default:
        values_[which] = value;
    }
}

// Each derived crossing first takes what it does not own and then passes its own values further,
// so a crossing that owns a setting shields those below it from the change.
void NwCrossing::passSettingsOn() {
    for (std::int32_t i = 0; i < derivativeCount(); ++i)
        if (auto* derived = dynamic_cast<NwCrossing*>(derivativeAt(i))) {
            derived->takeOriginSettings(*this);
            derived->passSettingsOn();
        }
}

void NwCrossing::takeOriginSettings(Node& originNode) {
    // The cast relies on the origin of a crossing being a crossing itself.
    const auto& origin = static_cast<const NwCrossing&>(originNode);
    for (int which = 0; which < settingCount; ++which)
        if (!ownsSetting(static_cast<Setting>(which)))
            values_[which] = origin.values_[which];
}

std::unique_ptr<MemberList> NwCrossing::memberTable() {
    return members.collectVisibleMembers(Node::memberTable());
}

bool NwCrossing::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    return members.allowsUserAttribute(name, [&] { return Node::canAddUserAttribute(name); });
}

bool NwCrossing::accessMember(MemberAccess& request) {
    return members.accessMember(
        request,
        [&](std::int32_t id) {
            const SettingRow* row = rowOfMember(id);
            // False says that the request was not handled here.
            if (!row)
                return false;
            TransientObject& result = *request.result;
            if (request.mode != MemberAccess::assignment) {
                if (row->boolean)
                    result.setBoolean(values_[row->setting] != 0);
                else
                    result.setInteger(values_[row->setting]);
                request.ownership = ownsSetting(row->setting) ? 1 : 0;
                return true;
            }
            const TransientObject& value = *request.assigned;
            const std::int32_t given =
                row->boolean ? (value.getBoolean() ? 1 : 0) : value.getInteger();
            // The divider is the one setting refused with an error before assign is reached, so
            // neither its value nor its ownership changes.
            if (row->setting == animationDivider && given < 1) {
                ResMessage message = ResMessage::loadUtf8(CommonMessages::outOfRange);
                result.setErrorMessage(message);
                return true;
            }
            assign(row->setting, given);
            // Without this step derived crossings would show the old value until the next change.
            passSettingsOn();
            return true;
        },
        [&] { return Node::accessMember(request); });
}

// Persistence

bool NwCrossing::writeTo(ObjFileWriter& writer) {
    writer.beginBlock("NwCrossing");
    if (!Node::writeTo(writer))
        return false;
    for (const SettingRow& row : settingRows) {
        // Inherited settings are left out, so they follow the origin again after loading.
        if (!ownsSetting(row.setting))
            continue;
        writer.writeKeyword(row.keyword);
        if (row.boolean)
            writer.writeBool(values_[row.setting] != 0);
        else
            writer.writeSpacedInt(values_[row.setting]);
    }
    writer.endBlock();
    return true;
}

int NwCrossing::readFrom(ObjFileReader& reader) {
    return BlockFrame::readBlock(*this, reader, [&](const char* keyword) {
        // The same rows serve writing and reading, so the order of the keys in the file does not
        // matter. A keyword found in no row is left to the block reader.
        for (const SettingRow& row : settingRows)
            if (std::strcmp(keyword, row.keyword) == 0) {
                reader.consumeKeyword();
                const std::int32_t value =
                    row.boolean ? (reader.readBool() ? 1 : 0) : reader.readInt();
                values_[row.setting] = row.setting == width ? std::max(value, 2) : value;
                own_ |= 1u << row.setting;
                return true;
            }
        return false;
    });
}

void NwCrossing::afterLoad(int phase) {
    Node::afterLoad(phase);
    // The sides are not saved: each connector read goes to the side nearest its other end.
    if (phase != 0)
        return;
    // Connectors may already have been attached while they were being read; emptying the lists
    // first keeps them from being entered twice.
    for (std::vector<NwArc*>& side : sides_)
        side.clear();
    // The end point asked for is 2 at a predecessor and 1 at a successor, as in addPredecessorArc
    // and addSuccessorArc; both places must agree, or a connector could change its arm after
    // loading.
    for (NwArc* arc : predecessors())
        attach(arc, arc->predNode(), 2);
    for (NwArc* arc : successors())
        attach(arc, arc->succNode(), 1);
}

void NwCrossing::resetLinks() {
    // The lists hold plain pointers to connectors, so they are emptied together with the links.
    for (std::vector<NwArc*>& side : sides_)
        side.clear();
    FramedBlock::resetLinks();
}
