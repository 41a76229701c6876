/*
 * Drives an OpenGL context for a window through EGL. Binding runs in a fixed order in which each
 * step uses what the one before stored: the configuration, the surface made from it, the buffer
 * bits noted back, the context, and a first activation that also configures it. Activation needs
 * both the surface and the context, and swapping needs the context to be current. Most failures
 * are reported through JtErrorState and then answered with false. Unbinding frees the context and
 * surface and clears the window, after which queries use the headless display.
 */
#include "Fenstrel/contexts/DaRIRWin32RenderContext.h"

#include "Fenstrel/contexts/JtGlBufferRequest.h"
#include "Fenstrel/contexts/JtOSOGLRenderContext.h"
#include "platform/gl/GlConfigChooser.h"
#include "platform/gl/GlContext.h"
#include "platform/gl/GlDisplay.h"
#include "platform/gl/GlError.h"
#include "platform/gl/GlSurface.h"
#include "platform/jt/JtErrorState.h"
#include "platform/jt/JtFactory.h"
#include "platform/jt/JtGAPIObjMgr.h"
#include "platform/jt/JtRenderEnums.h"

#include <GL/gl.h>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

constexpr const char* onScreenClass = "DaRIRWin32RenderContext";
constexpr const char* bindFunction = "_bind(HWND,HDC)";
constexpr const char* samplesCondition =
    "bufferConfig & JT_BUFFER_CONFIG_SAMPLES_2 || bufferConfig & JT_BUFFER_CONFIG_SAMPLES_4 || "
    "bufferConfig & JT_BUFFER_CONFIG_SAMPLES_8 || bufferConfig & JT_BUFFER_CONFIG_SAMPLES_16 || "
    "bufferConfig & JT_BUFFER_CONFIG_SAMPLES_32 || bufferConfig & JT_BUFFER_CONFIG_SAMPLES_64";

// Built on first use, so classType hands out the same address before constructType has defined the
// record and after destructType has undefined it.
JtType& onScreenTypeRecord() {
    static JtType s_jtType("DaRIRWin32RenderContext");
    return s_jtType;
}

constexpr JtTypeId onScreenTypeId = JtTypeId::fromGuid(
    0x10DD1037u, 0x2AC8, 0x11D1, {0x9B, 0x6B, 0x00, 0x80, 0xC7, 0xBB, 0x59, 0x97});

// Whether the display has any multisampled configuration at all.
bool offersMultisampling(const GlDisplay& display) {
    // A configuration that comes back with 0 samples counts as no multisampling, just as a refusal
    // by the chooser does.
    GlBufferRequest request;
    request.samples = 2;
    try {
        return GlConfigChooser::choose(display, request).buffers.samples > 0;
    } catch (const GlError&) {
        return false;
    }
}

} // namespace

DaRIRWin32RenderContext::WindowSystemExtensions& DaRIRWin32RenderContext::extensions() {
    static WindowSystemExtensions found;
    return found;
}

const JtType* DaRIRWin32RenderContext::classType() {
    return &onScreenTypeRecord();
}

// The record is defined before the factory gets it, with the parent's type as its link.
// destructType undoes the two steps in the opposite order, so the factory never holds an undefined
// record.
void DaRIRWin32RenderContext::constructType() {
    onScreenTypeRecord().define(onScreenTypeId, DaRIRRenderContext::classType(),
                                sizeof(DaRIRWin32RenderContext), createInstance);
    JtFactory::addType(&onScreenTypeRecord());
}

void DaRIRWin32RenderContext::destructType() {
    JtFactory::removeType(&onScreenTypeRecord());
    onScreenTypeRecord().undefine();
}

JtRef<JtBase> DaRIRWin32RenderContext::createInstance() {
    return nullptr;
}

// sscanf leaves a number it cannot read at its default, so "" gives 3.0, "2" gives 2.0 and "3.1"
// gives 3.1. A major version of 0 or 1 is replaced together with its minor: "1.1" becomes 2.0, not
// 2.1.
std::pair<int, int> DaRIRWin32RenderContext::openGLESVersion(const char* text) {
    int major = 3;
    int minor = 0;
    std::sscanf(text, "%d.%d", &major, &minor);
    if (static_cast<unsigned>(major) < 2)
        return {2, 0};
    return {major, minor};
}

