// The controls dialog of an object through the core: opened by the object's "edit controls"
// action and by the frame's command for its selection, of the type of the object's class,
// filled with the object's own and inherited controls, written back on OK only, and refused
// for an object the user may not edit.
#include "KorvantBase/ObjLink.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/IntActList.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/util/LockText.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/tooldialogs/CInteractionDialog.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The numbers of the controls are also the numbers of the dialog's fields, so one constant serves
// for both.
constexpr int constructor = IntActList::constructorControl;
constexpr int destructor = IntActList::destructorControl;
constexpr int select = IntActList::selectControl;
constexpr int open = IntActList::openControl;
// Both numbers go to the frame's onNetworkCommand, and with objects selected they lead to the same
// dialogs.
constexpr std::uint32_t frameControlsCommand = 34204;
constexpr std::uint32_t selectionControlsCommand = 34609;

// The text of a control, "-" for none.
std::string controlText(const NwObj& object, int index) {
    // A missing list, a missing entry and an entry without a path all come out as "-".
    const IntActList* controls = object.controls();
    const PathVar* entry = controls ? controls->entry(index) : nullptr;
    return entry ? entry->getPath().value_or("-") : "-";
}

// Types through key events, so the field sees the change as it would from a user. An empty text
// needs the Delete key, because typing nothing would leave the selected text where it is.
void retype(CInteractionDialog& dialog, int entry, const char* text) {
    QLineEdit& field = dialog.fieldControl(entry)->field();
    field.selectAll();
    if (*text)
        QTest::keyClicks(&field, text);
    else
        QTest::keyClick(&field, Qt::Key_Delete);
}

class ControlsDialogTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        // The dialogs are given the core's interface before a test opens the first one.
        DialogIF::Initialize(VantrixAPI::Vantrix());
        drainClass = new Drain(nullptr, NwObj::modeDerive);
        drainClass->setName("DrainClass", 4);
        drainClass->setClass(true);
        ASSERT_TRUE(root->adopt(drainClass, false));
        // These two controls are what drain inherits. They are set before it is derived, and the
        // tests tell them by their names from the controls they set on drain itself.
        drainClass->ensureControls().setControl(constructor, "ClassCreated");
        drainClass->ensureControls().setControl(open, "ClassOpened");
        // Deriving keeps drain tied to the class, so a control later changed there shows in drain
        // as long as it has none of its own.
        drain = static_cast<Drain*>(drainClass->cloneObject(NwObj::modeDerive));
        place(drain, "Drain");
    }

    // The object's "edit controls" action; each controls dialog that shows gets the steps,
    // which must end it. The objects whose dialogs showed, in order.
    std::vector<NwObj*> whileEditing(const std::function<void()>& action,
                                     const std::function<void(CInteractionDialog&)>& steps) {
        // The dialog is modal, so the action does not return while it shows. A timer that sets
        // itself again therefore looks for it from within the dialog's own event loop.
        std::vector<NwObj*> shown;
        bool done = false;
        std::function<void()> watch = [&] {
            // Ends the chain of timers once the action is over.
            if (done)
                return;
            if (auto* dialog = dynamic_cast<CInteractionDialog*>(CBaseDialog::lastModalDialog());
                dialog && dialog->isVisible()) {
                // Noted before the steps run, because they end the dialog and may even delete its
                // object.
                shown.push_back(VantrixAPI::Vantrix()->GetNwObj(dialog->getObjLink()));
                steps(*dialog);
            }
            // Set again after a dialog has been dealt with, so a second one opened by the same
            // action is met too.
            QTimer::singleShot(0, watch);
        };
        QTimer::singleShot(0, watch);
        action();
        // One timer is still pending and refers to the locals of this function. It has to run and
        // find done set before they go, which is what processEvents is for.
        done = true;
        QCoreApplication::processEvents();
        return shown;
    }
    std::vector<NwObj*> editControls(NwObj& object,
                                     const std::function<void(CInteractionDialog&)>& steps) {
        return whileEditing(
            [&object] { ObjectDialogs::invoke(object, ObjectDialogs::actionEditControls); }, steps);
    }
    static void cancel(CInteractionDialog& dialog) {
        QTest::mouseClick(dialog.control(CInteractionDialog::cancelId), Qt::LeftButton);
    }
    static void ok(CInteractionDialog& dialog) {
        QTest::mouseClick(dialog.control(CInteractionDialog::okId), Qt::LeftButton);
    }

    Drain* drainClass = nullptr;
    Drain* drain = nullptr;
};

