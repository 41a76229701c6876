/*
 * Runs a parameter tree through to real pixels: the tree describes an off-screen context,
 * configure makes it and binds it to the view's channels, and the drawn background is read back
 * with OpenGL. The view needs its viewing platform before the tree is applied, because the
 * channels are set on that platform.
 */
#include "Fenstrel/contexts/DuVarOviLib.h"
#include "Fenstrel/viewparams/JtWinViewParam.h"
#include "platform/jt/JtAsyncView.h"
#include "platform/jt/JtBasicViewConfigurator.h"
#include "platform/jt/JtModelContext.h"
#include "platform/jt/JtRenderEnums.h"

#include <gtest/gtest.h>

#include <GL/gl.h>
#include <array>
#include <cstdint>
#include <vector>

namespace {

// The library is up, so that the tree's off-screen contexts can be made, and goes down again
// however a test ends.
class JtWinViewParamConfigureGl : public ::testing::Test {
protected:
    void SetUp() override { DuVarOviLib::init(); }
    void TearDown() override { DuVarOviLib::fini(); }
};

TEST_F(JtWinViewParamConfigureGl,
       AViewDrawnThroughItsConfiguredOffScreenContextShowsItsBackground) {
    JtRef<JtWinViewParam> tree = makeJtRef<JtWinViewParam>();
    // One pipe, one off-screen description of 16 x 12 pixels, two channels.
    ASSERT_TRUE(tree->setViewParam(6, 1u));
    ASSERT_TRUE(tree->setPipeParam(14, 0, 1u));
    ASSERT_TRUE(tree->setRCParam(25, 0, 0, 5u));
    ASSERT_TRUE(tree->setRCParam(26, 0, 0, std::uint32_t{JT_BUFFER_COLOR | JT_BUFFER_DEPTH}));
    ASSERT_TRUE(tree->setRCParam(34, 0, 0, 1u));
    ASSERT_TRUE(tree->setRCParam(33, 0, 0, JtWinViewParam::Size{16, 12}));
    ASSERT_TRUE(tree->setRCParam(23, 0, 0, 2u));

    auto view = makeJtRef<JtAsyncView>(makeJtRef<Jt::ModelContext>());
    auto configurator = makeJtRef<Jt::BasicViewConfigurator>();
    ASSERT_TRUE(configurator->configure(*view));
    ASSERT_TRUE(JtWinViewParam::configure(view.get(), tree.get()));
    // Both channels come from the one description, so they share its context.
    JtRenderContext* context = view->renderContext(0);
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(view->renderContext(1), context);
    ASSERT_EQ(view->viewingPlatform()->numChannels(), 2);

    ASSERT_TRUE(context->setBackgroundColor({0.0f, 0.5f, 1.0f, 1.0f}));
    ASSERT_TRUE(view->redraw());
    // glReadPixels reads from the context that is current, so the view's own context is activated
    // first.
    ASSERT_TRUE(context->activateContext());
    std::vector<unsigned char> pixels(16 * 12 * 4);
    glReadPixels(0, 0, 16, 12, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // The four corners of the image in a buffer of 16 pixels a row: index 15 ends the first row,
    // 16 * 11 = 176 starts the last, and 191 ends it.
    for (std::size_t pixel :
         {std::size_t{0}, std::size_t{15}, std::size_t{16 * 11}, std::size_t{16 * 12 - 1}}) {
        SCOPED_TRACE(pixel);
        EXPECT_EQ(pixels[pixel * 4 + 0], 0);
        // Half intensity is 0.5 * 255 = 127.5, which may be stored as 127 or 128, so one step of
        // tolerance is allowed.
        EXPECT_NEAR(pixels[pixel * 4 + 1], 128, 1);
        EXPECT_EQ(pixels[pixel * 4 + 2], 255);
    }
}

} // namespace
