/*
 * Holds the simplifier's settings, its type registration, the swept box and the driver of a whole
 * run. Setters store values that the phases read later. _apply checks the generator lists, then
 * calls the phases in a fixed order; they share their results through members such as the grid,
 * the boxes and the result node, so no phase can be moved or left out freely. Success or not, a
 * run that gets as far as the phases ends in _cleanUp and a progress reset.
 */
#include "Redulite/sweep/SweptVolumeSimplifier.h"

#include "Redulite/sweep/QuietErrors.h"
#include "Redulite/sweep/SweepTriangleMesh.h"
#include "Redulite/sweep/SweptVolumeCamera.h"
#include "platform/jt/JtErrorState.h"
#include "platform/jt/JtFactory.h"
#include "platform/jt/JtRenderContext.h"
#include "platform/jt/JtXform.h"

#include <new>
#include <optional>

namespace Jt {
namespace {

JtType& sweptVolumeTypeRecord() {
    static JtType s_jtType("Jt::SweptVolumeSimplifier");
    return s_jtType;
}

constexpr JtTypeId sweptVolumeTypeId = JtTypeId::fromGuid(
    0x09CA6615u, 0xF961, 0x4D88, {0x81, 0x14, 0x3D, 0xBD, 0x46, 0xCA, 0x22, 0xB6});

} // namespace

const JtType* SweptVolumeSimplifier::classType() {
    return &sweptVolumeTypeRecord();
}

void SweptVolumeSimplifier::constructType() {
    sweptVolumeTypeRecord().define(sweptVolumeTypeId, JtSimplifier::classType(),
                                   sizeof(SweptVolumeSimplifier),
                                   [] { return JtRef<JtBase>(createInstance()); });
    JtFactory::addType(&sweptVolumeTypeRecord());
}

void SweptVolumeSimplifier::destructType() {
    JtFactory::removeType(&sweptVolumeTypeRecord());
    sweptVolumeTypeRecord().undefine();
}

// Answers false so that a caller can report and return in one statement, which matters wherever
// throwStdError comes back instead of raising.
bool SweptVolumeSimplifier::refuse(const char* function, const char* condition, std::int32_t code) {
    JtErrorState::throwStdError("SweptVolumeSimplifier", function, condition, code);
    return false;
}

JtBase* SweptVolumeSimplifier::createInstance() {
    return new (std::nothrow) SweptVolumeSimplifier;
}

// Defined here rather than in the header, where SweepTriangleMesh is only declared: the unique_ptr
// member needs the complete type to delete its mesh.
SweptVolumeSimplifier::SweptVolumeSimplifier() = default;

// Members left out of the list take their initialisers from the class, so a clone has no render
// context or progress callback and uses the process's memory figures again.
SweptVolumeSimplifier::SweptVolumeSimplifier(const SweptVolumeSimplifier& other)
    : JtSimplifier(other) {}

SweptVolumeSimplifier::~SweptVolumeSimplifier() {
    _destroyRC();
}

JtRef<JtBase> SweptVolumeSimplifier::_virtualClone() const {
    return _clone();
}

JtRef<SweptVolumeSimplifier> SweptVolumeSimplifier::_clone() const {
    return JtRef<SweptVolumeSimplifier>(new SweptVolumeSimplifier(*this));
}

bool SweptVolumeSimplifier::setMaxChordalError(float tolerance) {
    // Catches -0 too, and leaves the previous tolerance in force.
    if (tolerance == 0.0f)
        return refuse("setMaxChordalError", "fTol != 0.0f", 1);
    maxChordalError_ = tolerance;
    return true;
}

bool SweptVolumeSimplifier::_setGridSize(GridSize size) {
    _viGridSize = size;
    return true;
}

bool SweptVolumeSimplifier::_setGridBbox(const Box& box) {
    _xGridBbox = box;
    return true;
}

bool SweptVolumeSimplifier::_setLowGridSize(GridSize size) {
    _viLowGridSize = size;
    return true;
}

bool SweptVolumeSimplifier::setLowResolutionLevel(int level) {
    _iLowResLevel = level;
    return true;
}

bool SweptVolumeSimplifier::_setMagicConstants(float a, float b, float c) {
    magicConstants_ = {a, b, c};
    return true;
}

bool SweptVolumeSimplifier::_setRendSize(int width, int height) {
    _w = width;
    _h = height;
    return true;
}

void SweptVolumeSimplifier::_setblkSize(unsigned slicesPerBatch, unsigned tilesPerRow,
                                        unsigned tilesPerColumn) {
    // Each count must fit in a byte; 256 would be stored as 0.
    _cBlk = static_cast<std::uint8_t>(slicesPerBatch);
    _cxBlk = static_cast<std::uint8_t>(tilesPerRow);
    _cyBlk = static_cast<std::uint8_t>(tilesPerColumn);
}

void SweptVolumeSimplifier::_setRC(JtRenderContext* context) {
    _pRC = JtRef<JtRenderContext>(context);
}

bool SweptVolumeSimplifier::setRetainLargeAllocations(bool on) {
    setFlag(flags_, RETAIN_LARGE, on);
    return true;
}

void SweptVolumeSimplifier::_setGeneratePatchedVis(bool on, unsigned whichPatchPts) {
    setFlag(debugFlags_, PATCHED_CROSSINGS, on);
    whichPatchPts_ = whichPatchPts;
}

bool SweptVolumeSimplifier::getPerfCounters(JtSweepPerfCounters& counters) const {
    counters = perfCounters_;
    return true;
}

int SweptVolumeSimplifier::_numTessPoints(int generator) const {
    // Bounded by the parameter lists and not by _nGen, so a generator whose path has no parameters
    // yet also answers 0.
    if (generator < 0 || static_cast<std::size_t>(generator) >= _vvTessParams.size())
        return 0;
    return static_cast<int>(_vvTessParams[generator].size());
}

bool SweptVolumeSimplifier::_ensureRawSweepBbox() {
    // A box that differs from a default one counts as computed and is kept, so whoever needs it
    // fresh must reset it first, as getSweptBBox does. If no generator has both a path and
    // geometry, it stays indeterminate and the answer is still true.
    if (_xRawBbox != Box())
        return true;
    if (_vGenBBoxes.empty())
        return refuse("_ensureRawSweepBbox", "pBBox", 5);
    // Path g and box g belong to the same generator, so the two lists must stay equally long.
    for (std::size_t g = 0; g < _vspSweepPath.size(); ++g) {
        // A generator without geometry sweeps nothing.
        if (!_vspSweepPath[g] || !_vGenBBoxes[g].isValid())
            continue;
        Box swept;
        if (!_vspSweepPath[g]->getExtents(_vGenBBoxes[g], swept))
            return false;
        _xRawBbox.extend(swept);
    }
    return true;
}

bool SweptVolumeSimplifier::getSweptBBox(Box& box) {
    // Cleared first, so the caller gets an indeterminate box on failure and not a leftover one.
    box = Box();
    _xRawBbox = Box();
    if (!_ensureRawSweepBbox())
        return false;
    box = _xRawBbox;
    return true;
}

bool SweptVolumeSimplifier::_applyGCStoMCSXform(JtNode* node) {
    if (!node)
        return refuse("_applyGCStoMCSXform", "pNode", 1);
    // A grid of fewer than two points along an axis has no step to scale by.
    if (!(_viGridSize[0] > 1 && _viGridSize[1] > 1 && _viGridSize[2] > 1))
        return refuse("_applyGCStoMCSXform", "_viGridSize > 1", 5);
    if (!_xGridBbox.isValid())
        return refuse("_applyGCStoMCSXform", "_xGridBbox.isValid()", 5);
    const auto size = _xGridBbox.size();
    const auto& origin = _xGridBbox.min();
    Matrix4d matrix;
    for (int axis = 0; axis < 3; ++axis) {
        // Points, not cells, are counted, hence the - 1: 11 points over a size of 10 give a step
        // of 1, and with the box starting at 5, grid coordinate 3 lands at 8. The origin goes in
        // row 3 because points are row vectors.
        matrix(axis, axis) = static_cast<double>(size[axis]) / (_viGridSize[axis] - 1);
        matrix(3, axis) = origin[axis];
    }
    JtRef<JtXform> xform(new (std::nothrow) JtXform);
    if (!xform)
        return refuse("_applyGCStoMCSXform", "Allocation failed: pXform = new JtXform", 31);
    node->appendAttribute(JtRef<JtAttribute>(xform));
    xform->setMatrix(matrix);
    return true;
}

bool SweptVolumeSimplifier::_apply(const JtNode&, JtRef<JtNode>& result) {
    result = nullptr;
    if (!(_nGen > 0))
        return refuse("apply", "_nGen > 0", 5);
    // The shape and path lists are indexed by generator, so their lengths have to match _nGen
    // before a phase runs.
    if (static_cast<std::size_t>(_nGen) != _vvspUsrShapes.size())
        return refuse("apply", "_nGen == _vvspUsrShapes.length()", 5);
    if (static_cast<std::size_t>(_nGen) != _vspSweepPath.size())
        return refuse("apply", "_nGen == _vspSweepPath.length()", 5);
    if (!_ensureMemoryUsage())
        return false;
    // Cleared only once the run is admitted, so a refused call leaves the last run's figures
    // readable.
    perfCounters_.clear();
    perfCounters_.memoryAtStart = static_cast<std::int64_t>(memory_->committed());
    _beginNewProgressPhase(-1, {0, 0, 0, 0});
    // A phase that raises ends the run as one that answers false: cleaned up first.
    std::optional<Jt::StdException> failure;
    bool done = false;
    try {
        // The chain stops at the first phase that answers false; later ones would work on results
        // that were never made.
        done = _simplifyInitialModel() && _setupAndTessSweepPaths() && _createRuledSurfaces() &&
               _postprocessWorkSpaceGrid() && _classifyWorkSpaceGrid() &&
               _triangulateWorkSpaceGrid() && _postProcessFinalModel();
        // Taken before the clean-up, whose own errors could otherwise replace the one that ended
        // the run.
        if (!done)
            failure = JtErrorState::takeLastError();
    } catch (const Jt::StdException& error) {
        failure = error;
    }
    {
        const QuietErrors quiet;
        // _cleanUp stands first so that it runs after a failure too; with done in front, && would
        // skip it. A failed clean-up also fails the run.
        done = _cleanUp() && done;
        if (done) {
            // Phase 8 can still turn success into failure, whereas the answer of the reset to -1
            // is ignored.
            done = _beginNewProgressPhase(8, {0, 0, 0, 0});
            _beginNewProgressPhase(-1, {0, 0, 0, 0});
        }
    }
    if (done) {
        result = _pNode;
        return true;
    }
    // Drops the partly built result group; result has been null since the start.
    _pNode = nullptr;
    {
        const QuietErrors quiet;
        _skipToProgressPhase(9, {0, 0, 0, 0});
        // The next run, or a new callback, starts from no phase.
        _beginNewProgressPhase(-1, {0, 0, 0, 0});
    }
    // Raised only after the inner block has ended its QuietErrors, so the error reaches the
    // caller. No stored failure means that the clean-up or phase 8 answered false, or that a phase
    // did so without leaving an error.
    if (failure)
        JtErrorState::rethrowError(*failure);
    else
        refuse("apply", "Simplifier aborted", 8);
    return false;
}

} // namespace Jt
