/*
 * Puts objects into frames by the insert call, by a click command and by a drop on an icon, and
 * reads back what the frame took in. The fixtures extend NetworkEditingTest, run its SetUp first
 * and then build a small tree of folders, frames and stations on the root it provides. Tables of
 * cases run over that one tree, so what one case inserts is still there for the next unless the
 * test clears it. Results are read from the vector insertObjects returns, from child counts,
 * origins, served stations and positions. The library tests also count the message boxes, which
 * InsertionQuestions answers.
 */
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/graphics/AniObject.h"
#include "KorvantCore/objects/LibraryInfo.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantCore/startup/Preferences.h"
#include "KorvantCore/transport/NwWorkplace.h"
#include "KorvantCore/units/Piece.h"
#include "tests/KorvantCore/frames/NetworkEditingFixture.h"
#include "tests/support/QtTestSupport.h"

#include <memory>
#include <string_view>
#include <vector>

namespace {

using Pair = NwObj::Pair;

// Every question while it lives is answered with the button, boxes being on meanwhile.
struct InsertionQuestions {
    // One answer is given for the whole life of the object, so a test makes a new one per case;
    // asked() then starts at zero again.
    explicit InsertionQuestions(QMessageBox::StandardButton answer) : boxes({answer}) {}
    // A destructor body runs before the members go, so the boxes are switched off while the
    // answering object still exists.
    ~InsertionQuestions() { CommandLineOptions::setNoMessageBox(true); }
    // The count is cast to int because the tables hold the expected number of questions as int.
    int asked() const { return int(boxes.texts.size()); }

    // Members are initialised in the order they are declared, so this one must stay above boxes:
    // the comma expression first turns message boxes on and then yields true, and only then is the
    // answering object built.
    bool boxesOn = (CommandLineOptions::setNoMessageBox(false), true);
    BoxAnswers boxes;
};

// A library folder "Lib" holding the frame "Cell", whose window is open, and a second library
// "Parts" holding the class "Fixture".
class NetworkLibraryInsertionTest : public NetworkEditingTest {
protected:
    // A failed ASSERT here ends SetUp, and googletest then skips the test body, so the tests may
    // use the pointers without checking them.
    void SetUp() override {
        NetworkEditingTest::SetUp();
        library = folder(root, "Lib");
        // Only the folder gets a LibraryInfo. The frame below it gets none here, yet the tests
        // expect the library rule to hold for it too.
        library->setLibraryInfo(std::make_unique<LibraryInfo>());
        cell = frame(library, "Cell");
        // The click test sends its command to this window's view, which exists only once the
        // dialog is open.
        ASSERT_TRUE(cell->openDialog(false));
        NwObjFolder* parts = folder(root, "Parts");
        parts->setLibraryInfo(std::make_unique<LibraryInfo>());
        Network* holder = frame(parts, "Holder");
        fixture = node(holder, "Fixture");
    }
    // The child count equals the number of copies only while the frame held nothing before the
    // insertion, which is why the loop below empties it first.
    std::int32_t copiesIn(const Network& frame) const { return frame.childCount(); }

