#include "KorvantCore/carriers/AvailabilityRatioIterator.h"

#include "KorvantCore/carriers/MatCarrierSelection.h"
#include "KorvantCore/startup/ObjFileReader.h"

#include <algorithm>
#include <cstring>

std::unique_ptr<SelectionStrategy> AvailabilityRatioIterator::clone() const {
    return std::make_unique<AvailabilityRatioIterator>(*this);
}

void AvailabilityRatioIterator::reset() {
    starting_ = true;
    for (RatioInfo& entry : ratioInfos_) {
        restore(entry);
        entry.visits = 1;
    }
    totalVisits_ = 1;
    ranking_.reset();
}

void AvailabilityRatioIterator::updateExclusions() {
    const std::int32_t count = std::min(size(), static_cast<std::int32_t>(ratioInfos_.size()));
    for (std::int32_t i = 0; i < count; ++i) {
        RatioInfo& entry = ratioInfos_[static_cast<std::size_t>(i)];
        if (MatCarrierSelection::successorAccepts(container_.arcAt(i)))
            restore(entry);
        else
            exclude(entry);
        // Only the choice itself names the connector that accepted.
        MatCarrierSelection::acceptingConnector = nullptr;
    }
}

std::int32_t AvailabilityRatioIterator::next() {
    updateExclusions();
    ranking_.markStarting();
    return successorAt(ranking_.next());
}

void AvailabilityRatioIterator::onAcceptedAt(std::int32_t index) {
    if (!hasEntry(index))
        return;
    for (RatioInfo& entry : ratioInfos_)
        restore(entry);
    countVisit(index);
}

bool AvailabilityRatioIterator::readFrom(ObjFileReader& reader) {
    switch (readState(reader)) {
    case ReadState::failed:
        return false;
    case ReadState::withoutEntries: {
        const char* keyword = reader.peekKeyword();
        return !*keyword || std::strcmp(keyword, "}") == 0;
    }
    case ReadState::withEntries:
        break;
    }
    return ranking_.readFrom(reader);
}
