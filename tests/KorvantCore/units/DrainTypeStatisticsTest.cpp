// The figures a drain books per unit name: periods, life times, exit intervals and state
// times, the shared entry of names that differ in letter case, and the saved block.
#include "KorvantCore/units/DrainTypeStatistics.h"

#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/units/UnitStatistics.h"
#include "tests/KorvantCore/units/UnitTestSupport.h"
#include "tests/support/KeywordTextFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

class DrainTypeStatisticsTest : public UnitTest {
protected:
    void SetUp() override {
        UnitTest::SetUp();
        part = pieceClass("Part");
    }
    // A unit made at the time.
    Piece* unitMadeAt(double created) {
        Piece* unit = unitOf(part);
        unit->setCreationTime(created);
        return unit;
    }

    Piece* part = nullptr;
};

// Reads a typeStatistics block whose body follows a file header, and checks that reading ends
// at the key after the block.
void readBlock(const std::string& body, DrainTypeStatistics& back) {
    KeywordTextFile file;
    file.writeText(KeywordTextFile::header("18.0.0") + "\ntypeStatistics {\n" + body +
                   "}\nafter 1\n");
    ObjFileReader& reader = file.read();
    ASSERT_STREQ(reader.peekKeyword(), "typeStatistics");
    reader.consumeKeyword();
    back.readFrom(reader);
    EXPECT_STREQ(reader.peekKeyword(), "after");
}

TEST_F(DrainTypeStatisticsTest, ABookingAfterTheHourCountsThePassedHoursAndStartsTheNext) {
    TypeStatistics figures;
    figures.periodCount[0] = 5;
    figures.book(*unitMadeAt(7000), 7300, 7300, true);
    const StatParams& hours = figures.of(TypeStatistics::hourlyThroughput);
    EXPECT_EQ(hours.counter, 2);
    EXPECT_EQ(hours.sumVal, 5);
    EXPECT_EQ(figures.periodCount[0], 1);
    EXPECT_EQ(figures.periodEnd[0], 10800);
    // The day has not ended: the unit counts in it.
    EXPECT_EQ(figures.periodCount[1], 1);
    EXPECT_EQ(figures.of(TypeStatistics::dailyThroughput).counter, 0);
    EXPECT_EQ(figures.throughputTimes().sumVal, 300) << "the life time";
}

TEST_F(DrainTypeStatisticsTest, ExitIntervalsCountFromTheSecondUnit) {
    TypeStatistics figures;
    figures.book(*unitMadeAt(0), 100, 100, true);
    EXPECT_EQ(figures.of(TypeStatistics::cycleTimes).counter, 0);
    figures.book(*unitMadeAt(0), 250, 250, true);
    EXPECT_EQ(figures.of(TypeStatistics::cycleTimes).counter, 1);
    EXPECT_EQ(figures.of(TypeStatistics::cycleTimes).mean(), 150);
    EXPECT_EQ(figures.lastDestructionTimes, 250);
}

TEST_F(DrainTypeStatisticsTest, StateTimesAreBookedByStateAndCategory) {
    Piece* unit = unitMadeAt(0);
    if (!unit->statistics())
        unit->toggleStatistics();
    ASSERT_NE(unit->statistics(), nullptr);
    unit->statistics()->into(UnitStatistics::production, &UnitStatistics::Times::work) = 10;
    unit->statistics()->into(UnitStatistics::production, &UnitStatistics::Times::setUp) = 4;
    unit->statistics()->into(UnitStatistics::transport, &UnitStatistics::Times::wait) = 5;
    TypeStatistics figures;
    figures.book(*unit, 0, 0, false);
    EXPECT_EQ(figures.throughputTimes().counter, 0) << "without controller only the states";
    EXPECT_EQ(figures.of(TypeStatistics::totalWorkTimes).sumVal, 10);
    EXPECT_EQ(figures.of(TypeStatistics::totalWaitTimes).sumVal, 5);
    EXPECT_EQ(figures.of(TypeStatistics::totalSetUpTimes).sumVal, 4);
    EXPECT_EQ(figures.of(TypeStatistics::productionWorkTimes).sumVal, 10);
    EXPECT_EQ(figures
                  .of(TypeStatistics::categoryAccumulator(UnitStatistics::transport,
                                                          TypeStatistics::wait))
                  .sumVal,
              5);
    EXPECT_EQ(figures.of(TypeStatistics::totalProductionTimes).sumVal, 14);
    EXPECT_EQ(figures.of(TypeStatistics::totalTransportTimes).sumVal, 5);
    EXPECT_EQ(figures.of(TypeStatistics::totalStorageTimes).sumVal, 0);
    EXPECT_EQ(figures.of(TypeStatistics::totalStorageTimes).counter, 1);
}

