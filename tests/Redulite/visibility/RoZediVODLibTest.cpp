/*
 * Checks how the library counts its init and fini calls and what it starts and registers between
 * them. The first init brings up the libraries below and puts the simplifier types into the
 * factory; the last fini takes both back. The counts and the factory are shared by the whole
 * process, so each test has to end with as many fini calls as it needs to leave everything
 * stopped.
 */
#include "Redulite/visibility/RoZediVODLib.h"

#include "Fenstrel/contexts/DuVarOviLib.h"
#include "Glavern/context/DaRIRLib.h"
#include "Redulite/sweep/SweptVolumeCamera.h"
#include "Redulite/sweep/SweptVolumeSimplifier.h"
#include "Redulite/visibility/JtVisibilitySimplifier.h"
#include "platform/jt/JtFactory.h"
#include "platform/jt/JtLib.h"

#include <gtest/gtest.h>

namespace {

// Looks the type up by its identifier and compares addresses, so another type under the same
// identifier does not count.
bool registered(const JtType* type) {
    return JtFactory::findType(type->id()) == type;
}

bool simplifierTypesRegistered() {
    return registered(JtVisibilitySimplifier::classType()) &&
           registered(Jt::SweptVolumeSimplifier::classType()) &&
           registered(Jt::SweptVolumeCamera::classType());
}

// Not the plain opposite of the function above: each asks for all three types, so a
// half-registered state fails both.
bool noSimplifierTypeRegistered() {
    return !registered(JtVisibilitySimplifier::classType()) &&
           !registered(Jt::SweptVolumeSimplifier::classType()) &&
           !registered(Jt::SweptVolumeCamera::classType());
}

TEST(RoZediVODLib, InitAndFiniNestAndHoldTheLibrariesBelowForTheirWholeSpan) {
    ASSERT_FALSE(JtLib::isRunning());
    RoZediVODLib::init();
    RoZediVODLib::init();
    // Still 1 after two inits, so a nested init does not start this library again.
    EXPECT_EQ(DuVarOviLib::refCount(), 1);
    EXPECT_EQ(DaRIR::DaRIRLib::refCount(), 2);
    RoZediVODLib::fini();
    EXPECT_EQ(RoZediVODLib::refCount(), 1);
    EXPECT_EQ(DuVarOviLib::refCount(), 1);
    EXPECT_TRUE(simplifierTypesRegistered());
    EXPECT_TRUE(JtLib::isRunning());

    RoZediVODLib::fini();
    EXPECT_EQ(RoZediVODLib::refCount(), 0);
    EXPECT_EQ(DuVarOviLib::refCount(), 0);
    EXPECT_EQ(DaRIR::DaRIRLib::refCount(), 0);
    EXPECT_FALSE(JtLib::isRunning());
    EXPECT_TRUE(noSimplifierTypeRegistered());
    // The last fini also cuts the link from each type to its base, not only its entry in the
    // factory.
    EXPECT_EQ(JtVisibilitySimplifier::classType()->base(), nullptr);
    EXPECT_EQ(Jt::SweptVolumeSimplifier::classType()->base(), nullptr);
    EXPECT_EQ(Jt::SweptVolumeCamera::classType()->base(), nullptr);

    // A later start registers again.
    RoZediVODLib::init();
    EXPECT_TRUE(simplifierTypesRegistered());
    RoZediVODLib::fini();
    EXPECT_TRUE(noSimplifierTypeRegistered());
}

// The host's own init keeps the count at 1 after the inner fini. The platform library may stop
// only when the host has let go of both.
TEST(RoZediVODLib, LibrariesTheHostStartedAreOnlyCountedUpAndDown) {
    DuVarOviLib::init();
    DaRIR::DaRIRLib::init();
    RoZediVODLib::init();
    EXPECT_EQ(DuVarOviLib::refCount(), 2);
    RoZediVODLib::fini();
    EXPECT_EQ(DuVarOviLib::refCount(), 1);
    EXPECT_GE(DaRIR::DaRIRLib::refCount(), 1);
    EXPECT_TRUE(JtLib::isRunning());
    DaRIR::DaRIRLib::fini();
    DuVarOviLib::fini();
    EXPECT_FALSE(JtLib::isRunning());
}

// The count must stay at 0. If it fell to -1, the init that follows would bring it only to 0 and
// not to 1.
TEST(RoZediVODLib, AFiniWithoutItsInitDoesNothing) {
    RoZediVODLib::fini();
    EXPECT_EQ(RoZediVODLib::refCount(), 0);
    RoZediVODLib::init();
    EXPECT_EQ(RoZediVODLib::refCount(), 1);
    EXPECT_TRUE(simplifierTypesRegistered());
    RoZediVODLib::fini();
}

TEST(RoZediVODLib, TheFactoryMakesEachSimplifierByItsIdentifier) {
    struct Case {
        const JtType* type;
        JtTypeId id;
    };
    const Case cases[] = {
        {JtVisibilitySimplifier::classType(),
         JtTypeId::fromGuid(0xC3A07521u, 0x72D8, 0x11D4,
                            {0x83, 0x8B, 0x00, 0xA0, 0xD2, 0x18, 0x2F, 0x9D})},
        {Jt::SweptVolumeSimplifier::classType(),
         JtTypeId::fromGuid(0x09CA6615u, 0xF961, 0x4D88,
                            {0x81, 0x14, 0x3D, 0xBD, 0x46, 0xCA, 0x22, 0xB6})},
    };
    // The table above is filled before this call, since the type objects can be named while the
    // library is stopped. Creating by identifier needs the registration that init makes.
    RoZediVODLib::init();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type->name());
        EXPECT_EQ(c.type->id(), c.id);
        EXPECT_TRUE(c.type->isA(JtSimplifier::classType()));
        const JtRef<JtBase> made = JtFactory::create(c.id);
        ASSERT_TRUE(made);
        EXPECT_EQ(made->type(), c.type);
    }
    RoZediVODLib::fini();
}

// Read without an init, so these values do not depend on the library running.
TEST(RoZediVODLib, AnUnstampedLibraryHasEmptyTextsAndStatusN) {
    EXPECT_STREQ(RoZediVODLib::version(), "");
    EXPECT_STREQ(RoZediVODLib::build(), "");
    EXPECT_EQ(RoZediVODLib::status(), 'N');
}

} // namespace
