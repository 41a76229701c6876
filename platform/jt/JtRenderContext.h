// The toolkit's render context: what the renderer asks of a graphics interface, and the state
// that every implementation shares. The OpenGL implementation derives from it, and the
// window-system classes below that one bind a context to a window or an off-screen surface.
#pragma once

#include "platform/jt/JtAttribute.h"
#include "platform/jt/JtBase.h"
#include "platform/jt/JtBitField.h"
#include "platform/jt/JtExport.h"
#include "platform/jt/JtFixedVec.h"
#include "platform/jt/JtGAPITypes.h"
#include "platform/jt/JtRenderEnums.h"
#include "platform/jt/JtRenderState.h"
#include "platform/jt/JtSquareMatrix.h"
#include "platform/jt/JtString.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class JtTexImage;
class JtTopoMesh;
class JtVertexRecordPoolConstInternals;
struct JtTopoMeshConstPrimitives;

class JT_API JtRenderContext : public JtBase {
    JT_DECLARE_TYPE

public:
    using Color = std::array<float, 4>;
    using Viewport = std::array<std::int32_t, 4>; // x, y, width, height
    // How the eye looks at the scene; 2 is the viewer at infinity, whose lighting has no local
    // viewer.
    enum JtEyeType : std::int32_t {};

    // What configuration learns of the graphics interface under the context.
    struct GAPIInfo {
        Jt::GAPIVersionTag versionTag = Jt::GAPI_VER_UNDEFINED;
        JtString vendor;
        JtString renderer;
        JtString extensions;
        unsigned glslVersion = 0;
        std::int32_t maxLights = 8;
        std::uint16_t maxClipPlanes = 0;
        std::int32_t fixedFunctionTextureUnits = 1;
        std::int32_t textureCoordSets = 1;
        std::int32_t textureUnits = 1; // texture image units
        std::int32_t texImageUnits = 0;
    };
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
    // GL's clear colour was changed: the background colour is sent again before the next clear.
    void markClearColorUnsent() { clearColorSent_ = false; }
    // The graphics interface's state may have changed behind the context's back: what the
    // context sent before is sent again.
    virtual void forgetGAPIState();

    // The version tag asks configuration for a version (undefined: the driver's); afterwards it
    // is the version in use.
    const GAPIInfo& gapiInfo() const { return gapiInfo_; }
    void setGAPIVersionTag(Jt::GAPIVersionTag tag) { gapiInfo_.versionTag = tag; }

    JtEyeType eyeType() const { return eyeType_; }
    virtual bool setEyeType(JtEyeType eyeType);
    const Viewport& viewport() const { return viewport_; }
    virtual bool setViewport(const Viewport& viewport);
    std::uint32_t width() const { return width_; }
    std::uint32_t height() const { return height_; }
    virtual bool setSize(std::uint32_t width, std::uint32_t height);
    // World to eye, and eye to clip coordinates, as glLoadMatrixf takes them.
    const JtSquareMatrix<float, 4>& viewMatrix() const { return viewMatrix_; }
    virtual bool setViewMatrix(const JtSquareMatrix<float, 4>& matrix);
    const JtSquareMatrix<float, 4>& projectionMatrix() const { return projectionMatrix_; }
    virtual bool setProjectionMatrix(const JtSquareMatrix<float, 4>& matrix);
    // The model transform the renderer has applied through the context.
    const JtSquareMatrix<double, 4>& modelMatrix() const { return modelMatrix_; }
    bool pixelCoordsProjection() const { return pixelCoordsProjection_; }
    bool ndcProjection() const { return ndcProjection_; }
    // The framebuffer object drawn into, 0 for the window's own buffers.
    std::uint32_t boundFBO() const { return boundFBO_; }
    // Where binding framebuffer object 0 draws: 0 for the window's own buffers.
    enum JtFBOTarget : std::int32_t { JT_FBO_READ = 1, JT_FBO_DRAW = 2, JT_FBO_READ_DRAW = 3 };
    std::uint32_t defaultFBO() const { return defaultFBO_; }
    void setDefaultFBO(std::uint32_t handle) { defaultFBO_ = handle; }
    const JtRenderState& renderState() const { return renderState_; }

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

