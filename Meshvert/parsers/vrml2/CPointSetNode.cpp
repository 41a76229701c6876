/*
 * Emits the points of the coordinate node as one point set in a part of its own. The colour node
 * is preferred over the material, and whether it has enough colours decides how the set is created
 * as well as how many colours go with the points. The result is empty when there are no points or
 * the toolkit refuses them.
 */
#include "Meshvert/parsers/vrml2/CPointSetNode.h"

#include "Meshvert/parsers/vrml2/GeometryEmission.h"
#include "platform/mshk/MshkAttribute.h"
#include "platform/mshk/MshkEntityFactory.h"
#include "platform/mshk/MshkHierarchy.h"
#include "platform/mshk/MshkShape.h"

#include <ostream>

namespace meshvert {

namespace {

constexpr std::string_view kPointSetTag = "[/*Build::*/PointSet] -- ";

} // namespace

void CPointSetNode::reset() {
    releaseOwnedNodes();
    name_.assign(kUnnamed);
}

// The copy starts as a new node and takes over only the textured flag; the coordinate and colour
// nodes and the name are not carried across.
std::unique_ptr<CInstanceableNode> CPointSetNode::clone() const {
    auto copy = std::make_unique<CPointSetNode>();
    copy->setTextured(isTextured());
    return copy;
}

MshkHold<MshkPart> CPointSetNode::emit(std::string_view name, MshkMaterial* material, int) {
    postTrace(kPointSetTag) << "Entering function!!!\n";
    const CCoordinateNode* points = coordinate();
    const CColorNode* colors = color();
    const int pointCount = points ? points->count() : 0;
    const int colorCount = colors ? colors->count() : 0;
    float single[3];
    unlitColorOf(colorCount > 0 ? nullptr : material, single);
    // With 5 points, 7 colours give each point its own and leave two over, while 3 colours are too
    // few, so the first one serves all the points.
    const bool perVertex = colorCount > 1 && colorCount >= pointCount;
    postTrace(kPointSetTag) << (perVertex ? "numColors > 1\n" : "numColors < 2\n");
    MshkHold<MshkPointSet> set(MshkEntityFactory::createPointSet(0, perVertex ? 1 : 3));
    // Per point: as many colours as points; otherwise the run takes one colour, the first of
    // the colour node's when it has any.
    const float* colorData = colorCount > 0 ? colors->values().data() : single;
    const int usedColors = perVertex ? pointCount : 1;
    // A missing set and an empty point list both count as result 0, so one test covers them and a
    // refusal by the toolkit.
    const int result = set && pointCount > 0
                           ? set->addPrimitive(points->values().data(), pointCount, nullptr, 0,
                                               colorData, usedColors, nullptr, 0)
                           : 0;
    if (result != 1) {
        postTrace(kPointSetTag) << "Result was not OK\n";
        return {};
    }
    postTrace(kPointSetTag) << "Result was OK\n";
    MshkHold<MshkPart> part(MshkEntityFactory::createPart(partNameOf(name, "PointSet").c_str()));
    if (part)
        part->addShape(set.get(), 0);
    return part;
}

} // namespace meshvert
