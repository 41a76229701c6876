// An engine state of a test's own. The process keeps one engine state from test to test once a
// model was opened; it is set aside while this one lives and comes back after it, so that
// neither is lost.
#pragma once

#include "Korvant3D/model/SpecInterface.h"

#include <optional>
#include <utility>

struct EngineStateSetAside {
    EngineStateSetAside() = default;
    EngineStateSetAside(const EngineStateSetAside&) = delete;
    EngineStateSetAside& operator=(const EngineStateSetAside&) = delete;
    ~EngineStateSetAside() { currentSpec = kept; }
    SpecInterface* kept = std::exchange(currentSpec, nullptr);
};

// The bases are made in this order and go in the other: the state set aside returns once the
// test's own is gone.
class OwnEngineState : private EngineStateSetAside, public SpecInterface {};

// The same for a test whose model root goes with the test, not with the engine state.
class OwnEngineStateBesideRoot {
public:
    OwnEngineStateBesideRoot() = default;
    OwnEngineStateBesideRoot(const OwnEngineStateBesideRoot&) = delete;
    OwnEngineStateBesideRoot& operator=(const OwnEngineStateBesideRoot&) = delete;
    ~OwnEngineStateBesideRoot() {
        GraphObject* kept = std::exchange(currentRoot, nullptr);
        state_.reset();
        currentRoot = kept;
    }

private:
    std::optional<OwnEngineState> state_{std::in_place};
};
