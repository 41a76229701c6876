// Statistics tables of transporters, brokers, exporters and importers in the running model of
// repair services.
#include "KorvantCore/attributes/StatisticTableRules.h"
#include "KorvantCore/attributes/StatisticTableType.h"
#include "KorvantCore/attributes/StatisticsTable.h"
#include "KorvantCore/blocks/NW_Way.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/broker/ExpResource.h"
#include "KorvantCore/broker/ExporterStatistics.h"
#include "KorvantCore/broker/ImpDisrupt.h"
#include "KorvantCore/broker/ImporterCollection.h"
#include "KorvantCore/broker/NwBroker.h"
#include "KorvantCore/broker/NwExporter.h"
#include "KorvantCore/broker/WorkerExporter.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/Failure.h"
#include "KorvantCore/events/FailureManager.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/reports/HtmlTextBuffer.h"
#include "KorvantCore/transport/Vehicle.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/KorvantCore/transport/RepairServiceModel.h"
#include "tests/KorvantCore/transport/TurnerPoolFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace statistics_table_services_test {

// Runs the repair model, then checks for its transporter, broker, exporter and importers which
// types apply, what they offer and what the cells hold. Most cases go through tableOf, which
// leaves a table pending, and compare its cells with what the object's members answer. The
// transporter's vehicle is fetched anew by vehicle(), so cases that need it run the model first
// and assert that it is there. As the pending table is static, a case either finishes it or leaves
// that to TearDown.
class StatisticsTableServicesTest : public RepairServiceModelTest {
protected:
    void TearDown() override {
        HtmlTextBuffer unread;
        // The row headers point to objects of the model, so the table has to go before the model
        // does. The buffer only takes what would be written and is dropped.
        StatisticsTable::finishPending(unread);
        RepairServiceModelTest::TearDown();
    }
    // The objects the cases name.
    NwObj* byName(const std::string& name) const {
        // The vehicle is asked for at each call instead of being kept, so this name is of use only
        // after a run has made one.
        if (name == "vehicle")
            return vehicle();
        if (name == "broker")
            return broker;
        if (name == "fitter")
            return fitter;
        // Any name other than those above and "M1" gives the idle machine. The cases call it "M2",
        // and a misspelled name would end up there too.
        return name == "M1" ? machine : idle;
    }
    static std::string textOf(const TransientObject& value) {
        std::string text;
        value.printOn(text);
        return text;
    }
    // The table the object's rows make for the type, pending.
    static StatisticsTable& tableOf(NwObj& object, const char* keyword) {
        // The buffer is dropped: it would take the text of an earlier table of another type that
        // this request closes. The returned reference holds until the table is finished or closed
        // in the same way.
        HtmlTextBuffer html;
        StatisticsTable::Request request;
        std::string argument = std::string("%") + keyword;
        EXPECT_TRUE(StatisticsTable::appendStatisticsTable(&object, html, {argument}, request));
        // The call can succeed and still leave a message number in the request, so both are
        // checked.
        EXPECT_EQ(request.message, 0u);
        return *StatisticsTable::pending();
    }
    // A cell holds what the member answers: numbers compared as numbers, since a column keeps
    // its data type (a length becomes a real).
    static void expectCell(const Table& values, std::int32_t column, std::int32_t row,
                           const TransientObject& expected) {
        TransientObject cell;
        values.getCell(column, row, cell);
        if (TransientObject::isNumberKind(expected.getKind()))
            EXPECT_NEAR(cell.numericValue(), expected.numericValue(), 1e-9);
        else
            EXPECT_EQ(textOf(cell), textOf(expected));
    }
};

// The names that byName understands. "M2" is in none of the lists below: as a machine that imports
// nothing it shows that the importer tables do not apply to every machine.
const char* const objectNames[] = {"vehicle", "broker", "fitter", "M1", "M2"};

// A range of types, both ends included, and the objects they apply to. For all other names in
// objectNames the types must not apply.
struct AppliesCase {
    int first;
    int last;
    std::vector<std::string> objects;
};

