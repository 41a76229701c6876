// The OpenGL render context of the JT toolkit: every request of the toolkit's renderer ends in
// one of its operations. Abstract: the window-system classes derived from it bind it to a window
// or an off-screen surface and supply swapping, multisample count and making it current.
#pragma once

#include "Glavern/GlavernExport.h"
#include "Glavern/context/OGLIdxVBOHandles.h"
#include "Glavern/context/OGLVtxVBOHandles.h"
#include "Glavern/gl/OGLFcnPtrs.h"
#include "platform/jt/JtBitField.h"
#include "platform/jt/JtBox3.h"
#include "platform/jt/JtFixedVec.h"
#include "platform/jt/JtGAPIObjMgr.h"
#include "platform/jt/JtGAPITypes.h"
#include "platform/jt/JtRenderContext.h"
#include "platform/jt/JtRenderEnums.h"
#include "platform/jt/JtShaderParam.h"
#include "platform/jt/JtString.h"
#include "platform/jt/JtTopoMeshConstInternals.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class JtImage;
class JtImageDescriptor;
class JtTexImage;
class JtVertexRecordPoolConstInternals;
class JtTopoMesh;
class JtState;
class JtTexImage;
class JtLight;
namespace Jt {
class GeomState;
class MultiRenderList;
} // namespace Jt
namespace DaRIR {
struct Semantic;
}
struct JtTopoMeshConstPrimitives;

// Its GL calls go through the entry-point tables of its private base, filled at configuration.
class GLAVERN_API DaRIRRenderContext : public JtRenderContext, private Jt::OGLFcnPtrs {
public:
    using Vec3 = std::array<float, 3>;
    using PlaneEquation = std::array<double, 4>;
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

    Jt::OGLFcnPtrs& GAPIPtrs() { return *this; }
    const Jt::OGLFcnPtrs& GAPIPtrs() const { return *this; }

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

    // Eye type, ambient light, viewport and size: the base's, then GL's. False when the
    // context cannot be made current. Before configuration only the base's: configuring sends
    // the eye type and the ambient light.
    bool setEyeType(JtEyeType eyeType) override;
    bool setAmbientLightColor(const Color& color) override;
    // A viewport smaller than the context scissors to itself.
    bool setViewport(const Viewport& viewport) override;
    // Also the recorded size of the bound framebuffer object.
    bool setSize(std::uint32_t width, std::uint32_t height) override;
    // Push a projection in viewport pixels or of the unit square, or pop it again; a request
    // equal to the current one does nothing. Both leave GL in model-view mode.
    virtual bool enablePixelCoordsProjection(bool on);
    virtual bool enableNDCProjection(bool on);
    // Identity texture and projection matrices, and a model-view stack of two identities.
    virtual bool initializeLQZGAPIState();
    // The base's projection, and its view matrix under a pushed copy for each object.
    bool setLQZInitialGAPIState() override;
    // Back to the view matrix that setLQZInitialGAPIState pushed.
    bool restoreLQZGAPIState() override;
    virtual bool popPushModelMatrixStack();

    // On the current GL matrix. The loads and products also keep the tracked model matrix,
    // except loadMatrix; pushing and popping touch only GL's stack.
    bool loadIdentity() override;
    virtual bool loadMatrix(const JtSquareMatrix<float, 4>& matrix);
    bool multMatrix(const JtSquareMatrix<double, 4>& matrix) override;
    virtual bool multMatrix(const JtSquareMatrix<float, 4>& matrix);
    virtual bool pushMatrix();
    virtual bool popMatrix();

    // The fixed-function pipeline. Most setters keep the value they set and make no GL call
    // when asked for it again.
    virtual bool setColorMask(bool red, bool green, bool blue, bool alpha);
    bool setDepthEnable(bool on) override;
    virtual bool setDepthFunc(JtDepthFunc function);
    bool setDepthMask(bool on) override;
    virtual void setRasterizerDiscard(bool on);
    virtual bool setStencilEnable(bool on);
    virtual bool setStencilFunc(JtStencilFunc function, std::uint32_t reference,
                                std::uint32_t mask);
    virtual bool setStencilMask(std::uint32_t mask);
    virtual bool setStencilClear(std::uint32_t value);
    virtual bool setStencilOp(JtStencilOp fail, JtStencilOp depthFail, JtStencilOp depthPass);
    virtual bool setScissorEnable(bool on);
    virtual bool setScissorRect(std::int32_t x, std::int32_t y, std::int32_t width,
                                std::int32_t height);
    virtual bool setAlphaEnable(bool on);
    virtual bool setAlphaFunc(JtAlphaFunc function, float reference);
    // Bit i for draw buffer i; all bits set (or a context below GL 3.0) switches all at once.
    virtual bool setBlendEnable(const JtBitField<1>& buffers);
    bool setBlendEnable(bool on) override;
    virtual bool setBlendFunc(JtBlendFunc sourceColor, JtBlendFunc destinationColor,
                              JtBlendFunc sourceAlpha, JtBlendFunc destinationAlpha);
    bool setBlendFunc(JtBlendFunc source, JtBlendFunc destination) override;
    virtual bool setBlendColor(const Color& color);
    virtual bool setPolygonOffsetFillEnable(bool on);
    virtual bool setPolygonOffsetLineEnable(bool on);
    virtual bool setPolygonOffset(float factor, float units);
    // No GL call: whether transparent shapes are drawn as such.
    virtual bool setTransparencyEnable(bool on);
    virtual bool setHwCullEnable(bool on);
    // Sense reversal swaps front and back faces; the winding toggle swaps the order once more.
    virtual bool setHwCullMode(JtHwCullMode mode);
    virtual bool toggleHwCullMode();
    virtual bool setWindingOrder(JtWindingOrder order);
    virtual bool toggleWindingOrder();
    virtual bool setSenseReverse(bool on);
    bool setPgonMode(JtPgonMode front, JtPgonMode back) override;
    // 0x1000 alone switches all smoothing off; with it, 1 points, 2 lines, 4 polygons.
    virtual bool setSmoothing(std::uint32_t smoothing);
    virtual bool setPointSize(float size);
    virtual bool setLineWidth(float width);
    // 0xFFFF draws solid lines.
    virtual bool setLineStipple(std::uint16_t pattern);
    virtual bool enableClipPlane(std::int32_t plane, const PlaneEquation& equation,
                                 JtCoordSystem coordSystem);
    virtual bool disableClipPlane(std::int32_t plane);
    // Planes 1 up to the largest plane number whose bits are set.
    virtual bool disableAllClipPlanes();
    static GLenum _JtStencilOpToOGL(JtStencilOp operation);
    static GLenum _JtBlendFuncToOGL(JtBlendFunc factor);

