// The structure and inheritance window on its own: what its toolbar, keys, "Find" and closing
// send to the core, the context menu's target and its entries by what the core says of the object,
// the image list's transparent colour, and expanding and collapsing the tree.
#include "KorvantUI/tooldialogs/CShowHierarchy.h"

#include "KorvantCore/api/Vantrix3dAPI.h"
#include "platform/ui/UiApplication.h"
#include "tests/support/RecordingFacade.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Actions = std::vector<int>;
using Texts = std::vector<std::string>;

// What the core says of every object and of the 3D side.
struct Facts {
    bool engine3D = false;
    bool onlyIn3D = false;
    bool newWindowAllowed = false;
    bool frame = false;
    bool connector = false;
    bool lockedParent = false;
};

// A core that keeps the actions sent for the window's hierarchy and answers with the facts.
class HierarchyFacade final : public RecordingFacade {
public:
    using RecordingFacade::InvokeAttribute;
    void InvokeAttribute(Hierarchie* of, int code) override {
        if (of == hierarchy)
            sent.push_back(code);
    }
    Vantrix3dAPI* GetVantrix3dAPI() override { return facts.engine3D ? &engine : nullptr; }
    bool is3DOnlyModel() override { return facts.onlyIn3D; }
    bool canOpenNew3DWindow() const override { return facts.newWindowAllowed; }
    bool IsNetwork(ObjLink*) override { return facts.frame; }
    bool IsNwArc(NwObj*) override { return facts.connector; }
    bool IsLockedFolder(NwObj*) override { return facts.lockedParent; }

    // Only passed on by the window, never looked into.
    Hierarchie* const hierarchy = reinterpret_cast<Hierarchie*>(this);
    Actions sent;
    Facts facts;

private:
    Vantrix3dAPI engine;
};

class CShowHierarchyTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(UiApplication::ensure());
        core.installInLibrary();
    }

    // A created window of the core's hierarchy; the tree holds "Top" with "A" (holding "A1")
    // and "B".
    std::unique_ptr<CShowHierarchy> window(CShowHierarchy::HrchType type) {
        auto shown = std::make_unique<CShowHierarchy>(nullptr, core.hierarchy, type);
        shown->setAttribute(Qt::WA_DeleteOnClose, false);
        EXPECT_TRUE(shown->CreateDlg());
        top = shown->addItem(nullptr, u"Top", CShowHierarchy::folderImage, nullptr);
        a = shown->addItem(top, u"A", -1, nullptr);
        a1 = shown->addItem(a, u"A1", -1, nullptr);
        b = shown->addItem(top, u"B", -1, nullptr);
        return shown;
    }
    static Texts menuTexts(CShowHierarchy& shown, QTreeWidgetItem* item) {
        Texts texts;
        for (const CShowHierarchy::MenuEntry& entry : shown.contextMenuEntries(item))
            texts.push_back(!entry.text ? "|" : std::string(entry.enabled ? "" : "~") + entry.text);
        return texts;
    }

    HierarchyFacade core;
    Actions& sent = core.sent;
    Facts& facts = core.facts;
    QTreeWidgetItem* top = nullptr;
    QTreeWidgetItem* a = nullptr;
    QTreeWidgetItem* a1 = nullptr;
    QTreeWidgetItem* b = nullptr;
};

