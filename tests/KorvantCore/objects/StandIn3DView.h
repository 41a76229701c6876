// A 3D view installed for its life in place of the 3D engine, for what a test asks it to note.
// Objects bound to it get a stand-in 3D object each, distinct from every other one, and lose
// it when the view goes.
#pragma once

#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/objects/GraphObjectRecord.h"

#include <cstdint>
#include <deque>
#include <vector>

class StandIn3DView : public Vantrix3dAPI {
public:
    StandIn3DView() : previous_(Vantrix3dAPI::installed()) { Vantrix3dAPI::install(this); }
    ~StandIn3DView() override {
        Vantrix3dAPI::install(previous_);
        for (const NwObj* object : bound_)
            GraphObjectRecord::set(object, nullptr);
    }
    StandIn3DView(const StandIn3DView&) = delete;
    StandIn3DView& operator=(const StandIn3DView&) = delete;

    // The object's stand-in 3D object: an address nobody else has, never followed.
    GraphObject* bind(const NwObj& object) {
        // A deque keeps the earlier stand-ins where they are.
        GraphObject* standIn = reinterpret_cast<GraphObject*>(&standIns_.emplace_back());
        bound_.push_back(&object);
        GraphObjectRecord::set(&object, standIn);
        return standIn;
    }

private:
    Vantrix3dAPI* previous_;
    std::vector<const NwObj*> bound_;
    std::deque<std::uint64_t> standIns_;
};
