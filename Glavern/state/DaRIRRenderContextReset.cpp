// Handing GL back when the renderer is done with it: nothing of the context stays bound.
#include "Glavern/context/DaRIRRenderContext.h"

bool DaRIRRenderContext::resetLQZGAPIState() {
    disableAllVertexAttrs();
    // The element buffer binding belongs to the vertex array object: the default object must be
    // bound before the element buffer is unbound, or the default object keeps its own.
    if (isOGL30()) {
        glBindVertexArray(0);
        _uBoundVAO = 0;
    }
    if (isOGL15()) {
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        _hBoundVtxVBO = 0;
        _hBoundIdxVBO = 0;
        _hInstanceBufObj = 0;
        _bVBOAttribMode = false;
    }
    bindShader(0);
    if (isOGL31()) {
        if (isPrimRestartAllowed())
            glDisable(GL_PRIMITIVE_RESTART);
        glBindBuffer(GL_UNIFORM_BUFFER, 0);
        forgetBufferBindings();
    }
    if (isFBOCapable()) {
        setDefaultFBO(0);
        bindFBO(0, viewport(), JtFBOTarget{0});
    }
    return true;
}
