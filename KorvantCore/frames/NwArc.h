// A connector: it joins a source node to a target node of a frame and gives the direction in
// which units pass. Its logical ends may be frame interfaces; the walks to the real node behind
// an interface mark each connector they pass, so that interfaces joined in a loop end the walk
// instead of recursing for ever.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/objects/NwIcon.h"

#include <cstdint>

class BaseNode;

class KORVANT_CORE_API NwArc : public NwIcon {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }

    enum EndFlag : std::uint8_t {
        flipPred = 1,
        flipSucc = 2,
        predVertical = 4,
        succVertical = 8,
    };

    // Copies the ends of `from`; the copy is in no node's list yet.
    NwArc(NwArc* from, int mode);
    // Leaves the lists of both nodes.
    ~NwArc() override;

    const XQHRuntimeClass* getClass() const override;
    NwObj* cloneObject(int mode) override;

    // Sets the logical ends; the drawn ends are the same nodes.
    void setEnds(BaseNode* source, BaseNode* target);
    // Enters the connector into its source's successor list and its target's predecessor list,
    // where it is missing.
    void attachToNodes();
    // Forgets both ends without touching the nodes' lists.
    void detachEnds();

    BaseNode* predNode() const { return predNode_; }
    BaseNode* succNode() const { return succNode_; }
    BaseNode* drawPredNode() const { return drawPredNode_; }
    BaseNode* drawSuccNode() const { return drawSuccNode_; }
    std::uint8_t endFlags() const { return endFlags_; }
    bool visiting() const { return visiting_ != 0; }
    // Nodes mark the connector while a lookup of theirs passes through it.
    void setVisiting(bool on) { visiting_ = on ? 1 : 0; }

    // The source, or through an interface the real predecessor of the interface's first
    // predecessor connector; none through an interface without one or in a loop.
    BaseNode* getRealPredecessor();
    // The target, or through an interface the real successor of its only successor connector.
    // An interface with several exits needs its exit strategy to choose; without one it answers
    // none, as it does in a loop.
    BaseNode* getRealSuccessor(NwObj* unit);

    static std::int64_t liveConnectorCount() { return liveConnectorCount_; }

private:
    static bool isInterface(const BaseNode* node);

    static std::int64_t liveConnectorCount_;

    BaseNode* predNode_ = nullptr;
    BaseNode* succNode_ = nullptr;
    BaseNode* drawPredNode_ = nullptr;
    BaseNode* drawSuccNode_ = nullptr;
    std::uint8_t visiting_ = 0;
    std::uint8_t endFlags_ = 0;
};
