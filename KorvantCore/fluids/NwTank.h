// The tank: a fluid store with a volume, a current amount and an outflow rate. It takes what its
// suppliers offer while it is not full (a full tank only what its outflow passes on) and offers up
// to its outflow rate downstream while it holds fluid or passes its inflow through. The level is
// never stepped: it is the amount at the last update plus the rate difference times the time
// since, and the tank keeps one pending event for the moment it reaches the top (full), the
// bottom (empty) or the next sensor in the direction of change.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/fluids/FluidLevel.h"
#include "KorvantCore/fluids/FluidSenslist.h"
#include "KorvantCore/fluids/NwFluidObj.h"
#include "KorvantCore/registry/ClassFactory.h"

#include <cstdint>

class FluidSensor;

class KORVANT_CORE_API NwTank : public NwFluidObj {
public:
    // The predefined icon of a new object.
    static constexpr std::int32_t iconNameId = 514;
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static const ClassFactory::Registration factory;
    // An empty tank to be read (mode 3) or a new one with its defaults (mode 2); none when the
    // heap gives no storage. A construction that raises leaves no storage behind.
    static NwObj* create(int mode);
    static std::int32_t classNumber;
    static MemberTable members;
    static KeywordTable keywords;

    static constexpr std::int32_t animationEventType = 13;
    static constexpr std::int32_t fullEventType = 17;
    static constexpr std::int32_t emptyEventType = 18;
    static constexpr std::uint32_t volumeTooSmallMessage = 9658;
    static constexpr std::uint32_t fullTankMessage = 9676;
    static constexpr std::uint32_t emptyTankMessage = 9684;

    enum TankFlag : std::uint32_t {
        inStopOutflow = 0x1,
        inRestart = 0x2,
        inUpdateFlows = 0x4,
        volumeLocal = 0x10,
        flowRateLocal = 0x20,
    };
    enum ObservedMember : std::int32_t {
        materialMember = 5,
        emptyMember = 6,
        fullMember = 7,
    };

    NwTank(NwTank* templateObject, int mode);
    ~NwTank() override;

    const XQHRuntimeClass* getClass() const override;
    NwObj* cloneObject(int mode) override;
    std::size_t memUsage() const override;

    FluidSenslist& sensors() { return sensors_; }
    const FluidSenslist& sensors() const { return sensors_; }
    double volume() const { return volume_; }
    double flowRate() const { return flowRate_; }
    std::uint32_t tankFlags() const { return tankFlags_; }
    double lastSensorPos() const { return lastSensorPos_; }
    // The amount now: the stored one plus the rate difference over the time since.
    double currentAmount() const;
    // The level as a fraction of the volume, 0 to 1; a tank of volume 0 with flow counts as full.
    double fillFraction() const;
    bool isEmpty() const { return fillFraction() <= 0; }
    bool isFull() const { return fillFraction() >= 1; }
    // Full, or within 1e-6 of it, and the outflow cannot take the rate beside the inflow: a
    // supplier leaves the tank out of its offer. An idle tank of volume 0 reads full but passes
    // an offer on, and a sensor at the top that has not fired yet keeps the tank in, so that the
    // level reaches it.
    bool cannotTake(double rate) const;
    // The outflow since the statistics began, the running one included.
    double throughput() const;
    // The time integral of the fill fraction over the time not interrupted, as a portion.
    double relativeOccupation() const;

    // 0; 8634 for a value that is not a finite number, 9658 for a negative volume and when the
    // tank or a derived tank that follows it holds more than the volume; that tank is then
    // named in `holding` when given.
    std::uint32_t setVolume(double volume, const NwTank** holding = nullptr);
    // 0, or 8634 for a negative rate or one that is not a finite number.
    std::uint32_t setOutflowRate(double rate);
    // The settings among `volumeLocal` and `flowRateLocal` follow the origin's again; 0, or the
    // message of a volume the tank cannot take, which it then keeps as its own.
    std::uint32_t followOrigin(std::uint32_t settings, const NwTank** holding = nullptr);
    // The amount (with a material from a materials table when given) replaces the content; 0, or
    // the argument (1 to 3) that was refused.
    std::int32_t setCurrentContent(double amount, const char* material, const PathVar* table);

    // The sensor list's entry points: the level event planned anew after a change of the sensors,
    // the level a sensor fired at, and a moved sensor's level forgotten.
    void scheduleLevelEvent();
    void setFiredLevel(double level) { lastSensorPos_ = level; }
    void forgetFiredLevel(double level) {
        if (lastSensorPos_ == level)
            lastSensorPos_ = -1;
    }

