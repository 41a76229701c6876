/*
 * Holds the visual paths and edges of a spec and decides when the editing of a path begins and
 * ends. The create methods first remove an older path for the same purpose, then registerPath
 * gives the new one its handles; removeAt ends editing before it erases. Moved handles come in
 * through handleMoved and are written at once or gathered for flushDeferredMoves, while attribute
 * changes go back to the handles through attributeChanged. Removing a path can lead back into this
 * list, so removal loops run backwards and check the count again. The polycurve methods work on
 * current_, which does not own its path.
 */
#include "Korvant3D/animation/VisualAttributesList.h"

#include "Korvant3D/animation/PathTool.h"
#include "Korvant3D/animation/PolycurveEditingState.h"
#include "Korvant3D/animation/VisualAnimationPath.h"
#include "Korvant3D/animation/VisualAnimationPolycurve.h"
#include "Korvant3D/animation/VisualAnimationSpline.h"
#include "Korvant3D/animation/VisualAttributes.h"
#include "Korvant3D/animation/VisualCrossing.h"
#include "Korvant3D/animation/VisualExtrusionPolycurve.h"
#include "Korvant3D/animation/VisualMUAnimationArea.h"
#include "Korvant3D/animation/VisualPath.h"
#include "Korvant3D/animation/VisualRobotArmAnimation.h"
#include "Korvant3D/model/Attr.h"
#include "Korvant3D/model/AttrIndexedAnimations.h"
#include "Korvant3D/model/AttrObjectNamePairIndexedAnimations.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/SpecInterface.h"
#include "Korvant3D/objects/CrossingObject.h"
#include "Korvant3D/objects/ExtrusionObject.h"
#include "Korvant3D/objects/VisualEdge.h"
#include "Korvant3D/scene/InteractionExtend.h"
#include "Korvant3D/scene/OptView.h"
#include "Korvant3D/scene/OptViewList.h"
#include "Korvant3D/scene/PrimitiveMeshes.h"
#include "KorvantCore/graphics/PolyCurveDefaultsSettings.h"
#include "KorvantCore/graphics/PolyCurveDefaultsWindow.h"
#include "KorvantCore/graphics/PolycurveData.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <numbers>
#include <string>

