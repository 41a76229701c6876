// The Find Object window over a small model through the core's facade: typing and searching
// fill its list, a hit opens, and text is replaced in the methods selected.
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/api/IFrameWindowViewers.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/frames/FrameWindows.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantUI/tooldialogs/CFind_Dialog.h"
#include "KorvantUI/tooldialogs/CRegularExpressionDialog.h"
#include "KorvantUI/tooldialogs/CSearchNwObjDialog.h"
#include "platform/ui/UiApplication.h"
#include "tests/KorvantCore/api/FacadeHandedOver.h"
#include "tests/KorvantCore/api/RecordingEditorWindows.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A main window for the library's windows.
class WindowShell : public IFrameWindowViewers {
public:
    QWidget* mainWindow() override { return &window; }
    QWidget window;
};

class ObjectSearchWindowTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        ASSERT_TRUE(UiApplication::ensure());
        previous = api.mainFrame();
        VantrixAPI::setMainFrame(&shell);
        handed = std::make_unique<FacadeHandedOver>();
        check = add<Method>("Check");
        check->core().setSource("print \"MyBuffer\"\n");
        add<Method>("Other")->core().setSource("print 1\n");
        auto* source = add<NwSource>("Source");
        std::unique_ptr<FreeAttr> rule = source->newAttribute("rule", FreeAttr::typeMethod);
        rule->method()->setSource("print \"mybuffer\" + \"MYBUFFER\"\n");
        ruleMethod = rule->method();
        source->insertAttribute(std::move(rule), -1);
        framePath = frame->getPath().value_or("");
        resetShared();
    }
    void TearDown() override {
        for (QPointer<CSearchNwObjDialog>& window : windows)
            delete window.data();
        CFind_Dialog::destroy();
        handed.reset();
        VantrixAPI::setMainFrame(previous);
        resetShared();
        ModelTest::TearDown();
    }
    static void resetShared() {
        CSearchNwObjDialog::s_searchMode = 2;
        CSearchNwObjDialog::s_matchCase = false;
        CSearchNwObjDialog::s_matchWholeWord = false;
        CSearchNwObjDialog::s_regularExpression = false;
        CSearchNwObjDialog::s_includeSubframes = true;
        CSearchNwObjDialog::s_onlyClasses = false;
        CSearchNwObjDialog::s_lastCondition = 0;
        CSearchNwObjDialog::s_history = {};
    }

    CSearchNwObjDialog* open(const char* path) {
        CSearchNwObjDialog* window = CSearchNwObjDialog::ShowDialog(path);
        windows.emplace_back(window);
        return window;
    }
    template <class Control> static Control* control(CSearchNwObjDialog& window, int id) {
        return qobject_cast<Control*>(window.control(id));
    }
    static void type(CSearchNwObjDialog& window, const char* text) {
        QLineEdit* line = control<QComboBox>(window, CSearchNwObjDialog::textId)->lineEdit();
        line->clear();
        QTest::keyClicks(line, QString::fromUtf8(text));
    }
    static void search(CSearchNwObjDialog& window, int mode, const char* text) {
        control<QComboBox>(window, CSearchNwObjDialog::modeId)->setCurrentIndex(mode);
        type(window, text);
        QTest::mouseClick(control<QPushButton>(window, CSearchNwObjDialog::findId), Qt::LeftButton);
    }
    static std::vector<std::string> lines(const CSearchNwObjDialog& window) {
        std::vector<std::string> shown;
        for (int row = 0; row < window.results()->count(); ++row)
            shown.push_back(window.results()->item(row)->text().toStdString());
        return shown;
    }

    VantrixAPI& api = *VantrixAPI::Vantrix();
    IFrameWindowViewers* previous = nullptr;
    WindowShell shell;
    std::unique_ptr<FacadeHandedOver> handed;
    std::vector<QPointer<CSearchNwObjDialog>> windows;
    Method* check = nullptr;
    MethodCore* ruleMethod = nullptr;
    std::string framePath;
};

TEST_F(ObjectSearchWindowTest, TypingAndFindListTheHitsSorted) {
    CSearchNwObjDialog* window = open(framePath.c_str());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle().toStdString(), "Find Object");
    const QComboBox* modes = control<QComboBox>(*window, CSearchNwObjDialog::modeId);
    ASSERT_EQ(modes->count(), 5);
    EXPECT_EQ(modes->itemText(3).toStdString(), "Source Code");
    EXPECT_EQ(modes->currentIndex(), 2) << "Attribute at first";
    search(*window, CSearchNwObjDialog::sourceCodeMode, "mybuffer");
    EXPECT_EQ(lines(*window),
              (std::vector<std::string>{framePath + ".Check", framePath + ".Source.rule"}));
    EXPECT_EQ(CSearchNwObjDialog::s_history[0], u"mybuffer");

    QImage image(window->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    window->render(&image);
    const std::string png = testing::TempDir() + "FindObjectWindow.png";
    EXPECT_TRUE(image.save(QString::fromStdString(png)));
    std::printf("Find Object window painted into %s\n", png.c_str());
}

