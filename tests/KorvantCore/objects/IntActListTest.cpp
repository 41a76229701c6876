/*
 * Checks the controls an object or a table carries: which entries are its own and which come from
 * its origin, how they pass through the dialog, the method language and the model file, and how a
 * control turns into a queued method call. The tests build a small tree under root, set controls
 * by path, and then read back entries and ownership or look at the calls waiting in Interpreter.
 * That queue is static, so a loop that queues calls has to answer or discard them before its next
 * round. RecordedFields plays the dialog, and TableHolder gives a table an origin to inherit from.
 */
#include "KorvantCore/objects/IntActList.h"

#include "KorvantCore/graphics/CDragDropData.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/ControlFields.h"
#include "KorvantCore/objects/ObjCommand.h"
#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"
#include "tests/support/KeywordTextFile.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// The controls dialog's twenty fields as the list fills them and as the user left them.
class RecordedFields : public ControlFields {
public:
    // A field's text and its own flag are compared together, so one EXPECT_EQ catches a right text
    // with the wrong ownership.
    struct Field {
        std::string text;
        bool own = false;
        bool operator==(const Field&) const = default;
    };

    // Indexes from 20 on have no field. startStopControl is such a control: fillDialog must not
    // write it, and applyDialog must leave it as it is.
    bool hasField(int index) override { return index >= 0 && index < 20; }
    void writeField(int index, bool own, const char* path) override { fields[index] = {path, own}; }
    // operator[] creates an empty, inherited field for an index that was not filled, so reading
    // can enlarge the map. A test that counts the fields has to do so before it looks any of them
    // up.
    std::string fieldText(int index) override { return fields[index].text; }
    bool fieldIsOwn(int index) override { return fields[index].own; }
    // Greying is recorded apart from the text, so a test can see that the path is still shown in a
    // greyed field.
    void disableOpenField() override { openDisabled = true; }

    std::map<int, Field> fields;
    bool openDisabled = false;
};

// An object holding one table, whose origin list is the table of its origin.
class TableHolder : public TestObject {
public:
    // The member initialiser has already made the table when this body runs, but not yet while the
    // TestObject constructor runs. The table learns its holder through setOwner, and needs it to
    // find its origin list and the folder its paths start from.
    explicit TableHolder(const char* name) : TestObject(name) { table->setOwner(this); }
    // A clone gets a new table, not a copy of the template's. What it inherits reaches it through
    // originList.
    TableHolder(TableHolder* templateObject, int mode) : TestObject(templateObject, mode) {
        table->setOwner(this);
    }
    NwObj* cloneObject(int mode) override { return new TableHolder(this, mode); }
    // Null is the answer for an object without origin, for an origin of another class and for a
    // list that is not this holder's table; the list then counts as one without origin.
    // dynamic_cast passes a null origin through as null.
    List* originList(List* list, const char*) override {
        auto* above = dynamic_cast<TableHolder*>(origin());
        return above && list == table.get() ? above->table.get() : nullptr;
    }

    std::unique_ptr<Table> table = std::make_unique<Table>(nullptr, List::copyMode);
};

class IntActListTest : public ObjectModelTest {
protected:
    // The arguments of the queued call at the index, as texts.
    static std::vector<std::string> arguments(std::size_t call) {
        // Strings are put in quotes and booleans spelled out, so the integer 1, the flag true and
        // the string "1" give three different texts. A kind not listed here, such as an object,
        // shows as a question mark.
        std::vector<std::string> texts;
        for (TransientObject* value : Interpreter::pendingAt(call)->arguments()) {
            switch (value->getKind()) {
            case TransientObject::kindBoolean:
                texts.push_back(value->getInteger() ? "true" : "false");
                break;
            case TransientObject::kindInteger:
                texts.push_back(std::to_string(value->getInteger()));
                break;
            case TransientObject::kindReal:
                // std::to_string writes six decimals, so 12.5 becomes 12.500000 in the expected
                // texts.
                texts.push_back(std::to_string(value->getNumber()));
                break;
            case TransientObject::kindString:
                texts.push_back(std::string("\"") + value->getString() + "\"");
                break;
            default:
                texts.push_back("?");
            }
        }
        return texts;
    }

    // Tells two empty cases apart: <null> means there is no entry, so the control is not set,
    // while <void> is an entry that exists but has no path.
    static std::string path(const PathVar* entry) {
        return entry ? entry->getPath().value_or("<void>") : "<null>";
    }
};

// What a clone made in the given mode must show: whether it has an array of entries of its own,
// and in ownMask one bit per control, bit i standing for the entry at index i.
struct CopyCase {
    int mode;
    bool ownsArray;
    std::uint32_t ownMask;
};

TEST_F(IntActListTest, ANewObjectOwnsSharesOrCopiesItsTemplatesControlsByMode) {
    auto* base = object(root, "Base");
    base->ensureControls().setControl(IntActList::openControl, "OpenIt");
    base->controls()->setControl(IntActList::closeControl, "CloseIt");
    // The template itself stands between two cases: it inherits the open and close controls from
    // Base and sets only the select control, which has index 2, so its mask is 4.
    auto* templ = static_cast<TestObject*>(base->cloneObject(NwObj::modeDeriveClass));
    templ->ensureControls().setControl(IntActList::selectControl, "Select");
    const std::uint32_t templateMask = 1u << IntActList::selectControl;
    ASSERT_EQ(templ->controls()->ownMask(), templateMask);

    // The two derive modes share the template's array and own nothing. A new class owns every
    // control, also those the template merely inherited. A copy and a duplicate take over the
    // template's mask, so what the template inherits stays inherited in them.
    const CopyCase cases[] = {
        {NwObj::modeDerive, false, 0},
        {NwObj::modeDeriveClass, false, 0},
        {NwObj::modeNewClass, true, IntActList::allOwn},
        {NwObj::modeCopy, true, templateMask},
        {NwObj::modeDuplicate, true, templateMask},
    };
    for (const CopyCase& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        NwObj* copy = templ->cloneObject(c.mode);
        const IntActList& controls = *copy->controls();
        EXPECT_EQ(controls.owner(), copy);
        EXPECT_EQ(controls.ownsArray(), c.ownsArray);
        EXPECT_EQ(controls.ownMask(), c.ownMask);
        // One control the template owns and two it inherits are compared, first by path and then
        // by address: the paths must agree in every mode, the addresses only where the clone does
        // not own the entry.
        for (int i :
             {IntActList::openControl, IntActList::selectControl, IntActList::closeControl}) {
            EXPECT_EQ(path(controls.entry(i)), path(templ->controls()->entry(i)));
            // Owned entries are copies; the others are the template's, shared.
            EXPECT_EQ(controls.entry(i) == templ->controls()->entry(i), !controls.isOwn(i));
        }
        // A control set nowhere has no entry even in a new class, which does own it: being own and
        // being set are separate things.
        EXPECT_EQ(controls.entry(IntActList::initControl), nullptr);
        copy->destroyNow();
    }

    // A duplicate of a template that owns nothing shares its array.
    NwObj* plain = base->cloneObject(NwObj::modeDerive);
    // The duplicate takes over the template's mask here too, and since that is 0 there is no
    // reason for an array of its own.
    NwObj* duplicate = plain->cloneObject(NwObj::modeDuplicate);
    EXPECT_FALSE(duplicate->controls()->ownsArray());
    EXPECT_EQ(duplicate->controls()->ownMask(), 0u);
}