TEST_F(ControlsDialogTest, TheDialogShowsTheObjectsOwnAndInheritedControls) {
    // Puts one own control beside the two inherited ones; the change flag of a field tells the two
    // kinds apart.
    drain->ensureControls().setControl(destructor, "OwnDeleted");
    const std::vector<NwObj*> shown = editControls(*drain, [&](CInteractionDialog& dialog) {
        EXPECT_EQ(dialog.dialogType(), 4) << "a class named by no row";
        // The dialog is given the very list of the object, not a copy, so what is typed must stay
        // in the fields until OK.
        EXPECT_EQ(dialog.controls(), drain->controls());
        EXPECT_EQ(dialog.windowTitle().toStdString(), "Controls - " + *drain->getPath());
        const struct {
            int entry;
            const char16_t* text;
            bool own;
        } fields[] = {
            {constructor, u"ClassCreated", false},
            {destructor, u"OwnDeleted", true},
            {open, u"ClassOpened", false},
            {select, u"", false},
        };
        for (const auto& field : fields) {
            SCOPED_TRACE(field.entry);
            EXPECT_EQ(dialog.field(field.entry)->GetEditField(), field.text);
            EXPECT_EQ(dialog.field(field.entry)->GetChangeFlag(), field.own);
        }
        EXPECT_TRUE(dialog.fieldControl(open)->isEnabled());
        // The dialog has a field for this control too, but it is disabled for objects of type 4.
        EXPECT_FALSE(dialog.fieldControl(IntActList::closeControl)->isEnabled()) << "of its type";
        cancel(dialog);
    });
    EXPECT_EQ(shown, (std::vector<NwObj*>{drain}));
}

TEST_F(ControlsDialogTest, OkWritesAChangedControlAsOwnRemovesAnEmptiedOneAndInheritsAgain) {
    drain->ensureControls().setControl(destructor, "OwnDeleted");
    drain->ensureControls().setControl(open, "OwnOpened");
    editControls(*drain, [](CInteractionDialog& dialog) {
        // Three different changes: an inherited control gets a text, an own one is emptied, and
        // another own one is set back to the class's.
        retype(dialog, constructor, "NewCreated");
        retype(dialog, destructor, "");
        QTest::mouseClick(&dialog.fieldControl(open)->inheritButton(), Qt::LeftButton);
        ok(dialog);
    });
    const IntActList* controls = drain->controls();
    ASSERT_NE(controls, nullptr);
    EXPECT_EQ(controlText(*drain, constructor), "NewCreated");
    EXPECT_TRUE(controls->isOwn(constructor));
    EXPECT_EQ(controlText(*drain, destructor), "-") << "removed";
    // Emptying a control is not the same as inheriting it: it stays marked as own without an
    // entry, which keeps a control of the class from showing through.
    EXPECT_TRUE(controls->isOwn(destructor)) << "and not inherited either";
    EXPECT_EQ(controlText(*drain, open), "ClassOpened") << "the class's again";
    EXPECT_FALSE(controls->isOwn(open));
    EXPECT_EQ(controlText(*drainClass, constructor), "ClassCreated") << "the class unchanged";

    // Set back to inherited throughout, the object shares its class's controls again.
    editControls(*drain, [](CInteractionDialog& dialog) {
        // The control for opening already inherits since the last dialog, so these two are the
        // last that are own.
        QTest::mouseClick(&dialog.fieldControl(constructor)->inheritButton(), Qt::LeftButton);
        QTest::mouseClick(&dialog.fieldControl(destructor)->inheritButton(), Qt::LeftButton);
        ok(dialog);
    });
    ASSERT_NE(drain->controls(), nullptr);
    // Without an own control the object still has a list, but the list holds no array of its own
    // and gives the class's entries.
    EXPECT_EQ(drain->controls()->ownMask(), 0u);
    EXPECT_FALSE(drain->controls()->ownsArray());
    EXPECT_EQ(controlText(*drain, constructor), "ClassCreated");
}

