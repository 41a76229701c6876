// The single station's dialog on a source, a station and a drain laid out as in the sample
// model: opened by a double click, its nine tabs in their colours, the Times page filled from
// the station and applied to it, and the run following what was applied.
#include "KorvantCore/carriers/ui/MatCarrierDialog.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantBase/PhysTime.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/events/Failure.h"
#include "KorvantCore/events/TimeGenerator.h"
#include "KorvantCore/objects/ObjCommand.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantUI/framework/CDefaultButtons.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/grid/CGridCellCheck.h"
#include "KorvantUI/objectdialogs/CPlaceDialog.h"
#include "KorvantUI/objectdialogs/pages/CFailuresList.h"
#include "KorvantUI/objectdialogs/pages/CTimes.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string timeText(double seconds) {
    return PhysTime(seconds).printExactTime();
}

// The first message the core showed; the console gets its automation copy as well.
std::string firstMessage(const ConsoleRecorder& console) {
    const std::vector<std::string> lines = console.lines();
    return lines.empty() ? std::string() : lines.front();
}

class MatCarrierDialogTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        auto* source = add<NwSource>("Source");
        station = add<Place>("Station");
        auto* drain = add<Drain>("Drain");
        connect(source, station);
        connect(station, drain);
        source->path().assignObject(part);
        source->setNumber(-1); // without limit
        source->interval().setConstant(60);
        carrier().procTime().setConstant(50);
    }
    void TearDown() override {
        ObjectDialogs::close(*station);
        ModelTest::TearDown();
    }

    SingleCarrier& carrier() { return static_cast<SingleCarrier&>(*station->getCarrier()); }
    CPlaceDialog* openByDoubleClick() {
        ObjCommand doubleClick;
        doubleClick.kind = ObjCommand::doubleClick;
        station->executeCommand(doubleClick);
        return dynamic_cast<CPlaceDialog*>(ObjectDialogs::dialogOf(*station));
    }
    static void click(CPlaceDialog& dialog, int buttonId) {
        auto* button =
            qobject_cast<QAbstractButton*>(DialogTemplates::findControl(dialog, buttonId));
        ASSERT_NE(button, nullptr) << buttonId;
        button->click();
    }
    static void pick(ComboEditChCtrl& time, const char* kindName) {
        const int index = time.list().findText(kindName);
        ASSERT_GE(index, 0) << kindName;
        time.list().setCurrentIndex(index);
        Q_EMIT time.list().activated(index);
    }
    static void type(ComboEditChCtrl& time, const char* text) {
        time.field().selectAll();
        QTest::keyClicks(&time.field(), text);
    }

    Place* station = nullptr;
};

TEST_F(MatCarrierDialogTest, ADoubleClickOpensTheStationsNineTabsInTheirColours) {
    CPlaceDialog* dialog = openByDoubleClick();
    ASSERT_NE(dialog, nullptr);
    const struct {
        const char* title;
        QColor colour;
    } tabs[] = {
        {"Times", QColor(0, 245, 0)},
        {"Set-Up", QColor(190, 142, 50)},
        {"Failures", QColor(255, 0, 0)},
        {"Controls", QColor(99, 184, 255)},
        {"Exit", QColor(64, 160, 255)},
        {"Statistics", QColor(173, 190, 203)},
        {"Importer", QColor(190, 190, 190)},
        {"Energy", QColor(238, 238, 0)},
        {"User-defined", QColor(192, 192, 192)},
    };
    QTabBar* bar = dialog->GetTabControl();
    ASSERT_EQ(bar->count(), static_cast<int>(std::size(tabs)));
    for (int index = 0; index < bar->count(); ++index) {
        EXPECT_EQ(bar->tabText(index), tabs[index].title) << index;
        EXPECT_EQ(bar->tabTextColor(index), tabs[index].colour) << tabs[index].title;
    }
    // A second double click shows the same dialog.
    EXPECT_EQ(openByDoubleClick(), dialog);
    EXPECT_EQ(ObjectDialogs::openDialogCount(), 1u);
}

