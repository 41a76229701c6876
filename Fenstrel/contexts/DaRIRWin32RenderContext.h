// The on-screen render context: binds the OpenGL render context to a window through EGL, makes
// it current, presents its frames and shares its objects with the master context of its pipe.
// The off-screen context derives from it and reuses its configuration choice and activation.
#pragma once

#include "Fenstrel/FenstrelExport.h"
#include "Fenstrel/contexts/JtNativeWindow.h"
#include "Glavern/context/DaRIRRenderContext.h"
#include "platform/gl/GlConfig.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class GlContext;
class GlDisplay;
class GlSurface;

class FENSTREL_API DaRIRWin32RenderContext : public DaRIRRenderContext {
public:
    // What the window system offers, found by the first binding of the process and kept for
    // every later context. EGL chooses configurations by attributes, has pbuffers and makes
    // contexts of a version and profile (ES among them) in its core; it has no swap groups,
    // genlock, render-to-texture pbuffers or GPU affinity.
    struct WindowSystemExtensions {
        bool queried = false;
        bool extensionsString = false; // tag 3
        bool multisample = false;      // tag 5
        bool pixelFormat = false;      // tag 4
        bool pbuffer = false;          // tag 6
        bool nvSwapGroup = false;      // tag 7
        bool i3dGenlock = false;       // tag 8
        bool renderTexture = false;
        bool nvGpuAffinity = false; // tag 14
        bool createCtx = false;     // tag 10
        bool createCtxProf = false; // tag 11
        bool createCtxGLES = false;
        bool ctxFlushControl = false;
        bool amdGpuAssociation = false; // tag 15
    };
    static WindowSystemExtensions& extensions();

    static const JtType* classType();
    static const JtTypeId& classTypeID() { return classType()->id(); }
    const JtType* type() const override { return classType(); }
    static void constructType();
    static void destructType();
    // Null: render contexts come only from their constructors.
    static JtRef<JtBase> createInstance();

    // The OpenGL ES version that the text of "JT_OPENGL_ES" asks for: "major.minor", 3.0 for
    // what cannot be read, at least 2.0.
    static std::pair<int, int> openGLESVersion(const char* text);

    DaRIRWin32RenderContext(std::uint32_t bufferConfig, std::uint32_t bufferTypes,
                            std::int32_t pipe);

    // Binds to a window: chooses an EGL configuration for the buffers, creates the OpenGL
    // context and configures it. Afterwards the context is not current.
    virtual bool bind(const JtNativeWindow& window);
    bool isMultisampleCapable() const { return extensions().multisample; }
    // The sample counts of 2, 4, 8 and 16 that the display of the bound window (or, unbound,
    // the headless display) has configurations for with these buffers, ascending.
    bool queryMultisampleSupport(std::uint32_t bufferTypes, std::uint32_t bufferConfig,
                                 std::vector<int>& sampleCounts);
    void setOpenGLESMode(bool es) { _bOpenGLES = es; }
    bool isOpenGLES() const { return _bOpenGLES; }

    const GlContext* OGLContext() const { return _pGLRC.get(); }
    const GlSurface* surface() const;
    const JtNativeWindow& hWnd() const { return _hWnd; }

    bool activateContext() override;
    bool deactivateContext() override;
    bool isContextActive() const override;
    // The colour planes only; a stereo request never gets a configuration, so a left-eye frame
    // is never held back.
    virtual bool swapBuffers(std::uint32_t bufferPlanes);
    bool swapBuffers() override;
    std::uint32_t numCurrentMultisamples() const override;

    JtRef<JtRenderContext> _createProtoOffscreenRC(std::uint32_t width,
                                                   std::uint32_t height) const override;

    // Text font: the 256 glyph lists of the system font nearest to the face (an empty name
    // asks for "Consolas"), size pixels high, built for this context while it is current. The
    // lists are allocated once and rebuilt by every later call.
    bool setFont(const JtString& face, std::uint32_t size, bool bold, bool italic) override;

protected:
    // A binding registers the context with the graphics object manager while it works and
    // withdraws the registration unless it succeeded, also when a report leaves it.
    class BindingRegistration {
    public:
        explicit BindingRegistration(DaRIRWin32RenderContext& context);
        BindingRegistration(const BindingRegistration&) = delete;
        BindingRegistration& operator=(const BindingRegistration&) = delete;
        ~BindingRegistration();
        void keep() { kept_ = true; }

    private:
        DaRIRWin32RenderContext& context_;
        JtRef<DaRIRWin32RenderContext> hold_;
        bool kept_ = false;
    };

    ~DaRIRWin32RenderContext() override;

    JtString dispName() override;
    void _unbindImpl() override;
    void _configureCtxImpl() override;

    // Learns once per process what the window system offers, on the display of the first
    // window bound.
    void _ensureWGLExtensions(const GlDisplay& display);
    // Chooses the configuration for the buffers on the display, with fewer samples dropped to
    // none where the display offers no multisampling; reports and answers false when none.
    bool _chooseConfig(const GlDisplay& display, const char* function);
    // The OpenGL context of the chosen configuration, sharing with the pipe master's where it
    // can; reports and answers false when EGL makes none.
    bool _createGLRC(const char* function);
    void _noteConfig(bool pbuffer);
    void _setSurface(GlSurface&& surface);
    void _releaseGL();

    JtNativeWindow _hWnd;
    std::optional<GlConfig> _config;

private:
    bool _bOpenGLES = false;
    // Configuring activates the context again; that activation must not configure anew.
    bool _bConfiguring = false;
    std::unique_ptr<GlSurface> _pSurface;
    std::unique_ptr<GlContext> _pGLRC;
};
