#include "KorvantBase/ObjLink.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/infoflow/NwTrigger.h"
#include "KorvantCore/objects/IntActList.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/util/PathVar.h"
#include "tests/KorvantCore/frames/FrameFixture.h"
#include "tests/support/QtTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ClassDropTest : public ObjectModelTest {
protected:
    void SetUp() override {
        ObjectModelTest::SetUp();
        lib = folder(root, "Lib");
        fresh = folder(root, "Fresh");
        plant = folder(root, "Plant");
        belt = object(lib, "Belt");
        belt->setClass(true);
    }

    // An object derived from the class, adopted by the location.
    NwObj* derive(NwObj& from, NwObj* location, bool asClass) {
        NwObj* made = from.cloneObject(asClass ? NwObj::modeDeriveClass : NwObj::modeDerive);
        location->adopt(made, false);
        return made;
    }

    // Drops with boxes shown: the answer pressed, the question asked.
    QString dropAnswering(NwObj& target, NwObj& dropped, const char* pressed, bool& done) {
        CommandLineOptions::setNoMessageBox(false);
        QString asked;
        whenBoxShows([&](QMessageBox& box) {
            asked = box.text();
            press(box, pressed);
        });
        done = target.replaceByDropped(dropped);
        CommandLineOptions::setNoMessageBox(true);
        return asked;
    }

    static std::string openControlOf(const NwObj* object) {
        const IntActList* controls = object->controls();
        const PathVar* entry = controls ? controls->entry(IntActList::openControl) : nullptr;
        return entry ? entry->getPath().value_or("<void>") : "<none>";
    }

    ScreenPresumed presumed;
    NwObjFolder* lib = nullptr;
    NwObjFolder* fresh = nullptr;
    NwObjFolder* plant = nullptr;
    TestObject* belt = nullptr;
};

TEST_F(ClassDropTest, AClassOfTheSameKindTakesOverTheInstancesThemselvesOnceConfirmed) {
    NwObj* instance = derive(*belt, plant, false);
    TestObject* newBelt = object(fresh, "NewBelt");
    newBelt->setClass(true);
    struct Case {
        const char* pressed;
        bool replaced;
    } cases[] = {{"Cancel", false}, {"OK", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pressed);
        bool done = false;
        EXPECT_EQ(dropAnswering(*belt, *newBelt, c.pressed, done),
                  "The class '.Lib.Belt' and all of its derivates will be replaced by the class "
                  "'.Fresh.NewBelt'.");
        EXPECT_EQ(done, c.replaced);
        EXPECT_EQ(plant->findChild("Belt"), instance) << "the same object either way";
        EXPECT_EQ(instance->origin(), c.replaced ? static_cast<NwObj*>(newBelt) : belt);
        EXPECT_EQ(lib->findChild("Belt") != nullptr, !c.replaced);
    }
    EXPECT_EQ(newBelt->derivativeCount(), 1);
}

TEST_F(ClassDropTest, AClassOfAnotherKindMakesTheInstancesAnewKeepingTheirChangesWhenAsked) {
    struct Case {
        const char* pressed;
        // Kept, the control links the method the instance named.
        std::string openControl;
    } cases[] = {{"Yes", "*.OpenIt"}, {"No", "<none>"}};
    method(root, "OpenIt");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pressed);
        TestObject* old = object(lib, "Old");
        old->setClass(true);
        NwObj* subClass = derive(*old, lib, true);
        subClass->setName("Sub", NwObj::storedName);
        NwObj* instance = derive(*subClass, plant, false);
        instance->setName("Station", NwObj::storedName);
        instance->setPosition(40, 30, false, true);
        instance->ensureControls().setControl(IntActList::openControl, ".OpenIt");
        auto* icon = new TestIcon("Icon");
        fresh->adopt(icon, false);
        icon->setClass(true);

        bool done = false;
        const QString asked = dropAnswering(*old, *icon, c.pressed, done);
        EXPECT_TRUE(done);
        EXPECT_EQ(asked, "The class '.Lib.Old' and all of its derivates will be replaced by the "
                         "class '.Fresh.Icon'.\n Do you want to keep the changes you made in the "
                         "instances which will be replaced?");
        EXPECT_EQ(lib->findChild("Old"), nullptr);
        NwObj* newSub = lib->findChild("Sub");
        ASSERT_NE(newSub, nullptr);
        EXPECT_TRUE(newSub->isKindOf(TestIcon::Class()));
        EXPECT_EQ(newSub->origin(), icon);
        EXPECT_TRUE(newSub->isClass());
        NwObj* station = plant->findChild("Station");
        ASSERT_NE(station, nullptr);
        EXPECT_TRUE(station->isKindOf(TestIcon::Class()));
        EXPECT_EQ(station->origin(), newSub) << "the instance follows its class's replacement";
        EXPECT_FALSE(station->isClass());
        EXPECT_EQ(station->positionX(), 40);
        EXPECT_EQ(station->positionY(), 30);
        EXPECT_EQ(openControlOf(station), c.openControl);
        newSub->destroyNow();
        icon->destroyNow();
    }
}

