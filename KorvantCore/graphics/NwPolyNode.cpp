/*
 * Gives a node an optional drawn curve and a width, each either held by the node itself or
 * followed from the node it derives from. The own flags record which: assignments raise them, and
 * propagateToDerivatives hands the curve and width down to derived nodes, sparing what they hold
 * themselves. While the curve's transferLengthToObject switch is on, the node's width also sets
 * the curve's width in pixels, converted by the frame's scale. Without a curve, most calls fall
 * through to Node. Loading settles the curve in phase 0 and a still unset width in phase 1,
 * because the width may have to be computed from the curve.
 */
#include "KorvantCore/graphics/NwPolyNode.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/frames/DrawRecord.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/graphics/CurveMath.h"
#include "KorvantCore/graphics/GraphicDialogs.h"
#include "KorvantCore/graphics/NodeSegmentsOwner.h"
#include "KorvantCore/graphics/PolyCurve.h"
#include "KorvantCore/objects/ObjCommand.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/util/CommonMessages.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

XQHRuntimeClass NwPolyNode::myXQHRuntimeClass = {&Node::myXQHRuntimeClass, 0, 0, "NwPolyNode",
                                                 sizeof(NwPolyNode)};

namespace NwPolyNodeMember {
// The English and the German row of a member share one id, so accessPolyMember sees no difference
// between the two names.
enum Id : std::int32_t { curveActive = 1, width = 2 };
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(curveActive, "CurveActive", english, dtBoolean).writable().expert().in(categoryUserInterface),
    member(curveActive, "KurveAktiv", german, dtBoolean).writable().expert().in(categoryUserInterface),
    member(width, "Width", english, dtLength).observable().writable().in(categorySimulation),
    member(width, "Breite", german, dtLength).observable().writable().in(categorySimulation),
    endOfRows(NwPolyNode::members),
};
// clang-format on
} // namespace NwPolyNodeMember

constinit MemberTable NwPolyNode::members("NwPolyNode", NwPolyNodeMember::rows);

namespace {

// Null without an origin and also when the origin is some other kind of object, so callers need
// only the one test.
const NwPolyNode* polyOrigin(const NwObj& object) {
    return dynamic_cast<const NwPolyNode*>(object.origin());
}

} // namespace

// Without a template the node holds both values itself, except in modeCopy, which holds nothing
// and leaves the width at unsetWidth. With a template, modeNewClass holds both, modeDuplicate and
// modeCopy repeat the template's flags, and any other mode follows the template in both.
NwPolyNode::NwPolyNode(NwPolyNode* templateObject, int mode) : Node(templateObject, mode) {
    if (!templateObject) {
        const bool holds = mode != modeCopy;
        ownWidth_ = ownCurveActive_ = holds;
        width_ = holds ? defaultWidth : unsetWidth;
        return;
    }
    // The value is copied in every mode; ownWidth_ alone decides whether it goes on following the
    // template.
    width_ = templateObject->width_;
    const bool holds = mode == modeNewClass;
    const bool keeps = mode == modeDuplicate || mode == modeCopy;
    ownWidth_ = holds || (keeps && templateObject->ownWidth_);
    ownCurveActive_ = holds || (keeps && templateObject->ownCurveActive_);
    if (templateObject->curve_)
        curve_ = std::make_unique<PolyCurve>(this, templateObject->curve_.get(), mode);
}

NwPolyNode::~NwPolyNode() = default;

const XQHRuntimeClass* NwPolyNode::getClass() const {
    return &myXQHRuntimeClass;
}

std::size_t NwPolyNode::memUsage() const {
    return Node::memUsage() + (curve_ ? curve_->memUsage() : 0);
}

