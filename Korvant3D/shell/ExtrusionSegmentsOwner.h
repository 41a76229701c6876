// A length-oriented object of the 3D view as the owner of its segments table: the table's
// segments become the object's, and the table's start is where the object stands, scaled,
// mirrored and turned. The object is held by a weak link, so a table left open on a deleted
// object hands nothing back.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "Korvant3D/model/GenObjLink.h"
#include "KorvantCore/graphics/PolyCurveSegmentsOwner.h"

class ExtrusionObject;

class KORVANT_3D_API ExtrusionSegmentsOwner final : public PolyCurveSegmentsOwner {
public:
    explicit ExtrusionSegmentsOwner(ExtrusionObject& object);

    // The object, null once it was deleted.
    ExtrusionObject* object() const { return link_.object(); }

    void takeSegments(const std::vector<PolycurveSegment>& segments,
                      const std::vector<double>* times, bool final) override;
    bool currentSegments(std::vector<PolycurveSegment>& segments, std::vector<double>* times,
                         PolyCurveSegmentRows::Placement& placement) override;

private:
    GenObjLink<ExtrusionObject> link_;
};
