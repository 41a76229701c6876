/*
 * Turns indexed polygons into a toolkit part (emit) or into facets appended to a shared entry
 * (collectFaces). Both run checkFaceData first, because walkFaces uses the coordinate node without
 * testing it. walkFaces then cuts coordIndex_ into faces and passes each to a callback, which
 * finds its colours and one computed normal. Convex faces of more than three points go into strip
 * order, and points, uv pairs and per-vertex colours must all be reordered together to stay
 * matched.
 */
#include "Meshvert/parsers/vrml2/CIndexedFaceSetNode.h"

#include "Meshvert/frontend/PolygonStripOrder.h"
#include "Meshvert/parsers/vrml2/DefaultTexCoords.h"
#include "Meshvert/parsers/vrml2/FieldScan.h"
#include "Meshvert/parsers/vrml2/FieldValueReaders.h"
#include "Meshvert/parsers/vrml2/GeometryEmission.h"
#include "Meshvert/parsers/vrml2/IFS.h"
#include "Meshvert/parsers/vrml2/IndexListCheck.h"
#include "Meshvert/parsers/vrml2/TextCompare.h"
#include "Meshvert/parsers/vrml2/VrmlMatrix.h"
#include "platform/mshk/MshkAttribute.h"
#include "platform/mshk/MshkEntityFactory.h"
#include "platform/mshk/MshkHierarchy.h"
#include "platform/mshk/MshkInfo.h"
#include "platform/mshk/MshkShape.h"

#include <cstdio>
#include <ostream>

namespace meshvert {

namespace {

constexpr std::string_view kIndexedFaceSetTag = "[/*Build::*/IndexedFaceSet] -- ";
// The grey a face gets when the node has no usable colours.
constexpr float kFaceDummyColor[3] = {0.8f, 0.8f, 0.8f};

// (p1 - p0) x (p2 - p1) of the face's first three points, not normalised.
Vector3f faceNormal(const std::vector<float>& points) {
    // Needs three points, which walkFaces ensures by dropping shorter faces. Points (0,0,0),
    // (1,0,0), (1,1,0) give (1,0,0) x (0,1,0) = (0,0,1); three points on one line give a zero
    // vector.
    const Vector3f p0{points[0], points[1], points[2]};
    const Vector3f p1{points[3], points[4], points[5]};
    const Vector3f p2{points[6], points[7], points[8]};
    return cross(subtract(p1, p0), subtract(p2, p1));
}

// A convex face's points, and its uv pairs when textured, in triangle-strip order.
void toStripOrder(const std::vector<float>& points, const std::vector<float>& pairs, bool textured,
                  std::vector<float>& pointsOut, std::vector<float>& pairsOut) {
    // The reordering writes through raw pointers, so both outputs need their full size before
    // data() is taken.
    pointsOut.resize(points.size());
    pairsOut.resize(textured ? pairs.size() : 0);
    float* pointsTo = pointsOut.data();
    float* pairsTo = pairsOut.data();
    reorderPolygonToStrip(static_cast<int>(points.size() / 3), points.data(),
                          textured ? pairs.data() : nullptr, &pointsTo, &pairsTo, true);
}

// Colours given per vertex, three floats each as the points are, in the strip order of their
// points.
void colorsToStripOrder(const std::vector<float>& colors, std::vector<float>& colorsOut) {
    // The colours go in as if they were points, three floats each, so the same count gives them
    // the order the points get.
    colorsOut.resize(colors.size());
    float* colorsTo = colorsOut.data();
    float* noPairs = nullptr;
    reorderPolygonToStrip(static_cast<int>(colors.size() / 3), colors.data(), nullptr, &colorsTo,
                          &noPairs, true);
}

// Callers ask once before the first face and keep the answer for the whole walk.
bool tracingFaces() {
    return (MshkInfo::filter() & MshkInfo::TRACE) != 0;
}

// One face on the trace stream, with its points before strip order.
void traceFace(int faceNumber, const std::vector<float>& points, const Vector3f& normal,
               const std::vector<float>& colors) {
    std::ostream& out = postTrace(kIndexedFaceSetTag);
    out << "faceNumber = " << faceNumber << "\n";
    out << "numPointsInThisFace = " << points.size() / 3 << "\n";
    for (std::size_t k = 0; k < points.size() / 3; ++k)
        out << "pTempCoords[" << k << "] = [" << points[k * 3] << ", " << points[k * 3 + 1] << ", "
            << points[k * 3 + 2] << "]\n";
    out << "numNormals = " << 1 << "\n";
    out << "normals[" << 0 << "] = [" << normal[0] << ", " << normal[1] << ", " << normal[2]
        << "]\n";
    out << "numColors = " << colors.size() / 3 << "\n";
    for (std::size_t k = 0; k < colors.size() / 3; ++k)
        out << "pThisFacesColors[" << k << "] = [" << colors[k * 3] << ", " << colors[k * 3 + 1]
            << ", " << colors[k * 3 + 2] << "]\n\n";
}

// The faces of one emission: the shape the first face makes, and the buffers each face reuses.
class FaceEmitter {
public:
    FaceEmitter(bool convex, int normalBinding, int colorBinding, int textureBinding)
        : convex_(convex), normalBinding_(normalBinding), colorBinding_(colorBinding),
          textureBinding_(textureBinding), tracing_(tracingFaces()) {}

