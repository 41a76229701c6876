#include "KorvantCore/graphics/NodeSegmentsOwner.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/graphics/NwPolyNode.h"
#include "KorvantCore/graphics/PolyCurve.h"
#include "KorvantCore/graphics/PolyCurveDefaultsWindow.h"
#include "KorvantCore/graphics/PolycurveData.h"
#include "KorvantCore/startup/PredestSettings.h"

NodeSegmentsOwner::NodeSegmentsOwner(NwPolyNode& node) : link_(node.getObjLink()) {}

NodeSegmentsOwner::~NodeSegmentsOwner() {
    link_->forgetIt();
}

NwPolyNode* NodeSegmentsOwner::node() const {
    return dynamic_cast<NwPolyNode*>(link_->getOLObject());
}

void NodeSegmentsOwner::takeSegments(const std::vector<PolycurveSegment>& segments,
                                     const std::vector<double>*, bool) {
    if (NwPolyNode* object = node())
        object->setSegments(PolycurveData(segments));
}

bool NodeSegmentsOwner::currentSegments(std::vector<PolycurveSegment>& segments,
                                        std::vector<double>*,
                                        PolyCurveSegmentRows::Placement& placement) {
    NwPolyNode* object = node();
    const PolyCurve* curve = object ? object->curve() : nullptr;
    if (!curve || !curve->segments())
        return false;
    segments = curve->segments()->segments();
    // Where the curve's table starts: the object's place in the frame, 0 where it has none.
    placement.origin = {};
    if (object->coordinateX() != NwObj::unsetCoordinate)
        placement.origin = {object->coordinateX(), object->coordinateY(), 0};
    if (object->coordinateZ() != NwObj::unsetCoordinate)
        placement.origin.z = object->coordinateZ();
    placement.startHeight = curve->drawingBaseHeight();
    placement.angle = curve->objectAngle();
    placement.axis = {0, 0, -1};
    placement.scale = {1, 1, 1};
    placement.mirror = curve->hasSwitch(PolyCurve::objectMirrored) ? 1 : 0;
    return true;
}

PolyCurveSegmentRows::Rules NodeSegmentsOwner::rulesFor(const NwObj& object) {
    const PolyCurveDefaultsWindow::Restriction restriction =
        PolyCurveDefaultsWindow::restrictionOf(object);
    PolyCurveSegmentRows::Rules rules;
    rules.requiredCount = restriction.kind;
    rules.requiredThirdTurn = restriction.angle;
    rules.arcsAllowed = restriction.unrestricted;
    rules.metresPerUnit = PredestSettings::lengthUnitInEffect().factor;
    return rules;
}
