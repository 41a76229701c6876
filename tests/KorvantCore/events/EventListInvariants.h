// Structural checks of an event list, shared by the tests of the list.
#pragma once

#include <gtest/gtest.h>

#include <vector>

class EventList;
class EventRecord;

// Tree order, parent links, chains linked both ways with equal times, tails, chained records
// outside the tree.
testing::AssertionResult eventListIsSound(const EventList& list);

// Every record in the order in which the list will hand them out.
std::vector<EventRecord*> recordsInOrder(const EventList& list);
