// The base of the 3D dialogs: bound to an object or a scene path, closed as Cancel when either
// goes, known in the engine's open list, one flow for OK, Cancel and Apply, the caption and the
// cascaded placement.
#include "Korvant3D/dialogs/DlgBase.h"

#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/OptView.h"
#include "Korvant3D/scene/OptViewList.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "platform/jt/JtGroup.h"
#include "tests/Korvant3D/dialogs/ClosedDialogs.h"
#include "tests/support/RecordingFacade.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace {

constexpr int countingTemplateId = 9101;
constexpr std::array<DialogControlRow, 3> rows = {{
    {DlgBase::okButtonId, DialogControlKind::button, 0, 7, 40, 50, 14, u"OK"},
    {DlgBase::cancelButtonId, DialogControlKind::button, 0, 60, 40, 50, 14, u"Cancel"},
    {DlgBase::applyButtonId, DialogControlKind::button, 0, 113, 40, 50, 14, u"Apply"},
}};
constexpr DialogTemplate countingLayout{countingTemplateId, 0, 170, 60, rows};

// Counts what the base asks of a dialog.
class CountingDialog : public DlgBase {
public:
    explicit CountingDialog(bool watchesPath, int* applied = nullptr)
        : DlgBase(countingTemplateId, watchesPath), applied_(applied) {
        setWindowTitle(QStringLiteral("Settings"));
    }
    void ApplyValues() override {
        if (applied_)
            ++*applied_;
    }

private:
    int* applied_;
};

class DlgBaseTest : public testing::Test {
protected:
    void SetUp() override {
        DialogTemplates::add(countingLayout);
        facade.installInLibrary();
        root = GraphObject::createGraphObject(nullptr, nullptr, 4);
        object = GraphObject::create<StationaryObject>(root, nullptr, 4);
        object->setName("Station");
        OptViewList::add(&view);
    }
    void TearDown() override {
        OptViewList::remove(&view);
        if (root)
            root->deleteObject();
        deleteClosedDialogs();
        DialogTemplates::remove(countingTemplateId);
    }

    // The object's node, its default group and a part inside it.
    KvPath pathIntoGraphics() {
        part = new JtGroup;
        object->getDefaultGraphic()->appendChild(JtRef<JtNode>(part.get()));
        KvPath path;
        path.append(JtRef<JtNode>(object->sceneNode()));
        path.append(JtRef<JtNode>(object->getDefaultGraphic()));
        path.append(JtRef<JtNode>(part.get()));
        return path;
    }

    RecordingFacade facade;
    OptView view{0, nullptr};
    GraphObject* root = nullptr;
    GraphObject* object = nullptr;
    JtRef<JtGroup> part;
};

TEST_F(DlgBaseTest, AModelessDialogWhoseObjectIsDeletedClosesAndDeletesItselfWritingNothing) {
    int applied = 0;
    QPointer<CountingDialog> dialog = new CountingDialog(false, &applied);
    const int live = DlgBase::instanceCount();
    const int observers = object->numDeletionObservers();
    dialog->SetGraphObject(object);
    ASSERT_EQ(dialog->Create(), 1);
    dialog->show();
    EXPECT_EQ(object->numDeletionObservers(), observers + 1);

    object->deleteObject();
    object = nullptr;
    EXPECT_TRUE(DlgBase::openDialogs().empty());
    deleteClosedDialogs();
    EXPECT_TRUE(dialog.isNull());
    EXPECT_EQ(DlgBase::instanceCount(), live - 1);
    EXPECT_EQ(applied, 0);
}

TEST_F(DlgBaseTest, AModalDialogWhoseObjectIsDeletedEndsWithCancel) {
    int applied = 0;
    CountingDialog dialog(false, &applied);
    dialog.SetGraphObject(object);
    QTimer::singleShot(0, [this] {
        object->deleteObject();
        object = nullptr;
    });
    EXPECT_EQ(dialog.DoModal(), QDialog::Rejected);
    EXPECT_EQ(applied, 0);
    EXPECT_EQ(dialog.GetGraphObject(), nullptr);
}

TEST_F(DlgBaseTest, ADeletedDialogNoLongerObservesItsObject) {
    const int observers = object->numDeletionObservers();
    {
        CountingDialog dialog(false);
        dialog.SetGraphObject(object);
        EXPECT_EQ(object->numDeletionObservers(), observers + 1);
        dialog.SetGraphObject(object);
        EXPECT_EQ(object->numDeletionObservers(), observers + 1)
            << "a new binding replaces the old";
    }
    EXPECT_EQ(object->numDeletionObservers(), observers);
    EXPECT_TRUE(DlgBase::openDialogs().empty());
}

TEST_F(DlgBaseTest, OkAppliesAndClosesCancelClosesAndApplyStaysOpen) {
    struct Case {
        const char* name;
        int button;
        int applied;
        bool stillOpen;
    };
    for (const Case& c : {Case{"OK", DlgBase::okButtonId, 1, false},
                          Case{"Cancel", DlgBase::cancelButtonId, 0, false},
                          Case{"Apply", DlgBase::applyButtonId, 1, true}}) {
        SCOPED_TRACE(c.name);
        int applied = 0;
        QPointer<CountingDialog> dialog = new CountingDialog(false, &applied);
        dialog->SetGraphObject(object);
        ASSERT_EQ(dialog->Create(), 1);
        dialog->show();
        view.clearRedrawRequests();
        QTest::mouseClick(qobject_cast<QAbstractButton*>(dialog->control(c.button)),
                          Qt::LeftButton);
        EXPECT_EQ(applied, c.applied);
        EXPECT_EQ(view.redrawRequested(), c.applied > 0 || !c.stillOpen);
        deleteClosedDialogs();
        EXPECT_EQ(!dialog.isNull(), c.stillOpen);
        EXPECT_EQ(DlgBase::openDialogs().size(), c.stillOpen ? 1u : 0u);
        delete dialog.data();
    }
}