    // The fixed-function lighting model.
    bool setLightingEnable(bool on) override;
    bool setLightEnable(std::int32_t light, bool on) override;
    virtual bool setTwoSidedLightingEnable(bool on);
    // Colours are scaled by the intensity and get alpha 1; the direction is normalised. A null
    // model matrix places a light of model coordinates in world coordinates.
    bool defineDirectionalLight(std::int32_t light, JtCoordSystem coordSystem,
                                const JtSquareMatrix<double, 4>* modelMatrix, const Vec3& direction,
                                const Color& ambient, const Color& diffuse, const Color& specular,
                                float intensity) override;
    // A cut-off of exactly 180 makes a point light, without spot direction and exponent.
    bool definePositionalLight(std::int32_t light, JtCoordSystem coordSystem,
                               const JtSquareMatrix<double, 4>* modelMatrix, const Color& position,
                               const Vec3& spotDirection, const Color& ambient,
                               const Color& diffuse, const Color& specular, float intensity,
                               float spotCutoff, float constantAttenuation, float linearAttenuation,
                               float quadraticAttenuation, std::int32_t spotExponent) override;
    // Components 1 to 5; other components are ignored. The diffuse colour is also the current
    // colour.
    bool setMaterial(JtMtlComponent component, JtMtlMode mode, const Color& value) override;
    // The next setMaterial of the component reaches GL whatever its value.
    virtual bool forgetMaterial(JtMtlComponent component);
    virtual bool setColor(const Color& color);
    virtual bool setMtlTracksVtxColor(bool on);
    virtual bool setShadingModel(JtMtlShadeModel model);
    virtual bool setSeparateSpec(bool on);
    virtual bool setFogEnable(bool on);
    // Linear fog reads start and end from parameters[0] and [1], the exponential kinds the
    // density from parameters[0].
    virtual bool setFogParams(JtFogType type, const Color& color, const float* parameters);
    // Object ids, display lists and deferred deletion. A handle's GL name is made on its first
    // request; deleting queues the name for the next pending-delete run of any context of the
    // group, so that a handle can be let go of where no context is current.
    virtual bool getGAPIDspListID(std::uint32_t hDspList, std::uint32_t& glName);
    virtual bool getGAPITexObjID(std::uint32_t hTexObj, std::uint32_t& glName);
    // 0 when the stage is absent; false for a stage above Jt::GeomShader.
    virtual bool getGAPIShaderID(std::uint32_t hShader, std::uint64_t& glName,
                                 Jt::ShaderType stage);
    virtual bool swapGAPITexObjIDs(std::uint32_t hTexObjA, std::uint32_t hTexObjB);
    virtual bool processPendingDeletes();
    // Deletes every object kind the new version lacks and this context's version has.
    virtual bool deleteAllGAPIObjects(Jt::GAPIVersionTag version);
    virtual bool isGeneratingDspList();
    virtual bool isDspListDefined(std::uint32_t hDspList);
    // Compiling a list leaves the state cache untrusted: what GL holds afterwards is unknown.
    virtual bool beginDspList(std::uint32_t hDspList);
    virtual bool endDspList(std::uint32_t hDspList);
    virtual bool executeDspList(std::uint32_t hDspList);
    // Whether the list existed and was called.
    virtual bool ifDefinedExeDspList(std::uint32_t hDspList);
    // The list being compiled is not deleted.
    virtual bool deleteDspList(std::uint32_t hDspList);
    // False while a list is being compiled.
    virtual bool deleteAllDspLists();
    virtual bool isTexObjCapable();
    virtual bool isDspListCapable();
    // Every operation takes the group lock it needs by itself.
    virtual bool lockSharedData(bool lock);
    virtual bool isMDEICapable();
    // Only a window-system class that sets OGLEXT_COMMAND_STREAM makes this true.
    virtual bool isCommandStreamCapable();
    virtual bool isFBOCapable();

    // Texture objects and image units; the GL names are the group's, the bindings this
    // context's.
    virtual bool isTexObjDefined(std::uint32_t hTexObj);
    void bindTexObj(std::uint32_t unit, std::uint32_t hTexObj, JtTexType type) override;
    void bindImageTexture(std::uint32_t unit, std::uint32_t hTexObj, JtPixelFormat format,
                          JtPixelDataType type, Jt::AccessMode access) override;
    void deleteTexObj(std::uint32_t hTexObj) override;
    virtual void deleteAllTexObjs();
    virtual void disableAllImageTexture();
    virtual bool getNumTextureUnits(std::int32_t& fixedFunctionUnits, std::int32_t& coordSets,
                                    std::int32_t& textureUnits);

    // Shader programs: a stage's source is compiled once per group, a combination of stages
    // linked once per group.
    virtual bool isShaderCapable();
    virtual bool isGeomShaderCapable();
    virtual bool isShaderDefined(std::uint32_t hShader);
    bool isShaderActive() const { return _uActShader != 0; }
    // An empty source changes nothing; a source that fails to compile raises with the
    // compiler's log and leaves the stage as it was.
    virtual void defineShader(std::uint32_t hShader, Jt::ShaderType stage, const JtString& source);
    // 0 makes no program current. A program that failed to link binds as program 0.
    virtual void bindShader(std::uint32_t hShader);
    // The compiled shaders and linked programs stay for a later definition of the same source.
    virtual void deleteShader(std::uint32_t hShader);
    virtual void deleteAllShaders();
    // The program's active uniforms, then its active attributes, one record per array element.
    virtual void extractShaderParams(std::uint32_t hShader, std::vector<Jt::ShaderParam>& params);
    std::uint32_t activeGLSLProgram() const { return _uActGLSLProgram; }

