/*
 * Sorts couplings into groups by interval and lets one timer per group call their exchange. join
 * creates a group on demand and leave removes it with its last member. An exchange may itself call
 * join or leave, so groups are found again by timer id instead of being held by pointer, and a
 * timer that is no longer needed is set aside rather than destroyed while work runs.
 */
#include "KorvantCore/comm/SimbrookExchangeTimers.h"

#include "KorvantCore/comm/NwSimbrookInterface.h"
#include "platform/ui/UiTimer.h"

#include <algorithm>
#include <memory>

namespace {

struct Group {
    std::int32_t timerId = 0;
    std::unique_ptr<UiTimer> timer;
    std::vector<NwSimbrookInterface*> members;
    std::int32_t interval = 0;
};

std::vector<Group>& groups() {
    static std::vector<Group> all;
    return all;
}

// Counts upwards from 1, which leaves 0 free as timerOf's answer for no group.
std::int32_t nextTimerId = 1;
// A group emptied while a timer's work runs may be its own: its stopped timer is kept until
// no work runs.
std::vector<std::unique_ptr<UiTimer>> retiredTimers;
// A counter, not a flag, so that a serve started within another one does not end the protection
// early.
int serving = 0;

// The pointer holds only until groups are added or removed, since both can move the elements of
// the vector.
Group* groupOfTimer(std::int32_t timerId) {
    for (Group& group : groups())
        if (group.timerId == timerId)
            return &group;
    return nullptr;
}

} // namespace

void SimbrookExchangeTimers::join(NwSimbrookInterface& coupling, std::int32_t interval) {
    auto& all = groups();
    if (serving == 0)
        retiredTimers.clear();
    // Groups are keyed by the requested interval, not by the period: 0, 5 and 10 make three
    // groups, all running at 10 ms.
    auto found = std::ranges::find(all, interval, &Group::interval);
    if (found == all.end()) {
        Group group;
        group.timerId = nextTimerId++;
        group.interval = interval;
        const std::int32_t id = group.timerId;
        // The work captures the id and the period by value; a reference to the local group would
        // be dead after this call.
        const int period = std::max(interval, shortestPeriod);
        // A repeating timer: each round starts the next before it serves the group.
        group.timer = std::make_unique<UiTimer>("SimbrookExchange", [id, period] {
            if (Group* own = groupOfTimer(id))
                own->timer->start(period);
            serve(id);
        });
        group.timer->start(period);
        all.push_back(std::move(group));
        found = all.end() - 1;
    }
    found->members.push_back(&coupling);
}

void SimbrookExchangeTimers::leave(const NwSimbrookInterface& coupling) {
    auto& all = groups();
    for (auto group = all.begin(); group != all.end(); ++group) {
        auto member = std::ranges::find(group->members, &coupling);
        if (member == group->members.end())
            continue;
        *member = group->members.back();
        group->members.pop_back();
        if (group->members.empty()) {
            // Stopped and moved out first, because the last group then takes this one's place in
            // the vector.
            group->timer->stop();
            retiredTimers.push_back(std::move(group->timer));
            *group = std::move(all.back());
            all.pop_back();
        }
        // Ends the loop at once: the removal may have made the iterators invalid.
        return;
    }
}

void SimbrookExchangeTimers::serve(std::int32_t timerId) {
    // A member's exchange may run methods that connect or disconnect couplings: the group is
    // looked up again for every member.
    Group* group = groupOfTimer(timerId);
    ++serving;
    // Runs backwards because leave fills a gap with the last member. With A, B and C, if B leaves
    // during its own exchange, C moves to index 1, and the round goes on with A at 0 without
    // skipping anyone.
    for (std::size_t i = group ? group->members.size() : 0; i-- > 0;) {
        group = groupOfTimer(timerId);
        if (!group || i >= group->members.size())
            continue;
        group->members[i]->exchange();
    }
    --serving;
}

std::int32_t SimbrookExchangeTimers::timerOf(const NwSimbrookInterface& coupling) {
    for (const Group& group : groups())
        if (std::ranges::find(group.members, &coupling) != group.members.end())
            return group.timerId;
    return 0;
}

// Answers -1 for no group, because 0 is an interval that can be joined.
std::int32_t SimbrookExchangeTimers::intervalOf(std::int32_t timerId) {
    const Group* group = groupOfTimer(timerId);
    return group ? group->interval : -1;
}

std::size_t SimbrookExchangeTimers::groupCount() {
    return groups().size();
}
