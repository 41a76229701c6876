/*
 * Renders into an EGL pbuffer instead of a window. The two bind overloads that take a size differ
 * only in the display they pick, X11 or headless, and meet in bindOffScreen, which has the pbuffer
 * and its GL context created and made current before it sets the size and viewport and queries GL.
 * The first context of the process to get that far also reads an environment variable that can
 * turn pbuffers off for the later ones.
 */
#include "Fenstrel/contexts/JtOSOGLRenderContext.h"

#include "platform/gl/GlDisplay.h"
#include "platform/gl/GlError.h"
#include "platform/gl/GlSurface.h"
#include "platform/jt/JtErrorState.h"
#include "platform/jt/JtFactory.h"
#include "platform/jt/JtRenderEnums.h"

#include <GL/gl.h>
#include <cstdlib>
#include <cstring>

namespace {

constexpr const char* offScreenClass = "JtOSOGLRenderContext";

// The record is built on first use, so it does not depend on the initialisation order of other
// files' statics.
JtType& offScreenTypeRecord() {
    static JtType s_jtType("JtOSOGLRenderContext");
    return s_jtType;
}

constexpr JtTypeId offScreenTypeId = JtTypeId::fromGuid(
    0x4C8035ACu, 0xC32C, 0x4ED6, {0xA3, 0x26, 0x61, 0x04, 0x33, 0xB0, 0xEF, 0xC8});

// Set by the first pbuffer context of the process, on the thread that binds it.
bool s_bHaveTestForPbuffer = false;

} // namespace

const JtType* JtOSOGLRenderContext::classType() {
    return &offScreenTypeRecord();
}

void JtOSOGLRenderContext::constructType() {
    // The record is defined before the factory sees it; destructType goes the opposite way, so the
    // factory does not list an undefined type.
    offScreenTypeRecord().define(offScreenTypeId, DaRIRWin32RenderContext::classType(),
                                 sizeof(JtOSOGLRenderContext), createInstance);
    JtFactory::addType(&offScreenTypeRecord());
}

void JtOSOGLRenderContext::destructType() {
    JtFactory::removeType(&offScreenTypeRecord());
    offScreenTypeRecord().undefine();
}

JtRef<JtBase> JtOSOGLRenderContext::createInstance() {
    // Creation by type yields null: a context needs the constructor's buffer bits and pipe.
    return nullptr;
}

bool JtOSOGLRenderContext::isTestForPbuffer() {
    return s_bHaveTestForPbuffer;
}

// Whatever the caller asks for, the double-buffer bit is cleared and the single-buffer and pbuffer
// bits are set.
JtOSOGLRenderContext::JtOSOGLRenderContext(std::uint32_t bufferConfig, std::uint32_t bufferTypes,
                                           std::int32_t pipe)
    : DaRIRWin32RenderContext((bufferConfig & ~std::uint32_t{JT_BUFFER_CONFIG_DOUBLE}) |
                                  JT_BUFFER_CONFIG_SINGLE,
                              bufferTypes | JT_BUFFER_PBUFFER, pipe) {
    setWantsProtoOffscreen(false);
}

JtOSOGLRenderContext::~JtOSOGLRenderContext() {
    // GL objects can only be deleted while their context exists, so this comes before unbind.
    // Calls made here do not reach overrides in a derived class, which must end its own work in
    // its own destructor.
    _releaseOffScreenFBO();
    unbind();
}

bool JtOSOGLRenderContext::bind(const JtNativeWindow&) {
    // The error state may keep the error instead of raising it, hence the return that follows.
    JtErrorState::throwStdError(offScreenClass, "bind(HWND)",
                                "You cannot bind() a JtOSOGLRenderContext", 5);
    return false;
}

