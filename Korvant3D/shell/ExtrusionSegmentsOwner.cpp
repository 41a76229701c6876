/*
 * Connects a segments table with an extrusion object: both directions go through the facade, which
 * gets the link in place of the object. Once final segments were handed over the link is gone, so
 * later segments are dropped and reading returns false.
 */
#include "Korvant3D/shell/ExtrusionSegmentsOwner.h"

#include "Korvant3D/model/ExchangableObjectLink.h"
#include "Korvant3D/objects/ExtrusionObject.h"
#include "Korvant3D/shell/Engine3dFacade.h"
#include "KorvantCore/graphics/PolycurveData.h"

ExtrusionSegmentsOwner::ExtrusionSegmentsOwner(ExtrusionObject& object)
    : link_(std::make_unique<ExchangableObjectLink>(object)) {}

// Defined here, where ExchangableObjectLink is a complete type, as deleting it through the
// unique_ptr requires.
ExtrusionSegmentsOwner::~ExtrusionSegmentsOwner() = default;

void ExtrusionSegmentsOwner::takeSegments(const std::vector<PolycurveSegment>& segments,
                                          const std::vector<double>*, bool final) {
    // A final call gives up ownership with release(), an earlier one only lends the pointer. The
    // times are not used.
    if (link_)
        Engine3dFacade::instance().setExtSegments(final ? link_.release() : link_.get(),
                                                  PolycurveData(segments), final);
}

bool ExtrusionSegmentsOwner::currentSegments(std::vector<PolycurveSegment>& segments,
                                             std::vector<double>*,
                                             PolyCurveSegmentRows::Placement& placement) {
    if (!link_ || !link_->object())
        return false;
    PolycurveData held;
    // The facade writes straight into the fields of the caller's placement.
    Engine3dFacade::instance().getPolycurveData(link_.get(), held, placement.origin,
                                                placement.startHeight, placement.angle,
                                                placement.axis, placement.scale, placement.mirror);
    segments = held.segments();
    return true;
}
