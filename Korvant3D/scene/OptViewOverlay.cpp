// The overlay of a view, drawn with plain OpenGL in window pixels over each channel's scene.
#include "Fenstrel/contexts/GlyphBitmaps.h"
#include "Glavern/context/DaRIRRenderContext.h"
#include "Korvant3D/scene/KvViewGraphic.h"
#include "Korvant3D/scene/OptView.h"
#include "Korvant3D/scene/OverlayLayout.h"
#include "Korvant3D/scene/PointClouds.h"
#include "platform/jt/JtLightSet.h"
#include "platform/jt/JtShape.h"
#include "platform/jt/VisMetaDataNode.h"
#include "platform/ui/ScreenResolution.h"

#include <GL/gl.h>
#include <array>
#include <chrono>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr double overlayInset = 25;
// The printable characters 32 to 127, a display list each.
constexpr std::uint32_t firstCharacter = 32;
constexpr GLsizei fontCharacters = 96;
constexpr const char* fontFace = "Tahoma";
constexpr double fontHeight = 12;
constexpr JtBlendFunc sourceAlpha{6};
constexpr JtBlendFunc oneMinusSourceAlpha{10};
constexpr std::uint32_t backColourBuffer = JT_BUFFER_BACK | JT_BUFFER_COLOR;

struct ScreenScale {
    double x;
    double y;
};

// Measured once for the process.
const ScreenScale& screenScale() {
    static const ScreenScale scale{
        static_cast<double>(ScreenResolution::horizontalDpi()) / ScreenResolution::standardDpi,
        static_cast<double>(ScreenResolution::verticalDpi()) / ScreenResolution::standardDpi};
    return scale;
}

// The same characters for every view of the process: rendered once.
const std::optional<GlyphBitmaps>& overlayGlyphs() {
    static const std::optional<GlyphBitmaps> glyphs = GlyphBitmaps::render(
        fontFace, static_cast<std::uint32_t>(std::lround(fontHeight * screenScale().y)), true,
        false);
    return glyphs;
}

struct TriadAxis {
    GLdouble direction[3];
    GLubyte colour[3];
    char label;
};

constexpr TriadAxis triadAxes[] = {
    {{1, 0, 0}, {240, 0, 0}, 'X'},
    {{0, 1, 0}, {0, 230, 0}, 'Y'},
    {{0, 0, 1}, {0, 0, 240}, 'Z'},
};

void drawText(std::uint32_t listBase, const std::string& text) {
    glListBase(listBase - firstCharacter);
    glCallLists(static_cast<GLsizei>(text.size()), GL_UNSIGNED_BYTE, text.data());
}

// From the origin of the model-view matrix, each axis as far as the layout says.
void drawTriad(const OverlayLayout& layout, std::uint32_t listBase) {
    for (const TriadAxis& axis : triadAxes) {
        const double length = layout.axisLength();
        const double label = layout.labelDistance();
        glLineWidth(2);
        glColor3ubv(axis.colour);
        glBegin(GL_LINES);
        glVertex3d(0, 0, 0);
        glVertex3d(axis.direction[0] * length, axis.direction[1] * length,
                   axis.direction[2] * length);
        glEnd();
        glRasterPos3d(axis.direction[0] * label, axis.direction[1] * label,
                      axis.direction[2] * label);
        drawText(listBase, std::string(1, axis.label));
    }
}

// In window pixels: the frame rate, the counts and the OpenGL version.
void drawStatistics(const OverlayLayout& layout, std::uint32_t listBase, double frameSeconds,
                    std::int32_t nodes, std::uint32_t polygons) {
    std::vector<std::string> texts{OverlayLayout::frameRateText(frameSeconds),
                                   OverlayLayout::countsText(nodes, polygons)};
    if (const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION)))
        texts.emplace_back(version);
    glColor3ub(30, 30, 30);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        glRasterPos2d(layout.statisticsColumns()[i], OverlayLayout::statisticsBaseline);
        drawText(listBase, texts[i]);
    }
}

// What the view shows below the node: a view-only graphic, or a node without the view's bit,
// is left out with its subtree.
void countShown(const JtNode& top, std::uint32_t viewBit, std::int32_t& nodes,
                std::uint32_t& polygons) {
    std::vector<const JtNode*> pending{&top};
    while (!pending.empty()) {
        const JtNode* node = pending.back();
        pending.pop_back();
        if (node->isA(KvViewGraphic::classType()) || (node->travMask() & viewBit) == 0)
            continue;
        ++nodes;
        if (node->isA(JtShape::classType()))
            polygons += static_cast<const JtShape*>(node)->numPolygons();
        if (node->isA(JtGroup::classType()))
            for (int i = 0, count = static_cast<const JtGroup*>(node)->numChildren(); i < count;
                 ++i)
                pending.push_back(static_cast<const JtGroup*>(node)->child(i));
    }
}