// Ownership here does not depend on anything being set: none of the controls has an entry, yet
// each counts as own because there is nothing to inherit from.
TEST_F(IntActListTest, AnObjectWithoutOriginOwnsEveryControl) {
    auto* alone = object(root, "Alone");
    IntActList& controls = alone->ensureControls();
    for (int i = 0; i < IntActList::controlCount; ++i)
        EXPECT_TRUE(controls.isOwn(i));
    EXPECT_EQ(controls.ownMask(), IntActList::allOwn);
}

TEST_F(IntActListTest, SettingOneControlLeavesTheOthersInheritedAndReachesDerivedObjects) {
    auto* base = object(root, "Base");
    base->ensureControls().setControl(IntActList::openControl, "OpenIt");
    base->controls()->setControl(IntActList::closeControl, "CloseIt");
    NwObj* derived = base->cloneObject(NwObj::modeDerive);
    NwObj* grandchild = derived->cloneObject(NwObj::modeDerive);

    // With the first own entry the object needs an array of its own, and the entries it does not
    // own go on pointing to the class's. That is why the close control is compared by address
    // below and not just by path.
    derived->ensureControls().setControl(IntActList::openControl, "MyOpen");
    derived->propagateToDerivatives();
    EXPECT_EQ(path(derived->controls()->entry(IntActList::openControl)), "MyOpen");
    EXPECT_EQ(derived->controls()->entry(IntActList::closeControl),
              base->controls()->entry(IntActList::closeControl));
    EXPECT_FALSE(derived->controls()->isOwn(IntActList::closeControl));
    EXPECT_EQ(path(grandchild->controls()->entry(IntActList::openControl)), "MyOpen");

    // A change of the class reaches what is inherited, not what is set below.
    base->controls()->setControl(IntActList::closeControl, "OtherClose");
    // Both controls change in the class, but derived has set the open control itself. The
    // grandchild therefore sees the new close control through derived and keeps MyOpen, the value
    // of its nearest origin that sets one.
    base->controls()->setControl(IntActList::openControl, "OtherOpen");
    base->propagateToDerivatives();
    EXPECT_EQ(path(grandchild->controls()->entry(IntActList::closeControl)), "OtherClose");
    EXPECT_EQ(path(grandchild->controls()->entry(IntActList::openControl)), "MyOpen");

    // Inheriting again takes the class's entry; with nothing own left the array is shared.
    derived->controls()->inheritControl(IntActList::openControl);
    derived->propagateToDerivatives();
    EXPECT_EQ(path(grandchild->controls()->entry(IntActList::openControl)), "OtherOpen");
    // inheritFrom returns whether the list is still needed. With an origin list it is, even when
    // nothing is own, and the array of its own is given up for the shared one.
    EXPECT_TRUE(derived->controls()->inheritFrom(base->controls()));
    EXPECT_FALSE(derived->controls()->ownsArray());
    EXPECT_FALSE(derived->controls()->inheritFrom(nullptr))
        << "nothing own and no origin list: the owner drops the list";
}

TEST_F(IntActListTest, TheDialogShowsEachEntryWithWhetherItIsOwn) {
    auto* base = object(root, "Base");
    base->ensureControls().setControl(IntActList::openControl, "OpenIt");
    // startStopControl has no field in the dialog. It is set here so that the count of 20 below
    // would show it if it were passed on.
    base->controls()->setControl(IntActList::startStopControl, "StartIt");
    NwObj* derived = base->cloneObject(NwObj::modeDerive);
    derived->ensureControls().setControl(IntActList::closeControl, "CloseIt");

    RecordedFields shown;
    derived->controls()->fillDialog(shown);
    ASSERT_EQ(shown.fields.size(), 20u) << "the dialog's fields only";
    EXPECT_EQ(shown.fields[IntActList::openControl], (RecordedFields::Field{"OpenIt", false}));
    EXPECT_EQ(shown.fields[IntActList::closeControl], (RecordedFields::Field{"CloseIt", true}));
    // A control that is not set still gets its field, with an empty text, so nothing from an
    // object shown before can stay in it.
    EXPECT_EQ(shown.fields[IntActList::selectControl], (RecordedFields::Field{"", false}));
    EXPECT_FALSE(shown.openDisabled);

    RecordedFields ofClass;
    // Without an origin the flag is set for the empty fields as well, because it follows the mask
    // and not the entries.
    base->controls()->fillDialog(ofClass);
    for (const auto& [index, field] : ofClass.fields)
        EXPECT_TRUE(field.own) << "no origin: entry " << index << " is the class's own";
}

