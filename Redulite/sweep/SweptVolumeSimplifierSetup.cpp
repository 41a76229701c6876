/*
 * Prepares a run in two phases. The first measures the swept box, turns the chordal error into an
 * absolute tolerance and settles which shapes each generator sweeps: the user's own, a merged
 * shape, or an envelope computed by a nested run of the same simplifier. The second splits that
 * tolerance between path and grid, samples the paths, and then picks a context, a render mode and
 * the buffers for slice rendering. The order is binding: the active shapes and _fChordalTol from
 * the first phase feed the second, and the grid size must be known before tiles can be fitted into
 * a context.
 */
#include "Glavern/context/DaRIRRenderContext.h"
#include "Redulite/sweep/GridBlockPasses.h"
#include "Redulite/sweep/QuietErrors.h"
#include "Redulite/sweep/SweepClock.h"
#include "Redulite/sweep/SweepPathTessellator.h"
#include "Redulite/sweep/SweptVolumeCamera.h"
#include "Redulite/sweep/SweptVolumeSimplifier.h"
#include "Redulite/sweep/TransformedBox.h"
#include "platform/jt/JtErrorState.h"
#include "platform/jt/JtGroup.h"
#include "platform/jt/JtPrimitiveSet.h"
#include "platform/jt/JtRenderContext.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <thread>

namespace Jt {
namespace {

using Point = std::array<double, 3>;

// Points are row vectors and the translation sits in row 3: with an identity rotation and m(3, 0)
// = 5, the point (1, 0, 0) goes to (6, 0, 0).
Point placed(const std::array<float, 3>& p, const SweptVolumeSimplifier::Matrix4d& m) {
    Point q{};
    for (int j = 0; j < 3; ++j)
        q[j] = p[0] * m(0, j) + p[1] * m(1, j) + p[2] * m(2, j) + m(3, j);
    return q;
}

// Twice the area of the polygon, by Newell's normal.
double doubleArea(const std::vector<Point>& corners) {
    double n[3] = {0, 0, 0};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Point& a = corners[i];
        // The index wraps round so that the last corner joins the first. For the unit square in
        // the plane z = 0 the sum is (0, 0, 2), whose length 2 is twice the area. A list without
        // corners skips the loop and gives 0.
        const Point& b = corners[(i + 1) % corners.size()];
        n[0] += (a[1] - b[1]) * (a[2] + b[2]);
        n[1] += (a[2] - b[2]) * (a[0] + b[0]);
        n[2] += (a[0] - b[0]) * (a[1] + b[1]);
    }
    return std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
}

// The surface of a shape where its world matrix places it; lines have none.
double placedArea(const JtShape& shape, const SweptVolumeSimplifier::Matrix4d& m) {
    double twice = 0;
    if (shape.isA(JtTriStripSet::classType())) {
        const JtTopoMesh& mesh = static_cast<const JtTriStripSet&>(shape).mesh();
        // The lock is held while the vertices are read below.
        auto reading = mesh.lockRead();
        if (!mesh.stripsMakeTriangles())
            return 0;
        for (int s = 0; s < mesh.numPrimitives(); ++s) {
            const auto strip = mesh.primitive(s);
            // Strips of fewer than three vertices add nothing. The alternating direction of a
            // strip's triangles does not matter, since each adds the length of its own normal.
            for (std::size_t k = 2; k < strip.size(); ++k)
                twice += doubleArea({placed(mesh.vertex(strip[k - 2]).position, m),
                                     placed(mesh.vertex(strip[k - 1]).position, m),
                                     placed(mesh.vertex(strip[k]).position, m)});
        }
    } else if (shape.isA(JtPolygonSet::classType())) {
        const JtPrimitiveList& polygons = static_cast<const JtPolygonSet&>(shape).primitives();
        for (int i = 0; i < polygons.size(); ++i) {
            std::vector<Point> corners;
            for (const auto& p : polygons.data(i).vertices)
                corners.push_back(placed(p, m));
            twice += doubleArea(corners);
        }
    }
    return twice / 2;
}

} // namespace

