// Leaf nodes with geometry. A triangle-strip set draws the strips of its mesh; an aggregate
// primitive set draws boxes, cylinders and spheres given by their measures.
#pragma once

#include "platform/jt/JtNode.h"
#include "platform/jt/JtTopoMeshConstInternals.h"
#include "platform/jt/JtTopoMeshConstPrimitives.h"

#include <array>
#include <cstdint>
#include <mutex>
#include <shared_mutex>
#include <span>
#include <vector>

namespace Jt {
class GAPIObjMgr;
}

class JT_API JtShape : public JtNode {
    JT_DECLARE_TYPE
public:
    // The polygons the shape draws: none for lines and points.
    virtual std::uint32_t numPolygons() const { return 0; }

protected:
    JtShape() = default;
    JtShape(const JtShape&) = default;
};

// A shape whose data sits at vertices. Its bindings tell how often each kind of data comes:
// none, per vertex, per facet or per primitive (a strip, polygon, line strip or solid).
class JT_API JtVertexShape : public JtShape {
    JT_DECLARE_TYPE
public:
    enum class Binding : std::uint8_t { None = 0, PerVertex = 1, PerFacet = 2, PerPrimitive = 3 };
    struct Bindings {
        Binding normal = Binding::PerVertex;
        Binding color = Binding::PerVertex;
        Binding texture = Binding::None;
        friend bool operator==(const Bindings&, const Bindings&) = default;
    };
    // The binding of a code 0 to 3; false for any other.
    static bool bindingFromCode(int code, Binding& binding);

    void setBindings(const Bindings& bindings) { bindings_ = bindings; }
    const Bindings& bindings() const { return bindings_; }

protected:
    JtVertexShape() = default;
    JtVertexShape(const JtVertexShape&) = default;

private:
    Bindings bindings_;
};

// The vertices and strips of a triangle-strip set. The rendering threads read it while the main
// thread may build it: every change goes under the write lock, which the changing calls take as
// proof.
class JT_API JtTopoMesh : public JtBase {
    JT_DECLARE_TYPE
public:
    JtTopoMesh() = default;
    // The copy has the vertices and strips, not the lock.
    JtRef<JtBase> _virtualClone() const override;

    struct Vertex {
        std::array<float, 3> position{};
        std::array<float, 3> normal{0, 0, 1};
        // 0x00BBGGRR.
        std::uint32_t color = 0x00FFFFFF;
        std::array<float, 2> uv{};
    };

    class WriteLock {
    public:
        const JtTopoMesh* mesh() const { return mesh_; }

    private:
        friend class JtTopoMesh;
        explicit WriteLock(JtTopoMesh& mesh) : lock_(mesh.mutex_), mesh_(&mesh) {}
        std::unique_lock<std::shared_mutex> lock_;
        const JtTopoMesh* mesh_;
    };

    WriteLock lockWrite() { return WriteLock(*this); }
    std::shared_lock<std::shared_mutex> lockRead() const {
        return std::shared_lock<std::shared_mutex>(mutex_);
    }

    // The new vertex's index; -1 when the lock is another mesh's.
    std::int32_t addVertex(const WriteLock& lock, const Vertex& vertex);
    // A strip of at least three indices of existing vertices; false otherwise, or when the
    // lock is another mesh's.
    bool addPrimitive(const WriteLock& lock, std::span<const std::int32_t> indices);

    int numVertices() const { return static_cast<int>(vertices_.size()); }
    int numPrimitives() const { return static_cast<int>(starts_.size()); }
    const Vertex& vertex(int index) const { return vertices_.at(index); }
    // The indices of the strip; empty outside the strips.
    std::span<const std::int32_t> primitive(int index) const;
    JtBBox bounds() const;
    // Whether the strips make triangles; else they make lines.
    bool stripsMakeTriangles() const { return makesTriangles(); }

    // What a render context draws from client memory: one float array per field, the strips'
    // 32-bit indices with their starts, one group of all strips and, for triangle strips, the
    // same triangles as a list. _ensureIndexStartPtrs makes them after a change; the internals
    // point into them until the next change.
    std::uint32_t numVtxRecs() const { return static_cast<std::uint32_t>(numVertices()); }
    void _ensureIndexStartPtrs() const;
    // False, with the error raised or kept, before _ensureIndexStartPtrs.
    bool _acquireInternals(JtTopoMeshConstInternals& internals) const;
    bool _releaseInternals(JtTopoMeshConstInternals& internals) const;
    bool _acquirePrimitives(JtTopoMeshConstPrimitives& primitives) const;
    bool _releasePrimitives(JtTopoMeshConstPrimitives& primitives) const;

    // Buffer storage: the indices of all strips; the object manager's blocks of the mesh are
    // let go of when the mesh goes.
    std::uint32_t numIndices() const { return static_cast<std::uint32_t>(indices_.size()); }