    void simReset(EventCtl& controller) override;
    void resetStatistics(EventCtl& controller) override;
    void simInit(EventCtl& controller) override;
    void onEvent(EventRecord& record, EventCtl& controller) override;
    void onEventRemoved(EventRecord& record) override;
    // After the icon, while icons animate in a frame window: the level as a band between the
    // icon's first two animation lines, in the colour of the material.
    void updateDisplay(const DrawRecord& record) override;
    // Fluid enters at the middle of the icon's top edge and leaves at the middle of its bottom.
    Pair connectorPoint(const NwArc& arc) const override;
    std::optional<Pair> endPosition(int end) const override;
    // An animation step (event 13) is pending for the level drawn into the icon.
    bool animationStepPending() const { return nextAniEvent_ != nullptr; }

    void updateFlows(bool restart, bool rebuild) override;
    void offerInflow(FluidSupplier& supplier, double rate, double& sum) override;
    void adoptMaterial(FluidSupplier& supplier) override;
    void clearMaterial() override;
    void changeInflow(FluidSupplier& supplier, double change) override;
    void startOutflow(int side, NwObj* origin) override;
    void stopOutflow(int side, NwObj* origin) override;
    void resumeAfterInterruption(int kind) override;
    void interrupt() override;
    void supplierOffered(NwObj* origin) override;
    void supplierWithdrew(NwObj* origin) override;

    std::unique_ptr<MemberList> memberTable() override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    std::int32_t memberId(const ZYQ_TableStringEntry* name) override;
    bool accessMember(MemberAccess& request) override;
    bool canAddUserAttribute(const ZYQ_TableStringEntry* name) override;

    // "NwTank {", the base's keys, the own settings, the level, the sensors, "}".
    bool writeTo(ObjFileWriter& writer) override;
    int readFrom(ObjFileReader& reader) override;
    void relocate() override;
    void afterLoad(int phase) override;
    void propagateToDerivatives() override;
    // The sensors too: taken over by id from the source, or moved to its sensors.
    void copyMemberValuesFrom(NwObj* source, MemberList& list, bool fromSource) override;
    // The sensors follow the new origin's by id.
    void inheritFrom(NwObj* newOrigin, bool takeValues) override;

protected:
    double supplyRate() const override { return flowRate_; }

private:
    // The next level event for the amount and the rates: its type, delay and sender.
    struct LevelEvent {
        std::int32_t type = 0;
        double delay = 0;
        OLObject* sender = nullptr;
    };
    LevelEvent nextLevelEvent(double amount) const;
    // The seconds since the level was last brought up to date.
    double elapsed() const;
    // A tank of volume 0 holds nothing and passes its inflow straight on. Standing still since an
    // earlier moment, it takes an offer as an empty tank does; at the moment its flow ended it
    // still counts as full, so that a supplier it could not pass on is not taken back at once.
    bool isIdlePassThrough() const;
    bool hasUnfiredSensorAtTop() const;
    // Failed, paused, stopped or in unplanned time: no occupation is summed.
    bool outOfOperation() const;
    // The amount, the throughput and the occupation brought up to now.
    void advanceLevel();
    void clampAmount();
    void stampNow();
    // The pending level event kept when it is the one for the rates, else replaced.
    void replanLevelEvent();
    void cancelLevelEvent();
    // While icons animate, a step (event 13) each time the level moves by a pixel of the icon's
    // first two animation lines, up to the pending level event.
    void scheduleAnimationStep();
    void cancelAnimationStep();
    // A pending level event that falls due now.
    bool levelEventDueNow() const;
    void openState(FluidStateStatistics::State state);
    void closeState(FluidStateStatistics::State state);
    void notifyLevel();
    // A change of the volume alone, with no level event to come, makes the tank full or empty, or
    // ends that: the states and their observers follow.
    void followLevelStates(bool wasFull, bool wasEmpty);
    // Takes the volume, here and in the derived tanks that follow it; in a run the amount is
    // kept, the flows are restarted and the level event is planned for the new volume.
    void applyVolume(double volume);
    void flowRateChanged();
    // The tank, this one or a derived one that follows it, that holds more than the volume;
    // nullptr for none.
    const NwTank* tankHoldingMoreThan(double volume) const;
    void takeInheritedFrom(const NwTank& origin);
    bool accessOwnMember(std::int32_t id, MemberAccess& request);
    bool callSetCurrentContent(MemberAccess& request);

    FluidSenslist sensors_{*this};
    EventRecord* nextAniEvent_ = nullptr;
    std::uint64_t loadedAniEvent_ = 0;
    FluidLevel level_;
    double relOccu_ = 0;
    double throughput_ = 0;
    double volume_ = 1;
    double flowRate_ = 1;
    double lastSensorPos_ = -1;
    std::uint32_t tankFlags_ = 0;
};
