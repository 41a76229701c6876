// A chart's statistics set-up: the wizard's answer becomes the chart's settings (or its class's
// when it keeps inheriting), and the channel table takes the statistics attributes of the
// frame's objects of the chosen classes, resource types and kind of statistics.
#include "KorvantCore/blocks/Buffer.h"
#include "KorvantCore/blocks/Machine.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/broker/NwExporter.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/displays/ChartColorTable.h"
#include "KorvantCore/displays/NwChart.h"
#include "KorvantCore/displays/StatisticsWizard.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/graphics/CDragDropData.h"
#include "KorvantCore/infoflow/NwData.h"
#include "KorvantCore/infoflow/NwList2D.h"
#include "KorvantCore/infoflow/NwLockoutZone.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/IntActList.h"
#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/transport/NwWorkerPool.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"
#include "platform/ui/SoundPlayer.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/util/AnsweringChoice.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Answers the wizard as a user would have; remembers what the chart showed it.
class AnsweringWizard : public StatisticsWizard {
public:
    // Copies the set-up the chart passed in before anything overwrites it, so shown holds the
    // chart's own proposal even for a run that is then refused. Returning false leaves setup
    // untouched; returning true replaces it as a whole with answer, so a field the test did not
    // set arrives with its default.
    bool ask(Setup& setup) override {
        shown.push_back(setup);
        if (!confirm)
            return false;
        setup = answer;
        return true;
    }

    // Stays in place between runs: a second command without a new answer gets the same set-up
    // again.
    Setup answer;
    bool confirm = true;
    std::vector<Setup> shown;
};

// Bits of the class mask that goes into Setup::classes and comes back from statisticsClasses().
// Several are joined by or: placeBit | machineBit is 3, and bufferBit alone is 256.
constexpr std::int32_t placeBit = 1 << 0;
constexpr std::int32_t machineBit = 1 << 1;
constexpr std::int32_t bufferBit = 1 << 8;

class ChartStatisticsTest : public ModelTest {
protected:
    // The base set-up comes first because add needs its model. The wizard is installed before a
    // test can send the command, since a chart without one does nothing.
    void SetUp() override {
        ModelTest::SetUp();
        StatisticsWizard::install(&wizard);
        chart = add<NwChart>("Chart");
    }
    // The wizard is registered by address and is a member of this fixture, so the registration is
    // cleared before the fixture is destroyed.
    void TearDown() override {
        StatisticsWizard::install(nullptr);
        ModelTest::TearDown();
    }
    // Makes a block of the given class and sets the statistics switch of its carrier. Passing
    // false gives a station that the wizard passes over for resource statistics, or that a drop
    // has to switch on itself.
    template <class Block> Block* station(const char* name, bool statistics = true) {
        Block* block = add<Block>(name);
        MatCarrier::carrierOf(block)->setStatistics(statistics, true);
        return block;
    }
    // Text of one cell of the channel table. A cell of another kind and a null string both come
    // back as empty text, so a comparison with a real name fails instead of reading a null
    // pointer. Row 0 holds the column headings and column 0 the row headings.
    std::string cell(std::int32_t column, std::int32_t row) const {
        TransientObject value;
        chart->inputChannels()->getCell(column, row, value);
        return value.getKind() == TransientObject::kindString && value.getString()
                   ? value.getString()
                   : std::string();
    }
    // Starts at column 1 because column 0 carries the row headings. With nothing in the table the
    // loop does not run and the list is empty.
    std::vector<std::string> columnHeaders() const {
        std::vector<std::string> headers;
        for (std::int32_t column = 1; column <= chart->inputChannels()->lastUsedColumn(); ++column)
            headers.push_back(cell(column, 0));
        return headers;
    }
    // The expectation says that the command was handled, which also holds for a cancelled wizard
    // and for none at all. Whether the settings were taken must be checked by the caller.
    void runWizard(StatisticsWizard::Setup answer) {
        wizard.answer = answer;
        EXPECT_TRUE(chart->handleMenuCommand(NwChart::statisticsWizardCommand));
    }
    // Builds a set-up that lets resource types through by the mask 7, the three lowest bits. The
    // type picks the kind of statistics: the tests below get resource statistics for 0, energy for
    // 1 and occupancy for 2. Sorting, subframes, inheriting and reapplying keep their defaults.
    static StatisticsWizard::Setup setupFor(std::int32_t classes, int type = 0) {
        StatisticsWizard::Setup setup;
        setup.classes = classes;
        setup.statisticsType = type;
        setup.resourceTypes = 7;
        return setup;
    }