void NwPolyNode::afterLoad(int phase) {
    Node::afterLoad(phase);
    const NwPolyNode* classNode = polyOrigin(*this);
    // A node that follows its class's curve switch writes no curve of its own.
    if (phase == 0 && !curve_ && !ownCurveActive_ && classNode && classNode->curve_)
        curve_ = std::make_unique<PolyCurve>(this, classNode->curve_.get(), modeDerive);
    if (phase == 0 && curve_) {
        if (std::optional<DCoordinate3d> offset = curve_->convertLegacyPoints())
            moveAnchor(offset->x, offset->y);
        // With no class node above there is nothing to inherit from, so these attributes have to
        // count as the node's own.
        if (!classNode) {
            for (PolyCurve::Flag mark :
                 {PolyCurve::localCurveWidth, PolyCurve::localSegments,
                  PolyCurve::localTransferLength, PolyCurve::localAnimationDivider,
                  PolyCurve::localTransparent, PolyCurve::localObjectAngle,
                  PolyCurve::localObjectMirrored, PolyCurve::localBaseHeight})
                curve_->setLocal(mark, true);
        } else if (!curve_->isLocal(PolyCurve::localSegments)) {
            // The shape comes from the class here, so the return skips the default segments below,
            // which would otherwise stand in for an empty curve.
            inheritCurveFrom(classNode);
            updateCurveGeometry();
            return;
        }
        if (!curve_->segments() || curve_->segments()->count() == 0)
            curve_->makeDefaultSegments();
        updateCurveGeometry();
    }
    // A width that is still negative was not settled by the file. The class's width comes first,
    // then the curve's, then the default: a curve 40 pixels wide at a frame scale of 0.05 gives a
    // width of 2, which counts as own only if the curve width is local.
    if (phase == 1 && width_ < 0) {
        // A node that follows its class's width keeps following it.
        if (classNode && classNode->width_ >= 0)
            width_ = classNode->width_;
        else if (curve_ && curve_->hasSwitch(PolyCurve::transferLengthToObject)) {
            width_ = curve_->frameScale() * curve_->curveWidth();
            ownWidth_ = curve_->isLocal(PolyCurve::localCurveWidth);
        } else {
            width_ = defaultWidth;
            ownWidth_ = true;
        }
    }
}

// Stacks the node's members on the curve's and those on Node's; the curve's layer exists only
// while there is a curve. memberKind, canAddUserAttribute and accessMember search the layers in
// the same order, so a change to one belongs in all four.
std::unique_ptr<MemberList> NwPolyNode::memberTable() {
    if (!curve_)
        return members.collectVisibleMembers(Node::memberTable());
    std::unique_ptr<MemberList> list = members.collectVisibleMembers(
        PolyCurve::members.collectVisibleMembers(Node::memberTable()));
    // The width is the node's then.
    if (curve_->hasSwitch(PolyCurve::transferLengthToObject))
        list->removeById(PolyCurve::members, PolyCurve::curveWidthMemberId());
    return list;
}

int NwPolyNode::memberKind(const ZYQ_TableStringEntry* name) {
    return members.memberKindOr(name, [&] {
        return curve_
                   ? PolyCurve::members.memberKindOr(name, [&] { return Node::memberKind(name); })
                   : Node::memberKind(name);
    });
}

bool NwPolyNode::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    return members.allowsUserAttribute(name, [&] {
        return curve_ ? PolyCurve::members.allowsUserAttribute(
                            name, [&] { return Node::canAddUserAttribute(name); })
                      : Node::canAddUserAttribute(name);
    });
}