    // Vertex and index buffer objects: a block of a vertex record pool or of an index list is
    // uploaded once per group (index blocks after a buffer's first once per context), into
    // buffers made on first use and laid out as the object manager decides.
    virtual bool isVBOCapable();
    virtual bool isVtxVBODefined(std::uint32_t hVtxVBO);
    virtual bool isIdxVBODefined(std::uint32_t hIdxVBO);
    void _markVtxVBOFilled(std::uint32_t hVtxBlock, bool filled) override;
    void _markIdxVBOFilled(std::uint32_t hIdxBlock, bool filled) override;
    virtual void _invalidateAllVtxVBOFilled();
    virtual void _invalidateAllIdxVBOFilled();
    virtual bool getOGLVBOHandle(std::uint32_t hIdxVBO, std::uint32_t& glName);
    // An all-zero vertex record and index name 0 for handles outside the tables.
    virtual bool getOGLVBOHandle(std::uint32_t hVtxVBO, std::uint32_t hIdxVBO,
                                 Jt::OGLVtxVBOHandles& vertices, Jt::OGLIdxVBOHandles& indices);
    // first is the block's place in the buffer, in records (indices).
    void setVtxVBOData(std::uint32_t hVtxBlock, std::uint32_t hVtxVBO, std::uint32_t first,
                       const JtVertexRecordPoolConstInternals& pool) override;
    void setVtxVBOData(std::uint32_t hVtxBlock, std::uint32_t hVtxVBO,
                       const JtVertexRecordPoolConstInternals& pool) {
        setVtxVBOData(hVtxBlock, hVtxVBO, 0, pool);
    }
    void setIdxVBOData(std::uint32_t hIdxBlock, std::uint32_t hIdxVBO, std::uint32_t first,
                       const JtTopoMeshConstPrimitives& primitives) override;
    void setIdxVBOData(std::uint32_t hIdxBlock, std::uint32_t hIdxVBO,
                       const JtTopoMeshConstPrimitives& primitives) {
        setIdxVBOData(hIdxBlock, hIdxVBO, 0, primitives);
    }
    bool deleteVtxVBO(std::uint32_t hVtxVBO) override;
    bool deleteIdxVBO(std::uint32_t hIdxVBO) override;
    virtual bool deleteAllVtxVBO();
    virtual bool deleteAllIdxVBO();
    // The attributes of the pool in that layout, without GL names.
    static Jt::OGLVtxVBOHandles
    _calculateVtxVBOPrototype(Jt::VBOStorageLayout layout,
                              const JtVertexRecordPoolConstInternals& pool);
    // The first value of the pool's field for the binding point; null when it has none.
    static const void* _getVtxAttr(std::uint8_t bindPoint, std::uint8_t comps,
                                   const JtVertexRecordPoolConstInternals& pool);

    // Query objects and occlusion tests. The occlusion calls work on GL query names the caller
    // keeps; the query-object calls on the manager's handles, whose GL names are this
    // context's own.
    virtual bool genOccQueries(std::int32_t count, std::uint32_t* names);
    virtual bool delOccQueries(std::int32_t count, const std::uint32_t* names);
    virtual bool beginOccQuery(std::uint32_t name);
    virtual bool endOccQuery();
    virtual bool isOccQueryReady(std::uint32_t name);
    virtual bool getOccQuery(std::uint32_t name, std::int32_t& samples);
    virtual bool getOccQuery(std::uint32_t name, std::uint32_t& samples);
    virtual bool isQueryObjCapable(JtQueryObjType type);
    virtual bool isQueryObjDefined(std::uint32_t hQueryObj);
    virtual void defineQueryObj(std::uint32_t hQueryObj);
    virtual void deleteQueryObj(std::uint32_t hQueryObj);
    virtual void deleteAllQueryObj();
    virtual void beginQuery(std::uint32_t hQueryObj, JtQueryObjType type);
    virtual void endQuery(JtQueryObjType type);
    virtual void queryTime(std::uint32_t hQueryObj);
    virtual bool isQueryReady(std::uint32_t hQueryObj);
    // Waits for the result; 0 for a handle without a GL name.
    virtual std::uint64_t ensureQuery(std::uint32_t hQueryObj);
    // The handle's GL name, 0 for none.
    std::uint32_t queryObjID(std::uint32_t hQueryObj) const {
        return hQueryObj < _vQueryObjID.size() ? _vQueryObjID[hQueryObj] : 0;
    }

    // Framebuffer and renderbuffer objects, the group's. A framebuffer takes the size of its
    // first attachment; every later attachment must have that size.
    virtual bool isFBODefined(std::uint32_t hFBO);
    virtual bool isRBODefined(std::uint32_t hRBO);
    virtual void defineFBO(std::uint32_t hFBO);
    virtual void defineRBO(std::uint32_t hRBO, JtPixelFormat format, JtPixelDataType type,
                           const JtFixedVec<std::int32_t, 2>& size, std::int32_t samples);
    // Handle 0 binds the default framebuffer object, or the window's buffers without one.
    virtual void bindFBO(std::uint32_t hFBO, const Viewport& viewport, JtFBOTarget target);
    // target is the buffer bit of the attachment point: depth, stencil, both, or one colour
    // attachment bit.
    virtual void attachRBOToFBO(std::uint32_t hFBO, std::uint32_t hRBO, std::uint32_t target);
    virtual void attach2DTexToFBO(std::uint32_t hFBO, std::uint32_t hTexObj, std::uint32_t target,
                                  std::int32_t level);
    virtual void attachRectTexToFBO(std::uint32_t hFBO, std::uint32_t hTexObj,
                                    std::uint32_t target);
    virtual void attachCubemapTexToFBO(std::uint32_t hFBO, std::uint32_t hTexObj,
                                       std::uint32_t target, std::int32_t face, std::int32_t level);
    virtual void attach3DTexToFBO(std::uint32_t hFBO, std::uint32_t hTexObj, std::uint32_t target,
                                  std::int32_t level, std::int32_t layer);
    // Raises unless the framebuffer is complete; it stays bound.
    virtual void validateFBO(std::uint32_t hFBO);
    virtual void deleteFBO(std::uint32_t hFBO);
    virtual void deleteRBO(std::uint32_t hRBO);
    // Framebuffers go at once, renderbuffers in the next pending-delete run.
    virtual void deleteAllFBO();
    virtual void deleteAllRBO();

