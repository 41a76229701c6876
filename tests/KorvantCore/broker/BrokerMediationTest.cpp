// Three lathes share one crane: three sources each feed a place that works 10 s on a part and
// hands it to a drain of its own. Each place's processing importer asks the broker for the
// crane, which one exporter offers once; the place works only while it holds the crane.
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/broker/BrokerExporter.h"
#include "KorvantCore/broker/BrokerMatching.h"
#include "KorvantCore/broker/BrokerStatistics.h"
#include "KorvantCore/broker/BrokerTables.h"
#include "KorvantCore/broker/ExpResource.h"
#include "KorvantCore/broker/ExporterStatistics.h"
#include "KorvantCore/broker/ImpPlace.h"
#include "KorvantCore/broker/ImporterCollection.h"
#include "KorvantCore/broker/NwBroker.h"
#include "KorvantCore/broker/NwExporter.h"
#include "KorvantCore/broker/ResImporter.h"
#include "KorvantCore/broker/ServiceRequestList.h"
#include "KorvantCore/broker/ServiceStatistics.h"
#include "KorvantCore/broker/ServiceStatisticsTable.h"
#include "KorvantCore/broker/StationImporterTables.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/displays/IconTable.h"
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/frames/ObjectTooltip.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListVar.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/lists/TableColumnSpec.h"
#include "KorvantCore/methods/ControlTemplates.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/objects/ClassReplacement.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/CommonMessages.h"
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/broker/AvailabilityListener.h"
#include "tests/KorvantCore/broker/BrokerTestNode.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/KorvantCore/events/WearAndJam.h"
#include "tests/support/KeywordTextFile.h"
#include "tests/support/ParamName.h"
#include "tests/support/RecordedSounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace broker_mediation_test {

// Builds a model of three lines that compete for one crane, and gives the tests a clock to stop
// at. A test usually runs to a moment, looks at the broker's open and satisfied requests or
// changes the crane, a lathe's importer or the broker, runs on and compares the times at which the
// drains deleted the parts. The first parts come at 0, 5 and 6 s and the second ones 100 s later,
// so that lathes served in the order they came finish at 10, 20 and 30 s and again at 110, 120 and
// 130 s. Other times show who got the crane and when.
class BrokerMediationTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        brokerNode = add<NwBroker>("Broker");
        crane = add<NwExporter>("Crane");
        // The capacity is left as it is made, which is one unit; every expected time in the tests
        // without setCapacity rests on that.
        crane->exporter()->setServices({"Crane"});
        crane->exporter()->setBrokerPath("Broker");
        // The starts lie closer together than the 10 s of work, so the second and third lathe both
        // find the crane busy: they wait from 5 and from 6 s until the first lathe gives it back
        // at 10 s.
        const std::array<double, 3> starts = {0, 5, 6};
        for (int i = 0; i < 3; ++i) {
            const std::string n = std::to_string(i + 1);
            // The part logs its deletion with the controller's time, so the log needs the
            // controller before the part class is made from it.
            logs[i].controller = controller;
            parts[i] = new LoggedPart(logs[i]);
            parts[i]->setName(("Part" + n).c_str(), 4);
            ASSERT_TRUE(root->adopt(parts[i], false));
            auto* source = add<NwSource>(("S" + n).c_str());
            source->path().assignObject(parts[i]);
            source->start().setConstant(starts[i]);
            source->interval().setConstant(100);
            // Two parts per source, 100 s apart. The first round is over at 30 s, the second
            // starts with an idle crane at 100 s, and a run to 300 s leaves no work behind.
            source->setNumber(2);
            lathes[i] = add<Place>(("P" + n).c_str());
            static_cast<SingleCarrier&>(*lathes[i]->getCarrier()).procTime().setConstant(10);
            auto* drain = add<Drain>(("D" + n).c_str());
            connect(source, lathes[i]);
            connect(lathes[i], drain);
            // Switches the importer on. A lathe whose importer is off works on its parts without
            // asking for the crane, and the expected waiting would not come about.
            lathes[i]->toggleImporterSwitch(Node::importerActive);
            // One set with one unit of one service: the request is complete as soon as a single
            // crane unit is granted. The second argument of the setters marks the value as the
            // importer's own instead of one followed from a class.
            ServiceAlternative need;
            need.addService("Crane", 1);
            importer(i).setServiceSets({need}, true);
            importer(i).setBrokerPath("Broker", true);
        }
    }
    // The logs are cut off from the controller first, because parts can still be deleted while the
    // base class takes the model and its controller down.
    void TearDown() override {
        for (LoggedPart::Log& partLog : logs)
            partLog.controller = nullptr;
        ModelTest::TearDown();
    }

    // The index counts from 0, so importer(0) belongs to "P1". The lathe must have importers: a
    // node without them, such as the broker node, answers null there.
    ImpPlace& importer(int lathe) { return *lathes[lathe]->importers()->processingImporter(); }
    // The part classes anew, so that a second run numbers its parts as the first did.
    void renewParts() {
        // The parts still in the model go before their classes do. Each new class writes to the
        // log its predecessor used, so the log goes on with the times of the run before unless the
        // test clears it.
        frame->deleteMovables();
        for (int i = 0; i < 3; ++i) {
            parts[i]->destroyNow();
            parts[i] = new LoggedPart(logs[i]);
            parts[i]->setName(("Part" + std::to_string(i + 1)).c_str(), 4);
            ASSERT_TRUE(root->adopt(parts[i], false));
            auto* source =
                static_cast<NwSource*>(frame->findChild(("S" + std::to_string(i + 1)).c_str()));
            // The source's path named the class just destroyed, so it has to be given the new one
            // before the next run.
            source->path().assignObject(parts[i]);
        }
    }
    // The nodes of the model read last.
    void findNodes() {
        // After a reload the old pointers belong to a model that is gone; each node is looked up
        // by its name in the frame read. A dynamic_cast yields null for a missing child or one of
        // another type, which the assertions below catch for the broker and the crane before a
        // test uses them.
        brokerNode = dynamic_cast<NwBroker*>(frame->findChild("Broker"));
        crane = dynamic_cast<NwExporter*>(frame->findChild("Crane"));
        for (int i = 0; i < 3; ++i)
            lathes[i] =
                dynamic_cast<Place*>(frame->findChild(("P" + std::to_string(i + 1)).c_str()));
        ASSERT_NE(brokerNode, nullptr);
        ASSERT_NE(crane, nullptr);
    }
    // Counts from 0 like the lathes: deleted(0) holds the times of the parts of class "Part1", in
    // the order of their deletion.
    const std::vector<double>& deleted(int drain) const { return logs[drain].deleted; }
    ResBroker& broker() { return *brokerNode->resBroker(); }
    Place* turnerClass(const char* brokerName);

    // Pointers into the model, which owns the nodes. A test that deletes one of them sets the
    // pointer to null, and reading a model anew means looking them up again.
    NwBroker* brokerNode = nullptr;
    NwExporter* crane = nullptr;
    std::array<LoggedPart::Log, 3> logs;
    std::array<LoggedPart*, 3> parts = {};
    std::array<Place*, 3> lathes = {};
};

struct PriorityCase {
    const char* name;
    // One priority per lathe, in the order P1, P2, P3; a larger number goes first.
    std::array<std::int32_t, 3> priorities;
    std::array<std::vector<double>, 3> deletions;
};

class PriorityOrderTest : public BrokerMediationTest,
                          public testing::WithParamInterface<PriorityCase> {};

// All three importers keep their arrival times, so the cases differ by the priority alone. With
// {0, 0, 1} the crane freed at 10 s goes to P3, although P2 has waited a second longer: D3 deletes
// at 20 s and D2 at 30 s. With equal priorities P2 goes first and the two times change places. The
// second round repeats this 100 s later.
TEST_P(PriorityOrderTest, TheCraneGoesToTheWaitingLatheOfHighestPriorityFirst) {
    const PriorityCase& c = GetParam();
    for (int i = 0; i < 3; ++i)
        importer(i).setPriority(c.priorities[i], true);
    run(300);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(deleted(i), c.deletions[i]) << "D" << i + 1;
    // A request that ended must leave both lists and give its grant back; one left behind would
    // keep the crane's only unit.
    EXPECT_TRUE(broker().openRequests().empty());
    EXPECT_TRUE(broker().satisfiedRequests().empty());
    EXPECT_FALSE(crane->exporter()->record()->hasGrants());
}

// The first vector of each case is written with its type because std::array holds an inner array:
// a bare {10, 110} in first place would be taken for the braces of that inner array.
INSTANTIATE_TEST_SUITE_P(
    Cases, PriorityOrderTest,
    testing::Values(PriorityCase{"thirdLatheFirst",
                                 {0, 0, 1},
                                 {std::vector<double>{10, 110}, {30, 130}, {20, 120}}},
                    PriorityCase{"firstComeFirstServed",
                                 {0, 0, 0},
                                 {std::vector<double>{10, 110}, {20, 120}, {30, 130}}}),
    ParamName<&PriorityCase::name>());

// The counts belong to the class ServiceRequestList, not to one broker, so tests that ran earlier
// in the process may have left records in them. That is why the first run is checked against
// bounds only, and the later runs are compared with the count before them: what a run takes from
// the list it has to give back.
TEST_F(BrokerMediationTest, TheRecordsOfEndedRequestsServeTheNextRun) {
    run(300);
    const std::size_t kept = ServiceRequestList::freeRecordCount();
    EXPECT_GE(kept, 1u);
    EXPECT_LE(kept, ServiceRequestList::maxFreeRecords);
    run(300);
    EXPECT_EQ(ServiceRequestList::freeRecordCount(), kept)
        << "the second run takes its records from the list and gives them back";
    const std::size_t buffers = ServiceRequestList::spareBufferCount();
    EXPECT_GE(buffers, 2u) << "the exporters and waiting records of an ended request";
    run(300);
    EXPECT_EQ(ServiceRequestList::spareBufferCount(), buffers)
        << "the requests of a run take their buffers from the spares and give them back";
}

// Stopped at 7 s, one second after the last lathe asked: P1 holds the crane, P2 asked at 5 s and
// P3 at 6 s. Priority 1 puts P3 at the front of the open list, and the list's order is the order
// in which the lathes will be served.
TEST_F(BrokerMediationTest, WhileTheCraneWorksTheOthersWaitInPriorityOrder) {
    importer(2).setPriority(1, true);
    run(7);
    ASSERT_EQ(broker().openRequests().size(), 2u);
    EXPECT_EQ(&broker().openRequests()[0]->importer(), &importer(2));
    EXPECT_EQ(&broker().openRequests()[1]->importer(), &importer(1));
    ASSERT_EQ(broker().satisfiedRequests().size(), 1u);
    const ServiceRequestList& held = *broker().satisfiedRequests()[0];
    EXPECT_EQ(&held.importer(), &importer(0));
    ASSERT_EQ(held.mediatedExporters().size(), 1u);
    EXPECT_EQ(&held.mediatedExporters()[0]->exporter(), crane->exporter());
    // The index of the service set that was granted; each lathe has one set here, so it is the
    // first.
    EXPECT_EQ(held.chosenIndex(), 0);
    // exportersForService names exporters with something free, while offeredServices lists a
    // service with its suppliers whether they are busy or not. Hence the first is empty at 7 s and
    // the second still names the crane as supplier.
    EXPECT_TRUE(broker().exportersForService("Crane").empty()) << "the crane is busy";
    ASSERT_EQ(broker().offeredServices().size(), 1u);
    EXPECT_STREQ(broker().offeredServices()[0].text(), "Crane");
    EXPECT_EQ(broker().offeredServices()[0].suppliers.size(), 1u);

    // At 50 s the first round is done and the second has not begun, so the crane is idle. A
    // service nobody offers yields an empty list instead of a failure.
    runOn(50);
    const std::vector<ResExporter*> free = broker().exportersForService("Crane");
    ASSERT_EQ(free.size(), 1u);
    EXPECT_EQ(free[0], crane->exporter());
    EXPECT_TRUE(broker().exportersForService("Hook").empty());
}

// The rows of an importers table: each station's name and the importer type.
std::vector<std::pair<std::string, std::int32_t>> importerRows(const List& table) {
    // Rows and columns count from 1, and row 0 is the header. A cell that holds no object gives an
    // empty name, so a wrong row shows up as a difference in the comparison and not as a crash.
    std::vector<std::pair<std::string, std::int32_t>> rows;
    for (std::int32_t row = 1; row <= table.lastUsedRow(); ++row) {
        TransientObject station;
        TransientObject type;
        table.getCell(1, row, station);
        table.getCell(2, row, type);
        NwObj* object = station.getObjectIfObject();
        rows.emplace_back(object ? object->getName() : "", type.getInteger());
    }
    return rows;
}

// The tables must keep the order of the broker's lists: P3 with its priority before P2, both with
// importer type 2. The satisfied importers are asked for by the member's German name, which leads
// to the same kind of table. The offered services are nested: each row's first cell holds a list
// named after the service, and that list holds the exporters in its first column.
TEST_F(BrokerMediationTest, TheBrokerNodeListsItsImportersAndServicesInTables) {
    importer(2).setPriority(1, true);
    run(7);
    Request openRequest("getOpenImporters");
    const TransientObject& open = openRequest.call(*brokerNode);
    ASSERT_NE(open.getList(), nullptr);
    using Rows = std::vector<std::pair<std::string, std::int32_t>>;
    EXPECT_EQ(importerRows(*open.getList()), (Rows{{"P3", 2}, {"P2", 2}}));
    Request satisfiedRequest("holeBefriedigteImporter");
    const TransientObject& satisfied = satisfiedRequest.call(*brokerNode);
    ASSERT_NE(satisfied.getList(), nullptr);
    EXPECT_EQ(importerRows(*satisfied.getList()), (Rows{{"P1", 2}}));

    Request servicesRequest("getOfferedServices");
    const TransientObject& services = servicesRequest.call(*brokerNode);
    const List* offered = services.getList();
    ASSERT_NE(offered, nullptr);
    ASSERT_EQ(offered->lastUsedRow(), 1);
    TransientObject cell;
    offered->getCell(1, 1, cell);
    const List* exporters = cell.getList();
    ASSERT_NE(exporters, nullptr);
    ASSERT_NE(exporters->name(), nullptr);
    EXPECT_EQ(std::string(exporters->name()), "Crane");
    ASSERT_EQ(exporters->lastUsedRow(), 1);
    TransientObject exporter;
    exporters->getCell(1, 1, exporter);
    EXPECT_EQ(exporter.getObjectIfObject(), crane);
}

// The dialog's tables: the same rows as the members', read-only, named after the node in the
// model's language; the service statistics titled alone; no table for another event.
TEST_F(BrokerMediationTest, TheDialogsTablesAreReadOnlyAndNamedAfterTheNode) {
    importer(2).setPriority(1, true);
    run(7);
    // The tables are named by the node's full path plus a suffix, so the expected names are put
    // together from the path and do not depend on where the fixture places the broker.
    const std::string path = brokerNode->getPath().value_or("");
    using Rows = std::vector<std::pair<std::string, std::int32_t>>;
    const struct {
        int event;
        const char* english;
        const char* german;
    } tables[] = {
        {BrokerTables::openImportersEvent, ".OpenImporters", ".UnbefriedigteImporter"},
        {BrokerTables::satisfiedImportersEvent, ".SatisfiedImporters", ".BefriedigteImporter"},
        {BrokerTables::administeredExportersEvent, ".AdministratedExporters",
         ".VerwalteteExporter"},
        {BrokerTables::offeredServicesEvent, ".OfferedServices", ".AngeboteneDienste"},
    };
    // The caller owns a table made by newTable, so each goes with its unique_ptr. Path, suffix and
    // edit mode are checked for the four tables in turn, and their contents one by one below.
    for (const auto& expected : tables) {
        std::unique_ptr<Table> table(BrokerTables::newTable(*brokerNode, expected.event));
        ASSERT_NE(table, nullptr) << expected.event;
        ASSERT_NE(table->name(), nullptr);
        EXPECT_EQ(std::string(table->name()), path + expected.english);
        EXPECT_EQ(table->editMode(), List::readOnlyEditMode);
    }
    std::unique_ptr<Table> open(
        BrokerTables::newTable(*brokerNode, BrokerTables::openImportersEvent));
    EXPECT_EQ(importerRows(*open), (Rows{{"P3", 2}, {"P2", 2}}));
    std::unique_ptr<Table> satisfied(
        BrokerTables::newTable(*brokerNode, BrokerTables::satisfiedImportersEvent));
    EXPECT_EQ(importerRows(*satisfied), (Rows{{"P1", 2}}));
    std::unique_ptr<Table> exporters(
        BrokerTables::newTable(*brokerNode, BrokerTables::administeredExportersEvent));
    TransientObject cell;
    exporters->getCell(1, 1, cell);
    EXPECT_EQ(cell.getObjectIfObject(), crane);
    std::unique_ptr<Table> services(
        BrokerTables::newTable(*brokerNode, BrokerTables::offeredServicesEvent));
    ASSERT_EQ(services->lastUsedRow(), 1);
    services->getCell(1, 1, cell);
    ASSERT_NE(cell.getList(), nullptr);
    EXPECT_EQ(std::string(cell.getList()->name()), "Crane");

    std::unique_ptr<Table> statistics(
        BrokerTables::newTable(*brokerNode, BrokerTables::serviceStatisticsEvent));
    ASSERT_NE(statistics, nullptr);
    EXPECT_EQ(std::string(statistics->name()), "Service Statistics");
    // An event that belongs to none of the broker's tables gives null, and a caller has to check
    // for that.
    EXPECT_EQ(BrokerTables::newTable(*brokerNode, 455), nullptr);

    // The language is read when a table is made: the same events now give German names, and the
    // path in front stays as it is.
    Palete::setModelLanguage(Palete::germanLanguageCode);
    for (const auto& expected : tables) {
        std::unique_ptr<Table> table(BrokerTables::newTable(*brokerNode, expected.event));
        EXPECT_EQ(std::string(table->name()), path + expected.german);
    }
    std::unique_ptr<Table> german(
        BrokerTables::newTable(*brokerNode, BrokerTables::serviceStatisticsEvent));
    EXPECT_EQ(std::string(german->name()), "Service Statistik");
    // The language is a static setting that outlives this test, so it is set again at the end;
    // tests that follow and compare names would otherwise meet German ones.
    Palete::setModelLanguage(7);
}

TEST_F(BrokerMediationTest, TheOlderMemberFillsATableWithTheAdministeredExporters) {
    auto* hook = add<NwExporter>("Hook");
    hook->exporter()->setBrokerPath("Broker");
    Table table(nullptr, List::copyMode);
    TransientObject stale;
    stale.setString("stale");
    // The old entry lies in row 3, below the two rows that will be written. If the member filled
    // the table without emptying it first, lastUsedRow would stay 3 and the list compared below
    // would end with a null.
    table.setCell(1, 3, stale, false);
    Request request("getAdministeredExporters");
    request.list(&table);
    EXPECT_EQ(request.call(*brokerNode).getErrorNumber(), 0u);
    std::vector<NwObj*> objects;
    for (std::int32_t row = 1; row <= table.lastUsedRow(); ++row) {
        TransientObject cell;
        table.getCell(1, row, cell);
        objects.push_back(cell.getObjectIfObject());
    }
    // In the order of registration: the fixture's crane came first, the hook after it.
    EXPECT_EQ(objects, (std::vector<NwObj*>{crane, hook}));
}

TEST_F(BrokerMediationTest, AGivenTableIsEmptiedAndFilledInsteadOfANewOne) {
    run(7);
    Table table(nullptr, List::copyMode);
    TransientObject stale;
    stale.setString("stale");
    // Five old rows against two waiting lathes: rows 3 to 5 must be gone afterwards. With equal
    // priorities P2 comes before P3.
    for (std::int32_t row = 1; row <= 5; ++row)
        table.setCell(1, row, stale, false);
    Request fill("getOpenImporters");
    const TransientObject& answer = fill.list(&table).call(*brokerNode);
    EXPECT_EQ(answer.getList(), nullptr) << "nothing is answered";
    using Rows = std::vector<std::pair<std::string, std::int32_t>>;
    EXPECT_EQ(importerRows(table), (Rows{{"P2", 2}, {"P3", 2}}));
}

TEST_F(BrokerMediationTest, TheBrokerNodeCountsTheWaitingAndTheSatisfiedRequests) {
    importer(2).setPriority(1, true);
    run(7);
    // At 7 s two lathes wait and one holds the crane. The last of the three lines asks by the
    // German name and must give the same count as the first.
    EXPECT_EQ(Request("OpenRequests").call(*brokerNode).getInteger(), 2);
    EXPECT_EQ(Request("SatisfiedRequests").call(*brokerNode).getInteger(), 1);
    EXPECT_EQ(Request("UnbefriedigteAnfragen").call(*brokerNode).getInteger(), 2);
}

// The hook's services are given out of order, and "Crane" has two suppliers, yet each service is
// listed once and by name. The search ignores letter case: "CRANE" finds the entry made for
// "Crane", with both exporters in it. A name nobody offers gives null from supplierOf and an empty
// list from exportersForService.
TEST_F(BrokerMediationTest, ServicesAreFoundByTheirNamesAndListedInNameOrder) {
    auto* hook = add<NwExporter>("Hook");
    hook->exporter()->setServices({"Winch", "Hook", "Crane"});
    hook->exporter()->setBrokerPath("Broker");
    std::vector<std::string> listed;
    for (const ServiceSupplier* supplier : broker().servicesByName())
        listed.emplace_back(supplier->text());
    EXPECT_EQ(listed, (std::vector<std::string>{"Crane", "Hook", "Winch"}));
    const ZYQ_TableString crane("CRANE");
    const ServiceSupplier* supplier = broker().supplierOf(*crane.getEntry());
    ASSERT_NE(supplier, nullptr) << "a name in other letter case is the same service";
    EXPECT_EQ(supplier->suppliers.size(), 2u);
    EXPECT_EQ(broker().supplierOf(*ZYQ_TableString("Forklift").getEntry()), nullptr);
    EXPECT_EQ(broker().exportersForService("Forklift"), std::vector<ResExporter*>{})
        << "a name never interned finds nothing";
}

TEST_F(BrokerMediationTest, TheBrokerNodeNamesItsExportersAndThoseFreeForAService) {
    auto* hook = add<NwExporter>("Hook");
    hook->exporter()->setServices({"Hook", "Crane"});
    hook->exporter()->setBrokerPath("Broker");
    std::vector<NwObj*> objects;
    ASSERT_TRUE(Request("AdministeredExporters").call(*brokerNode).getObjectVector(objects, root));
    EXPECT_EQ(objects, (std::vector<NwObj*>{crane, hook})) << "in registration order";
    // A reset makes an exporter available again; it goes out of service afterwards.
    reset();
    hook->exporter()->setAvailableForMediation(false);
    runOn(7);
    // Asks the broker node by its member and returns the exporters as objects, resolved from the
    // model's root. The member must answer without error also when nothing is free.
    auto freeFor = [&](const char* service) {
        std::vector<NwObj*> found;
        Request request("getExportersForService");
        request.text(service);
        EXPECT_TRUE(request.call(*brokerNode).getObjectVector(found, root));
        return found;
    };
    EXPECT_TRUE(freeFor("Crane").empty()) << "the crane is busy, the hook out of service";
    // At 7 s P2 and P3 wait. The hook offers "Crane" too, so making it available again matches it
    // at once: it goes to P2, which came first, and there is still no exporter free for the
    // service.
    hook->exporter()->setAvailableForMediation(true);
    EXPECT_TRUE(freeFor("Crane").empty()) << "the hook took a waiting lathe at once";
    runOn(50);
    // By 50 s both have finished the first round and stand idle, and they are named in the order
    // of their registration. For "Hook" only the second of them counts.
    EXPECT_EQ(freeFor("Crane"), (std::vector<NwObj*>{crane, hook}));
    EXPECT_EQ(freeFor("Hook"), (std::vector<NwObj*>{hook}));
    EXPECT_TRUE(freeFor("Winch").empty());
}