    // These three are plain pointers into the object tree below root; the fixture does not delete
    // them.
    NwObjFolder* library = nullptr;
    Network* cell = nullptr;
    TestNode* fixture = nullptr;
};

// Three objects are offered together: two from outside every library and the fixture from "Parts".
// One question must cover both outsiders, so the expected count is 1 and not 2.
TEST_F(NetworkLibraryInsertionTest, APlaceInALibraryAsksOnceForObjectsFromOutsideEveryLibrary) {
    struct Case {
        const char* what;
        bool interactive;
        QMessageBox::StandardButton answer;
        int questions;
        std::int32_t inserted;
    };
    // On No only the fixture goes in, giving 1. On Yes first, fixture and second go in, giving 3.
    // The last row keeps No ready as the answer, so a question asked by mistake would show in both
    // numbers.
    const Case cases[] = {
        {"No skips every object from outside", true, QMessageBox::No, 1, 1},
        {"Yes copies them all", true, QMessageBox::Yes, 1, 3},
        {"a method's paste asks nothing", false, QMessageBox::No, 0, 3},
    };
    for (const Case& c : cases) {
        // Index 0 is taken again and again because the children move up as one goes; the loop ends
        // only because destroyNow takes the child out of the frame at once.
        while (cell->childCount() > 0)
            cell->childAt(0)->destroyNow();
        InsertionQuestions questions(c.answer);
        // The result is a pointer that can be null, so the ASSERT on it has to come before its
        // size is read.
        const std::vector<NwObj*>* inserted =
            cell->insertObjects({first, fixture, second}, c.interactive, false);
        EXPECT_EQ(questions.asked(), c.questions) << c.what;
        ASSERT_NE(inserted, nullptr) << c.what;
        EXPECT_EQ(std::int32_t(inserted->size()), c.inserted) << c.what;
        EXPECT_EQ(copiesIn(*cell), c.inserted) << c.what;
    }
}

// A return of true means the insertion is refused. The rule is asked directly, without inserting,
// so the cases leave the tree as it was and need no clearing.
TEST_F(NetworkLibraryInsertionTest, TheLibraryRuleAsksOnlyForALibraryTakingAnOutsideObject) {
    struct Case {
        const char* what;
        NwObj* location;
        NwObj* object;
        QMessageBox::StandardButton answer;
        int questions;
        bool refused;
    };
    // The first two rows hold No ready but expect no question and no refusal: the plant lies in no
    // library, and the fixture comes out of one. The last two differ only in the answer, which
    // alone turns the refusal.
    const Case cases[] = {
        {"outside every library", plant, first, QMessageBox::No, 0, false},
        {"from another library", cell, fixture, QMessageBox::No, 0, false},
        {"the library folder itself, No", library, first, QMessageBox::No, 1, true},
        {"a frame in the library, No", cell, first, QMessageBox::No, 1, true},
        {"a frame in the library, Yes", cell, first, QMessageBox::Yes, 1, false},
    };
    for (const Case& c : cases) {
        InsertionQuestions questions(c.answer);
        EXPECT_EQ(Network::checkLibraryInsertion(*c.location, *c.object), c.refused) << c.what;
        EXPECT_EQ(questions.asked(), c.questions) << c.what;
    }
}

// The class lies at the root, outside "Lib", and is carried by the command itself in the field
// created. This checks the click's way into the frame, beside the insertObjects call tested above.
TEST_F(NetworkLibraryInsertionTest, AClassFromOutsideClickedIntoALibraryFrameGoesInOnlyOnYes) {
    TestNode* type = new TestNode("Type");
    type->setClass(true);
    ASSERT_TRUE(root->adopt(type, false));
    // No comes first on purpose: it leaves the frame empty, so the single child expected after Yes
    // can only come from the second pass.
    for (QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
        InsertionQuestions questions(answer);
        ObjCommand record;
        record.kind = ObjCommand::input;
        // The command names the view it came from, here the one opened in SetUp.
        record.window = cell->windowRecord()->view;
        record.message = WindowMessage::leftButtonUp;
        record.x = 200;
        record.y = 150;
        record.created = type;
        cell->executeCommand(record);
        EXPECT_EQ(questions.asked(), 1) << answer;
        EXPECT_EQ(cell->childCount(), answer == QMessageBox::Yes ? 1 : 0) << answer;
    }
}

// The frame "Cell" in the plant shows its station "Lathe" on its icon's animation point.
class InsertInstanceTest : public NetworkEditingTest {
protected:
    // The station must exist before the icon, because the animation point is linked to it. The
    // frame stands at (400, 300) and the point at (10, 10) in its picture, so the tests aim at
    // about (410, 310) in the plant.
    void SetUp() override {
        NetworkEditingTest::SetUp();
        cell = frame(plant, "Cell");
        cell->setPosition(400, 300, false, true);
        lathe = new Place(nullptr, NwObj::modeDerive);
        lathe->setName("Lathe", 1);
        ASSERT_TRUE(cell->insertChild(lathe, false));
        IconTable::Icon icon;
        icon.name.assign("Pointed");
        AniObject point({{10, 10}});
        point.setLink(lathe, 0);
        icon.structures = {point};
        cell->addIcon(icon);
        // A new icon is appended, so its index is the count less one; without choosing it the
        // frame would go on showing its former icon, which has no such point.
        ASSERT_TRUE(cell->setIcon(cell->icons().count() - 1));
        part = new Piece(nullptr, NwObj::modeDerive);
        part->setClass(true);
        ASSERT_TRUE(root->adopt(part, false));
    }
    // A carrier of another type, or none, gives -1, so a station without a usable carrier fails
    // the comparison instead of passing as empty.
    std::int32_t unitsOnLathe() const {
        const auto* carrier = dynamic_cast<const MatCarrier*>(lathe->getCarrier());
        return carrier ? std::int32_t(carrier->unitCount()) : -1;
    }

