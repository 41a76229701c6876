// How often a short way was taken since the program started, for the tests that must see it
// taken. Only builds with assertions, the test builds, count: in a product build a move pays
// nothing for it, and the count stays 0.
#pragma once

#include <cstdint>

class ShortWayCount {
public:
    void add() {
#ifndef NDEBUG
        ++value_;
#endif
    }
    std::uint64_t value() const {
        return value_;
    }

private:
    std::uint64_t value_ = 0;
};
