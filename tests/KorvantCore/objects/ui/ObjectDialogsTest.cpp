// The objects' dialogs through the core: opened once and filled, refused at the limit of open
// dialogs or when their creation fails without leaving anything behind, placed where the
// object's class keeps its dialog, their actions handed to the object while the invoking flag
// is set, the question whether an object is created in 3D asked over its dialog, and objects
// listed into a list with their depth.
#include "KorvantCore/objects/ui/ObjectDialogs.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/api/View3DBinding.h"
#include "KorvantCore/blocks/Buffer.h"
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/List_1D.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/GraphObjectRecord.h"
#include "KorvantCore/objects/IntActList.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/ObjCommand.h"
#include "KorvantCore/objects/ObjectNavigation.h"
#include "KorvantCore/objects/ObjectWindows.h"
#include "KorvantCore/objects/ui/ObjectLocator.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/LockText.h"
#include "KorvantUI/framework/CVantrixDialog.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/framework/EditChCtrl.h"
#include "KorvantUI/framework/ObjectCommands.h"
#include "KorvantUI/tooldialogs/CSelectForProcessDialog.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"
#include "tests/support/ParamName.h"
#include "tests/support/ScopedSetting.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

// One id serves both dialog classes below, the template added in SetUp and its removal in
// TearDown.
constexpr int drainTemplateId = 9501;
// Placeholders for the two parts the dialogs share: the name field, which the renaming tests type
// into, and the default buttons.
constexpr std::array<DialogControlRow, 2> drainRows = {{
    {CVantrixDialog::nameFieldId, DialogControlKind::placeholder, 0, 7, 7, 100, 12},
    {CDefaultButtons::placeholderId, DialogControlKind::placeholder, 0, 40, 60, 160, 14},
}};
constexpr DialogTemplate drainLayout{drainTemplateId, 0, 210, 80, drainRows};

// The smallest dialog that opens successfully; everything beyond the template comes from the base
// class.
class DrainDialog : public CVantrixDialog {
public:
    explicit DrainDialog(ObjLink* link) : CVantrixDialog(drainTemplateId, link) {}
    int CreateDlg() override { return Create(drainTemplateId, 0); }
};

// Its window is made, then its set-up fails.
class HalfMadeDialog : public CVantrixDialog {
public:
    explicit HalfMadeDialog(ObjLink* link) : CVantrixDialog(drainTemplateId, link) {}
    int CreateDlg() override {
        // The window exists before the failure is flagged, so whoever opens the dialog has
        // something to clear away. The 0 returned below reports the failure as well.
        Create(drainTemplateId, 0);
        setCreationFailure();
        return 0;
    }
};

// One call of the class's handler. In the tests below -3 fills the dialog, -2 applies it and -4
// closes it; positive codes are further actions.
struct Handled {
    int code;
    bool invoking;
    bool withDialog;
    // Lets whole sequences be compared at once, so a missing, extra or swapped call fails a test.
    bool operator==(const Handled&) const = default;
};
// Global because the registered handler is a plain function without access to the fixture. SetUp
// empties it for each test.
std::vector<Handled> handled;

// Reads the invoking flag during the call, since it is back to false by the time a test could
// look.
void recordEvent(NwObj&, int code, CVantrixDialog* dialog) {
    handled.push_back({code, VantrixAPI::isInvokingAttribute(), dialog != nullptr});
}

// Registers two classes with opposite outcomes: a Drain gets a dialog that opens, a Buffer one
// whose creation fails half-way. Both report to the same record, so a test chooses the outcome by
// the object it adds and then reads what reached the handler. TearDown closes the dialogs before
// it takes the registrations and the template away.
class ObjectDialogsTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        // The dialogs are created from this template by its id, so it has to be known before the
        // first one opens.
        DialogTemplates::add(drainLayout);
        ObjectDialogs::registerClass(
            {Drain::Class(),
             [](NwObj& o) -> CVantrixDialog* { return new DrainDialog(o.getObjLink()); },
             recordEvent, false});
        ObjectDialogs::registerClass(
            {Buffer::Class(),
             [](NwObj& o) -> CVantrixDialog* { return new HalfMadeDialog(o.getObjLink()); },
             recordEvent, false});
        handled.clear();
        // Dialogs that exist already count too, so the tests compare with this number instead of
        // with zero.
        baseDialogs = CBaseDialog::getInstanceCount();
    }
    void TearDown() override {
        // Closing calls the handler of the class, so it comes before the classes are unregistered.
        for (NwObj* object : opened)
            object->closeDialog();
        // Closed dialogs are deleted through posted events. Delivering them here keeps them from
        // reaching into the next test's instance count.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ObjectDialogs::unregisterClass(Drain::Class());
        ObjectDialogs::unregisterClass(Buffer::Class());
        DialogTemplates::remove(drainTemplateId);
        ModelTest::TearDown();
    }

    // Opening again an object whose dialog is open must succeed as well. The object is noted for
    // TearDown, possibly twice, so closing one without a dialog has to do no harm.
    CVantrixDialog* open(NwObj& object) {
        EXPECT_TRUE(object.openDialog(true));
        opened.push_back(&object);
        return ObjectDialogs::dialogOf(object);
    }
    // A class drain in the root folder and an object derived from it in the frame.
    Drain* derivedDrain(Drain*& drainClass) {
        // Deriving with cloneObject makes the class the origin of the returned object. The class
        // goes back through the parameter, for tests that need both ends.
        drainClass = new Drain(nullptr, NwObj::modeDerive);
        drainClass->setName("DrainClass", 4);
        drainClass->setClass(true);
        EXPECT_TRUE(root->adopt(drainClass, false));
        auto* derived = static_cast<Drain*>(drainClass->cloneObject(NwObj::modeDerive));
        place(derived, "Drain");
        return derived;
    }

    std::size_t baseDialogs = 0;
    // Pointers to objects the model owns. TearDown uses them, so an object that a test deletes
    // must not be in here.
    std::vector<NwObj*> opened;
};

