/*
 * Checks that the library's init and fini are counted, and that they start and stop the toolkit
 * and register and remove the render context type. This state belongs to the whole process, so
 * each test balances its calls and leaves the toolkit stopped for the next one.
 */
#include "Glavern/context/DaRIRLib.h"

#include "Glavern/context/DaRIRRenderContext.h"
#include "platform/jt/JtFactory.h"
#include "platform/jt/JtLib.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

const JtTypeId renderContextId = JtTypeId::fromGuid(
    0x10DD109Du, 0x2AC8, 0x11D1, {0x9B, 0x6B, 0x00, 0x80, 0xC7, 0xBB, 0x59, 0x97});

// Asks the factory by id, so it is true only while the type is registered.
bool typeRegistered() {
    return JtFactory::findType(renderContextId) == DaRIRRenderContext::classType();
}

TEST(DaRIRLib, TheBalancingFiniEndsTheToolkitAndRemovesTheType) {
    ASSERT_FALSE(JtLib::isRunning());
    DaRIR::DaRIRLib::init();
    DaRIR::DaRIRLib::init();
    DaRIR::DaRIRLib::fini();
    EXPECT_TRUE(JtLib::isRunning());
    EXPECT_TRUE(typeRegistered());
    EXPECT_EQ(DaRIR::DaRIRLib::refCount(), 1);

    DaRIR::DaRIRLib::fini();
    EXPECT_FALSE(JtLib::isRunning());
    EXPECT_FALSE(typeRegistered());
    // The type object itself outlives its registration, but its link to the base type is gone.
    EXPECT_EQ(DaRIRRenderContext::classType()->base(), nullptr);
}

// The surplus fini leaves the count at 0, not below, and does not touch the toolkit that
// JtLib::init started.
TEST(DaRIRLib, AFiniWithoutItsInitLeavesAnotherUsersToolkitRunning) {
    JtLib::init();
    DaRIR::DaRIRLib::fini();
    EXPECT_TRUE(JtLib::isRunning());
    EXPECT_EQ(DaRIR::DaRIRLib::refCount(), 0);
    JtLib::fini();
}

TEST(DaRIRLib, TheRegisteredTypeIsARenderContextThatTheFactoryCannotMake) {
    DaRIR::DaRIRLib::init();
    const JtType* type = DaRIRRenderContext::classType();
    EXPECT_EQ(type->name(), "DaRIRRenderContext");
    // The first three groups of the id are stored low byte first, so 0x10DD109D becomes 9D 10 DD
    // 10. The last eight bytes keep their order.
    const std::uint8_t bytes[16] = {0x9D, 0x10, 0xDD, 0x10, 0xC8, 0x2A, 0xD1, 0x11,
                                    0x9B, 0x6B, 0x00, 0x80, 0xC7, 0xBB, 0x59, 0x97};
    EXPECT_EQ(std::memcmp(DaRIRRenderContext::classTypeID().bytes.data(), bytes, 16), 0);
    EXPECT_TRUE(type->isA(JtRenderContext::classType()));
    EXPECT_EQ(type->size(), sizeof(DaRIRRenderContext));
    // The type can be found by its id, but the factory makes no object of it.
    EXPECT_EQ(JtFactory::create(renderContextId), nullptr);
    DaRIR::DaRIRLib::fini();
    EXPECT_FALSE(type->isA(JtRenderContext::classType()));
}

TEST(DaRIRLib, AnUnstampedLibraryReportsNoVersionNoBuildAndStatusN) {
    EXPECT_STREQ(DaRIR::DaRIRLib::version(), "");
    EXPECT_STREQ(DaRIR::DaRIRLib::build(), "");
    // 78 is the character code of N.
    EXPECT_EQ(DaRIR::DaRIRLib::status(), 78);
}

} // namespace
