/*
 * Checks the records built from vertices and runs of indices for face sets and line sets. Both
 * builders flatten the runs into one index list with -1 between neighbouring runs, so a single
 * table of cases serves both. The remaining tests cover vertices, colours and line width.
 */
#include "Korvant3D/scene/IndexedSetRecords.h"

#include <gtest/gtest.h>

namespace {

using Indices = std::vector<std::int32_t>;

const std::vector<DCoordinate3d> squareCorners{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};

struct IndexCase {
    const char* what;
    std::vector<IndexRun> runs;
    Indices expected;
};

class FaceSetIndices : public testing::TestWithParam<IndexCase> {};

// The separator stands between runs and not after the last: two runs of three give 3 + 1 + 3 = 7
// entries. An empty run adds no index but still counts as a run, hence the leading -1 in its case.
TEST_P(FaceSetIndices, RunsAreSeparatedByMinusOne) {
    const IndexCase& c = GetParam();
    EXPECT_EQ(buildFaceSetOneColour(squareCorners, c.runs, 0xFF).indices, c.expected) << c.what;
    EXPECT_EQ(buildLineSet(squareCorners, c.runs, 0xFF).indices, c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    IndexedSetRecords, FaceSetIndices,
    testing::Values(IndexCase{"two triangles", {{0, 1, 2}, {0, 2, 3}}, {0, 1, 2, -1, 0, 2, 3}},
                    IndexCase{"one face", {{0, 1, 2, 3}}, {0, 1, 2, 3}},
                    IndexCase{"two polylines", {{0, 1}, {2, 3}}, {0, 1, -1, 2, 3}},
                    // A short run does not cut off the entries of the runs after it.
                    IndexCase{"short run first", {{0, 1}, {0, 2, 3}}, {0, 1, -1, 0, 2, 3}},
                    IndexCase{"empty run", {{}, {1, 2, 3}}, {-1, 1, 2, 3}},
                    IndexCase{"no runs", {}, {}}));

TEST(IndexedSetRecords, FaceSetsKeepVerticesAndColours) {
    const std::vector<IndexRun> faces{{0, 1, 2}, {0, 2, 3}};
    const FaceSetRecord one = buildFaceSetOneColour(squareCorners, faces, 0x00336699);
    EXPECT_EQ(one.vertices, squareCorners);
    // One entry serves both faces; the colour is not repeated per face.
    EXPECT_EQ(one.colours, Indices{0x00336699});
    EXPECT_EQ(one.colourMode, FaceSetRecord::oneColour);

    // Three colours for two faces: the list is stored as given, without being fitted to the number
    // of faces.
    const Indices colours{0xFF, 0xFF00, 0xFF0000};
    const FaceSetRecord each = buildFaceSetColours(squareCorners, faces, colours);
    EXPECT_EQ(each.colours, colours);
    EXPECT_EQ(each.colourMode, FaceSetRecord::colourPerFace);
}

TEST(IndexedSetRecords, LineSetsHaveOneColourAndUnitWidth) {
    const LineSetRecord lines =
        buildLineSet(squareCorners, std::vector<IndexRun>{{0, 1, 2}}, 0xFF00);
    EXPECT_EQ(lines.vertices, squareCorners);
    EXPECT_EQ(lines.colour, 0xFF00);
    EXPECT_EQ(lines.lineWidth, 1.0);
}

} // namespace