    Network* cell = nullptr;
    Place* lathe = nullptr;
    Piece* part = nullptr;
};

TEST_F(InsertInstanceTest, AUnitClassOnAFramesIconGoesToTheObjectItsPointShows) {
    ASSERT_EQ(unitsOnLathe(), 0);
    struct Case {
        const char* what;
        NwObj* objectClass;
        Pair point;
        bool made;
    };
    // The hit is one unit off the exact point and still counts, while (470, 370) is 60 off in both
    // directions and does not. The last row aims at the point itself, so its refusal does not come
    // from the aim.
    const Case cases[] = {
        {"beside every point", part, {470, 370}, false},
        {"on the point", part, {410, 311}, true},
        {"a class the station refuses", first, {410, 310}, false},
    };
    // Units stay on the station from case to case, so the expectation runs on: 0 after the first,
    // 1 after the second and still 1 after the refused one.
    std::int32_t expected = 0;
    for (const Case& c : cases) {
        NwObj* made = cell->insertInstanceAt(*c.objectClass, c.point);
        EXPECT_EQ(made != nullptr, c.made) << c.what;
        if (made) {
            ++expected;
            // The station receives a new unit derived from the class, while the class itself stays
            // at the root.
            EXPECT_EQ(made->origin(), part) << c.what;
        }
        EXPECT_EQ(unitsOnLathe(), expected) << c.what;
    }
}

// The drop is made in the plant's window at the place of the picture's point. The one child
// expected in the frame is the lathe from SetUp, so the unit went to the station and not into the
// frame.
TEST_F(InsertInstanceTest, AUnitClassDroppedOnTheFrameInItsParentsWindowReachesTheStation) {
    plant->dropObjects(dragOf({part}), 410, 310, DropEffect::copy);
    EXPECT_EQ(unitsOnLathe(), 1);
    EXPECT_EQ(cell->childCount(), 1) << "the frame itself took nothing in";
}

// The frame "Cell" in the plant holds the station "Lathe", the workplace "Inner" serving it, the
// workplace "Outer" serving the plant's station "Mill", and the frame "Sub" whose workplace
// "Deep" serves the lathe. The plant also holds the workplace "Beside" serving the mill.
class CopiedWorkplaceTest : public NetworkEditingTest {
protected:
    // Stations are built before the workplaces that name them, since the helper checks the binding
    // at once. A path is read from the frame the workplace lies in, and "~" goes one level up:
    // "~.Mill" in "Cell" reaches the plant's mill, "~.Lathe" in "Sub" reaches the cell's lathe.
    void SetUp() override {
        NetworkEditingTest::SetUp();
        mill = station(plant, "Mill");
        beside = workplace(plant, "Beside", "Mill");
        cell = frame(plant, "Cell");
        lathe = station(cell, "Lathe");
        workplace(cell, "Inner", "Lathe");
        workplace(cell, "Outer", "~.Mill");
        workplace(frame(cell, "Sub"), "Deep", "~.Lathe");
        target = frame(root, "Target");
    }
    // The helpers that return a value use EXPECT, because googletest's ASSERT macros need a
    // function returning void.
    static Place* station(Network* where, const char* name) {
        auto* made = new Place(nullptr, NwObj::modeDerive);
        made->setName(name, 1);
        made->toggleImporterSwitch(Node::importerActive);
        EXPECT_TRUE(where->insertChild(made, false)) << name;
        return made;
    }
    // The workplace is inserted before its path is assigned, as a relative path has a meaning only
    // once the workplace has a parent. A result of 0 means the path was taken.
    static NwWorkplace* workplace(Network* where, const char* name, const char* stationPath) {
        auto* made = new NwWorkplace(nullptr, NwObj::modeDerive);
        made->setName(name, 1);
        EXPECT_TRUE(where->insertChild(made, false)) << name;
        PathVar path;
        path.assignText(stationPath);
        EXPECT_EQ(made->assignToStation(path), 0u) << name;
        EXPECT_NE(made->station(), nullptr) << name;
        return made;
    }
    // Compares the text, not the pointers, and gives the first child of that name or null. It
    // looks at direct children only, so "Deep" has to be sought in "Sub".
    static NwObj* named(const Network& frame, const char* name) {
        for (std::int32_t i = 0; i < frame.childCount(); ++i)
            if (std::string_view(frame.childAt(i)->getName()) == name)
                return frame.childAt(i);
        return nullptr;
    }
    // dynamic_cast passes null through, so a missing child and a child of another type both come
    // back as null.
    static NwWorkplace* workplaceIn(const Network& frame, const char* name) {
        return dynamic_cast<NwWorkplace*>(named(frame, name));
    }

