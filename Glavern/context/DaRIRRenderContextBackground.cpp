// The context's own clear and background actions: clearing in the background colour, and the
// background ramp drawn over the whole viewport, by a small program of its own from GL 2.1 on
// and by a grid of vertex-coloured triangles before.
#include "Glavern/context/DaRIRRenderContext.h"
#include "platform/jt/JtErrorState.h"
#include "platform/jt/JtGAPIObjMgr.h"
#include "platform/jt/JtImageDescriptor.h"
#include "platform/jt/JtTexImage.h"

#include <array>

namespace {

// Clears the buffers the caller names and paints the background as a corner-colour ramp or a
// picture. Both static actions first narrow the toolkit context to the OpenGL one, and the
// background action then picks a drawing path by GL version. The shader path builds its program on
// first use and keeps it in _hBGShader with the choice of ramp or picture compiled in, so
// setBackgroundRamp drops that handle when the ramp is replaced. Both paths change context state
// and put back only part of it, which matters to whatever draws next.
constexpr const char* backgroundVertexText =
    "#version 150 compatibility\n"
    "in vec4 i_vMCSVtxCoords;\n"
    "in vec4 i_vMultiTexCoord0;\n"
    "out vec4 f_vVCSPos;\n"
    "out vec2 f_vTexCoord0;\n"
    "void main()\n"
    "{\n"
    "    gl_Position  = i_vMCSVtxCoords; // Note: NDC coords\n"
    "    f_vTexCoord0.xy = i_vMultiTexCoord0.xy;\n"
    "}\n";

// Ends inside main(), so it compiles only when followed by the if line and the tail.
constexpr const char* backgroundFragmentHead =
    "#version 150 compatibility\n"
    "in vec4 f_vVCSPos;\n"
    "in vec2 f_vTexCoord0;\n"
    "uniform vec4 vColorSW;\n"
    "uniform vec4 vColorSE;\n"
    "uniform vec4 vColorNW;\n"
    "uniform vec4 vColorNE;\n"
    "uniform sampler2D sBGTex;    // Texture containing the background image\n"
    "void main()\n"
    "{\n";

constexpr const char* backgroundFragmentTail =
    "        // Sample the texture to get the background pixel.  Note: No blending supported.\n"
    "        gl_FragColor = texture(sBGTex, f_vTexCoord0.st);\n"
    "    }\n"
    "    else {\n"
    "        // Blend the four corners' colors first horizontally, then vertically\n"
    "        gl_FragColor = mix(mix(vColorSW, vColorSE, f_vTexCoord0.s),\n"
    "                           mix(vColorNW, vColorNE, f_vTexCoord0.s),\n"
    "                           f_vTexCoord0.t);\n"
    "    }\n"
    "    // Cutesy way to emboss an ellipse on the background!\n"
    "    //if (abs(dot(f_vTexCoord0.st-0.5, f_vTexCoord0.st-0.5) - 0.2) < 0.01)\n"
    "    //    gl_FragColor.rgb *= 1.25;\n"
    "    gl_FragColor.a   = 1.0;\n"
    "}\n";

// The program samples the picture when the ramp has one, else blends the corner colours.
std::string backgroundFragmentText(bool textured) {
    std::string text = backgroundFragmentHead;
    // The condition is a literal, so a program built for a ramp without a picture cannot switch to
    // one later; it has to be built again.
    text += textured ? "    if (true) {\n" : "    if (false) {\n";
    text += backgroundFragmentTail;
    return text;
}

// The grid over the unit square of device coordinates, top row first, each row left to right.
constexpr std::array<float, 27> backgroundGridPositions{-1, 1,  -1, 0, 1,  -1, 1, 1,  -1, //
                                                        -1, 0,  -1, 0, 0,  -1, 1, 0,  -1, //
                                                        -1, -1, -1, 0, -1, -1, 1, -1, -1};
// One normal, (0, 0, 1), per grid vertex. Lighting is off while the grid is drawn.
constexpr std::array<float, 27> backgroundGridNormals{0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0,
                                                      1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1};
// Two triangles per grid cell, eight in all. The first cell has corners 0, 1, 3, 4 and becomes
// 0-1-3 and 1-3-4, which wind in opposite directions, so the grid needs face culling off.
constexpr std::array<std::uint32_t, 24> backgroundGridTriangles{0, 1, 3, 1, 3, 4, 1, 2, 4, 2, 4, 5,
                                                                3, 4, 6, 4, 6, 7, 4, 5, 7, 5, 7, 8};
constexpr JtPgonMode filledPolygons{1};
constexpr JtTexType pictureTexture{2};
constexpr JtTexFilterType pictureMagnification{2};
constexpr JtTexFilterType pictureMinification{1};
constexpr JtTexWrapMode pictureClamp{1};

// Holds a reference to the picture's texture handle while the picture is made ready.
class PictureTextureHold {
public:
    explicit PictureTextureHold(std::uint32_t handle) : handle_(handle) {
        // Paired with the release in the destructor, which also runs when an upload throws.
        Jt::GAPIObjMgr::instance().addRefLQZTexObjHdl(handle_);
    }
    // A copy would release the handle a second time for a single reference taken.
    PictureTextureHold(const PictureTextureHold&) = delete;
    PictureTextureHold& operator=(const PictureTextureHold&) = delete;
    ~PictureTextureHold() { Jt::GAPIObjMgr::instance().unrefLQZTexObjHdl(handle_); }

private:
    std::uint32_t handle_;
};

// Only the picture itself, not a kind derived from it, makes the ramp a textured one.
bool rampHasPicture(const JtRenderContext::AttributeList& attributes) {
    // The tests run in this order because front() needs a non-empty list and type() a non-null
    // entry. Only the first attribute counts. The exact type match is also what makes the
    // static_cast in drawShaderBackground valid.
    return !attributes.empty() && attributes.front() &&
           attributes.front()->type() == JtTexImage::classType();
}

// The actions can be installed on any toolkit context; they draw only on an OpenGL one.
DaRIRRenderContext* openGLContext(JtRenderContext& context, const char* action) {
    // The pointer form of dynamic_cast yields null on a mismatch instead of throwing, and both
    // actions return false on that null.
    auto* gl = dynamic_cast<DaRIRRenderContext*>(&context);
    if (!gl)
        JtErrorState::throwStdError("DaRIRRenderContext", action,
                                    "dynamic_cast<DaRIRRenderContext*>(&rc) != 0", 5);
    return gl;
}

} // namespace

