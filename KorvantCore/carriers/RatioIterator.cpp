/*
 * Keeps one entry per successor and two totals, from which the ranking picks the successor to
 * offer. A choice goes from next() through the ranking to successorAt(); an accepted unit then
 * raises its entry's count and the total and marks the ranking to start again. The ranking is
 * given the addresses of the entries and totals, so these must stay in step with each other and
 * belong to the same object as the ranking.
 */
#include "KorvantCore/carriers/RatioIterator.h"

#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace {

// More entries than any station has successors: a damaged count fails the block instead of
// taking the memory it names.
constexpr int maxSavedEntries = 1 << 20;

// The keyword is consumed only on a match, so after a false result the caller can still test for
// another one.
bool nextIs(ObjFileReader& reader, const char* keyword) {
    if (std::strcmp(reader.peekKeyword(), keyword) != 0)
        return false;
    reader.consumeKeyword();
    return true;
}

} // namespace

// ranking_ receives the addresses of ratioInfos_, sumWeights_ and totalVisits_, which are declared
// before it and so are constructed first.
RatioIterator::RatioIterator(SelectionContainer arcs, const std::vector<double>* percentages)
    : SelectionStrategy(arcs), ratioInfos_(static_cast<std::size_t>(size())),
      ranking_(entries(), deficit()) {
    const std::size_t given = percentages ? std::min(ratioInfos_.size(), percentages->size()) : 0;
    const double sum =
        given > 0 ? std::accumulate(percentages->begin(), percentages->begin() + given, 0.0) : 0;
    for (std::size_t i = 0; i < ratioInfos_.size(); ++i) {
        // Percentages 50 and 30 for three successors give the weights 50, 30 and 0 with the sum
        // 80. If the given ones sum to 0, each weight is 1 and the sum is 3.
        ratioInfos_[i].weight = sum <= 0 ? 1 : i < given ? (*percentages)[i] : 0;
        sumWeights_ += ratioInfos_[i].weight;
    }
    ranking_.reset();
}

RatioIterator::RatioIterator(const RatioIterator& other)
    : SelectionStrategy(other), ratioInfos_(other.ratioInfos_), sumWeights_(other.sumWeights_),
      totalVisits_(other.totalVisits_), ranking_(other.ranking_) {
    // The copied ranking has to be tied to this object's entries and totals; otherwise it would
    // depend on those of the source, which may change or be destroyed.
    ranking_.rebind(entries(), deficit());
}

std::unique_ptr<SelectionStrategy> RatioIterator::clone() const {
    return std::make_unique<RatioIterator>(*this);
}

void RatioIterator::reset() {
    ranking_.reset();
    sumWeights_ = 0;
    for (RatioInfo& entry : ratioInfos_) {
        // Writing 1 also clears the exclusion mark, which is why each weight goes back into the
        // sum.
        entry.visits = 1;
        sumWeights_ += entry.weight;
    }
    totalVisits_ = 1;
    starting_ = true;
}

// Both limits are needed, because readState() sizes the entries by the saved count, which may
// differ from the number of successors.
std::int32_t RatioIterator::successorAt(std::int32_t entry) const {
    return hasEntry(entry) && entry < size() ? entry : end();
}

std::int32_t RatioIterator::next() {
    return successorAt(ranking_.next());
}

std::int32_t RatioIterator::currentElement() {
    return successorAt(ranking_.currentElement());
}

// The index must have passed hasEntry(). The new count changes the deficits, so the ranking is
// told to start over.
void RatioIterator::countVisit(std::int32_t index) {
    ++ratioInfos_[static_cast<std::size_t>(index)].visits;
    ++totalVisits_;
    ranking_.markStarting();
}

void RatioIterator::onAccepted() {
    onAcceptedAt(ranking_.currentIndex());
}

void RatioIterator::onAcceptedAt(std::int32_t index) {
    if (hasEntry(index))
        countVisit(index);
}

