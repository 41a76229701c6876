// Telling the units behind a unit whose motion changed, while some unit keeps a distance to the
// unit ahead: the unit directly behind on its element, and, when it is the last unit on its
// track towards one of the track's ends, the first units on the tracks leading to that end, as
// far as the farthest distance kept.
#include "KorvantCore/elements/FootpathSearch.h"
#include "KorvantCore/elements/PE_PassiveLine.h"
#include "KorvantCore/elements/PosSeg.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/units/MatToken.h"

#include <algorithm>
#include <vector>

namespace {

constexpr double unitsBehindTolerance = 1e-6;

// The tracks on the walk's current path; kept between walks so that a walk allocates nothing.
std::vector<const ProdElement*>& unitsBehindPath() {
    static std::vector<const ProdElement*> path;
    return path;
}

// Walks back from a track against the way of the units that would drive onto it: at its
// entrance over the connectors a unit driving forward leaves its track by, at its exit end over
// those a unit driving backwards leaves by. The first unit on each track reached that drives
// that way is told, as a unit keeping its distance looks ahead: onto the next track from
// anywhere, beyond empty tracks only while the way over them (`walked`) and to its own track's
// end stays within the reach.
void tellOverTracksBehind(MatToken& ahead, const PE_PassiveLine& from, bool atEntrance,
                          double walked, EventCtl& controller) {
    const double reach = MatToken::farthestDistanceKept() + unitsBehindTolerance;
    Node* node = from.stationNode();
    if (!node)
        return;
    std::vector<const ProdElement*>& path = unitsBehindPath();
    path.push_back(&from);
    const ArcList& arcs = atEntrance ? node->predecessors() : node->successors();
    for (std::int32_t i = 0; i < arcs.count(); ++i) {
        NwArc& arc = *arcs.at(i);
        if (!FootpathSearch::drivesOver(arc, atEntrance, !atEntrance))
            continue;
        PE_PassiveLine* track = PE_PassiveLine::ofNode(atEntrance ? arc.getRealPredecessor()
                                                                  : arc.getRealSuccessor(&ahead));
        if (!track || std::find(path.begin(), path.end(), track) != path.end())
            continue;
        // Driving forward a unit comes from the track's exit end, backwards from its entrance.
        const PosSeg* nearest = atEntrance ? track->firstSegment() : track->lastSegment();
        if (nearest) {
            const double gap =
                atEntrance ? track->length() - nearest->pos : nearest->rearCoordinate();
            MatToken& behind = *nearest->unit;
            if (&behind != &ahead && behind.movingBackwards() != atEntrance &&
                (walked == 0 || walked + gap <= reach))
                behind.unitAheadMotionChanged(ahead, controller);
        } else if (walked + track->length() <= reach) {
            tellOverTracksBehind(ahead, *track, atEntrance, walked + track->length(), controller);
        }
    }
    path.pop_back();
}

} // namespace

void MatToken::tellUnitsBehind(EventCtl& controller) {
    const PosSeg* trailing = trailingSegment();
    if (!trailing)
        return;
    if (const PosSeg* behind = segmentBehind(*trailing); behind && behind->unit != this)
        behind->unit->unitAheadMotionChanged(*this, controller);
    const auto* track = dynamic_cast<const PE_PassiveLine*>(trailing->element);
    if (!track)
        return;
    // A walk already under way (a unit told changes its motion in turn) is not begun again.
    static bool walking = false;
    if (walking)
        return;
    walking = true;
    unitsBehindPath().clear();
    if (const PosSeg* last = track->lastSegment(); last && last->unit == this)
        tellOverTracksBehind(*this, *track, true, 0, controller);
    if (const PosSeg* first = track->firstSegment(); first && first->unit == this)
        tellOverTracksBehind(*this, *track, false, 0, controller);
    walking = false;
}
