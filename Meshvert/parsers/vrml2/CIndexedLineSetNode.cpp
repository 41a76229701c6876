/*
 * Turns indexed polylines into a line-strip part (emit) or into records appended to a shared entry
 * (collectLines). Both get the usable-colour flag and a fallback colour from checkLineData, then
 * let walkPolylines cut coordIndex_ into lines and pass each on with its colours. Index lists of
 * fewer than two entries never reach walkPolylines, which reads the first index untested.
 */
#include "Meshvert/parsers/vrml2/CIndexedLineSetNode.h"

#include "Meshvert/parsers/vrml2/FieldScan.h"
#include "Meshvert/parsers/vrml2/FieldValueReaders.h"
#include "Meshvert/parsers/vrml2/GeometryEmission.h"
#include "Meshvert/parsers/vrml2/ILS.h"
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

// A name that matches no field is ignored; this class takes its convex flag under the name
// "bConvex".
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
    // The base's copy constructor clones the owned nodes, so the copy shares none of them.
    return std::make_unique<CIndexedLineSetNode>(*this);
}

bool CIndexedLineSetNode::checkLineData(const MshkMaterial* material, float* dummy) const {
    const CColorNode* colorNode = color();
    // A missing colour node counts as 0 colours; walkPolylines uses the node untested when the
    // result is true.
    const bool hasColors = indexedDataUsable(IndexedData::Colors, colorIndex_, coordIndex_,
                                             colorNode ? colorNode->count() : 0,
                                             colorPerVertex_ != 0, kIndexedLineSetTag);
    // The three floats are filled whether or not there are colours, so callers may pass an
    // uninitialised array.
    unlitColorOf(material, dummy);
    postTrace(kIndexedLineSetTag) << "DummyColor = [" << dummy[0] << "," << dummy[1] << ","
                                  << dummy[2] << "]\n";
    return hasColors;
}

template <class OnPolyline>
bool CIndexedLineSetNode::walkPolylines(bool hasColors, const float* dummy,
                                        OnPolyline&& onPolyline) const {
    const CCoordinateNode* coordinates = coordinate();
    const int pointCount = coordinates->count();
    // Only the first index is judged here: with 5 points, 5 or -2 refuses the whole list, while 4
    // or -1 goes on.
    if (coordIndex_[0] < -1 || coordIndex_[0] >= pointCount)
        return false;
    const std::vector<float>& points = coordinates->values();
    const CColorNode* colorNode = color();
    std::vector<float> line;
    std::vector<float> colors;
    int polylines = 0;
    // The position in the list is not needed, as lines carry no uv pairs.
    const auto addPoint = [&](int, int entry) {
        line.insert(line.end(), points.begin() + entry * 3, points.begin() + entry * 3 + 3);
    };
    const auto endPolyline = [&](int start) {
        const int n = static_cast<int>(line.size() / 3);
        postTrace(kIndexedLineSetTag) << "numPointsInThisSegment = " << n << "\n";
        if (n >= 2) {
            if (hasColors)
                gatherIndexedColors(colorNode->values(), colorNode->count(), colorIndex_,
                                    coordIndex_, start, n, polylines, colorPerVertex_ != 0, dummy,
                                    colors);
            else
                colors.assign(dummy, dummy + 3);
            onPolyline(line, colors);
            ++polylines;
        }
        // Dropped runs are cleared too, or their point would start the next line.
        line.clear();
    };
    walkIndexRuns(coordIndex_, pointCount, addPoint, endPolyline);
    postTrace(kIndexedLineSetTag) << "segmentNumber = " << polylines << "\n";
    // True even when no run was long enough; emit tells that case by its own count.
    return true;
}

MshkHold<MshkPart> CIndexedLineSetNode::emit(std::string_view name, MshkMaterial* material,
                                             int targetUnits) {
    const CCoordinateNode* coordinates = coordinate();
    if (!coordinates)
        return {};
    float dummy[3];
    const bool hasColors = checkLineData(material, dummy);
    const int pointCount = coordinates->count();
    if (pointCount == 0) {
        postTrace(kIndexedLineSetTag) << "pCoords in NULL\n";
        return {};
    }
    // Binding 1 goes with usable vertex colours; otherwise each line carries one colour, its own
    // or the fallback, under 3.
    const int colorBinding = hasColors && colorPerVertex_ != 0 ? 1 : 3;
    MshkHold<MshkLineStripSet> set;
    int polylines = 0;
    // Without a real index list all the points, in their stored order, make a single strip with no
    // colours.
    if (coordIndex_.size() < 2) {
        set = MshkHold<MshkLineStripSet>(MshkEntityFactory::createLineStripSet(0, colorBinding, 0));
        if (set)
            set->addPrimitive(coordinates->values().data(), pointCount, nullptr, 0, nullptr, 0,
                              nullptr, 0);
        polylines = 1;
    } else {
        const bool known = walkPolylines(
            hasColors, dummy,
            [&](const std::vector<float>& line, const std::vector<float>& colors) {
                // Made by the first line, so a list without usable lines creates no set.
                if (!set)
                    set = MshkHold<MshkLineStripSet>(
                        MshkEntityFactory::createLineStripSet(0, colorBinding, 0));
                if (set)
                    set->addPrimitive(line.data(), static_cast<int>(line.size() / 3), nullptr, 0,
                                      colors.data(), static_cast<int>(colors.size() / 3), nullptr,
                                      0);
                ++polylines;
            });
        if (!known)
            return {};
    }
    // The count rises even if the set could not be created, so both are tested.
    if (polylines == 0 || !set)
        return {};
    MshkHold<MshkPart> part = createUnitPart(partNameOf(name, "IndexedLineSet"), targetUnits);
    if (part)
        part->addShape(set.get(), 0);
    return part;
}

void CIndexedLineSetNode::collectLines(ILS& entry, const MshkMaterial* material) const {
    const CCoordinateNode* coordinates = coordinate();
    // An empty index list adds nothing here, whereas emit draws all points as one line; a single
    // index gives all points in both.
    if (!coordinates || coordIndex_.empty())
        return;
    float dummy[3];
    const bool hasColors = checkLineData(material, dummy);
    if (coordinates->count() == 0) {
        postTrace(kIndexedLineSetTag) << "pCoords in NULL\n";
        return;
    }
    if (coordIndex_.size() < 2) {
        // The whole point list becomes one record without colours, as in emit.
        entry.records.push_back({coordinates->values(), {}, {}});
        return;
    }
    // The result is not needed: on false no callback has run and the entry is unchanged.
    walkPolylines(hasColors, dummy,
                  [&](const std::vector<float>& line, const std::vector<float>& colors) {
                      // The record takes copies, because walkPolylines reuses both buffers for the
                      // next line.
                      entry.records.push_back({line, {}, colors});
                  });
}

} // namespace meshvert
