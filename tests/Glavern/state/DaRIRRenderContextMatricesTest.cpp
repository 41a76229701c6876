/*
 * Checks that the render context's matrix, viewport, light model and size setters leave
 * fixed-function GL as expected. The tests drive rc(), then read GL back, or the shared data for
 * the size, and compare with hand-built numbers. Matrices keep translation in row 3 and vectors
 * multiply from the left, so the 16 elements in flat order match the array GL returns. Some tests
 * change GL directly to see whether a setter sends its call or skips it. The numbers are exact in
 * binary, so plain equality works between float and double.
 */
#include "Glavern/context/SharedGroupGAPIData.h"
#include "tests/Glavern/context/GlRenderContext.h"

#include <gtest/gtest.h>

namespace {

class Matrices : public GlRenderContextTest {};

// Fills row 3 of a default-constructed identity; m(3, 0) is flat element 12, where GL keeps the x
// translation.
JtSquareMatrix<double, 4> modelTranslation(double x, double y, double z) {
    JtSquareMatrix<double, 4> m;
    m(3, 0) = x;
    m(3, 1) = y;
    m(3, 2) = z;
    return m;
}

JtSquareMatrix<double, 4> scaling(double x, double y, double z) {
    JtSquareMatrix<double, 4> m;
    m(0, 0) = x;
    m(1, 1) = y;
    m(2, 2) = z;
    return m;
}

// Copies by flat index. It serves both to reach the float overloads and to compare doubles read
// from GL with float matrices.
JtSquareMatrix<float, 4> narrowed(const JtSquareMatrix<double, 4>& m) {
    JtSquareMatrix<float, 4> result;
    for (std::size_t i = 0; i < 16; ++i)
        result[i] = static_cast<float>(m[i]);
    return result;
}

// A query that GL rejects leaves the 0, which no real stack depth equals.
int depth(GLenum stack) {
    GLint value = 0;
    glGetIntegerv(stack, &value);
    return value;
}

TEST_F(Matrices, APartialViewportScissorsToItself) {
    struct Case {
        JtRenderContext::Viewport viewport;
        bool scissors;
    };
    // A smaller width or a positive origin scissors, while x = -1 at full size does not. The order
    // matters: the fourth case repeats the first to show that the scissor test goes off again
    // after being on.
    const Case cases[] = {{{0, 0, 64, 64}, false}, {{0, 0, 63, 64}, true},
                          {{1, 0, 64, 64}, true},  {{0, 0, 64, 64}, false},
                          {{0, 1, 64, 64}, true},  {{-1, 0, 64, 64}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.viewport));
        EXPECT_TRUE(rc().setViewport(c.viewport));
        EXPECT_EQ(integers(GL_VIEWPORT, 4),
                  (std::vector<double>(c.viewport.begin(), c.viewport.end())));
        EXPECT_EQ(enabled(GL_SCISSOR_TEST)[0] == 1.0, c.scissors);
        if (c.scissors) {
            EXPECT_EQ(integers(GL_SCISSOR_BOX, 4), integers(GL_VIEWPORT, 4));
        }
    }
}

TEST_F(Matrices, TheEyeTypeAndAmbientLightReachGLOnlyWhenTheyChange) {
    EXPECT_EQ(integers(GL_LIGHT_MODEL_LOCAL_VIEWER)[0], 1);
    rc().setEyeType(JtRenderContext::JtEyeType{2});
    EXPECT_EQ(integers(GL_LIGHT_MODEL_LOCAL_VIEWER)[0], 0);
    // Changes GL past the context. Setting type 2 again must leave this 1 in place, which shows
    // that no call was made.
    glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, 1);
    rc().setEyeType(JtRenderContext::JtEyeType{2});
    EXPECT_EQ(integers(GL_LIGHT_MODEL_LOCAL_VIEWER)[0], 1);
    rc().setEyeType(JtRenderContext::JtEyeType{1});
    EXPECT_EQ(integers(GL_LIGHT_MODEL_LOCAL_VIEWER)[0], 1);
    EXPECT_EQ(rc().eyeType(), 1);

    rc().setAmbientLightColor({0.5f, 0.25f, 0.0f, 1.0f});
    EXPECT_EQ(floats(GL_LIGHT_MODEL_AMBIENT, 4), (std::vector<double>{0.5, 0.25, 0.0, 1.0}));
    const float black[] = {0, 0, 0, 1};
    // Black stands in GL while the context still remembers the old colour, so the repeated setter
    // must not replace it.
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, black);
    rc().setAmbientLightColor({0.5f, 0.25f, 0.0f, 1.0f});
    EXPECT_EQ(floats(GL_LIGHT_MODEL_AMBIENT, 4), (std::vector<double>{0, 0, 0, 1}));
}

