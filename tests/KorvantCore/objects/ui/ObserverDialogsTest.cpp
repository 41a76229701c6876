// An object's observers window through the core: one per object, filled with the object's
// observers, and the observer entered, changed or deleted in it made so at the object.
#include "KorvantCore/objects/ui/ObserverDialogs.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/util/DeleteConfirmation.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantUI/tooldialogs/CObservingMethodsDialog.h"
#include "KorvantUI/tooldialogs/CObservingMethsSelect.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"
#include "tests/support/QtTestSupport.h"
#include "tests/support/ScopedSetting.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class ObserverDialogsTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        drain = add<Drain>("Drain");
        method = add<Method>("OnX");
        methodPath = method->getPath().value_or("");
        ASSERT_TRUE(drain->addObserverMethodFor(PathVar::createTyped(methodPath), "XPos"));
    }
    void TearDown() override {
        ObserverDialogs::close(*drain);
        ObserverDialogs::close(*frame);
        for (const Drain* other : others)
            ObserverDialogs::close(*other);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ModelTest::TearDown();
    }
    static QStringList row(const CObservingMethodsDialog& window, int index) {
        const QTreeWidgetItem* item = window.list().topLevelItem(index);
        return item ? QStringList{item->text(0), item->text(1), item->text(2)} : QStringList{};
    }
    // The editor answers with these texts once it shows.
    static void typeIntoEditor(const QString& attribute, const QString& methodText) {
        whenShownAs<CObservingMethsSelect>([attribute, methodText](CObservingMethsSelect& editor) {
            editor.attributeField().SetEditField(attribute.toStdU16String().c_str());
            editor.methodField().SetEditField(methodText.toStdU16String().c_str());
            editor.button(CObservingMethsSelect::okId)->click();
        });
    }

    Drain* drain = nullptr;
    std::vector<Drain*> others;
    Method* method = nullptr;
    std::string methodPath;
};

TEST_F(ObserverDialogsTest, TheWindowListsTheObserversAndOpensOncePerObject) {
    CObservingMethodsDialog* window = ObserverDialogs::open(*drain);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(ObserverDialogs::find(*drain), window);
    EXPECT_EQ(ObserverDialogs::open(*drain), window) << "shown again, not made anew";
    ASSERT_EQ(window->list().topLevelItemCount(), 1);
    EXPECT_EQ(row(*window, 0),
              (QStringList{QStringLiteral("XPos"), QString::fromStdString(methodPath),
                           QStringLiteral("*")}));
    EXPECT_EQ(ObserverDialogs::find(*method), nullptr);
}

TEST_F(ObserverDialogsTest, ANewObserverIsAddedAndAnUnwatchableOneRefused) {
    CObservingMethodsDialog* window = ObserverDialogs::open(*drain);
    ASSERT_NE(window, nullptr);
    typeIntoEditor(QStringLiteral("self.YPos"), QString::fromStdString(methodPath));
    window->button(CObservingMethodsDialog::newId)->click();
    EXPECT_EQ(drain->observerMethodCount(), 2);
    ASSERT_EQ(window->list().topLevelItemCount(), 2) << "filled anew";
    EXPECT_EQ(row(*window, 1).front(), QStringLiteral("YPos"));

    typeIntoEditor(QStringLiteral("Nothing"), QString::fromStdString(methodPath));
    window->button(CObservingMethodsDialog::newId)->click();
    EXPECT_EQ(drain->observerMethodCount(), 2);
}

TEST_F(ObserverDialogsTest, TheSelectedObserverIsChangedOrDeleted) {
    CObservingMethodsDialog* window = ObserverDialogs::open(*drain, u"XPos");
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->getSelectedRow(), 0) << "the observer asked for is selected";
    typeIntoEditor(QStringLiteral("YPos"), QString::fromStdString(methodPath));
    window->button(CObservingMethodsDialog::editId)->click();
    ASSERT_EQ(drain->observerMethodCount(), 1) << "the new value replaces the old";
    EXPECT_EQ(row(*window, 0).front(), QStringLiteral("YPos"));

    window->list().topLevelItem(0)->setSelected(true);
    {
        // Asked first, without boxes the question is declined.
        ScopedSetting ask(DeleteConfirmation::setAskForInstances, true,
                          DeleteConfirmation::askForInstances());
        ConsoleRecorder console;
        window->button(CObservingMethodsDialog::deleteId)->click();
        const std::vector<std::string> lines = console.lines();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front(), "Would you like to delete the observer of the attribute 'YPos'?");
        EXPECT_EQ(drain->observerMethodCount(), 1);
    }
    ScopedSetting noQuestion(DeleteConfirmation::setAskForInstances, false,
                             DeleteConfirmation::askForInstances());
    window->list().topLevelItem(0)->setSelected(true);
    window->button(CObservingMethodsDialog::deleteId)->click();
    EXPECT_EQ(drain->observerMethodCount(), 0);
    EXPECT_EQ(window->list().topLevelItemCount(), 0);
}