// A table's controls come from the table of its holder's origin, and name their methods from
// the holder's folder.
TEST_F(IntActListTest, ATableInheritsFromTheTableOfItsHoldersOrigin) {
    auto* opener = method(root, "OpenIt");
    auto* base = new TableHolder("Base");
    root->adopt(base, false);
    base->table->ensureControls().setControl(IntActList::openControl, "OpenIt");
    // The clone is made after the class's table has its controls, and its own table starts without
    // any. ensureControls then has to find the origin's list through TableHolder::originList.
    auto* derived = static_cast<TableHolder*>(base->cloneObject(NwObj::modeDerive));
    IntActList& controls = derived->table->ensureControls();
    EXPECT_EQ(controls.originEntries(), base->table->getControls());

    RecordedFields shown;
    controls.fillDialog(shown);
    EXPECT_EQ(shown.fields[IntActList::openControl], (RecordedFields::Field{"OpenIt", false}));
    // Only this field is edited, as if the user had typed a path and marked it as own. The open
    // field goes back as it was shown, inherited, and must not become a copy of the origin's
    // entry.
    shown.fields[IntActList::closeControl] = {"CloseIt", true};
    controls.applyDialog(shown);
    // The list has to be the same object as before, since the reference taken above is used
    // further on. It stays because it now owns something.
    ASSERT_EQ(derived->table->getControls(), &controls);
    EXPECT_EQ(controls.entry(IntActList::openControl),
              base->table->getControls()->entry(IntActList::openControl))
        << "still the origin's";
    EXPECT_EQ(path(controls.entry(IntActList::closeControl)), "CloseIt");
    // closeControl has index 9, so the mask is 512 and nothing else has become own.
    EXPECT_EQ(controls.ownMask(), std::uint32_t{1} << IntActList::closeControl);

    TransientObject value;
    // It starts as true so that the false expected below must come from the call.
    bool own = true;
    controls.accessControl(false, IntActList::openControl, value, own);
    EXPECT_EQ(value.getObjectIfObject(), opener);
    EXPECT_FALSE(own);

    RecordedFields ofBase;
    base->table->getControls()->fillDialog(ofBase);
    EXPECT_TRUE(ofBase.fields[IntActList::openControl].own) << "a holder without origin";
}

// Whether the field is greyed depends on the method the path leads to, not on the path itself, so
// fillDialog has to look the method up from the object.
TEST_F(IntActListTest, AnEncryptedOpenControlIsShownGreyed) {
    auto* opener = method(root, "OpenIt");
    opener->core().setSource("print 1");
    ASSERT_TRUE(opener->core().encrypt("key"));
    auto* guarded = object(root, "Guarded");
    guarded->ensureControls().setControl(IntActList::openControl, "OpenIt");
    RecordedFields shown;
    guarded->controls()->fillDialog(shown);
    EXPECT_TRUE(shown.openDisabled);
    EXPECT_EQ(shown.fields[IntActList::openControl].text, "OpenIt") << "and still shown";
}

TEST_F(IntActListTest, TheDialogsFieldsGoBackIntoTheList) {
    auto* base = object(root, "Base");
    base->ensureControls().setControl(IntActList::openControl, "OpenIt");
    base->controls()->setControl(IntActList::closeControl, "CloseIt");
    NwObj* derived = base->cloneObject(NwObj::modeDerive);
    NwObj* grandchild = derived->cloneObject(NwObj::modeDerive);
    // The object starts with three own controls and an inherited open control, so the edits below
    // can take each way a field may go: newly set, emptied, given back and typed into while
    // inherited.
    derived->ensureControls().setControl(IntActList::initControl, "InitIt");
    derived->controls()->setControl(IntActList::closeControl, "MyClose");
    derived->controls()->setControl(IntActList::startStopControl, "StartIt");

    RecordedFields edited;
    // Filling comes first, so a field the test does not touch goes back with the value and flag it
    // had.
    derived->controls()->fillDialog(edited);
    edited.fields[IntActList::selectControl] = {"SelectIt", true};
    // Empty but marked as own is a removal: the control stays own without an entry, and a value
    // set in the class would not show through.
    edited.fields[IntActList::initControl] = {"", true};
    // The text MyClose is still in the field. The cleared flag outweighs it, and the class's entry
    // is taken back.
    edited.fields[IntActList::closeControl].own = false;
    edited.fields[IntActList::openControl].text = "Typed while inherited";
    derived->controls()->applyDialog(edited);
    const IntActList& controls = *derived->controls();
    EXPECT_EQ(path(controls.entry(IntActList::selectControl)), "SelectIt");
    EXPECT_TRUE(controls.isOwn(IntActList::selectControl));
    EXPECT_EQ(controls.entry(IntActList::initControl), nullptr) << "emptied: removed";
    EXPECT_TRUE(controls.isOwn(IntActList::initControl));
    EXPECT_EQ(controls.entry(IntActList::closeControl),
              base->controls()->entry(IntActList::closeControl))
        << "inherited again";
    EXPECT_FALSE(controls.isOwn(IntActList::closeControl));
    EXPECT_EQ(path(controls.entry(IntActList::openControl)), "OpenIt")
        << "a field left inherited takes the class's value";
    EXPECT_EQ(path(controls.entry(IntActList::startStopControl)), "StartIt")
        << "a control without field stays";
    // applyDialog hands the change on by itself; there is no call of propagateToDerivatives here.
    EXPECT_EQ(path(grandchild->controls()->entry(IntActList::selectControl)), "SelectIt")
        << "passed on";

    // A class without origin owns what it is given; emptied throughout, it keeps its list.
    RecordedFields ofClass;
    base->controls()->fillDialog(ofClass);
    // The fields are sent back as inherited, but Base has no origin to inherit from, so the flag
    // has no effect there and the empty text removes each entry.
    for (auto& [index, field] : ofClass.fields)
        field = {"", false};
    base->controls()->applyDialog(ofClass);
    // Unlike a derived object, a class keeps its list when everything in it is empty, because it
    // still owns all controls.
    ASSERT_NE(base->controls(), nullptr);
    EXPECT_EQ(base->controls()->ownMask(), IntActList::allOwn);
    EXPECT_EQ(base->controls()->entry(IntActList::openControl), nullptr);
    EXPECT_EQ(derived->controls()->entry(IntActList::openControl), nullptr)
        << "the derived object inherits the removal";
}

TEST_F(IntActListTest, AnObjectLeftWithNothingOfItsOwnDropsAListItsClassLacks) {
    auto* base = object(root, "Base");
    NwObj* derived = base->cloneObject(NwObj::modeDerive);
    RecordedFields shown;
    // ensureControls makes a list although the class has none. Applied unchanged, it owns nothing
    // and has no origin list, so inheritFrom's answer is false and the owner lets it go. After
    // applyDialog, controls() has to be asked again, as it may be null.
    derived->ensureControls().fillDialog(shown);
    derived->controls()->applyDialog(shown);
    EXPECT_EQ(derived->controls(), nullptr);
}