    AnsweringWizard wizard;
    NwChart* chart = nullptr;
};

// The names are entered out of order and in mixed case, so neither the order of insertion nor a
// plain comparison of character codes by itself explains First before second: 'F' sorts before 's'
// either way, but the stations were made the other way round.
TEST_F(ChartStatisticsTest, ResourceStatisticsTakeTheChosenClassesByNameWithEveryPortion) {
    station<Place>("second");
    station<Place>("First");
    station<Machine>("Parallel");
    station<Place>("Quiet", false);
    runWizard(setupFor(placeBit));

    EXPECT_EQ(columnHeaders(), (std::vector<std::string>{"First", "second"}))
        << "names in order without regard to case; the machine's class is not chosen, and the "
           "place without statistics has none to show";
    // Nine rows, one for each portion. With the two columns this gives the 18 channels checked
    // further down.
    EXPECT_EQ(chart->inputChannels()->lastUsedRow(), 9);
    EXPECT_EQ(cell(1, 1), "First.StatWorkingPortion");
    EXPECT_EQ(cell(2, 9), "second.StatUnplannedPortion");
    EXPECT_EQ(cell(0, 1), "Working");
    EXPECT_EQ(cell(0, 6), "Failed");
    EXPECT_EQ(chart->category(), NwChart::chart);
    EXPECT_EQ(chart->chartType(), 13);
    EXPECT_EQ(chart->mainTitle(), u"Resource Statistics");
    EXPECT_EQ(chart->xLabel(), u"Station");
    EXPECT_TRUE(chart->displayFlags() & NwChart::useInputChannels);
    EXPECT_EQ(chart->sampleMode(), NwChart::atIntervals);
    EXPECT_EQ(chart->channelCount(), 18);
    // Stops the test here if the colour table is shorter, because the next lines index series 0, 5
    // and 8.
    ASSERT_GE(chart->colorTable()->seriesCount(), 9);
    EXPECT_EQ(chart->colorTable()->color(0), 0xFF00F500u);
    EXPECT_EQ(chart->colorTable()->marker(5), 9);
    EXPECT_EQ(chart->colorTable()->lineStyle(8), 5);
    EXPECT_TRUE(chart->ownFlags2() & NwChart::ownStatistics);
    EXPECT_EQ(chart->statisticsClasses(), placeBit);
    // The options pack several fields: resource types 7 sit in bits 4 to 6, giving 7 * 16 = 0x70,
    // and the sort criterion in the lowest four bits is 0.
    EXPECT_EQ(chart->statisticsOptions(), 0x70u);
}