// An entry starts at 1 without having received a unit, so only visits - 1 leaves the total. With
// totals of 11 visits and weight 100, excluding an entry of 5 visits and weight 30 leaves 7 and
// 70. The mark is set last, since the subtraction needs the bare count; a second call changes
// nothing.
void RatioIterator::exclude(RatioInfo& entry) {
    if (entry.excluded())
        return;
    totalVisits_ -= static_cast<std::int32_t>(entry.visits - 1);
    sumWeights_ -= entry.weight;
    entry.visits |= RatioInfo::excludedBit;
}

void RatioIterator::restore(RatioInfo& entry) {
    if (!entry.excluded())
        return;
    // The mark has to go before the count is used. The entry from the example in exclude() brings
    // the totals back to 11 and 100.
    entry.visits &= ~RatioInfo::excludedBit;
    sumWeights_ += entry.weight;
    totalVisits_ += static_cast<std::int32_t>(entry.visits - 1);
}

void RatioIterator::writeTo(ObjFileWriter& writer) const {
    writer.writeKeyword("Sel_starting");
    writer.writeBool(starting_);
    // Without entries the flag is all that is written, which readState() reports as
    // withoutEntries.
    if (ratioInfos_.empty())
        return;
    writer.writeKeyword("Sel_sumWeights");
    writer.writeSpacedDouble(sumWeights_);
    writer.writeKeyword("Sel_totalVisits");
    writer.writeSpacedInt(totalVisits_);
    writer.writeKeyword("Sel_Ratioinfos");
    writer.writeSpacedInt(static_cast<int>(ratioInfos_.size()));
    for (const RatioInfo& entry : ratioInfos_) {
        writer.writeKeyword("Sel_RatioInfo");
        // An excluded entry, marked by the top bit, comes out negative.
        writer.writeSpacedInt(static_cast<std::int32_t>(entry.visits));
        writer.writeSpacedDouble(entry.weight);
    }
    ranking_.writeTo(writer);
}

RatioIterator::ReadState RatioIterator::readState(ObjFileReader& reader) {
    if (!nextIs(reader, "Sel_starting"))
        return ReadState::failed;
    starting_ = reader.readBool();
    // Only here may the data end early; once the sum of the weights is present, the total and the
    // entries must follow.
    if (!nextIs(reader, "Sel_sumWeights"))
        return ReadState::withoutEntries;
    sumWeights_ = reader.readDouble();
    if (!nextIs(reader, "Sel_totalVisits"))
        return ReadState::failed;
    totalVisits_ = reader.readInt();
    if (!nextIs(reader, "Sel_Ratioinfos"))
        return ReadState::failed;
    const int count = reader.readInt();
    if (count < 0 || count > maxSavedEntries)
        return ReadState::failed;
    ratioInfos_.resize(static_cast<std::size_t>(count));
    // An entry whose line is missing keeps its values.
    for (RatioInfo& entry : ratioInfos_)
        if (nextIs(reader, "Sel_RatioInfo")) {
            // The cast brings the mark back: -2147483643 becomes 0x80000005, an excluded entry
            // with count 5.
            entry.visits = static_cast<std::uint32_t>(reader.readInt());
            entry.weight = reader.readDouble();
        }
    return ReadState::withEntries;
}

bool RatioIterator::readFrom(ObjFileReader& reader) {
    switch (readState(reader)) {
    case ReadState::failed:
        return false;
    case ReadState::withoutEntries:
        return true;
    case ReadState::withEntries:
        break;
    }
    return ranking_.readFrom(reader);
}

std::size_t RatioIterator::memUsage() const {
    return sizeof(*this) + ratioInfos_.capacity() * sizeof(RatioInfo) +
           ranking_.heap().capacity() * sizeof(std::int32_t);
}

void RatioIterator::takePassStateFrom(const SelectionStrategy& read) {
    const auto* other = dynamic_cast<const RatioIterator*>(&read);
    if (!other)
        return;
    starting_ = other->starting_;
    // The assignment replaces the contents of the vector but not the vector object, so the address
    // given to the ranking stays valid.
    ratioInfos_ = other->ratioInfos_;
    sumWeights_ = other->sumWeights_;
    totalVisits_ = other->totalVisits_;
    ranking_.takePassStateFrom(other->ranking_);
}