TEST_F(BrokerMediationTest, APriorityRaisedWhileTheLathesWaitPutsTheRaisedOneFirst) {
    run(7);
    ASSERT_EQ(broker().openRequests().size(), 2u);
    ASSERT_EQ(&broker().openRequests()[0]->importer(), &importer(1)) << "first come first";
    auto* raise = add<Method>("Raise");
    // Reads and writes the member by a script, as a user's method would. The value goes from 0 to
    // 1 while the request is already in the open list.
    raise->core().setSource("P3.Imp.Priority := P3.Imp.Priority + 1");
    const std::vector<std::string> lines = runText(".Model.Raise");
    EXPECT_TRUE(lines.empty()) << (lines.empty() ? "" : lines.back());
    EXPECT_EQ(importer(2).priority(), 1);
    // The list has to be put in order again at the change itself, not when the crane is next
    // freed; P3 stands in front of P2 right after the script ran. So P3 gets the crane at 10 s,
    // and as the priority stays it also goes first in the second round.
    EXPECT_EQ(&broker().openRequests()[0]->importer(), &importer(2));
    runOn(300);
    EXPECT_EQ(deleted(0), (std::vector<double>{10, 110}));
    EXPECT_EQ(deleted(2), (std::vector<double>{20, 120}));
    EXPECT_EQ(deleted(1), (std::vector<double>{30, 130}));
}

// What a request was made with must not change under it. While P1 holds the crane, other service
// sets are refused with a message and the old ones stay; writing the same sets is no change and
// gives 0. The broker path is refused as well, both for P1, which holds a grant, and for P2, which
// merely waits. After the run no request is left, and the same assignment moves P2's importer to
// the other broker.
TEST_F(BrokerMediationTest, ALatheHoldingTheCraneKeepsItsServicesAndItsBroker) {
    auto* other = add<NwBroker>("Other");
    run(7);
    ASSERT_TRUE(importer(0).holdsExporters());
    const std::vector<ServiceAlternative> held = importer(0).alternatives();
    // Made with one empty set, which the next line fills.
    ResImporter::Alternatives welder(1);
    welder[0].addService("Welder", 1);
    EXPECT_EQ(importer(0).setServiceSets(welder, true), ResImporter::servicesImportedMessage);
    EXPECT_TRUE(ServiceAlternative::sameSets(importer(0).alternatives(), held));
    EXPECT_EQ(importer(0).setServiceSets(held, true), 0u) << "the same sets change nothing";

    EXPECT_EQ(Request("Imp", "BrokerPath").text("Other").assign(*lathes[0]).getErrorNumber(),
              ResImporter::brokerPathImportingMessage);
    EXPECT_EQ(importer(0).brokerPath().getPath().value_or(""), "Broker");
    EXPECT_EQ(importer(0).broker(), &broker());
    EXPECT_EQ(Request("Imp", "BrokerPath").text("Other").assign(*lathes[1]).getErrorNumber(),
              ResImporter::brokerPathImportingMessage)
        << "a waiting lathe keeps its broker too";
    // By 300 s both rounds are over and P2 has no request any more, which is the condition for
    // changing its broker.
    runOn(300);
    EXPECT_EQ(Request("Imp", "BrokerPath").text("Other").assign(*lathes[1]).getErrorNumber(), 0u);
    EXPECT_EQ(importer(1).broker(), other->resBroker());
}

// A path need not lead anywhere when it is written: it is stored and the assignment succeeds, but
// the importer then has no broker. The value is given once as text and once as a path variable,
// and both have to end in the same state.
TEST_F(BrokerMediationTest, ABrokerPathWrittenAsAPathToNothingIsKeptAsItsTextIs) {
    PathVar nowhere;
    nowhere.assignText("Nowhere");
    TransientObject asPath;
    asPath.setPathVar(&nowhere, false);
    TransientObject asText;
    asText.setString("Nowhere");
    for (const TransientObject* written : {&asText, &asPath}) {
        SCOPED_TRACE(written == &asPath ? "path" : "text");
        // Each round starts from a working broker again, so the missing broker after the
        // assignment comes from that round's value. The setter answers null when it has nothing to
        // object to.
        ASSERT_EQ(importer(0).setBrokerPath("Broker", true), nullptr);
        EXPECT_EQ(Request("Imp", "BrokerPath").value(*written).assign(*lathes[0]).getErrorNumber(),
                  0u);
        EXPECT_EQ(importer(0).brokerPath().getPath().value_or(""), "Nowhere");
        EXPECT_EQ(importer(0).broker(), nullptr) << "it names no broker";
    }
}

TEST_F(BrokerMediationTest, ABrokerWithoutPathWrittenAsTheImportersBrokerPathIsRefused) {
    // Named nothing and placed nowhere, the broker has no path to be found by.
    auto* loose = new NwBroker(nullptr, NwObj::modeDerive);
    EXPECT_EQ(Request("Imp", "BrokerPath").object(loose).assign(*lathes[0]).getErrorNumber(),
              8048u);
    EXPECT_EQ(importer(0).brokerPath().getPath().value_or(""), "Broker");
    EXPECT_EQ(importer(0).broker(), &broker());
    loose->destroyNow();
}

// Each lathe's request control imports at once for the unit that waits: the crane is
// mediated as without controls.
TEST_F(BrokerMediationTest, ARequestControlThatImportsForTheUnitMediatesAsTheStationWould) {
    auto* control = add<Method>("AskCrane");
    // The control gets the importer type as its parameter and hands it on to the import of the
    // station that called it. A request control replaces the station's own asking, so without this
    // import no lathe would get the crane.
    control->core().setSource("param type: integer\n?.Imp.import(@)");
    for (Place* lathe : lathes)
        EXPECT_EQ(Request("Imp", "RequestCtrl").text("AskCrane").assign(*lathe).getErrorNumber(),
                  0u);
    importer(2).setPriority(1, true);
    EXPECT_EQ(Request("Imp", "AnfrageSt").call(*lathes[1]).getObjectIfObject(), control);
    // Passed to the run and called after each event. A control is queued, not run at once; without
    // this the queued calls would stay pending, and no lathe would ask at its part's arrival.
    const auto runQueued = [] {
        if (Interpreter::executionPending())
            Interpreter::runPending();
    };
    run(7, runQueued);
    EXPECT_EQ(broker().openRequests().size(), 2u);
    // Asking again ends in two ways. P1 already holds the exporters of its request, which is an
    // error with its own message; P2 has a request that waits, which is no error, and the import
    // answers false because nothing was granted.
    Request again("Imp", "import");
    EXPECT_EQ(again.call(*lathes[0]).getErrorNumber(), ResImporter::holdsExportersMessage);
    Request waiting("Imp", "import");
    EXPECT_FALSE(waiting.call(*lathes[1]).getBoolean()) << "the second lathe waits already";
    runOn(300, runQueued);
    // The same times as with the priorities {0, 0, 1} and no controls at all: the crane goes to
    // P1, P3, P2.
    EXPECT_EQ(deleted(0), (std::vector<double>{10, 110}));
    EXPECT_EQ(deleted(1), (std::vector<double>{30, 130}));
    EXPECT_EQ(deleted(2), (std::vector<double>{20, 120}));
    EXPECT_FALSE(importer(0).hasFlag(ResImporter::requestControlRunning));
}

// The first lathe imports from the second crane only though the first one is free too; the
// third lathe, asking for the second crane alone while it is busy, does not wait, and its import
// 2 s later waits for either crane.
TEST_F(BrokerMediationTest, AStationImportsFromTheGivenExporterOnly) {
    // Offers the same service as the first crane at the same broker, so only the named exporter
    // tells the two apart.
    auto* crane2 = add<NwExporter>("Crane2");
    crane2->exporter()->setServices({"Crane"});
    crane2->exporter()->setBrokerPath("Broker");
    add<Method>("AskCrane2")
        ->core()
        .setSource("param type: integer\nprint ?.Imp.importExporter(Crane2, @)");
    // Tries the second crane alone, prints the answer, and 2 s later imports in the ordinary way.
    // The two printed answers show the difference between asking for a given exporter and asking
    // for the service.
    add<Method>("AskCrane2First")
        ->core()
        .setSource("param type: integer\nprint ?.Imp.importExporter(Crane2, @)\nwait 2\n"
                   "print ?.Imp.import(@)");
    EXPECT_EQ(Request("Imp", "RequestCtrl").text("AskCrane2").assign(*lathes[0]).getErrorNumber(),
              0u);
    EXPECT_EQ(
        Request("Imp", "RequestCtrl").text("AskCrane2First").assign(*lathes[2]).getErrorNumber(),
        0u);
    const auto runQueued = [] {
        if (Interpreter::executionPending())
            Interpreter::runPending();
    };
    // A lathe in place of an exporter is an error, and it must not leave a half-made request
    // behind.
    Request notAnExporter("Imp", "importExporter");
    EXPECT_NE(notAnExporter.object(lathes[0]).call(*lathes[1]).getErrorNumber(), 0u);
    EXPECT_EQ(importer(1).request(), nullptr);
    console.output.clear();
    run(7, runQueued);
    // At 0 s P1 gets the second crane and prints true; at 6 s P3 asks for the same one, which is
    // busy, and prints false. P2 has no control and took the first crane at 5 s.
    EXPECT_EQ(console.output, "true\nfalse\n");
    ASSERT_NE(importer(0).request(), nullptr);
    EXPECT_EQ(importer(0).request()->mediatedExporters(),
              std::vector<BrokerExporter*>{crane2->exporter()->record()});
    ASSERT_NE(importer(1).request(), nullptr);
    EXPECT_EQ(importer(1).request()->mediatedExporters(),
              std::vector<BrokerExporter*>{crane->exporter()->record()});
    EXPECT_EQ(importer(2).request(), nullptr) << "the third lathe does not wait for the crane";
    EXPECT_TRUE(broker().openRequests().empty());
    // P3's second import comes at 8 s, 2 s after its first. Both cranes are at work then, so it
    // answers false as well, but this time an open request stays with the broker.
    runOn(9, runQueued);
    EXPECT_EQ(console.output, "true\nfalse\nfalse\n");
    EXPECT_EQ(broker().openRequests().size(), 1u) << "the import of any crane waits";

    runOn(300, runQueued);
    EXPECT_EQ(deleted(0), (std::vector<double>{10, 110}));
    // P2 had the first crane to itself from 5 s and is done at 15 s. P3 takes the second crane
    // when P1 gives it back at 10 s, hence 20 s.
    EXPECT_EQ(deleted(1), (std::vector<double>{15, 115}));
    ASSERT_FALSE(deleted(2).empty());
    EXPECT_EQ(deleted(2).front(), 20);
}

// The broker's import control takes the second lathe's request over, but not the first lathe's
// import from the given crane.
TEST_F(BrokerMediationTest, AnImportFromGivenExportersIsNotHandedToTheBrokersControl) {
    auto* crane2 = add<NwExporter>("Crane2");
    crane2->exporter()->setServices({"Crane"});
    crane2->exporter()->setBrokerPath("Broker");
    add<Method>("AskCrane2")
        ->core()
        .setSource("param type: integer\n?.Imp.importExporter(Crane2, @)");
    // Prints which station's request the broker hands over and then mediates it in the standard
    // way. The printed names tell which requests went through the control.
    add<Method>("ImportCtl")
        ->core()
        .setSource("param obj: object, kind: integer\nprint \"import \", obj.name\n"
                   "?.doStandardImport(obj, kind)\n");
    EXPECT_EQ(Request("Imp", "RequestCtrl").text("AskCrane2").assign(*lathes[0]).getErrorNumber(),
              0u);
    ASSERT_EQ(Request("ImpRequestCtrl")
                  .object(frame->findChild("ImportCtl"))
                  .assign(*brokerNode)
                  .getErrorNumber(),
              0u);
    console.output.clear();
    run(7, [] {
        if (Interpreter::executionPending())
            Interpreter::runPending();
    });
    // P1 is missing from the output: it named its exporter, so the broker has nothing to decide.
    // P2 and P3 ask for the service and pass through the control at 5 and 6 s.
    EXPECT_EQ(console.output, "import P2\nimport P3\n");
    ASSERT_NE(importer(0).request(), nullptr);
    EXPECT_EQ(importer(0).request()->mediatedExporters(),
              std::vector<BrokerExporter*>{crane2->exporter()->record()});
}

// While a matching runs, the second lathe asks twice for the crane; both asks are held back and
// made when the matching ends. The one made first makes the request, which waits, handed to the
// broker's import control once and counted once; the other finds it waiting and changes nothing.
TEST_F(BrokerMediationTest, ARequestAskedForAgainWhileItWaitsGoesToTheImportControlOnce) {
    // The control prints and does no import, so the request stays open and can be counted after
    // the matching has ended.
    add<Method>("ImportCtl")
        ->core()
        .setSource("param obj: object, kind: integer\nprint \"import \", obj.name\n");
    ASSERT_EQ(Request("ImpRequestCtrl")
                  .object(frame->findChild("ImportCtl"))
                  .assign(*brokerNode)
                  .getErrorNumber(),
              0u);
    broker().setStatisticsOn(true);
    reset();
    {
        // While this scope lives the broker counts as matching, so requests are held back; its end
        // works them off. It has to close before the queued calls are run and the lists are looked
        // at. Each held-back ask still answers true.
        const BrokerMatching::Scope matching(BrokerMatching::matching);
        for (int ask = 0; ask < 2; ++ask)
            EXPECT_TRUE(importer(1).requestServices(controller, nullptr, nullptr,
                                                    ImpPlace::processingMode, false));
    }
    // One call at time 0, one open request and one counted opening, although the lathe asked
    // twice.
    EXPECT_EQ(runQueuedCalls(), std::vector<std::string>{"import P2@0"});
    EXPECT_EQ(broker().openRequests().size(), 1u);
    EXPECT_EQ(broker().statistics()->openedRequests(), 1);
}

// An array names the exporters one may import from; an element that is no exporter refuses the
// call and leaves the importer without request.
TEST_F(BrokerMediationTest, AnArrayOfExportersIsImportedFromAsOne) {
    auto* crane2 = add<NwExporter>("Crane2");
    crane2->exporter()->setServices({"Crane"});
    crane2->exporter()->setBrokerPath("Broker");
    TransientObject refused;
    // The first element is a proper exporter and the second a lathe. One wrong element refuses the
    // whole array, so the crane in front of it is not imported either.
    const std::array<NwObj*, 2> withStation = {crane2, lathes[2]};
    refused.setObjectArray(withStation.data(), 2);
    EXPECT_NE(Request("Imp", "importExporter").value(refused).call(*lathes[0]).getErrorNumber(),
              0u);
    EXPECT_EQ(importer(0).request(), nullptr);
    TransientObject cranes;
    // The second crane stands first in the array, yet the first one is granted: the choice follows
    // the order in which the broker offers its exporters, not the order of the array.
    const std::array<NwObj*, 2> both = {crane2, crane};
    cranes.setObjectArray(both.data(), 2);
    EXPECT_TRUE(Request("Imp", "importExporter").value(cranes).call(*lathes[0]).getBoolean());
    ASSERT_NE(importer(0).request(), nullptr);
    EXPECT_EQ(importer(0).request()->mediatedExporters(),
              std::vector<BrokerExporter*>{crane->exporter()->record()})
        << "of the two, the crane first offered";
    const std::array<NwObj*, 1> second = {crane2};
    TransientObject onlySecond;
    onlySecond.setObjectArray(second.data(), 1);
    // With the first crane held by P1, P2 gets the second one by naming it alone. P3 may take
    // either, finds both busy and gets false, and as an import from given exporters does not wait,
    // no request remains.
    EXPECT_TRUE(Request("Imp", "importExporter").value(onlySecond).call(*lathes[1]).getBoolean());
    EXPECT_FALSE(Request("Imp", "importExporter").value(cranes).call(*lathes[2]).getBoolean());
    EXPECT_EQ(importer(2).request(), nullptr);
    EXPECT_TRUE(broker().openRequests().empty());
}

// The second lathe's release control gives the crane back 3 s after the part is done; the part
// leaves only then.
TEST_F(BrokerMediationTest, AReleaseControlKeepsThePartAndTheCraneUntilItReleases) {
    add<Method>("GiveBack")
        ->core()
        .setSource("param type: integer\nwait 3\n?.Imp.releaseExporters");
    EXPECT_EQ(Request("Imp", "ReleaseCtrl").text("GiveBack").assign(*lathes[1]).getErrorNumber(),
              0u);
    importer(2).setPriority(1, true);
    run(300, [] {
        if (Interpreter::executionPending())
            Interpreter::runPending();
    });
    EXPECT_EQ(deleted(0), (std::vector<double>{10, 110}));
    EXPECT_EQ(deleted(2), (std::vector<double>{20, 120}));
    // P3 goes first by its priority and P2 works from 20 to 30 s; the control adds 3 s. In the
    // second round P2 is last again, works from 120 to 130 s and lets its part go at 133 s.
    EXPECT_EQ(deleted(1), (std::vector<double>{33, 133}));
    EXPECT_FALSE(importer(1).hasFlag(ResImporter::releaseControlRunning));
    EXPECT_TRUE(broker().satisfiedRequests().empty());
}

// The first lathe's receive control starts the work 1 s after the crane came, with the crane in
// its table; everything after follows a second later.
// Stopped 5.5 s into its part, the first lathe gives the crane to the waiting second one and
// asks anew; the third, of higher priority, comes before it, and the first lathe's part then
// takes the 4.5 s it had left.
TEST_F(BrokerMediationTest, AStoppedLatheGivesTheCraneBackAndWaitsWithTheTimeItHasLeft) {
    importer(2).setPriority(1, true);
    run(5.5);
    // Run as a script line on the importer of P1. No output means that the member reported no
    // error.
    EXPECT_EQ(runText(lathes[0]->getPath().value() + ".Imp.stopProcessing"),
              std::vector<std::string>{});
    ASSERT_NE(importer(0).request(), nullptr) << "the lathe asks for the crane again";
    EXPECT_FALSE(importer(0).holdsExporters());
    EXPECT_TRUE(importer(1).holdsExporters());
    runOn(300);
    // P2 works from 5.5 to 15.5 s, P3 from 15.5 to 25.5 s, and P1 needs only its remaining 4.5 s,
    // from 25.5 to 30 s. The second round runs undisturbed: P1, P3, P2 at 110, 120 and 130 s.
    EXPECT_EQ(deleted(1), (std::vector<double>{15.5, 130}));
    EXPECT_EQ(deleted(2), (std::vector<double>{25.5, 120}));
    EXPECT_EQ(deleted(0), (std::vector<double>{30, 110}));
}

// The crane serves the lathes from 0 s to 30 s and from 100 s to 130 s: six grants of one unit,
// each at work for 10 s and given back, and free in between.
TEST_F(BrokerMediationTest, TheCranesStatisticsCountItsGrantsAndItsFreeTime) {
    crane->exporter()->setStatistics(true);
    run(200);
    // A reference to the crane's live record; switching the statistics off at the end of the test
    // removes the record, so it must not be read after that.
    const ExporterStatistics& record = *crane->exporter()->statistics();
    EXPECT_EQ(record.requests(), 6);
    EXPECT_EQ(record.mediatedUnits(), 6);
    EXPECT_EQ(record.releases(), 6);
    EXPECT_EQ(record.releasedUnits(), 6);
    EXPECT_EQ(record.minFree(), 0);
    EXPECT_EQ(record.maxFree(), 1);
    EXPECT_EQ(record.minMediated(), 0);
    EXPECT_EQ(record.maxMediated(), 1);
    auto table = std::make_unique<Table>(nullptr, List::copyMode);
    List::prepareStatisticsTable(table.get(), ExporterStatistics::tableKind);
    // Fills row 1 as of 200 s. The time is given by the caller because no event happens after 130
    // s, and the free time since then has to be included.
    record.fillTableRow(*table, 1, "Crane", 200, 1, crane->exporter()->currentCapacity(), false);
    const auto cell = [&](std::int32_t column) {
        TransientObject value;
        table->getCell(column, 1, value);
        return value.numericValue();
    };
    TransientObject name;
    table->getCell(1, 1, name);
    EXPECT_STREQ(name.getString(), "Crane");
    EXPECT_EQ(cell(3), 0);
    EXPECT_EQ(cell(4), 1) << "free now";
    EXPECT_EQ(cell(5), 6);
    EXPECT_EQ(cell(7), 6);
    // Free from 30 to 100 s and from 130 to 200 s, 70 s each: 140 s of 200 s are 70 percent. The
    // remaining 60 s are the six jobs, 30 percent. The columns checked here come as a percentage,
    // a count and a sum for each of the two states.
    EXPECT_DOUBLE_EQ(cell(21), 70) << "free 140 s of 200 s";
    EXPECT_EQ(cell(22), 2) << "from 30 s and from 130 s";
    EXPECT_DOUBLE_EQ(cell(23), 140);
    EXPECT_DOUBLE_EQ(cell(15), 30) << "at work 60 s of 200 s";
    EXPECT_EQ(cell(16), 6);
    EXPECT_DOUBLE_EQ(cell(17), 60);
    EXPECT_DOUBLE_EQ(cell(26), 0) << "the lathes' parts are there when the crane comes";
    // The live counter was last changed at 130 s, so it holds the first idle period of 70 s. The
    // row above shows 140, which means that the period still running was added to a copy and the
    // record itself was left as it was.
    EXPECT_EQ(record.counter(ExporterStatistics::impWait).area, 70)
        << "the read-out brings a copy up to date";
    for (std::int32_t column : {27, 28, 29, 31, 36, 41})
        EXPECT_EQ(cell(column), 0) << column;
    crane->exporter()->setStatistics(false);
    EXPECT_EQ(crane->exporter()->statistics(), nullptr);
}

struct CraneStatisticCase {
    const char* member;
    // The value expected at 130 s, the moment of the last event of the run.
    double value;
};

class CraneStatisticTest : public BrokerMediationTest,
                           public testing::WithParamInterface<CraneStatisticCase> {};

