// Auxiliary geometry drawn through the render context: boxes, points and lines, from the
// context's own small arrays or in immediate mode.
#include "Glavern/context/DaRIRRenderContext.h"

#include <array>

namespace {

// The twelve triangles over the box corners in the order boxCorner gives them.
constexpr std::array<std::uint32_t, 36> boxTriangles{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7,
                                                     0, 4, 7, 0, 7, 1, 1, 7, 6, 1, 6, 2,
                                                     2, 6, 5, 2, 5, 3, 3, 5, 4, 3, 4, 0};
constexpr std::array<std::uint32_t, 2> segmentIndices{0, 1};
constexpr JtMtlComponent diffuse{2};
constexpr JtMtlMode frontAndBack{3};

// Corner c of the box: which of minimum (0) and maximum (1) it takes on each axis.
constexpr std::array<std::array<int, 3>, 8> boxCornerPicks{
    {{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}, {0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}};

// A face of the solid box: its normal and its four corners as picks of minimum and maximum.
struct BoxFace {
    std::array<float, 3> normal;
    std::array<std::array<int, 3>, 4> corners;
};
// Corners run counter-clockwise seen from outside, which GL takes as front-facing by default. The
// faces come in the same order as the triangle pairs of boxTriangles, so the solid box and the
// indexed one agree in orientation.
constexpr std::array<BoxFace, 6> boxFaces{{
    {{0, 0, 1}, {{{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}}}},
    {{0, 0, -1}, {{{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}}},
    {{0, -1, 0}, {{{0, 0, 1}, {0, 0, 0}, {1, 0, 0}, {1, 0, 1}}}},
    {{1, 0, 0}, {{{1, 0, 1}, {1, 0, 0}, {1, 1, 0}, {1, 1, 1}}}},
    {{0, 1, 0}, {{{1, 1, 1}, {1, 1, 0}, {0, 1, 0}, {0, 1, 1}}}},
    {{-1, 0, 0}, {{{0, 1, 1}, {0, 1, 0}, {0, 0, 0}, {0, 0, 1}}}},
}};

// For a box from (0, 0, 0) to (2, 3, 4), the picks {1, 0, 1} give (2, 0, 4).
std::array<float, 3> boxPoint(const JtBox3<float>& box, const std::array<int, 3>& picks) {
    std::array<float, 3> point{};
    for (int axis = 0; axis < 3; ++axis)
        point[axis] = picks[axis] != 0 ? box.max()[axis] : box.min()[axis];
    return point;
}

} // namespace

// The mesh is a temporary description that borrows the caller's pointers: positions are packed
// triples of floats, and every index must be below count. A count of 0 is not allowed, since count
// - 1 would wrap around.
void DaRIRRenderContext::drawScratchPositions(GLenum mode, const float* positions,
                                              std::uint32_t count, const std::uint32_t* indices,
                                              std::uint32_t indexCount) {
    // The scratch mesh is shared by all calls, so fields left from another use would otherwise be
    // bound along with the positions.
    _scratchMesh.clear();
    _scratchMesh.vertices.nRecords = count;
    _scratchMesh.vertices.position = {positions, 3};
    _scratchMesh.nTriIndices = indexCount;
    _scratchMesh.triIndices = indices;
    bindFFPVertexAttrs(&_scratchMesh, _vbImmediateAttribMask);
    if (isOGL12())
        glDrawRangeElements(mode, 0, count - 1, static_cast<GLsizei>(indexCount), GL_UNSIGNED_INT,
                            indices);
    else
        glDrawElements(mode, static_cast<GLsizei>(indexCount), GL_UNSIGNED_INT, indices);
    // The borrowed pointers must not outlive the call, as the arrays behind them belong to the
    // caller.
    _scratchMesh.clear();
}

// Sets no material, colour or lighting, which lets testBBoxOcc use it with the colour and depth
// masks closed.
void DaRIRRenderContext::_drawBox(const JtBox3<float>& box) {
    for (std::size_t c = 0; c < boxCornerPicks.size(); ++c) {
        const std::array<float, 3> corner = boxPoint(box, boxCornerPicks[c]);
        // Corner c fills three floats from 3 * c, so corner 5 takes floats 15 to 17 of the 24.
        std::copy(corner.begin(), corner.end(), _afBoxCorners.begin() + 3 * c);
    }
    drawScratchPositions(GL_TRIANGLES, _afBoxCorners.data(), 8, boxTriangles.data(),
                         boxTriangles.size());
}

// Type 1 draws the six faces filled and type 2 the twelve edges; with any other type nothing is
// drawn and no state changes.
void DaRIRRenderContext::drawBox(const JtBox3<float>& box, JtBoxType type, const Color& color) {
    if (type == JtBoxType{1}) {
        setMaterial(diffuse, frontAndBack, color);
        glBegin(GL_QUADS);
        for (const BoxFace& face : boxFaces) {
            // One normal is current for all four vertices of the face, which gives flat sides
            // under lighting.
            glNormal3f(face.normal[0], face.normal[1], face.normal[2]);
            for (const auto& picks : face.corners)
                glVertex3fv(boxPoint(box, picks).data());
        }
        glEnd();
        return;
    }
    if (type != JtBoxType{2})
        return;
    // Lines have no normals of their own here, so the edges are drawn unlit.
    setLightingEnable(false);
    setMaterial(diffuse, frontAndBack, color);
    // The top face, the bottom face, then each top corner joined to the one below it.
    constexpr std::array<std::array<int, 2>, 4> around{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
    constexpr std::array<std::array<int, 2>, 4> aroundBottom{{{0, 0}, {0, 1}, {1, 1}, {1, 0}}};
    glBegin(GL_LINE_LOOP);
    for (const auto& xy : around)
        glVertex3fv(boxPoint(box, {xy[0], xy[1], 1}).data());
    glEnd();
    glBegin(GL_LINE_LOOP);
    for (const auto& xy : aroundBottom)
        glVertex3fv(boxPoint(box, {xy[0], xy[1], 0}).data());
    glEnd();
    // The loops gave four edges each; these four pairs add the upright ones to make twelve.
    glBegin(GL_LINES);
    for (const auto& xy : around) {
        glVertex3fv(boxPoint(box, {xy[0], xy[1], 1}).data());
        glVertex3fv(boxPoint(box, {xy[0], xy[1], 0}).data());
    }
    glEnd();
    setLightingEnable(true);
}

void DaRIRRenderContext::drawPoint(const Point3& position, const Color& color, float size) {
    drawPoints(std::span<const Point3>(&position, 1), color, size);
}

void DaRIRRenderContext::drawPoints(std::span<const Point3> positions, const Color& color,
                                    float size) {
    // Read before lighting is turned off, so that the caller's setting can be put back after
    // drawing. Point size and current colour are not restored.
    const bool lit = (renderState().byteA & JtRenderState::A_LIGHTING) != 0;
    setLightingEnable(false);
    glPointSize(size);
    glColor4fv(color.data());
    glBegin(GL_POINTS);
    for (const Point3& position : positions)
        glVertex3fv(position.data());
    glEnd();
    setLightingEnable(lit);
}

void DaRIRRenderContext::drawLine(const Point3& from, const Point3& to, const Color& color) {
    setMaterial(diffuse, frontAndBack, color);
    // Start and end lie one after the other, floats 0 to 2 and 3 to 5, so that indices 0 and 1
    // address them.
    std::copy(from.begin(), from.end(), _afLineEnds.begin());
    std::copy(to.begin(), to.end(), _afLineEnds.begin() + 3);
    drawScratchPositions(GL_LINES, _afLineEnds.data(), 2, segmentIndices.data(),
                         segmentIndices.size());
}

void DaRIRRenderContext::drawLineLoop(const float* positions, std::uint32_t count,
                                      const Color& color) {
    if (positions == nullptr)
        return;
    setMaterial(diffuse, frontAndBack, color);
    glBegin(GL_LINE_LOOP);
    // GL joins the last point to the first, so the caller does not repeat it. The offset is
    // computed as size_t, which keeps large counts from wrapping in 32 bits.
    for (std::uint32_t i = 0; i < count; ++i)
        glVertex3fv(positions + std::size_t{3} * i);
    glEnd();
}

void DaRIRRenderContext::drawLines(std::span<const Point3> positions, const Color& color) {
    glColor4f(color[0], color[1], color[2], color[3]);
    // Attribute arrays left enabled by other drawing would be read as well and may point to
    // unrelated data, so just the position array is on during the loop.
    disableAllVertexAttrs();
    glEnableClientState(GL_VERTEX_ARRAY);
    // Points are taken in pairs and an odd last one is dropped: five points give two lines.
    // Comparing i + 1 with the size also covers an empty span, where size() - 1 would wrap around.
    for (std::size_t i = 0; i + 1 < positions.size(); i += 2) {
        glVertexPointer(3, GL_FLOAT, 0, positions[i].data());
        glDrawElements(GL_LINES, 2, GL_UNSIGNED_INT, segmentIndices.data());
    }
    glDisableClientState(GL_VERTEX_ARRAY);
}