DaRIRWin32RenderContext::DaRIRWin32RenderContext(std::uint32_t bufferConfig,
                                                 std::uint32_t bufferTypes, std::int32_t pipe)
    : DaRIRRenderContext(bufferConfig, bufferTypes, pipe) {
    setWantsProtoOffscreen(true);
}

DaRIRWin32RenderContext::~DaRIRWin32RenderContext() {
    // The base's destructor would only reach its own part of the unbinding.
    unbind();
}

// The reference in hold_ is taken before the registration and, being a member, is dropped only
// after the destructor's body. The context therefore stays held while _registerGOM(false) runs.
DaRIRWin32RenderContext::BindingRegistration::BindingRegistration(DaRIRWin32RenderContext& context)
    : context_(context), hold_(&context) {
    context_._registerGOM(true);
}

DaRIRWin32RenderContext::BindingRegistration::~BindingRegistration() {
    if (!kept_)
        context_._registerGOM(false);
}

const GlSurface* DaRIRWin32RenderContext::surface() const {
    return _pSurface.get();
}

bool DaRIRWin32RenderContext::bind(const JtNativeWindow& window) {
    if (window.isNull()) {
        JtErrorState::throwStdError(onScreenClass, "bind(HWND)", "hWnd", 1);
        return false;
    }
    // From here every early return, and every exception, withdraws the registration through this
    // object's destructor. Only keep() further down lets it stand.
    BindingRegistration registration(*this);
    _hWnd = window;
    // The pipe comes first: EGL shares objects only with a context named at creation.
    // A context bound before keeps its pipe; asking again would be refused.
    if (pipeID() == -1)
        _updatePipeID();
    const GlDisplay display = GlDisplay::x11(window.xDisplay);
    _ensureWGLExtensions(display);
    if (!_chooseConfig(display, bindFunction))
        return false;
    // The surface needs the configuration just chosen. Whether it is double buffered comes from
    // the bits the caller asked for, which _noteConfig rewrites only afterwards.
    try {
        _setSurface(GlSurface::window(*_config, window.window,
                                      (bufferConfig() & JT_BUFFER_CONFIG_DOUBLE) != 0));
    } catch (const GlError&) {
        JtErrorState::throwStdError(onScreenClass, "bind(HWND)", "hDC != 0", 5);
        return false;
    }
    _noteConfig(false);
    if (!_createGLRC(bindFunction))
        return false;
    if (!activateContext())
        return false;
    _configureCtx();
    // Comes after the last step that can fail, so a context whose configuring raises is not left
    // registered.
    registration.keep();
    // Bound, not current: rendering starts with activateContext.
    deactivateContext();
    return true;
}

void DaRIRWin32RenderContext::_ensureWGLExtensions(const GlDisplay& display) {
    WindowSystemExtensions& found = extensions();
    if (found.queried)
        return;
    // Set before the probe, so a display without multisampling is not probed again by the next
    // context. The flags this method does not assign, such as nvSwapGroup, keep their default of
    // false.
    found.queried = true;
    found.extensionsString = true;
    found.pixelFormat = true;
    found.pbuffer = true;
    found.createCtx = true;
    found.createCtxProf = true;
    found.createCtxGLES = true;
    // The one flag that is looked up on the display; those above hold for EGL in general.
    found.multisample = offersMultisampling(display);
}

bool DaRIRWin32RenderContext::_chooseConfig(const GlDisplay& display, const char* function) {
    std::optional<GlBufferRequest> request =
        JtGlBufferRequest::fromBits(bufferConfig(), bufferTypes());
    if (!request) {
        JtErrorState::throwStdError(onScreenClass, "_createSuitableWglPixFmt", samplesCondition, 5);
        return false;
    }
    // The variable only has to exist: even an empty value turns ES on. Nothing here turns it off
    // again, so a mode set by setOpenGLESMode(true) survives without the variable.
    if (std::getenv("JT_OPENGL_ES"))
        _bOpenGLES = true;
    if (_bOpenGLES)
        request->api = GlApi::OpenGlEs;
    // The chooser raises GlError when nothing fits, and then _config keeps its former value
    // because the assignment is never reached.
    try {
        _config = GlConfigChooser::choose(display, *request);
        return true;
    } catch (const GlError&) {
    }
    // As a display without the samples asked for: the configuration then has none.
    if (request->samples > 0) {
        // A request for 8 samples that fails is tried once more with 0, not with 4 or 2. In bind,
        // _noteConfig then writes the buffers really obtained into the context's bits.
        request->samples = 0;
        try {
            _config = GlConfigChooser::choose(display, *request);
            return true;
        } catch (const GlError&) {
        }
    }
    JtErrorState::throwStdError(onScreenClass, function, "_iPixelFormat > 0", 5);
    return false;
}

