#include "KorvantCore/elements/SE_Mult.h"

#include "KorvantCore/elements/SourceBase.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/MuSelection.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/ResMessage.h"

namespace {

// "Error in '%':\nEntry in table '%' (row '%') is not an MU."
constexpr std::uint32_t rowWithoutUnitMessage = 8899;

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
    // The sequences make no unit yet.
    if (selection != SourceBase::selectionConstant)
        return true;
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
    if (out.number > 1 && !out.unitClass) {
        const std::string path = param().pathText();
        ResMessage::loadUtf8With3(rowWithoutUnitMessage,
                                  MsgArg::fromString(param().owner().getName()),
                                  MsgArg::fromString(path.c_str()), MsgArg::fromInt(entry->row()))
            .reportErrorUtf8();
    }
    if (param().batchGeneration() == 1)
        out.number = 1;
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

std::size_t SE_Mult::memUsage() const {
    return sizeof(SE_Mult) + param().memUsage() + times_.times().capacity() * sizeof(double);
}