    // Buffer objects: the group's GL buffers by the manager's buffer handles.
    virtual bool isBufObjCapable(JtBufObjType type);
    virtual bool isUBOCapable();
    virtual bool isPBOCapable();
    virtual bool isTBOCapable();
    virtual bool isBufObjDefined(std::uint32_t hBufObj);
    virtual JtBufObjType bufObjType(std::uint32_t hBufObj);
    virtual void getOGLBufObjHdl(std::uint32_t hBufObj, std::uint32_t& glName);
    virtual void defineBufObj(std::uint32_t hBufObj, JtBufObjType type, std::uint32_t bytes);
    virtual void defineImmutableBufObj(std::uint32_t hBufObj, JtBufObjType type,
                                       std::uint32_t bytes, std::uint32_t flags);
    virtual void setBufObjData(std::uint32_t hBufObj, JtBufObjType type, const void* data,
                               std::uint32_t offset, std::uint32_t bytes);
    virtual void setBufObjDataRange(std::uint32_t hBufObj, JtBufObjType type, const void* data,
                                    std::uint32_t offset, std::uint32_t bytes);
    virtual void mapBufObj(std::uint32_t hBufObj, std::uint32_t flags, void*& mapped);
    virtual void mapBufObjRange(std::uint32_t hBufObj, std::uint32_t access, std::uint32_t offset,
                                std::uint32_t bytes, void*& mapped);
    virtual void unmapBufObj(std::uint32_t hBufObj);
    virtual void clearBuffer(std::uint32_t hBufObj, JtPixelFormat format, JtPixelDataType type,
                             const void* value);
    virtual void deleteBufObj(std::uint32_t hBufObj);
    virtual void deleteAllBufObj();
    virtual void bindBuffer(std::uint32_t hBufObj, JtBufObjType type);
    // A count of 0 binds the whole buffer.
    virtual void bindBuffer(std::uint32_t hBufObj, JtBufObjType type, std::uint32_t index,
                            std::uint32_t offset, std::uint32_t bytes);
    virtual void unbindBuffer(JtBufObjType type);
    virtual void copyBufferSubData(std::uint32_t hSource, std::uint32_t sourceOffset,
                                   std::uint32_t hDestination, std::uint32_t destinationOffset,
                                   std::uint32_t bytes);
    virtual void getBufferSubData(std::uint32_t hBufObj, std::uint32_t offset, std::uint32_t bytes,
                                  void* destination);
    // Through a copy into the staging buffer.
    virtual void getBufferSubData(std::uint32_t hSource, std::uint32_t sourceOffset,
                                  std::uint32_t hStaging, std::uint32_t stagingOffset,
                                  std::uint32_t bytes, void* destination);
    virtual void attachBufferToTexture(std::uint32_t hTexObj, std::uint32_t hBufObj,
                                       JtPixelFormat format, JtPixelDataType type);
    virtual void attachUniformBlockToSlot(std::uint32_t hShader, const char* blockName,
                                          std::uint32_t slot, bool& attached);
    virtual void obtainUniformOffset(std::uint32_t hShader, const char* uniformName,
                                     std::uint32_t& index, std::int32_t& offset,
                                     std::int32_t& size);
    // Binding index 0 to 7: the handle and offset bound last (handle 0: unknown).
    struct IndexedBufferBinding {
        std::uint32_t hBufObj = 0;
        std::uint32_t offset = 0;
    };
    static constexpr std::size_t cBufferBindings = 8;
    const IndexedBufferBinding& indexedBufferBinding(std::uint32_t index) const {
        return _aBufferBindings.at(index);
    }
    std::uint32_t bufferBindCount() const { return _nBufferBinds; }
    std::uint32_t bufferUploadCount() const { return _nBufferUploads; }

    // Frame buffers, clearing and pixel transfer, on the buffers a buffer word names.
    virtual bool setDrawBuffer(std::uint32_t buffers);
    virtual bool setDrawBuffers(std::int32_t count, const std::uint32_t* buffers);
    virtual bool setReadBuffer(std::uint32_t buffers);
    std::uint32_t drawBufferWord() const { return _uDrawBuffers; }
    std::uint32_t readBufferWord() const { return _uReadBuffers; }
    virtual bool setDepthClearValue(float depth);
    // The clear-buffer action of the base.
    using JtRenderContext::clearBuffers;
    // Leaves the masks of the cleared buffers open.
    bool clearBuffers(std::uint32_t buffers, const JtFixedVec<float, 4>& color) override;
    // capacity counts elements of the data type.
    bool readPixels(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                    std::uint32_t buffers, JtPixelFormat format, JtPixelDataType type, void* pixels,
                    std::int32_t capacity) override;
    virtual bool writePixels(const JtFixedVec<float, 3>& rasterPos, std::int32_t width,
                             std::int32_t height, std::uint32_t buffers, JtPixelFormat format,
                             JtPixelDataType type, const void* pixels);
    virtual bool copyPixels(std::int32_t destinationX, std::int32_t destinationY,
                            std::int32_t sourceX, std::int32_t sourceY, std::int32_t width,
                            std::int32_t height, std::uint32_t buffers);
    // From the bound read framebuffer to the bound draw framebuffer.
    virtual bool blitPixels(std::int32_t destinationX, std::int32_t destinationY,
                            std::int32_t destinationWidth, std::int32_t destinationHeight,
                            std::int32_t sourceX, std::int32_t sourceY, std::int32_t sourceWidth,
                            std::int32_t sourceHeight, std::uint32_t buffers);
    virtual bool accum(JtAccBuffOp op, std::uint32_t buffers, float value);
    virtual void lockSGDRender();
    virtual void unlockSGDRender();
    // Vertex-attribute binding: a mesh's fields from client memory, the group's buffers or a
    // vertex array object of this context, through client arrays while no shader is active and
    // through generic attributes while one is. Only the binding points in the mask are bound;
    // nothing is sent again that GL already holds.
    virtual bool bindFFPVertexAttrs(const JtTopoMeshConstInternals* mesh,
                                    const JtBitField<2>& enableMask);
    // False below GL 1.5 or when the buffers are missing: the caller draws from client memory.
    virtual bool bindVBOVertexAttrs(std::uint32_t hIdxVBO, std::uint32_t hVtxVBO,
                                    const JtBitField<2>& enableMask, std::uint32_t baseVertex);
    // False below GL 3.0 or when the buffers are missing. Without a shader the same as
    // bindVBOVertexAttrs.
    virtual bool bindVAOVertexAttrs(std::uint32_t hIdxVBO, std::uint32_t hVtxVBO,
                                    const JtBitField<2>& enableMask, std::uint32_t baseVertex);
    // Only checks its arguments.
    virtual bool bindBindlessVertexAttrs(std::uint32_t hIdxVBO, std::uint32_t hVtxVBO,
                                         const JtBitField<2>& enableMask,
                                         std::int32_t recordOffset);
    // Disables every array and unbinds the buffers; the buffer mode stays.
    bool _disableAllVertexAttrs();
    // Also ends the buffer mode and its primitive restart.
    virtual bool disableAllVertexAttrs();
    virtual bool setNormalizeEnable(bool on);
    virtual bool setScaling(bool scaled, bool uniformlyScaled);
    std::int32_t maxLights() const { return gapiInfo().maxLights; }
    // Queues this context's vertex array object of the vertex buffer for the next
    // pending-delete run.
    virtual void deleteVAO(std::uint32_t hVtxVBO);
    // 0 when the vertex buffer has none.
    std::uint32_t vaoOf(std::uint32_t hVtxVBO) const {
        return hVtxVBO < _vVAOByVtxVBO.size() ? _vVAOByVtxVBO[hVtxVBO] : 0;
    }