// The class goes first; the objects derived from it keep the controls they showed, and so do
// the objects derived from those.
TEST_F(IntActListTest, ObjectsDetachedFromTheirClassKeepTheControlsTheyInherited) {
    auto* base = object(root, "Base");
    base->ensureControls().setControl(IntActList::openControl, "OpenIt");
    base->controls()->setControl(IntActList::closeControl, "CloseIt");
    NwObj* derived = base->cloneObject(NwObj::modeDerive);
    // An own control beside the inherited ones shows that detaching adds to what the object has
    // and does not replace it.
    derived->ensureControls().setControl(IntActList::selectControl, "Select");
    derived->propagateToDerivatives();
    NwObj* grandchild = derived->cloneObject(NwObj::modeDerive);

    // Detaching has to come before the class is destroyed: the derived objects share its entries
    // and need copies of their own while these still exist.
    base->detachDerivatives();
    base->destroyNow();
    EXPECT_EQ(derived->origin(), nullptr);
    // Without an origin there is nothing left to inherit, so the mask goes from the one bit of the
    // select control to all of them.
    EXPECT_EQ(derived->controls()->ownMask(), IntActList::allOwn);
    for (NwObj* object : {derived, grandchild}) {
        EXPECT_EQ(path(object->controls()->entry(IntActList::openControl)), "OpenIt");
        EXPECT_EQ(path(object->controls()->entry(IntActList::closeControl)), "CloseIt");
        EXPECT_EQ(path(object->controls()->entry(IntActList::selectControl)), "Select");
    }
    EXPECT_EQ(grandchild->controls()->entry(IntActList::openControl),
              derived->controls()->entry(IntActList::openControl))
        << "the grandchild follows the detached object's own entry";
    // The grandchild shares entries of the detached object, so it is destroyed first.
    grandchild->destroyNow();
    derived->destroyNow();
}

