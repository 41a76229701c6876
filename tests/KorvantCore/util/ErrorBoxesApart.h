// Outside a run an error box shown less than 100 ms after the one before is dropped. While this
// lives the tick source leaves more than that between any two readings, so a test's box shows
// however soon an earlier test showed one.
#pragma once

#include "KorvantBase/TickSource.h"

#include <cstdint>

class ErrorBoxesApart {
public:
    ErrorBoxesApart() { BaseDLL::TickSource::install(&farFromTheLast); }
    ~ErrorBoxesApart() { BaseDLL::TickSource::install(nullptr); }
    ErrorBoxesApart(const ErrorBoxesApart&) = delete;
    ErrorBoxesApart& operator=(const ErrorBoxesApart&) = delete;

private:
    static std::uint32_t farFromTheLast() {
        static std::uint32_t ticks = 0;
        return ticks += 1000000;
    }
};