// The same frame is evaluated twice with different set-ups. The second run must replace the
// columns of the first, otherwise Carrier would still be in the list.
TEST_F(ChartStatisticsTest, SubFramesCountOnlyWhenAskedAndResourceTypesFilter) {
    station<Place>("Top");
    MatCarrier::carrierOf(station<Place>("Carrier"))->setResourceType(2, true);
    auto* sub = add<Network>("Cell");
    // Made by hand and not through add, because it has to become a child of the inner frame, not
    // of the frame the chart stands in.
    auto* inner = new Place(nullptr, NwObj::modeDerive);
    inner->setName("Inner", 4);
    inner->setPosition(0, 0, false, true);
    ASSERT_TRUE(sub->insertChild(inner, false));
    MatCarrier::carrierOf(inner)->setStatistics(true, true);

    StatisticsWizard::Setup setup = setupFor(placeBit);
    runWizard(setup);
    // Inner has statistics and is of the chosen class, yet is missing here because the set-up did
    // not ask for subframes. Carrier is present because mask 7 admits its resource type.
    EXPECT_EQ(columnHeaders(), (std::vector<std::string>{"Carrier", "Top"}));

    setup.includeSubframes = true;
    setup.resourceTypes = 1;
    runWizard(setup);
    EXPECT_EQ(columnHeaders(), (std::vector<std::string>{"Cell.Inner", "Top"}))
        << "the transport station is left out, the inner station is named from the chart's frame";
    EXPECT_EQ(cell(1, 1), "Cell.Inner.StatWorkingPortion");
    // Resource types 1 give 0x10 and the subframes add 0x80, together 0x90.
    EXPECT_EQ(chart->statisticsOptions(), 0x90u);
}

// A histogram turns the layout round: objects are rows and the one attribute is column 1, while
// the other kinds put objects into columns. Store appears although its statistics are off, and
// Station is missing because its class was not chosen.
TEST_F(ChartStatisticsTest, OccupancyGivesAHistogramRowABuffer) {
    station<Buffer>("Store", false);
    station<Place>("Station");
    runWizard(setupFor(bufferBit, 2));
    EXPECT_EQ(chart->category(), NwChart::histogram);
    EXPECT_EQ(chart->inputChannels()->lastUsedRow(), 1);
    EXPECT_EQ(cell(0, 1), "Store");
    EXPECT_EQ(cell(1, 1), "Store.numMU");
    EXPECT_EQ(chart->mainTitle(), u"Occupancy");
    EXPECT_EQ(chart->xLabel(), u"Number of MUs");
    EXPECT_EQ(chart->yLabel(), u"Time Portion [%]");
    EXPECT_EQ(chart->chartType(), 2);
}

// Both places have resource statistics, but Plain has no energy data and so gets no column. The
// energy kind has six rows where resource statistics have nine.
TEST_F(ChartStatisticsTest, EnergyStatisticsTakeStationsWithEnergyData) {
    station<Place>("Plain");
    Place* powered = station<Place>("Powered");
    MatCarrier::carrierOf(powered)->setEnergy(true, true);
    runWizard(setupFor(placeBit, 1));
    EXPECT_EQ(columnHeaders(), (std::vector<std::string>{"Powered"}));
    EXPECT_EQ(chart->inputChannels()->lastUsedRow(), 6);
    EXPECT_EQ(cell(1, 3), "Powered.StatEnergyOperationalConsumptionPortion");
    EXPECT_EQ(cell(0, 3), "Operational");
    EXPECT_EQ(chart->mainTitle(), u"Energy Statistics");
}

// The names are chosen so that the order by name and the order by value are opposite. Were the
// criterion ignored, the second list would still begin with Aidle.
TEST_F(ChartStatisticsTest, TheSortCriterionOrdersByDescendingValue) {
    MatCarrier::carrierOf(addSourcePlaceDrain("Zbusy", -1, 1))->setStatistics(true, true);
    station<Place>("Aidle");
    // The portions come from time that has passed, so the model has to run before sorting by value
    // can tell the two stations apart.
    run(100);
    StatisticsWizard::Setup setup = setupFor(placeBit);
    runWizard(setup);
    EXPECT_EQ(columnHeaders(), (std::vector<std::string>{"Aidle", "Zbusy"}));
    setup.sortCriterion = 1;
    runWizard(setup);
    EXPECT_EQ(columnHeaders(), (std::vector<std::string>{"Zbusy", "Aidle"}))
        << "the busy station works the larger portion of the time";
    // The mask keeps the lowest four bits, where the sort criterion is stored next to the resource
    // types and the subframe bit.
    EXPECT_EQ(chart->statisticsOptions() & 0xFu, 1u);
}

