// Finding and replacing the uses of one outdated feature from its find-and-replace dialog: the
// places listed, the uses stepped through in the method editor, replaced one by one or all at
// once, and the dialog following the editors that close.
#include "KorvantBase/ObjLink.h"
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/api/IFrameWindowViewers.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/methods/MethodEdit.h"
#include "KorvantCore/methods/OutdatedFeatures.h"
#include "KorvantCore/methods/ui/MethodEditCtrlWindow.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/methodeditor/CMethodEditCtrl.h"
#include "KorvantUI/methodeditor/COutdatedFeatureDlg.h"
#include "KorvantUI/methodeditor/COutdatedFeaturesDialog.h"
#include "platform/ui/UiApplication.h"
#include "tests/KorvantCore/script/TimedRunFixture.h"
#include "tests/support/QtTestSupport.h"
#include "tests/support/RecordedSounds.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBlock>
#include <QTextCursor>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Stands in for the program's main window, with an MDI area for the method editors. The area is a
// bare pointer because setCentralWidget hands it to the window, which deletes it.
class ReplaceShell : public IFrameWindowViewers {
public:
    ReplaceShell() { window.setCentralWidget(area); }
    QWidget* mainWindow() override { return &window; }

    QMainWindow window;
    QMdiArea* area = new QMdiArea;
};

class OutdatedFeatureReplaceTest : public TimedRunTest {
protected:
    void SetUp() override {
        TimedRunTest::SetUp();
        // Must come before the shell is made: the shell holds a QMainWindow, and Qt allows no
        // widget without an application object.
        ASSERT_TRUE(UiApplication::ensure());
        DialogIF::Initialize(VantrixAPI::Vantrix());
        shell = std::make_unique<ReplaceShell>();
        // The shell is registered in two places, both by bare pointer while the fixture owns it.
        // TearDown has to clear both before it frees the shell.
        DialogIF::setShellServices(shell.get());
        IFrameWindowViewers::install(shell.get());
    }
    // The order matters: the features window and the editors close while the shell is still
    // registered, then their pending deletions run, and only then is the shell taken out and
    // freed.
    void TearDown() override {
        if (COutdatedFeaturesDialog* open = COutdatedFeaturesDialog::instance())
            open->close();
        shell->area->closeAllSubWindows();
        // Objects given to deleteLater go only when their event is delivered. No event loop runs
        // here, so the deletions are forced, before the shell disappears.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        IFrameWindowViewers::install(nullptr);
        DialogIF::setShellServices(nullptr);
        shell.reset();
        TimedRunTest::TearDown();
    }

    // Searches, then opens the dialog on the feature of that name as a double click does.
    COutdatedFeatureDlg* openFeature(const char* name) {
        // Each call searches anew, and a search deletes the find-and-replace dialog of the call
        // before. Use only the pointer returned last.
        VantrixAPI::FindOutdatedFeatures();
        COutdatedFeaturesDialog* list = COutdatedFeaturesDialog::instance();
        if (!list)
            return nullptr;
        const std::vector<std::u16string> names = list->entries();
        // The position in entries(), from 0, is the number OpenOutdatedFeature takes. If no name
        // matches, no feature is opened here.
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == BaseDLL::toUnicodeString(name))
                VantrixAPI::Vantrix()->OpenOutdatedFeature(static_cast<int>(i));
        return list->openFindReplaceDialog();
    }

    // Finds a control by its Qt object name and its type. It gives null if either differs, and the
    // callers use the result unchecked, so the names here must be those the dialog sets.
    template <typename T> static T* part(COutdatedFeatureDlg& dialog, const char* name) {
        return dialog.findChild<T*>(QLatin1String(name));
    }
    static std::vector<std::string> places(COutdatedFeatureDlg& dialog) {
        std::vector<std::string> texts;
        auto* list = part<QListWidget>(dialog, "places");
        for (int i = 0; i < list->count(); ++i)
            texts.push_back(list->item(i)->text().toStdString());
        return texts;
    }
    static void choose(COutdatedFeatureDlg& dialog, int row) {
        auto* list = part<QListWidget>(dialog, "places");
        // The selection is cleared first so that exactly one place is chosen, whatever findNext or
        // an earlier call left selected. The row counts from 0.
        list->clearSelection();
        list->item(row)->setSelected(true);
    }

    // Gives the text control of the method's open editor, or null when no editor is open or its
    // window is of another kind.
    static CMethodEditCtrl* control(MethodCore& core) {
        MethodEdit* editor = core.findEditor();
        auto* window = editor ? dynamic_cast<MethodEditCtrlWindow*>(editor->window()) : nullptr;
        return window ? &window->control() : nullptr;
    }
    // The selection in the method's editor: its line (from 1) and column, and its text.
    struct Shown {
        int line;
        int column;
        std::string text;
        bool operator==(const Shown&) const = default;
    };
    static Shown shown(MethodCore& core) {
        CMethodEditCtrl* editor = control(core);
        if (!editor)
            return {0, 0, "(no editor)"};
        const QTextCursor cursor = editor->textCursor();
        // The start of the selection is used because the cursor itself may stand at its end.
        const QTextBlock block = editor->document()->findBlock(cursor.selectionStart());
        return {block.blockNumber() + 1, cursor.selectionStart() - block.position(),
                cursor.selectedText().toStdString()};
    }

    std::unique_ptr<ReplaceShell> shell;
    // Collects the sounds played, in order. Tests compare the whole list, so one that expects a
    // second sound on its own clears it in between.
    RecordedSounds sounds;
};

