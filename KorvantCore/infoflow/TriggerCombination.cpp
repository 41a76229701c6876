// How a trigger's value table is computed from other time sequences: each row of the
// combination table gives one sequence, taken from its first column or repeated from an origin
// trigger's table, and the formula combines them under their names.
#include "KorvantCore/attributes/ObserverList.h"
#include "KorvantCore/infoflow/NwTrigger.h"
#include "KorvantCore/infoflow/PassiveTimeSequence.h"
#include "KorvantCore/infoflow/Trigger.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListVar.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/methods/CalFormula.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantCore/util/CommonMessages.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr std::int32_t sequenceColumn = 0;
constexpr std::int32_t originColumn = 1;
constexpr std::int32_t startColumn = 2;
constexpr std::int32_t countColumn = 3;
constexpr std::int32_t endColumn = 4;

TimeSequence* sequenceInRow(const Table& table, std::int32_t row) {
    TransientObject cell;
    table.getCell(sequenceColumn, row, cell);
    return dynamic_cast<TimeSequence*>(cell.getList());
}

std::optional<double> numberInCell(const Table& table, std::int32_t column, std::int32_t row) {
    TransientObject cell;
    table.getCell(column, row, cell);
    return Trigger::numericValueOf(cell);
}

// The count of periods: an integer, or a real within the integer range cut to one.
std::int32_t countInRow(const Table& table, std::int32_t row) {
    TransientObject cell;
    table.getCell(countColumn, row, cell);
    if (cell.getKind() == TransientObject::kindInteger)
        return cell.getInteger();
    if (cell.getKind() == TransientObject::kindReal &&
        TransientObject::fitsInteger(cell.getNumber()))
        return static_cast<std::int32_t>(cell.getNumber());
    return 0;
}

// The name under which the formula knows the row's sequence: its variable's text, else "T"
// and the row's number.
std::string nameOfRow(const Table& table, std::int32_t row) {
    TransientObject cell;
    table.getCell(sequenceColumn, row, cell);
    if (cell.getKind() == TransientObject::kindListVar)
        if (const char* name = static_cast<const ListVar*>(cell.getPointer())->name())
            return name;
    return "T" + std::to_string(row);
}

// An active interval as a limit in time: 0 sets none, for which the time limit of a new
// sequence stands.
double limitOfActiveInterval(double activeInterval) {
    return activeInterval != 0 ? activeInterval : TimeSequence::newTimeLimit;
}

// How far each repetition of an origin's table moves on: its period length. A table that does
// not repeat (not periodic, no period length) passes once: its next period never comes.
double repetitionIncrement(const Trigger& origin) {
    const double length = origin.periodLength();
    return length == 0 && !origin.isPeriodic() ? std::numeric_limits<double>::infinity() : length;
}

// The stored times move back by as much as the reference moved on, so that every point stays
// at its time.
void keepPoints(TimeSequence& sequence, double referenceMoved) {
    if (referenceMoved == 0)
        return;
    TransientObject time;
    for (std::int32_t row = 1, n = sequence.rowCount(); row <= n; ++row)
        if (const std::optional<double> stored = sequence.timeOfRow(row)) {
            time.setTime(*stored - referenceMoved);
            sequence.setCell(1, row, time, false);
        }
}

// A second after the end, the sequence falls back to its default value, unless its last row
// holds that already. The row goes in by its time, so that rows of a sequence of the row's own
// beyond the end keep their order.
void fallBackAfter(TimeSequence& sequence, double end) {
    const std::int32_t last = sequence.rowCount();
    if (last == 0)
        return;
    TransientObject value;
    sequence.getCell(2, last, value);
    if (value.getKind() == TransientObject::kindVoid ||
        TransientObject::isEqual(value, sequence.defaultValue()))
        return;
    sequence.insertAt(end + 1 - sequence.reference(), sequence.defaultValue(), false);
}