TEST_F(DlgBaseTest, AWatchedPathThatLosesANodeClosesTheDialogOnce) {
    int applied = 0;
    QPointer<CountingDialog> dialog = new CountingDialog(true, &applied);
    dialog->SetScenePath(pathIntoGraphics());
    ASSERT_EQ(dialog->Create(), 1);
    EXPECT_TRUE(dialog->pathWatchRunning());
    runPostedCalls();
    ASSERT_FALSE(dialog.isNull()) << "the path still holds";

    object->getDefaultGraphic()->removeChild(part.get());
    QEvent event(QEvent::User);
    QCoreApplication::sendEvent(dialog, &event);
    EXPECT_TRUE(dialog->isClosing());
    EXPECT_FALSE(dialog->pathWatchRunning());
    EXPECT_EQ(dialog->scenePath().length(), 0);
    runPostedCalls();
    EXPECT_TRUE(dialog.isNull());
    EXPECT_EQ(applied, 0);
}

TEST_F(DlgBaseTest, ADialogWithoutPathWatchNeverTestsItsPath) {
    QPointer<CountingDialog> dialog = new CountingDialog(false);
    dialog->SetScenePath(pathIntoGraphics());
    ASSERT_EQ(dialog->Create(), 1);
    EXPECT_FALSE(dialog->pathWatchRunning());
    object->getDefaultGraphic()->removeChild(part.get());
    QEvent event(QEvent::User);
    QCoreApplication::sendEvent(dialog, &event);
    runPostedCalls();
    ASSERT_FALSE(dialog.isNull());
    EXPECT_FALSE(dialog->isClosing());
    delete dialog.data();
}

TEST_F(DlgBaseTest, TheCaptionPutsTheObjectsPathBeforeTheBaseTitle) {
    struct Case {
        const char* name;
        bool withObject;
        const char* baseTitle;
        QString caption;
    };
    for (const Case& c : {Case{"template caption", false, "", "Settings"},
                          Case{"own base title", false, "Colours", "Colours"},
                          Case{"object", true, "", ".Station - Settings"}}) {
        SCOPED_TRACE(c.name);
        auto dialog = std::make_unique<CountingDialog>(false);
        dialog->setBaseTitle(QString::fromUtf8(c.baseTitle));
        if (c.withObject)
            dialog->SetGraphObject(object);
        ASSERT_EQ(dialog->Create(), 1);
        EXPECT_EQ(dialog->windowTitle(), c.caption);
    }
}

TEST_F(DlgBaseTest, TheFifthCascadedDialogStandsWhereTheFirstDoes) {
    std::vector<std::unique_ptr<CountingDialog>> dialogs;
    std::vector<QPoint> places;
    for (int i = 0; i < 5; ++i) {
        dialogs.push_back(std::make_unique<CountingDialog>(false));
        ASSERT_EQ(dialogs.back()->Create(), 1);
        dialogs.back()->PlaceBesideOwner();
        places.push_back(dialogs.back()->pos());
    }
    EXPECT_EQ(places[1], places[0] + QPoint(0, DlgBase::cascadeStep));
    EXPECT_EQ(places[3], places[0] + QPoint(0, 3 * DlgBase::cascadeStep));
    EXPECT_EQ(places[4], places[0]);
}

TEST_F(DlgBaseTest, ClosingAViewCancelsOnlyTheDialogsOpenedFromIt) {
    OptView other(0, nullptr);
    QPointer<CountingDialog> fromView = new CountingDialog(false);
    QPointer<CountingDialog> fromOther = new CountingDialog(false);
    QPointer<CountingDialog> free = new CountingDialog(false);
    for (CountingDialog* dialog : {fromView.data(), fromOther.data(), free.data()})
        ASSERT_EQ(dialog->Create(), 1);
    fromView->setOwnerView(&view);
    fromOther->setOwnerView(&other);

    DlgBase::ownerViewClosed(&view);
    deleteClosedDialogs();
    EXPECT_TRUE(fromView.isNull());
    EXPECT_FALSE(fromOther.isNull());
    EXPECT_FALSE(free.isNull());
    delete fromOther.data();
    delete free.data();
}

TEST_F(DlgBaseTest, TheOpenDialogOfAnObjectOrPathIsFoundByItsClass) {
    CountingDialog none(false);
    CountingDialog ofObject(false);
    ofObject.SetGraphObject(object);
    CountingDialog ofPath(false);
    const KvPath inside = pathIntoGraphics();
    ofPath.SetScenePath(inside);

    KvPath objectNode;
    objectNode.append(JtRef<JtNode>(object->sceneNode()));
    EXPECT_EQ(DlgBase::findOpenObjectDialog<CountingDialog>(KvPath()), &none);
    EXPECT_EQ(DlgBase::findOpenObjectDialog<CountingDialog>(objectNode), &ofObject);
    EXPECT_EQ(DlgBase::findOpenObjectDialog<CountingDialog>(inside), &ofPath);
    KvPath group = inside;
    group.pop();
    EXPECT_EQ(DlgBase::findOpenObjectDialog<CountingDialog>(group), nullptr);
}

} // namespace