TEST_F(MatCarrierDialogTest, TheTimesPageShowsAppliesAndCancelsTheProcessingTime) {
    CPlaceDialog* dialog = openByDoubleClick();
    ASSERT_NE(dialog, nullptr);
    CTimes* times = dialog->GetTimesPage();
    ASSERT_NE(times, nullptr);
    const QString shownFifty = times->processingTime.field().text();
    EXPECT_EQ(PhysTime(shownFifty.toLatin1().constData()), 50.0) << shownFifty.toStdString();
    EXPECT_TRUE(times->processingTime.GetChangeFlag()) << "the station's own time";

    type(times->processingTime, "40");
    click(*dialog, CDefaultButtons::applyId);
    EXPECT_EQ(carrier().procTime().getValue(), 40);
    const QString shownForty = times->processingTime.field().text();
    EXPECT_EQ(PhysTime(shownForty.toLatin1().constData()), 40.0) << shownForty.toStdString();
    EXPECT_NE(shownForty, shownFifty);

    type(times->processingTime, "30");
    click(*dialog, CDefaultButtons::cancelId);
    EXPECT_EQ(ObjectDialogs::dialogOf(*station), nullptr);
    EXPECT_EQ(carrier().procTime().getValue(), 40);

    // Each part spends the applied 40 s at the station: the one made at 60 s leaves at 100 s.
    run(101);
    EXPECT_EQ(log.created, (std::vector<double>{0, 60}));
    EXPECT_EQ(log.deleted, (std::vector<double>{40, 100}));
}

TEST_F(MatCarrierDialogTest, ADistributionIsShownWithItsKindAndKeptOnApply) {
    carrier().relaxTime().setKindAndParameters(2, "10, 20");
    CPlaceDialog* dialog = openByDoubleClick();
    ASSERT_NE(dialog, nullptr);
    CTimes* times = dialog->GetTimesPage();
    EXPECT_EQ(times->recoveryTime.list().currentText(), "Uniform");
    EXPECT_EQ(times->recoveryTime.field().text(),
              QString::fromStdString(timeText(10) + ", " + timeText(20)));
    EXPECT_EQ(times->processingTime.list().currentText(), "Constant");
    click(*dialog, CDefaultButtons::applyId);
    EXPECT_EQ(carrier().relaxTime().getGenerator()->kindNumber(), 2);
    EXPECT_EQ(carrier().procTime().getValue(), 50);
}