// The rows' sequences as the values of the formula's names, in the order of the rows given.
class CombinationRows final : public CalFormula::Provider {
public:
    CombinationRows(const Table& table, std::vector<std::int32_t> rows)
        : table_(table), rows_(std::move(rows)) {}
    TransientObject* parameterValue(std::int32_t number) override {
        TransientObject* value = TransientObject::allocate();
        table_.getCell(sequenceColumn, rows_[static_cast<std::size_t>(number - 1)], *value);
        return value;
    }

private:
    const Table& table_;
    std::vector<std::int32_t> rows_;
};

} // namespace

Table* Trigger::newCombinationTable() {
    Table* table = newTable({ldtObject, ldtTime, ldtInteger, ldtTime});
    table->setColumnDataType(sequenceColumn, ldtSequence);
    return table;
}

void Trigger::titleCombinationTable(Table& table) {
    table.setName(loadResourceStringUtf8(combinationTitle));
    nameColumn(table, sequenceColumn, sequenceHeading);
    nameColumn(table, originColumn, originHeading);
    nameColumn(table, startColumn, startTimeHeading);
    nameColumn(table, countColumn, countHeading);
    nameColumn(table, endColumn, endTimeHeading);
}

void Trigger::setCombination(bool on) {
    ownFlags_ = static_cast<std::uint8_t>(
        (on ? ownFlags_ | combination : ownFlags_ & ~combination) | ownCombination);
    if (!on && (ownFlags_ & ownCombinationTable))
        share(connectList_, nullptr);
    handDown();
}

void Trigger::setFormula(const char* text) {
    formula_ = text ? text : "";
    ownFlags_ |= ownFormula | ownCombination | combination;
    handDown();
}

void Trigger::setCombinationTable(const Table* contents) {
    Table* table =
        contents ? static_cast<Table*>(contents->clone(List::copyMode)) : newCombinationTable();
    share(connectList_, nullptr);
    connectList_ = table;
    connectList_->setOwner(holder_);
    titleCombinationTable(*connectList_);
    ownFlags_ |= ownCombinationTable | ownCombination | combination;
    handDown();
}

bool Trigger::buildCombinationRow(Table& table, std::int32_t row) {
    auto* originNode = static_cast<NwTrigger*>(originOfRow(table, row));
    const Trigger* origin = originNode ? &originNode->trigger() : nullptr;
    const TimeSequence* originTable = origin ? origin->valueTable() : nullptr;
    if (originNode)
        observeOrigin(row, originNode);

    std::unique_ptr<PassiveTimeSequence> made;
    TimeSequence* sequence = nullptr;
    if (originTable) {
        made = std::make_unique<PassiveTimeSequence>(nullptr, List::copyMode);
        made->setValueType(originTable->valueType());
        made->setDefaultValue(originTable->defaultValue());
        sequence = made.get();
    } else {
        sequence = sequenceInRow(table, row);
        if (!sequence)
            return true;
    }
    sequence->setEditMode(List::readOnlyEditMode);
    sequence->setSaveMark(TimeSequence::senStart, false);
    sequence->setSaveMark(TimeSequence::senDefault, false);

    const double active = limitOfActiveInterval(activeInterval_);
    const double start = numberInCell(table, startColumn, row).value_or(0);
    const std::optional<double> endInRow = numberInCell(table, endColumn, row);
    double end = endInRow.value_or(active);
    const std::int32_t count = countInRow(table, row);
    if (count != 0 && originTable)
        end = count * origin->periodLength() + start - 1;
    const double limit = std::min(active, end);
    if (made) {
        const double increment = repetitionIncrement(*origin);
        // Without an active interval, a count or an end, nothing but the time limit of a new
        // sequence would end the repetition, millions of rows on.
        if (activeInterval_ == 0 && count == 0 && !endInRow && increment > 0 &&
            std::isfinite(increment)) {
            reportRefusedRow(noLimitMessage);
            return false;
        }
        // Rows after the period length belong to no period of the origin: repeated, they would
        // stand behind the next period's first rows.
        double period = limitOfActiveInterval(origin->activeInterval());
        if (increment > 0)
            period = std::min(period, increment);
        // Refused before anything was written: a period below 0, or more rows than a list holds.
        if (!made->repeatFrom(*originTable, start, period, increment, limit)) {
            reportRefusedRow(CommonMessages::outOfRange);
            return false;
        }
    } else if (!sequence->owns(TimeSequence::ownReferenceTime) ||
               sequence->referenceTime() != start) {
        // Set only when it changes: setting it hands it down and refreshes the open editors.
        sequence->setReferenceTime(start);
        ListEditor::refreshEditorsOf(*sequence);
    }
    // Valid for the whole active interval, the sequence holds its default value after its end.
    sequence->setTimeLimit(active);
    if (limit < active)
        fallBackAfter(*sequence, limit);
    if (!made)
        return true;
    ListVar* variable = ListVar::constructForList(made.release(), true);
    variable->setText(nameOfRow(table, row).c_str(), 0);
    TransientObject cell;
    cell.setOwnedObject(TransientObject::kindListVar, variable, true);
    table.setCell(sequenceColumn, row, cell, false);
    return true;
}

