/*
 * Holds the settings of one side together with the cursor and the per-connector rows that
 * selections read and bookings change. Method, percentages and sequence sit behind shared
 * pointers, so a side either holds its own copy or sees its origin's, as the flags in own_ decide.
 * The table is either empty or has row 0 plus one row per connector once it has been sized, and
 * percentage shares are normalised whenever they are loaded. After a unit has passed, bookExit
 * works from the cursor the selection left, while bookEntry works from the predecessor's number.
 */
#include "KorvantCore/blocks/FlowStrategy.h"

#include "KorvantCore/util/PathVar.h"

#include <algorithm>

namespace {

// Makes a path that is the side's own: a copy of the given one, or an empty one for null. The
// pointer carries PathVar::destroy as its deleter, so the last holder releases it that way.
std::shared_ptr<PathVar> ownPath(const PathVar* from) {
    return std::shared_ptr<PathVar>(from ? PathVar::createCopy(*from) : PathVar::create(),
                                    PathVar::destroy);
}

// Returned by reference when a side has no vector, so they must outlive the call; a temporary
// would leave the caller with a dangling reference.
const FlowStrategy::Percentages noPercentages;
const FlowStrategy::Sequence noSequence;

} // namespace

FlowStrategy::FlowStrategy() = default;
FlowStrategy::~FlowStrategy() = default;

std::optional<bool> FlowStrategy::forcedBlocking(std::int32_t kind, std::uint8_t property) {
    switch (kind) {
    case firstFree:
    case inWaitingOrder:
    case leastRecentlyUsed:
    case mostRecentlyUsed:
        return false;
    case byProperty:
        // A set-up time is known only for the unit at hand: the side cannot insist on it.
        if (property == 8 || property == 9)
            return false;
        return std::nullopt;
    case allSuccessors:
    case methodThenFirst:
        return true;
    default:
        return std::nullopt;
    }
}

bool FlowStrategy::keepsTable(std::int32_t kind) {
    // The range relies on the enum's numbering: 3 to 6 are byProperty, percentage, byDistribution
    // and sequence. A new kind placed between them would get a table too.
    return (kind >= byProperty && kind <= sequence) || kind == leastRecentlyUsed ||
           kind == mostRecentlyUsed;
}

bool FlowStrategy::owns(OwnFlag flag) const {
    // Asks the distribution itself, as the stored flag may lag behind the generator it holds.
    if (flag == ownDistribution)
        return distribution_.ownsGenerator();
    return (own_ & flag) != 0;
}

void FlowStrategy::setOwn(OwnFlag flag, bool own) {
    own_ = own ? own_ | flag : own_ & ~flag;
}

void FlowStrategy::initFresh(bool ownsAll) {
    kind_ = cyclic;
    blocking_ = false;
    property_ = defaultProperty;
    cursor_ = 1;
    // Bits for the method, percentages and sequence are set together with the objects created
    // below, so flags and ownership agree from the start.
    own_ = ownsAll ? ownAll & ~ownDistribution : 0;
    if (!ownsAll)
        return;
    method_ = ownPath(nullptr);
    percentages_ = std::make_shared<Percentages>();
    sequence_ = std::make_shared<Sequence>();
    distribution_.setConstant(1);
}

// The flags in own_ must be set beforehand, since they decide what is copied and what is shared. A
// shared vector or path is the origin's own object, so a change made to it there shows here too.
void FlowStrategy::initFrom(const FlowStrategy& origin) {
    kind_ = origin.kind_;
    blocking_ = origin.blocking_;
    property_ = origin.property_;
    cursor_ = 1;
    method_ = owns(ownMethod) ? ownPath(origin.method_.get()) : origin.method_;
    percentages_ = owns(ownPercentages) && origin.percentages_
                       ? std::make_shared<Percentages>(*origin.percentages_)
                       : origin.percentages_;
    sequence_ = owns(ownSequence) && origin.sequence_
                    ? std::make_shared<Sequence>(*origin.sequence_)
                    : origin.sequence_;
    // The distribution bit serves here as a request to copy the generator. It is cleared
    // afterwards, because from then on the distribution answers for itself.
    if (origin.distribution_.ownsGenerator() && (own_ & ownDistribution))
        distribution_.assign(origin.distribution_);
    else
        distribution_.shareGenerator(origin.distribution_);
    own_ &= ~ownDistribution;
    // The connector operations give it its size.
    if (origin.hasTable())
        table_.assign(1, StrategyRow{});
}

