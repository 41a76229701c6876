// The element of a turnplate: a conveyor that stops the unit on it when the unit's booking point
// reaches the plate's middle, turns it by the angle its node chooses and lets it move on with its
// conveying direction changed. The plate turns the direct way from its current angle to the
// target, at its rotation time per quarter turn; its pending rotation end (53) marks the turn's
// end, the unit's turn event (54) the moment its booking point reaches the middle.
#pragma once

#include "KorvantCore/elements/PE_ActiveLine.h"
#include "KorvantCore/elements/TurnplateLinePage.h"
#include "KorvantCore/units/MatToken.h"

#include <cstdint>

class NwTurnplate;

class KORVANT_CORE_API PE_TurnplateLine : public PE_ActiveLine {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static std::int32_t classNumber;
    static MemberTable members;
    static const ElementFactory::Registration factory;

    enum MemberRow : std::int32_t { rowRotationTime = 1 };
    static constexpr std::int32_t rotationEndEventType = 53;
    // A step of the turn's drawing; it only draws.
    static constexpr std::int32_t animationStepEventType = 52;
    static constexpr std::int32_t turnEventType = MatToken::elementEventType;
    static constexpr double defaultRotationTime = 5;
    // 9587 "The MU '%' is too large for object '%'."
    static constexpr std::uint32_t tooLargeMessage = 9587;

    // A fresh plate turning a quarter in 5 s, which it owns; mode 3 owns nothing (the reader
    // fills it).
    explicit PE_TurnplateLine(MatCarrier* carrier);
    PE_TurnplateLine(MatCarrier* carrier, int mode);
    PE_TurnplateLine(MatCarrier& carrier, const PE_TurnplateLine& templateLine, int mode);

    const XQHRuntimeClass* getClass() const override;
    std::size_t memUsage() const override;
    std::unique_ptr<ProdElement> cloneElement(MatCarrier& carrier, int mode) const override;
    bool isTurning() const override { return true; }

    // The turn
    double rotationTime() const { return rotationTime_; }
    bool ownsRotationTime() const { return ownRotationTime_; }
    // A turn under way finishes from the angle reached at the new time; the derived plates
    // that do not own their time follow.
    void setRotationTime(double seconds);
    double currentAngle() const { return currentAngle_; }
    double targetAngle() const { return targetAngle_; }
    // Radians, absolute from the plate's starting position.
    void setTargetAngle(double radians) { targetAngle_ = radians; }
    bool turnEventDone() const { return turnEventDone_; }
    bool isRotating() const { return rotationEnd_ != nullptr; }
    // Turns towards the target with the unit held, or lets the unit move on when the plate
    // already stands there. Nothing while the station is interrupted: resuming starts it.
    void startRotation();
    // The angle reached is kept and the pending turn dropped.
    void stopRotation(EventCtl* controller);
    void updateCurrentAngle(EventCtl* controller);
    // A unit stands with its booking point at the middle after its turn event, and the plate
    // does not turn.
    bool canRotateNow() const;
    // With icons animated, the next drawing of the turn when the plate has at least a step of
    // its angle still to go.
    void scheduleAnimationStep(EventCtl& controller);
    bool hasAnimationStep() const { return animationStep_ != nullptr; }

    // Entry: the unit must fit on the plate with its booking point at the middle.
    bool canEnter(MatToken& unit) override;
    // Units are only taken at the entrance, never placed along the plate.
    bool canAcceptAt(MatToken& unit, double position) override;
    bool canEnterAt(MatToken& unit, double position) override;
    // The plate holds one unit, always.
    bool canSetCapacity(std::int32_t capacity, std::uint32_t& error) override;
    // The line's next move, or the turn event when the booking point reaches the middle first.
    EventRecord* scheduleNextMove(MatToken& unit) override;

    // The run
    void simReset(EventCtl& controller) override;
    void onEvent(EventRecord& record, EventCtl& controller) override;
    void onEventRemoved(EventRecord& record) override;
    // A turning plate works; an interrupted one neither waits, works nor is blocked.
    bool isWaiting() const override;
    bool isWorking() const override;
    bool isBlocked() const override;
    void stopUnits(EventCtl& controller, bool flag) override;
    void continueUnits(EventCtl& controller, bool flag) override;
    // While the plate turns, its drawing goes on in steps.
    void updateUnitMovement(EventCtl* controller) override;

    // The dialog: its page filled (-3) and applied (-2), a typed speed checked (12).
    enum DialogEvent : int {
        dialogFill = -3,
        dialogApply = -2,
        speedTyped = 12,
    };
    void onDialogEvent(int code, TurnplateLinePage& page);

    // Members: the rotation time, then the conveyor's.
    bool accessMember(MemberAccess& request) override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    std::int32_t memberId(const ZYQ_TableStringEntry* name) override;
    std::unique_ptr<MemberList> memberTable() override;
    bool canAddUserAttribute(const ZYQ_TableStringEntry* name) override;
    void copySettingsFrom(const ProdElement& origin) override;

    // The "pe_TurnplateLine" block: the conveyor's keys, then the turn's.
    bool writeTo(ObjFileWriter& writer) override;
    int readFrom(ObjFileReader& reader) override;
    void relocate() override;

protected:
    void unitRemoved(MatToken& unit, EventCtl* controller, bool throughEntrance,
                     bool wasLast) override;

private:
    NwTurnplate* turnplate() const;
    bool readTurnKey(ObjFileReader& reader, const char* keyword);
    void endRotation(EventCtl& controller);
    void cancelAnimationStep(EventCtl* controller);
    // The step's drawing at the angle reached now, the turn's own state left as it was.
    void drawStep(EventCtl& controller);
    void drawAtAngle(double angle) const;
    void forgetTurn();

    double rotationTime_ = defaultRotationTime;
    double currentAngle_ = 0;
    double targetAngle_ = 0;
    MatToken::Clock lastAngleUpdate_;
    EventRecord* rotationEnd_ = nullptr;
    EventRecord* animationStep_ = nullptr;
    bool turnEventDone_ = false;
    bool ownRotationTime_ = true;
    // The rotation end read from a file, until relocation.
    std::uint64_t loadedRotationEnd_ = 0;
};