// Times of 0 count and widen the range whether they are read at once or after other units.
TEST_F(DrainTypeStatisticsTest, ZeroTimesCountAndWidenTheRangeBetweenOtherTimes) {
    const auto unitWorking = [&](double work) {
        Piece* unit = unitMadeAt(0);
        if (!unit->statistics())
            unit->toggleStatistics();
        unit->statistics()->into(UnitStatistics::production, &UnitStatistics::Times::work) = work;
        return unit;
    };
    TypeStatistics figures;
    figures.book(*unitWorking(3), 0, 0, false);
    figures.book(*unitWorking(0), 0, 0, false);
    const StatParams& work = figures.of(TypeStatistics::productionWorkTimes);
    EXPECT_EQ(work.counter, 2);
    EXPECT_EQ(work.minVal, 0);
    EXPECT_EQ(work.maxVal, 3);
    figures.book(*unitWorking(0), 0, 0, false);
    figures.book(*unitWorking(5), 0, 0, false);
    const StatParams& again = figures.of(TypeStatistics::productionWorkTimes);
    EXPECT_EQ(again.counter, 4);
    EXPECT_EQ(again.sumVal, 8);
    EXPECT_EQ(again.sumSqr, 34);
    EXPECT_EQ(again.minVal, 0);
    EXPECT_EQ(again.maxVal, 5);
    const StatParams& failed = figures.of(TypeStatistics::totalFailTimes);
    EXPECT_EQ(failed.counter, 4);
    EXPECT_EQ(failed.sumVal, 0);
    EXPECT_EQ(failed.maxVal, 0);
}

TEST_F(DrainTypeStatisticsTest, NamesThatDifferInCaseShareOneEntryBesideTheTotals) {
    DrainTypeStatistics statistics;
    EXPECT_EQ(&statistics.findOrAdd("Part"), &statistics.findOrAdd("PART"));
    // A folder holds no two names that differ in case only: the second unit stands alone.
    auto* shouting = new Piece(nullptr, NwObj::modeDerive);
    ASSERT_TRUE(shouting->setName("PART", 4));
    for (Piece* unit : {unitMadeAt(0), shouting}) {
        if (!unit->statistics())
            unit->toggleStatistics();
        statistics.book(*unit, nullptr);
    }
    shouting->destroyNow();
    EXPECT_EQ(statistics.entries().size(), 2u);
    EXPECT_EQ(statistics.find("part")->of(TypeStatistics::totalWorkTimes).counter, 2);
    EXPECT_EQ(statistics.totals()->of(TypeStatistics::totalWorkTimes).counter, 2);
}

