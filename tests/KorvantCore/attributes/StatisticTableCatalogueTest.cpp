// The catalogue of statistic table types: names, keywords by language, layouts, the types that
// objects get, portion bars and the captions' cache.
#include "KorvantCore/attributes/PortionBar.h"
#include "KorvantCore/attributes/StatisticCaptionCache.h"
#include "KorvantCore/attributes/StatisticTableDefinition.h"
#include "KorvantCore/attributes/StatisticTableRules.h"
#include "KorvantCore/attributes/StatisticTableSection.h"
#include "KorvantCore/attributes/StatisticTableType.h"
#include "KorvantCore/attributes/StatisticValueNames.h"
#include "KorvantCore/registry/MemberRow.h"
#include "KorvantCore/reports/HtmlTextBuffer.h"
#include "KorvantCore/startup/CoreRegistration.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace statistic_table_catalogue_test {

// Checks the static catalogue without building a model: each case asks for types by number or name
// and compares names, layouts, titles and formats with fixed values. The core has to be started
// before the first lookup, which the suite does once. The global modelLanguage is the state the
// cases share: keywords and leaf titles follow it at the moment of the call, so a case that
// switches it relies on TearDown to bring English back.
class StatisticTableCatalogueTest : public testing::Test {
protected:
    // Runs once for the suite. The core may already have been started by another suite in the same
    // program, so it is started here only when nobody has done so.
    static void SetUpTestSuite() {
        if (!CoreRegistration::started())
            CoreRegistration::start({});
    }
    // Runs after a failed case as well, so a case that stops while the model is German does not
    // hand that language to the next one.
    void TearDown() override { modelLanguage = memberEnglish; }
};

TEST_F(StatisticTableCatalogueTest, TypeNamesMatchInEitherLanguageIgnoringCase) {
    struct Case {
        const char* name;
        int type;
    };
    // Zero is the answer for a name that matches no type, the empty name included. "stati" and
    // "STATES" are two names of type 1 and also show that case is ignored.
    for (const Case& c : {Case{"stati", 1}, Case{"STATES", 1}, Case{"workingtime", 5},
                          Case{"Rüstzeit", 6}, Case{"SenkeTypenzeiten", 19},
                          Case{"ImporterSetupWaitingTime", 39}, Case{"Nope", 0}, Case{"", 0}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StatisticTableType::byName(c.name), c.type);
    }
}

TEST_F(StatisticTableCatalogueTest, TheKeywordFollowsTheModelsLanguage) {
    EXPECT_STREQ(StatisticTableType::of(5).keyword(), "WorkingTime");
    EXPECT_STREQ(StatisticTableType::of(9).keyword(), "PowerUpDownTime");
    modelLanguage = memberGerman;
    EXPECT_STREQ(StatisticTableType::of(5).keyword(), "Arbeitszeit");
    EXPECT_STREQ(StatisticTableType::of(9).keyword(), "HochHerunterfahrzeit");
}

TEST_F(StatisticTableCatalogueTest, EveryTypeHasACaptionAndHeadersThatCoverItsLeaves) {
    // Types are numbered from 1 up to and including count, as 0 stands for no type.
    for (int type = 1; type <= StatisticTableType::count; ++type) {
        SCOPED_TRACE(type);
        EXPECT_FALSE(statisticCaption(StatisticTableType::of(type).caption).empty());
        const StatisticTableDefinition& layout = StatisticTableDefinition::of(type);
        EXPECT_FALSE(layout.leaves.empty());
        if (layout.groups.empty())
            continue;
        std::size_t covered = 0;
        for (const TableColumnHeader& group : layout.groups)
            covered += group.columnSpan;
        // A first leaf holding the rows' names stands in the row index column; the exporters'
        // start of statistics follows the leaves under a group of its own.
        bool namesRows = layout.leaves.front().cellKind == TableAccessColumnHeader::cellName;
        // Type 19 as an example: its groups span 4, 4 and 3 columns, 11 together, and its leaves
        // are the name and 11 values, so 12 - 1 = 11.
        std::size_t columns = layout.leaves.size() - (namesRows ? 1 : 0) + (type == 33 ? 1 : 0);
        EXPECT_EQ(covered, columns) << "the group row spans the body's columns";
        EXPECT_EQ(layout.rowIndexRows, 2);
    }
}

TEST_F(StatisticTableCatalogueTest, SectionsGroupTheTypes) {
    EXPECT_EQ(StatisticTableSection::of(5).chapter, 1);
    EXPECT_EQ(StatisticTableSection::of(20).chapter, 2);
    EXPECT_EQ(StatisticTableSection::of(34).section, StatisticTableSection::exporterSection);
    EXPECT_EQ(StatisticTableSection::of(39).section, 10);
}