TEST_F(MatCarrierDialogTest, EachTimeListOffersTheKindsOfItsTime) {
    CPlaceDialog* dialog = openByDoubleClick();
    ASSERT_NE(dialog, nullptr);
    CTimes* times = dialog->GetTimesPage();
    const struct {
        const char* name;
        ComboEditChCtrl& time;
        bool typeDependent, placeDependent, matrix;
    } cases[] = {
        {"processing", times->processingTime, true, false, false},
        {"set-up", times->setupTime, true, false, true},
        {"recovery", times->recoveryTime, false, false, false},
        {"cycle", times->cycleTime, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QComboBox& kinds = c.time.list();
        EXPECT_EQ(kinds.itemText(0), "Constant");
        EXPECT_GE(kinds.findText("Normal"), 0);
        EXPECT_EQ(kinds.findText("TypeDependent") >= 0, c.typeDependent);
        EXPECT_EQ(kinds.findText("PlaceDependent") >= 0, c.placeDependent);
        EXPECT_EQ(kinds.findText("Matrix") >= 0, c.matrix);
    }
}

struct PickedDistribution {
    ComboEditChCtrl CTimes::*time;
    const char* kindName;
    const char* parameters;
    int kind;
    const char* message; // shown on Apply, empty for none
    DistributedTime& (SingleCarrier::*holder)();
};

TEST_F(MatCarrierDialogTest, APickedDistributionIsAppliedWithItsParameters) {
    const PickedDistribution cases[] = {
        {&CTimes::processingTime, "Uniform", "40, 60", 2, "", &SingleCarrier::procTime},
        {&CTimes::setupTime, "Normal", "30, 5", 3, "", &SingleCarrier::prepTime},
        {&CTimes::cycleTime, "Exponential", "70", 5, "", &SingleCarrier::cycleTime},
        // The generator corrects a stop before the start and says so; the corrected one stands.
        {&CTimes::recoveryTime, "Uniform", "20, 10", 2,
         "With an uniform distribution the lower bound must not exceed the upper bound.",
         &SingleCarrier::relaxTime},
    };
    for (const PickedDistribution& c : cases) {
        SCOPED_TRACE(c.kindName);
        CPlaceDialog* dialog = openByDoubleClick();
        ASSERT_NE(dialog, nullptr);
        ComboEditChCtrl& time = dialog->GetTimesPage()->*c.time;
        pick(time, c.kindName);
        type(time, c.parameters);
        ConsoleRecorder console;
        click(*dialog, CDefaultButtons::okId);
        EXPECT_EQ(firstMessage(console), c.message);
        const DistributedTime& applied = (carrier().*c.holder)();
        EXPECT_EQ(applied.getGenerator()->kindNumber(), c.kind);
        EXPECT_TRUE(applied.ownsGenerator());
        // What the station took, shown again by the next dialog.
        CPlaceDialog* again = openByDoubleClick();
        ASSERT_NE(again, nullptr);
        ComboEditChCtrl& shown = again->GetTimesPage()->*c.time;
        EXPECT_EQ(shown.list().currentText(), c.kindName);
        std::string parameters;
        applied.getGenerator()->printParameters(parameters);
        EXPECT_EQ(shown.field().text().toStdString(), parameters);
        click(*again, CDefaultButtons::cancelId);
    }
    // The corrected uniform recovery time stops where it starts.
    std::string recovery;
    carrier().relaxTime().getGenerator()->printParameters(recovery);
    EXPECT_EQ(recovery,
              std::string(PhysTime(20).printExactTime()) + ", " + PhysTime(20).printExactTime());
}

TEST_F(MatCarrierDialogTest, AKindTheLibraryCannotMakeYetIsRefusedAndChangesNothing) {
    CPlaceDialog* dialog = openByDoubleClick();
    ASSERT_NE(dialog, nullptr);
    CTimes* times = dialog->GetTimesPage();
    pick(times->processingTime, "Formula");
    type(times->processingTime, "Station.x * 2");
    ConsoleRecorder console;
    click(*dialog, CDefaultButtons::applyId);
    EXPECT_EQ(firstMessage(console), "Value is out of allowed range.");
    EXPECT_EQ(carrier().procTime().getGenerator()->kindNumber(), 1);
    EXPECT_EQ(carrier().procTime().getValue(), 50);
    // The page shows the station's time again.
    EXPECT_EQ(times->processingTime.list().currentText(), "Constant");
    EXPECT_EQ(PhysTime(times->processingTime.field().text().toLatin1().constData()), 50.0);
}

TEST_F(MatCarrierDialogTest, TheRecoveryStartListShowsAndAppliesTheMode) {
    CPlaceDialog* dialog = openByDoubleClick();
    ASSERT_NE(dialog, nullptr);
    ComboChCtrl& start = dialog->GetTimesPage()->recoveryStart;
    ASSERT_EQ(start.list().count(), 3);
    EXPECT_EQ(start.list().currentText(), "At entrance");
    EXPECT_TRUE(start.list().isEnabled()) << "a single station offers every mode";
    start.list().setCurrentIndex(2);
    Q_EMIT start.list().activated(2);
    click(*dialog, CDefaultButtons::applyId);
    EXPECT_EQ(carrier().relaxTimeMode(), 3);
    EXPECT_TRUE(carrier().owns(MatCarrier::ownRelaxTimeMode));
    click(*dialog, CDefaultButtons::cancelId);
    EXPECT_EQ(carrier().relaxTimeMode(), 3);
}

std::wstring cellText(CFailuresList& page, int row, int col) {
    return page.grid.GetItemText(row, col);
}

bool rowChecked(CFailuresList& page, int row) {
    const auto* check = dynamic_cast<const CGridCellCheck*>(page.grid.GetCell(row, 0));
    return check && check->GetCheck();
}

TEST_F(MatCarrierDialogTest, TheFailuresPageShowsTheSwitchAndARowPerProfile) {
    Failure& first = carrier().failures().addNamedFailure("Wear");
    ASSERT_EQ(first.setAvailability(90), 0);
    carrier().failures().addNamedFailure("Jam").changeActive(false);
    CPlaceDialog* dialog = openByDoubleClick();
    ASSERT_NE(dialog, nullptr);
    CFailuresList* page = dialog->GetFailuresListPage();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->active.GetCheckBox());
    ASSERT_EQ(page->grid.GetRowCount(), 3);
    EXPECT_EQ(cellText(*page, 1, 1), L"Wear");
    EXPECT_EQ(cellText(*page, 1, 2), L"90.00%");
    EXPECT_TRUE(rowChecked(*page, 1));
    EXPECT_EQ(cellText(*page, 2, 1), L"Jam");
    EXPECT_FALSE(rowChecked(*page, 2));
}