void NwPolyNode::copyMemberValuesFrom(NwObj* source, MemberList& list, bool fromSource) {
    if (const auto* other = fromSource ? dynamic_cast<const NwPolyNode*>(source) : nullptr) {
        // Taken off the list so that the curve switch is not copied along with the other values.
        list.removeById(members, NwPolyNodeMember::curveActive);
        if (other->width_ != width_) {
            width_ = other->width_;
            ownWidth_ = true;
            applyDrawWidth(width_);
        }
    } else {
        // Walks the classes strictly between this node and source. In a chain source, B, this
        // node, a width held by B becomes this node's own at its present value, and segments held
        // by B are copied, so neither depends on B any longer.
        for (const NwObj* above = origin(); above && above != source; above = above->origin()) {
            const auto* classNode = dynamic_cast<const NwPolyNode*>(above);
            if (!classNode)
                break;
            if (classNode->ownWidth_ && !ownWidth_) {
                ownWidth_ = true;
                applyDrawWidth(width_);
            }
            const PolyCurve* classCurve = classNode->curve_.get();
            if (curve_ && !curve_->isLocal(PolyCurve::localSegments) && classCurve &&
                classCurve->isLocal(PolyCurve::localSegments) && classCurve->segments())
                curve_->ownSegments() = *classCurve->segments();
        }
    }
    // The width has been dealt with in either branch, so Node must not find it in the list again.
    list.removeById(members, NwPolyNodeMember::width);
    if (curve_ && fromSource)
        PolyCurve::removeAppearanceMembers(list);
    Node::copyMemberValuesFrom(source, list, fromSource);
}

bool NwPolyNode::accessMember(MemberAccess& request) {
    return members.accessMember(
        request, [&](std::int32_t id) { return accessPolyMember(id, request); },
        [&] {
            if (!curve_)
                return Node::accessMember(request);
            return PolyCurve::members.accessMember(
                request,
                [&](std::int32_t id) {
                    // The curve does the work for reads and writes alike, but only an assignment
                    // has to be passed on to the derived nodes.
                    curve_->accessCurveMember(id, request);
                    if (request.mode == MemberAccess::assignment)
                        propagateToDerivatives();
                    return true;
                },
                [&] { return Node::accessMember(request); });
        });
}

bool NwPolyNode::accessPolyMember(std::int32_t id, MemberAccess& request) {
    TransientObject& result = *request.result;
    const bool write = request.mode == MemberAccess::assignment;
    if (id == NwPolyNodeMember::curveActive) {
        if (!write) {
            result.setBoolean(curve_ != nullptr);
            request.ownership = ownCurveActive_ ? 1 : 0;
            return true;
        }
        setCurveActive(request.assigned->getBoolean());
        return true;
    }
    // Every id other than curveActive is treated as the width, so a further member needs its own
    // branch above this line.
    if (!write) {
        result.setLength(width_);
        request.ownership = ownWidth_ ? 1 : 0;
        return true;
    }
    std::uint32_t message = 0;
    // A refused width still returns true, because the member was recognised; the refusal travels
    // as an error in the result, with a general message when the check left none.
    if (!takeWidth(request.assigned->numericValue(), message))
        result.setErrorIdObject(message ? message : widthRefusedMessage, this);
    return true;
}

// Asks the element first, then lets setWidth validate and store, so a refusal from either leaves
// width_ as it was. A negative or NaN width skips the element's check and is turned down by
// setWidth. The element and the curve are told only after the value is stored.
bool NwPolyNode::takeWidth(double width, std::uint32_t& message) {
    const double before = width_;
    // The units on the station's element may keep the width from changing.
    const MatCarrier* carrier = MatCarrier::carrierOf(this);
    ProdElement* element = carrier ? carrier->getElement() : nullptr;
    if ((element && width >= 0 && !element->widthFits(width, message)) || !setWidth(width, message))
        return false;
    if (element)
        element->applyWidth(width_);
    if (std::fabs(width_ - before) >= CurveMath::tolerance)
        applyDrawWidth(width_);
    propagateToDerivatives();
    return true;
}

void NwPolyNode::applyDrawWidth(double width) {
    if (!curve_ || !curve_->hasSwitch(PolyCurve::transferLengthToObject))
        return;
    // A width of 2 at a frame scale of 0.05 makes 40 pixels. A result of 0 or less keeps the old
    // curve width, and a large one is capped at 32767 to fit the 16-bit value.
    const std::int32_t pixels = CurveMath::roundToPixel(width / curve_->frameScale());
    if (pixels > 0)
        curve_->setCurveWidth(std::int16_t(std::min<std::int32_t>(pixels, INT16_MAX)));
    curve_->setLocal(PolyCurve::localCurveWidth, true);
    propagateToDerivatives();
    if (Vantrix3dAPI* engine = Vantrix3dAPI::installed(); engine && engine->has3DObject(this))
        notify3DEngineOfWidth(*engine, width);
}