    // Textures bound to the texture units, the active shader and the buffer blocks filled here.
    static constexpr std::size_t cTexUnits = 16;
    // Records the binding; a unit at or past cTexUnits is not recorded.
    virtual void bindTexObj(std::uint32_t unit, std::uint32_t hTexObj, JtTexType type);
    virtual void bindImageTexture(std::uint32_t unit, std::uint32_t hTexObj, JtPixelFormat format,
                                  JtPixelDataType type, Jt::AccessMode access);
    // The texture image laid on what is drawn next through the unit, loaded, sampled and blended
    // as it asks; and no texture on the unit (0xFFFFFFFF: on any unit). A context that draws
    // nothing ignores both.
    virtual void applyTexImage(std::uint32_t /*unit*/, JtTexImage& /*texture*/) {}
    virtual void disableTexturing(std::uint32_t /*unit*/) {}
    // The texture of the handle goes; here only its bindings are forgotten.
    virtual void deleteTexObj(std::uint32_t hTexObj) { _forgetTexObj(hTexObj); }
    // The texture handle on the unit, 0 for none.
    std::uint32_t boundTexObj(std::uint32_t unit) const {
        return unit < cTexUnits ? boundTexObjs_[unit] : 0;
    }
    std::uint32_t boundImageTexture(std::uint32_t unit) const {
        return unit < cTexUnits ? boundImageTextures_[unit] : 0;
    }
    std::uint32_t activeShader() const { return _uActShader; }
    // The vertex and index buffers bound last are bound again by the next draw.
    virtual void forgetIndexArrays();

    // Vertex-attribute binding: what is enabled and how, and how often buffers were rebound.
    const JtBitField<2>& enabledVtxAttribs() const { return _vbEnabledVtxAttribs; }
    std::uint32_t vtxAttribMode() const { return _eVtxAttribMode; }
    bool isVBOAttribMode() const { return _bVBOAttribMode; }
    std::uint32_t attribRebinds() const { return _nAttribRebinds; }
    std::uint32_t idxRebinds() const { return _nIdxRebinds; }
    const JtBitField<2>& immediateAttribMask() const { return _vbImmediateAttribMask; }
    std::uint64_t drawCalls() const { return _nDrawCalls; }
    std::uint64_t drawnIndices() const { return _nDrawnIndices; }

