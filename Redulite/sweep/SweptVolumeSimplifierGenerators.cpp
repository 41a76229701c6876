/*
 * Collects the generators, the shapes to be swept together with their paths, into arrays that run
 * parallel and are indexed by generator number. The public overloads check their whole input
 * first, grow the arrays, search each node for shapes and hand these to _accumulateShapes, which
 * stores the usable ones with a matrix each. _nGen is raised only once the new slots are filled,
 * so until then it is the index of the first new slot. _setGenerator bypasses the search and
 * replaces the whole set with one prepared generator.
 */
#include "Redulite/sweep/SweptVolumeSimplifier.h"
#include "Redulite/sweep/TransformedBox.h"
#include "platform/jt/JtPrimitiveSet.h"

#include <algorithm>

namespace Jt {
namespace {

// The transforms met along the path, the last node's first.
SweptVolumeSimplifier::Matrix4d transformsAlong(const JtPath& path) {
    // Each step multiplies from the left, so a path of R, G, S yields S * G * R. Swapping the
    // operands would apply the root's transforms first.
    SweptVolumeSimplifier::Matrix4d product;
    for (int i = 0; i < path.length(); ++i)
        product = path.node(i)->transformsProduct().mult(product);
    return product;
}

// The box of the path's last node where the path places it.
JtBox3<float> worldBox(const JtPath& path) {
    // The walk starts at the parent, length() - 2, and climbs to the root. The last node's box is
    // taken as bBox() gives it, and a path of one node returns that box unchanged.
    JtBBox box = path.last()->bBox();
    for (int i = path.length() - 2; i >= 0; --i)
        box = path.node(i)->throughTransforms(box);
    return toBox(box);
}

// Only shapes with faces or lines to sweep take part.
bool sweepable(const JtShape& shape) {
    // Strip sets keep their primitives in a mesh and the other two kinds in a primitive list, so
    // emptiness is tested differently. Each cast relies on the isA test before it. An empty shape
    // or one of another type is left out.
    if (shape.isA(JtTriStripSet::classType()))
        return static_cast<const JtTriStripSet&>(shape).mesh().numPrimitives() > 0;
    if (shape.isA(JtPolygonSet::classType()) || shape.isA(JtLineStripSet::classType()))
        return static_cast<const JtPrimitiveSet&>(shape).primitives().size() > 0;
    return false;
}

// The toolkit's search hands out shapes it may change, so it takes the root as such; the
// simplifier only reads them.
void shapesBelow(const JtNode& node, SweptVolumeSimplifier::Shapes& shapes,
                 SweptVolumeSimplifier::Paths& paths) {
    JtSimplifier::findShapes(const_cast<JtNode&>(node), shapes, paths);
}

} // namespace

// Makes room for count more generators in all seven parallel arrays without touching _nGen; the
// caller raises it afterwards. A new array with one entry per generator must be resized here, and
// also handled in clearGenerators and _setGenerator.
void SweptVolumeSimplifier::growGenerators(std::size_t count) {
    const std::size_t n = static_cast<std::size_t>(_nGen) + count;
    _vvUsrShapeXforms.resize(n);
    _vvspUsrShapes.resize(n);
    _vGenBBoxes.resize(n);
    _vnGenPolygons.resize(n);
    _vspSweepPath.resize(n);
    _vvspMergedShapes.resize(n);
    _vvMergedShapeXforms.resize(n);
}

// Appends the usable shapes to generator g and adds up their polygons. It may be called several
// times for one generator, as the overload taking several nodes does, so it adds to the slot and
// does not overwrite it.
bool SweptVolumeSimplifier::_accumulateShapes(unsigned g, const Shapes& shapes, const Paths& paths,
                                              const Matrix4d& matrix) {
    if (g >= _vvspUsrShapes.size())
        return refuse("_accumulateShapes", "g < _vvspUsrShapes.length()", 1);
    if (shapes.size() != paths.size())
        return refuse("_accumulateShapes", "vspShapes.length() == vPaths.length()", 1);
    Shapes& userShapes = _vvspUsrShapes[g];
    Matrices& userXforms = _vvUsrShapeXforms[g];
    // An upper bound, as shapes that are skipped take no room.
    userShapes.reserve(userShapes.size() + shapes.size());
    userXforms.reserve(userXforms.size() + shapes.size());
    std::uint32_t polygons = 0;
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        // Skipping comes before both push_back calls, which keeps shapes and matrices at matching
        // indices.
        if (!shapes[i] || !sweepable(*shapes[i]))
            continue;
        polygons += shapes[i]->numPolygons();
        // The transforms along the path act first and the caller's matrix last.
        userXforms.push_back(transformsAlong(paths[i]).mult(matrix));
        userShapes.push_back(shapes[i]);
    }
    _vnGenPolygons[g] += polygons;
    return true;
}

