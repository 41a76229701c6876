// Objects dropped on the model tree through the facade: classes replaced with Alt, moved within
// their folder without keys, moved, copied or derived into a folder with Shift and Ctrl, put on
// a toolbar; a model's object made a class; and the drops it does not take.
#include "KorvantBase/ObjLink.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/objects/IntActList.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/startup/NwToolbar.h"
#include "KorvantCore/util/LockText.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"
#include "tests/support/QtTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

// Each test starts with a folder Lib under root holding the classes First, Second and Third in
// that order, and the checks on Lib's listing count on it. A test calls DropOnTreeView with a
// target, a list of dragged objects and key flags, then reads the result from the folders, origins
// and locations rather than from the answer alone, since true is also returned for drops that
// change nothing.
class TreeDropTest : public ObjectModelTest {
protected:
    void SetUp() override {
        // The base set-up has to come first, as the folder and classes below are built under root.
        ObjectModelTest::SetUp();
        lib = folder(root, "Lib");
        first = classIn(lib, "First");
        second = classIn(lib, "Second");
        third = classIn(lib, "Third");
    }

    // The class flag is what separates these objects from a model's objects: a drop treats the two
    // differently, so a test that needs a class must not use object() alone.
    TestObject* classIn(NwObj* location, const char* name) {
        TestObject* made = object(location, name);
        made->setClass(true);
        return made;
    }

    // Names are listed by child index, so comparing the result checks both what the folder holds
    // and its order. An empty folder gives an empty list.
    static Names namesIn(const NwObjFolder& folder) {
        Names names;
        for (std::int32_t i = 0; i < folder.childCount(); ++i)
            names.emplace_back(folder.childAt(i)->getName());
        return names;
    }

    // Bound while the fixture is constructed, which is before SetUp runs, so Vantrix() must
    // already return an instance at that point.
    VantrixAPI& api = *VantrixAPI::Vantrix();
    NwObjFolder* lib = nullptr;
    TestObject* first = nullptr;
    TestObject* second = nullptr;
    TestObject* third = nullptr;
};

TEST_F(TreeDropTest, WithAltTheDroppedClassReplacesTheTargetOnceTheUserAgrees) {
    NwObjFolder* plant = folder(root, "Plant");
    // An object derived from First gives the replacement something to redirect: its origin starts
    // as First and must be Third afterwards.
    NwObj* instance = first->cloneObject(NwObj::modeDerive);
    plant->adopt(instance, false);
    CommandLineOptions::setNoMessageBox(false);
    ScreenPresumed presumed;
    QString asked;
    // The handler is set before the drop because the question is asked and answered inside the
    // DropOnTreeView call. It fills asked by reference, and the text is checked once the call has
    // returned.
    whenBoxShows([&](QMessageBox& box) {
        asked = box.text();
        press(box, "OK");
    });
    EXPECT_TRUE(api.DropOnTreeView(first, {third}, VantrixAPI::treeDropAlt));
    EXPECT_TRUE(asked.startsWith("The class '.Lib.First' and all of its derivates"));
    // Third keeps its own place and does not take First's: First, Second, Third becomes Second,
    // Third.
    EXPECT_EQ(namesIn(*lib), (Names{"Second", "Third"}));
    EXPECT_EQ(instance->origin(), third);
    EXPECT_TRUE(third->hasFlag(NwObj::flagSelected));
}

TEST_F(TreeDropTest, WithoutKeysAClassMovesToTheTargetsPlaceInItsOwnFolder) {
    EXPECT_TRUE(api.DropOnTreeView(first, {third}, 0));
    // Third takes index 0, where the target First was, and First and Second each shift down by
    // one.
    EXPECT_EQ(namesIn(*lib), (Names{"Third", "First", "Second"}));
    EXPECT_TRUE(third->hasFlag(NwObj::flagSelected));
    NwObjFolder* elsewhere = folder(root, "Elsewhere");
    TestObject* stranger = classIn(elsewhere, "Stranger");
    // Without keys a class is only reordered among its siblings. A target in another folder leaves
    // both folders unchanged, yet the answer is still true.
    EXPECT_TRUE(api.DropOnTreeView(stranger, {second}, 0));
    EXPECT_EQ(namesIn(*lib), (Names{"Third", "First", "Second"})) << "another folder's order";
    EXPECT_EQ(namesIn(*elsewhere), Names{"Stranger"});
}

