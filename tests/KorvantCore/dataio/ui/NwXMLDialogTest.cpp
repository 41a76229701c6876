// An XML interface's dialog: its Attributes page shows the file name, the context and the
// import method with their own states; applying them sets the interface, a derived one keeps
// following what it did not change, and an empty import method gets the import's parameters.
#include "KorvantCore/dataio/ui/NwXMLDialog.h"

#include "KorvantCore/dataio/NwXML.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantUI/objectdialogs/CXMLDialog.h"
#include "KorvantUI/objectdialogs/pages/CXMLAttr.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Drives the Attributes page of an NwXML through its fields and the dialog's actions. SetUp gives
// X a file name and a context of its own; openPage opens the dialog and notes the object; TearDown
// closes the noted dialogs before the model goes. A field's text and its change flag travel
// separately: the flag decides whether an apply makes the value a derived object's own.
class NwXMLDialogTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        xml = add<NwXML>("X");
        xml->setFileName("stock.xml");
        xml->setContext("stock/item");
    }
    void TearDown() override {
        for (NwObj* object : opened)
            ObjectDialogs::close(*object);
        // Destroys widgets waiting in deleteLater, as no event loop runs here, while the model
        // still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ModelTest::TearDown();
    }
    CXMLAttr& openPage(NwXML& object) {
        EXPECT_TRUE(object.openDialog(false));
        opened.push_back(&object);
        auto* dialog = dynamic_cast<CXMLDialog*>(ObjectDialogs::dialogOf(object));
        EXPECT_NE(dialog, nullptr);
        CXMLAttr* page = dialog ? dialog->GetXMLAttrPage() : nullptr;
        EXPECT_TRUE(page && page->isCreated());
        return *page;
    }

    NwXML* xml = nullptr;
    std::vector<NwObj*> opened;
};

TEST_F(NwXMLDialogTest, ThePageShowsTheValuesAndAppliesWhatWasTyped) {
    Method* method = add<Method>("Take");
    CXMLAttr& page = openPage(*xml);
    EXPECT_EQ(page.windowTitle(), QStringLiteral("Attributes"));
    EXPECT_EQ(page.fileName.GetEditFieldUtf8(), "stock.xml");
    EXPECT_EQ(page.context.GetEditFieldUtf8(), "stock/item");
    EXPECT_EQ(page.importMethod.GetEditFieldUtf8(), "");
    EXPECT_TRUE(page.fileName.GetChangeFlag());
    page.fileName.SetEditField(u"plant.xml");
    // The blanks around the name must be dropped, since the destination's path below is plain
    // Take.
    page.importMethod.SetEditField(u"  Take ");
    ObjectDialogs::invoke(*xml, NwXMLDialog::actionApply);
    EXPECT_EQ(xml->fileName(), "plant.xml");
    EXPECT_EQ(xml->readDestination().getPath().value_or(""), "Take");
    EXPECT_EQ(xml->readMode(), NwXML::readsMethod);
    // Take was added without a source, so the apply writes the parameter line into it.
    EXPECT_EQ(std::string(method->core().source()),
              "param Level: integer, LocalName: string, Value: string, AttrTbl: table\n");
}

TEST_F(NwXMLDialogTest, ADerivedInterfaceAppliedUnchangedKeepsFollowingItsOrigin) {
    auto* derived = static_cast<NwXML*>(xml->cloneObject(NwObj::modeDerive));
    place(derived, "Derived");
    CXMLAttr& page = openPage(*derived);
    EXPECT_FALSE(page.fileName.GetChangeFlag());
    page.context.SetEditField(u"own/context");
    page.context.SetChangeFlag(true);
    ObjectDialogs::invoke(*derived, NwXMLDialog::actionApply);
    // Equality, not a bit test: the file name was shown and applied as well, yet must not become
    // the derived object's own.
    EXPECT_EQ(derived->ownFlags(), NwXML::ownContext);
    // Only the unowned value follows: the file name turns to later.xml while the context stays
    // own/context.
    xml->setFileName("later.xml");
    xml->setContext("later/context");
    EXPECT_EQ(derived->fileName(), "later.xml");
    EXPECT_EQ(derived->context(), "own/context");
}

TEST_F(NwXMLDialogTest, DeletingTheFileAsksFirst) {
    const std::filesystem::path file = files.path() / "kept.xml";
    std::ofstream(file) << "<kept/>";
    xml->setFileName(file.string());
    // An open document lets the test tell that answering No keeps it and that removing the file
    // drops it.
    ASSERT_TRUE(xml->newDocument("Root"));
    CXMLAttr& page = openPage(*xml);
    QAbstractButton* deleteButton = page.button(CXMLAttr::deleteFileId);
    ASSERT_NE(deleteButton, nullptr);
    console.output.clear();
    deleteButton->click();
    EXPECT_NE(console.output.find("Do you really want to delete the file?"), std::string::npos)
        << "the button asks";
    // Without boxes the question is answered No.
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_TRUE(xml->hasDocument());
    // removeFile is called on the object itself and asks nothing; it deletes the file and lets go
    // of the document.
    EXPECT_TRUE(xml->removeFile());
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_FALSE(xml->hasDocument());
}

} // namespace
