// The debug outputs of a run: the workspace grid's crossings, its coarse-grid block-off and its
// classification as coloured point and line sets placed by the grid-to-model transform, and the
// depth images of the slices as textures of the result group.
#include "Glavern/context/DaRIRRenderContext.h"
#include "Redulite/sweep/SweptVolumeSimplifier.h"
#include "platform/jt/JtGroup.h"
#include "platform/jt/JtPrimitiveSet.h"
#include "platform/jt/JtTexImage.h"

#include <new>
#include <vector>

namespace Jt {
namespace {

using Triple = JtPrimitiveList::Triple;

constexpr Triple black{0, 0, 0}, red{1, 0, 0}, green{0, 1, 0}, blue{0, 0, 1}, purple{0.5f, 0, 0.5f},
    grey{0.5f, 0.5f, 0.5f}, white{1, 1, 1}, yellow{1, 1, 0};
// Direction m runs along axis m / 2, and m ^ 1 is its opposite. For example, m = 3 is -y on axis
// 1, and 3 ^ 1 = 2 is +y. The e[] entries of a grid point are read in this same order.
constexpr int directions[6][3] = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},
                                  {0, -1, 0}, {0, 0, 1},  {0, 0, -1}};

// Points, or two-point lines, with a colour at each vertex, added to their set in one go.
struct Colored {
    // Both lists grow together in add(), so entry i of one belongs to entry i of the other.
    std::vector<Triple> vertices;
    std::vector<Triple> colors;
    void add(const Triple& position, const Triple& color) {
        vertices.push_back(position);
        colors.push_back(color);
    }
};

} // namespace

// Hangs a finished set under the result node, which must be a group, and places it by the
// transform because its vertices are in grid units. The callers check _pNode first, as it is
// dereferenced here unchecked.
bool SweptVolumeSimplifier::attachDebugSet(const JtRef<JtPrimitiveSet>& set) {
    static_cast<JtGroup&>(*_pNode).appendChild(JtRef<JtNode>(set));
    return _applyGCStoMCSXform(set.get());
}

