#include "platform/jt/JtRenderListAgent.h"

#include "platform/jt/JtRenderList.h"

const JtType* JtRenderListAgent::classType() {
    static const JtType type(Jt::toolkitTypeId(210), "JtRenderListAgent",
                             JtStrategyAgent::classType(), sizeof(JtRenderListAgent),
                             Jt::createDefault<JtRenderListAgent>);
    return &type;
}

void JtRenderListAgent::addShape(const JtShape& shape, const JtTraversalState& state) {
    if (!state.renderList)
        return;
    const bool outlined =
        state.drawStyle && state.drawStyle->hasFlag(JtDrawStyle::s_uOutlinedPolygonsFlag);
    state.renderList->append({&shape, state.world, state.material, state.lights, outlined});
}

JtRef<JtBase> JtRenderListAgent::_virtualClone() const {
    return new JtRenderListAgent(*this);
}
