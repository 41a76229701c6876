#include "KorvantCore/registry/CarrierFactory.h"

#include "KorvantCore/registry/FactoryHash.h"

#include <cstring>

namespace {

FactoryHash<CarrierFactory::Creator>& carrierHash() {
    static FactoryHash<CarrierFactory::Creator> hash(
        CarrierFactory::bucketCount, CarrierFactory::byteHash, CarrierFactory::equalBytes);
    return hash;
}

} // namespace

std::uint32_t CarrierFactory::byteHash(const char* keyword) {
    std::uint32_t sum = 0;
    for (const auto* at = reinterpret_cast<const unsigned char*>(keyword); *at; ++at)
        sum = *at + 8 * sum;
    return sum;
}

bool CarrierFactory::equalBytes(const char* first, const char* second) {
    return std::strcmp(first, second) == 0;
}

void CarrierFactory::add(const char* keyword, Creator creator) {
    carrierHash().add(keyword, creator);
}

CarrierFactory::Creator CarrierFactory::find(const char* keyword) {
    return carrierHash().find(keyword);
}

std::uint32_t CarrierFactory::bucketOf(const char* keyword) {
    return byteHash(keyword) % bucketCount;
}
