#include "KorvantCore/registry/ElementFactory.h"

#include "KorvantCore/registry/CarrierFactory.h"
#include "KorvantCore/registry/FactoryHash.h"

namespace {

FactoryHash<ElementFactory::Creator>& elementHash() {
    static FactoryHash<ElementFactory::Creator> hash(
        ElementFactory::bucketCount, CarrierFactory::byteHash, CarrierFactory::equalBytes);
    return hash;
}

} // namespace

void ElementFactory::add(const Registration& registration) {
    elementHash().add(registration.keyword, registration.creator);
}

ElementFactory::Creator ElementFactory::find(const char* keyword) {
    return elementHash().find(keyword);
}

std::uint32_t ElementFactory::bucketOf(const char* keyword) {
    return CarrierFactory::byteHash(keyword) % bucketCount;
}
