// The swept-volume simplifier: replaces parts that move along sweep paths by one closed surface,
// the outside of the volume they sweep. Each moving part is a generator: shapes with their world
// matrices and the path that moves them. The run samples the swept volume on a work-space grid
// by rendering it in slices, classifies the grid points, triangulates the boundary and
// simplifies the result into a new node.
#pragma once

#include "Redulite/ReduliteExport.h"
#include "Redulite/sweep/GridClassifier.h"
#include "Redulite/sweep/JtGridPoint.h"
#include "Redulite/sweep/JtSweepPerfCounters.h"
#include "Redulite/sweep/PgonPreTess.h"
#include "Redulite/sweep/SweepMemory.h"
#include "Redulite/sweep/SweepPath.h"
#include "Redulite/sweep/SweepProgress.h"
#include "Redulite/sweep/SweptVolumeCamera.h"
#include "platform/jt/JtPrimitiveSet.h"
#include "platform/jt/JtSimplifier.h"
#include "platform/jt/JtVecBase.h"

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class DaRIRRenderContext;
class JtLineStripTopoMesh;
class JtRenderContext;

namespace Jt {

class SweptVolumeCamera;
class SweepTriangleMesh;

class REDULITE_API SweptVolumeSimplifier : public JtSimplifier {
public:
    using Matrix4d = JtSquareMatrix<double, 4>;
    using Matrices = JtVecBase<Matrix4d>;
    using Box = JtBox3<float>;
    using Paths = std::vector<JtPath>;
    using Nodes = std::vector<JtRef<const JtNode>>;
    using Shapes = std::vector<JtRef<JtShape>>;
    using SweepPaths = std::vector<JtRef<const SweepPath>>;
    using GridSize = JtFixedVec<int, 3>;
    using Normals = JtVecBase<JtFixedVec<float, 3>>;
    using Edges = JtVecBase<std::uint32_t>;

    static const JtType* classType();
    static const JtTypeId& classTypeID() { return classType()->id(); }
    const JtType* type() const override { return classType(); }
    // Registers the type with the toolkit's factory, and takes it out again.
    static void constructType();
    static void destructType();
    // Null when there is no memory.
    static JtBase* createInstance();

    SweptVolumeSimplifier();
    JtRef<JtBase> _virtualClone() const override;
    // A simplifier with default settings and no generators.
    JtRef<SweptVolumeSimplifier> _clone() const;

    // Generators. Each refuses bad lists before it changes anything.
    // One generator per scene path: the shapes below its last node, where the path places them.
    bool addGenerators(const Paths& paths, const SweepPaths& sweepPaths);
    // One generator per node, placed by the matrix of the same index.
    bool addGenerators(const Nodes& nodes, const SweepPaths& sweepPaths, const Matrices& matrices);
    bool addGenerator(const JtNode* node, const SweepPath* sweepPath, const Matrix4d& matrix);
    // One generator of all the nodes, placed by one matrix or node i by matrix i.
    bool addGenerator(const Nodes& nodes, const SweepPath* sweepPath, const Matrix4d& matrix);
    bool addGenerator(const Nodes& nodes, const SweepPath* sweepPath, const Matrices& matrices);
    bool clearGenerators();
    int numGenerators() const { return _nGen; }
    // Makes the simplifier hold exactly this one generator.
    bool _setGenerator(const Shapes& shapes, const Matrices& matrices, const Box& box,
                       std::uint32_t polygons, const SweepPath* sweepPath);

    // Normals moved by the matrix (row vectors): by its inverse transpose, of unit length when
    // they come in so. A singular matrix is refused.
    static bool _transformNormals(Normals& out, const Normals& in,
                                  const JtSquareMatrix<float, 4>& matrix);

    // The box the generators sweep along their paths; false, with the box indeterminate,
    // without generators.
    bool getSweptBBox(Box& box);
    bool getPerfCounters(JtSweepPerfCounters& counters) const;
    // Called as the run goes through its phases; only while no run is under way.
    bool setProgressCB(SweepProgress::Callback callback, void* data);
    // The memory figures the run is admitted by; the process's own by default.
    void _setMemory(std::shared_ptr<const SweepMemory> memory);
    // Path parameters at which the generator is placed; 0 outside the generators.
    int _numTessPoints(int generator) const;
    // The workspace grid with the boxes and sizes that define it, written to a file and read
    // back, after which a run's classification and triangulation phases can follow.
    bool _serialize(const char* fileName) const;
    bool _deserialize(const char* fileName);
    // Gives the node the transform from grid coordinates to the model's.
    bool _applyGCStoMCSXform(JtNode* node);

