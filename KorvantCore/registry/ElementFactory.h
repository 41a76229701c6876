// The keywords of the production elements that single carriers own, with their creators.
// Keywords compare byte for byte.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>

class TolvaneObject;

class KORVANT_CORE_API ElementFactory {
public:
    static constexpr std::uint32_t bucketCount = 17;
    // Creates an empty element; it reads nothing.
    using Creator = TolvaneObject* (*)();

    struct Registration {
        const char* keyword;
        Creator creator;
    };

    static void add(const Registration& registration);
    static Creator find(const char* keyword);
    static std::uint32_t bucketOf(const char* keyword);
};
