// The class-library tree as the core fills it: the sample's folders and objects, icons reused by
// a rebuild over an unchanged library, items and links going with their objects, renaming,
// opening and the selection reported to the core.
#include "Korvant14/CModelTreeCtrl.h"

#include "Korvant14/CMainFrame.h"
#include "Korvant14/CModelView.h"
#include "Korvant14/MyViewerIF.h"
#include "Korvant14/TreeImageList.h"
#include "KorvantBase/ObjLink.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/frames/ui/DragDropMime.h"
#include "KorvantCore/graphics/CDragDropData.h"
#include "KorvantCore/objects/ModelTree.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/startup/IconBitmap.h"
#include "tests/Korvant14/MainWindowFixture.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

namespace {

class CModelTreeCtrlTest : public MainWindowFixture {
protected:
    CModelTreeCtrl& tree() const { return *frame->modelView()->tree(); }

    // The item of that text among the children of `parent`; null when none has it.
    static QTreeWidgetItem* child(QTreeWidgetItem* parent, const char* text) {
        for (int i = 0; parent && i < parent->childCount(); ++i)
            if (parent->child(i)->text(0) == QString::fromUtf8(text))
                return parent->child(i);
        return nullptr;
    }

    QTreeWidgetItem* itemAt(std::vector<const char*> texts) const {
        QTreeWidgetItem* item = tree().root();
        for (const char* text : texts)
            item = child(item, text);
        return item;
    }

    // Gives the object an icon of that name, 16 pixels square.
    static void giveIcon(NwObj* object, const char* name) {
        std::shared_ptr<IconBitmap> picture = IconBitmap::create(16, 16);
        picture->fill(0x0000FF);
        IconTable::Icon icon;
        icon.name.assign(name);
        icon.width = 16;
        icon.height = 16;
        icon.bitmap = std::move(picture);
        static_cast<NwIcon*>(object)->addIcon(icon);
    }
};

TEST_F(CModelTreeCtrlTest, WithoutAModelTheRootSaysSo) {
    EXPECT_EQ(tree().root()->text(0), QStringLiteral("No model loaded"));
    EXPECT_EQ(tree().root()->childCount(), 0);
}

TEST_F(CModelTreeCtrlTest, TheSamplesFoldersAndObjectsShowBelowTheRoot) {
    openSample();
    EXPECT_EQ(tree().root()->text(0), QStringLiteral("Basis"));
    EXPECT_EQ(tree().objectOf(tree().root()), objectAt(".Models")->location());
    QTreeWidgetItem* models = itemAt({"Models"});
    ASSERT_NE(models, nullptr);
    EXPECT_EQ(tree().imageOf(models), TreeImageList::folderImage);
    QTreeWidgetItem* frameItem = child(models, "Frame");
    ASSERT_NE(frameItem, nullptr);
    EXPECT_EQ(tree().objectOf(frameItem), objectAt(".Models.Frame"));
    EXPECT_NE(itemAt({"Part"}), nullptr);
}

TEST_F(CModelTreeCtrlTest, ASecondRebuildAddsNoImage) {
    openSample();
    giveIcon(objectAt(".Part"), ModelTree::classLibraryIconName);
    // The first rebuild finds the icon unlike the item's, the second appends it anew.
    VantrixAPI::Vantrix()->UpdateTreeView();
    VantrixAPI::Vantrix()->UpdateTreeView();
    TreeImageList& images = TreeImageList::shared();
    const int count = images.count();
    const int partImage = tree().imageOf(itemAt({"Part"}));
    EXPECT_GE(partImage, images.baseCount());
    VantrixAPI::Vantrix()->UpdateTreeView();
    EXPECT_EQ(images.count(), count);
    EXPECT_EQ(tree().imageOf(itemAt({"Part"})), partImage);
    // F5 draws every icon anew, from the fixed images on.
    QTest::keyClick(&tree(), Qt::Key_F5);
    EXPECT_EQ(images.count(), images.baseCount() + 1);
}

// An icon index of 0 asked anew is written as any other: the item never keeps an index that
// the list no longer holds after it was cut back.
TEST_F(CModelTreeCtrlTest, AnIconAskedAnewIsWrittenAlsoWhenItsIndexIsZero) {
    openSample();
    NwObj* part = objectAt(".Part");
    std::vector<int> answers = {TreeImageList::shared().count(), 0};
    tree().setIconSource([&](NwObj*) {
        const int answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    });
    IFrameWindowViewers& services = MyViewerIF::instance();
    auto* root = services.SetTreeRoot(u"Basis", part->location(), false);
    services.SyncTreeItem("Part", root, nullptr, false, -1, true, part);
    EXPECT_EQ(tree().imageOf(itemAt({"Part"})), TreeImageList::shared().count());
    TreeImageList::shared().markDirty(); // the next rebuild cuts the list back
    root = services.SetTreeRoot(u"Basis", part->location(), false);
    services.SyncTreeItem("Part", root, nullptr, false, -1, true, part);
    EXPECT_EQ(tree().imageOf(itemAt({"Part"})), 0);
}

TEST_F(CModelTreeCtrlTest, ADeletedObjectsItemAndLinksGo) {
    openSample();
    NwObj* frameObject = objectAt(".Models.Frame");
    ObjLink* ours = VantrixAPI::Vantrix()->GetObjLink(frameObject);
    const int usersWithTheTree = ours->getNumUsers();
    frameObject->destroyNow();
    VantrixAPI::Vantrix()->UpdateTreeView();
    EXPECT_EQ(itemAt({"Models", "Frame"}), nullptr);
    // The object's share and the tree's went; ours is left.
    EXPECT_EQ(ours->getNumUsers(), 1);
    EXPECT_GE(usersWithTheTree, 3);
    VantrixAPI::Vantrix()->ForgetObjLink(ours);
}

TEST_F(CModelTreeCtrlTest, TheRootCannotBeRenamed) {
    openSample();
    tree().setCurrentItem(tree().root());
    QTest::keyClick(&tree(), Qt::Key_F2);
    EXPECT_EQ(tree().viewport()->findChild<QLineEdit*>(), nullptr);
    EXPECT_EQ(MyViewerIF::instance().EditSelectedTreeItemLabel(), nullptr);
}

struct RenameCase {
    std::vector<const char*> item;
    const char* typed;
    const char* label;
    const char* path;
};

// F2 edits the label; Enter gives the name to the core, which refuses a name taken in the
// object's folder.
TEST_F(CModelTreeCtrlTest, F2RenamesThroughTheCore) {
    const RenameCase cases[] = {
        {{"Models", "Frame"}, "Line", "Line", ".Models.Line"},
        {{"Models"}, "Part", "Models", ".Models"},
    };
    for (const RenameCase& c : cases) {
        SCOPED_TRACE(c.typed);
        openSample();
        QTreeWidgetItem* item = itemAt(c.item);
        ASSERT_NE(item, nullptr);
        tree().setCurrentItem(item);
        QTest::keyClick(&tree(), Qt::Key_F2);
        auto* editor = tree().viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, QString::fromUtf8(c.typed));
        QTest::keyClick(editor, Qt::Key_Return);
        // The editor hands its text over once the key has reached it, and then goes.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(item->text(0), QString::fromUtf8(c.label));
        EXPECT_NE(objectAt(c.path), nullptr);
        closeModel();
    }
}