    // Positive: relative to the largest extent of the swept box; negative: its magnitude is a
    // length. 0 is refused.
    bool setMaxChordalError(float tolerance);
    float maxChordalError() const { return maxChordalError_; }
    // Points of the work-space grid along x, y and z.
    bool _setGridSize(int x, int y, int z) { return _setGridSize(GridSize{x, y, z}); }
    bool _setGridSize(GridSize size);
    GridSize gridSize() const { return _viGridSize; }
    bool _setGridBbox(const Box& box);
    const Box& gridBox() const { return _xGridBbox; }
    bool _setLowGridSize(int x, int y, int z) { return _setLowGridSize(GridSize{x, y, z}); }
    bool _setLowGridSize(GridSize size);
    GridSize lowGridSize() const { return _viLowGridSize; }
    bool setLowResolutionLevel(int level);
    int lowResolutionLevel() const { return _iLowResLevel; }
    // The three constants of the fold scoring of the surface extraction.
    bool _setMagicConstants(float a, float b, float c);
    JtFixedVec<float, 3> magicConstants() const { return magicConstants_; }
    bool _setRendSize(int width, int height);
    int rendWidth() const { return _w; }
    int rendHeight() const { return _h; }
    void _setblkSize(unsigned slicesPerBatch, unsigned tilesPerRow, unsigned tilesPerColumn);
    unsigned blkSlices() const { return _cBlk; }
    unsigned blkTilesPerRow() const { return _cxBlk; }
    unsigned blkTilesPerColumn() const { return _cyBlk; }
    // 0xFFFFFFFF chooses a mode at set-up; 0 to 6 select a renderer.
    void _setRenderMode(unsigned mode) { renderMode_ = mode; }
    unsigned renderMode() const { return renderMode_; }
    // A render context to render with instead of one that the set-up creates.
    void _setRC(JtRenderContext* context);
    JtRenderContext* _RC() const { return _pRC.get(); }
    // Kept for callers of the toolkit's simplifiers: it stores nothing.
    bool setRC(JtRenderContext*) { return true; }
    void _setBindMethod(std::uint16_t method) { bindMethod_ = method; }
    std::uint16_t bindMethod() const { return bindMethod_; }
    // Shape area over box surface above which a moving generator is replaced by its envelope.
    void _setEnvTol(float tolerance) { envTol_ = tolerance; }
    float envTol() const { return envTol_; }

    void _setGenEnvelope(bool on) { setFlag(flags_, GEN_ENVELOPE, on); }
    bool genEnvelope() const { return flags_ & GEN_ENVELOPE; }
    bool mergesShapes() const { return flags_ & MERGE_SHAPES; }
    bool rendersRuledSurfaces() const { return flags_ & RULED_SURFACES; }
    bool rendersEndPositions() const { return flags_ & END_POSITIONS; }
    bool setRetainLargeAllocations(bool on);
    bool isRetainingLargeAllocations() const { return flags_ & RETAIN_LARGE; }
    void _setEnableProgCB(bool on) { setFlag(flags_, PROGRESS_OFF, !on); }
    bool progCBEnabled() const { return !(flags_ & PROGRESS_OFF); }
    void _setGenerateSliceImage(bool on) { setFlag(flags_, SLICE_IMAGES, on); }
    bool generatesSliceImage() const { return flags_ & SLICE_IMAGES; }