bool DaRIRWin32RenderContext::_createGLRC(const char* function) {
    GlContextRequest request;
    if (_bOpenGLES) {
        // The variable is null when ES was chosen through setOpenGLESMode; the empty text then
        // stands in for it and asks for version 3.0.
        const char* es = std::getenv("JT_OPENGL_ES");
        const auto [major, minor] = openGLESVersion(es ? es : "");
        request = {major, minor, GlProfile::Es, false};
    }
    const GlContext* share = nullptr;
    JtRenderContext* master = Jt::GAPIObjMgr::instance().pipeMaster(pipeID());
    // The type test must precede the cast, since the master of a pipe may be another kind of
    // render context. Sharing is tried only with a master that already has its OpenGL context, on
    // the same display and with the same choice between OpenGL and OpenGL ES.
    if (master && master != this && master->type()->isA(classType())) {
        auto* glMaster = static_cast<DaRIRWin32RenderContext*>(master);
        if (glMaster->_pGLRC && glMaster->_config &&
            glMaster->_config->display == _config->display && glMaster->_bOpenGLES == _bOpenGLES)
            share = glMaster->_pGLRC.get();
    }
    try {
        _pGLRC = std::make_unique<GlContext>(*_config, request, share);
        return true;
    } catch (const GlError&) {
    }
    // A context that cannot share keeps its objects to itself.
    if (share) {
        try {
            _pGLRC = std::make_unique<GlContext>(*_config, request, nullptr);
            return true;
        } catch (const GlError&) {
        }
    }
    JtErrorState::throwStdError(onScreenClass, function, "_hGLRC != 0", 5);
    return false;
}

// A pbuffer is noted as not double buffered whatever the bits ask: with the double bit set, a
// window passes {true, false} and a pbuffer {false, true}.
void DaRIRWin32RenderContext::_noteConfig(bool pbuffer) {
    const bool doubleBuffered = !pbuffer && (bufferConfig() & JT_BUFFER_CONFIG_DOUBLE) != 0;
    const JtGlBufferRequest::NotedBits noted =
        JtGlBufferRequest::noteConfig(_config->buffers, {doubleBuffered, pbuffer}, bufferTypes());
    setBufferConfig(noted.bufferConfig);
    setBufferTypes(noted.bufferTypes);
}

void DaRIRWin32RenderContext::_setSurface(GlSurface&& surface) {
    _pSurface = std::make_unique<GlSurface>(std::move(surface));
}

// An exception while letting go of the context is swallowed, so that both objects are still freed.
// The context is made not current first, then destroyed before the surface it drew to.
void DaRIRWin32RenderContext::_releaseGL() {
    try {
        deactivateContext();
    } catch (...) {
    }
    _pGLRC.reset();
    _pSurface.reset();
}

