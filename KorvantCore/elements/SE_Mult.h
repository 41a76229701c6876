// The source entry of the interval, number and trigger modes: a stack of creation times and
// the unit class that each creation makes: a constant one, the rows of a table in turn
// (selections 2 and 3), or the row a unit-kind table chooses (selections 4 and 5).
#pragma once

#include "KorvantCore/elements/CreationTimeList.h"
#include "KorvantCore/elements/SelectionState.h"
#include "KorvantCore/elements/SourceEntry.h"

class KORVANT_CORE_API SE_Mult : public SourceEntry {
public:
    // The first times are drawn at once, `now` being the start of the run.
    SE_Mult(std::unique_ptr<SourceParam> param, double now);
    // An entry for the reader: its times come from the file.
    explicit SE_Mult(std::unique_ptr<SourceParam> param);

    double nextTime(double now, double startDate) override;
    bool take(Take& out, std::int32_t numStillToProduce) override;
    std::int32_t remainingInRow() const override { return state_.parts; }
    void restartAt(double time) override;
    void reset(EventCtl* controller) override;
    void reseed(std::int32_t seedNumber) override;
    std::size_t memUsage() const override;
    // The "se_mult" block with the creation times.
    void writeTo(ObjFileWriter& writer) const override;
    void readFrom(ObjFileReader& reader) override;

    const CreationTimeList& times() const { return times_; }
    const SelectionState& selectionState() const { return state_; }

private:
    // Selections 2 and 3: the row under way, or the next one; after the last row a cyclic
    // sequence begins again, the other ends the entry.
    bool takeSequence(Take& out);
    // Selections 4 and 5: the row the selection chooses, or the row under way.
    bool takeChosen(Take& out);
    // The "kind" block: the row state and the selection.
    void writeKind(ObjFileWriter& writer) const;
    void readKind(ObjFileReader& reader);

    CreationTimeList times_;
    SelectionState state_;
};
