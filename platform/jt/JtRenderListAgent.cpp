/*
 * Turns each shape it is given into one render-list entry, combining the traversal state with the
 * shape's own texture attribute.
 */
#include "platform/jt/JtRenderListAgent.h"

#include "platform/jt/JtRenderList.h"

const JtType* JtRenderListAgent::classType() {
    static const JtType type(Jt::toolkitTypeId(210), "JtRenderListAgent",
                             JtStrategyAgent::classType(), sizeof(JtRenderListAgent),
                             Jt::createDefault<JtRenderListAgent>);
    return &type;
}

void JtRenderListAgent::addShape(const JtShape& shape, const JtTraversalState& state) {
    // Without a render list in the state there is nowhere to record the shape, so it is passed
    // over.
    if (!state.renderList)
        return;
    const bool outlined =
        state.drawStyle && state.drawStyle->hasFlag(JtDrawStyle::s_uOutlinedPolygonsFlag);
    // A negative index means that no texture image was found, and the entry's texture stays null.
    const int texture = shape.findAttribute(JtTexImage::classType());
    state.renderList->append(
        {&shape, state.world, state.material, state.lights, outlined,
         texture >= 0 ? static_cast<JtTexImage*>(shape.attribute(texture)) : nullptr});
}

JtRef<JtBase> JtRenderListAgent::_virtualClone() const {
    return new JtRenderListAgent(*this);
}
