// One service that an importer asks for: its name and how many units of it.
#pragma once

#include <cstdint>
#include <string>

struct ImporterService {
    std::string name;
    std::int32_t amount = 0;

    bool operator==(const ImporterService& other) const = default;
};