void NwPolyNode::notify3DEngineOfWidth(Vantrix3dAPI& engine, double width) {
    if (ownWidth_)
        engine.setWidth(this, width, true);
    else
        engine.inheritWidth(this);
}

void NwPolyNode::notify3DEngine() {
    Vantrix3dAPI* engine = Vantrix3dAPI::installed();
    if (!engine || !curve_ || !engine->has3DObject(this))
        return;
    // Each aspect is reported separately: own values are sent, while for followed ones the engine
    // is told to inherit. The rotation centre is sent explicitly even when the curve is inherited.
    if (curve_->isLocal(PolyCurve::localSegments)) {
        curve_->notify3DEngine();
    } else {
        engine->inheritPolycurve(this);
        engine->setRotationCenter(this, rotationCenter());
    }
    notify3DEngineOfWidth(*engine, width_);
    if (curve_->isLocal(PolyCurve::localBaseHeight))
        engine->setBaseHeight(this, curve_->baseHeight(), true);
    else
        engine->inheritBaseHeight(this);
}

void NwPolyNode::becomeIndependent() {
    Node::becomeIndependent();
    ownWidth_ = ownCurveActive_ = true;
    if (!curve_)
        return;
    // Has to precede raising all the flags: afterwards the segments would already count as local
    // and this call would be skipped. The call is made for its effect, so the returned reference
    // is ignored.
    if (!curve_->isLocal(PolyCurve::localSegments) && curve_->segments())
        curve_->ownSegments();
    curve_->setAllLocalFlags(true);
}

void NwPolyNode::inheritCurveFrom(const NwPolyNode* origin) {
    curve_->inheritFrom(origin && origin->curve_ ? origin->curve_.get() : nullptr);
}

void NwPolyNode::setSegments(const PolycurveData& segments) {
    if (!curve_)
        return;
    // Marks the old outline for repainting; the second call marks the new one. The propagation
    // between them recomputes the display points, without which both calls would cover the old
    // area.
    invalidateCurveArea();
    curve_->ownSegments() = segments;
    propagateToDerivatives();
    invalidateCurveArea();
    curve_->notify3DEngine();
}

// Does nothing without a curve, so callers need not test for one.
void NwPolyNode::updateCurveGeometry() {
    if (!curve_)
        return;
    curve_->displayPointsFromSegments();
    curve_->recomputeHeadings();
    curve_->updateAnimationStep();
}

// Answers no while a model is loading, even with the switch on, so no curve length is pushed onto
// objects during that time.
bool NwPolyNode::transfersCurveLength() const {
    return curve_ && curve_->hasSwitch(PolyCurve::transferLengthToObject) &&
           Palete::modelState() != Palete::modelLoading;
}

void NwPolyNode::executeCommand(ObjCommand& command) {
    if (command.kind == editSegmentsCommand && curve_ && curve_->segments()) {
        // Kind 0 marks the command as handled for whoever passed it in, whether or not any dialogs
        // are installed.
        command.kind = 0;
        if (GraphicDialogs* dialogs = GraphicDialogs::installed())
            dialogs->openCurveSegments(std::make_unique<NodeSegmentsOwner>(*this));
        return;
    }
    // The drawing may end with this node destroyed: its link tells whether it is still there.
    ObjLink* self = getObjLink();
    if (curve_)
        curve_->editInteractively(command);
    // The link is asked before it is given up. From here on no member may be touched unless
    // stillThere is true, since curve_ may be gone together with the node.
    const bool stillThere = self->getOLObject() != nullptr;
    self->forgetIt();
    // A command the drawing took is done; the record is the caller's.
    if (stillThere && command.kind != 0)
        Node::executeCommand(command);
}

