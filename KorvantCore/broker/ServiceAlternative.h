// One set of services that together serve an importer's job. An importer lists several such
// sets as alternatives; a broker satisfies exactly one of them per request.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/broker/ImporterService.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class KORVANT_CORE_API ServiceAlternative {
public:
    ServiceAlternative() = default;
    explicit ServiceAlternative(std::optional<std::string> name) : name_(std::move(name)) {}

    const std::optional<std::string>& name() const { return name_; }
    const std::vector<ImporterService>& services() const { return services_; }
    // A name already in the set adds its amount to the entry there.
    void addService(std::string_view name, std::int32_t amount);
    void addService(const ZYQ_TableString& name, std::int32_t amount);
    // The amounts of all entries together.
    std::int32_t totalAmount() const;
    // Same entries (names and amounts) in the same order; the set names are not compared.
    bool sameServicesAs(const ServiceAlternative& other) const;

    // A set named as an earlier one (case aside) is named anew: its name, or "Alternative "
    // without one, followed by 1, or by the next number while the new name is taken too.
    static void makeNamesUnique(std::vector<ServiceAlternative>& sets);
    // Two lists of sets are the same when they hold the same sets in the same order.
    static bool sameSets(const std::vector<ServiceAlternative>& one,
                         const std::vector<ServiceAlternative>& other);

private:
    std::optional<std::string> name_;
    std::vector<ImporterService> services_;
};