    // Mesh rendering: a topology mesh from its client arrays, strip by strip in one multi-draw,
    // or a prepared geometry state from its buffers. Primitive codes 0 to 7 are points, lines,
    // line loop, line strip, triangles, triangle strip, quads and polygon; a null mesh draws
    // nothing. Every operation answers true; failures are raised as toolkit errors.
    static constexpr std::uint32_t allGroups = 0xFFFFFFFFu;
    virtual bool renderIndexed(std::uint8_t primitive, unsigned char flags, const JtTopoMesh* mesh,
                               const JtState* state);
    virtual bool renderIndexedOpt(std::uint8_t primitive, unsigned char flags,
                                  const JtTopoMesh* mesh, const JtState* state);
    // Blends and alpha-tests for the smoothing the primitive takes, then restores both switches.
    virtual bool renderSmoothIndexed(std::uint8_t primitive, unsigned char flags,
                                     const JtTopoMesh* mesh, const JtState* state);
    // From the state's buffers when they can be bound, else from its mesh.
    virtual bool render(const Jt::GeomState* state, const JtBitField<2>& attribMask);
    bool render(std::uint8_t primitive, unsigned char flags, const JtTopoMesh* mesh,
                const JtBitField<2>& attribMask, std::uint32_t group) override;

    // Immediate drawing primitives: auxiliary geometry in one colour, unlit where it says so.
    using Point3 = JtFixedVec<float, 3>;
    // The box's twelve triangles, without a colour or material change.
    virtual void _drawBox(const JtBox3<float>& box);
    virtual void drawBox(const JtBox3<float>& box, JtBoxType type, const Color& color);
    // Unlit; the lighting switch is restored afterwards.
    virtual void drawPoint(const Point3& position, const Color& color, float size);
    virtual void drawPoints(std::span<const Point3> positions, const Color& color, float size);
    virtual void drawLine(const Point3& from, const Point3& to, const Color& color);
    // count x, y, z triples, closed.
    virtual void drawLineLoop(const float* positions, std::uint32_t count, const Color& color);
    // Segments 0-1, 2-3, ...; an odd last position is left out.
    virtual void drawLines(std::span<const Point3> positions, const Color& color);

    // Texture images: uploads reduced to the size limit, read back, and copies from the read
    // buffer into textures that have their storage. GL errors are not checked;
    // queryProxyTexImage2D asks GL first whether it takes a size.
    // A side above maxTextureSize drops mip levels, or resamples an image of one level.
    virtual void setTexImage(std::uint32_t unit, std::uint32_t hTexObj, JtTexType type,
                             const JtImageDescriptor& image, JtTexIntCompression compression,
                             std::int32_t border, std::int32_t cubeFace);
    // Level 0 into the image's level-0 buffer, which must have the texture's size.
    virtual void getTexImage(std::uint32_t hTexObj, JtTexType type, JtImage& image);
    // The width GL would give the texture, 0 when it would refuse it.
    virtual void queryProxyTexImage2D(std::uint32_t unit, std::uint32_t hTexObj, JtTexType type,
                                      const JtImageDescriptor& image,
                                      JtTexIntCompression compression, std::int32_t width,
                                      std::int32_t height, std::int32_t border,
                                      std::int32_t* piProxyWidth);
    // Compression and border mode are not used: the copy replaces part of the texture.
    virtual void copyTexImage2D(std::uint32_t unit, std::uint32_t hTexObj, JtTexType type,
                                const JtImageDescriptor& image, std::uint32_t readBuffer,
                                JtTexIntCompression compression, JtTexBorderMode borderMode,
                                std::int32_t level, std::int32_t xOffset, std::int32_t yOffset,
                                std::int32_t x, std::int32_t y, std::int32_t width,
                                std::int32_t height);
    virtual void copyCubeMapImage(std::uint32_t unit, std::uint32_t hTexObj,
                                  const JtImageDescriptor& image, std::int32_t cubeFace,
                                  std::uint32_t readBuffer, JtTexIntCompression compression,
                                  JtTexBorderMode borderMode, std::int32_t level,
                                  std::int32_t xOffset, std::int32_t yOffset, std::int32_t x,
                                  std::int32_t y, std::int32_t width, std::int32_t height);
    virtual void setTexturePixelStore(std::int32_t rowAlignment);

    // Texturing state of the fixed-function pipeline: the units with a target enabled and with
    // generated coordinates are the base's bits, which follow GL's switches exactly.
    static constexpr std::uint32_t allTexUnits = 0xFFFFFFFFu;
    // Exactly the type's target is enabled afterwards.
    virtual void enableTexturing(std::uint32_t unit, JtTexType type);
    // allTexUnits for every unit; units not enabled here get no GL call.
    void disableTexturing(std::uint32_t unit) override;
    using TexGenPlane = std::array<float, 4>;
    // Binds the texture and sets its environment, its texture matrix and the generation of its
    // coordinates S, T, R and Q. The blend colour, the image size (width, height), the four
    // generation modes and the four planes may be null; blending needs a colour, object- and
    // eye-linear generation need the planes.
    virtual void setTexEnvironment(std::uint32_t unit, std::uint32_t hTexObj, JtTexType type,
                                   const JtSquareMatrix<float, 4>& matrix, JtTexBlendType blendType,
                                   const float* blendColor, const std::int32_t* imageSize,
                                   const JtTexCoordGenMode* genModes, const TexGenPlane* genPlanes);
    virtual void disableTexGen(std::uint32_t unit);
    // Environment maps turn back by the view's rotation, the shadow map by the inverse view, and
    // a rectangle texture of a given size takes texel coordinates.
    virtual void preConditionTexMatrix(JtTexType type, const std::int32_t* imageSize,
                                       JtSquareMatrix<float, 4>& matrix) const;
    virtual void setTexSampling(std::uint32_t unit, std::uint32_t hTexObj, JtTexType type,
                                JtTexFilterType magFilter, JtTexFilterType minFilter,
                                JtTexWrapMode wrapS, JtTexWrapMode wrapT, JtTexWrapMode wrapR,
                                JtTexBorderMode borderMode, const float* borderColor,
                                JtTexDepthCompareMode compareMode,
                                JtTexDepthCompareFunc compareFunc, JtTexDepthResultType resultType);
    // The toolkit's texture attribute on the unit: its picture with its mip levels, compressed
    // or not, and its sampling are loaded when the contexts hold none or an outdated one; then
    // its environment (blend type, blend colour, texture transform) is set and its target
    // enabled. A picture without mip levels is minified by the filter of its one level, as a
    // filter between levels would sample it as black.
    void applyTexImage(std::uint32_t unit, JtTexImage& texture) override;
    // Shader parameter binding and uniform setters, on the program bound last (bindShader).
    // Applies the set's uniform records, except the GL built-ins ("gl_", "g_"); the handle is
    // not used: the caller binds the shader first.
    virtual void bindShaderParams(std::uint32_t hShader, const Jt::ShaderParamSet& params,
                                  const JtState* state);
    // Bind the shader; 0xFFFFFFFF when the name is no active uniform (or has no block offset).
    virtual std::uint32_t uniShaderParamLoc(std::uint32_t hShader, const char* name);
    virtual std::uint32_t uniShaderParamOff(std::uint32_t hShader, const char* name);
    // By name the shader is bound first; a name the program lacks raises when strict and is
    // ignored otherwise. By location the bound program is set; GL errors are not asked for.
    virtual void setUniShaderParam(std::uint32_t hShader, const char* name, std::int32_t value,
                                   bool strict);
    virtual void setUniShaderParam(std::uint32_t hShader, const char* name, float value,
                                   bool strict);
    virtual void setUniShaderParam(std::uint32_t hShader, const char* name,
                                   const JtFixedVec<int, 4>& value, bool strict);
    virtual void setUniShaderParam(std::uint32_t hShader, const char* name,
                                   const JtFixedVec<float, 4>& value, bool strict);
    virtual void setUniShaderParam(std::uint32_t hShader, const char* name,
                                   const JtSquareMatrix<float, 4>& value, bool strict);
    virtual void setUniShaderParam(std::uint32_t hShader, const char* name,
                                   const JtSquareMatrix<float, 3>& value, bool strict);
    virtual void setUniShaderParam(std::uint32_t location, std::int32_t value);
    virtual void setUniShaderParam(std::uint32_t location, float value);
    virtual void setUniShaderParam(std::uint32_t location, const JtFixedVec<int, 4>& value);
    virtual void setUniShaderParam(std::uint32_t location, const JtFixedVec<float, 4>& value);
    virtual void setUniShaderParam(std::uint32_t location, const JtSquareMatrix<float, 4>& value);
    virtual void setUniShaderParam(std::uint32_t location, const JtSquareMatrix<float, 3>& value);
    // The constant value of a generic vertex attribute.
    virtual void setVtxAttrib(std::uint32_t slot, const JtFixedVec<int, 4>& value);
    virtual void setVtxAttrib(std::uint32_t slot, const JtFixedVec<float, 4>& value);