// Adds one generator per path, with its shapes and box placed by the nodes on that path. Checks
// precede growGenerators, so refused input leaves the arrays as they were; empty lists succeed and
// add nothing.
bool SweptVolumeSimplifier::addGenerators(const Paths& paths, const SweepPaths& sweepPaths) {
    if (paths.size() != sweepPaths.size())
        return refuse("addGenerators", "vPaths.length() == apvSweepPath.length()", 1);
    for (std::size_t k = 0; k < paths.size(); ++k)
        if (!paths[k].last() || !sweepPaths[k])
            return refuse("addGenerators", "vPaths[k].length() > 0 && apvSweepPath[k]", 1);
    growGenerators(paths.size());
    for (std::size_t k = 0; k < paths.size(); ++k) {
        const unsigned g = static_cast<unsigned>(_nGen + k);
        Shapes shapes;
        Paths below;
        shapesBelow(*paths[k].last(), shapes, below);
        // Each shape's path from the scene's root: the generator's path, then the way down.
        Paths shapePaths(below.size(), paths[k]);
        // below[i] begins with the node that ends paths[k], so n starts at 1 to keep its
        // transforms from being counted twice. Path R, A with A, B, S below it becomes R, A, B, S.
        for (std::size_t i = 0; i < below.size(); ++i)
            for (int n = 1; n < below[i].length(); ++n)
                shapePaths[i].append(JtRef<JtNode>(below[i].node(n)));
        if (!_accumulateShapes(g, shapes, shapePaths, Matrix4d()))
            return false;
        _vGenBBoxes[g] = worldBox(paths[k]);
        _vspSweepPath[g] = sweepPaths[k];
    }
    _nGen += static_cast<std::int32_t>(paths.size());
    return true;
}

// Here a node is placed by its matrix alone, since the search starts at the node and knows nothing
// above it. There may be more matrices than nodes; the surplus is ignored.
bool SweptVolumeSimplifier::addGenerators(const Nodes& nodes, const SweepPaths& sweepPaths,
                                          const Matrices& matrices) {
    if (nodes.size() != sweepPaths.size())
        return refuse("addGenerators", "apvNode.length() == apvSweepPath.length()", 1);
    if (matrices.size() < nodes.size())
        return refuse("addGenerators", "apvMat.length() >= apvNode.length()", 1);
    for (std::size_t k = 0; k < nodes.size(); ++k)
        if (!nodes[k] || !sweepPaths[k])
            return refuse("addGenerators", "apvNode[k] && apvSweepPath[k]", 1);
    growGenerators(nodes.size());
    for (std::size_t k = 0; k < nodes.size(); ++k) {
        const unsigned g = static_cast<unsigned>(_nGen + k);
        Shapes shapes;
        Paths paths;
        shapesBelow(*nodes[k], shapes, paths);
        if (!_accumulateShapes(g, shapes, paths, matrices[k]))
            return false;
        _vGenBBoxes[g] = transformedBox(toBox(nodes[k]->bBox()), matrices[k]);
        _vspSweepPath[g] = sweepPaths[k];
    }
    _nGen += static_cast<std::int32_t>(nodes.size());
    return true;
}

