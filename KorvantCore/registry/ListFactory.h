// The keywords of list objects read on their own (lists, tables, chromosomes, codings, time
// sequences). Each registration enters the carrier factory too, so that a node may own the list
// as its carrier; the creator is the same and ignores the owner it is given.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/registry/CarrierFactory.h"

#include <cstdint>

class KORVANT_CORE_API ListFactory {
public:
    static constexpr std::uint32_t bucketCount = 17;
    using Creator = CarrierFactory::Creator;
    using Registration = CarrierFactory::Registration;

    // Enters the carrier factory first, then the list factory.
    static void add(const Registration& registration);
    // Readers of lists call the creator with a null owner.
    static Creator find(const char* keyword);
    static std::uint32_t bucketOf(const char* keyword);
};