// Each derived node gets the new curve before its own propagation, within the node's, passes it
// on: a node further down takes the curve of its origin as it is now.
void NwPolyNode::propagateToDerivatives() {
    // Comes first because the derived curves below inherit from this one and should find it up to
    // date.
    updateCurveGeometry();
    if (transfersCurveLength())
        curve_->applyLengthToObject();
    for (std::int32_t i = 0; i < derivativeCount(); ++i) {
        auto* derived = dynamic_cast<NwPolyNode*>(derivativeAt(i));
        if (!derived)
            continue;
        // A derived node that holds its own switch keeps its present state, so its curve survives
        // even when this node has lost its own and inheritFrom receives null. A node without its
        // own switch gains or loses the curve together with this one.
        const bool wantsCurve = derived->ownCurveActive_ ? bool(derived->curve_) : bool(curve_);
        if (!wantsCurve)
            derived->curve_.reset();
        else if (derived->curve_)
            derived->curve_->inheritFrom(curve_.get());
        else
            derived->curve_ = std::make_unique<PolyCurve>(derived, curve_.get(), modeDerive);
        if (!derived->ownWidth_)
            derived->width_ = width_;
        derived->updateCurveGeometry();
        if (derived->transfersCurveLength())
            derived->curve_->applyLengthToObject();
    }
    Node::propagateToDerivatives();
}

void NwPolyNode::updateDisplay(const DrawRecord& record) {
    if (!curve_ || !record.dc) {
        Node::updateDisplay(record);
        return;
    }
    // The kernel tells no view of a station's state changes, so the outline is brought up to
    // the state whenever the curve is drawn.
    updateOutlineColor();
    curve_->draw(*record.dc, {positionX(), positionY()},
                 {record.clip.x, record.clip.y, record.clip.width, record.clip.height},
                 hasFlag(flagSelected));
    // The order is the stacking: units are drawn over the curve, and the label over both.
    if (Palete::unitAnimation())
        refreshUnitAnimation(record);
    drawLabel(record);
}

void NwPolyNode::invalidateCurveArea() {
    // A node outside a Network, or in one without a window record, has nothing on view to repaint.
    auto* frame = dynamic_cast<Network*>(location());
    if (!frame || !frame->windowRecord())
        return;
    if (const std::optional<Rect> area = getIconRect(true))
        frame->addToUpdateRect(static_cast<std::int16_t>(area->left),
                               static_cast<std::int16_t>(area->top),
                               static_cast<std::int16_t>(area->right - area->left),
                               static_cast<std::int16_t>(area->bottom - area->top));
}

void NwPolyNode::refreshUnitAnimation(const DrawRecord& record) {
    const MatCarrier* station = MatCarrier::carrierOf(this);
    if (const ProdElement* place = station ? station->elementAt(1, 1) : nullptr)
        drawUnitsOnCurve(*place, 0, record);
}

void NwPolyNode::drawUnitsOnCurve(const ProdElement& place, std::int32_t lane,
                                  const DrawRecord& record) {
    // Runs from the last place to the first, so three units are drawn as 2, 1, 0 and the first
    // lies on top. Empty places are skipped.
    for (int i = place.unitCount(); i-- > 0;) {
        MatToken* unit = place.unitAt(i);
        if (!unit)
            continue;
        const double along = place.animationPosition(*unit);
        const PolyCurve::Position at = curve_->animationPosition(lane, along);
        DrawRecord unitRecord = record;
        // Curve positions are relative to the node's anchor, so the anchor is added to place the
        // unit in the frame.
        unitRecord.unitX = positionX() + std::int32_t(at.x);
        unitRecord.unitY = positionY() + std::int32_t(at.y);
        unit->updateDisplay(unitRecord);
    }
}

