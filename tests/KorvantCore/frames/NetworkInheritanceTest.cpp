/*
 * Builds small frame trees under the fixture's root, replaces a frame, class or node in them and
 * checks what becomes of the derived frames, connectors, interfaces and report text. The merge
 * tests share one path: make the old class, derive frames with copy, make the replacing class,
 * then call replaceBy or takeOver. Counterparts that should survive are looked up with derivedIn
 * before the replacement, so that the same pointers can be checked afterwards. The report is
 * static state shared by the tests and has to be cleared between them. Where the old class is
 * destroyed, this follows the replacement, and the later checks run without it.
 */
#include "KorvantCore/blocks/Interface.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/graphics/NwGraphicBaseContainer.h"
#include "KorvantCore/graphics/NwRectGraphic.h"
#include "KorvantCore/objects/ClassReplacement.h"
#include "KorvantCore/registry/MemberTable.h"
#include "KorvantCore/reports/MergeReport.h"
#include "KorvantCore/script/TransientObject.h"
#include "tests/KorvantCore/frames/FrameFixture.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class NetworkInheritanceTest : public FrameTest {
protected:
    void TearDown() override {
        // The report is kept behind static functions and outlives the test object. Text left here
        // would reach the next test and break those that expect an empty report or exactly one
        // occurrence of a line.
        MergeReport::reset();
        FrameTest::TearDown();
    }

    Network* classFrame(const char* name) {
        Network* made = frame(root, name);
        // The frame is first made like any other child of root and then flagged, so the same
        // helper supplies both the class to derive from and the one that replaces it.
        made->setClass(true);
        return made;
    }
    // The defaults put the interface halfway along side 4. Calls that leave them out give several
    // interfaces one position, so such tests can tell them apart by kind, name and order but not
    // by place.
    static Interface* interface(Network* frame, const char* name, Interface::Kind kind,
                                std::uint8_t side = 4, std::uint8_t dist = 50) {
        auto* made = new Interface(nullptr, NwObj::modeDerive);
        made->setName(name, 4);
        made->setSide(side);
        made->setDist(dist);
        // A non-fatal check is needed because the function returns a value, and the fatal ASSERT
        // macros compile only in functions returning void. The test goes on after a refused
        // insertion, with the name in the failure message.
        EXPECT_TRUE(frame->insertChild(made, false)) << name;
        // An undecided kind matches neither branch, so the interface keeps the direction it had
        // after construction. The direction is set once the interface is already in its frame.
        if (kind == Interface::entrance)
            made->makeEntrance(false);
        else if (kind == Interface::exit)
            made->makeExit(false);
        return made;
    }
    // A connector of the frame between the logical ends, drawn between the drawn ones.
    static NwArc* connectDrawn(Network* frame, BaseNode* source, BaseNode* target,
                               BaseNode* drawnSource, BaseNode* drawnTarget, const char* name) {
        auto* arc = new NwArc(nullptr, NwObj::modeDerive);
        arc->setName(name, 4);
        // Both pairs of ends are set before attachToNodes, which takes no arguments and so depends
        // on what the connector already holds. The logical end may be an interface inside a frame
        // while the drawn end is the frame itself.
        arc->setEnds(source, target);
        arc->setDrawnEnds(drawnSource, drawnTarget);
        arc->attachToNodes();
        EXPECT_TRUE(frame->insertChild(arc, false)) << name;
        return arc;
    }
    // An object without a path gives an empty string instead of an exception, so a comparison
    // fails with readable text rather than ending the test.
    static std::string path(const NwObj* object) { return object->getPath().value_or(""); }
    static std::size_t occurrences(const std::string& text, const std::string& part) {
        std::size_t count = 0;
        // The search resumes one character after each hit, so overlapping hits count too: "aa"
        // occurs twice in "aaa". The callers use it to tell a line reported once from one repeated
        // for each connector.
        for (std::size_t at = text.find(part); at != std::string::npos;
             at = text.find(part, at + 1))
            ++count;
        return count;
    }
};

