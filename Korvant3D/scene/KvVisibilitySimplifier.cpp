#include "Korvant3D/scene/KvVisibilitySimplifier.h"

#include "Fenstrel/factory/JtRenderContextFactory.h"
#include "Redulite/visibility/RoZediVODLib.h"
#include "platform/jt/JtPerspectivePinholeCamera.h"
#include "platform/jt/JtRenderContext.h"
#include "platform/jt/JtRenderEnums.h"
#include "platform/jt/JtShape.h"
#include "platform/jt/JtViewpoint.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace {

using Edge = std::pair<std::int32_t, std::int32_t>;

Edge edgeOf(std::int32_t a, std::int32_t b) {
    return a < b ? Edge{a, b} : Edge{b, a};
}

// The edges of a strip's triangles, each with the number of triangles of the mesh at it.
void countEdges(std::span<const std::int32_t> strip, std::map<Edge, int>& counts) {
    for (std::size_t i = 2; i < strip.size(); ++i) {
        ++counts[edgeOf(strip[i - 2], strip[i - 1])];
        ++counts[edgeOf(strip[i - 1], strip[i])];
        ++counts[edgeOf(strip[i - 2], strip[i])];
    }
}

bool isLoneTriangle(std::span<const std::int32_t> strip, const std::map<Edge, int>& counts) {
    return strip.size() == 3 && counts.at(edgeOf(strip[0], strip[1])) == 1 &&
           counts.at(edgeOf(strip[1], strip[2])) == 1 && counts.at(edgeOf(strip[0], strip[2])) == 1;
}

// The set gets a mesh of its vertices and the strips that are not lone triangles; the old mesh
// may be shared with the input and stays as it is.
void removeLoneTriangles(JtTriStripSet& set) {
    const JtTopoMesh& mesh = set.mesh();
    std::map<Edge, int> counts;
    for (int p = 0; p < mesh.numPrimitives(); ++p)
        countEdges(mesh.primitive(p), counts);
    std::vector<int> kept;
    for (int p = 0; p < mesh.numPrimitives(); ++p)
        if (!isLoneTriangle(mesh.primitive(p), counts))
            kept.push_back(p);
    if (static_cast<int>(kept.size()) == mesh.numPrimitives())
        return;
    const JtRef<JtTopoMesh> rebuilt(new JtTopoMesh);
    {
        const JtTopoMesh::WriteLock lock = rebuilt->lockWrite();
        for (int v = 0; v < mesh.numVertices(); ++v)
            rebuilt->addVertex(lock, mesh.vertex(v));
        for (int p : kept)
            rebuilt->addPrimitive(lock, mesh.primitive(p));
    }
    set.setMesh(rebuilt);
}

} // namespace

KvVisibilityLibraryUse::KvVisibilityLibraryUse() {
    RoZediVODLib::init();
}

KvVisibilityLibraryUse::KvVisibilityLibraryUse(const KvVisibilityLibraryUse&) {
    RoZediVODLib::init();
}

KvVisibilityLibraryUse::~KvVisibilityLibraryUse() {
    RoZediVODLib::fini();
}

const JtType* KvVisibilitySimplifier::classType() {
    static const JtType type(JtTypeId::fromGuid(0x5B0C7E21, 0x93D4, 0x4F6A,
                                                {0xA2, 0x18, 0x3E, 0xC5, 0x0D, 0x77, 0x91, 0x4B}),
                             "KvVisibilitySimplifier", JtVisibilitySimplifier::classType(),
                             sizeof(KvVisibilitySimplifier),
                             Jt::createDefault<KvVisibilitySimplifier>);
    return &type;
}

KvVisibilitySimplifier::KvVisibilitySimplifier(CullMode cullMode, int cameraLevel,
                                               bool removeLoneTriangles)
    : cameraLevel_(cameraLevel), removeLoneTriangles_(removeLoneTriangles) {
    setCullMode(cullMode);
}

JtRef<JtBase> KvVisibilitySimplifier::_virtualClone() const {
    return new KvVisibilitySimplifier(*this);
}

bool KvVisibilitySimplifier::prepareRun(const JtNode& root) {
    if (!renderContext()) {
        JtRenderContextFactorySingleton::EnsureInstance();
        JtRenderContextFactory* factory = JtRenderContextFactorySingleton::Instance();
        if (!factory)
            return false;
        const JtRef<JtRenderContext> context = factory->createOffScreenRC(
            renderSize, renderSize, JT_BUFFER_CONFIG_SINGLE | JT_BUFFER_CONFIG_MONO,
            JT_BUFFER_COLOR | JT_BUFFER_DEPTH, nullptr, false);
        if (!context || !setRenderContext(context.get()))
            return false;
    }
    removeAllCullingCameras();
    const JtBBox box = root.bBox();
    if (box.isEmpty())
        return false;
    JtSphere3<float> sphere;
    double squared = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        sphere.centre[i] = static_cast<float>((box.min[i] + box.max[i]) / 2);
        squared += (box.max[i] - box.min[i]) * (box.max[i] - box.min[i]);
    }
    sphere.radius = static_cast<float>(std::sqrt(squared) / 2);
    if (!addDefaultCullingCameras(sphere, cameraLevel_))
        return false;
    const JtRef<JtPerspectivePinholeCamera> seed(new JtPerspectivePinholeCamera);
    const JtRef<JtViewpoint> viewpoint(new JtViewpoint);
    viewpoint->setLookFrom({sphere.centre[0], sphere.centre[1], sphere.centre[2] + sphere.radius});
    viewpoint->setLookAt(sphere.centre);
    viewpoint->setUpVec({0, 1, 0});
    seed->setViewpoint(viewpoint);
    seed->setPerspective(0, 28, 1);
    if (!setSeedCamera(seed.get()))
        return false;
    setLod(0);
    setOrigTSShapeReuse(true);
    return true;
}

bool KvVisibilitySimplifier::_apply(const JtNode& root, JtRef<JtNode>& result) {
    result = nullptr;
    if (!prepareRun(root) || !JtVisibilitySimplifier::_apply(root, result) || !result)
        return false;
    if (removeLoneTriangles_) {
        std::vector<JtRef<JtShape>> shapes;
        std::vector<JtPath> paths;
        findShapes(*result, shapes, paths);
        for (const JtRef<JtShape>& shape : shapes)
            if (shape->isA(JtTriStripSet::classType()))
                removeLoneTriangles(static_cast<JtTriStripSet&>(*shape));
    }
    return true;
}