void NwPolyNode::drawLabel(const DrawRecord& record) {
    const PolyCurvePointArray& points = curve_->points();
    if (points.size() < 2)
        return;
    // The texts stand clear of the pen at the first point, and of the band where it starts
    // across the view; they run away from the curve.
    const double heading = std::fabs(startHeading());
    std::int32_t offset = std::max<std::int32_t>(curve_->penWidth() + 1, 1);
    // True for a start within 45 degrees of level, in either direction. With a pen width of 1, a
    // curve width of 20 and heading 0, the offset is 2 plus 10, so the texts start 12 pixels from
    // the first point in y.
    if (std::min(heading, CurveMath::pi - heading) <= CurveMath::pi / 4)
        offset += curve_->curveWidth() / 2;
    drawTexts(record, positionX() + CurveMath::roundToPixel(points[0].coord.x),
              positionY() + CurveMath::roundToPixel(points[0].coord.y) + offset, true,
              heading > CurveMath::pi / 2);
}

NwObj* NwPolyNode::hitTest(std::int32_t x, std::int32_t y) {
    if (!curve_)
        return Node::hitTest(x, y);
    // With a curve only the curve itself counts; Node's own test is not consulted.
    return curve_->hitTest(x, y) ? this : nullptr;
}

std::optional<NwObj::Rect> NwPolyNode::getIconRect(bool scaled) const {
    if (!curve_ || curve_->drawnPoints().size() < 2)
        return Node::getIconRect(scaled);
    const PolyCurve::Clip box = curve_->boundingBox();
    // A negative pen width must not shrink the box, hence the 0. With a box at x 10 of width 5 and
    // a margin of 3, the rectangle runs from 7 to 19, the last 1 making the right edge exclusive.
    const std::int32_t margin = std::max<std::int32_t>(curve_->penWidth(), 0) + iconRectMargin;
    return Rect{box.x - margin, box.y - margin, box.x + box.width + margin + 1,
                box.y + box.height + margin + 1};
}

bool NwPolyNode::setWidth(double width, std::uint32_t& message) {
    // Written as a negated comparison because NaN fails every comparison and would slip past a
    // test for width below 0.
    if (!(width >= 0) || !std::isfinite(width)) {
        message = CommonMessages::negativeValue;
        return false;
    }
    width_ = width;
    ownWidth_ = true;
    // Reaches the direct derivatives only; takeWidth runs propagateToDerivatives afterwards, which
    // carries the value further down.
    for (std::int32_t i = 0; i < derivativeCount(); ++i)
        if (auto* derived = dynamic_cast<NwPolyNode*>(derivativeAt(i));
            derived && !derived->ownWidth_)
            derived->width_ = width;
    return true;
}

double NwPolyNode::lineLength() const {
    const MatCarrier* carrier = MatCarrier::carrierOf(this);
    const ProdElement* element = carrier ? carrier->getElement() : nullptr;
    return element ? element->length() : 0;
}

int NwPolyNode::animationStepCount() const {
    if (curve_)
        return curve_->animationStep();
    const NwObj* frame = location();
    const double scale = frame && frame->isKindOf(Network::Class())
                             ? static_cast<const Network*>(frame)->scaleFactor()
                             : Network::defaultScaleFactor;
    // A line of length 10 at scale 0.05 has 200 steps; a scale that is not positive gives 0. The
    // limit below is needed because converting a double beyond the int range is undefined.
    const double steps = scale > 0 ? std::round(lineLength() / scale) : 0;
    // A line too long for the count has more positions than any view can show.
    return steps < std::numeric_limits<int>::max() ? static_cast<int>(steps)
                                                   : std::numeric_limits<int>::max();
}

