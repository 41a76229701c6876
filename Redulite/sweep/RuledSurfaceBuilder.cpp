/*
 * Sweeps edges along a sampled path into strips of triangles and adds copies of faces where the
 * motion relative to them calls for it. setTriangles or setLineStrips loads the shape, then build
 * does the work. It splits the samples into chunks of bounded size, writes the moved vertices of a
 * whole chunk into one mesh, and goes through its segments in windows that share one batch of
 * transformed normals. sweepEdges and copyFaces then refer to those vertices by index. Each chunk
 * becomes one shape in the output.
 */
#include "Redulite/sweep/RuledSurfaceBuilder.h"

#include "Redulite/sweep/SweptVolumeSimplifier.h"
#include "platform/jt/JtErrorState.h"

#include <algorithm>
#include <array>
#include <new>

namespace Jt {
namespace {

// The vertex positions of one chunk never take more than this.
constexpr std::uint64_t chunkMemory = 67108864;
// Segments swept per window, whose normal sets are made together.
constexpr std::uint32_t window = 5;

using Vec3 = std::array<double, 3>;

double dot(const Vec3& a, const JtFixedVec<float, 3>& n) {
    return a[0] * n[0] + a[1] * n[1] + a[2] * n[2];
}

// The product of a motion with a normal, 0 when the motion runs along the face.
double facing(const Vec3& motion, const JtFixedVec<float, 3>& n) {
    // Both sides are squared, so for a unit normal the cutoff is a cosine of 0.01, a motion within
    // about 0.6 degrees of the face's plane. A motion of zero length gives 0 as well.
    const double p = dot(motion, n);
    const double squared = motion[0] * motion[0] + motion[1] * motion[1] + motion[2] * motion[2];
    return p * p < 1e-4 * squared ? 0.0 : p;
}

} // namespace

// The working state for samples first to end - 1. normals is indexed from the start of the window,
// frames from the start of the chunk. The lock is declared after the mesh and so is released
// before the mesh reference goes.
struct RuledSurfaceBuilder::Chunk {
    JtRef<JtTopoMesh> mesh;
    JtTopoMesh::WriteLock writing;
    std::uint32_t first, end, vertices;
    // One set of face normals per sample of the window.
    std::array<Normals, window + 1> normals;
    JtVecBase<JtSquareMatrix<float, 4>> frames;
    Counts& counts;