// Switched on by its member, the crane answers its statistics as of the last event, at 130 s,
// when the last lathe gave it back; off, it gathers none.
TEST_P(CraneStatisticTest, TheCraneAnswersItsStatisticsWhileItGathersThem) {
    const CraneStatisticCase& c = GetParam();
    // Before the statistics are switched on the member answers a message of its own instead of a
    // zero that could be taken for a measured value.
    EXPECT_EQ(Request(c.member).call(*crane).getErrorNumber(), ResExporter::notGatheredMessage);
    Request("ExpStatAn").boolean(true).assign(*crane);
    EXPECT_TRUE(Request("ExpStatOn").call(*crane).getBoolean());
    run(200);
    // The run is asked to go to 200 s, but the clock stays at the last event, the return of the
    // crane at 130 s. The portions in the cases are therefore parts of 130 s: 60 s of work and 70
    // s of waiting.
    ASSERT_DOUBLE_EQ(controller->absoluteTime(), 130);
    Request read(c.member);
    const TransientObject& value = read.call(*crane);
    EXPECT_EQ(value.getErrorNumber(), 0u);
    EXPECT_DOUBLE_EQ(value.numericValue(), c.value);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CraneStatisticTest,
    testing::Values(CraneStatisticCase{"StatSumFreeCapacity", 6},
                    CraneStatisticCase{"StatSumBelegteKapazität", 6},
                    CraneStatisticCase{"StatMinFreeCapacity", 0},
                    CraneStatisticCase{"StatMaxMediatedCapacity", 1},
                    CraneStatisticCase{"StatServicesWaitingImpPortion", 70.0 / 130},
                    CraneStatisticCase{"StatServicesWaitingImpCount", 1},
                    CraneStatisticCase{"StatServicesWaitingImpTime", 70},
                    CraneStatisticCase{"StatServicesWaitingMUTime", 0},
                    CraneStatisticCase{"StatServicesWorkingTime", 60},
                    CraneStatisticCase{"StatServicesWorkingCount", 6},
                    CraneStatisticCase{"StatServicesWorkingPortion", 60.0 / 130},
                    CraneStatisticCase{"StatServicesWaitingTime", 70},
                    CraneStatisticCase{"StatExporterOperationalPortion", 1},
                    CraneStatisticCase{"StatExporterPausedCount", 0}),
    [](const testing::TestParamInfo<CraneStatisticCase>& info) {
        std::string name = info.param.member;
        // Test names may hold letters, digits and underscores only, and one member has an umlaut,
        // whose bytes are taken out here. The cast matters because isalnum is undefined for
        // negative char values.
        std::erase_if(name, [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); });
        return name;
    });

// Reset at 12 s while the third lathe works with it since 10 s, the crane counts its work from
// 12 s: 8 s more of that job and four whole jobs of 10 s.
TEST_F(BrokerMediationTest, TheCranesStatisticsStartAnewWithTheControllers) {
    Request("ExpStatOn").boolean(true).assign(*crane);
    run(12);
    // Restarts the figures in the middle of a job. The crane is still at work, so its counter does
    // not begin empty: it holds the value 1 since 12 s with one change counted and no time
    // gathered yet.
    controller->resetStatistics();
    const ExporterStatistics& record = *crane->exporter()->statistics();
    EXPECT_EQ(record.start(), 12);
    const ExporterStatistics::UsageCounter& working = record.counter(ExporterStatistics::prodWork);
    EXPECT_EQ(working.value, 1);
    EXPECT_EQ(working.since, 12);
    EXPECT_EQ(working.area, 0);
    EXPECT_EQ(working.changes, 1);
    runOn(200);
    // 8 s from 12 to 20 s, 10 s from 20 to 30 s and three jobs of 10 s in the second round: 48.
    // The 2 s worked before the restart are not in it.
    EXPECT_DOUBLE_EQ(record.counter(ExporterStatistics::prodWork).area, 48);
}

TEST_F(BrokerMediationTest, TheExportersStatisticsRowIsAppendedToTheTable) {
    Request("ExpStatOn").boolean(true).assign(*crane);
    run(200);
    auto table = std::make_unique<Table>(nullptr, List::copyMode);
    for (int call = 0; call < 2; ++call) {
        // The first call meets a table without layout and prepares it; the second finds the layout
        // there and adds its row below. So row 2 holds the crane's figures again, and the kind of
        // the table stays the exporter statistics'.
        Request row("expStat");
        EXPECT_TRUE(row.list(table.get()).call(*crane).getBoolean()) << "a row was appended";
    }
    EXPECT_EQ(table->statisticsKind(), ExporterStatistics::tableKind);
    ASSERT_EQ(table->lastUsedRow(), 2);
    TransientObject cell;
    table->getCell(7, 2, cell);
    EXPECT_EQ(cell.numericValue(), 6);
}

TEST_F(BrokerMediationTest, AReceiveControlStartsTheWorkWhenItDecides) {
    // The control gets a table of the exporters granted: its row count and the first exporter's
    // name are printed. It then waits 1 s and starts the work itself, since a receive control
    // takes that over from the station.
    add<Method>("Received")
        ->core()
        .setSource("param type: integer, tbl: table\nprint tbl.YDim, \" \", tbl[1, 1].name\n"
                   "wait 1\nprint ?.Imp.startProcessing\n");
    EXPECT_EQ(Request("Imp", "ReceiveCtrl").text("Received").assign(*lathes[0]).getErrorNumber(),
              0u);
    importer(2).setPriority(1, true);
    console.output.clear();
    run(300, [] {
        if (Interpreter::executionPending())
            Interpreter::runPending();
    });
    // P1 holds the crane from 0 s but works from 1 to 11 s, so P3 works until 21 s and P2 until 31
    // s. The control belongs to P1 alone, so the delay is one second per round and not one per
    // lathe.
    EXPECT_EQ(deleted(0), (std::vector<double>{11, 111}));
    EXPECT_EQ(deleted(2), (std::vector<double>{21, 121}));
    EXPECT_EQ(deleted(1), (std::vector<double>{31, 131}));
    // Two lines for each of P1's two parts: one exporter, the crane, and a start that succeeded.
    EXPECT_EQ(console.output, "1 Crane\ntrue\n1 Crane\ntrue\n");
}

struct OfferedBodyCase {
    const char* name;
    // The number by which ControlTemplates finds the text of the control's body.
    std::int32_t kind;
    // The importer's member to which the method with that body is assigned.
    const char* member;
};

class OfferedBodyTest : public BrokerMediationTest,
                        public testing::WithParamInterface<OfferedBodyCase> {};

// The body offered for a new control does what the station does without it.
TEST_P(OfferedBodyTest, TheOfferedControlBodyLetsTheLathesWorkAsWithoutIt) {
    const OfferedBodyCase& c = GetParam();
    const auto runQueued = [] {
        if (Interpreter::executionPending())
            Interpreter::runPending();
    };
    // The first run, without controls, sets the times to compare with, so the test does not depend
    // on fixed numbers. It must come before the controls are assigned.
    run(300, runQueued);
    const std::array<std::vector<double>, 3> without = {deleted(0), deleted(1), deleted(2)};
    const char* body = ControlTemplates::controlTemplateText(c.kind, false);
    ASSERT_NE(body, nullptr);
    add<Method>("Offered")->core().setSource(body);
    for (Place* lathe : lathes)
        ASSERT_EQ(Request("Imp", c.member).text("Offered").assign(*lathe).getErrorNumber(), 0u);
    // The part classes and the logs start afresh, otherwise the second run's times would be
    // appended to those of the first and the comparison would fail.
    renewParts();
    for (LoggedPart::Log& partLog : logs)
        partLog.deleted.clear();
    console.output.clear();
    run(300, runQueued);
    // The offered bodies neither print nor cause an error message.
    EXPECT_EQ(console.output, "");
    for (int lathe = 0; lathe < 3; ++lathe)
        EXPECT_EQ(deleted(lathe), without[lathe]) << lathe;
}

INSTANTIATE_TEST_SUITE_P(Cases, OfferedBodyTest,
                         testing::Values(OfferedBodyCase{"Request", 39, "RequestCtrl"},
                                         OfferedBodyCase{"Receive", 40, "ReceiveCtrl"},
                                         OfferedBodyCase{"Release", 41, "ReleaseCtrl"}),
                         ParamName<&OfferedBodyCase::name>());

// The first lathe asks for a welder or else the crane: the crane it holds at 5 s is listed in the
// crane's row of its second set, with the amount granted.
TEST_F(BrokerMediationTest, AServedLatheListsTheCraneItImportsWithItsAmount) {
    // Nobody offers a welder, so the first set cannot be served and the broker grants the second.
    // The listing must follow the set that was chosen.
    ServiceAlternative welder;
    welder.addService("Welder", 1);
    ServiceAlternative craneSet;
    craneSet.addService("Crane", 1);
    ASSERT_EQ(importer(0).setServiceSets({welder, craneSet}, true), 0u);
    auto table = std::make_unique<Table>(nullptr, List::copyMode);
    Request before("Imp", "getImportedServices");
    before.list(table.get()).call(*lathes[0]);
    // The table is left without rows before the run, when the lathe has no request.
    EXPECT_EQ(table->lastUsedRow(), 0) << "nothing without a request";
    run(5);
    Request served("Imp", "holeImportierteDienste");
    served.list(table.get()).call(*lathes[0]);
    ASSERT_EQ(table->lastUsedRow(), 1);
    TransientObject cell;
    // Each row stands for a service of the granted set. Its first cell is a list variable whose
    // list has the service's name and, per exporter, the node in column 1 and the number of units
    // granted in column 2.
    table->getCell(1, 1, cell);
    ASSERT_EQ(cell.getKind(), TransientObject::kindListVar);
    const List* grants = cell.getList();
    ASSERT_NE(grants, nullptr);
    EXPECT_STREQ(grants->name(), "Crane");
    ASSERT_EQ(grants->lastUsedRow(), 1);
    grants->getCell(1, 1, cell);
    EXPECT_EQ(cell.getObjectIfObject(), crane);
    grants->getCell(2, 1, cell);
    EXPECT_EQ(cell.getInteger(), 1);
}

TEST_F(BrokerMediationTest, AWaitingLatheListsTheCraneAsUnavailable) {
    run(7);
    struct Case {
        int lathe;
        // The units still lacking, as expected in column 3. Column 2 holds the amount asked for,
        // which is 1 for both lathes: P1 has its crane and lacks 0, P2 waits and lacks 1.
        std::int32_t missing;
    };
    for (const Case c : {Case{0, 0}, Case{1, 1}}) {
        SCOPED_TRACE(c.lathe);
        Table table(nullptr, List::copyMode);
        Request("Imp", "getUnavailableServices").list(&table).call(*lathes[c.lathe]);
        ASSERT_EQ(table.lastUsedRow(), 1);
        TransientObject cell;
        table.getCell(1, 1, cell);
        EXPECT_STREQ(cell.getString(), "Crane");
        table.getCell(2, 1, cell);
        EXPECT_EQ(cell.getInteger(), 1);
        table.getCell(3, 1, cell);
        EXPECT_EQ(cell.getInteger(), c.missing);
    }
}

// Each station's tables of its importers, at 7 s: P1 holds the crane, P2 waits for it.
class StationImporterTablesTest : public BrokerMediationTest {
protected:
    // The tests may change the model's language, which is static, so it is put back here whether
    // or not the test got to its end.
    void TearDown() override {
        Palete::setModelLanguage(languageBefore);
        BrokerMediationTest::TearDown();
    }
    // The table goes with the test.
    static std::unique_ptr<Table, void (*)(Table*)> owned(Table* table) {
        // These tables are given up with releaseFrom and not with delete, so the pointer carries
        // its own deleter.
        return {table, [](Table* gone) { gone->releaseFrom(nullptr); }};
    }
    // What a cell holds: its kind, the object, the list of a list variable, a number or text.
    struct Cell {
        std::uint8_t kind;
        NwObj* object;
        const List* list;
        const char* listName;
        std::int64_t integer;
        std::string text;
    };
    static Cell cellOf(const List& table, std::int32_t column, std::int32_t row) {
        // The cell's value lives in this local, so the text is copied into a string before it
        // goes. The list and name pointers are taken from the variable the table holds and are to
        // be used only while the table exists. Kinds that do not fit a field leave it null, 0 or
        // empty.
        TransientObject cell;
        table.getCell(column, row, cell);
        const bool isVariable = cell.getKind() == TransientObject::kindListVar;
        return {cell.getKind(),
                cell.getObjectIfObject(),
                isVariable ? cell.getList() : nullptr,
                isVariable ? static_cast<const ListVar*>(cell.getPointer())->name() : nullptr,
                cell.getKind() == TransientObject::kindInteger ? cell.getInteger() : 0,
                cell.getKind() == TransientObject::kindString ? cell.getString() : ""};
    }
    // Nothing in the columns of the other importers.
    static void expectOnlyProcessingColumn(const List& table) {
        // The processing importer has column 3; the others stay empty here. At least row 1 is
        // looked at even in an empty table, so that the loop does not pass without checking
        // anything.
        for (std::int32_t column : {1, 2, 4})
            for (std::int32_t row = 1; row <= std::max(table.lastUsedRow(), 1); ++row) {
                const Cell cell = cellOf(table, column, row);
                EXPECT_EQ(cell.object, nullptr) << column << "," << row;
                EXPECT_EQ(cell.list, nullptr) << column << "," << row;
            }
    }

    // Taken when the test object is made, before any test body can switch the language.
    const int languageBefore = Palete::modelLanguageCode();
};

TEST_F(StationImporterTablesTest, TheExportersTableListsTheCraneInTheProcessingColumn) {
    run(7);
    // P1 has a granted request and therefore a row with the crane. P2 has a request too, but one
    // without exporters, and its table is made all the same, with no row.
    auto served = owned(StationImporterTables::newExportersTable(*lathes[0]));
    ASSERT_NE(served, nullptr);
    EXPECT_EQ(std::string(served->name()), *lathes[0]->getPath() + ".exporters");
    EXPECT_EQ(served->editMode(), 0) << "read-only";
    EXPECT_EQ(served->columnCount(), 4) << "one column per importer kind";
    ASSERT_EQ(served->lastUsedRow(), 1);
    EXPECT_EQ(cellOf(*served, 3, 1).object, crane);
    expectOnlyProcessingColumn(*served);

    auto waiting = owned(StationImporterTables::newExportersTable(*lathes[1]));
    EXPECT_EQ(waiting->lastUsedRow(), 0) << "its request holds no exporter";
}

TEST_F(StationImporterTablesTest,
       TheImportedServicesTableHoldsTheCranesGrantForTheCompleteRequest) {
    run(7);
    auto served = owned(StationImporterTables::newImportedServicesTable(*lathes[0]));
    ASSERT_NE(served, nullptr);
    EXPECT_EQ(std::string(served->name()), *lathes[0]->getPath() + " - Imported Services");
    ASSERT_EQ(served->lastUsedRow(), 1);
    // The cell in the processing column is itself a list, named after the service, with the
    // exporter and its units in one row.
    const List* grants = cellOf(*served, 3, 1).list;
    ASSERT_NE(grants, nullptr);
    EXPECT_STREQ(grants->name(), "Crane");
    ASSERT_EQ(grants->lastUsedRow(), 1);
    EXPECT_EQ(cellOf(*grants, 1, 1).object, crane);
    EXPECT_EQ(cellOf(*grants, 2, 1).integer, 1);
    expectOnlyProcessingColumn(*served);

    // A request that waits is left out of the imported services, so the table exists but is empty.
    auto waiting = owned(StationImporterTables::newImportedServicesTable(*lathes[1]));
    EXPECT_EQ(waiting->lastUsedRow(), 0) << "a waiting request imports nothing";
}

TEST_F(StationImporterTablesTest, TheUnavailableServicesTableCountsWhatTheWaitingRequestLacks) {
    run(7);
    auto waiting = owned(StationImporterTables::newUnavailableServicesTable(*lathes[1]));
    ASSERT_NE(waiting, nullptr);
    EXPECT_EQ(std::string(waiting->name()), *lathes[1]->getPath() + " - Unavailable Services");
    ASSERT_EQ(waiting->lastUsedRow(), 1);
    // Two names are involved: the list variable in the cell is labelled with the number of lacking
    // services, here one, while the list behind it bears the path of the importer.
    const Cell cell = cellOf(*waiting, 3, 1);
    ASSERT_NE(cell.list, nullptr);
    EXPECT_STREQ(cell.listName, "1 Unavailable Services");
    const List* lacking = cell.list;
    EXPECT_EQ(std::string(lacking->name()), importer(1).importerPath());
    ASSERT_EQ(lacking->lastUsedRow(), 1);
    EXPECT_EQ(cellOf(*lacking, 1, 1).text, "Crane");
    // Column 3 of the inner list is what is still lacking, one unit. P1's request is complete, so
    // its table below has no row.
    EXPECT_EQ(cellOf(*lacking, 3, 1).integer, 1);
    expectOnlyProcessingColumn(*waiting);

    auto served = owned(StationImporterTables::newUnavailableServicesTable(*lathes[0]));
    EXPECT_EQ(served->lastUsedRow(), 0) << "a complete request lacks nothing";
}

TEST_F(StationImporterTablesTest, TheTablesAreNamedInTheModelLanguage) {
    Palete::setModelLanguage(Palete::germanLanguageCode);
    const std::string path = *lathes[0]->getPath();
    // The name is copied into a string within the same expression, because the table is released
    // when the expression ends. The German suffixes belong to the same three tables.
    EXPECT_EQ(std::string(owned(StationImporterTables::newExportersTable(*lathes[0]))->name()),
              path + ".Exporter");
    EXPECT_EQ(
        std::string(owned(StationImporterTables::newImportedServicesTable(*lathes[0]))->name()),
        path + " - Importierte Dienste");
    EXPECT_EQ(
        std::string(owned(StationImporterTables::newUnavailableServicesTable(*lathes[0]))->name()),
        path + " - Nicht Verfügbare Dienste");
}

TEST_F(StationImporterTablesTest, ANodeWithoutImportersHasNoTables) {
    // The broker node has no importers at all, which is different from importers without requests:
    // no table is made, and show answers false. An event number that is none of the class's own is
    // turned down in the same way even for a lathe.
    ASSERT_EQ(brokerNode->importers(), nullptr);
    EXPECT_EQ(StationImporterTables::newExportersTable(*brokerNode), nullptr);
    EXPECT_FALSE(StationImporterTables::show(*brokerNode, StationImporterTables::exportersEvent));
    EXPECT_FALSE(StationImporterTables::show(*lathes[0], 114)) << "not one of its events";
}

TEST_F(BrokerMediationTest, AForgottenRequestNoLongerWaitsButAGrantedOneStays) {
    run(7);
    // First the waiting P2, then P1, which holds the crane. Both calls succeed, but only the
    // waiting request is withdrawn; a grant is not taken away by this member.
    for (int lathe : {1, 0}) {
        Request request("forgetOpenRequest");
        request.object(lathes[lathe]).integer(2);
        EXPECT_EQ(request.call(*brokerNode).getErrorNumber(), 0u);
    }
    EXPECT_EQ(importer(1).request(), nullptr);
    ASSERT_EQ(broker().openRequests().size(), 1u);
    EXPECT_EQ(&broker().openRequests()[0]->importer(), &importer(2));
    ASSERT_EQ(broker().satisfiedRequests().size(), 1u) << "the first lathe keeps its crane";
    EXPECT_EQ(&broker().satisfiedRequests()[0]->importer(), &importer(0));
    runOn(300);
    // With P2 out of the list P3 gets the crane at 10 s. P2's part stays in its lathe, so its
    // drain sees nothing, not even in the second round.
    EXPECT_EQ(deleted(2), (std::vector<double>{20, 120}));
    EXPECT_TRUE(deleted(1).empty()) << "the second lathe no longer asks";
    // The member's German name, with the broker node as argument: it has no importer, which is
    // answered by a message.
    EXPECT_EQ(Request("zieheOffeneAnfrageZurueck")
                  .object(brokerNode)
                  .integer(2)
                  .call(*brokerNode)
                  .getErrorNumber(),
              NwBroker::notAnImporterMessage);
}

// The rows of an exporter table: the exporter's name, the service and the amount.
std::vector<std::tuple<std::string, std::string, std::int32_t>> exporterRows(const List& table) {
    // Reads the three columns of every used row. A missing object or text becomes an empty string,
    // so that the comparison shows the difference.
    std::vector<std::tuple<std::string, std::string, std::int32_t>> rows;
    for (std::int32_t row = 1; row <= table.lastUsedRow(); ++row) {
        TransientObject exporter;
        TransientObject service;
        TransientObject amount;
        table.getCell(1, row, exporter);
        table.getCell(2, row, service);
        table.getCell(3, row, amount);
        NwObj* object = exporter.getObjectIfObject();
        const char* name = service.getString();
        rows.emplace_back(object ? object->getName() : "", name ? name : "", amount.getInteger());
    }
    return rows;
}
using ExporterRows = std::vector<std::tuple<std::string, std::string, std::int32_t>>;

// A test import of the lathe's processing importer at the broker node into the table.
bool testImport(NwBroker& broker, const char* member, NwObj* lathe, List& table,
                std::optional<bool> onlyAvailable = {}) {
    Request request(member);
    request.object(lathe).integer(2).list(&table);
    // Without a value the argument is left out of the call altogether, which lets the member use
    // what it does by default; that is not the same as passing false.
    if (onlyAvailable)
        request.boolean(*onlyAvailable);
    const TransientObject& answer = request.call(broker);
    EXPECT_EQ(answer.getErrorNumber(), 0u) << member;
    return answer.getBoolean();
}

TEST_F(BrokerMediationTest, ATestImportTellsWhatWouldServeTheLatheAndGrantsNothing) {
    run(7);
    Table table(nullptr, List::copyMode);
    // At 7 s no unit is free for P2, and P1 needs nothing more. Both tests answer false and leave
    // the table empty. At 50 s the crane is idle and would serve P2: the table names the exporter,
    // the service and one unit.
    EXPECT_FALSE(testImport(*brokerNode, "testImportFor", lathes[1], table)) << "the crane is busy";
    EXPECT_TRUE(exporterRows(table).empty());
    EXPECT_FALSE(testImport(*brokerNode, "testImportFuer", lathes[0], table))
        << "the first lathe holds the crane already";
    EXPECT_TRUE(exporterRows(table).empty());
    runOn(50);
    EXPECT_TRUE(testImport(*brokerNode, "testImportFor", lathes[1], table));
    EXPECT_EQ(exporterRows(table), (ExporterRows{{"Crane", "Crane", 1}}));
    // The test must have no effect. The crane has no grant afterwards, and P2 has no request that
    // could come up for mediation later.
    EXPECT_FALSE(crane->exporter()->record()->hasGrants()) << "nothing is granted";
    EXPECT_EQ(importer(1).request(), nullptr);
    Request notAStation("testImportFor");
    notAStation.object(brokerNode).integer(2).list(&table);
    EXPECT_EQ(notAStation.call(*brokerNode).getErrorNumber(), NwBroker::notAnImporterMessage);
}

// A table of engagements: exporter, service and amount per row.
void addEngagement(Table& table, NwObj* exporter, const char* service, std::int32_t amount) {
    static constexpr TableColumnSpec::Row columns[] = {
        {1, ListDataType::ldtObject, 40, "Exporter", "Exporters"},
        {2, ListDataType::ldtString, -1, "Dienste", "Services"},
        {3, ListDataType::ldtInteger, -1, "Kapazität", "Capacity"},
    };
    // Gives the table its three columns if it does not have them yet, so that rows can be added by
    // repeated calls.
    TableColumnSpec(&table, columns).applyIfNeeded(0);
    // Appended below the last used row; in an empty table this is row 1.
    const std::int32_t row = table.lastUsedRow() + 1;
    TransientObject object;
    object.setObjectPath(exporter);
    table.setCell(1, row, object, false);
    TransientObject name;
    name.setString(service);
    table.setCell(2, row, name, false);
    TransientObject units;
    units.setInteger(amount);
    table.setCell(3, row, units, false);
}

const TransientObject& engage(Request& request, NwBroker& broker, NwObj* lathe, Table& table) {
    // The request belongs to the caller and must still exist while the answer, handed on by
    // reference, is read.
    request.object(lathe).integer(2).list(&table);
    return request.call(broker);
}