    // Skinning: four bone indices and four weights per vertex, shown in the internals as the
    // auxiliary fields Jt::g_AUXFIELD_JT_SKIN_INDICES and Jt::g_AUXFIELD_JT_SKIN_WEIGHTS once
    // any vertex has them (the others with all zeros). False when the lock is another mesh's
    // or the vertex does not exist.
    using SkinBones = std::array<std::int32_t, 4>;
    using SkinWeights = std::array<float, 4>;
    bool setSkin(const WriteLock& lock, int vertex, const SkinBones& bones,
                 const SkinWeights& weights);

protected:
    JtTopoMesh(const JtTopoMesh& other);
    ~JtTopoMesh() override;
    // The fewest indices of a strip, and whether the strips make triangles.
    virtual std::size_t minPrimitiveLength() const { return 3; }
    virtual bool makesTriangles() const { return true; }

private:
    struct ClientArrays {
        std::vector<float> positions;
        std::vector<float> normals;
        std::vector<float> colors;
        std::vector<float> uvs;
        std::vector<std::uint32_t> indices;
        std::vector<std::uint32_t> starts;
        std::vector<const std::uint32_t*> primIndices;
        std::array<std::uint32_t, 2> groupStarts{};
        std::vector<std::uint32_t> triIndices;
        std::vector<std::int32_t> skinBones;
        std::vector<float> skinWeights;
        bool valid = false;
    };
    bool requireClientArrays(const char* function) const;

    mutable std::shared_mutex mutex_;
    mutable std::mutex clientMutex_;
    mutable ClientArrays client_;
    std::vector<Vertex> vertices_;
    std::vector<std::int32_t> indices_;
    // Where each strip starts in indices_.
    std::vector<std::size_t> starts_;
    // Buffer storage: kept by the object manager under its lock; a copy has none.
    friend class Jt::GAPIObjMgr;
    mutable std::uint32_t hVtxVBOBlock_ = 0;
    mutable std::uint32_t hIdxVBOBlock_ = 0;
    // Skinning: one entry per vertex, or none when no vertex is skinned.
    std::vector<SkinBones> skinBones_;
    std::vector<SkinWeights> skinWeights_;
};

class JT_API JtTriStripSet : public JtVertexShape {
    JT_DECLARE_TYPE
public:
    // Starts with an empty mesh of its own.
    JtTriStripSet();

    JtTopoMesh& mesh() const { return *mesh_; }
    // Shares the mesh; false for none.
    bool setMesh(const JtRef<JtTopoMesh>& mesh);

    JtBBox bBoxRaw() const override;
    // The copy shares the mesh.
    JtRef<JtBase> _virtualClone() const override;

    // The triangles of the strips.
    std::uint32_t numPolygons() const override;

private:
    JtRef<JtTopoMesh> mesh_;
};

class JT_API JtAggPrimSet : public JtVertexShape {
    JT_DECLARE_TYPE
public:
    enum class Kind { Box, Cylinder, Sphere };
    using Point = std::array<double, 3>;
    struct Primitive {
        Kind kind;
        // Box: minimum and maximum corner; cylinder: centres of the bottom and the top;
        // sphere: the centre twice.
        Point first;
        Point second;
        // A sphere's radius; a cylinder's (or cone's) at the bottom.
        double radius;
        // 0x00BBGGRR.
        std::uint32_t color;
        // The cylinder's radius at the top (the bottom one for boxes and spheres).
        double topRadius = radius;
    };

    JtAggPrimSet() = default;

    // False, and nothing is added, for measures that are not finite, a box whose minimum lies
    // above its maximum, a radius not above 0 or a cylinder of no height.
    bool addBox(const Point& min, const Point& max, std::uint32_t color);
    bool addCylinder(const Point& bottom, const Point& top, double radius, std::uint32_t color);
    // A cylinder whose radius changes from bottom to top: a cone when one of them is 0. False
    // as for a cylinder, and for a radius below 0 or both radii 0.
    bool addCone(const Point& bottom, const Point& top, double bottomRadius, double topRadius,
                 std::uint32_t color);
    bool addSphere(const Point& centre, double radius, std::uint32_t color);

    int numPrimitives() const { return static_cast<int>(primitives_.size()); }
    const Primitive& primitive(int index) const { return primitives_.at(index); }

    JtBBox bBoxRaw() const override;
    JtRef<JtBase> _virtualClone() const override;

    // The six faces of each box; round solids are drawn from measures and have no polygons.
    std::uint32_t numPolygons() const override;

    // The triangle strips the set is drawn with: made when first asked for after a change, and
    // kept.
    JtRef<JtTopoMesh> tessellation() const;

protected:
    // The copy has the primitives; it makes strips of its own.
    JtAggPrimSet(const JtAggPrimSet& other);

private:
    void primitivesChanged();

    std::vector<Primitive> primitives_;
    mutable std::mutex tessellationMutex_;
    mutable JtRef<JtTopoMesh> tessellation_;
};
