#include "Korvant3D/scene/IndexedSetRecords.h"

namespace {

// Every run's entries in order, a -1 between two runs. Runs too short for a face or a line are
// kept too: the shape builders skip them, and leaving them out of the count would cut off the
// entries of the runs after them.
std::vector<std::int32_t> separatedIndices(std::span<const IndexRun> runs) {
    std::vector<std::int32_t> indices;
    std::size_t count = runs.empty() ? 0 : runs.size() - 1;
    for (const IndexRun& run : runs)
        count += run.size();
    indices.reserve(count);
    for (const IndexRun& run : runs) {
        if (&run != runs.data())
            indices.push_back(-1);
        indices.insert(indices.end(), run.begin(), run.end());
    }
    return indices;
}

FaceSetRecord faceSetOf(std::span<const DCoordinate3d> vertices, std::span<const IndexRun> faces,
                        std::span<const std::int32_t> colours, int colourMode) {
    FaceSetRecord record;
    record.vertices.assign(vertices.begin(), vertices.end());
    record.indices = separatedIndices(faces);
    record.colours.assign(colours.begin(), colours.end());
    record.colourMode = colourMode;
    return record;
}

} // namespace

FaceSetRecord buildFaceSetOneColour(std::span<const DCoordinate3d> vertices,
                                    std::span<const IndexRun> faces, std::int32_t colour) {
    return faceSetOf(vertices, faces, std::span(&colour, 1), FaceSetRecord::oneColour);
}

FaceSetRecord buildFaceSetColours(std::span<const DCoordinate3d> vertices,
                                  std::span<const IndexRun> faces,
                                  std::span<const std::int32_t> colours) {
    return faceSetOf(vertices, faces, colours, FaceSetRecord::colourPerFace);
}

LineSetRecord buildLineSet(std::span<const DCoordinate3d> vertices,
                           std::span<const IndexRun> polylines, std::int32_t colour) {
    LineSetRecord record;
    record.vertices.assign(vertices.begin(), vertices.end());
    record.indices = separatedIndices(polylines);
    record.colour = colour;
    return record;
}