TEST_F(BrokerMediationTest, AnEngagementGrantsExactlyTheNamedUnitsWhenTheyCoverTheNeed) {
    Table hooks(nullptr, List::copyMode);
    // The crane exists, but "Hook" is not what the lathe asks for, so the units do not cover its
    // need. The call answers false and takes back the request it made for the attempt.
    addEngagement(hooks, crane, "Hook", 1);
    Request wrongService("engage");
    EXPECT_FALSE(engage(wrongService, *brokerNode, lathes[0], hooks).getBoolean());
    EXPECT_EQ(importer(0).request(), nullptr) << "the request made for it goes again";
    Table cranes(nullptr, List::copyMode);
    addEngagement(cranes, crane, "Crane", 1);
    Request first("engage");
    // The right service with one unit covers the need exactly. The grant is made at once, without
    // any run of the clock, and the broker lists P1 as satisfied.
    EXPECT_TRUE(engage(first, *brokerNode, lathes[0], cranes).getBoolean());
    ASSERT_EQ(broker().satisfiedRequests().size(), 1u);
    EXPECT_EQ(&broker().satisfiedRequests()[0]->importer(), &importer(0));
    EXPECT_EQ(crane->exporter()->record()->mediatedCapacity(), 1);
    Request again("belegeMit");
    EXPECT_FALSE(engage(again, *brokerNode, lathes[0], cranes).getBoolean())
        << "it holds the crane already";
    Request busy("engage");
    // The crane's one unit is with P1. The refusal leaves P2 without request, so it does not wait
    // for the crane either.
    EXPECT_FALSE(engage(busy, *brokerNode, lathes[1], cranes).getBoolean()) << "no unit is free";
    EXPECT_EQ(importer(1).request(), nullptr);
    Table nothing(nullptr, List::copyMode);
    Request empty("engage");
    // An empty table names nothing to be granted: the call answers true and makes no request.
    EXPECT_TRUE(engage(empty, *brokerNode, lathes[1], nothing).getBoolean());
    EXPECT_EQ(importer(1).request(), nullptr);
    // A broker can engage for its own importers. P2 is registered at "Broker", so another node
    // answers with a message, and the crane's granted capacity is still the 1 from before.
    auto* elsewhere = add<NwBroker>("Elsewhere");
    Request foreign("engage");
    EXPECT_EQ(engage(foreign, *elsewhere, lathes[1], cranes).getErrorNumber(),
              NwBroker::notSupportedMessage);
    EXPECT_EQ(crane->exporter()->record()->mediatedCapacity(), 1);
}

// The lathes' broker "Local" leads to "Remote", where the crane is registered.
struct TestImportCase {
    const char* name;
    const char* member;
    // Whether the crane is in service when the test import is made.
    bool craneAvailable;
    std::optional<bool> onlyAvailable;
    // The answer of the test import: whether the exporters found would serve the lathe now.
    bool covered;
    ExporterRows rows;
};

class TestImportGraphTest : public BrokerMediationTest,
                            public testing::WithParamInterface<TestImportCase> {};

TEST_P(TestImportGraphTest, ALocalTestLooksAtItsOwnBrokerAndAGlobalOneAtThoseItLeadsTo) {
    const TestImportCase& c = GetParam();
    auto* local = add<NwBroker>("Local");
    auto* remote = add<NwBroker>("Remote");
    // The connector leads from "Local" to "Remote". The lathe asks at the first and the crane is
    // registered at the second, so a test that looks at its own broker finds nothing, and a global
    // one has to follow the connector.
    connect(local, remote);
    crane->exporter()->setBrokerPath("Remote");
    importer(0).setBrokerPath("Local", true);
    crane->exporter()->setAvailableForMediation(c.craneAvailable);
    Table table(nullptr, List::copyMode);
    EXPECT_EQ(testImport(*local, c.member, lathes[0], table, c.onlyAvailable), c.covered);
    EXPECT_EQ(exporterRows(table), c.rows);
    EXPECT_FALSE(crane->exporter()->record()->hasGrants());
    EXPECT_EQ(importer(0).request(), nullptr);
}

// The crane out of service separates the answer from the rows. When exporters that are not
// available may be listed, the crane has its row although the answer is false; when only available
// ones are wanted, the row goes too and the answer stays false. The case with the German member
// shows that the flag does no harm while the crane is in service.
INSTANTIATE_TEST_SUITE_P(
    Cases, TestImportGraphTest,
    testing::Values(
        TestImportCase{"local", "localTestImportFor", true, {}, false, {}},
        TestImportCase{"global", "globalTestImportFor", true, {}, true, {{"Crane", "Crane", 1}}},
        TestImportCase{
            "globalGerman", "globalerTestImportFür", true, true, true, {{"Crane", "Crane", 1}}},
        TestImportCase{"craneOutOfService",
                       "globalTestImportFor",
                       false,
                       false,
                       false,
                       {{"Crane", "Crane", 1}}},
        TestImportCase{"onlyAvailable", "globalTestImportFor", false, true, false, {}}),
    ParamName<&TestImportCase::name>());

// What a standard export is given: the crane, a station, or a hoist at a broker that the
// lathes' broker does not reach.
struct ExportArgumentCase {
    const char* name;
    // The name of the node in the frame that is handed to the member.
    const char* exporter;
    std::uint32_t error;
};

class StandardExportTest : public BrokerMediationTest,
                           public testing::WithParamInterface<ExportArgumentCase> {};

