// The keywords of the material carriers that nodes own, and of the list kinds that nodes own in
// the same place, with their creators. Keywords compare byte for byte.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>

class NwObj;
class TolvaneObject;

class KORVANT_CORE_API CarrierFactory {
public:
    static constexpr std::uint32_t bucketCount = 17;
    // Creates the carrier for its node (list kinds ignore the node); it reads nothing. Carriers
    // and lists share the slot, so the creator answers their common base.
    using Creator = TolvaneObject* (*)(NwObj* owner);

    struct Registration {
        const char* keyword;
        Creator creator;
    };

    static void add(const char* keyword, Creator creator);
    static Creator find(const char* keyword);
    // Bucket 0 to 16 of the 17-bucket factories: each byte added to eight times the sum so far.
    static std::uint32_t bucketOf(const char* keyword);
    // The same sum, for the list and element factories.
    static std::uint32_t byteHash(const char* keyword);
    static bool equalBytes(const char* first, const char* second);
};
