// The process-wide maker of off-screen render contexts: every context it makes can encode its
// frames, is bound to an EGL pbuffer of the size asked (or to a 1 × 1 pbuffer under a
// frame-buffer object of that size) and is current on the calling thread. Calls from any
// thread are serialised. One instance exists between the library's init and fini.
#pragma once

#include "Fenstrel/FenstrelExport.h"
#include "platform/jt/JtMutex.h"
#include "platform/jt/JtRefCounted.h"
#include "platform/jt/JtRenderContext.h"

#include <cstdint>

class JtRenderContextFactory;

class FENSTREL_API JtRenderContextFactorySingleton : public JtRefCounted {
public:
    static JtRenderContextFactory* Instance();
    // Holds the new instance (null for none) and lets go of the previous one.
    static bool setInstance(JtRenderContextFactory* factory);
    // Creates the instance unless one exists or is being created.
    static void EnsureInstance();
    static void CreateInstance(JtRef<JtRenderContextFactory>& factory);

    // Guards against creating the instance again while it is being created.
    static int _nEntries;

protected:
    JtRenderContextFactorySingleton() = default;
    JtRenderContextFactorySingleton(const JtRenderContextFactorySingleton&) = default;
    JtRenderContextFactorySingleton& operator=(const JtRenderContextFactorySingleton&) {
        return *this;
    }
    ~JtRenderContextFactorySingleton() override = default;
};

// Holds one counted reference to the instance; null while there is none.
extern FENSTREL_API JtRenderContextFactory* g_pInstanceJtRenderContextFactory;

class FENSTREL_API JtRenderContextFactory : public JtRenderContextFactorySingleton {
public:
    JtRenderContextFactory(const JtRenderContextFactory&) = delete;

    // Empty when no context of that size could be made (reported through the error state).
    // With frameBufferObject a configuration that is not single-buffered mono raises.
    JtRef<JtRenderContext> createOffScreenRC(int width, int height, std::uint32_t bufferConfig,
                                             std::uint32_t bufferTypes, const char* name,
                                             bool frameBufferObject);

protected:
    friend class JtRenderContextFactorySingleton;
    // Makes and drops one small context, so that what the window system offers and whether
    // pbuffers are on are settled before any client asks.
    JtRenderContextFactory();
    ~JtRenderContextFactory() override = default;

private:
    JtMutex _tMutex;
};
