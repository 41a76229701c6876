#include "KorvantCore/registry/ListFactory.h"

#include "KorvantCore/registry/FactoryHash.h"

namespace {

FactoryHash<ListFactory::Creator>& listHash() {
    static FactoryHash<ListFactory::Creator> hash(
        ListFactory::bucketCount, CarrierFactory::byteHash, CarrierFactory::equalBytes);
    return hash;
}

} // namespace

void ListFactory::add(const Registration& registration) {
    CarrierFactory::add(registration.keyword, registration.creator);
    listHash().add(registration.keyword, registration.creator);
}

ListFactory::Creator ListFactory::find(const char* keyword) {
    return listHash().find(keyword);
}

std::uint32_t ListFactory::bucketOf(const char* keyword) {
    return CarrierFactory::byteHash(keyword) % bucketCount;
}