    // Vertices are stored sample by sample: with 100 vertices and first = 10, vertex 7 at sample
    // 12 is record 7 + 100 * 2 = 207. build must add them in that order.
    std::int32_t record(std::uint32_t vertex, std::uint32_t sample) const {
        return static_cast<std::int32_t>(vertex + vertices * (sample - first));
    }
    Vec3 motion(std::uint32_t vertex, std::uint32_t from, std::uint32_t to) const {
        const auto& a = mesh->vertex(record(vertex, from)).position;
        const auto& b = mesh->vertex(record(vertex, to)).position;
        return {double(b[0]) - a[0], double(b[1]) - a[1], double(b[2]) - a[2]};
    }
    // Empties the strip even when it is too short to store, so callers can go on filling the same
    // vector.
    void addStrip(std::vector<std::int32_t>& strip) {
        if (strip.size() >= 3)
            mesh->addPrimitive(writing, strip);
        strip.clear();
    }
};

void RuledSurfaceBuilder::setTriangles(const SweepTriangleMesh& mesh, const Edges& edges,
                                       const Normals& normals) {
    positions_.clear();
    for (std::uint32_t v = 0; v < mesh.numVertices(); ++v)
        positions_.push_back(mesh.position(v));
    corners_.clear();
    for (std::uint32_t h = 0; h < 3 * mesh.numTriangles(); ++h)
        corners_.push_back(mesh.vertex(h));
    edges_.clear();
    for (const std::uint32_t h : edges) {
        Edge edge{mesh.vertex(h), mesh.vertex(SweepTriangleMesh::next(h))};
        const std::uint32_t partner = mesh.partner(h);
        // Both faces are recorded or neither. sweepEdges tests faceB before it looks up normals,
        // and an edge without a partner is swept over every segment.
        if (partner != SweepTriangleMesh::noPartner) {
            edge.faceA = h / 3;
            edge.faceB = partner / 3;
        }
        edges_.push_back(edge);
    }
    normals_ = normals;
}

bool RuledSurfaceBuilder::setLineStrips(const JtTopoMesh& lines, const Edges& edges) {
    auto reading = lines.lockRead();
    positions_.clear();
    for (int v = 0; v < lines.numVertices(); ++v)
        positions_.push_back(lines.vertex(v).position);
    // The strips' indices are joined into one list, and an edge is named by the position of its
    // first index. With strips 0, 1, 2 and 3, 4 the edges are at 0, 1 and 3; position 2 would join
    // vertices of two strips, so the caller must not pass it.
    std::vector<std::uint32_t> indices;
    for (int s = 0; s < lines.numPrimitives(); ++s)
        for (const std::int32_t index : lines.primitive(s))
            indices.push_back(static_cast<std::uint32_t>(index));
    // Lines have no faces. With these lists empty, build transforms no normals and copies no
    // faces.
    corners_.clear();
    normals_.clear();
    edges_.clear();
    for (const std::uint32_t position : edges) {
        if (position + 1 >= indices.size()) {
            JtErrorState::throwStdError("SweptVolumeSimplifier", "_createRuledSurfaces",
                                        "iEdge + 1 < nIndices", 5);
            return false;
        }
        edges_.push_back({indices[position], indices[position + 1]});
    }
    return true;
}

std::uint32_t RuledSurfaceBuilder::chunkSamples(std::uint32_t vertices, std::uint32_t values) {
    // 64 bits keep the product from wrapping. 100000 vertices of 3 values take 1200000 bytes per
    // sample, which allows 55 samples.
    const std::uint64_t bytes = std::uint64_t{vertices} * values * 4;
    // At least 1, because build advances by this number and would not end with 0.
    return static_cast<std::uint32_t>(std::max<std::uint64_t>(1, bytes ? chunkMemory / bytes : 1));
}

std::uint32_t RuledSurfaceBuilder::numChunks(std::uint32_t samples, std::uint32_t chunk) {
    // Agrees with the loop in build: 11 samples in steps of 5 give 9 / 5 + 1 = 2 chunks, 12
    // samples give 3. The test for fewer than 2 also keeps the unsigned subtraction from wrapping.
    return samples < 2 ? 0 : (samples - 2) / chunk + 1;
}

// Makes one run of strips per edge for the samples v to last, both included. Each segment adds two
// vertices and so two triangles, and an edge swept without a break over five segments is a strip
// of 12 indices.
void RuledSurfaceBuilder::sweepEdges(Chunk& chunk, std::uint32_t v, std::uint32_t last) const {
    std::vector<std::int32_t> strip;
    for (const Edge& edge : edges_) {
        for (std::uint32_t s = v; s + 1 <= last; ++s) {
            if (edge.faceB >= 0) {
                // Both faces beside the edge turned the same way to its motion, at both ends
                // of the segment: the segment lies inside the swept volume's surface.
                const Vec3 d[2] = {chunk.motion(edge.v0, s, s + 1),
                                   chunk.motion(edge.v1, s, s + 1)};
                int negative = 0, positive = 0;
                for (const Vec3& motion : d)
                    for (const std::uint32_t at : {s - v, s + 1 - v})
                        for (const std::int64_t face : {edge.faceA, edge.faceB}) {
                            const double p = dot(motion, chunk.normals[at][face]);
                            negative += p < 0;
                            positive += p > 0;
                        }
                // Two ends, two samples and two faces make 8 products. A product of exactly 0
                // counts on neither side, so it keeps the segment.
                if (negative == 8 || positive == 8) {
                    chunk.counts.skippedTriangles += 2;
                    // Ends the strip before the gap; the next segment that is kept starts a new
                    // one with its own first pair of vertices.
                    chunk.addStrip(strip);
                    continue;
                }
            }
            if (strip.empty())
                strip.insert(strip.end(), {chunk.record(edge.v0, s), chunk.record(edge.v1, s)});
            strip.insert(strip.end(), {chunk.record(edge.v0, s + 1), chunk.record(edge.v1, s + 1)});
        }
        chunk.addStrip(strip);
    }
}

void RuledSurfaceBuilder::copyFaces(Chunk& chunk, std::uint32_t v, std::uint32_t last) {
    const std::size_t faces = corners_.size() / 3;
    emitted_.assign(faces, false);
    std::vector<std::int32_t> strip;
    const auto add = [&](std::size_t face, std::uint32_t sample) {
        for (int k = 0; k < 3; ++k)
            strip.push_back(chunk.record(corners_[3 * face + k], sample));
        chunk.addStrip(strip);
    };
    // The backward motion reads sample k - 1, which has to lie in this chunk. It may lie in the
    // previous window, since build adds all vertices of the chunk before the first window.
    for (std::uint32_t k = std::max(v, chunk.first + 1); k < last; ++k)
        for (std::size_t face = 0; face < faces; ++face) {
            const auto& n = chunk.normals[k - v][face];
            double forward[3], backward[3];
            for (int i = 0; i < 3; ++i) {
                const std::uint32_t corner = corners_[3 * face + i];
                forward[i] = facing(chunk.motion(corner, k, k + 1), n);
                backward[i] = facing(chunk.motion(corner, k - 1, k), n);
            }
            const bool ahead = std::any_of(forward, forward + 3, [](double p) { return p > 0; });
            const bool behind = std::any_of(forward, forward + 3, [](double p) { return p < 0; });
            const bool along = std::any_of(forward, forward + 3, [](double p) { return p == 0; });
            bool turns = false;
            // A negative product means that a corner changes sides relative to the face at sample
            // k, as with 0.3 before and -0.2 after.
            for (int i = 0; i < 3; ++i)
                turns = turns || backward[i] * forward[i] < 0;
            // The corners move to different sides of the face, or one moves along it. The face is
            // then copied at both ends of the segment, and the flag keeps the next sample from
            // adding the copy at k + 1 again.
            if ((ahead && behind) || along) {
                if (!emitted_[face])
                    add(face, k);
                add(face, k + 1);
                emitted_[face] = true;
            } else if (turns) {
                if (!emitted_[face])
                    add(face, k);
            } else {
                emitted_[face] = false;
            }
        }
}

// Returns true without output when there is no segment or no vertex. On a failure, shapes of
// earlier chunks stay in out and their counts stay added.
bool RuledSurfaceBuilder::build(const SweepPath& path, const JtVecBase<float>& params,
                                const Matrix4d& shapeMatrix, std::vector<JtRef<JtTriStripSet>>& out,
                                Counts& counts) {
    const auto samples = static_cast<std::uint32_t>(params.size());
    const auto vertices = static_cast<std::uint32_t>(positions_.size());
    if (samples < 2 || vertices == 0)
        return true;
    const std::uint32_t step = chunkSamples(vertices, 3);
    for (std::uint32_t first = 0; first < samples - 1; first += step) {
        // Neighbouring chunks share a sample so that no segment is lost between them: 11 samples
        // in steps of 5 give samples 0 to 5 and 5 to 10.
        const std::uint32_t end = std::min(first + step + 1, samples);
        JtRef<JtTopoMesh> mesh(new (std::nothrow) JtTopoMesh);
        if (!mesh) {
            JtErrorState::throwStdError("SweptVolumeSimplifier", "_createRuledSurfaces",
                                        "Allocation failed: pDstMesh = new JtTriStripTopoMesh()",
                                        31);
            return false;
        }
        // The chunk holds the mesh's write lock until its strips are made.
        {
            Chunk chunk{mesh, mesh->lockWrite(), first, end, vertices, {}, {}, counts};
            for (std::uint32_t s = first; s < end; ++s) {
                Matrix4d pathMatrix;
                if (!path.evaluate(params[s], pathMatrix))
                    return false;
                // Positions are row vectors with the translation in row 3, so the shape's own
                // matrix acts first and the path's motion second.
                const Matrix4d frame = shapeMatrix.mult(pathMatrix);
                // The float copy serves the normals; the positions below are computed with the
                // double matrix and rounded once.
                JtSquareMatrix<float, 4> frameF;
                for (std::size_t i = 0; i < 16; ++i)
                    frameF[i] = static_cast<float>(frame[i]);
                chunk.frames.push_back(frameF);
                for (const Position& p : positions_) {
                    JtTopoMesh::Vertex vertex;
                    for (int j = 0; j < 3; ++j)
                        vertex.position[j] =
                            static_cast<float>(p[0] * frame(0, j) + p[1] * frame(1, j) +
                                               p[2] * frame(2, j) + frame(3, j));
                    mesh->addVertex(chunk.writing, vertex);
                }
            }
            // Windows overlap by one sample as the chunks do: 11 segments from sample 0 run 0 to
            // 5, 5 to 10 and 10 to 11. That is why normals holds window + 1 sets.
            for (std::uint32_t v = first; v < end - 1; v += window) {
                const std::uint32_t last = std::min(end - 1, v + window);
                if (!normals_.empty())
                    for (std::uint32_t j = v; j <= last; ++j)
                        if (!SweptVolumeSimplifier::_transformNormals(
                                chunk.normals[j - v], normals_, chunk.frames[j - first]))
                            return false;
                sweepEdges(chunk, v, last);
                if (!corners_.empty())
                    copyFaces(chunk, v, last);
            }
        }
        // A strip of n indices has n - 2 triangles, so 12 indices count as 10 and a copied face as
        // 1.
        counts.ruledTriangles += mesh->numIndices() - 2ull * mesh->numPrimitives();
        auto shape = makeJtRef<JtTriStripSet>();
        shape->setMesh(mesh);
        out.push_back(shape);
    }
    return true;
}

} // namespace Jt
