// Slice rendering: for each of the six sweep axes the grid is cut into slabs one step thick,
// each drawn with the slicing camera into the depth buffer of the off-screen context; the depth
// read back is, per grid point of the slab's near plane, the distance to the first surface in
// the slab, and is folded into the point's byte for that axis by keeping the minimum. With more
// than one processor an inserter thread folds a batch of slabs while the next one renders.
#include "Glavern/context/DaRIRRenderContext.h"
#include "Redulite/sweep/QuietErrors.h"
#include "Redulite/sweep/SweepClock.h"
#include "Redulite/sweep/SweptVolumeCamera.h"
#include "Redulite/sweep/SweptVolumeSimplifier.h"
#include "platform/jt/JtErrorState.h"
#include "platform/jt/JtLineStripTopoMesh.h"

#include <pthread.h>
#include <thread>

namespace Jt {
namespace {

// The slice image of an axis: its width and height in pixels, one per grid point.
struct SliceImage {
    int width, height;
};
// Axes 0 and 1, 2 and 3, 4 and 5 each run along one grid direction from opposite ends, so a pair
// shares one image size. For a grid of 10 by 20 by 30 points, axes 0 and 1 give images 30 wide and
// 20 high, axes 2 and 3 give 10 by 30, axes 4 and 5 give 10 by 20. _insertSlices turns columns and
// rows back into grid points by the same assignment, so the two must change together.
SliceImage sliceImage(int axis, const SweptVolumeSimplifier::GridSize& n) {
    switch (axis / 2) {
    case 0:
        return {n[2], n[1]};
    case 1:
        return {n[0], n[2]};
    default:
        return {n[0], n[1]};
    }
}

// Its result is false whatever happened, so that a caller can report and leave in one return
// statement.
bool renderRefuses(const char* function, const char* condition) {
    JtErrorState::throwStdError("SweptVolumeSimplifier", function, condition, 5);
    return false;
}

} // namespace

// Draws whatever is pending and folds it into the grid. It may be called again for each batch of
// ruled shapes, in any order, because a grid point only ever keeps the smaller byte. With neither
// end positions nor ruled shapes pending it succeeds before the checks and counts no progress;
// _createRuledSurfaces relies on this when its last batch was a full one.
bool SweptVolumeSimplifier::_populateWorkspaceGrid() {
    if (!rendersEndPositions() && _vspRuledShapes.empty())
        return true;
    const auto start = SweepClock::now();
    if (_xRawBbox == Box())
        return refuse("_populateWorkspaceGrid", "!_xRawBbox.isIndeterminate()", 5);
    if (_xGridBbox == Box())
        return refuse("_populateWorkspaceGrid", "!_xGridBbox.isIndeterminate()", 5);
    // A direction of n points has n - 1 slabs, so two points are the least that give a slab to
    // draw.
    if (!(_viGridSize[0] >= 2 && _viGridSize[1] >= 2 && _viGridSize[2] >= 2))
        return refuse("_populateWorkspaceGrid",
                      "_viGridSize[0] >= 2 && _viGridSize[1] >= 2 && _viGridSize[2] >= 2", 5);
    // _insertSlices computes indices from _viGridSize and does not check them against the length
    // of _vGrid, so the two have to agree here.
    if (_vGrid.size() != std::size_t(_viGridSize[0]) * _viGridSize[1] * _viGridSize[2])
        return refuse("_populateWorkspaceGrid", "nGridPoints == _vGrid.length()", 5);
    bool rendered = true;
    if (renderMode_ == 0)
        rendered = _renderTiled();
    else if (renderMode_ == 2)
        rendered = _render();
    else if (renderMode_ == 5)
        rendered = _renderFloat();
    else if (renderMode_ == 1)
        rendered = _renderTiledPBO();
    else if (renderMode_ == 3)
        rendered = _renderPBO();
    else if (renderMode_ == 6)
        rendered = _renderFloatPBO();
    else if (renderMode_ == 4)
        rendered = _renderFBO();
    // After a failure the ruled shapes stay in the list and neither the time nor the population is
    // counted.
    if (!rendered)
        return false;
    notePhase(4, start);
    ++perfCounters_.gridPopulations;
    // The list has to be empty before the next batch, since _createRuledSurfaces compares its
    // length with the batch size to know when to render again.
    _vspRuledShapes.clear();
    _vspRuledShapes.shrink_to_fit();
    // One step for the population itself, on top of the one per slab that renderAxes counts; the
    // phase was opened with both included.
    if (!_tallyProgress(2, {0, 0, 1, 0}))
        return false;
    return admitNothingMore("_populateWorkspaceGrid");
}

// Draws the active shapes of generator g where its path puts them at parameter t. The path's
// matrix is pushed once and each shape's own matrix is nested inside it, so a shape is first
// placed within the generator and then moved along the path. Each push has its pop, which leaves
// the matrix stack as it was for the next generator.
bool SweptVolumeSimplifier::drawGeneratorAt(DaRIRRenderContext& context, int g, float t) {
    Matrix4d pathMatrix;
    {
        // The placement of a parameter the path cannot evaluate stays the identity.
        const QuietErrors quiet;
        _vspSweepPath[g]->evaluate(t, pathMatrix);
    }
    context.pushMatrix();
    context.multMatrix(pathMatrix);
    for (std::size_t k = 0; k < _vvspActShapes[g].size(); ++k) {
        context.pushMatrix();
        context.multMatrix(_vvActShapeXforms[g][k]);
        drawShape(context, *_vvspActShapes[g][k]);
        context.popMatrix();
    }
    context.popMatrix();
    return true;
}

// Shapes other than triangle-strip sets are passed over without an error; _setupAndTessSweepPaths
// has already refused active shapes of another kind.
void SweptVolumeSimplifier::drawShape(DaRIRRenderContext& context, const JtShape& shape) {
    if (!shape.isA(JtTriStripSet::classType()))
        return;
    const JtTopoMesh& mesh = static_cast<const JtTriStripSet&>(shape).mesh();
    // Line strips draw as lines, strips of triangles as triangle strips.
    const std::uint8_t primitive = mesh.isA(JtLineStripTopoMesh::classType()) ? 3 : 5;
    context.renderIndexed(primitive, 0, &mesh, nullptr);
}

// Draws one slab into the current viewport. The caller has set the camera's axis, box and grid
// size, has cleared the depth and has chosen the viewport; this method only adds the matrices and
// the shapes. The pending shapes are drawn again for each slab, and the camera's matrices decide
// which part of them counts.
bool SweptVolumeSimplifier::_renderSlice(std::uint32_t slab) {
    auto& context = static_cast<DaRIRRenderContext&>(*_pRC);
    SweptVolumeCamera::Matrix view, projection;
    _pCamera->getMatrices(static_cast<int>(slab), view, projection);
    context.setViewMatrix(view);
    context.setProjectionMatrix(projection);
    context.setLQZInitialGAPIState();
    if (rendersEndPositions())
        for (int g = 0; g < _nGen; ++g) {
            const JtVecBase<float>& params = _vvTessParams[g];
            // A generator without path parameters was given no valid box during setup and has
            // nothing to draw.
            if (params.empty())
                continue;
            drawGeneratorAt(context, g, params.front());
            // With a single parameter the first and last positions are the same one, so it is
            // drawn once.
            if (params.size() > 1)
                drawGeneratorAt(context, g, params.back());
        }
    // Ruled shapes are drawn with no matrix pushed for them: the path and the shape's matrix went
    // into RuledSurfaceBuilder::build.
    for (const JtRef<JtTriStripSet>& ruled : _vspRuledShapes)
        drawShape(context, *ruled);
    return true;
}

// Folds count slabs, starting at slab first, from the insert bank into the grid. Image width and
// height come from _xSliceBatch and not from the arguments, so handOver has to fill the batch and
// swap the banks before this runs. It makes no graphics calls, which is why the inserter thread
// can run it without a current context.
bool SweptVolumeSimplifier::_insertSlices(SweptVolumeCamera::SweepAxis axis, int first, int count) {
    const int nx = _viGridSize[0], ny = _viGridSize[1], nz = _viGridSize[2];
    const int w = _xSliceBatch.width, h = _xSliceBatch.height;
    const std::size_t X = nx, XY = std::size_t(nx) * ny;
    const unsigned mode = renderMode_;
    const bool tiled = mode == 0 || mode == 1 || mode == 4 || mode == 5 || mode == 6;
    // Packed depth and stencil: the depth's high byte is byte 3 of the little-endian word.
    const bool words = mode == 1 || mode == 3 || mode == 4;
    const bool floats = mode == 5 || mode == 6;
    for (int k = 0; k < count; ++k) {
        // Rows come tightly packed, from the bottom of the viewport; a tile of the sheet per slab.
        const std::size_t pitch = tiled ? std::size_t(_cxBlk) * w : std::size_t(w);
        // Start of slab k's tile within the sheet. With _cxBlk 3 and images 10 wide and 20 high
        // the pitch is 30; slab k = 4 lies in tile row 1, column 1, so its first pixel is 1 * 20 *
        // 30 + 10 = 610. Tiles are counted in the order in which renderAxes draws them.
        const std::size_t base =
            tiled ? std::size_t(k / _cxBlk) * h * pitch + std::size_t(k % _cxBlk) * w : 0;
        // Tiled modes keep one buffer per bank, while the others keep one per slab, found at the
        // bank's first slot plus k.
        const std::uint8_t* data = mode == 0 || mode == 5 ? _vSheetBufs[_iInsertBank].data()
                                   : tiled                ? _apSlice[_iInsertBank]
                                                          : _apSlice[_iInsertBank + k];
        // Float depth keeps the low 8 bits of its 255ths, as the byte read-backs round them.
        const auto value = [&](std::size_t index) {
            if (words)
                return data[4 * index + 3];
            // The cast cuts the fraction off: a depth of 0.5 gives 127.5 and so 127, and a depth
            // of 1 gives 255.
            if (floats)
                return static_cast<std::uint8_t>(
                    static_cast<int>(reinterpret_cast<const float*>(data)[index] * 255.0f));
            return data[index];
        };
        const int s = first + k;
        for (int r = 0; r < h; ++r)
            for (int c = 0; c < w; ++c) {
                const std::uint8_t v = value(base + r * pitch + c);
                int x, y, z;
                // Even axes count slabs from the low end of their direction and odd axes from the
                // high end, with one image direction mirrored on axes 1, 3 and 4. With nx = 10
                // there are 9 slabs: axis 0 writes x = 0 to 8, axis 1 writes x = 9 down to 1. The
                // plane at the far end of an axis therefore gets no byte for that axis. The
                // mirroring has to match the views that SweptVolumeCamera sets up.
                switch (axis) {
                case 0:
                    x = s, y = r, z = c;
                    break;
                case 1:
                    x = nx - 1 - s, y = r, z = nz - 1 - c;
                    break;
                case 2:
                    x = c, y = s, z = r;
                    break;
                case 3:
                    x = c, y = ny - 1 - s, z = nz - 1 - r;
                    break;
                case 4:
                    x = nx - 1 - c, y = r, z = s;
                    break;
                default:
                    x = c, y = r, z = nz - 1 - s;
                    break;
                }
                JtGridPoint& point = _vGrid[x + X * y + XY * z];
                // A byte of 255 can lower nothing, so a pixel at the greatest depth leaves its
                // point and the mark in e[7] untouched. Keeping the smaller value also makes the
                // result independent of the order in which batches are folded.
                if (v < point.e[axis]) {
                    point.e[axis] = v;
                    point.e[7] = JtGridPoint::sliceInserted;
                }
            }
    }
    return true;
}

void SweptVolumeSimplifier::_sliceThreadFunction(void* data) {
    auto& self = *static_cast<SweptVolumeSimplifier*>(data);
    // The system keeps 15 characters of a thread's name.
    pthread_setname_np(pthread_self(), "SVS::SliceInser");
    // The order of the two reads matters. The renderer sets _bReadyForInsert before it clears
    // _bRenderActive, so once the active flag reads false, the second read still sees a batch that
    // is waiting. Read the other way round, a batch handed over between the two reads could be
    // lost.
    while (self._bRenderActive.load() || self._bReadyForInsert.load()) {
        {
            // The mutex is held for the whole fold, so handOver cannot swap the banks or replace
            // the batch while they are being read.
            const std::lock_guard<std::mutex> lock(self._xSliceMutex);
            if (self._bReadyForInsert.load()) {
                const SliceBatch batch = self._xSliceBatch;
                self._insertSlices(static_cast<SweptVolumeCamera::SweepAxis>(batch.axis),
                                   batch.first, batch.count);
                // Cleared only after the fold: handOver waits for this flag before it unmaps the
                // buffers or lets the renderer reuse the bank.
                self._bReadyForInsert.store(false);
            }
        }
        std::this_thread::yield();
    }
}

// In these modes the read-back goes into buffers of the graphics library and has to be mapped
// before the processor can read it; modes 0, 2 and 5 read straight into processor memory.
bool SweptVolumeSimplifier::usesPixelBuffers() const {
    return renderMode_ == 1 || renderMode_ == 3 || renderMode_ == 4 || renderMode_ == 6;
}

// Maps the given slots for reading and publishes their addresses in _apSlice, where _insertSlices
// finds them. The range is remembered so that unmapPixelBuffers can undo exactly this call; an
// earlier range must be unmapped first, or its record is overwritten.
void SweptVolumeSimplifier::mapPixelBuffers(int firstSlot, int slots) {
    auto& gl = static_cast<DaRIRRenderContext&>(*_pRC).GAPIPtrs();
    for (int i = firstSlot; i < firstSlot + slots; ++i) {
        gl.glBindBuffer(GL_PIXEL_PACK_BUFFER, _auPixelBufs[i]);
        _apSlice[i] =
            static_cast<std::uint8_t*>(gl.glMapBuffer(GL_PIXEL_PACK_BUFFER, GL_READ_ONLY));
    }
    _iMappedSlot = firstSlot;
    _nMappedSlots = slots;
}

// A buffer cannot take a new glReadPixels while it is mapped, so this has to come before the bank
// is rendered into again. The addresses in _apSlice end with the mapping and are therefore set to
// null.
void SweptVolumeSimplifier::unmapPixelBuffers() {
    auto& gl = static_cast<DaRIRRenderContext&>(*_pRC).GAPIPtrs();
    for (int i = _iMappedSlot; i < _iMappedSlot + _nMappedSlots; ++i) {
        gl.glBindBuffer(GL_PIXEL_PACK_BUFFER, _auPixelBufs[i]);
        gl.glUnmapBuffer(GL_PIXEL_PACK_BUFFER);
        _apSlice[i] = nullptr;
    }
    _nMappedSlots = 0;
}

// Passes the bank just rendered to the fold and gives the renderer the other one. With two tiled
// banks, the first batch is drawn into bank 0 and handed over, the second is drawn into bank 1
// while bank 0 is folded, and the third goes into bank 0 again. Without a thread the fold simply
// happens here before the return.
bool SweptVolumeSimplifier::handOver(bool threaded, int axis, int width, int height, int first,
                                     int count) {
    // Pixel buffers are mapped in the rendering context, which alone is current here; a mapping
    // waits for its read-back to end.
    const int slots = renderMode_ == 3 ? count : 1;
    if (!threaded) {
        if (usesPixelBuffers())
            mapPixelBuffers(_iRenderBank, slots);
        std::swap(_iRenderBank, _iInsertBank);
        _xSliceBatch = {axis, width, height, first, count};
        _insertSlices(static_cast<SweptVolumeCamera::SweepAxis>(axis), first, count);
        if (usesPixelBuffers())
            unmapPixelBuffers();
        return true;
    }
    // One batch waits at a time: the inserter takes the previous one first.
    while (_bReadyForInsert.load())
        std::this_thread::yield();
    if (usesPixelBuffers()) {
        // The mapped range still belongs to the batch folded last. The swap below makes that bank
        // the next target of the read-back, so it has to be unmapped by now.
        if (_nMappedSlots > 0)
            unmapPixelBuffers();
        mapPixelBuffers(_iRenderBank, slots);
    }
    const std::lock_guard<std::mutex> lock(_xSliceMutex);
    std::swap(_iRenderBank, _iInsertBank);
    _xSliceBatch = {axis, width, height, first, count};
    // Set last, after the banks and the batch are in place, because this flag is what makes the
    // inserter read them.
    _bReadyForInsert.store(true);
    return true;
}

// Runs the six axes: each batch of slabs is drawn, read back and handed over. The local guards
// clean up on every return and are destroyed in reverse order of declaration: first the inserter
// is stopped and joined, then frame buffers and pixel buffers go. Declared otherwise, a buffer
// could be unmapped while the inserter still reads it. The join also means that the last batch is
// in the grid when this returns.
bool SweptVolumeSimplifier::renderAxes(bool tiled) {
    if (_bReadyForInsert.load())
        return renderRefuses(tiled ? "_renderTiled" : "_render", "_bReadyForInsert == false");
    auto& context = static_cast<DaRIRRenderContext&>(*_pRC);
    auto& gl = context.GAPIPtrs();
    const char* function = tiled ? "_renderTiled" : "_render";
    const bool pixelBuffers = usesPixelBuffers();
    _iRenderBank = 0;
    // First slot of the second bank. Tiled modes have one buffer per bank, so it is 1; mode 3 lays
    // _cBlk buffers per bank end to end; mode 2 uses 16, where _setupAndTessSweepPaths put the
    // second bank's memory.
    _iInsertBank = static_cast<std::uint8_t>(tiled ? 1 : renderMode_ == 3 ? _cBlk : 16);
    // Pixel buffers of four bytes a pixel: one per slab of both banks, or one per bank.
    struct PixelBuffers {
        SweptVolumeSimplifier& self;
        Jt::OGLFcnPtrs& gl;
        int count;
        ~PixelBuffers() {
            if (count == 0)
                return;
            if (self._nMappedSlots > 0)
                self.unmapPixelBuffers();
            gl.glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
            gl.glDeleteBuffers(count, self._auPixelBufs.data());
            self._auPixelBufs.fill(0);
        }
    } buffers{*this, gl, pixelBuffers ? (renderMode_ == 3 ? 2 * _cBlk : 2) : 0};
    if (buffers.count > 0) {
        gl.glGenBuffers(buffers.count, _auPixelBufs.data());
        for (int i = 0; i < buffers.count; ++i) {
            gl.glBindBuffer(GL_PIXEL_PACK_BUFFER, _auPixelBufs[i]);
            // Sized for the whole context, so one allocation serves the differing image sizes of
            // the three directions.
            gl.glBufferData(GL_PIXEL_PACK_BUFFER, 4 * GLsizeiptr{_cSliceBufSize}, nullptr,
                            GL_STREAM_READ);
        }
    }
    // Mode 4 draws into frame-buffer objects of the context's size, one per bank, each with a
    // packed depth and stencil buffer and a colour buffer; the binding before comes back.
    struct FrameBuffers {
        Jt::OGLFcnPtrs& gl;
        GLint previous = 0;
        std::array<GLuint, 2> frames{};
        std::array<GLuint, 4> renders{};
        bool made = false;
        ~FrameBuffers() {
            if (!made)
                return;
            gl.glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
            gl.glBindRenderbuffer(GL_RENDERBUFFER, 0);
            gl.glDeleteFramebuffers(2, frames.data());
            gl.glDeleteRenderbuffers(4, renders.data());
        }
    } frameBuffers{gl};
    if (renderMode_ == 4) {
        gl.glGetIntegerv(GL_FRAMEBUFFER_BINDING, &frameBuffers.previous);
        gl.glGenFramebuffers(2, frameBuffers.frames.data());
        gl.glGenRenderbuffers(4, frameBuffers.renders.data());
        // Marked before the completeness check, so that a refusal there still deletes the objects
        // and binds the previous frame buffer again.
        frameBuffers.made = true;
        for (int bank = 0; bank < 2; ++bank) {
            gl.glBindFramebuffer(GL_FRAMEBUFFER, frameBuffers.frames[bank]);
            const GLuint depth = frameBuffers.renders[2 * bank];
            const GLuint colour = frameBuffers.renders[2 * bank + 1];
            gl.glBindRenderbuffer(GL_RENDERBUFFER, depth);
            // The packed format matches the read-back of mode 4, which asks for depth and stencil
            // in one 32-bit word.
            gl.glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, _w, _h);
            gl.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                         depth);
            gl.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                         depth);
            gl.glBindRenderbuffer(GL_RENDERBUFFER, colour);
            gl.glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, _w, _h);
            gl.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                         colour);
            if (gl.glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
                return renderRefuses("_renderFBO", "status == 0x8CD5");
            gl.glClearDepth(1.0);
            gl.glClear(GL_DEPTH_BUFFER_BIT);
        }
        gl.glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(frameBuffers.previous));
    }
    // hardware_concurrency may return 0 when the number is unknown; the modes other than 4 then
    // fold in this thread.
    const bool threaded = renderMode_ == 4 || std::thread::hardware_concurrency() > 1;
    std::thread inserter;
    if (threaded) {
        // Has to be set before the thread starts: an inserter that finds both flags false ends at
        // once, and handOver would then wait forever for its second batch to be taken.
        _bRenderActive.store(true);
        inserter = std::thread(&SweptVolumeSimplifier::_sliceThreadFunction, this);
    }
    // However the axes end, the inserter finishes what it holds and ends.
    struct InserterStop {
        SweptVolumeSimplifier& self;
        std::thread& thread;
        ~InserterStop() {
            self._bRenderActive.store(false);
            // A std::thread destroyed while still joinable ends the program; without threading
            // there is nothing to join.
            if (thread.joinable())
                thread.join();
        }
    } stop{*this, inserter};
    const int cBlk = _cBlk;
    for (int axis = 0; axis < 6; ++axis) {
        const SliceImage image = sliceImage(axis, _viGridSize);
        const int slabs = _viGridSize[axis / 2] - 1;
        if (!(image.width <= _w && image.height <= _h))
            return renderRefuses(function, "cVPortWidth <= _w && cVPortHeight <= _h");
        _pCamera->setAxis(static_cast<SweptVolumeCamera::SweepAxis>(axis));
        _pCamera->setBBox(_xGridBbox);
        _pCamera->setGridSize(_viGridSize);
        if (generatesSliceImage()) {
            const bool sheet = tiled && !threaded;
            if (!_generateAxisSliceImage(axis, sheet ? _cxBlk * image.width : image.width,
                                         sheet ? _cyBlk * image.height : image.height))
                return false;
        }
        int sheetNumber = 0;
        // With 10 points there are 9 slabs, and a batch size of 4 gives batches of 4, 4 and 1. In
        // tiled modes the step must equal the number of tiles, or slabs between two sheets would
        // be left out.
        for (int first = 0; first < slabs; first += cBlk) {
            int count = 0;
            if (tiled) {
                // Clearing through a viewport of the whole context leaves no scissor behind.
                context.setViewport({0, 0, _w, _h});
                if (renderMode_ == 4) {
                    gl.glBindFramebuffer(GL_FRAMEBUFFER, frameBuffers.frames[_iRenderBank]);
                    gl.glClear(GL_DEPTH_BUFFER_BIT);
                } else {
                    context.clearBuffers(JT_BUFFER_DEPTH, JtFixedVec<float, 4>{0, 0, 0, 1});
                }
                // Tiles fill row by row from the lower left. In a short last batch the remaining
                // tiles stay cleared, and count keeps the fold away from them.
                for (int r = 0; r < _cyBlk && first + count < slabs; ++r)
                    for (int c = 0; c < _cxBlk && first + count < slabs; ++c) {
                        const auto drawn = SweepClock::now();
                        context.setViewport(
                            {c * image.width, r * image.height, image.width, image.height});
                        _renderSlice(static_cast<std::uint32_t>(first + count));
                        perfCounters_.renderTime += secondsSince(drawn);
                        ++perfCounters_.slicesRendered;
                        ++count;
                        if (!_tallyProgress(2, {0, 0, 1, 0}))
                            return false;
                    }
                const auto read = SweepClock::now();
                const int sheetW = _cxBlk * image.width, sheetH = _cyBlk * image.height;
                context.setViewport({0, 0, sheetW, sheetH});
                const bool floats = renderMode_ == 5 || renderMode_ == 6;
                // With a pixel buffer bound, the null pointer means offset 0 in that buffer, and
                // the call need not wait for the pixels; the wait moves to the mapping in
                // handOver.
                if (pixelBuffers) {
                    gl.glBindBuffer(GL_PIXEL_PACK_BUFFER, _auPixelBufs[_iRenderBank]);
                    gl.glReadPixels(0, 0, sheetW, sheetH,
                                    floats ? GL_DEPTH_COMPONENT : GL_DEPTH_STENCIL,
                                    floats ? GL_FLOAT : GL_UNSIGNED_INT_24_8, nullptr);
                } else if (!context.readPixels(
                               0, 0, sheetW, sheetH, JT_BUFFER_DEPTH, JT_PXLFMT_DEPTH_COMPONENT,
                               floats ? JT_PXLDATA_TYPE_FLOAT : JT_PXLDATA_TYPE_UNSIGNED_BYTE,
                               _vSheetBufs[_iRenderBank].data(),
                               static_cast<std::int32_t>(_cSliceBufSize))) {
                    return false;
                }
                perfCounters_.readBackTime += secondsSince(read);
                // Only sheets of bytes in processor memory make slice images.
                if (generatesSliceImage() && renderMode_ == 0 &&
                    !_generateSliceImage(sheetW, sheetH, axis, ++sheetNumber,
                                         _vSheetBufs[_iRenderBank].data()))
                    return false;
            } else {
                // Untiled slabs each use the lower left corner of the context, so each one is
                // cleared, drawn and read into its own slot before the next overwrites it.
                for (; count < cBlk && first + count < slabs; ++count) {
                    const auto drawn = SweepClock::now();
                    context.setViewport({0, 0, image.width, image.height});
                    context.clearBuffers(JT_BUFFER_DEPTH, JtFixedVec<float, 4>{0, 0, 0, 1});
                    _renderSlice(static_cast<std::uint32_t>(first + count));
                    perfCounters_.renderTime += secondsSince(drawn);
                    const auto read = SweepClock::now();
                    if (pixelBuffers) {
                        gl.glBindBuffer(GL_PIXEL_PACK_BUFFER, _auPixelBufs[_iRenderBank + count]);
                        gl.glReadPixels(0, 0, image.width, image.height, GL_DEPTH_STENCIL,
                                        GL_UNSIGNED_INT_24_8, nullptr);
                    } else if (!context.readPixels(0, 0, image.width, image.height, JT_BUFFER_DEPTH,
                                                   JT_PXLFMT_DEPTH_COMPONENT,
                                                   JT_PXLDATA_TYPE_UNSIGNED_BYTE,
                                                   _apSlice[_iRenderBank + count],
                                                   static_cast<std::int32_t>(_cSliceBufSize))) {
                        return false;
                    }
                    perfCounters_.readBackTime += secondsSince(read);
                    if (generatesSliceImage() && !pixelBuffers &&
                        !_generateSliceImage(image.width, image.height, axis, first + count + 1,
                                             _apSlice[_iRenderBank + count]))
                        return false;
                    ++perfCounters_.slicesRendered;
                    if (!_tallyProgress(2, {0, 0, 1, 0}))
                        return false;
                }
            }
            if (!handOver(threaded, axis, image.width, image.height, first, count))
                return false;
        }
    }
    return true;
}

// The seven entry points differ only in whether slabs share a sheet; renderAxes takes the kind of
// buffer and the pixel format from renderMode_, so calling one of them under another mode would
// not change the format.
bool SweptVolumeSimplifier::_render() {
    return renderAxes(false);
}

bool SweptVolumeSimplifier::_renderTiled() {
    return renderAxes(true);
}

bool SweptVolumeSimplifier::_renderFloat() {
    return renderAxes(true);
}

bool SweptVolumeSimplifier::_renderPBO() {
    return renderAxes(false);
}

bool SweptVolumeSimplifier::_renderTiledPBO() {
    return renderAxes(true);
}

bool SweptVolumeSimplifier::_renderFloatPBO() {
    return renderAxes(true);
}

bool SweptVolumeSimplifier::_renderFBO() {
    return renderAxes(true);
}

} // namespace Jt
