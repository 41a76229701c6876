// "Controls": twenty method fields in the template's order, those of the happenings an object of
// the dialog type does not have disabled, filled by the core as the dialog opens and read back
// by it on OK only.
#include "KorvantUI/tooldialogs/CInteractionDialog.h"

#include "KorvantBase/OLObject.h"
#include "KorvantBase/ObjLink.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "platform/ui/UiApplication.h"
#include "tests/support/QtTestSupport.h"
#include "tests/support/RecordingFacade.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// The object whose controls the dialog shows, as the core hands its link and path out.
class ControlsFacade : public RecordingFacade {
public:
    using RecordingFacade::InvokeAttribute;
    using VantrixAPI::GetObjLink;

    // The link comes from the object, so the object must stay declared before it: members are
    // initialized in the order of their declaration.
    ControlsFacade() : link(object.getObjLink()) {}
    // Runs before the members are destroyed, so the link is given back while the object still
    // exists.
    ~ControlsFacade() override { link->forgetIt(); }

    // Answers with the one object's link whatever pointer is passed, so the argument serves only
    // as a sign that there is an object.
    ObjLink* GetObjLink(TolvaneObject*) override { return object.getObjLink(); }
    // Only this object's link has a path, so the path in a caption shows that the dialog asked
    // with the right link.
    const char* GetObjPath(ObjLink* asked) override {
        return asked == link ? ".Models.Frame.Station" : nullptr;
    }
    // Picks the codes of the control calls out of the recorded ones, in the order they were made.
    // The tests see -3 for filling and -2 for reading back.
    std::vector<long long> controlActions() const {
        std::vector<long long> sent;
        for (const Call& call : calls())
            if (call.operation == "InvokeControls")
                sent.push_back(call.code);
        return sent;
    }
    // The facade does not look into the pointer it gets back, so the address merely has to differ
    // from null.
    TolvaneObject* owner() { return reinterpret_cast<TolvaneObject*>(&object); }

    OLObject object;
    // The facade's own user of the object's link.
    ObjLink* link;
};

// The numbers are the indexes that field(), fieldControl() and labelOf() take, so the order here
// must not change. It is not the order on the screen: permitDelete is 18 but stands fourth from
// the top.
enum Entry {
    constructor,
    destructor,
    select,
    open,
    connect,
    plausibility,
    rename,
    fail,
    pause,
    close,
    init,
    dragDrop,
    available,
    notAvailable,
    relabel,
    changePath,
    moveInFrame,
    moveToFolder,
    permitDelete,
    unplanned,
};

class CInteractionDialogTest : public testing::Test {
protected:
    void SetUp() override {
        // Comes first and is fatal on failure, since the dialogs need an application object.
        ASSERT_TRUE(UiApplication::ensure());
        facade.installInLibrary();
    }
    // The entries whose fields are enabled once the dialog showed.
    static std::set<int> disabledEntries(CInteractionDialog& dialog) {
        // Collects the entries whose fields are disabled and checks on the way that each label is
        // in the same state as its field.
        std::set<int> disabled;
        for (int entry = 0; entry < CInteractionDialog::fieldCount; ++entry) {
            const bool fieldEnabled = dialog.fieldControl(entry)->isEnabled();
            EXPECT_EQ(dialog.labelOf(entry)->isEnabled(), fieldEnabled)
                << "the label of entry " << entry << " follows its field";
            if (!fieldEnabled)
                disabled.insert(entry);
        }
        return disabled;
    }
    // Runs the dialog with the steps done once it shows.
    static void run(CInteractionDialog& dialog, std::function<void()> steps) {
        // Queued before DoModal() blocks, so the steps run while the dialog is shown. They have to
        // end the dialog, or DoModal() would not return.
        QTimer::singleShot(0, std::move(steps));
        dialog.DoModal();
    }

    ControlsFacade facade;
};

