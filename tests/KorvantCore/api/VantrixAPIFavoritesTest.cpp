// Opening the model's favourites through the facade: an object's attribute favourite opens the
// editor of the list it holds.
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/objects/Favorites.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"
#include "tests/KorvantCore/tableedit/TableEditorFixture.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

// A place with a table attribute and an integer attribute supplies one favourite that has an
// editor and one that has none. List editors report to the recording windows installed in SetUp.
class FavoritesFacadeTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        ASSERT_TRUE(UiApplication::ensure());
        TableMetrics::install(nullptr);
        ListEditorWindows::install(&windows);
        place = add<Place>("Store");
        for (const auto& [name, type] :
             {std::pair{"Parts", "table"}, std::pair{"Count", "integer"}}) {
            NwObjRequest request("createAttr");
            request.text(name).text(type);
            ASSERT_TRUE(request.call(*place));
        }
    }
    // Favourites, open editors and the installed windows are shared beyond one test. The editors
    // are closed while the recorder is still installed, and it is taken out before the member it
    // points to goes away.
    void TearDown() override {
        Favorites::ofModel().clear();
        ListEditor::closeAll();
        ListEditorWindows::install(nullptr);
        ModelTest::TearDown();
    }

    VantrixAPI& api = *VantrixAPI::Vantrix();
    RecordingListWindows windows;
    Place* place = nullptr;
};

TEST_F(FavoritesFacadeTest, AListAttributeFavouriteOpensTheListsEditor) {
    ASSERT_TRUE(Favorites::ofModel().add(*place, "Parts"));
    ASSERT_TRUE(Favorites::ofModel().add(*place, "Count"));
    EXPECT_EQ(Favorites::ofModel().displayText(0), place->getPath().value_or("") + ".Parts");
    // The setting is changed only around the three calls. Their answers are kept in variables, so
    // it is back in place before they are judged.
    CommandLineOptions::setNoMessageBox(false);
    const bool opened = api.openFavorite(0);
    const bool openedNumber = api.openFavorite(1);
    // Favourites count from 0, so with two of them index 2 is the first one beyond the end.
    const bool openedBeyond = api.openFavorite(2);
    CommandLineOptions::setNoMessageBox(true);
    EXPECT_TRUE(opened);
    // One editor after three calls: the two that failed opened nothing.
    EXPECT_EQ(ListEditor::openCount(), 1u);
    EXPECT_FALSE(openedNumber) << "an integer has no editor of its own";
    EXPECT_FALSE(openedBeyond);
}

} // namespace
