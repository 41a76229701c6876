// Structural checks of an event list, shared by the tests of the list.
#pragma once

#include <gtest/gtest.h>

#include <vector>

class EventList;
class EventRecord;

// The heap's order, times and ranks, records that appear once, a walk that rises
// in time and starts with the first event.
testing::AssertionResult eventListIsSound(const EventList& list);

// Every record in the order in which the list will hand them out.
std::vector<EventRecord*> recordsInOrder(const EventList& list);