TEST_F(ClassDropTest, WithoutInstancesAClassOfAnotherKindIsOnlyConfirmed) {
    auto* icon = new TestIcon("Icon");
    fresh->adopt(icon, false);
    icon->setClass(true);
    bool done = false;
    EXPECT_FALSE(dropAnswering(*belt, *icon, "OK", done).contains("keep the changes"));
    EXPECT_TRUE(done);
    EXPECT_EQ(lib->findChild("Belt"), nullptr);
}

TEST_F(ClassDropTest, RefusedDropsSayWhyAndChangeNothing) {
    NwObj* sub = derive(*belt, lib, true);
    sub->setName("Sub", NwObj::storedName);
    NwObjFolder* parts = folder(fresh, "Parts");
    auto* controller = new EventCtl(0);
    fresh->adopt(controller, false);
    NwObjFolder* gearFolder = folder(folder(plant, "Parts"), "Gear");
    object(parts, "Gear");
    struct Case {
        const char* what;
        NwObj* target;
        NwObj* dropped;
        std::string message;
    } cases[] = {
        {"class onto itself", belt, belt, "An object cannot be replaced by itself."},
        {"folder onto class", belt, parts,
         "Folders cannot replace or be replaced by other classes."},
        {"class onto folder", parts, belt,
         "Folders cannot replace or be replaced by other classes."},
        {"class onto its derived class", sub, belt, "'Sub' is derived from 'Belt'."},
        {"event controller", belt, controller,
         "An event controller cannot replace or be replaced by other classes."},
        {"sub-folder meets an object of its name", fresh, plant,
         "Cannot replace the folder because of a sub-folder name conflict."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        console.output.clear();
        EXPECT_FALSE(c.target->replaceByDropped(*c.dropped));
        EXPECT_NE(console.output.find(c.message), std::string::npos) << console.output;
    }
    EXPECT_EQ(lib->findChild("Belt"), belt);
    EXPECT_EQ(sub->origin(), belt);
    EXPECT_EQ(gearFolder->location()->location(), plant);
    EXPECT_EQ(fresh->childCount(), 2);
}

TEST_F(ClassDropTest, ASubFolderConflictIsFoundAtAnyDepthAndOnlyAgainstObjects) {
    NwObjFolder* mine = folder(fresh, "Mine");
    NwObjFolder* theirs = folder(fresh, "Theirs");
    NwObjFolder* myDeep = folder(folder(mine, "A"), "B");
    NwObjFolder* theirB = folder(folder(theirs, "A"), "B");
    EXPECT_FALSE(mine->hasSubFolderConflict(*theirs)) << "folders meeting folders join";
    object(theirB, "C");
    EXPECT_FALSE(mine->hasSubFolderConflict(*theirs)) << "an object beside nothing of its name";
    folder(myDeep, "C");
    EXPECT_TRUE(mine->hasSubFolderConflict(*theirs));
    EXPECT_FALSE(theirs->hasSubFolderConflict(*mine)) << "only this folder's sub-folders count";
}

TEST_F(ClassDropTest, FoldersDroppedOnFoldersAreJoinedIntoTheTarget) {
    // Target: Lib { Belt, Shared { Kept } }; dropped: Fresh { Belt, Shared { Added },
    // New { Deep } } with a lock of its own on New.
    NwObj* instance = derive(*belt, plant, false);
    NwObjFolder* shared = folder(lib, "Shared");
    object(shared, "Kept");
    TestObject* newBelt = object(fresh, "Belt");
    newBelt->setClass(true);
    object(folder(fresh, "Shared"), "Added");
    NwObjFolder* added = folder(fresh, "New");
    added->setLockText(std::string());
    object(added, "Deep");

    bool done = false;
    EXPECT_EQ(dropAnswering(*lib, *fresh, "OK", done), "The two folders will be joined.");
    EXPECT_TRUE(done);
    EXPECT_EQ(root->findChild("Fresh"), nullptr) << "the emptied dropped folder goes";
    EXPECT_EQ(root->findChild("Lib"), lib);
    EXPECT_EQ(lib->findChild("Belt"), newBelt) << "in the old class's place";
    EXPECT_EQ(instance->origin(), newBelt);
    EXPECT_EQ(lib->findChild("Shared"), shared);
    EXPECT_NE(shared->findChild("Kept"), nullptr);
    EXPECT_NE(shared->findChild("Added"), nullptr);
    auto* made = static_cast<NwObjFolder*>(lib->findChild("New"));
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made, added) << "made like the dropped one";
    EXPECT_EQ(made->lockText(), std::optional<std::string>(""));
    EXPECT_NE(made->findChild("Deep"), nullptr);
}