TEST_F(MatCarrierDialogTest, TheFailuresSwitchAndARowsActiveStateAreAppliedCancelKeepsThem) {
    carrier().failures().addNamedFailure("Wear");
    CPlaceDialog* dialog = openByDoubleClick();
    ASSERT_NE(dialog, nullptr);
    CFailuresList* page = dialog->GetFailuresListPage();
    page->active.checkBox().click();
    dynamic_cast<CGridCellCheck*>(page->grid.GetCell(1, 0))->SetCheck(false);
    click(*dialog, CDefaultButtons::applyId);
    EXPECT_FALSE(carrier().flagSetting(MatCarrier::FlagSetting::failuresEnabled));
    EXPECT_FALSE(carrier().failures().at(0).isActive());
    EXPECT_FALSE(page->active.GetCheckBox()) << "filled again from the station";

    page->active.checkBox().click();
    dynamic_cast<CGridCellCheck*>(page->grid.GetCell(1, 0))->SetCheck(true);
    click(*dialog, CDefaultButtons::cancelId);
    EXPECT_FALSE(carrier().flagSetting(MatCarrier::FlagSetting::failuresEnabled));
    EXPECT_FALSE(carrier().failures().at(0).isActive());
}

TEST_F(MatCarrierDialogTest, NewAddsAProfileWithAFreeNameAndDeleteRemovesTheSelectedOne) {
    carrier().failures().addNamedFailure("Wear");
    CPlaceDialog* dialog = openByDoubleClick();
    ASSERT_NE(dialog, nullptr);
    CFailuresList* page = dialog->GetFailuresListPage();
    page->button(CFailuresList::newId)->click();
    page->button(CFailuresList::newId)->click();
    ASSERT_EQ(carrier().failures().count(), 3);
    const std::string added = carrier().failures().at(1).name();
    EXPECT_NE(added, carrier().failures().at(2).name());
    ASSERT_EQ(page->grid.GetRowCount(), 4);
    EXPECT_EQ(QString::fromStdWString(cellText(*page, 2, 1)).toStdString(), added);

    page->grid.SetSelectedRange(1, 0, 1, CFailuresList::columnCount - 1);
    page->button(CFailuresList::deleteId)->click();
    ASSERT_EQ(carrier().failures().count(), 2);
    EXPECT_EQ(carrier().failures().at(0).name(), added);
    ASSERT_EQ(page->grid.GetRowCount(), 3);
    EXPECT_EQ(QString::fromStdWString(cellText(*page, 1, 1)).toStdString(), added);
    EXPECT_EQ(page->grid.GetSelectedCellRange().minRow, 1) << "the row position stays selected";
}

TEST_F(MatCarrierDialogTest, AnInheritedProfileIsNeitherOfferedNorDeleted) {
    auto* origin = add<Place>("Origin");
    static_cast<SingleCarrier&>(*origin->getCarrier()).failures().addNamedFailure("Wear");
    auto* follower = static_cast<Place*>(origin->cloneObject(NwObj::modeDerive));
    place(follower, "Follower");
    auto& followerCarrier = static_cast<SingleCarrier&>(*follower->getCarrier());
    ASSERT_EQ(followerCarrier.failures().count(), 1);
    followerCarrier.failures().addNamedFailure("Own");
    ObjLink* link = follower->getObjLink();
    VantrixAPI& facade = *VantrixAPI::Vantrix();
    EXPECT_FALSE(facade.IsFailureProfileDeletable(link, 0));
    EXPECT_TRUE(facade.IsFailureProfileDeletable(link, 1));
    EXPECT_FALSE(facade.IsFailureProfileDeletable(link, 2));
    link->forgetIt();

    ObjCommand doubleClick;
    doubleClick.kind = ObjCommand::doubleClick;
    follower->executeCommand(doubleClick);
    auto* dialog = dynamic_cast<CPlaceDialog*>(ObjectDialogs::dialogOf(*follower));
    ASSERT_NE(dialog, nullptr);
    CFailuresList* page = dialog->GetFailuresListPage();
    page->grid.SetSelectedRange(1, 0, 1, CFailuresList::columnCount - 1);
    ConsoleRecorder console;
    CBasePropertyPage::invokeOwnerAttribute(page, CFailuresList::actionDelete, false);
    EXPECT_EQ(firstMessage(console),
              "You cannot delete the failure profile, because it is inherited from the origin.");
    EXPECT_EQ(followerCarrier.failures().count(), 2);
    ObjectDialogs::close(*follower);
}

TEST_F(MatCarrierDialogTest, APageThatClosesItsDialogOutlivesItsOwnAction) {
    CPlaceDialog* dialog = openByDoubleClick();
    ASSERT_NE(dialog, nullptr);
    QPointer<CTimes> page = dialog->GetTimesPage();
    CBasePropertyPage::invokeOwnerAttribute(page, ObjectDialogs::actionClose, false);
    EXPECT_EQ(ObjectDialogs::dialogOf(*station), nullptr);
    // The page's handler is still running when the core closed its dialog.
    EXPECT_FALSE(page.isNull());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(page.isNull());
}

} // namespace