TEST_F(CShowHierarchyTest, TheToolbarsSwitchesFlipTheirFlagAndSendTheirAction) {
    const std::unique_ptr<CShowHierarchy> shown = window(CShowHierarchy::structure);
    const struct {
        int command;
        int action;
        bool (CShowHierarchy::*flag)() const;
    } switches[] = {
        {CShowHierarchy::showConnectorsCommand, CShowHierarchy::actionConnectors,
         &CShowHierarchy::showsConnectors},
        {CShowHierarchy::showMemoryUsageCommand, CShowHierarchy::actionMemoryUsage,
         &CShowHierarchy::showsMemoryUsage},
        {CShowHierarchy::showChangedAttributesCommand, CShowHierarchy::actionChangedAttributes,
         &CShowHierarchy::showsChangedAttributes},
        {CShowHierarchy::showFramesOnlyCommand, CShowHierarchy::actionFramesOnly,
         &CShowHierarchy::showsFramesOnly},
    };
    for (const auto& button : switches) {
        QAction* action = shown->commandAction(button.command);
        ASSERT_NE(action, nullptr) << button.command;
        EXPECT_TRUE(action->isEnabled()) << button.command;
        EXPECT_FALSE(action->isChecked()) << "off when the window opens: " << button.command;
        sent.clear();
        action->trigger();
        EXPECT_TRUE(((*shown).*button.flag)()) << button.command;
        EXPECT_TRUE(action->isChecked()) << button.command;
        action->trigger();
        EXPECT_FALSE(((*shown).*button.flag)()) << button.command;
        EXPECT_EQ(sent, (Actions{button.action, button.action})) << button.command;
    }
    sent.clear();
    shown->commandAction(CShowHierarchy::refreshCommand)->trigger();
    EXPECT_EQ(sent, Actions{CShowHierarchy::actionRefresh});
    EXPECT_EQ(shown->commandAction(CShowHierarchy::showMemoryUsageCommand)->toolTip().toStdString(),
              "Show Memory Usage");
}

TEST_F(CShowHierarchyTest, AnInheritanceWindowGreysWhatItCannotShowYetKeepsTheFlags) {
    const std::unique_ptr<CShowHierarchy> shown = window(CShowHierarchy::inheritance);
    EXPECT_EQ(shown->windowTitle().toStdString(), "Inheritance");
    for (int command :
         {CShowHierarchy::showConnectorsCommand, CShowHierarchy::showFramesOnlyCommand}) {
        QAction* action = shown->commandAction(command);
        EXPECT_FALSE(action->isEnabled()) << command;
        shown->runCommand(command);
        EXPECT_TRUE(action->isChecked()) << command;
    }
    EXPECT_TRUE(shown->commandAction(CShowHierarchy::showMemoryUsageCommand)->isEnabled());
    EXPECT_EQ(window(CShowHierarchy::structure)->windowTitle().toStdString(), "Structure");
}

TEST_F(CShowHierarchyTest, EnterAndF5GoToTheCoreAndNeverPressFind) {
    const std::unique_ptr<CShowHierarchy> shown = window(CShowHierarchy::structure);
    shown->show();
    shown->selectItem(b);
    shown->tree()->setFocus();
    QTest::keyClick(shown->tree(), Qt::Key_Return);
    QTest::keyClick(shown->tree(), Qt::Key_F5);
    facts.onlyIn3D = true;
    QTest::keyClick(shown->tree(), Qt::Key_Enter);
    EXPECT_EQ(sent, (Actions{CShowHierarchy::actionOpen, CShowHierarchy::actionRefresh,
                             CShowHierarchy::actionOpenIn3D}));
    EXPECT_EQ(shown->selectedItem(), b) << "the keys leave the selection alone";
    sent.clear();
    shown->findButton()->click();
    EXPECT_EQ(sent, Actions{CShowHierarchy::actionFind});
    EXPECT_TRUE(shown->findButton()->isDefault());
}

TEST_F(CShowHierarchyTest, TheContextMenuOffersThe3DEntriesTheObjectAllows) {
    const Texts plain = {"Open", "Show", "Show Attributes and Methods", "Delete"};
    const auto with = [&plain](std::initializer_list<const char*> more) {
        Texts texts = plain;
        texts.push_back("|");
        texts.insert(texts.end(), more.begin(), more.end());
        return texts;
    };
    const struct {
        const char* what;
        Facts facts;
        Texts texts;
    } cases[] = {
        {"no engine", {}, plain},
        {"an object",
         {.engine3D = true, .newWindowAllowed = true},
         with({"Open in 3D", "Show in 3D", "Show 3D Graphic Structure", "Edit 3D Properties..."})},
        {"no new window",
         {.engine3D = true},
         with(
             {"~Open in 3D", "~Show in 3D", "Show 3D Graphic Structure", "Edit 3D Properties..."})},
        {"a connector",
         {.engine3D = true, .newWindowAllowed = true, .connector = true},
         with({"Show in 3D"})},
        {"in a locked folder",
         {.engine3D = true, .newWindowAllowed = true, .lockedParent = true},
         with({"Open in 3D", "Show in 3D"})},
        {"a frame of a 3D-only model",
         {.engine3D = true, .onlyIn3D = true, .newWindowAllowed = true, .frame = true},
         with({"Show 3D Graphic Structure", "Edit 3D Properties..."})},
        {"a connector of a 3D-only model",
         {.engine3D = true, .onlyIn3D = true, .newWindowAllowed = true, .connector = true},
         plain},
    };
    const std::unique_ptr<CShowHierarchy> shown = window(CShowHierarchy::structure);
    for (const auto& sample : cases) {
        facts = sample.facts;
        EXPECT_EQ(menuTexts(*shown, a1), sample.texts) << sample.what;
        EXPECT_EQ(shown->selectedItem(), a1) << "the target becomes the selected item";
    }
    // A 3D-only model shows its objects in 3D.
    facts = {.engine3D = true, .onlyIn3D = true};
    EXPECT_EQ(shown->contextMenuEntries(a1)[1].action, CShowHierarchy::actionShowIn3D);
    facts = {};
    EXPECT_EQ(shown->contextMenuEntries(a1)[1].action, CShowHierarchy::actionShow);
}