// Says whether an envelope is worth computing for generator g: either its surface is large against
// that of its box, which points to much inner or folded detail, or it has more than twice the
// polygons aimed at. With a target of 1000, 2001 polygons qualify and 2000 do not. An invalid box
// counts as surface 0, so that any positive area qualifies.
bool SweptVolumeSimplifier::needsEnvelope(int g, std::int64_t targetPolygons) const {
    const Box& box = _vGenBBoxes[g];
    double surface = 0;
    if (box.isValid()) {
        const auto s = box.size();
        surface = 2.0 * (s[0] * s[1] + s[1] * s[2] + s[2] * s[0]);
    }
    double area = 0;
    for (std::size_t i = 0; i < _vvspUsrShapes[g].size(); ++i)
        area += placedArea(*_vvspUsrShapes[g][i], _vvUsrShapeXforms[g][i]);
    return area > surface * envTol_ || 2 * targetPolygons < _vnGenPolygons[g];
}

bool SweptVolumeSimplifier::_simplifyInitialModel() {
    const auto start = SweepClock::now();
    // The grid box is cleared as well because _setupAndTessSweepPaths computes the grid only while
    // that box is unset.
    _xRawBbox = Box();
    _xGridBbox = Box();
    {
        // A box that cannot be computed does not stop the phase: it is judged below.
        const QuietErrors quiet;
        _ensureRawSweepBbox();
    }
    // Without a swept box there is no length to measure the tolerance by, nor anything to sweep.
    if (!_xRawBbox.isValid())
        return refuse("_simplifyInitialModel", "_xRawBbox.isValid()", 5);
    const auto size = _xRawBbox.size();
    float extent = size[0];
    for (int axis = 1; axis < 3; ++axis)
        if (size[axis] >= extent)
            extent = size[axis];
    const float e = maxChordalError_;
    float relative;
    // A negative error is an absolute length, any other a fraction of the longest side. With a
    // longest side of 200, -0.5 gives a tolerance of 0.5 and a relative error of 0.0025, while
    // 0.01 gives a tolerance of 2.
    if (e < 0) {
        _fChordalTol = -e;
        relative = -e / extent;
    } else {
        _fChordalTol = e * extent;
        relative = e;
    }
    // Refuses an error of zero and, because a comparison with NaN is false, one that is not a
    // number.
    if (!(_fChordalTol > 0 && std::isfinite(_fChordalTol)))
        return refuse("_simplifyInitialModel", "_fChordalTol > 0", 5);
    // The polygon target falls as the error grows: a relative error of 0.1 gives about 62.8, cut
    // to 62, and 0.01 gives roughly 7500.
    const float target = 0.522f * std::pow(relative, -2.08f);
    const auto targetPolygons =
        std::isfinite(target) ? static_cast<std::int64_t>(target) : std::int64_t{0};

    const auto moving = [&](int g) {
        return _vspSweepPath[g] && _vspSweepPath[g]->numPoints() > 1;
    };
    int envelopes = 0;
    if (genEnvelope())
        for (int g = 0; g < _nGen; ++g)
            envelopes += moving(g) && needsEnvelope(g, targetPolygons);
    // Each nested run counts its percent into this phase.
    if (!_beginNewProgressPhase(0, {100 * envelopes, 0, 0, 0}))
        return false;
    _vvspMergedShapes.assign(static_cast<std::size_t>(_nGen), Shapes());
    _vvMergedShapeXforms.assign(static_cast<std::size_t>(_nGen), Matrices());
    bool enveloped = false;
    for (int g = 0; g < _nGen; ++g) {
        if (!moving(g))
            continue;
        if (genEnvelope() && needsEnvelope(g, targetPolygons)) {
            bool taken = false;
            if (!_envelopeOf(g, taken))
                return false;
            enveloped = enveloped || taken;
        }
        // An empty list means that no envelope was made, and a null first entry that one was made
        // but not used; in both cases merging may still take place.
        if (mergesShapes() && (_vvspMergedShapes[g].empty() || !_vvspMergedShapes[g].front())) {
            if (!_mergeShapes(g))
                return false;
            ++perfCounters_.generatorsMerged;
        }
        if (!_ensureMemoryUsage())
            return false;
    }
    _vvspActShapes.assign(static_cast<std::size_t>(_nGen), Shapes());
    _vvActShapeXforms.assign(static_cast<std::size_t>(_nGen), Matrices());
    for (int g = 0; g < _nGen; ++g) {
        // A null first entry falls back to the user's shapes here too, as do generators that do
        // not move.
        const bool merged = !_vvspMergedShapes[g].empty() && _vvspMergedShapes[g].front();
        _vvspActShapes[g] = merged ? _vvspMergedShapes[g] : _vvspUsrShapes[g];
        _vvActShapeXforms[g] = merged ? _vvMergedShapeXforms[g] : _vvUsrShapeXforms[g];
    }
    // The envelopes used half of the tolerance already.
    if (enveloped)
        _fChordalTol /= 2;
    notePhase(0, start);
    return true;
}