TEST_F(CInteractionDialogTest, TheFieldsStandInTheTemplatesOrderWithTheirLabelsAndMethodKinds) {
    CInteractionDialog dialog(nullptr, facade.owner(), nullptr, 4);
    EXPECT_EQ(dialog.inqDialogState(), CBaseDialog::created);
    EXPECT_EQ(dialog.getObjLink(), facade.link);
    // The rows are in the order from top to bottom, and the entry in each leads to the dialog's
    // own index. The field ids do not follow that order: 2867 stands between 2007 and 2008.
    const struct {
        Entry entry;
        const char* label;
        int fieldId;
        int methodKind;
    } expected[] = {
        {constructor, "Constructor:", 2005, 17},
        {destructor, "Destructor:", 2006, 18},
        {connect, "Connect:", 2007, 1},
        {permitDelete, "Permit delete:", 2867, 19},
        {open, "Open:", 2008, 20},
        {close, "Close:", 2009, 21},
        {plausibility, "Plausibility:", 2010, 22},
        {select, "Select:", 2011, 23},
        {dragDrop, "Drag-and-drop:", 2012, 7},
        {moveInFrame, "Move in frame:", 2013, 6},
        {rename, "Rename:", 2033, 2},
        {relabel, "Relabel:", 2034, 3},
        {changePath, "Change path:", 2035, 4},
        {moveToFolder, "Move to folder:", 2036, 5},
        {init, "Init:", 2037, 24},
        {fail, "Fail:", 2038, 25},
        {pause, "Pause:", 2039, 26},
        {unplanned, "Unplanned:", 2864, 27},
        {available, "Available:", 2040, 28},
        {notAvailable, "Not available:", 2041, 29},
    };
    // Starts below zero so that a first field at the very top would pass too. Each later field
    // must lie strictly lower, which also rules out two fields side by side.
    int previousTop = -1;
    for (const auto& row : expected) {
        SCOPED_TRACE(row.label);
        EditPushChCtrl* field = dialog.fieldControl(row.entry);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(DialogTemplates::controlId(*field), row.fieldId);
        EXPECT_EQ(field->field().getMethodType(), row.methodKind);
        EXPECT_TRUE(field->GetPushButtonWindowEnabled()) << "a browse button";
        // The dialog has not been shown, so isVisible() would be false for any child.
        // isVisibleTo() asks whether the button would show together with the dialog.
        EXPECT_TRUE(field->inheritButton().isVisibleTo(&dialog)) << "an inherit button";
        auto* label = qobject_cast<QLabel*>(dialog.labelOf(row.entry));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text().toStdString(), row.label);
        EXPECT_GT(field->y(), previousTop) << "top to bottom in the template's order";
        previousTop = field->y();
        // field() returns the interface part of the same control. The cast makes the comparison
        // one between pointers of the same type.
        EXPECT_EQ(dialog.field(row.entry), static_cast<EditInterface*>(field));
        // The open entry is the one whose filter also admits NwDialog besides a method.
        EXPECT_STREQ(field->field().getObjFilter(),
                     row.entry == open ? "Method;NwDialog" : "Method");
    }
    EXPECT_EQ(dialog.field(20), nullptr) << "the Start/Stop Control has no field";
    EXPECT_EQ(dialog.field(21), nullptr);
    // An index on either side of the entries gives null and not a neighbouring field.
    EXPECT_EQ(dialog.field(-1), nullptr);
}

// A dialog type with the entries it disables in a model with 2D. The test itself adds what a
// 3D-only model disables.
struct TypeCase {
    IADialogType type;
    std::set<int> disabled;
};

// The set for types without a list of their own, such as 0, 15 and -1. Types 1 and 2 extend it.
const std::set<int> otherType = {init,         pause,   unplanned, available,
                                 notAvailable, connect, fail,      permitDelete};
// Shared by types 8 and 11; type 9 adds rename.
const std::set<int> generatorType = {available, notAvailable, close,     connect,
                                     fail,      pause,        unplanned, permitDelete};

// Takes the set by value, so the shared constants stay as they are.
std::set<int> with(std::set<int> entries, std::initializer_list<int> more) {
    entries.insert(more);
    return entries;
}

class DialogTypeTest : public CInteractionDialogTest,
                       public testing::WithParamInterface<TypeCase> {};

