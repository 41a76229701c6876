// How far a transporter with a distance control sees beyond the end of its track: the units on
// the tracks ahead, over forks towards its destination, as far as its distance.
#include "KorvantCore/blocks/Interface.h"
#include "KorvantCore/blocks/Nw2Way.h"
#include "KorvantCore/elements/FootpathSearch.h"
#include "KorvantCore/elements/PE_PassiveLane.h"
#include "KorvantCore/elements/PE_PassiveLine.h"
#include "KorvantCore/elements/PosSeg.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/transport/Vehicle.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Slack for sums of track lengths, so that rounding does not lose a unit or track end lying right
// at the limit: with a limit of 10, a sum of 10.0000005 is still within reach and 10.00001 is not.
constexpr double lookaheadTolerance = 1e-6;

// The tracks on the walk's current path; kept between walks so that a walk allocates nothing.
std::vector<const ProdElement*>& lookaheadPath() {
    // One list serves all walks, so whoever starts a walk clears it first; a visitor that started
    // another walk would wipe the path of the one still running.
    static std::vector<const ProdElement*> path;
    return path;
}

// An exit into a frame's interface may lead on to several ways, so it counts as a fork.
bool leavesThroughInterface(const ArcList& exits, bool outgoing) {
    return std::any_of(exits.begin(), exits.end(), [outgoing](const NwArc* arc) {
        const BaseNode* other = outgoing ? arc->succNode() : arc->predNode();
        return other && other->isKindOf(Interface::Class());
    });
}

} // namespace

Vehicle* Vehicle::distanceKeeper() {
    return isTrainHead() ? &routingHead() : nullptr;
}

double Vehicle::wayToElementEnd() const {
    const PosSeg* lead = leadingSegment();
    // -1 says that there is no way to measure; 0 would be a valid way, so callers test for a value
    // below 0.
    if (!lead || hasFlag(movingBackwards() ? backBeyondLine : frontBeyondLine))
        return -1;
    // Forwards on a track of length 10 with the front at 7 the way is 3. Backwards the track ends
    // at coordinate 0, so the rear coordinate is itself the way.
    return movingBackwards() ? lead->rearCoordinate() : lead->element->length() - lead->pos;
}

// Goes depth first over the tracks behind the element and hands the nearest unit of each branch to
// the visitor. The result counts just the tracks entered directly from this element; the counts of
// the deeper calls are dropped.
std::int32_t Vehicle::walkAhead(const ProdElement& from, double walked, double limit,
                                AheadVisitor& visitor) {
    Node* node = from.stationNode();
    if (!node)
        return 0;
    std::vector<const ProdElement*>& path = lookaheadPath();
    path.push_back(&from);
    std::int32_t leading = 0;
    // Entered at its entrance the nearest unit is the one at the entrance end.
    auto enter = [&](PE_PassiveLine* track, bool back) {
        if (!track)
            return;
        // Counted before the check for a loop, so an exit that leads back onto the path still
        // counts as leading on.
        ++leading;
        if (std::find(path.begin(), path.end(), track) != path.end())
            return;
        if (PosSeg* first = track->firstSegment()) {
            // The first occupied track ends its branch. With 3 walked, a unit whose rear is at 5
            // is met at 8; entered from the far end of a track of 20, a unit with its front at 16
            // is met at 3 + 4 = 7.
            const PosSeg* nearest = back ? first : track->lastSegment();
            const double place = back ? track->length() - nearest->pos : nearest->rearCoordinate();
            visitor.met(*nearest->unit, walked + place);
        } else if (walked + track->length() <= limit + lookaheadTolerance) {
            // An empty track is crossed while its end is within the limit: with 3 walked and a
            // limit of 10, a track of 5 leads on at 8, a further one of 5 would end at 13 and
            // stops the branch.
            walkAhead(*track, walked + track->length(), limit, visitor);
        }
    };
    const auto* lane = dynamic_cast<const PE_PassiveLane*>(&from);
    if (auto* lanes = lane ? dynamic_cast<Nw2Way*>(node) : nullptr) {
        // A lane leaves over the ways out at the point it drives towards.
        const bool reversing = !movesForward();
        const Nw2Way::Lane letter = Nw2Way::letterOf(*lane);
        bool fork = lanes->countWaysOut(reversing, letter) > 1;
        for (std::int32_t number = 1; !fork; ++number) {
            const std::optional<Nw2Way::WayOut> way = lanes->neighbourAt(number, reversing, letter);
            if (!way)
                break;
            fork = way->node && way->node->isKindOf(Interface::Class());
        }
        // Without a fork, or without a target for it, wanted is null and the ways out are not
        // filtered by destination.
        OLObject* wanted = fork ? forkTarget(routingHead(), from) : nullptr;
        for (std::int32_t number = 1; lanes->neighbourAt(number, reversing, letter); ++number) {
            const std::optional<Nw2Way::WayOut> way = lanes->wayOut(number, reversing, letter);
            if (!way || (wanted && !Nw2Way::wayLeadsTo(*way, reversing, *wanted)))
                continue;
            enter(dynamic_cast<PE_PassiveLine*>(Nw2Way::elementBehind(*way)), reversing);
        }
        // The path holds the tracks from the start to here and no others: a track left again may
        // be entered over another branch, which can be shorter.
        path.pop_back();
        return leading;
    }
    const bool back = movingBackwards();
    const ArcList& exits = back ? node->predecessors() : node->successors();
    const bool fork = exits.count() > 1 || leavesThroughInterface(exits, !back);
    OLObject* wanted = fork ? forkTarget(routingHead(), from) : nullptr;
    for (std::int32_t i = 0; i < exits.count(); ++i) {
        NwArc& arc = *exits.at(i);
        if (!FootpathSearch::drivesOver(arc, !back, back))
            continue;
        BaseNode* reached = back ? arc.getRealPredecessor() : arc.getRealSuccessor(this);
        if (!reached || (wanted && !leadsTo(arc, *reached, back, *wanted)))
            continue;
        // A two-lane track is entered on the lane the connector leads onto.
        auto* lanes = dynamic_cast<Nw2Way*>(reached);
        enter(lanes ? lanes->laneElement(lanes->laneEnteredOver(arc, !back))
                    : PE_PassiveLine::ofNode(reached),
              back);
    }
    path.pop_back();
    return leading;
}

