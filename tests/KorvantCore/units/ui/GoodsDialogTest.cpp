// A container's dialog through the core: its pages in order and colour (no Graphics page in a
// 3D-only model, the colours following without a gap), the entrance lock alone in its header,
// and the grid of its places shown and applied, a refused one with its message.
#include "KorvantCore/units/ui/GoodsDialog.h"

#include "KorvantCore/carriers/ArrayCarrier.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantCore/units/Goods.h"
#include "KorvantUI/framework/EditChCtrl.h"
#include "KorvantUI/objectdialogs/CGoodsDialog.h"
#include "KorvantUI/objectdialogs/PageRows.h"
#include "KorvantUI/objectdialogs/pages/CGoodsAttr.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/objects/ui/DialogDriving.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"

#include <QTabBar>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using DialogDriving::apply;
using DialogDriving::retype;

// Puts a container class named Pallet straight under the root for each test. The tests open its
// dialog through the OpenedDialogs member, so that TearDown can close it.
class GoodsDialogTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        pallet = new Goods(nullptr, NwObj::modeNewClass);
        pallet->setName("Pallet", 6);
        root->adopt(pallet, false);
    }
    void TearDown() override {
        // The dialogs close while the pallet they show still exists, for the base TearDown comes
        // last.
        dialogs.closeAll();
        PredestSettings::setVisualization(visualization);
        ModelTest::TearDown();
    }
    // The cast is unchecked: it relies on the pallet's carrier being an ArrayCarrier. Each call
    // asks for the carrier again, so the checks after an apply read its current state.
    ArrayCarrier& grid() const {
        return static_cast<ArrayCarrier&>(*MatCarrier::carrierOf(pallet));
    }
    struct Tab {
        std::string title;
        QColor colour;
        // Lets EXPECT_EQ compare whole lists, so a wrong title, colour, order or number of tabs
        // fails the test.
        bool operator==(const Tab&) const = default;
    };
    static std::vector<Tab> tabsOf(CGoodsDialog& dialog) {
        std::vector<Tab> tabs;
        const QTabBar& bar = *dialog.GetTabControl();
        for (int index = 0; index < bar.count(); ++index)
            tabs.push_back({bar.tabText(index).toStdString(), bar.tabTextColor(index)});
        return tabs;
    }

    Goods* pallet = nullptr;
    OpenedDialogs dialogs;
    // Read when the fixture is constructed, thus before a test body can change the setting.
    // TearDown writes it back, so a test that switches the model to 3D only does not affect later
    // ones.
    const std::uint8_t visualization = PredestSettings::inEffect().visualization;
};

// The expected colours are written out as RGB values rather than asked of the dialog code, so a
// changed tab colour fails here. Both statistics pages share one.
const QColor attributes(178, 0, 255);
const QColor graphics(171, 130, 255);
const QColor statistics(173, 190, 203);
const QColor userDefined(192, 192, 192);

TEST_F(GoodsDialogTest, ThePagesFollowInOrderInTheirColours) {
    CGoodsDialog* dialog = dialogs.open<CGoodsDialog>(*pallet);
    ASSERT_NE(dialog, nullptr);
    // The order of the list counts: vectors are equal only when each position matches.
    EXPECT_EQ(tabsOf(*dialog), (std::vector<Tab>{{"Attributes", attributes},
                                                 {"Graphics", graphics},
                                                 {"Product Statistics", statistics},
                                                 {"Statistics", statistics},
                                                 {"User-defined", userDefined}}));
    EXPECT_TRUE(dialog->isEntranceLockedVisible());
    EXPECT_FALSE(dialog->isExitLockedVisible()) << "a container's exit is never locked";
    EXPECT_NE(dialog->GetVectorgraphicsAttrPage(), nullptr);
}

TEST_F(GoodsDialogTest, AThreeDimensionalOnlyModelShowsNoGraphicsPage) {
    // Set before the dialog opens, because the tabs are read right after opening.
    PredestSettings::setVisualization(3);
    CGoodsDialog* dialog = dialogs.open<CGoodsDialog>(*pallet);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(tabsOf(*dialog), (std::vector<Tab>{{"Attributes", attributes},
                                                 {"Product Statistics", statistics},
                                                 {"Statistics", statistics},
                                                 {"User-defined", userDefined}}));
    // With the page left out, its getter answers null, so callers must check it in such a model.
    EXPECT_EQ(dialog->GetVectorgraphicsAttrPage(), nullptr);
}

// The Attributes page shows the container's grid of places; a grid applied is the container's,
// a negative one is refused with its message and the page shows the grid kept.
TEST_F(GoodsDialogTest, TheGridOfPlacesIsShownAndApplied) {
    CGoodsDialog* dialog = dialogs.open<CGoodsDialog>(*pallet);
    ASSERT_NE(dialog, nullptr);
    CGoodsAttr& page = *dialog->GetGoodsAttrPage();
    ASSERT_NE(page.xDimension(), nullptr);
    ASSERT_NE(page.yDimension(), nullptr);
    EXPECT_TRUE(PageRows::isShown(page, CGoodsAttr::xDimensionId));
    // Compared with the carrier's own value, so the test does not depend on what a new container
    // starts with.
    EXPECT_EQ(page.xDimension()->GetEditFieldUtf8(), std::to_string(grid().xDim()));
    retype(*page.xDimension(), "3");
    retype(*page.yDimension(), "2");
    apply(*dialog);
    EXPECT_EQ(grid().xDim(), 3u);
    EXPECT_EQ(grid().yDim(), 2u);

    // Created after the 3 by 2 grid has been applied, so it cannot hold anything written by that
    // first apply.
    ConsoleRecorder console;
    // Only the x dimension is made invalid; the y field still holds the 2 applied before.
    page.xDimension()->field().setText("-4");
    apply(*dialog);
    EXPECT_NE(console.output.find(ArrayCarrier::negativeDimensionText), std::string::npos)
        << console.output;
    EXPECT_EQ(grid().xDim(), 3u);
    // The -4 typed has given way to 3, which shows that a refused apply also refills the field
    // from the container.
    EXPECT_EQ(page.xDimension()->GetEditFieldUtf8(), "3");
}

} // namespace