// Collects the requested buffers into one mask and clears them with a single glClear. Returns
// false only when the context is not an OpenGL one.
bool DaRIRRenderContext::s_defaultCBAction(JtRenderContext& context, std::uint32_t bufferBits,
                                           void*) {
    DaRIRRenderContext* gl = openGLContext(context, "s_defaultCBAction");
    if (!gl)
        return false;
    // The clear colour is GL state that persists between clears, so it is sent only while it is
    // not marked as sent.
    if (!gl->clearColorSent()) {
        const Color& color = gl->backgroundColor();
        gl->glClearColor(color[0], color[1], color[2], color[3]);
        gl->markClearColorSent();
    }
    GLbitfield mask = 0;
    if (bufferBits & JT_BUFFER_COLOR) {
        mask |= GL_COLOR_BUFFER_BIT;
        // glClear obeys the write masks: a colour channel or depth buffer masked off by earlier
        // drawing would keep its old contents. The masks stay open afterwards.
        gl->setColorMask(true, true, true, true);
    }
    if (bufferBits & JT_BUFFER_DEPTH) {
        mask |= GL_DEPTH_BUFFER_BIT;
        gl->setDepthMask(true);
    }
    // The stencil write mask stays as the caller set it.
    if (bufferBits & JT_BUFFER_STENCIL)
        mask |= GL_STENCIL_BUFFER_BIT;
    if (bufferBits & JT_BUFFER_ACCUM)
        mask |= GL_ACCUM_BUFFER_BIT;
    if (mask != 0)
        gl->glClear(mask);
    return true;
}

bool DaRIRRenderContext::s_defaultDBGAction(JtRenderContext& context, void*) {
    DaRIRRenderContext* gl = openGLContext(context, "s_defaultDBGAction");
    if (!gl)
        return false;
    // With the ramp disabled or no colour buffer there is nothing to draw, which counts as
    // success.
    if (!gl->getBackgroundRampEnable() || (gl->bufferTypes() & JT_BUFFER_COLOR) == 0)
        return true;
    if (gl->isOGL21())
        return gl->drawShaderBackground();
    gl->drawFixedFunctionBackground();
    return true;
}

bool DaRIRRenderContext::drawShaderBackground() {
    // Built on first use and again after setBackgroundRamp has reset the handle to 0.
    if (_hBGShader == 0) {
        _hBGShader = Jt::GAPIObjMgr::instance().createLQZShaderObjHdl();
        defineShader(_hBGShader, Jt::VtxShader, backgroundVertexText);
        // The temporary string lives until the end of this full expression, so the pointer is
        // valid for the duration of the call.
        defineShader(_hBGShader, Jt::FragShader,
                     backgroundFragmentText(rampHasPicture(backgroundAttributes())).c_str());
        bindShader(_hBGShader);
    }
    bindShader(_hBGShader);
    // The base keeps the corners north-east, north-west, south-east, south-west.
    const RampColors& corners = backgroundRampColors();
    // Sent on every draw by position in the array: index 3 is the south-west corner, index 0 the
    // north-east.
    setUniShaderParam(_hBGShader, "vColorSW", corners[3], false);
    setUniShaderParam(_hBGShader, "vColorSE", corners[2], false);
    setUniShaderParam(_hBGShader, "vColorNW", corners[1], false);
    setUniShaderParam(_hBGShader, "vColorNE", corners[0], false);
    const bool picture = rampHasPicture(backgroundAttributes());
    if (picture)
        bindBackgroundPicture(static_cast<JtTexImage&>(*backgroundAttributes().front()));
    setColorMask(true, true, true, true);
    // With the depth test off the quad covers the viewport whatever the depth buffer holds, and GL
    // writes no depth either.
    setDepthEnable(false);
    setBlendEnable(false);
    fullScreenQuad({0.0f, 0.0f, 1.0f, 1.0f});
    // Turned on unconditionally, not restored to its earlier value. Blending stays off.
    setDepthEnable(true);
    // Fixed-function drawing after the background must not be textured with the picture.
    if (picture)
        disableTexturing(0);
    bindShader(0);
    return true;
}