Vehicle::AheadCrossing Vehicle::lookaheadCrossing(EventCtl& controller) {
    const bool below = hasVehicleFlag(distanceIsBelow);
    AheadCrossing found;
    const double walked = wayToElementEnd();
    const ProdElement* start = leadingSegment() ? leadingSegment()->element : nullptr;
    if (walked < 0 || !start) {
        // With no way to measure, a vehicle not below its distance gets an empty result, while one
        // below it gets its remembered unit at time 0.
        if (below) {
            found.unit = distanceObject();
            found.time = 0;
        }
        return found;
    }
    const double limit = routingHead().distance_;
    // Not below, the earliest crossing wins; below, the farthest unit still within reach.
    struct Crossings final : AheadVisitor {
        Vehicle& vehicle;
        EventCtl& controller;
        bool below;
        double limit;
        AheadCrossing best;
        double farthest = -1;
        Crossings(Vehicle& v, EventCtl& c, bool b, double l)
            : vehicle(v), controller(c), below(b), limit(l) {}
        void met(MatToken& unit, double distance) override {
            // On a closed circuit the walk can come back to the vehicle itself.
            if (&unit == &vehicle)
                return;
            const double t = vehicle.timeToDistance(controller, unit, distance, limit);
            if (below) {
                // With units at 4 and 8 and a limit of 10, the one at 8 is kept with its time; one
                // at 12 is passed over.
                if (distance <= limit + lookaheadTolerance && distance > farthest) {
                    best = {&unit, t};
                    farthest = distance;
                }
            } else if (t >= 0 && (!best.unit || t < best.time)) {
                best = {&unit, t};
            }
        }
    } crossings(*this, controller, below, limit);
    lookaheadPath().clear();
    const std::int32_t leading = walkAhead(*start, walked, limit, crossings);
    found = crossings.best;
    // Below with nothing reachable the unit remembered is out of reach now.
    if (below && (leading == 0 || !found.unit)) {
        found.unit = distanceObject();
        found.time = 0;
    }
    return found;
}

double Vehicle::distanceAheadTo(const MatToken& unit) {
    const double limit = routingHead().distance_;
    struct Search final : AheadVisitor {
        const MatToken& wanted;
        double best;
        Search(const MatToken& u, double start) : wanted(u), best(start) {}
        void met(MatToken& met, double distance) override {
            if (&met == &wanted)
                best = std::min(best, distance);
        }
    } search(unit, limit + 1);
    // A unit that is not met reads as limit + 1, which is beyond the distance; met over several
    // branches, it gets the shortest way.
    const double walked = wayToElementEnd();
    const ProdElement* start = leadingSegment() ? leadingSegment()->element : nullptr;
    if (walked < 0 || !start)
        return search.best;
    lookaheadPath().clear();
    walkAhead(*start, walked, limit, search);
    return search.best;
}