TEST_F(ChartStatisticsTest, TheWizardShowsTheSettingsAndCancelKeepsThem) {
    station<Place>("Station");
    runWizard(setupFor(placeBit | machineBit));
    // The answer still holds the earlier set-up, but with confirm false the wizard reports a
    // cancel and the chart must keep what it has.
    wizard.confirm = false;
    const std::int32_t columns = chart->inputChannels()->lastUsedColumn();
    // A cancelled wizard still counts as a handled command, hence true.
    EXPECT_TRUE(chart->handleMenuCommand(NwChart::statisticsWizardCommand));
    // One entry from the confirmed run and one from the cancelled run. The size is asserted
    // because back() below needs an entry.
    ASSERT_EQ(wizard.shown.size(), 2u);
    const StatisticsWizard::Setup& shown = wizard.shown.back();
    EXPECT_EQ(shown.classes, placeBit | machineBit);
    EXPECT_EQ(shown.resourceTypes, 7u);
    EXPECT_FALSE(shown.inherit);
    EXPECT_EQ(chart->statisticsClasses(), placeBit | machineBit);
    EXPECT_EQ(chart->inputChannels()->lastUsedColumn(), columns);
}

TEST_F(ChartStatisticsTest, WithoutAWizardTheCommandChangesNothing) {
    StatisticsWizard::install(nullptr);
    EXPECT_TRUE(chart->handleMenuCommand(NwChart::statisticsWizardCommand));
    // Here the two ways in differ: the menu command reports that it was handled, whereas the
    // direct call reports that no set-up was taken.
    EXPECT_FALSE(chart->runStatisticsWizard());
    // A new chart has -1, so the bit of every class is set. Its options 0xF0 are resource types 7
    // in bits 4 to 6 plus the subframe bit 0x80.
    EXPECT_EQ(chart->statisticsClasses(), -1);
    EXPECT_EQ(chart->statisticsOptions(), 0xF0u);
}

TEST_F(ChartStatisticsTest, AChartThatKeepsInheritingTakesItsClasssSetUp) {
    // The chart has to be a class before another is derived from it. The derived chart owns no
    // set-up at first and answers with the one of this class.
    chart->setClass(true);
    runWizard(setupFor(bufferBit, 2));
    auto* derived = static_cast<NwChart*>(chart->cloneObject(NwObj::modeDerive));
    place(derived, "Derived");
    station<Place>("Station");
    ASSERT_EQ(derived->statisticsClasses(), bufferBit);

    // Names other classes than the class has, together with inherit. The chart must follow inherit
    // and disregard the classes, so bufferBit is still expected afterwards.
    StatisticsWizard::Setup inheriting = setupFor(placeBit);
    inheriting.inherit = true;
    wizard.answer = inheriting;
    EXPECT_TRUE(derived->runStatisticsWizard());
    EXPECT_TRUE(wizard.shown.back().inherit) << "the derived chart did not own its set-up";
    EXPECT_EQ(derived->statisticsClasses(), bufferBit);
    EXPECT_EQ(derived->statisticsOptions(), chart->statisticsOptions());
    EXPECT_FALSE(derived->ownFlags2() & NwChart::ownStatistics);

    // The same classes as before but without inherit: now the derived chart takes them, marks the
    // set-up as its own and stops following the class.
    StatisticsWizard::Setup own = setupFor(placeBit);
    wizard.answer = own;
    EXPECT_TRUE(derived->runStatisticsWizard());
    EXPECT_EQ(derived->statisticsClasses(), placeBit);
    EXPECT_TRUE(derived->ownFlags2() & NwChart::ownStatistics);
    EXPECT_EQ(chart->statisticsClasses(), bufferBit) << "the class keeps its own";
}

