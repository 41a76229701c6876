// The two-lane track: a node drawn along a poly-curve with two parallel lanes, A from its start
// point to its end point and B back, the track pitch apart, lane A on the right or, with
// left-hand traffic, on the left. Each lane has a destination list as a track's direction
// has. A connector between two two-lane tracks carries a lane on under the same letter when
// its two ends are flipped alike, else onto the other lane.
//
// The node's station, the two-place carrier with the lanes' elements, is not built yet: a
// two-lane track takes no units.
#pragma once

#include "KorvantCore/blocks/BlockFrame.h"
#include "KorvantCore/blocks/DestinationList.h"
#include "KorvantCore/graphics/NwPolyNode.h"
#include "KorvantCore/registry/ClassFactory.h"

#include <cstdint>
#include <optional>

class NwArc;

class KORVANT_CORE_API Nw2Way : public NwPolyNode {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static MemberTable members;
    static const ClassFactory::Registration factory;

    static constexpr double defaultPitch = 1;
    static constexpr std::uint32_t negativeValueMessage = 8621;
    static constexpr std::uint32_t outOfRangeMessage = 8634;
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
    void propagateToDerivatives() override;

    std::unique_ptr<MemberList> memberTable() override;
    bool accessMember(MemberAccess& request) override;
    bool canAddUserAttribute(const ZYQ_TableStringEntry* name) override;

    EventCtl* getEventCtl() const override { return frame_.eventCtl(); }
    void setEventCtl(EventCtl* controller) override { frame_.setEventCtl(controller); }
    void resetLinks() override;
    std::optional<Pair> dialogPosition() const override { return frame_.dialogPosition(); }
    void setDialogPosition(std::optional<Pair> position) override;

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

    // The lane a vehicle on `lane` comes onto in the two-lane track behind the connector.
    static Lane laneBehind(const NwArc& arc, Lane lane);

private:
    void passSettingsOn();

    double pitch_ = defaultPitch;
    DestinationList listA_;
    DestinationList listB_;
    bool leftHand_ = false;
    std::uint8_t own_ = 0;
    BlockFrame frame_;
};