TEST_F(CShowHierarchyTest, TheMenuKeyActsOnTheItemUnderTheMouseAndChoosingNothingSendsNothing) {
    const std::unique_ptr<CShowHierarchy> shown = window(CShowHierarchy::structure);
    shown->resize(300, 400);
    shown->show();
    top->setExpanded(true);
    QWidget* viewport = shown->tree()->viewport();
    const auto request = [&](QContextMenuEvent::Reason reason, const QPoint& at) {
        QTimer::singleShot(0, [] {
            if (QWidget* menu = QApplication::activePopupWidget())
                menu->close();
        });
        QContextMenuEvent event(reason, at, viewport->mapToGlobal(at));
        QApplication::sendEvent(viewport, &event);
    };
    const QPoint onB = shown->tree()->visualItemRect(b).center();
    const QPoint onA = shown->tree()->visualItemRect(a).center();
    QCursor::setPos(viewport->mapToGlobal(onB));
    request(QContextMenuEvent::Keyboard, onA);
    EXPECT_EQ(shown->selectedItem(), b) << "the mouse's item, not the current one";
    request(QContextMenuEvent::Mouse, onA);
    EXPECT_EQ(shown->selectedItem(), a);
    EXPECT_TRUE(sent.empty());
}

TEST_F(CShowHierarchyTest, ExpandTreeOpensEveryItemAndCollapseTreeLeavesOnlyTheTopOpen) {
    const std::unique_ptr<CShowHierarchy> shown = window(CShowHierarchy::structure);
    shown->runCommand(CShowHierarchy::expandTreeCommand);
    for (QTreeWidgetItem* item : {top, a})
        EXPECT_TRUE(item->isExpanded()) << item->text(0).toStdString();
    shown->runCommand(CShowHierarchy::collapseTreeCommand);
    EXPECT_TRUE(top->isExpanded());
    EXPECT_FALSE(a->isExpanded());
    EXPECT_TRUE(sent.empty()) << "the window does these itself";
}

TEST_F(CShowHierarchyTest, AnAddedImageIsTransparentWhereItIsTeal) {
    const std::unique_ptr<CShowHierarchy> shown = window(CShowHierarchy::structure);
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(qRgb(0, 128, 128));
    image.setPixel(3, 4, qRgb(200, 10, 10));
    const int before = shown->imageCount();
    const int index = shown->addBitmap(image);
    EXPECT_EQ(index, before);
    EXPECT_EQ(shown->imageCount(), before + 1);
    QTreeWidgetItem* item = shown->addItem(top, u"C", index, nullptr);
    const QImage drawn = item->icon(0).pixmap(16, 16).toImage();
    EXPECT_EQ(qAlpha(drawn.pixel(0, 0)), 0);
    EXPECT_EQ(drawn.pixel(3, 4), qRgb(200, 10, 10));
}

TEST_F(CShowHierarchyTest, ClosingTellsTheCoreOnce) {
    const std::unique_ptr<CShowHierarchy> shown = window(CShowHierarchy::structure);
    shown->show();
    shown->close();
    shown->show();
    shown->close();
    EXPECT_EQ(sent, Actions{CShowHierarchy::actionClose});
    shown->findButton()->click();
    EXPECT_EQ(sent, Actions{CShowHierarchy::actionClose}) << "nothing after the core let go";
}

} // namespace
