/*
 * Builds a station with three connected successors and one unit, then drives exit selections over
 * them. A routing step asks the selection for an arc, finds the arc's end node in successors and
 * reports its 1-based place there, so the order of the addSuccessor calls decides the numbers. The
 * unit travels through the static routedUnit, set in SetUp and cleared in TearDown. Successors log
 * each query in the shared asks list, which takeAsks turns into numbers and empties.
 */
#include "tests/KorvantCore/carriers/SelectionTestSupport.h"

#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/units/Piece.h"

#include <algorithm>

void SelectionTest::SetUp() {
    ObjectModelTest::SetUp();
    station = new TestNode("Station");
    root->adopt(station, false);
    for (int i = 0; i < 3; ++i)
        addSuccessor(*station);
    unit = new Piece(nullptr, NwObj::modeDerive);
    root->adopt(unit, false);
    MatCarrierSelection::routedUnit = unit;
}

void SelectionTest::TearDown() {
    // These pointers are static and outlive the test, so they are cleared before the base class
    // tears the model down. The arcs are deleted before that too.
    MatCarrierSelection::routedUnit = nullptr;
    MatCarrierSelection::acceptingConnector = nullptr;
    for (NwArc* arc : arcs_)
        delete arc;
    ObjectModelTest::TearDown();
}

SuccessorNode* SelectionTest::addSuccessor(Node& from) {
    auto* node = new SuccessorNode("Successor", asks);
    root->adopt(node, false);
    connect(from, *node);
    successors.push_back(node);
    return node;
}

NwArc* SelectionTest::connect(Node& from, Node& to) {
    auto* arc = new NwArc(nullptr, NwObj::modeDerive);
    arc->setEnds(&from, &to);
    arc->attachToNodes();
    arcs_.push_back(arc);
    return arc;
}

std::unique_ptr<MatCarrierSelection> SelectionTest::settings(std::uint8_t kind, bool blocking) {
    auto selection = std::make_unique<MatCarrierSelection>(*station, nullptr, NwObj::modeNewClass);
    selection->setKind(kind);
    selection->setBlocking(blocking);
    return selection;
}

int SelectionTest::route(MatCarrierSelection& selection) {
    // A new choice is made only when accepted() holds; otherwise the standing one is taken again.
    NwArc* arc = selection.accepted() ? selection.chooseSuccessor() : selection.currentSuccessor();
    if (!arc)
        return 0;
    // The arc must lead to a node in successors, because the iterator found is dereferenced
    // without a check for the end.
    const auto found = std::find(successors.begin(), successors.end(), arc->succNode());
    // Reporting the departure completes the step, so that repeated calls from routeTimes go on
    // from the state it leaves.
    selection.unitLeftTo(*unit, *found);
    return static_cast<int>(found - successors.begin()) + 1;
}

std::vector<int> SelectionTest::routeTimes(MatCarrierSelection& selection, int times) {
    std::vector<int> numbers;
    for (int i = 0; i < times; ++i)
        numbers.push_back(route(selection));
    return numbers;
}

std::vector<int> SelectionTest::takeAsks() {
    std::vector<int> numbers;
    for (SuccessorNode* node : asks)
        numbers.push_back(static_cast<int>(std::find(successors.begin(), successors.end(), node) -
                                           successors.begin()) +
                          1);
    asks.clear();
    return numbers;
}
