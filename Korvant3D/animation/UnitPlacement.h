// The placement of a moving unit in 3D on every animation pass: the core says where it holds the
// unit, the 3D object of that location becomes the unit's carrier, the carrier's MU animation
// gives the path, and the composed matrix becomes the animation layer of the unit's node. The
// matrix is composed only when carrier, holder or placement changed.
#pragma once

#include "Korvant3D/animation/AnimationData.h"
#include "Korvant3D/model/GenObjLink.h"
#include "KorvantCore/api/MatTokenTransformation.h"

#include <optional>

class GraphObject;
class MovableObject;

struct KORVANT_3D_API UnitAnimationRecord {
    explicit UnitAnimationRecord(MovableObject& unitObject);

    bool followsPath() const { return path && path->object(); }
    // The path and the carrier found with it are forgotten: the next update places the unit
    // afresh.
    void forgetLocation();

    GraphObject* carrier = nullptr;
    DCoordinate3d attachmentOffset;
    MatTokenTransformation transformation;
    MovableObject* unit;
    std::optional<GenObjLink<AnimationData>> path;
    // Positive: a time-mode position counts from it.
    double timeOrigin = -1;
};

KORVANT_3D_API void updateUnitPlacement(UnitAnimationRecord& record);
// The unit's core object still lives and is still shown by the record's object.
KORVANT_3D_API bool isBoundToLiveUnit(const UnitAnimationRecord& record);
// The carrier's MU animation the selector names (its list prepared first); null for none.
KORVANT_3D_API AnimationData* selectUnitAnimation(GraphObject* carrier,
                                                  const MatTokenTransformation& transformation);
// O × R × L × P: the attachment offset, the unit's own mirroring and turns, the lift, the place
// on the path.
KORVANT_3D_API Matrix4d composeUnitMatrix(const UnitAnimationRecord& record, AnimationData& path);
