/*
 * Keeps one set of services with their amounts, compares sets and gives lists of sets distinct
 * names. Services are matched by interned name, so text is interned first and both ways of adding
 * end in the same search. Adding and totalling saturate, while the comparisons depend on the order
 * of entries and of sets.
 */
#include "KorvantCore/broker/ServiceAlternative.h"

#include "KorvantCore/util/NameCompare.h"
#include "KorvantCore/util/TruncatedInteger.h"

#include <algorithm>
#include <numeric>

void ServiceAlternative::addService(std::string_view name, std::int32_t amount) {
    addService(ZYQ_TableString(std::string(name).c_str()), amount);
}

void ServiceAlternative::addService(const ZYQ_TableString& interned, std::int32_t amount) {
    auto entry =
        std::find_if(services_.begin(), services_.end(),
                     [&](const ImporterService& service) { return service.name == interned; });
    // Amounts beyond the range of a cell stay at its end instead of wrapping round.
    if (entry != services_.end())
        entry->amount = saturatedSum(entry->amount, amount);
    else
        services_.emplace_back(interned, amount);
}

std::int32_t ServiceAlternative::totalAmount() const {
    return std::accumulate(services_.begin(), services_.end(), std::int32_t{0},
                           [](std::int32_t sum, const ImporterService& service) {
                               return saturatedSum(sum, service.amount);
                           });
}

bool ServiceAlternative::sameServicesAs(const ServiceAlternative& other) const {
    return services_ == other.services_;
}

bool ServiceAlternative::sameSets(const std::vector<ServiceAlternative>& one,
                                  const std::vector<ServiceAlternative>& other) {
    // The four-iterator form of std::equal also compares lengths, so a list that is merely the
    // beginning of the other is not the same.
    return std::equal(one.begin(), one.end(), other.begin(), other.end(),
                      [](const ServiceAlternative& a, const ServiceAlternative& b) {
                          return a.sameServicesAs(b);
                      });
}

void ServiceAlternative::makeNamesUnique(std::vector<ServiceAlternative>& sets) {
    // Names of a loaded set are cut to this many characters before the number.
    constexpr std::size_t longestStem = 119;
    // The first set keeps its name, even an empty one; each later set is checked against those
    // before it, whose names are final by then.
    for (std::size_t i = 1; i < sets.size(); ++i) {
        const std::string loaded = sets[i].name_.value_or("");
        const std::string stem =
            (loaded.empty() ? std::string("Alternative ") : loaded).substr(0, longestStem);
        std::string name = loaded;
        int number = 0;
        // A new name may clash with a set already passed, so the search starts over after each
        // change. With "Pump", "pump1" and "PUMP", the third becomes "PUMP1", meets the second set
        // and ends as "PUMP2".
        for (std::size_t earlier = 0; earlier < i;) {
            if (compareNamesNoCase(sets[earlier].name_.value_or("").c_str(), name.c_str()) != 0) {
                ++earlier;
                continue;
            }
            name = stem + std::to_string(++number);
            earlier = 0;
        }
        sets[i].name_ = name.empty() ? std::nullopt : std::optional<std::string>(name);
    }
}