// Each unit counts under its name whatever unit came before it: a name that differs from the
// last only at its end, the empty name, a class renamed between two of its units, and units of
// names of their own, whose texts are freed as they go and may be made again where the last
// one was.
TEST_F(DrainTypeStatisticsTest, EachUnitCountsUnderItsNameWhateverCameBefore) {
    // A unit of the class, a unit of its own name, or the class renamed (no unit).
    enum class Step { ofClass, named, renameClass };
    struct Row {
        const char* title;
        std::vector<std::pair<Step, const char*>> steps;
        std::map<std::string, int> counts;
    };
    using enum Step;
    const Row rows[] = {
        {"one class", {{ofClass, ""}, {ofClass, ""}}, {{"Part", 2}}},
        {"differing at the end",
         {{named, "Part1"}, {named, "Part2"}, {named, "Part1"}},
         {{"Part1", 2}, {"Part2", 1}}},
        {"empty after named", {{named, "Part"}, {named, ""}}, {{"Part", 1}}},
        {"named after empty", {{named, ""}, {named, "Part"}, {named, "Part"}}, {{"Part", 2}}},
        {"class renamed",
         {{ofClass, ""},
          {renameClass, "Item"},
          {ofClass, ""},
          {renameClass, "Xyzw"},
          {ofClass, ""}},
         {{"Part", 1}, {"Item", 1}, {"Xyzw", 1}}},
        {"renamed to a case variant",
         {{ofClass, ""}, {renameClass, "PART"}, {ofClass, ""}},
         {{"Part", 2}}},
        {"own names in turn",
         {{named, "Alpha"}, {named, "Gamma"}, {named, "Alpha"}},
         {{"Alpha", 2}, {"Gamma", 1}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.title);
        ASSERT_TRUE(part->setName("Part", 1));
        DrainTypeStatistics statistics;
        int booked = 0;
        for (const auto& [step, name] : row.steps) {
            if (step == renameClass) {
                ASSERT_TRUE(part->setName(name, 1));
                continue;
            }
            Piece* unit = unitMadeAt(0);
            if (step == named) {
                ASSERT_TRUE(unit->setName(name, 4));
            }
            if (!unit->statistics())
                unit->toggleStatistics();
            statistics.book(*unit, nullptr);
            // As the drain deletes it: an own name's text is freed.
            unit->destroyNow();
            ++booked;
        }
        std::map<std::string, int> counts;
        for (const auto& [name, figures] : statistics.entries())
            if (!name.empty())
                counts[name] =
                    static_cast<int>(figures->of(TypeStatistics::totalWorkTimes).counter);
        EXPECT_EQ(counts, row.counts);
        // A unit without a name counts under the totals once, like every other.
        ASSERT_NE(statistics.totals(), nullptr);
        EXPECT_EQ(statistics.totals()->of(TypeStatistics::totalWorkTimes).counter, booked);
    }
}

// A unit whose record was never made spent no time: every state time counts as 0.
TEST_F(DrainTypeStatisticsTest, AUnitWithoutARecordCountsZeroStateTimes) {
    TypeStatistics figures;
    for (int i = 0; i < 2; ++i) {
        Piece* unit = unitMadeAt(0);
        if (!unit->statisticsOn())
            unit->toggleStatistics();
        ASSERT_EQ(unit->madeStatistics(), nullptr);
        figures.book(*unit, 0, 0, false);
    }
    for (const int accumulator :
         {int(TypeStatistics::totalWorkTimes), int(TypeStatistics::productionWorkTimes),
          int(TypeStatistics::totalStorageTimes)}) {
        SCOPED_TRACE(accumulator);
        const StatParams& times = figures.of(accumulator);
        EXPECT_EQ(times.counter, 2);
        EXPECT_EQ(times.sumVal, 0);
        EXPECT_EQ(times.maxVal, 0);
    }
}

void expectSame(const StatParams& a, const StatParams& b) {
    EXPECT_EQ(a.counter, b.counter);
    EXPECT_EQ(a.sumVal, b.sumVal);
    EXPECT_EQ(a.sumSqr, b.sumSqr);
    EXPECT_EQ(a.minVal, b.minVal);
    EXPECT_EQ(a.maxVal, b.maxVal);
}

void expectSameFigures(const TypeStatistics& all, const TypeStatistics& named) {
    for (int accumulator = 0; accumulator < TypeStatistics::accumulatorCount; ++accumulator) {
        SCOPED_TRACE(accumulator);
        expectSame(all.of(accumulator), named.of(accumulator));
    }
    expectSame(all.throughputTimes(), named.throughputTimes());
    expectSame(all.coverage(), named.coverage());
    EXPECT_EQ(all.periodCount, named.periodCount);
    EXPECT_EQ(all.periodEnd, named.periodEnd);
}

// The totals of units of one name are that name's figures, kept once until they are looked at
// or a unit of another name comes; from then on both are booked.
TEST_F(DrainTypeStatisticsTest, TheTotalsHoldEveryNameBookedWhetherOneNameOrMore) {
    for (const bool lookBetween : {false, true}) {
        SCOPED_TRACE(lookBetween);
        DrainTypeStatistics statistics;
        const auto book = [&](const char* name, double work) {
            auto* unit = new Piece(nullptr, NwObj::modeDerive);
            ASSERT_TRUE(unit->setName(name, 4));
            if (!unit->statistics())
                unit->toggleStatistics();
            unit->statistics()->into(UnitStatistics::production, &UnitStatistics::Times::work) =
                work;
            statistics.book(*unit, nullptr);
            unit->destroyNow();
        };
        for (const double work : {3.0, 0.0, 5.0})
            book("Part", work);
        if (lookBetween) {
            ASSERT_NE(statistics.totals(), nullptr);
            expectSameFigures(*statistics.totals(), *statistics.find("Part"));
            EXPECT_EQ(statistics.entries().size(), 2u);
        }
        book("Other", 4);
        book("Part", 1);
        EXPECT_EQ(statistics.entries().size(), 3u);
        ASSERT_NE(statistics.totals(), nullptr);
        const StatParams& all = statistics.totals()->of(TypeStatistics::productionWorkTimes);
        EXPECT_EQ(all.counter, 5);
        EXPECT_EQ(all.sumVal, 13);
        EXPECT_EQ(all.sumSqr, 51);
        EXPECT_EQ(statistics.find("Part")->of(TypeStatistics::productionWorkTimes).counter, 4);
        EXPECT_EQ(statistics.find("Other")->of(TypeStatistics::productionWorkTimes).sumVal, 4);
    }
}

// A unit's statistics cover its life unless they began after it was made, or are off (they
// count from 0 then): the coverage holds each unit's own time whichever came first among the
// units, and reads back as it was written.
TEST_F(DrainTypeStatisticsTest, TheCoverageHoldsEachUnitsOwnTimeWhetherItIsItsLifeOrNot) {
    constexpr double off = -1;
    struct Booking {
        double created;
        double statisticsFrom;
        double deleted;
    };
    struct Row {
        const char* title;
        std::vector<Booking> bookings;
    };
    const Row rows[] = {
        {"whole lives", {{0, 0, 10}, {5, 5, 20}, {20, 20, 20}}},
        {"a later start first", {{0, 4, 10}, {5, 5, 20}}},
        {"a later start between", {{0, 0, 10}, {5, 8, 20}, {20, 20, 30}}},
        {"a later start last", {{0, 0, 10}, {5, 5, 20}, {10, 12, 30}}},
        {"statistics off", {{0, 0, 10}, {5, off, 20}, {20, 20, 25}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.title);
        DrainTypeStatistics statistics;
        TypeStatistics& figures = statistics.findOrAdd("Part");
        StatParams lives;
        StatParams covered;
        for (const Booking& booking : row.bookings) {
            Piece* unit = unitMadeAt(booking.created);
            if (booking.statisticsFrom == off) {
                if (unit->statisticsOn())
                    unit->toggleStatistics();
            } else {
                unit->deferStatistics(booking.statisticsFrom);
            }
            figures.book(*unit, booking.deleted, booking.deleted, true);
            lives.add(booking.deleted - booking.created);
            covered.add(booking.deleted - std::max(booking.statisticsFrom, 0.0));
        }
        expectSame(figures.throughputTimes(), lives);
        expectSame(figures.coverage(), covered);
        KeywordTextFile file;
        file.write([&](ObjFileWriter& writer) { statistics.writeTo(writer); });
        ObjFileReader& reader = file.read();
        ASSERT_STREQ(reader.peekKeyword(), "typeStatistics");
        reader.consumeKeyword();
        DrainTypeStatistics back;
        back.readFrom(reader);
        ASSERT_NE(back.find("Part"), nullptr);
        expectSame(back.find("Part")->throughputTimes(), lives);
        expectSame(back.find("Part")->coverage(), covered);
    }
}

TEST_F(DrainTypeStatisticsTest, TheBlockReadsBackAsItWasWritten) {
    DrainTypeStatistics statistics;
    statistics.start = 20;
    TypeStatistics& figures = statistics.findOrAdd("Part");
    figures.book(*unitMadeAt(0), 100, 80, true);
    figures.book(*unitMadeAt(50), 4000, 3980, true);
    statistics.findOrAdd("");
    KeywordTextFile file;
    const std::string text = file.write([&](ObjFileWriter& writer) { statistics.writeTo(writer); });
    EXPECT_NE(text.find("muName \"Part\""), std::string::npos) << text;
    EXPECT_NE(text.find("throughputDIM 2"), std::string::npos) << text;

    ObjFileReader& reader = file.read();
    ASSERT_STREQ(reader.peekKeyword(), "typeStatistics");
    reader.consumeKeyword();
    DrainTypeStatistics back;
    back.readFrom(reader);
    EXPECT_EQ(back.start, 20);
    ASSERT_NE(back.find("Part"), nullptr);
    EXPECT_EQ(back.find("Part")->periodEnd[0], 7200);
    EXPECT_EQ(back.find("Part")->of(TypeStatistics::cycleTimes).mean(), 3900);
    EXPECT_EQ(file.write([&](ObjFileWriter& writer) { back.writeTo(writer); }), text);
}

TEST_F(DrainTypeStatisticsTest, PeriodsBeyondTheDayAreNotKept) {
    DrainTypeStatistics back;
    readBlock("muName \"Part\"\nmappedParameters {\nthroughputDIM 3\nCount 1\nperiod {\n"
              "nextUpdate 7200\n}\nCount 2\nperiod {\n}\nCount 9\nperiod {\nnextUpdate 5\n}\n"
              "statParams {\ncounter 4\n}\n}\n",
              back);
    const TypeStatistics* figures = back.find("Part");
    ASSERT_NE(figures, nullptr);
    EXPECT_EQ(figures->periodCount[0], 1);
    EXPECT_EQ(figures->periodCount[1], 2);
    EXPECT_EQ(figures->periodEnd[0], 7200);
    EXPECT_EQ(figures->periodEnd[1], 86400);
    EXPECT_EQ(figures->of(TypeStatistics::dailyThroughput).counter, 0);
}

// The keys of the older all-units form name no figure of an entry: inside one they are passed
// over with their blocks, and the figures around them are read.
TEST_F(DrainTypeStatisticsTest, KeysOfTheOlderFormInsideAnEntryAreNoFigures) {
    DrainTypeStatistics back;
    readBlock("muName \"Part\"\nmappedParameters {\navprodWait\nstatParams {\ncounter 5\n}\n"
              "statistics\nstatParams {\ncounter 6\n}\ncycleTimes\nstatParams {\ncounter 3\n}\n"
              "totalStorageTimes\nstatParams {\ncounter 2\n}\n}\n",
              back);
    const TypeStatistics* figures = back.find("Part");
    ASSERT_NE(figures, nullptr);
    EXPECT_EQ(figures->of(TypeStatistics::cycleTimes).counter, 3);
    EXPECT_EQ(figures->of(TypeStatistics::totalStorageTimes).counter, 2);
    EXPECT_EQ(figures->throughputTimes().counter, 0);
}

// Older files keep the all-units figures as a number of units and means per unit; the means
// become sums whether the number comes before or after them.
TEST_F(DrainTypeStatisticsTest, TheOlderFormOfTheTotalsGivesSumsOfTheUnits) {
    for (const char* block :
         {"counter 4\navprodWork 10\navtransWait 3\navlifeTime 50\navprodSUCnt 4\nlast 9\n"
          "statistics {\nprodWork 1\n}\n",
          "avprodWork 10\navtransWait 3\nlast 9\navlifeTime 50\navprodSUCnt 4\n"
          "statistics {\nprodWork 1\n}\ncounter 4\n"}) {
        SCOPED_TRACE(block);
        DrainTypeStatistics back;
        readBlock(block, back);
        const TypeStatistics* all = back.totals();
        ASSERT_NE(all, nullptr);
        EXPECT_EQ(all->throughputTimes().counter, 4);
        EXPECT_EQ(all->throughputTimes().sumVal, 200);
        EXPECT_EQ(all->coverage().counter, 0) << "the older form keeps no coverage";
        const StatParams& work =
            all->of(TypeStatistics::categoryAccumulator(1, TypeStatistics::work));
        EXPECT_EQ(work.sumVal, 40);
        EXPECT_EQ(work.counter, 4) << "the production set-up count";
        EXPECT_EQ(work.mean(), 10);
        EXPECT_EQ(all->of(TypeStatistics::categoryAccumulator(2, TypeStatistics::wait)).sumVal, 12);
        EXPECT_EQ(back.entries().size(), 1u);
    }
}

// Older totals keep means without any squares: their standard deviation is not known and stays
// 0, through saving and reading and after further units, while figures saved with their squares
// keep theirs.
TEST_F(DrainTypeStatisticsTest, SumsReadWithoutSquaresHaveNoStandardDeviation) {
    DrainTypeStatistics back;
    readBlock("counter 4\navprodWork 10\navlifeTime 50\navprodSUCnt 4\nmuName \"Part\"\n"
              "mappedParameters {\nthroughputTimes\nstatParams {\ncounter 2\nsumVal 30\n"
              "sumSqr 500\n}\n}\n",
              back);
    KeywordTextFile file;
    const std::string text = file.write([&](ObjFileWriter& writer) { back.writeTo(writer); });
    ObjFileReader& reader = file.read();
    ASSERT_STREQ(reader.peekKeyword(), "typeStatistics");
    reader.consumeKeyword();
    DrainTypeStatistics again;
    again.readFrom(reader);
    EXPECT_EQ(file.write([&](ObjFileWriter& writer) { again.writeTo(writer); }), text);
    for (DrainTypeStatistics* statistics : {&back, &again}) {
        SCOPED_TRACE(statistics == &back ? "read" : "saved and read again");
        TypeStatistics& all = statistics->findOrAdd("");
        EXPECT_EQ(all.throughputTimes().mean(), 50);
        EXPECT_EQ(all.throughputTimes().standardDeviation(), 0);
        const StatParams& work =
            all.of(TypeStatistics::categoryAccumulator(1, TypeStatistics::work));
        EXPECT_EQ(work.mean(), 10);
        EXPECT_EQ(work.standardDeviation(), 0);
        EXPECT_DOUBLE_EQ(statistics->find("Part")->throughputTimes().standardDeviation(),
                         std::sqrt(50.0));
    }
    TypeStatistics& all = again.findOrAdd("");
    all.book(*unitMadeAt(0), 100, 100, true);
    EXPECT_EQ(all.throughputTimes().mean(), 60);
    EXPECT_EQ(all.throughputTimes().standardDeviation(), 0) << "the older units' squares";
}

// Figures read without their extremes, the older totals and a block that leaves them out, show
// no minimum and maximum instead of the unset extremes (the largest double and its negative);
// a unit booked afterwards gives its own.
TEST_F(DrainTypeStatisticsTest, FiguresReadWithoutExtremesShowNoneUntilAUnitIsBooked) {
    DrainTypeStatistics back;
    readBlock("counter 4\navprodWork 10\navlifeTime 50\navprodSUCnt 4\nmuName \"Part\"\n"
              "mappedParameters {\ncycleTimes\nstatParams {\ncounter 3\nsumVal 30\n}\n}\n",
              back);
    const TypeStatistics* all = back.totals();
    const TypeStatistics* named = back.find("Part");
    ASSERT_TRUE(all && named);
    const std::pair<const char*, const StatParams*> read[] = {
        {"life times", &all->throughputTimes()},
        {"production work", &all->of(TypeStatistics::categoryAccumulator(1, TypeStatistics::work))},
        {"cycle times", &named->of(TypeStatistics::cycleTimes)},
    };
    for (const auto& [name, figures] : read) {
        EXPECT_GT(figures->counter, 0) << name;
        EXPECT_EQ(figures->minimum(), 0) << name;
        EXPECT_EQ(figures->maximum(), 0) << name;
    }
    StatParams life = all->throughputTimes();
    life.add(70);
    EXPECT_EQ(life.minimum(), 70);
    EXPECT_EQ(life.maximum(), 70);
}

} // namespace