// Each type is opened in both sorts of model. A 3D-only model disables select as well: type 4 goes
// from four disabled entries to five, while types 1 and 2 have select in their sets already and
// stay the same.
TEST_P(DialogTypeTest, TheTypeDisablesTheFieldsOfHappeningsTheObjectDoesNotHave) {
    for (bool only3D : {false, true}) {
        SCOPED_TRACE(only3D ? "3D-only model" : "model with 2D");
        // Set before the dialog is built, so the dialog finds the right answer whenever it asks.
        facade.only3D = only3D;
        CInteractionDialog dialog(nullptr, facade.owner(), nullptr, GetParam().type);
        dialog.show();
        std::set<int> expected = GetParam().disabled;
        if (only3D)
            expected.insert(select);
        // Comparing whole sets also catches a field that is disabled without being expected.
        EXPECT_EQ(disabledEntries(dialog), expected);
        for (int entry : expected)
            EXPECT_TRUE(dialog.fieldControl(entry)->isVisible()) << "a disabled field shows";
        dialog.OnCancel();
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryType, DialogTypeTest,
    testing::Values(
        TypeCase{0, otherType}, TypeCase{1, with(otherType, {select})},
        TypeCase{2, with(otherType, {select, constructor})}, TypeCase{3, {available, notAvailable}},
        TypeCase{4, {available, notAvailable, close, permitDelete}},
        TypeCase{5,
                 {available, notAvailable, close, connect, fail, init, moveInFrame, pause,
                  unplanned, permitDelete, relabel}},
        TypeCase{6, {available, notAvailable, close, connect, moveInFrame, permitDelete}},
        TypeCase{7,
                 {available, notAvailable, close, connect, dragDrop, fail, init, moveInFrame, pause,
                  unplanned, permitDelete}},
        TypeCase{8, generatorType}, TypeCase{9, with(generatorType, {rename})},
        TypeCase{10,
                 {available, notAvailable, close, connect, fail, init, pause, unplanned,
                  permitDelete, relabel}},
        TypeCase{11, generatorType}, TypeCase{12, {close, connect, permitDelete}},
        TypeCase{13, {close, connect, dragDrop, init, moveInFrame, permitDelete}},
        TypeCase{14, {available, notAvailable, close, connect, fail, init, permitDelete}},
        TypeCase{15, otherType}, TypeCase{-1, otherType}),
    [](const testing::TestParamInfo<TypeCase>& info) {
        // Test names may hold only letters, digits and underscores, so the minus sign of -1 has to
        // be put into words.
        return info.param.type < 0 ? std::string("Negative")
                                   : "Type" + std::to_string(info.param.type);
    });

TEST_F(CInteractionDialogTest, OpeningCaptionsWithTheObjectsPathAndLetsTheCoreFillTheFields) {
    // Plays the core's part. It answers only the fill action, so another action would leave the
    // fields alone.
    facade.onInvokeControls = [](CInteractionDialog& dialog, int code) {
        if (code != CInteractionDialog::actionFill)
            return;
        // The flag tells an own value (true) from an inherited one (false), and GetChangeFlag()
        // returns it below.
        dialog.writeEntry(dialog.field(constructor), true, "Created");
        dialog.writeEntry(dialog.field(open), false, "*.Models.Größe");
        dialog.writeEntry(dialog.field(rename), false, "");
    };
    CInteractionDialog dialog(nullptr, facade.owner(), nullptr, 4);
    EXPECT_TRUE(facade.controlActions().empty()) << "filled only as it opens";
    dialog.show();
    EXPECT_EQ(facade.controlActions(), (std::vector<long long>{-3}));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Controls - .Models.Frame.Station"));
    EXPECT_EQ(dialog.field(constructor)->GetEditField(), u"Created");
    EXPECT_TRUE(dialog.field(constructor)->GetChangeFlag()) << "own";
    EXPECT_TRUE(dialog.fieldControl(constructor)->inheritButton().isEnabled());
    EXPECT_EQ(dialog.field(open)->GetEditField(), u"*.Models.Größe") << "UTF-8 to UTF-16";
    EXPECT_FALSE(dialog.field(open)->GetChangeFlag()) << "inherited";
    EXPECT_EQ(dialog.field(rename)->GetEditField(), u"");
    // Showing the dialog a second time must not fill it again, as that would overwrite what was
    // typed in between.
    dialog.hide();
    dialog.show();
    EXPECT_EQ(facade.controlActions().size(), 1u) << "filled once";
    dialog.OnCancel();
}

// Without an object there is no link and thus no path for the caption, but the core is still asked
// to fill the fields.
TEST_F(CInteractionDialogTest, WithoutObjectTheCaptionStaysPlain) {
    CInteractionDialog dialog(nullptr, nullptr, nullptr, 4);
    EXPECT_EQ(dialog.getObjLink(), nullptr);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Controls"));
    EXPECT_EQ(facade.controlActions(), (std::vector<long long>{-3}));
    dialog.OnCancel();
}

TEST_F(CInteractionDialogTest, OkLetsTheCoreReadTheFieldsAsTypedAndEndsTheDialog) {
    std::vector<std::pair<std::u16string, bool>> read;
    // The fill gives three starting states: an inherited text, an own text and a null text. Any
    // other action records what the fields hold at that moment, so a second read would leave six
    // entries and not three.
    facade.onInvokeControls = [&read](CInteractionDialog& dialog, int code) {
        if (code == CInteractionDialog::actionFill) {
            dialog.writeEntry(dialog.field(constructor), false, "Inherited");
            dialog.writeEntry(dialog.field(destructor), true, "Own");
            dialog.writeEntry(dialog.field(select), false, nullptr);
            return;
        }
        for (Entry entry : {constructor, destructor, select})
            read.emplace_back(dialog.field(entry)->GetEditField(),
                              dialog.field(entry)->GetChangeFlag());
    };
    // Type 4 leaves the constructor and destructor fields enabled, so the typing and the click on
    // the inherit button reach them.
    CInteractionDialog dialog(nullptr, facade.owner(), nullptr, 4);
    run(dialog, [&dialog] {
        QLineEdit& typedInto = dialog.fieldControl(constructor)->field();
        // With the text selected, the first key replaces "Inherited" instead of adding to it.
        typedInto.selectAll();
        QTest::keyClicks(&typedInto, "Typed");
        QTest::mouseClick(&dialog.fieldControl(destructor)->inheritButton(), Qt::LeftButton);
        QTest::mouseClick(dialog.control(CInteractionDialog::okId), Qt::LeftButton);
    });
    // The fill comes first and the read second, each once.
    EXPECT_EQ(facade.controlActions(), (std::vector<long long>{-3, -2}));
    // The inherit button changes the flag from true to false but leaves the text "Own" in place.
    // The null text reads back as an empty one.
    EXPECT_EQ(read, (std::vector<std::pair<std::u16string, bool>>{
                        {u"Typed", true}, {u"Own", false}, {u"", false}}))
        << "typing makes a value own, the inherit button makes it inherited";
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.inqDialogState(), CBaseDialog::bound);
}

