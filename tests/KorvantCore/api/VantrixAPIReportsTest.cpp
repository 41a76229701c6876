// The facade's answers about statistic table types to the HTML report dialog, which counts the
// types from 0.
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/displays/NwChart.h"
#include "KorvantCore/displays/NwCheckbox.h"
#include "KorvantCore/displays/NwDigitDpy.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/registry/MemberRow.h"
#include "KorvantCore/reports/MergeReport.h"
#include "KorvantCore/script/TransientObject.h"
#include "platform/ui/HtmlWindow.h"
#include "platform/ui/UiApplication.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantrix_api_reports_test {

class VantrixAPIReportsTest : public ModelTest {
protected:
    void TearDown() override {
        modelLanguage = memberEnglish;
        for (ObjLink* held : links)
            api.ForgetObjLink(held);
        ModelTest::TearDown();
    }
    // The object's link, let go at the end of the case.
    ObjLink* link(NwObj* object) { return links.emplace_back(api.GetObjLink(object)); }

    VantrixAPI& api = *VantrixAPI::Vantrix();
    std::vector<ObjLink*> links;
};

TEST_F(VantrixAPIReportsTest, TypeKeywordsFollowTheModelsLanguage) {
    EXPECT_STREQ(api.GetHtmlReportStatisticTableTypeSpec(4), "WorkingTime");
    EXPECT_STREQ(api.GetHtmlReportStatisticTableTypeSpec(5), "SetupTime");
    EXPECT_STREQ(api.GetHtmlReportStatisticTableTypeSpec(8), "PowerUpDownTime");
    modelLanguage = memberGerman;
    EXPECT_STREQ(api.GetHtmlReportStatisticTableTypeSpec(4), "Arbeitszeit");
    EXPECT_STREQ(api.GetHtmlReportStatisticTableTypeSpec(5), "Rüstzeit");
    EXPECT_STREQ(api.GetHtmlReportStatisticTableTypeSpec(8), "HochHerunterfahrzeit");
    EXPECT_EQ(api.GetHtmlReportStatisticTableTypeSpec(39), nullptr);
    EXPECT_EQ(api.GetHtmlReportStatisticTableTypeSpec(-1), nullptr);
}

TEST_F(VantrixAPIReportsTest, TheCaptionsStandInTypeOrder) {
    std::vector<std::string> captions;
    api.GetHtmlReportStatisticTableCaptions(captions);
    ASSERT_EQ(captions.size(), 39u);
    EXPECT_EQ(captions[0], "Portions of the States");
    EXPECT_EQ(captions[4], "Working Time");
    EXPECT_EQ(captions[38], "Waiting Times for Set-up Exporters");
}

TEST_F(VantrixAPIReportsTest, AnObjectsTypesAndDefaultAreCountedFromZero) {
    auto* drain = add<Drain>("Drain");
    std::vector<int> types;
    ASSERT_TRUE(api.GetValidHtmlReportStatisticTableTypes(link(drain), types));
    EXPECT_EQ(types, (std::vector<int>{0, 1, 4, 5, 6, 7, 8, 9, 10, 11, 12, 15, 17, 18}));
    EXPECT_EQ(api.GetHtmlReportDefaultStatisticTableType(link(drain)), 15);
    EXPECT_EQ(api.GetHtmlReportDefaultStatisticTableType(link(controller)), -1)
        << "the controller stands in no statistics table";
    EXPECT_FALSE(api.GetValidHtmlReportStatisticTableTypes(link(frame), types))
        << "a frame without statistics objects offers none";
}

TEST_F(VantrixAPIReportsTest, AFrameHasStatisticsWhenItsTableNamesAnObject) {
    auto* place = add<Place>("P1");
    EXPECT_FALSE(api.HasNetworkStatistics(link(frame)));
    std::unique_ptr<FreeAttr> record = frame->newAttribute("StatisticsObject", FreeAttr::typeTable);
    ASSERT_TRUE(record);
    frame->insertAttribute(std::move(record), -1);
    EXPECT_FALSE(api.HasNetworkStatistics(link(frame))) << "an empty table";
    TransientObject value;
    frame->userAttributes().at(0).getValue(value, frame);
    ASSERT_TRUE(value.getList());
    TransientObject path;
    path.setString(place->getPath().value_or("").c_str());
    value.getList()->setCell(1, 1, path, false);
    EXPECT_TRUE(api.HasNetworkStatistics(link(frame)));
    EXPECT_FALSE(api.HasNetworkStatistics(link(place)));
    EXPECT_EQ(api.GetHtmlReportDefaultStatisticTableType(link(frame)), 0)
        << "its only statistics object's";
}