void Trigger::reportRefusedRow(std::uint32_t message) const {
    const std::string where = holder_ ? holder_->getPath().value_or(std::string()) : name_;
    ResMessage::loadUtf8With1(message, MsgArg::fromString(where.c_str())).showErrorUtf8();
}

void Trigger::compute() {
    if (connectList_) {
        Table& table = tableToChange(TableSetting::combination);
        for (std::int32_t row = 1, n = table.lastUsedRow(); row <= n; ++row)
            if (!buildCombinationRow(table, row))
                return;
    }
    computeValueTable();
    notifyValueObservers();
}

void Trigger::computeValueTable() {
    if (formula_.empty()) {
        if (TimeSequence* old = valueTable())
            old->deleteContents();
        return;
    }
    // Without a combination table the formula has no sequences to name.
    const Table noRows(nullptr, List::copyMode);
    const Table& table = connectList_ ? *connectList_ : noRows;
    std::vector<std::int32_t> rows;
    std::vector<std::string> names;
    for (std::int32_t row = 1, n = table.lastUsedRow(); row <= n; ++row)
        if (sequenceInRow(table, row)) {
            rows.push_back(row);
            names.push_back(nameOfRow(table, row));
        }
    CombinationRows sequences(table, rows);
    CalFormula formula;
    formula.setText(formula_.c_str());
    formula.bindNames(&sequences, std::move(names));
    const TransientObject* result = CalFormula::evaluate(formula, pathContext(), holder_, nullptr);
    const auto* computed = result ? dynamic_cast<const TimeSequence*>(result->getList()) : nullptr;
    if (!computed)
        return;
    auto* fresh = static_cast<TimeSequence*>(computed->clone(List::copyMode));
    const bool computedAbsolute = fresh->isAbsolute();
    const double computedReference = fresh->reference();
    // Taken only now: a method the formula called may have given the trigger another table.
    if (const TimeSequence* old = valueTable()) {
        if (old->owns(TimeSequence::ownDefaultValue))
            fresh->setDefaultValue(old->defaultValue());
        if (old->owns(TimeSequence::ownAbsolute))
            fresh->setAbsolute(old->isAbsolute());
        if (old->owns(TimeSequence::ownReferenceDate))
            fresh->setReferenceDate(old->referenceDate());
        if (old->owns(TimeSequence::ownReferenceTime))
            fresh->setReferenceTime(old->referenceTime());
    }
    // The computed points stay where the formula put them, counted from the reference taken;
    // from times to dates there is no such count.
    if (fresh->isAbsolute() == computedAbsolute)
        keepPoints(*fresh, fresh->reference() - computedReference);
    fresh->setSaveMark(TimeSequence::senDefault, true);
    setValueTable(ListVar::constructForList(fresh, true));
    // Without an active interval the rows' intervals have no end to fall back at.
    if (connectList_ && activeInterval_ != 0)
        addFallbackRows(*connectList_);
    handDown();
}

