// A 3D view that keeps what the core asks of the graphics it generates for its objects: each
// rebuild with whether it is wanted at once and whether entire, and each switch of the shown
// graphic group.
#pragma once

#include "tests/KorvantCore/objects/StandIn3DView.h"

#include <ostream>
#include <string>
#include <vector>

class AutoGraphicRecorder final : public StandIn3DView {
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
};