TEST_F(Matrices, ThePixelProjectionIsPushedOnceAndPoppedOnce) {
    rc().setViewport({0, 0, 64, 32});
    const int projections = depth(GL_PROJECTION_STACK_DEPTH);
    const int modelViews = depth(GL_MODELVIEW_STACK_DEPTH);
    rc().enablePixelCoordsProjection(true);
    // The second enable must push nothing, or the depths below would be two higher instead of one.
    rc().enablePixelCoordsProjection(true);
    EXPECT_EQ(depth(GL_PROJECTION_STACK_DEPTH), projections + 1);
    EXPECT_EQ(depth(GL_MODELVIEW_STACK_DEPTH), modelViews + 1);
    EXPECT_EQ(integers(GL_MATRIX_MODE)[0], GL_MODELVIEW);
    // Maps pixels to -1..1 for the 64 by 32 viewport: x = 64 gives 64 * 2/64 - 1 = 1, and x = 0
    // gives -1.
    const std::array<double, 16> pixels{2.0 / 64, 0, 0,  0, 0,  2.0 / 32, 0, 0,
                                        0,        0, -1, 0, -1, -1,       0, 1};
    EXPECT_EQ(matrix(GL_PROJECTION_MATRIX), pixels);
    EXPECT_EQ(matrix(GL_MODELVIEW_MATRIX), (JtSquareMatrix<double, 4>().elements()));

    // The unit square on top of it is a second level.
    rc().enableNDCProjection(true);
    EXPECT_EQ(depth(GL_PROJECTION_STACK_DEPTH), projections + 2);
    // Here 0..1 maps to -1..1, as 1 * 2 - 1 = 1, whatever the viewport size.
    const std::array<double, 16> unitSquare{2, 0, 0, 0, 0, 2, 0, 0, 0, 0, -1, 0, -1, -1, 0, 1};
    EXPECT_EQ(matrix(GL_PROJECTION_MATRIX), unitSquare);
    rc().enableNDCProjection(false);
    rc().enablePixelCoordsProjection(false);
    // A surplus disable must not pop a level that belongs to the caller.
    rc().enablePixelCoordsProjection(false);
    EXPECT_EQ(depth(GL_PROJECTION_STACK_DEPTH), projections);
    EXPECT_EQ(depth(GL_MODELVIEW_STACK_DEPTH), modelViews);
    EXPECT_FALSE(rc().pixelCoordsProjection());
}

TEST_F(Matrices, InitializingLeavesTwoIdentityLevelsWhateverTheStackHeld) {
    for (int i = 0; i < 3; ++i) {
        glPushMatrix();
        glTranslatef(1, 2, 3);
    }
    // Three pushes reach 5 only from a starting depth of 2, so this also checks the starting
    // point.
    ASSERT_EQ(depth(GL_MODELVIEW_STACK_DEPTH), 5);
    glMatrixMode(GL_PROJECTION);
    glOrtho(0, 1, 0, 1, -1, 1);
    // Leaves the texture stack current, so that initializing has to select the modelview stack
    // again itself.
    glMatrixMode(GL_TEXTURE);
    glScalef(2, 2, 2);

    EXPECT_TRUE(rc().initializeLQZGAPIState());
    EXPECT_EQ(depth(GL_MODELVIEW_STACK_DEPTH), 2);
    EXPECT_EQ(integers(GL_MATRIX_MODE)[0], GL_MODELVIEW);
    const auto identity = JtSquareMatrix<double, 4>().elements();
    EXPECT_EQ(matrix(GL_MODELVIEW_MATRIX), identity);
    EXPECT_EQ(matrix(GL_PROJECTION_MATRIX), identity);
    EXPECT_EQ(matrix(GL_TEXTURE_MATRIX), identity);
    // Uncovers the lower level to show that it is identity too, not just the top.
    glPopMatrix();
    EXPECT_EQ(matrix(GL_MODELVIEW_MATRIX), identity);
}

