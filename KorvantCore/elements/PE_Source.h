// The place of a source: units are made on it, never moved onto it; every unit made there runs
// the station's entrance control.
#pragma once

#include "KorvantCore/elements/PE_Point.h"

// Final: a source asks its place without the virtual calls.
class KORVANT_CORE_API PE_Source final : public PE_Point {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static const ElementFactory::Registration factory;

    static constexpr std::uint32_t moveToSourceMessage = 8703;

    using PE_Point::PE_Point;

    const XQHRuntimeClass* getClass() const override;
    std::unique_ptr<ProdElement> cloneElement(MatCarrier& carrier, int mode) const override;

    // Refuses with 8703.
    bool canEnter(MatToken& unit) override;
    bool accept(MatToken& unit) override;
    // accept for a unit that canAccept has let in just now, as a source's own unit made there.
    void acceptAdmitted(MatToken& unit);
    // acceptAdmitted for a part the source made just now (SourceDrainPass), at the place's
    // controller: insertUnit's steps without the virtual walk.
    void acceptMadePart(MatToken& part, EventCtl& controller);
    // acceptMadePart for a part whose making observers hear of: one may move it off or delete it
    // meanwhile, and then it is not started here.
    void acceptWatchedPart(MatToken& part, EventCtl& controller);
    // Once its unit has left, or goes on after a stop, the source schedules its next creation.
    void release(MatToken& unit) override;
    // release at a source's own station (bookPlainExit).
    void releasePlainly(MatToken& unit);
    void continueUnits(EventCtl& controller, bool flag) override;

    // A source never works: it waits for its next unit, or is blocked while one is held.
    // A source creates its units: it has no processing, set-up, recovery or cycle time.
    bool offersProcTime(const DistributedTime& time, std::uint32_t& error) override;
    bool offersSetupTime() const override { return false; }
    bool offersRecoveryTime() const override { return false; }
    bool offersCycleTime() const override { return false; }
    bool isWaiting() const override;
    bool isWorking() const override;
    bool isBlocked() const override;
    int unitsState() const override;
    int inServiceUnitsState() const override;

    bool writeTo(ObjFileWriter& writer) override;
    int readFrom(ObjFileReader& reader) override;
};
