// The engine's pages in the 3D properties dialog: a dialog shows the concrete pages of the kinds
// table that fit its object, and the graphic sequences offer what the graphics page holds.
#include "Korvant3D/dialogs/PropertyPageKinds.h"

#include "Korvant3D/dialogs/DlgBase.h"
#include "Korvant3D/objects/Store.h"
#include "Korvant3D/objects/Worker.h"
#include "Korvant3D/pages/CPropPageGraphicSequences.h"
#include "Korvant3D/pages/CPropPageGraphics.h"
#include "Korvant3D/pages/CPropPageStoreAppearance.h"
#include "Korvant3D/scene/GraphicGroups.h"
#include "Korvant3D/scene/KvObject.h"
#include "tests/Korvant3D/dialogs/ClosedDialogs.h"
#include "tests/Korvant3D/pages/PageFixture.h"

#include <algorithm>
#include <set>

namespace {

using Kind = PropPageBase::Kind;

// Dialogs a test opens are left open by it, so the fixture closes them, even when an ASSERT ended
// the test early.
class PropertyPageKindsTest : public PageFixture {
protected:
    void TearDown() override {
        // The loop runs over a copy of the list, so a change to the open dialogs during OnCancel
        // cannot invalidate the iteration.
        for (DlgBase* dialog : std::vector<DlgBase*>(DlgBase::openDialogs()))
            dialog->OnCancel();
        // Comes after the cancelling, so that the dialogs just closed are deleted too, and before
        // the base fixture tears down what it set up.
        deleteClosedDialogs();
        PageFixture::TearDown();
    }
};

TEST_F(PropertyPageKindsTest, EveryKindHasOneRow) {
    std::set<Kind> kinds;
    for (const PropertyPageKind& row : propertyPageKinds()) {
        // insert reports false in second when the kind is already in the set, so a second row of
        // the same kind fails here and prints its number.
        EXPECT_TRUE(kinds.insert(row.kind).second) << static_cast<int>(row.kind);
        ASSERT_NE(row.make, nullptr);
    }
}

TEST_F(PropertyPageKindsTest, AStoresDialogShowsItsGraphicsAndItsAppearance) {
    GraphObject* store = Store::createStoreObject(root, nullptr, 4);
    DlgObjProperties* dialog = DlgObjProperties::openPropertiesDialog(store);
    ASSERT_NE(dialog, nullptr);
    std::vector<Kind> shown;
    for (PropPageBase* page : dialog->tabArea().sheetPages())
        shown.push_back(page->pageKind());
    // The dialog may show further pages in any order; the test asks only that these two are among
    // them.
    EXPECT_NE(std::ranges::find(shown, Kind::graphics), shown.end());
    EXPECT_NE(std::ranges::find(shown, Kind::storeAppearance), shown.end());
    auto* appearance = dialog->tabArea().findPage<CPropPageStoreAppearance>();
    ASSERT_NE(appearance, nullptr);
    EXPECT_TRUE(appearance->isCreated());
    EXPECT_EQ(appearance->windowTitle(), "Appearance");
    EXPECT_GE(appearance->width(), appearance->GetMinimumSize().width());
}

TEST_F(PropertyPageKindsTest, TheSequencesOfferTheGroupsOfTheGraphicsPage) {
    GraphObject* worker = GraphObject::create<Worker>(root, nullptr, 4);
    // These two groups exist before the dialog opens, while Carry is added through the graphics
    // page afterwards. The sequences page must therefore offer both the groups it found and the
    // one added while the dialog is open, in that order.
    for (const char16_t* name : {u"default", u"Walk"})
        getOrCreateGraphicGroup(*worker->sceneNode(), JtString(name));
    DlgObjProperties* dialog = DlgObjProperties::openPropertiesDialog(worker);
    ASSERT_NE(dialog, nullptr);
    auto* graphics = dialog->tabArea().findPage<CPropPageGraphics>();
    auto* sequences = dialog->tabArea().findPage<CPropPageGraphicSequences>();
    ASSERT_NE(graphics, nullptr);
    ASSERT_NE(sequences, nullptr);
    graphics->addGroup("Carry", false, false, true);
    EXPECT_EQ(sequences->offeredNames(), (std::vector<std::string>{"default", "Walk", "Carry"}));
}

} // namespace