void DaRIRRenderContext::drawFixedFunctionBackground() {
    // A bound program would replace the fixed-function vertex and colour processing this path
    // relies on.
    bindShader(0);
    disableTexturing(allTexUnits);
    disableAllImageTexture();
    setHwCullEnable(false);
    setDepthEnable(false);
    setLightingEnable(false);
    setStencilEnable(false);
    // The grid lies in device coordinates.
    glMatrixMode(GL_MODELVIEW);
    // The caller's modelview and projection matrices are saved on their own stacks and must both
    // be popped below.
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // Filled mode keeps a line or point setting from showing the grid's edges. It is not put back.
    setPgonMode(filledPolygons, filledPolygons);
    _renderBackgroundPolys(rampGridCoords().data(), rampGridColors().data());
    // glPopMatrix acts on the stack of the current mode, so the mode is selected before each pop.
    // Modelview comes last and remains current.
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    // Culling, stencil test and texturing stay off.
    setLightingEnable(true);
    setDepthEnable(true);
}

// Both pointers must lead to nine consecutive vectors, one per grid vertex in grid order. They are
// read as flat floats, so the colour of vertex 5 starts at float 20.
void DaRIRRenderContext::_renderBackgroundPolys(const JtFixedVec<float, 2>* texCoords,
                                                const JtFixedVec<float, 4>* colors) {
    constexpr std::uint32_t vertices = 9;
    // The scratch mesh is a member and only borrows these arrays. It is emptied before use to drop
    // old streams, and again at the end so that no pointer to the caller's data stays behind.
    _scratchMesh.clear();
    _scratchMesh.vertices.nRecords = vertices;
    _scratchMesh.vertices.position = {backgroundGridPositions.data(), 3};
    _scratchMesh.vertices.normal = {backgroundGridNormals.data(), 3};
    _scratchMesh.vertices.color = {colors->data(), 4};
    _scratchMesh.vertices.texCoords[0] = {texCoords->data(), 2};
    _scratchMesh.nTriIndices = backgroundGridTriangles.size();
    _scratchMesh.triIndices = backgroundGridTriangles.data();
    bindFFPVertexAttrs(&_scratchMesh, _vbImmediateAttribMask);
    // The range call names the lowest and highest index used, 0 and 8. Both calls pass indices
    // from client memory, so no element array buffer may be bound here, or GL would take the
    // pointer as an offset.
    if (isOGL12())
        glDrawRangeElements(GL_TRIANGLES, 0, vertices - 1, backgroundGridTriangles.size(),
                            GL_UNSIGNED_INT, backgroundGridTriangles.data());
    else
        glDrawElements(GL_TRIANGLES, backgroundGridTriangles.size(), GL_UNSIGNED_INT,
                       backgroundGridTriangles.data());
    _scratchMesh.clear();
}

bool DaRIRRenderContext::setBackgroundRamp(const RampColors& colors, const RampCoords& coords,
                                           const AttributeList& attributes) {
    JtRenderContext::setBackgroundRamp(colors, coords, attributes);
    // The program has the ramp-or-picture choice compiled in, so it is given up here and the next
    // draw builds one to suit the new attributes.
    if (_hBGShader != 0) {
        Jt::GAPIObjMgr::instance().unrefLQZShaderObjHdl(_hBGShader);
        _hBGShader = 0;
    }
    return true;
}

// Needs the background program bound already, since the sampler uniform is set at the end. Uploads
// the image only if the texture object is not yet defined, then binds it on unit 0.
void DaRIRRenderContext::bindBackgroundPicture(JtTexImage& picture) {
    const std::uint32_t hTexObj = picture._ensureSharedTexObjHdl();
    const PictureTextureHold hold(hTexObj);
    JtImageDescriptor image;
    // The image data is fetched only for an undefined texture, so later draws skip both the fetch
    // and the upload.
    if (!isTexObjDefined(hTexObj) && picture.getImageData(image)) {
        setTexImage(0, hTexObj, pictureTexture, image, JtTexIntCompression{0}, 0, 0);
        setTexSampling(0, hTexObj, pictureTexture, pictureMagnification, pictureMinification,
                       pictureClamp, pictureClamp, pictureClamp, JtTexBorderMode{0}, nullptr,
                       JtTexDepthCompareMode{0}, JtTexDepthCompareFunc{0}, JtTexDepthResultType{0});
    }
    enableTexturing(0, pictureTexture);
    bindTexObj(0, hTexObj, pictureTexture);
    // The value is the texture unit, matching the unit 0 used above. GL accepts only integer
    // values for a sampler uniform, hence the explicit integer type.
    setUniShaderParam(_hBGShader, "sBGTex", std::int32_t{0}, false);
}
