/*
 * Tests fences and memory barriers of the render context against a live GL context, and swaps
 * single entries of its GL function table where an answer must be chosen or a bit mask observed.
 * The replacements share the global syncCalls with the tests, which set the answer or clear the
 * barrier list before a call and read the recorded values after it. Refusals go through
 * syncFailure, which turns a raised Jt::StdException into its condition text.
 */
#include "platform/jt/JtStdException.h"
#include "tests/Glavern/context/GlRenderContext.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

class Sync : public GlRenderContextTest {};

// What a replaced glClientWaitSync or glMemoryBarrier was given, and what it answers.
struct SyncCalls {
    GLenum answer = GL_WAIT_FAILED;
    GLbitfield flags = 0;
    GLuint64 timeout = 0;
    std::vector<GLbitfield> barriers;
};
// GL function pointers carry no user data, so the recorders reach their state through this global.
// It outlives a test, and a value left by one test is still there in the next.
SyncCalls syncCalls;

GLenum APIENTRY recordClientWaitSync(GLsync, GLbitfield flags, GLuint64 timeout) {
    syncCalls.flags = flags;
    syncCalls.timeout = timeout;
    return syncCalls.answer;
}

void APIENTRY recordMemoryBarrier(GLbitfield barriers) {
    syncCalls.barriers.push_back(barriers);
}

// An operation that raises nothing yields a text that matches no expected condition, so the
// caller's comparison fails with a readable message. The code check is non-fatal, so the condition
// is returned even when the code differs.
std::string syncFailure(const std::function<void()>& operation) {
    try {
        operation();
    } catch (const Jt::StdException& error) {
        EXPECT_EQ(error.code(), 5);
        return error.condition();
    }
    return "nothing raised";
}

} // namespace

TEST_F(Sync, AFenceAfterADrawIsSignalledOnceGLHasFinished) {
    rc().drawPoint({0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 1.0f}, 4.0f);
    void* fence = rc().fenceSync();
    ASSERT_NE(fence, nullptr);
    EXPECT_TRUE(glIsSync(static_cast<GLsync>(fence)));
    // glFinish returns once the commands before it, the fence among them, have completed, so the
    // queries below cannot race with the GPU.
    glFinish();
    EXPECT_TRUE(rc().isSyncSignaled(fence));
    EXPECT_EQ(rc().clientWaitSync(fence, true, 0), JtRenderContext::SYNC_ALREADY_SIGNALED);
    rc().waitSync(fence);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    // deleteSync nulls the pointer it is given, so the handle is kept here to ask GL whether the
    // object is gone.
    void* deleted = fence;
    rc().deleteSync(fence);
    EXPECT_EQ(fence, nullptr);
    EXPECT_FALSE(glIsSync(static_cast<GLsync>(deleted)));
    EXPECT_EQ(syncFailure([&] { rc().deleteSync(fence); }), "pSync");
}

TEST_F(Sync, EveryWaitResultOfGLHasItsToolkitAnswer) {
    // Only the wait is replaced; the fence is still created and deleted by GL.
    rc().GAPIPtrs().glClientWaitSync = recordClientWaitSync;
    void* fence = rc().fenceSync();
    // The last row holds a value that is no wait result of GL and must count as a failure.
    const struct {
        GLenum gl;
        JtRenderContext::Sync_Result toolkit;
    } results[] = {
        {GL_ALREADY_SIGNALED, JtRenderContext::SYNC_ALREADY_SIGNALED},
        {GL_TIMEOUT_EXPIRED, JtRenderContext::SYNC_TIMEOUT_EXPIRED},
        {GL_CONDITION_SATISFIED, JtRenderContext::SYNC_CONDITION_SATISFIED},
        {GL_WAIT_FAILED, JtRenderContext::SYNC_WAIT_FAILED},
        {0x1234, JtRenderContext::SYNC_WAIT_FAILED},
    };
    for (const auto& result : results) {
        syncCalls.answer = result.gl;
        EXPECT_EQ(rc().clientWaitSync(fence, false, 0), result.toolkit) << result.gl;
    }
    // The flag true becomes the flush bit and the timeout passes through unscaled. The later call
    // with false must record 0, so the bit does not carry over.
    rc().clientWaitSync(fence, true, 2500);
    EXPECT_EQ(syncCalls.flags, static_cast<GLbitfield>(GL_SYNC_FLUSH_COMMANDS_BIT));
    EXPECT_EQ(syncCalls.timeout, 2500u);
    rc().clientWaitSync(fence, false, 7);
    EXPECT_EQ(syncCalls.flags, 0u);
    rc().deleteSync(fence);
}