    void _setGenerateWorkSpaceGridPointSet(bool on) { setFlag(debugFlags_, GRID_POINTS, on); }
    bool generatesWorkSpaceGridPointSet() const { return debugFlags_ & GRID_POINTS; }
    void _setGenerateClassificationPointSet(bool on) {
        setFlag(debugFlags_, CLASSIFICATION_POINTS, on);
    }
    bool generatesClassificationPointSet() const { return debugFlags_ & CLASSIFICATION_POINTS; }
    // Which patch points to show goes with the patched crossings.
    void _setGeneratePatchedVis(bool on, unsigned whichPatchPts);
    bool generatesPatchedVis() const { return debugFlags_ & PATCHED_CROSSINGS; }
    unsigned uWhichPatchPts() const { return whichPatchPts_; }
    void _setExportRuledSurface(bool on) { setFlag(debugFlags_, EXPORT_RULED, on); }
    bool exportsRuledSurface() const { return debugFlags_ & EXPORT_RULED; }
    void _setGeneratePickParityPointTag(bool on) { setFlag(debugFlags_, PICK_PARITY, on); }
    bool generatesPickParityPointTag() const { return debugFlags_ & PICK_PARITY; }
    void _setGeneratePolylineSet(bool on) { setFlag(debugFlags_, POLYLINE_SET, on); }
    bool generatesPolylineSet() const { return debugFlags_ & POLYLINE_SET; }
    void _setRunLowResolution(bool on) { setFlag(debugFlags_, RUN_COARSE_GRID, on); }
    bool runsLowResolution() const { return debugFlags_ & RUN_COARSE_GRID; }
    void _setGenerateMultiResWSGPointSet(bool on) { setFlag(debugFlags_, COARSE_GRID_POINTS, on); }
    bool generatesMultiResWSGPointSet() const { return debugFlags_ & COARSE_GRID_POINTS; }

protected:
    // A copy starts with default settings and no generators: nothing is copied.
    SweptVolumeSimplifier(const SweptVolumeSimplifier& other);
    SweptVolumeSimplifier& operator=(const SweptVolumeSimplifier&) { return *this; }
    ~SweptVolumeSimplifier() override;

    // The root is not read: the generators are added before.
    bool _apply(const JtNode& root, JtRef<JtNode>& result) override;

    // Records the acceptable shapes of generator g with their world matrices (the transforms
    // along their paths, then the generator's matrix) and counts their polygons.
    bool _accumulateShapes(unsigned g, const Shapes& shapes, const Paths& paths,
                           const Matrix4d& matrix);
    // Combines generator g's small triangle-strip shapes into few strip sets placed in the
    // generator's coordinates; polygon and line-strip sets, and meshes above 16 MiB, are kept
    // as they are with their world matrices. One shape is left alone; with nothing merged the
    // list holds one empty entry.
    bool _mergeShapes(int g);
    // The edges whose sweep can bound the swept volume: the mesh's boundary and its convex
    // creases, as half-edge numbers, with the unit normal of every triangle.
    static bool _createMinimalPolylineSet(SweepTriangleMesh* mesh, Edges& edges, Normals& normals);
    // Every segment of the line strips, as the index position of its first vertex; no normals.
    static bool _createMinimalPolylineSet(const JtLineStripTopoMesh* mesh, Edges& edges,
                                          Normals& normals);
    // The first phase of a run: the absolute tolerance from the chordal error and the swept
    // box, and the shapes each generator renders (merged where merging is on).
    bool _simplifyInitialModel();
    // The envelope of moving generator g from a nested run with the generator held still; taken
    // in place of its shapes when it has at most half their polygons.
    bool _envelopeOf(int g, bool& taken);
    // The nested run's progress, counted into the parent's first phase.
    static bool s_SubSimpCB(int phase, int percentage, double seconds, double zero,
                            const char* name, int code, void* data);
    struct SubSimplification {
        SweptVolumeSimplifier* parent;
        int nCBs;
    };
    // The second: the result group and slicing camera, the tolerance split between grid and
    // paths, the path parameters of each generator, the grid from the gauge, and the render
    // context configured for depth alone with its slice buffers.
    bool _setupAndTessSweepPaths();
    // Render size, tiling and render mode for the grid: the most tiles of the largest grid size
    // that fit in a supplied context, or in a context of its own of at most 2048 pixels a side.
    // Only render modes 0, 2 and 5 are built in; another one asked for is refused.
    bool _chooseRenderTarget();
    // Computes the box the generators sweep while it is indeterminate.
    bool _ensureRawSweepBbox();

