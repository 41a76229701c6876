// A 3D view opens an object through the facade: the object's open control runs where the
// object lies and hears that the request came from 3D.
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/IntActList.h"
#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/TransientObject.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"

#include <gtest/gtest.h>

namespace {

class OpenControlFrom3DTest : public ObjectModelTest {
protected:
    VantrixAPI& facade = *VantrixAPI::Vantrix();
};

TEST_F(OpenControlFrom3DTest, TheControlRunsInTheObjectsFolderWithTheFlagFrom3D) {
    NwObjFolder* models = folder(root, "Models");
    // Of two methods of the control's name, the one beside the object is meant.
    TestMethod* beside = method(models, "OpenIt", {TransientObject::kindBoolean});
    method(root, "OpenIt", {TransientObject::kindBoolean});
    TestObject* station = object(models, "Station");
    station->ensureControls().setControl(IntActList::openControl, "OpenIt");
    ASSERT_TRUE(facade.Start3DOpenIAControl(station));
    ASSERT_EQ(Interpreter::pendingCount(), 1u);
    const CallFrame& call = *Interpreter::pendingAt(0);
    EXPECT_EQ(&call.method(), &beside->core());
    EXPECT_EQ(call.self(), station);
    ASSERT_EQ(call.arguments().size(), 1u);
    EXPECT_EQ(call.arguments().front()->getKind(), TransientObject::kindBoolean);
    EXPECT_NE(call.arguments().front()->getInteger(), 0) << "true: asked from 3D";
}

TEST_F(OpenControlFrom3DTest, AControlWithoutParametersRunsWithoutArguments) {
    method(root, "Bare");
    TestObject* station = object(root, "Station");
    station->ensureControls().setControl(IntActList::openControl, "Bare");
    ASSERT_TRUE(facade.Start3DOpenIAControl(station));
    ASSERT_EQ(queuedCalls(), std::vector<std::string>{"Bare(Station)"});
    EXPECT_TRUE(Interpreter::pendingAt(0)->arguments().empty());
}

TEST_F(OpenControlFrom3DTest, NothingRunsForNoObjectOrAnObjectWithoutControls) {
    EXPECT_FALSE(facade.Start3DOpenIAControl(nullptr));
    TestObject* station = object(root, "Station");
    EXPECT_FALSE(facade.Start3DOpenIAControl(station));
    method(root, "InitIt");
    station->ensureControls().setControl(IntActList::initControl, "InitIt");
    EXPECT_FALSE(facade.Start3DOpenIAControl(station)) << "controls, but no open control";
    EXPECT_EQ(Interpreter::pendingCount(), 0u);
}

} // namespace
