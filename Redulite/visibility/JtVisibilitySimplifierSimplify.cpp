// Rebuilding the seen geometry: each identifier shape becomes a shape made of the parts of its
// input shape that more pixels than the threshold showed.
#include "Redulite/visibility/JtVisibilitySimplifier.h"
#include "Redulite/visibility/StripElements.h"
#include "platform/jt/JtBasePtrPropAtom.h"
#include "platform/jt/JtErrorState.h"
#include "platform/jt/JtGroup.h"
#include "platform/jt/JtInstance.h"
#include "platform/jt/JtLineStripTopoMesh.h"
#include "platform/jt/JtSimpLib.h"

#include <unordered_map>
#include <vector>

namespace {

bool simplifyRefuses(const char* condition) {
    JtErrorState::throwStdError("JtVisibilitySimplifier", "_simplify", condition, 5);
    return false;
}

const JtRef<JtStringPropAtom>& rebuiltCloneKey() {
    static const JtRef<JtStringPropAtom> key(new JtStringPropAtom(JtString(u"JT_CLONE")));
    return key;
}

// The strip set a base-pointer property of the node points to; null for none or another kind.
JtTriStripSet* pointedStrips(const JtNode& node, const JtStringPropAtom* key, bool& isPointer) {
    JtPropAtom* value = node.propValue(key);
    isPointer = value && value->isA(JtBasePtrPropAtom::classType());
    if (!isPointer)
        return nullptr;
    JtBase* target = static_cast<JtBasePtrPropAtom*>(value)->value();
    return target && target->isA(JtTriStripSet::classType()) ? static_cast<JtTriStripSet*>(target)
                                                             : nullptr;
}

// Copies strips of the source with all their vertex data; a vertex shared by copied strips
// stays shared.
class SurvivorMesh {
public:
    SurvivorMesh(const JtTopoMesh& source, JtTopoMesh& target)
        : source_(source), target_(target), writing_(target.lockWrite()) {}

    void addStrip(std::span<const std::int32_t> indices) {
        strip_.clear();
        for (std::int32_t index : indices) {
            auto [found, added] = copied_.emplace(index, 0);
            if (added)
                found->second = target_.addVertex(writing_, source_.vertex(index));
            strip_.push_back(found->second);
        }
        target_.addPrimitive(writing_, strip_);
    }

private:
    const JtTopoMesh& source_;
    JtTopoMesh& target_;
    JtTopoMesh::WriteLock writing_;
    std::unordered_map<std::int32_t, std::int32_t> copied_;
    std::vector<std::int32_t> strip_;
};

// The surviving parts of one strip, joined again where they follow each other: a run from an
// even triangle on is a piece of the strip itself, while a run from an odd one starts with that
// triangle alone, turned to keep its facing; segments join likewise.
template <class Survives>
void addSurvivingRuns(SurvivorMesh& target, std::span<const std::int32_t> strip, bool lines,
                      Survives& survives) {
    std::vector<std::int32_t> run;
    const auto flush = [&] {
        if (!run.empty())
            target.addStrip(run);
        run.clear();
    };
    std::size_t index = 0;
    Jt::forEachStripElement(strip, lines, [&](std::span<const std::int32_t> element) {
        const bool odd = index++ % 2 == 1;
        if (!survives())
            flush();
        else if (!run.empty())
            run.push_back(element.back());
        else if (!lines && odd)
            target.addStrip(element);
        else
            run.assign(element.begin(), element.end());
    });
    flush();
}

// Each identifier shape directly in the group once, where its first occurrence was.
void undoInstancing(JtGroup& group) {
    for (int i = 0; i < group.numChildren(); ++i) {
        JtNode* child = group.child(i);
        if (!child->isA(JtInstance::classType()))
            continue;
        const auto& instance = static_cast<JtInstance&>(*child);
        if (instance.numChildren() == 0)
            continue;
        const JtRef<JtNode> held(instance.child(0));
        for (int p = held->numParents() - 1; p >= 0; --p) {
            JtGroup* parent = held->parent(p);
            if (parent != &instance && parent->findParent(&group) >= 0)
                group.removeChild(parent);
        }
        group.replaceChild(group.findChild(child), held);
    }
}

} // namespace

bool JtVisibilitySimplifier::_simplify(const std::vector<int>& hits, JtGroup& group) {
    undoInstancing(group);
    std::size_t next = 0;
    const auto survives = [&] {
        const std::size_t at = next++;
        return at < hits.size() && hits[at] > threshold_;
    };
    // Shapes that share a mesh in the input share one copy of it.
    std::unordered_map<const JtTopoMesh*, JtRef<JtTopoMesh>> meshCopies;
    for (int c = 0; c < group.numChildren(); ++c) {
        JtNode* child = group.child(c);
        if (!child->isA(JtTriStripSet::classType()))
            continue;
        bool isPointer = false;
        JtTriStripSet* copyShape = pointedStrips(*child, rebuiltCloneKey().get(), isPointer);
        if (!isPointer)
            return simplifyRefuses("pBPAtom != 0");
        if (!copyShape)
            return simplifyRefuses("pStripSetInClone != 0");
        JtTriStripSet* input = pointedStrips(*copyShape, Jt::jtPropOrig().get(), isPointer);
        if (!isPointer)
            return simplifyRefuses("pBPAtom != 0");
        if (!input)
            return simplifyRefuses("pStripSetInLG != 0");
        auto rebuilt = makeJtRef<JtTriStripSet>();
        rebuilt->setBindings(input->bindings());
        const JtTopoMesh& source = input->mesh();
        {
            const auto reading = source.lockRead();
            if (cullMode_ == JT_VISCULL_SHAPE) {
                if (survives()) {
                    JtRef<JtTopoMesh>& copy = meshCopies[&source];
                    if (!copy)
                        copy = JtRef<JtTopoMesh>(
                            static_cast<JtTopoMesh*>(source._virtualClone().get()));
                    rebuilt->setMesh(copy);
                }
            } else {
                const bool lines = source.isA(JtLineStripTopoMesh::classType());
                if (lines)
                    rebuilt->setMesh(makeJtRef<JtLineStripTopoMesh>());
                SurvivorMesh target(source, rebuilt->mesh());
                const bool groupSeen =
                    cullMode_ == JT_VISCULL_FACEGROUP && source.numPrimitives() > 0 && survives();
                for (int k = 0; k < source.numPrimitives(); ++k) {
                    const std::span<const std::int32_t> strip = source.primitive(k);
                    if (cullMode_ == JT_VISCULL_TRIANGLE)
                        addSurvivingRuns(target, strip, lines, survives);
                    else if (cullMode_ == JT_VISCULL_PRIMITIVE ? survives() : groupSeen)
                        target.addStrip(strip);
                }
            }
        }
        if (!rebuilt->addProp(rebuiltCloneKey(),
                              JtRef<JtPropAtom>(child->propValue(rebuiltCloneKey().get()))))
            return simplifyRefuses("pTSS->addProp(key1, pBPAtom)");
        for (int a = 0; a < input->numAttributes(); ++a)
            rebuilt->appendAttribute(JtRef<JtAttribute>(input->attribute(a)));
        group.replaceChild(c, rebuilt);
    }
    return true;
}