    // Grid size and grid box from the gauge: a cell of that size, one spare layer of points on
    // every side, and with a coarse level a size that the coarse grid divides.
    bool _computeGridParamsFromGauge();
    bool _computeGridParamsFromChordal();
    std::uint64_t _numGeneratorPolygons() const;
    // Replaces the context by a new off-screen one of that size from the factory; null and
    // false when none can be made.
    bool _createRC(int width, int height, JtRef<JtRenderContext>& context);
    // Lets go of the render context, its colour writes switched back on.
    bool _destroyRC();
    // Adds the phase's time since start and raises its peak memory to what is committed now.
    void notePhase(int phase, std::chrono::steady_clock::time_point start);
    // Whether the platform still admits the run.
    bool _ensureMemoryUsage() const;
    // The request of no further bytes that every stage ends with.
    bool admitNothingMore(const char* function) const;

    bool _beginNewProgressPhase(int phase, const SweepProgress::Counts& totals);
    bool _skipToProgressPhase(int phase, const SweepProgress::Counts& totals);
    bool _tallyProgress(int phase, const SweepProgress::Counts& increments);

    // The workspace grid: sized to the grid size with every distance missing and the faces
    // marked; and the coarse grid of the low-resolution level, filled from the full one.
    bool _allocateWSG();
    bool _allocateLowResWSG();
    bool _populateLowResWSG();
    // Both repair passes over the grid, on the pool's threads, with progress phase 3.
    bool _postprocessWorkSpaceGrid();
    // The same passes over any grid, without progress.
    bool _postProcessWSGKernel(JtGridPoint* grid, const GridSize& size);
    // The outside flood fill, with progress phase 4; with a coarse level the deep inside is
    // first blocked off from the classified coarse grid.
    bool _classifyWorkSpaceGrid();
    bool _classifyWSGKernel(JtGridPoint* grid, const GridSize& size);
    bool _updateWSGFromLowResWSG();

    // The triangulations of polygons of 3 to 10 corners, built once per simplifier.
    bool _ensurePgonPreTess();
    // The mesh of the envelope in grid coordinates, with progress phase 5; the grid goes.
    bool _triangulateWorkSpaceGrid();
    // Appends the polygon's triangles as the least folding triangulation splits it, each turning
    // opposite to the polygon's order; the index list must be given but is not read.
    bool _minimizeDihedral(const PgonPreTess::Point* points, int n, const int* indices,
                           SweepTriangleMesh* mesh, std::pair<float, float>* result);

    // The third phase: the ruled surfaces of every moving generator, rendered into the grid in
    // batches of eight with the generators' end positions.
    bool _createRuledSurfaces();
    // Renders what is pending into the grid through the render mode's renderer.
    bool _populateWorkspaceGrid();
    // Render mode 2, a slab per read-back, mode 0, a tiled sheet of slabs per read-back, and
    // mode 5, the sheet's depth read as floats.
    bool _render();
    bool _renderTiled();
    bool _renderFloat();
    // The same through pixel buffers: mode 3 a slab, mode 1 a sheet, of packed depth and
    // stencil; mode 6 a sheet of float depth.
    bool _renderPBO();
    bool _renderTiledPBO();
    bool _renderFloatPBO();
    // Mode 4: the tiled sheet drawn into a frame-buffer object and read into a pixel buffer,
    // always with the inserter thread.
    bool _renderFBO();
    // Draws the swept geometry of one slab of the camera's axis.
    bool _renderSlice(std::uint32_t slab);
    // Folds the batch's slice images into the grid, keeping the smaller distance.
    bool _insertSlices(SweptVolumeCamera::SweepAxis axis, int first, int count);
    static void _sliceThreadFunction(void* simplifier);

    // The final phases: the envelope in world coordinates as strips under the result group,
    // and the end of every run.
    bool _postProcessFinalModel();

