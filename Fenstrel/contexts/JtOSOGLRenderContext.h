// The off-screen render context: draws into an EGL pbuffer of a given size instead of a
// window, and serves the on-screen contexts as their prototype off-screen context. It cannot
// be bound to a window for display.
#pragma once

#include "Fenstrel/contexts/DaRIRWin32RenderContext.h"
#include "Fenstrel/contexts/JtSoftAccumBuffer.h"

class FENSTREL_API JtOSOGLRenderContext : public DaRIRWin32RenderContext {
public:
    static const JtType* classType();
    static const JtTypeId& classTypeID() { return classType()->id(); }
    const JtType* type() const override { return classType(); }
    static void constructType();
    static void destructType();
    static JtRef<JtBase> createInstance();

    // Whether the first pbuffer of the process has read "JT_PBUFFER_DISABLE".
    static bool isTestForPbuffer();

    // Always single-buffered and drawing into a pbuffer.
    JtOSOGLRenderContext(std::uint32_t bufferConfig, std::uint32_t bufferTypes, std::int32_t pipe);

    // A buffer of width × height on the display of the window, which may go as soon as the
    // call returns. Afterwards the context is current and configured.
    bool bind(const JtNativeWindow& window, int width, int height);
    // The same on the headless display, without any window system.
    bool bind(int width, int height);

    bool isPBuffer() const { return surface() != nullptr; }

    bool setPipeMaster(JtRenderContext* master) override;
    // "Windows" for a buffer on a window's display, "Headless" on the headless one.
    JtString dispName() override;

    // Frame-buffer object and software accumulation buffer.
    // On a bound, current context: a frame-buffer object of width × height with colour and
    // depth (or depth and stencil) render buffers becomes the default frame buffer, so that a
    // context on a 1 × 1 buffer renders at any size. Wrong arguments raise Jt::StdException; a
    // context that cannot make the object keeps working without one.
    void createOffScreenFBO(std::uint32_t width, std::uint32_t height, std::uint32_t bufferConfig,
                            std::uint32_t bufferTypes);
    // The handle of the frame-buffer object with one more holder, who lets go of it through the
    // graphics object manager; 0 when there is none.
    std::uint32_t offScreenFBO() const;
    std::uint32_t offScreenColorRBO() const { return _hOSColorRBO; }
    std::uint32_t offScreenDepthRBO() const { return _hOSDepthRBO; }
    // Through GL where the drawable has an accumulation buffer, otherwise through the software
    // buffer, which EGL drawables always need.
    bool accum(JtAccBuffOp op, std::uint32_t buffers, float value) override;
    bool usesGLAccum() const { return _bUseGLAccum; }
    const JtSoftAccumBuffer& softAccumBuffer() const { return _vAccumBuf; }

protected:
    ~JtOSOGLRenderContext() override;

    bool _updatePipeID() override;
    bool _createPbufferRC(const GlDisplay& display, int width, int height);

private:
    // Only the sized bindings make an off-screen buffer.
    bool bind(const JtNativeWindow& window) override;
    bool bindOffScreen(const GlDisplay& display, int width, int height);

    // Frame-buffer object and software accumulation buffer.
    void _releaseOffScreenFBO();
    bool _writeAccumPixels(std::uint32_t buffers);

    bool _bUseGLAccum = true;
    JtSoftAccumBuffer _vAccumBuf;
    // The frame read into or written from the software buffer: four bytes a pixel.
    std::vector<std::uint8_t> _vAccumPixels;
    std::uint32_t _hOSFBO = 0;
    std::uint32_t _hOSColorRBO = 0;
    std::uint32_t _hOSDepthRBO = 0;
};