TEST_F(ObjectSearchWindowTest, AnExpressionThatDoesNotCompileIsReportedAndListsNothing) {
    CSearchNwObjDialog* window = open(framePath.c_str());
    ASSERT_NE(window, nullptr);
    control<QCheckBox>(*window, CSearchNwObjDialog::regularExpressionId)->setChecked(true);
    search(*window, 0, "(Check");
    EXPECT_EQ(window->results()->count(), 0);
    EXPECT_NE(console.output.find("The expression contained an unmatched '(' or ')'."),
              std::string::npos)
        << console.output;
}

TEST_F(ObjectSearchWindowTest, AStartPathThatNamesNothingListsNothing) {
    CSearchNwObjDialog* window = open((framePath + ".Nowhere").c_str());
    ASSERT_NE(window, nullptr);
    search(*window, 0, "Check");
    EXPECT_EQ(window->results()->count(), 0);
}

TEST_F(ObjectSearchWindowTest, DoubleClickingAHitOpensTheMethodAndSearchesOnThere) {
    RecordingEditorWindows editors;
    CSearchNwObjDialog* window = open(framePath.c_str());
    ASSERT_NE(window, nullptr);
    control<QCheckBox>(*window, CSearchNwObjDialog::matchCaseId)->setChecked(true);
    search(*window, CSearchNwObjDialog::sourceCodeMode, "MyBuffer");
    ASSERT_EQ(window->results()->count(), 1);
    QListWidget* results = window->results();
    const QRect item = results->visualItemRect(results->item(0));
    QTest::mouseClick(results->viewport(), Qt::LeftButton, {}, item.center());
    QTest::mouseDClick(results->viewport(), Qt::LeftButton, {}, item.center());
    EXPECT_EQ(editors.opened, &check->core());
    ASSERT_NE(CFind_Dialog::instance(), nullptr) << "the editor's search takes the text";
    std::u16string find, replaceBy;
    bool matchCase = false, wholeWord = true, expression = true, down = false;
    CFind_Dialog::instance()->GetValues(find, replaceBy, matchCase, wholeWord, expression, down);
    EXPECT_EQ(find, u"MyBuffer");
    EXPECT_TRUE(matchCase);
    EXPECT_FALSE(wholeWord);
    EXPECT_FALSE(expression);
    EXPECT_TRUE(down) << "downwards without Shift";
}

TEST_F(ObjectSearchWindowTest, ReplaceWithReplacesInEverySelectedMethod) {
    CSearchNwObjDialog* window = open(framePath.c_str());
    ASSERT_NE(window, nullptr);
    search(*window, CSearchNwObjDialog::sourceCodeMode, "mybuffer");
    ASSERT_EQ(window->results()->count(), 2);
    window->results()->selectAll();
    // A right click on a selected line keeps the selection and offers Replace With.
    const QRect first = window->results()->visualItemRect(window->results()->item(0));
    std::unique_ptr<QMenu> menu = window->contextMenuAt(first.center());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(window->results()->selectedItems().size(), 2);
    QAction* replace = nullptr;
    for (QAction* action : menu->actions())
        if (action->data().toInt() == CSearchNwObjDialog::replaceCommand)
            replace = action;
    ASSERT_NE(replace, nullptr);
    QTimer::singleShot(0, [] {
        auto* asked = dynamic_cast<CFind_Dialog*>(QApplication::activeModalWidget());
        ASSERT_NE(asked, nullptr);
        auto* replaceBy = asked->findChild<QComboBox*>(QStringLiteral("replaceBy"));
        replaceBy->setEditText(QStringLiteral("Ours"));
        QTest::mouseClick(asked->findChild<QPushButton*>(QStringLiteral("replaceAll")),
                          Qt::LeftButton);
    });
    replace->trigger();
    EXPECT_STREQ(check->core().source(), "print \"Ours\"\n");
    EXPECT_STREQ(ruleMethod->source(), "print \"Ours\" + \"Ours\"\n");
    EXPECT_NE(console.output.find("3 occurrence(s) replaced."), std::string::npos)
        << console.output;
}

