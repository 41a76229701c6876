// The published VRML 2.0 rules for colour and normal index lists against the coordinate index
// list of a face or line set.
#pragma once

#include <string_view>
#include <vector>

namespace meshvert {

enum class IndexedData { Colors, Normals };

// Whether the colours (or normals) may be used: index list, coordinate index list, how many
// are available and whether they go per vertex. Each failure posts the tag and its message on
// the build-error stream.
bool indexedDataUsable(IndexedData data, const std::vector<int>& indices,
                       const std::vector<int>& coordIndex, int available, bool perVertex,
                       std::string_view tag);

// Walks a coordinate index list face by face (or polyline by polyline): onPoint(position,
// entry) for each point, onRunEnd(start) where a face ends, at each -1 entry and at the list's
// end. Past the points there is nothing to read: the walk stops at the first entry outside them.
template <class OnPoint, class OnRunEnd>
void walkIndexRuns(const std::vector<int>& coordIndex, int pointCount, OnPoint&& onPoint,
                   OnRunEnd&& onRunEnd) {
    int start = 0;
    const int size = static_cast<int>(coordIndex.size());
    for (int position = 0; position <= size; ++position) {
        const int entry = position < size ? coordIndex[position] : -1;
        if (entry < -1 || entry >= pointCount)
            return;
        if (entry >= 0) {
            onPoint(position, entry);
            continue;
        }
        onRunEnd(start);
        start = position + 1;
    }
}

// Faces (or polylines) of a coordinate index list: its -1 entries, one more when it does not
// end with one.
int countFaces(const std::vector<int>& coordIndex);

} // namespace meshvert

namespace meshvert {

// The colours of one face or polyline of n points starting at position start of the
// coordinate index list, the faceNumber-th emitted: per vertex n of them, else one. A colour
// number outside the colours gives the fallback colour.
void gatherIndexedColors(const std::vector<float>& colors, int colorCount,
                         const std::vector<int>& colorIndex, const std::vector<int>& coordIndex,
                         int start, int n, int faceNumber, bool perVertex, const float* fallback,
                         std::vector<float>& out);

} // namespace meshvert