TEST_F(OutdatedFeatureReplaceTest, TheDialogShowsTheFeatureItsReplacementsAndItsPlaces) {
    methodInFrame("m", "print e\n");
    methodInFrame("n", "print e\nprint .Model.IconRotation\nprint .Model.ImporterAktiv\n");
    frame->insertAttribute(frame->newAttribute("check", FreeAttr::typeMethod), -1);
    // The attribute inserted above must be the first of the frame for index 0 to reach it.
    frame->userAttributes().at(0).method()->setSource("print e\n");

    // One row for each feature searched. An empty successor goes with replaceAll false: without a
    // replacement to offer, the button is disabled.
    struct Case {
        const char* feature;
        std::vector<std::string> places;
        const char* successor;
        bool alternativeShown;
        const char* alternative;
        bool replaceAll;
    };
    const Case cases[] = {
        // An object's attributes go before its contents, which are walked from the last; an
        // attribute's method is named behind a dot.
        {"e", {".Model.check", ".Model.n", ".Model.m"}, "exp(1)", false, "", true},
        {"IconRotation", {".Model.n"}, "ObjectAngle", true, "ObjectMirrored", true},
        // Nothing replaces it: only a typed text can.
        {"ImporterAktiv", {".Model.n"}, "", false, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.feature);
        // Fetched again in each pass, as the search inside openFeature deletes the dialog of the
        // pass before.
        COutdatedFeatureDlg* dialog = openFeature(c.feature);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle().toStdString(), "Find and Replace");
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(part<QLineEdit>(*dialog, "findWhat")->text().toStdString(), c.feature);
        EXPECT_TRUE(part<QLineEdit>(*dialog, "findWhat")->isReadOnly());
        EXPECT_EQ(part<QLineEdit>(*dialog, "successor")->text().toStdString(), c.successor);
        EXPECT_EQ(part<QLineEdit>(*dialog, "alternative")->text().toStdString(), c.alternative);
        // isVisible is true only if the parents are shown too, so the check of the dialog above
        // must hold for this one to mean anything. The field and its radio button are shown or
        // hidden together.
        EXPECT_EQ(part<QLineEdit>(*dialog, "alternative")->isVisible(), c.alternativeShown);
        EXPECT_EQ(part<QRadioButton>(*dialog, "useAlternative")->isVisible(), c.alternativeShown);
        EXPECT_TRUE(part<QRadioButton>(*dialog, "useSuccessor")->isChecked());
        EXPECT_EQ(part<QPushButton>(*dialog, "replaceAll")->isEnabled(), c.replaceAll);
        EXPECT_EQ(places(*dialog), c.places);
    }
    // One dialog serves every feature.
    EXPECT_EQ(COutdatedFeaturesDialog::instance()->findChildren<COutdatedFeatureDlg*>().size(), 1);
}

