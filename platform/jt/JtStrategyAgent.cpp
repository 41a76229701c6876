/*
 * Gives an agent its neutral behaviour: one that overrides nothing lets nodes through, keeps the
 * level chosen so far and does nothing with shapes.
 */
#include "platform/jt/JtStrategyAgent.h"

const JtType* JtStrategyAgent::classType() {
    static const JtType type(Jt::toolkitTypeId(205), "JtStrategyAgent", JtBase::classType(),
                             sizeof(JtStrategyAgent), nullptr);
    return &type;
}

bool JtStrategyAgent::acceptNode(const JtNode&, const JtTraversalState&) {
    return true;
}

int JtStrategyAgent::selectLevel(const JtRangeLOD&, const JtTraversalState&, int level) {
    return level;
}

void JtStrategyAgent::addShape(const JtShape&, const JtTraversalState&) {}
