/*
 * Walks a small object tree with a visitor that records its visits, and compares the recorded text
 * with the expected order. The fixture builds the tree anew for each test; a test sets depth
 * limits on its visitor where it needs them and starts a pre-order or post-order walk, which calls
 * back into visit().
 */
#include "Korvant3D/model/ObjectVisitor.h"

#include "Korvant3D/model/GraphObject.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Writes down each visit with its depth; refuses the objects named "Stop".
class Tracer : public ObjectVisitor {
public:
    bool visit(GraphObject* object) override {
        // Written before the answer is given, so a refused object still shows in the trace.
        trace += std::string(trace.empty() ? "" : " ") + object->getName() + ":" +
                 std::to_string(depth());
        return std::string(object->getName()) != "Stop";
    }
    std::string trace;
};

GraphObject* named(GraphObject* parent, const char* name) {
    GraphObject* object = GraphObject::createGraphObject(parent, nullptr, 4);
    object->setName(name);
    return object;
}

// Top holds First (with Deep below it, and Deeper below that) and Stop (with Hidden below it).
class VisitorWalk : public ::testing::Test {
protected:
    void SetUp() override {
        top = GraphObject::createGraphObject(nullptr, nullptr, 4);
        top->setName("Top");
        named(named(named(top, "First"), "Deep"), "Deeper");
        named(named(top, "Stop"), "Hidden");
    }
    void TearDown() override { top->deleteObject(); }
    GraphObject* top = nullptr;
};

TEST_F(VisitorWalk, PreOrderVisitsTheLastChildFirstAndSkipsRefusedSubtrees) {
    Tracer tracer;
    EXPECT_FALSE(tracer.walkPreOrder(top));
    // Stop was added after First but comes before it. Its refusal leaves out Hidden, not its
    // sibling First.
    EXPECT_EQ(tracer.trace, "Top:0 Stop:1 First:1 Deep:2 Deeper:3");
    EXPECT_EQ(tracer.depth(), 0);
}

TEST_F(VisitorWalk, DepthLimitsBoundTheVisits) {
    Tracer tracer;
    tracer.minimumDepth = 1;
    tracer.maximumDepth = 2;
    EXPECT_FALSE(tracer.walkPreOrder(top));
    // Top lies above the minimum depth and is not visited, yet the walk still descends through it.
    EXPECT_EQ(tracer.trace, "Stop:1 First:1 Deep:2");
    Tracer shallow;
    shallow.maximumDepth = 0;
    // Stop at depth 1 is never asked, so nothing refuses and the answer is true.
    EXPECT_TRUE(shallow.walkPreOrder(top));
    EXPECT_EQ(shallow.trace, "Top:0");
}

TEST_F(VisitorWalk, PostOrderVisitsEachSubtreeBeforeItsObjectWhateverTheAnswers) {
    Tracer tracer;
    tracer.walkPostOrder(top);
    // Hidden comes before Stop, so the refusal arrives too late to leave it out.
    EXPECT_EQ(tracer.trace, "Hidden:2 Stop:1 Deeper:3 Deep:2 First:1 Top:0");
    EXPECT_EQ(tracer.depth(), 0);
    Tracer bounded;
    bounded.minimumDepth = 1;
    bounded.maximumDepth = 1;
    bounded.walkPostOrder(top);
    EXPECT_EQ(bounded.trace, "Stop:1 First:1");
}

} // namespace