TEST_F(ChartStatisticsTest, ReapplyAtInitTakesTheObjectsAddedSince) {
    station<Place>("First");
    StatisticsWizard::Setup setup = setupFor(placeBit);
    setup.reapplyAtInit = true;
    runWizard(setup);
    EXPECT_EQ(columnHeaders(), (std::vector<std::string>{"First"}));
    // Made after the wizard has filled the table. The wizard is not run again, so its column can
    // come only from the set-up being applied anew when the run starts.
    station<Place>("Later");
    run(10);
    EXPECT_EQ(columnHeaders(), (std::vector<std::string>{"First", "Later"}));
    EXPECT_TRUE(chart->statisticsOptions() & NwChart::reApplyStatisticsBit);
}

// Objects dropped on a chart become its channels; what the chart hears is recorded.
class ChartDropTest : public ChartStatisticsTest, public SoundPlayer {
protected:
    // The fixture is the sound player itself and is installed after the chart exists, so the
    // sounds list starts with what the test causes.
    void SetUp() override {
        ChartStatisticsTest::SetUp();
        SoundPlayer::install(this);
    }
    // Undone in reverse order: the player is taken out first, so the base tear-down cannot play
    // into this object.
    void TearDown() override {
        SoundPlayer::install(nullptr);
        ChartStatisticsTest::TearDown();
    }
    void play(UiSound sound) override { sounds.push_back(sound); }
    // Sends the objects through onDrop as a move at the chart's origin. Without a hint the drop is
    // carried out; with a hint pointer the chart only answers whether it would take the objects
    // and writes the text for the user.
    bool drop(std::vector<NwObj*> objects, std::string* hint = nullptr) {
        CDragDropData data;
        data.setObjects(objects);
        return chart->onDrop(data, {0, 0}, NwObj::dropModeMove, hint);
    }
    // The counterpart of columnHeaders for layouts in which the objects are rows, such as
    // histograms and single values. Row 0 is left out because it holds the column headings.
    std::vector<std::string> rowHeaders() const {
        std::vector<std::string> headers;
        for (std::int32_t row = 1; row <= chart->inputChannels()->lastUsedRow(); ++row)
            headers.push_back(cell(0, row));
        return headers;
    }

    std::vector<UiSound> sounds;
};

TEST_F(ChartDropTest, AStationDroppedOnAnEmptyChartAddsItsResourceStatistics) {
    Place* lathe = station<Place>("Lathe");
    ASSERT_TRUE(drop({lathe}));
    EXPECT_EQ(columnHeaders(), (std::vector<std::string>{"Lathe"}));
    EXPECT_EQ(chart->inputChannels()->lastUsedRow(), 9);
    EXPECT_EQ(cell(1, 1), "Lathe.StatWorkingPortion");
    EXPECT_EQ(cell(1, 9), "Lathe.StatUnplannedPortion");
    EXPECT_EQ(cell(0, 6), "Failed");
    EXPECT_EQ(chart->category(), NwChart::chart);
    EXPECT_EQ(chart->mainTitle(), u"Resource Statistics");
    EXPECT_EQ(chart->channelCount(), 9);
    EXPECT_EQ(sounds, std::vector<UiSound>{UiSound::standard}) << "the drop is confirmed";

    // A second station, even one without statistics of its own, joins the nine rows.
    Machine* mill = station<Machine>("Mill", false);
    ASSERT_TRUE(drop({mill}));
    EXPECT_EQ(columnHeaders(), (std::vector<std::string>{"Lathe", "Mill"}));
    EXPECT_EQ(cell(2, 3), "Mill.StatWaitingPortion");
    EXPECT_TRUE(MatCarrier::carrierOf(mill)->statisticsOn()) << "switched on to be shown";
    // Two stations with nine portions each. The count shows that the channels were rebuilt and not
    // just the table filled.
    EXPECT_EQ(chart->channelCount(), 18);
    EXPECT_FALSE(chart->statisticsOptions() & NwChart::reApplyStatisticsBit);
}

