/*
 * Exercises a render context through PlainRenderContext, whose counters and switches show which of
 * its hooks ran. The lifecycle tests follow the path from binding through configuring to unbinding
 * and look at the registration in GAPIObjMgr on the way. Others cover the replaceable clear and
 * background actions, the tracked model matrix, the clear colour mark, the background ramp and
 * what a copy carries over. JtErrorState and JtPlatform hold settings outside the contexts, so the
 * tests that change them put them back before they end.
 */
#include "platform/jt/JtRenderContext.h"

#include "platform/jt/JtErrorState.h"
#include "platform/jt/JtGAPIObjMgr.h"
#include "platform/jt/JtPlatform.h"
#include "platform/jt/JtTexImage.h"
#include "tests/platform/jt/PlainRenderContext.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// The actions reach this through the untyped pointer installed beside them, so it has to outlive
// the last call of the action.
struct Calls {
    int clears = 0;
    std::uint32_t bits = 0;
    int backgrounds = 0;
};

bool countClear(JtRenderContext&, std::uint32_t bits, void* data) {
    auto* calls = static_cast<Calls*>(data);
    ++calls->clears;
    calls->bits = bits;
    return true;
}

bool countBackground(JtRenderContext&, void* data) {
    ++static_cast<Calls*>(data)->backgrounds;
    return true;
}

bool failClear(JtRenderContext&, std::uint32_t, void*) {
    return false;
}

TEST(JtRenderContext, KeepsItsTwoBufferWordsAndIsAToolkitType) {
    auto context = makeJtRef<PlainRenderContext>();
    EXPECT_EQ(context->bufferConfig(), 1u);
    EXPECT_EQ(context->bufferTypes(), 2u);
    EXPECT_TRUE(context->isA(JtRenderContext::classType()));
    EXPECT_TRUE(context->isA(JtBase::classType()));
    EXPECT_FALSE(context->_virtualClone());
}

TEST(JtRenderContext, TheTrackedModelMatrixAppliesTheLastOneMultipliedFirst) {
    // As GL does: a node's transform multiplied after its parent's acts before it.
    using Matrix = JtSquareMatrix<double, 4>;
    // Vectors are rows on the left of the matrix, so row 0 is where x goes, here (0, 1, 0), and a
    // translation sits in row 3. Only the entries that differ from the identity are set.
    Matrix quarterTurn; // about z: x goes to y
    quarterTurn(0, 0) = 0;
    quarterTurn(0, 1) = 1;
    quarterTurn(1, 0) = -1;
    quarterTurn(1, 1) = 0;
    Matrix twoAlongX;
    twoAlongX(3, 0) = 2;
    auto context = makeJtRef<PlainRenderContext>();
    ASSERT_TRUE(context->loadIdentity());
    ASSERT_TRUE(context->multMatrix(quarterTurn));
    ASSERT_TRUE(context->multMatrix(twoAlongX));
    EXPECT_EQ(context->modelMatrix(), twoAlongX.mult(quarterTurn));
    // The origin is first moved to (2, 0, 0), then the quarter turn takes it to (0, 2, 0). In the
    // opposite order the turn would leave the origin in place and the result would be (2, 0, 0).
    EXPECT_EQ(context->modelMatrix().multVecLeft({0, 0, 0, 1}), (Matrix::Row{0, 2, 0, 1}));
}

TEST(JtRenderContext, ClearingAndBackgroundRunTheInstalledActionsWithTheirData) {
    auto context = makeJtRef<PlainRenderContext>();
    Calls calls;
    context->setClearBufferAction(countClear, &calls);
    context->setDrawBackgroundAction(countBackground, &calls);
    EXPECT_TRUE(context->clearBuffers(0x50));
    EXPECT_TRUE(context->drawBackground());
    EXPECT_EQ(calls.clears, 1);
    EXPECT_EQ(calls.bits, 0x50u);
    EXPECT_EQ(calls.backgrounds, 1);

    // failClear does not touch its data, so null will do here; its false has to come back as the
    // result of clearBuffers.
    context->setClearBufferAction(failClear, nullptr);
    EXPECT_FALSE(context->clearBuffers(0x10));
}