TEST_F(StatisticsTableServicesTest, EachTypeAppliesToTheObjectsThatGatherItsStatistics) {
    run(100);
    ASSERT_TRUE(vehicle());
    // Types 29 and 35 are left out: they apply to an object that may have no data for them, which
    // the next case covers.
    const AppliesCase cases[] = {
        {24, 28, {"vehicle"}},
        {30, 32, {"broker"}},
        {33, 34, {"fitter"}},
        {36, 39, {"M1"}},
    };
    for (const AppliesCase& c : cases) {
        for (int type = c.first; type <= c.last; ++type) {
            for (const char* name : objectNames) {
                SCOPED_TRACE(std::to_string(type) + " " + name);
                // Every type is tried on every object, and the answer has to agree both ways: true
                // for the listed ones and false for the rest.
                bool listed =
                    std::find(c.objects.begin(), c.objects.end(), name) != c.objects.end();
                NwObj* object = byName(name);
                EXPECT_EQ(StatisticTableRules::tableAppliesTo(type, object), listed);
                // Data is asked for only where the type applies, as the table of another kind of
                // object says nothing.
                if (listed)
                    EXPECT_TRUE(StatisticTableRules::objectHasTableData(type, object));
            }
        }
    }
}

TEST_F(StatisticsTableServicesTest, TheBatteryAndTheWorkersTablesNeedABatteryAndAWorker) {
    run(100);
    ASSERT_TRUE(vehicle());
    // The two questions differ: tableAppliesTo goes by what the object is, objectHasTableData by
    // its present state. Switching BatteryUsed on changes the second answer and leaves the first
    // as it was.
    EXPECT_TRUE(StatisticTableRules::tableAppliesTo(29, vehicle()));
    EXPECT_FALSE(StatisticTableRules::objectHasTableData(29, vehicle()));
    // An error number of 0 means that the assignment was accepted. Without it the table below
    // would have no battery to show.
    ASSERT_EQ(Request("BatteryUsed").boolean(true).assign(*vehicle()).getErrorNumber(), 0u);
    EXPECT_TRUE(StatisticTableRules::objectHasTableData(29, vehicle()));
    const Table& values = tableOf(*vehicle(), "TransBatterieZeit").values();
    std::int32_t column = 1;
    // Listed in the order of the table's leaves, since the column counts up with the list.
    for (const char* member : {"BatCapacity", "BatChargeCurrent", "StatBatChargeCount",
                               "StatBatChargePortion", "BatDriveCons", "BatBasicCons"}) {
        SCOPED_TRACE(member);
        Request read(member);
        const TransientObject& expected = read.call(*vehicle());
        ASSERT_TRUE(TransientObject::isNumberKind(expected.getKind())) << textOf(expected);
        expectCell(values, column++, 1, expected);
    }
    EXPECT_TRUE(StatisticTableRules::tableAppliesTo(35, fitter));
    EXPECT_FALSE(StatisticTableRules::objectHasTableData(35, fitter)) << "no worker's exporter";
}