TEST_F(ObjectDialogsTest, ADialogOpensFilledOnceAndASecondOpenBringsItForward) {
    auto* drain = add<Drain>("Drain");
    CVantrixDialog* dialog = open(*drain);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle().toStdString(), *drain->getPath());
    // The invoking flag is false because the dialog is filled by its opening and not by an action
    // of the user.
    EXPECT_EQ(handled, (std::vector<Handled>{{-3, false, true}})) << "filled by the opening";
    EXPECT_TRUE(drain->hasOpenDialog());

    EXPECT_EQ(open(*drain), dialog);
    EXPECT_EQ(handled.size(), 1u) << "not filled again";
    // Two opens, but only one dialog more than before the test.
    EXPECT_EQ(CBaseDialog::getInstanceCount(), baseDialogs + 1);
}

TEST_F(ObjectDialogsTest, OKAppliesThenClosesTheDialogWhileTheInvokingFlagIsSet) {
    auto* drain = add<Drain>("Drain");
    CVantrixDialog* dialog = open(*drain);
    ASSERT_NE(dialog, nullptr);
    handled.clear();
    EXPECT_FALSE(VantrixAPI::isInvokingAttribute());
    dialog->OnOK();
    // Applying comes first, while the dialog is still there to read from; -4 then takes it away.
    EXPECT_EQ(handled, (std::vector<Handled>{{-2, true, true}, {-4, true, true}}));
    EXPECT_FALSE(VantrixAPI::isInvokingAttribute());
    EXPECT_FALSE(drain->hasOpenDialog()) << "the core closes the dialog on -4";
    // The object has let go of its dialog, but the widget itself dies only when the posted
    // deletion is delivered, so the count is read after that.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(CBaseDialog::getInstanceCount(), baseDialogs);
}

TEST_F(ObjectDialogsTest, ApplyAppliesAndFillsAgain) {
    auto* drain = add<Drain>("Drain");
    CVantrixDialog* dialog = open(*drain);
    ASSERT_NE(dialog, nullptr);
    handled.clear();
    dialog->OnApply();
    // After applying, the dialog is filled again, so it shows what the object made of the values
    // and not merely what was typed.
    EXPECT_EQ(handled, (std::vector<Handled>{{-2, true, true}, {-3, true, true}}));
    EXPECT_EQ(dialog->inqDialogState(), CBaseDialog::created);
    EXPECT_TRUE(drain->hasOpenDialog());
}

TEST_F(ObjectDialogsTest, TheProcessesActionAsksOverTheDialogWhetherTheObjectIsCreatedIn3D) {
    // Gives the dialog side the API object through which the question later finds its object.
    DialogIF::Initialize(VantrixAPI::Vantrix());
    auto* drain = add<Drain>("Drain");
    // Set beforehand, so the box starts checked and the single click below turns the setting off.
    drain->setFlag(NwObj::flagShownIn3D, true);
    CVantrixDialog* dialog = open(*drain);
    ASSERT_NE(dialog, nullptr);
    bool asked = false;
    // The question is modal and blocks the call to invoke, so the answer is queued before it and
    // runs in the question's event loop.
    QTimer::singleShot(0, [&] {
        CBaseDialog* modal = CBaseDialog::lastModalDialog();
        auto* question = dynamic_cast<CSelectForProcessDialog*>(modal);
        if (!question) {
            // Another modal dialog is rejected, or the blocked call would never come back.
            ADD_FAILURE() << "no create-in-3D question";
            if (modal)
                modal->reject();
            return;
        }
        asked = true;
        EXPECT_EQ(question->parentWidget(), dialog);
        EXPECT_EQ(VantrixAPI::Vantrix()->GetNwObj(question->getObjLink()), drain);
        EXPECT_TRUE(question->createIn3DBox().GetCheckBox()) << "filled from the object";
        QTest::mouseClick(&question->createIn3DBox().checkBox(), Qt::LeftButton);
        QTest::mouseClick(question->control(CSelectForProcessDialog::okId), Qt::LeftButton);
    });
    handled.clear();
    ObjectDialogs::invoke(*drain, ObjectDialogs::actionProcesses);
    // Catches the case in which no question came up and the queued steps never ran.
    EXPECT_TRUE(asked);
    // The call goes straight to ObjectDialogs, and the flag reads false, unlike with OK and Apply.
    EXPECT_EQ(handled, (std::vector<Handled>{{350, false, true}})) << "the class saw it first";
    EXPECT_FALSE(drain->hasFlag(NwObj::flagShownIn3D)) << "written back on OK";
    EXPECT_TRUE(drain->hasFlag(NwObj::flagOwn3D));
    EXPECT_TRUE(drain->hasOpenDialog());
}

