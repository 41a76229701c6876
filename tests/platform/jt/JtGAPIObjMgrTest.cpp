/*
 * Exercises the counted integer handles of the object manager and its choice of one master context
 * per pipe. The tests share the manager that the accessor returns, so handles and pipes carry over
 * from one test to the next. For that reason the tests release the handles they create and use
 * pipe names of their own. The last test binds contexts, asks for a master and unbinds again to
 * watch the role pass on.
 */
#include "platform/jt/JtGAPIObjMgr.h"

#include "tests/platform/jt/PlainRenderContext.h"

#include <gtest/gtest.h>

namespace {

Jt::GAPIObjMgr& manager() {
    return Jt::GAPIObjMgr::instance();
}

TEST(JtGAPIObjMgr, HandlesAreNeverZeroAndFreedOnesComeBackLowestFirst) {
    const std::uint32_t first = manager().createHdl(Jt::GAPIObjKind::TexObj);
    const std::uint32_t second = manager().createHdl(Jt::GAPIObjKind::TexObj);
    const std::uint32_t third = manager().createHdl(Jt::GAPIObjKind::TexObj);
    EXPECT_NE(first, 0u);
    EXPECT_LT(first, second);
    EXPECT_LT(second, third);
    EXPECT_FALSE(manager().isValidHdl(Jt::GAPIObjKind::TexObj, 0));

    // With 1, 2 and 3 handed out, for example, releasing 2 makes the next create return 2 again
    // and not 4.
    EXPECT_TRUE(manager().unrefHdl(Jt::GAPIObjKind::TexObj, second));
    EXPECT_FALSE(manager().isValidHdl(Jt::GAPIObjKind::TexObj, second));
    EXPECT_EQ(manager().createHdl(Jt::GAPIObjKind::TexObj), second);
    for (std::uint32_t handle : {first, second, third})
        manager().unrefHdl(Jt::GAPIObjKind::TexObj, handle);
}

TEST(JtGAPIObjMgr, HoldersAreCountedPerKind) {
    const std::uint32_t shader = manager().createLQZShaderObjHdl();
    const std::uint32_t buffer = manager().createHdl(Jt::GAPIObjKind::BufObj);
    EXPECT_TRUE(manager().addRefHdl(Jt::GAPIObjKind::Shader, shader));
    // Creating a handle already counts as one holder, so a single added reference gives 2.
    EXPECT_EQ(manager().hdlRefCount(Jt::GAPIObjKind::Shader, shader), 2);
    EXPECT_EQ(manager().hdlRefCount(Jt::GAPIObjKind::BufObj, buffer), 1);
    EXPECT_TRUE(manager().isValidBufObjHdl(buffer));
    EXPECT_FALSE(manager().isValidQueryObjHdl(buffer));

    // The count goes from 2 to 1 to 0. The handle stays valid after the first release, and a third
    // release finds nothing to give up.
    EXPECT_TRUE(manager().unrefLQZShaderObjHdl(shader));
    EXPECT_TRUE(manager().isValidHdl(Jt::GAPIObjKind::Shader, shader));
    EXPECT_TRUE(manager().unrefLQZShaderObjHdl(shader));
    EXPECT_FALSE(manager().isValidHdl(Jt::GAPIObjKind::Shader, shader));
    EXPECT_FALSE(manager().unrefLQZShaderObjHdl(shader));
    EXPECT_FALSE(manager().addRefHdl(Jt::GAPIObjKind::Shader, shader));
    EXPECT_TRUE(manager().unrefHdl(Jt::GAPIObjKind::BufObj, buffer));
}

TEST(JtGAPIObjMgr, HandlesNobodyHoldsCannotBeHeldOrReleased) {
    for (std::uint32_t handle : {0u, 100000u}) {
        EXPECT_FALSE(manager().addRefHdl(Jt::GAPIObjKind::VtxVBO, handle));
        EXPECT_FALSE(manager().unrefLQZVtxVBOHdl(handle));
        EXPECT_EQ(manager().hdlRefCount(Jt::GAPIObjKind::VtxVBO, handle), 0);
    }
}

TEST(JtGAPIObjMgr, OneDisplayNameIsOnePipe) {
    const std::int32_t a = manager().pipeID("pipes:one");
    const std::int32_t b = manager().pipeID("pipes:two");
    EXPECT_GE(a, 0);
    EXPECT_NE(a, b);
    EXPECT_EQ(manager().pipeID("pipes:one"), a);
}

TEST(JtGAPIObjMgr, TheFirstBoundContextOfAPipeBecomesEveryonesMaster) {
    const std::int32_t pipe = manager().pipeID("pipes:master");
    // No context is bound to this pipe yet, so there is nothing to choose from.
    EXPECT_FALSE(manager().updatePipeMaster(pipe));
    EXPECT_FALSE(manager().updatePipeMaster(-1));

    auto first = makeJtRef<PlainRenderContext>();
    auto second = makeJtRef<PlainRenderContext>();
    auto unbound = makeJtRef<PlainRenderContext>();
    for (PlainRenderContext* context : {first.get(), second.get(), unbound.get()})
        context->pipe = pipe;
    // The order of binding decides who becomes master. The third context names the same pipe but
    // is left unbound, so it must be passed over.
    first->bind();
    second->bind();

    EXPECT_TRUE(manager().updatePipeMaster(pipe));
    EXPECT_EQ(manager().pipeMaster(pipe), first.get());
    EXPECT_EQ(first->master, first.get());
    EXPECT_EQ(second->master, first.get());
    EXPECT_EQ(unbound->master, nullptr);

    // A master that goes leaves the pipe to the next bound context.
    first->unbind();
    // Losing the master clears the role for the remaining context at once. A successor is chosen
    // when the update is asked for again.
    EXPECT_EQ(manager().pipeMaster(pipe), nullptr);
    EXPECT_EQ(second->master, nullptr);
    EXPECT_EQ(unbound->master, nullptr);
    EXPECT_TRUE(manager().updatePipeMaster(pipe));
    EXPECT_EQ(manager().pipeMaster(pipe), second.get());
    second->unbind();
}

} // namespace