TEST_F(ClassDropTest, AFolderDroppedOnAFolderInsideItIsRefusedAndBothStay) {
    // Deleted after the join, the dropped folder would take the target and all it joined along.
    NwObjFolder* parts = folder(fresh, "Parts");
    TestObject* gear = object(parts, "Gear");
    TestObject* motor = object(fresh, "Motor");
    bool done = true;
    EXPECT_EQ(dropAnswering(*parts, *fresh, "OK", done), "Cannot insert Frame recursively.");
    EXPECT_FALSE(done);
    ASSERT_EQ(root->findChild("Fresh"), fresh);
    EXPECT_EQ(fresh->findChild("Parts"), parts);
    EXPECT_EQ(fresh->findChild("Motor"), motor);
    EXPECT_EQ(parts->findChild("Gear"), gear);
}

TEST_F(ClassDropTest, FoldersWhoseNamesakesDeriveFromEachOtherAreNotJoined) {
    // Taking over from its own origin, a class would derive from itself.
    NwObj* heir = derive(*belt, fresh, true);
    heir->setName("Belt", NwObj::storedName);
    NwObj* instance = derive(*belt, plant, false);
    for (const bool heirDropped : {true, false}) {
        SCOPED_TRACE(heirDropped ? "the heir's folder dropped" : "the origin's folder dropped");
        console.output.clear();
        NwObjFolder& target = heirDropped ? *lib : *fresh;
        NwObjFolder& dropped = heirDropped ? *fresh : *lib;
        EXPECT_FALSE(target.replaceByDropped(dropped));
        EXPECT_NE(console.output.find("'.Fresh.Belt' is derived from '.Lib.Belt'."),
                  std::string::npos)
            << console.output;
    }
    EXPECT_EQ(lib->findChild("Belt"), belt);
    EXPECT_EQ(fresh->findChild("Belt"), heir);
    EXPECT_EQ(heir->origin(), belt);
    EXPECT_EQ(instance->origin(), belt);
}

TEST_F(ClassDropTest, AnInstanceMadeAnewDuringAJoinJoinsTheTargetToo) {
    // Fresh { Inst of Lib.Belt, Belt of another kind, derived over two steps }: taking over
    // from Lib.Belt, the new Belt makes Inst anew and the old Belt goes with the old Inst.
    derive(*belt, fresh, false)->setName("Inst", NwObj::storedName);
    auto* trigger = new NwTrigger(nullptr, NwObj::modeNewClass);
    lib->adopt(trigger, false);
    trigger->setName("Trigger", NwObj::storedName);
    NwObj* derivedTrigger = derive(*trigger, lib, true);
    derivedTrigger->setName("Derived", NwObj::storedName);
    NwObj* newBelt = derive(*derivedTrigger, fresh, true);
    newBelt->setName("Belt", NwObj::storedName);
    bool done = false;
    dropAnswering(*lib, *fresh, "OK", done);
    EXPECT_TRUE(done);
    EXPECT_EQ(root->findChild("Fresh"), nullptr);
    EXPECT_EQ(lib->findChild("Belt"), newBelt);
    NwObj* inst = lib->findChild("Inst");
    ASSERT_NE(inst, nullptr);
    EXPECT_EQ(inst->origin(), newBelt);
    EXPECT_TRUE(inst->isKindOf(NwTrigger::Class()));
}