TEST_F(ObjectDialogsTest, AnActionWithoutLinkOrWithoutDialogReachesNothing) {
    auto* drain = add<Drain>("Drain");
    // The cast gives the null pointer the type of a link. The call has to end quietly, since there
    // is no object to pass the action to.
    VantrixAPI::Vantrix()->InvokeAttribute(static_cast<ObjLink*>(nullptr), -2);
    ObjLink* link = drain->getObjLink();
    VantrixAPI::Vantrix()->InvokeAttribute(link, -2);
    // Gives back the link taken with getObjLink; tests that take one do this once they are done
    // with it.
    link->forgetIt();
    EXPECT_TRUE(handled.empty()) << "a drain's actions need its dialog";
}

// Describes a call by its member name and boolean arguments, together with the handler calls it
// must cause and whether the dialog survives it.
struct MethodCase {
    const char* member;
    std::vector<bool> arguments;
    std::vector<Handled> handled;
    bool stillOpen;
};

// GoogleTest picks this overload up when it prints a parameter, so a failure names the call
// instead of showing raw bytes.
void PrintTo(const MethodCase& c, std::ostream* out) {
    *out << c.member << " with " << c.arguments.size() << " arguments";
}

class DialogFromMethodTest : public ObjectDialogsTest,
                             public testing::WithParamInterface<MethodCase> {};

TEST_P(DialogFromMethodTest, ReachesTheOpenDialogAndAnswersTrue) {
    const MethodCase& c = GetParam();
    auto* drain = add<Drain>("Drain");
    ASSERT_NE(open(*drain), nullptr);
    // Drops the fill from the opening, leaving only what the method itself causes.
    handled.clear();
    NwObjRequest request(c.member);
    for (bool argument : c.arguments)
        request.boolean(argument);
    ASSERT_TRUE(request.call(*drain));
    EXPECT_EQ(request.error(), 0u) << request.errorText();
    EXPECT_TRUE(request.result().getBoolean());
    EXPECT_EQ(handled, c.handled);
    EXPECT_EQ(drain->hasOpenDialog(), c.stillOpen);
}

// Without an argument closeDialog acts as with true and applies before closing: -2, then -4. With
// false only -4 arrives, so the entries are dropped. The German member names give the same
// results, and the invoking flag stays false for all of them.
INSTANTIATE_TEST_SUITE_P(
    Members, DialogFromMethodTest,
    testing::Values(MethodCase{"updateDialog", {}, {{-3, false, true}}, true},
                    MethodCase{"aktualisiereDialog", {}, {{-3, false, true}}, true},
                    MethodCase{"closeDialog", {}, {{-2, false, true}, {-4, false, true}}, false},
                    MethodCase{
                        "closeDialog", {true}, {{-2, false, true}, {-4, false, true}}, false},
                    MethodCase{"schliesseDialog", {false}, {{-4, false, true}}, false}),
    [](const auto& info) {
        // Test names must be unique and consist of letters and digits. The argument count tells
        // the two closeDialog cases apart, closeDialog0 and closeDialog1, and the last case
        // becomes schliesseDialog1NoApply. The check for an empty vector comes before its first
        // element is read.
        return std::string(info.param.member) + std::to_string(info.param.arguments.size()) +
               (info.param.arguments.empty() || info.param.arguments[0] ? "" : "NoApply");
    });

TEST_F(ObjectDialogsTest, WithoutAnOpenDialogAMethodReachesNothing) {
    auto* drain = add<Drain>("Drain");
    NwObjRequest update("updateDialog");
    ASSERT_TRUE(update.call(*drain));
    EXPECT_FALSE(update.result().getBoolean()) << "no dialog was open";
    NwObjRequest close("closeDialog");
    ASSERT_TRUE(close.call(*drain));
    EXPECT_EQ(close.error(), 0u) << close.errorText();
    // Closing succeeds when there is nothing to close, whereas updating answers false.
    EXPECT_TRUE(close.result().getBoolean());
    EXPECT_TRUE(handled.empty());
}

TEST_F(ObjectDialogsTest, AFormulaMayNotCloseADialog) {
    auto* drain = add<Drain>("Drain");
    ASSERT_NE(open(*drain), nullptr);
    handled.clear();
    // Takes the setter, the value for this test and the present value, which is put back when the
    // scope ends.
    ScopedSetting forbidden(Interpreter::setStatementsForbidden, true,
                            Interpreter::statementsForbidden());
    NwObjRequest close("closeDialog");
    // The call itself is still carried out; the refusal shows only in the request's error.
    ASSERT_TRUE(close.call(*drain));
    EXPECT_EQ(close.error(), 8518u);
    EXPECT_TRUE(drain->hasOpenDialog());
    // Refused before applying, so not even -2 reached the drain.
    EXPECT_TRUE(handled.empty());
}

