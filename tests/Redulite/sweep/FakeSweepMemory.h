// Memory figures a test sets, counting the requests the simplifier makes.
#pragma once

#include "Redulite/sweep/SweepMemory.h"

#include <vector>

class FakeSweepMemory : public Jt::SweepMemory {
public:
    std::uint64_t budget() const override { return budget_; }
    std::uint64_t committed() const override { return committed_; }
    std::uint64_t physical() const override { return physical_; }
    // Notes the size before answering, so refused requests are listed too. A grant does not raise
    // committed_; a test changes that itself.
    bool request(std::uint64_t bytes) const override {
        requests_.push_back(bytes);
        return grants_;
    }

    std::uint64_t budget_ = 0;
    std::uint64_t committed_ = 1000;
    // 4 GiB; the operand is widened first because shifting an int that far is undefined.
    std::uint64_t physical_ = std::uint64_t{1} << 32;
    bool grants_ = true;
    mutable std::vector<std::uint64_t> requests_;
};