// The class frame's contents change: what keeps its class and name stays with the derived
// frame's own object, what is gone goes, what is new arrives, under a free name, and the
// connectors follow; the report lists it all.
TEST_F(NetworkInheritanceTest, DerivedFramesFollowTheReplacingClassAndTheReportSaysHow) {
    Network* old = classFrame("Old");
    TestNode* oldA = node(old, "A");
    TestNode* oldB = node(old, "B");
    connect(old, oldA, oldB, "AB");
    Network* derived = copy(old, NwObj::modeDerive, root, "Derived");
    // Fetched before the merge. If the merge made a new A instead of keeping this one, the origin
    // check on this pointer would not hold.
    auto* derivedA = static_cast<BaseNode*>(derivedIn(derived, oldA));
    ASSERT_NE(derivedA, nullptr);
    // This C belongs to the derived frame alone and has no origin in the old class. It occupies
    // the name that the C of the new class will want.
    TestNode* ownC = node(derived, "C");

    Network* replacing = classFrame("New");
    TestNode* newA = node(replacing, "A");
    TestNode* newC = node(replacing, "C");
    NwArc* newAC = connect(replacing, newA, newC, "AC");

    replacing->replaceBy(*old);
    const std::string report = MergeReport::text();
    // The path must be read while the old frame exists, because the expected heading is put
    // together after it has been destroyed.
    const std::string oldPath = path(old);
    old->destroyNow();

    EXPECT_EQ(derived->origin(), replacing);
    EXPECT_EQ(derivedA->origin(), newA) << "the matching child is kept and derives anew";
    EXPECT_EQ(derived->findChild("B"), nullptr) << "what the new class lacks goes";
    auto* derivedC = static_cast<BaseNode*>(derivedIn(derived, newC));
    ASSERT_NE(derivedC, nullptr);
    // The name C is taken by ownC, so the newcomer gets the name with a number appended, and
    // looking up "C" still finds the frame's own object.
    EXPECT_STREQ(derivedC->getName(), "C1") << "the own object keeps the name";
    EXPECT_EQ(derived->findChild("C"), ownC);
    auto* derivedAC = static_cast<NwArc*>(derivedIn(derived, newAC));
    ASSERT_NE(derivedAC, nullptr);
    EXPECT_EQ(derivedAC->predNode(), derivedA);
    EXPECT_EQ(derivedAC->succNode(), derivedC);
    // The count has to be one before the first entry is read. AB left the list together with B,
    // and AC is what remains.
    ASSERT_EQ(derivedA->successors().count(), 1) << "the old connector went with its end";
    EXPECT_EQ(derivedA->successors().at(0), derivedAC);
    // The four are the kept A, the frame's own C, the inherited C1 and the connector AC. B and AB
    // no longer count.
    EXPECT_EQ(derived->childCount(), 4);

    const std::string heading = "<H3>" + oldPath + "<br>&nbsp;&nbsp;&nbsp;was replaced by<br>" +
                                path(replacing) + "</H3>\n";
    EXPECT_NE(report.find(heading), std::string::npos) << report;
    // Added and deleted objects are paired by their place in the two lists, not by any relation
    // between them: C stands beside B, then AC beside AB. An added object is a link to its path, a
    // deleted one is plain text, as there is nothing left to show.
    const std::string rows =
        "<TR><TH>Added</TH><TH>Deleted</TH></TR>\n"
        "<TR><TD class=Txt><A href=\"showobject:" +
        path(newC) + "\">C</A></TD>\n<TD class=Txt>B</TD>\n</TR>\n" +
        "<TR><TD class=Txt><A href=\"showobject:" + path(newAC) +
        "\">AC</A></TD>\n<TD class=Txt>AB</TD>\n</TR>\n</TABLE></TD>\n</TR></TABLE>\n";
    EXPECT_NE(report.find(rows), std::string::npos) << report;
    EXPECT_NE(
        report.find("<H3>Conflicting Names:</H3>\n" + path(derivedC) + " was renamed to C<br>"),
        std::string::npos)
        << report;
    EXPECT_NE(report.find("<H3>Affected Instances:</H3>\n" + MergeReport::objectLink(*derived)),
              std::string::npos)
        << report;
}

// A frame class that a newer one replaces, as a library update does, merges in the same way: no
// derived frame ends up with two children of one name.
TEST_F(NetworkInheritanceTest, AFrameClassReplacedByANewerOneMergesItsDerivedFrames) {
    Network* old = classFrame("Old");
    TestNode* oldA = node(old, "A");
    node(old, "B");
    Network* derived = copy(old, NwObj::modeDerive, root, "Derived");
    TestNode* ownC = node(derived, "C");
    Network* replacing = classFrame("New");
    TestNode* newA = node(replacing, "A");
    TestNode* newC = node(replacing, "C");
    auto* derivedA = derivedIn(derived, oldA);

    // The permission is asked separately from the takeover. A refusal stops the test here, before
    // takeOver changes anything.
    ASSERT_TRUE(ClassReplacement::canReplace(*replacing, *old));
    ClassReplacement::takeOver(*replacing, *old);
    // With the old class gone, the checks below also show that the derived frame no longer needs
    // it.
    old->destroyNow();

    EXPECT_EQ(derived->origin(), replacing);
    EXPECT_EQ(derivedA->origin(), newA);
    EXPECT_EQ(derived->findChild("B"), nullptr);
    EXPECT_EQ(derived->findChild("C"), ownC);
    // The next line dereferences the same lookup, so a missing counterpart has to end the test
    // here.
    ASSERT_NE(derivedIn(derived, newC), nullptr);
    EXPECT_STREQ(derivedIn(derived, newC)->getName(), "C1");
    EXPECT_NE(MergeReport::text().find("<H3>Conflicting Names:</H3>"), std::string::npos);
}