void Trigger::addFallbackRows(const Table& table) {
    struct Interval {
        double start;
        double end;
    };
    std::vector<Interval> intervals;
    for (std::int32_t row = 1, n = table.lastUsedRow(); row <= n; ++row)
        if (const TimeSequence* sequence = sequenceInRow(table, row))
            intervals.push_back(
                {numberInCell(table, startColumn, row).value_or(0), sequence->timeLimit()});
    TimeSequence& values = *valueTable();
    for (std::size_t i = 0; i < intervals.size(); ++i) {
        const auto outside = [&](double point) {
            for (std::size_t j = 0; j < intervals.size(); ++j)
                if (j != i && point >= intervals[j].start && point <= intervals[j].end)
                    return false;
            return true;
        };
        if (!outside(intervals[i].start) || !outside(intervals[i].end))
            continue;
        const double x = intervals[i].end - values.reference();
        bool exact = false;
        const std::int32_t row = values.findRow(x, &exact);
        if (exact)
            values.setCell(2, row, values.defaultValue(), false);
        else
            values.insertAt(x, values.defaultValue(), false);
    }
}

void Trigger::notifyValueObservers() {
    // Observers of the pseudo-member register at the object that holds the trigger.
    TolvaneObject& observed = holder_ ? static_cast<TolvaneObject&>(*holder_) : *this;
    observed.notifyObservers((classNumber << 16) + observeMemberRow);
}

bool Trigger::takeCombinationEditMarks() {
    if (!connectList_)
        return false;
    const auto take = [](List& list) {
        const bool marked = (list.ownershipFlags() & List::modifiedInEditorFlag) != 0;
        list.setOwnershipFlag(List::modifiedInEditorFlag, false);
        return marked;
    };
    bool marked = take(*connectList_);
    for (std::int32_t row = 1, n = connectList_->lastUsedRow(); row <= n; ++row)
        if (TimeSequence* sequence = sequenceInRow(*connectList_, row))
            marked = take(*sequence) || marked;
    return marked;
}

NwObj* Trigger::originOfRow(const Table& table, std::int32_t row) const {
    TransientObject cell;
    table.getCell(originColumn, row, cell);
    NwObj* named = nullptr;
    if (const PathVar* path = cell.getPathVar())
        named = path->resolveObject(pathContext());
    else
        named = cell.getObjectIfObject();
    auto* node = dynamic_cast<NwTrigger*>(named);
    return node && node != holder_ ? node : nullptr;
}

void Trigger::observeOrigin(std::int32_t row, NwObj* origin) {
    if (observations_.size() < static_cast<std::size_t>(row))
        observations_.resize(static_cast<std::size_t>(row));
    Observation& observation = observations_[static_cast<std::size_t>(row - 1)];
    if (observation.origin == origin)
        return;
    if (observation.origin)
        observation.origin->removeObserver(this, observation.handle);
    observation = {};
    if (origin->addObserver(observation.handle, this, triggerObserveName.getEntry()))
        observation.origin = origin;
}

void Trigger::dropObservations() {
    for (const Observation& observation : observations_)
        if (observation.origin)
            observation.origin->removeObserver(this, observation.handle);
    observations_.clear();
}

void Trigger::NotifyObserver(std::uint64_t token, SubjectMessage message, const ZYQ_TableString*) {
    if (watchedTable_ && token == tableWatch_) {
        if (message == ObserverList::subjectGone)
            watchedTable_ = nullptr;
        else
            valueTableChanged();
        return;
    }
    const auto found = std::find_if(observations_.begin(), observations_.end(),
                                    [token](const Observation& observation) {
                                        return observation.origin && observation.handle == token;
                                    });
    if (found == observations_.end())
        return;
    if (message == ObserverList::subjectGone) {
        *found = {};
        return;
    }
    if (!connectList_)
        return;
    if (!buildCombinationRow(tableToChange(TableSetting::combination),
                             static_cast<std::int32_t>(found - observations_.begin()) + 1))
        return;
    computeValueTable();
    notifyValueObservers();
}