    // Built-in GLSL parameters: sets the uniform of one record at the location (plus its element
    // index) from its explicit value or from the state or context piece its semantic names.
    // The state may be null for semantics that read none.
    virtual void _applyGLSLParameter(std::int32_t location, const Jt::ShaderParam& param,
                                     const JtState* state) const;
    // Sync objects and memory barriers: a sync object is GL's own, handed over as an untyped
    // pointer; the context keeps none. Barrier bits are the toolkit's; unknown bits are dropped.
    virtual void* fenceSync();
    virtual void waitSync(void* sync);
    virtual Sync_Result clientWaitSync(void* sync, bool flush, std::uint64_t timeoutNanoseconds);
    virtual bool isSyncSignaled(void* sync);
    // The pointer becomes null.
    virtual void deleteSync(void*& sync);
    virtual void memoryBarrier(std::uint32_t barriers);

    // GL debug output and error reporting.
    struct OGLDbgMsg {
        std::uint32_t uSource = 0;
        std::uint32_t uType = 0;
        std::uint32_t uID = 0;
        std::uint32_t uSeverity = 0;
        JtString sMessage;
    };
    static const char* s_debugMsgSrcIdToString(std::uint32_t source);
    static const char* s_debugMsgTypeIdToString(std::uint32_t type);
    static const char* s_debugMsgSeverityIdToString(std::uint32_t severity);
    // Up to 128 messages of GL's log, oldest first; the rest stay for the next call. Empty
    // without GL_ARB_debug_output.
    virtual void getDebugMessages(std::vector<OGLDbgMsg>& messages);
    // For the application to give glDebugMessageCallbackARB; a null user pointer mutes it. The
    // message becomes a toolkit error report, which is logged and never raised.
    static void GLAPIENTRY s_GLDebugCallback(GLenum source, GLenum type, GLuint id, GLenum severity,
                                             GLsizei length, const GLchar* message,
                                             const void* user);
    // One pending GL error, with the label, to the toolkit's log stream; nothing without one.
    virtual void outputGlError(const char* label);

    // Pipe master and multisampling (the pipe operations are above): GL_MULTISAMPLE is switched
    // from GL 1.3 on; below that the switch is only kept.
    bool setMultiSampleAAEnable(bool enable, bool unused) override;

    // Context creation queries: the GL versions a context of this kind can be asked for.
    virtual void availGAPIVersionRange(Jt::GAPIVersionTag& lowest,
                                       Jt::GAPIVersionTag& highest) const;
    // Error checks, default actions and background drawing. clearGAPIError drops GL's pending
    // error; assertGAPIError raises on the errors GL reports as faults of the caller.
    void clearGAPIError() const;
    void assertGAPIError() const;
    // Clears the buffers of the toolkit word; the clear colour is the base's background colour.
    static bool s_defaultCBAction(JtRenderContext& context, std::uint32_t bufferBits,
                                  void* userData);
    // Draws the enabled background ramp over the whole viewport.
    static bool s_defaultDBGAction(JtRenderContext& context, void* userData);
    // The next background builds its program again.
    bool setBackgroundRamp(const RampColors& colors, const RampCoords& coords,
                           const AttributeList& attributes) override;
    std::uint32_t backgroundShader() const { return _hBGShader; }

    // Text drawing: bitmap text through the glyph display lists of the current font, at a
    // pixel position or at a point of the scene. The format forms take printf's arguments and
    // draw at most 1023 characters.
    bool drawText(const JtFixedVec<int, 2>& pixel, const JtString& text);
    bool drawText(const JtFixedVec<float, 3>& position, const JtString& text);
    bool drawText(const JtFixedVec<int, 2>& pixel, const char* format, ...)
        __attribute__((format(printf, 3, 4)));
    bool drawText(float x, float y, float z, const char* format, ...)
        __attribute__((format(printf, 5, 6)));
    // Mesh rendering from the object manager's buffers: a mesh's blocks are made and filled on
    // its first draw, then every draw of it is one ranged draw. A mesh without buffers (below
    // GL 1.5) or indices is drawn from client memory.
    // Bone indices and weights of the mesh's skin as generic attributes 5 and 6 while drawing.
    virtual bool renderSkin(std::uint8_t primitive, unsigned char flags, const JtTopoMesh* mesh,
                            const JtState* state);
    virtual bool renderTriangles(std::uint8_t primitive, unsigned char flags,
                                 const JtTopoMesh* mesh, const JtState* state);
    // One group of the list's indirect commands, read from the buffer the caller bound to
    // GL_DRAW_INDIRECT_BUFFER; the list's buffer object gives generic attribute 1 per instance.
    // Nothing is drawn without multi-draw-indirect or when the state's buffers cannot be bound.
    virtual bool render(const Jt::GeomState* state, const JtRef<Jt::MultiRenderList>& list,
                        std::uint32_t group, const JtBitField<2>& attribMask);