// Turns the nested run's cumulative percentage into steps of the parent's phase by adding only the
// increase. Reports of 30, 30 and 100 add 30, nothing and 70, which makes up the 100 steps
// reserved for each envelope.
bool SweptVolumeSimplifier::s_SubSimpCB(int, int percentage, double, double, const char*, int,
                                        void* data) {
    auto& record = *static_cast<SubSimplification*>(data);
    if (record.nCBs >= percentage)
        return true;
    // The parent's own refusal to count stops nothing here.
    record.parent->_tallyProgress(0, {percentage - record.nCBs, 0, 0, 0});
    record.nCBs = percentage;
    return true;
}

// Runs a complete nested simplifier on generator g with a newly made path, so that its result can
// replace the generator's shapes. taken becomes true only if the result is used; a true return
// value alone merely means that nothing failed.
bool SweptVolumeSimplifier::_envelopeOf(int g, bool& taken) {
    const char* function = "_simplifyInitialModel";
    taken = false;
    JtRef<SweepPath> still(new (std::nothrow) SweepPath);
    if (!still)
        return refuse(function, "Allocation failed: pPath= new SweepPath()", 31);
    JtRef<SweptVolumeSimplifier> nested(new (std::nothrow) SweptVolumeSimplifier);
    if (!nested)
        return refuse(function, "Allocation failed: pSimp = new SweptVolumeSimplifier()", 31);
    {
        // Half the parent's absolute tolerance; none at all keeps the nested default.
        const QuietErrors quiet;
        // The minus sign marks the value as an absolute length: a parent tolerance of 2 is passed
        // on as -1.
        nested->setMaxChordalError(-(_fChordalTol / 2));
    }
    nested->_setMemory(memory_);
    // The callback writes through a pointer to this local record, so it has to live until apply
    // has returned.
    SubSimplification record{this, 0};
    if (!nested->_setGenerator(_vvspUsrShapes[g], _vvUsrShapeXforms[g], _vGenBBoxes[g],
                               _vnGenPolygons[g], still.get()) ||
        !nested->setProgressCB(&s_SubSimpCB, &record))
        return false;
    const auto root = makeJtRef<JtGroup>();
    JtRef<JtNode> output;
    if (!nested->apply(*root, output))
        return false;
    if (record.nCBs != 100)
        return refuse(function, "xSVSCase.nCBs == 100", 5);
    _vvspMergedShapes[g].clear();
    _vvMergedShapeXforms[g].clear();
    const auto* group = output && output->isA(JtGroup::classType())
                            ? static_cast<const JtGroup*>(output.get())
                            : nullptr;
    if (group && group->numChildren() > 0 && group->child(0)->isA(JtVertexShape::classType())) {
        auto* envelope = static_cast<JtShape*>(group->child(0));
        const std::uint32_t n = envelope->numPolygons();
        // The envelope must at least halve the polygon count: for a generator of 1000 polygons one
        // of 500 is used and one of 501 is not.
        if (_vnGenPolygons[g] >= 2 * n) {
            _vvspMergedShapes[g].push_back(JtRef<JtShape>(envelope));
            // The nested run was given the user's matrices, so its result is already in place and
            // takes the identity.
            _vvMergedShapeXforms[g].push_back(Matrix4d());
            _vnGenPolygons[g] = n;
            ++perfCounters_.envelopesUsed;
            taken = true;
        } else {
            // The null entry records an envelope that was not used; _simplifyInitialModel tests
            // for it before merging and when it picks the active shapes.
            _vvspMergedShapes[g].push_back(nullptr);
            _vvMergedShapeXforms[g].push_back(Matrix4d());
        }
    }
    JtSweepPerfCounters nestedCounters;
    nested->getPerfCounters(nestedCounters);
    perfCounters_.maxMemory(nestedCounters);
    return true;
}