TEST(JtRenderContext, AContextWithoutAGraphicsInterfaceReadsNoPixels) {
    auto context = makeJtRef<PlainRenderContext>();
    // Two by two RGB pixels of one byte per channel need 2 * 2 * 3 = 12 bytes, so the buffer
    // itself gives no reason to refuse.
    std::array<std::uint8_t, 12> pixels{};
    EXPECT_FALSE(context->readPixels(0, 0, 2, 2, JT_BUFFER_BACK | JT_BUFFER_COLOR, JT_PXLFMT_RGB,
                                     JT_PXLDATA_TYPE_UNSIGNED_BYTE, pixels.data(), 12));
}

TEST(JtRenderContext, ANullActionPutsTheDefaultBack) {
    auto context = makeJtRef<PlainRenderContext>();
    Calls calls;
    context->setClearBufferAction(countClear, &calls);
    // Takes the actions installed at this moment as the defaults, so it must come after countClear
    // is set and before failClear replaces it.
    context->recordDefaultActions();
    context->setClearBufferAction(failClear, nullptr);
    context->setClearBufferAction(nullptr, nullptr);
    EXPECT_EQ(context->clearBufferAction(), countClear);
}

TEST(JtRenderContext, WithoutAnActionClearingReportsItsFailure) {
    auto context = makeJtRef<PlainRenderContext>();
    EXPECT_THROW(context->clearBuffers(0x10), Jt::StdException);
    // While errors are kept, a failure is stored for takeLastError and the call returns false;
    // otherwise it throws, as the clearing above does. The switch is static and goes back before
    // ASSERT_TRUE, which leaves the test when it fails and would otherwise leave the switch on for
    // later tests.
    JtErrorState::setKeepErrors(true);
    EXPECT_FALSE(context->drawBackground());
    JtErrorState::setKeepErrors(false);
    auto error = JtErrorState::takeLastError();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->function(), "JtRenderContext::drawBackground");
}

TEST(JtRenderContext, UnbindingReachesTheImplementationOnceAndEndsTheRegistration) {
    auto context = makeJtRef<PlainRenderContext>();
    context->unbind();
    // With no binding to undo, the call must not reach the implementation.
    EXPECT_EQ(context->unbinds, 0);

    context->bind();
    EXPECT_TRUE(Jt::GAPIObjMgr::instance().isRegistered(context.get()));
    context->_configureCtx();
    context->ensureRenderFlag();
    context->unbind();
    context->unbind();
    // The second of the two calls finds the context unbound already. The first also dropped the
    // configured state and the render flag, so a later binding starts afresh.
    EXPECT_EQ(context->unbinds, 1);
    EXPECT_FALSE(context->isBound());
    EXPECT_FALSE(context->isConfigured());
    EXPECT_FALSE(context->renderFlag());
    EXPECT_FALSE(Jt::GAPIObjMgr::instance().isRegistered(context.get()));
}

TEST(JtRenderContext, AContextDestroyedWhileBoundRunsItsOwnUnbinding) {
    int unbinds = 0;
    const PlainRenderContext* address = nullptr;
    {
        auto context = makeJtRef<PlainRenderContext>();
        // The count lives outside the context because the context's own counter is gone by the
        // time it is checked.
        context->unbindCount = &unbinds;
        context->bind();
        // A raw pointer adds no reference, so the context still dies at the end of the block.
        // Afterwards the address serves only as a key for the lookup and is not dereferenced.
        address = context.get();
    }
    // In C++ a virtual call made from a base class destructor no longer reaches the derived
    // override, so the unbinding has to run while the derived part still exists.
    EXPECT_EQ(unbinds, 1);
    EXPECT_FALSE(Jt::GAPIObjMgr::instance().isRegistered(address));
}

TEST(JtRenderContext, AFailedBindingWithdrawsTheRegistrationWithoutUnbinding) {
    auto context = makeJtRef<PlainRenderContext>();
    context->bind();
    context->failBinding();
    EXPECT_FALSE(Jt::GAPIObjMgr::instance().isRegistered(context.get()));
    // A failed binding leaves the context unbound, so this call has nothing to undo and the count
    // stays at 0.
    context->unbind();
    EXPECT_EQ(context->unbinds, 0);
}