bool DaRIRWin32RenderContext::activateContext() {
    if (!_pGLRC) {
        JtErrorState::throwStdError(onScreenClass, "activateContext", "_hGLRC", 5);
        return false;
    }
    if (!_pSurface) {
        JtErrorState::throwStdError(onScreenClass, "activateContext", "_hDC", 5);
        return false;
    }
    // A context that is already current is not made current again, but the configuring below still
    // runs. A refusal by EGL is answered with false and no report.
    if (!isContextActive()) {
        try {
            _pGLRC->makeCurrent(*_pSurface);
        } catch (const GlError&) {
            return false;
        }
    }
    if (_bConfiguring)
        return true;
    // While this is set, a nested activation returns true just above. Done clears it on every way
    // out, also when a report raises; left set, later activations would skip configuring.
    _bConfiguring = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{_bConfiguring};
    try {
        // The handlers go from the specific to the general: bad_alloc derives from std::exception,
        // so in the other order it would be reported with code 5 instead of 31. A StdException
        // passes on its own condition and code.
        _configureCtx();
    } catch (const Jt::StdException& e) {
        JtErrorState::throwStdError(onScreenClass, "activateContext", e.condition().c_str(),
                                    e.code());
        return false;
    } catch (const std::bad_alloc&) {
        JtErrorState::throwStdError(onScreenClass, "activateContext", "Caught std::bad_alloc", 31);
        return false;
    } catch (const std::exception&) {
        JtErrorState::throwStdError(onScreenClass, "activateContext",
                                    "Caught unknown std::exception", 5);
        return false;
    } catch (...) {
        JtErrorState::throwStdError(onScreenClass, "activateContext", "Caught unknown exception",
                                    5);
        return false;
    }
    return true;
}

// Releases only this context. When another one is current the call changes nothing and still
// succeeds.
bool DaRIRWin32RenderContext::deactivateContext() {
    if (!isContextActive())
        return true;
    _pGLRC->release();
    return true;
}

bool DaRIRWin32RenderContext::isContextActive() const {
    return _pGLRC && _pGLRC->isCurrent();
}

bool DaRIRWin32RenderContext::swapBuffers() {
    return swapBuffers(JT_BUFFER_COLOR);
}

// Without a surface, or when the context is not current, nothing happens and the answer is true,
// even for planes that would be refused below. Otherwise any bit besides colour is an error with
// code 1.
bool DaRIRWin32RenderContext::swapBuffers(std::uint32_t bufferPlanes) {
    if (!_pSurface || !isContextActive())
        return true;
    if ((bufferPlanes & ~std::uint32_t{JT_BUFFER_COLOR}) != 0) {
        JtErrorState::throwStdError(onScreenClass, "swapBuffers",
                                    "(uBufferPlanes & ~JT_BUFFER_COLOR) == 0", 1);
        return false;
    }
    // A single buffer has nothing to swap, so glFinish waits until the drawing is complete
    // instead.
    if (bufferConfig() & JT_BUFFER_CONFIG_DOUBLE)
        _pSurface->swap();
    else
        GAPIPtrs().glFinish();
    return true;
}

bool DaRIRWin32RenderContext::queryMultisampleSupport(std::uint32_t bufferTypes,
                                                      std::uint32_t bufferConfig,
                                                      std::vector<int>& sampleCounts) {
    sampleCounts.clear();
    // An unbound context has no X display to ask and uses the headless one.
    const GlDisplay display =
        _hWnd.isNull() ? GlDisplay::headless() : GlDisplay::x11(_hWnd.xDisplay);
    _ensureWGLExtensions(display);
    // Without a window the counts are those of off-screen buffers.
    if (_hWnd.isNull())
        bufferTypes |= JT_BUFFER_PBUFFER;
    // Each count replaces the sample bits of the caller's configuration by the count shifted left
    // by 8: 4 samples become 0x400 and 16 become 0x1000. numCurrentMultisamples shifts back the
    // same way.
    for (const int samples : {2, 4, 8, 16}) {
        const std::uint32_t config =
            (bufferConfig & ~std::uint32_t{JT_BUFFER_CONFIG_SAMPLES_MASK}) |
            (static_cast<std::uint32_t>(samples) << 8);
        std::optional<GlBufferRequest> request =
            JtGlBufferRequest::fromBits(config, bufferTypes | JT_BUFFER_MULTISAMPLE);
        try {
            // Only an exact match is listed. If a request for 2 were met by a configuration with 4
            // samples, 2 would be left out, and 4 is listed by its own turn alone.
            if (request && GlConfigChooser::choose(display, *request).buffers.samples == samples)
                sampleCounts.push_back(samples);
        } catch (const GlError&) {
        }
    }
    return true;
}