// Leaves the run ready for rendering: path parameters, gauge and grid, context, depth state and
// read-back buffers. The tolerance has to be split before the paths are sampled, the grid follows
// from the gauge, and the context follows from the grid.
bool SweptVolumeSimplifier::_setupAndTessSweepPaths() {
    const char* function = "_setupAndTessSweepPaths";
    if (!_beginNewProgressPhase(1, {2, 0, 0, 0}))
        return false;
    const auto start = SweepClock::now();
    if (!_ensurePgonPreTess())
        return false;
    _pNode = JtRef<JtNode>(new (std::nothrow) JtGroup);
    if (!_pNode)
        return refuse("_setupAndTessSweepPaths", "Allocation failed: _pNode = new JtGroup", 31);
    _pCamera = JtRef<SweptVolumeCamera>(new (std::nothrow) SweptVolumeCamera);
    if (!_pCamera)
        return refuse("_setupAndTessSweepPaths",
                      "Allocation failed: _pCamera = new SweptVolumeCamera()", 31);
    // The lower bound matters because hardware_concurrency may return 0.
    _nPoolThreads = static_cast<int>(
        std::clamp(std::thread::hardware_concurrency(), 1u, unsigned{GridBlockPasses::maxThreads}));
    // Grid and path share the tolerance so that their errors together stay within it: of 2, the
    // grid gets 1.5 and the path 0.5.
    _fGridChordalTol = 0.75f * _fChordalTol;
    _fPathChordalTol = 0.25f * _fChordalTol;
    if (_vspSweepPath.size() != _vvspActShapes.size())
        return refuse("_setupAndTessSweepPaths", "nGen == _vvspActShapes.length()", 5);
    const auto size = _xRawBbox.size();
    const float diagonal = std::sqrt(size[0] * size[0] + size[1] * size[1] + size[2] * size[2]);
    SweepPathTessellator tessellator;
    tessellator.setTolerance(_fPathChordalTol);
    _vvTessParams.resize(_vspSweepPath.size());
    bool moving = false;
    for (std::size_t g = 0; g < _vspSweepPath.size(); ++g) {
        // The box the path moves: that of the active shapes where their matrices place them.
        Box box;
        for (std::size_t i = 0; i < _vvspActShapes[g].size(); ++i) {
            const JtBBox raw = _vvspActShapes[g][i]->bBoxRaw();
            if (!raw.isEmpty())
                box.extend(transformedBox(toBox(raw), _vvActShapeXforms[g][i]));
        }
        if (!box.isValid())
            continue;
        tessellator.setPath(_vspSweepPath[g].get(), box);
        if (!tessellator.tessellate(diagonal, _vvTessParams[g]))
            return false;
        perfCounters_.tessellationPositions += static_cast<std::uint32_t>(_vvTessParams[g].size());
        moving = moving || _vvTessParams[g].size() > 1;
    }
    if (!_tallyProgress(1, {1, 0, 0, 0}))
        return false;
    if (!moving) {
        // When no path gives more than one sample there is no path error to allow for, so the grid
        // gets the whole tolerance. This has to precede the gauge, which is derived from it.
        _fGridChordalTol = _fChordalTol;
        _fPathChordalTol = 0;
    }
    _fGridGauge = _fGridChordalTol / 0.4227f;
    if (_xGridBbox == Box() && !_computeGridParamsFromGauge())
        return false;
    // The slice renderer draws the strips of triangle-strip sets only.
    for (const Shapes& shapes : _vvspActShapes)
        for (const JtRef<JtShape>& shape : shapes)
            if (!shape || !shape->isA(JtTriStripSet::classType()))
                return refuse(function, "pTopoMesh", 5);
    if (!_chooseRenderTarget())
        return false;
    if (!(_pRC && _pRC->isA(DaRIRRenderContext::classType())))
        return refuse(function, "_pRC && pOGLRC && pOGL", 5);
    auto& context = static_cast<DaRIRRenderContext&>(*_pRC);
    if (!context.activateContext())
        return refuse(function, "_pRC->activateContext()", 38);
    // _insertSlices takes the depth from the top byte of a 32-bit word, which fits only this
    // layout. Mode 4 is not tested, since it makes frame buffers of that format itself.
    if (renderMode_ == 1 || renderMode_ == 3) {
        // The packed read-backs take 24 bits of depth and 8 of stencil.
        GLint depthBits = 0, stencilBits = 0;
        context.GAPIPtrs().glGetIntegerv(GL_DEPTH_BITS, &depthBits);
        context.GAPIPtrs().glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
        if (!(depthBits == 24 && stencilBits == 8))
            return refuse(function, "cDepthBits == 24 && cStencilBits == 8", 5);
    }
    context.initializeLQZGAPIState();
    context.setReadBuffer(JT_BUFFER_DEPTH);
    context.setDepthEnable(true);
    context.setDepthMask(true);
    context.setDepthFunc(JtDepthFunc{3});
    // Only depth is read back, so lighting and colour are switched off; culling is off so that
    // surfaces count whichever way they face.
    context.setLightingEnable(false);
    context.setHwCullEnable(false);
    context.setColorMask(false, false, false, false);
    // The width is rounded up to a multiple of four: 1001 pixels count as 1004 in each row.
    _cSliceBufSize = static_cast<std::uint32_t>(((_w + 3) / 4) * 4 * _h);
    if (renderMode_ == 0 || renderMode_ == 5) {
        // Float depth takes four bytes a pixel.
        for (auto& sheet : _vSheetBufs)
            sheet.resize(std::size_t(renderMode_ == 5 ? 4 : 1) * _cSliceBufSize);
    } else if (renderMode_ == 2) {
        // The second bank starts at slot 16, the same offset that renderAxes gives to _iInsertBank
        // in mode 2. The pixel-buffer modes get their memory in renderAxes instead.
        for (int k = 0; k < _cBlk; ++k)
            for (int slot : {k, 16 + k}) {
                _vSliceBufs[slot].resize(_cSliceBufSize);
                _apSlice[slot] = _vSliceBufs[slot].data();
            }
    }
    if (!_tallyProgress(1, {1, 0, 0, 0}))
        return false;
    if (!memory_->request(0))
        return refuse(function, "bGranted", 31);
    perfCounters_.renderMode = static_cast<std::uint8_t>(renderMode_);
    perfCounters_.slicesPerBatch = _cBlk;
    perfCounters_.renderWidth = static_cast<std::uint16_t>(_w);
    perfCounters_.renderHeight = static_cast<std::uint16_t>(_h);
    notePhase(1, start);
    return true;
}