TEST(JtRenderContext, ConfiguresOnceAndAgainWhenTheFirstTryRaised) {
    auto context = makeJtRef<PlainRenderContext>();
    context->bind();
    context->configureRaises = true;
    EXPECT_THROW(context->_configureCtx(), std::runtime_error);
    EXPECT_FALSE(context->isConfigured());
    context->configureRaises = false;
    context->_configureCtx();
    context->_configureCtx();
    // Three calls give a count of 1: the one that raised is not counted and leaves the context
    // unconfigured, the second succeeds, and the third finds the work done.
    EXPECT_EQ(context->configures, 1);
    context->unbind();
    context->bind();
    context->_configureCtx();
    // Unbinding forgets the configuration, so the first call after a new binding configures again.
    EXPECT_EQ(context->configures, 2);
    context->unbind();
}

TEST(JtRenderContext, ANewBackgroundColourOrForgottenStateSendsTheClearColourAgain) {
    auto context = makeJtRef<PlainRenderContext>();
    EXPECT_FALSE(context->clearColorSent());
    context->markClearColorSent();
    // Setting the colour it already has must not cost the mark; only a different colour makes the
    // context send it again.
    context->setBackgroundColor(context->backgroundColor());
    EXPECT_TRUE(context->clearColorSent());
    context->setBackgroundColor({0.5f, 0.25f, 0.0f, 1.0f});
    EXPECT_FALSE(context->clearColorSent());
    EXPECT_EQ(context->backgroundColor(), (JtRenderContext::Color{0.5f, 0.25f, 0.0f, 1.0f}));
    context->markClearColorSent();
    context->forgetGAPIState();
    EXPECT_FALSE(context->clearColorSent());
}

TEST(JtRenderContext, ACopyKeepsTheSettingsAndStartsUnbound) {
    auto original = makeJtRef<PlainRenderContext>();
    Calls calls;
    original->setClearBufferAction(countClear, &calls);
    original->setRenderOpt(3, 12);
    original->setAmbientLightColor({0.1f, 0.2f, 0.3f, 1.0f});
    original->bind();
    original->_configureCtx();
    original->ensureRenderFlag();

    auto copy = original->copy();
    EXPECT_FALSE(copy->isBound());
    EXPECT_FALSE(copy->isConfigured());
    EXPECT_FALSE(copy->renderFlag());
    EXPECT_EQ(copy->renderOpt(3), 12);
    EXPECT_EQ(copy->ambientLightColor(), original->ambientLightColor());
    // The copy took over the data pointer along with the function, so its call is counted in the
    // same Calls object as the original's would be.
    copy->clearBuffers(0x40);
    EXPECT_EQ(calls.clears, 1);
    original->unbind();
}

TEST(JtRenderContext, ACopyKeepsTheViewButNotWhatConfigurationLearnt) {
    auto original = makeJtRef<PlainRenderContext>();
    JtSquareMatrix<float, 4> view;
    view(3, 0) = 5.0f;
    JtSquareMatrix<float, 4> projection;
    projection(2, 3) = -1.0f;
    original->setEyeType(JtRenderContext::JtEyeType{2});
    original->setViewport({1, 2, 30, 40});
    original->setSize(31, 42);
    original->setViewMatrix(view);
    original->setProjectionMatrix(projection);
    original->setGAPIVersionTag(static_cast<Jt::GAPIVersionTag>(330));

    auto copy = original->copy();
    EXPECT_EQ(copy->eyeType(), 2);
    EXPECT_EQ(copy->viewport(), (JtRenderContext::Viewport{1, 2, 30, 40}));
    EXPECT_EQ(copy->width(), 31u);
    EXPECT_EQ(copy->height(), 42u);
    EXPECT_EQ(copy->viewMatrix(), view);
    EXPECT_EQ(copy->projectionMatrix(), projection);
    // The tag set on the original is not carried over: what is known about the graphics interface
    // belongs to a configured context, and the copy begins with the defaults, among them 8 lights.
    EXPECT_EQ(copy->gapiInfo().versionTag, Jt::GAPI_VER_UNDEFINED);
    EXPECT_EQ(copy->gapiInfo().maxLights, 8);
}

TEST(JtRenderContext, ADestroyedBoundContextLeavesNoEntryInTheManager) {
    auto context = makeJtRef<PlainRenderContext>();
    context->bind();
    const JtRenderContext* address = context.get();
    context = nullptr;
    EXPECT_FALSE(Jt::GAPIObjMgr::instance().isRegistered(address));
}