    Place* mill = nullptr;
    NwWorkplace* beside = nullptr;
    Network* cell = nullptr;
    Place* lathe = nullptr;
    Network* target = nullptr;
};

// The copy lands in "Target", which has no "Mill" of its own, so the old text "~.Mill" read from
// there would not lead back to the plant's station. The test demands that station nevertheless,
// before and after the path is resolved again.
TEST_F(CopiedWorkplaceTest, WorkplacesOfACopiedFrameServeTheCopiedStationsAndKeepTheOthers) {
    const std::vector<NwObj*>* inserted = target->insertObjects({cell}, false, false);
    ASSERT_NE(inserted, nullptr);
    ASSERT_EQ(inserted->size(), 1u);
    auto* copy = dynamic_cast<Network*>(inserted->front());
    ASSERT_NE(copy, nullptr);
    Node* copiedLathe = dynamic_cast<Node*>(named(*copy, "Lathe"));
    auto* sub = dynamic_cast<Network*>(named(*copy, "Sub"));
    ASSERT_NE(copiedLathe, nullptr);
    ASSERT_NE(sub, nullptr);
    struct Case {
        const char* what;
        NwWorkplace* workplace;
        Node* station;
    };
    const Case cases[] = {
        {"a station copied along", workplaceIn(*copy, "Inner"), copiedLathe},
        {"a station outside the copy", workplaceIn(*copy, "Outer"), mill},
        {"inside a frame inside the copy", workplaceIn(*sub, "Deep"), copiedLathe},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.workplace, nullptr) << c.what;
        EXPECT_EQ(c.workplace->station(), c.station) << c.what;
        // The binding outlasts the next resolution, as at a reset.
        c.workplace->resolveStation();
        EXPECT_EQ(c.workplace->station(), c.station) << c.what;
    }
    // Copying must not rebind the workplace it started from.
    EXPECT_EQ(workplaceIn(*cell, "Inner")->station(), lathe) << "the original keeps its station";
}

// The same workplace is copied twice, first alone and then with its station, so the result depends
// only on what else is in the list. The workplace stands before its station there, so it must not
// matter which of the two is copied first.
TEST_F(CopiedWorkplaceTest, ACopiedWorkplaceServesItsStationsCopyOnlyWhenItWasCopiedAlong) {
    struct Case {
        const char* what;
        std::vector<NwObj*> originals;
        bool stationCopied;
    };
    const Case cases[] = {
        {"the workplace alone", {beside}, false},
        {"with its station", {beside, mill}, true},
    };
    for (const Case& c : cases) {
        // Copies left by the former case would carry the same names, and named() returns the first
        // match, so the target is emptied.
        while (target->childCount() > 0)
            target->childAt(0)->destroyNow();
        ASSERT_NE(target->insertObjects(c.originals, false, false), nullptr) << c.what;
        NwWorkplace* copied = workplaceIn(*target, "Beside");
        ASSERT_NE(copied, nullptr) << c.what;
        // The copied station exists only after the insertion, so the expected object is looked up
        // inside the loop and cannot stand in the table.
        Node* expected = c.stationCopied ? dynamic_cast<Node*>(named(*target, "Mill")) : mill;
        ASSERT_NE(expected, nullptr) << c.what;
        EXPECT_EQ(copied->station(), expected) << c.what;
        copied->resolveStation();
        EXPECT_EQ(copied->station(), expected) << c.what;
    }
}

// A copy moved in 2D as it goes in keeps its place in space in step with its new position: by
// the offset, or by the grid step beside an original it would cover.
TEST_F(NetworkEditingTest, ACopyMovedAsItGoesInTakesTheCoordinatesOfItsNewPosition) {
    // The grid step is read from the preferences, so the expected move follows their values.
    const PredestSettings& grid = Preferences::record();
    struct Case {
        const char* what;
        bool interactive;
        Pair offset;
        Pair moved;
    };
    // An offset of (40, 20) is taken as it stands. With (0, 0) the copy would lie exactly on its
    // original, and the interactive insertion moves it by one grid step each way.
    const Case cases[] = {
        {"by the offset", false, {40, 20}, {40, 20}},
        {"by the grid step beside its original", true, {0, 0}, {grid.gridX, grid.gridY}},
    };
    const double scale = plant->scaleFactor();
    for (const Case& c : cases) {
        const std::vector<NwObj*>* inserted =
            plant->insertObjects({first}, c.interactive, true, c.offset);
        ASSERT_NE(inserted, nullptr) << c.what;
        ASSERT_EQ(inserted->size(), 1u) << c.what;
        const NwObj* copy = inserted->front();
        EXPECT_EQ(copy->positionX(), first->positionX() + c.moved.first) << c.what;
        EXPECT_EQ(copy->positionY(), first->positionY() + c.moved.second) << c.what;
        // The scale turns the 2D distance into one in space, here 40 * scale to the right.
        EXPECT_DOUBLE_EQ(copy->coordinateX(), first->coordinateX() + c.moved.first * scale)
            << c.what;
        // The sign changes because 2D positions grow downwards while this coordinate grows
        // upwards: 20 further down means 20 * scale less.
        EXPECT_DOUBLE_EQ(copy->coordinateY(), first->coordinateY() - c.moved.second * scale)
            << c.what;
        EXPECT_TRUE(copy->hasFlag(NwObj::flagOwnPosition)) << c.what;
    }
}