    // Screen quads through the buffer path: positions (x0, y0, x1, y1) in normalised device
    // coordinates with texture corners (s0, t0, s1, t1); (-1, -1, 1, 1) with (0, 0, 1, 1) is one
    // triangle over the whole viewport. Refused below GL 1.5.
    using Quad = JtFixedVec<float, 4>;
    virtual void drawQuad(const Quad& positions, const Quad& texCorners);
    // The active GLSL program over the whole viewport; below GL 2.1 the texture rectangle
    // (x, y, width, height) is mapped onto it. Refused without an active program.
    virtual void fullScreenQuad(const Quad& texRect);

    // Hands GL back with no vertex array, buffer, program, vertex array object or framebuffer
    // object bound.
    virtual bool resetLQZGAPIState();

    // Draws the box, without writing colour or depth, inside an occlusion query of the GL
    // query name; both masks end open.
    virtual bool testBBoxOcc(std::uint32_t name, const JtBox3<float>& box);

    // Image chips: the texture through the program over the rectangle (x, y, width, height) of
    // the viewport, in fractions of it from the lower left. A handle without a texture draws
    // nothing.
    virtual void _renderImageChip(std::uint32_t hTexObj, std::uint32_t hShader, JtTexType type,
                                  float x, float y, float width, float height);

    // Clip-plane caps: the square of half size h around the centre in the plane of the two
    // axes, facing along the normal, as one draw in the colour and state the caller set.
    using CapVec = JtFixedVec<double, 3>;
    virtual void _renderCapPlane(const CapVec& centre, const CapVec& firstAxis,
                                 const CapVec& secondAxis, const CapVec& normal, double halfSize);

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
    // Fills the entry-point tables and records the version, strings and limits of the driver.
    bool _configureExtensions();
    // The baseline GL state after configuration.
    bool _configureState();

    // Mesh rendering from client arrays.
    bool _renderOpenGLTriangles(std::uint8_t primitive, unsigned char flags, const JtTopoMesh* mesh,
                                const JtState* state);
    // Triangles are drawn as triangle strips and lines as line strips.
    bool _renderOpenGLIndexed(std::uint8_t primitive, unsigned char flags, const JtTopoMesh* mesh,
                              const JtBitField<2>& attribMask);
    // One group, or all; the primitive code as given.
    bool _renderOpenGLIndexed(std::uint8_t primitive, unsigned char flags, const JtTopoMesh* mesh,
                              const JtBitField<2>& attribMask, std::uint32_t group);
    // A group is drawn, in its colour (four floats at 4 g), when both its masks meet the masks.
    bool _renderOpenGLIndexed(std::uint8_t primitive, const JtTopoMesh* mesh, std::uint64_t maskA,
                              const std::vector<std::uint64_t>& groupMasksA, std::uint64_t maskB,
                              const std::vector<std::uint64_t>& groupMasksB,
                              const std::vector<float>& groupColors);
    // Mesh rendering from the object manager's buffers: the whole mesh, or one group of it (or
    // all).
    bool _renderOpenGLVCO(std::uint8_t primitive, unsigned char flags, const JtTopoMesh* mesh,
                          const JtState* state);
    bool _renderOpenGLVCO(std::uint8_t primitive, unsigned char flags, const JtTopoMesh* mesh,
                          const JtBitField<2>& attribMask, std::uint32_t group);

    // Object ids, display lists and deferred deletion.
    bool _processPendingDeletes();
    // The group's objects, when this context is the group's last and can be made current.
    void _releaseGLResources();

    // Frame buffers, clearing and pixel transfer.
    std::uint32_t _JtBufToOGLBuf(std::uint32_t buffers) const;

    // Error checks, default actions and background drawing: the background grid in
    // fixed-function vertex arrays, with nine texture coordinates and colours in grid order.
    void _renderBackgroundPolys(const JtFixedVec<float, 2>* texCoords,
                                const JtFixedVec<float, 4>* colors);

    // Text drawing: the display list of glyph 0 of the current font, 0 for none; the
    // window-system classes build the lists, one per byte value, in setFont.
    static constexpr GLsizei cFontGlyphLists = 256;
    std::uint32_t _hFontDlistBase = 0;

private:
    void initialiseFresh();
    // Configured: the GL calls have their entry points.
    bool hasEntryPoints() const { return _iOGLVersion != 0; }
    // Pushes (on) or pops a projection of the rectangle from the origin to (right, top).
    void switchProjection(bool on, double right, double top);
    // The viewport over the whole drawable: the context's size, or GL's viewport while the
    // size is not known.
    void adoptDrawableViewport();
    // The model-view for a light or clip plane given in the coordinate system.
    void placeInCoordSystem(JtCoordSystem coordSystem, const JtSquareMatrix<double, 4>* model);
    void lightColors(GLenum light, const Color& ambient, const Color& diffuse,
                     const Color& specular, float intensity);
    bool applyFrontFace(const char* operation);

    JtRef<SharedGroupGAPIData> _pSGD;
    std::int32_t _iPipeID = -1;
    JtRenderContext* _pPipeMaster = nullptr;
    std::int32_t _iMaxTextureSize = 2048;
    bool _bDirect = true;
    JtString _sDispName;
    std::array<unsigned char, Jt::OGLEXT_LAST_EXT> _abGAPIExtension{};
    JtRef<JtRenderContext> _pDefaultProtoOffScreen;
    bool _bPolygonOffsetLine = false;

    // Shader programs.
    std::uint32_t _uActGLSLProgram = 0;

    // Object ids, display lists and deferred deletion: set while the destructor unbinds.
    bool _bDestroying = false;

    // Vertex and index buffer objects: the interleaved records of an upload, kept for the next.
    std::vector<std::byte> _vVBOScratch;

    // Query objects: GL query names by handle, and those waiting for this context's next
    // pending-delete run.
    std::vector<std::uint32_t> _vQueryObjID;
    std::vector<std::uint32_t> _vQueriesToDelete;

    // Framebuffer and renderbuffer objects.
    struct FBOAttachment {
        GLenum point;
        GLuint name;
    };
    // The checks and size rule every attachment shares; leaves the framebuffer bound.
    FBOAttachment prepareFBOAttachment(const char* signature, std::uint32_t hFBO,
                                       std::uint32_t hAttached, bool renderbuffer,
                                       std::uint32_t target);

    // Buffer objects.
    std::array<IndexedBufferBinding, cBufferBindings> _aBufferBindings{};
    std::uint32_t _nBufferBinds = 0;
    std::uint32_t _nBufferUploads = 0;
    std::uint32_t definedBufObjName(std::uint32_t hBufObj, JtBufObjType type);
    void checkMappable(const char* signature, std::uint32_t hBufObj, bool requireUnmapped);
    void forgetBufferBindings() { _aBufferBindings.fill({}); }