TEST_F(ChartDropTest, AStorageDroppedOnAnEmptyChartShowsItsOccupancy) {
    Buffer* store = station<Buffer>("Store");
    ASSERT_TRUE(drop({store}));
    EXPECT_EQ(chart->category(), NwChart::histogram);
    EXPECT_EQ(rowHeaders(), (std::vector<std::string>{"Store"}));
    EXPECT_EQ(cell(1, 1), "Store.numMU");
    EXPECT_EQ(chart->yLabel(), u"Time Portion [%]");
    EXPECT_EQ(chart->mainTitle(), u"Occupancy");

    Place* lathe = station<Place>("Lathe");
    // The same kind of station gives nine resource rows on an empty chart. Here the chart is
    // already a histogram, so the station joins as one more row.
    ASSERT_TRUE(drop({lathe}));
    EXPECT_EQ(rowHeaders(), (std::vector<std::string>{"Store", "Lathe"}))
        << "the histogram takes any station as a row";
    EXPECT_EQ(cell(1, 2), "Lathe.numMU");
}

// A drop that does not fit the chart's channels is refused with a beep, and the channel table
// stays as it was.
TEST_F(ChartDropTest, ADropThatDoesNotFitTheChannelsChangesNothing) {
    // One refused drop: rows is how many rows are filled beforehand, make builds the object when
    // its turn comes, and sound is the first sound expected.
    struct Case {
        const char* what;
        std::int32_t rows;
        std::function<NwObj*()> make;
        UiSound sound;
    };
    // The lambdas run inside the loop, so a case's object does not exist while the earlier cases
    // are checked.
    const std::vector<Case> cases = {
        {"a station on five rows", 5, [&] { return station<Place>("Lathe"); }, UiSound::error},
        {"a part on nine rows", 9, [&] { return part; }, UiSound::error},
        {"a chart on a chart", 0, [&] { return add<NwChart>("Other"); }, UiSound::warning},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Table& table = *chart->inputChannels();
        // Each round starts from an empty table and fills column 1 down to the given row. With 0
        // rows the table stays empty, so the refusal is due to the object and not to the layout.
        table.deleteContents();
        TransientObject text;
        text.setString("kept");
        for (std::int32_t row = 1; row <= c.rows; ++row)
            table.setCell(1, row, text, false);
        const std::int32_t columns = table.lastUsedColumn();
        sounds.clear();
        NwObj* object = c.make();
        EXPECT_FALSE(drop({object}));
        EXPECT_EQ(table.lastUsedRow(), c.rows);
        EXPECT_EQ(table.lastUsedColumn(), columns);
        ASSERT_FALSE(sounds.empty());
        // The first sound belongs to the reason and the last to the outcome. For a chart dropped
        // on a chart both may be the same single warning.
        EXPECT_EQ(sounds.front(), c.sound);
        EXPECT_EQ(sounds.back(), UiSound::warning) << "nothing was added";
        // The part was not made by this loop, so it is left alone. The others are removed before
        // the next case.
        if (object != part)
            object->destroyNow();
    }
    sounds.clear();
    EXPECT_FALSE(drop({}));
    EXPECT_EQ(sounds, std::vector<UiSound>{UiSound::warning}) << "nothing dropped";
}

TEST_F(ChartDropTest, ReplacingTheChannelsKeepsOnlyTheDroppedObjects) {
    Place* first = station<Place>("First");
    Place* second = station<Place>("Second");
    // The flag decides between adding and replacing: false keeps the columns already there, true
    // clears them first. Nine channels at the end show that First left nothing behind.
    ASSERT_TRUE(chart->takeDroppedObjects({first}, false));
    ASSERT_TRUE(chart->takeDroppedObjects({second}, true));
    EXPECT_EQ(columnHeaders(), (std::vector<std::string>{"Second"}));
    EXPECT_EQ(chart->channelCount(), 9);
}

