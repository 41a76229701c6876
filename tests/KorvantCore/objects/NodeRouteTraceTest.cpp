// Route tracing of moving units: every node a unit enters calls the trace methods with the node
// the unit came from, its position value there, the count and the time; every node a unit leaves
// becomes its previous location.
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/methods/TraceRouteMethods.h"
#include "KorvantCore/objects/RouteTraceJournal.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/units/MatToken.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The trace method's line after "trace ": the calling node, "@" (gone once a drain deleted it),
// the node left (or "none"), the value, the count and the time.
constexpr const char* recordingSource =
    "param p: object, v: real, c: integer, t: time\n"
    "var unit: string := \"gone\"\n"
    "if @ /= void\n"
    "\tunit := @.name\n"
    "end\n"
    "if p = void\n"
    "\tprint \"trace \", ?.name, \" \", unit, \" none \", v, \" \", c, \" \", t\n"
    "else\n"
    "\tprint \"trace \", ?.name, \" \", unit, \" \", p.name, \" \", v, \" \", c, \" \", t\n"
    "end\n";

class NodeRouteTraceTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        // Source -> First -> Second -> Drain: two parts, ten seconds apart, three and four
        // seconds in the places.
        source = addSource("Source", 10, 2);
        first = add<Place>("First");
        second = add<Place>("Second");
        drain = add<Drain>("Drain");
        connect(source, first);
        connect(first, second);
        connect(second, drain);
        static_cast<SingleCarrier*>(first->getCarrier())->procTime().setConstant(3);
        static_cast<SingleCarrier*>(second->getCarrier())->procTime().setConstant(4);
    }
    void TearDown() override {
        TraceRouteMethods::clear();
        RouteTraceJournal::clear();
        ModelTest::TearDown();
    }

    TestMethod* traceMethod(const char* name, const char* source) {
        TestMethod* made = method(root, name);
        made->core().setSource(source);
        TraceRouteMethods::append(*made);
        return made;
    }
    // The lines the trace methods printed in a run to the end time.
    std::vector<std::string> tracedLines(double end) {
        console.output.clear();
        runWithQueuedMethods(end);
        std::vector<std::string> lines;
        std::istringstream written(console.output);
        // The run's own notes on the console are no trace lines.
        for (std::string line; std::getline(written, line);)
            if (line.starts_with("trace ") || line.starts_with("Error"))
                lines.push_back(line.substr(6));
        return lines;
    }

    NwSource* source = nullptr;
    Place* first = nullptr;
    Place* second = nullptr;
    Drain* drain = nullptr;
};

// Each part enters the source without a previous node, then each node passes the one before.
// The first part is made at 0 and leaves the source at once: First 0..3, Second 3..7, Drain 7;
// the second follows ten seconds later. The drain has deleted its part before the calls run.
TEST_F(NodeRouteTraceTest, EachEntryCallsTheMethodWithTheNodeLeftTheCountAndTheTime) {
    traceMethod("trace", recordingSource);
    EXPECT_EQ(tracedLines(100), (std::vector<std::string>{
                                    "Source Part none 0 1 0.0000",
                                    "First Part Source 0 1 0.0000",
                                    "Second Part First 0 1 3.0000",
                                    "Drain gone Second 0 1 7.0000",
                                    "Source Part none 0 1 10.0000",
                                    "First Part Source 0 1 10.0000",
                                    "Second Part First 0 1 13.0000",
                                    "Drain gone Second 0 1 17.0000",
                                }));
    // Each entry took its part's note out; the note of the second part leaving the drain is
    // left, that of the first went with the next search, its part being gone.
    EXPECT_EQ(RouteTraceJournal::size(), 1u);
}