    // Null until a face has made the shape; the emitter keeps the hold, so the pointer is
    // borrowed.
    MshkVertexShape* shape() const { return shape_.get(); }
    int emitted() const { return emitted_; }

    // The face's own points stay in their given order for the normal and the trace; only the
    // arrays handed to the shape are reordered.
    void addFace(std::vector<float>& points, std::vector<float>& pairs,
                 const std::vector<float>& colors, bool textured) {
        const int n = static_cast<int>(points.size() / 3);
        // The shape is made by the first face, so a node without usable faces makes none. If
        // creation fails the face is dropped uncounted, and the next one tries again.
        if (!shape_)
            create();
        if (!shape_)
            return;
        // Taken before strip order, which changes the sequence of the points and so could turn the
        // normal round.
        const Vector3f normal = faceNormal(points);
        const float* vertices = points.data();
        const float* uv = textured ? pairs.data() : nullptr;
        const float* vertexColors = colors.data();
        // A triangle is already a strip and goes through as it is; four points or more take the
        // reordered copies.
        if (convex_ && n > 3) {
            toStripOrder(points, pairs, textured, stripPoints_, stripPairs_);
            vertices = stripPoints_.data();
            if (uv)
                uv = stripPairs_.data();
            // The sizes agree only with one colour per point: a face of 4 points has 12 floats,
            // and so have its vertex colours, while a single face colour has 3 and needs no order.
            if (colors.size() == points.size()) {
                colorsToStripOrder(colors, stripColors_);
                vertexColors = stripColors_.data();
            }
        }
        if (tracing_)
            traceFace(emitted_, points, normal, colors);
        // One normal serves the whole face; the colour count is 1 or n, the uv count n or 0.
        shape_->addPrimitive(vertices, n, normal.data(), 1, vertexColors,
                             static_cast<int>(colors.size() / 3), uv, textured ? n : 0);
        ++emitted_;
    }

private:
    void create() {
        // The class chosen here decides whether emit finds a strip set to finish.
        if (convex_)
            shape_ = MshkHold<MshkVertexShape>(MshkEntityFactory::createTriStripSet(
                normalBinding_, colorBinding_, textureBinding_));
        else
            shape_ = MshkHold<MshkVertexShape>(MshkEntityFactory::createPolygonSet(
                normalBinding_, colorBinding_, textureBinding_));
    }