TEST_F(Matrices, EachObjectStartsAgainFromTheViewMatrix) {
    const JtSquareMatrix<float, 4> view = narrowed(modelTranslation(0, 0, -10));
    JtSquareMatrix<float, 4> projection;
    projection(0, 0) = 0.5f;
    projection(2, 3) = -1.0f;
    rc().setViewMatrix(view);
    rc().setProjectionMatrix(projection);
    // Left on deliberately: the initial state must drop this projection and bring back the one set
    // above.
    rc().enableNDCProjection(true);

    EXPECT_TRUE(rc().setLQZInitialGAPIState());
    EXPECT_FALSE(rc().ndcProjection());
    EXPECT_EQ(narrowed(JtSquareMatrix<double, 4>(matrix(GL_PROJECTION_MATRIX))), projection);
    EXPECT_EQ(narrowed(JtSquareMatrix<double, 4>(matrix(GL_MODELVIEW_MATRIX))), view);

    // Disturbs the top level, so that the restore has something to undo; the scaling below does
    // the same for popPushModelMatrixStack.
    rc().multMatrix(modelTranslation(1, 2, 3));
    EXPECT_TRUE(rc().restoreLQZGAPIState());
    EXPECT_EQ(narrowed(JtSquareMatrix<double, 4>(matrix(GL_MODELVIEW_MATRIX))), view);
    rc().multMatrix(scaling(2, 2, 2));
    EXPECT_TRUE(rc().popPushModelMatrixStack());
    EXPECT_EQ(narrowed(JtSquareMatrix<double, 4>(matrix(GL_MODELVIEW_MATRIX))), view);
}

TEST_F(Matrices, TheTrackedModelMatrixIsWhatGLHolds) {
    rc().loadIdentity();
    rc().multMatrix(modelTranslation(1, 2, 3));
    rc().multMatrix(narrowed(scaling(2, 4, 8)));
    // For the point (1, 1, 1) x becomes 1 * 2 + 1 = 3; the opposite order would give (1 + 1) * 2 =
    // 4.
    EXPECT_EQ(matrix(GL_MODELVIEW_MATRIX), rc().modelMatrix().elements());
    // The scaling acts first, then the translation.
    EXPECT_EQ(rc().modelMatrix().multVecLeft({1, 1, 1, 1}),
              (JtSquareMatrix<double, 4>::Row{3, 6, 11, 1}));
}

TEST_F(Matrices, PushingAndPoppingAndLoadingLeaveTheTrackedMatrix) {
    rc().loadIdentity();
    rc().pushMatrix();
    rc().multMatrix(modelTranslation(1, 0, 0));
    rc().popMatrix();
    EXPECT_EQ(matrix(GL_MODELVIEW_MATRIX), (JtSquareMatrix<double, 4>().elements()));
    // The pop brings GL back to identity but not the tracked matrix. After popMatrix or
    // loadMatrix, modelMatrix() can differ from GL until loadIdentity resets both.
    EXPECT_EQ(rc().modelMatrix(), modelTranslation(1, 0, 0));

    rc().loadMatrix(narrowed(scaling(3, 3, 3)));
    EXPECT_EQ(matrix(GL_MODELVIEW_MATRIX), scaling(3, 3, 3).elements());
    EXPECT_EQ(rc().modelMatrix(), modelTranslation(1, 0, 0));
    rc().loadIdentity();
    EXPECT_TRUE(rc().modelMatrix().isIdentity());
    EXPECT_EQ(matrix(GL_MODELVIEW_MATRIX), (JtSquareMatrix<double, 4>().elements()));
}

TEST_F(Matrices, TheSizeIsRecordedForTheBoundFramebuffer) {
    auto& sizes = rc().sharedGAPIData()->_vvFBOSize;
    sizes.resize(3);
    rc().setSize(10, 20);
    EXPECT_EQ(sizes.size(), 3u); // the window's own buffers
    // With framebuffer 9 bound, setSize must grow the table from 3 to 10 entries so that index 9
    // exists.
    rc()._setBoundFBO(9);
    rc().setSize(30, 40);
    ASSERT_EQ(sizes.size(), 10u);
    EXPECT_EQ(sizes[9], (DaRIRRenderContext::SharedGroupGAPIData::TexSize{30, 40}));
    EXPECT_EQ(rc().width(), 30u);
    EXPECT_EQ(rc().height(), 40u);
    // The lock word must be back at zero once setSize has returned.
    EXPECT_EQ(rc().sharedGAPIData()->lockWord(), 0u);
}

} // namespace