// Walks the grid once, gathering the coloured points in one list while each line becomes its own
// primitive at once. Does nothing and succeeds when the output is switched off.
bool SweptVolumeSimplifier::_generateWorkSpaceGridPointSet() {
    if (!generatesWorkSpaceGridPointSet())
        return true;
    if (!_pNode)
        return refuse("_generateWorkSpaceGridPointSet", "_pNode", 5);
    // The nothrow form gives null on failure instead of throwing, so that running out of memory is
    // reported through refuse().
    JtRef<JtPointSet> points(new (std::nothrow) JtPointSet);
    if (!points)
        return refuse("_generateWorkSpaceGridPointSet",
                      "Allocation failed: pPointSet = new JtPointSet(eBinding)", 31);
    JtRef<JtLineStripSet> lines(new (std::nothrow) JtLineStripSet);
    if (!lines)
        return refuse("_generateWorkSpaceGridPointSet",
                      "Allocation failed: pPlineSet = new JtPolylineSet(eBinding)", 31);
    const int X = _viGridSize[0], Y = _viGridSize[1], Z = _viGridSize[2];
    const auto point = [&](int x, int y, int z) -> const JtGridPoint& {
        return _vGrid[x + std::size_t(X) * (y + std::size_t(Y) * z)];
    };
    Colored marks;
    const auto line = [&](const Triple& a, const Triple& ca, const Triple& b, const Triple& cb) {
        const Triple vertices[2] = {a, b}, colors[2] = {ca, cb};
        lines->addPrimitive({vertices, {}, colors, {}});
    };
    for (int z = 0; z < Z; ++z)
        for (int y = 0; y < Y; ++y)
            for (int x = 0; x < X; ++x) {
                const JtGridPoint& p = point(x, y, z);
                const int c[3] = {x, y, z};
                // A crossing should be seen from both ends of its edge. If the point at x = 4 has
                // one towards +x but the point at x = 5 has none in e[1], the point at 4 is
                // unmirrored.
                bool unmirrored = false;
                for (int m = 0; m < 6 && !unmirrored; ++m) {
                    const int n = c[m / 2] + directions[m][m / 2];
                    // Directions without a crossing, or leading out of the grid, have no partner
                    // to compare; the range check also keeps the read below inside _vGrid.
                    if (p.e[m] == JtGridPoint::none || n < 0 || n >= _viGridSize[m / 2])
                        continue;
                    const JtGridPoint& q =
                        point(x + directions[m][0], y + directions[m][1], z + directions[m][2]);
                    unmirrored = q.e[m ^ 1] == JtGridPoint::none;
                }
                // The first match decides the colour: black for an unmirrored crossing, red for a
                // point with zero-distance crossings on both sides along some axis, purple for any
                // other point with a crossing. Points without crossings get no mark.
                const Triple at{float(x), float(y), float(z)};
                if (unmirrored)
                    marks.add(at, black);
                else if ((p.e[0] == 0 && p.e[1] == 0) || (p.e[2] == 0 && p.e[3] == 0) ||
                         (p.e[4] == 0 && p.e[5] == 0))
                    marks.add(at, red);
                else if (!p.hasNoCrossing())
                    marks.add(at, purple);
                for (int m = 0; m < 6; ++m) {
                    if (p.e[m] == JtGridPoint::none)
                        continue;
                    // Crossings are stored in 254ths of the grid spacing: 127 lies halfway at 0.5,
                    // and 254 lies on the neighbour at 1.0.
                    const float t = p.e[m] / 254.0f;
                    const Triple d{float(directions[m][0]), float(directions[m][1]),
                                   float(directions[m][2])};
                    const Triple q{at[0] + t * d[0], at[1] + t * d[1], at[2] + t * d[2]};
                    line(at, grey, q, white);
                    // At t = 0 the crossing coincides with the point and the line above has no
                    // length, so a stub of 0.01 spacing shows its direction instead.
                    if (t > 0)
                        marks.add(q, green);
                    else
                        line(at, green,
                             {at[0] + 0.01f * d[0], at[1] + 0.01f * d[1], at[2] + 0.01f * d[2]},
                             grey);
                }
            }
    // The axis triad of the grid's origin.
    line({0, 0, 0}, red, {1, 0, 0}, red);
    line({0, 0, 0}, green, {0, 1, 0}, green);
    line({0, 0, 0}, blue, {0, 0, 1}, blue);
    if (!marks.vertices.empty())
        points->addPrimitive({marks.vertices, {}, marks.colors, {}});
    return attachDebugSet(JtRef<JtPrimitiveSet>(points)) &&
           attachDebugSet(JtRef<JtPrimitiveSet>(lines));
}

// Shared by the two tag displays: pick returns the colour for a grid point, or null to leave it
// out. The colours are pointed to, not copied, so they must outlive the call of pick, as the
// constants above do.
bool SweptVolumeSimplifier::pointsByTag(
    const char* function, const std::function<const Triple*(const JtGridPoint&)>& pick) {
    if (!_pNode)
        return refuse(function, "_pNode", 5);
    JtRef<JtPointSet> points(new (std::nothrow) JtPointSet);
    if (!points)
        return refuse(function, "Allocation failed: pPointSet = new JtPointSet(eBinding)", 31);
    Colored marks;
    const int X = _viGridSize[0], Y = _viGridSize[1], Z = _viGridSize[2];
    // The loops run x fastest, then y, then z, which is the storage order of _vGrid, so a running
    // index is enough.
    std::size_t index = 0;
    for (int z = 0; z < Z; ++z)
        for (int y = 0; y < Y; ++y)
            for (int x = 0; x < X; ++x, ++index)
                if (const Triple* color = pick(_vGrid[index]))
                    marks.add({float(x), float(y), float(z)}, *color);
    if (!marks.vertices.empty())
        points->addPrimitive({marks.vertices, {}, marks.colors, {}});
    return attachDebugSet(JtRef<JtPrimitiveSet>(points));
}

bool SweptVolumeSimplifier::_generateMultiResWSGPointSet() {
    if (!generatesMultiResWSGPointSet())
        return true;
    // Shows the tags that the coarse block-off left in e[7], so it has to be called after that
    // step.
    return pointsByTag("_generateMultiResWSGPointSet", [](const JtGridPoint& p) -> const Triple* {
        return p.e[7] == JtGridPoint::coarseCentre  ? &red
               : p.e[7] == JtGridPoint::coarseBlock ? &yellow
                                                    : nullptr;
    });
}

