// The track: a node drawn along a poly-curve on which vehicles drive by themselves, forwards
// and backwards, in one lane. Its one-place station holds a passive line. Each direction has a
// list of the destinations reached by driving that way over the track, owned or inherited,
// which control methods and vehicles read to choose the connector towards a destination.
#pragma once

#include "KorvantCore/blocks/DestinationList.h"
#include "KorvantCore/blocks/FramedBlock.h"
#include "KorvantCore/graphics/NwPolyNode.h"
#include "KorvantCore/registry/ClassFactory.h"

#include <cstdint>
#include <optional>

class KORVANT_CORE_API NW_Way : public FramedBlock<NwPolyNode> {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static MemberTable members;
    static const ClassFactory::Registration factory;

    // Without a template a fresh track owning both (empty) lists, with its station (mode 3: an
    // empty shell for the reader); with one, a copy sharing the lists except in modes 2 and 4.
    NW_Way(NW_Way* templateObject, int mode);

    const XQHRuntimeClass* getClass() const override;
    NwObj* cloneObject(int mode) override;
    std::size_t memUsage() const override;
    // "NW_Way {", the curve's keys, the node's, the own lists, "}".
    bool writeTo(ObjFileWriter& writer) override;
    int readFrom(ObjFileReader& reader) override;
    void afterLoad(int phase) override;
    void propagateToDerivatives() override;

    std::unique_ptr<MemberList> memberTable() override;
    bool accessMember(MemberAccess& request) override;
    bool canAddUserAttribute(const ZYQ_TableStringEntry* name) override;

    bool usesExitStrategy() const override { return true; }

    const DestinationList& backwardList() const { return backward_; }
    const DestinationList& forwardList() const { return forward_; }
    // The list of the direction becomes the track's own with the value (see DestinationList);
    // the tracks that inherit it follow.
    void setDestinationList(bool forward, const TransientObject& value);
    // The list of the direction is the origin's again (nothing without an origin); the tracks
    // that inherit it follow.
    void inheritDestinationList(bool forward);
    // The number of the first connector (successors going forward, predecessors going
    // backward) whose real neighbour lists the destination: a track in its list of that
    // direction, a two-lane track in the list of the lane entered; none when none does.
    std::optional<std::int32_t> connectorTowards(const NwObj* destination, bool forward);
    // The list that tells what is reached over the neighbour entered over the connector the
    // way given: a track's list of that direction; on a two-lane track the list of the lane
    // the connector leads onto, lane A's for a vehicle along lane A forward or along lane B
    // backward, else lane B's; null for other objects.
    static const DestinationList* listEnteredOver(NwArc& connector, const BaseNode* neighbour,
                                                  bool forward);
    // Whether the node is a track or a two-lane track, the ways a tugger train drives on.
    static bool isTrack(const NwObj* node);

private:
    // Derived tracks that do not own a list take this one's pointer, and pass it on.
    void passListsOn();

    DestinationList backward_;
    DestinationList forward_;
};
