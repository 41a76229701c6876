// The crossing points of an extrusion as the anchor editor edits them: each point of the setting
// is a list of reals holding x, y and z, where values beyond z are kept as they were and missing
// ones read as 0.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "Korvant3D/dialogs/AnchorPointsOwner.h"
#include "KorvantCore/graphics/DCoordinate3d.h"

#include <vector>

class AttrVectorArray;

class KORVANT_3D_API CrossingPointsOwner : public AnchorPointsOwner<std::vector<DCoordinate3d>> {
public:
    explicit CrossingPointsOwner(AttrVectorArray& setting) : setting_(setting) {}

    // The points as the setting holds them now.
    std::vector<DCoordinate3d>* editedPoints() override;
    // Through the setting's change protocol: a shared value becomes the setting's own and the
    // objects derived from it follow.
    void pointsWritten() override;

private:
    AttrVectorArray& setting_;
    std::vector<DCoordinate3d> points_;
};