TEST_F(ObjectDialogsTest, TheNameFieldShowsTheNameAndApplyRenamesTheObject) {
    auto* drain = add<Drain>("Drain");
    CVantrixDialog* dialog = open(*drain);
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->nameField(), nullptr);
    EXPECT_EQ(dialog->nameField()->GetEditFieldUtf8(), "Drain");
    // The flag beside the field is set because the name belongs to the drain itself.
    EXPECT_TRUE(dialog->nameField()->GetChangeFlag()) << "the drain's own name";
    // Typed key by key, so the text passes the field's checks on each key as it would for a user.
    dialog->nameField()->field().clear();
    QTest::keyClicks(&dialog->nameField()->field(), "Sink");
    dialog->OnApply();
    EXPECT_STREQ(drain->getName(), "Sink");
    EXPECT_EQ(dialog->nameField()->GetEditFieldUtf8(), "Sink");
    // The title is the path of the object, so renaming has to change it too.
    EXPECT_EQ(dialog->windowTitle().toStdString(), *drain->getPath());
}

// Either enough other dialogs are open to reach the limit, or the object is one whose dialog
// fails. Only the first case tells the user about too many windows.
struct RefusalCase {
    const char* name;
    std::size_t dialogsOpen;
    bool halfMade;
    bool toldTooMany;
};

void PrintTo(const RefusalCase& c, std::ostream* out) {
    *out << c.name;
}

class RefusedDialogTest : public ObjectDialogsTest,
                          public testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusedDialogTest, LeavesNoWindowAndNoEntry) {
    const RefusalCase& c = GetParam();
    std::vector<std::unique_ptr<CBaseDialog>> others;
    // Plain base dialogs count towards the limit. With 0 wanted the loop never runs and the count
    // stays as it was.
    while (CBaseDialog::getInstanceCount() < c.dialogsOpen)
        others.push_back(std::make_unique<CBaseDialog>());
    // The casts give both branches one type, which the conditional operator needs.
    NwObj* object = c.halfMade ? static_cast<NwObj*>(add<Buffer>("Buffer"))
                               : static_cast<NwObj*>(add<Drain>("Drain"));
    EXPECT_FALSE(object->openDialog(true));
    // The refused dialog must not add to the count. At the limit that is 15; in the half-made case
    // the larger value is the count from SetUp.
    EXPECT_EQ(CBaseDialog::getInstanceCount(), std::max(c.dialogsOpen, baseDialogs));
    EXPECT_FALSE(object->hasOpenDialog());
    EXPECT_EQ(ObjectDialogs::openDialogCount(), 0u);
    EXPECT_TRUE(handled.empty()) << "a refused dialog is not filled";
    // Compares two truth values, so the message must also be absent when creation fails for
    // another reason.
    EXPECT_EQ(console.output.find("Too many windows are open.") != std::string::npos, c.toldTooMany)
        << console.output;
}

// With 15 dialogs open the next is refused; the test below shows that it still opens with 14,
// which fixes the limit from both sides.
INSTANTIATE_TEST_SUITE_P(Refusals, RefusedDialogTest,
                         testing::Values(RefusalCase{"AtTheLimit", 15, false, true},
                                         RefusalCase{"CreationFailedHalfWay", 0, true, false}),
                         ParamName<&RefusalCase::name>());

TEST_F(ObjectDialogsTest, ADialogOpensBelowTheLimitOfOpenDialogs) {
    std::vector<std::unique_ptr<CBaseDialog>> others;
    // The drain's dialog becomes the fifteenth, the last one allowed.
    while (CBaseDialog::getInstanceCount() < 14)
        others.push_back(std::make_unique<CBaseDialog>());
    EXPECT_NE(open(*add<Drain>("Drain")), nullptr);
}

TEST_F(ObjectDialogsTest, AStoredPlaceOffEveryMonitorComesBackOntoTheScreen) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // Far lies outside to the right and above: 2000 leaves 600 when divided by 700, and -300 comes
    // back as 300. Near is on the screen and stays as stored. For Edge the corner is only five
    // pixels from the right edge, so its x wraps as well: with a right edge at 799, 794 would
    // become 94, while y stays 100.
    const struct {
        const char* name;
        NwObj::Pair stored;
        QPoint shown;
    } cases[] = {
        {"Far", {2000, -300}, {600, 300}},
        {"Near", {area.left() + 50, area.top() + 60}, {area.left() + 50, area.top() + 60}},
        // the corner is on the screen, the point just inside it is not
        {"Edge", {area.right() - 5, 100}, {(area.right() - 5) % 700, 100}},
    };
    for (const auto& c : cases) {
        Drain* drain = add<Drain>(c.name);
        // Stored before the dialog opens, since the place is read at the opening.
        drain->setDialogPosition(c.stored);
        EXPECT_EQ(open(*drain)->pos(), c.shown) << c.stored.first << "," << c.stored.second;
        // Closed in each round, so the three dialogs never stand open together.
        drain->closeDialog();
    }
}