TEST(JtPlatform, ARenderOptionIsKeptWholeUntilCleared) {
    EXPECT_FALSE(JtPlatform::renderOption());
    // These are the largest unsigned 8-bit value and the smallest signed 16-bit value, so a
    // narrower field or a lost sign would show.
    JtPlatform::setRenderOption(255, -32768);
    auto option = JtPlatform::renderOption();
    ASSERT_TRUE(option);
    EXPECT_EQ(option->option, 255);
    EXPECT_EQ(option->value, -32768);
    // The option is static and outlives the test; left set, it would break the first expectation
    // when the test is repeated in the same process.
    JtPlatform::clearRenderOption();
    EXPECT_FALSE(JtPlatform::renderOption());
}

} // namespace

TEST(JtRenderContext, TheMultisampleSwitchIsKeptAndCopied) {
    auto context = makeJtRef<PlainRenderContext>();
    EXPECT_FALSE(context->multiSampleAAEnable());
    // The switch follows the first argument; the second is given both values here without changing
    // that.
    EXPECT_TRUE(context->setMultiSampleAAEnable(true, false));
    EXPECT_TRUE(context->multiSampleAAEnable());
    EXPECT_TRUE(context->copy()->multiSampleAAEnable());
    EXPECT_TRUE(context->setMultiSampleAAEnable(false, true));
    EXPECT_FALSE(context->multiSampleAAEnable());
}
namespace {

// Corners go in as north-east, north-west, south-east, south-west, but the nine grid points come
// out row by row from the north-west. Index 4 is therefore the centre and index 8 the south-east
// corner.
TEST(JtRenderContextRamp, TheGridBlendsTheCornersWestToEastAndSouthToNorth) {
    auto context = makeJtRef<PlainRenderContext>();
    // North-east red, north-west green, south-east blue, south-west white.
    const JtRenderContext::RampColors corners{
        {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 1}}};
    const JtRenderContext::RampCoords coords{{{1, 1}, {0, 1}, {1, 0}, {0, 0}}};
    JtRenderContext::AttributeList attributes{makeJtRef<JtTexImage>()};
    EXPECT_TRUE(context->setBackgroundRamp(corners, coords, attributes));

    const auto& colors = context->rampGridColors();
    EXPECT_EQ(colors[0], (JtFixedVec<float, 4>{0, 1, 0, 1}));          // north-west
    EXPECT_EQ(colors[1], (JtFixedVec<float, 4>{0.5f, 0.5f, 0, 1}));    // north
    EXPECT_EQ(colors[2], (JtFixedVec<float, 4>{1, 0, 0, 1}));          // north-east
    // The centre is the mean of the four corners: red is (1 + 0 + 0 + 1) / 4 = 0.5, and green and
    // blue come out the same. Halves are exact in binary, so comparing for equality is sound.
    EXPECT_EQ(colors[4], (JtFixedVec<float, 4>{0.5f, 0.5f, 0.5f, 1})); // centre
    EXPECT_EQ(colors[6], (JtFixedVec<float, 4>{1, 1, 1, 1}));          // south-west
    EXPECT_EQ(colors[7], (JtFixedVec<float, 4>{0.5f, 0.5f, 1, 1}));    // south
    EXPECT_EQ(colors[8], (JtFixedVec<float, 4>{0, 0, 1, 1}));          // south-east
    const auto& grid = context->rampGridCoords();
    EXPECT_EQ(grid[0], (JtFixedVec<float, 2>{0, 1}));
    // Index 5 is the middle of the east edge, halfway between (1, 1) and (1, 0).
    EXPECT_EQ(grid[5], (JtFixedVec<float, 2>{1, 0.5f}));
    EXPECT_EQ(grid[7], (JtFixedVec<float, 2>{0.5f, 0}));

    JtRenderContext::RampColors readColors{};
    JtRenderContext::RampCoords readCoords{};
    JtRenderContext::AttributeList readAttributes;
    context->getBackgroundRamp(readColors, readCoords, readAttributes);
    EXPECT_EQ(readColors, corners);
    EXPECT_EQ(readCoords, coords);
    ASSERT_EQ(readAttributes.size(), 1u);
    // Comparing addresses shows that the ramp holds the very image it was given and not a clone.
    EXPECT_EQ(readAttributes[0].get(), attributes[0].get());
    // A copy keeps the ramp with the other settings.
    context->setBackgroundRampEnable(true);
    auto copy = context->copy();
    EXPECT_TRUE(copy->getBackgroundRampEnable());
    EXPECT_EQ(copy->rampGridColors(), colors);
}

} // namespace