TEST_F(ControlsDialogTest, AClassesChangeReachesTheObjectsThatInheritIt) {
    editControls(*drainClass, [](CInteractionDialog& dialog) {
        // The class was made without an origin to inherit from, so each field counts as own from
        // the start.
        for (int entry = 0; entry < CInteractionDialog::fieldCount; ++entry)
            EXPECT_TRUE(dialog.field(entry)->GetChangeFlag()) << "a class without origin";
        retype(dialog, select, "ClassSelected");
        ok(dialog);
    });
    EXPECT_EQ(controlText(*drainClass, select), "ClassSelected");
    // drain has no such control of its own, so the class's new one shows there without a dialog
    // for drain.
    EXPECT_EQ(controlText(*drain, select), "ClassSelected");
    EXPECT_FALSE(drain->controls()->isOwn(select));
}

TEST_F(ControlsDialogTest, CancelWritesNothing) {
    drain->ensureControls().setControl(destructor, "OwnDeleted");
    // Kept from before the dialog, so that a control wrongly turned into an own or an inherited
    // one shows as a changed bit.
    const std::uint32_t ownMask = drain->controls()->ownMask();
    editControls(*drain, [](CInteractionDialog& dialog) {
        // A typed, an emptied and an inheriting field are all left pending when the dialog is
        // cancelled.
        retype(dialog, constructor, "Typed");
        retype(dialog, destructor, "");
        QTest::mouseClick(&dialog.fieldControl(open)->inheritButton(), Qt::LeftButton);
        cancel(dialog);
    });
    EXPECT_EQ(drain->controls()->ownMask(), ownMask);
    EXPECT_EQ(controlText(*drain, constructor), "ClassCreated");
    EXPECT_EQ(controlText(*drain, destructor), "OwnDeleted");
    EXPECT_EQ(controlText(*drain, open), "ClassOpened");
}

TEST_F(ControlsDialogTest, AnObjectWithoutControlsGetsAListOfItsOwn) {
    auto* lone = add<Drain>("Lone");
    ASSERT_EQ(lone->controls(), nullptr);
    editControls(*lone, [](CInteractionDialog& dialog) {
        EXPECT_TRUE(dialog.field(select)->GetChangeFlag()) << "no origin: every control own";
        retype(dialog, select, "Selected");
        ok(dialog);
    });
    ASSERT_NE(lone->controls(), nullptr);
    // Controls left empty are marked as own too, since there is nothing they could inherit from.
    EXPECT_EQ(lone->controls()->ownMask(), IntActList::allOwn);
    EXPECT_EQ(controlText(*lone, select), "Selected");
}

TEST_F(ControlsDialogTest, AnObjectDeletedWhileItsDialogShowsTakesNothingBack) {
    auto* doomed = add<Drain>("Doomed");
    const std::vector<NwObj*> shown = editControls(*doomed, [doomed](CInteractionDialog& dialog) {
        retype(dialog, select, "Selected");
        // The dialog knows its object through a link. Once the object is deleted the link leads to
        // nothing, and OK must cope with having nowhere to write.
        doomed->deleteObject();
        EXPECT_EQ(VantrixAPI::Vantrix()->GetNwObj(dialog.getObjLink()), nullptr) << "gone";
        ok(dialog);
    });
    // The pointer in shown is that of the deleted object, so the test looks at the count and does
    // not follow it.
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_EQ(frame->findChild("Doomed"), nullptr);
}

