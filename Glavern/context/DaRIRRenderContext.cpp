/*
 * Sets up, configures and tears down the OpenGL render context and keeps its type record
 * registered with the toolkit's factory. Construction only prepares members and reads two
 * process-wide switches. Configuration needs a current context: it loads entry points and driver
 * limits, sends the baseline state and may create an off-screen prototype. Unbinding releases GL
 * resources and takes the context out of the object manager, and the destructor runs it after
 * letting go of the quad and cap storage.
 */
#include "Glavern/context/DaRIRRenderContext.h"

#include "Glavern/context/SharedGroupGAPIData.h"
#include "platform/environment/Environment.h"
#include "platform/jt/JtFactory.h"
#include "platform/jt/JtGAPIObjMgr.h"
#include "platform/jt/JtGeomState.h"
#include "platform/jt/JtPlatform.h"
#include "platform/jt/JtStdException.h"

#include <atomic>

namespace {

// Constructed on first call, so it does not depend on the order in which static objects of
// different source files are initialised.
JtType& typeRecord() {
    static JtType s_jtType("DaRIRRenderContext");
    return s_jtType;
}

constexpr JtTypeId typeId = JtTypeId::fromGuid(0x10DD109Du, 0x2AC8, 0x11D1,
                                               {0x9B, 0x6B, 0x00, 0x80, 0xC7, 0xBB, 0x59, 0x97});

// Written only to switch off, so every writer writes the same value.
std::atomic<bool> mdeiAllowed{true};
std::atomic<bool> primRestartAllowed{true};

// Only the exact text switches off: "true", "1" or "True " leave the switch on.
void switchOffWhenTrue(const char* variable, std::atomic<bool>& allowed) {
    if (Environment::value(variable) == "True")
        allowed.store(false, std::memory_order_relaxed);
}

constexpr const char* configureFunction =
    "void __cdecl DaRIRRenderContext::_configureCtxImpl(void)";

} // namespace

// The address stays the same throughout, but the record carries its id and parent type only
// between constructType and destructType.
const JtType* DaRIRRenderContext::classType() {
    return &typeRecord();
}

// The record is defined before the factory receives it; destructType goes the opposite way, so the
// factory does not hold an undefined record.
void DaRIRRenderContext::constructType() {
    typeRecord().define(typeId, JtRenderContext::classType(), sizeof(DaRIRRenderContext),
                        createInstance);
    JtFactory::addType(&typeRecord());
}

void DaRIRRenderContext::destructType() {
    JtFactory::removeType(&typeRecord());
    typeRecord().undefine();
}

JtRef<JtBase> DaRIRRenderContext::createInstance() {
    return nullptr;
}

// Relaxed order is enough because the flag stands alone: no other data is published through it.
bool DaRIRRenderContext::isMDEIAllowed() {
    return mdeiAllowed.load(std::memory_order_relaxed);
}

bool DaRIRRenderContext::isPrimRestartAllowed() {
    return primRestartAllowed.load(std::memory_order_relaxed);
}

DaRIRRenderContext::DaRIRRenderContext(std::uint32_t bufferConfig, std::uint32_t bufferTypes,
                                       std::int32_t)
    : JtRenderContext(bufferConfig, bufferTypes) {
    initialiseFresh();
    switchOffWhenTrue("JT_DISABLE_PRIMRESTART", primRestartAllowed);
    switchOffWhenTrue("JT_DISABLE_MDEI", mdeiAllowed);
}

DaRIRRenderContext::DaRIRRenderContext(const DaRIRRenderContext& other) : JtRenderContext(other) {
    initialiseFresh();
}

// Shared by both constructors, so a copy starts without the source's entry points, group or pipe
// master.
void DaRIRRenderContext::initialiseFresh() {
    GAPIPtrs() = Jt::OGLFcnPtrs();
    setClearBufferAction(s_defaultCBAction, nullptr);
    setDrawBackgroundAction(s_defaultDBGAction, nullptr);
    _recordDefaultActions();
    _pSGD = JtRef<SharedGroupGAPIData>(new SharedGroupGAPIData);
    // A context is its own master at first. The pointer is not counted, so pointing at itself does
    // not keep the context alive.
    _pPipeMaster = this;
}

DaRIRRenderContext::~DaRIRRenderContext() {
    // The window-system part is gone: its activateContext can no longer be called, so a context
    // destroyed while bound leaves its GL objects to its GL context.
    _bDestroying = true;
    releaseQuadStorage();
    releaseCapStorage();
    unbind();
    // Handle 0 means there is no background shader to give back.
    if (_hBGShader != 0)
        Jt::GAPIObjMgr::instance().unrefLQZShaderObjHdl(_hBGShader);
}