// The derived frames, and their sub-frames, show the new class's settings they do not own; their
// own stay.
TEST_F(NetworkInheritanceTest, MergedFramesShowTheNewClassesSettingsTheyDoNotOwn) {
    // The x value marks where a drawing came from: 1 is the old Hall, 2 the new class itself and 3
    // the new Hall. Each call builds a new container, because setGraphics is handed the ownership.
    auto drawing = [](std::int32_t x) {
        auto graphics = std::make_unique<NwGraphicBaseContainer>();
        graphics->appendElement(std::make_unique<NwRectGraphic>(x, 5, 20, 10, 1));
        return graphics;
    };
    Network* old = classFrame("Old");
    old->setBgColor(0x111111);
    frame(old, "Hall")->setGraphics(drawing(1));
    Network* sharing = copy(old, NwObj::modeDerive, root, "Sharing");
    Network* owning = copy(old, NwObj::modeDerive, root, "Owning");
    // Setting the colour after deriving makes it the frame's own. Its graphics are not set and so
    // remain inherited, which lets one frame show both outcomes.
    owning->setBgColor(0x222222);
    // This frame is two steps away from the class. The replacement moves the origin of the frame
    // in between, and the new settings have to show through that one.
    Network* below = copy(sharing, NwObj::modeDerive, root, "Below");
    Network* replacing = classFrame("New");
    replacing->setBgColor(0x333333);
    replacing->setGraphics(drawing(2));
    Network* newHall = frame(replacing, "Hall");
    newHall->setGraphics(drawing(3));

    replacing->replaceBy(*old);
    old->destroyNow();

    EXPECT_EQ(sharing->bgColor(), 0x333333u);
    EXPECT_EQ(below->bgColor(), 0x333333u) << "also in the frames derived from it";
    EXPECT_EQ(owning->bgColor(), 0x222222u);
    for (Network* derived : {sharing, owning, below}) {
        // Only direct derivatives of the old class change their origin. Below still derives from
        // Sharing and gets the new settings by way of it.
        EXPECT_EQ(derived->origin(), derived == below ? sharing : replacing);
        // The pointers are compared, not the contents: the derived frames show the very container
        // of the new class. This holds for Owning too, whose own colour does not affect its
        // graphics.
        EXPECT_EQ(derived->graphics(), replacing->graphics()) << derived->getName();
        auto* hall = static_cast<Network*>(derived->findChild("Hall"));
        ASSERT_NE(hall, nullptr);
        // Read before compared: a sub-frame left with the old one's graphics reads freed memory.
        EXPECT_EQ(hall->graphics()->firstElement()->getRect().left, 3);
        EXPECT_EQ(hall->graphics(), newHall->graphics());
    }
}

// Nothing added and nothing deleted: the report stays empty, and the derived frame's objects
// derive from the new class's.
TEST_F(NetworkInheritanceTest, AMergeThatChangesNothingReportsNothing) {
    Network* old = classFrame("Old");
    // C++ leaves open which of the two node calls runs first, so A and B may enter the frame in
    // either order. The checks therefore go through the connector's ends and not through child
    // positions.
    NwArc* oldArc = connect(old, node(old, "A"), node(old, "B"), "AB");
    Network* derived = copy(old, NwObj::modeDerive, root, "Derived");
    auto* derivedArc = static_cast<NwArc*>(derivedIn(derived, oldArc));
    Network* replacing = classFrame("New");
    NwArc* newArc = connect(replacing, node(replacing, "A"), node(replacing, "B"), "AB");

    replacing->replaceBy(*old);
    old->destroyNow();

    // Names and classes match on both sides, so there is no row to list, and even the heading
    // naming the two frames is left out.
    EXPECT_EQ(MergeReport::text(), "");
    EXPECT_EQ(derivedArc->origin(), newArc);
    EXPECT_EQ(derivedArc->predNode()->origin(), newArc->predNode());
    EXPECT_EQ(derivedArc->succNode()->origin(), newArc->succNode());
    // Two nodes and one connector: a merge that added new counterparts beside the kept ones would
    // give more.
    EXPECT_EQ(derived->childCount(), 3);
}

