// The occlusion test of a bounding box: the box is drawn, depth-tested but leaving colour and
// depth as they were, while a query counts its samples that pass.
#include "Glavern/context/DaRIRRenderContext.h"

bool DaRIRRenderContext::testBBoxOcc(std::uint32_t name, const JtBox3<float>& box) {
    if (!isOGL15())
        return true;
    glBeginQuery(GL_SAMPLES_PASSED, name);
    setColorMask(false, false, false, false);
    setDepthMask(false);
    DaRIRRenderContext::_drawBox(box);
    setDepthMask(true);
    setColorMask(true, true, true, true);
    glEndQuery(GL_SAMPLES_PASSED);
    return true;
}
