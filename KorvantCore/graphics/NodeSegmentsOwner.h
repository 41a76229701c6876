// The object along a curve as the owner of its segments table: the table's segments become the
// curve's own, and the table's start is where the object stands. The object is held by its link,
// so a table left open on a deleted object hands nothing back.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/graphics/PolyCurveSegmentsOwner.h"

class NwObj;
class NwPolyNode;
class ObjLink;

class KORVANT_CORE_API NodeSegmentsOwner final : public PolyCurveSegmentsOwner {
public:
    explicit NodeSegmentsOwner(NwPolyNode& node);
    ~NodeSegmentsOwner() override;
    NodeSegmentsOwner(const NodeSegmentsOwner&) = delete;
    NodeSegmentsOwner& operator=(const NodeSegmentsOwner&) = delete;

    // The object, null once it was deleted.
    NwPolyNode* node() const;

    void takeSegments(const std::vector<PolycurveSegment>& segments,
                      const std::vector<double>* times, bool final) override;
    bool currentSegments(std::vector<PolycurveSegment>& segments, std::vector<double>* times,
                         PolyCurveSegmentRows::Placement& placement) override;

    // What the object's kind demands of the segments typed for its curve.
    static PolyCurveSegmentRows::Rules rulesFor(const NwObj& object);

private:
    ObjLink* link_;
};