TEST_F(ObserverDialogsTest, TheMethodOfANewObserverIsGivenTheObserversParameters) {
    CObservingMethodsDialog* window = ObserverDialogs::open(*drain);
    ASSERT_NE(window, nullptr);
    typeIntoEditor(QStringLiteral("YPos"), QString::fromStdString(methodPath));
    window->button(CObservingMethodsDialog::newId)->click();
    ASSERT_EQ(drain->observerMethodCount(), 2);
    EXPECT_STREQ(method->core().source(), "--param attribute: string, oldValue, newValue: integer\n"
                                          "--param attribute: string, oldValue: integer\n"
                                          "param newValue: integer\n");
}

TEST_F(ObserverDialogsTest, DeletingTheObserverOfAMethodAttributeAsksWhetherTheAttributeGoesToo) {
    const struct {
        const char* button;
        bool observerStays;
        bool attributeStays;
    } cases[] = {
        {"Cancel", true, true},
        {"No", false, true},
        {"Yes", false, false},
    };
    CommandLineOptions::setNoMessageBox(false);
    ScreenPresumed presumed;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        drain->insertAttribute(drain->newAttribute("OnMove", FreeAttr::typeMethod), -1);
        ASSERT_TRUE(drain->addObserverMethodFor(PathVar::createTyped("self.OnMove"), "YPos"));
        CObservingMethodsDialog* window = ObserverDialogs::open(*drain, u"YPos");
        ASSERT_NE(window, nullptr);
        QString asked;
        whenBoxShows([&asked, &c](QMessageBox& box) {
            asked = box.text();
            press(box, c.button);
        });
        window->button(CObservingMethodsDialog::deleteId)->click();
        EXPECT_EQ(asked, QStringLiteral("Would you like to also delete the observer method "
                                        "attribut 'OnMove' when deleting the observer of the "
                                        "attribute 'YPos'?"));
        EXPECT_EQ(drain->observerMethodCount(), c.observerStays ? 2 : 1);
        const ZYQ_TableString name("OnMove");
        EXPECT_EQ(drain->findAttribute(name.getEntry()) != nullptr, c.attributeStays);
        // What stays goes before the next case.
        while (drain->observerMethodCount() > 1)
            drain->removeObserverMethodAt(1);
        if (const FreeAttr* left = drain->findAttribute(name.getEntry()))
            drain->deleteAttribute(left);
        ObserverDialogs::close(*drain);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(ObserverDialogsTest, CancelClosesTheWindowThroughTheCore) {
    CObservingMethodsDialog* window = ObserverDialogs::open(*drain);
    ASSERT_NE(window, nullptr);
    QTest::keyClick(window, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(ObserverDialogs::find(*drain), nullptr);
    EXPECT_EQ(drain->observerMethodCount(), 1) << "the observers stay";
}

TEST_F(ObserverDialogsTest, TheToolsCommandOfTheObjectsDialogOpensItsObservers) {
    ObjLink* link = drain->getObjLink();
    VantrixAPI::Vantrix()->InvokeAttribute(link, 3502);
    link->forgetIt();
    CObservingMethodsDialog* window = ObserverDialogs::find(*drain);
    ASSERT_NE(window, nullptr) << "opened while the object's dialog is closed";
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(row(*window, 0), (QStringList{"XPos", QString::fromStdString(methodPath), "*"}));
    EXPECT_EQ(ObserverDialogs::find(*frame), nullptr);
}

TEST_F(ObserverDialogsTest, TheFramesCommandOpensTheObserversOfTheSelectionOrOfTheFrame) {
    Drain* back = add<Drain>("Back");
    Drain* middle = add<Drain>("Middle");
    Drain* front = add<Drain>("Front");
    Drain* unselected = add<Drain>("Unselected");
    others = {back, middle, front, unselected};
    struct Case {
        std::uint32_t command;
        std::vector<Drain*> selected;
        std::vector<const NwObj*> opened;
    };
    // The frontmost two selected children at most; the frame only when none is selected.
    const Case cases[] = {
        {3502, {}, {frame}},
        {34610, {}, {frame}},
        {3502, {drain}, {drain}},
        {34610, {back, middle}, {back, middle}},
        {3502, {back, middle, front}, {middle, front}},
    };
    for (const Case& c : cases) {
        for (NwObj* object : std::vector<NwObj*>{frame, drain, back, middle, front, unselected}) {
            ObserverDialogs::close(*object);
            object->setFlag(NwObj::flagSelected, false);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (Drain* object : c.selected)
            object->setFlag(NwObj::flagSelected, true);
        EXPECT_TRUE(frame->onNetworkCommand(c.command, false, false, false));
        for (const NwObj* object :
             std::vector<const NwObj*>{frame, drain, back, middle, front, unselected}) {
            const bool expected =
                std::find(c.opened.begin(), c.opened.end(), object) != c.opened.end();
            EXPECT_EQ(ObserverDialogs::find(*object) != nullptr, expected)
                << c.command << " with " << c.selected.size() << " selected: " << object->getName();
        }
    }
}

} // namespace
