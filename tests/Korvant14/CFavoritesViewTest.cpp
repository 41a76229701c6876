// The favourites pane shows the core's list and keeps step with it.
#include "Korvant14/CFavoritesView.h"

#include "Korvant14/CFavoritesListCtrl.h"
#include "Korvant14/CMainFrame.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/objects/Favorites.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/objects/ObjectWindows.h"
#include "tests/Korvant14/MainWindowFixture.h"
#include "tests/support/RecordedSounds.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <string>
#include <vector>

namespace {

// Runs the favourites pane in a real main window with the sample model open. Set-up puts three
// objects into the core's list and has the pane refreshed from it; the tests then click the pane's
// own buttons and rows or call the core. Where the list changes, the pane's texts are compared
// with expected ones and, in most cases, the core's texts too, so a change that reaches one side
// alone fails.
class CFavoritesViewTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        openSample();
        // The order matters: later tests rely on row 1 being ".Models" and row 2 ".Models.Frame".
        for (const char* path : {".Part", ".Models", ".Models.Frame"})
            ASSERT_TRUE(Favorites::ofModel().add(*objectAt(path)));
        VantrixAPI::Vantrix()->updateFavoritesView();
    }

    CFavoritesView& pane() const { return *frame->favoritesView(); }

    std::vector<std::string> paneTexts() const {
        std::vector<std::string> texts;
        for (int i = 0; i < pane().list()->count(); ++i)
            texts.push_back(pane().list()->item(i)->text().toStdString());
        return texts;
    }

    // Reads the core's list directly, so a stale pane cannot hide behind its own texts.
    static std::vector<std::string> coreTexts() {
        std::vector<std::string> texts;
        for (std::size_t i = 0; i < Favorites::ofModel().count(); ++i)
            texts.push_back(Favorites::ofModel().displayText(i));
        return texts;
    }
};

TEST_F(CFavoritesViewTest, ThePaneShowsTheCoresFavouritesInOrder) {
    EXPECT_EQ(paneTexts(), (std::vector<std::string>{".Part", ".Models", ".Models.Frame"}));
    // No document window offers one yet.
    EXPECT_FALSE(pane().addButton()->isEnabled());
    // Nothing has chosen a row yet; the next test sees the button enabled after setCurrentRow.
    EXPECT_FALSE(pane().removeButton()->isEnabled());
}

TEST_F(CFavoritesViewTest, RemovingTheSecondOfThreeKeepsPaneAndCoreInStep) {
    // The middle row, so removing a neighbour by mistake would leave a different pair.
    pane().list()->setCurrentRow(1);
    EXPECT_TRUE(pane().removeButton()->isEnabled());
    QTest::mouseClick(pane().removeButton(), Qt::LeftButton);
    const std::vector<std::string> left = {".Part", ".Models.Frame"};
    EXPECT_EQ(paneTexts(), left);
    EXPECT_EQ(coreTexts(), left);
}

TEST_F(CFavoritesViewTest, AFavouriteWhoseObjectIsGoneIsDroppedWhenOpened) {
    // Destroying the object leaves its row standing, which is why item(2) can still be fetched;
    // only opening it drops the entry. The row's place is taken before the clicks, as the item
    // does not outlast them.
    objectAt(".Models.Frame")->destroyNow();
    QListWidgetItem* gone = pane().list()->item(2);
    const QRect place = pane().list()->visualItemRect(gone);
    // A double click as the window system gives it: the first click, then the second.
    QTest::mouseClick(pane().list()->viewport(), Qt::LeftButton, Qt::NoModifier, place.center());
    QTest::mouseDClick(pane().list()->viewport(), Qt::LeftButton, Qt::NoModifier, place.center());
    const std::vector<std::string> left = {".Part", ".Models"};
    EXPECT_EQ(paneTexts(), left);
    EXPECT_EQ(coreTexts(), left);
}

TEST_F(CFavoritesViewTest, TheActiveFrameWindowIsAddedOnceAndAgainAnswersNothing) {
    // Set-up has listed ".Models.Frame" already; without this the first add would count as a
    // repeat.
    Favorites::ofModel().clear();
    ASSERT_TRUE(ObjectWindows::open(*objectAt(".Models.Frame")));
    QApplication::processEvents();
    // The button's state follows the command update, so it is asked for here once the opened
    // window's events have been handled.
    frame->updateCommandStates();
    ASSERT_TRUE(pane().addButton()->isEnabled());
    QTest::mouseClick(pane().addButton(), Qt::LeftButton);
    EXPECT_EQ(paneTexts(), (std::vector<std::string>{".Models.Frame"}));
    EXPECT_EQ(VantrixAPI::Vantrix()->addToFavorites(), "") << "listed already";
    QTest::mouseClick(pane().addButton(), Qt::LeftButton);
    EXPECT_EQ(paneTexts(), (std::vector<std::string>{".Models.Frame"}));
    EXPECT_EQ(coreTexts(), (std::vector<std::string>{".Models.Frame"}));
}

TEST_F(CFavoritesViewTest, NoWindowToAddSoundsTheErrorAndOneListedAlreadyTheWarning) {
    Favorites::ofModel().clear();
    // Must exist before the first call. Three calls follow but two sounds are expected: the
    // successful add in between makes neither.
    RecordedSounds heard;
    EXPECT_EQ(VantrixAPI::Vantrix()->addToFavorites(), "") << "no document window offers one";
    ASSERT_TRUE(ObjectWindows::open(*objectAt(".Models.Frame")));
    QApplication::processEvents();
    EXPECT_EQ(VantrixAPI::Vantrix()->addToFavorites(), ".Models.Frame");
    EXPECT_EQ(VantrixAPI::Vantrix()->addToFavorites(), "") << "listed already";
    EXPECT_EQ(heard.sounds, (std::vector<UiSound>{UiSound::error, UiSound::warning}));
}

TEST_F(CFavoritesViewTest, ClosingTheModelEmptiesTheList) {
    closeModel();
    EXPECT_EQ(pane().list()->count(), 0);
    EXPECT_EQ(Favorites::ofModel().count(), 0u);
}

} // namespace
