#include "KorvantCore/script/ValueTexts.h"

#include "KorvantBase/FastHeap.h"
#include "KorvantCore/util/BlockPool.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr std::size_t step = 16;
constexpr std::size_t pooledRooms = 4;
// A table of some ten thousand texts that a method fills and drops gives them all back at once;
// its pools keep them for the next run, at most about 5 MB in all four.
constexpr std::uint32_t pooledTexts = 32768;

// Made on first use and never destroyed: values may be released by the destructors of other
// statics. Every text a statement makes and drops asks, so the look is a plain load.
constinit BlockPool* pools[pooledRooms] = {};

[[gnu::cold]] [[gnu::noinline]] BlockPool& newPool(std::size_t index) {
    pools[index] = new BlockPool((index + 1) * step, BlockPool::Blocks::sized, pooledTexts);
    return *pools[index];
}

BlockPool& poolOfRoom(std::size_t room) {
    std::size_t index = room / step - 1;
    BlockPool* pool = pools[index];
    return pool ? *pool : newPool(index);
}

bool pooled(std::size_t room) {
    return room != 0 && room % step == 0 && room <= pooledRooms * step;
}

} // namespace

char* ValueTexts::allocate(std::size_t size) {
    std::size_t room = roomFor(size);
    return static_cast<char*>(pooled(room) ? poolOfRoom(room).allocate()
                                           : BaseDLL::FastMalloc(room));
}

char* ValueTexts::copy(const char* text) {
    return copy(text, std::strlen(text));
}

char* ValueTexts::copy(const char* text, std::size_t length) {
    char* block = allocate(length + 1);
    moveBytes(block, text, length + 1);
    return block;
}

void ValueTexts::release(void* text) noexcept {
    if (!text)
        return;
    std::size_t room = BaseDLL::FastBlockSize(text);
    if (pooled(room))
        poolOfRoom(room).release(text);
    else
        BaseDLL::FastFree(text);
}