TEST_F(ObjectDialogsTest, ADerivedObjectOpensWhereItsClassKeepsItsDialog) {
    Drain* drainClass = nullptr;
    Drain* derived = derivedDrain(drainClass);
    drainClass->setDialogPosition(NwObj::Pair{50, 60});
    // The derived object has no place of its own, so the opening falls back to the one of its
    // class.
    EXPECT_EQ(derived->dialogPosition(), std::nullopt);
    EXPECT_EQ(open(*derived)->pos(), QPoint(50, 60));
    derived->closeDialog();
    // Closing a dialog that was not moved stores nothing; otherwise the object would stop
    // following its class.
    EXPECT_EQ(derived->dialogPosition(), std::nullopt) << "where its class keeps it: unset";

    // Moving and closing stores a new place with the class, which the derived object then picks up
    // without being changed itself.
    open(*drainClass)->move(200, 210);
    drainClass->closeDialog();
    EXPECT_EQ(drainClass->dialogPosition(), (NwObj::Pair{200, 210}));
    EXPECT_EQ(open(*derived)->pos(), QPoint(200, 210)) << "it follows its class";
    ObjectDialogs::dialogOf(*derived)->move(20, 30);
    derived->closeDialog();
    // Closed away from the class's place of 200, 210, so from now on the object keeps its own.
    EXPECT_EQ(derived->dialogPosition(), (NwObj::Pair{20, 30})) << "a place of its own";
}

TEST_F(ObjectDialogsTest, AnObjectListedAtDepthThreeIsIndentedByThreeDashes) {
    auto* drain = add<Drain>("Drain");
    auto list = std::make_unique<List_1D>(nullptr, List::copyMode, ldtList);
    list->setDataType(ldtString);
    // Row 1 is written with depth 3 and row 2 with depth 0. One dash stands for each level, so the
    // first becomes ---Drain and the second is the bare name.
    drain->appendToList(*list, 1, 3);
    drain->appendToList(*list, 2, 0);
    TransientObject value;
    // The cells are addressed by column and then row; both entries are in column 1.
    list->getCell(1, 1, value);
    EXPECT_STREQ(value.getString(), "---Drain");
    list->getCell(1, 2, value);
    EXPECT_STREQ(value.getString(), "Drain");
}

TEST_F(ObjectDialogsTest, AnObjectInALockedFolderMayNotBeOpenedWithoutAsking) {
    VantrixAPI& api = *VantrixAPI::Vantrix();
    // Without an object there is nothing that could be locked, so opening is allowed.
    EXPECT_TRUE(api.OpenObjectAllowed(nullptr, false));
    NwObjFolder* locked = folder(root, "Locked");
    TestObject* inside = object(locked, "Inside");
    EXPECT_TRUE(api.OpenObjectAllowed(inside, false));
    // Having a lock text is enough to lock the folder here; the test never unlocks it with a
    // password.
    locked->setLockText(std::string("secret"));
    EXPECT_FALSE(api.OpenObjectAllowed(inside, false));
    // The lock is taken off again before the model is torn down.
    locked->setLockText(std::nullopt);
}

TEST_F(ObjectDialogsTest, AnObjectInALockedLibraryOpensOnlyOnceTheLibraryIsUnlocked) {
    NwObjFolder* library = folder(root, "Library");
    library->setLockText(encryptToLockText("secret").value());
    auto* drain = namedBlock<Drain>("Drain");
    ASSERT_TRUE(library->adopt(drain, false));
    // Noted by hand because open() of the fixture expects success, while the first attempts here
    // must fail.
    opened.push_back(drain);
    {
        // Asked without Shift held, the user is only told; the library stays locked.
        ConsoleRecorder console;
        // The argument decides whether the user hears about the refusal; the answer is the same
        // either way.
        EXPECT_FALSE(drain->checkAccess(false));
        EXPECT_TRUE(console.output.empty()) << "not asked";
        EXPECT_FALSE(drain->checkAccess(true));
        EXPECT_FALSE(console.output.empty()) << "told";
        // The dialog, the permission to edit and the object's window all have to respect the lock,
        // not only the check itself.
        EXPECT_FALSE(drain->openDialog(true));
        EXPECT_FALSE(drain->mayEdit());
        EXPECT_FALSE(ObjectWindows::open(*drain));
    }
    EXPECT_FALSE(drain->hasOpenDialog());
    EXPECT_TRUE(handled.empty()) << "no dialog was made";

    // The lock text stays in place; the flag alone lets the drain be opened and edited.
    library->setFolderFlag(NwObjFolder::folderUnlocked, true);
    EXPECT_TRUE(drain->checkAccess(false));
    EXPECT_TRUE(drain->mayEdit());
    EXPECT_TRUE(drain->openDialog(true));
    EXPECT_TRUE(drain->hasOpenDialog());
}

