// The times at which units entered a station, seen after every event of a run.
#pragma once

#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/units/MatToken.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

class EntryLog {
public:
    explicit EntryLog(Node& station) : station_(station) {}

    void look() {
        ProdElement* element = MatCarrier::carrierOf(&station_)->getElement();
        for (int i = 0; i < element->unitCount(); ++i) {
            MatToken* unit = element->unitAt(i);
            if (seen_.insert({unit->number(), unit->entryTime()}).second)
                times_.push_back(unit->entryTime());
        }
    }
    std::vector<double> times() const {
        std::vector<double> sorted = times_;
        std::sort(sorted.begin(), sorted.end());
        return sorted;
    }

private:
    Node& station_;
    // A unit by its number, since a deleted unit's memory is used again.
    std::set<std::pair<std::int32_t, double>> seen_;
    std::vector<double> times_;
};
