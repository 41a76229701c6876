// The ratio rule: the units are spread over the successors in proportion to nominal weights,
// each choice taking the successor that lags furthest behind its share. An entry per successor
// position counts the units sent to it; a best-first ranking over the entries finds the one
// with the largest deficit. Used bare when the unit waits for its successor; the counts hold
// for the whole run.
#pragma once

#include "KorvantCore/carriers/BestIterator.h"
#include "KorvantCore/carriers/RatioInfo.h"
#include "KorvantCore/carriers/SelectionStrategy.h"
#include "KorvantCore/carriers/cmpAbsRatioDeficit.h"

#include <vector>

class KORVANT_CORE_API RatioIterator : public SelectionStrategy {
public:
    // The weights come from the percentages, the settings' (none: equal shares): the first as
    // many as there are successors, the others 0, unless they sum to 0 or less, which gives
    // every successor weight 1.
    RatioIterator(SelectionContainer arcs, const std::vector<double>* percentages);
    RatioIterator(const RatioIterator& other);
    RatioIterator& operator=(const RatioIterator&) = delete;

    std::unique_ptr<SelectionStrategy> clone() const override;
    void reset() override;
    // The successor position of the ranking's current entry.
    std::int32_t currentIndex() const override { return ranking_.currentIndex(); }
    void onAccepted() override;
    void onAcceptedAt(std::int32_t index) override;
    std::int32_t next() override;
    std::int32_t currentElement() override;
    void writeTo(ObjFileWriter& writer) const override;
    bool readFrom(ObjFileReader& reader) override;
    std::size_t memUsage() const override;
    void takePassStateFrom(const SelectionStrategy& read) override;

    const std::vector<RatioInfo>& ratioInfos() const { return ratioInfos_; }
    double sumWeights() const { return sumWeights_; }
    std::int32_t totalVisits() const { return totalVisits_; }

protected:
    enum class ReadState { failed, withoutEntries, withEntries };
    // The own flag and, when saved, the totals and the entries; the ranking follows them.
    ReadState readState(ObjFileReader& reader);
    // The successor at an entry's position; the end where no successor is there.
    std::int32_t successorAt(std::int32_t entry) const;
    // The unit sent to the entry's successor counts.
    void countVisit(std::int32_t index);
    // An entry leaves or rejoins the totals with everything it received.
    void exclude(RatioInfo& entry);
    void restore(RatioInfo& entry);
    bool hasEntry(std::int32_t index) const {
        return index >= 0 && index < static_cast<std::int32_t>(ratioInfos_.size());
    }

    std::vector<RatioInfo> ratioInfos_;
    // The weights of the entries that are not excluded.
    double sumWeights_ = 0;
    // 1 plus every unit sent, less the counts of the excluded entries.
    std::int32_t totalVisits_ = 1;
    BestIterator<cmpAbsRatioDeficit> ranking_;

private:
    SelectionContainer entries() const { return {nullptr, nullptr, &ratioInfos_}; }
    cmpAbsRatioDeficit deficit() const { return {&sumWeights_, &totalVisits_}; }
};
