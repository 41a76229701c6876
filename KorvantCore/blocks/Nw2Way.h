// The two-lane track: a node drawn along a poly-curve with two parallel lanes, A from its start
// point to its end point and B back, the track pitch apart, lane A on the right or, with
// left-hand traffic, on the left. Each lane has a destination list as a track's direction
// has. A connector between two two-lane tracks carries a lane on under the same letter when
// its two ends are flipped alike, else onto the other lane. Its station is a two-place carrier
// holding the two lanes' elements; every connector can be driven both ways, so a vehicle on a
// lane leaves over the connectors at the end it drives towards, incoming ones as well.
#pragma once

#include "KorvantCore/blocks/DestinationList.h"
#include "KorvantCore/blocks/FramedBlock.h"
#include "KorvantCore/graphics/NwPolyNode.h"
#include "KorvantCore/registry/ClassFactory.h"

#include <cstdint>
#include <optional>
#include <string>

class NwArc;
class OLObject;
class TwoLaneTrackPage;
class PE_PassiveLane;
class TwinCarrier;

class KORVANT_CORE_API Nw2Way : public FramedBlock<NwPolyNode> {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static MemberTable members;
    static const ClassFactory::Registration factory;

    static constexpr double defaultPitch = 1;
    // The traffic names by the stored side: right-hand (0), left-hand (1).
    static constexpr const char* trafficNames[] = {"RightHandTraffic", "LeftHandTraffic"};

    enum Lane : int { laneA = 0, laneB = 1 };
    enum OwnBit : std::uint8_t { ownPitch = 0x1, ownTraffic = 0x2, ownListA = 0x4, ownListB = 0x8 };

    // Without a template a fresh two-lane track owning every setting (mode 3: an empty shell
    // for the reader, owning none); with one, a copy in the mode.
    Nw2Way(Nw2Way* templateObject, int mode);

    const XQHRuntimeClass* getClass() const override;
    NwObj* cloneObject(int mode) override;
    std::size_t memUsage() const override;
    // "Nw2Way {", the curve's keys, the node's, the own settings, "}".
    bool writeTo(ObjFileWriter& writer) override;
    int readFrom(ObjFileReader& reader) override;
    void afterLoad(int phase) override;

    std::unique_ptr<MemberList> memberTable() override;
    bool accessMember(MemberAccess& request) override;
    bool canAddUserAttribute(const ZYQ_TableStringEntry* name) override;

    double pitch() const { return pitch_; }
    bool leftHandTraffic() const { return leftHand_; }
    bool owns(OwnBit bit) const { return (own_ & bit) != 0; }
    const DestinationList& destinationList(Lane lane) const {
        return lane == laneA ? listA_ : listB_;
    }
    // A negative pitch is refused with the message; any other makes the pitch own.
    bool setPitch(double pitch, std::uint32_t& message);
    // A traffic name, letter case aside; an unknown one is refused with the message.
    bool setTraffic(const char* name, std::uint32_t& message);

    // An action of the track's dialog on its Attributes page: -3 fills it, -2 applies it (the
    // values the page marks own are taken, a refusal in a message box, the others follow the
    // origin) and fills it with what the track took.
    void onDialogEvent(int code, TwoLaneTrackPage& page);

    // The letter of a lane element: B for its carrier's second lane.
    static Lane letterOf(const PE_PassiveLane& lane);
    // The lane a vehicle on `lane` comes onto in the two-lane track behind the connector.
    static Lane laneBehind(const NwArc& arc, Lane lane);

    // The station and its lanes; a track made for the reader has none until it is read.
    TwinCarrier* twinCarrier() const;
    PE_PassiveLane* laneElement(Lane lane) const;