// The window only supplies its display connection; nothing is drawn into it, and the size comes
// from the arguments.
bool JtOSOGLRenderContext::bind(const JtNativeWindow& window, int width, int height) {
    if (window.isNull()) {
        JtErrorState::throwStdError(offScreenClass, "bind", "_hDC!=0", 5);
        return false;
    }
    return bindOffScreen(GlDisplay::x11(window.xDisplay), width, height);
}

bool JtOSOGLRenderContext::bind(int width, int height) {
    return bindOffScreen(GlDisplay::headless(), width, height);
}

bool JtOSOGLRenderContext::bindOffScreen(const GlDisplay& display, int width, int height) {
    // Kept only at the very end, so each earlier return drops the registration.
    BindingRegistration registration(*this);
    // Must come first, because _createPbufferRC reads the extension flags.
    _ensureWGLExtensions(display);
    if (!_createPbufferRC(display, width, height)) {
        JtErrorState::throwStdError(offScreenClass, "bind", "bCreate", 5);
        return false;
    }
    setSize(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height));
    if (!setViewport({0, 0, width, height}))
        return false;
    // EGL drawables have no accumulation buffer; a driver that gave one anyway is used.
    GLint accumBits = 0;
    // Needs the current context that _createPbufferRC left; the initial 0 stands if the query is
    // refused.
    GAPIPtrs().glGetIntegerv(GL_ACCUM_RED_BITS, &accumBits);
    _bUseGLAccum = accumBits > 0;
    registration.keep();
    return true;
}

bool JtOSOGLRenderContext::_createPbufferRC(const GlDisplay& display, int width, int height) {
    // A reference, because the disabling branch below clears pixelFormat in the shared record, and
    // later binds then stop at this test.
    WindowSystemExtensions& found = extensions();
    if (!found.pixelFormat || !found.pbuffer)
        return false;
    if (!_chooseConfig(display, "_createPbufferRC"))
        return false;
    try {
        // Uses the configuration that _chooseConfig has just set, so the order of these steps
        // matters.
        _setSurface(GlSurface::pbuffer(*_config, width, height));
    } catch (const GlError&) {
        // No pbuffer of that size: like no pbuffer-drawable configuration at all.
        return false;
    }
    _noteConfig(true);
    // A context bound before keeps its pipe; asking again would be refused.
    if (pipeID() == -1)
        _updatePipeID();
    if (!_createGLRC("_createPbufferRC"))
        return false;
    if (s_bHaveTestForPbuffer) {
        if (!activateContext())
            return false;
        _configureCtx();
        return true;
    }
    // Set before activation, so the variable is read for one context only, even if activating it
    // fails.
    s_bHaveTestForPbuffer = true;
    const char* disable = std::getenv("JT_PBUFFER_DISABLE");
    if (!activateContext())
        return false;
    // Only the exact value "True" disables pbuffers; "true" or "1" leaves them on.
    if (!disable || std::strcmp(disable, "True") != 0) {
        _configureCtx();
        return true;
    }
    // Pbuffers are off for the rest of the process.
    found.pixelFormat = false;
    _releaseGL();
    return false;
}

bool JtOSOGLRenderContext::_updatePipeID() {
    if (!isPBuffer())
        return true;
    return DaRIRWin32RenderContext::_updatePipeID();
}

bool JtOSOGLRenderContext::setPipeMaster(JtRenderContext* master) {
    // True here does not mean the master was taken: without a pbuffer it is ignored.
    if (!isPBuffer())
        return true;
    return DaRIRWin32RenderContext::setPipeMaster(master);
}

// The name is chosen once, while it is still empty, and that needs a configuration to have been
// chosen already, since _config is dereferenced.
JtString JtOSOGLRenderContext::dispName() {
    // Contexts of different EGL displays cannot share objects, so they must not share a pipe.
    if (isPBuffer() && DaRIRRenderContext::dispName().isEmpty())
        setDispName(_config->display == GlDisplay::headless().handle() ? "Headless" : "Windows");
    return DaRIRRenderContext::dispName();
}