TEST_F(ChartDropTest, AVariableBecomesAChannelOfItsValue) {
    auto* count = add<NwData>("Count");
    ASSERT_TRUE(drop({count}));
    EXPECT_EQ(rowHeaders(), (std::vector<std::string>{"Count"}));
    EXPECT_EQ(cell(1, 1), "Count.val");
    EXPECT_EQ(chart->chartType(), 2);
    EXPECT_TRUE(chart->displayFlags() & NwChart::useInputChannels);
    EXPECT_TRUE(chart->displayFlags() & NwChart::dataInColumns);
    EXPECT_EQ(chart->channelCount(), 1);
}

TEST_F(ChartDropTest, AFrameDroppedAddsEachOfItsStationsNamedFromTheChart) {
    // This local hides the fixture's cell() helper, which is why the last check calls it through
    // this.
    auto* cell = add<Network>("Cell");
    auto* inner = namedBlock<Place>("Inner");
    inner->setPosition(20, 20, false, true);
    ASSERT_TRUE(cell->insertChild(inner, false));
    MatCarrier::carrierOf(inner)->setStatistics(true, true);
    ASSERT_TRUE(drop({cell}));
    EXPECT_EQ(columnHeaders(), (std::vector<std::string>{"Cell.Inner"}));
    EXPECT_EQ(this->cell(1, 1), "Cell.Inner.StatWorkingPortion");
}

TEST_F(ChartDropTest, ALockoutZoneDroppedAddsTheStationsItHoldsAsBars) {
    Buffer* store = station<Buffer>("Store");
    Place* lathe = station<Place>("Lathe");
    auto* zone = add<NwLockoutZone>("Zone");
    // The casts bring the two pointers to one type, which the braced list needs.
    for (const NwObj* member : {static_cast<NwObj*>(store), static_cast<NwObj*>(lathe)}) {
        PathVar path;
        path.assignText(member->getPath().value().c_str());
        bool added = false;
        ASSERT_EQ(zone->addObject(path, added), 0u);
    }
    ASSERT_TRUE(drop({zone}));
    // Dropped by itself a store gives an occupancy histogram, as tested above. Reached through the
    // zone it is treated like the other stations.
    EXPECT_EQ(chart->category(), NwChart::chart) << "the store counts as a station here";
    EXPECT_EQ(columnHeaders(), (std::vector<std::string>{"Store", "Lathe"}));
    EXPECT_EQ(cell(1, 1), "Store.StatWorkingPortion");
}

// Worker pools and resource exporters show the statistics of their own kind.
TEST_F(ChartDropTest, WorkerPoolsAndExportersShowTheirOwnStatistics) {
    auto* pool = add<NwWorkerPool>("Pool");
    ASSERT_TRUE(drop({pool}));
    EXPECT_EQ(rowHeaders(), (std::vector<std::string>{"Paused", "Unplanned"}));
    EXPECT_EQ(cell(1, 2), "Pool.StatUnplannedPortion");
    EXPECT_EQ(chart->chartType(), 1);
    auto* crane = add<NwExporter>("Crane");
    // Forgets the sound of the accepted pool, so that front() is the answer to the exporter.
    sounds.clear();
    EXPECT_FALSE(drop({crane})) << "two rows fit no exporter";
    EXPECT_EQ(sounds.front(), UiSound::error);

    // The pool left two rows, and an exporter needs six. After clearing, the same exporter is
    // accepted.
    chart->inputChannels()->deleteContents();
    ASSERT_TRUE(drop({crane}));
    EXPECT_EQ(chart->inputChannels()->lastUsedRow(), 6) << "the services without transport";
    EXPECT_EQ(cell(1, 1), "Crane.statServicesSetupPortion");
    EXPECT_EQ(cell(1, 6), "Crane.statServicesFailedPortion");
}