// An end whose object changed its class: the inherited connector stays and ends at the
// counterpart made for the new object.
TEST_F(NetworkInheritanceTest, AConnectorFindsTheCounterpartOfAnEndThatChangedItsClass) {
    Network* old = classFrame("Old");
    NwArc* oldArc = connect(old, node(old, "A"), node(old, "B"), "AB");
    Network* derived = copy(old, NwObj::modeDerive, root, "Derived");
    auto* derivedArc = static_cast<NwArc*>(derivedIn(derived, oldArc));
    ASSERT_NE(derivedArc, nullptr);
    Network* replacing = classFrame("New");
    // The new B has the old name but is an Interface, where the old one was a TestNode. The name
    // alone is therefore no match, and B is made anew while A and AB can be kept.
    Interface* newB = interface(replacing, "B", Interface::exit);
    NwArc* newArc = connect(replacing, node(replacing, "A"), newB, "AB");

    replacing->replaceBy(*old);
    old->destroyNow();

    auto* derivedB = static_cast<BaseNode*>(derivedIn(derived, newB));
    ASSERT_NE(derivedB, nullptr);
    EXPECT_EQ(derivedB->getClass(), Interface::Class());
    EXPECT_EQ(derivedArc->origin(), newArc);
    // The logical end, the drawn end and the predecessor list of B are three separate records of
    // one connection. Each is checked, since one left behind would still point to the B that is
    // gone.
    EXPECT_EQ(derivedArc->succNode(), derivedB);
    EXPECT_EQ(derivedArc->drawSuccNode(), derivedB);
    ASSERT_EQ(derivedB->predecessors().count(), 1);
    EXPECT_EQ(derivedB->predecessors().at(0), derivedArc);
    EXPECT_EQ(derived->childCount(), 3);
}

// New objects inside a sub-frame reach the sub-frame's counterparts as well.
TEST_F(NetworkInheritanceTest, ASubFramesNewObjectsReachItsCounterparts) {
    Network* old = classFrame("Old");
    Network* oldHall = frame(old, "Hall");
    node(oldHall, "Gone");
    Network* derived = copy(old, NwObj::modeDerive, root, "Derived");
    auto* derivedHall = static_cast<Network*>(derivedIn(derived, oldHall));
    ASSERT_NE(derivedHall, nullptr);
    Network* replacing = classFrame("New");
    Network* newHall = frame(replacing, "Hall");
    TestNode* fresh = node(newHall, "Fresh");

    replacing->replaceBy(*old);
    const std::string report = MergeReport::text();
    old->destroyNow();

    EXPECT_EQ(derivedHall->origin(), newHall);
    // A count of one shows both that Fresh arrived and that Gone left, and it makes reading child
    // 0 valid.
    ASSERT_EQ(derivedHall->childCount(), 1);
    EXPECT_EQ(derivedHall->childAt(0)->origin(), fresh);
    // Objects inside a sub-frame are listed with their path relative to the replaced class, so
    // Fresh appears as Hall.Fresh. Hall itself matches by name and class and is kept.
    EXPECT_NE(report.find("\">Hall.Fresh</A></TD>\n<TD class=Txt>Hall.Gone</TD>"),
              std::string::npos)
        << report;
}

// An inherited interface that the new class lacks goes with the connectors reaching the frame
// through it; the report says so once for the frame.
TEST_F(NetworkInheritanceTest, ConnectionsThroughADeletedInterfaceAreDeletedAndReported) {
    Network* old = classFrame("Old");
    Interface* oldIn = interface(old, "In", Interface::entrance);
    // Two entrances with one connector each are needed to show that the message is given per frame
    // and not per deleted connector.
    Interface* oldIn2 = interface(old, "In2", Interface::entrance);
    Network* model = frame(root, "Model");
    Network* derived = copy(old, NwObj::modeDerive, model, "Derived");
    auto* in = static_cast<Interface*>(derivedIn(derived, oldIn));
    auto* in2 = static_cast<Interface*>(derivedIn(derived, oldIn2));
    ASSERT_NE(in, nullptr);
    ASSERT_NE(in2, nullptr);
    TestNode* source = node(model, "Source");
    // The connector ends logically at the interface but is drawn to the frame, so it also has to
    // leave the frame's own list of predecessors when the interface goes.
    connectDrawn(model, source, in, source, derived, "Feed");
    connectDrawn(model, source, in2, source, derived, "Feed2");
    // Both connectors must be attached at this point, or the zero counts after the merge would
    // prove nothing.
    ASSERT_EQ(source->successors().count(), 2);
    Network* replacing = classFrame("New");
    node(replacing, "Station");

    replacing->replaceBy(*old);
    const std::string report = MergeReport::text();
    old->destroyNow();

    EXPECT_EQ(source->successors().count(), 0);
    EXPECT_EQ(derived->predecessors().count(), 0);
    EXPECT_EQ(model->findChild("Feed"), nullptr);
    EXPECT_EQ(derived->findChild("In"), nullptr);
    const std::string line = "<font color=#FF0000><b>Connections</b> to the frame " +
                             path(derived) +
                             " were <b>deleted</b>, because the frame has <b>no entrance "
                             "interfaces</b>.</font><br>";
    EXPECT_EQ(occurrences(report, line), 1u) << report;
}