TEST_F(TreeDropTest, DropsItDoesNotTakeChangeNothing) {
    NwObj* instance = first->cloneObject(NwObj::modeDerive);
    // The object goes under root and not into Lib, so the listing checked after each case stays at
    // the three classes.
    root->adopt(instance, false);
    ASSERT_FALSE(instance->isClass());
    struct Case {
        const char* what;
        NwObj* target;
        NwObj* dragged;
        int keys;
        bool answer;
    } cases[] = {
        {"nothing dragged", first, nullptr, 0, true},
        {"no target", nullptr, third, VantrixAPI::treeDropAlt, true},
        {"onto itself", third, third, VantrixAPI::treeDropAlt, true},
        {"a model's object onto a class", first, instance, VantrixAPI::treeDropAlt, true},
        {"moved with Shift onto a class", first, third, VantrixAPI::treeDropShift, true},
        {"copied with Ctrl onto a class", first, third,
         VantrixAPI::treeDropCtrl | VantrixAPI::treeDropAlt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The braces build a list of one element even when nothing is dragged, so that case passes
        // a null entry and not an empty list.
        EXPECT_EQ(api.DropOnTreeView(c.target, {c.dragged}, c.keys), c.answer);
        // The cases share one Lib, so the listing is checked after each of them; a change made by
        // one would otherwise carry over into the next.
        EXPECT_EQ(namesIn(*lib), (Names{"First", "Second", "Third"}));
    }
}

TEST_F(TreeDropTest, AClassInALockedFolderStaysWhileTheFolderIsNotUnlocked) {
    lib->setLockText(encryptToLockText("secret").value());
    // The lock stops the replacement before anything changes, but the answer is still true; the
    // refusal shows only in the console text and the unchanged listing.
    EXPECT_TRUE(api.DropOnTreeView(first, {third}, VantrixAPI::treeDropAlt));
    EXPECT_NE(console.output.find("The folder '.Lib' is locked."), std::string::npos);
    EXPECT_EQ(namesIn(*lib), (Names{"First", "Second", "Third"}));
}

// What a class dropped on a folder with keys leaves there.
enum class Placed { copy, derived, itself };

TEST_F(TreeDropTest, WithShiftOrCtrlAClassGoesIntoTheFolderMovedCopiedOrDerived) {
    struct Case {
        const char* what;
        int keys;
        Placed placed;
    } cases[] = {
        {"Ctrl copies", VantrixAPI::treeDropCtrl, Placed::copy},
        {"Ctrl and Shift derive", VantrixAPI::treeDropCtrl | VantrixAPI::treeDropShift,
         Placed::derived},
        {"Shift moves", VantrixAPI::treeDropShift, Placed::itself},
    };
    // Numbering gives each case its own class and folder, such as Dragged1 and Into1. Classes left
    // in Lib by the copy and derive cases then cannot clash by name, and each target folder starts
    // empty.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = "Dragged" + std::to_string(++n);
        TestObject* dragged = classIn(lib, name.c_str());
        NwObjFolder* into = folder(root, ("Into" + std::to_string(n)).c_str());
        EXPECT_TRUE(api.DropOnTreeView(into, {dragged}, c.keys));
        ASSERT_EQ(into->childCount(), 1);
        NwObj* placed = into->childAt(0);
        EXPECT_STREQ(placed->getName(), name.c_str());
        EXPECT_TRUE(placed->isClass());
        EXPECT_TRUE(placed->hasFlag(NwObj::flagSelected));
        // Only a move puts the same object into the folder; a copy and a derived class are new
        // objects with the same name.
        EXPECT_EQ(placed == dragged, c.placed == Placed::itself);
        EXPECT_EQ(lib->findChild(name.c_str()) == dragged, c.placed != Placed::itself);
        // A copy does not point back to its source: the dragged class has no origin, and neither
        // has its copy. Only the derived class has the dragged one as origin.
        EXPECT_EQ(placed->origin(), c.placed == Placed::derived ? dragged : nullptr);
        EXPECT_EQ(dragged->location(), c.placed == Placed::itself ? into : lib);
    }
}