TEST_P(StandardExportTest, OnlyAnExporterThisBrokerReachesIsOffered) {
    const ExportArgumentCase& c = GetParam();
    add<NwBroker>("Elsewhere");
    // This hoist offers the very service the lathes wait for and is free. If the broker took it, a
    // waiting lathe would be served at once, so its unused capacity shows that it was turned down
    // and not just unsuitable.
    auto* hoist = add<NwExporter>("Hoist");
    hoist->exporter()->setServices({"Crane"});
    hoist->exporter()->setBrokerPath("Elsewhere");
    run(7);
    Request request("doStandardExport");
    request.object(frame->findChild(c.exporter));
    // The broker's own crane is accepted without error, but at 7 s it has no free unit, so
    // offering it serves nobody and both lathes go on waiting.
    EXPECT_EQ(request.call(*brokerNode).getErrorNumber(), c.error);
    EXPECT_EQ(broker().openRequests().size(), 2u) << "no lathe got another crane";
    EXPECT_EQ(hoist->exporter()->record()->mediatedCapacity(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, StandardExportTest,
                         testing::Values(ExportArgumentCase{"ownCrane", "Crane", 0},
                                         ExportArgumentCase{"aStation", "P1",
                                                            NwBroker::invalidArgumentMessage},
                                         ExportArgumentCase{"unreachedBroker", "Hoist",
                                                            NwBroker::invalidArgumentMessage}),
                         ParamName<&ExportArgumentCase::name>());

// The rows of an open-requests table: station, importer type, and whether a unit is named.
std::vector<std::tuple<std::string, std::int32_t, bool>> openRequestRows(const List& table) {
    std::vector<std::tuple<std::string, std::int32_t, bool>> rows;
    for (std::int32_t row = 1; row <= table.lastUsedRow(); ++row) {
        TransientObject station;
        TransientObject type;
        TransientObject unit;
        table.getCell(1, row, station);
        table.getCell(2, row, type);
        table.getCell(3, row, unit);
        NwObj* object = station.getObjectIfObject();
        // The third column is reduced to whether there is a unit at all, because the part at the
        // lathe has no fixed name to compare with.
        rows.emplace_back(object ? object->getName() : "", type.getInteger(),
                          unit.getObjectIfObject() != nullptr);
    }
    return rows;
}

TEST_F(BrokerMediationTest, TheOpenRequestsAnExporterCouldServeAreListed) {
    importer(2).setPriority(1, true);
    auto* hook = add<NwExporter>("Hook");
    hook->exporter()->setServices({"Hook"});
    run(7);
    using Rows = std::vector<std::tuple<std::string, std::int32_t, bool>>;
    // The crane's broker leads to no other one, so the local and the global member have to find
    // the same requests. They come in the broker's order, P3 with its priority first, and each
    // names the part it waits with.
    for (const char* member : {"localOpenRequestsFor", "globalOpenRequestsFor"}) {
        Table table(nullptr, List::copyMode);
        Request request(member);
        request.object(crane).list(&table);
        EXPECT_EQ(request.call(*brokerNode).getErrorNumber(), 0u) << member;
        EXPECT_EQ(openRequestRows(table), (Rows{{"P3", 2, true}, {"P2", 2, true}})) << member;
        Request forHook(member);
        // The table still holds the two rows for the crane; it is emptied although the hook has
        // nothing to list. The hook has no broker here, which is no error.
        forHook.object(hook).list(&table);
        EXPECT_EQ(forHook.call(*brokerNode).getErrorNumber(), 0u) << member;
        EXPECT_TRUE(openRequestRows(table).empty()) << member << ": nobody asks for a hook";
    }
    Table table(nullptr, List::copyMode);
    // A station instead of an exporter is answered by a message of its own.
    Request station("lokaleOffeneAnfrageFür");
    station.object(lathes[0]).list(&table);
    EXPECT_EQ(station.call(*brokerNode).getErrorNumber(), NwBroker::notAnExporterMessage);
    // Anything but a table is refused by the member's argument check ("Incompatible types").
    constexpr std::uint32_t incompatibleArgumentMessage = 8044;
    Request noTable("localOpenRequestsFor");
    noTable.object(crane).object(lathes[0]);
    EXPECT_EQ(noTable.call(*brokerNode).getErrorNumber(), incompatibleArgumentMessage);
}

// What a standard import is given as importer and type.
struct ImportArgumentCase {
    const char* name;
    int lathe; // -1: the broker node, which has no importers
    // A double, because the member is given any number a script may hold and has to turn it into
    // an importer type itself.
    double type;
    std::uint32_t error;
};

class StandardImportTest : public BrokerMediationTest,
                           public testing::WithParamInterface<ImportArgumentCase> {};

TEST_P(StandardImportTest, OnlyAStationsImporterCanBeMediated) {
    const ImportArgumentCase& c = GetParam();
    run(7);
    // The cast gives both branches one type; without it the conditional would join a Place and an
    // NwBroker pointer, which have no common type.
    NwObj* station = c.lathe >= 0 ? static_cast<NwObj*>(lathes[c.lathe]) : brokerNode;
    Request request("doStandardImport");
    request.object(station).number(c.type);
    const TransientObject& result = request.call(*brokerNode);
    EXPECT_EQ(result.getErrorNumber(), c.error);
    // Whether the call succeeds or not, nothing moves in the broker: the crane is with P1, and P2
    // and P3 wait.
    EXPECT_EQ(broker().openRequests().size(), 2u) << "the crane is still busy";
    EXPECT_EQ(broker().satisfiedRequests().size(), 1u);
}

// Type 2 is the processing importer, and 2.7 is cut off to it. 5 and -1 are ordinary numbers that
// name no importer. Values too large for an integer, the infinities included, count as type 0,
// which a lathe has, so they pass without error. A value that is no number has no such reading and
// is out of range.
INSTANTIATE_TEST_SUITE_P(
    Cases, StandardImportTest,
    testing::Values(
        ImportArgumentCase{"processingImporter", 1, 2, 0},
        ImportArgumentCase{"fractionCutOff", 1, 2.7, 0},
        ImportArgumentCase{"typeBeyondTheKinds", 0, 5, NwBroker::notAnImporterMessage},
        ImportArgumentCase{"negativeType", 0, -1, NwBroker::notAnImporterMessage},
        ImportArgumentCase{"hugeTypeCountsAsZero", 0, 1e12, 0},
        ImportArgumentCase{"farBeyondTheRangeCountsAsZero", 0, 1e300, 0},
        ImportArgumentCase{"infinityCountsAsZero", 0, std::numeric_limits<double>::infinity(), 0},
        ImportArgumentCase{"minusInfinityCountsAsZero", 0, -std::numeric_limits<double>::infinity(),
                           0},
        ImportArgumentCase{"typeThatIsNoNumber", 0, std::numeric_limits<double>::quiet_NaN(),
                           CommonMessages::outOfRange},
        ImportArgumentCase{"noImporters", -1, 2, NwBroker::notAnImporterMessage}),
    ParamName<&ImportArgumentCase::name>());

TEST_F(BrokerMediationTest, AnExporterWhosePathNamesNoBrokerLeavesItsBroker) {
    ASSERT_EQ(crane->exporter()->broker(), &broker());
    // A path that names something else than a broker is reported; the empty one is none.
    for (const auto& [path, message] :
         {std::pair<const char*, std::uint32_t>{"Nowhere", ResExporter::notABrokerMessage},
          {"P1", ResExporter::notABrokerMessage},
          {"", 0}}) {
        // Registered anew in each round, so that each path is seen to take the exporter away from
        // a working broker.
        crane->exporter()->setBrokerPath("Broker");
        // The path is stored and the registration given up in all three cases; they differ in the
        // answer. "Nowhere" finds no object and "P1" finds one that is no broker, and both are
        // reported.
        EXPECT_EQ(crane->exporter()->setBrokerPath(path), message) << path;
        EXPECT_EQ(crane->exporter()->broker(), nullptr) << path;
        EXPECT_TRUE(broker().exporters().empty()) << path;
    }
    run(300);
    EXPECT_TRUE(deleted(0).empty()) << "nobody offers the crane";
}

TEST_F(BrokerMediationTest, ABrokerDroppedOntoAGrantingCraneChangesNothing) {
    auto* elsewhere = add<NwBroker>("Elsewhere");
    run(7);
    // True says that the drop was dealt with, not that it changed anything. The crane works for P1
    // at 7 s, so path, registration and grant stay.
    EXPECT_TRUE(crane->takeDrop({elsewhere})) << "the drop is taken";
    EXPECT_EQ(crane->exporter()->brokerPath().getPath().value_or(""), "Broker");
    EXPECT_EQ(crane->exporter()->broker(), &broker());
    EXPECT_TRUE(crane->exporter()->record()->hasGrants());
}

// The crane's pictures, a state it is brought to at 7 and the picture it shows then.
struct CraneIconCase {
    const char* name;
    // The names of the pictures the crane is given; states without a picture of their own are
    // possible.
    std::vector<const char*> pictures;
    bool available;
    // The time up to which the model runs after the change at 7 s; 7 means that the picture is
    // looked at right away.
    double end;
    const char* shown;
};

class CraneIconTest : public BrokerMediationTest,
                      public testing::WithParamInterface<CraneIconCase> {};

TEST_P(CraneIconTest, TheCraneShowsThePictureOfItsState) {
    const CraneIconCase& c = GetParam();
    ASSERT_TRUE(crane->setStatusWithIcons(true, true));
    for (const char* picture : c.pictures) {
        IconTable::Icon icon;
        icon.name.assign(picture);
        crane->addIcon(icon);
    }
    // At 7 s the crane is at work for P1, so a changed picture comes from the state set next.
    // Taken out of service it shows "pause"; without such a picture it falls back to
    // "operational". By 50 s it is idle and "operational" again.
    run(7);
    crane->exporter()->setAvailableForMediation(c.available, false);
    if (c.end > 7)
        runOn(c.end);
    EXPECT_STREQ(crane->icons().currentIcon().name.getText(), c.shown);
}

const std::vector<const char*> cranePictures = {"operational", "working", "pause", "failed"};

INSTANTIATE_TEST_SUITE_P(
    Cases, CraneIconTest,
    testing::Values(
        CraneIconCase{"working", cranePictures, true, 7, "working"},
        CraneIconCase{"outOfService", cranePictures, false, 7, "pause"},
        CraneIconCase{
            "outOfServiceWithoutItsPicture", {"operational", "working"}, false, 7, "operational"},
        CraneIconCase{"idleAfterTheLastLathe", cranePictures, true, 50, "operational"}),
    ParamName<&CraneIconCase::name>());

TEST_F(BrokerMediationTest, ACapacityThatCoversLessThanIsGrantedIsRefused) {
    run(5);
    ASSERT_EQ(crane->exporter()->record()->mediatedCapacity(), 1);
    // One unit is at work for P1, so 0 would leave the grant without capacity. A negative number
    // is refused as such, with another message. After both, the capacity is the old 1.
    EXPECT_EQ(crane->exporter()->setCapacity(0), ResExporter::capacityBelowMediatedMessage);
    EXPECT_EQ(crane->exporter()->setCapacity(-1), CommonMessages::negativeValue);
    EXPECT_EQ(crane->exporter()->capacity(), 1);
    // Taking every service away would also take "Crane", which is granted; the list stays whole.
    EXPECT_EQ(crane->exporter()->setServices({}), ResExporter::serviceInUseMessage);
    EXPECT_EQ(crane->exporter()->services(), std::vector<ExporterService>{"Crane"});
}

TEST_F(BrokerMediationTest, ASecondCraneServesTheLathesAtOnce) {
    // The second unit serves P2 at its arrival, from 5 to 15 s. P3 comes at 6 s when both are out
    // and takes the one P1 returns at 10 s. In the second round the same happens 100 s later.
    ASSERT_EQ(crane->exporter()->setCapacity(2), 0u);
    run(300);
    EXPECT_EQ(deleted(0), (std::vector<double>{10, 110}));
    EXPECT_EQ(deleted(1), (std::vector<double>{15, 115}));
    EXPECT_EQ(deleted(2), (std::vector<double>{20, 120})) << "the third waits for the first";
}

// Kept out of the automatic mediation, the crane waits for an importer from 0 to 10 and from
// 20 to 30, paused between.
TEST_F(BrokerMediationTest, APauseStopsTheCranesWaitForAnImporterAlsoOutOfTheAutomaticMediation) {
    crane->exporter()->setStatistics(true);
    // Out of the automatic mediation the crane gets no request although P1 has asked since 0 s, so
    // it waits for an importer all the time it is not paused.
    crane->exporter()->setAutomaticMediation(false);
    run(10);
    ASSERT_EQ(Request("startPause").call(*crane).getErrorNumber(), 0u);
    runOn(20);
    ASSERT_EQ(Request("endPause").call(*crane).getErrorNumber(), 0u);
    runOn(30);
    // The pause from 10 to 20 s counts as 10 s. It is cut out of the waiting time, which is 10 s
    // before it and 10 s after it.
    EXPECT_DOUBLE_EQ(Request("StatExporterPausedTime").call(*crane).numericValue(), 10);
    EXPECT_DOUBLE_EQ(Request("StatServicesWaitingImpTime").call(*crane).numericValue(), 20);
}

// Kept out of the automatic mediation until 7, the crane then serves the lathes that waited for
// it, in the order they came, although no exporter became free.
TEST_F(BrokerMediationTest, ACraneLetBackIntoTheAutomaticMediationServesTheWaitingLathesAtOnce) {
    crane->exporter()->setAutomaticMediation(false);
    run(7);
    ASSERT_EQ(broker().openRequests().size(), 3u);
    // No request arrives and no exporter is released at 7 s, so the change of this switch has to
    // set off the matching itself.
    Request("AutomaticMediation").boolean(true).assign(*crane);
    runOn(300);
    // P1 starts 7 s late and works until 17 s, P2 until 27 s and P3 until 37 s. By 100 s the delay
    // is worked off, and the second round has the ordinary times.
    EXPECT_EQ(deleted(0), (std::vector<double>{17, 110}));
    EXPECT_EQ(deleted(1), (std::vector<double>{27, 120}));
    EXPECT_EQ(deleted(2), (std::vector<double>{37, 130}));
    EXPECT_TRUE(broker().openRequests().empty());
}

TEST_F(BrokerMediationTest, AWaitingLatheGivenOtherServicesIsMatchedAgainAtOnce) {
    auto* hoist = add<NwExporter>("Hoist");
    ASSERT_EQ(hoist->exporter()->setServices({"Hoist"}), 0u);
    hoist->exporter()->setBrokerPath("Broker");
    run(7);
    ASSERT_EQ(broker().openRequests().size(), 2u);
    ServiceAlternative hoisting;
    hoisting.addService("Hoist", 1);
    // P2 waits for the crane; its new sets ask for the hoist, which is free. The setter has to
    // match the open request again, for no event would do it: P2 is granted the hoist and leaves
    // the list, and P3 remains.
    ASSERT_EQ(importer(1).setServiceSets({hoisting}, true), 0u);
    EXPECT_TRUE(hoist->exporter()->record()->hasGrants());
    ASSERT_EQ(broker().openRequests().size(), 1u);
    EXPECT_EQ(&broker().openRequests()[0]->importer(), &importer(2));
    // The waiting records follow the new sets, so the request has one for "Hoist" although it was
    // made for "Crane".
    const std::vector<ServiceWithWaitingTime>& waits = importer(1).request()->waitTimes();
    EXPECT_TRUE(std::any_of(waits.begin(), waits.end(), [](const ServiceWithWaitingTime& wait) {
        return std::string(wait.text()) == "Hoist";
    })) << "it keeps how long it waits for the new service";
}

TEST_F(BrokerMediationTest, AnExporterWhosePriorityChangesIsOfferedInItsNewPlace) {
    auto* hoist = add<NwExporter>("Hoist");
    ASSERT_EQ(hoist->exporter()->setServices({"Crane"}), 0u);
    hoist->exporter()->setBrokerPath("Broker");
    // The crane keeps priority 0. At 1 the hoist is offered before it, at -1 after it, although
    // the crane was registered first in both rounds.
    for (const std::int32_t hoistPriority : {1, -1}) {
        SCOPED_TRACE(hoistPriority);
        Request("Priority").integer(hoistPriority).assign(*hoist);
        // The second round is a run of its own from 0 s, so it gets part classes of its own as
        // well.
        renewParts();
        run(5);
        const NwExporter* granting = hoistPriority > 0 ? hoist : crane;
        const NwExporter* idle = hoistPriority > 0 ? crane : hoist;
        EXPECT_TRUE(granting->exporter()->record()->hasGrants());
        EXPECT_FALSE(idle->exporter()->record()->hasGrants());
    }
}

TEST_F(BrokerMediationTest, ACapacityRaisedWhileLathesWaitServesThemAtOnce) {
    run(7);
    ASSERT_EQ(broker().openRequests().size(), 2u);
    // Two more units at 7 s for the two lathes that wait. Raising the capacity offers the new
    // units straight away, so all three requests are satisfied before the clock moves.
    ASSERT_EQ(crane->exporter()->setCapacity(3), 0u);
    EXPECT_TRUE(broker().openRequests().empty());
    EXPECT_EQ(broker().satisfiedRequests().size(), 3u);
    runOn(300);
    // P2 and P3 both work from 7 to 17 s. In the second round nobody has to wait any more, and
    // they finish 10 s after their parts came, at 115 and 116 s.
    EXPECT_EQ(deleted(1), (std::vector<double>{17, 115}));
    EXPECT_EQ(deleted(2), (std::vector<double>{17, 116}));
}

TEST_F(BrokerMediationTest, ACraneOutOfServiceStopsItsLatheUntilItIsBack) {
    run(5.5);
    // Taking the crane out of service also takes back its grant. P1 has worked 5.5 s and becomes
    // an open request again; as it joins the list now, it stands behind P2, which has waited since
    // 5 s.
    crane->exporter()->setAvailableForMediation(false);
    EXPECT_TRUE(broker().satisfiedRequests().empty());
    ASSERT_EQ(broker().openRequests().size(), 2u);
    EXPECT_EQ(&broker().openRequests()[1]->importer(), &importer(0)) << "behind the second";
    EXPECT_TRUE(broker().exportersForService("Crane").empty());
    runOn(20);
    EXPECT_TRUE(deleted(0).empty()) << "the first lathe stood still";
    EXPECT_EQ(broker().openRequests().size(), 3u);
    crane->exporter()->setAvailableForMediation(true);
    runOn(300);
    // From 20 s the queue is P2, P1, P3: P2 until 30 s, P1 with its remaining 4.5 s until 34.5 s
    // and P3 until 44.5 s.
    EXPECT_EQ(deleted(1), (std::vector<double>{30, 120}));
    EXPECT_EQ(deleted(0), (std::vector<double>{34.5, 110})) << "with the 4.5 s it had left";
    EXPECT_EQ(deleted(2), (std::vector<double>{44.5, 130}));
}

// The first lathe needs two cranes and keeps what it holds when one goes; the second crane is
// out of service from 2 s to 8 s: the lathe keeps the first, waits for the second ahead of the
// others and then goes on with the 8 s it had left. Both cranes then serve the other two lathes at
// once, and again once the first lathe's second part, at 100 s, is done.
TEST_F(BrokerMediationTest, ALatheThatLostOneOfItsTwoCranesWaitsForItAndGoesOn) {
    auto* second = add<NwExporter>("Crane2");
    second->exporter()->setServices({"Crane"});
    second->exporter()->setBrokerPath("Broker");
    ServiceAlternative both;
    both.addService("Crane", 2);
    // The set needs two units at once, so both cranes together serve P1 and its request is
    // complete only with both.
    importer(0).setServiceSets({both}, true);
    importer(0).setReleaseAll(false, true);
    run(2);
    ASSERT_TRUE(importer(0).requestComplete());
    // At 2 s one of the two goes. The importer still holds the first crane but its request is no
    // longer complete, which are two separate questions: holdsExporters is true as long as
    // anything is granted.
    second->exporter()->setAvailableForMediation(false);
    EXPECT_TRUE(importer(0).holdsExporters());
    EXPECT_FALSE(importer(0).requestComplete()) << "a crane is missing";
    EXPECT_EQ(runText("print " + lathes[0]->getPath().value() + ".Imp.import"),
              std::vector<std::string>{"true"})
        << "it asks again for the missing crane";
    runOn(8);
    EXPECT_EQ(broker().openRequests().size(), 3u);
    second->exporter()->setAvailableForMediation(true);
    EXPECT_TRUE(importer(0).requestComplete());
    runOn(300);
    // 2 s done before, 8 s from 8 to 16 s after. Then the two cranes are free together, and P2 and
    // P3 work side by side until 26 s. In the second round P1 needs both until 110 s and the
    // others follow until 120 s.
    EXPECT_EQ(deleted(0), (std::vector<double>{16, 110}));
    EXPECT_EQ(deleted(1), (std::vector<double>{26, 120}));
    EXPECT_EQ(deleted(2), (std::vector<double>{26, 120}));
}

// A failure of the crane from 5.5 s to 20 s: the lathe that holds it keeps it unless the
// crane's failures take back its grants.
struct CraneFailureCase {
    const char* name;
    // Whether a failure of the crane takes back what it has granted.
    bool failServices;
    std::array<std::vector<double>, 3> deletions;
    // The failed capacity's time in the statistics, which count it only where failures fail
    // the services.
    double failedServicesTime;
};

class CraneFailureTest : public BrokerMediationTest,
                         public testing::WithParamInterface<CraneFailureCase> {};

TEST_P(CraneFailureTest, AFailedCraneIsOfferedToNobodyUntilItIsRepaired) {
    const CraneFailureCase& c = GetParam();
    // Set before the run, because it decides at the moment of the failure what happens to the
    // grant P1 holds.
    crane->exporter()->setFailServices(c.failServices);
    crane->exporter()->setStatistics(true);
    run(5.5);
    ASSERT_EQ(Request("startFailure").call(*crane).getErrorNumber(), 0u);
    EXPECT_FALSE(crane->exporter()->isAvailableForMediation());
    EXPECT_EQ(broker().satisfiedRequests().empty(), c.failServices);
    runOn(20);
    // With the grant kept, P1 finished at 10 s and only P2 and P3 wait at 20 s. With the grant
    // taken back, P1 is among the waiting ones.
    EXPECT_EQ(broker().openRequests().size(), c.failServices ? 3u : 2u) << "nobody got it";
    ASSERT_EQ(Request("endFailure").call(*crane).getErrorNumber(), 0u);
    EXPECT_TRUE(crane->exporter()->isAvailableForMediation());
    runOn(300);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(deleted(i), c.deletions[i]) << "D" << i + 1;
    EXPECT_EQ(Request("StatExporterFailedCount").call(*crane).getInteger(), 1);
    // The exporter's own failure lasted from 5.5 to 20 s, 14.5 s, in both cases. The services'
    // failed time is counted separately.
    EXPECT_DOUBLE_EQ(Request("StatExporterFailedTime").call(*crane).numericValue(), 14.5);
    EXPECT_DOUBLE_EQ(Request("StatServicesFailedTime").call(*crane).numericValue(),
                     c.failedServicesTime);
    EXPECT_EQ(Request("StatServicesFailedCount").call(*crane).getInteger(), c.failServices ? 1 : 0);
}

// Kept: P1 is done at 10 s in spite of the failure, then P2 works from 20 to 30 s and P3 to 40 s.
// Taken back: P2 is first in the list and works until 30 s, P1 makes up its 4.5 s until 34.5 s and
// P3 ends at 44.5 s.
INSTANTIATE_TEST_SUITE_P(
    Cases, CraneFailureTest,
    testing::Values(CraneFailureCase{"grantsKept",
                                     false,
                                     {std::vector<double>{10, 110}, {30, 120}, {40, 130}},
                                     0},
                    CraneFailureCase{"grantsTakenBack",
                                     true,
                                     {std::vector<double>{34.5, 110}, {30, 120}, {44.5, 130}},
                                     14.5}),
    ParamName<&CraneFailureCase::name>());

TEST_F(BrokerMediationTest, APausedCraneGivesItsLatheUpAndServesAgainAfterThePause) {
    run(5.5);
    // A pause takes the grant back without failServices being set, unlike a failure. From here the
    // times are the same as for a crane taken out of service by hand.
    ASSERT_EQ(Request("startPause").call(*crane).getErrorNumber(), 0u);
    EXPECT_TRUE(crane->exporter()->shiftLink().inPause());
    EXPECT_FALSE(crane->exporter()->isAvailableForMediation());
    EXPECT_TRUE(broker().satisfiedRequests().empty()) << "whatever its failures would do";
    runOn(20);
    EXPECT_TRUE(deleted(0).empty()) << "the first lathe stood still";
    ASSERT_EQ(Request("endPause").call(*crane).getErrorNumber(), 0u);
    EXPECT_TRUE(crane->exporter()->isAvailableForMediation());
    runOn(300);
    EXPECT_EQ(deleted(1), (std::vector<double>{30, 120}));
    EXPECT_EQ(deleted(0), (std::vector<double>{34.5, 110})) << "with the 4.5 s it had left";
    EXPECT_EQ(deleted(2), (std::vector<double>{44.5, 130}));
}

// The crane's wear counts its available time: held by a pause from 50 to 80, with 50 s left,
// and by a jam from 60 to 100 that lasts past the pause, it goes on only when the jam ends.
TEST_F(BrokerMediationTest, AFailureByAvailableTimeWaitsForTheFailureThatOutlastsAPause) {
    addWearAndJam(crane->exporter()->failures());
    run(50);
    ASSERT_EQ(Request("startPause").call(*crane).getErrorNumber(), 0u);
    // The jam starts at 60 s, inside the pause, and lasts until 100 s. The end of the pause at 80
    // s must not start the wear again while the crane is jammed.
    runOn(80);
    ASSERT_EQ(Request("endPause").call(*crane).getErrorNumber(), 0u);
    EXPECT_TRUE(Request("Failed").call(*crane).getBoolean()) << "jammed";
    runOn(120);
    // 50 s of available time were left at 50 s and start to count at 100 s, hence 150. Had the end
    // of the pause set it going, the answer would be 130.
    EXPECT_DOUBLE_EQ(Request("getDisruptionBeginTime").call(*crane).getNumber(), 150);
}

// The first lathe works with the crane or, failing that, with the hoist, and holds the crane
// when the crane pauses from 5.5 s to 20 s. Giving everything back when a service goes, its
// request ends and it asks anew, so that the hoist takes the 4.5 s it has left at once; giving
// back only what went, it waits for the crane of the set it was granted, behind the second
// lathe.
struct WithdrawnSetCase {
    const char* name;
    // Whether the importer gives back all it holds when one of its services is withdrawn.
    bool releaseAll;
    std::vector<double> firstDeletions;
};

class WithdrawnSetTest : public BrokerMediationTest,
                         public testing::WithParamInterface<WithdrawnSetCase> {};

TEST_P(WithdrawnSetTest, TheLatheChoosesAnewOnlyWhenItGaveEverythingBack) {
    const WithdrawnSetCase& c = GetParam();
    auto* hoist = add<NwExporter>("Hoist");
    hoist->exporter()->setServices({"Hoist"});
    hoist->exporter()->setBrokerPath("Broker");
    ServiceAlternative byCrane;
    byCrane.addService("Crane", 1);
    ServiceAlternative byHoist;
    byHoist.addService("Hoist", 1);
    ASSERT_EQ(importer(0).setServiceSets({byCrane, byHoist}, true), 0u);
    importer(0).setReleaseAll(c.releaseAll, true);
    run(5.5);
    ASSERT_TRUE(importer(0).requestComplete());
    ASSERT_EQ(Request("startPause").call(*crane).getErrorNumber(), 0u);
    ASSERT_NE(importer(0).request(), nullptr);
    // At the pause the crane is withdrawn. Giving everything back, P1 has a new request that the
    // free hoist completed at once; otherwise its old request still stands for the set with the
    // crane and lacks it.
    EXPECT_EQ(importer(0).requestComplete(), c.releaseAll);
    runOn(20);
    ASSERT_EQ(Request("endPause").call(*crane).getErrorNumber(), 0u);
    runOn(300);
    EXPECT_EQ(deleted(0), c.firstDeletions);
    // The same in both cases. P2 is first in line for the crane at 20 s, and in the second round
    // P1 takes the crane, its first choice, until 110 s, so P2 works until 120 s.
    EXPECT_EQ(deleted(1), (std::vector<double>{30, 120}));
}

// With the hoist P1 goes on at 5.5 s without a break and ends at 10 s. Waiting for the crane it
// comes after P2, from 30 to 34.5 s.
INSTANTIATE_TEST_SUITE_P(Cases, WithdrawnSetTest,
                         testing::Values(WithdrawnSetCase{"EverythingGoesBack", true, {10, 110}},
                                         WithdrawnSetCase{
                                             "OnlyWhatWentGoesBack", false, {34.5, 110}}),
                         ParamName<&WithdrawnSetCase::name>());

// The crane's failures, pauses and unplanned time, begun and ended by their members at the given
// times, and the periods its statistics count of them: a failure counts only while no pause
// covers it, a pause only while no unplanned time does.
struct CraneStateStep {
    // The time to which the model is run before the member is called.
    double time;
    const char* member;
    // -1 calls the member, 0 and 1 assign false and true.
    int assigned = -1;
};

struct CraneStateCase {
    const char* name;
    std::vector<CraneStateStep> steps;
    // What the statistics hold after the last step. The unplanned time has defaults, as only one
    // case uses it.
    std::int32_t failures;
    double failedTime;
    std::int32_t pauses;
    double pausedTime;
    std::int32_t unplannedPeriods = 0;
    double unplannedTime = 0;
};

class CraneStateTest : public BrokerMediationTest,
                       public testing::WithParamInterface<CraneStateCase> {};

TEST_P(CraneStateTest, TheCranesStatisticsCountItsFailuresAndPauses) {
    const CraneStateCase& c = GetParam();
    Request("ExpStatOn").boolean(true).assign(*crane);
    bool first = true;
    for (const CraneStateStep& step : c.steps) {
        // The first step starts a run from 0 s; the others must go on from where the last one
        // stopped, since a new run would reset the states set so far.
        if (first)
            run(step.time);
        else
            runOn(step.time);
        first = false;
        Request change(step.member);
        if (step.assigned >= 0)
            change.boolean(step.assigned == 1);
        const TransientObject& result =
            step.assigned >= 0 ? change.assign(*crane) : change.call(*crane);
        ASSERT_EQ(result.getErrorNumber(), 0u) << step.member;
    }
    const ExporterStatistics& record = *crane->exporter()->statistics();
    EXPECT_EQ(record.failures().count, c.failures);
    EXPECT_DOUBLE_EQ(record.failures().sum, c.failedTime);
    // Every case ends the states it began, so no period may still be running. One left open would
    // go on gathering time without being counted in the sum.
    EXPECT_FALSE(record.failures().runs());
    EXPECT_EQ(record.pauses().count, c.pauses);
    EXPECT_DOUBLE_EQ(record.pauses().sum, c.pausedTime);
    EXPECT_FALSE(record.pauses().runs());
    EXPECT_EQ(record.unplanned().count, c.unplannedPeriods);
    EXPECT_DOUBLE_EQ(record.unplanned().sum, c.unplannedTime);
}

// The failure begun in a pause lasts from 8 to 25 s, but the pause covers it until 20 s, so 5 s
// count, and the pause has its full 15 s. The failure ended in a pause counts from 5 s until the
// pause covers it at 8 s, 3 s, and the pause from 8 to 20 s has 12 s.
INSTANTIATE_TEST_SUITE_P(
    Cases, CraneStateTest,
    testing::Values(
        CraneStateCase{"aPause", {{5.5, "startPause"}, {20, "endPause"}}, 0, 0, 1, 14.5},
        CraneStateCase{"aFailure", {{5.5, "startFailure"}, {20, "endFailure"}}, 1, 14.5, 0, 0},
        CraneStateCase{
            "aFailureBegunInAPause",
            {{5, "startPause"}, {8, "startFailure"}, {20, "endPause"}, {25, "endFailure"}},
            1,
            5,
            1,
            15},
        CraneStateCase{
            "aFailureEndedInAPause",
            {{5, "startFailure"}, {8, "startPause"}, {12, "endFailure"}, {20, "endPause"}},
            1,
            3,
            1,
            12},
        CraneStateCase{
            "unplannedTime", {{5, "Unplanned", 1}, {20, "Unplanned", 0}}, 0, 0, 0, 0, 1, 15}),
    ParamName<&CraneStateCase::name>());

TEST_F(BrokerMediationTest, AResetMakesAFailedCraneAvailableAgain) {
    run(5.5);
    ASSERT_EQ(Request("startFailure").call(*crane).getErrorNumber(), 0u);
    ASSERT_FALSE(crane->exporter()->isAvailableForMediation());
    // A second run from 0 s without ending the failure: its reset has to repair the crane,
    // otherwise no lathe would get it in this run.
    run(300);
    // The parts the first run left at the lathes are removed as the second starts, at 0.
    for (LoggedPart::Log& partLog : logs)
        std::erase(partLog.deleted, 0.0);
    // The undisturbed times, after the entries at 0 s were taken out of the logs.
    EXPECT_EQ(deleted(0), (std::vector<double>{10, 110}));
    EXPECT_EQ(deleted(1), (std::vector<double>{20, 120}));
    EXPECT_EQ(deleted(2), (std::vector<double>{30, 130}));
}

TEST_F(BrokerMediationTest, TheCranesControlsRunWhenItIsGrantedAndGivenBack) {
    // One text for both methods; the %s is filled with the control's name, so the output tells
    // which of the two ran, for which station and with which importer type.
    const char* body = "param obj: object, kind: integer\nprint \"%s \", obj.name, \" \", kind\n";
    for (const char* name : {"Order", "Release"}) {
        char text[128];
        std::snprintf(text, sizeof text, body, name);
        add<Method>(name)->core().setSource(text);
    }
    // The order control is called at each grant and the release control at each return. Up to 25 s
    // these are grants at 0, 10 and 20 s and returns at 10 and 20 s, five lines in all.
    crane->exporter()->setOrderControl("Order");
    crane->exporter()->setReleaseControl("Release");
    // The queued calls run after each event, as the interpreter runs them between steps.
    run(25, [] {
        if (Interpreter::executionPending())
            Interpreter::runPending();
    });
    // The calls queued at one moment run from the last queued: at 10 the second lathe's grant
    // comes before the first lathe's release.
    EXPECT_EQ(console.lines(), (std::vector<std::string>{"Order P1 2", "Order P2 2", "Release P1 2",
                                                         "Order P3 2", "Release P2 2"}));
}

TEST_F(BrokerMediationTest, AControlPathThatNamesNoMethodIsReportedAtEachGrant) {
    // The path is stored although it names nothing; the report comes when the control would be
    // called.
    crane->exporter()->setOrderControl("Nowhere");
    setConsoleFilter(consoleMessage); // the reports' lines alone, not the print and info lines
    run(25);
    // The filter is widened again before the lines are read, so that the fixture's later output is
    // not cut.
    setConsoleFilter(consolePrint | consoleInfo | consoleMessage);
    std::size_t reports = 0;
    for (const std::string& line : console.lines())
        if (line.find("The order control 'Nowhere' specified in the object") != std::string::npos)
            ++reports;
    // One report for each grant, at 0, 10 and 20 s. The missing control stops nothing: P2 has its
    // part done at 20 s.
    EXPECT_EQ(reports, 3u);
    EXPECT_EQ(deleted(1), std::vector<double>{20}) << "the run goes on";
}

// The broker's request controls take the standard import and export over; these hand them on.
TEST_F(BrokerMediationTest, RequestControlsThatHandOnMediateAsTheBrokerWould) {
    // Both controls print a line and then call the standard member, so the mediation goes the way
    // it would without them, and the lines show that it went through them. A control that did not
    // hand on would leave the request waiting.
    add<Method>("ImportCtl")
        ->core()
        .setSource("param obj: object, kind: integer\nprint \"import \", obj.name\n"
                   "?.doStandardImport(obj, kind)\n");
    add<Method>("ExportCtl")
        ->core()
        .setSource("param worker: object\nprint \"export \", worker.name\n"
                   "?.doStandardExport(worker)\n");
    importer(2).setPriority(1, true);
    ASSERT_EQ(Request("ImpRequestCtrl")
                  .object(frame->findChild("ImportCtl"))
                  .assign(*brokerNode)
                  .getErrorNumber(),
              0u);
    ASSERT_EQ(Request("ExpAnfrageSt")
                  .object(frame->findChild("ExportCtl"))
                  .assign(*brokerNode)
                  .getErrorNumber(),
              0u);
    EXPECT_EQ(Request("ImpRequestCtrl").call(*brokerNode).getObjectIfObject(),
              frame->findChild("ImportCtl"));
    run(300, [] {
        if (Interpreter::executionPending())
            Interpreter::runPending();
    });
    // The times are those of the priorities alone, which shows that the detour through queued
    // methods costs no simulated time.
    EXPECT_EQ(deleted(0), (std::vector<double>{10, 110}));
    EXPECT_EQ(deleted(2), (std::vector<double>{20, 120}));
    EXPECT_EQ(deleted(1), (std::vector<double>{30, 130}));
    const std::vector<std::string> lines = console.lines();
    ASSERT_GE(lines.size(), 3u);
    // The first three lines are the lathes' first requests in the order of their arrival, at 0, 5
    // and 6 s. For the export it is enough that the crane was handed to the control at some point.
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 3),
              (std::vector<std::string>{"import P1", "import P2", "import P3"}));
    EXPECT_NE(std::find(lines.begin(), lines.end(), "export Crane"), lines.end());
}

TEST_F(BrokerMediationTest, AnImportRequestControlThatIsNotRunLeavesEveryRequestWaiting) {
    add<Method>("ImportCtl")->core().setSource("param obj: object, kind: integer\n");
    ASSERT_EQ(Request("ImpRequestCtrl")
                  .object(frame->findChild("ImportCtl"))
                  .assign(*brokerNode)
                  .getErrorNumber(),
              0u);
    // No hook is passed to this run, so the queued calls are not worked off, and the control's
    // body would import nothing anyway. The broker does not step in for a control that exists: all
    // three lathes wait, and no part is finished.
    run(50);
    EXPECT_TRUE(deleted(0).empty());
    EXPECT_EQ(broker().openRequests().size(), 3u);
    // The refused value must not clear the control that is set.
    EXPECT_NE(Request("ImpRequestCtrl").integer(3).assign(*brokerNode).getErrorNumber(), 0u)
        << "a number names no method";
    EXPECT_EQ(Request("ImpRequestCtrl").call(*brokerNode).getObjectIfObject(),
              frame->findChild("ImportCtl"));
}

// A control whose path names no method is reported under its own name, and the broker mediates
// as without it.
struct MissingControlCase {
    const char* name;
    const char* member;
    // The control's name as it stands in the report.
    const char* report;
};

class MissingRequestControlTest : public BrokerMediationTest,
                                  public testing::WithParamInterface<MissingControlCase> {};

TEST_P(MissingRequestControlTest, TheReportNamesTheControlAndTheBrokerGoesOn) {
    const MissingControlCase& c = GetParam();
    // Assigning a path to nothing is accepted; the report comes during the run, when the broker
    // looks for the control.
    ASSERT_EQ(Request(c.member).text("Nowhere").assign(*brokerNode).getErrorNumber(), 0u);
    setConsoleFilter(consoleMessage); // the reports' lines alone, not the print and info lines
    run(25);
    setConsoleFilter(consolePrint | consoleInfo | consoleMessage);
    const std::string expected = std::string("The ") + c.report + " 'Nowhere' specified in";
    std::size_t reports = 0;
    for (const std::string& line : console.lines()) {
        // The first letter of the case's name tells which control is missing; here the lines are
        // searched for the other one, which was not set and must not be mentioned.
        EXPECT_EQ(line.find(c.name[0] == 'i' ? "Exporter Request" : "Importer Request"),
                  std::string::npos)
            << line;
        if (line.find(expected) != std::string::npos)
            ++reports;
    }
    EXPECT_GT(reports, 0u);
    // The broker mediates by itself in place of the missing control, so the first two parts are
    // done at the usual 10 and 20 s.
    EXPECT_EQ(deleted(0), std::vector<double>{10});
    EXPECT_EQ(deleted(1), std::vector<double>{20});
}

INSTANTIATE_TEST_SUITE_P(Cases, MissingRequestControlTest,
                         testing::Values(MissingControlCase{"importControl", "ImpRequestCtrl",
                                                            "Importer Request Control"},
                                         MissingControlCase{"exportControl", "ExpRequestCtrl",
                                                            "Exporter Request Control"}),
                         ParamName<&MissingControlCase::name>());

TEST_F(BrokerMediationTest, AGrantingExportersHoverTextNamesTheServiceAndTheStation) {
    EXPECT_EQ(BaseDLL::toUtf8String(buildObjectTooltip(crane, true, true)), "Crane")
        << "nothing granted yet";
    run(7);
    const BrokerExporter& record = *crane->exporter()->record();
    ASSERT_EQ(record.grants().size(), 1u);
    const BrokerExporter::Grant& grant = record.grants().front();
    // The node's name, an empty line, the service, and below it, indented, the path of the station
    // that holds the unit. At 7 s there is one grant, so the text has one such entry; without
    // grants it is the name alone.
    const std::string expected = std::string("Crane\n\n") + grant.service.getText() + "\n   " +
                                 grant.request->importer().owner().getPath().value();
    EXPECT_EQ(BaseDLL::toUtf8String(buildObjectTooltip(crane, true, true)), expected);
}

