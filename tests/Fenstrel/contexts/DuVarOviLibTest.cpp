/*
 * Checks that the window library counts its init and fini calls, keeps its render types registered
 * in the toolkit's factory while that count is above zero, and holds one reference on the OpenGL
 * library for the same span. The counts, the running toolkit and the factory are shared by the
 * whole process, so a test must end what it started, or the next one begins with a toolkit that
 * still runs.
 */
#include "Fenstrel/contexts/DuVarOviLib.h"

#include "Fenstrel/contexts/DaRIRWin32RenderContext.h"
#include "Fenstrel/contexts/JtOSOGLRenderContext.h"
#include "Fenstrel/viewparams/JtWinViewParam.h"
#include "Glavern/context/DaRIRLib.h"
#include "platform/jt/JtFactory.h"
#include "platform/jt/JtGAPIObjMgr.h"
#include "platform/jt/JtLib.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Compares addresses, so another type registered under the same id counts as not registered.
bool registered(const JtType* type) {
    return JtFactory::findType(type->id()) == type;
}

bool allTypesRegistered() {
    return registered(DaRIRWin32RenderContext::classType()) &&
           registered(JtOSOGLRenderContext::classType()) &&
           registered(JtWinViewParam::classType()) && registered(DaRIRRenderContext::classType());
}

// Not the opposite of allTypesRegistered: with one type left behind, both answer false.
bool noTypeRegistered() {
    return !registered(DaRIRWin32RenderContext::classType()) &&
           !registered(JtOSOGLRenderContext::classType()) &&
           !registered(JtWinViewParam::classType()) && !registered(DaRIRRenderContext::classType());
}

TEST(DuVarOviLib, InitAndFiniNestAndHoldTheOpenGLLibraryForTheirWholeSpan) {
    ASSERT_FALSE(JtLib::isRunning());
    DuVarOviLib::init();
    EXPECT_EQ(DaRIR::DaRIRLib::refCount(), 1);
    DuVarOviLib::init();
    // The second init raises only the window library's own count; the OpenGL library keeps the
    // single reference that the first init took.
    EXPECT_EQ(DaRIR::DaRIRLib::refCount(), 1);
    DuVarOviLib::fini();
    EXPECT_EQ(DuVarOviLib::refCount(), 1);
    EXPECT_EQ(DaRIR::DaRIRLib::refCount(), 1);
    EXPECT_TRUE(JtLib::isRunning());
    EXPECT_TRUE(allTypesRegistered());

    DuVarOviLib::fini();
    EXPECT_EQ(DuVarOviLib::refCount(), 0);
    EXPECT_EQ(DaRIR::DaRIRLib::refCount(), 0);
    EXPECT_FALSE(JtLib::isRunning());
    EXPECT_TRUE(noTypeRegistered());
    // The type objects can still be asked for after the end, but their link to the base type is
    // cleared until the next init sets it.
    EXPECT_EQ(JtOSOGLRenderContext::classType()->base(), nullptr);
    EXPECT_EQ(DaRIRWin32RenderContext::classType()->base(), nullptr);
}

TEST(DuVarOviLib, AnotherUserOfTheOpenGLLibraryKeepsItAfterTheWindowLibraryEnds) {
    DaRIR::DaRIRLib::init();
    DuVarOviLib::init();
    DuVarOviLib::fini();
    EXPECT_EQ(DaRIR::DaRIRLib::refCount(), 1);
    EXPECT_TRUE(JtLib::isRunning());
    // This type belongs to the OpenGL library, so it stays for as long as the test's own reference
    // does.
    EXPECT_TRUE(registered(DaRIRRenderContext::classType()));
    EXPECT_FALSE(registered(DaRIRWin32RenderContext::classType()));
    DaRIR::DaRIRLib::fini();
    EXPECT_FALSE(JtLib::isRunning());
}

TEST(DuVarOviLib, AFiniWithoutItsInitLeavesTheToolkitAlone) {
    DaRIR::DaRIRLib::init();
    // At count zero a fini must stop early; going on would give back the reference that the test
    // itself took.
    DuVarOviLib::fini();
    EXPECT_EQ(DuVarOviLib::refCount(), 0);
    EXPECT_EQ(DaRIR::DaRIRLib::refCount(), 1);
    DaRIR::DaRIRLib::fini();
}

TEST(DuVarOviLib, AnInitAfterACompleteFiniRegistersTheTypesAgain) {
    DuVarOviLib::init();
    DuVarOviLib::fini();
    DuVarOviLib::init();
    EXPECT_TRUE(allTypesRegistered());
    DuVarOviLib::fini();
}

TEST(DuVarOviLib, TheRenderContextTypesChainUpToTheOpenGLContextAndAreNotCreatable) {
    DuVarOviLib::init();
    const JtType* onScreen = DaRIRWin32RenderContext::classType();
    const JtType* offScreen = JtOSOGLRenderContext::classType();
    const std::uint8_t onScreenId[16] = {0x37, 0x10, 0xDD, 0x10, 0xC8, 0x2A, 0xD1, 0x11,
                                         0x9B, 0x6B, 0x00, 0x80, 0xC7, 0xBB, 0x59, 0x97};
    const std::uint8_t offScreenId[16] = {0xAC, 0x35, 0x80, 0x4C, 0x2C, 0xC3, 0xD6, 0x4E,
                                          0xA3, 0x26, 0x61, 0x04, 0x33, 0xB0, 0xEF, 0xC8};
    EXPECT_EQ(std::memcmp(onScreen->id().bytes.data(), onScreenId, 16), 0);
    EXPECT_EQ(std::memcmp(offScreen->id().bytes.data(), offScreenId, 16), 0);
    EXPECT_EQ(onScreen->base(), DaRIRRenderContext::classType());
    EXPECT_EQ(offScreen->base(), onScreen);
    EXPECT_EQ(JtWinViewParam::classType()->base(), JtBase::classType());
    EXPECT_EQ(onScreen->size(), sizeof(DaRIRWin32RenderContext));
    EXPECT_EQ(offScreen->size(), sizeof(JtOSOGLRenderContext));
    // The type is registered at this point, so null means that it cannot be created by id, not
    // that the lookup missed it.
    EXPECT_EQ(JtFactory::create(onScreen->id()), nullptr);
    EXPECT_EQ(JtFactory::create(offScreen->id()), nullptr);
    DuVarOviLib::fini();
}

TEST(DuVarOviLib, AnUnstampedLibraryReportsNoVersionNoBuildAndStatusN) {
    EXPECT_STREQ(DuVarOviLib::version(), "");
    EXPECT_STREQ(DuVarOviLib::build(), "");
    // 78 is the character code of 'N'.
    EXPECT_EQ(DuVarOviLib::status(), 78);
}

} // namespace