TEST_F(CModelTreeCtrlTest, EnterOpensTheSelectedObject) {
    openSample();
    auto* models = static_cast<NwObjFolder*>(objectAt(".Models"));
    ASSERT_FALSE(models->hasFolderFlag(NwObjFolder::folderOpened));
    tree().setCurrentItem(itemAt({"Models"}));
    QTest::keyClick(&tree(), Qt::Key_Return);
    EXPECT_TRUE(models->hasFolderFlag(NwObjFolder::folderOpened));
}

TEST_F(CModelTreeCtrlTest, TheSelectionIsReportedToTheCore) {
    openSample();
    NwObj* part = objectAt(".Part");
    NwObj* models = objectAt(".Models");
    tree().setCurrentItem(itemAt({"Part"}));
    EXPECT_TRUE(part->hasFlag(NwObj::flagSelected));
    tree().setCurrentItem(itemAt({"Models"}));
    EXPECT_FALSE(part->hasFlag(NwObj::flagSelected));
    EXPECT_TRUE(models->hasFlag(NwObj::flagSelected));
    // The core's own choice selects the item.
    MyViewerIF::instance().SelectTreeItem(part);
    EXPECT_EQ(tree().currentItem(), itemAt({"Part"}));
}

TEST_F(CModelTreeCtrlTest, AnObjectOfTheTreeDroppedOnAnItemGoesToTheCoreWithTheKeysHeld) {
    openSample();
    NwObj* dragged = objectAt(".Models");
    auto* basis = static_cast<NwObjFolder*>(dragged->location());
    NwObj* first = basis->childAt(0);
    ASSERT_NE(first, dragged);
    QTreeWidgetItem* target = child(tree().root(), first->getName());
    ASSERT_NE(target, nullptr);
    tree().scrollToItem(target);
    const QPoint at = tree().visualItemRect(target).center();
    CDragDropData drag;
    drag.setObjects({dragged});
    const std::unique_ptr<QMimeData> mime = DragDropMime::toMime(drag);
    QMimeData& data = *mime;
    QDragEnterEvent enter(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(tree().viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());

    // With Shift a class goes into a folder only: onto a class nothing moves.
    ASSERT_FALSE(first->isKindOf(NwObjFolder::Class()));
    QDropEvent moved(QPointF(at), Qt::MoveAction, &data, Qt::LeftButton, Qt::ShiftModifier);
    QCoreApplication::sendEvent(tree().viewport(), &moved);
    EXPECT_TRUE(moved.isAccepted());
    EXPECT_EQ(basis->childAt(0), first);
    EXPECT_EQ(dragged->location(), basis);

    QDragEnterEvent again(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(tree().viewport(), &again);
    QDropEvent plain(QPointF(at), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(tree().viewport(), &plain);
    EXPECT_TRUE(plain.isAccepted());
    EXPECT_EQ(basis->childAt(0), dragged) << "moved to the target's place";
    EXPECT_EQ(tree().root()->child(0)->text(0), QStringLiteral("Models"));
}

// A frame's drag names its objects by their paths, one a line; dropped together on a folder
// with Ctrl they all become classes there, and the frame keeps them.
TEST_F(CModelTreeCtrlTest, ObjectsOfAFrameDroppedTogetherOnAFolderAllBecomeItsClasses) {
    openSample();
    NwObj* source = objectAt(".Models.Frame.Source");
    NwObj* station = objectAt(".Models.Frame.Station");
    ASSERT_NE(source, nullptr);
    ASSERT_NE(station, nullptr);
    ASSERT_EQ(objectAt(".Models.Source"), nullptr);
    QTreeWidgetItem* target = itemAt({"Models"});
    ASSERT_NE(target, nullptr);
    tree().scrollToItem(target);
    const QPoint at = tree().visualItemRect(target).center();
    QMimeData data;
    data.setText(QStringLiteral(".Models.Frame.Source\r\n.Models.Frame.Station"));
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::ControlModifier);
    QCoreApplication::sendEvent(tree().viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::ControlModifier);
    QCoreApplication::sendEvent(tree().viewport(), &drop);
    EXPECT_TRUE(drop.isAccepted());
    for (const char* made : {".Models.Source", ".Models.Station"}) {
        NwObj* madeClass = objectAt(made);
        ASSERT_NE(madeClass, nullptr) << made;
        EXPECT_TRUE(madeClass->isClass()) << made;
    }
    EXPECT_EQ(objectAt(".Models.Frame.Source"), source) << "Ctrl keeps what was dragged";
    EXPECT_EQ(objectAt(".Models.Frame.Station"), station);

    QMimeData prose;
    prose.setText(QStringLiteral("no object here"));
    QDropEvent nothing(QPointF(at), Qt::CopyAction, &prose, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(tree().viewport(), &nothing);
    EXPECT_FALSE(nothing.isAccepted()) << "a text naming no object drops nothing";
}

// Ctrl+C and Ctrl+X put the selected class into the clipboard, as a copy or itself; Ctrl+V
// pastes the clipboard into the selected folder. The root is never copied.
TEST_F(CModelTreeCtrlTest, CtrlCAndCtrlXPutTheSelectedClassIntoTheClipboardAndCtrlVPastesIt) {
    openSample();
    NwObj* frameClass = objectAt(".Models.Frame");
    tree().setCurrentItem(itemAt({"Models", "Frame"}));
    QTest::keyClick(&tree(), Qt::Key_C, Qt::ControlModifier);
    NwObjFolder* clipboard = Palete::clipboardFolder();
    ASSERT_NE(clipboard, nullptr);
    ASSERT_EQ(clipboard->childCount(), 1);
    NwObj* copied = clipboard->childAt(0);
    EXPECT_STREQ(copied->getName(), "Frame");
    EXPECT_EQ(objectAt(".Models.Frame"), frameClass) << "a copy leaves the class";

    tree().setCurrentItem(tree().root());
    QTest::keyClick(&tree(), Qt::Key_C, Qt::ControlModifier);
    ASSERT_EQ(clipboard->childCount(), 1);
    EXPECT_EQ(clipboard->childAt(0), copied) << "the root stays out of the clipboard";

    QTest::keyClick(&tree(), Qt::Key_V, Qt::ControlModifier);
    NwObj* pasted = objectAt(".Frame");
    ASSERT_NE(pasted, nullptr);
    EXPECT_NE(pasted, copied);
    ASSERT_NE(itemAt({"Frame"}), nullptr);

    tree().setCurrentItem(itemAt({"Frame"}));
    QTest::keyClick(&tree(), Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(objectAt(".Frame"), nullptr) << "a cut takes the class out of the library";
    EXPECT_EQ(itemAt({"Frame"}), nullptr);
    ASSERT_EQ(clipboard->childCount(), 1);
    EXPECT_STREQ(clipboard->childAt(0)->getName(), "Frame");
    EXPECT_NE(objectAt(".Models.Frame"), nullptr);
}

} // namespace