TEST_F(StatisticsTableServicesTest, TheObjectsOfferTheirTypesAndGetTheirDefaults) {
    run(100);
    ASSERT_TRUE(vehicle());
    struct Case {
        const char* name;
        std::vector<int> offered;
        int byDefault;
    };
    // M1 offers what M2 offers and types 36 to 39 besides, yet both get type 1 by default. The
    // fitter's list holds 35 although it has no data for it, so the offer follows whether a type
    // applies, not whether there are figures.
    const Case cases[] = {
        {"vehicle", {14, 15, 21, 22, 23, 24, 25, 26, 27, 28, 29}, 24},
        {"broker", {30, 31, 32}, 31},
        {"fitter", {33, 34, 35}, 33},
        {"M1", {1, 2, 5, 6, 7, 8, 9, 10, 11, 12, 13, 36, 37, 38, 39}, 1},
        {"M2", {1, 2, 5, 6, 7, 8, 9, 10, 11, 12, 13}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NwObj* object = byName(c.name);
        std::vector<int> types;
        ASSERT_TRUE(StatisticTableRules::validStatisticTableTypes(object, types));
        EXPECT_EQ(types, c.offered);
        EXPECT_EQ(StatisticTableRules::defaultStatisticTableType(object), c.byDefault);
        EXPECT_TRUE(StatisticTableRules::hasStatisticsTables(object));
    }
}

// Each leaf's cell holds the value the member of its name answers on the object; the exporter's
// through the node's "Exp".
struct CellCase {
    // The keyword is written without the percent sign, which tableOf adds. The members must stand
    // in the order of the type's leaves, the first one being column 1.
    const char* keyword;
    const char* object;
    std::vector<const char*> members;
};

TEST_F(StatisticsTableServicesTest, TheCellsHoldTheObjectsStatistics) {
    run(100);
    ASSERT_TRUE(vehicle());
    const CellCase cases[] = {
        {"TransUsageTime",
         "vehicle",
         {"StatOrderOccPortion", "StatOrderEmptyPortion", "StatHomeDrivingPortion",
          "StatTspReadyPortion", "StatTspPausingPortion", "StatTspFailPortion",
          "StatTspUnplannedPortion"}},
        {"TransReadyTime",
         "vehicle",
         {"StatTspReadyPortion", "StatTspReadyCount", "StatTspReadyTime", "StatTspReadyMu",
          "StatTspReadyDelta"}},
        {"TransPausedTime",
         "vehicle",
         {"StatTspPausingPortion", "StatTspPausingCount", "StatTspPausingTime", "StatTspPausingMu",
          "StatTspPausingDelta"}},
        {"TransFailedTime",
         "vehicle",
         {"StatTspFailPortion", "StatTspFailCount", "StatTspFailTime", "StatTspFailMu",
          "StatTspFailDelta"}},
        {"TransTraveledDistance", "vehicle", {"StatTraveledDistance"}},
        {"Broker",
         "broker",
         {"StatOpenRequests", "StatSatisfiedRequests", "StatOpenCapacity", "StatMediatedCapacity",
          "StatMediationtime", "StatMediationtimeMu", "StatMediationtimeDelta", "StatStaytime",
          "StatStaytimeMu", "StatStaytimeDelta"}},
        {"Exporter",
         "fitter",
         {"StatSumFreeCapacity", "StatSumMediatedCapacity", "StatMinFreeCapacity",
          "StatMaxFreeCapacity", "StatMinMediatedCapacity", "StatMaxMediatedCapacity",
          "StatExporterOperationalPortion", "StatExporterPausedPortion",
          "StatExporterUnplannedPortion", "StatExporterFailedPortion"}},
        {"ExporterTimePortions",
         "fitter",
         {"StatServicesWorkingPortion", "StatServicesSetupPortion", "StatServicesRepairingPortion",
          "StatServicesTransportingPortion", "StatServicesEnRouteToJobPortion",
          "StatServicesWaitingImpPortion", "StatServicesWaitingMUPortion",
          "StatServicesFailedPortion"}},
        {"ImporterWaiting",
         "M1",
         {"StatWaitingResPortion", "StatWaitingPartsPortion", "StatWaitingSetupExpPortion"}},
        {"ImporterWaitingTime",
         "M1",
         {"StatWaitingResPortion", "StatWaitingResCount", "StatWaitingResTime", "StatWaitingResMu",
          "StatWaitingResDelta"}},
        {"ImporterMUWaitingTime",
         "M1",
         {"StatWaitingPartsPortion", "StatWaitingPartsCount", "StatWaitingPartsTime",
          "StatWaitingPartsMu", "StatWaitingPartsDelta"}},
        {"ImporterSetupWaitingTime",
         "M1",
         {"StatWaitingSetupExpPortion", "StatWaitingSetupExpCount", "StatWaitingSetupExpTime",
          "StatWaitingSetupExpMu", "StatWaitingSetupExpDelta", "StatWaitingSetupExpWaitingPortion",
          "StatWaitingSetupExpWorkingPortion", "StatWaitingSetupExpBlockingPortion"}},
    };
    for (const CellCase& c : cases) {
        SCOPED_TRACE(c.keyword);
        NwObj& object = *byName(c.object);
        const Table& values = tableOf(object, c.keyword).values();
        std::int32_t column = 1;
        for (const char* member : c.members) {
            SCOPED_TRACE(member);
            Request read(member);
            const TransientObject& expected = read.call(object);
            // A void answer would match a cell that was never filled, so the comparison would show
            // nothing.
            ASSERT_NE(expected.getKind(), TransientObject::kindVoid);
            expectCell(values, column++, 1, expected);
        }
        HtmlTextBuffer html;
        // Closes the table before the next keyword, so that each round writes its own table and a
        // message from writing it is tied to the right keyword.
        EXPECT_EQ(StatisticsTable::finishPending(html), 0u);
    }
}

// The fitter repaired the machine 10 s of the 100, and the exporter's figures that the table
// reads through "Exp" are those of the node's own members.
TEST_F(StatisticsTableServicesTest, TheExportersStatisticsAreReachedThroughItsExpMember) {
    run(100);
    for (const char* member : {"StatServicesRepairingPortion", "StatSumMediatedCapacity"}) {
        SCOPED_TRACE(member);
        Request direct(member);
        // The second request takes two steps, first "Exp" and then the member on what it answers.
        // Both ways have to give the same text.
        Request through("Exp", member);
        EXPECT_EQ(textOf(through.call(*fitter)), textOf(direct.call(*fitter)));
    }
    // 10 s of repairing in 100 s give 0.1; portions are kept as fractions and become percentages
    // only when written.
    EXPECT_DOUBLE_EQ(Request("Exp", "StatServicesRepairingPortion").call(*fitter).numericValue(),
                     0.1);
    EXPECT_TRUE(Request("Exp").call(*fitter).getBoolean()) << "the node has its exporter";
    EXPECT_FALSE(Request("Exp").call(*machine).getBoolean());
    // An assignment follows the path as a reading does. Switching the statistics off through "Exp"
    // drops them from the exporter itself, so the pointer is null afterwards.
    ASSERT_EQ(Request("Exp", "ExpStatOn").boolean(false).assign(*fitter).getErrorNumber(), 0u);
    EXPECT_EQ(fitter->exporter()->statistics(), nullptr) << "written through the path";
}

// Column 11 stays empty; column 12 holds the start of the exporter's statistics as a time.
TEST_F(StatisticsTableServicesTest, TheExporterTableEndsWithTheStartOfItsStatistics) {
    run(100);
    // The reference is read only before finishPending below, which gives the table up.
    const Table& values = tableOf(*fitter, "Exporter").values();
    TransientObject cell;
    values.getCell(11, 1, cell);
    EXPECT_EQ(cell.getKind(), TransientObject::kindVoid);
    values.getCell(12, 1, cell);
    EXPECT_EQ(cell.getKind(), TransientObject::kindTime);
    // The cell keeps the start as a time, so it can be compared with the exporter's own value
    // without reading a formatted text.
    EXPECT_DOUBLE_EQ(cell.getNumber(), fitter->exporter()->statistics()->start());
    HtmlTextBuffer html;
    ASSERT_EQ(StatisticsTable::finishPending(html), 0u);
    const std::string& text = html.text();
    std::size_t body = text.find("<tbody>");
    ASSERT_NE(body, std::string::npos) << text;
    std::size_t cells = 0;
    // Counting begins at the body, so header cells are left out, and the row's name is a th cell
    // and not counted either. The void column 11 writes no cell: 10 values and the start make 11.
    for (std::size_t at = text.find("<td", body); at != std::string::npos;
         at = text.find("<td", at + 1))
        ++cells;
    EXPECT_EQ(cells, 11u) << "ten values and the start: " << text;
    EXPECT_NE(text.find("statistics data cell time"), std::string::npos);
}

// One row per service, named in the row index cell, with the service's columns of the broker's
// "serviceStat".
// A transporter's row names its class and its number as a unit.
TEST_F(StatisticsTableServicesTest, ATransportersRowIsLabelledByItsClassAndNumber) {
    run(100);
    ASSERT_TRUE(vehicle());
    for (const char* keyword : {"TransUsageTime", "TransTraveledDistance"}) {
        SCOPED_TRACE(keyword);
        StatisticsTable& table = tableOf(*vehicle(), keyword);
        ASSERT_EQ(table.rowHeaders().size(), 1u);
        // The label is the path of the transporter's class, a colon and the number of the vehicle,
        // since vehicles of one class are told apart by the number alone.
        EXPECT_EQ(table.rowHeaders().front().label,
                  transporter->getPath().value_or("") + ":" + std::to_string(vehicle()->number()));
        // The label names the class, but the row belongs to the single vehicle, so a link made
        // from it leads to that one.
        EXPECT_EQ(table.rowHeaders().front().target, vehicle());
        HtmlTextBuffer html;
        StatisticsTable::finishPending(html);
    }
}

TEST_F(StatisticsTableServicesTest, TheBrokersServiceTablesHaveARowPerService) {
    run(100);
    Request read("serviceStat");
    // The expected values come from the broker's own table of services, so the case checks that
    // the right columns are taken, not particular figures.
    const Table* services = read.call(*broker).getTable();
    ASSERT_TRUE(services);
    // The model has one service, "Repair", so one row is expected in each table.
    ASSERT_EQ(services->lastUsedRow(), 1);
    struct Case {
        const char* keyword;
        std::int32_t firstColumn;
    };
    for (const Case& c : {Case{"BrokerMediationTime", 8}, Case{"BrokerDwellTime", 2}}) {
        SCOPED_TRACE(c.keyword);
        StatisticsTable& table = tableOf(*broker, c.keyword);
        ASSERT_EQ(table.rowHeaders().size(), 1u);
        EXPECT_EQ(table.rowHeaders().front().label, "Repair");
        // Leaf 1 is the service's name, which is checked as the row's label above, so the values
        // begin with leaf 2.
        for (std::int32_t leaf = 2; leaf <= 7; ++leaf) {
            SCOPED_TRACE(leaf);
            TransientObject expected;
            // Leaf 2 reads firstColumn and the others follow it: for the mediation time leaves 2
            // to 7 read columns 8 to 13, for the dwell time columns 2 to 7.
            services->getCell(c.firstColumn + leaf - 2, 1, expected);
            expectCell(table.values(), leaf, 1, expected);
        }
        HtmlTextBuffer html;
        EXPECT_EQ(StatisticsTable::finishPending(html), 0u);
        const std::string& text = html.text();
        EXPECT_NE(text.find("<th class=\"statistics row index\">Repair</th>"), std::string::npos)
            << text;
        // The services' header stands once, over the row index column.
        EXPECT_EQ(text.find(">Services</th>"), text.rfind(">Services</th>")) << text;
        // The header has to be the first cell of its row, over the names, and its title is the
        // member the names are read from.
        EXPECT_NE(text.find("<tr>\n<th class=\"statistics header\" title=\"serviceStat[1]\">"
                            "Services</th>"),
                  std::string::npos)
            << text;
    }
}

// A broker, as a drain, offers several tables unlike each other: without a type it gives none.
TEST_F(StatisticsTableServicesTest, ABrokerWithoutATypeGivesNoTable) {
    run(100);
    HtmlTextBuffer html;
    StatisticsTable::Request request;
    // The broker has a default type, 31, but it is not used here: without an argument the call
    // answers false and leaves nothing pending.
    EXPECT_FALSE(StatisticsTable::appendStatisticsTable(broker, html, {}, request));
    EXPECT_FALSE(StatisticsTable::pending());
}

// One type under both its names. For some, such as "Broker", the two are the same and the round is
// simply repeated.
struct KeywordCase {
    const char* object;
    const char* english;
    const char* german;
};

TEST_F(StatisticsTableServicesTest, TheTypesAreNamedInEitherLanguage) {
    run(100);
    ASSERT_TRUE(vehicle());
    const KeywordCase cases[] = {
        {"vehicle", "TransUsageTime", "TransVerwendungszeit"},
        {"vehicle", "TransReadyTime", "TransBereitzeit"},
        {"vehicle", "TransPausedTime", "TransPausenzeit"},
        {"vehicle", "TransFailedTime", "TransStörungszeit"},
        {"vehicle", "TransTraveledDistance", "TransWegstrecke"},
        {"broker", "Broker", "Broker"},
        {"broker", "BrokerMediationTime", "BrokerVermittlungsdauer"},
        {"broker", "BrokerDwellTime", "BrokerVerweildauer"},
        {"fitter", "Exporter", "Exporter"},
        {"fitter", "ExporterTimePortions", "ExporterZeitanteile"},
        {"M1", "ImporterWaiting", "ImporterWartend"},
        {"M1", "ImporterWaitingTime", "ImporterWartezeit"},
        {"M1", "ImporterMUWaitingTime", "ImporterBEWartezeit"},
        {"M1", "ImporterSetupWaitingTime", "ImporterRüstWartezeit"},
    };
    for (const KeywordCase& c : cases) {
        for (const char* keyword : {c.english, c.german}) {
            SCOPED_TRACE(keyword);
            // Goes through the member instead of tableOf, so the reading of the argument and the
            // writing of the text are both covered for every name.
            Request member("getHTMLCode");
            member.text((std::string("%") + keyword).c_str());
            const TransientObject& answer = member.call(*byName(c.object));
            ASSERT_EQ(answer.getKind(), TransientObject::kindString) << textOf(answer);
            // The class is looked for by the English keyword in both rounds: the name used in the
            // argument does not reach the markup.
            EXPECT_NE(std::string(answer.getString())
                          .find(std::string("<table class=\"") + c.english + "\">"),
                      std::string::npos)
                << answer.getString();
        }
    }
}

} // namespace statistics_table_services_test