    // A way out of a lane: the node behind the connector, looked through frame interfaces,
    // and, on a two-lane track, the lane a vehicle comes onto there.
    struct WayOut {
        Node* node = nullptr;
        NwArc* connector = nullptr;
        std::optional<Lane> lane;
    };
    // The ways out of the lane for a vehicle that reverses or not: the outgoing connectors at
    // the point it leaves by, then the incoming ones there. wayOut numbers from 1 every
    // interface there, also one that leads nowhere (then it answers none); countWaysOut counts
    // only the ways that lead to a node.
    std::int32_t countWaysOut(bool reversing, Lane lane) const;
    std::optional<WayOut> wayOut(std::int32_t number, bool reversing, Lane lane) const;
    // The same numbering with an interface answered as itself, not looked through.
    std::optional<WayOut> neighbourAt(std::int32_t number, bool reversing, Lane lane) const;
    // The connector of that number (from 1) at the point where a vehicle on the lane that does
    // not reverse arrives (entry) or leaves (exit): those in the lane's direction first, then
    // the ones against it that join a two-lane track or an interface; none beyond them.
    NwArc* entryConnector(std::int32_t number, Lane lane) const;
    NwArc* exitConnector(std::int32_t number, Lane lane) const;
    // What a vehicle drives onto over the way: the lane of a two-lane track, else the
    // station's element; none where the node has no station.
    static ProdElement* elementBehind(const WayOut& way);
    // Whether the way out leads a vehicle that reverses or not to the wanted object: it is
    // the node behind (the station's node for an element), the lane driven onto, or in the
    // destination list that serves the vehicle there.
    static bool wayLeadsTo(const WayOut& way, bool reversing, OLObject& wanted);
    // The lane a vehicle coming from a node with one lane, or from lane B of a two-lane track,
    // drives onto over the connector, driving along it (forward) or against it: the other
    // letter where the way turns round.
    Lane laneEnteredOver(NwArc& connector, bool forward, bool fromLaneB = false) const;
    // A unit leaving a lane goes to the first way out in its direction that takes it.
    Node* routedSuccessor(MatToken& unit) override;
    // The frame interface that led the unit to the successor records it: one behind a connector
    // leaving the track, else one at the start of a connector arriving at it, which the unit
    // passed back to the node in front of the interface. Both kinds of connector can be driven.
    void noteTakeOverThroughInterfaces(const Node* successor, MatToken& unit) override;
    // A vehicle whose lane refused its departure waits at every neighbour it may drive onto
    // (forward as the flag says, or reversing), newest connector first: a two-lane track on the
    // lane it comes onto, a node with one lane only along its connector (against it
    // reversing), and behind an incoming connector from a frame's interface the node before
    // that. True when it waits somewhere.
    bool announceAtExit(EventCtl* controller, MatToken& unit, bool forward, Lane lane);
    // A connector's label at the track is its number at the point it joins: those at the
    // start point are numbered 1, 2, ..., outgoing ones first, and so are those at the end
    // point; 0 for a connector not joined here.
    void predecessorIndexLabel(const NwArc* arc, std::string& out) override;
    void successorIndexLabel(const NwArc* arc, std::string& out) override;
    std::int32_t connectorNumber(const NwArc* arc, bool outgoing) const;
    // Open where a lane has no way out forwards, or none reversing.
    bool isUnconnected() const override;
    // The unit waits in the list of the lane that it drives onto over the connector.
    bool registerArrivingUnit(EventCtl* controller, MatToken& unit, NwObj* from, NwArc* connector,
                              bool anyTarget) override;

protected:
    // Lane A's units along the curve, then lane B's, which drive from its end.
    void refreshUnitAnimation(const DrawRecord& record) override;
    // The pitch, traffic side and lists that this track does not own, from the track it
    // derives from; the lanes are laid anew when the pitch or side changed.
    void takeOriginSettings(Node& origin) override;

private:
    void passSettingsOn();
    void fillPage(TwoLaneTrackPage& page) const;
    void applyPage(const TwoLaneTrackPage& page);
    // Every way out of the lane in its order; interfaces that lead nowhere come as ways to
    // no node. The walk stops where the visit answers false.
    template <class Visit>
    void walkWaysOut(bool reversing, Lane lane, bool lookThrough, Visit visit) const;
    NwArc* connectorAt(std::int32_t number, Lane lane, bool leaving) const;
    // "A" and "B": the lane itself, or the lane's member named by the rest of the path.
    bool accessLane(Lane lane, MemberAccess& request);

    double pitch_ = defaultPitch;
    DestinationList listA_;
    DestinationList listB_;
    bool leftHand_ = false;
    std::uint8_t own_ = 0;
};
