// Test support for exit strategies: a station node with successor nodes that take a unit or
// are full as the test says, each recording when it is asked.
#pragma once

#include "KorvantCore/carriers/MatCarrierSelection.h"
#include "tests/KorvantCore/objects/NodeTestClasses.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"

#include <cstdint>
#include <memory>
#include <vector>

class NwArc;
class Piece;

class SuccessorNode : public TestNode {
public:
    SuccessorNode(const char* name, std::vector<SuccessorNode*>& asks)
        : TestNode(name), asks_(asks) {}

    bool canAcceptUnit(MatToken&, ProdElement*, double) override {
        asks_.push_back(this);
        return !full;
    }

    bool full = false;

private:
    std::vector<SuccessorNode*>& asks_;
};

class SelectionTest : public ObjectModelTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A successor node of the station, connected after the others.
    SuccessorNode* addSuccessor(Node& from);
    NwArc* connect(Node& from, Node& to);
    // Exit settings of the station, as a new station makes them.
    std::unique_ptr<MatCarrierSelection> settings(std::uint8_t kind, bool blocking);
    // Chooses (or takes the standing choice) and lets the unit leave to it: the 1-based
    // number of the successor, 0 for none.
    int route(MatCarrierSelection& selection);
    std::vector<int> routeTimes(MatCarrierSelection& selection, int times);
    // 1-based numbers of the successors asked, in order, since the last call.
    std::vector<int> takeAsks();

    TestNode* station = nullptr;
    std::vector<SuccessorNode*> successors;
    std::vector<SuccessorNode*> asks;
    Piece* unit = nullptr;

private:
    std::vector<NwArc*> arcs_;
};
