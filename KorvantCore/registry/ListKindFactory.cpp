#include "KorvantCore/registry/ListKindFactory.h"

#include <array>

namespace {

std::array<ListKindFactory::Creator, 256>& creatorsByKind() {
    static std::array<ListKindFactory::Creator, 256> creators{};
    return creators;
}

} // namespace

void ListKindFactory::add(const Registration& registration) {
    creatorsByKind()[registration.kind] = registration.creator;
}

ListKindFactory::Creator ListKindFactory::find(std::uint8_t kind) {
    return creatorsByKind()[kind];
}