TEST_F(BrokerMediationTest, AGrantingExporterKeepsItsBrokerPath) {
    add<NwBroker>("Elsewhere");
    run(7);
    ASSERT_TRUE(crane->exporter()->record()->hasGrants());
    // Moving to another broker would part the crane from the request it serves, so the setter
    // refuses and changes neither the path nor the grant. The path it has already is accepted,
    // since nothing moves.
    EXPECT_EQ(crane->exporter()->setBrokerPath("Elsewhere"), ResExporter::brokerPathInUseMessage);
    EXPECT_EQ(crane->exporter()->broker(), &broker());
    EXPECT_EQ(broker().satisfiedRequests().size(), 1u) << "the first lathe keeps its crane";
    EXPECT_EQ(crane->exporter()->setBrokerPath("Broker"), 0u) << "the same broker";
    const std::string node = crane->getPath().value_or("");
    // The same refusal by a script ends in an error line that names the node; only the last line
    // of the output is looked at.
    EXPECT_EQ(runText(node + ".BrokerPath := \"Elsewhere\"\n").back(),
              "error: The broker path cannot be changed because '" + node +
                  "' is currently exporting services.");
    EXPECT_EQ(crane->exporter()->broker(), &broker());
    runOn(300);
    EXPECT_EQ(deleted(0), (std::vector<double>{10, 110}));
    // At 300 s the crane has no grants, and the change that was refused at 7 s goes through.
    EXPECT_EQ(crane->exporter()->setBrokerPath("Elsewhere"), 0u) << "nothing granted now";
    EXPECT_NE(crane->exporter()->broker(), &broker());
}

TEST_F(BrokerMediationTest, ABrokerDraggedOverTheExporterHintsThatItSetsTheBrokerWhileItMay) {
    auto* elsewhere = add<NwBroker>("Elsewhere");
    const std::vector<NwObj*> other = {elsewhere};
    // The hint is a text of the resources, so it is loaded for the comparison instead of being
    // written out.
    const std::string setsTheBroker = loadResourceStringUtf8(NwExporter::setsTheBrokerHint);
    EXPECT_EQ(crane->dropHint(other), setsTheBroker) << "nothing granted yet";
    // The hint appears for exactly one dropped object that is a broker. A lathe gives none, and
    // neither do two brokers, as it would not be clear which to take.
    EXPECT_EQ(crane->dropHint({lathes[0]}), "") << "not a broker";
    EXPECT_EQ(crane->dropHint({brokerNode, elsewhere}), "") << "not alone";
    run(7);
    ASSERT_TRUE(crane->exporter()->record()->hasGrants());
    EXPECT_EQ(crane->dropHint(other), "") << "the grants would be lost";
    // During a grant the hint follows the same rule as the drop: another broker would be refused
    // and gets none, while its own changes nothing and keeps it.
    EXPECT_EQ(crane->dropHint({brokerNode}), setsTheBroker) << "its own broker";
    EXPECT_TRUE(crane->takeDrop(other));
    EXPECT_EQ(crane->exporter()->broker(), &broker()) << "the refused drop changes nothing";
    runOn(300);
    EXPECT_EQ(crane->dropHint(other), setsTheBroker) << "nothing granted now";
    // The same drop as before, now without grants, really moves the crane.
    EXPECT_TRUE(crane->takeDrop(other));
    EXPECT_EQ(crane->exporter()->broker(), elsewhere->resBroker());
}

TEST_F(BrokerMediationTest, TheBrokerPathStaysWhileADerivedExporterThatInheritsItHoldsGrants) {
    auto* elsewhere = add<NwBroker>("Elsewhere");
    // The crane offers nothing the lathes ask for; the node derived from it serves them.
    ASSERT_EQ(crane->exporter()->setServices({"Hoist"}), 0u);
    // Takes over the broker path from the crane but has its own service, so it is this node that
    // serves the lathes and holds the grants.
    auto* derived = static_cast<NwExporter*>(crane->cloneObject(NwObj::modeDerive));
    place(derived, "Derived");
    ASSERT_EQ(derived->exporter()->setServices({"Crane"}), 0u);
    run(7);
    ASSERT_EQ(derived->exporter()->broker(), &broker());
    ASSERT_TRUE(derived->exporter()->record()->hasGrants());
    ASSERT_FALSE(crane->exporter()->record()->hasGrants());
    EXPECT_EQ(crane->dropHint({elsewhere}), "");
    // The crane itself grants nothing, but the path it sets also reaches the derived exporter,
    // which works for P1 at 7 s. The change would move that one too, so it is refused for both.
    EXPECT_EQ(crane->exporter()->setBrokerPath("Elsewhere"), ResExporter::brokerPathInUseMessage);
    EXPECT_EQ(crane->exporter()->broker(), &broker());
    EXPECT_EQ(derived->exporter()->broker(), &broker());
    runOn(300);
    EXPECT_EQ(crane->exporter()->setBrokerPath("Elsewhere"), 0u) << "nothing granted now";
    EXPECT_EQ(derived->exporter()->broker(), elsewhere->resBroker()) << "it follows the path";
}

TEST_F(BrokerMediationTest, AGrantingExporterGivenANewOriginKeepsItsBrokerUntilTheReset) {
    auto* elsewhere = add<NwBroker>("Elsewhere");
    auto* derived = static_cast<NwExporter*>(crane->cloneObject(NwObj::modeDerive));
    place(derived, "Derived");
    // The derived exporter gets "Crane" as its own service before the crane's is changed,
    // otherwise it would follow to "Hoist" and serve nobody.
    ASSERT_EQ(derived->exporter()->setServices({"Crane"}), 0u);
    ASSERT_EQ(crane->exporter()->setServices({"Hoist"}), 0u);
    run(7);
    ASSERT_TRUE(derived->exporter()->record()->hasGrants());
    auto* lift = add<NwExporter>("Lift");
    lift->exporter()->setBrokerPath("Elsewhere");
    // The lift takes the crane's place as the class of the derived exporter, and with it comes the
    // lift's path. This is not the setter that refuses during a grant, so value and registration
    // part: the path reads "Elsewhere" at once, while the exporter stays with the broker at which
    // its grant was made.
    ClassReplacement::takeOver(*lift, *crane);
    ASSERT_EQ(derived->origin(), lift);
    EXPECT_EQ(derived->exporter()->brokerPath().getPath().value_or(""), "Elsewhere");
    EXPECT_EQ(derived->exporter()->broker(), &broker());
    EXPECT_TRUE(derived->exporter()->record()->hasGrants()) << "the lathe keeps its crane";
    // The reset ends the grants, and the exporter then registers where its path has pointed since
    // the change.
    reset();
    EXPECT_EQ(derived->exporter()->broker(), elsewhere->resBroker());
}

// A class of lathes whose importer asks another broker for a hoist.
Place* BrokerMediationTest::turnerClass(const char* brokerName) {
    auto* turner = add<Place>("Turner");
    // Service, amount, priority and broker all differ from those of the fixture's lathes, so that
    // a value followed from this class can be told from one left over from the old class.
    ImpPlace& asks = *turner->importers()->processingImporter();
    ServiceAlternative hoist;
    hoist.addService("Hoist", 2);
    EXPECT_EQ(asks.setServiceSets({hoist}, true), 0u);
    EXPECT_EQ(asks.setBrokerPath(brokerName, true), nullptr);
    asks.setPriority(4, true);
    turner->toggleImporterSwitch(Node::importerActive);
    return turner;
}

TEST_F(BrokerMediationTest, ADerivedStationsImportersFollowTheNewOriginsBroker) {
    auto* elsewhere = add<NwBroker>("Elsewhere");
    auto* derived = static_cast<Place*>(lathes[0]->cloneObject(NwObj::modeDerive));
    place(derived, "Derived");
    // Derived from the derived station, so the new origin's values have to pass through two
    // levels.
    auto* further = static_cast<Place*>(derived->cloneObject(NwObj::modeDerive));
    place(further, "Further");
    Place* turner = turnerClass("Elsewhere");
    // A second switch besides the processing importer's, to see that the whole set of switches is
    // followed and not one of them.
    turner->toggleImporterSwitch(Node::failureImporterActive);
    ClassReplacement::takeOver(*turner, *lathes[0]);
    ASSERT_EQ(derived->origin(), turner);
    const ImpPlace& model = *turner->importers()->processingImporter();
    for (Place* follower : {derived, further}) {
        SCOPED_TRACE(follower->getName());
        const ImpPlace& follows = *follower->importers()->processingImporter();
        // No bit that marks a value as the station's own is set, so every value read below comes
        // from the class.
        EXPECT_EQ(follows.flags() & ResImporter::allOwnBits, 0u);
        EXPECT_TRUE(ServiceAlternative::sameSets(follows.alternatives(), model.alternatives()));
        EXPECT_EQ(follows.priority(), 4);
        EXPECT_EQ(follows.brokerPath().getPath().value_or(""), "Elsewhere");
        EXPECT_EQ(follows.broker(), elsewhere->resBroker());
        EXPECT_EQ(follower->importerSwitches(), turner->importerSwitches());
    }
    // What the new class sets from now on reaches them as well.
    turner->importers()->processingImporter()->setPriority(6, true);
    EXPECT_EQ(further->importers()->processingImporter()->priority(), 6);
}

TEST_F(BrokerMediationTest, AStationHoldingTheCraneGivenANewOriginKeepsItUntilTheReset) {
    auto* elsewhere = add<NwBroker>("Elsewhere");
    // P1's part comes one second later than usual. The derived station's source starts at 0 s, so
    // it is the derived one that gets the crane first.
    static_cast<NwSource*>(frame->findChild("S1"))->start().setConstant(1);
    auto* derived = static_cast<Place*>(lathes[0]->cloneObject(NwObj::modeDerive));
    place(derived, "Derived");
    auto* source = add<NwSource>("S4");
    // The same part class as P1's source, so the derived station's part is logged in deleted(0)
    // together with P1's two.
    source->path().assignObject(parts[0]);
    source->interval().setConstant(100);
    source->setNumber(1);
    connect(source, derived);
    connect(derived, add<Drain>("D4"));
    run(7);
    ImpPlace& held = *derived->importers()->processingImporter();
    ASSERT_TRUE(held.holdsExporters());
    ClassReplacement::takeOver(*turnerClass("Elsewhere"), *lathes[0]);
    // The new path is read at once, but the importer stays with the broker its grant came from, as
    // the work under way needs it.
    ASSERT_EQ(held.brokerPath().getPath().value_or(""), "Elsewhere");
    EXPECT_EQ(held.broker(), &broker());
    EXPECT_TRUE(held.holdsExporters()) << "the derived lathe keeps its crane";
    EXPECT_TRUE(crane->exporter()->record()->hasGrants());
    runOn(300);
    // The derived station is done at 10 s. P1's part, there since 1 s, comes next and is done at
    // 20 s, and its second part comes at 101 s and is done at 111 s.
    EXPECT_EQ(deleted(0), (std::vector<double>{10, 20, 111})) << "its part, then P1's two";
    EXPECT_FALSE(crane->exporter()->record()->hasGrants()) << "given back when the work ended";
    reset();
    EXPECT_EQ(held.broker(), elsewhere->resBroker());
}

// P1 holds the crane from 0 to 10 for its first part; its importer is switched off at 3.
TEST_F(BrokerMediationTest, AProcessingImporterSwitchedOffGivesTheCraneBackWhenItsUnitLeaves) {
    run(3);
    ASSERT_TRUE(importer(0).holdsExporters());
    lathes[0]->setImporterSwitch(Node::importerActive, false);
    // Switching off takes effect for the next part: the crane goes back when the current part
    // leaves at 10 s.
    EXPECT_TRUE(importer(0).holdsExporters()) << "the work under way keeps it";
    runOn(300);
    EXPECT_EQ(deleted(0), (std::vector<double>{10, 110})) << "the second part needs no crane";
    // P2 works from 10 to 20 s as before. In the second round P1 no longer needs the crane, so P2
    // gets it on arrival at 105 s and is done at 115 s; P3 follows until 125 s.
    EXPECT_EQ(deleted(1), (std::vector<double>{20, 115}));
    EXPECT_EQ(deleted(2), (std::vector<double>{30, 125}));
    EXPECT_FALSE(crane->exporter()->record()->hasGrants());
}

TEST_F(BrokerMediationTest, AStationSwitchedOffByItsOriginGivesTheCraneBackWhenItsUnitLeaves) {
    // P1's own parts come when the class is switched off: they need no crane.
    static_cast<NwSource*>(frame->findChild("S1"))->start().setConstant(50);
    auto* derived = static_cast<Place*>(lathes[0]->cloneObject(NwObj::modeDerive));
    place(derived, "Derived");
    auto* source = add<NwSource>("S4");
    source->path().assignObject(parts[0]);
    source->interval().setConstant(100);
    source->setNumber(1);
    connect(source, derived);
    connect(derived, add<Drain>("D4"));
    run(3);
    ImpPlace& held = *derived->importers()->processingImporter();
    ASSERT_TRUE(held.holdsExporters());
    // The switch is turned at the class, and the derived station follows it while it holds the
    // crane. It has to behave as if it had been switched off itself.
    lathes[0]->setImporterSwitch(Node::importerActive, false);
    ASSERT_FALSE(derived->importerSwitches() & Node::importerActive);
    runOn(300);
    // 10 is the derived station's part, 60 and 160 are P1's, which came at 50 and 150 s and were
    // worked on without the crane.
    EXPECT_EQ(deleted(0), (std::vector<double>{10, 60, 160}));
    EXPECT_EQ(deleted(1), (std::vector<double>{20, 115}));
    EXPECT_EQ(deleted(2), (std::vector<double>{30, 125}));
    EXPECT_FALSE(held.holdsExporters());
}

TEST_F(BrokerMediationTest, ABrokerWithoutPathDroppedOntoTheExporterIsRefused) {
    // Named nothing and placed nowhere, the broker has no path to register at.
    auto* loose = new NwBroker(nullptr, NwObj::modeDerive);
    const std::vector<NwObj*> dropped = {loose};
    // Records the sounds from here on. The hint makes none; the refused drop makes one error
    // sound, which is how the user learns of it, as takeDrop answers true.
    RecordedSounds heard;
    EXPECT_EQ(crane->dropHint(dropped), "");
    EXPECT_TRUE(crane->takeDrop(dropped)) << "taken all the same";
    EXPECT_EQ(crane->exporter()->brokerPath().getPath(), std::optional<std::string>("Broker"));
    EXPECT_EQ(crane->exporter()->broker(), &broker()) << "it stays registered";
    EXPECT_EQ(heard.sounds, std::vector<UiSound>{UiSound::error});
    loose->destroyNow();
}

TEST_F(BrokerMediationTest, ABrokerDropRefusedForTheGrantsSoundsTheErrorInsteadOfTheDefault) {
    const std::vector<NwObj*> other = {add<NwBroker>("Elsewhere")};
    RecordedSounds heard;
    run(7);
    ASSERT_TRUE(crane->exporter()->record()->hasGrants());
    // Three drops with one sound each: another broker during a grant is an error, the crane's own
    // broker is accepted with the standard sound, and so is the other broker once nothing is
    // granted.
    EXPECT_TRUE(crane->takeDrop(other)) << "taken all the same";
    EXPECT_TRUE(crane->takeDrop({brokerNode})) << "its own broker";
    runOn(300);
    EXPECT_TRUE(crane->takeDrop(other)) << "nothing granted now";
    EXPECT_EQ(heard.sounds,
              (std::vector<UiSound>{UiSound::error, UiSound::standard, UiSound::standard}));
}

TEST_F(BrokerMediationTest, AnExporterThatGoesLeavesNoGrantBehind) {
    run(7);
    ASSERT_EQ(broker().satisfiedRequests().size(), 1u);
    // The request outlives the exporter, since P1 goes on waiting with it, so the reference can
    // still be read after the crane is gone.
    ServiceRequestList& held = *broker().satisfiedRequests()[0];
    // With its one exporter gone the broker lists neither it nor its service. P1's request goes
    // from the satisfied to the open ones and must not keep a pointer to the exporter's old
    // record.
    crane->deleteObject();
    crane = nullptr;
    EXPECT_TRUE(broker().exporters().empty());
    EXPECT_TRUE(broker().offeredServices().empty());
    EXPECT_TRUE(broker().satisfiedRequests().empty());
    EXPECT_EQ(broker().openRequests().size(), 3u) << "the first lathe waits again";
    EXPECT_TRUE(held.mediatedExporters().empty());
}

TEST_F(BrokerMediationTest, ABrokerThatGoesReleasesItsExporters) {
    run(7);
    // The exporter survives its broker, so its registration and its record have to be cleared. The
    // requests go with the broker, and no importer may keep one, whether it was waiting or served.
    brokerNode->deleteObject();
    brokerNode = nullptr;
    EXPECT_EQ(crane->exporter()->broker(), nullptr);
    EXPECT_EQ(crane->exporter()->record(), nullptr);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(importer(i).request(), nullptr);
}

} // namespace broker_mediation_test

namespace broker_mediation_test {

// The first lathe's importer lets its crane be taken; the third asks with a higher priority.
class PreemptionTest : public BrokerMediationTest {
protected:
    void SetUp() override {
        BrokerMediationTest::SetUp();
        // Lets a request of higher priority take the crane from P1 while it works. The priorities
        // of P1 and P2 stay equal, so P2 cannot do so.
        importer(0).setInterruptible(true, true);
        importer(2).setPriority(1, true);
    }
};

TEST_F(PreemptionTest, ARequestOfHigherPriorityTakesTheCraneFromAnInterruptibleLathe) {
    run(5.5);
    // P2 asked at 5 s and waits: being interruptible does not help a request of the same priority.
    EXPECT_EQ(broker().openRequests().size(), 1u)
        << "the second lathe's equal priority takes nothing";
    runOn(7);
    ASSERT_EQ(broker().satisfiedRequests().size(), 1u);
    EXPECT_EQ(&broker().satisfiedRequests()[0]->importer(), &importer(2));
    ASSERT_EQ(broker().openRequests().size(), 2u);
    EXPECT_EQ(&broker().openRequests()[0]->importer(), &importer(1));
    EXPECT_EQ(&broker().openRequests()[1]->importer(), &importer(0)) << "it waits again";
    runOn(300);
    // P3 asks at 6 s and takes the crane at once, until 16 s. P2 follows until 26 s, and P1 makes
    // up the 4 s it had left until 30 s. The second round repeats this 100 s later.
    EXPECT_EQ(deleted(2), (std::vector<double>{16, 116}));
    EXPECT_EQ(deleted(1), (std::vector<double>{26, 126}));
    EXPECT_EQ(deleted(0), (std::vector<double>{30, 130})) << "4 s were left at 6 and at 106";
}

TEST_F(PreemptionTest, TheLatheThatLosesTheCraneWaitsForItAgain) {
    run(7);
    ServiceRequestList* lost = importer(0).request();
    ASSERT_NE(lost, nullptr);
    ASSERT_EQ(lost->waitTimes().size(), 1u);
    const ServiceWithWaitingTime& record = lost->waitTimes()[0];
    EXPECT_TRUE(record.isWaiting());
    // P1 got the crane at 0 s without waiting, so its wait begins when the crane is taken away at
    // 6 s. The amount goes back to 0 with the unit.
    EXPECT_EQ(record.waitStart, 6) << "it had not waited before";
    EXPECT_EQ(record.amount, 0) << "the unit taken back is no longer there";
}

TEST_F(PreemptionTest, AnImporterThatIsNotInterruptibleKeepsItsCrane) {
    // Undoes the setup for P1. The higher priority then counts among the waiting lathes only: P1
    // works to its end, and P3 is next.
    importer(0).setInterruptible(false, true);
    run(300);
    EXPECT_EQ(deleted(0), (std::vector<double>{10, 110}));
    EXPECT_EQ(deleted(2), (std::vector<double>{20, 120}));
}

// The lathes ask a broker whose connector leads to the one the crane is registered with.
struct GraphCase {
    const char* name;
    // The direction of the connector: from the lathes' broker to the crane's, or the other way.
    bool towardsTheCrane;
    std::array<std::vector<double>, 3> deletions;
};

class BrokerGraphTest : public BrokerMediationTest,
                        public testing::WithParamInterface<GraphCase> {};

TEST_P(BrokerGraphTest, ARequestUsesTheExportersOfTheBrokersItsBrokerLeadsTo) {
    const GraphCase& c = GetParam();
    auto* local = new BrokerTestNode("Local");
    place(local, "Local");
    auto* remote = new BrokerTestNode("Remote");
    place(remote, "Remote");
    // Requests follow a connector from its start to its end. In the other direction the lathes'
    // broker does not reach the crane, although the two nodes are connected.
    if (c.towardsTheCrane)
        connect(local, remote);
    else
        connect(remote, local);
    crane->exporter()->setBrokerPath("Remote");
    ASSERT_EQ(crane->exporter()->broker(), &remote->broker);
    EXPECT_TRUE(broker().exporters().empty());
    for (int i = 0; i < 3; ++i) {
        importer(i).setBrokerPath("Local", true);
        ASSERT_EQ(importer(i).broker(), &local->broker);
    }
    importer(2).setPriority(1, true);
    run(50);
    // When the crane is reached, nobody waits at 50 s and the times are those of a single broker.
    // Otherwise all three requests stay open and no part is finished, for which the empty lists
    // stand.
    EXPECT_EQ(local->broker.openRequests().size(), c.towardsTheCrane ? 0u : 3u);
    runOn(300);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(deleted(i), c.deletions[i]) << "D" << i + 1;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokerGraphTest,
    testing::Values(
        GraphCase{"towardsTheCrane", true, {std::vector<double>{10, 110}, {30, 130}, {20, 120}}},
        GraphCase{"awayFromTheCrane", false, {}}),
    ParamName<&GraphCase::name>());

// Saved at 15 the crane works for the third lathe and the second one waits.
class BrokerSavingTest : public BrokerMediationTest {
protected:
    void SetUp() override {
        BrokerMediationTest::SetUp();
        // With P3 ahead, the model at 15 s holds one request of each sort: P3's satisfied since 10
        // s and P2's open since 5 s.
        importer(2).setPriority(1, true);
    }
    // As the fixture's reload; the parts' logs no longer ask the controller that goes, and the
    // nodes are those read.
    std::string reloadModel(const std::function<void(std::string&)>& edit = {}) {
        for (LoggedPart::Log& partLog : logs)
            partLog.controller = nullptr;
        // Writes the model, applies the edit to the text and reads it back. The text is returned
        // so that two saves can be compared; the fixture's node pointers are useless until
        // findNodes has run.
        const std::string text = reload(edit);
        findNodes();
        return text;
    }
    // The text with the value after the first `keyword` of the broker's block replaced.
    static std::function<void(std::string&)> replacingInBroker(std::string keyword,
                                                               std::string value) {
        // Keyword and value are captured by copy, since the function is called after this one has
        // returned.
        return [keyword, value](std::string& text) {
            const std::size_t block = text.find("tolvanebrok");
            ASSERT_NE(block, std::string::npos) << text;
            // The search starts at the broker's block, for other blocks of the model may use the
            // same keyword. The newline before it and the blank after it keep it from matching
            // inside a longer word.
            const std::size_t at = text.find("\n" + keyword + " ", block);
            ASSERT_NE(at, std::string::npos) << keyword << " in\n" << text;
            // Past the newline, the keyword and the blank, that is at the value; everything from
            // there to the end of the line is replaced.
            const std::size_t begin = at + keyword.size() + 2;
            text.replace(begin, text.find('\n', begin) - begin, value);
        };
    }
};

// The waiting record of the crane held by each request of the broker, in the given lists.
const ServiceWithWaitingTime& craneWait(const std::vector<ServiceRequestList*>& requests) {
    // The list must hold one request with one waiting record, as is the case for the open and for
    // the satisfied requests at 15 s. The reference is valid as long as the request.
    EXPECT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests.front()->waitTimes().size(), 1u);
    return requests.front()->waitTimes().front();
}

