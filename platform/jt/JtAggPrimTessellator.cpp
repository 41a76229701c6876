/*
 * Turns the boxes, cylinders, cones and spheres of a set into triangle strips of one new mesh.
 * tessellate walks the set and hands each primitive to its shape function, which works in doubles
 * and pushes positions and normals into a shared StripWriter. The writer adds each vertex to the
 * mesh at once, gathers the indices and turns them into a primitive at endStrip. A strip must
 * therefore be ended before the next begins, and the colour must be set before a primitive's first
 * vertex.
 */
#include "platform/jt/JtAggPrimTessellator.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace {

using Vec = std::array<double, 3>;

Vec plus(const Vec& a, const Vec& b) {
    return {a[0] + b[0], a[1] + b[1], a[2] + b[2]};
}
Vec times(const Vec& a, double s) {
    return {a[0] * s, a[1] * s, a[2] * s};
}
Vec cross(const Vec& a, const Vec& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
Vec unit(const Vec& a) {
    const double length = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
    // A vector of length zero comes back unchanged, since dividing by its length would give values
    // that are not numbers.
    return length > 0 ? times(a, 1 / length) : a;
}

// Holds the mesh's write lock from construction to destruction, so a whole set is written under
// one lock. The mesh is kept by reference and must outlive the writer.
class StripWriter {
public:
    StripWriter(JtTopoMesh& mesh, std::uint32_t color)
        : mesh_(mesh), lock_(mesh.lockWrite()), color_(color) {}

    void add(const Vec& position, const Vec& normal) {
        JtTopoMesh::Vertex vertex;
        vertex.position = {float(position[0]), float(position[1]), float(position[2])};
        vertex.normal = {float(normal[0]), float(normal[1]), float(normal[2])};
        vertex.color = color_;
        // Each call makes a new vertex, even at a position used before. Faces that meet at an edge
        // can so keep different normals: a box takes 6 × 4 = 24 vertices, not 8.
        strip_.push_back(mesh_.addVertex(lock_, vertex));
    }
    void endStrip() {
        mesh_.addPrimitive(lock_, strip_);
        strip_.clear();
    }
    void setColor(std::uint32_t color) { color_ = color; }

private:
    JtTopoMesh& mesh_;
    JtTopoMesh::WriteLock lock_;
    std::uint32_t color_;
    std::vector<std::int32_t> strip_;
};

void box(StripWriter& out, const JtAggPrimSet::Primitive& p) {
    // Each face's two directions in turn make its outward normal: u × v = n.
    for (int axis = 0; axis < 3; ++axis) {
        for (int side = 0; side < 2; ++side) {
            // Swapping u and v between the two sides turns the winding round with the normal. For
            // axis 0, side 1 takes u = y and v = z, and y × z = +x; side 0 takes u = z and v = y,
            // and z × y = -x.
            const int u = side ? (axis + 1) % 3 : (axis + 2) % 3;
            const int v = side ? (axis + 2) % 3 : (axis + 1) % 3;
            Vec normal{};
            normal[axis] = side ? 1 : -1;
            // Bit 0 of the corner picks the end along u and bit 1 the end along v. The order 0, 1,
            // 2, 3 is already a strip: its first triangle runs from the origin corner along u,
            // then to v, counter-clockwise about the normal.
            for (int corner : {0, 1, 2, 3}) {
                Vec at{};
                at[axis] = side ? p.second[axis] : p.first[axis];
                at[u] = corner & 1 ? p.second[u] : p.first[u];
                at[v] = corner & 2 ? p.second[v] : p.first[v];
                out.add(at, normal);
            }
            out.endStrip();
        }
    }
}

// The cap's rim as one strip, zig-zagging from the first point across the disc.
void cap(StripWriter& out, const Vec& centre, const Vec& u, const Vec& v, double radius,
         const Vec& normal, bool reversed) {
    const auto rim = [&](int k) {
        const double angle = 2 * std::numbers::pi * k / JtAggPrimTessellator::segments;
        return plus(centre,
                    times(plus(times(u, std::cos(angle)), times(v, std::sin(angle))), radius));
    };
    out.add(rim(0), normal);
    // With 24 segments the pairs are (1, 23), (2, 22) and so on to (11, 13), and low and high then
    // meet at 12. That point is added once, so the strip has 24 vertices and no centre point.
    for (int low = 1, high = JtAggPrimTessellator::segments - 1; low <= high; ++low, --high) {
        // Taking the low side first turns counter-clockwise about u × v; a cap facing the other
        // way takes the high side first.
        out.add(rim(reversed ? high : low), normal);
        if (low != high)
            out.add(rim(reversed ? low : high), normal);
    }
    out.endStrip();
}

void cylinder(StripWriter& out, const JtAggPrimSet::Primitive& p) {
    const Vec axis{p.second[0] - p.first[0], p.second[1] - p.first[1], p.second[2] - p.first[2]};
    const double length = std::sqrt(axis[0] * axis[0] + axis[1] * axis[1] + axis[2] * axis[2]);
    const Vec w = times(axis, 1 / length);
    // Any direction across the axis, and the one making u × v = w.
    const Vec across = std::abs(w[0]) < 0.9 ? Vec{1, 0, 0} : Vec{0, 1, 0};
    // The helper axis changes at 0.9 so that it is never nearly parallel to w, where the cross
    // product would shrink towards zero. For w = (0, 0, 1) the helper is x, which gives u = (0,
    // -1, 0) and v = (1, 0, 0).
    const Vec u = unit(cross(across, w));
    const Vec v = cross(w, u);
    // A cone's side leans outwards as much as its radius shrinks upwards.
    const double lean = (p.radius - p.topRadius) / length;
    // The last step repeats the first angle, which closes the side: 25 steps of two vertices make
    // 50.
    for (int k = 0; k <= JtAggPrimTessellator::segments; ++k) {
        const double angle = 2 * std::numbers::pi * k / JtAggPrimTessellator::segments;
        const Vec radial = plus(times(u, std::cos(angle)), times(v, std::sin(angle)));
        // With radius 2, top radius 1 and length 1 the lean is 1, so the normal points 45 degrees
        // up from the radial direction. A plain cylinder has lean 0 and keeps the radial
        // direction.
        const Vec normal = unit(plus(radial, times(w, lean)));
        // The top point comes before the bottom one; the other order would turn the side's
        // triangles inwards.
        out.add(plus(p.second, times(radial, p.topRadius)), normal);
        out.add(plus(p.first, times(radial, p.radius)), normal);
    }
    out.endStrip();
    // An end of radius 0 is the tip of a cone and has no disc to close. The bottom cap faces along
    // -w and so needs the reversed order.
    if (p.radius > 0)
        cap(out, p.first, u, v, p.radius, times(w, -1), true);
    if (p.topRadius > 0)
        cap(out, p.second, u, v, p.topRadius, w, false);
}

// Makes one strip for each band, from the south pole to the north pole along z. With 12 bands,
// band 0 starts at latitude -90 degrees and band 6 at the equator. On a unit sphere the direction
// from the centre is also the offset, so one vector serves as normal and, scaled by the radius, as
// position.
void sphere(StripWriter& out, const JtAggPrimSet::Primitive& p) {
    const auto direction = [](int band, int k) {
        const double latitude =
            std::numbers::pi * (double(band) / JtAggPrimTessellator::sphereBands - 0.5);
        const double angle = 2 * std::numbers::pi * k / JtAggPrimTessellator::segments;
        return Vec{std::cos(latitude) * std::cos(angle), std::cos(latitude) * std::sin(angle),
                   std::sin(latitude)};
    };
    for (int band = 0; band < JtAggPrimTessellator::sphereBands; ++band) {
        for (int k = 0; k <= JtAggPrimTessellator::segments; ++k) {
            // The upper edge comes first, as in the cylinder's side, to keep the triangles facing
            // outwards.
            for (int edge : {band + 1, band}) {
                const Vec normal = direction(edge, k);
                out.add(plus(p.first, times(normal, p.radius)), normal);
            }
        }
        out.endStrip();
    }
}

} // namespace

JtRef<JtTopoMesh> JtAggPrimTessellator::tessellate(const JtAggPrimSet& set) {
    JtRef<JtTopoMesh> mesh(new JtTopoMesh);
    // The colour 0 reaches no vertex, because setColor runs before each shape is written. An empty
    // set returns a mesh to which nothing was added.
    StripWriter out(*mesh, 0);
    for (int i = 0; i < set.numPrimitives(); ++i) {
        const JtAggPrimSet::Primitive& p = set.primitive(i);
        out.setColor(p.color);
        switch (p.kind) {
        case JtAggPrimSet::Kind::Box:
            box(out, p);
            break;
        case JtAggPrimSet::Kind::Cylinder:
            cylinder(out, p);
            break;
        case JtAggPrimSet::Kind::Sphere:
            sphere(out, p);
            break;
        }
    }
    return mesh;
}