namespace statistics_table_services_test {

// A worker pool makes one turner at the start; its exporter is a worker's, whose traveled
// distance the workers' table reads through the worker's "Exp".
class WorkerStatisticsTableTest : public TurnerPoolTestOn<ModelTest> {
protected:
    void TearDown() override {
        // As in the fixture above, a table that is still pending is dropped while the worker its
        // row points to exists.
        HtmlTextBuffer unread;
        StatisticsTable::finishPending(unread);
        TurnerPoolTestOn<ModelTest>::TearDown();
    }
};

TEST_F(WorkerStatisticsTableTest, TheWorkersTableReadsItsWorkersTraveledDistance) {
    // An ASSERT that fails in the helper leaves only the helper. This macro turns it into the end
    // of the case, before anything uses a pool that is not there.
    ASSERT_NO_FATAL_FAILURE(addBrokerAndTurnerPool());
    // Set on the class before the run, because the pool makes its turner from the class at the
    // start; the check on the turner's own statistics below depends on it.
    workerClass->exporter().setStatistics(true);
    run(10);
    // Also guards the next line, as front() must not be called on an empty list.
    ASSERT_EQ(pool->assignedWorkers().size(), 1u);
    NwWorker& turner = *pool->assignedWorkers().front();
    ASSERT_TRUE(turner.exporter().statistics());
    // A worker gets the workers' table by default, where the fitter, an exporter that is no
    // worker, gets 33.
    EXPECT_EQ(StatisticTableRules::defaultStatisticTableType(&turner), 35);
    EXPECT_TRUE(StatisticTableRules::tableAppliesTo(35, &turner));
    EXPECT_TRUE(StatisticTableRules::objectHasTableData(35, &turner));
    std::vector<int> types;
    ASSERT_TRUE(StatisticTableRules::validStatisticTableTypes(&turner, types));
    EXPECT_NE(std::find(types.begin(), types.end(), 35), types.end());
    Request read("Exp", "StatTraveledDistance");
    const TransientObject& distance = read.call(turner);
    ASSERT_TRUE(TransientObject::isNumberKind(distance.getKind()));
    HtmlTextBuffer html;
    StatisticsTable::Request request;
    // The type is asked for by its German name while the model's language is English, so the
    // argument is understood apart from that setting.
    ASSERT_TRUE(
        StatisticsTable::appendStatisticsTable(&turner, html, {"%WerkerWegstrecke"}, request));
    TransientObject cell;
    StatisticsTable::pending()->values().getCell(1, 1, cell);
    // The column holds reals, so the distance loses its kind as a length when it is stored. The
    // number must stay the same, which is why the values are compared and not the texts.
    EXPECT_EQ(cell.getKind(), TransientObject::kindReal);
    EXPECT_DOUBLE_EQ(cell.getNumber(), distance.numericValue());
}

} // namespace statistics_table_services_test