// Repeats the null check so that a refusal names this function, then wraps the arguments as lists
// of one.
bool SweptVolumeSimplifier::addGenerator(const JtNode* node, const SweepPath* sweepPath,
                                         const Matrix4d& matrix) {
    if (!node || !sweepPath)
        return refuse("addGenerator", "pNode && pSweepPath", 1);
    return addGenerators(Nodes{JtRef<const JtNode>(node)},
                         SweepPaths{JtRef<const SweepPath>(sweepPath)}, Matrices{matrix});
}

bool SweptVolumeSimplifier::addGenerator(const Nodes& nodes, const SweepPath* sweepPath,
                                         const Matrix4d& matrix) {
    return addGenerator(nodes, sweepPath, Matrices(nodes.size(), matrix));
}

// Merges all the nodes into one generator that follows a single path, so _nGen rises by one
// however many nodes there are. An empty node list passes the checks and adds a generator without
// shapes.
bool SweptVolumeSimplifier::addGenerator(const Nodes& nodes, const SweepPath* sweepPath,
                                         const Matrices& matrices) {
    if (!sweepPath)
        return refuse("addGenerator", "pSweepPath", 1);
    if (matrices.size() < nodes.size())
        return refuse("addGenerator", "apvMat.length() >= apvNode.length()", 1);
    if (std::any_of(nodes.begin(), nodes.end(), [](const auto& node) { return !node; }))
        return refuse("addGenerator", "apvNode[k]", 1);
    growGenerators(1);
    const unsigned g = static_cast<unsigned>(_nGen);
    for (std::size_t k = 0; k < nodes.size(); ++k) {
        Shapes shapes;
        Paths paths;
        shapesBelow(*nodes[k], shapes, paths);
        if (!_accumulateShapes(g, shapes, paths, matrices[k]))
            return false;
        // The slot is shared by all the nodes, so each placed box extends it; assigning would
        // leave only the last node's box.
        _vGenBBoxes[g].extend(transformedBox(toBox(nodes[k]->bBox()), matrices[k]));
    }
    _vspSweepPath[g] = JtRef<const SweepPath>(sweepPath);
    ++_nGen;
    return true;
}

// The counter and the seven arrays are reset together, since growGenerators sizes the arrays from
// _nGen.
bool SweptVolumeSimplifier::clearGenerators() {
    _nGen = 0;
    _vGenBBoxes.clear();
    _vnGenPolygons.clear();
    _vvUsrShapeXforms.clear();
    _vvspUsrShapes.clear();
    _vspSweepPath.clear();
    _vvspMergedShapes.clear();
    _vvMergedShapeXforms.clear();
    return true;
}

// Discards the generators present and installs exactly one. The shapes are stored as given,
// without the sweepable filter, and the box and polygon count are taken on trust from the caller,
// so they must already describe these shapes.
bool SweptVolumeSimplifier::_setGenerator(const Shapes& shapes, const Matrices& matrices,
                                          const Box& box, std::uint32_t polygons,
                                          const SweepPath* sweepPath) {
    if (!sweepPath)
        return refuse("_setGenerator", "pSweepPath", 1);
    if (shapes.size() != matrices.size())
        return refuse("_setGenerator", "vspShapes.length() == vXforms.length()", 1);
    _nGen = 1;
    _vvspUsrShapes.assign(1, shapes);
    _vvUsrShapeXforms.assign(1, matrices);
    _vGenBBoxes.assign(1, box);
    _vnGenPolygons.assign(1, polygons);
    _vspSweepPath.assign(1, JtRef<const SweepPath>(sweepPath));
    // The merged arrays get their one empty slot here too, so that they match _nGen.
    _vvspMergedShapes.assign(1, Shapes());
    _vvMergedShapeXforms.assign(1, Matrices());
    return true;
}

} // namespace Jt