TEST_F(BrokerSavingTest, EachRequestKnowsHowLongItWaitedForTheCraneAlsoAfterReading) {
    run(15);
    // The same values are checked twice, in the running model and in the one read back from its
    // file.
    for (const bool read : {false, true}) {
        if (read)
            reloadModel();
        const ServiceWithWaitingTime& waiting = craneWait(broker().openRequests());
        EXPECT_STREQ(waiting.text(), "Crane");
        EXPECT_TRUE(waiting.isWaiting()) << read;
        // P2 has waited since 5 s and has nothing yet. For a request that still waits the start is
        // kept; for P3, served at 10 s after asking at 6 s, the finished wait of 4 s is kept
        // instead.
        EXPECT_EQ(waiting.waitStart, 5) << read;
        EXPECT_EQ(waiting.amount, 0) << read;
        EXPECT_EQ(waiting.maxAmount, 1) << "the largest amount asked, rebuilt when read";
        const ServiceWithWaitingTime& served = craneWait(broker().satisfiedRequests());
        EXPECT_FALSE(served.isWaiting()) << read;
        EXPECT_EQ(served.waitTime, 4) << "from 6 to 10";
        EXPECT_EQ(served.amount, 1) << read;
    }
    runOn(25);
    const ServiceWithWaitingTime& granted = craneWait(broker().satisfiedRequests());
    EXPECT_FALSE(granted.isWaiting());
    EXPECT_EQ(granted.waitTime, 15) << "the second lathe waited from 5 to 20";
}

TEST_F(BrokerSavingTest, TheModelSavedWhileLathesWaitGoesOnAsTheUninterruptedRun) {
    // The trace of an undisturbed run is the measure. The run that is saved on the way has to give
    // the same lines, before and after the saving taken together.
    const std::vector<std::string> uninterrupted = run(300);
    ASSERT_EQ(deleted(2), (std::vector<double>{20, 120}));
    renewParts();
    std::vector<std::string> trace = run(15);
    const std::string during = reloadModel();
    // The counts in the broker's block at 15 s: one satisfied and one open request, one exporter
    // with one grant, and one service.
    for (const char* kept : {"satImps 1", "openImps 1", "exporters 1", "expdServs 1", "servs 1"})
        EXPECT_NE(during.find(kept), std::string::npos) << kept << " in\n" << during;
    // Saving the model just read must give the same text, so nothing is lost or changed in one
    // round of reading and writing.
    EXPECT_EQ(reloadModel(), during) << "read and written again";
    ASSERT_EQ(broker().satisfiedRequests().size(), 1u);
    ServiceRequestList& held = *broker().satisfiedRequests()[0];
    EXPECT_EQ(&held.importer(), &importer(2));
    // The references have to be joined again in both directions: list to importer, importer to
    // request, exporter to its record and grant to request. Any one of them left loose would keep
    // the crane from being given back at 20 s.
    EXPECT_EQ(importer(2).request(), &held);
    EXPECT_EQ(importer(2).broker(), &broker());
    EXPECT_EQ(held.chosenIndex(), 0);
    // The moment of the grant, 10 s, not that of the saving.
    EXPECT_EQ(held.statTime(), 10);
    ASSERT_NE(held.unit(), nullptr);
    EXPECT_EQ(held.unit()->element()->carrier(), MatCarrier::carrierOf(lathes[2]));
    ASSERT_EQ(broker().openRequests().size(), 1u);
    EXPECT_EQ(&broker().openRequests()[0]->importer(), &importer(1));
    EXPECT_EQ(broker().openRequests()[0]->controller(), controller);
    ASSERT_EQ(broker().exporters().size(), 1u) << "the crane keeps its one record";
    const BrokerExporter& record = *broker().exporters()[0];
    EXPECT_EQ(crane->exporter()->record(), &record);
    ASSERT_EQ(record.grants().size(), 1u);
    EXPECT_EQ(record.grants()[0].request, &held);
    EXPECT_EQ(record.mediatedCapacity(), 1);
    EXPECT_EQ(held.mediatedExporters(),
              (std::vector<BrokerExporter*>{broker().exporters()[0].get()}));
    EXPECT_EQ(importer(0).broker(), &broker()) << "an importer without request finds its broker";
    // Continues in the model read back. The lathes' remaining work and the second round must fall
    // at the same times as in the uninterrupted run.
    const std::vector<std::string> rest = runOn(300);
    trace.insert(trace.end(), rest.begin(), rest.end());
    EXPECT_EQ(trace, uninterrupted);
    EXPECT_TRUE(broker().openRequests().empty());
    EXPECT_TRUE(broker().satisfiedRequests().empty());
}

TEST_F(BrokerSavingTest, AStationReadBackFollowsItsClassInTheImporterValuesItDoesNotSet) {
    lathes[0]->toggleImporterSwitch(Node::failureImporterActive);
    auto* derived = static_cast<Place*>(lathes[0]->cloneObject(NwObj::modeDerive));
    place(derived, "Derived");
    // The one value the derived station sets itself; all others are to be followed from P1 after
    // reading as before.
    derived->importers()->processingImporter()->setPriority(2, true);
    const std::string text = reloadModel();
    // The old pointer belongs to the model that was replaced.
    derived = static_cast<Place*>(frame->findChild("Derived"));
    ASSERT_NE(derived, nullptr);
    ASSERT_EQ(derived->origin(), lathes[0]);
    EXPECT_EQ(derived->ownImporterSwitches(), 0);
    // The station has no switches of its own, and what it shows are P1's two.
    EXPECT_EQ(derived->importerSwitches(), Node::importerActive | Node::failureImporterActive);
    const ImpPlace& follows = *derived->importers()->processingImporter();
    // Compared by address: the sets are not copied into the derived station when it is read, so a
    // later change at the class is seen here as well.
    EXPECT_EQ(&follows.alternatives(), &importer(0).alternatives()) << "shared with the class";
    EXPECT_EQ(follows.brokerPath().getPath().value_or(""), "Broker");
    EXPECT_EQ(follows.broker(), &broker());
    EXPECT_EQ(follows.priority(), 2);
    EXPECT_EQ(reloadModel(), text) << "read and written again";
}

TEST_F(BrokerSavingTest, AnImportersControlsAreKeptInTheModelFile) {
    add<Method>("AskCrane")->core().setSource("param type: integer\n?.Imp.import(@)");
    add<Method>("GiveBack")->core().setSource("param type: integer\n?.Imp.releaseExporters");
    Request("Imp", "RequestCtrl").text("AskCrane").assign(*lathes[0]);
    Request("Imp", "ReleaseCtrl").text("GiveBack").assign(*lathes[0]);
    const std::string text = reloadModel();
    EXPECT_NE(text.find("requestCtl"), std::string::npos) << text;
    EXPECT_NE(text.find("releaseCtl"), std::string::npos) << text;
    // Of the three controls P1 sets two; the third must not appear in the text at all.
    EXPECT_EQ(text.find("receiveCtl"), std::string::npos) << "an unset control is left out";
    EXPECT_EQ(importer(0).control(ResImporter::requestControl).getPath().value_or(""), "AskCrane");
    EXPECT_EQ(importer(0).control(ResImporter::releaseControl).getPath().value_or(""), "GiveBack");
    EXPECT_TRUE(importer(1).control(ResImporter::requestControl).isVoid());
    EXPECT_EQ(reloadModel(), text) << "read and written again";
}

// The class asks for the crane through its request control; the derived station deliberately
// asks without one.
TEST_F(BrokerSavingTest, AnEmptyControlSetAtADerivedStationStaysEmptyInTheModelFile) {
    add<Method>("AskCrane")->core().setSource("param type: integer\n?.Imp.import(@)");
    Request("Imp", "RequestCtrl").text("AskCrane").assign(*lathes[0]);
    auto* derived = static_cast<Place*>(lathes[0]->cloneObject(NwObj::modeDerive));
    place(derived, "Derived");
    // An empty path marked as own is a decision of the station and differs from a control that was
    // not set and is followed from the class. The file has to keep the two apart.
    derived->importers()->processingImporter()->setControl(ResImporter::requestControl, PathVar(),
                                                           true);
    const std::string text = reloadModel();
    EXPECT_EQ(reloadModel(), text) << "read and written again";
    derived = static_cast<Place*>(frame->findChild("Derived"));
    ASSERT_NE(derived, nullptr);
    ASSERT_EQ(derived->origin(), lathes[0]);
    const ImpPlace& own = *derived->importers()->processingImporter();
    EXPECT_TRUE(own.control(ResImporter::requestControl).isVoid()) << text;
    // The bit for the request control is set and the one for the release control is not, although
    // both controls are empty here.
    EXPECT_TRUE(own.hasFlag(ResImporter::ownControlBit(ResImporter::requestControl)));
    EXPECT_FALSE(own.hasFlag(ResImporter::ownControlBit(ResImporter::releaseControl)))
        << "a control it follows is not written as its own";
    add<Method>("AskLater")->core().setSource("param type: integer\nwait 1\n?.Imp.import(@)");
    // A change at the class after reading: it would reach the derived station if the empty control
    // had lost its mark.
    Request("Imp", "RequestCtrl").text("AskLater").assign(*lathes[0]);
    EXPECT_TRUE(own.control(ResImporter::requestControl).isVoid()) << "set here, it stays";
}

// Waits of 4 and 15 s in each round (the second lathe from 5 to 20 and from 105 to 120, the
// third from 6 to 10 and from 106 to 110), six stays of 10 s.
TEST_F(BrokerSavingTest, TheBrokerCountsWaitsAndStaysAlsoAcrossASavedModel) {
    // Sums over time need the statistics switched on and answer a message without them; the number
    // of requests open now is known anyway.
    EXPECT_EQ(Request("StatOpenRequests").call(*brokerNode).getErrorNumber(),
              NwBroker::notGatheredMessage);
    EXPECT_EQ(Request("OpenRequests").call(*brokerNode).getInteger(), 0);
    Request("BrokerStatOn").boolean(true).assign(*brokerNode);
    auto statistic = [&](const char* name) {
        Request valueRequest(name);
        const TransientObject& value = valueRequest.call(*brokerNode);
        EXPECT_EQ(value.getErrorNumber(), 0u) << name;
        // Counts come as integers and times as numbers, so the value is fetched by its kind.
        return value.getKind() == TransientObject::kindInteger ? value.getInteger()
                                                               : value.getNumber();
    };
    for (const bool read : {false, true}) {
        SCOPED_TRACE(read ? "saved at 12" : "uninterrupted");
        renewParts();
        run(12);
        // P3 has waited 4 s, from 6 to 10 s, and P2 7 s since 5 s: the sum has both, 11, while the
        // mean has the finished wait alone, 4.
        EXPECT_EQ(statistic("StatMediationtime"), 11) << "4 done, the second lathe waits 7";
        EXPECT_EQ(statistic("StatMediationtimeMu"), 4);
        EXPECT_EQ(statistic("OpenCapacity"), 1);
        EXPECT_EQ(statistic("MediatedCapacity"), 1);
        if (read) {
            reloadModel();
            EXPECT_TRUE(Request("BrokerStatOn").call(*brokerNode).getBoolean());
            EXPECT_EQ(statistic("StatMediationtime"), 11);
        }
        runOn(200);
        // The waits 4, 15, 4 and 15 give 38 with a mean of 9.5. Each lies 5.5 from it, so the
        // squares add up to 121, and divided by one less than their number, 3, the root gives the
        // deviation. The stays are all 10 s long and deviate by 0.
        EXPECT_EQ(statistic("StatMediationtime"), 38);
        EXPECT_EQ(statistic("StatMediationtimeMu"), 9.5);
        EXPECT_NEAR(statistic("StatMediationtimeDelta"), std::sqrt(121.0 / 3), 1e-9);
        EXPECT_EQ(statistic("StatStaytime"), 60);
        EXPECT_EQ(statistic("StatStaytimeMu"), 10);
        EXPECT_EQ(statistic("StatStaytimeDelta"), 0);
        EXPECT_EQ(statistic("StatSatisfiedRequests"), 6);
        // Six requests were satisfied but only four are counted as open: P1 got the crane at once
        // in both rounds and did not wait.
        EXPECT_EQ(statistic("StatOpenRequests"), 4);
        EXPECT_EQ(statistic("StatOpenCapacity"), 4);
        EXPECT_EQ(statistic("StatMediatedCapacity"), 6);
    }
}

// Each lathe asks for the most cranes an amount holds and one more, or else for as many and a
// welder, whom nobody offers; the crane has as many units. The amounts and the capacities that
// sum them stay at the largest amount instead of wrapping round.
TEST_F(BrokerMediationTest, AmountsThatAddUpBeyondTheLargestStayAtIt) {
    constexpr std::int32_t most = std::numeric_limits<std::int32_t>::max();
    ASSERT_EQ(crane->exporter()->setCapacity(most), 0u);
    for (int i = 0; i < 3; ++i) {
        ResImporter::Alternatives sets(2);
        sets[0].addService("Crane", most);
        sets[0].addService("Welder", 1);
        sets[1].addService("Crane", most);
        // One more than the amount can hold: the sum must stay at the largest value, as the
        // assertion below shows, and not turn negative. The set with the welder stands first and
        // cannot be served, so this one is granted.
        sets[1].addService("Crane", 1);
        ASSERT_EQ(importer(i).setServiceSets(sets, true), 0u);
        ASSERT_EQ(importer(i).alternatives()[1].services().front().amount, most);
    }
    Request("BrokerStatOn").boolean(true).assign(*brokerNode);
    const auto statistic = [&](const char* name) {
        Request valueRequest(name);
        return valueRequest.call(*brokerNode).getInteger();
    };
    run(8);
    EXPECT_EQ(broker().openRequests().size(), 2u) << "the crane works for the first lathe";
    // Two lathes wait for the largest amount each; their sum would wrap round as well and stays at
    // the limit.
    EXPECT_EQ(statistic("OpenCapacity"), most);
    EXPECT_EQ(statistic("MediatedCapacity"), most);
    runOn(200);
    // Over the whole run the statistics add up several such amounts, and these totals stop at the
    // same limit.
    EXPECT_EQ(statistic("StatOpenCapacity"), most);
    EXPECT_EQ(statistic("StatMediatedCapacity"), most);
}

// The crane's row of the broker's service table, columns 2 to 13: the dwelling times' count,
// sum, mean, deviation, least and largest, then the same of the mediation times.
std::vector<double> craneRow(NwBroker& node) {
    Table table(nullptr, List::copyMode);
    EXPECT_TRUE(Request("serviceStat").list(&table).call(node).getBoolean());
    EXPECT_EQ(table.lastUsedRow(), 1) << "one service";
    TransientObject cell;
    table.getCell(1, 1, cell);
    EXPECT_STREQ(cell.getString(), "Crane");
    std::vector<double> row;
    // Starts behind the service's name, so row[0] is column 2. Counts are integers, the other
    // figures are numbers.
    for (std::int32_t column = 2; column <= ServiceStatisticsTable::columnCount; ++column) {
        table.getCell(column, 1, cell);
        row.push_back(cell.getKind() == TransientObject::kindInteger ? cell.getInteger()
                                                                     : cell.getNumber());
    }
    return row;
}

void expectRow(const std::vector<double>& row, const std::vector<double>& expected) {
    // Stops here on a different length, as the loop below indexes both lists by the same number.
    ASSERT_EQ(row.size(), expected.size());
    for (std::size_t i = 0; i < row.size(); ++i)
        EXPECT_NEAR(row[i], expected[i], 1e-9) << "column " << i + 2;
}

// At 12 s the third lathe's stay since 10 s and the second lathe's wait since 5 s count in the
// sums and extremes, not in the means; by 200 s the crane has six stays of 10 s and the waits of
// 4 and 15 s of both rounds.
TEST_F(BrokerSavingTest, TheServiceTableCountsTheCranesWaitsAndStaysAlsoAcrossASavedModel) {
    Request("BrokerStatOn").boolean(true).assign(*brokerNode);
    // Stays: two, P1's 10 s and P3's 2 s so far make 12, while mean, least and largest are P1's
    // 10. Waits: two, P3's 4 s and P2's 7 s so far make 11, the mean and the least are the
    // finished 4, and the largest is the running 7.
    const std::vector<double> atTwelve = {2, 12, 10, 0, 10, 10, 2, 11, 4, 0, 4, 7};
    for (const bool read : {false, true}) {
        SCOPED_TRACE(read ? "saved at 12" : "uninterrupted");
        renewParts();
        run(12);
        expectRow(craneRow(*brokerNode), atTwelve);
        if (read) {
            const std::string written = reloadModel();
            expectRow(craneRow(*brokerNode), atTwelve);
            // One service, and its block follows the count directly.
            EXPECT_NE(written.find("\nservStat 1\nservicesStat {"), std::string::npos) << written;
            EXPECT_EQ(reloadModel(), written) << "read and written again";
        }
        runOn(200);
        expectRow(craneRow(*brokerNode),
                  {6, 60, 10, 0, 10, 10, 4, 38, 9.5, std::sqrt(121.0 / 3), 4, 15});
    }
}

TEST_F(BrokerSavingTest, TheServiceTableIsLaidOutAlsoWithoutStatistics) {
    Table table(nullptr, List::copyMode);
    // Without statistics the answer is false and no row is added, yet the table gets its columns:
    // row 0 holds the titles. Without a table there is nothing to lay out, and the answer is void.
    EXPECT_FALSE(Request("serviceStat").list(&table).call(*brokerNode).getBoolean());
    EXPECT_EQ(Request("serviceStat").call(*brokerNode).getKind(), TransientObject::kindVoid);
    EXPECT_EQ(table.lastUsedRow(), 0);
    TransientObject header;
    table.getCell(2, 0, header);
    EXPECT_EQ(std::string(header.getString()),
              std::string(loadResourceStringUtf8(ServiceStatisticsTable::dwellingText)) + ": " +
                  loadResourceStringUtf8(ServiceStatisticsTable::countText));
    table.getCell(13, 0, header);
    EXPECT_STREQ(header.getString(), "Max");
}

// The crane's row of the exporter statistics table, columns 3 to 44.
std::vector<double> craneStatisticsRow(NwExporter& crane) {
    Table table(nullptr, List::copyMode);
    EXPECT_TRUE(Request("expStat").list(&table).call(crane).getBoolean()) << "a row appended";
    std::vector<double> row;
    TransientObject cell;
    // Starts at column 3, so a column is found at its number less 3.
    for (std::int32_t column = 3; column <= 44; ++column) {
        table.getCell(column, 1, cell);
        row.push_back(cell.numericValue());
    }
    return row;
}

// Saved at 12 s while the third lathe holds the crane, the crane's statistics are read back as
// written and go on to the same row at 130 s as without saving.
TEST_F(BrokerSavingTest, TheCranesStatisticsAreKeptInTheModelFile) {
    Request("ExpStatOn").boolean(true).assign(*crane);
    std::vector<double> uninterrupted;
    // The first pass runs through and keeps its row; the second saves at 12 s, reads and goes on,
    // and has to end with the same row in every column.
    for (const bool read : {false, true}) {
        SCOPED_TRACE(read ? "saved at 12" : "uninterrupted");
        renewParts();
        run(12);
        if (read) {
            const std::string written = reloadModel();
            EXPECT_NE(written.find("\nstatistics\nSetupWork 0 -1 0 0\nProdWork 1 10 "),
                      std::string::npos)
                << written;
            // Whether the statistics are gathered is part of the model file, too.
            ASSERT_NE(crane->exporter()->statistics(), nullptr) << "still gathered";
            EXPECT_EQ(reloadModel(), written) << "read and written again";
        }
        runOn(200);
        const std::vector<double> row = craneStatisticsRow(*crane);
        if (!read) {
            // 60 s of work for six jobs and 70 s of idling between the rounds, from 30 to 100 s.
            // The row is as of 130 s, so the time after the last job is not in it.
            uninterrupted = row;
            EXPECT_EQ(row[17 - 3], 60) << "working time";
            EXPECT_EQ(row[23 - 3], 70) << "waiting time for an importer";
        } else {
            EXPECT_EQ(row, uninterrupted);
        }
    }
}

struct SavedCountCase {
    const char* name;
    const char* keyword;
    // The count as it is written into the text in place of the true 1.
    const char* count;
    // How many sets the first lathe has after reading.
    std::size_t sets;
};

class SavedCountTest : public BrokerSavingTest,
                       public testing::WithParamInterface<SavedCountCase> {};

