#include "KorvantCore/elements/SE_Mult.h"

#include "KorvantCore/elements/SourceBase.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/MuSelection.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/units/MatToken.h"

SE_Mult::SE_Mult(std::unique_ptr<SourceParam> param, double now) : SourceEntry(std::move(param)) {
    times_.init(this->param(), now);
}

double SE_Mult::nextTime(double now, double) {
    return times_.next(param(), now);
}

bool SE_Mult::take(Take& out, std::int32_t numStillToProduce) {
    out = Take{};
    // A creation time is consumed with the first unit of its batch, or with each unit when
    // batches are off.
    if (times_.timeReported() && (param().batchGeneration() == 1 || numStillToProduce <= 1))
        times_.pop();
    const std::int32_t selection = param().muSelection();
    if (selection == SourceParam::selectionRandom || selection == SourceParam::selectionPercent)
        return takeChosen(out);
    if (selection != SourceBase::selectionConstant)
        return takeSequence(out);
    NwObj* source = param().resolveSource();
    if (!source)
        return false;
    out.unitClass = source;
    out.number = param().numMu();
    return true;
}

bool SE_Mult::takeChosen(Take& out) {
    std::uint32_t message = 0;
    const bool made = !param().existingSelection();
    MuSelection* selection = param().selection(message);
    if (!selection)
        return true;
    const MuSelectionEntry* entry = nullptr;
    if (state_.parts < 1) {
        // A selection made for this take has just read its table.
        if (!made) {
            List* table = SourceParam::tableOf(param().resolveSource());
            if (!table)
                return false;
            message = selection->readTable(*table, &param().owner());
        }
        // A table that stopped the reading makes nothing until it is read again; the run
        // stops only when the user chooses it.
        if (message != 0 && param().reportOnPath(message))
            return false;
        entry = selection->nextEntry();
    } else {
        entry = selection->currentEntry();
    }
    if (!entry)
        return true;
    state_.row = entry->row();
    out.unitClass = entry->unitClass();
    out.name = entry->name();
    out.attributes = entry->attributeTable();
    out.number = entry->number();
    if (out.number < 1) {
        out.number = 1;
        out.unitClass = nullptr;
    }
    state_.countTake(out.number);
    if (out.number > 1 && !out.unitClass)
        reportRowWithoutUnit(entry->row());
    if (param().batchGeneration() == 1)
        out.number = 1;
    return true;
}

bool SE_Mult::takeSequence(Take& out) {
    List* table = SourceParam::tableOf(param().resolveSource());
    if (!table)
        return false;
    // A row read from a damaged file may lie beyond the table: the sequence ends there.
    if (state_.parts == 0 && state_.row >= table->lastUsedRow()) {
        if (param().muSelection() != SourceBase::selectionCyclic) {
            times_.end();
            return true;
        }
        state_.row = 1;
    } else if (state_.parts == 0) {
        ++state_.row;
    }
    const std::int32_t row = state_.row;
    TransientObject cell;
    table->getCell(1, row, cell);
    NwObj* unitClass = table->objectNamedBy(cell);
    if (unitClass && !unitClass->isKindOf(MatToken::Class()))
        unitClass = nullptr;
    std::int32_t number = 1;
    if (unitClass) {
        table->getEvaluatedCell(2, row, cell);
        number = unitCount(cell);
    } else {
        reportRowWithoutUnit(row);
    }
    if (number < 1) {
        number = 1;
        unitClass = nullptr;
    }
    state_.countTake(number);
    out.unitClass = unitClass;
    out.number = param().batchGeneration() == 1 ? 1 : number;
    takeNameAndAttributes(*table, row, 3, out);
    return true;
}

void SE_Mult::restartAt(double time) {
    times_.restartAt(time);
}

void SE_Mult::reset(EventCtl* controller) {
    // A new run chooses its unit kinds afresh, the random ones from a stream seeded again.
    param().dropSelection();
    state_ = SelectionState{};
    if (param().timeSelection() == SourceBase::timingInterval && !times_.timeReported())
        times_.init(param(), controller ? controller->absoluteTime() : 0);
}

void SE_Mult::reseed(std::int32_t seedNumber) {
    if (MuSelection* selection = param().existingSelection())
        selection->seedFromNumber(static_cast<std::uint32_t>(seedNumber));
}

std::size_t SE_Mult::memUsage() const {
    return sizeof(SE_Mult) + param().memUsage() + times_.times().capacity() * sizeof(double);
}
