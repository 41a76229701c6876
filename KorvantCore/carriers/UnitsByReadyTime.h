// The units of a grid station in the order they become ready to leave: a unit's finished time,
// else the time its pending move step falls due (a held step counts from now), else never.
// Units equally ready keep their unit order. Up to 100 units are sorted without the heap.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

class ArrayCarrier;
class MatToken;

class UnitsByReadyTime {
public:
    // `now` is the station's current time, from which held steps count.
    UnitsByReadyTime(const ArrayCarrier& carrier, double now);

    std::uint32_t size() const { return count_; }
    MatToken* operator[](std::uint32_t index) const { return units_[index]; }

    static double readyTime(const MatToken& unit, double now);

private:
    std::array<MatToken*, 100> inline_{};
    std::vector<MatToken*> more_;
    MatToken** units_ = inline_.data();
    std::uint32_t count_ = 0;
};
