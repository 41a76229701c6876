#include "KorvantCore/graphics/ui/PageSegmentsOwner.h"

#include "KorvantUI/objectdialogs/pages/CPolyCurveAttr.h"

PageSegmentsOwner::PageSegmentsOwner(NwPolyNode& node, CPolyCurveAttr& page)
    : object_(node), page_(&page) {}

void PageSegmentsOwner::takeSegments(const std::vector<PolycurveSegment>&,
                                     const std::vector<double>*, bool) {
    // The dialog reads them from the open table.
    if (page_)
        page_->ApplySegmentsDialog();
}

bool PageSegmentsOwner::currentSegments(std::vector<PolycurveSegment>& segments,
                                        std::vector<double>* times,
                                        PolyCurveSegmentRows::Placement& placement) {
    return object_.currentSegments(segments, times, placement);
}
