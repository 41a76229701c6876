// The station behaviour of a crossing of tracks: twenty track lanes, four directions of travel
// with five lanes each (lane 5·d + k), that units drive on independently, each lane by its own
// track rules. The carrier passes the station's steps on to every lane and decides nothing
// between them: a unit takes the lane its request names, or, naming none, the arm lane of the
// side it arrives at. Having no exit strategy, it passes the units that leave forwards on to its
// successors in turn.
#pragma once

#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/registry/CarrierFactory.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

class CrossingPage;
class PE_PassiveLine;

class KORVANT_CORE_API CrossingCarrier : public MatCarrier {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static std::int32_t classNumber;
    static MemberTable members;
    static const CarrierFactory::Registration factory;

    static constexpr int sideCount = 4;
    static constexpr int lanesPerDirection = 5;
    static constexpr int laneCount = sideCount * lanesPerDirection;
    static constexpr std::uint32_t writeOnlyMessage = 8603;
    static constexpr int laneIndex(int direction, int k) {
        return lanesPerDirection * direction + k;
    }

    // The lengths the crossing's dialog edits: the arms of sides 0 to 3 and the centre, each
    // with its own flag. A length not given is left as it is.
    struct Length {
        double value;
        bool own;
    };
    using Lengths = std::array<std::optional<Length>, sideCount + 1>;

    // Twenty empty lanes of 2 m that own their length; with an origin, its capacity.
    CrossingCarrier(Node& node, const CrossingCarrier* origin, int mode);
    ~CrossingCarrier() override;

    const XQHRuntimeClass* getClass() const override;
    std::size_t memUsage() const override;
    std::unique_ptr<Carrier> cloneCarrier(Node& node, int mode) const override;

    ProdElement* getElement() const override;
    PE_PassiveLine& lane(int index) const { return *lanes_[index]; }
    // Each arm's length goes to its two lanes (the lane k = 0 of its direction and the lane
    // k = 4 of the opposite one), the centre's to the four centre lanes; a lane that refuses a
    // length keeps its own.
    void applyLengths(const Lengths& lengths);
    // The crossing page's length fields: filled with the arm and centre lanes' lengths and own
    // flags (-3), read back into them (-2); inherited only when the node's origin is a crossing.
    void onDialogEvent(int code, CrossingPage& page);
    // The lane that a unit whose request names none takes: the arm lane of the side it comes
    // in at; none when that side cannot be found.
    PE_PassiveLine* laneFor(const MatToken& unit) const;
    // The successor whose turn it is, beyond any frame interface at its connector, for a unit
    // that leaves forwards and that nothing else routes, as a unit leaving backwards takes the
    // predecessors in turn; none without successors.
    Node* successorInTurn(MatToken& unit) const;
    // A unit left for a successor: the next one's turn, the first's after the last.
    void passExitTurnOn();

    void simReset(EventCtl& controller) override;
    void resetStatistics(EventCtl& controller) override;
    void simInit(EventCtl& controller) override;

    // In service (or a unit that keeps moving through pauses), then the lane decides.
    bool canTakeUnit(MatToken& unit, ProdElement* place, double position) override;
    bool takeUnitIn(MatToken& unit, ProdElement* place, double position, int mode) override;
    void releaseUnit(NwObj& object) override;
    void deleteMovables() override;
    void prepareDelete(TolvaneObject* root) override;

    void haltForStop(EventCtl& controller) override;
    void resumeAfterStop(EventCtl& controller) override;
    void onFailureBegin(EventCtl* controller) override;
    void onFailureEnd(EventCtl* controller, Failure* profile, bool byOwnEvent) override;
    void inheritFrom(const MatCarrier& origin) override;
    // The shift link's pause events, then the station's own.
    void onEvent(EventRecord& record, EventCtl& controller) override;

    // The shift link's owner side: a pause reaches every lane, then the station.
    void pauseBegins(EventCtl* controller, double duration, bool byUnplanned) override;
    void pauseEnds(EventCtl* controller, bool flag) override;

    // The station's members and the shift link's; "EntranceLocked" and "ExitLocked" can only
    // be written here, and the lane members of the crossing's own table are left to the node.
    std::unique_ptr<MemberList> memberTable() override;
    bool accessMember(MemberAccess& request) override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    std::int32_t memberId(const ZYQ_TableStringEntry* name) override;

    // The "cross_carr" block: the station's keys, then the twenty lanes' blocks in order.
    bool writeTo(ObjFileWriter& writer) override;
    int readFrom(ObjFileReader& reader) override;
    void relocateCarrier() override;
    void afterLoadCarrier(int phase) override;

private:
    template <class Step> void forEachLane(Step step) const {
        for (const auto& lane : lanes_)
            step(*lane);
    }
    // The lane that holds the unit; null when none does.
    PE_PassiveLine* laneHolding(const MatToken& unit) const;

    std::array<std::unique_ptr<PE_PassiveLine>, laneCount> lanes_;
    // The successor whose turn it is; from the first again at each reset.
    ConnectorTurn exitTurn_;
};