TEST_F(StatisticTableCatalogueTest, LeafTitlesNameTheValueInTheModelsLanguage) {
    // The references are kept across the switch of language: title() chooses the name at each
    // call, so the same leaf answers in English first and in German afterwards.
    const TableAccessColumnHeader& working = StatisticTableDefinition::of(5).leaves[0];
    EXPECT_EQ(working.title(), "StatWorkingPortion");
    const TableAccessColumnHeader& lifeTime = StatisticTableDefinition::of(19).leaves[1];
    EXPECT_EQ(lifeTime.title(), "typeStatistics[5]");
    modelLanguage = memberGerman;
    EXPECT_EQ(working.title(), "StatArbeitsAnteil");
    EXPECT_EQ(lifeTime.title(), "typeStatistics[5]") << "no German name";
}

TEST_F(StatisticTableCatalogueTest, ValueNamesChooseTheirCellFormat) {
    using StatisticValueNames::Formatter;
    EXPECT_EQ(StatisticValueNames::formatterOf("StatWorkingPortion"), Formatter::percent);
    // Percent does not hang on the word Portion alone, as this name has none, and StatWorkingTime
    // gets the plain value format although it is a time.
    EXPECT_EQ(StatisticValueNames::formatterOf("StatRelativeOccupationIR"), Formatter::percent);
    EXPECT_EQ(StatisticValueNames::formatterOf("StatTraveledDistance"), Formatter::length);
    EXPECT_EQ(StatisticValueNames::formatterOf("StatWorkingTime"), Formatter::value);
}

TEST_F(StatisticTableCatalogueTest, ACaptionAskedTwiceIsLoadedOnce) {
    // Emptying the cache makes the first request below a miss whatever ran earlier. The count is
    // compared with its value from before, so it need not start at zero.
    StatisticCaptionCache::clear();
    std::uint64_t before = StatisticCaptionCache::loadCount();
    EXPECT_EQ(statisticCaption(9340), "Working Time");
    EXPECT_EQ(statisticCaption(9340), "Working Time");
    EXPECT_EQ(StatisticCaptionCache::loadCount(), before + 1);
}

TEST_F(StatisticTableCatalogueTest, PortionBarSegmentsShareTheHundredPixels) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, double>> portions;
        std::vector<std::uint32_t> percents;
        std::vector<int> widths;
    };
    // Percents are rounded, widths are cut. In "rounded" 0.6449 and 0.4999 become 64 and 50, sum
    // 114, so the widths are 6400 / 114 = 56 and 5000 / 114 = 43, one pixel short of 100. A sum of
    // zero gives widths of zero, a portion without a colour adds no entry, and a huge one stops at
    // the largest 32-bit value, whose sum with 50 no longer fits 32 bits.
    const Case cases[] = {
        {"two of three quarters",
         {{"StatWorkingPortion", 0.5}, {"StatWaitingPortion", 0.25}},
         {50, 25},
         {66, 33}},
        {"rounded",
         {{"StatWorkingPortion", 0.6449}, {"StatWaitingPortion", 0.4999}},
         {64, 50},
         {56, 43}},
        {"all zero", {{"StatWorkingPortion", 0}, {"StatFailPortion", 0}}, {0, 0}, {0, 0}},
        {"no colour", {{"StatWorkingPortion", 1}, {"StatEmptyPortion", 0.5}}, {100}, {100}},
        {"not a number",
         {{"StatWorkingPortion", std::nan("")}, {"StatWaitingPortion", 0.5}},
         {0, 50},
         {0, 100}},
        {"beyond every percentage",
         {{"StatWorkingPortion", 1e300}, {"StatWaitingPortion", 0.5}},
         {std::numeric_limits<std::uint32_t>::max(), 50},
         {99, 0}},
        {"infinite",
         {{"StatWorkingPortion", std::numeric_limits<double>::infinity()}},
         {std::numeric_limits<std::uint32_t>::max()},
         {100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PortionBar bar;
        for (auto [name, portion] : c.portions)
            bar.add(1, name, portion);
        std::vector<std::uint32_t> percents;
        for (const PortionBar::Entry& entry : bar.entries())
            percents.push_back(entry.percent);
        EXPECT_EQ(percents, c.percents);
        HtmlTextBuffer html;
        bar.writeTo(html);
        std::vector<int> widths;
        const std::string& text = html.text();
        const std::string marker = "<span class=\"portion\" style=\"width: ";
        // Each hit is a segment's width; stoi reads the digits and stops at the unit after them.
        // The search goes on one character past the last hit, so no segment is counted twice.
        for (std::size_t at = text.find(marker); at != std::string::npos;
             at = text.find(marker, at + 1))
            widths.push_back(std::stoi(text.substr(at + marker.size())));
        EXPECT_EQ(widths, c.widths) << text;
    }
}

} // namespace statistic_table_catalogue_test