bool DaRIRRenderContext::setDispName(const JtString& name) {
    _sDispName = name;
    return true;
}

// A tag out of range is answered with false here, while setGAPIExtension raises for it.
bool DaRIRRenderContext::gapiExtension(Jt::OpenGLExtTag tag) const {
    return tag < Jt::OGLEXT_LAST_EXT && _abGAPIExtension[tag] != 0;
}

void DaRIRRenderContext::setGAPIExtension(Jt::OpenGLExtTag tag, bool present) {
    if (tag >= Jt::OGLEXT_LAST_EXT)
        throw Jt::makeStdException(
            "void __cdecl DaRIRRenderContext::setGAPIExtension(enum Jt::OpenGLExtTag,bool)",
            "JtSize(eExtTag) < JtSize(OGLEXT_LAST_EXT)", 1);
    _abGAPIExtension[tag] = present;
}

// Drops this context's reference; the next configuration asks for a new prototype if one is still
// wanted.
void DaRIRRenderContext::clearDefaultProtoOffScreen() {
    _pDefaultProtoOffScreen = nullptr;
}

// Font lists and GL resources go first, while the context is still registered with the object
// manager and still has its pipe master.
void DaRIRRenderContext::_unbindImpl() {
    releaseFontLists();
    _releaseGLResources();
    _pDefaultProtoOffScreen = nullptr;
    Jt::GAPIObjMgr::instance().removeRenderContext(this);
    _pPipeMaster = nullptr;
}

void DaRIRRenderContext::_configureCtxImpl() {
    if (!isContextActive())
        throw Jt::makeStdException(configureFunction, "isContextActive()", 5);
    // Must precede _configureState, whose GL calls go through the tables filled here.
    _configureExtensions();
    _configureState();
    // Until the window system sets one, the viewport is the whole drawable, as GL's own is.
    if (viewport()[2] <= 0 || viewport()[3] <= 0)
        adoptDrawableViewport();
    ensureRenderFlag();
    if (const auto option = JtPlatform::renderOption())
        setRenderOpt(option->option, option->value);
    // A prototype already held is kept. If creation yields null, as it does in this class itself,
    // the next configuration tries again.
    if (wantsProtoOffscreen() && !_pDefaultProtoOffScreen)
        _pDefaultProtoOffScreen = _createProtoOffscreenRC(4, 4);
    // Making the prototype may have made its own context current.
    if (!activateContext())
        throw Jt::makeStdException(configureFunction, "activateContext()", 5);
}

bool DaRIRRenderContext::_configureExtensions() {
    // Receives the version tag recorded before this call; the driver's own tag replaces it only
    // below.
    configure(gapiInfo().versionTag, _abGAPIExtension.data());
    const Jt::OGLContextLimits limits = contextLimits();
    GAPIInfo& info = _gapiInfo();
    info.versionTag = limits.versionTag;
    info.vendor = JtString(limits.vendor.c_str());
    info.renderer = JtString(limits.renderer.c_str());
    info.extensions = JtString(limits.extensions.c_str());
    info.glslVersion = limits.glslVersion;
    info.maxLights = limits.maxLights;
    _iMaxTextureSize = limits.maxTextureSize;
    info.maxClipPlanes = static_cast<std::uint16_t>(limits.maxClipPlanes);
    info.fixedFunctionTextureUnits = limits.fixedFunctionTextureUnits;
    info.textureCoordSets = limits.textureCoordSets;
    info.textureUnits = limits.textureUnits;
    // Without a reported value the previous texImageUnits stays as it was.
    if (limits.textureImageUnits)
        info.texImageUnits = *limits.textureImageUnits;
    return true;
}

bool DaRIRRenderContext::_configureState() {
    setLightingEnable(true);
    // With 0, GL computes specular highlights as if the viewer were infinitely far along the z
    // axis; with 1, from the eye's position. Only eye type 2 selects 0.
    glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, eyeType() == 2 ? 0 : 1);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambientLightColor().data());
    setDepthFunc(JtDepthFunc{3});
    setDepthEnable(true);
    // Only selects which material colours would follow the current colour; it has no effect until
    // GL_COLOR_MATERIAL is enabled.
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    initializeLQZGAPIState();
    return true;
}
