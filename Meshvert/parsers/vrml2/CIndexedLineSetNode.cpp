#include "Meshvert/parsers/vrml2/CIndexedLineSetNode.h"

#include "Meshvert/parsers/vrml2/FieldScan.h"
#include "Meshvert/parsers/vrml2/FieldValueReaders.h"
#include "Meshvert/parsers/vrml2/GeometryEmission.h"
#include "Meshvert/parsers/vrml2/IndexListCheck.h"
#include "Meshvert/parsers/vrml2/TextCompare.h"
#include "platform/mshk/MshkAttribute.h"
#include "platform/mshk/MshkEntityFactory.h"
#include "platform/mshk/MshkHierarchy.h"
#include "platform/mshk/MshkShape.h"

#include <ostream>

namespace meshvert {

namespace {

constexpr std::string_view kIndexedLineSetTag = "[/*Build::*/IndexedLineSet] -- ";

} // namespace

void CIndexedLineSetNode::reset() {
    releaseOwnedNodes();
    colorIndex_.clear();
    coordIndex_.clear();
    colorPerVertex_ = 1;
    convex_ = 1;
    name_.assign(kUnnamed);
}

void CIndexedLineSetNode::setField(std::string_view name, std::string_view text) {
    if (equalsIgnoringCase(name, "ColorIndex"))
        readInts(text, colorIndex_);
    else if (equalsIgnoringCase(name, "CoordIndex"))
        readInts(text, coordIndex_);
    else if (equalsIgnoringCase(name, "ColorPerVertex"))
        scanInt(text, colorPerVertex_);
    else if (equalsIgnoringCase(name, "bConvex"))
        scanInt(text, convex_);
}

std::unique_ptr<CInstanceableNode> CIndexedLineSetNode::clone() const {
    return std::make_unique<CIndexedLineSetNode>(*this);
}

MshkHold<MshkPart> CIndexedLineSetNode::emit(std::string_view name, MshkMaterial* material,
                                             int targetUnits) {
    const CCoordinateNode* coordinates = coordinate();
    if (!coordinates)
        return {};
    const CColorNode* colorNode = color();
    const bool perVertex = colorPerVertex_ != 0;
    const bool hasColors =
        indexedDataUsable(IndexedData::Colors, colorIndex_, coordIndex_,
                          colorNode ? colorNode->count() : 0, perVertex, kIndexedLineSetTag);
    float dummy[3];
    unlitColorOf(material, dummy);
    postTrace(kIndexedLineSetTag) << "DummyColor = [" << dummy[0] << "," << dummy[1] << ","
                                  << dummy[2] << "]\n";
    const int pointCount = coordinates->count();
    if (pointCount == 0) {
        postTrace(kIndexedLineSetTag) << "pCoords in NULL\n";
        return {};
    }
    const std::vector<float>& points = coordinates->values();
    const int colorBinding = hasColors && perVertex ? 1 : 3;
    MshkHold<MshkLineStripSet> set;
    int polylines = 0;
    if (coordIndex_.size() < 2) {
        set = MshkHold<MshkLineStripSet>(MshkEntityFactory::createLineStripSet(0, colorBinding, 0));
        if (set)
            set->addPrimitive(points.data(), pointCount, nullptr, 0, nullptr, 0, nullptr, 0);
        polylines = 1;
    } else {
        if (coordIndex_[0] < -1 || coordIndex_[0] >= pointCount)
            return {};
        std::vector<float> line;
        std::vector<float> colors;
        const auto addPoint = [&](int, int entry) {
            line.insert(line.end(), points.begin() + entry * 3, points.begin() + entry * 3 + 3);
        };
        const auto endPolyline = [&](int start) {
            const int n = static_cast<int>(line.size() / 3);
            postTrace(kIndexedLineSetTag) << "numPointsInThisSegment = " << n << "\n";
            if (n >= 2) {
                if (!set)
                    set = MshkHold<MshkLineStripSet>(
                        MshkEntityFactory::createLineStripSet(0, colorBinding, 0));
                if (hasColors)
                    gatherIndexedColors(colorNode->values(), colorNode->count(), colorIndex_,
                                        coordIndex_, start, n, polylines, perVertex, dummy, colors);
                else
                    colors.assign(dummy, dummy + 3);
                if (set)
                    set->addPrimitive(line.data(), n, nullptr, 0, colors.data(),
                                      static_cast<int>(colors.size() / 3), nullptr, 0);
                ++polylines;
            }
            line.clear();
        };
        walkIndexRuns(coordIndex_, pointCount, addPoint, endPolyline);
        postTrace(kIndexedLineSetTag) << "segmentNumber = " << polylines << "\n";
    }
    if (polylines == 0 || !set)
        return {};
    MshkHold<MshkPart> part = createUnitPart(partNameOf(name, "IndexedLineSet"), targetUnits);
    if (part)
        part->addShape(set.get(), 0);
    return part;
}

} // namespace meshvert
