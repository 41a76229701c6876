// The element of a turntable: the conveyor on the table. It carries a unit onto the table,
// stops it at the turning position when its node decides there (its position event, 54), and
// holds back every step off the table while the node turns; the node chooses the destination
// and turns.
#pragma once

#include "KorvantCore/elements/PE_ActiveLine.h"
#include "KorvantCore/elements/TurnTableLinePage.h"

class NwTurnTable;

class KORVANT_CORE_API PE_TurnTableLine : public PE_ActiveLine {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static const ElementFactory::Registration factory;
    static constexpr std::int32_t positionEventType = MatToken::elementEventType;

    using PE_ActiveLine::PE_ActiveLine;
    PE_TurnTableLine(MatCarrier& carrier, const PE_TurnTableLine& templateLine, int mode);

    const XQHRuntimeClass* getClass() const override;
    std::unique_ptr<ProdElement> cloneElement(MatCarrier& carrier, int mode) const override;
    bool isTurning() const override { return true; }

    // The line's next move, or the position event when the unit reaches the turning position
    // first.
    EventRecord* scheduleNextMove(MatToken& unit) override;
    void onEvent(EventRecord& record, EventCtl& controller) override;
    void unitEntered(MatToken& unit, EventCtl& controller) override;
    // While the table turns the unit waits at its end.
    bool stepUnit(MatToken& unit, EventCtl& controller, EventRecord& record,
                  bool finished) override;
    void tryPassOn(EventCtl* controller, bool retry) override;
    // A turning table works; an interrupted one neither waits, works nor is blocked.
    bool isWaiting() const override;
    bool isWorking() const override;
    bool isBlocked() const override;
    void stopUnits(EventCtl& controller, bool flag) override;
    void continueUnits(EventCtl& controller, bool flag) override;
    // The progress counts from the end the unit came in at.
    double dwellTime(const MatToken& unit, bool& valid) const override;

    // The table runs forwards or backwards for a passage, and the unit crossing it, if any, goes
    // the new way at its speed; a unit that has left leaves the table forwards again.
    void runFor(MatToken* unit, bool backwards, EventCtl& controller);

    // The table's share of its dialog: the speed, the length and the automatic stop with their
    // own states, filled and applied; a speed typed is checked at once.
    static constexpr int speedTyped = 12;
    void onDialogEvent(int code, TurnTableLinePage& page);

    // The "pe_turntableline" block around the conveyor's keys.
    bool writeTo(ObjFileWriter& writer) override;

protected:
    void unitRemoved(MatToken& unit, EventCtl* controller, bool throughEntrance,
                     bool wasLast) override;

private:
    NwTurnTable* turntable() const;
    bool tableTurns() const;
};