// The member replace, called from a method: a class takes the place of another class, or of
// an instance, which is made anew from it.
TEST_F(ClassDropTest, TheReplaceMemberPutsTheClassInTheTargetsPlace) {
    NwObj* instance = derive(*belt, plant, false);
    TestObject* newBelt = object(fresh, "NewBelt");
    newBelt->setClass(true);
    Answer answer = evaluate("-> any\nreturn .Fresh.NewBelt.replace(.Lib.Belt)");
    EXPECT_EQ(answer.error, "");
    EXPECT_EQ(answer.text, "true");
    EXPECT_EQ(lib->findChild("Belt"), nullptr) << "the class replaced goes";
    EXPECT_EQ(plant->findChild("Belt"), instance);
    EXPECT_EQ(instance->origin(), newBelt);
}

TEST_F(ClassDropTest, TheReplaceMemberMakesAnInstanceAnewFromTheClass) {
    TestObject* roller = object(lib, "Roller");
    roller->setClass(true);
    NwObj* old = derive(*roller, plant, false);
    old->setName("Station", NwObj::storedName);
    old->setPosition(40, 30, false, true);
    ObjLink* link = old->getObjLink();
    Answer answer = evaluate("-> any\nreturn .Lib.Belt.ersetzen(.Plant.Station)");
    EXPECT_EQ(answer.error, "");
    EXPECT_EQ(answer.text, "true");
    ASSERT_EQ(plant->childCount(), 1) << "the old instance went";
    NwObj* made = plant->findChild("Station");
    ASSERT_NE(made, nullptr) << "under the old one's name";
    EXPECT_NE(made, old);
    EXPECT_EQ(link->getOLObject(), made) << "links to the old instance lead to the new one";
    link->forgetIt();
    EXPECT_EQ(made->origin(), belt);
    EXPECT_FALSE(made->isClass());
    EXPECT_EQ(made->positionX(), 40);
    EXPECT_EQ(made->positionY(), 30);
    EXPECT_EQ(roller->derivativeCount(), 0);
}