    bool convex_;
    int normalBinding_;
    int colorBinding_;
    int textureBinding_;
    bool tracing_;
    int emitted_ = 0;
    MshkHold<MshkVertexShape> shape_;
    // Kept between faces so that their memory is reused.
    std::vector<float> stripPoints_;
    std::vector<float> stripPairs_;
    std::vector<float> stripColors_;
};

} // namespace

void CIndexedFaceSetNode::reset() {
    releaseOwnedNodes();
    creaseAngle_ = 0;
    // The same values as the member initialisers, so a reset node reads like a new one.
    ccw_ = colorPerVertex_ = convex_ = normalPerVertex_ = solid_ = 1;
    colorIndex_.clear();
    coordIndex_.clear();
    normalIndex_.clear();
    texCoordIndex_.clear();
    name_.assign(kUnnamed);
}

// A name that matches no field is ignored. The flags are ints, and where they are tested anything
// but 0 counts as true.
void CIndexedFaceSetNode::setField(std::string_view name, std::string_view text) {
    if (equalsIgnoringCase(name, "CreaseAngle"))
        scanFloat(text, creaseAngle_);
    else if (equalsIgnoringCase(name, "ccw"))
        scanInt(text, ccw_);
    else if (equalsIgnoringCase(name, "ColorPerVertex"))
        scanInt(text, colorPerVertex_);
    else if (equalsIgnoringCase(name, "Convex"))
        scanInt(text, convex_);
    else if (equalsIgnoringCase(name, "NormalPerVertex"))
        scanInt(text, normalPerVertex_);
    else if (equalsIgnoringCase(name, "Solid"))
        scanInt(text, solid_);
    else if (equalsIgnoringCase(name, "ColorIndex"))
        readInts(text, colorIndex_);
    else if (equalsIgnoringCase(name, "CoordIndex"))
        readInts(text, coordIndex_);
    else if (equalsIgnoringCase(name, "NormalIndex"))
        readInts(text, normalIndex_);
    else if (equalsIgnoringCase(name, "TexCoordIndex"))
        readInts(text, texCoordIndex_);
}

std::unique_ptr<CInstanceableNode> CIndexedFaceSetNode::clone() const {
    // The copy goes through the base's copy constructor, so the clone owns its own coordinate,
    // colour, normal and uv nodes.
    return std::make_unique<CIndexedFaceSetNode>(*this);
}

bool CIndexedFaceSetNode::checkFaceData(bool& hasColors) const {
    const CColorNode* colorNode = color();
    // A missing colour node counts as 0 colours. Callers use color() without a null test once
    // hasColors is true, so true must imply that the node exists.
    hasColors = indexedDataUsable(IndexedData::Colors, colorIndex_, coordIndex_,
                                  colorNode ? colorNode->count() : 0, colorPerVertex_ != 0,
                                  kIndexedFaceSetTag);
    postTrace(kIndexedFaceSetTag) << "hasColors = " << hasColors << "\n";
    const bool hasNormals = indexedDataUsable(IndexedData::Normals, normalIndex_, coordIndex_,
                                              normal() ? normal()->count() : 0,
                                              normalPerVertex_ != 0, kIndexedFaceSetTag);
    postTrace(kIndexedFaceSetTag) << "hasNormals = " << hasNormals << "\n";
    postTrace(kIndexedFaceSetTag) << "DummyColor = [" << kFaceDummyColor[0] << ","
                                  << kFaceDummyColor[1] << "," << kFaceDummyColor[2] << "]\n";
    const CCoordinateNode* coordinates = coordinate();
    // Tested after the index checks, so their messages and traces appear even for a node without
    // points, and hasColors is set even when this returns false.
    if (!coordinates || coordinates->count() == 0) {
        std::printf("ERROR: IndexedFaceSet: pCoord is NULL\n");
        return false;
    }
    return true;
}

template <class OnFace> void CIndexedFaceSetNode::walkFaces(OnFace&& onFace) const {
    const CCoordinateNode* coordinates = coordinate();
    const int pointCount = coordinates->count();
    const std::vector<float>& points = coordinates->values();
    // A first index outside the points gives no faces at all: with 8 points, 8 or -2 stops here,
    // while 7 or -1 goes on.
    if (coordIndex_.empty() || coordIndex_[0] < -1 || coordIndex_[0] >= pointCount)
        return;

    const bool textured = isTextured();
    const CTextureCoordinateNode* texNode = textureCoordinate();
    std::vector<float> generated;
    // Generated pairs stand one per point, so they are looked up by the coordinate index itself.
    if (textured && !texNode)
        generated = defaultTexCoords(points, pointCount);
    // Binds to one of the two lists without copying, so generated has to live as long as the walk.
    const std::vector<float>& pairSource = texNode ? texNode->values() : generated;
    const std::size_t pairCount = pairSource.size() / 2;

    std::vector<float> face;
    std::vector<float> pairs;
    int faceNumber = 0;
    // entry is the point's index, position its place in the index list. With coordIndex_ 0 1 2 -1
    // and texCoordIndex_ 5 6 7 -1, position 1 adds point 1 and uv pair 6.
    const auto addPoint = [&](int position, int entry) {
        face.insert(face.end(), points.begin() + entry * 3, points.begin() + entry * 3 + 3);
        if (textured) {
            std::size_t pair = static_cast<std::size_t>(entry);
            if (texNode) {
                // Without uv indices the coordinate indices select the pairs too.
                const std::vector<int>& list =
                    texCoordIndex_.empty() ? coordIndex_ : texCoordIndex_;
                // Past the end of a short list pair 0 is used. A negative index becomes pairCount,
                // which the range test below turns into the pair 0,0.
                const int index = position < static_cast<int>(list.size()) ? list[position] : 0;
                pair = index >= 0 ? static_cast<std::size_t>(index) : pairCount;
            }
            // An unknown pair still adds two zeros, because the shape is told there are as many
            // pairs as points.
            const bool known = pair < pairCount;
            pairs.push_back(known ? pairSource[pair * 2] : 0.0f);
            pairs.push_back(known ? pairSource[pair * 2 + 1] : 0.0f);
        }
    };
    const auto endFace = [&](int start) {
        // Only faces that are passed on are numbered: runs of 3, 2 and 4 points give face 0,
        // nothing, and face 1. Per-face colours are looked up with this number.
        if (face.size() / 3 >= 3)
            onFace(face, pairs, start, faceNumber++);
        // Cleared for dropped runs as well, so that their points do not join the next face.
        face.clear();
        pairs.clear();
    };
    walkIndexRuns(coordIndex_, pointCount, addPoint, endFace);
}

MshkHold<MshkPart> CIndexedFaceSetNode::emit(std::string_view name, MshkMaterial* material,
                                             int targetUnits) {
    bool hasColors = false;
    if (!checkFaceData(hasColors))
        return {};
    // Colours chosen by the node's own colour indices win over the material; usable colours
    // without a colour index leave it in place.
    if (hasColors && !colorIndex_.empty())
        material = nullptr;
    const bool textured = isTextured();
    const bool perVertex = colorPerVertex_ != 0;
    // Textured faces take binding 3 with a material and 0 without. Untextured ones take 1 for
    // vertex colours, 3 for face colours and 0 when no colours are usable.
    const int colorBinding = textured ? (material ? 3 : 0) : hasColors ? (perVertex ? 1 : 3) : 0;
    FaceEmitter emitter(convex_ != 0, 3, colorBinding, textured ? 1 : 0);
    const CColorNode* colorNode = color();
    std::vector<float> colors;
    walkFaces([&](std::vector<float>& face, std::vector<float>& pairs, int start, int faceNumber) {
        // A textured face carries the single grey even when the node has colours.
        if (textured || !hasColors)
            colors.assign(kFaceDummyColor, kFaceDummyColor + 3);
        else
            gatherIndexedColors(colorNode->values(), colorNode->count(), colorIndex_, coordIndex_,
                                start, static_cast<int>(face.size() / 3), faceNumber, perVertex,
                                kFaceDummyColor, colors);
        emitter.addFace(face, pairs, colors, textured);
    });
    // No part is created when no face reached the shape.
    if (emitter.emitted() == 0 || !emitter.shape())
        return {};
    MshkVertexShape* shape = emitter.shape();
    if (material)
        shape->setMaterial(material);
    MshkHold<MshkPart> part = createUnitPart(partNameOf(name, "IndexedFaceSet"), targetUnits);
    if (!part)
        return {};
    part->setSmoothShading();
    // Only the strip set is finished, once, after its last face and before it joins the part; a
    // polygon set fails the cast.
    if (auto* strips = dynamic_cast<MshkTriStripSet*>(shape))
        strips->finish();
    part->addShape(shape, 0);
    if (material)
        part->addMaterial(material);
    return part;
}

void CIndexedFaceSetNode::collectFaces(IFS& entry, MshkMaterial* material) const {
    const bool convex = convex_ != 0;
    // Set before the checks and never set back here, so one node that is not convex decides for
    // the whole entry, even if it adds no faces.
    if (!convex)
        entry.strips = false;
    bool hasColors = false;
    if (!checkFaceData(hasColors))
        return;
    if (hasColors && !colorIndex_.empty())
        material = nullptr;
    const bool perVertex = colorPerVertex_ != 0;
    entry.colorPerVertex = hasColors && perVertex;
    // Without a material the entry keeps what it already holds.
    if (material) {
        entry.hasMaterial = true;
        entry.material = MshkHold<MshkMaterial>::shared(material);
    }
    const bool textured = isTextured();
    const bool tracing = tracingFaces();
    const CColorNode* colorNode = color();
    std::vector<float> gathered;
    walkFaces([&](std::vector<float>& face, std::vector<float>& pairs, int start, int faceNumber) {
        // Filled in place; the reference is used only until this face is done, before another
        // facet is appended.
        FACET& facet = entry.facets.emplace_back();
        const Vector3f normal = faceNormal(face);
        facet.normals.assign(normal.begin(), normal.end());
        const int n = static_cast<int>(face.size() / 3);
        // The same choice as in emit, but written straight into the facet.
        if (convex && n > 3) {
            toStripOrder(face, pairs, textured, facet.vertices, facet.texCoords);
        } else {
            facet.vertices = face;
            if (textured)
                facet.texCoords = pairs;
        }
        // Unlike emit, this gathers the node's colours for textured faces too.
        if (hasColors)
            gatherIndexedColors(colorNode->values(), colorNode->count(), colorIndex_, coordIndex_,
                                start, n, faceNumber, perVertex, kFaceDummyColor, facet.colors);
        else
            facet.colors.assign(kFaceDummyColor, kFaceDummyColor + 3);
        // The material's diffuse colour replaces the grey or a face colour, but not colours given
        // per vertex.
        if (material && !entry.colorPerVertex)
            facet.colors.assign(material->getDiffuse(), material->getDiffuse() + 3);
        // Traced while points and colours are both in their given order, so that the printed
        // entries correspond.
        if (tracing)
            traceFace(faceNumber, face, normal, facet.colors);
        if (convex && n > 3 && facet.colors.size() == face.size()) {
            // The swap gives the reordering a source apart from its target, and keeps the old
            // buffer for the next face.
            gathered.swap(facet.colors);
            colorsToStripOrder(gathered, facet.colors);
        }
    });
}

} // namespace meshvert
