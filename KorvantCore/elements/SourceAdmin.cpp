/*
 * Works out when a source creates its next unit and which entry supplies it. A delay request moves
 * the entry with the earliest time to the front, and takeNext then draws from that front entry, so
 * the delay has to be asked before the take. The batch count and the best time link the two: while
 * units of a batch remain, the entries are not compared again.
 */
#include "KorvantCore/elements/SourceAdmin.h"

#include "KorvantCore/elements/SE_DelivList.h"
#include "KorvantCore/elements/SE_Mult.h"
#include "KorvantCore/elements/SourceBase.h"

#include <algorithm>
#include <limits>
#include <utility>

void SourceAdmin::addEntry(std::unique_ptr<SourceParam> param, double now) {
    // The flag is read before the parameter is moved into its entry; afterwards the pointer is
    // empty.
    blockMode_ = param->blockMode();
    if (param->timeSelection() == SourceBase::timingDeliveryTable)
        entries_.push_back(std::make_unique<SE_DelivList>(std::move(param)));
    else
        entries_.push_back(std::make_unique<SE_Mult>(std::move(param), now));
}

void SourceAdmin::clear() {
    entries_.clear();
    numStillToProduce_ = 0;
    bestTime_ = -1;
}

double SourceAdmin::delayOfEntries(double now, double startDate) {
    if (entries_.empty())
        return -1;
    if (numStillToProduce_ > 0) {
        // The remaining units of a batch share its time, so they are due at once. With blocking
        // they stay due however late it is.
        if (blockMode_ || now <= bestTime_)
            return 0;
        // The batch's time passed while the source was occupied: the rest of it is dropped.
        SourceEntry::Take dropped;
        while (numStillToProduce_ > 0 && takeFromFront(dropped)) {
        }
        numStillToProduce_ = 0;
    }
    return entries_.size() == 1 ? delayOfSoleEntry(now, startDate) : delayOfBest(now, startDate);
}

double SourceAdmin::delayOfBest(double now, double startDate) {
    // The largest double is the starting value, so any real time beats it. With now at 5 and
    // entries at 30 and 10, the second wins and the delay is 5.
    bestTime_ = std::numeric_limits<double>::max();
    SourceEntry* best = nullptr;
    for (std::size_t i = 0; i < entries_.size();) {
        SourceEntry& entry = *entries_[i];
        double time = entry.nextTime(now, startDate);
        if (!blockMode_ && time < now) {
            // Without blocking the creations whose time has passed are dropped.
            SourceEntry::Take skipped;
            while (time < now && time >= 0) {
                entry.take(skipped, 0);
                time = entry.nextTime(now, startDate);
            }
        }
        if (time < 0) {
            // No more creations: the entry goes and the walk starts again at the front.
            entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
            i = 0;
            continue;
        }
        // On equal times the entry nearer the front stays the choice.
        if (time < bestTime_) {
            bestTime_ = time;
            best = &entry;
        }
        ++i;
    }
    if (!best) {
        bestTime_ = -1;
        return -1;
    }
    auto at = std::find_if(entries_.begin(), entries_.end(),
                           [best](const auto& entry) { return entry.get() == best; });
    // The entries trade places, so the rest of the list does not keep its order. A time already
    // past gives a delay of 0.
    std::iter_swap(entries_.begin(), at);
    return std::max(bestTime_ - now, 0.0);
}

bool SourceAdmin::takeFromFront(SourceEntry::Take& out) {
    out = SourceEntry::Take{};
    const bool result = !entries_.empty() && entries_.front()->take(out, numStillToProduce_);
    // The first unit of a batch sets the count: a batch of 3 leaves 2 after this take, then 1,
    // then 0.
    if (numStillToProduce_ <= 0)
        numStillToProduce_ = out.number;
    if (numStillToProduce_ > 0)
        --numStillToProduce_;
    return result;
}

bool SourceAdmin::takeNext(SourceEntry::Take& out) {
    return takeFromFront(out);
}

void SourceAdmin::setBatchGeneration(std::int32_t batch) {
    SourceEntry* entry = front();
    if (entry)
        entry->param().setBatchGeneration(batch);
    numStillToProduce_ = batch == 2 && entry ? entry->remainingInRow() : 0;
    bestTime_ = -1;
}

void SourceAdmin::setMuSelection(std::int32_t selection) {
    if (SourceEntry* entry = front())
        entry->param().setMuSelection(selection);
}

void SourceAdmin::setBlockMode(bool on) {
    blockMode_ = on;
    numStillToProduce_ = 0;
    bestTime_ = -1;
    for (const auto& entry : entries_)
        entry->param().setBlockMode(on);
}

void SourceAdmin::reseed(std::int32_t seedNumber) {
    for (const auto& entry : entries_)
        entry->reseed(seedNumber);
}

std::size_t SourceAdmin::memUsage() const {
    std::size_t bytes = sizeof(SourceAdmin);
    for (const auto& entry : entries_)
        bytes += entry->memUsage();
    return bytes;
}
