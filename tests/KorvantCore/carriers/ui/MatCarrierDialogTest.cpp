// The single station's dialog on a source, a station and a drain laid out as in the sample
// model: opened by a double click, its nine tabs in their colours, the Times page filled from
// the station and applied to it, and the run following what was applied.
#include "KorvantCore/carriers/ui/MatCarrierDialog.h"

#include "KorvantBase/PhysTime.h"
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/events/TimeGenerator.h"
#include "KorvantCore/objects/ObjCommand.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantUI/framework/CDefaultButtons.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/CPlaceDialog.h"
#include "KorvantUI/objectdialogs/pages/CTimes.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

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

TEST_F(MatCarrierDialogTest, ADistributionTheFieldCannotShowYetIsKeptOnApply) {
    // A recovery time that is not constant cannot be typed over yet; an apply keeps it.
    carrier().relaxTime().setKind(2);
    CPlaceDialog* dialog = openByDoubleClick();
    ASSERT_NE(dialog, nullptr);
    CTimes* times = dialog->GetTimesPage();
    EXPECT_FALSE(times->recoveryTime.GetEditWindowEnabled());
    EXPECT_TRUE(times->processingTime.GetEditWindowEnabled());
    click(*dialog, CDefaultButtons::applyId);
    EXPECT_EQ(carrier().relaxTime().getGenerator()->kindNumber(), 2);
    EXPECT_EQ(carrier().procTime().getValue(), 50);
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