TEST_F(TreeDropTest, KeyedDropsThatCannotGoOnSaySoOrChangeNothing) {
    NwObjFolder* holding = folder(root, "Holding");
    // This Third is a plain object and not a class, so the case shows that the name alone is
    // enough to refuse the move.
    object(holding, "Third");
    // Inner lies inside Lib, which lets one case drop a folder into its own descendant. It also
    // adds a fourth name to the listing expected below.
    NwObjFolder* inner = folder(lib, "Inner");
    NwObjFolder* other = folder(root, "Other");
    struct Case {
        const char* what;
        NwObj* target;
        NwObj* dragged;
        int keys;
        bool answer;
        // An empty text means that the console must stay silent, not that the output goes
        // unchecked.
        const char* message;
    } cases[] = {
        {"moved onto a folder holding its name", holding, third, VantrixAPI::treeDropShift, false,
         "Invalid identifier or identifier already exists"},
        {"a folder derived", other, inner, VantrixAPI::treeDropCtrl | VantrixAPI::treeDropShift,
         false, "This operation is not supported by the object."},
        {"a folder moved into its own folder", inner, lib, VantrixAPI::treeDropShift, true, ""},
        {"moved onto a class", second, third, VantrixAPI::treeDropShift, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Output accumulates, so a message left from the previous case could satisfy this one or
        // break the check for silence.
        console.output.clear();
        EXPECT_EQ(api.DropOnTreeView(c.target, {c.dragged}, c.keys), c.answer);
        // Either the message, or nothing said at all.
        const bool told = *c.message ? console.output.find(c.message) != std::string::npos
                                     : console.output.empty();
        EXPECT_TRUE(told) << console.output;
        EXPECT_EQ(namesIn(*lib), (Names{"First", "Second", "Third", "Inner"}));
        EXPECT_EQ(other->childCount(), 0);
        EXPECT_EQ(holding->childCount(), 1);
    }
}

TEST_F(TreeDropTest, AClassDroppedOnAToolbarWithShiftOrCtrlGetsAButton) {
    auto* toolbar = new NwToolbar(nullptr, NwObj::modeNewClass);
    lib->adopt(toolbar, false);
    // On a toolbar Shift does not move the class. Both key choices add a button that refers to the
    // dropped class itself, in the order of the drops: Second at 0, First at 1.
    EXPECT_TRUE(api.DropOnTreeView(toolbar, {second}, VantrixAPI::treeDropShift));
    EXPECT_TRUE(api.DropOnTreeView(toolbar, {first}, VantrixAPI::treeDropCtrl));
    ASSERT_EQ(toolbar->buttonCount(), 2);
    EXPECT_EQ(toolbar->buttonClass(0), second);
    EXPECT_EQ(toolbar->buttonClass(1), first);
    EXPECT_EQ(second->location(), lib) << "the class stays where it is";
}

TEST_F(TreeDropTest, AModelsObjectDroppedOnAFolderBecomesAClassThere) {
    NwObjFolder* plant = folder(root, "Plant");
    NwObjFolder* into = folder(root, "Into");
    struct Case {
        const char* what;
        int keys;
        bool kept;
    } cases[] = {
        {"without keys the object leaves the model", 0, false},
        {"with Ctrl it stays", VantrixAPI::treeDropCtrl, true},
    };
    // The order of the cases matters because they share plant. The case without keys leaves it
    // empty; if the Ctrl case ran first, its object would stay behind and the other case would
    // count 1 where it expects 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NwObj* instance = first->cloneObject(NwObj::modeDerive);
        plant->adopt(instance, false);
        ASSERT_FALSE(instance->isClass());
        // The link is taken before the drop because the object may be gone afterwards. The link
        // then tells whether it still exists, without touching the instance pointer.
        ObjLink* link = instance->getObjLink();
        EXPECT_TRUE(api.DropOnTreeView(into, {instance}, c.keys));
        // The new class is looked for at the end of the folder, and an empty folder gives null, so
        // the assertion below stops the test before anything is dereferenced.
        NwObj* made = into->childCount() > 0 ? into->childAt(into->childCount() - 1) : nullptr;
        ASSERT_NE(made, nullptr);
        EXPECT_TRUE(made->isClass());
        EXPECT_EQ(made->origin(), first) << "a class derives from the object's class";
        EXPECT_TRUE(made->hasFlag(NwObj::flagSelected));
        EXPECT_EQ(link->getOLObject() != nullptr, c.kept);
        link->forgetIt();
        EXPECT_EQ(plant->childCount(), c.kept ? 1 : 0);
        // The made class is removed so that the next case starts with an empty folder again.
        if (made->location())
            made->destroyNow();
    }
    EXPECT_EQ(into->childCount(), 0);
}

