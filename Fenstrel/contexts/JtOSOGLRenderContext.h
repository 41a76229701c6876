// The off-screen render context: draws into an EGL pbuffer of a given size instead of a
// window, and serves the on-screen contexts as their prototype off-screen context. It cannot
// be bound to a window for display.
#pragma once

#include "Fenstrel/contexts/DaRIRWin32RenderContext.h"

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

protected:
    ~JtOSOGLRenderContext() override;

    bool _updatePipeID() override;
    bool _createPbufferRC(const GlDisplay& display, int width, int height);

private:
    // Only the sized bindings make an off-screen buffer.
    bool bind(const JtNativeWindow& window) override;
    bool bindOffScreen(const GlDisplay& display, int width, int height);
};