TEST_F(ClassDropTest, TheReplaceMemberRefusesWhatCannotTakeTheTargetsPlace) {
    NwObj* instance = derive(*belt, plant, false);
    instance->setName("Station", NwObj::storedName);
    NwObj* held = derive(*belt, lib, false);
    held->setName("Held", NwObj::storedName);
    struct Case {
        const char* call;
        const char* message;
    } cases[] = {
        {".Plant.Station.replace(.Lib.Belt)",
         "The object '.Plant.Station' is not a class and therefore cannot replace other "
         "objects."},
        {".Lib.Belt.replace(.Lib.Belt)", "An object cannot be replaced by itself."},
        {".Fresh.replace(.Lib.Belt)", "Folders cannot replace or be replaced by other classes."},
        {".Lib.replace(.Lib.Held)", "Cannot insert Frame recursively."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        Answer answer = evaluate(std::string("-> any\nreturn ") + c.call);
        EXPECT_NE(answer.error.find(c.message), std::string::npos) << answer.error;
    }
    EXPECT_EQ(lib->findChild("Belt"), belt);
    EXPECT_EQ(plant->findChild("Station"), instance);
    EXPECT_EQ(instance->origin(), belt);
    EXPECT_EQ(lib->findChild("Held"), held);
}

TEST_F(ClassDropTest, TheReplaceMemberRefusesToJoinAFolderIntoOneInsideIt) {
    // Deleted after the join, the folder would take the target and all it joined along.
    NwObjFolder* parts = folder(fresh, "Parts");
    TestObject* gear = object(parts, "Gear");
    TestObject* motor = object(fresh, "Motor");
    Answer answer = evaluate("-> any\nreturn .Fresh.replace(.Fresh.Parts)");
    EXPECT_NE(answer.error.find("Cannot insert Frame recursively."), std::string::npos)
        << answer.error;
    ASSERT_EQ(root->findChild("Fresh"), fresh);
    EXPECT_EQ(fresh->findChild("Parts"), parts);
    EXPECT_EQ(fresh->findChild("Motor"), motor);
    EXPECT_EQ(parts->findChild("Gear"), gear);
}

class NodeClassDropTest : public FrameTest {};

TEST_F(NodeClassDropTest, NodesMadeAnewFromAnotherKindKeepTheirConnectors) {
    NwObjFolder* lib = folder(root, "Lib");
    auto* stationClass = new TestNode("Station");
    lib->adopt(stationClass, false);
    // A node of another kind than the test's own.
    auto* otherClass = new NwTrigger(nullptr, NwObj::modeNewClass);
    lib->adopt(otherClass, false);
    Network* plant = frame(root, "Plant");
    TestNode* source = node(plant, "Source");
    NwObj* station = stationClass->cloneObject(NwObj::modeDerive);
    ASSERT_TRUE(plant->insertChild(station, false));
    const std::string name = station->getName();
    NwArc* arc = connect(plant, source, static_cast<BaseNode*>(station), "Arc");

    CommandLineOptions::setNoMessageBox(false);
    ScreenPresumed presumed;
    whenBoxShows([](QMessageBox& box) { press(box, "No"); });
    ASSERT_TRUE(stationClass->replaceByDropped(*otherClass));
    CommandLineOptions::setNoMessageBox(true);

    NwObj* made = plant->findChild(name.c_str());
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->isKindOf(NwTrigger::Class()));
    EXPECT_EQ(made->origin(), otherClass);
    EXPECT_EQ(arc->succNode(), made) << "the connector ends at the new node";
    EXPECT_EQ(static_cast<BaseNode*>(made)->predecessors().count(), 1);
    EXPECT_EQ(source->successors().count(), 1);
}

TEST_F(NodeClassDropTest, AFrameHoldingAnInstanceOfTheClassDoesNotReplaceIt) {
    // Made anew from the frame, the instance would make the frame hold instances of itself.
    NwObjFolder* lib = folder(root, "Lib");
    auto* stationClass = new TestNode("Station");
    lib->adopt(stationClass, false);
    Network* cell = frame(lib, "Cell");
    NwObj* inner = stationClass->cloneObject(NwObj::modeDerive);
    ASSERT_TRUE(cell->insertChild(inner, false));
    EXPECT_FALSE(stationClass->replaceByDropped(*cell));
    EXPECT_NE(console.output.find("The frame '.Lib.Cell' contains an instance of the class "
                                  "'.Lib.Station' or of a derived class."),
              std::string::npos)
        << console.output;
    EXPECT_EQ(lib->findChild("Station"), stationClass);
    EXPECT_EQ(inner->origin(), stationClass);
    EXPECT_EQ(inner->location(), cell);
}

TEST_F(NodeClassDropTest, TheReplaceMemberOfAFrameHoldingAnInstanceOfTheClassRefuses) {
    NwObjFolder* lib = folder(root, "Lib");
    auto* stationClass = new TestNode("Station");
    lib->adopt(stationClass, false);
    Network* cell = frame(lib, "Cell");
    NwObj* inner = stationClass->cloneObject(NwObj::modeDerive);
    ASSERT_TRUE(cell->insertChild(inner, false));
    Answer answer = evaluate("-> any\nreturn .Lib.Cell.replace(.Lib.Station)");
    EXPECT_NE(answer.error.find("The frame '.Lib.Cell' contains an instance of the class "
                                "'.Lib.Station' or of a derived class."),
              std::string::npos)
        << answer.error;
    EXPECT_EQ(lib->findChild("Station"), stationClass);
    EXPECT_EQ(inner->origin(), stationClass);
    EXPECT_EQ(inner->location(), cell);
}

} // namespace
