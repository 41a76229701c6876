// Whose turn it is among a node's predecessors or successors, counted from 1: each takes its
// turn in order, and after the last the first's turn comes again.
#pragma once

#include <cstdint>

class ConnectorTurn {
public:
    constexpr ConnectorTurn() = default;
    // A turn as a model file keeps it.
    constexpr explicit ConnectorTurn(std::int32_t turn) : turn_(turn) {}

    // The turn as kept, which connectors removed during a run may have left past the last.
    constexpr std::int32_t stored() const { return turn_; }
    // The connector of the `count` there are whose turn it is: the first when the turn kept
    // lies past the last, so that a unit does not wait for a connector that is gone.
    constexpr std::int32_t among(std::int32_t count) const {
        return turn_ >= 1 && turn_ <= count ? turn_ : 1;
    }
    // The connector whose turn it was (among) took it: the next one's turn.
    constexpr void passOn(std::int32_t count) {
        const std::int32_t taken = among(count);
        turn_ = taken >= count ? 1 : taken + 1;
    }
    constexpr void reset() { turn_ = 1; }

private:
    std::int32_t turn_ = 1;
};