void FlowStrategy::resizeTable(std::int32_t connectors) {
    // The count is kept even without a table, because cyclic booking needs it to wrap.
    rowCount_ = std::max(connectors, 0);
    if (table_.empty())
        return;
    table_.resize(static_cast<std::size_t>(rowCount_) + 1);
    if (kind_ != percentage)
        return;
    const Percentages& shares = percentages();
    // Shares are read again from the percentages, not from the normalised rows, so no share is
    // lost when connectors go and come back. Percentages 50, 30, 20 give 0.625 and 0.375 for two
    // connectors, and 0.5, 0.3, 0.2 and 0 for four.
    for (std::int32_t i = 1; i <= rowCount_; ++i)
        row(i).value = static_cast<std::size_t>(i - 1) < shares.size()
                           ? shares[static_cast<std::size_t>(i - 1)]
                           : 0;
    normalise();
}

void FlowStrategy::rebuildTable(std::int32_t connectors) {
    rowCount_ = std::max(connectors, 0);
    if (!keepsTable(kind_)) {
        table_.clear();
        return;
    }
    // Unlike resizeTable this discards the old rows, whose counters may mean something else under
    // the new kind.
    table_.assign(static_cast<std::size_t>(rowCount_) + 1, StrategyRow{});
    if (kind_ == percentage)
        resizeTable(connectors);
}

void FlowStrategy::setTable(std::vector<StrategyRow> rows) {
    table_ = std::move(rows);
    rowCount_ = table_.empty() ? 0 : static_cast<std::int32_t>(table_.size()) - 1;
}

void FlowStrategy::normalise() {
    if (table_.empty())
        return;
    table_[0].value = 0;
    double sum = 0;
    for (std::int32_t i = 1; i <= rowCount_; ++i) {
        // A negative share would reduce the sum and push the others above 1, so it counts as 0.
        if (row(i).value <= 0)
            row(i).value = 0;
        sum += row(i).value;
    }
    if (sum > 0) {
        for (std::int32_t i = 1; i <= rowCount_; ++i)
            row(i).value /= sum;
    } else if (rowCount_ >= 1) {
        row(1).value = 1;
    }
}

void FlowStrategy::resetState() {
    cursor_ = 1;
    for (std::size_t i = 0; i < table_.size(); ++i) {
        StrategyRow& entry = table_[i];
        entry.counter = 0;
        entry.deficit = 0;
        entry.tried = false;
        // For percentage the value is the configured share, not state, and has to survive a reset.
        if (kind_ != percentage)
            entry.value = 0;
        if (kind_ == leastRecentlyUsed || kind_ == mostRecentlyUsed)
            entry.counter = static_cast<std::int32_t>(i);
    }
}