    // Frame buffers, clearing and pixel transfer: the buffer words set last.
    std::uint32_t _uDrawBuffers = 0;
    std::uint32_t _uReadBuffers = 0;
    // Vertex-attribute binding.
    void enableClientArray(unsigned bindPoint, GLint comps, GLsizei stride, const void* pointer);
    void disableClientArray(unsigned bindPoint);
    void disableVtxAttrib(unsigned bindPoint);
    // The common start of every bind: the mode it binds in, after leaving the other mode.
    std::uint32_t beginVtxAttribBind();
    // Points the attributes of the fetched vertex record at its buffers; enabled is the mask
    // tracking what is enabled, null for a new vertex array object.
    bool bindVBOAttribs(std::uint32_t newMode, const JtBitField<2>& enableMask,
                        std::uint32_t baseVertex, JtBitField<2>* enabled);
    // The GL side of both buffers into the context's copies; false when either is missing.
    bool fetchBoundHandles(std::uint32_t hIdxVBO, std::uint32_t hVtxVBO);
    void bindIdxVBO(std::uint32_t hIdxVBO);
    void unbindVAO();
    // A bit of the render state and the GL switch it stands for, sent when it changes.
    bool switchStateBit(std::uint8_t bit, GLenum capability, bool on);
    void enablePrimRestart(bool on);
    // Immediate drawing primitives: the scratch mesh holding count positions and the indices,
    // bound and drawn as the mode.
    void drawScratchPositions(GLenum mode, const float* positions, std::uint32_t count,
                              const std::uint32_t* indices, std::uint32_t indexCount);
    std::array<float, 24> _afBoxCorners{};
    std::array<float, 6> _afLineEnds{};
    // Draws primitives first .. first + count - 1 of the scratch mesh.
    void drawScratchPrimitives(GLenum mode, std::uint32_t first, std::uint32_t count);
    // The mesh drawn from client memory: the scratch mesh holds its internals meanwhile.
    JtTopoMeshConstInternals _scratchMesh;
    std::vector<GLsizei> _vScratchCounts;
    // Vertex array objects are not shared between GL contexts: by vertex buffer handle, 0 for
    // none.
    std::vector<std::uint32_t> _vVAOByVtxVBO;
    std::uint32_t _uBoundVAO = 0;
    std::vector<std::uint32_t> _vVAOsToDelete;
    Jt::OGLVtxVBOHandles _boundVtxHandles;
    Jt::OGLIdxVBOHandles _boundIdxHandles;

    // Built-in GLSL parameters: sends the computed values (a float, three or four floats or 16
    // floats) with the semantic's setter.
    void sendBuiltinValue(GLint location, const DaRIR::Semantic& semantic,
                          const float* values) const;
    // The state's transform in single precision; the identity without one.
    static JtSquareMatrix<float, 4> glslModelMatrix(const JtState* state);
    // The image's texture transform prepared for its texture type and size; the identity
    // without an image.
    JtSquareMatrix<float, 4> glslTextureMatrix(const JtTexImage* image) const;

    // Built-in GLSL light parameters: a state's lights by the coordinate system they are placed
    // in (view, model, world). Only the first eight of a list can be addressed; the count
    // counts them all.
    struct GLSLLightList {
        std::int32_t count = 0;
        std::array<const JtLight*, 8> lights{};
    };
    using GLSLLightLists = std::array<GLSLLightList, 3>;
    static GLSLLightLists collectGLSLLights(const JtState* state);
    void applyGLSLLightParameter(GLint location, GLint elementLocation,
                                 const DaRIR::Semantic& semantic, const GLSLLightLists& lights,
                                 const JtState* state) const;
    // Error checks, default actions and background drawing.
    std::uint32_t _hBGShader = 0;
    bool drawShaderBackground();
    // The ramp's picture on unit 0, uploaded when the group has no texture of it yet.
    void bindBackgroundPicture(JtTexImage& picture);
    void drawFixedFunctionBackground();

    // Text drawing: the formatted text, the list calls read it.
    std::array<char, 1024> _acTextBuffer{};
    bool ensureFont();
    void callGlyphLists(std::size_t length);
    bool drawBufferedText(const JtFixedVec<int, 2>& pixel, std::size_t length);
    bool drawBufferedText(const JtFixedVec<float, 3>& position, std::size_t length);
    // Deletes the font's glyph lists when the context ends.
    void releaseFontLists();
    // Mesh rendering: the GL mode of a primitive code (false, with the error raised or kept,
    // outside the table), and the ranged draw of count indices from first in the bound buffers.
    static bool _glMeshMode(std::uint8_t primitive, const char* function, GLenum& mode);
    void drawBoundRange(GLenum mode, std::uint32_t vertexCount, std::uint32_t first,
                        std::uint32_t count, std::uint32_t baseVertex);
    // The body of both _renderOpenGLVCO forms; grouped takes the group form's fallback.
    void drawFromStorage(std::uint8_t primitive, unsigned char flags, const JtTopoMesh& mesh,
                         const JtBitField<2>& attribMask, std::uint32_t group, bool grouped);
    Jt::GAPIObjMgr::VBOBlockMetrics _vboMetrics;
    // The skinned mesh's internals while it is drawn (the scratch mesh serves the fallback).
    JtTopoMeshConstInternals _skinScratch;

    // Screen quads: their storage, made on first use and let go of with the context.
    void releaseQuadStorage();
    std::uint32_t _hQuadVtxVBOBlock = 0;
    std::uint32_t _hQuadVtxVBO = 0;
    std::uint32_t _hQuadIdxVBOBlock = 0;
    std::uint32_t _hQuadIdxVBO = 0;
    JtRef<Jt::GeomState> _pQuadGeomState;
    std::uint32_t _uQuadStartRecord = 0;
    std::uint32_t _uQuadFirstIndex = 0;
    JtBitField<2> _vbQuadAttribs;
    // Records 0-2 the big triangle, 3 spare, 4-7 the requested quad.
    std::array<float, 16> _afQuadPositions{};
    std::array<float, 16> _afQuadTexCoords{};
    std::uint32_t _nQuadPrimLength = 0;

    // Image chips: the group's sampler, made on first need, and its deletion with the group's
    // other GL objects.
    std::uint32_t chipSampler();
    void deleteChipSampler();

    // Clip-plane caps: the vertices are stored anew for every cap, the indices once.
    void releaseCapStorage();
    std::uint32_t _hCapVtxVBOBlock = 0;
    std::uint32_t _hCapIdxVBOBlock = 0;
    std::uint32_t _hCapVtxVBO = 0;
    std::uint32_t _hCapIdxVBO = 0;
    JtRef<Jt::GeomState> _pCapGeomState;
    JtBitField<2> _vbCapAttribs;
};
