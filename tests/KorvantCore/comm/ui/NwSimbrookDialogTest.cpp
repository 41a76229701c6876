// A process-simulation coupling's dialog: its Attributes page shows the shared-memory name and
// the update interval with their own states and whether the coupling is connected; applying
// sets them and connects, the item tables' commands keep their tables, and closing the dialog
// drops them.
#include "KorvantCore/comm/ui/NwSimbrookDialog.h"

#include "KorvantCore/comm/NwSimbrookInterface.h"
#include "KorvantCore/comm/SimbrookItemTables.h"
#include "KorvantCore/comm/SimbrookLiveView.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantUI/objectdialogs/CNwSimbrookDialog.h"
#include "KorvantUI/objectdialogs/pages/CSimbrookAttr.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/comm/SimbrookPeer.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>

#include <gtest/gtest.h>

#include <string>

namespace {

// Sets up both ends of a shared-memory coupling: the object "S" with one item "Level", and a peer
// offering a signal of the same name. The tests act through the dialog's page and commands and
// then look at the object, its item tables or its connection.
class NwSimbrookDialogTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        coupling = add<NwSimbrookInterface>("S");
        name = SimbrookPeer::uniqueName("dialog");
        // The same name goes to the coupling and to the peer below, which is how the two find each
        // other.
        coupling->setSharedMemoryName(name, nullptr);
        coupling->setUpdateInterval(100);
        auto item = std::make_unique<SimbrookItem>();
        item->name = "Level";
        item->type = SimbrookItem::typeInt;
        coupling->items().push_back(std::move(item));
        // If the memory cannot be created, the test body is skipped but TearDown still runs. The
        // coupling is already set by then, and `open` is still false.
        ASSERT_TRUE(peer.create(name, {.signals = {{"Level", 0, true, 10}}}));
    }
    void TearDown() override {
        if (open)
            ObjectDialogs::close(*coupling);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        peer.close();
        ModelTest::TearDown();
    }
    CSimbrookAttr& openPage() {
        EXPECT_TRUE(coupling->openDialog(false));
        // Set before the checks, so TearDown closes the dialog even when one of them fails.
        open = true;
        auto* dialog = dynamic_cast<CNwSimbrookDialog*>(ObjectDialogs::dialogOf(*coupling));
        EXPECT_NE(dialog, nullptr);
        CSimbrookAttr* page = dialog ? dialog->GetAttrPage() : nullptr;
        EXPECT_TRUE(page && page->isCreated());
        return *page;
    }

    NwSimbrookInterface* coupling = nullptr;
    std::string name;
    SimbrookPeer peer;
    // True while a dialog opened by openPage() has to be closed by TearDown. A test that closes
    // the dialog itself must clear it.
    bool open = false;
};

TEST_F(NwSimbrookDialogTest, ThePageShowsTheSettingsAndApplyingConnects) {
    CSimbrookAttr& page = openPage();
    EXPECT_EQ(page.sharedMemoryName.GetEditFieldUtf8(), name);
    EXPECT_EQ(page.updateInterval.GetEditFieldUtf8(), "100");
    EXPECT_TRUE(page.sharedMemoryName.GetChangeFlag());
    ASSERT_NE(page.active(), nullptr);
    EXPECT_FALSE(page.active()->isChecked());
    // Interval and connection are applied in one step: 100 becomes 250, and the checked box
    // connects to the peer.
    page.updateInterval.SetEditField(u"250");
    page.active()->setChecked(true);
    ObjectDialogs::invoke(*coupling, NwSimbrookDialog::actionApply);
    EXPECT_EQ(coupling->updateInterval(), 250);
    EXPECT_TRUE(coupling->isConnected());
    page.active()->setChecked(false);
    ObjectDialogs::invoke(*coupling, NwSimbrookDialog::actionApply);
    EXPECT_FALSE(coupling->isConnected());
}

TEST_F(NwSimbrookDialogTest, TheItemsTableKeepsItsEditsUntilAppliedAndGoesWithTheDialog) {
    openPage();
    ObjectDialogs::invoke(*coupling, CSimbrookAttr::showItems);
    Table* items = SimbrookItemTables::itemsTableOf(*coupling);
    ASSERT_NE(items, nullptr);
    TransientObject cell;
    cell.setString("Pressure");
    // Column 1 of the items table is the name, so this renames the first item from "Level" to
    // "Pressure" in the table alone.
    items->setCell(1, 1, cell, false);
    ObjectDialogs::invoke(*coupling, CSimbrookAttr::showItems);
    // Compares pointers: showing the items a second time must not build a new table, which would
    // lose the edit.
    EXPECT_EQ(SimbrookItemTables::itemsTableOf(*coupling), items) << "the same table again";
    EXPECT_EQ(coupling->items()[0]->name, "Level") << "not applied yet";
    ObjectDialogs::invoke(*coupling, NwSimbrookDialog::actionApply);
    EXPECT_EQ(coupling->items()[0]->name, "Pressure");

    ObjectDialogs::invoke(*coupling, CSimbrookAttr::showItemValues);
    EXPECT_NE(SimbrookLiveView::liveViewOf(*coupling), nullptr);
    ObjectDialogs::invoke(*coupling, NwSimbrookDialog::actionClose);
    // The close action has already taken the dialog away, so TearDown has nothing left to close.
    open = false;
    EXPECT_EQ(SimbrookItemTables::itemsTableOf(*coupling), nullptr);
    EXPECT_EQ(SimbrookLiveView::liveViewOf(*coupling), nullptr);
}

TEST_F(NwSimbrookDialogTest, ImportingReadsTheDirectory) {
    // Emptied first, so that the one item found after the import can have come only from the
    // peer's directory, where "Level" lies at offset 0.
    coupling->items().clear();
    openPage();
    ObjectDialogs::invoke(*coupling, CSimbrookAttr::importItems);
    ASSERT_EQ(coupling->items().size(), 1u);
    EXPECT_EQ(coupling->items()[0]->offset, 0);
    EXPECT_EQ(coupling->items()[0]->type, SimbrookItem::typeInt);
}

} // namespace