// The 3D engine's merge report: each one begun afresh, its title and lines escaped, shown in
// the window "Merge Report" and emptied when finished; an empty one shows nothing.
TEST_F(VantrixAPIReportsTest, TheMergeReportOfTheFacadeIsItsOwnAndEscapesItsTexts) {
    UiApplication::ensure();
    VantrixAPI::finishMergeReport();
    EXPECT_EQ(HtmlWindow::shownText("Merge Report"), "") << "an empty report shows no window";
    struct Case {
        const char* line;
        const char* written;
    };
    for (const auto& [line, written] : {Case{"a<b", "a&lt;b"}, Case{"c&d>", "c&amp;d&gt;"}}) {
        SCOPED_TRACE(line);
        MergeReport::addHeading("Left over", true);
        VantrixAPI::startMergeReport("Merged \"3D\"");
        VantrixAPI::addMergeReportLine(line);
        const std::string& report = MergeReport::text();
        EXPECT_EQ(report.rfind("<!DOCTYPE html>", 0), 0u);
        EXPECT_EQ(report.find("Left over"), std::string::npos) << report;
        EXPECT_NE(report.find("<BODY>\n<H2>Merged &quot;3D&quot;</H2>\n" + std::string(written) +
                              "<br>\n"),
                  std::string::npos)
            << report;
        VantrixAPI::finishMergeReport();
        EXPECT_EQ(MergeReport::text(), "");
        const std::string shown = HtmlWindow::shownText("Merge Report");
        EXPECT_NE(shown.find(line), std::string::npos) << shown;
        EXPECT_TRUE(HtmlWindow::closeByTitle("Merge Report"));
    }
}

TEST_F(VantrixAPIReportsTest, APlaceholdersObjectTypeFollowsTheObjectThePathNames) {
    add<Drain>("Drain");
    add<Network>("Cell");
    add<NwChart>("Chart");
    add<NwDigitDpy>("Display");
    add<NwCheckbox>("Check");
    ObjLink* base = link(frame);
    const struct {
        bool image;
        const char* path;
        int kind;
        const char* found;
    } cases[] = {
        {false, "Drain", 2, "Drain"},
        {false, "Cell", 0, "Cell"},
        {false, "Chart", 1, "Chart"},
        {false, "Display", 4, "Display"},
        {false, "Check", 5, "Check"},
        {true, "Drain", 0, "Drain"},
        {true, "Chart", 0, "Chart"},
        {false, "", 0, frame->getName()},
        {false, "Nowhere", 0, frame->getName()},
    };
    for (const auto& c : cases) {
        ObjLink* object = nullptr;
        EXPECT_EQ(api.GetHtmlReportObjectType(c.image, base, c.path, object), c.kind)
            << c.path << " " << c.image;
        ASSERT_NE(object, nullptr) << c.path;
        // The caller holds the link handed out.
        links.push_back(object);
        EXPECT_STREQ(api.GetNwObj(object)->getName(), c.found) << c.path;
    }
    ObjLink* object = base;
    EXPECT_EQ(api.GetHtmlReportObjectType(false, nullptr, "Drain", object), -1);
    EXPECT_EQ(object, nullptr);
}

TEST_F(VantrixAPIReportsTest, AnObjectsFrameAndItsOwnPathAreHandedOut) {
    auto* drain = add<Drain>("Drain");
    auto* cell = add<Network>("Cell");
    EXPECT_EQ(api.GetParentNetwork(link(drain)), frame);
    EXPECT_EQ(api.GetParentNetwork(nullptr), nullptr);
    EXPECT_STREQ(api.GetRelObjPath(drain), "Drain");
    EXPECT_STREQ(api.GetRelObjPath(cell), "~.Cell");
    EXPECT_STREQ(api.GetRelObjPath(nullptr), "");
}

} // namespace vantrix_api_reports_test