// In exchange mode a frame replacing a frame merges nothing, nor does a frame taking its own
// place: the derived frames keep their contents and their origin.
TEST_F(NetworkInheritanceTest, ExchangeModeReplacesWithoutMerging) {
    Network* old = classFrame("Old");
    TestNode* oldA = node(old, "A");
    Network* derived = copy(old, NwObj::modeDerive, root, "Derived");
    Network* replacing = classFrame("New");
    node(replacing, "B");
    // The mode is set by running a script statement on the replacing frame, not on the old one. An
    // empty error text shows that the statement was accepted; otherwise the test would run in the
    // wrong mode.
    ASSERT_EQ(evaluate(path(replacing) + ".ReplacementMode := \"exchange\"\n").error, "");

    replacing->replaceBy(*old);

    EXPECT_EQ(MergeReport::text(), "");
    // The old frame was never set to exchange, so what prevents a merge here is that both sides
    // are the same frame. The second call goes straight to mergeFrom to test it without the path
    // through replaceBy.
    old->replaceBy(*old);
    old->mergeFrom(*old, true);
    EXPECT_EQ(derived->origin(), old);
    ASSERT_EQ(derived->childCount(), 1);
    EXPECT_EQ(derived->childAt(0)->origin(), oldA);
}

// A frame class set to exchange takes over another's derived frames as they are: nothing is
// merged into them and the merge report stays empty.
TEST_F(NetworkInheritanceTest, AFrameClassSetToExchangeTakesOverWithoutMerging) {
    // The merge pass serves as the control: with the same objects it does bring B into the derived
    // frame, so its absence in the exchange pass comes from the mode.
    for (const char* mode : {"merge", "exchange"}) {
        SCOPED_TRACE(mode);
        // The merge pass leaves text in the report, which would make the exchange pass look as if
        // it had reported something.
        MergeReport::reset();
        Network* old = classFrame("Old");
        node(old, "A");
        Network* derived = copy(old, NwObj::modeDerive, root, "Derived");
        Network* replacing = classFrame("New");
        node(replacing, "B");
        ASSERT_EQ(evaluate(path(replacing) + ".ReplacementMode := \"" + mode + "\"\n").error, "");

        ClassReplacement::takeOver(*replacing, *old);

        const bool merged = std::string(mode) == "merge";
        // The origin moves in both modes. This differs from replaceBy on a frame in exchange mode,
        // after which the derived frame still has its old origin.
        EXPECT_EQ(derived->origin(), replacing);
        EXPECT_EQ(derived->findChild("B") != nullptr, merged);
        EXPECT_EQ(MergeReport::text().empty(), !merged) << MergeReport::text();
        // The next pass uses the same names under the same root, so all three frames are removed
        // to leave those names free.
        old->destroyNow();
        replacing->destroyNow();
        derived->destroyNow();
    }
}

// An instance replaced by a frame class is made anew as a frame, whose entrance takes the
// connector that entered the instance.
TEST_F(NetworkInheritanceTest, AFrameClassReplacingAnInstanceTakesItsConnectorsAtItsInterfaces) {
    Network* cellClass = classFrame("Cell");
    Interface* classEntrance = interface(cellClass, "In", Interface::entrance);
    Network* model = frame(root, "Model");
    TestNode* source = node(model, "Source");
    TestNode* station = node(model, "Station");
    NwArc* arc = connect(model, source, station, "Arc");

    TransientObject result;
    ASSERT_TRUE(ClassReplacement::replaceInstance(*cellClass, *station, result, true))
        << result.getErrorText();

    // The replacement is looked up by name because it is a new object, and the old station pointer
    // is not used again. The dynamic cast gives null if the child is still a plain node, where a
    // static cast would hide that.
    auto* made = dynamic_cast<Network*>(model->findChild("Station"));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->origin(), cellClass);
    NwObj* entrance = derivedIn(made, classEntrance);
    ASSERT_NE(entrance, nullptr);
    // The connector ends at the entrance inside the new instance, not at the entrance of the class
    // it derives from, and it is drawn to the frame around that entrance.
    EXPECT_EQ(arc->succNode(), entrance);
    EXPECT_EQ(arc->drawSuccNode(), made);
    EXPECT_EQ(source->successors().count(), 1);
}