TEST_F(ObjectDialogsTest, AnEncryptedOpenControlKeepsTheObjectShutExceptForMethodsOfItsKey) {
    auto* drain = add<Drain>("Drain");
    opened.push_back(drain);
    auto* control = add<Method>("OpenIt");
    control->core().setSource("print 1");
    // No method of this name exists, so there is no encrypted source that could lock the drain.
    drain->ensureControls().setControl(IntActList::openControl, "Nothing");
    {
        ConsoleRecorder console;
        EXPECT_EQ(drain->hasLockedOpenCtrl(), 0) << "a control naming no method locks nothing";
        EXPECT_TRUE(console.output.empty()) << "looked up quietly";
    }
    drain->ensureControls().setControl(IntActList::openControl, "OpenIt");
    EXPECT_EQ(drain->hasLockedOpenCtrl(), 0) << "a plain control";
    // The same control changes the answer from 0 to 1 once its source is encrypted; naming it was
    // not enough.
    ASSERT_TRUE(control->core().encrypt("key"));
    EXPECT_EQ(drain->hasLockedOpenCtrl(), 1);
    EXPECT_FALSE(drain->checkAccess(true));
    EXPECT_FALSE(drain->openDialog(true));
    {
        ConsoleRecorder console;
        EXPECT_FALSE(drain->mayEdit());
        // The whole output is compared, so the reason must be told exactly once and nothing else
        // with it.
        EXPECT_EQ(console.output,
                  "You are not allowed to edit the object because it has an encrypted open "
                  "control.\n");
    }

    // A method opening the object reaches it only under the control's own key.
    const struct {
        // The refused openers come first. The one with the matching key leaves the dialog open,
        // and an open dialog changes what is allowed afterwards.
        const char* name;
        const char* password; // none: plain
        const char* answer;
    } openers[] = {
        {"Plain", nullptr, "false"},
        {"OtherKey", "other", "false"},
        {"SameKey", "key", "true"},
    };
    for (const auto& opener : openers) {
        SCOPED_TRACE(opener.name);
        auto* method = add<Method>(opener.name);
        // The method answers with the result of openDialog, so the text evaluated below shows
        // whether the drain opened.
        method->core().setSource("-> boolean\nreturn Drain.openDialog(false)");
        if (opener.password)
            ASSERT_TRUE(method->core().encrypt(opener.password));
        // Evaluated from the frame, where both the opener and the drain can be found by their
        // plain names.
        EXPECT_EQ(evaluate(std::string("-> any\nreturn ") + opener.name + "", frame).text,
                  opener.answer);
    }
    EXPECT_TRUE(drain->hasOpenDialog());
    EXPECT_TRUE(drain->mayEdit()) << "its dialog is open already";
}

TEST_F(ObjectDialogsTest, TheNavigationOfADialogOpensTheOriginOrTheClassAndGoesThereOnRequest) {
    // 110 and 111 go to the origin, 112 and 113 to the class. The odd one of each pair also closes
    // the dialog it was called from.
    const struct {
        int action;
        bool ownStaysOpen;
        bool classOpens; // else the origin
    } cases[] = {
        {110, true, false},
        {111, false, false},
        {112, true, true},
        {113, false, true},
    };
    // The class, an intermediate origin that is no class, and the instance in the frame.
    Drain* drainClass = nullptr;
    // The object in between keeps origin and class apart; derived directly from the class, the
    // instance would have one object for both and the pairs could not be told apart.
    Drain* between = derivedDrain(drainClass);
    auto* drain = static_cast<Drain*>(between->cloneObject(NwObj::modeDerive));
    place(drain, "Last");
    // Covers all three objects, since the navigation opens dialogs without the fixture's open().
    opened = {drain, between, drainClass};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        // Each case starts with everything closed, or a dialog left from the previous one would
        // pass for a new one.
        for (NwObj* object : opened)
            object->closeDialog();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(drain->openDialog(true));
        ObjLink* link = drain->getObjLink();
        VantrixAPI::Vantrix()->InvokeAttribute(link, c.action);
        link->forgetIt();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(drain->hasOpenDialog(), c.ownStaysOpen);
        EXPECT_EQ(drainClass->hasOpenDialog(), c.classOpens);
        // Exactly one of the two opens, so the origin must stay shut when the class was asked for.
        EXPECT_EQ(between->hasOpenDialog(), !c.classOpens);
    }
}

TEST_F(ObjectDialogsTest, TheClassOfAnObjectIsTheFirstClassAlongItsOrigins) {
    Drain* drainClass = nullptr;
    Drain* between = derivedDrain(drainClass);
    auto* last = static_cast<Drain*>(between->cloneObject(NwObj::modeDerive));
    place(last, "Last");
    auto* plain = add<Drain>("Plain");
    // The search goes from Last to the object in between, which is no class, and ends at the drain
    // class.
    EXPECT_EQ(ObjectNavigation::classOf(*last), drainClass);
    EXPECT_EQ(ObjectNavigation::classOf(*between), drainClass);
    EXPECT_EQ(ObjectNavigation::classOf(*drainClass), nullptr) << "a class has none";
    EXPECT_EQ(ObjectNavigation::classOf(*plain), nullptr);
    // With no class left along the way the answer is the object at the end of the chain, not null.
    drainClass->setClass(false);
    EXPECT_EQ(ObjectNavigation::classOf(*last), drainClass) << "the last origin";
}

