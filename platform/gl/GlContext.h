// An OpenGL rendering context of a configuration: of a version and profile, sharing its objects
// with another context if asked, current on one thread at a time.
#pragma once

#include "platform/gl/GlConfig.h"
#include "platform/gl/GlExport.h"

class GlSurface;

enum class GlProfile { Compatibility, Core, Es };

struct GlContextRequest {
    int major = 4;
    int minor = 5;
    GlProfile profile = GlProfile::Compatibility;
    bool debug = false;
};

class KORVANT_GL_API GlContext {
public:
    // share: the context whose objects (buffers, textures, lists, shaders) this one shares.
    GlContext(const GlConfig& config, const GlContextRequest& request,
              const GlContext* share = nullptr);
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;
    // A context still current on this thread is released first.
    ~GlContext();

    void makeCurrent(const GlSurface& surface) const;
    // Current without any drawable: it renders into framebuffer objects alone.
    void makeCurrentWithoutSurface() const;
    // Leaves this thread without a current context of this context's API.
    void release() const;
    bool isCurrent() const;

    const GlContextRequest& request() const { return request_; }
    const GlConfig& config() const { return config_; }

    // The entry point of that name, or none; Mesa answers every name that begins with "gl", so
    // only calling it tells whether the driver has it.
    static void* procAddress(const char* name);

    // The contexts made and not yet destroyed in EGL, so that a test sees one left behind.
    static int liveContexts();

private:
    void bindApi() const;

    GlConfig config_;
    GlContextRequest request_;
    void* context_;
};