// A class made from a model's frame in a folder derives from the frame's class, and what it
// holds from what the class holds, not from the model's objects.
TEST_F(NetworkInheritanceTest, AClassMadeFromAModelsFrameDerivesFromItsClassThroughout) {
    Network* cellClass = classFrame("Cell");
    TestNode* station = node(cellClass, "Station");
    Network* model = frame(root, "Model");
    Network* cell = copy(cellClass, NwObj::modeDerive, model, "MyCell");
    NwObj* myStation = derivedIn(cell, station);
    ASSERT_NE(myStation, nullptr);
    NwObjFolder* lib = folder(root, "Lib");

    TransientObject result;
    NwObj* made = NwObj::createObjectIn(cell, lib, 0, 0, result, nullptr);
    ASSERT_NE(made, nullptr) << result.getErrorText();
    EXPECT_EQ(made->location(), lib);
    EXPECT_TRUE(made->isClass());
    // The model's frame was passed as the source, yet the new class derives from that frame's
    // origin. The two zero counts below confirm that neither the frame nor its station gained a
    // derivative.
    EXPECT_EQ(made->origin(), cellClass);
    auto* madeFrame = static_cast<Network*>(made);
    ASSERT_NE(derivedIn(madeFrame, station), nullptr) << "its station derives from the class's";
    EXPECT_EQ(myStation->derivativeCount(), 0);
    EXPECT_EQ(cell->derivativeCount(), 0);
}

// A frame holding an instance of a class, or of a class derived from it, at any depth, refuses
// to be replaced by that class; the node decides when the class flag is given.
TEST_F(NetworkInheritanceTest, AFrameHoldingAnInstanceOfTheClassRefusesIt) {
    Network* line = classFrame("Line");
    auto* special = static_cast<Network*>(NwObj::cloneAndRepair(line, NwObj::modeDeriveClass));
    // The clone comes back without a place in the tree, so it is named first and then adopted by
    // root. Its class flag is checked because the cases below depend on Special being a class
    // derived from Line.
    special->setName("Special", 4);
    ASSERT_TRUE(root->adopt(special, false));
    ASSERT_TRUE(special->isClass());
    Network* plant = frame(root, "Plant");
    copy(special, NwObj::modeDerive, plant, "Special1");
    Network* hall = frame(root, "Hall");
    Network* inner = frame(hall, "Inner");
    copy(line, NwObj::modeDerive, inner, "Line1");
    Network* empty = frame(root, "Empty");
    struct Case {
        Network* frame;
        Network* objectClass;
        bool checkDerived;
        bool refused;
    };
    // Special1 in Plant counts as an instance of Special and, through its origin, of Line, so both
    // are refused. Hall holds Line1 two levels down, which refuses Line but not Special, since
    // derivation counts in one direction only. The last case repeats Plant and Line with the flag
    // set and is accepted.
    for (const Case& c : {Case{plant, line, false, true}, Case{plant, special, false, true},
                          Case{hall, line, false, true}, Case{hall, special, false, false},
                          Case{empty, line, false, false}, Case{plant, line, true, false}}) {
        SCOPED_TRACE(path(c.frame) + " " + path(c.objectClass));
        // Containment does not depend on the flag, so the last case still expects true here
        // although the insertion check below lets it pass.
        EXPECT_EQ(c.frame->containsInstanceOf(*c.objectClass),
                  c.frame != empty && !(c.frame == hall && c.objectClass == special));
        TransientObject error;
        EXPECT_EQ(c.frame->checkCanInsert(c.objectClass, c.checkDerived, error), !c.refused);
        if (!c.refused)
            continue;
        EXPECT_EQ(error.getErrorNumber(), Network::holdsInstanceMessage);
        EXPECT_EQ(std::string(error.getErrorText()),
                  "The frame '" + path(c.frame) + "' contains an instance of the class '" +
                      path(c.objectClass) + "' or of a derived class.");
    }
}

// A node's incoming connectors go to the entrances in order, the last one taking the rest; a
// frame without exits loses the outgoing ones and says so once.
TEST_F(NetworkInheritanceTest, ANodesConnectorsGoToTheEntrancesInOrder) {
    Network* model = frame(root, "Model");
    TestNode* station = node(model, "Station");
    std::vector<NwArc*> incoming;
    for (const char* name : {"S1", "S2", "S3"})
        incoming.push_back(connect(model, node(model, name), station, name));
    TestNode* drain = node(model, "Drain");
    connect(model, station, drain, "Out1");
    connect(model, station, drain, "Out2");
    Network* replacing = frame(model, "Replacing");
    Interface* first = interface(replacing, "First", Interface::entrance);
    // It stands between the two entrances to show that an undecided interface is passed over while
    // entrances are there to take the connectors.
    interface(replacing, "Undecided", Interface::undecided);
    Interface* second = interface(replacing, "Second", Interface::entrance);

    replacing->takeOverConnectors(*station);

    EXPECT_EQ(station->predecessors().count(), 0);
    EXPECT_EQ(station->successors().count(), 0);
    // With three connectors and two entrances, S1 goes to First, S2 to Second, and S3 also to
    // Second because no entrance is left. Their order is kept within Second.
    ASSERT_EQ(first->predecessors().count(), 1);
    EXPECT_EQ(first->predecessors().at(0), incoming[0]);
    ASSERT_EQ(second->predecessors().count(), 2);
    EXPECT_EQ(second->predecessors().at(0), incoming[1]);
    EXPECT_EQ(second->predecessors().at(1), incoming[2]);
    for (NwArc* arc : incoming)
        EXPECT_EQ(arc->drawSuccNode(), replacing);
    // The frame itself lists all three connectors because they are drawn to it, in addition to the
    // lists of its two entrances.
    EXPECT_EQ(replacing->predecessors().count(), 3);
    EXPECT_EQ(drain->predecessors().count(), 0) << "no exit takes the outgoing connectors";
    EXPECT_EQ(model->findChild("Out1"), nullptr);
    const std::string line = "<b>Connections</b> from the frame " + path(replacing) +
                             " were <b>deleted</b>, because the frame has <b>no exit "
                             "interfaces</b>.";
    EXPECT_EQ(occurrences(MergeReport::text(), line), 1u) << MergeReport::text();
    EXPECT_EQ(MergeReport::text().find("no entrance interfaces"), std::string::npos);
}