TEST_F(OutdatedFeatureReplaceTest, FindNextStepsThroughTheUsesOfAPlaceAndStartsAgainWithABeep) {
    TestMethod* m = methodInFrame("m", "var x: real\nx := e + 1\nx := e * e\n");
    COutdatedFeatureDlg* dialog = openFeature("e");
    ASSERT_NE(dialog, nullptr);
    // Makes sure that the editor seen below was opened by findNext.
    ASSERT_EQ(m->core().findEditor(), nullptr);

    // Nothing chosen: the first place is.
    dialog->findNext();
    EXPECT_TRUE(part<QListWidget>(*dialog, "places")->item(0)->isSelected());
    EXPECT_EQ(shown(m->core()), (Shown{2, 5, "e"})) << "the closed editor opens for it";
    dialog->findNext();
    EXPECT_EQ(shown(m->core()), (Shown{3, 5, "e"}));
    // The second use of the line.
    dialog->findNext();
    EXPECT_EQ(shown(m->core()), (Shown{3, 9, "e"}));
    // Still silent after the last use, so the one sound found below belongs to the step that
    // starts again.
    EXPECT_TRUE(sounds.sounds.empty());
    dialog->findNext();
    EXPECT_EQ(shown(m->core()), (Shown{2, 5, "e"}));
    EXPECT_EQ(sounds.sounds, std::vector<UiSound>{UiSound::standard});
    EXPECT_STREQ(m->core().source(), "var x: real\nx := e + 1\nx := e * e\n")
        << "finding changes nothing";
}

TEST_F(OutdatedFeatureReplaceTest, ReplaceTakesTheUseShownAndThePlaceGoesWithItsLastUse) {
    TestMethod* m = methodInFrame("m", "print e\nprint 2 * e\n");
    TestMethod* n = methodInFrame("n", "print e\n");
    COutdatedFeatureDlg* dialog = openFeature("e");
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(places(*dialog), (std::vector<std::string>{".Model.n", ".Model.m"}));
    // Row 1 is .Model.m, since the contents are listed from the last.
    choose(*dialog, 1);
    // A typed text takes the place of the "exp(1)" offered, so the result below can come only from
    // the field.
    part<QLineEdit>(*dialog, "successor")->setText(QStringLiteral("exp(1.0)"));

    // The first Replace shows the use, the second replaces it and shows the next.
    dialog->replace();
    EXPECT_EQ(shown(m->core()), (Shown{1, 6, "e"}));
    dialog->replace();
    EXPECT_EQ(shown(m->core()), (Shown{2, 10, "e"}));
    const OutdatedFeature* e = dialog->feature();
    ASSERT_EQ(e->occurrences.size(), 2u);
    EXPECT_EQ(e->occurrences[1].lines, (std::vector<std::uint16_t>{2}));
    // Replaces the last use of m, which takes m off both the dialog's list and the feature's
    // occurrences and leaves n alone.
    dialog->replace();
    EXPECT_EQ(control(m->core())->toPlainText().toStdString(),
              "print exp(1.0)\nprint 2 * exp(1.0)\n");
    EXPECT_EQ(places(*dialog), (std::vector<std::string>{".Model.n"}));
    ASSERT_EQ(e->occurrences.size(), 1u);
    EXPECT_EQ(e->occurrences[0].holder->getOLObject(), n);

    // The text is the editor's until it is applied.
    EXPECT_STREQ(m->core().source(), "print e\nprint 2 * e\n");
    m->core().handleEditorCommand(MethodCore::commandApplyAndClose, m->core().findEditor());
    // Applying drops the line break at the end: the editor's text above has it, the source
    // doesn't.
    EXPECT_STREQ(m->core().source(), "print exp(1.0)\nprint 2 * exp(1.0)");
    EXPECT_FALSE(m->core().hasSyntaxError());
}

TEST_F(OutdatedFeatureReplaceTest, ReplaceAllReplacesEveryPlaceAndCompilesWhatItOpened) {
    TestMethod* m = methodInFrame("m", "var x: real\nx := e + 1\nx := e * e\n");
    TestMethod* n = methodInFrame("n", "print e\n");
    // The two methods differ on purpose: n has its editor open before the replacing, m doesn't,
    // and each is treated in its own way below.
    ASSERT_TRUE(n->core().openEditor());
    COutdatedFeatureDlg* dialog = openFeature("e");
    ASSERT_NE(dialog, nullptr);

    // No place is chosen, so all places are worked through, and both uses in the last line of m
    // are replaced.
    dialog->replaceAll();
    EXPECT_TRUE(places(*dialog).empty());
    EXPECT_TRUE(dialog->feature()->occurrences.empty());
    EXPECT_TRUE(sounds.sounds.empty());
    // The editor opened for it was applied and closed.
    EXPECT_EQ(m->core().findEditor(), nullptr);
    EXPECT_STREQ(m->core().source(), "var x: real\nx := exp(1) + 1\nx := exp(1) * exp(1)");
    // Code is there although nobody applied the text by hand: Replace All compiled the method
    // itself.
    EXPECT_NE(m->core().code(), nullptr);
    EXPECT_FALSE(m->core().hasSyntaxError());
    // The open one keeps the change for the user to apply.
    ASSERT_NE(n->core().findEditor(), nullptr);
    EXPECT_EQ(control(n->core())->toPlainText().toStdString(), "print exp(1)\n");
    // The source of n is still the old one, although its place is already off the list.
    EXPECT_STREQ(n->core().source(), "print e\n");
}

