#include "KorvantCore/elements/SE_Mult.h"

#include "KorvantCore/elements/SourceBase.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/MuSelection.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/ResMessage.h"

#include <cmath>
#include <limits>

namespace {

// "Error in '%':\nEntry in table '%' (row '%') is not an MU."
constexpr std::uint32_t rowWithoutUnitMessage = 8899;

// A real truncated toward zero within the 32-bit range, else 0.
std::int32_t truncatedCount(double value) {
    if (!(value > std::numeric_limits<std::int32_t>::min() - 1.0 &&
          value < std::numeric_limits<std::int32_t>::max() + 1.0))
        return 0;
    return static_cast<std::int32_t>(std::trunc(value));
}

} // namespace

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
    if (state_.parts == 0 && ++state_.row > table->lastUsedRow()) {
        if (param().muSelection() != SourceBase::selectionCyclic) {
            times_.end();
            return true;
        }
        state_.row = 1;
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
        if (cell.getKind() == TransientObject::kindInteger)
            number = cell.getInteger();
        else if (TransientObject::isNumberKind(cell.getKind()))
            number = truncatedCount(cell.getNumber());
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
    table->getCell(3, row, cell);
    if (cell.getKind() == TransientObject::kindString && cell.getString()) {
        rowName_ = cell.getString();
        out.name = rowName_.c_str();
    }
    table->getCell(4, row, cell);
    if (cell.getKind() == TransientObject::kindListVar)
        if (List* attributes = cell.getList()) {
            attributes->setOwner(table->owner());
            out.attributes = attributes;
        }
    return true;
}

void SE_Mult::reportRowWithoutUnit(std::int32_t row) {
    const std::string path = param().pathText();
    ResMessage::loadUtf8With3(rowWithoutUnitMessage, MsgArg::fromString(param().owner().getName()),
                              MsgArg::fromString(path.c_str()), MsgArg::fromInt(row))
        .reportErrorUtf8();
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

std::size_t SE_Mult::memUsage() const {
    return sizeof(SE_Mult) + param().memUsage() + times_.times().capacity() * sizeof(double);
}