// A frame's interfaces hand their outer connectors to the interface that matches best: same
// side, position and name at once; else the nearest on the same side; else the last of another
// side. An undecided one takes the direction it is given.
TEST_F(NetworkInheritanceTest, AFramesInterfacesHandTheirConnectorsToTheBestMatch) {
    Network* model = frame(root, "Model");
    Network* old = frame(model, "Old");
    Interface* exact = interface(old, "Exact", Interface::entrance, 4, 30);
    Interface* near = interface(old, "Near", Interface::entrance, 1, 40);
    Interface* otherSide = interface(old, "OtherSide", Interface::exit, 3, 50);
    TestNode* source = node(model, "Source");
    TestNode* drain = node(model, "Drain");
    NwArc* toExact = connectDrawn(model, source, exact, source, old, "ToExact");
    NwArc* toNear = connectDrawn(model, source, near, source, old, "ToNear");
    NwArc* fromOther = connectDrawn(model, otherSide, drain, old, drain, "FromOther");

    Network* replacing = frame(model, "Replacing");
    // Left has the same side and position as the old Exact and comes first, so a match that
    // ignored the name would wrongly choose it.
    interface(replacing, "Left", Interface::entrance, 4, 30);
    Interface* sameAsExact = interface(replacing, "Exact", Interface::entrance, 4, 30);
    interface(replacing, "TopFar", Interface::entrance, 1, 90);
    // The old Near lies at 40 on side 1. TopFar is 50 away, Open 10 and TopNear 5, so TopNear
    // takes the connector.
    Interface* topNear = interface(replacing, "TopNear", Interface::entrance, 1, 45);
    interface(replacing, "RightExit", Interface::exit, 2, 50);
    // No new interface lies on side 3, where OtherSide was, so the last one in the list is taken.
    // That is Open, although RightExit already is an exit; Open then becomes an exit because the
    // connector leaves the frame.
    Interface* lastUndecided = interface(replacing, "Open", Interface::undecided, 1, 50);

    replacing->takeOverConnectors(*old);

    EXPECT_EQ(toExact->succNode(), sameAsExact);
    EXPECT_EQ(toNear->succNode(), topNear);
    EXPECT_EQ(fromOther->predNode(), lastUndecided) << "the last of the other sides";
    EXPECT_EQ(lastUndecided->kind(), Interface::exit);
    EXPECT_EQ(fromOther->drawPredNode(), replacing);
    EXPECT_EQ(old->predecessors().count(), 0);
    EXPECT_EQ(old->successors().count(), 0);
    EXPECT_EQ(replacing->predecessors().count(), 2);
    EXPECT_EQ(replacing->successors().count(), 1);
}

// The result lists entrances, then exits, then undecided interfaces, and keeps the given order
// within each group. Objects that are not interfaces, like the station, are left out.
TEST_F(NetworkInheritanceTest, InterfacesAreCollectedEntrancesFirstInTheirOrder) {
    Network* hall = frame(root, "Hall");
    Interface* exit1 = interface(hall, "Exit1", Interface::exit);
    TestNode* station = node(hall, "Station");
    Interface* open = interface(hall, "Open", Interface::undecided);
    Interface* entrance1 = interface(hall, "Entrance1", Interface::entrance);
    Interface* exit2 = interface(hall, "Exit2", Interface::exit);
    Interface* entrance2 = interface(hall, "Entrance2", Interface::entrance);
    std::vector<Interface*> sorted;
    Network::collectInterfacesByNumber({exit1, station, open, entrance1, exit2, entrance2}, sorted);
    EXPECT_EQ(sorted, (std::vector<Interface*>{entrance1, entrance2, exit1, exit2, open}));
}

