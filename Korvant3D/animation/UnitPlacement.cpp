/*
 * Each call of updateUnitPlacement asks the core where the unit is, compares the answer with what
 * the record kept from the call before, and looks for carrier and path again only when the holder
 * differs. selectUnitAnimation turns the core's selector into one of the carrier's animations, and
 * composeUnitMatrix joins the place on that path with the unit's own turns. A unit for which no
 * path is found hangs below the heap object; its record then follows no path, so the next call
 * forgets the location and starts the search afresh.
 */
#include "Korvant3D/animation/UnitPlacement.h"

#include "Korvant3D/animation/AnimationContexts.h"
#include "Korvant3D/model/AttrIndexedAnimations.h"
#include "Korvant3D/model/Attribute_Int.h"
#include "Korvant3D/model/Attribute_Rotation.h"
#include "Korvant3D/model/GraphicOf.h"
#include "Korvant3D/model/MovableObject.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/NodeTransforms.h"
#include "KorvantCore/api/VantrixAPI.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace {

constexpr double placementTolerance = 1e-6;

bool moved(double from, double to) {
    return std::abs(to - from) >= placementTolerance;
}

void hangBelow(GraphObject& unit, GraphObject* carrier) {
    if (carrier)
        unit.setParent(carrier);
}

} // namespace

UnitAnimationRecord::UnitAnimationRecord(MovableObject& unitObject) : unit(&unitObject) {
    // The first update counts as a change whatever the core answers.
    transformation.position = std::numeric_limits<double>::max();
    transformation.angle = std::numeric_limits<double>::max();
}

// The path itself stays. With carrier and holder null, the next holder the core reports counts as
// a new one, and the update then replaces the path.
void UnitAnimationRecord::forgetLocation() {
    carrier = nullptr;
    transformation.location = nullptr;
    transformation.holder = nullptr;
}

AnimationData* selectUnitAnimation(GraphObject* carrier,
                                   const MatTokenTransformation& transformation) {
    if (!carrier)
        return nullptr;
    auto* list =
        dynamic_cast<AttrIndexedAnimations*>(carrier->attribute(GraphObject::muAniPathsAttribute));
    if (!list)
        return nullptr;
    switch (transformation.selectorKind) {
    case MatTokenTransformation::byName:
        // The selector holds an address here, so the text it points to must still be valid during
        // this call.
        return list->getAnimationData(reinterpret_cast<const char*>(transformation.selector));
    case MatTokenTransformation::byIndex: {
        const auto index = static_cast<std::size_t>(transformation.selector & 0xFFFFFFFFu);
        return index < list->value().size() ? list->getAnimationData(list->value()[index].name)
                                            : nullptr;
    }
    case MatTokenTransformation::areaPoint: {
        // The low half holds the column and the high half the row, each lowered by one for the
        // name: column 3 and row 2 look up "#2#1".
        const auto column = static_cast<std::int32_t>(transformation.selector & 0xFFFFFFFFu);
        const auto row = static_cast<std::int32_t>(transformation.selector >> 32);
        char name[32];
        std::snprintf(name, sizeof name, "#%d#%d", column - 1, row - 1);
        return list->getAnimationData(name);
    }
    default:
        return nullptr;
    }
}

