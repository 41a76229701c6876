// A length-oriented object of the 3D view as the owner of its segments table: the table's
// segments become the object's, and the table's start is where the object stands, scaled,
// mirrored and turned, both through the facade as the core would ask it. The object is held by
// a link that reads null once it is deleted, so a table left open on a deleted object hands
// nothing back.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "KorvantCore/graphics/PolyCurveSegmentsOwner.h"

#include <memory>

class ExchangableObjectLink;
class ExtrusionObject;

class KORVANT_3D_API ExtrusionSegmentsOwner final : public PolyCurveSegmentsOwner {
public:
    explicit ExtrusionSegmentsOwner(ExtrusionObject& object);
    ~ExtrusionSegmentsOwner() override;

    // The final segments take the link along: the facade deletes it with them.
    void takeSegments(const std::vector<PolycurveSegment>& segments,
                      const std::vector<double>* times, bool final) override;
    bool currentSegments(std::vector<PolycurveSegment>& segments, std::vector<double>* times,
                         PolyCurveSegmentRows::Placement& placement) override;

private:
    std::unique_ptr<ExchangableObjectLink> link_;
};