TEST_F(TreeDropTest, AModelsObjectDroppedOnAnythingButAFolderStaysAsItIs) {
    NwObjFolder* plant = folder(root, "Plant");
    NwObj* instance = first->cloneObject(NwObj::modeDerive);
    plant->adopt(instance, false);
    EXPECT_TRUE(api.DropOnTreeView(second, {instance}, 0));
    EXPECT_EQ(instance->location(), plant);
    EXPECT_EQ(namesIn(*lib), (Names{"First", "Second", "Third"}));
}

// Several dragged objects go one after the other until one of them ends the drop.
TEST_F(TreeDropTest, SeveralDraggedObjectsGoInOrderUntilOneEndsTheDrop) {
    NwObjFolder* into = folder(root, "Into");
    EXPECT_TRUE(api.DropOnTreeView(into, {third, first}, VantrixAPI::treeDropShift));
    // The order follows the dragged list, Third before First, and not their earlier order in Lib.
    EXPECT_EQ(namesIn(*into), (Names{"Third", "First"}));
    EXPECT_EQ(namesIn(*lib), Names{"Second"});

    // A name the folder holds already ends the drop after its message.
    TestObject* fourth = classIn(lib, "Fourth");
    // The first First has moved to Into by now, so Lib can take a new class of that name. It is
    // dragged ahead of Fourth so that its clash is met first.
    TestObject* clash = classIn(lib, "First");
    console.output.clear();
    EXPECT_FALSE(api.DropOnTreeView(into, {clash, fourth}, VantrixAPI::treeDropShift));
    EXPECT_NE(console.output.find("Invalid identifier"), std::string::npos) << console.output;
    EXPECT_EQ(namesIn(*into), (Names{"Third", "First"}));
    EXPECT_EQ(fourth->location(), lib) << "not reached";

    // A folder that stays locked ends it, answering true.
    lib->setLockText(encryptToLockText("secret").value());
    NwObjFolder* open = folder(root, "Open");
    // Loose comes from a folder that is not locked, so nothing but the end of the drop keeps it
    // from moving.
    TestObject* loose = classIn(open, "Loose");
    EXPECT_TRUE(api.DropOnTreeView(into, {fourth, loose}, VantrixAPI::treeDropShift));
    EXPECT_EQ(fourth->location(), lib);
    EXPECT_EQ(loose->location(), open) << "not reached";
}