MatCarrier* NwPolyNode::acceptUnitAt(MatToken& unit, std::int32_t x, std::int32_t y) {
    MatCarrier* carrier = MatCarrier::carrierOf(this);
    if (!carrier)
        return nullptr;
    // A node without a curve passes -1, which cannot be mistaken for a length along a curve. The
    // caller gets the carrier only if the move succeeded.
    const double position = curve_ ? curve_->nearestPoint(x, y).length : -1;
    const char* error = nullptr;
    return unit.moveByMethod(MatToken::transferByInsert, this, position, getEventCtl(), error)
               ? carrier
               : nullptr;
}

void NwPolyNode::takeOverFrom(const NwObj& old) {
    const auto* other = dynamic_cast<const NwPolyNode*>(&old);
    if (!other)
        return;
    if (other->curve_ && !curve_)
        activateCurve();
    else if (!other->curve_)
        curve_.reset();
    // The branches above have matched this node to the other one, so a curve here means the other
    // node has one too and can be dereferenced.
    if (curve_)
        curve_->takeHeldAttributes(*other->curve_);
    propagateToDerivatives();
}

std::optional<NwObj::Pair> NwPolyNode::connectorPoint(int end) const {
    if (!curve_ || curve_->points().empty())
        return std::nullopt;
    const PolyCurvePointArray& points = curve_->points();
    // End 1 is the first point and any other number the last. The result is relative to the
    // anchor; connectorPosition adds the node's position.
    const DCoordinate3d& at = (end == 1 ? points[0] : points[points.size() - 1]).coord;
    return Pair{CurveMath::roundToPixel(at.x), CurveMath::roundToPixel(at.y)};
}

std::optional<NwObj::Pair> NwPolyNode::connectorPosition(int end) const {
    const std::optional<Pair> point = connectorPoint(end);
    if (!point)
        return std::nullopt;
    return Pair{positionX() + point->first, positionY() + point->second};
}

std::optional<NwObj::Pair> NwPolyNode::endPosition(int end) const {
    if (!curve_)
        return Node::endPosition(end);
    // A curve without segments has no ends to offer, whatever display points it may still hold.
    if (!curve_->segments() || curve_->segments()->count() == 0)
        return std::nullopt;
    return connectorPosition(end);
}

void NwPolyNode::setCurveActive(bool active) {
    // Raised before the early return: assigning the state the node already has still detaches it
    // from its class's switch.
    ownCurveActive_ = true;
    if (active == bool(curve_))
        return;
    if (active)
        activateCurve();
    else
        curve_.reset();
    propagateToDerivatives();
}

void NwPolyNode::activateCurve() {
    curve_ = std::make_unique<PolyCurve>(this, classCurve(), modeDerive);
    updateCurveGeometry();
}

const PolyCurve* NwPolyNode::classCurve() const {
    const NwPolyNode* origin = polyOrigin(*this);
    return origin ? origin->curve_.get() : nullptr;
}

// Takes over the class's angle at once and clears the local mark, without which the node would go
// on treating the angle as its own. Nothing happens unless both this node and its class have a
// curve.
void NwPolyNode::inheritRotation() {
    const PolyCurve* fromClass = classCurve();
    if (!curve_ || !fromClass)
        return;
    curve_->setObjectAngle(fromClass->objectAngle());
    curve_->setLocal(PolyCurve::localObjectAngle, false);
    propagateToDerivatives();
}

void NwPolyNode::inheritMirroring() {
    const PolyCurve* fromClass = classCurve();
    if (!curve_ || !fromClass)
        return;
    curve_->setSwitch(PolyCurve::objectMirrored, fromClass->hasSwitch(PolyCurve::objectMirrored));
    curve_->setLocal(PolyCurve::localObjectMirrored, false);
    propagateToDerivatives();
}