Matrix4d composeUnitMatrix(const UnitAnimationRecord& record, AnimationData& path) {
    const MatTokenTransformation& t = record.transformation;
    const AnimationScaling scaling;
    Matrix4d placement;
    // A time origin of 10 turns position 12.5 into 2.5, while the initial -1 leaves the position
    // as it is.
    if (t.timeMode)
        path.placeAtTime(placement,
                         record.timeOrigin > 0 ? t.position - record.timeOrigin : t.position,
                         scaling);
    else
        path.placeAtFraction(placement, t.position, scaling);
    const Matrix4d lift = makeTranslation({0, 0, t.height});
    Matrix4d turn;
    // The record must have a carrier here. If it answers no, the unit's own mirroring and turn and
    // the core's angle are all left out; offset, lift and path still count.
    if (record.carrier->isBoundToCore(placement)) {
        const auto* mirror = dynamic_cast<const Attribute_Int*>(
            record.unit->attribute(GraphObject::mirrorAttribute));
        const auto* rotation = dynamic_cast<const Attribute_Rotation*>(
            record.unit->attribute(GraphObject::rotationAttribute));
        const AxisRotation own = rotation ? rotation->value() : AxisRotation{};
        turn = makeAxisAngleTransform({}, mirror ? mirror->value() : 0, own.axis,
                                      std::abs(own.angle) >= placementTolerance ? own.angle : 0);
        if (std::abs(t.angle) >= placementTolerance)
            rotateMatrix(turn, AxisRotation::defaultAxis, t.angle);
    }
    return makeTranslation(record.attachmentOffset).mult(turn).mult(lift).mult(placement);
}

bool isBoundToLiveUnit(const UnitAnimationRecord& record) {
    return graphicOf(record.unit->coreObject()) == record.unit;
}

void updateUnitPlacement(UnitAnimationRecord& record) {
    if (!record.followsPath())
        record.forgetLocation();
    MatTokenTransformation& t = record.transformation;
    const void* oldHolder = t.holder;
    const double oldPosition = t.position;
    const double oldAngle = t.angle;
    const double oldHeight = t.height;
    const std::uint64_t oldSelector = t.selector;
    // Cleared so that a selector from the previous call cannot pass for part of this answer.
    t.selector = 0;
    VantrixAPI::getMatTokenTransformation(record.unit->coreObject(), t);

    const bool sameHolder = t.holder == oldHolder;
    // With the same holder the known carrier is its own candidate, so a changed carrier implies a
    // changed holder.
    GraphObject* candidate = sameHolder ? record.carrier : graphicOf(t.location);
    const bool changed =
        moved(oldPosition, t.position) || moved(oldAngle, t.angle) || moved(oldHeight, t.height);
    const bool carrierChanged = candidate != record.carrier;

    if (carrierChanged) {
        if (!candidate) {
            record.path.reset();
            GraphObject* heap = AnimationContexts::heapObject();
            if (record.carrier != heap) {
                record.carrier = heap;
                hangBelow(*record.unit, heap);
            }
            return;
        }
        GraphObject* representative = candidate->resolveAnimationObject();
        // The record keeps the resolved object, not the candidate. If both candidates resolve to
        // the same one, path and time origin stay and only the matrix is composed again.
        if (representative != record.carrier) {
            record.path.reset();
            if (AnimationData* path = selectUnitAnimation(representative, t)) {
                record.carrier = representative;
                record.timeOrigin = -1;
                record.path.emplace(path);
            } else {
                record.carrier = AnimationContexts::heapObject();
            }
            hangBelow(*record.unit, record.carrier);
        }
    } else if (!sameHolder) {
        // Another holder on the same carrier can select another animation, so the path is chosen
        // anew without hanging the unit elsewhere. A null candidate with no carrier also lands
        // here and ends at the heap.
        record.path.reset();
        AnimationData* path = selectUnitAnimation(record.carrier, t);
        if (!path) {
            record.carrier = AnimationContexts::heapObject();
            hangBelow(*record.unit, record.carrier);
            return;
        }
        // An origin that belonged to the old path must not be subtracted from positions on the new
        // one.
        record.timeOrigin = -1;
        record.path.emplace(path);
    }

    if (record.followsPath() && (carrierChanged || !sameHolder || changed))
        setAnimationTransform(*record.unit->sceneNode(),
                              composeUnitMatrix(record, *record.path->object()));
    // No path was chosen in this call, so the record goes back to the selector it had before.
    if (!carrierChanged && sameHolder)
        t.selector = oldSelector;
}