TEST_F(ObjectSearchWindowTest, OutsideSourceCodeTheMenuHasNoReplaceAndARightClickSelectsOne) {
    CSearchNwObjDialog* window = open(framePath.c_str());
    ASSERT_NE(window, nullptr);
    control<QCheckBox>(*window, CSearchNwObjDialog::regularExpressionId)->setChecked(true);
    search(*window, 0, "^(Check|Other|Source)$");
    ASSERT_EQ(window->results()->count(), 3);
    window->results()->selectAll();
    const QRect second = window->results()->visualItemRect(window->results()->item(1));
    std::unique_ptr<QMenu> menu = window->contextMenuAt(second.center());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->actions().size(), 3);
    ASSERT_EQ(window->results()->selectedItems().size(), 1);
    EXPECT_EQ(window->results()->selectedItems()[0], window->results()->item(1));
    EXPECT_EQ(window->contextMenuAt(QPoint(2, window->results()->height() - 2)), nullptr)
        << "empty space";
}

TEST_F(ObjectSearchWindowTest, ShowFallsBackToTheObjectBeforeTheLastDot) {
    CSearchNwObjDialog* window = open(framePath.c_str());
    ASSERT_NE(window, nullptr);
    search(*window, CSearchNwObjDialog::sourceCodeMode, "mybuffer");
    window->results()->setCurrentRow(1);
    ASSERT_EQ(window->results()->currentItem()->text().toStdString(), framePath + ".Source.rule");
    window->showCurrent();
    EXPECT_TRUE(frame->findChild("Source")->hasFlag(NwObj::flagSelected));
    EXPECT_FALSE(check->hasFlag(NwObj::flagSelected));
}

TEST_F(ObjectSearchWindowTest, ShowCutsALineAtItsFirstBlank) {
    CSearchNwObjDialog* window = open(framePath.c_str());
    ASSERT_NE(window, nullptr);
    control<QCheckBox>(*window, CSearchNwObjDialog::regularExpressionId)->setChecked(true);
    search(*window, 2, "^Check$");
    ASSERT_EQ(lines(*window), std::vector<std::string>{framePath + ".Check (Name)"});
    window->results()->setCurrentRow(0);
    window->showCurrent();
    EXPECT_TRUE(check->hasFlag(NwObj::flagSelected));
}

TEST_F(ObjectSearchWindowTest, TheHistoryKeepsItsOrderForAKnownTextAndDropsTheThirtieth) {
    CSearchNwObjDialog* window = open(framePath.c_str());
    ASSERT_NE(window, nullptr);
    for (int number = 1; number <= 31; ++number)
        search(*window, 0, ("text" + std::to_string(number)).c_str());
    EXPECT_EQ(CSearchNwObjDialog::s_history[0], u"text31");
    EXPECT_EQ(CSearchNwObjDialog::s_history[29], u"text2") << "the first one dropped";
    search(*window, 0, "text10");
    EXPECT_EQ(CSearchNwObjDialog::s_lastCondition, 21);
    EXPECT_EQ(CSearchNwObjDialog::s_history[0], u"text31") << "order kept";
    EXPECT_EQ(control<QComboBox>(*window, CSearchNwObjDialog::textId)->count(), 30);
}

TEST_F(ObjectSearchWindowTest, WindowsShareTheirSettingsAndTheLastClosedDecides) {
    CSearchNwObjDialog* first = open(framePath.c_str());
    CSearchNwObjDialog* second = open(".");
    ASSERT_TRUE(first && second);
    control<QCheckBox>(*first, CSearchNwObjDialog::wholeWordId)->setChecked(true);
    control<QCheckBox>(*first, CSearchNwObjDialog::regularExpressionId)->setChecked(true);
    EXPECT_FALSE(control<QCheckBox>(*first, CSearchNwObjDialog::wholeWordId)->isEnabled());
    control<QCheckBox>(*second, CSearchNwObjDialog::matchCaseId)->setChecked(true);
    control<QCheckBox>(*second, CSearchNwObjDialog::subframesId)->setChecked(false);
    second->close();
    first->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(CSearchNwObjDialog::s_regularExpression);
    EXPECT_FALSE(CSearchNwObjDialog::s_matchWholeWord) << "never with an expression";
    EXPECT_FALSE(CSearchNwObjDialog::s_matchCase) << "the first window closed last";
    EXPECT_TRUE(CSearchNwObjDialog::s_includeSubframes);
    EXPECT_EQ(CSearchNwObjDialog::s_startNet, framePath);
    CSearchNwObjDialog* next = open(nullptr);
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(control<QCheckBox>(*next, CSearchNwObjDialog::regularExpressionId)->isChecked());
    EXPECT_FALSE(control<QCheckBox>(*next, CSearchNwObjDialog::wholeWordId)->isEnabled());
}

TEST_F(ObjectSearchWindowTest, TheConditionModeDisablesTheTextOptions) {
    CSearchNwObjDialog* window = open(framePath.c_str());
    ASSERT_NE(window, nullptr);
    search(*window, CSearchNwObjDialog::conditionMode, "?.Name = \"Other\"");
    EXPECT_EQ(lines(*window), std::vector<std::string>{framePath + ".Other"});
    for (int id : {CSearchNwObjDialog::wholeWordId, CSearchNwObjDialog::matchCaseId,
                   CSearchNwObjDialog::regularExpressionId, CSearchNwObjDialog::ignoreInheritedId,
                   CSearchNwObjDialog::expressionId})
        EXPECT_FALSE(window->control(id)->isEnabled()) << id;
}