    // Texturing state: bit u for texture unit u (GL's units, 32 on today's drivers, fit).
    using TexUnitBits = JtBitField<8>;
    // Set while a texture target is enabled on the unit.
    const TexUnitBits& texturingUnits() const { return _vbTexturingUnits; }
    // Set while a texture coordinate of the unit is generated.
    const TexUnitBits& texGenUnits() const { return _vbTexGenUnits; }
    // What a view's redraw asks of the context. The base keeps the model matrix alone; a
    // context without a graphics interface draws nothing, and its drawing calls answer false.
    // The renderer's baseline state: the view's matrices at the start of a view, the view
    // matrix again before each shape.
    virtual bool setLQZInitialGAPIState();
    virtual bool restoreLQZGAPIState();
    // On the current matrix, and on the tracked model matrix.
    virtual bool loadIdentity();
    virtual bool multMatrix(const JtSquareMatrix<double, 4>& matrix);
    virtual bool clearBuffers(std::uint32_t buffers, const JtFixedVec<float, 4>& color);
    // Pixels of the drawable into the buffer, rows as the graphics library packs them;
    // capacity counts elements of the data type.
    virtual bool readPixels(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                            std::uint32_t buffers, JtPixelFormat format, JtPixelDataType type,
                            void* pixels, std::int32_t capacity);
    // How front and back faces are drawn: 1 filled, 2 as outlines, 3 as points.
    virtual bool setPgonMode(JtPgonMode front, JtPgonMode back);
    virtual bool setDepthEnable(bool on);
    virtual bool setDepthMask(bool on);
    virtual bool setBlendEnable(bool on);
    virtual bool setBlendFunc(JtBlendFunc source, JtBlendFunc destination);
    virtual bool setLightingEnable(bool on);
    virtual bool setLightEnable(std::int32_t light, bool on);
    virtual bool defineDirectionalLight(std::int32_t light, JtCoordSystem coordSystem,
                                        const JtSquareMatrix<double, 4>* modelMatrix,
                                        const std::array<float, 3>& direction, const Color& ambient,
                                        const Color& diffuse, const Color& specular,
                                        float intensity);
    virtual bool definePositionalLight(std::int32_t light, JtCoordSystem coordSystem,
                                       const JtSquareMatrix<double, 4>* modelMatrix,
                                       const Color& position,
                                       const std::array<float, 3>& spotDirection,
                                       const Color& ambient, const Color& diffuse,
                                       const Color& specular, float intensity, float spotCutoff,
                                       float constantAttenuation, float linearAttenuation,
                                       float quadraticAttenuation, std::int32_t spotExponent);
    virtual bool setMaterial(JtMtlComponent component, JtMtlMode mode, const Color& value);
    virtual bool render(std::uint8_t primitive, unsigned char flags, const JtTopoMesh* mesh,
                        const JtBitField<2>& attribMask, std::uint32_t group);
    // Sync objects and multisampling: how a client's wait on a fence ended, and the multisample
    // switch as set last (the second argument is not used).
    enum Sync_Result : std::int32_t {
        SYNC_WAIT_FAILED = 0,
        SYNC_CONDITION_SATISFIED = 1,
        SYNC_TIMEOUT_EXPIRED = 2,
        SYNC_ALREADY_SIGNALED = 3,
    };
    virtual bool setMultiSampleAAEnable(bool enable, bool);
    bool multiSampleAAEnable() const { return multiSampleAA_; }
    // Background ramp and text font. The ramp's corners come north-east, north-west,
    // south-east, south-west; the grid of nine vertices (top row first, each row from left to
    // right) takes its colours and texture coordinates from them by bilinear blending.
    using RampColors = std::array<JtFixedVec<float, 4>, 4>;
    using RampCoords = std::array<JtFixedVec<float, 2>, 4>;
    using AttributeList = std::vector<JtRef<JtAttribute>>;
    static constexpr std::size_t cRampGridVertices = 9;
    void setBackgroundRampEnable(bool on) { rampEnabled_ = on; }
    bool getBackgroundRampEnable() const { return rampEnabled_; }
    virtual bool setBackgroundRamp(const RampColors& colors, const RampCoords& coords,
                                   const AttributeList& attributes);
    void getBackgroundRamp(RampColors& colors, RampCoords& coords, AttributeList& attributes) const;
    const std::array<JtFixedVec<float, 4>, cRampGridVertices>& rampGridColors() const {
        return rampGridColors_;
    }
    const std::array<JtFixedVec<float, 2>, cRampGridVertices>& rampGridCoords() const {
        return rampGridCoords_;
    }
    const AttributeList& backgroundAttributes() const { return backgroundAttributes_; }
    const RampColors& backgroundRampColors() const { return rampColors_; }
    // Builds the bitmap font that text is drawn with; the window-system classes can, a bare
    // context has no font to offer and answers false.
    virtual bool setFont(const JtString& face, std::uint32_t size, bool bold, bool italic);
    bool getLightingEnable() const { return (renderState_.byteA & JtRenderState::A_LIGHTING) != 0; }
    bool getDepthEnable() const { return (renderState_.byteA & JtRenderState::A_DEPTH_TEST) != 0; }
    // Buffer storage: the object manager fills its blocks through these, clears the filled
    // marks of a block handle that is new, and has a buffer handle nobody holds deleted.
    // first is the block's place in the buffer, in records (indices).
    virtual void setVtxVBOData(std::uint32_t hVtxBlock, std::uint32_t hVtxVBO, std::uint32_t first,
                               const JtVertexRecordPoolConstInternals& pool) = 0;
    virtual void setIdxVBOData(std::uint32_t hIdxBlock, std::uint32_t hIdxVBO, std::uint32_t first,
                               const JtTopoMeshConstPrimitives& primitives) = 0;
    virtual bool deleteVtxVBO(std::uint32_t hVtxVBO) = 0;
    virtual bool deleteIdxVBO(std::uint32_t hIdxVBO) = 0;
    // The marks of this context.
    virtual void _markVtxVBOFilled(std::uint32_t hVtxBlock, bool filled);
    virtual void _markIdxVBOFilled(std::uint32_t hIdxBlock, bool filled);
    bool isVtxVBOFilled(std::uint32_t hVtxBlock) const {
        return hVtxBlock < _vbVtxVBOFilled.size() && _vbVtxVBOFilled[hVtxBlock];
    }
    bool isIdxVBOFilled(std::uint32_t hIdxBlock) const {
        return hIdxBlock < _vbIdxVBOFilled.size() && _vbIdxVBOFilled[hIdxBlock];
    }
    // Mesh render mode 3 draws meshes from the object manager's buffers, any other from
    // client memory.
    static constexpr std::uint8_t cMeshRenderModeVBO = 3;
    std::uint8_t meshRenderMode() const { return _uMeshRenderMode; }
    void setMeshRenderMode(std::uint8_t mode) { _uMeshRenderMode = mode; }
    // The buffer object last bound as the per-instance source of generic attribute 1, 0 for
    // none.
    std::uint32_t instanceBufObj() const { return _hInstanceBufObj; }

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

