// A 3D view, installed for its life, that keeps what the core asks of the graphics it generates
// for its objects: each rebuild with whether it is wanted at once and whether entire, and each
// switch of the shown graphic group. Objects bound to it get a stand-in 3D object each.
#pragma once

#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/objects/GraphObjectRecord.h"

#include <array>
#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

class AutoGraphicRecorder final : public Vantrix3dAPI {
public:
    struct Rebuild {
        GraphObject* object;
        bool now;
        bool entire;
        bool operator==(const Rebuild&) const = default;
        friend std::ostream& operator<<(std::ostream& out, const Rebuild& rebuild) {
            return out << rebuild.object << (rebuild.now ? " now" : " later")
                       << (rebuild.entire ? " entire" : " basic");
        }
    };
    struct GroupSwitch {
        GraphObject* object;
        std::string shown;
        std::string hidden;
        bool operator==(const GroupSwitch&) const = default;
        friend std::ostream& operator<<(std::ostream& out, const GroupSwitch& change) {
            return out << change.object << " " << change.shown << " for " << change.hidden;
        }
    };

    AutoGraphicRecorder() : previous_(Vantrix3dAPI::installed()) { Vantrix3dAPI::install(this); }
    ~AutoGraphicRecorder() override {
        Vantrix3dAPI::install(previous_);
        for (const NwObj* object : bound_)
            GraphObjectRecord::set(object, nullptr);
    }
    AutoGraphicRecorder(const AutoGraphicRecorder&) = delete;
    AutoGraphicRecorder& operator=(const AutoGraphicRecorder&) = delete;

    void invalidateBasicAutoGraphic(GraphObject* object, bool now) override {
        rebuilds.push_back({object, now, false});
    }
    void invalidateEntireAutoGraphic(GraphObject* object, bool now) override {
        rebuilds.push_back({object, now, true});
    }
    void switchVisibleGraphicGroups(GraphObject* object, const char* show, const char* hide,
                                    bool) override {
        switches.push_back({object, show ? show : "", hide ? hide : ""});
    }

    // The object's stand-in 3D object, distinct from every other one bound.
    GraphObject* bind(const NwObj& object) {
        GraphObject* standIn = reinterpret_cast<GraphObject*>(&standIns_.at(bound_.size()));
        bound_.push_back(&object);
        GraphObjectRecord::set(&object, standIn);
        return standIn;
    }
    // The rebuilds asked for the 3D object, in order.
    std::vector<Rebuild> rebuildsOf(const GraphObject* object) const {
        std::vector<Rebuild> found;
        for (const Rebuild& rebuild : rebuilds)
            if (rebuild.object == object)
                found.push_back(rebuild);
        return found;
    }

    std::vector<Rebuild> rebuilds;
    std::vector<GroupSwitch> switches;

private:
    Vantrix3dAPI* previous_;
    std::vector<const NwObj*> bound_;
    alignas(8) std::array<std::byte[8], 8> standIns_{};
};
