// The OpenGL render context of the JT toolkit: every request of the toolkit's renderer ends in
// one of its operations. Abstract: the window-system classes derived from it bind it to a window
// or an off-screen surface and supply swapping, multisample count and making it current.
#pragma once

#include "Glavern/GlavernExport.h"
#include "platform/jt/JtGAPITypes.h"
#include "platform/jt/JtRenderContext.h"
#include "platform/jt/JtString.h"

#include <array>
#include <cstdint>

class GLAVERN_API DaRIRRenderContext : public JtRenderContext {
public:
    class SharedGroupGAPIData;
    struct LQZProgramRec;
    class GLSLShaderTblRec;
    class GLSLProgramTblRec;

    // Shader stages of a program record: vertex, fragment, geometry.
    static constexpr unsigned N = 3;

    static const JtType* classType();
    static const JtTypeId& classTypeID() { return classType()->id(); }
    const JtType* type() const override { return classType(); }
    // Fill the type record and register it with the factory; remove it again.
    static void constructType();
    static void destructType();
    // Null: the class is abstract; its window-system classes bring their own creators.
    static JtRef<JtBase> createInstance();

    // The process-wide switches that "JT_DISABLE_MDEI" and "JT_DISABLE_PRIMRESTART" set to
    // "True" turn off when a context is constructed; once off they stay off.
    static bool isMDEIAllowed();
    static bool isPrimRestartAllowed();

    // The buffer configuration and buffer types go to the toolkit base; the pipe number is the
    // window-system classes' and unused here.
    DaRIRRenderContext(std::uint32_t bufferConfig, std::uint32_t bufferTypes, std::int32_t pipe);

    // The group whose GL objects this context shares; not counted.
    SharedGroupGAPIData* sharedGAPIData() const { return _pSGD.get(); }
    bool setDispName(const JtString& name);
    bool isDirect() const { return _bDirect; }
    std::int32_t pipeID() const override { return _iPipeID; }
    std::int32_t maxTextureSize() const { return _iMaxTextureSize; }
    bool gapiExtension(Jt::OpenGLExtTag tag) const;

    // A master that is not an OpenGL render context counts as none. This context then shares
    // the master's group and lets go of its own.
    bool setPipeMaster(JtRenderContext* master) override;
    bool _isPipeMaster() const override;
    // A context of this class makes no prototype; the window-system classes do.
    JtRef<JtRenderContext> _createProtoOffscreenRC(std::uint32_t width,
                                                   std::uint32_t height) const override;
    void clearDefaultProtoOffScreen();

protected:
    // Copies the base; everything of this class starts fresh: a group of its own, no entry
    // points, no extension flags. The environment is not read again.
    DaRIRRenderContext(const DaRIRRenderContext& other);
    // Copies nothing.
    DaRIRRenderContext& operator=(const DaRIRRenderContext&) { return *this; }
    // Unbinds with this class's _unbindImpl; a derived class that releases its own surface in
    // _unbindImpl unbinds in its own destructor, which runs first.
    ~DaRIRRenderContext() override;

    virtual JtString dispName() { return _sDispName; }
    // Raises for a tag at or past OGLEXT_LAST_EXT.
    void setGAPIExtension(Jt::OpenGLExtTag tag, bool present);
    // Once: the pipe of the display name, and that pipe's master. A second call is refused.
    virtual bool _updatePipeID();

    void _unbindImpl() override;
    // Raises unless the context is current on entry and again at the end.
    void _configureCtxImpl() override;

private:
    void initialiseFresh();

    JtRef<SharedGroupGAPIData> _pSGD;
    std::int32_t _iPipeID = -1;
    JtRenderContext* _pPipeMaster = nullptr;
    std::int32_t _iMaxTextureSize = 2048;
    bool _bDirect = true;
    JtString _sDispName;
    std::array<unsigned char, Jt::OGLEXT_LAST_EXT> _abGAPIExtension{};
    JtRef<JtRenderContext> _pDefaultProtoOffScreen;
};
