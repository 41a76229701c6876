/*
 * Keeps a two-way link between a scene and its root nodes: the context holds a JtRef to each root,
 * and the root holds a plain pointer back, which JtNode::modelContext finds by walking up the
 * parents. Adding, removing and destroying must therefore change both sides together. Scene-wide
 * attributes sit in a second list with at most one entry per exact type.
 */
#include "platform/jt/JtModelContext.h"

#include <algorithm>

const JtType* Jt::ModelContext::classType() {
    static const JtType type(Jt::toolkitTypeId(19), "JtModelContext", JtNotifyBase::classType(),
                             sizeof(ModelContext), Jt::createDefault<ModelContext>);
    return &type;
}

// Copies references, so the clone shares its attribute objects with the source, unlike a JtNode
// copy, which clones them.
Jt::ModelContext::ModelContext(const ModelContext& other)
    : JtNotifyBase(other), attributes_(other.attributes_) {}

// A root may outlive the context through other references, so its back pointer is cleared here;
// otherwise it would dangle.
Jt::ModelContext::~ModelContext() {
    for (const JtRef<JtNode>& node : sceneGraphs_)
        node->context_ = nullptr;
}

bool Jt::ModelContext::addLogicalSceneGraph(const JtRef<JtNode>& node) {
    if (!node || node->context_)
        return false;
    node->context_ = this;
    sceneGraphs_.push_back(node);
    setModifiedFlag(true);
    return true;
}

bool Jt::ModelContext::removeLogicalSceneGraph(const JtNode* node) {
    auto found = std::find_if(sceneGraphs_.begin(), sceneGraphs_.end(),
                              [&](const JtRef<JtNode>& held) { return held.get() == node; });
    if (found == sceneGraphs_.end())
        return false;
    (*found)->context_ = nullptr;
    // Comes after the back pointer is cleared, since erasing may drop the last reference to the
    // node.
    sceneGraphs_.erase(found);
    setModifiedFlag(true);
    return true;
}

JtNode* Jt::ModelContext::logicalSceneGraph(int index) const {
    return index >= 0 && index < numLogicalSceneGraphs() ? sceneGraphs_[index].get() : nullptr;
}

bool Jt::ModelContext::replaceAttribute(const JtRef<JtAttribute>& attribute) {
    if (!attribute)
        return false;
    auto found =
        std::find_if(attributes_.begin(), attributes_.end(), [&](const JtRef<JtAttribute>& held) {
            return held->type() == attribute->type();
        });
    if (found != attributes_.end())
        *found = attribute;
    else
        attributes_.push_back(attribute);
    setModifiedFlag(true);
    return true;
}

JtAttribute* Jt::ModelContext::findAttribute(const JtType* type) const {
    auto found = std::find_if(attributes_.begin(), attributes_.end(),
                              [&](const JtRef<JtAttribute>& held) { return held->type() == type; });
    return found == attributes_.end() ? nullptr : found->get();
}

JtRef<JtBase> Jt::ModelContext::_virtualClone() const {
    return new ModelContext(*this);
}
