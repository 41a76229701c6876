#include "KorvantCore/methods/ScratchCore.h"

namespace {

// The saved states grow in steps of this many.
constexpr std::size_t growth = 8;

} // namespace

ScratchCore::ScratchCore(NwObj& owner) : core_(owner) {
    saved_.reserve(growth);
}

ScratchCore::~ScratchCore() {
    while (!saved_.empty())
        pop();
}

MethodCore& ScratchCore::push(const char* text) {
    if (saved_.size() == saved_.capacity())
        saved_.reserve(saved_.capacity() + growth);
    saved_.push_back(core_.compileNested(text));
    return core_;
}

void ScratchCore::pop() {
    if (saved_.empty())
        return;
    core_.restoreNested(saved_.back());
    saved_.pop_back();
}