void FlowStrategy::bookExit(std::int32_t chosen) {
    switch (kind_) {
    case cyclic:
        // Relies on the cursor still standing at the connector that accepted: with 3 connectors, 1
        // leads to 2 and 3 back to 1.
        cursor_ = cursor_ + 1 > rowCount_ ? 1 : cursor_ + 1;
        break;
    case percentage:
        // This count feeds the deficits in the next prepareSelection, so a connector that has just
        // been served falls back.
        if (chosen >= 1 && chosen <= rowCount_ && hasTable())
            ++row(chosen).counter;
        break;
    case sequence: {
        const auto length = static_cast<std::int32_t>(this->sequenceNumbers().size());
        cursor_ = cursor_ + 1 > length ? 1 : cursor_ + 1;
        break;
    }
    case leastRecentlyUsed:
        if (hasTable() && cursor_ >= 1 && cursor_ <= rowCount_) {
            // Closes the gap at the cursor and puts the chosen connector last: the order 2, 1, 3
            // with the cursor at 1 becomes 1, 3, 2.
            for (std::int32_t i = cursor_; i < rowCount_; ++i)
                row(i).counter = row(i + 1).counter;
            row(rowCount_).counter = chosen;
        }
        break;
    case mostRecentlyUsed:
        if (hasTable() && cursor_ >= 1 && cursor_ <= rowCount_) {
            // Runs downwards so that no counter is overwritten before it is moved: the order 2, 1,
            // 3 with the cursor at 3 becomes 3, 2, 1.
            for (std::int32_t i = cursor_; i > 1; --i)
                row(i).counter = row(i - 1).counter;
            row(1).counter = chosen;
        }
        break;
    default:
        break;
    }
}

void FlowStrategy::bookEntry(std::int32_t delivering) {
    if (delivering <= 0)
        return;
    // The position in the order that holds the predecessor; a predecessor connected since the
    // last reset is not in it and is left unbooked.
    auto positionOf = [&]() -> std::int32_t {
        for (std::int32_t i = 1; hasTable() && i <= rowCount_; ++i)
            if (row(i).counter == delivering)
                return i;
        return 0;
    };
    switch (kind_) {
    case cyclic:
        // The cursor is set from the number that delivered, not advanced from its old value: after
        // predecessor 2 of 4 it is 3, wherever it stood before.
        cursor_ = delivering < rowCount_ ? delivering + 1 : 1;
        break;
    case percentage:
        if (delivering <= rowCount_ && hasTable())
            ++row(delivering).counter;
        break;
    case sequence:
        advanceSequencePast(delivering);
        break;
    case leastRecentlyUsed:
        if (std::int32_t at = positionOf()) {
            for (std::int32_t i = at; i < rowCount_; ++i)
                row(i).counter = row(i + 1).counter;
            row(rowCount_).counter = delivering;
        }
        break;
    case mostRecentlyUsed:
        if (std::int32_t at = positionOf()) {
            for (std::int32_t i = at; i > 1; --i)
                row(i).counter = row(i - 1).counter;
            row(1).counter = delivering;
        }
        break;
    default:
        break;
    }
}

void FlowStrategy::advanceSequencePast(std::int32_t number) {
    const Sequence& numbers = sequenceNumbers();
    const auto length = static_cast<std::int32_t>(numbers.size());
    if (length == 0)
        return;
    std::int32_t at = cursor_ >= 1 && cursor_ <= length ? cursor_ : 1;
    // At most one round, so a number missing from the sequence ends the search. For 1, 2, 1, 3
    // with the cursor at 2, number 1 is found at position 3 and the cursor becomes 4.
    for (std::int32_t step = 0; step < length; ++step) {
        if (numbers[static_cast<std::size_t>(at - 1)] == number) {
            cursor_ = at >= length ? 1 : at + 1;
            return;
        }
        at = at >= length ? 1 : at + 1;
    }
}

const FlowStrategy::Percentages& FlowStrategy::percentages() const {
    return percentages_ ? *percentages_ : noPercentages;
}

const FlowStrategy::Sequence& FlowStrategy::sequenceNumbers() const {
    return sequence_ ? *sequence_ : noSequence;
}

std::size_t FlowStrategy::memUsage() const {
    // Shared settings are left out below, because they would otherwise be counted again for each
    // side that uses them.
    std::size_t size = table_.capacity() * sizeof(StrategyRow);
    if (owns(ownPercentages) && percentages_)
        size += percentages_->capacity() * sizeof(double);
    if (owns(ownSequence) && sequence_)
        size += sequence_->capacity() * sizeof(std::int32_t);
    if (owns(ownMethod) && method_)
        size += sizeof(PathVar);
    return size;
}
