// The tab colours of the block dialogs' pages: one per kind, found by page class, and tabs
// beyond a dialog's colours left in the sheet's own.
#include "KorvantUI/objectdialogs/BlockPageKinds.h"

#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/CVantrixPropertySheet.h"
#include "platform/ui/UiApplication.h"

#include <QTabBar>

#include <gtest/gtest.h>

namespace {

TEST(BlockPageKinds, EachKindHasItsColourAndItsClassesFindIt) {
    const struct {
        BlockPageKind kind;
        QColor colour;
        const char* pageClass;
    } cases[] = {
        {BlockPageKind::attributes, {178, 0, 255}, "CVehicleLoadbay"},
        {BlockPageKind::times, {0, 245, 0}, "ShiftPeriods"},
        {BlockPageKind::setup, {190, 142, 50}, "CNwSankey_Objects"},
        {BlockPageKind::failures, {255, 0, 0}, "CFailuresList"},
        {BlockPageKind::controls, {99, 184, 255}, "CDriving"},
        {BlockPageKind::exit, {64, 160, 255}, "ShiftCalendar"},
        {BlockPageKind::statistics, {173, 190, 203}, "CVehicleStat"},
        {BlockPageKind::importer, {190, 190, 190}, "CImporterPropSheet"},
        {BlockPageKind::energy, {238, 238, 0}, "CBattery"},
        {BlockPageKind::userDefined, {192, 192, 192}, "CCustomAttr"},
        {BlockPageKind::graphics, {171, 130, 255}, "CPolyCurveAttr"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BlockPageKinds::tabColor(c.kind), c.colour) << c.pageClass;
        EXPECT_EQ(BlockPageKinds::kindOfClass(c.pageClass), c.kind) << c.pageClass;
    }
    // pages whose class has no colour of its own take the one of the kind the dialog names
    EXPECT_EQ(BlockPageKinds::kindOfClass("CMachineAttributes"), std::nullopt);
    EXPECT_EQ(BlockPageKinds::kindOfClass("CGoodsAttr"), std::nullopt);
}

TEST(BlockPageKinds, TabsBeyondTheColoursKeepTheSheetsColour) {
    ASSERT_TRUE(UiApplication::ensure());
    CVantrixPropertySheet sheet;
    for (int page = 0; page < 3; ++page)
        sheet.addPage(new CBasePropertyPage(0));
    const QColor untouched = sheet.tabBar()->tabTextColor(2);
    const std::array kinds{BlockPageKind::attributes, BlockPageKind::times};
    ApplyPageTabColors(sheet, BlockPageKinds::tabColors(kinds));
    EXPECT_EQ(sheet.tabBar()->tabTextColor(0), QColor(178, 0, 255));
    EXPECT_EQ(sheet.tabBar()->tabTextColor(1), QColor(0, 245, 0));
    EXPECT_EQ(sheet.tabBar()->tabTextColor(2), untouched);
}

} // namespace
