#include "KorvantCore/units/LineMotion.h"

#include "KorvantCore/util/BlockPool.h"

const LineMotion LineMotion::resting;

namespace {

// Never destroyed: records may be freed into it by the destructors of other statics.
BlockPool& motionPool() {
    static BlockPool* const pool = new BlockPool(sizeof(LineMotion), BlockPool::Blocks::fixed);
    return *pool;
}

} // namespace

void* LineMotion::operator new(std::size_t) {
    return motionPool().allocate();
}

void LineMotion::operator delete(void* record) {
    motionPool().release(record);
}
