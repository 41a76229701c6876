// The curve page as the owner of its segments table: the table's segments go through the page
// to the block's dialog, which applies them and fills its pages again; the curve as it is now
// comes from the object.
#pragma once

#include "KorvantCore/graphics/NodeSegmentsOwner.h"

#include <QPointer>

class CPolyCurveAttr;

class PageSegmentsOwner final : public PolyCurveSegmentsOwner {
public:
    PageSegmentsOwner(NwPolyNode& node, CPolyCurveAttr& page);

    void takeSegments(const std::vector<PolycurveSegment>& segments,
                      const std::vector<double>* times, bool final) override;
    bool currentSegments(std::vector<PolycurveSegment>& segments, std::vector<double>* times,
                         PolyCurveSegmentRows::Placement& placement) override;

private:
    NodeSegmentsOwner object_;
    QPointer<CPolyCurveAttr> page_;
};