TEST_F(OutdatedFeatureReplaceTest, APlaceWhoseMethodIsGoneIsListedAsUnknownAndBeeps) {
    TestMethod* m = methodInFrame("m", "print e\n");
    methodInFrame("n", "print e\n");
    COutdatedFeatureDlg* dialog = openFeature("e");
    ASSERT_NE(dialog, nullptr);
    m->deleteObject();
    // Opening the feature again fills the list afresh without a new search, so the occurrence of
    // the deleted m is still there. It is shown as "(?)" because there is no object left to name.
    VantrixAPI::Vantrix()->OpenOutdatedFeature(0);
    EXPECT_EQ(places(*dialog), (std::vector<std::string>{".Model.n", "(?)"}));

    choose(*dialog, 1);
    dialog->findNext();
    EXPECT_EQ(sounds.sounds, std::vector<UiSound>{UiSound::error});
    // Cleared so that the check below counts only the sounds of replaceAll.
    sounds.sounds.clear();
    // Replace All takes it off the list all the same, with the error sound.
    dialog->replaceAll();
    EXPECT_EQ(places(*dialog), std::vector<std::string>{".Model.n"});
    EXPECT_EQ(sounds.sounds, std::vector<UiSound>{UiSound::error});
}

TEST_F(OutdatedFeatureReplaceTest, ClosingTheEditorOfTheChosenPlaceChoosesTheNext) {
    methodInFrame("m", "print e\n");
    TestMethod* n = methodInFrame("n", "print e\n");
    COutdatedFeatureDlg* dialog = openFeature("e");
    ASSERT_NE(dialog, nullptr);
    choose(*dialog, 0);
    // Opens the editor of n, which is then closed below; the dialog has to notice that by itself.
    dialog->findNext();
    ASSERT_NE(n->core().findEditor(), nullptr);

    n->core().closeEditor(false);
    auto* list = part<QListWidget>(*dialog, "places");
    // The selection moves from row 0 to row 1. Both are checked, since the old place must not stay
    // chosen beside the new one.
    EXPECT_FALSE(list->item(0)->isSelected());
    EXPECT_TRUE(list->item(1)->isSelected());
}

TEST_F(OutdatedFeatureReplaceTest, ANewSearchAndCancelCloseTheDialog) {
    methodInFrame("m", "print e\n");
    // A QPointer turns null when its object is deleted, so the checks below tell a deleted dialog
    // from one that is merely hidden.
    QPointer<COutdatedFeatureDlg> dialog = openFeature("e");
    ASSERT_FALSE(dialog.isNull());
    // Its feature goes with the search.
    VantrixAPI::FindOutdatedFeatures();
    // Null at once, without delivering posted events: the search deletes the dialog directly,
    // while after Cancel the deletion has to be delivered first.
    EXPECT_TRUE(dialog.isNull());
    COutdatedFeaturesDialog* list = COutdatedFeaturesDialog::instance();
    ASSERT_NE(list, nullptr);

    dialog = openFeature("e");
    ASSERT_FALSE(dialog.isNull());
    part<QPushButton>(*dialog, "cancel")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());
    // The same window as before the second search, so neither that search nor Cancel replaced it.
    EXPECT_EQ(COutdatedFeaturesDialog::instance(), list) << "the features window stays";

    // Closing the features window deletes the core's list.
    list->close();
    // The window, too, is deleted only when the event arrives; instance() is null from then on.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(COutdatedFeaturesDialog::instance(), nullptr);
    EXPECT_TRUE(OutdatedFeatures::features().empty());
}

} // namespace