TEST_F(Sync, ANullSyncObjectIsRefused) {
    void* none = nullptr;
    EXPECT_EQ(syncFailure([&] { rc().waitSync(none); }), "pSync");
    EXPECT_EQ(syncFailure([&] { rc().clientWaitSync(none, false, 0); }), "pSync");
    EXPECT_EQ(syncFailure([&] { rc().isSyncSignaled(none); }), "pSync");
    EXPECT_EQ(syncFailure([&] { rc().deleteSync(none); }), "pSync");
}

TEST_F(Sync, EveryBarrierBitReachesGLWithoutAnError) {
    rc().memoryBarrier(0xFFFFFFFFu);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(Sync, TheToolkitsBarrierBitsBecomeGLsAndUnknownOnesAreDropped) {
    rc().GAPIPtrs().glMemoryBarrier = recordMemoryBarrier;
    // An empty list means that GL is not called at all, not that it is called with 0. Two known
    // bits, as in 0x20 | 0x800, must arrive combined in one call.
    const struct {
        std::uint32_t toolkit;
        std::vector<GLbitfield> gl;
    } cases[] = {
        {0x1, {GL_VERTEX_ATTRIB_ARRAY_BARRIER_BIT}},
        {0x8, {GL_TEXTURE_FETCH_BARRIER_BIT}},
        {0x10, {GL_SHADER_IMAGE_ACCESS_BARRIER_BIT}},
        {0x200, {GL_QUERY_BUFFER_BARRIER_BIT}},
        {0x4000, {GL_SHADER_STORAGE_BARRIER_BIT}},
        {0x20 | 0x800, {GL_COMMAND_BARRIER_BIT | GL_FRAMEBUFFER_BARRIER_BIT}},
        {0x8000, {}},
        {0xFFFF8000u, {}},
        {0x7FFF,
         {GL_VERTEX_ATTRIB_ARRAY_BARRIER_BIT | GL_ELEMENT_ARRAY_BARRIER_BIT |
          GL_UNIFORM_BARRIER_BIT | GL_TEXTURE_FETCH_BARRIER_BIT |
          GL_SHADER_IMAGE_ACCESS_BARRIER_BIT | GL_COMMAND_BARRIER_BIT |
          GL_PIXEL_BUFFER_BARRIER_BIT | GL_TEXTURE_UPDATE_BARRIER_BIT |
          GL_BUFFER_UPDATE_BARRIER_BIT | GL_QUERY_BUFFER_BARRIER_BIT |
          GL_CLIENT_MAPPED_BUFFER_BARRIER_BIT | GL_FRAMEBUFFER_BARRIER_BIT |
          GL_TRANSFORM_FEEDBACK_BARRIER_BIT | GL_ATOMIC_COUNTER_BARRIER_BIT |
          GL_SHADER_STORAGE_BARRIER_BIT}},
    };
    for (const auto& barrier : cases) {
        syncCalls.barriers.clear();
        rc().memoryBarrier(barrier.toolkit);
        EXPECT_EQ(syncCalls.barriers, barrier.gl) << std::hex << barrier.toolkit;
    }
}

TEST_F(Sync, BelowGL32NoSyncOperationRunsAndBelowGL42NoBarrier) {
    auto gl31 = older(310);
    // An invented handle that is not null, so the version check and not the null check has to
    // refuse it. The refused delete must leave it unchanged.
    void* fence = reinterpret_cast<void*>(0x10);
    EXPECT_EQ(syncFailure([&] { gl31->fenceSync(); }), "isOGL32()");
    EXPECT_EQ(syncFailure([&] { gl31->waitSync(fence); }), "isOGL32()");
    EXPECT_EQ(syncFailure([&] { gl31->clientWaitSync(fence, false, 0); }), "isOGL32()");
    EXPECT_EQ(syncFailure([&] { gl31->isSyncSignaled(fence); }), "isOGL32()");
    EXPECT_EQ(syncFailure([&] { gl31->deleteSync(fence); }), "isOGL32()");
    EXPECT_EQ(fence, reinterpret_cast<void*>(0x10));
    EXPECT_EQ(syncFailure([&] { older(410)->memoryBarrier(0x1); }), "isOGL42()");
}
