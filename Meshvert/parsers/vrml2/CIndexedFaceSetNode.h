#pragma once

#include "Meshvert/parsers/vrml2/CGeometryNode.h"

#include <vector>

namespace meshvert {

struct IFS;

// Indexed polygons: convex ones become triangle strips, the others polygons, with a normal per
// face and the colours the index lists allow.
class CIndexedFaceSetNode final : public CGeometryNode {
public:
    CIndexedFaceSetNode() { valid_ = true; }
    eNodeTypes nodeType() const override { return eIndexedFaceSet; }
    void reset() override;
    bool isValid() const override { return !coordIndex_.empty(); }
    void setField(std::string_view name, std::string_view text) override;
    std::unique_ptr<CInstanceableNode> clone() const override;
    MshkHold<MshkPart> emit(std::string_view name, MshkMaterial* material,
                            int targetUnits) override;
    // Collapsing: the node's faces appended to the entry, coloured from the node or the
    // material (none when null); the entry writes them as polygons once a face is not convex.
    void collectFaces(IFS& entry, MshkMaterial* material) const;

private:
    // The index checks both begin with, with their traces: whether the colours may be used.
    // False, after the message, without points.
    bool checkFaceData(bool& hasColors) const;
    // onFace(points, uv pairs, start, face number) for each face of three or more points, the
    // pairs filled when the node is textured.
    template <class OnFace> void walkFaces(OnFace&& onFace) const;

    float creaseAngle_ = 0;
    int ccw_ = 1;
    int colorPerVertex_ = 1;
    int convex_ = 1;
    int normalPerVertex_ = 1;
    int solid_ = 1;
    std::vector<int> colorIndex_;
    std::vector<int> coordIndex_;
    std::vector<int> normalIndex_;
    std::vector<int> texCoordIndex_;
};

} // namespace meshvert
