// The render context's matrices, projections and viewport, and the baseline GL state its
// renderer starts from and returns to.
#include "Glavern/context/DaRIRRenderContext.h"
#include "Glavern/context/SharedGroupGAPIData.h"

namespace {

// The one eye type for which setEyeType turns GL's local viewer off, so that specular light is
// computed with a constant view direction; any other value turns it on.
constexpr std::int32_t eyeAtInfinity = 2;

// The group's write lock, given back also when the guarded code raises.
class GroupWriteLock {
public:
    explicit GroupWriteLock(DaRIRRenderContext::SharedGroupGAPIData& group) : group_(group) {
        group_.lockWrite();
    }
    ~GroupWriteLock() { group_.unlockWrite(); }
    GroupWriteLock(const GroupWriteLock&) = delete;
    GroupWriteLock& operator=(const GroupWriteLock&) = delete;

private:
    DaRIRRenderContext::SharedGroupGAPIData& group_;
};

} // namespace

bool DaRIRRenderContext::setEyeType(JtEyeType eyeType) {
    // Read before the base call takes the new value; read afterwards, it would match the argument
    // and the GL light model would never be updated.
    const JtEyeType previous = this->eyeType();
    if (!JtRenderContext::setEyeType(eyeType))
        return false;
    if (eyeType == previous || !hasEntryPoints())
        return true;
    if (!activateContext())
        return false;
    glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, eyeType == eyeAtInfinity ? 0 : 1);
    return true;
}

bool DaRIRRenderContext::setAmbientLightColor(const Color& color) {
    const bool unchanged = color == ambientLightColor();
    if (!JtRenderContext::setAmbientLightColor(color))
        return false;
    if (unchanged || !hasEntryPoints())
        return true;
    if (!activateContext())
        return false;
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambientLightColor().data());
    return true;
}

// The base context takes the viewport first. Without GL entry points that is all that happens, and
// the call still succeeds.
bool DaRIRRenderContext::setViewport(const Viewport& viewport) {
    if (!JtRenderContext::setViewport(viewport))
        return false;
    if (!hasEntryPoints())
        return true;
    if (!activateContext())
        return false;
    const auto [x, y, w, h] = viewport;
    glViewport(x, y, w, h);
    // glViewport does not confine glClear, so a viewport smaller than the drawable gets a matching
    // scissor rectangle. On an 800 × 600 drawable {0, 0, 800, 600} turns the scissor test off,
    // while {0, 0, 400, 600} turns it on. The unsigned sizes are widened to 64 bits so that the
    // comparison stays signed.
    const bool partial = x > 0 || y > 0 || w < static_cast<std::int64_t>(width()) ||
                         h < static_cast<std::int64_t>(height());
    setScissorEnable(partial);
    if (partial)
        setScissorRect(x, y, w, h);
    return true;
}

bool DaRIRRenderContext::setSize(std::uint32_t width, std::uint32_t height) {
    bool resized = false;
    {
        // Held over both the group's FBO size table and the base call, and released at the end of
        // this block, before any viewport work.
        GroupWriteLock lock(*sharedGAPIData());
        // The table is indexed by FBO name and grows on demand: name 5 with three entries resizes
        // it to six. Name 0, the default framebuffer, gets no entry.
        if (const std::uint32_t fbo = boundFBO()) {
            auto& sizes = sharedGAPIData()->_vvFBOSize;
            if (sizes.size() <= fbo)
                sizes.resize(std::size_t{fbo} + 1);
            sizes[fbo] = {static_cast<std::int32_t>(width), static_cast<std::int32_t>(height)};
        }
        resized = JtRenderContext::setSize(width, height);
    }
    // A configured context that has no viewport yet draws over the whole drawable.
    if (resized && hasEntryPoints() && (viewport()[2] <= 0 || viewport()[3] <= 0))
        adoptDrawableViewport();
    return resized;
}

void DaRIRRenderContext::adoptDrawableViewport() {
    Viewport drawable{0, 0, static_cast<std::int32_t>(width()),
                      static_cast<std::int32_t>(height())};
    // With no usable size of its own the context asks GL for its current viewport. If that is
    // empty too, no viewport is set.
    if (drawable[2] <= 0 || drawable[3] <= 0)
        glGetIntegerv(GL_VIEWPORT, drawable.data());
    if (drawable[2] > 0 && drawable[3] > 0)
        setViewport(drawable);
}

