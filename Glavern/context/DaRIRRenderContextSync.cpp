// Sync objects and memory barriers.
#include "Glavern/context/DaRIRRenderContext.h"
#include "platform/jt/JtStdException.h"

#include <array>
#include <utility>

namespace {

constexpr const char* fenceSyncSignature =
    "virtual void * __cdecl DaRIRRenderContext::fenceSync(void)";
constexpr const char* waitSyncSignature =
    "virtual void __cdecl DaRIRRenderContext::waitSync(void *)";
constexpr const char* clientWaitSyncSignature =
    "virtual enum JtRenderContext::Sync_Result __cdecl "
    "DaRIRRenderContext::clientWaitSync(void *,bool,unsigned __int64)";
constexpr const char* isSyncSignaledSignature =
    "virtual bool __cdecl DaRIRRenderContext::isSyncSignaled(void *)";
constexpr const char* deleteSyncSignature =
    "virtual void __cdecl DaRIRRenderContext::deleteSync(void * &)";
constexpr const char* memoryBarrierSignature =
    "virtual void __cdecl DaRIRRenderContext::memoryBarrier(unsigned int)";

// The toolkit's barrier bits and GL's; from 0x10 on the two orders differ.
constexpr std::array<std::pair<std::uint32_t, GLbitfield>, 15> barrierBits{{
    {0x1, GL_VERTEX_ATTRIB_ARRAY_BARRIER_BIT},
    {0x2, GL_ELEMENT_ARRAY_BARRIER_BIT},
    {0x4, GL_UNIFORM_BARRIER_BIT},
    {0x8, GL_TEXTURE_FETCH_BARRIER_BIT},
    {0x10, GL_SHADER_IMAGE_ACCESS_BARRIER_BIT},
    {0x20, GL_COMMAND_BARRIER_BIT},
    {0x40, GL_PIXEL_BUFFER_BARRIER_BIT},
    {0x80, GL_TEXTURE_UPDATE_BARRIER_BIT},
    {0x100, GL_BUFFER_UPDATE_BARRIER_BIT},
    {0x200, GL_QUERY_BUFFER_BARRIER_BIT},
    {0x400, GL_CLIENT_MAPPED_BUFFER_BARRIER_BIT},
    {0x800, GL_FRAMEBUFFER_BARRIER_BIT},
    {0x1000, GL_TRANSFORM_FEEDBACK_BARRIER_BIT},
    {0x2000, GL_ATOMIC_COUNTER_BARRIER_BIT},
    {0x4000, GL_SHADER_STORAGE_BARRIER_BIT},
}};

// Translates bit by bit and drops bits the table does not know. From 0x30 come
// GL_SHADER_IMAGE_ACCESS_BARRIER_BIT and GL_COMMAND_BARRIER_BIT, together 0x60 in GL; passing 0x30
// straight through would request other barriers.
GLbitfield glBarrierBits(std::uint32_t barriers) {
    GLbitfield bits = 0;
    for (const auto& [toolkit, gl] : barrierBits)
        if (barriers & toolkit)
            bits |= gl;
    return bits;
}

// Called ahead of the GL call in each method, with the version test before the pointer test. The
// condition text is what the exception reports.
void requireSync(bool holds, const char* signature, const char* condition) {
    if (!holds)
        throw Jt::makeStdException(signature, condition, 5);
}

// GLsync is itself a pointer to an opaque struct, so a static_cast from void* is enough and
// nothing is allocated or wrapped.
GLsync asGLSync(void* sync) {
    return static_cast<GLsync>(sync);
}

} // namespace

// The fence is signalled once the GPU has finished the commands issued before it. The caller holds
// the returned object until deleteSync. GL returns null if it cannot create one, and the methods
// below raise for that.
void* DaRIRRenderContext::fenceSync() {
    requireSync(isOGL32(), fenceSyncSignature, "isOGL32()");
    return glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

// Makes the GPU wait, not the calling thread. GL accepts only flags of 0 and GL_TIMEOUT_IGNORED
// here, so no timeout can be offered.
void DaRIRRenderContext::waitSync(void* sync) {
    requireSync(isOGL32(), waitSyncSignature, "isOGL32()");
    requireSync(sync != nullptr, waitSyncSignature, "pSync");
    glWaitSync(asGLSync(sync), 0, GL_TIMEOUT_IGNORED);
}

// Blocks the calling thread for at most the timeout: 1000000 is one millisecond, and 0 only polls.
// Pass flush unless the fence has already been flushed, as otherwise it may never reach the GPU
// and the wait just runs out.
JtRenderContext::Sync_Result DaRIRRenderContext::clientWaitSync(void* sync, bool flush,
                                                                std::uint64_t timeoutNanoseconds) {
    requireSync(isOGL32(), clientWaitSyncSignature, "isOGL32()");
    requireSync(sync != nullptr, clientWaitSyncSignature, "pSync");
    switch (glClientWaitSync(asGLSync(sync), flush ? GL_SYNC_FLUSH_COMMANDS_BIT : 0,
                             timeoutNanoseconds)) {
    case GL_ALREADY_SIGNALED:
        return SYNC_ALREADY_SIGNALED;
    case GL_TIMEOUT_EXPIRED:
        return SYNC_TIMEOUT_EXPIRED;
    case GL_CONDITION_SATISFIED:
        return SYNC_CONDITION_SATISFIED;
    // Takes GL_WAIT_FAILED and anything unexpected, so a GL error is never mistaken for a
    // signalled fence.
    default:
        return SYNC_WAIT_FAILED;
    }
}

bool DaRIRRenderContext::isSyncSignaled(void* sync) {
    requireSync(isOGL32(), isSyncSignaledSignature, "isOGL32()");
    requireSync(sync != nullptr, isSyncSignaledSignature, "pSync");
    // Starts at 0, which is not GL_SIGNALED, so a failed query reads as not signalled. The check
    // neither waits nor flushes.
    GLint status = 0;
    glGetSynciv(asGLSync(sync), GL_SYNC_STATUS, 1, nullptr, &status);
    return status == GL_SIGNALED;
}

// Takes the pointer by reference to clear it, so a second call with the same variable raises
// instead of deleting twice. Other copies of the pointer are not cleared. GL itself puts off the
// deletion while a wait on the object is still pending.
void DaRIRRenderContext::deleteSync(void*& sync) {
    requireSync(isOGL32(), deleteSyncSignature, "isOGL32()");
    requireSync(sync != nullptr, deleteSyncSignature, "pSync");
    glDeleteSync(asGLSync(sync));
    sync = nullptr;
}

void DaRIRRenderContext::memoryBarrier(std::uint32_t barriers) {
    requireSync(isOGL42(), memoryBarrierSignature, "isOGL42()");
    // With 0, or with unknown bits only, there is nothing to order and GL is not called.
    if (const GLbitfield bits = glBarrierBits(barriers))
        glMemoryBarrier(bits);
}
