// The toolkit's render context: what the renderer asks of a graphics interface, and the state
// that every implementation shares. The OpenGL implementation derives from it, and the
// window-system classes below that one bind a context to a window or an off-screen surface.
#pragma once

#include "platform/jt/JtBase.h"
#include "platform/jt/JtExport.h"

#include <array>
#include <cstdint>

class JT_API JtRenderContext : public JtBase {
    JT_DECLARE_TYPE

public:
    using Color = std::array<float, 4>;
    // The replaceable ways to clear the frame and to draw the background; both answer whether
    // they succeeded.
    using ClearBufferAction = bool (*)(JtRenderContext& context, std::uint32_t bufferBits,
                                       void* userData);
    using DrawBackgroundAction = bool (*)(JtRenderContext& context, void* userData);

    // The buffer configuration (single or double buffering, stereo, samples) and the buffers
    // wanted, as the toolkit's bit words.
    JtRenderContext(std::uint32_t bufferConfig, std::uint32_t bufferTypes);

    // Null: a render context is tied to its window or surface, so only its constructors make one.
    JtRef<JtBase> _virtualClone() const override;

    std::uint32_t bufferConfig() const { return bufferConfig_; }
    std::uint32_t bufferTypes() const { return bufferTypes_; }

    // Ends the binding that _registerGOM began: _unbindImpl once; unbinding an unbound context
    // does nothing.
    void unbind();
    bool isBound() const { return bound_; }
    // Configures the context once its GL context is current: _configureCtxImpl on the first
    // call after binding; a call that raised leaves the context unconfigured.
    void _configureCtx();
    bool isConfigured() const { return configured_; }

    // A null action puts back the default one (and its user data).
    bool setClearBufferAction(ClearBufferAction action, void* userData);
    bool setDrawBackgroundAction(DrawBackgroundAction action, void* userData);
    ClearBufferAction clearBufferAction() const { return clearAction_; }
    DrawBackgroundAction drawBackgroundAction() const { return backgroundAction_; }
    // Run the actions; without one the failure is reported through the error state.
    virtual bool clearBuffers(std::uint32_t bufferBits);
    virtual bool drawBackground();

    // The flag that the context is ready to render with; set at configuration.
    void ensureRenderFlag() { renderFlag_ = true; }
    bool renderFlag() const { return renderFlag_; }

    // The application's render options by number, 0 when never set.
    bool setRenderOpt(std::uint8_t option, std::int32_t value);
    std::int32_t renderOpt(std::uint8_t option) const { return renderOpts_[option]; }

    const Color& ambientLightColor() const { return ambientLight_; }
    virtual bool setAmbientLightColor(const Color& color);
    const Color& backgroundColor() const { return background_; }
    // A new background colour must be sent to the graphics interface again.
    virtual bool setBackgroundColor(const Color& color);
    bool clearColorSent() const { return clearColorSent_; }
    void markClearColorSent() { clearColorSent_ = true; }
    // The graphics interface's state may have changed behind the context's back: what the
    // context sent before is sent again.
    virtual void forgetGAPIState();

    // Whether configuring makes a small prototype off-screen context (the on-screen classes
    // ask for it).
    bool wantsProtoOffscreen() const { return wantsProtoOffscreen_; }

    virtual bool swapBuffers() = 0;
    virtual std::uint32_t numCurrentMultisamples() const = 0;
    virtual bool activateContext() = 0;
    virtual bool deactivateContext() = 0;
    virtual bool isContextActive() const = 0;

    // The pipe of the graphics object manager and its master, whose shared objects this
    // context uses.
    virtual std::int32_t pipeID() const = 0;
    virtual bool setPipeMaster(JtRenderContext* master) = 0;
    virtual bool _isPipeMaster() const = 0;
    virtual JtRef<JtRenderContext> _createProtoOffscreenRC(std::uint32_t width,
                                                           std::uint32_t height) const = 0;

protected:
    // A copy starts unbound and unconfigured, with the original's settings.
    JtRenderContext(const JtRenderContext& other);
    // Only withdraws a context left bound from the manager: in a base's destructor the virtual
    // _unbindImpl reaches that base's alone, so a derived class that releases anything in its
    // _unbindImpl calls unbind() in its own destructor.
    ~JtRenderContext() override;

    void setBufferConfig(std::uint32_t bits) { bufferConfig_ = bits; }
    void setBufferTypes(std::uint32_t bits) { bufferTypes_ = bits; }
    void setWantsProtoOffscreen(bool wants) { wantsProtoOffscreen_ = wants; }
    // The actions installed now become the defaults that a null action puts back.
    void _recordDefaultActions();

    // Binding registers the context with the graphics object manager; a failed binding
    // withdraws it (false) without unbinding.
    void _registerGOM(bool registering);

    virtual void _unbindImpl() = 0;
    virtual void _configureCtxImpl() = 0;

private:
    std::uint32_t bufferConfig_;
    std::uint32_t bufferTypes_;
    bool bound_ = false;
    bool configured_ = false;
    bool renderFlag_ = false;
    bool wantsProtoOffscreen_ = false;
    bool clearColorSent_ = false;
    ClearBufferAction clearAction_ = nullptr;
    void* clearData_ = nullptr;
    DrawBackgroundAction backgroundAction_ = nullptr;
    void* backgroundData_ = nullptr;
    ClearBufferAction defaultClearAction_ = nullptr;
    DrawBackgroundAction defaultBackgroundAction_ = nullptr;
    Color ambientLight_{0.2f, 0.2f, 0.2f, 1.0f};
    Color background_{0.0f, 0.0f, 0.0f, 1.0f};
    std::array<std::int32_t, 256> renderOpts_{};
};