// The current surface is asked directly; at other times the answer is the count in the buffer
// bits, so 0x800 gives 8.
std::uint32_t DaRIRWin32RenderContext::numCurrentMultisamples() const {
    if (isContextActive())
        return static_cast<std::uint32_t>(GlSurface::currentSamples());
    return (bufferConfig() & JT_BUFFER_CONFIG_SAMPLES_MASK) >> 8;
}

JtRef<JtRenderContext>
DaRIRWin32RenderContext::_createProtoOffscreenRC(std::uint32_t width, std::uint32_t height) const {
    // The prototype keeps the sample and other bits but trades the double bit for the single one,
    // as it draws to a pbuffer.
    const std::uint32_t config =
        (bufferConfig() & ~std::uint32_t{JT_BUFFER_CONFIG_DOUBLE}) | JT_BUFFER_CONFIG_SINGLE;
    JtRef<JtOSOGLRenderContext> prototype(
        new JtOSOGLRenderContext(config, bufferTypes() | JT_BUFFER_PBUFFER, 0));
    // Must come before bind, which needs to know the API when it makes the context.
    prototype->setOpenGLESMode(_bOpenGLES);
    const auto w = static_cast<int>(width);
    const auto h = static_cast<int>(height);
    const bool bound = _hWnd.isNull() ? prototype->bind(w, h) : prototype->bind(_hWnd, w, h);
    if (!bound || !prototype->OGLContext() || !_pGLRC)
        return nullptr;
    // The versions and profiles compared are those requested at creation. A prototype that differs
    // in any of the three is dropped and the caller gets null.
    const GlContextRequest& ours = _pGLRC->request();
    const GlContextRequest& its = prototype->OGLContext()->request();
    if (ours.major != its.major || ours.minor != its.minor || ours.profile != its.profile)
        return nullptr;
    return JtRef<JtRenderContext>(prototype.get());
}

JtString DaRIRWin32RenderContext::dispName() {
    // The name is filled in only when asked for, once a window is bound and only while it is
    // empty; a name set earlier stays.
    if (!_hWnd.isNull() && DaRIRRenderContext::dispName().isEmpty())
        setDispName("Windows");
    return DaRIRRenderContext::dispName();
}

// The base's part runs first, while the context and surface still exist; _releaseGL then destroys
// them.
void DaRIRWin32RenderContext::_unbindImpl() {
    DaRIRRenderContext::_unbindImpl();
    _releaseGL();
    _hWnd = {};
}

// Raises instead of reporting. When activateContext started the configuring, its handler turns
// this into a report with the same condition and code.
void DaRIRWin32RenderContext::_configureCtxImpl() {
    if (!isContextActive())
        throw Jt::makeStdException("void __cdecl DaRIRWin32RenderContext::_configureCtxImpl(void)",
                                   "isContextActive()", 5);
    const WindowSystemExtensions& found = extensions();
    // The flags are copied into this context's own extension table before the base configures, so
    // they are already in place for it. renderTexture, createCtxGLES and ctxFlushControl have no
    // entry here.
    const std::pair<Jt::OpenGLExtTag, bool> tags[] = {
        {Jt::OGLEXT_WGL_EXTENSIONS_STRING, found.extensionsString},
        {Jt::OGLEXT_WGL_ARB_PIXEL_FORMAT, found.pixelFormat},
        {Jt::OGLEXT_WGL_MULTISAMPLE, found.multisample},
        {Jt::OGLEXT_WGL_ARB_PBUFFER, found.pbuffer},
        {Jt::OGLEXT_WGL_NV_SWAP_GROUP, found.nvSwapGroup},
        {Jt::OGLEXT_WGL_I3D_GENLOCK, found.i3dGenlock},
        {Jt::OGLEXT_WGL_ARB_CREATE_CONTEXT, found.createCtx},
        {Jt::OGLEXT_WGL_ARB_CREATE_CONTEXT_PROFILE, found.createCtxProf},
        {Jt::OGLEXT_WGL_NV_GPU_AFFINITY, found.nvGpuAffinity},
        {Jt::OGLEXT_WGL_AMD_GPU_ASSOCIATION, found.amdGpuAssociation},
    };
    for (const auto& [tag, present] : tags)
        setGAPIExtension(tag, present);
    DaRIRRenderContext::_configureCtxImpl();
}