// The model's objects dropped together each become a class, an object dragged twice once; they
// leave the model when the drop is done.
TEST_F(TreeDropTest, SeveralModelObjectsDroppedOnAFolderBecomeClassesAndLeaveTogether) {
    NwObjFolder* plant = folder(root, "Plant");
    NwObjFolder* into = folder(root, "Into");
    NwObj* one = first->cloneObject(NwObj::modeDerive);
    plant->adopt(one, false);
    NwObj* two = second->cloneObject(NwObj::modeDerive);
    plant->adopt(two, false);
    ObjLink* links[] = {one->getObjLink(), two->getObjLink()};
    // The first object is listed twice, yet the three entries make two classes, in the order in
    // which each object first appears.
    EXPECT_TRUE(api.DropOnTreeView(into, {one, two, one}, 0));
    ASSERT_EQ(into->childCount(), 2) << "each object once";
    EXPECT_EQ(into->childAt(0)->origin(), first);
    EXPECT_EQ(into->childAt(1)->origin(), second);
    for (ObjLink* link : links) {
        EXPECT_EQ(link->getOLObject(), nullptr);
        link->forgetIt();
    }
    EXPECT_EQ(plant->childCount(), 0);
}

// A target that an earlier dragged class replaced takes nothing more.
TEST_F(TreeDropTest, NothingIsDroppedOnATargetThatAnEarlierObjectReplaced) {
    CommandLineOptions::setNoMessageBox(false);
    ScreenPresumed presumed;
    BoxAnswers answers({QMessageBox::Ok});
    EXPECT_TRUE(api.DropOnTreeView(first, {third, second}, VantrixAPI::treeDropAlt));
    // Just one question shows that Second was never tried: a second replacement would have asked
    // again.
    EXPECT_EQ(answers.texts.size(), 1u);
    EXPECT_EQ(namesIn(*lib), (Names{"Second", "Third"}));
}

// A class moved into another folder, or made from a model's object there, runs its MoveToFolder
// control with its old and new path; copies and derived classes do not.
TEST_F(TreeDropTest, AClassPutIntoAnotherFolderTellsItsMoveToFolderControl) {
    NwObjFolder* into = folder(root, "Into");
    NwObjFolder* plant = folder(root, "Plant");
    method(
        root, "OnMove",
        {TransientObject::kindString, TransientObject::kindString, TransientObject::kindBoolean});
    first->ensureControls().setControl(IntActList::moveToFolderControl, ".OnMove");
    // Turns the arguments of a waiting call into text, with the boolean as true or false. It reads
    // the pending calls, so it has to be used before they are answered.
    auto paths = [](std::size_t call) {
        std::vector<std::string> texts;
        for (TransientObject* value : Interpreter::pendingAt(call)->arguments())
            texts.emplace_back(value->getKind() == TransientObject::kindString
                                   ? value->getString()
                                   : (value->getInteger() ? "true" : "false"));
        return texts;
    };
    NwObjFolder* copies = folder(root, "Copies");
    NwObjFolder* derived = folder(root, "Derived");
    EXPECT_TRUE(api.DropOnTreeView(copies, {first}, VantrixAPI::treeDropCtrl));
    EXPECT_TRUE(
        api.DropOnTreeView(derived, {first}, VantrixAPI::treeDropCtrl | VantrixAPI::treeDropShift));
    // Both drops must have made their class; otherwise the empty queue checked next would prove
    // nothing.
    ASSERT_EQ(copies->childCount() + derived->childCount(), 2);
    EXPECT_TRUE(queuedCalls().empty()) << "a copy and a derived class stay where they were made";

    EXPECT_TRUE(api.DropOnTreeView(into, {first}, VantrixAPI::treeDropShift));
    ASSERT_EQ(queuedCalls(), std::vector<std::string>{"OnMove(First)"});
    EXPECT_EQ(paths(0), (Names{".Lib.First", ".Into.First", "true"}));
    // Answering empties the queue, so the call made by the next drop is again the one at index 0.
    answerQueuedCalls(true);

    // First now lies in Into, which leaves its name free in Lib. The new object is also called
    // First, as its old path .Plant.First shows, and the class made from it runs the control set
    // on First.
    NwObj* instance = first->cloneObject(NwObj::modeDerive);
    plant->adopt(instance, false);
    EXPECT_TRUE(api.DropOnTreeView(lib, {instance}, 0));
    ASSERT_EQ(queuedCalls().size(), 1u);
    EXPECT_EQ(paths(0), (Names{".Plant.First", ".Lib.First", "true"}));
}

} // namespace