bool SweptVolumeSimplifier::_generateClassificationPointSet() {
    if (!generatesClassificationPointSet())
        return true;
    return pointsByTag("_generateClassificationPointSet",
                       [](const JtGridPoint& p) -> const Triple* {
                           // Only the two lowest bits of e[6] count here; other flags are masked
                           // off. A value of 6 gives 6 & 3 = 2 and a yellow mark, while 1 and 3
                           // give none.
                           const int bits = p.e[6] & 3;
                           return bits == 2 ? &yellow : bits == 0 ? &red : nullptr;
                       });
}

// Turns one 8-bit depth image into an RGB texture on the result node. data must hold at least
// width * height bytes; the two unnamed arguments are not used.
bool SweptVolumeSimplifier::_generateSliceImage(int width, int height, int, int,
                                                const std::uint8_t* data) {
    if (!_pNode)
        return refuse("_generateSliceImage", "_pNode", 5);
    JtRef<JtTexImage> texture(new (std::nothrow) JtTexImage);
    if (!texture)
        return refuse("_generateSliceImage",
                      "Allocation failed: pTexImage = new JtTexImage( JT_TEXTYPE_IMAGE_2D_POST )",
                      31);
    // Checked before the pixel buffer is sized, because a negative width would turn into a huge
    // std::size_t there.
    if (!texture->setSize(width, height))
        return refuse("_generateSliceImage", "iWidth > 0 && iHeight > 0", 1);
    texture->setPixelFormat(JtTexImage::PixelFormat::Rgb);
    texture->setWrap(JtTexImage::Wrap::Clamp, JtTexImage::Wrap::Clamp);
    // Geometry stands apart from the empty background, grey on white.
    std::vector<std::uint8_t> pixels(std::size_t(width) * height * 3);
    for (std::size_t i = 0; i < std::size_t(width) * height; ++i) {
        const std::uint8_t v = data[i];
        // Scaling by 7/8 leaves a visible gap below white: 254 becomes 1778 / 8 = 222, while the
        // empty 255 stays 255.
        const auto shown = static_cast<std::uint8_t>(v == 255 ? 255 : 7 * v / 8);
        pixels[3 * i] = pixels[3 * i + 1] = pixels[3 * i + 2] = shown;
    }
    texture->setPixels(pixels);
    _pNode->appendAttribute(JtRef<JtAttribute>(texture));
    return true;
}

// Renders the grid along one axis into the current bank's slice buffer and makes a texture of it.
// The axis is a direction index as in the table above, so 4 and 5 both stand for z. It borrows the
// camera's grid size and the bank's buffer.
bool SweptVolumeSimplifier::_generateAxisSliceImage(int axis, int width, int height) {
    auto& context = static_cast<DaRIRRenderContext&>(*_pRC);
    context.setViewport({0, 0, width, height});
    context.clearBuffers(JT_BUFFER_DEPTH, JtFixedVec<float, 4>{0, 0, 0, 1});
    // The whole grid along the axis as one slab.
    GridSize size = _viGridSize;
    // Only this copy is flattened; _viGridSize stays as it is and serves to reset the camera.
    size[axis / 2] = 2;
    _pCamera->setGridSize(size);
    _renderSlice(0);
    // Reset straight after the rendering, so that a failed read below cannot leave the camera with
    // the flattened grid.
    _pCamera->setGridSize(_viGridSize);
    std::vector<std::uint8_t>& buffer = _vSliceBufs[_iRenderBank];
    // Sized before the read, since readPixels writes into this memory and is told its size.
    buffer.resize(_cSliceBufSize);
    if (!context.readPixels(0, 0, width, height, JT_BUFFER_DEPTH, JT_PXLFMT_DEPTH_COMPONENT,
                            JT_PXLDATA_TYPE_UNSIGNED_BYTE, buffer.data(),
                            static_cast<std::int32_t>(buffer.size())))
        return false;
    // The result is kept rather than returned at once, so the bank's slot is also put right when
    // the texture could not be made.
    const bool made = _generateSliceImage(width, height, axis, 0, buffer.data());
    // The bank's slot holds its own slice image again.
    if (renderMode_ == 2)
        _apSlice[_iRenderBank] = buffer.data();
    return made;
}

} // namespace Jt