// In section representation the anchor lies on the section's border at the position along
// the side, truncated.
TEST_F(NetworkInheritanceTest, TheInterfaceAnchorLiesOnItsSideOfTheSection) {
    Network* hall = frame(root, "Hall");
    NwObjRequest area("setRepresentationArea");
    // The last two numbers are the width and height of the section, as the anchors below show. The
    // odd width of 201 makes the truncation visible.
    ASSERT_TRUE(area.integer(250).integer(250).integer(201).integer(100).call(*hall));
    ASSERT_EQ(area.error(), 0u) << area.errorText();
    hall->setVisibility(1);
    struct Case {
        std::uint8_t side;
        std::uint8_t dist;
        NwObj::Pair anchor;
    };
    // Sides 1 to 4 are top, right, bottom and left, and the distance is a percentage of the side.
    // On the top, 25 percent of 201 is 50.25 and gives 50, while 50 percent is 100.5 and gives
    // 100. Side 5 is none of the four and gives the corner 0, 0.
    for (const Case& c : {Case{1, 25, {50, 0}}, Case{1, 50, {100, 0}}, Case{2, 50, {201, 50}},
                          Case{3, 100, {201, 100}}, Case{4, 10, {0, 10}}, Case{5, 0, {0, 0}}}) {
        Interface* port = interface(hall, "Port", Interface::undecided, c.side, c.dist);
        EXPECT_EQ(hall->interfaceAnchor(*port), c.anchor) << int(c.side) << " " << int(c.dist);
        // Each case creates an interface called Port in the same frame, so the previous one has to
        // go first.
        port->destroyNow();
    }
}

// A frame bound to a more distant origin keeps what the origin left out of its chain set: its
// graphics as a copy of its own and its section with the axes origin; what it owns stays.
TEST_F(NetworkInheritanceTest, AShortenedOriginChainLeavesTheSkippedOriginsSettingsVisible) {
    Network* line = classFrame("Line");
    Network* special = copy(line, NwObj::modeDerive, root, "Special");
    auto graphics = std::make_unique<NwGraphicBaseContainer>();
    graphics->appendElement(std::make_unique<NwRectGraphic>(5, 5, 20, 10, 1));
    special->setGraphics(std::move(graphics));
    NwObjRequest area("setRepresentationArea");
    ASSERT_TRUE(area.integer(250).integer(250).integer(200).integer(100).call(*special));
    ASSERT_EQ(area.error(), 0u) << area.errorText();
    struct Case {
        NwObj* source;
        bool ownsGraphicsBefore;
        bool takesCopies;
    };
    // The instance derives from Special, which derives from Line. Binding to Line skips Special
    // and its settings have to be copied; binding to Special skips nothing and they stay shared.
    // The third case skips Special too, but the instance already has graphics of its own.
    for (const Case& c :
         {Case{line, false, true}, Case{special, false, false}, Case{line, true, false}}) {
        SCOPED_TRACE(std::string(c.source->getName()) + (c.ownsGraphicsBefore ? " own" : ""));
        Network* instance = copy(special, NwObj::modeDerive, root, "Instance");
        // Null graphics set explicitly still count as the frame's own setting. The instance then
        // shows nothing, and the copy must not mistake the null for a missing value.
        if (c.ownsGraphicsBefore)
            instance->setGraphics(nullptr);
        std::unique_ptr<MemberList> rows = instance->memberTable();
        instance->copyMemberValuesFrom(c.source, *rows, false);
        if (c.ownsGraphicsBefore) {
            EXPECT_EQ(instance->graphics(), nullptr) << "an own setting stays";
        } else if (c.takesCopies) {
            ASSERT_NE(instance->graphics(), nullptr);
            // A different container with an equal rectangle shows a real copy, which does not
            // depend on the container that Special holds.
            EXPECT_NE(instance->graphics(), special->graphics()) << "a copy of its own";
            EXPECT_EQ(instance->graphics()->firstElement()->getRect(),
                      special->graphics()->firstElement()->getRect());
        } else {
            EXPECT_EQ(instance->graphics(), special->graphics()) << "still shared";
        }
        EXPECT_EQ(instance->owns(Network::ownGraphics), c.takesCopies || c.ownsGraphicsBefore);
        // Ownership is decided for each setting by itself. In the third case the graphics were
        // already owned, yet the section is still copied because the instance did not own that.
        EXPECT_EQ(instance->owns(Network::ownContentRectangle), c.source == line);
        // The visible values are the same in all three cases; what differs is whether the instance
        // holds them itself or reads them through Special.
        EXPECT_EQ(instance->contentRectangle(), special->contentRectangle());
        EXPECT_EQ(instance->axesOrigin(), special->axesOrigin());
        instance->destroyNow();
    }
}

} // namespace