// Without a method nothing is noted, but the node left is the unit's previous location.
TEST_F(NodeRouteTraceTest, AUnitLeavingANodeKeepsItAsItsPreviousLocation) {
    std::set<const MatToken*> units;
    std::set<std::string> previous;
    run(100, [&] {
        const ProdElement* place = static_cast<SingleCarrier*>(second->getCarrier())->getElement();
        if (MatToken* unit = place->unitCount() > 0 ? place->unitAt(0) : nullptr) {
            units.insert(unit);
            previous.insert(unit->previousLocation() ? unit->previousLocation()->getName()
                                                     : "none");
        }
    });
    EXPECT_EQ(units.size(), 2u);
    EXPECT_EQ(previous, std::set<std::string>{"First"});
    EXPECT_EQ(RouteTraceJournal::size(), 0u);
    EXPECT_EQ(console.output.find("Error"), std::string::npos) << console.output;
}

// Every listed method is called for every entry, in list order; a deleted one leaves the list
// at the first entry after its deletion.
TEST_F(NodeRouteTraceTest, AllListedMethodsAreCalledInOrderAndADeletedOneIsDropped) {
    traceMethod("one",
                "param p: object, v: real, c: integer, t: time\nprint \"trace one \", ?.name\n");
    TestMethod* three = traceMethod(
        "three", "param p: object, v: real, c: integer, t: time\nprint \"trace three \", ?.name\n");
    TestMethod* gone =
        traceMethod("two", "param p: object, v: real, c: integer, t: time\nprint \"trace two\"\n");
    source->setNumber(1);
    gone->destroyNow();
    // The deleted method still holds the last entry, which reads empty.
    EXPECT_EQ(TraceRouteMethods::last(), nullptr);
    EXPECT_EQ(tracedLines(100),
              (std::vector<std::string>{"one Source", "three Source", "one First", "three First",
                                        "one Second", "three Second", "one Drain", "three Drain"}));
    EXPECT_EQ(TraceRouteMethods::last(), three);
}

// The journal on its own: the unit's note is taken out with the node, value and lane count;
// notes of deleted units met on the way go; a unit without a note passes none.
class RouteTraceJournalTest : public NodeRouteTraceTest {
protected:
    MatToken* unit(const char* name) {
        auto* made = static_cast<MatToken*>(part->cloneObject(NwObj::modeDerive));
        made->setName(name, 4);
        return made;
    }
};

TEST_F(RouteTraceJournalTest, ANoteIsTakenOutOnceWithItsNodeValueAndLaneCount) {
    MatToken* gone = unit("gone");
    MatToken* kept = unit("kept");
    MatToken* other = unit("other");
    RouteTraceJournal::record(*gone, *first, 1.0, false);
    RouteTraceJournal::record(*kept, *second, 2.5, true);
    RouteTraceJournal::record(*other, *first, 4.0, false);
    gone->destroyNow();

    const RouteTraceJournal::Passage taken = RouteTraceJournal::takeOut(*kept);
    EXPECT_EQ(taken.previous, second);
    EXPECT_EQ(taken.value, 2.5);
    EXPECT_EQ(taken.count, 2);
    // The deleted unit's note went on the way; the other unit's stays.
    EXPECT_EQ(RouteTraceJournal::size(), 1u);

    const RouteTraceJournal::Passage none = RouteTraceJournal::takeOut(*kept);
    EXPECT_EQ(none.previous, nullptr);
    EXPECT_EQ(none.value, 0);
    EXPECT_EQ(none.count, 1);

    const RouteTraceJournal::Passage plain = RouteTraceJournal::takeOut(*other);
    EXPECT_EQ(plain.previous, first);
    EXPECT_EQ(plain.value, 4.0);
    EXPECT_EQ(plain.count, 1);
    EXPECT_EQ(RouteTraceJournal::size(), 0u);
    kept->destroyNow();
    other->destroyNow();
}

// A node deleted after the unit left it is passed as none.
TEST_F(RouteTraceJournalTest, ANodeDeletedSinceTheUnitLeftIsPassedAsNone) {
    MatToken* moving = unit("moving");
    auto* gone = add<Place>("Gone");
    RouteTraceJournal::record(*moving, *gone, 1.0, false);
    gone->destroyNow();
    EXPECT_EQ(RouteTraceJournal::takeOut(*moving).previous, nullptr);
    moving->destroyNow();
}

} // namespace