namespace {

bool sameNameIgnoringCase(const std::string& a, const char* b) {
    const std::string other = b ? b : "";
    // The sizes are compared first because std::equal reads as many characters from the second
    // name as the first one has. A null name counts as empty, just as a path stores it.
    return a.size() == other.size() &&
           std::equal(a.begin(), a.end(), other.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Handles from the last to the first, then the line object, take their placement.
void placePathObjects(const VisualPath& path) {
    for (int i = path.handleCount() - 1; i >= 0; --i)
        if (GraphObject* handle = path.handle(i))
            handle->updateTransformation();
    if (GraphObject* line = path.lineObject())
        line->updateTransformation();
}

void selectHandles(const VisualPath& path) {
    OptView* view = OptViewList::currentView();
    if (!view)
        return;
    std::vector<GraphObject*> handles;
    for (int i = 0; i < path.handleCount(); ++i)
        if (GraphObject* handle = path.handle(i))
            handles.push_back(handle);
    view->selectObjects(handles, false);
}

} // namespace

VisualAttributesList::VisualAttributesList() = default;

VisualAttributesList::~VisualAttributesList() {
    current_ = nullptr;
    // The paths go without ending editing: the objects they edit go with the engine.
    while (!paths_.empty())
        paths_.pop_back();
}

// Null when there is no current spec, so callers have to check the result.
VisualAttributesList* VisualAttributesList::current() {
    return currentSpec ? currentSpec->visualPaths.get() : nullptr;
}

VisualPath* VisualAttributesList::at(int index) const {
    return index >= 0 && index < count() ? paths_[static_cast<std::size_t>(index)].get() : nullptr;
}

// The offsets have to agree with the kinds of the path classes: the own animation's base 1 gives 8
// for its spline, which is selfSpline, and 11 for its polycurve. An unknown list or shape gives 0,
// and createAnimationPath then makes nothing.
int VisualAttributesList::animationPathKind(int listKind, int shape) {
    int base = 0;
    switch (listKind) {
    case muAnimations:
        base = VisualAnimationPath::muLines;
        break;
    case selfAnimations:
        base = VisualAnimationPath::selfLines;
        break;
    case cameraAnimations:
        base = VisualAnimationPath::cameraLines;
        break;
    default:
        return 0;
    }
    switch (shape) {
    case lines:
        return base;
    case polycurve:
        return base + 10;
    case spline:
        return base + 7;
    default:
        return 0;
    }
}

VisualAttributes*
VisualAttributesList::createAnimationPath(int listKind, int shape, const char* name,
                                          GraphObject* prototype, std::uint32_t colour,
                                          AttrIndexedAnimations* attribute, bool select) {
    const int kind = animationPathKind(listKind, shape);
    if (kind == 0 || !attribute || !attribute->owner())
        return nullptr;
    // The old path goes before the new one is constructed. Its removal ends editing and may make
    // the attribute inherited again, and the new path's constructor has to see that state to save
    // its own copy.
    removeFor(attribute->owner(), kind, name);
    std::unique_ptr<VisualAttributes> made;
    if (shape == spline)
        made = std::make_unique<VisualAnimationSpline>(kind, colour, name, attribute);
    else if (shape == polycurve)
        made = std::make_unique<VisualAnimationPolycurve>(kind, colour, name, attribute);
    else
        made = std::make_unique<VisualAnimationPath>(kind, colour, name, attribute);
    return registerPath(std::move(made), prototype, select);
}

VisualAttributes* VisualAttributesList::registerPath(std::unique_ptr<VisualAttributes> made,
                                                     GraphObject* prototype, bool select) {
    VisualAttributes* path = made.get();
    // The path is current while its handles are made but joins the list only afterwards. Until
    // then attributeChanged does not find it, so placing the handles cannot start a resync of an
    // unfinished path.
    current_ = path;
    path->createHandles(prototype);
    paths_.push_back(std::move(made));
    // The handles are copies, so the prototype itself is no longer needed. It is deleted here, and
    // callers must not use it after this call.
    if (prototype)
        prototype->deleteObject();
    placePathObjects(*path);
    if (select)
        selectHandles(*path);
    return path;
}

VisualAttributes* VisualAttributesList::createRobotArmAnimation(
    const char* from, const char* to, AttrObjectNamePairIndexedAnimations* attribute, bool select) {
    GraphObject* robot = attribute ? attribute->owner() : nullptr;
    if (!robot)
        return nullptr;
    const std::string name = VisualRobotArmAnimation::pathName(from, to);
    PathTool* prototype = PathTool::createPathTool(robot, createPointerCone().get(), name.c_str());
    removeFor(robot, VisualRobotArmAnimation::pathKind, name.c_str());
    return registerPath(std::make_unique<VisualRobotArmAnimation>(from, to, attribute), prototype,
                        select);
}

VisualAttributes* VisualAttributesList::createMUAnimationArea(GraphObject* object, bool select) {
    auto* attribute = object ? dynamic_cast<Attr<MUAnimationArea>*>(
                                   object->attribute(GraphObject::muAniAreaAttribute))
                             : nullptr;
    // An object without the attribute, or with one of another type, ends the call before an
    // existing path is touched.
    if (!attribute)
        return nullptr;
    removeFor(object, VisualMUAnimationArea::pathKind, VisualMUAnimationArea::pathName);
    PathTool* prototype = PathTool::createPathTool(object, createDirectionMarker().get(), nullptr);
    return registerPath(std::make_unique<VisualMUAnimationArea>(attribute), prototype, select);
}

void VisualAttributesList::removeAt(int index) {
    // The index is not checked here; callers pass one that is in range. Once endEditing has run,
    // this pointer serves only as an address to look for, since the path may be gone by then.
    VisualPath* path = paths_[static_cast<std::size_t>(index)].get();
    if (current_ == path)
        current_ = nullptr;
    // Only paths over an attribute have editing to end; others are simply erased.
    if (auto* edited = dynamic_cast<VisualAttributes*>(path))
        edited->endEditing();
    // Ending the edit may have announced a change that removed paths already.
    auto found = std::find_if(paths_.begin(), paths_.end(),
                              [path](const auto& entry) { return entry.get() == path; });
    if (found != paths_.end())
        paths_.erase(found);
}

// False for a path that is not in the list.
bool VisualAttributesList::remove(VisualPath* path) {
    if (current_ == path)
        current_ = nullptr;
    for (int i = count() - 1; i >= 0; --i)
        if (paths_[static_cast<std::size_t>(i)].get() == path) {
            removeAt(i);
            return true;
        }
    return false;
}

bool VisualAttributesList::removeContaining(const GraphObject* handle) {
    // Later paths are looked at first, and the search stops at the first one that has the handle,
    // so one call removes at most one path.
    for (int i = count() - 1; i >= 0; --i)
        if (paths_[static_cast<std::size_t>(i)]->handleIndex(handle) >= 0)
            return remove(paths_[static_cast<std::size_t>(i)].get());
    return false;
}

template <class Test> bool VisualAttributesList::removeMatching(const Test& test) {
    bool removed = false;
    // The next index is capped by what is left of the list. If removing index 4 of five paths
    // takes three others along, one path remains and the loop goes on at min(3, 0) = 0 instead of
    // reading past the end.
    for (int i = count() - 1; i >= 0; i = std::min(i - 1, count() - 1)) {
        auto* path = dynamic_cast<VisualAttributes*>(paths_[static_cast<std::size_t>(i)].get());
        if (path && test(*path)) {
            removeAt(i);
            removed = true;
        }
    }
    return removed;
}

// Matches whatever the path's name is. The overload with a name leaves the other animations of the
// same kind on the object standing.
bool VisualAttributesList::removeFor(const GraphObject* target, int kind) {
    return removeMatching([&](const VisualAttributes& path) {
        return path.getTarget() == target && path.kind() == kind;
    });
}

bool VisualAttributesList::removeFor(const GraphObject* target, int kind, const char* name) {
    return removeMatching([&](const VisualAttributes& path) {
        return path.getTarget() == target && path.kind() == kind &&
               sameNameIgnoringCase(path.name(), name);
    });
}

template <class Test> bool VisualAttributesList::dropEdges(const Test& test) {
    // An edge deletes its drawing as it goes, which reaches this registry again: the edges go
    // once the list is whole without them.
    std::vector<std::unique_ptr<VisualEdge>> gone;
    for (std::unique_ptr<VisualEdge>& edge : edges_)
        if (test(*edge))
            gone.push_back(std::move(edge));
    // Moving from a unique_ptr leaves it null, so this erases just the edges taken above and keeps
    // the order of the rest. The taken edges are deleted when the function returns and gone is
    // destroyed.
    std::erase(edges_, nullptr);
    return !gone.empty();
}

void VisualAttributesList::removeAllFor(const GraphObject* object) {
    removeMatching([&](const VisualAttributes& path) { return path.getTarget() == object; });
    // An edge goes when either of its ends is the object, not only when it starts there.
    dropEdges([object](const VisualEdge& edge) {
        return edge.fromEnd().object() == object || edge.toEnd().object() == object;
    });
}

VisualEdge* VisualAttributesList::appendEdge(std::unique_ptr<VisualEdge> edge) {
    return edges_.emplace_back(std::move(edge)).get();
}

bool VisualAttributesList::removeEdge(const VisualEdge* edge) {
    return dropEdges([edge](const VisualEdge& held) { return &held == edge; });
}

VisualEdge* VisualAttributesList::edgeEndingAt(const GraphObject* object) const {
    // Searched from the back, so among several edges ending at the object the one appended last is
    // returned.
    for (auto edge = edges_.rbegin(); edge != edges_.rend(); ++edge)
        if ((*edge)->toEnd().object() == object)
            return edge->get();
    return nullptr;
}

// Compares the parent of the handles, not the target, and erases without calling endEditing,
// unlike remove and removeFor. The path passed as keep stays even when it matches.
void VisualAttributesList::removeByLineTarget(const GraphObject* object, const VisualPath* keep) {
    for (int i = count() - 1; i >= 0; i = std::min(i - 1, count() - 1))
        if (paths_[static_cast<std::size_t>(i)]->getHandleParent() == object &&
            paths_[static_cast<std::size_t>(i)].get() != keep) {
            // current_ is reset before the erase deletes the path, or it would be left pointing at
            // a deleted object.
            if (current_ == paths_[static_cast<std::size_t>(i)].get())
                current_ = nullptr;
            paths_.erase(paths_.begin() + i);
        }
}

// All edges go, but only those paths that report themselves as transient. current_ is reset even
// when its path stays in the list.
void VisualAttributesList::clear() {
    current_ = nullptr;
    dropEdges([](const VisualEdge&) { return true; });
    for (int i = count() - 1; i >= 0; i = std::min(i - 1, count() - 1))
        if (paths_[static_cast<std::size_t>(i)]->isTransient())
            paths_.erase(paths_.begin() + i);
}

// When an object has several paths, the one registered last is returned; paths that edit no
// attribute are passed over.
VisualAttributes* VisualAttributesList::findFor(const GraphObject* target) const {
    for (int i = count() - 1; i >= 0; --i)
        if (auto* path = dynamic_cast<VisualAttributes*>(paths_[static_cast<std::size_t>(i)].get());
            path && path->getTarget() == target)
            return path;
    return nullptr;
}

bool VisualAttributesList::handleMoved(VisualAttributes& path, GraphObject* handle) {
    if (!deferred_)
        return path.handlesMoved(std::array<GraphObject*, 1>{handle});
    // While moves are deferred, each path and each handle is noted once, however often it moves.
    // Which handle belongs to which path is not kept: the flush offers all the objects to every
    // noted path, and handlesMoved picks out its own. The false returned here means that nothing
    // has been written yet.
    if (std::find(pendingPaths_.begin(), pendingPaths_.end(), &path) == pendingPaths_.end())
        pendingPaths_.push_back(&path);
    if (std::find(pendingObjects_.begin(), pendingObjects_.end(), handle) == pendingObjects_.end())
        pendingObjects_.push_back(handle);
    return false;
}

void VisualAttributesList::flushDeferredMoves() {
    // Both lists are emptied before any path runs, so a move reported during the flush cannot
    // change the vectors that are being walked.
    const std::vector<VisualAttributes*> paths = std::exchange(pendingPaths_, {});
    const std::vector<GraphObject*> objects = std::exchange(pendingObjects_, {});
    const auto registered = [this](const VisualAttributes* path) {
        return std::any_of(paths_.begin(), paths_.end(),
                           [path](const auto& entry) { return entry.get() == path; });
    };
    for (VisualAttributes* path : paths)
        if (registered(path)) {
            const VisualAttributes::WritingHandle writing(*path);
            path->handlesMoved(objects);
        }
    // deferred_ stays set through all the writes, which makes attributeChanged return at once. If
    // it were cleared earlier, the first write could move handles back to their old points before
    // their new positions had been read. Each path is then resynced once.
    deferred_ = false;
    for (VisualAttributes* path : paths)
        if (registered(path))
            path->resyncPositions();
}

void VisualAttributesList::attributeChanged(const Attribute& attribute) {
    if (deferred_)
        return;
    // A path that is moving its own handles is left out, while other paths over the same attribute
    // still follow the change.
    for (int i = count() - 1; i >= 0; i = std::min(i - 1, count() - 1))
        if (auto* path = dynamic_cast<VisualAttributes*>(paths_[static_cast<std::size_t>(i)].get());
            path && path->getAttribute() == &attribute && !path->writingHandle()) {
            path->resyncPositions();
            path->resyncOrientations();
        }
}

PolycurvePath* VisualAttributesList::currentPolycurve() const {
    // Null both without a current path and for one that is no polycurve.
    return dynamic_cast<PolycurvePath*>(current_);
}

VisualAttributes* VisualAttributesList::createCrossing(CrossingObject& crossing) {
    removeFor(&crossing, VisualCrossing::pathKind);
    PathTool* prototype =
        PathTool::createPathTool(&crossing, createDirectionMarker().get(), nullptr);
    return registerPath(std::make_unique<VisualCrossing>(crossing), prototype, false);
}

VisualAttributes* VisualAttributesList::createExtrusionPolycurve(ExtrusionObject& extrusion) {
    removeFor(&extrusion, VisualExtrusionPolycurve::profileKind);
    PathTool* prototype =
        PathTool::createPathTool(&extrusion, createDirectionMarker().get(), nullptr);
    return registerPath(std::make_unique<VisualExtrusionPolycurve>(extrusion), prototype, false);
}

bool VisualAttributesList::startPolycurveTool(GraphObject* object, int mode) {
    PolycurvePath* polycurve = currentPolycurve();
    OptView* view = OptViewList::currentView();
    if (!polycurve || !object || !view)
        return false;
    VisualAttributes& path = polycurve->visualPath();
    // An object's own animation moves the object itself: its pointer shows no shape.
    const bool own = path.kind() == VisualAnimationPolycurve::selfPolycurve;
    PathTool* tool =
        PathTool::createPathTool(object, own ? nullptr : createDirectionMarker().get(), nullptr);
    if (!own)
        tool->setVisualPath(&path);
    // Without a handle parent the tool is placed under the given object.
    GraphObject* parent = path.getHandleParent();
    GraphObject::setParentAndName(parent ? parent : object, tool, "PolycurveTool");
    // The editing state is shared between drawings, so each one has to start in line mode,
    // whatever the last one left behind.
    PolycurveEditingState::current().state = PolycurveEditingState::line;
    view->startPathCreation(std::make_unique<InteractionExtend>(tool, mode));
    return true;
}

void VisualAttributesList::endPolycurveTool(OptView* view) {
    // popIf tells whether the drawing interaction was still there, so a second call does not leave
    // path creation again. The view may be null; the path is then still tidied up.
    if (view && view->interactions().popIf(InteractionExtend::myClass, false)) {
        view->leavePathCreation();
        view->requestRedraw();
    }
    if (PolycurvePath* polycurve = currentPolycurve()) {
        polycurve->stopShowingPointer();
        // The profile stays with the extrusion; its editing path goes.
        if (polycurve->isProfile()) {
            // This deletes the path, so neither polycurve nor a reference to its visual path may
            // be used afterwards.
            remove(&polycurve->visualPath());
            current_ = nullptr;
        }
    }
    PolyCurveDefaultsWindow::closeAfterDrawing();
}

void VisualAttributesList::cancelPolycurve(OptView* view) {
    PolycurvePath* polycurve = currentPolycurve();
    if (!polycurve)
        return;
    VisualAttributes& path = polycurve->visualPath();
    // The data is cut back first, since the resync below measures the handles against the points
    // that are left.
    path.discardAddedPoints();
    {
        const VisualAttributes::WritingHandle writing(path);
        path.resyncPositions();
    }
    // Counted before endPolycurveTool, which deletes the path of a profile. One point is only a
    // start, as a segment needs two.
    const bool alone = path.pointCount() < 2;
    if (polycurve->isProfile()) {
        // Read now for the same reason: the path no longer exists when the extrusion is checked
        // below.
        GraphObject* extrusion = path.getHandleParent();
        endPolycurveTool(view);
        // A model object's extrusion goes only with the model object.
        if (alone && extrusion && !extrusion->coreObject())
            extrusion->deleteObject();
        return;
    }
    endPolycurveTool(view);
    if (!alone)
        return;
    // Nothing but the start: the animation goes with its path.
    auto* list = dynamic_cast<AttrIndexedAnimations*>(path.getAttribute());
    // The list and a copy of the name are taken before remove deletes the path; the animation is
    // looked up by that name afterwards.
    const std::string name = path.name();
    remove(&path);
    if (!list)
        return;
    if (const int index = list->animationIndex(name.c_str()); index >= 0) {
        list->removeAnimationAt(index);
        list->notifyAfterChange(nullptr);
    }
}

void VisualAttributesList::abortPolycurve() {
    OptView* view = OptViewList::currentView();
    cancelPolycurve(view);
    if (view)
        view->cancelInteraction();
    OptViewList::requestRedraw();
}

void VisualAttributesList::deleteLastPolycurvePoint() {
    PolycurvePath* polycurve = currentPolycurve();
    if (!polycurve)
        return;
    polycurve->removeLastPoint();
    const int count = polycurve->visualPath().pointCount();
    // From three points two remain and the drawing goes on with its fields prepared for a count of
    // 2. From two points only the start remains, so the whole drawing is cancelled, and since that
    // can delete the path, polycurve is not used after it.
    if (count < 2) {
        abortPolycurve();
        return;
    }
    PolyCurveDefaultsWindow::prepareFields(PolycurveEditingState::current().dialogPhase(), count,
                                           false);
}

bool VisualAttributesList::toggleArcMode(bool on) {
    // Typed values are taken over before the state changes, while it is still the one they were
    // entered in.
    PolyCurveDefaultsWindow::takeTypedValues();
    PolycurveEditingState& editing = PolycurveEditingState::current();
    if (!on) {
        // Switching off only takes back an arc that has not gone beyond its start; in other states
        // nothing changes.
        if (editing.state == PolycurveEditingState::arcStart)
            editing.state = PolycurveEditingState::line;
        return false;
    }
    const PolycurvePath* polycurve = currentPolycurve();
    if (!polycurve || editing.state != PolycurveEditingState::line ||
        !PolyCurveDefaultsSettings::current().unrestricted)
        return false;
    const std::vector<PolycurveSegment>& segments = polycurve->segments();
    const PolycurveData curve(segments);
    // No arc can start where a vertical arc ends straight up or down, that is with a slope within
    // 1e-6 of plus or minus a quarter turn. The inner fabs folds both signs together, so -pi/2 is
    // refused like pi/2.
    if (!segments.empty() && segments.back().isVerticalArc() &&
        std::fabs(std::fabs(curve.slopeAt(curve.count())) - std::numbers::pi / 2) < 1e-6)
        return false;
    editing.state = PolycurveEditingState::arcStart;
    // True only when the curve has exactly one segment. The state is arcStart in the other cases
    // too, so false does not mean that the switch was refused.
    return segments.size() == 1;
}
void VisualAttributesList::toggleVerticalArc(bool down) {
    PolyCurveDefaultsWindow::takeTypedValues();
    PolycurveEditingState& editing = PolycurveEditingState::current();
    const int side = down ? -1 : 1;
    // From line mode a vertical arc needs the unrestricted setting; from arcStart it does not.
    if ((editing.state == PolycurveEditingState::line &&
         PolyCurveDefaultsSettings::current().unrestricted) ||
        editing.state == PolycurveEditingState::arcStart) {
        editing.state = PolycurveEditingState::verticalArc;
        editing.arcSide = side;
    } else if (editing.state == PolycurveEditingState::verticalArc && editing.arcSide != side) {
        editing.state = PolycurveEditingState::line;
    }
}