TEST_F(ObjectDialogsTest, TheFramesOriginAndClassCommandsReachOnlySelectedObjects) {
    Drain* drainClass = nullptr;
    Drain* drain = derivedDrain(drainClass);
    opened = {drain, drainClass};
    // The drain is derived directly from the class, so both commands lead to the same dialog.
    for (const std::int32_t kind : {ObjCommand::openOrigin, ObjCommand::openClass}) {
        SCOPED_TRACE(kind);
        ObjCommand command;
        command.kind = kind;
        // Tried unselected first, so the dialog that opens afterwards can only come from the
        // selection.
        drain->setFlag(NwObj::flagSelected, false);
        drain->executeCommand(command);
        EXPECT_FALSE(drainClass->hasOpenDialog()) << "not selected";
        drain->setFlag(NwObj::flagSelected, true);
        drain->executeCommand(command);
        EXPECT_TRUE(drainClass->hasOpenDialog());
        // Closed again so that the second command also starts without an open dialog.
        drainClass->closeDialog();
    }
}

TEST_F(ObjectDialogsTest, OpenLocationSelectsTheObjectAndOpensWhereItLies) {
    NwObjFolder* library = folder(root, "Library");
    TestObject* inside = object(library, "Inside");
    ObjLink* link = inside->getObjLink();
    // The object lies in a folder, so its location is shown by expanding that folder in the tree.
    VantrixAPI::Vantrix()->InvokeAttribute(link, 101);
    link->forgetIt();
    EXPECT_TRUE(inside->hasFlag(NwObj::flagSelected));
    EXPECT_TRUE(library->hasFolderFlag(NwObjFolder::folderOpened)) << "expanded in the tree";
}

TEST_F(ObjectDialogsTest, LocateSelectsTheObjectInItsFrameAndBlinksItsSelectionThreeTimes) {
    auto* drain = add<Drain>("Drain");
    ObjLink* link = drain->getObjLink();
    VantrixAPI::Vantrix()->InvokeAttribute(link, ObjectCommands::locateAction);
    EXPECT_TRUE(drain->hasFlag(NwObj::flagSelected));
    ASSERT_TRUE(ObjectLocator::isBlinking());
    // A second locate while it blinks starts no second blink.
    VantrixAPI::Vantrix()->InvokeAttribute(link, ObjectCommands::locateAction);
    link->forgetIt();
    // Stops the named timer and raises its timeout by hand, so the test goes through the blinking
    // without waiting. The timer must be running, which proves that the step before has started
    // it.
    auto fire = [](const char* name) {
        auto* timer = QCoreApplication::instance()->findChild<QTimer*>(name);
        ASSERT_TRUE(timer && timer->isActive()) << name;
        timer->stop();
        QMetaObject::invokeMethod(timer, "timeout");
    };
    // Each blink takes two steps: the first timer removes the selection and the second puts it
    // back. The object therefore ends selected.
    for (int blink = 0; blink < ObjectLocator::blinks; ++blink) {
        fire(ObjectLocator::blinkTimerName);
        EXPECT_FALSE(drain->hasFlag(NwObj::flagSelected)) << blink;
        fire(ObjectLocator::reselectTimerName);
        EXPECT_TRUE(drain->hasFlag(NwObj::flagSelected)) << blink;
    }
    // The last reselection ends the blinking. A blink started by the second locate would still be
    // running here.
    EXPECT_FALSE(ObjectLocator::isBlinking());
    EXPECT_FALSE(QCoreApplication::instance()
                     ->findChild<QTimer*>(ObjectLocator::blinkTimerName)
                     ->isActive());
    // Locating opened the frame, and the frame is not in the list that TearDown closes.
    frame->closeDialog();
}

TEST_F(ObjectDialogsTest, AnObjectDeletedWhileItBlinksEndsTheBlink) {
    auto* drain = add<Drain>("Drain");
    ObjectLocator::locate(*drain);
    ASSERT_TRUE(ObjectLocator::isBlinking());
    // Deleted while the timer still runs, so the next timeout finds no object and has to end the
    // blinking without touching it.
    drain->deleteObject();
    auto* timer = QCoreApplication::instance()->findChild<QTimer*>(ObjectLocator::blinkTimerName);
    ASSERT_NE(timer, nullptr);
    timer->stop();
    QMetaObject::invokeMethod(timer, "timeout");
    EXPECT_FALSE(ObjectLocator::isBlinking());
    frame->closeDialog();
}

TEST_F(ObjectDialogsTest, OpenIn3DAsksToStartTheViewAndGoesOnOnlyWhenItRuns) {
    auto* drain = add<Drain>("Drain");
    ObjLink* link = drain->getObjLink();
    {
        // Without boxes the question is declined.
        ConsoleRecorder told;
        // No 3D view is bound, so the command has to ask first; the declined question is all that
        // happens.
        VantrixAPI::Vantrix()->InvokeAttribute(link, 242);
        EXPECT_EQ(told.output, "The model does not have any 3D data. Do you want to create a 3D "
                               "model with default graphics?\n");
    }
    Vantrix3dAPI engine;
    // Binding an engine counts as a running view, so the same check now passes without a question.
    View3DBinding::bind(&engine);
    {
        ConsoleRecorder told;
        EXPECT_TRUE(NwObj::ensure3DViewer());
        EXPECT_TRUE(told.output.empty()) << "not asked while the view runs";
    }
    // Unbound before the engine, a local object, is destroyed.
    View3DBinding::unbind();
    link->forgetIt();
}