// Switching on pushes one entry on the projection and the modelview stack, and switching off pops
// one from each, so calls must come in pairs. Both ways leave GL_MODELVIEW as the matrix mode,
// which the matrix methods below rely on.
void DaRIRRenderContext::switchProjection(bool on, double right, double top) {
    glMatrixMode(GL_PROJECTION);
    if (on) {
        glPushMatrix();
        glLoadIdentity();
        // What gluOrtho2D loads.
        glOrtho(0.0, right, 0.0, top, -1.0, 1.0);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
    } else {
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        glPopMatrix();
    }
}

bool DaRIRRenderContext::enablePixelCoordsProjection(bool on) {
    // A repeated request must not reach the stacks: a second push or pop would unbalance them.
    if (on == pixelCoordsProjection())
        return true;
    // With an 800 × 600 viewport, vertex (400, 300) lands in the centre. The extents matter only
    // when switching on.
    switchProjection(on, viewport()[2], viewport()[3]);
    _setPixelCoordsProjection(on);
    return true;
}

// Coordinates run from 0 to 1 here, so (0.5, 0.5) is the centre. This mode shares its stacks with
// the pixel projection; if both are on, the one enabled last has to be disabled first.
bool DaRIRRenderContext::enableNDCProjection(bool on) {
    if (on == ndcProjection())
        return true;
    switchProjection(on, 1.0, 1.0);
    _setNDCProjection(on);
    return true;
}

bool DaRIRRenderContext::initializeLQZGAPIState() {
    if (!activateContext())
        return false;
    glFinish();
    if (isOGL13())
        glActiveTexture(GL_TEXTURE0);
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    // Stays -1 if the query writes nothing, and then the loop pops nothing.
    GLint depth = -1;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    // Stops at one entry, because popping the last is a GL stack underflow. A depth of 3 gives two
    // pops.
    for (; depth > 1; --depth)
        glPopMatrix();
    glLoadIdentity();
    // Leaves two entries: a base, and a working copy that setLQZInitialGAPIState and
    // restoreLQZGAPIState can pop.
    glPushMatrix();
    return true;
}

bool DaRIRRenderContext::setLQZInitialGAPIState() {
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(projectionMatrix().elements().data());
    glMatrixMode(GL_MODELVIEW);
    // Drops the working copy so that the view matrix replaces the base entry; the push then makes
    // a new copy, and the depth is unchanged. Needs the entry pushed by initializeLQZGAPIState.
    glPopMatrix();
    glLoadMatrixf(viewMatrix().elements().data());
    glPushMatrix();
    // A projection still pushed stays on GL's stacks; the flags alone start afresh.
    _setPixelCoordsProjection(false);
    _setNDCProjection(false);
    return true;
}

bool DaRIRRenderContext::restoreLQZGAPIState() {
    glMatrixMode(GL_MODELVIEW);
    // Throws away whatever was multiplied onto the working copy and starts again from a copy of
    // the base entry, without loading a matrix.
    glPopMatrix();
    glPushMatrix();
    return true;
}

bool DaRIRRenderContext::popPushModelMatrixStack() {
    return restoreLQZGAPIState();
}

bool DaRIRRenderContext::loadIdentity() {
    _modelMatrix() = JtSquareMatrix<double, 4>();
    glLoadIdentity();
    return true;
}

bool DaRIRRenderContext::loadMatrix(const JtSquareMatrix<float, 4>& matrix) {
    glLoadMatrixf(matrix.elements().data());
    return true;
}

// GL applies the argument before what the matrix held; with the toolkit's row vectors that is
// the argument times the tracked matrix, so the tracked matrix stays what GL holds.
bool DaRIRRenderContext::multMatrix(const JtSquareMatrix<double, 4>& matrix) {
    _modelMatrix() = matrix.mult(modelMatrix());
    glMultMatrixd(matrix.elements().data());
    return true;
}

bool DaRIRRenderContext::multMatrix(const JtSquareMatrix<float, 4>& matrix) {
    JtSquareMatrix<double, 4> widened;
    // The tracked matrix is kept in double, so the argument is widened for it, while GL gets the
    // float original.
    for (std::size_t i = 0; i < 16; ++i)
        widened[i] = matrix[i];
    _modelMatrix() = widened.mult(modelMatrix());
    glMultMatrixf(matrix.elements().data());
    return true;
}

bool DaRIRRenderContext::pushMatrix() {
    glPushMatrix();
    return true;
}

bool DaRIRRenderContext::popMatrix() {
    glPopMatrix();
    return true;
}