// A frame "Base" holds "Press", derived from the class "Machine"; "Line" derives from "Base"
// and holds Press's counterpart.
class CopiedInheritanceTest : public NetworkEditingTest {
protected:
    // Builds the chain counterpart, press, machine, where each derives from the next. Press is no
    // class and lies in "Base"; machine is one.
    void SetUp() override {
        NetworkEditingTest::SetUp();
        machine = new TestNode("Machine");
        machine->setClass(true);
        ASSERT_TRUE(root->adopt(machine, false));
        base = frame(root, "Base");
        press = new TestNode(machine, NwObj::modeDerive);
        press->setName("Press", 4);
        ASSERT_TRUE(base->insertChild(press, false));
        // The expected origins rest on this: were press a class, it would be the nearest fitting
        // origin for every target, and the cases could not tell the rules apart.
        ASSERT_FALSE(press->isClass());
        line = copy(base, NwObj::modeDerive, root, "Line");
        counterpart = derivedIn(line, press);
        ASSERT_NE(counterpart, nullptr);
    }

    TestNode* machine = nullptr;
    Network* base = nullptr;
    TestNode* press = nullptr;
    Network* line = nullptr;
    NwObj* counterpart = nullptr;
};

TEST_F(CopiedInheritanceTest, ACopyDerivesFromTheNearestOriginThatIsAClassOrLiesInTheTarget) {
    struct Case {
        const char* what;
        Network* target;
        NwObj* origin;
    };
    // Going up from counterpart, press is tried first. It is no class and lies in neither the
    // plant nor "Line", so there the search goes on to machine; in "Base" it lies in the target
    // and is taken.
    const Case cases[] = {
        {"an unrelated frame", plant, machine},
        {"the frame its origin lies in", base, press},
        {"the derived frame it was copied from", line, machine},
    };
    for (const Case& c : cases) {
        const std::vector<NwObj*>* inserted = c.target->insertObjects({counterpart}, false, false);
        ASSERT_NE(inserted, nullptr) << c.what;
        ASSERT_EQ(inserted->size(), 1u) << c.what;
        NwObj* copy = inserted->front();
        EXPECT_EQ(copy->origin(), c.origin) << c.what;
        // The link is checked from the other end as well: an origin lists its derivatives, and
        // press must not list a copy that derives from machine. The case that expects press is
        // left out, as the copy belongs there.
        if (c.origin != press)
            for (std::int32_t i = 0; i < press->derivativeCount(); ++i)
                EXPECT_NE(press->derivativeAt(i), copy) << c.what;
    }
    EXPECT_EQ(counterpart->origin(), press) << "the original keeps its origin";
}

// The windows of frames derived from the target show what it gained.
TEST_F(NetworkEditingTest, InsertedCopiesRedrawTheWindowsOfTheFramesDerivedFromTheTarget) {
    // Two generations are made, so the redraw has to reach a frame derived from a derived one.
    Network* derived = copy(plant, NwObj::modeDerive, root, "Line");
    Network* deeper = copy(derived, NwObj::modeDerive, root, "Cell");
    std::vector<RecordingView*> derivedViews;
    for (Network* frame : {derived, deeper}) {
        ASSERT_TRUE(frame->openDialog(false));
        // Opening a window appends its view, so the last one belongs to the frame just opened.
        derivedViews.push_back(windows.views.back().get());
    }
    // If both frames shared one view, a single redraw would satisfy both checks.
    ASSERT_NE(derivedViews[0], derivedViews[1]);
    // Opening the windows may already have invalidated them, so the counts are noted first and
    // only a rise after the insertion counts.
    std::vector<int> before;
    for (const RecordingView* shown : derivedViews)
        before.push_back(shown->invalidations);
    ASSERT_NE(plant->insertObjects({first}, false, false, {40, 0}), nullptr);
    for (std::size_t i = 0; i < derivedViews.size(); ++i)
        EXPECT_GT(derivedViews[i]->invalidations, before[i]) << i;
}

} // namespace