TEST_F(CInteractionDialogTest, CancelAndEscapeEndTheDialogWithoutReadingTheFields) {
    for (bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "Cancel");
        // Both rounds share the facade, so the calls of the first must be gone before those of the
        // second are counted.
        facade.clearCalls();
        CInteractionDialog dialog(nullptr, facade.owner(), nullptr, 4);
        run(dialog, [&dialog, escape] {
            // The init field is enabled for type 4 and takes the keys, so there is a change that
            // must not be read.
            QLineEdit& typedInto = dialog.fieldControl(init)->field();
            QTest::keyClicks(&typedInto, "Typed");
            if (escape)
                QTest::keyClick(&typedInto, Qt::Key_Escape);
            else
                QTest::mouseClick(dialog.control(CInteractionDialog::cancelId), Qt::LeftButton);
        });
        // Only the fill was sent; the -2 that OK sends is absent.
        EXPECT_EQ(facade.controlActions(), (std::vector<long long>{-3}));
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.inqDialogState(), CBaseDialog::bound);
    }
}

TEST_F(CInteractionDialogTest, AFailedCreationOpensWithoutFilling) {
    CInteractionDialog dialog(nullptr, facade.owner(), nullptr, 4);
    // Must come before show(), because the fill it prevents takes place on opening.
    dialog.setCreationFailure();
    dialog.show();
    EXPECT_TRUE(facade.controlActions().empty());
    EXPECT_TRUE(dialog.fieldControl(connect)->isEnabled()) << "nothing disabled either";
    dialog.hide();
}

} // namespace
