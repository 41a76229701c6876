// The yardstick every block benchmark measures against: a plain simulation of the same number
// of pending events on a std::priority_queue of (time, sequence), one pop and one push per
// event, with the delays drawn ahead into a table so that no draw is timed. A model's cost per
// unit of work is divided by the yardstick's cost per event.
#pragma once

#include <queue>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <random>
#include <utility>
#include <vector>

class Yardstick {
public:
    // `pending` events, each first due after one delay; the delays, uniform on [low, high]
    // (constant when both are equal), are drawn ahead and taken from the table in turn.
    Yardstick(std::size_t pending, double low, double high) : delays_(tableSize) {
        std::mt19937_64 random(42);
        std::uniform_real_distribution<double> draw(low, high);
        for (double& delay : delays_)
            delay = low == high ? low : draw(random);
        for (std::size_t i = 0; i < pending; ++i)
            heap_.emplace(nextDelay(), sequence_++);
    }

    void step() {
        const double now = heap_.top().first;
        heap_.pop();
        heap_.emplace(now + nextDelay(), sequence_++);
        ++processedEvents_;
    }
    std::uint64_t processedEvents() const { return processedEvents_; }

private:
    static constexpr std::size_t tableSize = std::size_t{1} << 16;

    double nextDelay() { return delays_[next_++ & (tableSize - 1)]; }

    using Event = std::pair<double, std::uint64_t>;
    std::priority_queue<Event, std::vector<Event>, std::greater<>> heap_;
    std::vector<double> delays_;
    std::size_t next_ = 0;
    std::uint64_t sequence_ = 0;
    std::uint64_t processedEvents_ = 0;
};