    // With its setting on, tags each untouched interior grid point: 1 when rays towards +x and
    // -x both cross the generators' surfaces an odd number of times (inside), 0 when not, 3
    // when nothing lies ahead towards +x. Not part of a run.
    bool _generatePickParityPointTag();
    // Debug outputs under the result group, each when its setting is on.
    bool _generateWorkSpaceGridPointSet();
    bool _generateMultiResWSGPointSet();
    bool _generateClassificationPointSet();
    // A slice's depth image (one byte a pixel) as a texture of the result group.
    bool _generateSliceImage(int width, int height, int axis, int number, const std::uint8_t* data);
    // The whole grid along the axis drawn as one slab, and its image.
    bool _generateAxisSliceImage(int axis, int width, int height);
    // Replaces the envelope's triangles by fewer: its planar regions tessellated anew.
    bool _simplifySurface();
    // The envelope's half-edge links with those between triangles that are not coplanar cut,
    // and each triangle's normal (three floats), that of the first triangle of its plane.
    bool _buildTopology(std::vector<int>& links, std::vector<float>& normals);
    // The boundary loops of one region, without the vertices where they run straight on;
    // boundary marks each half-edge still to be walked with the region's number.
    bool _extractPolygons(const std::vector<int>& links, const std::vector<int>& region,
                          std::vector<int>& boundary, int id, std::vector<int>& polygonVertices,
                          std::vector<int>& polygonStarts);
    // Smooths the envelope in grid coordinates: each vertex moves towards the average of its
    // neighbours weighted by nearness, by at most a 254th of a grid step. Not part of a run.
    bool _lowPassFilter();
    // Whether b lies on the straight line from a on to c.
    static bool _isCollinear(const SweepTriangleMesh& mesh, std::uint32_t a, std::uint32_t b,
                             std::uint32_t c);
    bool _cleanUp();

    // Per generator, indexed 0 to _nGen - 1.
    std::int32_t _nGen = 0;
    std::vector<Matrices> _vvUsrShapeXforms;
    std::vector<Shapes> _vvspUsrShapes;
    // In the coordinates that the generator's path moves.
    JtVecBase<Box> _vGenBBoxes;
    JtVecBase<std::uint32_t> _vnGenPolygons;
    SweepPaths _vspSweepPath;
    // The merged shapes with their matrices: the identity for merged ones.
    std::vector<Shapes> _vvspMergedShapes;
    std::vector<Matrices> _vvMergedShapeXforms;

    // Rebuilt by each run.
    std::vector<Shapes> _vvspActShapes;
    std::vector<Matrices> _vvActShapeXforms;
    float _fChordalTol = 0;
    float _fGridChordalTol = 0;
    float _fPathChordalTol = 0;
    float _fGridGauge = 0;
    JtRef<JtNode> _pNode;
    JtRef<SweptVolumeCamera> _pCamera;
    std::vector<JtVecBase<float>> _vvTessParams;
    Box _xRawBbox;
    Box _xGridBbox;
    GridSize _viGridSize{128, 128, 128};
    std::int32_t _iLowResLevel = 0;
    int _w = 2048;
    int _h = 2048;
    std::uint8_t _cBlk = 16;
    std::uint8_t _cxBlk = 4;
    std::uint8_t _cyBlk = 4;
    JtRef<JtRenderContext> _pRC;
    JtSweepPerfCounters perfCounters_;
    // x fastest: point (x, y, z) at x + X y + X Y z.
    std::vector<JtGridPoint> _vGrid;
    std::vector<JtGridPoint> _vLowResGrid;
    std::vector<GridClassifier::Seed> _vClassifySeeds;
    // Workers of the grid passes, at most 16.
    int _nPoolThreads = 1;
    SweepProgress progress_;
    PgonPreTess _vvPreTessTbls;
    // The envelope extracted from the grid, in grid coordinates.
    std::unique_ptr<SweepTriangleMesh> _pOutPTM;
    // Ruled surfaces waiting to be rendered.
    std::vector<JtRef<JtTriStripSet>> _vspRuledShapes;