// Settles the context, its size, the tiles and the mode. The value 0xFFFFFFFF leaves the mode
// open: tiles are then reduced until they fit and the mode follows from what is left. A mode set
// beforehand is not adapted; with a context already present, a layout that does not fit it is
// refused.
bool SweptVolumeSimplifier::_chooseRenderTarget() {
    const char* function = "_setupAndTessSweepPaths";
    // Modes 0 to 6 name the renderers.
    if (renderMode_ != 0xFFFFFFFFu && renderMode_ > 6)
        return refuse(function, "render mode unavailable", 5);
    const float fMax =
        static_cast<float>(std::max({_viGridSize[0], _viGridSize[1], _viGridSize[2]}));
    if (!(_cxBlk >= 1 && _cyBlk >= 1))
        return refuse(function, "_cxBlk >= 1 && _cyBlk >= 1", 5);
    if (!_pRC) {
        if (renderMode_ != 0xFFFFFFFFu)
            return _createRC(_w, _h, _pRC);
        // The context is square and as wide as its tiles. With a largest grid size of 300 and 8
        // tiles across, 2400 is above 2048, 7 tiles still need 2100, and 6 tiles give 1800.
        const auto fit = [&] { _w = _h = static_cast<int>(_cxBlk * fMax); };
        fit();
        while (_w > 2048 && _cxBlk > 1) {
            _cxBlk = static_cast<std::uint8_t>(_cxBlk - 1);
            _cyBlk = static_cast<std::uint8_t>(std::max(1, _cyBlk - 1));
            fit();
        }
        if (!(_w > 0))
            return refuse(function, "_w > 0", 5);
        for (;;) {
            bool made;
            {
                const QuietErrors quiet;
                made = _createRC(_w, _h, _pRC);
            }
            if (made)
                break;
            // A smaller context may still be made: one tile fewer each way.
            if (_cxBlk <= 1)
                return refuse("_createRC", "Failed to create RC", 38);
            _cxBlk = static_cast<std::uint8_t>(_cxBlk - 1);
            _cyBlk = static_cast<std::uint8_t>(std::max(1, _cyBlk - 1));
            fit();
        }
    }
    // From here on the size is what the context reports, whether it was made here or supplied.
    _w = static_cast<int>(_pRC->width());
    _h = static_cast<int>(_pRC->height());
    if (renderMode_ != 0xFFFFFFFFu) {
        // A batch of no slab would never end an axis; the banks hold 16 slabs each.
        if (!(_cBlk >= 1 && _cBlk <= 16))
            return refuse(function, "_cBlk >= 1 && _cBlk <= 16", 5);
        // Testing with the largest grid size covers the images of all six axes at once.
        if (!(fMax * _cxBlk <= _w && fMax * _cyBlk <= _h))
            return refuse(function, "fMax*_cxBlk <= _w && fMax*_cyBlk <= _h", 5);
        // renderAxes advances by _cBlk slabs but draws one per tile, so in tiled modes the two
        // must agree. Modes 2 and 3 do not tile.
        if (renderMode_ != 2 && renderMode_ != 3 && _cxBlk * _cyBlk != _cBlk)
            return refuse(function, "_cxBlk*_cyBlk == _cBlk", 5);
        return true;
    }
    if (!(fMax <= _w && fMax <= _h))
        return refuse(function, "fMax <= _w && fMax <= _h", 5);
    // Fewer tiles until they fit both ways: a context wide but low, or the reverse, would
    // otherwise keep tiles that stand out of it. One tile always fits.
    while ((_cxBlk * fMax > _w || _cyBlk * fMax > _h) && (_cxBlk > 1 || _cyBlk > 1)) {
        _cxBlk = static_cast<std::uint8_t>(std::max(1, _cxBlk - 1));
        _cyBlk = static_cast<std::uint8_t>(std::max(1, _cyBlk - 1));
    }
    // With one tile across a sheet gains nothing, so each slab gets its own buffer, 16 to a bank.
    // Otherwise a batch is one sheet: 3 by 3 tiles hold 9 slabs.
    if (_cxBlk <= 1) {
        renderMode_ = 2;
        _cBlk = 16;
    } else {
        renderMode_ = 0;
        _cBlk = static_cast<std::uint8_t>(_cxBlk * _cyBlk);
    }
    return true;
}

} // namespace Jt