TEST_F(IntActListTest, TheMethodLanguageReadsAndWritesAControl) {
    NwObjFolder* cell = folder(root, "Cell");
    TestMethod* open = method(cell, "OpenIt");
    TestObject* station = object(cell, "Station");
    auto* base = object(cell, "Base");
    base->ensureControls().setControl(IntActList::openControl, "OpenIt");
    NwObj* derived = base->cloneObject(NwObj::modeDerive);
    // The clone is put into the folder because a path without a leading sign, such as OpenIt, is
    // looked up from the folder that holds the object.
    derived->setName("Derived", 0);
    cell->adopt(derived, false);
    IntActList& controls = *derived->controls();

    // Reading an inherited control gives the method it names from the object's folder.
    TransientObject value;
    // It starts as true, so the false below can only come from the call.
    bool setLocally = true;
    EXPECT_TRUE(controls.accessControl(false, IntActList::openControl, value, setLocally));
    EXPECT_FALSE(setLocally);
    EXPECT_EQ(value.getObjectIfObject(), open);
    // A control that is not set leaves the value as the caller prepared it.
    value.setInteger(7);
    EXPECT_TRUE(controls.accessControl(false, IntActList::closeControl, value, setLocally));
    EXPECT_EQ(value.getKind(), TransientObject::kindInteger);

    // One write each: set prepares the value, stored is what accessControl must return, and path
    // is what the own entry must show afterwards.
    struct Case {
        const char* name;
        void (*set)(TransientObject&, NwObj* station, NwObj* method);
        bool stored;
        const char* path;
    };
    // A text is stored as it stands, while a method given as an object is stored with its full
    // path from the root. Void is accepted and leaves an entry without a path. An object that is
    // no method is refused, but the control is not left as it was: it becomes own with an entry
    // without a path.
    const Case cases[] = {
        {"text", [](TransientObject& v, NwObj*, NwObj*) { v.setString("~.OpenIt"); }, true,
         "~.OpenIt"},
        {"method", [](TransientObject& v, NwObj*, NwObj* m) { v.setObject(m); }, true,
         "*.Cell.OpenIt"},
        {"void", [](TransientObject& v, NwObj*, NwObj*) { v.setVoid(); }, true, "<void>"},
        {"no method", [](TransientObject& v, NwObj* s, NwObj*) { v.setObject(s); }, false,
         "<void>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round starts from the inherited control, so that its being own afterwards is due to
        // this round's write.
        derived->controls()->inheritControl(IntActList::openControl);
        c.set(value, station, open);
        EXPECT_EQ(
            derived->controls()->accessControl(true, IntActList::openControl, value, setLocally),
            c.stored);
        // This holds for the refused value too, since that write has also made the control the
        // object's own.
        EXPECT_TRUE(setLocally);
        EXPECT_EQ(path(derived->controls()->entry(IntActList::openControl)), c.path);
        EXPECT_EQ(path(base->controls()->entry(IntActList::openControl)), "OpenIt")
            << "the class keeps its own control";
    }

    // A write on the class reaches the objects that inherit the control.
    value.setString("CloseIt");
    // No method CloseIt exists in this tree: a text is accepted without being looked up. The write
    // also passes itself on, without a call of propagateToDerivatives.
    EXPECT_TRUE(base->controls()->accessControl(true, IntActList::closeControl, value, setLocally));
    EXPECT_EQ(path(derived->controls()->entry(IntActList::closeControl)), "CloseIt");
}

TEST_F(IntActListTest, OwnControlsOfACopyLeadToTheCopiedMethods) {
    NwObjFolder* cell = folder(root, "Cell");
    TestMethod* open = method(cell, "OpenIt");
    TestMethod* close = method(cell, "CloseIt");
    TestMethod* openCopy = method(cell, "OpenCopy");
    TestMethod* closeCopy = method(cell, "CloseCopy");
    auto* base = object(cell, "Base");
    IntActList& classControls = base->ensureControls();
    // A full path from the root becomes a link to the object, which relocate can follow to the
    // copy. The plain OpenIt set further down stays a path and is left alone.
    classControls.setControl(IntActList::closeControl, "*.Cell.CloseIt");
    NwObj* derived = base->cloneObject(NwObj::modeDerive);
    IntActList& controls = *derived->controls();
    controls.setControl(IntActList::openControl, "*.Cell.OpenIt");
    controls.setControl(IntActList::selectControl, "OpenIt");

    // The table of copies is static, so it is emptied before the test and again at its end; pairs
    // left in it would redirect links in other tests.
    ObjFileReader::clearCopies();
    ObjFileReader::registerCopy(open, openCopy);
    ObjFileReader::registerCopy(close, closeCopy);
    // The close control is inherited, so its entry is the one the class uses. Relocating it here
    // would change the class's control as well; the class does it for its own entries, below.
    controls.relocate();
    EXPECT_EQ(path(controls.entry(IntActList::openControl)), "*.Cell.OpenCopy");
    EXPECT_EQ(path(controls.entry(IntActList::selectControl)), "OpenIt") << "paths stay";
    EXPECT_EQ(path(controls.entry(IntActList::closeControl)), "*.Cell.CloseIt")
        << "the inherited entry belongs to the class";
    classControls.relocate();
    EXPECT_EQ(path(classControls.entry(IntActList::closeControl)), "*.Cell.CloseCopy");
    ObjFileReader::clearCopies();
}

TEST_F(IntActListTest, ControlsInUseAreReportedByTheirBits) {
    auto* target = object(root, "Target");
    auto* owner = object(root, "Owner");
    // Both words start with a bit set, so the zeros below show that getControlsState clears them
    // itself, even for an object without controls.
    std::uint64_t state[2] = {1, 1};
    owner->getControlsState(state);
    EXPECT_EQ(state[0], 0u);
    EXPECT_EQ(state[1], 0u);

    IntActList& controls = owner->ensureControls();
    // The bits are not the indexes: the constructor control has index 0 in the list but bit 11
    // here. A path counts as in use although no method of that name exists.
    controls.setControl(IntActList::constructorControl, "Made");   // bit 11
    controls.setControl(IntActList::unplannedControl, "Pause");    // bit 76
    controls.setControl(IntActList::availableControl, "*.Target"); // bit 0, a link
    owner->getControlsState(state);
    EXPECT_EQ(state[0], (1ull << 11) | 1ull);
    // Bits from 64 on go into the second word, so bit 76 becomes its bit 12, which is 4096.
    EXPECT_EQ(state[1], 1ull << (76 - 64));

    // The available control is a link to this object. With the object gone the control's bit
    // falls, and the first word goes from 2049 to 2048.
    target->deleteObject();
    owner->getControlsState(state);
    EXPECT_EQ(state[0], 1ull << 11) << "a link that lost its object is not in use";
}

TEST_F(IntActListTest, TheConstructorControlPassesTheFlagOnlyToAMethodThatDeclaresIt) {
    method(root, "Plain");
    method(root, "WithFlag", {TransientObject::kindBoolean});
    auto* owner = object(root, "Owner");
    IntActList& controls = owner->ensureControls();

    controls.setControl(IntActList::constructorControl, "Plain");
    // With the flag set and no parameter to take it, the call is refused and nothing is queued;
    // the single queued call below comes from the next line, where the flag is false.
    EXPECT_FALSE(controls.callConstructorControl(root, owner, true));
    EXPECT_TRUE(controls.callConstructorControl(root, owner, false));
    ASSERT_EQ(queuedCalls(), std::vector<std::string>{"Plain(Owner)"});
    EXPECT_TRUE(arguments(0).empty());

    controls.setControl(IntActList::constructorControl, "WithFlag");
    EXPECT_TRUE(controls.callConstructorControl(root, owner, true));
    EXPECT_EQ(queuedCalls(), (std::vector<std::string>{"WithFlag(Owner)", "Plain(Owner)"}))
        << "constructor calls go ahead of the queued calls";
    // Index 0 is the later of the two calls, because it was put in front of the one already
    // waiting.
    EXPECT_EQ(arguments(0), std::vector<std::string>{"true"});
}

TEST_F(IntActListTest, ASelectControlTakesTheSelectionOverButNotTheDeselection) {
    method(root, "OnSelect");
    auto* owner = object(root, "Owner");
    owner->ensureControls().setControl(IntActList::selectControl, "OnSelect");
    // An input and a select command must take the same way. In both the object stays unselected,
    // because the method called decides on the selection.
    for (const std::int32_t kind : {ObjCommand::input, ObjCommand::select}) {
        SCOPED_TRACE(kind);
        ObjCommand command;
        command.kind = kind;
        owner->executeCommand(command);
        EXPECT_FALSE(owner->hasFlag(NwObj::flagSelected)) << "the control decides";
        EXPECT_EQ(queuedCalls(), std::vector<std::string>{"OnSelect(Owner)"});
        // The queue is emptied here, so the next round finds only its own call.
        answerQueuedCalls(true);
    }
    owner->setFlag(NwObj::flagSelected, true);
    ObjCommand click;
    click.kind = ObjCommand::input;
    owner->executeCommand(click);
    // Deselecting does not ask the control: the flag is cleared directly and no call is queued,
    // although the select control is still set.
    EXPECT_FALSE(owner->hasFlag(NwObj::flagSelected));
    EXPECT_TRUE(queuedCalls().empty()) << "a click on a selected object deselects it at once";

    // An empty path removes the control, and the same click now falls back to setting the flag
    // itself.
    owner->ensureControls().setControl(IntActList::selectControl, "");
    owner->executeCommand(click);
    EXPECT_TRUE(owner->hasFlag(NwObj::flagSelected)) << "without a control the click selects";
}

TEST_F(IntActListTest, ControlsPassTheArgumentsOfTheirKind) {
    method(root, "None");
    method(root, "One", {TransientObject::kindBoolean});
    method(root, "Two", {TransientObject::kindBoolean, TransientObject::kindString});
    method(root, "Real", {TransientObject::kindReal});
    auto* owner = object(root, "Owner");
    auto* other = object(root, "Other");
    IntActList& controls = owner->ensureControls();

    // method is set as the control at index before call runs, and called is the result expected of
    // call. Without a call there are no arguments to compare.
    struct ArgumentCase {
        const char* name;
        int index;
        const char* method;
        std::function<bool()> call;
        std::vector<std::string> arguments; // empty with `called` false: no call
        bool called = true;
    };
    // A cell is given as a pair of indexes. A negative one stands for no cell, and the control is
    // then called without arguments, just as with a null pointer.
    const std::pair<int, int> cell{2, 3};
    const std::pair<int, int> noCell{-1, 0};
    // For failure, pause and plausibility the number of the method's parameters decides what is
    // passed. The call with a name needs two, and a null text becomes an empty string. A cell goes
    // only to a method with two parameters, whatever their kinds: Two takes 2 and 3 although it
    // declares a boolean and a string. The other controls pass their arguments even to a method
    // that declares none, and a close with the value 7 passes true.
    std::vector<ArgumentCase> cases = {
        {"failure, one parameter",
         IntActList::failureControl,
         "One",
         [&] { return controls.callFailureControl(owner, true, "Jam"); },
         {"true"}},
        {"failure, two parameters",
         IntActList::failureControl,
         "Two",
         [&] { return controls.callFailureControl(owner, false, nullptr); },
         {"false", "\"\""}},
        {"failure with name, one parameter",
         IntActList::failureControl,
         "One",
         [&] { return controls.callFailureControlWithName(owner, true, "Jam"); },
         {},
         false},
        {"failure with name",
         IntActList::failureControl,
         "Two",
         [&] { return controls.callFailureControlWithName(owner, true, "Jam"); },
         {"true", "\"Jam\""}},
        {"pause",
         IntActList::pauseControl,
         "Real",
         [&] { return controls.callControl(owner, 12.5); },
         {"12.500000"}},
        {"pause without parameter",
         IntActList::pauseControl,
         "None",
         [&] { return controls.callControl(owner, 12.5); },
         {}},
        {"move in frame",
         IntActList::moveInFrameControl,
         "None",
         [&] { return controls.callMoveInFrameControl(owner, 1, 2, 3, 4); },
         {"1", "2", "3", "4"}},
        {"rename",
         IntActList::renameControl,
         "None",
         [&] { return controls.callRenameControl(root, owner, "Old", "New", true); },
         {"\"Old\"", "\"New\"", "true"}},
        {"move to folder",
         IntActList::moveToFolderControl,
         "None",
         [&] { return controls.callMoveToFolderControl(owner, other, ".A", ".B"); },
         {"\".A\"", "\".B\"", "true"}},
        {"close with value",
         IntActList::closeControl,
         "None",
         [&] { return controls.callCloseControlWithValue(root, owner, 7); },
         {"true"}},
        {"plausibility of a cell, two parameters",
         IntActList::plausibilityControl,
         "Two",
         [&] { return controls.callPlausibilityControl(root, owner, &cell); },
         {"2", "3"}},
        {"plausibility of a cell, other method",
         IntActList::plausibilityControl,
         "One",
         [&] { return controls.callPlausibilityControl(root, owner, &cell); },
         {},
         false},
        {"plausibility, negative cell",
         IntActList::plausibilityControl,
         "One",
         [&] { return controls.callPlausibilityControl(root, owner, &noCell); },
         {}},
        {"plausibility without cell",
         IntActList::plausibilityControl,
         "Two",
         [&] { return controls.callPlausibilityControl(root, owner, nullptr); },
         {}},
    };
    for (const ArgumentCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The lambdas hold references and run only after this line, so each looks up the method
        // set for its own case.
        controls.setControl(c.index, c.method);
        EXPECT_EQ(c.call(), c.called);
        ASSERT_EQ(Interpreter::pendingCount(), c.called ? 1u : 0u);
        // arguments(0) needs a waiting call, so it is left out where none is expected.
        if (c.called) {
            EXPECT_EQ(arguments(0), c.arguments);
        }
        // Without this the count of the next case would be off, and index 0 could be the call of
        // an earlier one.
        Interpreter::discardPending();
    }
}

// The Drag&Drop control gets the drop in the form its method's first parameter asks for.
TEST_F(IntActListTest, TheDragAndDropControlPassesTheDropAsItsMethodTakesIt) {
    method(root, "ByText", {TransientObject::kindString});
    method(root, "ByObject", {TransientObject::kindObject});
    method(root, "ByArray", {TransientObject::kindArray});
    method(root, "Bare");
    auto* target = object(root, "Target");
    auto* first = object(root, "First");
    auto* second = object(root, "Second");
    IntActList& controls = target->ensureControls();
    CDragDropData one;
    one.setObjects({first});
    CDragDropData two;
    two.setObjects({first, second});
    // The text of several objects spans several lines. This makes sure that the string case below
    // compares such a text and not a single path.
    ASSERT_NE(two.narrowText().find("\r\n"), std::string::npos);

    struct Case {
        const char* method;
        const CDragDropData* drop;
        std::uint8_t kind; // of the one argument; void: none passed
        std::vector<NwObj*> objects;
    };
    // An object parameter gets the object itself when one was dropped, but an array when there are
    // two. An array parameter gets an array even for one object, here of size 1. A method without
    // parameters is still called, with nothing passed.
    const std::vector<Case> cases = {
        {"ByText", &two, TransientObject::kindString, {}},
        {"ByObject", &one, TransientObject::kindObject, {first}},
        {"ByObject", &two, TransientObject::kindArray, {first, second}},
        {"ByArray", &one, TransientObject::kindArray, {first}},
        {"Bare", &one, TransientObject::kindVoid, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " with " + std::to_string(c.drop->objects().size()));
        controls.setControl(IntActList::dragDropControl, c.method);
        ASSERT_TRUE(controls.callDragDropControl(target, *c.drop));
        ASSERT_EQ(queuedCalls(), std::vector<std::string>{std::string(c.method) + "(Target)"});
        const auto& passed = Interpreter::pendingAt(0)->arguments();
        if (c.kind == TransientObject::kindVoid) {
            EXPECT_TRUE(passed.empty());
        } else {
            ASSERT_EQ(passed.size(), 1u);
            const TransientObject& value = *passed.front();
            EXPECT_EQ(value.getKind(), c.kind);
            if (c.kind == TransientObject::kindObject)
                EXPECT_EQ(value.getObjectIfObject(), c.objects.front());
            if (c.kind == TransientObject::kindArray)
                EXPECT_EQ(value.firstSize(), static_cast<std::int32_t>(c.objects.size()));
            if (c.kind == TransientObject::kindString)
                EXPECT_EQ(std::string(value.getString()), c.drop->narrowText());
        }
        // Each round expects exactly one waiting call, so this one is answered before the control
        // is set anew.
        answerQueuedCalls(true);
    }

    // An empty drop counts as dealt with: the result is true, yet nothing is queued. False is left
    // for the case that no control is set, so a caller cannot take true as proof of a call.
    EXPECT_TRUE(controls.callDragDropControl(target, CDragDropData{})) << "nothing dropped";
    EXPECT_EQ(Interpreter::pendingCount(), 0u);
    controls.setControl(IntActList::dragDropControl, "");
    EXPECT_FALSE(controls.callDragDropControl(target, one)) << "no control";
}

// A drop on an object goes to its Drag&Drop control; asked first, the control's method says
// whether it would take the drop, and nothing is called or reported.
TEST_F(IntActListTest, ADropOnAnObjectGoesToItsDragAndDropControl) {
    method(root, "ByText", {TransientObject::kindString});
    method(root, "ByObject", {TransientObject::kindObject});
    method(root, "ByArray", {TransientObject::kindArray});
    method(root, "Bare");
    auto* target = object(root, "Target");
    auto* first = object(root, "First");
    auto* second = object(root, "Second");
    CDragDropData one;
    one.setObjects({first});
    CDragDropData two;
    two.setObjects({first, second});
    CDragDropData text;
    // This text names no object, so the drop carries only text. A string parameter takes it, an
    // array parameter does not.
    text.parseObjectPaths("no object here");
    const NwObj::Pair point{10, 20};
    // The hint's address turns onDrop into a question: with one it only says whether the drop
    // would be taken, with null it carries the drop out. The starting text shows whether the hint
    // was written.
    std::string hint = "unchanged";

    EXPECT_FALSE(target->onDrop(one, point, NwObj::dropModeMove, nullptr)) << "no controls";
    EXPECT_FALSE(target->onDrop(one, point, NwObj::dropModeMove, &hint));
    target->ensureControls().setControl(IntActList::dragDropControl, "Missing");
    EXPECT_FALSE(target->onDrop(one, point, NwObj::dropModeMove, &hint));
    EXPECT_EQ(console.output, "") << "a question reports no missing method";

    const std::string userDefined = loadResourceStringUtf8(NwObj::dragDropControlHint);
    EXPECT_EQ(userDefined, "User defined drag&drop control");
    struct Case {
        const char* method;
        const CDragDropData* drop;
        bool accepted;
        std::string hint;
    };
    // Two objects are refused for an object parameter when asked, although callDragDropControl
    // itself would pass them as an array. A method without parameters accepts, but empties the
    // hint; a refusal leaves the hint as it was.
    const std::vector<Case> cases = {
        {"ByText", &text, true, userDefined},   {"ByObject", &one, true, userDefined},
        {"ByObject", &two, false, "unchanged"}, {"ByArray", &two, true, userDefined},
        {"ByArray", &text, false, "unchanged"}, {"Bare", &two, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        target->controls()->setControl(IntActList::dragDropControl, c.method);
        // An accepted drop writes the hint, so it is set back before each question.
        hint = "unchanged";
        EXPECT_EQ(target->onDrop(*c.drop, point, NwObj::dropModeMove, &hint), c.accepted);
        EXPECT_EQ(hint, c.hint);
        EXPECT_EQ(Interpreter::pendingCount(), 0u) << "only asked";
    }

    target->controls()->setControl(IntActList::dragDropControl, "ByObject");
    // The control and the drop are those accepted two lines below; the mode alone makes the
    // difference.
    EXPECT_FALSE(target->onDrop(one, point, NwObj::dropModeCopy, nullptr)) << "a copy sets none";
    EXPECT_EQ(Interpreter::pendingCount(), 0u);
    EXPECT_TRUE(target->onDrop(one, point, NwObj::dropModeMove, nullptr));
    ASSERT_EQ(queuedCalls(), std::vector<std::string>{"ByObject(Target)"});
    EXPECT_EQ(Interpreter::pendingAt(0)->arguments().front()->getObjectIfObject(), first);
}

TEST_F(IntActListTest, PathControlsRunForTheFirstObjectTriggeredByTheSecond) {
    method(root, "Changed");
    auto* first = object(root, "First");
    auto* second = object(root, "Second");
    first->ensureControls().setControl(IntActList::changePathControl, "Changed");
    // The object whose control runs becomes self, and the second one becomes the trigger. Swapping
    // the two would run the method for the wrong object.
    EXPECT_TRUE(first->controls()->callChangePathControl(first, second, ".A", ".B", false));
    CallFrame* frame = Interpreter::pendingAt(0);
    EXPECT_EQ(frame->self(), first);
    EXPECT_EQ(frame->trigger(), second);
    EXPECT_EQ(arguments(0), (std::vector<std::string>{"\".A\"", "\".B\"", "false"}));
}

TEST_F(IntActListTest, TheCloseControlIsNotCalledForADeletedObject) {
    method(root, "Closed");
    auto* owner = object(root, "Owner");
    owner->ensureControls().setControl(IntActList::closeControl, "Closed");
    // The raised busy count keeps the object in memory after deleteObject, so its controls can
    // still be asked. Lowering it and calling finishDelete at the end completes the deletion.
    owner->raiseBusyCount();
    owner->deleteObject();
    EXPECT_FALSE(owner->controls()->callCloseControl(owner));
    EXPECT_FALSE(owner->controls()->callCloseControlWithValue(root, owner, 1));
    EXPECT_EQ(Interpreter::pendingCount(), 0u);
    owner->lowerBusyCount();
    owner->finishDelete();
}

TEST_F(IntActListTest, AControlWithoutMethodIsReportedAndNotCalled) {
    auto* owner = object(root, "Station");
    owner->ensureControls().setControl(IntActList::openControl, "Missing");
    EXPECT_FALSE(owner->controls()->callOpenControl(root, owner, false));
    // A call that fails for want of a method must not count as handled, or the caller would leave
    // out what it does by itself.
    EXPECT_FALSE(IntActList::controlHandled());
    EXPECT_EQ(Interpreter::pendingCount(), 0u);
    EXPECT_NE(console.output.find("The Open Control 'Missing' specified in the object 'Station' "
                                  "does not exist."),
              std::string::npos)
        << console.output;
    // The result is null both for a path that leads to no method and for a control that is not
    // set, so it does not tell the two apart.
    EXPECT_EQ(owner->findControlMethod(IntActList::openControl), nullptr);
    EXPECT_EQ(owner->findControlMethod(IntActList::closeControl), nullptr);
}

// Two methods named Init make the place of the search visible: the plain name finds the one beside
// the object, while ~ goes one folder up and finds the one in root.
TEST_F(IntActListTest, ControlsAreFoundRelativeToTheFolderThatHoldsTheObject) {
    NwObjFolder* models = folder(root, "Models");
    TestMethod* local = method(models, "Init");
    method(root, "Init");
    auto* owner = object(models, "Owner");
    owner->ensureControls().setControl(IntActList::initControl, "Init");
    EXPECT_EQ(owner->findControlMethod(IntActList::initControl), &local->core());
    owner->controls()->setControl(IntActList::initControl, "~.Init");
    EXPECT_EQ(&owner->findControlMethod(IntActList::initControl)->owner(), root->findChild("Init"));
}

// The "interactions" block.

class InteractionsTest : public IntActListTest {
protected:
    // The text stays in file, so a test can write a list and then read the same block back through
    // file.read().
    std::string written(const IntActList& controls) {
        return file.write([&](ObjFileWriter& writer) { controls.writeTo(writer); });
    }

    KeywordTextFile file;
};

TEST_F(InteractionsTest, AnObjectThatInheritsEverythingWritesNoBlock) {
    auto* base = object(root, "Base");
    base->ensureControls().setControl(IntActList::openControl, "OpenIt");
    NwObj* derived = base->cloneObject(NwObj::modeDerive);
    // The line break is written in any case; keyword and braces come only when there is a line to
    // put between them.
    EXPECT_EQ(written(*derived->controls()), "\n");
}

TEST_F(InteractionsTest, AClearedInheritedControlStaysEmptyAfterReading) {
    auto* base = object(root, "Base");
    base->ensureControls().setControl(IntActList::openControl, "OpenIt");
    base->controls()->setControl(IntActList::closeControl, "CloseIt");
    NwObj* derived = base->cloneObject(NwObj::modeDerive);
    // Setting an empty path on an inherited control makes it own without an entry. It has to be
    // written as Void: without a line the control would be inherited again after reading and show
    // OpenIt.
    derived->ensureControls().setControl(IntActList::openControl, "");
    derived->controls()->setControl(IntActList::selectControl, ".Lib.Select");
    EXPECT_EQ(written(*derived->controls()),
              "\ninteractions {\n- 3 Void\n- 2 \".Lib.Select\"\n}\n");

    NwObj* read = base->cloneObject(NwObj::modeDerive);
    ObjFileReader& reader = file.read();
    EXPECT_STREQ(reader.peekKeyword(), "interactions");
    // readFrom of a list starts behind the keyword, so the caller has to take interactions off the
    // reader first.
    reader.consumeKeyword();
    read->controls()->readFrom(reader, IntActList::indexedBlockVersion);
    const IntActList& controls = *read->controls();
    // Indexes 3 and 2 give the mask 8 + 4 = 12. The Void line sets its bit although it brings no
    // entry, and the close control, for which there is no line, still comes from the class.
    EXPECT_EQ(controls.ownMask(), (1u << 3) | (1u << 2));
    EXPECT_EQ(controls.entry(IntActList::openControl), nullptr);
    EXPECT_EQ(path(controls.entry(IntActList::selectControl)), ".Lib.Select");
    EXPECT_EQ(path(controls.entry(IntActList::closeControl)), "CloseIt");
    EXPECT_STREQ(reader.peekKeyword(), "");
}

TEST_F(InteractionsTest, AnObjectWithoutOriginWritesWhatIsSet) {
    auto* alone = object(root, "Alone");
    // A name that no member has: interned names keep the spelling they were first given.
    alone->ensureControls().setControl(IntActList::initControl, "SetUpFirst");
    alone->controls()->setControl(IntActList::constructorControl, "Made");
    // All controls are own here, but those without an entry get no Void line, as there is no
    // origin whose value they would have to hide. The lines do not follow the indexes: 10 comes
    // before 0.
    EXPECT_EQ(written(*alone->controls()),
              "\ninteractions {\n- 10 \"SetUpFirst\"\n- 0 \"Made\"\n}\n");
    alone->controls()->setControl(IntActList::initControl, "");
    alone->controls()->setControl(IntActList::constructorControl, "");
    EXPECT_EQ(written(*alone->controls()), "\n");
}

TEST_F(InteractionsTest, ATableWritesOnlyWhatItSetsOverTheTableOfItsHoldersOrigin) {
    auto* base = new TableHolder("Base");
    root->adopt(base, false);
    base->table->ensureControls().setControl(IntActList::openControl, "OpenIt");
    auto* derived = static_cast<TableHolder*>(base->cloneObject(NwObj::modeDerive));
    derived->table->ensureControls().setControl(IntActList::closeControl, "CloseIt");
    // The inherited open control is left out, because reading finds it again through the origin's
    // table. Comparing with the wrong origin would write it as own and cut it off from later
    // changes.
    EXPECT_EQ(written(*derived->table->getControls()), "\ninteractions {\n- 9 \"CloseIt\"\n}\n");
}

TEST_F(InteractionsTest, OldFilesCountFromOneAndHonourOnlyTrueLines) {
    file.write([](ObjFileWriter& writer) {
        // Traced with one taken off each number: 1 sets index 0, 4 is False and ignored, 10 sets
        // index 9, 0 becomes -1 and is skipped, 40 becomes 39 and lies beyond the table, and 2
        // makes index 1 own with no object.
        const char body[] = "\ninteractions {\n- 1 True \"Made\"\n- 4 False\n- 10 True \"OpenIt\""
                            "\n- 0 True \"Skipped\"\n- 40 True \"Beyond\"\n- 2 True 0\n}"
                            "\nnext";
        // The array's size includes the closing zero byte, which must not get into the file.
        writer.writeRaw(body, sizeof body - 1);
    });
    auto* base = object(root, "Base");
    base->ensureControls().setControl(IntActList::closeControl, "CloseIt");
    NwObj* derived = base->cloneObject(NwObj::modeDerive);
    ObjFileReader& reader = file.read();
    reader.peekKeyword();
    reader.consumeKeyword();
    derived->controls()->readFrom(reader, IntActList::indexedBlockVersion - 1);
    const IntActList& controls = *derived->controls();
    // Bits 0, 9 and 1 give 1 + 512 + 2 = 515. Bit 3 is missing because a False line leaves the
    // control inherited.
    EXPECT_EQ(controls.ownMask(), (1u << 0) | (1u << 9) | (1u << 1));
    EXPECT_EQ(path(controls.entry(0)), "Made");
    EXPECT_EQ(path(controls.entry(9)), "OpenIt") << "line 10 is the Close Control, index 9";
    EXPECT_EQ(controls.entry(1), nullptr) << "a missing object leaves the control empty";
    EXPECT_EQ(controls.entry(3), nullptr);
    EXPECT_STREQ(reader.peekKeyword(), "next");
}

TEST_F(InteractionsTest, IndexesOutsideTheTableAreSkipped) {
    file.write([](ObjFileWriter& writer) {
        // From indexedBlockVersion on the number is the index itself, so 5 stays 5. The two lines
        // outside the table come first, to show that they neither end the block nor disturb the
        // line after them.
        const char body[] = "\ninteractions {\n- 22 \"Beyond\"\n- -1 \"Before\"\n- 5 \"Kept\"\n}";
        writer.writeRaw(body, sizeof body - 1);
    });
    auto* alone = object(root, "Alone");
    IntActList& controls = alone->ensureControls();
    ObjFileReader& reader = file.read();
    reader.peekKeyword();
    reader.consumeKeyword();
    controls.readFrom(reader, IntActList::indexedBlockVersion);
    EXPECT_EQ(path(controls.entry(5)), "Kept");
    EXPECT_STREQ(reader.peekKeyword(), "");
}

} // namespace