void NwPolyNode::moveAnchor(double dx, double dy) {
    setPosition(positionX() + CurveMath::roundToPixel(dx),
                positionY() + CurveMath::roundToPixel(dy), false, true);
    auto* frame = dynamic_cast<Network*>(location());
    if (frame && coordinateX() != unsetCoordinate) {
        const double scale = frame->scaleFactor();
        // Gets the unrounded shift, unlike the pixel position. Y is subtracted because the
        // coordinates run against the view's y: at scale 0.05, a shift of (20,10) adds 1 to x and
        // takes 0.5 from y.
        setCoordinates(coordinateX() + scale * dx, coordinateY() - scale * dy, coordinateZ());
    }
    for (std::int32_t i = 0; i < derivativeCount(); ++i) {
        auto* derived = dynamic_cast<NwPolyNode*>(derivativeAt(i));
        // Nodes that follow these segments have to shift by the same amount, and the call repeats
        // for their own derivatives. A node with local segments stays put, and so does everything
        // derived from it.
        if (derived && derived->curve_ && !derived->curve_->isLocal(PolyCurve::localSegments))
            derived->moveAnchor(dx, dy);
    }
}

void NwPolyNode::updateOutlineColor() {
    if (!curve_)
        return;
    std::uint32_t color = curve_->penColor();
    if (const MatCarrier* carrier = MatCarrier::carrierOf(this)) {
        // Paused wins over blocked when both hold; in neither state the curve's own pen colour
        // returns.
        if (carrier->isPaused())
            color = pausedOutlineColor;
        else if (carrier->isBlockedByUnits())
            color = blockedOutlineColor;
    }
    curve_->setOutlineColor(color);
}

void NwPolyNode::turnBy(double angle, bool swap) {
    if (!curve_)
        return;
    curve_->buildTurnedPoints(angle);
    if (swap)
        curve_->swapMovedEnds();
}

double NwPolyNode::startHeading() const {
    if (!curve_ || curve_->points().empty())
        return 0;
    const double heading = curve_->points()[0].heading;
    // Minus pi and pi are the same direction; reporting only pi spares callers a second case.
    return heading == -CurveMath::pi ? CurveMath::pi : heading;
}

DCoordinate3d NwPolyNode::rotationCenter() const {
    if (!curve_ || curve_->points().empty())
        return {};
    return curve_->points()[0].coord;
}

std::uint32_t NwPolyNode::fillColor() const {
    return curve_ ? curve_->color() : 0;
}

// Writes only what the node holds itself. Values it follows are left out, and afterLoad restores
// them from the class.
void NwPolyNode::writePolyKeys(ObjFileWriter& writer) const {
    if (ownCurveActive_) {
        writer.writeKeyword("pn_used");
        writer.writeBool(curve_ != nullptr);
    }
    if (curve_ && curve_->hasAnyLocal()) {
        writer.beginBlock("pn_poly_curve");
        curve_->writeTo(writer);
        writer.endBlock();
    }
    if (ownWidth_) {
        writer.writeKeyword("width");
        writer.writeSpacedDouble(width_);
    }
}

// False means the keyword is not one of these and has not been consumed, so the caller can still
// offer it elsewhere.
bool NwPolyNode::readPolyKey(ObjFileReader& reader, const char* keyword) {
    // Both curve keywords go through this, so they may come in either order: the first creates the
    // curve and the second finds it.
    const auto emptyCurve = [&] {
        if (!curve_)
            curve_ = std::make_unique<PolyCurve>(this, nullptr, modeCopy);
    };
    if (std::strcmp(keyword, "pn_poly_curve") == 0) {
        reader.consumeKeyword();
        emptyCurve();
        curve_->readFrom(reader);
        return true;
    }
    if (std::strcmp(keyword, "pn_used") == 0) {
        reader.consumeKeyword();
        ownCurveActive_ = true;
        if (reader.readBool())
            emptyCurve();
        return true;
    }
    if (std::strcmp(keyword, "width") != 0)
        return false;
    reader.consumeKeyword();
    const double width = reader.readDouble();
    // A negative or non-finite number is consumed but not stored, so width_ and its flag stay as
    // they were and reading continues behind it.
    if (width >= 0 && std::isfinite(width)) {
        width_ = width;
        ownWidth_ = true;
    }
    return true;
}