// What the dialogs ask of the 3D view, for objects whose 3D objects stand in by address.
class Recording3DView : public Vantrix3dAPI {
public:
    void openObjectInNewWindow(GraphObject* object) override { opened.push_back(object); }
    // Keeps only what is switched on; a deselection leaves no trace in the record.
    void selectObject(GraphObject* object, bool on) override {
        if (on)
            selected.push_back(object);
    }
    void edit3DProperties(GraphObject* object) override { edited.push_back(object); }

    std::vector<GraphObject*> opened;
    std::vector<GraphObject*> selected;
    std::vector<GraphObject*> edited;
};

TEST_F(ObjectDialogsTest, TheThreeDCommandsOfADialogReachTheObjectsThreeDSide) {
    auto* drain = add<Drain>("Drain");
    // Two bytes supply two distinct addresses to tell the 3D objects apart. They are compared but
    // never read through, as there is no real 3D object behind them.
    alignas(8) char standIns[2];
    GraphObject* frameIn3D = reinterpret_cast<GraphObject*>(&standIns[0]);
    GraphObject* drainIn3D = reinterpret_cast<GraphObject*>(&standIns[1]);
    GraphObjectRecord::set(frame, frameIn3D);
    GraphObjectRecord::set(drain, drainIn3D);
    Recording3DView view;
    // The view must be installed and bound before the first command, or that command would ask to
    // create a 3D model.
    Vantrix3dAPI::install(&view);
    View3DBinding::bind(&view);
    ObjLink* link = drain->getObjLink();
    VantrixAPI& api = *VantrixAPI::Vantrix();

    // The location's view is that of the frame holding the drain, in which the drain is then
    // selected.
    api.InvokeAttribute(link, 102);
    EXPECT_EQ(view.opened, std::vector<GraphObject*>{frameIn3D}) << "the location's 3D view";
    EXPECT_EQ(view.selected, std::vector<GraphObject*>{drainIn3D});
    api.InvokeAttribute(link, 242);
    // The record keeps growing, so the frame from the previous command comes first and the drain's
    // own view second.
    EXPECT_EQ(view.opened, (std::vector<GraphObject*>{frameIn3D, drainIn3D}));
    api.InvokeAttribute(link, 3530);
    EXPECT_EQ(view.edited, std::vector<GraphObject*>{drainIn3D});

    link->forgetIt();
    View3DBinding::unbind();
    Vantrix3dAPI::install(nullptr);
    GraphObjectRecord::set(frame, nullptr);
    GraphObjectRecord::set(drain, nullptr);
}

TEST_F(ObjectDialogsTest, AnActivatedDialogLosesItsTransparency) {
    auto* drain = add<Drain>("Drain");
    CVantrixDialog* dialog = open(*drain);
    ASSERT_NE(dialog, nullptr);
    dialog->setWindowOpacity(0.5);
    // Called directly, so the test does not depend on the platform activating the window.
    VantrixAPI::Vantrix()->OnActivate(dialog);
    EXPECT_EQ(dialog->windowOpacity(), 1.0);
}

// The shown text is what the field holds after an x was typed behind the name Drain.
struct RenameCase {
    const char* name;
    bool frameLocked;
    const char* shown;
};

void PrintTo(const RenameCase& c, std::ostream* out) {
    *out << c.name;
}

class RenameInDialogTest : public ObjectDialogsTest,
                           public testing::WithParamInterface<RenameCase> {};

TEST_P(RenameInDialogTest, ALockedFrameGivesTheNameBackAndSaysWhy) {
    const RenameCase& c = GetParam();
    auto* drain = add<Drain>("Drain");
    CVantrixDialog* dialog = open(*drain);
    ASSERT_NE(dialog->nameField(), nullptr);
    EditChCtrl& field = *dialog->nameField();
    // Puts the name into the field as the starting text, so the key below is the first change to
    // it.
    field.WriteBoxString(drain->getName());
    // A frame that may not be modified counts as locked.
    frame->setModifyFlag(!c.frameLocked);
    QTest::keyClick(&field.field(), Qt::Key_X);
    // In a locked frame the typed letter is taken back at once and the field shows Drain;
    // otherwise it shows Drainx.
    EXPECT_EQ(field.GetEditFieldUtf8(), c.shown);
    // Without Apply the object keeps its name in both cases, even where the field accepts the
    // letter.
    EXPECT_STREQ(drain->getName(), "Drain");
    // The reason must appear for the locked frame and must be absent for the open one.
    EXPECT_EQ(console.output.find("The structure of the Frame is currently locked.") !=
                  std::string::npos,
              c.frameLocked)
        << console.output;
}

INSTANTIATE_TEST_SUITE_P(Frames, RenameInDialogTest,
                         testing::Values(RenameCase{"Locked", true, "Drain"},
                                         RenameCase{"Open", false, "Drainx"}),
                         ParamName<&RenameCase::name>());

} // namespace
