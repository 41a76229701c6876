#include "Korvant3D/shell/GraphicImportKind.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct KindCase {
    const char* path;
    int kind;
};

class GraphicImportKindTest : public testing::TestWithParam<KindCase> {};

TEST_P(GraphicImportKindTest, ComesFromTheExtensionWithoutRegardToCase) {
    EXPECT_EQ(GraphicImportKind::of(GetParam().path), GetParam().kind) << GetParam().path;
}

INSTANTIATE_TEST_SUITE_P(
    Extensions, GraphicImportKindTest,
    testing::Values(KindCase{"/m/press.jt", 0}, KindCase{"part.jT", 0}, KindCase{"a.wrl", 1},
                    KindCase{"a.VRML", 1}, KindCase{"a.x_t", 2}, KindCase{"a.xmt_txt", 2},
                    KindCase{"a.x_b", 3}, KindCase{"a.xmt_bin", 3}, KindCase{"a.stp", 4},
                    KindCase{"Part.STEP", 4}, KindCase{"a.igs", 5}, KindCase{"a.iges", 5},
                    KindCase{"a.exp", 6}, KindCase{"a.model", 6}, KindCase{"a.asm", 7},
                    KindCase{"a.par", 7}, KindCase{"a.psm", 7}, KindCase{"a.prodxml", 8},
                    KindCase{"a.dgn", 9}, KindCase{"a.dwg", 10}, KindCase{"a.dxf", 11},
                    KindCase{"noextension", 12}, KindCase{"a.obj", 12}, KindCase{"a.jt2", 12},
                    KindCase{"a.", 12}, KindCase{"", 12}, KindCase{"/m/old.jt/readme", 12},
                    KindCase{"C:\\m.jt\\readme", 12}));

TEST(GraphicImportKind, GroupsTheSolidAndDrawingKinds) {
    EXPECT_FALSE(GraphicImportKind::isSolid(1));
    EXPECT_TRUE(GraphicImportKind::isSolid(2));
    EXPECT_TRUE(GraphicImportKind::isSolid(8));
    EXPECT_FALSE(GraphicImportKind::isSolid(9));
    EXPECT_TRUE(GraphicImportKind::isDrawing(9));
    EXPECT_TRUE(GraphicImportKind::isDrawing(11));
    EXPECT_FALSE(GraphicImportKind::isDrawing(12));
}

} // namespace
