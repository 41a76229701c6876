// One service that an importer asks for: its name and how many units of it.
#pragma once

#include "KorvantCore/broker/ResService.h"

#include <cstdint>
#include <string_view>

class ImporterService : public ResService {
public:
    ImporterService() = default;
    ImporterService(std::string_view text, std::int32_t units) : ResService(text), amount(units) {}
    ImporterService(const ZYQ_TableString& interned, std::int32_t units)
        : ResService(interned), amount(units) {}

    bool operator==(const ImporterService& other) const {
        return name == other.name && amount == other.amount;
    }

    std::int32_t amount = 0;
};