TEST_F(ChartDropTest, ATableDroppedBecomesTheChartsData) {
    auto* data = add<NwList2D>("Data");
    std::string hint;
    // Called with a hint, so nothing is linked yet. The second drop, without one, makes the link.
    EXPECT_TRUE(drop({data}, &hint));
    EXPECT_EQ(hint, "Displays the object");
    ASSERT_TRUE(drop({data}));
    ASSERT_NE(chart->dataTable(), nullptr);
    EXPECT_EQ(chart->dataTable()->getPath().value_or(""), "Data");
    EXPECT_FALSE(chart->displayFlags() & NwChart::useInputChannels);
    EXPECT_EQ(chart->category(), NwChart::chart);
    EXPECT_EQ(chart->chartType(), 1);
    EXPECT_EQ(chart->sampleMode(), NwChart::onChange);
    EXPECT_TRUE(chart->ownFlags() & NwChart::ownDataTable);
}

// The first station's statistics are the user's choice among those the station offers; a
// cancelled choice adds nothing.
TEST_F(ChartDropTest, TheUserChoosesTheStatisticsOfAFirstStation) {
    Place* lathe = station<Place>("Lathe");
    MatCarrier::carrierOf(lathe)->setEnergy(true, true);
    // Lets the choice appear, which the other tests run without. It is a global setting and has to
    // be put back before the test ends.
    CommandLineOptions::setNoMessageBox(false);
    AnsweringChoice choice;
    std::vector<std::string>& offered = choice.offered;
    // Empties the list of the previous question and sets the row to pick: -1 cancels, 1 takes the
    // second entry, here the energy statistics.
    auto answer = [&choice](int row) {
        choice.offered.clear();
        choice.row = row;
    };
    answer(-1);
    EXPECT_FALSE(drop({lathe}));
    EXPECT_EQ(offered,
              (std::vector<std::string>{"Resource Statistics", "Energy Statistics", "Occupancy"}));
    EXPECT_EQ(choice.preselected, "Resource Statistics") << "a machine is no storage";
    EXPECT_EQ(chart->inputChannels()->lastUsedColumn(), 0) << "cancelled";
    answer(1);
    // The result is kept in a variable so that the message box setting is restored before an
    // assertion can leave the test.
    const bool dropped = drop({lathe});
    CommandLineOptions::setNoMessageBox(true);
    ASSERT_TRUE(dropped);
    EXPECT_EQ(chart->inputChannels()->lastUsedRow(), 6);
    EXPECT_EQ(cell(1, 1), "Lathe.StatEnergyWorkingConsumptionPortion");
    EXPECT_EQ(chart->mainTitle(), u"Energy Statistics");
}

TEST_F(ChartDropTest, TheDragSaysWhatTheDropWouldDo) {
    Place* lathe = station<Place>("Lathe");
    std::string hint;
    EXPECT_TRUE(drop({lathe}, &hint));
    // Checked against the resource and against the literal text, so both a wrong resource number
    // and a changed wording show up.
    EXPECT_EQ(hint, loadResourceStringUtf8(NwChart::addsChannelsHint));
    EXPECT_EQ(hint, "Adds the object to the channels to display");
    EXPECT_EQ(chart->inputChannels()->lastUsedColumn(), 0) << "only asked";
    EXPECT_FALSE(drop({}, &hint));
}

// The chart's Drag&Drop control takes the drop before the chart does.
TEST_F(ChartDropTest, TheChartsDragAndDropControlIsCalledWithTheDroppedObject) {
    // The control names a method in the root frame. The drop puts its call into the queue instead
    // of running it at once, so the test can look at the pending call and its arguments.
    method(root, "Take", {TransientObject::kindObject});
    chart->ensureControls().setControl(IntActList::dragDropControl, "~.Take");
    Place* lathe = station<Place>("Lathe");
    ASSERT_TRUE(drop({lathe}));
    ASSERT_EQ(queuedCalls(), std::vector<std::string>{"Take(Chart)"});
    EXPECT_EQ(Interpreter::pendingAt(0)->arguments().front()->getObjectIfObject(), lathe);
    EXPECT_EQ(chart->inputChannels()->lastUsedColumn(), 0) << "the control took the drop";
    EXPECT_TRUE(sounds.empty());
    // Answers the pending call, so that the test does not leave it in the queue.
    answerQueuedCalls(true);
}

} // namespace