// A count of a lathe's sets or services that does not match the blocks that follow reads no
// more blocks than there are, and a negative one none; the rest of the model reads as written.
TEST_P(SavedCountTest, ACountThatDoesNotMatchTheBlocksReadsNoMoreBlocksThanThereAre) {
    const SavedCountCase& c = GetParam();
    reloadModel([&](std::string& text) {
        // The first "res_alt" in the text is the first lathe's set. The end of the set's "servs"
        // line is the place to search back from: that finds the set's own service count, or the
        // count of the sets written before the block, depending on the keyword.
        const std::size_t sets = text.find("res_alt");
        ASSERT_NE(sets, std::string::npos) << text;
        const std::string line = std::string("\n") + c.keyword + " 1\n";
        const std::size_t at = text.rfind(line, text.find("\n", text.find("servs", sets)));
        ASSERT_NE(at, std::string::npos) << line << " in\n" << text;
        text.replace(at, line.size(), std::string("\n") + c.keyword + " " + c.count + "\n");
    });
    ASSERT_NE(crane, nullptr);
    ASSERT_EQ(importer(0).alternatives().size(), c.sets);
    if (c.sets > 0) {
        ASSERT_EQ(importer(0).alternatives()[0].services().size(), 1u);
        EXPECT_EQ(importer(0).alternatives()[0].services()[0].amount, 1);
    }
    // The edit touched the first lathe alone, so the others must have their one set each. That
    // they do shows that the reading found its way back into the text after the wrong count.
    for (int lathe : {1, 2})
        EXPECT_EQ(importer(lathe).alternatives().size(), 1u) << lathe;
    run(300);
    // With no sets left the first lathe has nothing to ask for; in the other cases it is served as
    // before. In neither case may a request or a grant remain.
    EXPECT_TRUE(broker().openRequests().empty()) << "every lathe got the crane";
    EXPECT_EQ(broker().exporters()[0]->mediatedCapacity(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SavedCountTest,
    testing::Values(SavedCountCase{"HugeSetCount", "alternat", "2147483647", 1},
                    SavedCountCase{"NegativeSetCount", "alternat", "-3", 0},
                    SavedCountCase{"HugeServiceCount", "servs", "2147483647", 1}),
    ParamName<&SavedCountCase::name>());

struct ServiceCountCase {
    const char* name;
    const char* count;
    // Whether the service's block is written a second time.
    bool twice;
    std::size_t services;
};

class ServiceCountTest : public BrokerSavingTest,
                         public testing::WithParamInterface<ServiceCountCase> {};

// The broker's service statistics read the blocks there are, whatever their count says, and a
// service written twice once; the rest of the model reads as written.
TEST_P(ServiceCountTest, TheServiceStatisticsReadTheBlocksThereAre) {
    const ServiceCountCase& c = GetParam();
    Request("BrokerStatOn").boolean(true).assign(*brokerNode);
    run(12);
    reloadModel([&](std::string& text) {
        const std::string line = "\nservStat 1\n";
        const std::size_t at = text.find(line);
        ASSERT_NE(at, std::string::npos) << text;
        // The block ends with the first closing brace at the start of a line after the count.
        const std::size_t blockEnd = text.find("\n}", at + line.size()) + 2;
        const std::string block =
            text.substr(at + line.size() - 1, blockEnd - at - line.size() + 1);
        // Replaces the count line up to, but not including, its newline. For the doubled case the
        // block is taken along and put back twice; it begins with that newline, so the lines stay
        // separate.
        text.replace(at, line.size() - 1 + (c.twice ? block.size() : 0),
                     "\nservStat " + std::string(c.count) + (c.twice ? block + block : ""));
    });
    ASSERT_NE(brokerNode->resBroker()->statistics(), nullptr);
    EXPECT_EQ(brokerNode->resBroker()->statistics()->services().size(), c.services);
    // The times stand behind the service blocks in the text, so a reader that lost its place there
    // would lose the 11 s gathered until 12 s.
    EXPECT_EQ(Request("StatMediationtime").call(*brokerNode).getNumber(), 11)
        << "the keys after the blocks are read";
    runOn(200);
    EXPECT_EQ(Request("StatStaytime").call(*brokerNode).getNumber(), 60);
}

INSTANTIATE_TEST_SUITE_P(Cases, ServiceCountTest,
                         testing::Values(ServiceCountCase{"HugeCount", "2147483647", false, 1},
                                         ServiceCountCase{"NegativeCount", "-1", false, 1},
                                         ServiceCountCase{"TheSameServiceTwice", "2", true, 1}),
                         ParamName<&ServiceCountCase::name>());

// What the broker's statistics hold, to compare a record read back with the one written.
std::vector<double> brokerFigures(const BrokerStatistics& statistics) {
    // Counts, sums and, per service, the largest and least wait and stay in a fixed order, so that
    // two records can be compared as lists.
    std::vector<double> figures = {statistics.start(), double(statistics.openedRequests()),
                                   double(statistics.satisfiedRequests()),
                                   double(statistics.openedCapacity()),
                                   double(statistics.mediatedCapacity())};
    for (const BrokerStatistics::SampleSum* samples :
         {&statistics.mediationTimes(), &statistics.stayTimes()})
        figures.insert(figures.end(), {double(samples->count), samples->sum});
    for (const ServiceStatistics& service : statistics.services())
        for (const ServiceStatistics::Extremes* extremes : {&service.waits(), &service.stays()})
            figures.insert(figures.end(), {double(extremes->samples.count), extremes->samples.sum,
                                           extremes->largest, extremes->smallest});
    return figures;
}

class StatisticsKeyCaseTest : public BrokerSavingTest,
                              public testing::WithParamInterface<const char*> {};

// Keys are read without regard to case: a key of the broker's statistics written in capitals
// keeps its values, and the broker's block goes on with its requests after it.
TEST_P(StatisticsKeyCaseTest, AKeyInCapitalsReadsAsWritten) {
    const std::string keyword = GetParam();
    Request("BrokerStatOn").boolean(true).assign(*brokerNode);
    run(12);
    const std::vector<double> written = brokerFigures(*broker().statistics());
    reloadModel([&](std::string& text) {
        // The search begins at the broker's statistics, because words such as these may stand
        // elsewhere in the text.
        const std::size_t at = text.find("\n" + keyword, text.find("\nbrokStatistics"));
        ASSERT_NE(at, std::string::npos) << keyword << " in\n" << text;
        // The range begins at the newline before the keyword, which upper case leaves as it is,
        // hence the one added to its length.
        std::transform(text.begin() + at, text.begin() + at + keyword.size() + 1, text.begin() + at,
                       [](char c) { return char(std::toupper(c)); });
    });
    ASSERT_NE(broker().statistics(), nullptr);
    EXPECT_EQ(brokerFigures(*broker().statistics()), written);
    // The requests are written behind the statistics. A key not recognised would not only lose its
    // own values but could cost the requests as well.
    EXPECT_EQ(broker().openRequests().size(), 1u);
    EXPECT_EQ(broker().satisfiedRequests().size(), 1u);
    runOn(200);
    EXPECT_EQ(Request("StatStaytime").call(*brokerNode).getNumber(), 60);
}

INSTANTIATE_TEST_SUITE_P(Keys, StatisticsKeyCaseTest,
                         testing::Values("statStart", "openReqsSum", "satCapSum", "medTime",
                                         "stayTime", "servStat", "servicesStat"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

// The broker's row holds what its statistics members answer, appended after the rows there.
TEST_F(BrokerSavingTest, TheBrokersStatisticsRowIsAppendedToTheTable) {
    auto table = std::make_unique<Table>(nullptr, List::copyMode);
    // Switched off, the member answers false and appends nothing.
    Request off("brokerStat");
    EXPECT_FALSE(off.list(table.get()).call(*brokerNode).getBoolean());
    EXPECT_EQ(table->lastUsedRow(), 0);
    Request("BrokerStatOn").boolean(true).assign(*brokerNode);
    run(200);
    // Called twice for two rows; the values are read from the second, which must be as complete as
    // the first.
    for (int call = 0; call < 2; ++call) {
        Request row("brokerStat");
        EXPECT_TRUE(row.list(table.get()).call(*brokerNode).getBoolean());
    }
    EXPECT_EQ(table->statisticsKind(), ResBroker::statisticsTableKind);
    ASSERT_EQ(table->lastUsedRow(), 2);
    const auto cell = [&](std::int32_t column) {
        TransientObject value;
        table->getCell(column, 2, value);
        return value.numericValue();
    };
    // Pairs of column and value. Four waits and six grants, 38 s of waiting with a mean of 9.5,
    // and 60 s of stays with a mean of 10 and no deviation, as the single members answer for this
    // run.
    const std::vector<std::pair<std::int32_t, double>> expected = {
        {4, 0},   {5, 4},    {6, 0},   {7, 6},   {9, 4}, {11, 6},
        {12, 38}, {13, 9.5}, {15, 60}, {16, 10}, {17, 0}};
    for (const auto& [column, value] : expected)
        EXPECT_DOUBLE_EQ(cell(column), value) << column;
    TransientObject name;
    table->getCell(1, 2, name);
    EXPECT_STREQ(name.getString(), "Broker");
    // Without a table the member makes one and answers it, with the one row in it.
    Request fresh("brokerStat");
    const TransientObject& made = fresh.call(*brokerNode);
    ASSERT_NE(made.getList(), nullptr);
    EXPECT_EQ(made.getList()->lastUsedRow(), 1);
}

TEST_F(BrokerSavingTest, GrantsOfTheBrokerALatheBrokerLeadsToAreKeptToo) {
    auto* local = add<NwBroker>("Local");
    auto* remote = add<NwBroker>("Remote");
    // The requests lie at "Local" and the crane's record with its grants at "Remote", so the grant
    // refers from one broker's block to a request in another's.
    connect(local, remote);
    crane->exporter()->setBrokerPath("Remote");
    for (int i = 0; i < 3; ++i)
        importer(i).setBrokerPath("Local", true);
    const std::vector<std::string> uninterrupted = run(300);
    ASSERT_EQ(deleted(1), (std::vector<double>{30, 130}));
    renewParts();
    std::vector<std::string> trace = run(15);
    const std::string during = reloadModel();
    EXPECT_EQ(reloadModel(), during) << "read and written again";
    // Looked up by name in the model read, since the two pointers from before belong to the old
    // one.
    auto& localBroker = *static_cast<NwBroker*>(frame->findChild("Local"))->resBroker();
    auto& remoteBroker = *static_cast<NwBroker*>(frame->findChild("Remote"))->resBroker();
    ASSERT_EQ(localBroker.satisfiedRequests().size(), 1u);
    EXPECT_EQ(localBroker.openRequests().size(), 1u);
    ASSERT_EQ(remoteBroker.exporters().size(), 1u);
    const BrokerExporter& record = *remoteBroker.exporters()[0];
    ASSERT_EQ(record.grants().size(), 1u);
    // The reference across the two brokers is joined again: the grant at "Remote" points to the
    // very request in the satisfied list of "Local".
    EXPECT_EQ(record.grants()[0].request, localBroker.satisfiedRequests()[0]);
    EXPECT_EQ(importer(2).broker(), &localBroker);
    const std::vector<std::string> rest = runOn(300);
    trace.insert(trace.end(), rest.begin(), rest.end());
    EXPECT_EQ(trace, uninterrupted);
}

// A reference of the broker's records that names nothing read: a grant's request, a request's
// importer, a record's exporter. The crane read without its record registers anew and serves
// the waiting lathe at once.
struct LostReferenceCase {
    const char* name;
    const char* keyword;
    // The satisfied requests and the crane's grants expected right after reading.
    std::size_t satisfied;
    std::size_t grants;
};

class LostReferenceTest : public BrokerSavingTest,
                          public testing::WithParamInterface<LostReferenceCase> {};

TEST_P(LostReferenceTest, ARecordOrGrantNamingNothingIsDroppedAndTheRunGoesOn) {
    const LostReferenceCase& c = GetParam();
    run(15);
    // The value put in for the reference stands for no object of the file, so the reader cannot
    // resolve it and has to drop what depends on it.
    reloadModel(replacingInBroker(c.keyword, "fffff"));
    EXPECT_EQ(broker().satisfiedRequests().size(), c.satisfied);
    BrokerExporter* record = crane->exporter()->record();
    ASSERT_NE(record, nullptr) << "the crane is registered";
    EXPECT_EQ(record->grants().size(), c.grants);
    for (const BrokerExporter::Grant& grant : record->grants()) {
        ASSERT_NE(grant.request, nullptr);
        // A grant that remains must be known to its request as well; a grant known to one side
        // only would not be given back.
        EXPECT_EQ(grant.request->mediatedExporters(), (std::vector<BrokerExporter*>{record}));
    }
    // No times are compared: the point is that the run gets to its end with the records that are
    // left.
    runOn(300);
}

// A grant without its request is dropped, and the satisfied request itself stays. A request
// without its importer goes together with its grant. Without the exporter's record P3's request is
// still satisfied, and the crane, registered anew and free, serves P2 in addition: two satisfied
// and one grant.
INSTANTIATE_TEST_SUITE_P(Cases, LostReferenceTest,
                         testing::Values(LostReferenceCase{"grantsRequest", "brokImp", 1, 0},
                                         LostReferenceCase{"requestsImporter", "resImp", 0, 0},
                                         LostReferenceCase{"recordsExporter", "resExp", 2, 1}),
                         ParamName<&LostReferenceCase::name>());

// A count of the broker's records beyond what the text holds.
struct CountCase {
    const char* name;
    const char* keyword;
    const char* value;
};

class DamagedCountTest : public BrokerSavingTest, public testing::WithParamInterface<CountCase> {};

TEST_P(DamagedCountTest, TheTextIsRefusedAsDamaged) {
    const CountCase& c = GetParam();
    run(15);
    KeywordTextFile file;
    // Written and read by the test itself and not by reloadModel, because the reader is to be
    // asked for its error, and the fixture's model stays in place.
    file.write([&](ObjFileWriter& writer) { EXPECT_TRUE(root->writeTo(writer)); });
    std::string text = file.text();
    replacingInBroker(c.keyword, c.value)(text);
    file.writeText(text);
    NwObj* read = file.readObjectGroup();
    EXPECT_EQ(file.reader().formatError(), ObjFileReader::FormatError::countOutOfRange);
    // The reader may hand over what it had read before the error; it belongs to the test and has
    // to be destroyed here.
    if (read)
        read->destroyNow();
}

// A count is checked against what follows it: it may not be negative, nor exceed the blocks or the
// entries on its line. "3 1" announces three entries and brings one.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedCountTest,
                         testing::Values(CountCase{"satisfiedNegative", "satImps", "-1"},
                                         CountCase{"openBeyondBlocks", "openImps", "2"},
                                         CountCase{"mediatedBeyondLine", "medExps", "3 1"},
                                         CountCase{"waitTimesBeyondBlocks", "waitTimes", "2"},
                                         CountCase{"exportersBeyondBlocks", "exporters", "2"},
                                         CountCase{"tasksBeyondLine", "tasks", "2 1"},
                                         CountCase{"grantsBeyondBlocks", "expdServs", "2"}),
                         ParamName<&CountCase::name>());

class DamagedServiceListTest : public BrokerSavingTest,
                               public testing::WithParamInterface<CountCase> {};

// The broker's service list is filed anew from its exporters, so a damaged count in it loses
// nothing: the rest of the broker's block and of the model reads as written, and the run goes
// on as the uninterrupted one.
TEST_P(DamagedServiceListTest, TheModelReadsAsWrittenAndRunsOn) {
    const CountCase& c = GetParam();
    // The trace of the whole run, to compare the run through the damaged file with.
    const std::vector<std::string> uninterrupted = run(300);
    renewParts();
    std::vector<std::string> trace = run(15);
    const std::string written = reloadModel(replacingInBroker(c.keyword, c.value));
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(broker().satisfiedRequests().size(), 1u);
    ASSERT_EQ(broker().openRequests().size(), 1u);
    ASSERT_EQ(broker().exporters().size(), 1u);
    ASSERT_EQ(broker().offeredServices().size(), 1u);
    // The service leads to the broker's one exporter record, found from the exporter and not from
    // the damaged list.
    EXPECT_EQ(broker().offeredServices()[0].suppliers,
              (std::vector<BrokerExporter*>{broker().exporters()[0].get()}));
    // The second saving takes place in the repaired state and has to give the text from before the
    // edit.
    EXPECT_EQ(reloadModel(), written) << "written again as before the damage";
    const std::vector<std::string> rest = runOn(300);
    trace.insert(trace.end(), rest.begin(), rest.end());
    EXPECT_EQ(trace, uninterrupted);
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedServiceListTest,
                         testing::Values(CountCase{"huge", "servs", "2147483647"},
                                         CountCase{"beyondBlocks", "servs", "2"},
                                         CountCase{"negative", "servs", "-1"},
                                         CountCase{"suppliersBeyondLine", "suppliers", "4 1"}),
                         ParamName<&CountCase::name>());

// The member "startProcessing" starts the work of a granted request only. At 7 s the second
// lathe's part waits for the crane, which the first lathe holds until 10 s.
class GrantedWorkStartTest : public BrokerMediationTest {};

TEST_F(GrantedWorkStartTest, AWaitingLatheStartsNothing) {
    runWithQueuedMethods(7);
    ASSERT_NE(importer(1).request(), nullptr);
    ASSERT_FALSE(importer(1).holdsExporters());
    // The lathe has a part and a request but no grant, so the member answers false and must not
    // start the work. P2 gets the crane at 10 s and ends at 20 s.
    EXPECT_FALSE(Request("Imp", "startProcessing").call(*lathes[1]).getBoolean());
    runWithQueuedMethods(300, true);
    EXPECT_EQ(deleted(1), (std::vector<double>{20, 120})) << "its part waits for the crane";
}

// The second lathe's request control leaves its part waiting without a request; the crane's
// second unit, engaged for the lathe at 7 s, comes with neither the part nor the controller,
// which the member takes from the lathe: the part is worked on from 7 s.
TEST_F(GrantedWorkStartTest, AnEngagedRequestTakesTheLathesPartAndController) {
    ASSERT_EQ(crane->exporter()->setCapacity(2), 0u);
    // The third lathe is given no services to ask for, so the second unit is not taken by it at 6
    // s and is still free at 7 s.
    ASSERT_EQ(importer(2).setServiceSets({}, true), 0u);
    // A control with an empty body: it takes the asking over from the station and does not ask.
    add<Method>("Leave")->core().setSource("param type: integer\n");
    ASSERT_EQ(Request("Imp", "RequestCtrl").text("Leave").assign(*lathes[1]).getErrorNumber(), 0u);
    runWithQueuedMethods(7);
    ASSERT_EQ(importer(1).request(), nullptr);
    Table cranes(nullptr, List::copyMode);
    addEngagement(cranes, crane, "Crane", 1);
    Request engaged("engage");
    ASSERT_TRUE(engage(engaged, *brokerNode, lathes[1], cranes).getBoolean());
    const ServiceRequestList* granted = importer(1).request();
    ASSERT_NE(granted, nullptr);
    // The engagement is made from outside, at the broker, so the request knows the lathe but not
    // the part that waits there.
    EXPECT_EQ(granted->unit(), nullptr);
    EXPECT_TRUE(Request("Imp", "startProcessing").call(*lathes[1]).getBoolean());
    // The same request as before, completed and not replaced. Its unit now stands on the lathe's
    // own element.
    ASSERT_EQ(importer(1).request(), granted);
    EXPECT_EQ(granted->controller(), controller);
    ASSERT_NE(granted->unit(), nullptr);
    EXPECT_EQ(granted->unit()->element(), MatCarrier::carrierOf(lathes[1])->getElement());
    runWithQueuedMethods(100, true);
    // Work begins at 7 s, when the member is called, and takes the full 10 s.
    EXPECT_EQ(deleted(1), (std::vector<double>{17}));
    EXPECT_EQ(importer(1).request(), nullptr) << "the crane went back with the part";
}

// Observers of the crane's "AvailableForMediation" are the crane node's: they hear of each grant,
// each release and each change of its availability, watched from a time on, after the crane's
// methods called then, up to a later time. The crane serves the lathes' first parts from 0 to
// 30, one after the other for 10 s each, and their second parts from 100 on.
struct CraneNoticeCase {
    const char* name;
    // The time to which the model runs before anything is called.
    double from;
    // Called before the watch begins, then after it.
    std::vector<const char*> before;
    std::vector<const char*> after;
    double until;
    // The times of the notices, one entry each, so two notices at one moment appear twice.
    std::vector<double> told;
};

class CraneNoticeTest : public BrokerMediationTest,
                        public testing::WithParamInterface<CraneNoticeCase> {
protected:
    void call(const std::vector<const char*>& methods) {
        // Called one after the other at the current time; each must succeed, or the notices
        // counted afterwards would mean nothing.
        for (const char* method : methods)
            EXPECT_EQ(Request(method).call(*crane).getErrorNumber(), 0u) << method;
    }
    void TearDown() override {
        // The crane outlives the test body and would go on telling the observer while the model is
        // taken down, so it is removed first.
        crane->removeObserver(&observer, 0);
        BrokerMediationTest::TearDown();
    }

    // The test object is made before its setup, when there is no controller yet. The listener
    // therefore keeps a reference to the fixture's pointer and reads it at the time of a notice.
    AvailabilityListener observer{controller};
};

TEST_P(CraneNoticeTest, TheCranesObserversHearOfIt) {
    const CraneNoticeCase& each = GetParam();
    run(each.from);
    // What is called here is over before the observer is registered and must not be heard; what is
    // called after the registration must.
    call(each.before);
    ASSERT_TRUE(observer.watch(*crane));
    call(each.after);
    runOn(each.until);
    EXPECT_EQ(observer.told, each.told);
}

// From 50 s the next event of the crane is the grant at 100 s. At 10 s it is given back by P1 and
// granted to P2, two notices in one moment. The return at 30 s has no lathe waiting behind it, so
// there is one.
INSTANTIATE_TEST_SUITE_P(
    Points, CraneNoticeTest,
    testing::Values(CraneNoticeCase{"Granted", 50, {}, {}, 101, {100}},
                    CraneNoticeCase{"ReleasedAndGrantedAgain", 9, {}, {}, 11, {10, 10}},
                    CraneNoticeCase{"ReleasedLast", 25, {}, {}, 35, {30}},
                    // Without failServices the lathe keeps the crane through the failure.
                    CraneNoticeCase{"Failed", 5.5, {}, {"startFailure"}, 6, {5.5}},
                    CraneNoticeCase{"Repaired", 5.5, {"startFailure"}, {"endFailure"}, 6, {5.5}},
                    // Unavailable, then given back by the lathe.
                    CraneNoticeCase{"Paused", 5.5, {}, {"startPause"}, 6, {5.5, 5.5}},
                    // Granted to a waiting lathe at once, then available.
                    CraneNoticeCase{
                        "PauseEnded", 5.5, {"startPause"}, {"endPause"}, 6, {5.5, 5.5}}),
    ParamName<&CraneNoticeCase::name>());

// Observers of the crane's failures and pauses are the crane node's too: they hear once of each
// begin and each end, watched from 5.5 on, after the crane's methods called then.
struct CraneStateNoticeCase {
    const char* name;
    const char* member;
    // Called before the watch begins, then after it.
    const char* before;
    // The method that brings about the change expected to be heard, once, at 5.5 s.
    const char* after;
};

class CraneStateNoticeTest : public BrokerMediationTest,
                             public testing::WithParamInterface<CraneStateNoticeCase> {
protected:
    void call(const char* method) {
        // A null stands for nothing to call, as in the cases where a state begins.
        if (method) {
            EXPECT_EQ(Request(method).call(*crane).getErrorNumber(), 0u) << method;
        }
    }
    void TearDown() override {
        // Taken off the crane before the model goes, as the observer is told as long as it is
        // registered.
        crane->removeObserver(&observer, 0);
        BrokerMediationTest::TearDown();
    }

    AvailabilityListener observer{controller};
};

TEST_P(CraneStateNoticeTest, TheCranesObserversHearOfItOnce) {
    const CraneStateNoticeCase& each = GetParam();
    run(5.5);
    call(each.before);
    // Watches the member named by the case instead of the listener's usual one.
    ASSERT_TRUE(observer.watch(*crane, each.member));
    call(each.after);
    runOn(6);
    // One entry: neither a second notice for the same change nor one for the state that was set
    // before the watch began.
    EXPECT_EQ(observer.told, (std::vector<double>{5.5}));
}

INSTANTIATE_TEST_SUITE_P(
    Points, CraneStateNoticeTest,
    testing::Values(CraneStateNoticeCase{"FailureBegins", "Failed", nullptr, "startFailure"},
                    CraneStateNoticeCase{"FailureEnds", "Failed", "startFailure", "endFailure"},
                    CraneStateNoticeCase{"PauseBegins", "Pause", nullptr, "startPause"},
                    CraneStateNoticeCase{"PauseEnds", "Pause", "startPause", "endPause"}),
    ParamName<&CraneStateNoticeCase::name>());

TEST_F(BrokerMediationTest, TheCraneNodeLetsItsAvailabilityBeWatchedAndTellsOfItsReset) {
    EXPECT_TRUE(
        Request("attributeWatchable").text("AvailableForMediation").call(*crane).getBoolean());
    // The broker node answers false for the same name, so the answer depends on the node having an
    // exporter.
    EXPECT_FALSE(
        Request("attributeWatchable").text("AvailableForMediation").call(*brokerNode).getBoolean())
        << "a node without exporter";
    run(50);
    AvailabilityListener observer{controller};
    ASSERT_TRUE(observer.watch(*crane));
    // The clock stands at 50 s before the reset, and the notice comes with the time 0: observers
    // are told when the controller has already gone back to the start.
    reset();
    EXPECT_EQ(observer.told, (std::vector<double>{0}));
    // The observer is a local of this test and goes before the crane does, so it must be taken off
    // here.
    crane->removeObserver(&observer, 0);
}

} // namespace broker_mediation_test