TEST_F(ControlsDialogTest, AnObjectTheUserMayNotEditOpensNoDialog) {
    auto* control = add<Method>("OpenIt");
    control->core().setSource("print 1");
    drain->ensureControls().setControl(open, "OpenIt");
    // Only the method named by the control is encrypted; drain itself carries no lock, and the
    // dialog is still refused.
    ASSERT_TRUE(control->core().encrypt("key"));
    ConsoleRecorder console;
    // No dialog should come up. Should one show all the same, cancel ends it and the test fails
    // instead of waiting for ever.
    EXPECT_TRUE(editControls(*drain, cancel).empty()) << "an encrypted open control";
    EXPECT_EQ(console.output, "You are not allowed to edit the object because it has an "
                              "encrypted open control.\n");
    EXPECT_EQ(controlText(*drain, open), "OpenIt");

    NwObjFolder* library = folder(root, "Library");
    // The lock is set on the folder alone, so the object inside is barred through its parent.
    library->setLockText(encryptToLockText("secret").value());
    auto* inside = namedBlock<Drain>("Inside");
    ASSERT_TRUE(library->adopt(inside, false));
    EXPECT_TRUE(editControls(*inside, cancel).empty()) << "in a locked library";
    // The refusal has to come before the step that gives an object without controls its list.
    EXPECT_EQ(inside->controls(), nullptr) << "not even a list made";
}

TEST_F(ControlsDialogTest, TheFramesCommandOpensTheDialogsOfTwoSelectedObjectsOrTheFramesOwn) {
    auto* first = add<Drain>("First");
    auto* second = add<Drain>("Second");
    auto* third = add<Drain>("Third");
    std::vector<int> types;
    // The list of shown objects does not tell the type of their dialogs, so it is noted here.
    const auto cancelNoting = [&types](CInteractionDialog& dialog) {
        types.push_back(dialog.dialogType());
        cancel(dialog);
    };
    // Without a selection the command turns to the frame itself, and its dialog is of type 3.
    EXPECT_EQ(
        whileEditing([&] { frame->onNetworkCommand(frameControlsCommand, false, false, false); },
                     cancelNoting),
        (std::vector<NwObj*>{frame}))
        << "nothing selected";
    EXPECT_EQ(types, (std::vector<int>{3}));

    // The dialogs start from the last child and stop after two: third and second are shown, first
    // is left out.
    for (NwObj* selected : {first, second, third})
        selected->setFlag(NwObj::flagSelected, true);
    // The objects stay selected after their dialogs, so the second command starts out from the
    // same selection.
    for (std::uint32_t command : {frameControlsCommand, selectionControlsCommand}) {
        SCOPED_TRACE(command);
        EXPECT_EQ(
            whileEditing([&] { frame->onNetworkCommand(command, false, false, false); }, cancel),
            (std::vector<NwObj*>{third, second}))
            << "from the last child on, two at most";
    }
    // The flag that is true asks for the frame and goes before the three objects still selected.
    EXPECT_EQ(
        whileEditing([&] { frame->onNetworkCommand(frameControlsCommand, false, true, false); },
                     cancel),
        (std::vector<NwObj*>{frame}))
        << "asked for the frame itself";
}

TEST_F(ControlsDialogTest, TheDialogTypeFollowsTheOwnersClass) {
    auto* method = add<Method>("Method");
    // A connector needs two ends, so a source is made for it and joined to drain.
    NwArc* connector = connect(addSource("Source", 1.0), drain);
    const struct {
        const char* what;
        // The owners have no closer type in common that the table needs: the type is asked for
        // through the base class.
        const TolvaneObject* owner;
        int type;
    } cases[] = {
        {"method", method, 0},
        {"frame", frame, 3},
        {"drain", drain, 4},
        {"connector", connector, 5},
        {"event controller", controller, 9},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        ASSERT_NE(row.owner, nullptr);
        // Asks for the type directly, without a dialog being opened.
        EXPECT_EQ(IntActList::dialogTypeFor(*row.owner), row.type);
    }
}

} // namespace