    GAPIInfo& _gapiInfo() { return gapiInfo_; }
    JtSquareMatrix<double, 4>& _modelMatrix() { return modelMatrix_; }
    void _setPixelCoordsProjection(bool on) { pixelCoordsProjection_ = on; }
    void _setNDCProjection(bool on) { ndcProjection_ = on; }
    void _setBoundFBO(std::uint32_t handle) { boundFBO_ = handle; }
    JtRenderState& _renderState() { return renderState_; }

    // Binding registers the context with the graphics object manager; a failed binding
    // withdraws it (false) without unbinding.
    void _registerGOM(bool registering);

    virtual void _unbindImpl() = 0;
    virtual void _configureCtxImpl() = 0;

    // Textures bound to the texture units, the active shader and the buffer blocks filled here.
    // Every unit holding the texture lets go of it.
    void _forgetTexObj(std::uint32_t hTexObj);
    std::uint32_t _uActShader = 0;
    // By block handle: the block was uploaded while this context was current.
    std::vector<bool> _vbVtxVBOFilled;
    std::vector<bool> _vbIdxVBOFilled;
    // The vertex and index buffer handles bound last; 0 makes the next draw bind again.
    std::uint32_t _hBoundVtxVBO = 0;
    std::uint32_t _hBoundIdxVBO = 0;

    // Vertex-attribute binding. Bit b of the enabled mask: the array of binding point b is
    // enabled in the graphics interface. The mode says how: 0 nothing, 1 generic attributes (a
    // shader was active), 2 fixed-function client arrays. The buffer mode is on while vertex and
    // index buffers are bound; the reset flag makes the next bind disable every attribute.
    JtBitField<2> _vbEnabledVtxAttribs;
    std::uint32_t _eVtxAttribMode = 0;
    bool _bVBOAttribMode = false;
    bool _bResetVtxAttribs = false;
    std::uint32_t _uBoundBaseVertex = 0;
    JtBitField<2> _vbBoundAttribMask;
    std::uint32_t _nAttribRebinds = 0;
    std::uint32_t _nIdxRebinds = 0;
    // Draw calls and indices drawn from prepared geometry.
    std::uint64_t _nDrawCalls = 0;
    std::uint64_t _nDrawnIndices = 0;
    // What immediate drawing binds of a mesh: positions, normals, colours and the texture
    // coordinate sets 0 to 3.
    JtBitField<2> _vbImmediateAttribMask{0xF00Du};
    // Buffer storage and the mesh paths.
    std::uint8_t _uMeshRenderMode = 0;
    std::uint32_t _hInstanceBufObj = 0;

    // Texturing state.
    TexUnitBits _vbTexturingUnits;
    TexUnitBits _vbTexGenUnits;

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
    GAPIInfo gapiInfo_;
    JtEyeType eyeType_{};
    Viewport viewport_{};
    std::uint32_t width_ = 0;
    std::uint32_t height_ = 0;
    JtSquareMatrix<float, 4> viewMatrix_;
    JtSquareMatrix<float, 4> projectionMatrix_;
    JtSquareMatrix<double, 4> modelMatrix_;
    bool pixelCoordsProjection_ = false;
    bool ndcProjection_ = false;
    std::uint32_t boundFBO_ = 0;
    std::uint32_t defaultFBO_ = 0;
    JtRenderState renderState_;
    // Textures bound to the texture units, the active shader and the buffer blocks filled here.
    std::array<std::uint32_t, cTexUnits> boundTexObjs_{};
    std::array<std::uint32_t, cTexUnits> boundImageTextures_{};
    // Sync objects and multisampling.
    bool multiSampleAA_ = false;
    // Background ramp.
    bool rampEnabled_ = false;
    RampColors rampColors_{};
    RampCoords rampCoords_{};
    std::array<JtFixedVec<float, 4>, cRampGridVertices> rampGridColors_{};
    std::array<JtFixedVec<float, 2>, cRampGridVertices> rampGridCoords_{};
    AttributeList backgroundAttributes_;
};