TEST_F(ObjectSearchWindowTest, ThePickersPieceGoesAfterTheTextAndSetsTheExpressionBox) {
    CSearchNwObjDialog* window = open(framePath.c_str());
    ASSERT_NE(window, nullptr);
    QCheckBox* wholeWord = control<QCheckBox>(*window, CSearchNwObjDialog::wholeWordId);
    wholeWord->setChecked(true);
    type(*window, "Buf");
    QTimer::singleShot(0, [] {
        auto* picker = dynamic_cast<CRegularExpressionDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(picker, nullptr);
        // "Beginning of word": two characters, the caret behind both.
        picker->findChild<QListWidget*>(QStringLiteral("pieces"))->setCurrentRow(3);
    });
    QTest::mouseClick(control<QPushButton>(*window, CSearchNwObjDialog::expressionId),
                      Qt::LeftButton);
    QLineEdit* line = control<QComboBox>(*window, CSearchNwObjDialog::textId)->lineEdit();
    EXPECT_EQ(line->text().toStdString(), "Buf\\<");
    EXPECT_EQ(line->cursorPosition(), 5);
    EXPECT_TRUE(control<QCheckBox>(*window, CSearchNwObjDialog::regularExpressionId)->isChecked());
    EXPECT_FALSE(wholeWord->isChecked());
    EXPECT_FALSE(wholeWord->isEnabled());
}

TEST_F(ObjectSearchWindowTest, AHitOpensItsMethodOrWithOpenClassTheClasss) {
    RecordingEditorWindows editors;
    auto* cell = add<Network>("Cell");
    auto* copy = static_cast<Method*>(NwObj::cloneAndRepair(check, NwObj::modeDerive));
    ASSERT_TRUE(cell->insertChild(copy, false));
    // The recorded window serves one editor at a time: each is closed again at once.
    const auto open = [&](const std::string& path, bool openClass) {
        editors.opened = nullptr;
        api.DlgOpenNwObj(BaseDLL::toUnicodeString(path.c_str()).c_str(), openClass, false, nullptr);
        MethodCore* opened = editors.opened;
        if (opened)
            opened->forgetEditor();
        editors.opened = nullptr;
        return opened;
    };
    EXPECT_EQ(open(framePath + ".Cell.Check", false), &copy->core());
    EXPECT_EQ(open(framePath + ".Cell.Check", true), &check->core());
    EXPECT_EQ(open(framePath + ".Source.rule", false), ruleMethod);
    EXPECT_EQ(open(framePath + "%2ESource%2Erule", false), ruleMethod) << "percent-encoded";
    EXPECT_EQ(open(framePath + "%2EOther", false),
              &static_cast<Method*>(frame->findChild("Other"))->core())
        << "percent-encoded";
    EXPECT_EQ(open(framePath + ".Nowhere", false), nullptr);
    EXPECT_EQ(open("", false), nullptr);
}

TEST_F(ObjectSearchWindowTest, TheResultListFillsTheWindowBelowItsTop) {
    CSearchNwObjDialog* window = open(framePath.c_str());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->minimumHeight(), CSearchNwObjDialog::smallestHeight);
    const QWidget* find = window->control(CSearchNwObjDialog::findId);
    const int margin = window->control(CSearchNwObjDialog::modeId)->x();
    EXPECT_EQ(window->minimumWidth(), find->geometry().right() + 1 + margin);
    const int top = window->results()->y();
    window->resize(900, 500);
    const QRect list = window->results()->geometry();
    EXPECT_EQ(list.top(), top);
    EXPECT_EQ(list.left(), margin);
    EXPECT_EQ(window->width() - 1 - list.right(), margin);
    EXPECT_EQ(window->height() - 1 - list.bottom(), margin);
}

// The frame's Find Object command opens the search for the frame's path.
class RecordedSearches : public FrameWindows {
public:
    bool openNetwork(Network&, const NwObj::Rect*) override { return false; }
    DeviceContext::Size mdiClientSize() const override { return {}; }
    void openObjectSearch(const std::string& path) override { paths.push_back(path); }
    std::vector<std::string> paths;
};

TEST_F(ObjectSearchWindowTest, TheFramesFindObjectCommandSearchesTheFrame) {
    RecordedSearches searches;
    FrameWindows* installed = FrameWindows::installed();
    FrameWindows::install(&searches);
    EXPECT_TRUE(frame->onNetworkCommand(Network::findObjectCommand, false, false, false));
    FrameWindows::install(installed);
    EXPECT_EQ(searches.paths, std::vector<std::string>{framePath});
}

} // namespace