    // Slice storage: two banks of slice images (slots 0 to 15 and 16 to 31), or two sheets of
    // tiled slices; a slot's image through its pointer.
    std::uint32_t _cSliceBufSize = 0;
    std::array<std::vector<std::uint8_t>, 32> _vSliceBufs;
    std::array<std::vector<std::uint8_t>, 2> _vSheetBufs;
    std::array<std::uint8_t*, 32> _apSlice{};
    // The pixel buffers of the modes that read into them, and the slots mapped for insertion.
    std::array<std::uint32_t, 32> _auPixelBufs{};
    int _iMappedSlot = 0;
    int _nMappedSlots = 0;
    std::uint8_t _iRenderBank = 0;
    std::uint8_t _iInsertBank = 0;
    // The batch handed to insertion, under the mutex.
    struct SliceBatch {
        std::int32_t axis = 0, width = 0, height = 0, first = 0, count = 0;
    };
    SliceBatch _xSliceBatch;
    std::mutex _xSliceMutex;
    std::atomic<bool> _bReadyForInsert{false};
    std::atomic<bool> _bRenderActive{false};
    std::shared_ptr<const SweepMemory> memory_ = SweepMemory::process();

private:
    // The first flag byte.
    enum Flags : std::uint8_t {
        GEN_ENVELOPE = 1,
        MERGE_SHAPES = 2,
        RULED_SURFACES = 4,
        END_POSITIONS = 8,
        RETAIN_LARGE = 32,
        PROGRESS_OFF = 64,
        SLICE_IMAGES = 128
    };
    // The second: debug outputs and the coarse grid.
    enum DebugFlags : std::uint8_t {
        GRID_POINTS = 1,
        CLASSIFICATION_POINTS = 2,
        PATCHED_CROSSINGS = 4,
        EXPORT_RULED = 8,
        PICK_PARITY = 16,
        POLYLINE_SET = 32,
        RUN_COARSE_GRID = 64,
        COARSE_GRID_POINTS = 128
    };
    static void setFlag(std::uint8_t& flags, std::uint8_t bit, bool on) {
        flags = on ? flags | bit : flags & ~bit;
    }

    // Reports the broken condition as this class's and answers false.
    static bool refuse(const char* function, const char* condition, std::int32_t code);
    // Whether generator g is far larger in area than its box or far more detailed than the
    // target polygon count, so that an envelope should stand in for it.
    bool needsEnvelope(int g, std::int64_t targetPolygons) const;
    // Makes room for count more generators; new boxes are empty.
    void growGenerators(std::size_t count);
    // The renderers' shared frame: all six axes in batches of slabs.
    bool renderAxes(bool tiled);
    bool usesPixelBuffers() const;
    void mapPixelBuffers(int firstSlot, int slots);
    void unmapPixelBuffers();
    // The batch just rendered goes to insertion: to the inserter thread, or inserted at once.
    bool handOver(bool threaded, int axis, int width, int height, int first, int count);
    // The generator placed by its path at t, each active shape by its own matrix too.
    bool drawGeneratorAt(DaRIRRenderContext& context, int g, float t);
    static void drawShape(DaRIRRenderContext& context, const JtShape& shape);
    // A debug set under the result group, placed from grid to model coordinates.
    bool attachDebugSet(const JtRef<JtPrimitiveSet>& set);
    // A point at every grid point the pick gives a colour.
    bool pointsByTag(const char* function,
                     const std::function<const JtPrimitiveList::Triple*(const JtGridPoint&)>& pick);
    // Lets go of the slice images and sheets.
    void releaseSliceBuffers();
    // Admits a grid of n points against the memory figures and sizes it; a grid of that
    // length already is left as it is.
    bool admitGrid(const char* function, std::vector<JtGridPoint>& grid, std::size_t n) const;
    // Every distance missing, no flags or tags, and the points on the grid's faces marked.
    static void initialiseGrid(std::vector<JtGridPoint>& grid, const GridSize& size);

    float maxChordalError_ = 0.01f;
    GridSize _viLowGridSize{0, 0, 0};
    JtFixedVec<float, 3> magicConstants_{1.0f, 35.0f, 3.0f};
    unsigned renderMode_ = 0xFFFFFFFFu;
    std::uint16_t bindMethod_ = 3;
    float envTol_ = 5.0f;
    unsigned whichPatchPts_ = 350;
    std::uint8_t flags_ = GEN_ENVELOPE | MERGE_SHAPES | RULED_SURFACES | END_POSITIONS;
    std::uint8_t debugFlags_ = 0;
};

} // namespace Jt
