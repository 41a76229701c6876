/*
 * Creates an EGL context, makes it current or releases it, and destroys it with the object. The
 * constructor checks that the profile fits the configuration's API and that a sharing context has
 * the same display before it calls EGL. Methods that change or ask for the current context first
 * bind the configuration's API on the calling thread. One atomic count, shared by all contexts,
 * follows creations and successful destructions.
 */
#include "platform/gl/GlContext.h"

#include "platform/gl/GlError.h"
#include "platform/gl/GlSurface.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <atomic>
#include <vector>

namespace {

std::atomic<int> contextsAlive{0};

std::vector<EGLint> contextAttributes(const GlContextRequest& request) {
    std::vector<EGLint> list{EGL_CONTEXT_MAJOR_VERSION, request.major, EGL_CONTEXT_MINOR_VERSION,
                             request.minor};
    // Profiles exist for desktop OpenGL only, so an ES context is asked for without a mask.
    if (request.profile != GlProfile::Es)
        list.insert(list.end(), {EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                 request.profile == GlProfile::Core
                                     ? EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT
                                     : EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT});
    if (request.debug)
        list.insert(list.end(), {EGL_CONTEXT_OPENGL_DEBUG, EGL_TRUE});
    list.push_back(EGL_NONE);
    return list;
}

std::string versionText(const GlContextRequest& request) {
    // Indexed by the GlProfile value, so the order must follow the enum's. A request for 4.5 with
    // Core reads "4.5 core".
    static constexpr const char* profileNames[] = {"compatibility", "core", "ES"};
    return std::to_string(request.major) + "." + std::to_string(request.minor) + " " +
           profileNames[static_cast<int>(request.profile)];
}

} // namespace

GlContext::GlContext(const GlConfig& config, const GlContextRequest& request,
                     const GlContext* share)
    : config_(config), request_(request), context_(EGL_NO_CONTEXT) {
    // Either both sides are ES or neither is: Es with an OpenGl configuration is refused, and so
    // is Core with an OpenGlEs one.
    if ((request.profile == GlProfile::Es) != (config.api == GlApi::OpenGlEs))
        throw GlError("An OpenGL " + versionText(request) +
                      " context needs a configuration of its API");
    if (share && share->config_.display != config.display)
        throw GlError("A context shares objects only with a context of its own display");
    // eglCreateContext makes a context of the API bound to this thread, so the binding comes
    // first.
    bindApi();
    const std::vector<EGLint> attributes = contextAttributes(request);
    context_ = eglCreateContext(config.display, config.config,
                                share ? share->context_ : EGL_NO_CONTEXT, attributes.data());
    if (context_ == EGL_NO_CONTEXT)
        throw GlError::fromEgl("eglCreateContext (OpenGL " + versionText(request) + ")");
    // Counted only after EGL succeeded: a constructor that throws runs no destructor to take the
    // count back.
    ++contextsAlive;
}

GlContext::~GlContext() {
    // EGL would keep a destroyed context alive while it is current; a failure here has no one
    // to report to.
    if (isCurrent())
        eglMakeCurrent(config_.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    // A context that EGL refuses to destroy stays in the count.
    if (eglDestroyContext(config_.display, context_))
        --contextsAlive;
}

int GlContext::liveContexts() {
    return contextsAlive;
}

void GlContext::bindApi() const {
    // EGL keeps the API per thread; it decides which current context a call means.
    eglBindAPI(config_.api == GlApi::OpenGl ? EGL_OPENGL_API : EGL_OPENGL_ES_API);
}

void GlContext::makeCurrent(const GlSurface& surface) const {
    if (surface.display() != config_.display)
        throw GlError("A context is made current only on a surface of its own display");
    bindApi();
    if (!eglMakeCurrent(config_.display, surface.handle(), surface.handle(), context_))
        throw GlError::fromEgl("eglMakeCurrent");
}

void GlContext::makeCurrentWithoutSurface() const {
    bindApi();
    if (!eglMakeCurrent(config_.display, EGL_NO_SURFACE, EGL_NO_SURFACE, context_))
        throw GlError::fromEgl("eglMakeCurrent (without a surface)");
}

void GlContext::release() const {
    // With no context given, EGL releases the one current for the bound API, even if that belongs
    // to another GlContext.
    bindApi();
    if (!eglMakeCurrent(config_.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT))
        throw GlError::fromEgl("eglMakeCurrent (release)");
}

bool GlContext::isCurrent() const {
    bindApi();
    // EGL answers for the calling thread, so a context current on another thread gives false.
    return eglGetCurrentContext() == context_;
}

void* GlContext::procAddress(const char* name) {
    return reinterpret_cast<void*>(eglGetProcAddress(name));
}
