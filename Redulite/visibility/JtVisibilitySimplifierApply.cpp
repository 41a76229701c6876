// The run: copy the scene, learn from the seed camera what is drawn, measure the identifier
// scene from every culling camera, and put the rebuilt shapes in place of the copy's.
#include "Redulite/visibility/JtVisibilitySimplifier.h"
#include "platform/jt/JtBasePtrPropAtom.h"
#include "platform/jt/JtBasicView.h"
#include "platform/jt/JtBasicViewConfigurator.h"
#include "platform/jt/JtDrawStyle.h"
#include "platform/jt/JtErrorState.h"
#include "platform/jt/JtGroup.h"
#include "platform/jt/JtModelContext.h"
#include "platform/jt/JtPartition.h"
#include "platform/jt/JtRenderList.h"
#include "platform/jt/JtSimpLib.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace {

bool applyRefuses(const char* condition) {
    JtErrorState::throwStdError("JtVisibilitySimplifier", "apply", condition, 5);
    return false;
}

// A failed toolkit call's own error when it kept one, else the condition.
bool applyPassesOn(const char* condition) {
    if (std::optional<Jt::StdException> pending = JtErrorState::takeLastError()) {
        JtErrorState::rethrowError(*pending);
        return false;
    }
    return applyRefuses(condition);
}

const JtRef<JtStringPropAtom>& applyCloneKey() {
    static const JtRef<JtStringPropAtom> key(new JtStringPropAtom(JtString(u"JT_CLONE")));
    return key;
}

// The node a property of the shape points to under the key; null when it points nowhere.
JtNode* pointedNode(const JtNode& shape, const JtStringPropAtom* key) {
    JtPropAtom* value = shape.propValue(key);
    if (!value || !value->isA(JtBasePtrPropAtom::classType()))
        return nullptr;
    JtBase* target = static_cast<JtBasePtrPropAtom*>(value)->value();
    return target && target->isA(JtNode::classType()) ? static_cast<JtNode*>(target) : nullptr;
}

JtNode* cloneTarget(const JtNode& shape) {
    return pointedNode(shape, applyCloneKey().get());
}

// Shape reuse marks input shapes with the listed shapes they stand for, which belong to the
// run's copy: the marks go when the run ends, however it ends.
class ReuseMarks {
public:
    explicit ReuseMarks(JtRef<JtRenderList> list) : list_(std::move(list)) {}
    ReuseMarks(const ReuseMarks&) = delete;
    ReuseMarks& operator=(const ReuseMarks&) = delete;
    ~ReuseMarks() {
        for (int i = 0; list_ && i < list_->numEntries(); ++i) {
            const JtShape* listed = list_->entry(i).shape.get();
            if (!listed)
                break;
            JtNode* input = pointedNode(*listed, Jt::jtPropOrig().get());
            if (input && cloneTarget(*input) == listed)
                input->removeProp(applyCloneKey().get());
        }
    }

private:
    const JtRef<JtRenderList> list_;
};

// Each place of the node, last parent first; by is null to take the node out.
bool replaceEverywhere(JtNode& node, const JtRef<JtNode>& by) {
    const JtRef<JtNode> held(&node);
    for (int p = node.numParents() - 1; p >= 0; --p) {
        JtGroup* parent = node.parent(p);
        const int at = parent->findChild(&node);
        if (by ? !parent->replaceChild(at, by) : !parent->removeChild(at))
            return false;
    }
    return true;
}

} // namespace

