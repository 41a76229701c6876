#include "KorvantCore/frames/NwArc.h"

#include "KorvantCore/blocks/Interface.h"
#include "KorvantCore/objects/BaseNode.h"

XQHRuntimeClass NwArc::myXQHRuntimeClass = {&NwIcon::myXQHRuntimeClass, 0, 0, "NwArc",
                                            sizeof(NwArc)};
std::int64_t NwArc::liveConnectorCount_ = 0;

namespace {

// Sets a connector's walk mark for the time of a walk through it.
class VisitMark {
public:
    explicit VisitMark(std::uint8_t& mark) : mark_(mark) { mark_ = 1; }
    VisitMark(const VisitMark&) = delete;
    VisitMark& operator=(const VisitMark&) = delete;
    ~VisitMark() { mark_ = 0; }

private:
    std::uint8_t& mark_;
};

} // namespace

NwArc::NwArc(NwArc* from, int mode) : NwIcon(from, mode) {
    ++liveConnectorCount_;
    if (!from)
        return;
    predNode_ = from->predNode_;
    succNode_ = from->succNode_;
    drawPredNode_ = from->drawPredNode_;
    drawSuccNode_ = from->drawSuccNode_;
    endFlags_ = from->endFlags_;
}

NwArc::~NwArc() {
    --liveConnectorCount_;
    if (predNode_)
        predNode_->removeSuccessorArc(this);
    if (succNode_)
        succNode_->removePredecessorArc(this);
}

const XQHRuntimeClass* NwArc::getClass() const {
    return &myXQHRuntimeClass;
}

NwObj* NwArc::cloneObject(int mode) {
    return new NwArc(this, mode);
}

void NwArc::setEnds(BaseNode* source, BaseNode* target) {
    predNode_ = drawPredNode_ = source;
    succNode_ = drawSuccNode_ = target;
}

void NwArc::attachToNodes() {
    if (predNode_ && predNode_->indexOfSuccessorArc(this) == 0)
        predNode_->addSuccessorArc(this);
    if (succNode_ && succNode_->indexOfPredecessorArc(this) == 0)
        succNode_->addPredecessorArc(this);
}

void NwArc::detachEnds() {
    predNode_ = succNode_ = drawPredNode_ = drawSuccNode_ = nullptr;
}

bool NwArc::isInterface(const BaseNode* node) {
    return node->getClass() == Interface::Class();
}

BaseNode* NwArc::getRealPredecessor() {
    BaseNode* source = predNode_;
    if (!source || !isInterface(source))
        return source;
    if (visiting_)
        return nullptr;
    VisitMark mark(visiting_);
    const ArcList& entries = source->predecessors();
    return entries.empty() ? nullptr : entries.at(0)->getRealPredecessor();
}

BaseNode* NwArc::getRealSuccessor(NwObj* unit) {
    BaseNode* target = succNode_;
    if (!target || !isInterface(target))
        return target;
    if (visiting_)
        return nullptr;
    VisitMark mark(visiting_);
    const ArcList& exits = target->successors();
    return exits.count() == 1 ? exits.at(0)->getRealSuccessor(unit) : nullptr;
}
