/*
 * Keeps one counted factory in a global pointer and makes bound off-screen contexts through it.
 * EnsureInstance builds the factory, whose constructor already makes a trial context, and
 * setInstance then publishes it. Each request runs under the factory's mutex from construction to
 * binding, and the optional frame-buffer object comes last because it needs a current context.
 */
#include "Fenstrel/factory/JtRenderContextFactory.h"

#include "Fenstrel/contexts/EncOSOGLRenderContext.h"
#include "platform/jt/JtErrorState.h"
#include "platform/jt/JtRenderEnums.h"
#include "platform/jt/JtStdException.h"

#include <mutex>
#include <new>
#include <stdexcept>

JtRenderContextFactory* g_pInstanceJtRenderContextFactory = nullptr;
int JtRenderContextFactorySingleton::_nEntries = 0;

// Creates nothing and adds no count: the answer is null until an instance has been set.
JtRenderContextFactory* JtRenderContextFactorySingleton::Instance() {
    return g_pInstanceJtRenderContextFactory;
}

bool JtRenderContextFactorySingleton::setInstance(JtRenderContextFactory* factory) {
    // Setting the present instance again leaves its count unchanged.
    if (factory == g_pInstanceJtRenderContextFactory)
        return true;
    if (factory)
        factory->ref();
    // The new factory is counted and published before the old one is let go, so code run by the
    // old one's destruction already finds the new pointer.
    JtRenderContextFactory* previous = g_pInstanceJtRenderContextFactory;
    g_pInstanceJtRenderContextFactory = factory;
    if (previous)
        previous->unref();
    return true;
}

// The global pointer stays null while the factory's constructor runs, so _nEntries is what turns
// away a nested call; that call returns without an instance.
void JtRenderContextFactorySingleton::EnsureInstance() {
    if (g_pInstanceJtRenderContextFactory || _nEntries != 0)
        return;
    // Lowered on every way out: a creation that raised must not keep later ones from starting.
    struct Entry {
        Entry() { _nEntries = 1; }
        Entry(const Entry&) = delete;
        Entry& operator=(const Entry&) = delete;
        ~Entry() { --_nEntries; }
    } entry;
    // This local reference ends with the function; the factory lives on through the count that
    // setInstance takes.
    JtRef<JtRenderContextFactory> created;
    CreateInstance(created);
    setInstance(created.get());
}

// Only makes the factory, without publishing it. The protected constructor is open to this class
// through the friend declaration.
void JtRenderContextFactorySingleton::CreateInstance(JtRef<JtRenderContextFactory>& factory) {
    factory = JtRef<JtRenderContextFactory>(new JtRenderContextFactory);
}

JtRenderContextFactory::JtRenderContextFactory() {
    try {
        // The returned reference is dropped at once, which frees the trial context. An empty
        // result is as acceptable as an exception.
        createOffScreenRC(4, 4, JT_BUFFER_CONFIG_SINGLE | JT_BUFFER_CONFIG_MONO,
                          JT_BUFFER_COLOR | JT_BUFFER_DEPTH, nullptr, false);
    } catch (const std::exception&) {
        // Pbuffers switched off, or no EGL driver: each later request reports its own failure.
    }
}

JtRef<JtRenderContext> JtRenderContextFactory::createOffScreenRC(int width, int height,
                                                                 std::uint32_t bufferConfig,
                                                                 std::uint32_t bufferTypes,
                                                                 const char* name,
                                                                 bool frameBufferObject) {
    // Held until return, and released as well when a step below raises.
    std::lock_guard lock(_tMutex);
    JtRef<Jt::EncOSOGLRenderContext> context;
    try {
        context = JtRef<Jt::EncOSOGLRenderContext>(
            new Jt::EncOSOGLRenderContext(bufferConfig, bufferTypes, 0));
    } catch (const std::bad_alloc&) {
        JtErrorState::throwStdError(
            "JtRenderContextFactory", "createOffScreenRC",
            "Allocation failed: pOGLRC = new EncOSOGLRenderContext( uBufferConfig, uBufferTypes )",
            31);
        return nullptr;
    }
    // As the constructor left them: single-buffered, drawing into a pbuffer.
    const std::uint32_t config = context->bufferConfig();
    const std::uint32_t types = context->bufferTypes();
    // A pbuffer takes its pipe from its display name while binding.
    if (name)
        context->setDispName(name);
    if (frameBufferObject) {
        // For a request of 1920 × 1080 the pbuffer is 1 × 1 and the object below gets the full
        // size.
        if (!context->bind(1, 1))
            return nullptr;
        context->createOffScreenFBO(static_cast<std::uint32_t>(width),
                                    static_cast<std::uint32_t>(height), config, types);
    } else if (!context->bind(width, height)) {
        return nullptr;
    }
    // The result takes its own count before the local reference lets go.
    return JtRef<JtRenderContext>(context.get());
}
