#include "KorvantCore/script/ValueTexts.h"

#include "KorvantBase/FastHeap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

TEST(ValueTexts, BlocksHaveWholeStepsOfRoomAndAreBlocksOfTheFastHeap) {
    struct Case {
        std::size_t size;
        std::size_t room;
    };
    const Case cases[] = {{1, 16}, {15, 16}, {16, 16}, {17, 32}, {64, 64}, {65, 80}, {200, 208}};
    for (const Case& c : cases) {
        EXPECT_EQ(ValueTexts::roomFor(c.size), c.room) << c.size;
        char* block = ValueTexts::allocate(c.size);
        EXPECT_EQ(BaseDLL::FastBlockSize(block), c.room) << c.size;
        std::memset(block, 'x', c.room);
        // The fast heap may grow and free what a value took over.
        block = static_cast<char*>(BaseDLL::FastRealloc1(block, c.room + 40));
        EXPECT_EQ(block[c.room - 1], 'x') << c.size;
        ValueTexts::release(block);
    }
}

TEST(ValueTexts, ShortBlocksGivenBackAreTakenAgainAndLongOnesAreNot) {
    for (std::size_t size : {5u, 20u, 40u, 60u}) {
        char* first = ValueTexts::allocate(size);
        ValueTexts::release(first);
        char* again = ValueTexts::allocate(size);
        EXPECT_EQ(again, first) << size;
        ValueTexts::release(again);
    }
    // A block of another size that happens to have a pooled room joins its pool.
    auto* foreign = static_cast<char*>(BaseDLL::FastMalloc(32));
    ValueTexts::release(foreign);
    EXPECT_EQ(ValueTexts::allocate(30), foreign);
    ValueTexts::release(foreign);
}

TEST(ValueTexts, CopiesAreWholeAndOwnTheirBlock) {
    const std::string texts[] = {"", "Station", std::string(100, 'k')};
    for (const std::string& text : texts) {
        char* copy = ValueTexts::copy(text.c_str());
        EXPECT_NE(copy, text.c_str());
        EXPECT_EQ(std::string(copy), text);
        EXPECT_GE(BaseDLL::FastBlockSize(copy), text.size() + 1);
        ValueTexts::release(copy);
    }
    ValueTexts::release(nullptr);
}

// Every length up to past the inline ones, moved forwards, backwards and in place within one
// buffer, gives what memmove gives, and no byte outside the target changes.
TEST(ValueTexts, BytesMoveAsMemmoveMovesThem) {
    constexpr std::size_t bufferSize = 64;
    for (std::size_t n = 0; n <= 40; ++n) {
        for (int shift = -9; shift <= 9; ++shift) {
            const std::size_t from = 12;
            const std::size_t to = from + shift;
            char moved[bufferSize];
            char expected[bufferSize];
            for (std::size_t i = 0; i < bufferSize; ++i)
                moved[i] = expected[i] = static_cast<char>('A' + i % 50);
            ValueTexts::moveBytes(moved + to, moved + from, n);
            std::memmove(expected + to, expected + from, n);
            EXPECT_EQ(std::string(moved, bufferSize), std::string(expected, bufferSize))
                << n << " bytes by " << shift;
        }
    }
}