bool JtVisibilitySimplifier::_apply(const JtNode& root, JtRef<JtNode>& result) {
    result = nullptr;
    JtRef<JtBase> made = root.type()->create();
    if (!made || !made->isA(JtNode::classType()))
        return applyRefuses("pOutputRoot");
    result = JtRef<JtNode>(static_cast<JtNode*>(made.get()));
    JtNode& output = *result;
    if (!Jt::copyAttrProps(root, output))
        return applyPassesOn("copyAttrProps(inputRoot, pOutputRoot)");
    Jt::cloneLG(root, output, travMask_, lod_, keepPLS_);

    auto identifiers = makeJtRef<JtGroup>();
    auto view = makeJtRef<Jt::BasicView>();
    auto configurator = makeJtRef<Jt::BasicViewConfigurator>();
    auto partition = makeJtRef<JtPartition>();
    if (!configurator->configure(*view))
        return applyPassesOn("pViewConfigurator->configure(pView)");
    configurator->rangeLODAgent()->setLodQualityFactor(0.0f);
    view->strategy()->setTravMask(0);
    auto modelContext = makeJtRef<Jt::ModelContext>();
    view->bindModelContext(modelContext);
    if (!renderContext_)
        return applyRefuses("_pRenderContext");
    if (!view->bindRenderContext(0, renderContext_, -1))
        return applyPassesOn("pView->bindRenderContext(0, _pRenderContext, -1)");
    if (!seedCamera_ || !view->bindViewingPlatform(seedCamera_))
        return applyPassesOn("pView->bindViewingPlatform(_pSeedCamera)");
    partition->appendChild(result);
    if (!modelContext->addLogicalSceneGraph(partition))
        return applyPassesOn("modelContext->setRootPartition(pPartition)");
    view->setupChannelViewport(0);
    if (!view->redraw())
        return applyPassesOn("pView->redraw()");
    // The seed list is kept apart: the passes draw anew into the view's own list.
    const JtRenderList* drawn = view->getChannelRenderList(0);
    _renderList = drawn ? jtClone(*drawn) : nullptr;

    std::vector<JtRef<JtShape>> copiedShapes;
    int counter = g_atomColorOffset;
    const ReuseMarks reuseMarks(_renderList);
    if (!_colorize(*identifiers, counter, copiedShapes))
        return false;
    partition->removeChild(result.get());
    partition->appendChild(identifiers);
    // Lit, an identifier colour would come back as another.
    auto unlit = makeJtRef<JtDrawStyle>();
    unlit->setLightingEnable(false);
    partition->appendAttribute(unlit);

    std::vector<int> hits(static_cast<std::size_t>(counter - g_atomColorOffset), 0);
    bool stopped = false;
    if (!runPasses(*view, hits, stopped))
        return false;
    partition->removeAllChildren();
    if (stopped) {
        // The copy's marks point at the input's shapes, which may go before the copy does.
        std::vector<JtRef<JtShape>> shapes;
        std::vector<JtPath> paths;
        JtSimplifier::findShapes(output, shapes, paths);
        for (const JtRef<JtShape>& shape : shapes)
            shape->removeProp(Jt::jtPropOrig().get());
        return true;
    }
    if (!_simplify(hits, *identifiers))
        return false;

    std::vector<const JtNode*> replacements;
    for (int i = identifiers->numChildren() - 1; i >= 0; --i) {
        const JtRef<JtNode> rebuilt(identifiers->child(i));
        if (!rebuilt->isA(JtTriStripSet::classType()))
            continue;
        JtNode* copyShape = cloneTarget(*rebuilt);
        if (!copyShape)
            return applyRefuses("pBPAtom != 0");
        if (!Jt::copyAttrProps(*copyShape, *rebuilt))
            return applyPassesOn("copyAttrProps(pCloneShape, pShape)");
        rebuilt->removeProp(Jt::jtPropOrig().get());
        rebuilt->removeProp(applyCloneKey().get());
        const bool empty = static_cast<const JtTriStripSet&>(*rebuilt).mesh().numVertices() < 1;
        if (!replaceEverywhere(*copyShape, empty ? nullptr : rebuilt))
            return applyPassesOn("pParent->replaceChild(pCloneShape, pShape)");
        if (!empty)
            replacements.push_back(rebuilt.get());
    }
    for (const JtRef<JtShape>& copied : copiedShapes) {
        JtNode* copyShape = cloneTarget(*copied);
        if (!copyShape)
            return applyRefuses("pBPAtom != 0");
        copied->removeProp(applyCloneKey().get());
        if (!replaceEverywhere(*copyShape, copied))
            return applyPassesOn("pParent->replaceChild(pCloneShape, pCopiedShape)");
        replacements.push_back(copied.get());
    }
    std::vector<JtRef<JtShape>> shapes;
    std::vector<JtPath> paths;
    JtSimplifier::findShapes(output, shapes, paths);
    for (const JtRef<JtShape>& shape : shapes)
        if (std::find(replacements.begin(), replacements.end(), shape.get()) == replacements.end())
            replaceEverywhere(*shape, nullptr);
    return true;
}
