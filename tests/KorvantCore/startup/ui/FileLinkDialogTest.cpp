// A file link's dialog: its Attributes page shows the linked file, whether it is the link's own
// and whether it is embedded, and applies what the user typed.
#include "KorvantCore/startup/ui/FileLinkDialog.h"

#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/startup/IconBitmap.h"
#include "KorvantCore/startup/NwFileLink.h"
#include "KorvantUI/objectdialogs/CNwFileLink_Dialog.h"
#include "KorvantUI/objectdialogs/pages/CFileLinkAttr.h"
#include "platform/ui/FileTypeIcons.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/support/TempFolder.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFileDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

namespace {

class FileLinkDialogTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        link = add<NwFileLink>("Manual");
        link->setFileName("/data/manual.txt");
        link->setEmbed(true);
    }
    void TearDown() override {
        ObjectDialogs::close(*link);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ModelTest::TearDown();
    }
    CFileLinkAttr& openPage() {
        EXPECT_TRUE(link->openDialog(false));
        auto* dialog = dynamic_cast<CNwFileLink_Dialog*>(ObjectDialogs::dialogOf(*link));
        EXPECT_NE(dialog, nullptr);
        CFileLinkAttr* page = dialog ? dialog->GetFileLinkAttrPage() : nullptr;
        EXPECT_NE(page, nullptr);
        EXPECT_TRUE(page && page->isCreated());
        return *page;
    }
    // An icon of the name, side x side pixels.
    static IconTable::Icon sizedIcon(const char* name, int side) {
        IconTable::Icon icon;
        icon.name = SpelledName(name);
        icon.width = side;
        icon.height = side;
        std::shared_ptr<IconBitmap> bitmap = IconBitmap::create(side, side);
        bitmap->fill(0);
        icon.bitmap = bitmap;
        return icon;
    }

    NwFileLink* link = nullptr;
};

TEST_F(FileLinkDialogTest, TheAttributesPageShowsTheFileItsOwnershipAndTheEmbedding) {
    CFileLinkAttr& page = openPage();
    EXPECT_EQ(page.windowTitle(), QStringLiteral("Attributes"));
    EXPECT_EQ(page.fileName.GetEditFieldUtf8(), "/data/manual.txt");
    EXPECT_TRUE(page.fileName.GetChangeFlag()) << "the name is the link's own";
    ASSERT_NE(page.embed(), nullptr);
    EXPECT_EQ(page.embed()->text(), QStringLiteral("Embed file"));
    EXPECT_TRUE(page.embed()->isChecked());
}

TEST_F(FileLinkDialogTest, TheBrowseButtonPutsTheChosenFileIntoTheName) {
    CFileLinkAttr& page = openPage();
    QAction* browse = nullptr;
    for (QAction* action : page.fileName.field().actions())
        if (action->text() == QStringLiteral("..."))
            browse = action;
    ASSERT_NE(browse, nullptr) << "no browse button";
    TempFolder folder;
    const std::string chosen = (folder / "plan.dwg").string();
    std::ofstream(chosen) << "x";
    QStringList offered;
    QTimer::singleShot(0, [&] {
        auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(files, nullptr) << "no file dialog shows";
        offered = files->nameFilters();
        files->selectFile(QString::fromStdString(chosen));
        QMetaObject::invokeMethod(files, "accept");
    });
    browse->trigger();
    EXPECT_EQ(page.fileName.GetEditFieldUtf8(), chosen);
    EXPECT_EQ(offered.size(), 1) << "every file, no type filter";
}

TEST_F(FileLinkDialogTest, ApplyingStoresTheTypedNameWithoutQuotesAndTheEmbedFlag) {
    link->addIcon(sizedIcon("pdf", 12));
    CFileLinkAttr& page = openPage();
    page.fileName.SetEditField(u"  \"a b.pdf\" ");
    page.fileName.SetChangeFlag(true);
    page.embed()->setChecked(false);
    ObjectDialogs::invoke(*link, FileLinkDialog::actionApply);
    EXPECT_EQ(link->fileName(), "a b.pdf");
    EXPECT_TRUE(link->ownsFileName());
    EXPECT_FALSE(link->embeds());
    EXPECT_EQ(link->icons().currentIcon().width, 12) << "the icon of the file's type";
}

TEST_F(FileLinkDialogTest, AnInheritedNameGoesBackToTheOrigins) {
    link->setClass(true);
    auto* derived = new NwFileLink(link, NwObj::modeDerive);
    place(derived, "Copy");
    derived->setFileName("/data/own.txt");
    ObjectDialogs::close(*link);
    ASSERT_TRUE(derived->openDialog(false));
    auto* dialog = dynamic_cast<CNwFileLink_Dialog*>(ObjectDialogs::dialogOf(*derived));
    ASSERT_NE(dialog, nullptr);
    CFileLinkAttr* page = dialog->GetFileLinkAttrPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->fileName.GetEditFieldUtf8(), "/data/own.txt");
    page->fileName.SetChangeFlag(false);
    ObjectDialogs::invoke(*derived, FileLinkDialog::actionApply);
    EXPECT_EQ(derived->fileName(), "/data/manual.txt");
    EXPECT_FALSE(derived->ownsFileName());
    ObjectDialogs::close(*derived);
}

TEST_F(FileLinkDialogTest, ATypeWithoutItsIconGetsTheDesktopsIconOnTheClass) {
    link->setClass(true);
    auto* derived = new NwFileLink(link, NwObj::modeDerive);
    place(derived, "Copy");
    derived->setFileName("/data/notes.xyz");
    const std::int32_t before = link->icons().count();
    const ZYQ_TableString type("xyz");
    ASSERT_LT(link->icons().indexOfName(type.getEntry()), 0);

    const IconTable::Icon& shown = derived->icons().currentIcon();
    ASSERT_TRUE(FileTypeIcons::picture("/data/notes.xyz", shown.width, shown.height, 0xFFFFFF))
        << "the desktop draws an icon for any file";
    ASSERT_TRUE(derived->showFileTypeIcon());
    const std::int32_t added = link->icons().indexOfName(type.getEntry());
    ASSERT_GE(added, 0) << "the icon belongs to the class";
    const IconTable::Icon& icon = link->icons().at(added);
    ASSERT_NE(icon.bitmap, nullptr);
    EXPECT_EQ(icon.refX, icon.width / 2);
    EXPECT_EQ(icon.refY, icon.height / 2);
    EXPECT_FALSE(icon.transparent);
    EXPECT_TRUE(derived->icons().currentIcon().name == type) << "and is shown";

    ASSERT_TRUE(derived->setIcon(0));
    ASSERT_TRUE(derived->showFileTypeIcon());
    EXPECT_TRUE(derived->icons().currentIcon().name == type);
    EXPECT_EQ(link->icons().count(), before + 1) << "a second time the named icon is taken";
}

} // namespace