// The blending, depth test and lighting of the render context, put back when it goes.
class KeptSwitches {
public:
    explicit KeptSwitches(JtRenderContext& context)
        : context_(context), blend_(!context.renderState().blendEnable.none()),
          depth_(context.getDepthEnable()), lighting_(context.getLightingEnable()) {}
    KeptSwitches(const KeptSwitches&) = delete;
    KeptSwitches& operator=(const KeptSwitches&) = delete;
    ~KeptSwitches() {
        context_.setBlendEnable(blend_);
        context_.setDepthEnable(depth_);
        context_.setLightingEnable(lighting_);
    }

private:
    JtRenderContext& context_;
    bool blend_;
    bool depth_;
    bool lighting_;
};

} // namespace

bool OptView::finishChannel(int channel, const JtRenderState&) {
    if (JtRenderContext* context = renderContext(channel))
        context->activateContext();
    drawShownPointCloud();
    drawOverlay(overlayInset);
    return true;
}

void OptView::drawShownPointCloud() {
    if (!showPointClouds_ || pointCloud_ == 0)
        return;
    // The library draws with the matrices the scene was drawn with, and they are put back.
    std::array<float, 16> modelView{};
    std::array<float, 16> projection{};
    glGetFloatv(GL_MODELVIEW_MATRIX, modelView.data());
    glGetFloatv(GL_PROJECTION_MATRIX, projection.data());
    PointClouds::storeMatrices(modelView, projection);
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    PointClouds::drawPointCloud(pointCloud_);
    glPopAttrib();
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(projection.data());
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(modelView.data());
}

bool OptView::createOverlayFont() {
    JtRenderContext* context = renderContext(0);
    if (!context || !context->isContextActive())
        return false;
    const ScreenScale& scale = screenScale();
    dpiScale_ = scale.x;
    const std::optional<GlyphBitmaps>& glyphs = overlayGlyphs();
    const GLuint base = glyphs ? glGenLists(fontCharacters) : 0;
    if (base == 0)
        return false;
    // The bitmaps' rows are tight; the unpacking is put back as it was.
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
    // An empty bitmap still needs rows to point at: Mesa fails a list compiled without.
    static constexpr GLubyte noRows = 0;
    for (GLsizei i = 0; i < fontCharacters; ++i) {
        const GlyphBitmaps::Glyph& glyph = glyphs->glyph(
            static_cast<std::uint8_t>(firstCharacter + static_cast<std::uint32_t>(i)));
        glNewList(base + static_cast<GLuint>(i), GL_COMPILE);
        glBitmap(glyph.width, glyph.height, glyph.xOrigin, glyph.yOrigin, glyph.advance, 0.0f,
                 glyph.rows.empty() ? &noRows : glyph.rows.data());
        glEndList();
    }
    glPopClientAttrib();
    fontListBase_ = base;
    return true;
}

void OptView::releaseOverlayFont() {
    // The lists live in the render context's GL context.
    JtRenderContext* context = renderContext(0);
    if (fontListBase_ != 0 && context && context->activateContext())
        glDeleteLists(fontListBase_, fontCharacters);
    fontListBase_ = 0;
}

void OptView::drawOverlay(double inset) {
    JtRenderContext* context = renderContext(0);
    if ((!statisticsShown_ && projection_ == planning) || !context)
        return;
    if (fontListBase_ == 0 && !createOverlayFont())
        return;
    const bool perspectiveView = projection_ == perspective;
    // How the camera turns the world, without where it stands.
    Matrix turn;
    Matrix unusedProjection;
    const bool turned = perspectiveView && getViewMatrices(0, turn, unusedProjection);
    turn[12] = turn[13] = turn[14] = 0;

    glPushAttrib(GL_CURRENT_BIT | GL_LINE_BIT | GL_LIST_BIT | GL_TRANSFORM_BIT);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, context->width(), 0, context->height(), -100, 100);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glTranslated(inset, inset, 0);
    if (turned)
        glMultMatrixf(&turn[0]);
    {
        const KeptSwitches kept(*context);
        context->setBlendEnable(true);
        context->setDepthEnable(false);
        context->setLightingEnable(false);
        context->setBlendFunc(sourceAlpha, oneMinusSourceAlpha);
        if (context->isA(DaRIRRenderContext::classType()))
            static_cast<DaRIRRenderContext*>(context)->setDrawBuffer(backColourBuffer);
        if (perspectiveView && !(sunLight_ && sunLight_->isShadowCaster()))
            drawTriad(OverlayLayout(screenScale().x), fontListBase_);
        if (statisticsShown_ && lastFrameTicks_ > 0) {
            // The statistics stand at their own places, not at the inset.
            glLoadIdentity();
            const std::chrono::steady_clock::duration frame(lastFrameTicks_);
            drawStatistics(OverlayLayout(dpiScale_), fontListBase_,
                           std::chrono::duration<double>(frame).count(), nodeCount_, polygonCount_);
        }
    }
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopAttrib();
}

void OptView::setStatisticsShown(bool on) {
    if (on) {
        nodeCount_ = 0;
        polygonCount_ = 0;
        if (root_)
            countShown(*root_, maskBit_, nodeCount_, polygonCount_);
    }
    if (on != statisticsShown_) {
        statisticsShown_ = on;
        requestRedraw();
    }
}
