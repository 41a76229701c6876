// Two lathes, one turner: two sources feed a place each that works 20 s on a part and hands it
// to a drain of its own. Each place's processing importer asks the broker for a "Turner"; the
// one turner is a worker that the pool "Pool" makes at the start of every run from its
// creation table. There are no workplaces, so the worker does its jobs from the pool.
#include "KorvantBase/ObjLink.h"
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/Machine.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/broker/BrokerExporter.h"
#include "KorvantCore/broker/ExpResource.h"
#include "KorvantCore/broker/ImpTransport.h"
#include "KorvantCore/broker/ImporterCollection.h"
#include "KorvantCore/broker/NwBroker.h"
#include "KorvantCore/broker/NwExporter.h"
#include "KorvantCore/broker/ResBroker.h"
#include "KorvantCore/broker/ResExporter.h"
#include "KorvantCore/broker/WorkerExporter.h"
#include "KorvantCore/carriers/ArrayCarrier.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/carriers/StationStateStripe.h"
#include "KorvantCore/carriers/WorkerPointArrayCarrier.h"
#include "KorvantCore/displays/PredefinedIcons.h"
#include "KorvantCore/elements/PE_WorkerPoint.h"
#include "KorvantCore/elements/ShiftManager.h"
#include "KorvantCore/events/Failure.h"
#include "KorvantCore/events/FailureManager.h"
#include "KorvantCore/frames/DrawRecord.h"
#include "KorvantCore/infoflow/NwShift.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListVar.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/objects/KeptInUse.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/registry/ElementFactory.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/startup/ReaderRegistries.h"
#include "KorvantCore/transport/NwWorker.h"
#include "KorvantCore/transport/NwWorkerPool.h"
#include "KorvantCore/transport/WorkerCreationDataEntry.h"
#include "KorvantCore/transport/WorkerCreationTable.h"
#include "KorvantCore/util/CommonMessages.h"
#include "KorvantCore/util/ResMessage.h"
#include "platform/ui/DeviceContext.h"
#include "platform/ui/UiApplication.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/blocks/ShortWays.h"
#include "tests/KorvantCore/broker/DeletingObserver.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/KorvantCore/transport/TurnerPoolFixture.h"
#include "tests/support/KeywordTextFile.h"
#include "tests/support/ParamName.h"
#include "tests/support/RecordedSounds.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace worker_pool_test {

// Runs small models to chosen simulated times and compares the moments at which parts are deleted,
// the state of the turner and the answers of script members. The tests edit the pool's creation
// table before a run, call run(t) to start from init and runOn(t) to carry on to the absolute time
// t, and act on the model between the two. The fixture logs the deletion times per lathe, and
// derived fixtures add observers that delete objects in the middle of a notice, or save the model
// and read it back. A worker's address holds only until the next reset, and node pointers only
// until a reload.
constexpr DeviceContext::Color white = 0xFFFFFF;

// Shared state of most tests here: two lines of source, place and drain, with one log per line. At
// full efficiency the turner works 0 to 20 s for P1, 20 to 40 s for P2, 60 to 80 s for P1 and 80
// to 100 s for P2. Expected values further down are variations of this timetable, so a change to
// the start times, the interval or the processing time moves nearly everything.
class TwoLathesOneTurnerTest : public TurnerPoolTest {
protected:
    void SetUp() override {
        TurnerPoolTest::SetUp();
        // A fatal failure inside a called function ends only that function. The macro makes SetUp
        // return as well, so that the lines are not built without a broker or a pool.
        ASSERT_NO_FATAL_FAILURE(addBrokerAndTurnerPool());
        // P1's part comes first and gets the turner; P2's part comes 5 s later and finds it busy.
        // The offset fixes the order of the two requests, so no result hangs on a tie at time 0.
        const std::array<double, 2> starts = {0, 5};
        for (int i = 0; i < 2; ++i) {
            const std::string n = std::to_string(i + 1);
            // The log gets the controller before its part class is made, as it is the controller's
            // time that the log's entries are compared with.
            logs[i].controller = controller;
            parts[i] = new LoggedPart(logs[i]);
            parts[i]->setName(("Part" + n).c_str(), 4);
            ASSERT_TRUE(root->adopt(parts[i], false));
            auto* source = add<NwSource>(("S" + n).c_str());
            source->path().assignObject(parts[i]);
            source->start().setConstant(starts[i]);
            // Two jobs at full efficiency take 40 s, so with 60 s between parts the turner is idle
            // from 40 to 60 s. At half the efficiency they take 80 s, and the second parts queue
            // up behind the first ones.
            source->interval().setConstant(60);
            source->setNumber(2);
            lathes[i] = add<Place>(("P" + n).c_str());
            static_cast<SingleCarrier&>(*lathes[i]->getCarrier()).procTime().setConstant(20);
            auto* drain = add<Drain>(("D" + n).c_str());
            connect(source, lathes[i]);
            connect(lathes[i], drain);
            askForTurner(*lathes[i]);
        }
    }
    // The logs are members of the fixture and still exist while the model is taken down. Their
    // controller pointers are cleared first, so that no log points to a controller during the base
    // teardown.
    void TearDown() override {
        for (LoggedPart::Log& partLog : logs)
            partLog.controller = nullptr;
        ModelTest::TearDown();
    }

    // Copies the pool's first entry into `edited` and returns that copy. Changes to it reach the
    // pool only through applyEntry(), and a second call copies the entry again and loses changes
    // not yet applied. The creation table must not be empty, as front() of an empty vector is
    // undefined.
    WorkerCreationDataEntry& entry() {
        std::vector<WorkerCreationDataEntry> table = pool->creationTable();
        edited = table.front();
        return edited;
    }
    // Replaces the whole creation table by the one edited entry, so other entries are dropped. It
    // has to come before run(), since the workers are made from the table as the run starts;
    // workers already there do not change.
    void applyEntry() { pool->setCreationTable({edited}); }
    // The first lathe sets up for 10 s with the turner of the given efficiency, which its
    // set-up importer asks for apart from its processing.
    ResImporter& setUpFirstLatheWithTheTurner(double efficiency) {
        entry().efficiency = efficiency;
        applyEntry();
        Place& lathe = *lathes[0];
        static_cast<SingleCarrier&>(*lathe.getCarrier()).prepTime().setConstant(10);
        // With common resources off, the set-up has a request of its own. The turner is thus free
        // between the end of the set-up and the start of processing, and a waiting part of the
        // second lathe can come in between.
        lathe.importers()->processingImporter()->setCommonResources(false, true);
        lathe.setImporterSwitch(Node::setupImporterActive, true);
        ResImporter& setUp = *lathe.importers()->setUpImporter();
        ServiceAlternative need;
        need.addService("Turner", 1);
        setUp.setServiceSets({need}, true);
        setUp.setBrokerPath("Broker", true);
        return setUp;
    }
    // The vector's at() throws when the pool has no worker, for example after a reset. The
    // reference must not be kept over a reset, which deletes the worker and leaves the next run to
    // make a new one.
    NwWorker& turner() const { return *pool->assignedWorkers().at(0); }
    const std::vector<double>& deleted(int drain) const { return logs[drain].deleted; }

    // Working copy filled by entry() and written back by applyEntry(); it is not in step with the
    // pool in between.
    WorkerCreationDataEntry edited;
    // Deletion times per line, first lathe at index 0. A reset does not empty them: two runs of
    // 300 s leave 20, 80, 20, 80 for the first lathe. Each LoggedPart is made with its log, so the
    // array must not go before the parts.
    std::array<LoggedPart::Log, 2> logs;
    // The part classes that the sources make their parts from, not the parts that travel through
    // the model.
    std::array<LoggedPart*, 2> parts = {};
    std::array<Place*, 2> lathes = {};
};

// One second is enough, as the pool has made its workers by the time the run begins. The worker is
// an instance derived from the class: it knows its pool and is registered with the broker, while
// the class itself stays unregistered.
TEST_F(TwoLathesOneTurnerTest, AtInitThePoolMakesItsOneTurnerAndOffersItToTheBroker) {
    run(1);
    EXPECT_EQ(pool->capacity(), 1);
    ASSERT_EQ(pool->assignedWorkers().size(), 1u);
    const NwWorker& worker = turner();
    EXPECT_EQ(worker.stationNode(), pool);
    EXPECT_EQ(worker.origin(), workerClass);
    EXPECT_FALSE(worker.isClass());
    EXPECT_EQ(worker.exporter().pool(), pool);
    ASSERT_EQ(worker.exporter().services().size(), 1u);
    EXPECT_STREQ(worker.exporter().services()[0].text(), "Turner");
    auto* brokerNode = dynamic_cast<NwBroker*>(frame->findChild("Broker"));
    ASSERT_NE(brokerNode, nullptr);
    EXPECT_EQ(worker.exporter().broker(), brokerNode->resBroker());
    EXPECT_EQ(workerClass->exporter().broker(), nullptr) << "the class is offered to nobody";
}

// The parts arrive at 0, 5, 60 and 65 s. P2's first part waits from 5 to 20 s and its second from
// 65 to 80 s, so the second lathe deletes 20 s after the first in both rounds.
TEST_F(TwoLathesOneTurnerTest, TheLathesTakeTurnsWithTheTurner) {
    run(300);
    EXPECT_EQ(deleted(0), (std::vector<double>{20, 80}));
    EXPECT_EQ(deleted(1), (std::vector<double>{40, 100}));
}

// A 20 s job takes 20 / 0.5 = 40 s. P1 works until 40 and P2 until 80; P1's second part, there
// since 60, then has the turner until 120 and P2's until 160.
TEST_F(TwoLathesOneTurnerTest, ATurnerOfHalfTheEfficiencyTakesTwiceAsLong) {
    entry().efficiency = 50;
    applyEntry();
    run(300);
    EXPECT_EQ(deleted(0), (std::vector<double>{40, 120}));
    EXPECT_EQ(deleted(1), (std::vector<double>{80, 160}));
    EXPECT_EQ(turner().exporter().efficiency(), 50);
}

// The first lathe sets up 10 s for its first part with the turner, through a set-up importer of
// its own. At full efficiency the set-up ends at 10 s, the second lathe's part (waiting since
// 5 s) has the turner until 30 s, the first part until 50 s; the second parts work from 60 s and
// 80 s. At half the efficiency each of those jobs takes twice as long, the set-up too: it ends
// at 20 s, the second lathe works until 60 s, the first until 100 s; then the second lathe's
// part, waiting since 65 s, goes first, until 140 s, and the first lathe's until 180 s.
struct SetUpEfficiencyCase {
    // Goes into the test's name through ParamName. Googletest wants such names unique within the
    // suite and made of letters, digits and underscores only.
    const char* name;
    double efficiency;
    std::vector<double> firstDeleted;
    std::vector<double> secondDeleted;
};

class SetUpEfficiencyTest : public TwoLathesOneTurnerTest,
                            public testing::WithParamInterface<SetUpEfficiencyCase> {};

// The second part of the first lathe adds no set-up: at full efficiency it arrives at 60 and is
// gone at 80, which is its 20 s of processing alone. Only the first job of that lathe shows the
// set-up.
TEST_P(SetUpEfficiencyTest, TheSetUpTakesAsLongAsTheTurnersEfficiencyMakesIt) {
    setUpFirstLatheWithTheTurner(GetParam().efficiency);
    run(300);
    EXPECT_EQ(deleted(0), GetParam().firstDeleted);
    EXPECT_EQ(deleted(1), GetParam().secondDeleted);
}

INSTANTIATE_TEST_SUITE_P(Turners, SetUpEfficiencyTest,
                         testing::Values(SetUpEfficiencyCase{"Full", 100, {50, 80}, {30, 100}},
                                         SetUpEfficiencyCase{"Half", 50, {100, 180}, {60, 140}}),
                         ParamName<&SetUpEfficiencyCase::name>());

// The set-up stands when its turner goes and takes up the time it had left when the turner
// comes back, as long as that turner's efficiency makes it. Stopped at 3 s and taken up again
// at once (the second lathe asks only from 5 s), the set-up ends as it would have. Taken at 5 s
// by the second lathe, which asks first, its set-up goes on once the second lathe's part is done:
// at full efficiency with its 5 s left from 25 s to 30 s, the first part working until 50 s; at
// half the efficiency with its 15 s left from 45 s to 60 s, the first part working until 100 s,
// and the second lathe's second part, waiting since 65 s, goes before the first lathe's.
struct StoodSetUpCase {
    const char* name;
    double efficiency;
    // True when the second lathe takes the turner from the set-up at 5 s, false when the test
    // stops the set-up by hand at 3 s.
    bool taken;
    std::vector<double> firstDeleted;
    std::vector<double> secondDeleted;
};

class StoodSetUpTest : public TwoLathesOneTurnerTest,
                       public testing::WithParamInterface<StoodSetUpCase> {};

TEST_P(StoodSetUpTest, TheSetUpGoesOnWithTheTimeItHadLeft) {
    const StoodSetUpCase& given = GetParam();
    ResImporter& setUp = setUpFirstLatheWithTheTurner(given.efficiency);
    if (given.taken) {
        // Both settings are needed: priority 1 puts the second lathe's request ahead, and the
        // interruptible set-up lets go of the turner while in use. The first lathe's processing
        // importer is not made interruptible, so its second part keeps the turner from 60 to 80 s
        // at full efficiency although the second lathe asks at 65 s.
        setUp.setInterruptible(true, true);
        lathes[1]->importers()->processingImporter()->setPriority(1, true);
        run(300);
    } else {
        // At 3 s the second lathe has no part yet, so nobody else wants the turner when the set-up
        // lets it go. The set-up gets it back at the same moment and loses no time.
        run(3);
        ASSERT_TRUE(setUp.stopProcessing());
        runOn(300);
    }
    EXPECT_EQ(deleted(0), given.firstDeleted);
    EXPECT_EQ(deleted(1), given.secondDeleted);
}

INSTANTIATE_TEST_SUITE_P(
    Turners, StoodSetUpTest,
    testing::Values(StoodSetUpCase{"StoppedAtFull", 100, false, {50, 80}, {30, 100}},
                    StoodSetUpCase{"StoppedAtHalf", 50, false, {100, 180}, {60, 140}},
                    StoodSetUpCase{"TakenAtFull", 100, true, {50, 80}, {25, 100}},
                    StoodSetUpCase{"TakenAtHalf", 50, true, {100, 180}, {45, 140}}),
    ParamName<&StoodSetUpCase::name>());

// A set-up keeps the pace it began with: the turner, at full efficiency when the first lathe's
// 10 s set-up begins, drops to half of it at 2 s. The set-up still ends at 10 s, also when it is
// stopped at 3 s and taken up again at once: its 7 s left count at the half efficiency that the
// request reports then (3.5 s) and take twice as long with it. From 10 s the second lathe's
// part, waiting since 5 s, has the turner at half the efficiency, until 50 s.
struct ChangedEfficiencyCase {
    const char* name;
    // False leaves the set-up running through the change; true also makes it give up and retake
    // the turner at 3 s. Both ways must end at the same time, hence no expected times in the
    // cases.
    bool stopped;
};

class ChangedEfficiencyTest : public TwoLathesOneTurnerTest,
                              public testing::WithParamInterface<ChangedEfficiencyCase> {};

TEST_P(ChangedEfficiencyTest, ASetUpKeepsThePaceItBeganWith) {
    ResImporter& setUp = setUpFirstLatheWithTheTurner(100);
    run(2);
    // A return value of 0 means that the efficiency was taken. The change is made on the worker
    // itself, after it was created, so the creation entry still says 100.
    ASSERT_EQ(turner().exporter().setEfficiency(50), 0u);
    if (GetParam().stopped) {
        runOn(3);
        ASSERT_TRUE(setUp.stopProcessing());
    }
    // Half a second before the expected end at 10 s, the lathe must still be setting up. This
    // rules out a set-up that ends early because the time left was halved but not stretched again.
    runOn(9.5);
    EXPECT_TRUE(MatCarrier::carrierOf(lathes[0])->isSettingUp());
    runOn(300);
    ASSERT_FALSE(deleted(1).empty());
    // The 50 s check both halves of the rule: the set-up ended at 10 s, and the next job took 40 s
    // at half the efficiency. Had the set-up slowed down at 2 s, its 8 s left would have taken 16
    // s, until 18 s, and this part would have gone at 58 s.
    EXPECT_EQ(deleted(1).front(), 50);
}

INSTANTIATE_TEST_SUITE_P(Turners, ChangedEfficiencyTest,
                         testing::Values(ChangedEfficiencyCase{"Running", false},
                                         ChangedEfficiencyCase{"StoppedAndTakenUp", true}),
                         ParamName<&ChangedEfficiencyCase::name>());

// A part's processing that stands while the turner works elsewhere goes on at the efficiency
// the turner has when it comes back. Stopped at 10 s at full efficiency, the first lathe's part
// has 10 s of work left; the turner works the second lathe's part, waiting since 5 s, until 30 s
// and drops to half the efficiency at 20 s: the 10 s take 20 s, until 50 s. Taken at 5 s by the
// second lathe, which asks first, at half the efficiency, the part has 35 s left, 17.5 s of
// work; the turner is back at full efficiency at 10 s and works the second lathe's part at the
// pace it began with until 45 s, then the first lathe's 17.5 s, until 62.5 s.
struct ResumedEfficiencyCase {
    const char* name;
    double efficiency;
    bool taken;
    // Read only when `taken` is false. In the other case the second lathe's arrival at 5 s does
    // the interrupting, and this field stays unused.
    double stopAt;
    double changedAt;
    double changedTo;
    double firstDeleted;
    double secondDeleted;
};

class ResumedEfficiencyTest : public TwoLathesOneTurnerTest,
                              public testing::WithParamInterface<ResumedEfficiencyCase> {};

TEST_P(ResumedEfficiencyTest, TheTimeLeftTakesTheEfficiencyTheProcessingGoesOnWith) {
    const ResumedEfficiencyCase& given = GetParam();
    entry().efficiency = given.efficiency;
    applyEntry();
    if (given.taken) {
        // Here it is the first lathe's processing that is made interruptible, not its set-up. With
        // the second lathe at priority 1, the turner changes over at 5 s without a call from the
        // test.
        lathes[0]->importers()->processingImporter()->setInterruptible(true, true);
        lathes[1]->importers()->processingImporter()->setPriority(1, true);
        run(given.changedAt);
    } else {
        run(given.stopAt);
        // The second lathe has been waiting since 5 s, so unlike a stop with no other request,
        // this one hands the turner over, and the first lathe gets it back only at 30 s.
        ASSERT_TRUE(lathes[0]->importers()->processingImporter()->stopProcessing());
        runOn(given.changedAt);
    }
    // In both cases the change comes while the turner works at the second lathe. That job keeps
    // its pace and ends at 30 or 45 s; only the job taken up after it uses the new value.
    ASSERT_EQ(turner().exporter().setEfficiency(given.changedTo), 0u);
    runOn(300);
    ASSERT_FALSE(deleted(0).empty());
    ASSERT_FALSE(deleted(1).empty());
    // Only the first part of each lathe is compared, as the later ones simply follow at the new
    // efficiency. The checks for an empty log come before, because front() of an empty vector is
    // undefined.
    EXPECT_EQ(deleted(0).front(), given.firstDeleted);
    EXPECT_EQ(deleted(1).front(), given.secondDeleted);
}

INSTANTIATE_TEST_SUITE_P(Turners, ResumedEfficiencyTest,
                         testing::Values(ResumedEfficiencyCase{"StoppedAtFullGoesOnAtHalf", 100,
                                                               false, 10, 20, 50, 50, 30},
                                         ResumedEfficiencyCase{"TakenAtHalfGoesOnAtFull", 50, true,
                                                               0, 10, 100, 62.5, 45}),
                         ParamName<&ResumedEfficiencyCase::name>());

// The reset empties the pool, and the next run starts again at 0 with a new worker. The log runs
// on through both, so the same two times appear twice in it.
TEST_F(TwoLathesOneTurnerTest, EachRunMakesItsWorkersAnewAndTheResetDeletesThem) {
    run(300);
    const NwWorker* first = &turner();
    reset();
    EXPECT_TRUE(pool->assignedWorkers().empty());
    run(300);
    ASSERT_EQ(pool->assignedWorkers().size(), 1u);
    EXPECT_NE(&turner(), first);
    EXPECT_EQ(deleted(0), (std::vector<double>{20, 80, 20, 80}));
}

// Compares the two tables the pool can fill. At 10 s the turner is at P1's part and stands in
// both; at 50 s, between the jobs that end at 40 and the arrival at 60, only the table of assigned
// workers lists it.
TEST_F(TwoLathesOneTurnerTest, TheWorkingWorkersTableListsTheTurnerOnlyWhileItWorks) {
    run(10);
    Table table(nullptr, List::copyMode);
    pool->fillWorkingWorkersTable(table);
    ASSERT_EQ(table.lastUsedRow(), 1);
    TransientObject cell;
    // Cells are addressed by column, then row. In the table of working workers, column 1 holds the
    // worker and column 4 the service it works under.
    table.getCell(1, 1, cell);
    EXPECT_EQ(cell.getObjectIfObject(), &turner());
    table.getCell(4, 1, cell);
    EXPECT_STREQ(cell.getString(), "Turner");
    EXPECT_EQ(turner().exporter().deliveryService(), "Turner") << "the service it delivers under";

    runOn(50);
    ASSERT_TRUE(turner().exporter().isIdle()) << "both parts are turned";
    // The table still holds the row of the first filling, so the expected 0 rows also show that a
    // new filling clears the old one.
    pool->fillWorkingWorkersTable(table);
    EXPECT_EQ(table.lastUsedRow(), 0) << "a worker waiting idle is not listed";
    pool->fillAssignedWorkersTable(table);
    ASSERT_EQ(table.lastUsedRow(), 1);
    table.getCell(1, 1, cell);
    EXPECT_EQ(cell.getObjectIfObject(), &turner());
}

// A turner has a capacity of 1, so one grant uses it up: 1 mediated, 0 free. The importers table
// then has one row, with the node in column 1 and the kind of importer in column 2.
TEST_F(TwoLathesOneTurnerTest, WhileItTurnsTheWorkerIsMediatedAndHasNoFreeCapacity) {
    run(10);
    Request mediated("MediatedCapacity");
    EXPECT_EQ(mediated.call(turner()).getInteger(), 1);
    Request free("FreeCapacity");
    EXPECT_EQ(free.call(turner()).getInteger(), 0);
    auto table = std::make_unique<Table>(nullptr, List::copyMode);
    Request importers("getImporters");
    importers.list(table.get()).call(turner());
    ASSERT_EQ(table->lastUsedRow(), 1);
    TransientObject cell;
    table->getCell(1, 1, cell);
    EXPECT_EQ(cell.getObjectIfObject(), lathes[0]) << "the first lathe holds the turner";
    table->getCell(2, 1, cell);
    EXPECT_EQ(cell.getInteger(), ResImporter::processingKind);
    // Statistics of an exporter are off unless ExpStatOn is set. Reading a portion then answers
    // with an error and not with 0, so a script can tell no data from no work.
    Request portion("StatServicesWorkingPortion");
    EXPECT_EQ(portion.call(turner()).getErrorNumber(), ResExporter::notGatheredMessage)
        << "no statistics are gathered";
}

// With no workplaces the worker can serve a lathe only from the pool. When that is forbidden the
// broker still grants it to the first lathe, but no work begins. The grant keeps the turner's one
// capacity, so the second lathe gets nothing either.
TEST_F(TwoLathesOneTurnerTest, ATurnerThatMayNotWorkRemotelyLeavesTheLathesWaiting) {
    pool->setWorkersCanWorkRemotely(false);
    run(300);
    EXPECT_TRUE(deleted(0).empty());
    EXPECT_TRUE(deleted(1).empty());
    const BrokerExporter* record = turner().exporter().record();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->mediatedCapacity(), 1) << "the grant stays";
}

// Asked of the worker class with a pool as the target, `create` adds a place, appends the worker
// behind those already there and registers it with the broker. Any target that is no pool is
// refused with an error, as shown with a lathe, and the pool's list stays as it was.
TEST_F(TwoLathesOneTurnerTest, CreateMakesOneMoreWorkerInThePool) {
    run(1);
    const std::int32_t places = pool->capacity();
    Request create("create");
    const TransientObject& made = create.object(pool).call(*workerClass);
    auto* worker = dynamic_cast<NwWorker*>(made.getObjectIfObject());
    ASSERT_NE(worker, nullptr);
    EXPECT_EQ(pool->capacity(), places + 1);
    ASSERT_EQ(pool->assignedWorkers().size(), 2u);
    EXPECT_EQ(pool->assignedWorkers()[1], worker);
    EXPECT_EQ(worker->stationNode(), pool);
    EXPECT_NE(worker->exporter().broker(), nullptr);

    Request elsewhere("create");
    EXPECT_EQ(elsewhere.object(lathes[0]).call(*workerClass).getErrorNumber(),
              NwWorker::notInPoolMessage);
    EXPECT_EQ(pool->assignedWorkers().size(), 2u);
}

// The worker class the pool makes its turner from is refused as a worker of the pool: the reset
// would have deleted it with the pool's workers.
TEST_F(TwoLathesOneTurnerTest, AWorkerClassIsNotGivenToAPool) {
    // Placed from the class library, as a user places it, the pool is no class itself.
    pool->setClass(false);
    run(1);
    EXPECT_EQ(Request("WorkerPool").object(pool).assign(*workerClass).getErrorNumber(), 8048u);
    EXPECT_EQ(pool->assignedWorkers(), (std::vector<NwWorker*>{&turner()}));
    // The link tells whether the class still exists without touching an object that might be gone:
    // it answers null once its object is deleted. It is released before the assertion, which would
    // otherwise leave the test with the link still held.
    ObjLink* kept = workerClass->getObjLink();
    reset();
    const bool classStays = kept->getOLObject() == workerClass;
    kept->forgetIt();
    ASSERT_TRUE(classStays);
    run(1);
    ASSERT_EQ(pool->assignedWorkers().size(), 1u);
    EXPECT_EQ(pool->assignedWorkers()[0]->origin(), workerClass);
}

// A pause of the pool reaches its workers at once. The turner drops the first lathe's job after 1
// s of work, is no longer offered, and does nothing until the pause ends, while the lathe
// remembers the 19 s it still needs.
TEST_F(TwoLathesOneTurnerTest, APausedPoolTakesItsTurnerFromItsJobUntilThePauseEnds) {
    run(1);
    Request pause("Pause");
    pause.boolean(true).assign(*pool);
    EXPECT_TRUE(Request("Pause").call(*pool).getBoolean());
    EXPECT_TRUE(Request("Pause").call(turner()).getBoolean()) << "the worker pauses too";
    EXPECT_FALSE(turner().exporter().isAvailableForMediation());
    const BrokerExporter* record = turner().exporter().record();
    ASSERT_NE(record, nullptr);
    EXPECT_FALSE(record->hasGrants()) << "the first lathe gave the turner back";
    runOn(100);
    EXPECT_TRUE(deleted(0).empty()) << "the first lathe waits with the 19 s it has left";
    EXPECT_TRUE(deleted(1).empty()) << "the second lathe waits for the pause to end";
    Request resume("Pause");
    resume.boolean(false).assign(*pool);
    EXPECT_FALSE(Request("Pause").call(turner()).getBoolean());
    // With both lathes waiting the run fell still at 65, the last arrival: the turner takes up
    // the oldest request from there.
    runOn(300);
    EXPECT_EQ(deleted(0), (std::vector<double>{84, 124}));
    EXPECT_EQ(deleted(1), (std::vector<double>{104, 144}));
}

TEST_F(TwoLathesOneTurnerTest, ThePausesOfTheTurnerAreCountedInItsStatistics) {
    run(1);
    Request("ExpStatOn").boolean(true).assign(turner());
    Request("Pause").boolean(true).assign(*pool);
    runOn(100);
    // The time is read from the controller and not taken to be 100: with both lathes waiting, the
    // clock stops at the last event, before the time asked for. The pause began at 1 s, hence
    // `resumed - 1` below.
    const double resumed = controller->absoluteTime();
    Request("Pause").boolean(false).assign(*pool);
    EXPECT_EQ(Request("StatExporterPausedCount").call(turner()).getInteger(), 1);
    EXPECT_DOUBLE_EQ(Request("StatExporterPausedTime").call(turner()).numericValue(), resumed - 1);
    EXPECT_DOUBLE_EQ(Request("StatExporterUnplannedTime").call(turner()).numericValue(), 0);
    // Unplanned time makes the worker pause as well, yet it is booked apart: the pause count stays
    // at 1, and the whole span from `resumed` to `ended` goes to the unplanned time.
    Request("Unplanned").boolean(true).assign(*pool);
    runOn(300);
    const double ended = controller->absoluteTime();
    Request("Unplanned").boolean(false).assign(*pool);
    EXPECT_EQ(Request("StatExporterPausedCount").call(turner()).getInteger(), 1)
        << "unplanned time covers the pause it brings";
    EXPECT_DOUBLE_EQ(Request("StatExporterUnplannedTime").call(turner()).numericValue(),
                     ended - resumed);
}

// Set on the pool, unplanned time shows up on the worker's own shift link and takes the worker out
// of mediation, just as a pause does.
TEST_F(TwoLathesOneTurnerTest, UnplannedTimeOfThePoolReachesItsWorkers) {
    run(1);
    Request unplanned("Unplanned");
    unplanned.boolean(true).assign(*pool);
    EXPECT_TRUE(Request("Unplanned").call(*pool).getBoolean());
    EXPECT_TRUE(turner().exporter().shiftLink().inUnplanned());
    EXPECT_FALSE(turner().exporter().isAvailableForMediation());
}

// `Available` is not stored apart: writing false starts a pause on the shift link, and reading
// gives the opposite of that pause. The value answers to its German name too, so scripts written
// with either name see the same state.
TEST_F(TwoLathesOneTurnerTest, TheOlderAvailableValueIsTheOppositeOfThePause) {
    run(1);
    EXPECT_TRUE(Request("Available").call(turner()).getBoolean());
    Request stop("Available");
    stop.boolean(false).assign(turner());
    EXPECT_TRUE(turner().exporter().shiftLink().inPause());
    EXPECT_FALSE(Request("Verfuegbar").call(turner()).getBoolean());
    Request resume("Available");
    resume.boolean(true).assign(turner());
    EXPECT_FALSE(turner().exporter().shiftLink().inPause());
    EXPECT_TRUE(Request("Available").call(turner()).getBoolean());
}

// The pool's value works like the worker's, but a write goes on to the workers as well. The German
// name is accepted with its umlaut, for reading and for writing.
TEST_F(TwoLathesOneTurnerTest, ThePoolsOlderAvailableValueIsTheOppositeOfItsPause) {
    run(1);
    EXPECT_TRUE(Request("Available").call(*pool).getBoolean());
    ASSERT_EQ(Request("Available").boolean(false).assign(*pool).getErrorNumber(), 0u);
    EXPECT_TRUE(Request("Pause").call(*pool).getBoolean());
    EXPECT_TRUE(turner().exporter().shiftLink().inPause()) << "the worker pauses too";
    EXPECT_FALSE(Request("Verfügbar").call(*pool).getBoolean());
    ASSERT_EQ(Request("Verfügbar").boolean(true).assign(*pool).getErrorNumber(), 0u);
    EXPECT_FALSE(Request("Pause").call(*pool).getBoolean());
    EXPECT_FALSE(turner().exporter().shiftLink().inPause());
    EXPECT_TRUE(Request("Available").call(*pool).getBoolean());
}

TEST_F(TwoLathesOneTurnerTest, ThePoolsStateShowsUnplannedTimeBeforeAPause) {
    EXPECT_EQ(NwWorkerPool::stateFlagsShown, 12u);
    run(1);
    struct Step {
        const char* member;
        bool on;
        std::uint32_t flags;
    };
    EXPECT_EQ(pool->stateFlags(), 0u);
    // Unplanned time pauses as well.
    for (const Step step :
         {Step{"Pause", true, NwWorkerPool::pausedState}, Step{"Pause", false, 0},
          Step{"Unplanned", true, NwWorkerPool::unplannedState}, Step{"Unplanned", false, 0}}) {
        // Adds the step to the message of a failing check, as the loop runs the same two lines for
        // all four steps.
        SCOPED_TRACE(std::string(step.member) + (step.on ? " on" : " off"));
        ASSERT_EQ(Request(step.member).boolean(step.on).assign(*pool).getErrorNumber(), 0u);
        EXPECT_EQ(pool->stateFlags(), step.flags);
    }
}

TEST_F(TwoLathesOneTurnerTest, ThePoolsStripeShowsItsPauseAndNotAStationsStates) {
    // Drawing needs the user interface to be up, even though the test paints only into an image in
    // memory.
    ASSERT_TRUE(UiApplication::ensure());
    run(1);
    const std::optional<NwObj::Rect> area = pool->getIconRect(true);
    ASSERT_TRUE(area.has_value());
    // Dots of 6 from the icon's corner: position 1 is the pool's.
    auto dotAt = [&](int position) {
        DeviceContext image(area->left + 60, area->top + 60, white);
        DrawRecord record;
        record.dc = &image;
        pool->drawStatusStripe(record, 6, 3);
        // The pixel is the middle of the dot: for position 1 that is 6 * 1 + 3 = 9 from the left
        // edge of the icon and 3 from its top. Each call paints a fresh white image, so a dot from
        // an earlier state cannot be left over.
        return image.pixel(area->left + 6 * position + 3, area->top + 3);
    };
    for (int position = 0; position < StationStateStripe::positions; ++position) {
        EXPECT_EQ(dotAt(position), white) << "nothing while the pool works, at " << position;
    }
    ASSERT_EQ(Request("Pause").boolean(true).assign(*pool).getErrorNumber(), 0u);
    EXPECT_EQ(dotAt(1), StationStateStripe::colorOf(NwWorkerPool::pausedState));
    // The pause is still on when unplanned time is added. The one dot then changes its colour,
    // which shows that unplanned time is drawn in preference to the pause.
    ASSERT_EQ(Request("Unplanned").boolean(true).assign(*pool).getErrorNumber(), 0u);
    EXPECT_EQ(dotAt(1), StationStateStripe::colorOf(NwWorkerPool::unplannedState));
}

// A new pool starts with the predefined icon and four points at which its workers are drawn. A
// pool constructed in copy mode starts with no icon at all, so nothing predefined mixes with the
// icons it is still to be given.
TEST_F(TwoLathesOneTurnerTest, ANewPoolShowsItsWorkersOnThePredefinedPoolIconAndOneToBeReadNone) {
    const TolvaneImage* predefined = PredefinedIcons::find(NwWorkerPool::iconNameId);
    ASSERT_NE(predefined, nullptr);
    EXPECT_EQ(pool->icons().currentIcon().name, predefined->name);
    EXPECT_EQ(pool->icons().currentIcon().bitmap, predefined->bitmap);
    std::vector<AniObject::Point> points;
    for (const AniObject& structure : pool->icons().currentIcon().structures)
        points.insert(points.end(), structure.points().begin(), structure.points().end());
    EXPECT_EQ(points, (std::vector<AniObject::Point>{{10, 10}, {30, 10}, {10, 30}, {30, 30}}));
    run(1);
    // At 1 s the turner already works on P1's part. It is nevertheless found at the pool's first
    // point, because without a workplace it does the job from its place in the pool.
    EXPECT_EQ(pool->unitAtAnimationPoint(0), &turner()) << "the turner at home is shown";
    NwWorkerPool empty(nullptr, NwObj::modeCopy);
    EXPECT_EQ(empty.icons().count(), 0);
}

// A worker made while the pool is paused must take over the pause, or it would be offered to the
// waiting lathes at once. It is the state at its creation that counts here; no new switch of the
// pool follows.
TEST_F(TwoLathesOneTurnerTest, AWorkerCreatedInAPausedPoolPausesAtOnce) {
    run(1);
    Request pause("Pause");
    pause.boolean(true).assign(*pool);
    Request create("create");
    auto* made =
        dynamic_cast<NwWorker*>(create.object(pool).call(*workerClass).getObjectIfObject());
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->exporter().shiftLink().inPause());
    EXPECT_FALSE(made->exporter().isAvailableForMediation());
}

struct CalendarSwitchCase {
    const char* name;
    int kind;
    const char* workerShift;
    // Whether the switch reaches the worker. It is false for one combination only, a pause of the
    // pool with a worker that has another shift.
    bool affected;
};

class CalendarSwitchTest : public TwoLathesOneTurnerTest,
                           public testing::WithParamInterface<CalendarSwitchCase> {};

// Without a calendar no shift is in force: only a worker of no shift pauses with the pool, and
// unplanned time takes every worker.
TEST_P(CalendarSwitchTest, ThePoolPassesTheSwitchToTheWorkersOfTheShift) {
    const CalendarSwitchCase& c = GetParam();
    if (*c.workerShift) {
        entry().shiftname = c.workerShift;
        applyEntry();
    }
    run(1);
    // Calls what a calendar would call, without one being there. The pool always takes the new
    // state itself; which of its workers follow depends on the kind of time and on their shift.
    EXPECT_TRUE(pool->changeShiftState(c.kind, true, -1, false));
    const ShiftManager& poolLink = *pool->shiftLink();
    EXPECT_TRUE(c.kind == NwShift::pauseTime ? poolLink.inPause() : poolLink.inUnplanned());
    const ShiftManager& workerLink = turner().exporter().shiftLink();
    EXPECT_EQ(c.kind == NwShift::pauseTime ? workerLink.inPause() : workerLink.inUnplanned(),
              c.affected);
    // Either kind of time takes an affected worker out of mediation, while an unaffected one can
    // still be given to a lathe, although its pool is paused.
    EXPECT_EQ(turner().exporter().isAvailableForMediation(), !c.affected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CalendarSwitchTest,
    testing::Values(CalendarSwitchCase{"pauseNoShift", NwShift::pauseTime, "", true},
                    CalendarSwitchCase{"pauseOtherShift", NwShift::pauseTime, "Late", false},
                    CalendarSwitchCase{"unplannedNoShift", NwShift::unplannedTime, "", true},
                    CalendarSwitchCase{"unplannedOtherShift", NwShift::unplannedTime, "Late",
                                       true}),
    ParamName<&CalendarSwitchCase::name>());

struct ShiftStartCase {
    const char* name;
    const char* workerShift;
    // True if the worker is in unplanned time once the run has begun. The case with the shift
    // written `early` expects false against the plan's `Early`, so shift names are compared
    // without regard to case.
    bool outOfWork;
};

class ShiftStartTest : public TwoLathesOneTurnerTest,
                       public testing::WithParamInterface<ShiftStartCase> {};

// A calendar that starts inside its whole-day shift "Early" controls the pool.
TEST_P(ShiftStartTest, ACalendarStartingInAShiftTakesOnlyTheWorkersOfAnotherShiftOutOfWork) {
    const ShiftStartCase& c = GetParam();
    if (*c.workerShift) {
        entry().shiftname = c.workerShift;
        applyEntry();
    }
    auto* calendar = add<NwShift>("Shift");
    // One row of the plan is one shift: its name in column 1, its begin and end in columns 2 and
    // 3, and a true or false for the seven days in columns 4 to 10. Begin and end are both 0 here,
    // which makes the shift last the whole day.
    Table& plan = *calendar->shiftPlan();
    TransientObject cell;
    cell.setString("Early");
    plan.setCell(1, 1, cell, false);
    cell.setTime(0);
    plan.setCell(2, 1, cell, false);
    plan.setCell(3, 1, cell, false);
    cell.setBoolean(true);
    for (std::int32_t day = 4; day <= 10; ++day)
        plan.setCell(day, 1, cell, false);
    // The cells are only data until this call makes the calendar take them over, so it has to
    // follow the last cell and come before the run.
    calendar->applyShiftPlan();
    auto* controlled = new Table(nullptr, List::copyMode);
    // The table must hold objects before the pool is put in. The list is passed to the calendar,
    // which answers with an empty text when it accepts it, and is given up by this test directly
    // afterwards.
    controlled->setDataType(ldtObject);
    cell.setObjectPath(pool);
    ASSERT_TRUE(controlled->setCell(1, 1, cell, false));
    ASSERT_EQ(calendar->setControlledObjects(*controlled), "");
    controlled->releaseFrom(nullptr);
    run(1);
    // Makes sure that the calendar really started inside its shift. Without this, a worker found
    // out of work could owe that to the calendar and not to its own shift.
    ASSERT_FALSE(calendar->inUnplanned());
    EXPECT_EQ(turner().exporter().shiftLink().inUnplanned(), c.outOfWork);
    EXPECT_EQ(turner().exporter().isAvailableForMediation(), !c.outOfWork);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShiftStartTest,
                         testing::Values(ShiftStartCase{"otherShift", "Late", true},
                                         ShiftStartCase{"theShift", "early", false},
                                         ShiftStartCase{"noShift", "", false}),
                         ParamName<&ShiftStartCase::name>());

// The table passed in is filled anew from row 1, in the order of the pool's list. It starts with
// three rows that hold a lathe, one more than there are workers, so a filling that only overwrites
// would leave the third row behind.
TEST_F(TwoLathesOneTurnerTest, TheAssignedWorkersTableListsThePoolsWorkersInOrder) {
    entry().amountOfWorkers = 2;
    applyEntry();
    run(1);
    auto table = std::make_unique<Table>(nullptr, List::copyMode);
    for (int row = 1; row <= 3; ++row) {
        TransientObject stale;
        stale.setObjectPath(lathes[0]);
        table->setCell(1, row, stale, false);
    }
    Request assigned("getAssignedWorkersTable");
    assigned.list(table.get()).call(*pool);
    ASSERT_EQ(table->lastUsedRow(), 2) << "the rows of an earlier filling go";
    for (int row = 1; row <= 2; ++row) {
        TransientObject cell;
        table->getCell(1, row, cell);
        EXPECT_EQ(cell.getObjectIfObject(), pool->assignedWorkers().at(row - 1)) << row;
    }
    Request noTable("getAssignedWorkersTable");
    EXPECT_EQ(noTable.integer(3).call(*pool).getErrorNumber(),
              WorkerCreationTable::notATableMessage);
}

// Worker and plain exporter share their list of members in part: the working portion exists on
// both, the values for carrying and walking only on the worker. Reading a member that exists gives
// the error for statistics that are not gathered, not one for an unknown name.
TEST_F(TwoLathesOneTurnerTest, OnlyAWorkerListsTheCarryingAndWalkingValues) {
    auto* crane = add<NwExporter>("Crane");
    for (const char* name : {"StatServicesTransportingPortion", "StatServicesEnRouteIdleTime"}) {
        EXPECT_TRUE(workerClass->memberTable()->findByName(name) != nullptr) << name;
        EXPECT_FALSE(crane->memberTable()->findByName(name) != nullptr) << name;
    }
    EXPECT_TRUE(crane->memberTable()->findByName("StatServicesWorkingPortion") != nullptr);
    Request read("StatExporterPausedDelta");
    EXPECT_EQ(read.call(*crane).getErrorNumber(), ResExporter::notGatheredMessage);
}

TEST_F(TwoLathesOneTurnerTest, TheWorkersOrderAndReleaseControlsRunForEachJob) {
    // The text is a format: snprintf puts the method's name in place of the %s, so the `Order`
    // method prints, for example, "Order P1 2". The one body serves both methods, and their output
    // still tells them apart.
    const char* body = "param obj: object, kind: integer\nprint \"%s \", obj.name, \" \", kind\n";
    for (const char* name : {"Order", "Release"}) {
        char text[128];
        std::snprintf(text, sizeof text, body, name);
        add<Method>(name)->core().setSource(text);
    }
    // The controls are set on the class before the run, and the turner takes them from there. The
    // paths are plain names that are looked up from the worker, which works because it stands in
    // the same frame as the methods.
    EXPECT_EQ(Request("OrderCtrl").text("Order").assign(*workerClass).getErrorNumber(), 0u);
    EXPECT_EQ(Request("FreigabeSt").text("Release").assign(*workerClass).getErrorNumber(), 0u);
    std::vector<std::string> lines;
    // Calls of a control are queued and not run within the event. The function passed in runs them
    // during the run and gathers the printed lines, each followed by an @ and its time.
    run(50, [&] {
        const std::vector<std::string> queued = runQueuedCalls();
        lines.insert(lines.end(), queued.begin(), queued.end());
    });
    // The calls queued at one moment run from the last queued: at 20 the grant to the second
    // lathe comes within the first lathe's release.
    EXPECT_EQ(lines, (std::vector<std::string>{"Order P1 2@0", "Order P2 2@20", "Release P1 2@20",
                                               "Release P2 2@40"}));
    EXPECT_EQ(Request("BelegungSt").call(turner()).getObjectIfObject(), frame->findChild("Order"))
        << "read from the worker's frame";
}

// The default differs by type: a failed worker gives up its services, a plain exporter does not.
// The turner takes the value from its class and can then have one of its own.
TEST_F(TwoLathesOneTurnerTest, AWorkerFailsItsServicesUnlessTheUserSaysOtherwise) {
    auto* crane = add<NwExporter>("Crane");
    EXPECT_TRUE(Request("FailServices").call(*workerClass).getBoolean());
    EXPECT_FALSE(Request("StöreDienste").call(*crane).getBoolean());
    run(1);
    EXPECT_TRUE(turner().exporter().failServices()) << "created from its class";
    Request("FailServices").boolean(false).assign(turner());
    EXPECT_FALSE(turner().exporter().failServices());
}

// Failed while it turns the first lathe's part, the turner leaves that request, which its
// observers hear of, and becomes unavailable, which they hear of as well.
TEST_F(TwoLathesOneTurnerTest, ATurnerFailedAtWorkTellsItsObserversThatItLeftTheRequest) {
    run(10);
    AvailabilityListener observer(controller);
    ASSERT_TRUE(observer.watch(turner()));
    ASSERT_TRUE(turner().exporter().record()->hasGrants());
    // Begins the failure directly, without a failure event, so it happens at 10 s exactly and both
    // notices carry that time.
    turner().exporter().failures().beginFailedState(controller, nullptr);
    EXPECT_FALSE(turner().exporter().record()->hasGrants());
    EXPECT_EQ(observer.told, (std::vector<double>{10, 10}));
    // The observer is a local object, so it must be taken off the turner before it goes, or the
    // turner would keep a pointer to it into the teardown.
    turner().removeObserver(&observer, 0);
}

// A write of the pool's broker path while the turner serves the first lathe is refused with a
// text that names the turner.
TEST_F(TwoLathesOneTurnerTest, ABrokerPathRefusedWhileTheTurnerWorksNamesTheTurner) {
    run(10);
    ASSERT_TRUE(turner().exporter().record()->hasGrants());
    Request path("BrokerPath");
    const TransientObject& refused = path.text("Elsewhere").assign(*pool);
    EXPECT_EQ(refused.getErrorNumber(), ResExporter::brokerPathInUseMessage);
    // The message holds the path of the worker that is in use, not that of the pool written to.
    // With many workers in a pool, the user learns in this way which one stands against the
    // change.
    EXPECT_EQ(std::string(refused.getErrorText()), "The broker path cannot be changed because '" +
                                                       turner().getPath().value_or("") +
                                                       "' is currently exporting services.");
    EXPECT_TRUE(turner().exporter().record()->hasGrants()) << "the turner keeps its job";
}

// A turner whose failures leave its services in place keeps the first lathe's part through its
// failure at 10; the pool's pause at 12 takes the part's turner as every pause does, and the
// lathes wait for the pause to end.
TEST_F(TwoLathesOneTurnerTest, APauseTakesTheJobFromAFailedTurner) {
    run(10);
    Request("FailServices").boolean(false).assign(turner());
    turner().exporter().failures().beginFailedState(controller, nullptr);
    // With FailServices off the failure leaves the grant in place. This is the state the pause has
    // to break: without the check, the test could pass merely because the failure had taken the
    // job already.
    ASSERT_TRUE(turner().exporter().record()->hasGrants());
    runOn(12);
    Request("Pause").boolean(true).assign(*pool);
    EXPECT_FALSE(turner().exporter().record()->hasGrants());
    EXPECT_FALSE(lathes[0]->importers()->processingImporter()->holdsExporters());
    // The failure ends while the pause still lasts, so the end of the failure alone must not bring
    // the turner back to the lathe.
    turner().exporter().failures().endFailedState(controller, nullptr, false);
    runOn(100);
    EXPECT_TRUE(deleted(0).empty()) << "the first lathe waits for the pause to end";
    Request("Pause").boolean(false).assign(*pool);
    runOn(300);
    // Only the number of parts is compared. Both lathes finish their two parts within the 300 s,
    // which shows that the requests outlived failure and pause.
    EXPECT_EQ(deleted(0).size(), 2u);
    EXPECT_EQ(deleted(1).size(), 2u);
}

// The first lathe's request ends at 20 and frees the turner, whose observer deletes it when it
// hears of it: the turner is gone once the broker is done with it, and the second lathe waits
// for a turner that never comes.
TEST_F(TwoLathesOneTurnerTest, AnObserverMayDeleteTheTurnerItHearsOfWhenItsRequestEnds) {
    run(10);
    // No condition is given, so the first notice the observer gets triggers the deletion. Watched
    // from 10 s on, that is the end of the first lathe's request at 20 s.
    DeletingObserver deleter(controller, turner(), {}, "delete");
    ASSERT_TRUE(deleter.watch(turner()));
    runOn(100);
    EXPECT_EQ(deleter.deletedAt, std::optional<double>(20));
    EXPECT_TRUE(pool->assignedWorkers().empty());
    EXPECT_EQ(deleted(0), (std::vector<double>{20}));
    EXPECT_TRUE(deleted(1).empty()) << "no turner for the second lathe";
    auto* brokerNode = dynamic_cast<NwBroker*>(frame->findChild("Broker"));
    ASSERT_NE(brokerNode, nullptr);
    // The broker's list must not keep an entry for the deleted worker, or the second lathe's
    // waiting request could be matched with an object that is gone.
    EXPECT_TRUE(brokerNode->resBroker()->exportersForService("Turner").empty());
}

// The turner, still in use as the model is reset at 10, is deleted with the pool's workers: it
// leaves the pool at once and goes when its use ends, and the next run has a turner of its own.
TEST_F(TwoLathesOneTurnerTest, AResetDeletesATurnerStillInUseAtTheEndOfItsUse) {
    run(10);
    ObjLink* link = turner().getObjLink();
    {
        // Holds the turner for the length of the block. The reset takes it out of the pool inside
        // the block, but the link still finds the object; when the block ends, the hold ends and
        // the link turns null.
        const KeptInUse use(turner());
        reset();
        EXPECT_TRUE(pool->assignedWorkers().empty());
        EXPECT_NE(link->getOLObject(), nullptr);
    }
    EXPECT_EQ(link->getOLObject(), nullptr);
    link->forgetIt();
    // The log already has an entry or none from the first run, so its length is kept and only what
    // is added from here on is compared with the second run.
    const auto before = static_cast<std::ptrdiff_t>(deleted(0).size());
    run(100);
    EXPECT_EQ(pool->assignedWorkers().size(), 1u);
    EXPECT_EQ(std::vector<double>(deleted(0).begin() + before, deleted(0).end()),
              (std::vector<double>{0, 20, 80}))
        << "as after any reset, the part left on the first lathe goes as the run begins, and "
           "the new turner turns both of its parts";
}

// What an observer of a turner deletes when it hears of it.
enum class Victim { pool, toldTurner, otherTurner, firstLathe, secondLathe };

// Shared by the tests in which an observer deletes an object during a notice. It turns a Victim
// into the object to delete and checks afterwards that the object is gone without using pointers
// to it.
class DeletionFromNoticeTest : public TwoLathesOneTurnerTest {
protected:
    // `other` may be null as long as the case does not ask for the other turner, which is the only
    // branch that dereferences it. A model with a single turner passes null, so its cases must not
    // name that victim.
    NwObj& victim(Victim which, NwWorker& told, NwWorker* other) {
        switch (which) {
        case Victim::pool:
            return *pool;
        case Victim::toldTurner:
            return told;
        case Victim::otherTurner:
            return *other;
        case Victim::firstLathe:
            return *lathes[0];
        case Victim::secondLathe:
            return *lathes[1];
        }
        // The switch covers the whole enumeration. This return is for the compiler, which cannot
        // rule out a value outside it.
        return *pool;
    }
    // The victim is gone, and with the pool its turners: a turner of those there were before.
    void expectGone(Victim which, std::size_t turnersBefore) {
        switch (which) {
        case Victim::pool:
            EXPECT_EQ(frame->findChild("Pool"), nullptr);
            break;
        case Victim::toldTurner:
        case Victim::otherTurner:
            EXPECT_EQ(pool->assignedWorkers().size(), turnersBefore - 1);
            break;
        case Victim::firstLathe:
            EXPECT_EQ(frame->findChild("P1"), nullptr);
            break;
        case Victim::secondLathe:
            EXPECT_EQ(frame->findChild("P2"), nullptr);
            break;
        }
    }
};

// Two turners at 1 s, the first turning the first lathe's part, the second at home: an observer
// of the first deletes the pool or a turner when it hears of it while the pool tells its
// turners of a change. The pool goes on with the turners left, and the run without the pool.
struct PoolNoticeCase {
    const char* name;
    const char* member;
    // Value written to `member` on the pool. The write itself has to cause the notice: no event of
    // the run comes between it and the check.
    bool value;
    Victim victim;
};

class PoolNoticeTest : public DeletionFromNoticeTest,
                       public testing::WithParamInterface<PoolNoticeCase> {};

TEST_P(PoolNoticeTest, AnObserverMayDeleteThePoolOrATurnerWhileThePoolTellsThemAll) {
    const PoolNoticeCase& each = GetParam();
    entry().amountOfWorkers = 2;
    applyEntry();
    run(1);
    ASSERT_EQ(pool->assignedWorkers().size(), 2u);
    // The first worker has P1's part and is the one observed, while the second has no job. The
    // order of the list decides who is told first, so deleting the second one takes away a worker
    // the pool may not have reached yet.
    NwWorker& told = *pool->assignedWorkers()[0];
    DeletingObserver deleter(controller, victim(each.victim, told, pool->assignedWorkers()[1]));
    ASSERT_TRUE(deleter.watch(told));
    // The deletion happens inside this assignment, while the pool goes through its workers. A loop
    // over the live list, or one that touches the pool after it is gone, would break here.
    Request(each.member).boolean(each.value).assign(*pool);
    // The time 1 proves that the notice came during the write. A deletion at a later event would
    // give another time.
    EXPECT_EQ(deleter.deletedAt, std::optional<double>(1));
    expectGone(each.victim, 2);
    // The run goes on with what is left, so that a pending event or request that still points to
    // the victim would show itself.
    runOn(300);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PoolNoticeTest,
    testing::Values(PoolNoticeCase{"JobOrdersAnywhereDeleteThePool", "GetJobOrdersInPoolOnly",
                                   false, Victim::pool},
                    PoolNoticeCase{"JobOrdersAnywhereDeleteTheToldTurner", "GetJobOrdersInPoolOnly",
                                   false, Victim::toldTurner},
                    PoolNoticeCase{"JobOrdersAnywhereDeleteTheOtherTurner",
                                   "GetJobOrdersInPoolOnly", false, Victim::otherTurner},
                    PoolNoticeCase{"PauseDeletesThePool", "Pause", true, Victim::pool},
                    PoolNoticeCase{"PauseDeletesTheToldTurner", "Pause", true, Victim::toldTurner},
                    PoolNoticeCase{"PauseDeletesTheOtherTurner", "Pause", true,
                                   Victim::otherTurner},
                    PoolNoticeCase{"UnplannedTimeDeletesThePool", "Unplanned", true, Victim::pool},
                    PoolNoticeCase{"UnplannedTimeDeletesTheOtherTurner", "Unplanned", true,
                                   Victim::otherTurner}),
    ParamName<&PoolNoticeCase::name>());

// The one turner turns the first lathe's part from 0 on; an observer deletes what the notice
// concerns when it hears that the turner left the first lathe's request as it failed, by hand
// at 10 or by the failure of its class at 12, or as its own pause began at 10, or that the first
// lathe's request ended at 20, or at 10 as a method asked a worker to carry the part away
// before its turning ended, or that it was granted to the second lathe, whose part waits from 5,
// then. The run goes on without it.
enum class Trigger { grant, failure, failureEvent, pause, release, moveWithoutDestination };

struct GrantNoticeCase {
    const char* name;
    Trigger trigger;
    Victim victim;
    // Time at which the observer must act: 10 s for what the test does by hand, 12 s for the
    // failure event, and 20 s when P1's job ends or the turner goes on to P2.
    double deletedAt;
    std::vector<double> firstDeletions;
    std::vector<double> secondDeletions;
};

class GrantNoticeTest : public DeletionFromNoticeTest,
                        public testing::WithParamInterface<GrantNoticeCase> {};

TEST_P(GrantNoticeTest, AnObserverMayDeleteWhatTheTurnersGrantOrWithdrawalConcerns) {
    const GrantNoticeCase& each = GetParam();
    // The failure is set up on the class before the run, and the turner made from it fails too.
    // With a duration of 1000 s it outlasts the 300 s of the run, so the turner does not return to
    // work.
    if (each.trigger == Trigger::failureEvent) {
        Failure& failure = workerClass->exporter().failures().addDefaultFailure();
        failure.start().setConstant(12);
        failure.interval().setConstant(1000);
        failure.duration().setConstant(1000);
    }
    if (each.trigger == Trigger::moveWithoutDestination) {
        // With this strategy a finished part asks for a worker to carry it away. The pool's only
        // service is "Turner", so the request for a "Carrier" stays open and the part does not
        // leave P1.
        ASSERT_EQ(Request("ExitStrategy").text("requestWorker").assign(*lathes[0]).getErrorNumber(),
                  0u);
        // No worker of the pool carries: the part waits to be carried away.
        ImpTransport& transport = *lathes[0]->importers()->transportImporter();
        ServiceAlternative need;
        need.addService("Carrier", 1);
        ASSERT_EQ(transport.setServiceSets({need}, true), 0u);
        transport.setBrokerPath("Broker", true);
    }
    run(10);
    NwWorker& told = turner();
    // The condition matters for the grant only. At 20 s the turner first hears that P1's request
    // ended, when it holds no grant, and the observer must let that pass; the next notice comes
    // with the grant to P2. For the other triggers the first notice is enough.
    DeletingObserver deleter(controller, victim(each.victim, told, nullptr), [&] {
        const BrokerExporter* record = told.exporter().record();
        return each.trigger != Trigger::grant || (record && record->hasGrants());
    });
    ASSERT_TRUE(deleter.watch(told));
    if (each.trigger == Trigger::failure)
        told.exporter().failures().beginFailedState(controller, nullptr);
    if (each.trigger == Trigger::pause) {
        // Called on the worker, not on the pool, so this is a pause of the turner alone and the
        // pool's own state is left out of it.
        EXPECT_EQ(Request("startPause").call(told).getErrorNumber(), 0u);
    }
    if (each.trigger == Trigger::moveWithoutDestination) {
        // The method's move answers false, as there is nobody to carry the part, but it ends the
        // processing at 10 s and with it the request for the turner. The release is therefore a
        // side effect of a move that did not take place.
        EXPECT_EQ(runText("print .Model.P1.Cont.move()"), std::vector<std::string>{"false"});
    }
    runOn(300);
    EXPECT_EQ(deleter.deletedAt, std::optional<double>(each.deletedAt));
    expectGone(each.victim, 1);
    // The log of a deleted lathe is not compared, because the part on it is deleted along with it.
    // With P1 gone at 20 s the second lathe shows 40 and then 85, not 100: its part of 65 s finds
    // the turner free.
    if (each.victim != Victim::firstLathe) {
        EXPECT_EQ(deleted(0), each.firstDeletions);
    }
    if (each.victim != Victim::secondLathe) {
        EXPECT_EQ(deleted(1), each.secondDeletions);
    }
}

// Cases that delete the turner or the pool expect no further parts after that moment, since nobody
// is left to work. A case in which only P1 goes at 10 s by an early release gives P2 the turner
// from 10 to 30 s, and again from 65 to 85 s. After a failure or a pause of the turner, P2 gets
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, GrantNoticeTest,
    testing::Values(
        GrantNoticeCase{
            "GrantDeletesTheLathe", Trigger::grant, Victim::secondLathe, 20, {20, 80}, {}},
        GrantNoticeCase{"GrantDeletesTheTurner", Trigger::grant, Victim::toldTurner, 20, {20}, {}},
        GrantNoticeCase{"GrantDeletesThePool", Trigger::grant, Victim::pool, 20, {20}, {}},
        GrantNoticeCase{
            "GrantDeletesTheFirstLathe", Trigger::grant, Victim::firstLathe, 20, {}, {40, 85}},
        GrantNoticeCase{
            "WithdrawalDeletesTheLathe", Trigger::failure, Victim::firstLathe, 10, {}, {}},
        GrantNoticeCase{
            "WithdrawalDeletesTheTurner", Trigger::failure, Victim::toldTurner, 10, {}, {}},
        GrantNoticeCase{"WithdrawalDeletesThePool", Trigger::failure, Victim::pool, 10, {}, {}},
        GrantNoticeCase{
            "FailureEventDeletesTheTurner", Trigger::failureEvent, Victim::toldTurner, 12, {}, {}},
        GrantNoticeCase{
            "FailureEventDeletesThePool", Trigger::failureEvent, Victim::pool, 12, {}, {}},
        GrantNoticeCase{"OwnPauseDeletesTheTurner", Trigger::pause, Victim::toldTurner, 10, {}, {}},
        GrantNoticeCase{"OwnPauseDeletesThePool", Trigger::pause, Victim::pool, 10, {}, {}},
        GrantNoticeCase{"OwnPauseDeletesTheLathe", Trigger::pause, Victim::firstLathe, 10, {}, {}},
        GrantNoticeCase{"ReleaseDeletesThePool", Trigger::release, Victim::pool, 20, {20}, {}},
        GrantNoticeCase{
            "ReleaseDeletesTheLathe", Trigger::release, Victim::firstLathe, 20, {}, {40, 85}},
        GrantNoticeCase{"EarlyReleaseDeletesTheLathe",
                        Trigger::moveWithoutDestination,
                        Victim::firstLathe,
                        10,
                        {},
                        {30, 85}}),
    ParamName<&GrantNoticeCase::name>());

// Observers of the turner's failures and pauses are the worker's: they hear once of each begin
// and each end, watched from 10 on, while it turns, after the worker's methods called then.
struct TurnerStateNoticeCase {
    const char* name;
    // The member being watched, `Failed` or `Pause`. The begin and the end of a state are both
    // changes of the same member.
    const char* member;
    // Called before the watch begins, then after it.
    const char* before;
    // The call that must be heard. What `before` does comes ahead of the watch and must leave no
    // entry, so a case for an end expects one notice and not two.
    const char* after;
};

class TurnerStateNoticeTest : public TwoLathesOneTurnerTest,
                              public testing::WithParamInterface<TurnerStateNoticeCase> {
protected:
    void call(const char* method) {
        // A null method means that there is nothing to call, which lets the cases for a begin
        // leave out the first step.
        if (method) {
            EXPECT_EQ(Request(method).call(turner()).getErrorNumber(), 0u) << method;
        }
    }
};

TEST_P(TurnerStateNoticeTest, TheTurnersObserversHearOfItOnce) {
    const TurnerStateNoticeCase& each = GetParam();
    run(10);
    call(each.before);
    AvailabilityListener observer(controller);
    ASSERT_TRUE(observer.watch(turner(), each.member));
    call(each.after);
    // One more second of the run gives a second, late notice the chance to appear. The list must
    // still hold the one entry for 10 s.
    runOn(11);
    EXPECT_EQ(observer.told, (std::vector<double>{10}));
    turner().removeObserver(&observer, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Points, TurnerStateNoticeTest,
    testing::Values(TurnerStateNoticeCase{"FailureBegins", "Failed", nullptr, "startFailure"},
                    TurnerStateNoticeCase{"FailureEnds", "Failed", "startFailure", "endFailure"},
                    TurnerStateNoticeCase{"PauseBegins", "Pause", nullptr, "startPause"},
                    TurnerStateNoticeCase{"PauseEnds", "Pause", "startPause", "endPause"}),
    ParamName<&TurnerStateNoticeCase::name>());

// Switching the mediation off does not take away a job in hand: the part at P1 is finished at 20
// s. After that the turner stays registered and counts as available in reports, yet P2's waiting
// request is not matched with it.
TEST_F(TwoLathesOneTurnerTest, ATurnerKeptOutOfTheMatchingServesOnlyWhenAskedToFindAnImporter) {
    run(1);
    Request keepOut("AutomaticMediation");
    keepOut.boolean(false).assign(turner());
    Request own("AutomatischeVermittlung");
    EXPECT_FALSE(own.call(turner()).getBoolean());
    EXPECT_EQ(own.access().ownership, 1) << "always the worker's own";
    runOn(50);
    EXPECT_EQ(deleted(0), (std::vector<double>{20}));
    EXPECT_TRUE(deleted(1).empty()) << "the second lathe is not offered the turner";
    EXPECT_TRUE(Request("AvailableForMediation").call(turner()).getBoolean())
        << "reports still count it";
    auto* brokerNode = dynamic_cast<NwBroker*>(frame->findChild("Broker"));
    ASSERT_NE(brokerNode, nullptr);
    EXPECT_EQ(brokerNode->resBroker()->exportersForService("Turner"),
              (std::vector<ResExporter*>{&turner().exporter()}));
    // The clock may have stopped before 50 s, as the turner had no further work. The start of the
    // job is therefore read from the controller, and the part must leave 20 s after it.
    const double asked = controller->absoluteTime();
    Request("AutomaticMediation").boolean(true).assign(turner());
    Request("findNewImporter").call(turner());
    runOn(100);
    EXPECT_EQ(deleted(1), (std::vector<double>{asked + 20}));
}

// Checks reading and writing of the whole list of services. Written names are cleaned first, so
// Turner, Miller, Turner and an empty name become two services; a list without the service that is
// in use is refused and leaves those two.
TEST_F(TwoLathesOneTurnerTest, TheServicesAreAnArrayOfNames) {
    run(10);
    Request reading("Dienste");
    const TransientObject& read = reading.call(turner());
    std::vector<const char*> names;
    ASSERT_TRUE(read.getStringVector(names));
    ASSERT_EQ(names.size(), 1u);
    EXPECT_STREQ(names[0], "Turner");
    const char* more[] = {"Turner", "Miller", "Turner", ""};
    TransientObject written;
    written.setStringArray(more, 4);
    EXPECT_EQ(Request("Services").value(written).assign(turner()).getErrorNumber(), 0u);
    ASSERT_EQ(turner().exporter().services().size(), 2u) << "duplicates and empty names go";
    EXPECT_STREQ(turner().exporter().services()[1].text(), "Miller");
    const char* without[] = {"Miller"};
    written.setStringArray(without, 1);
    EXPECT_EQ(Request("Services").value(written).assign(turner()).getErrorNumber(),
              ResExporter::serviceInUseMessage)
        << "the first lathe holds the turner";
    EXPECT_NE(Request("Services").integer(3).assign(turner()).getErrorNumber(), 0u)
        << "no array of names";
    EXPECT_EQ(turner().exporter().services().size(), 2u);
    // The same list that the working turner refused is accepted by the class, which has no grant
    // that could stand against it. The script then reads the single name back by index 1.
    Request("Services").value(written).assign(*workerClass);
    const std::vector<std::string> lines = runText("print .MUs.Worker.Dienste[1]\n");
    EXPECT_EQ(lines, (std::vector<std::string>{"Miller"})) << "one name by its index";
}

TEST_F(TwoLathesOneTurnerTest, AMethodWritesOneServiceByItsIndexThroughTheMembersOwnWrite) {
    run(10);
    const char* both[] = {"Turner", "Miller"};
    TransientObject written;
    written.setStringArray(both, 2);
    ASSERT_EQ(Request("Services").value(written).assign(turner()).getErrorNumber(), 0u);
    const std::string worker = turner().getPath().value_or("");
    // Writing one element means reading the list, replacing the element and writing the whole list
    // back through the member. The rules for a whole list therefore hold for an element as well.
    EXPECT_EQ(runText(worker + ".Services[2] := \"Turning\"\n"), std::vector<std::string>{});
    ASSERT_EQ(turner().exporter().services().size(), 2u);
    EXPECT_STREQ(turner().exporter().services()[1].text(), "Turning");
    // Element 1 is the service P1 uses, so the write is refused as it would be for the whole list.
    // The message arrives as the last line the script printed, and both services stay.
    const std::vector<std::string> refused = runText(worker + ".Dienste[1] := \"Miller\"\n");
    ASSERT_FALSE(refused.empty());
    EXPECT_NE(refused.back().find(loadResourceStringUtf8(ResExporter::serviceInUseMessage)),
              std::string::npos)
        << "the first lathe holds the turner: " << refused.back();
    EXPECT_EQ(turner().exporter().services().size(), 2u);
    EXPECT_STREQ(turner().exporter().services()[0].text(), "Turner");
}

// Element writes that are refused leave the member as it was.
struct RefusedElementCase {
    const char* name;
    bool onTheTurner;   // else on the frame
    const char* target; // after the path
    const char* value;
    // Number of the message whose text must appear in the error line. The two index cases share
    // one number, the member that can only be read has another.
    std::uint32_t message;
};

class RefusedElementTest : public TwoLathesOneTurnerTest,
                           public testing::WithParamInterface<RefusedElementCase> {};

TEST_P(RefusedElementTest, TheRunFailsAndTheMemberKeepsItsValue) {
    run(10);
    const std::string path =
        (GetParam().onTheTurner ? turner().getPath() : frame->getPath()).value_or("") +
        GetParam().target;
    // Builds a one-line script, such as the turner's path followed by .Services[2] := "Turning".
    // There is one service, and indexes begin at 1, so 2 lies just beyond the end and 0 just
    // before the beginning.
    const std::vector<std::string> lines = runText(path + " := " + GetParam().value + "\n");
    ASSERT_FALSE(lines.empty());
    // Searching backwards from position 0 can match only at the start of the line, so this asks
    // whether the line begins with the word for an error.
    EXPECT_EQ(lines.back().rfind("error: ", 0), 0u) << lines.back();
    EXPECT_NE(lines.back().find(loadResourceStringUtf8(GetParam().message)), std::string::npos)
        << lines.back();
    ASSERT_EQ(turner().exporter().services().size(), 1u);
    EXPECT_STREQ(turner().exporter().services()[0].text(), "Turner");
    auto* brokerNode = dynamic_cast<NwBroker*>(frame->findChild("Broker"));
    ASSERT_NE(brokerNode, nullptr);
    EXPECT_EQ(brokerNode->resBroker()->exporters().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedElementTest,
    testing::Values(RefusedElementCase{"anIndexBeyondTheArray", true, ".Services[2]", "\"Turning\"",
                                       8478},
                    RefusedElementCase{"indexZero", true, ".Services[0]", "\"Turning\"", 8478},
                    RefusedElementCase{"aMemberThatIsOnlyRead", false,
                                       ".Broker.AdministeredExporters[1]", ".Model.Pool", 8049}),
    ParamName<&RefusedElementCase::name>());

TEST_F(TwoLathesOneTurnerTest, AnElementOfASourcesTriggersIsWrittenBackIntoItsTriggers) {
    auto* source = dynamic_cast<NwSource*>(frame->findChild("S1"));
    ASSERT_NE(source, nullptr);
    SourceBase::TriggerList triggers(1);
    // The list starts with one trigger that points to P1. The script puts P2's path into the same
    // element, and the source must then show one trigger, the changed one; a write into a mere
    // copy of the list would leave P1.
    triggers[0].assignObject(lathes[0]);
    source->setTriggers(std::move(triggers));
    const std::string second = lathes[1]->getPath().value_or("");
    EXPECT_EQ(runText(source->getPath().value_or("") + ".Trigger[1] := \"" + second + "\"\n"),
              std::vector<std::string>{});
    ASSERT_EQ(source->triggers().size(), 1u);
    EXPECT_EQ(source->triggers()[0].getPath(), std::optional<std::string>(second));
}

TEST_F(TwoLathesOneTurnerTest, TheExportedServicesNameEachGrantOfTheTurner) {
    run(10);
    auto table = std::make_unique<Table>(nullptr, List::copyMode);
    Request exported("getExportedServices");
    EXPECT_EQ(exported.list(table.get()).call(turner()).getErrorNumber(), 0u);
    ASSERT_EQ(table->lastUsedRow(), 1);
    TransientObject cell;
    table->getCell(1, 1, cell);
    // The answer is a table in a table: row 1 stands for the service, and its cell holds a list
    // named after it. Each row of that list is one grant, with the importer's node, the kind of
    // importer and the amount.
    List* grants = cell.getList();
    ASSERT_NE(grants, nullptr);
    EXPECT_STREQ(grants->name(), "Turner");
    ASSERT_EQ(grants->lastUsedRow(), 1);
    const std::array<std::int32_t, 2> kindAndAmount = {ResImporter::processingKind, 1};
    TransientObject value;
    grants->getCell(1, 1, value);
    EXPECT_EQ(value.getObjectIfObject(), lathes[0]);
    for (std::int32_t column = 2; column <= 3; ++column) {
        grants->getCell(column, 1, value);
        // Column 2 is compared with element 0 and column 3 with element 1, the kind and then the
        // amount.
        EXPECT_EQ(value.getInteger(), kindAndAmount[column - 2]) << column;
    }
}

// The call answers false and adds nothing while statistics are off. Once they are on, each call
// appends a row to the table it is given and leaves earlier rows alone, so a caller can gather
// several exporters in one table.
TEST_F(TwoLathesOneTurnerTest, TheWorkersStatisticsRowIsAppendedWhileItGathersThem) {
    run(1);
    auto table = std::make_unique<Table>(nullptr, List::copyMode);
    Request before("expStat");
    EXPECT_FALSE(before.list(table.get()).call(turner()).getBoolean());
    EXPECT_EQ(table->lastUsedRow(), 0) << "nothing is gathered";
    Request("ExpStatOn").boolean(true).assign(turner());
    runOn(300);
    for (int call = 1; call <= 2; ++call) {
        Request row("expStat");
        EXPECT_TRUE(row.list(table.get()).call(turner()).getBoolean()) << call;
        EXPECT_EQ(table->lastUsedRow(), call);
    }
    EXPECT_EQ(table->statisticsKind(), ExporterStatistics::tableKind);
    TransientObject name;
    table->getCell(1, 2, name);
    EXPECT_STREQ(name.getString(), turner().getName());
}

struct ValueCase {
    const char* name;
    const char* member;
    double value;
    // Error number expected from the write; 0 stands for a value that is accepted.
    std::uint32_t refusal;
    // What a read gives afterwards. For a refused value this is the value from before, and for an
    // accepted one it may differ from what was written: a speed of 1e-15 is raised to 1e-14.
    double kept;
};

class WorkerValueTest : public TwoLathesOneTurnerTest,
                        public testing::WithParamInterface<ValueCase> {};

TEST_P(WorkerValueTest, TheWorkerTakesOrRefusesTheValue) {
    const ValueCase& c = GetParam();
    Request write(c.member);
    const TransientObject& answer = write.number(c.value).assign(*workerClass);
    if (c.refusal) {
        EXPECT_EQ(answer.getErrorNumber(), c.refusal);
    } else {
        EXPECT_NE(answer.getKind(), TransientObject::kindError);
    }
    Request read(c.member);
    EXPECT_DOUBLE_EQ(read.call(*workerClass).numericValue(), c.kept);
}

// The limits are tested from both sides: a million places pass and one more is refused. The values
// 1e30 and not-a-number do not fit an integer, so they have to be caught before the number is
// converted.
INSTANTIATE_TEST_SUITE_P(
    Cases, WorkerValueTest,
    testing::Values(
        ValueCase{"oneCarriedPart", "Capacity", 1, 0, 1},
        ValueCase{"aMillionCarriedParts", "Capacity", 1000000, 0, 1000000},
        ValueCase{"noPlace", "Capacity", 0, NwWorker::capacityNotPositiveMessage, 1},
        ValueCase{"tooManyPlaces", "Capacity", 1000001, NwWorker::tooManyPlacesMessage, 1},
        ValueCase{"farTooManyPlaces", "Capacity", 1e30, NwWorker::tooManyPlacesMessage, 1},
        ValueCase{"notANumberOfPlaces", "Capacity", std::nan(""),
                  NwWorker::capacityNotPositiveMessage, 1},
        ValueCase{"tinySpeed", "Speed", 1e-15, 0, 1e-14},
        ValueCase{"standingStill", "Speed", 0, WorkerExporter::speedNotPositiveMessage,
                  WorkerExporter::defaultSpeed},
        ValueCase{"endlessSpeed", "Speed", std::numeric_limits<double>::infinity(),
                  CommonMessages::outOfRange, WorkerExporter::defaultSpeed},
        ValueCase{"halfEfficient", "Efficiency", 50, 0, 50},
        ValueCase{"endlessEfficiency", "Efficiency", std::numeric_limits<double>::infinity(),
                  CommonMessages::outOfRange, 100},
        ValueCase{"noEfficiency", "Efficiency", 0, WorkerExporter::notPositiveMessage, 100}),
    ParamName<&ValueCase::name>());

// Without entries there is nobody to make, but the pool keeps one place. Its capacity is thus 1
// and not 0, and says nothing about the number of workers.
TEST_F(TwoLathesOneTurnerTest, AnEmptyPoolStillHasOnePlace) {
    pool->setCreationTable({});
    run(1);
    EXPECT_EQ(pool->capacity(), 1);
    EXPECT_TRUE(pool->assignedWorkers().empty());
}

// Places are counted from the amounts, here 0 + 2 = 2, not from the number of entries. The entry
// of 0 is valid and simply adds nothing.
TEST_F(TwoLathesOneTurnerTest, AnEntryOfNoWorkersMakesNoneAndNoPlaceForThem) {
    WorkerCreationDataEntry& none = entry();
    none.amountOfWorkers = 0;
    WorkerCreationDataEntry two(workerClass);
    two.amountOfWorkers = 2;
    pool->setCreationTable({none, two});
    run(1);
    EXPECT_EQ(pool->capacity(), 2);
    EXPECT_EQ(pool->assignedWorkers().size(), 2u);
}

// An entry has to point to a class. With an instance the pool answers with the number of a
// message, makes no worker and keeps the one it has.
TEST_F(TwoLathesOneTurnerTest, AWorkerInstanceIsNoClassToCreateFrom) {
    run(1);
    WorkerCreationDataEntry instance(&turner());
    EXPECT_EQ(pool->createWorkers(instance), NwWorkerPool::notAWorkerClassMessage);
    EXPECT_EQ(pool->assignedWorkers().size(), 1u);
}

struct TravelModeCase {
    const char* name;
    const char* written;
    std::uint8_t mode;
    const char* read;
};

class TravelModeTest : public TwoLathesOneTurnerTest,
                       public testing::WithParamInterface<TravelModeCase> {};

// A name of no mode is refused and leaves the mode as it was, footpaths with beaming.
TEST_P(TravelModeTest, TheTravelModeIsWrittenAndReadByItsName) {
    const TravelModeCase& c = GetParam();
    // Footpaths with beaming is the mode the pool starts with, and the refused case expects it to
    // stay. This line reads that mode as a sign of refusal, so a case that writes its proper name
    // would need another way to say that it is accepted.
    const bool known = c.mode != NwWorkerPool::footpathsAndBeaming;
    Request write("WorkersTravelMode");
    EXPECT_EQ(write.text(c.written).assign(*pool).getErrorNumber(), known ? 0u : 8634u);
    EXPECT_EQ(pool->travelMode(), c.mode);
    Request read("WerkerBewegungsart");
    EXPECT_STREQ(read.call(*pool).getString(), c.read);
    EXPECT_EQ(read.access().ownership, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TravelModeTest,
    testing::Values(TravelModeCase{"footpaths", "Footpaths", NwWorkerPool::footpaths, "Footpaths"},
                    TravelModeCase{"freeInGerman", "frei bewegen", NwWorkerPool::freeMovement,
                                   "Move freely"},
                    TravelModeCase{"unknown", "Flying", NwWorkerPool::footpathsAndBeaming,
                                   "Footpaths and beaming"}),
    ParamName<&TravelModeCase::name>());

// The older yes-or-no value has no state of its own. It reads false for the footpaths mode, and
// writing true sets the mode that has both footpaths and beaming.
TEST_F(TwoLathesOneTurnerTest, WorkersCanBeamStandsForTheThirdTravelMode) {
    pool->setTravelMode(NwWorkerPool::footpaths);
    Request read("WorkersCanBeam");
    EXPECT_FALSE(read.call(*pool).getBoolean());
    Request write("WorkersCanBeam");
    write.boolean(true).assign(*pool);
    EXPECT_EQ(pool->travelMode(), NwWorkerPool::footpathsAndBeaming);
    Request again("WorkersCanBeam");
    EXPECT_TRUE(again.call(*pool).getBoolean());
}

TEST_F(TwoLathesOneTurnerTest, AContinueStepComesAfterEveryOtherEventOfItsTime) {
    entry().amountOfWorkers = 4;
    applyEntry();
    run(1);
    const std::vector<NwWorker*> workers = pool->assignedWorkers();
    ASSERT_EQ(workers.size(), 4u);
    workers[1]->scheduleMoveEvent(controller, 1);
    workers[2]->scheduleArrivalEvent(controller, 1, pool);
    workers[3]->scheduleEndOfTimeEvent(controller, 1, *workers[0]);
    // Scheduled last, and still expected last. The other three go in at the head of their time, so
    // they run in reverse order, 3, 2, 1; a continue event put in the same way would run first.
    workers[0]->scheduleContinueEvent(controller, 1);
    // Ends before P2's first part arrives at 5 s, so that the four events at 1 + 1 = 2 s are the
    // only ones in the trace.
    const std::vector<std::string> trace = runOn(3);
    // Each line names the receiver behind the time; head insertions run last inserted first.
    auto receiverOf = [&](const std::string& line) {
        const std::size_t time = line.find("2.0000 ");
        if (time == std::string::npos)
            return -1;
        // The text searched for is 7 characters long, and the receiver's path runs from there to
        // the next space. A line with another time or an unknown path gives -1, which no check
        // accepts.
        const std::size_t from = time + 7;
        const std::string receiver = line.substr(from, line.find(' ', from) - from);
        for (std::size_t i = 0; i < workers.size(); ++i)
            if (workers[i]->getPath().value_or("?") == receiver)
                return static_cast<int>(i);
        return -1;
    };
    ASSERT_EQ(trace.size(), 4u);
    EXPECT_EQ(receiverOf(trace[0]), 3);
    EXPECT_EQ(receiverOf(trace[1]), 2);
    EXPECT_EQ(receiverOf(trace[2]), 1);
    EXPECT_EQ(receiverOf(trace[3]), 0) << "the continue step comes last";
    EXPECT_TRUE(workers[3]->unloadIsDone()) << "time at a unit without a job is an unloading";
}

// The text of a table cell; empty for a cell that holds no text.
std::string cellText(const List& table, std::int32_t column, std::int32_t row) {
    TransientObject cell;
    table.getCell(column, row, cell);
    return cell.getKind() == TransientObject::kindString ? cell.getString() : "";
}

TEST_F(TwoLathesOneTurnerTest, ServicesKeepTheirColumnsThroughTheCreationTable) {
    auto table = std::make_unique<Table>(nullptr, List::copyMode);
    Request get("getCreationTable");
    get.list(table.get()).call(*pool);
    EXPECT_STREQ(table->name(), "Pool.CreationTable");
    ASSERT_EQ(table->lastUsedRow(), 1);
    EXPECT_EQ(cellText(*table, 6, 1), "Turner");
    // An amount may be given as a real.
    table->setColumnDataType(2, ListDataType::ldtReal);
    TransientObject value;
    value.setNumber(TransientObject::kindReal, 2.9);
    table->setCell(2, 1, value, false);
    value.setNumber(TransientObject::kindReal, 0);
    table->setCell(4, 1, value, false);
    value.setString("Miller");
    table->setCell(8, 1, value, false);
    Request set("setCreationTable");
    EXPECT_NE(set.list(table.get()).call(*pool).getKind(), TransientObject::kindError);

    ASSERT_EQ(pool->creationTable().size(), 1u);
    const WorkerCreationDataEntry& read = pool->creationTable()[0];
    EXPECT_EQ(read.amountOfWorkers, 2) << "2.9 is cut to 2";
    EXPECT_EQ(read.speed, WorkerCreationDataEntry::unset) << "a speed of 0 sets none";
    // Each bit stands for a service column, beginning with column 6: bit 0 for column 6 and bit 2
    // for column 8 give 1 + 4 = 5. The empty column 7 is thus remembered, and the order in the
    // list of services does not have to follow the columns.
    EXPECT_EQ(read.usedServices, 5u);
    ASSERT_EQ(read.services.size(), 2u);
    EXPECT_STREQ(read.services[0].text(), "Miller");
    EXPECT_STREQ(read.services[1].text(), "Turner");
    EXPECT_EQ(read.templateWorker.linkedObject(), workerClass);

    auto again = std::make_unique<Table>(nullptr, List::copyMode);
    Request reread("getCreationTable");
    reread.list(again.get()).call(*pool);
    // The second table is filled from the stored entry alone. That Miller returns in column 8 and
    // not in 7 shows that the gap survived the way there and back.
    EXPECT_EQ(cellText(*again, 6, 1), "Turner");
    EXPECT_EQ(cellText(*again, 7, 1), "");
    EXPECT_EQ(cellText(*again, 8, 1), "Miller");
}

TEST_F(TwoLathesOneTurnerTest, OnlyATableOfTheLayoutSetsTheCreationTable) {
    Request notATable("setCreationTable");
    EXPECT_EQ(notATable.object(lathes[0]).call(*pool).getErrorNumber(),
              WorkerCreationTable::notATableMessage);
    auto table = std::make_unique<Table>(nullptr, List::copyMode);
    // One column of the wrong type is enough for a refusal. The old entry remains, so a bad table
    // does not leave the pool half changed.
    table->setColumnDataType(1, ListDataType::ldtString);
    Request mismatch("setCreationTable");
    const TransientObject& refused = mismatch.list(table.get()).call(*pool);
    EXPECT_EQ(refused.getKind(), TransientObject::kindError);
    EXPECT_EQ(pool->creationTable().size(), 1u) << "the table stays as it was";
}

// Names go down column 1, one to a row. On the way back a repeated name is dropped and the order
// of the first mentions is kept, so Turner, Miller, Turner gives Turner and Miller.
TEST_F(TwoLathesOneTurnerTest, AWorkersServicesGoInAndOutOfATableOfNames) {
    run(1);
    NwWorker& worker = turner();
    auto table = std::make_unique<Table>(nullptr, List::copyMode);
    Request get("getServices");
    get.list(table.get()).call(worker);
    ASSERT_EQ(table->lastUsedRow(), 1);
    EXPECT_EQ(cellText(*table, 1, 1), "Turner");
    TransientObject name;
    name.setString("Miller");
    table->setCell(1, 2, name, false);
    name.setString("Turner");
    table->setCell(1, 3, name, false);
    Request set("setServices");
    EXPECT_NE(set.list(table.get()).call(worker).getKind(), TransientObject::kindError);
    ASSERT_EQ(worker.exporter().services().size(), 2u) << "a name twice is taken once";
    EXPECT_STREQ(worker.exporter().services()[0].text(), "Turner");
    EXPECT_STREQ(worker.exporter().services()[1].text(), "Miller");
    Request notATable("setServices");
    EXPECT_EQ(notATable.object(pool).call(worker).getErrorNumber(), 8754u);
}

// A refused capacity leaves the 1 an exporter starts with. The broker path is taken as a plain
// name, looked up in the frame in which both nodes stand, and connects the exporter at once,
// without a run.
TEST_F(TwoLathesOneTurnerTest, AnExporterNodeRefusesANegativeCapacity) {
    auto* crane = add<NwExporter>("Crane");
    Request write("Capacity");
    EXPECT_EQ(write.integer(-1).assign(*crane).getErrorNumber(), CommonMessages::negativeValue);
    Request capacity("Capacity");
    EXPECT_EQ(capacity.call(*crane).getInteger(), 1);
    Request path("BrokerPath");
    EXPECT_NE(path.text("Broker").assign(*crane).getKind(), TransientObject::kindError);
    EXPECT_NE(crane->exporter()->broker(), nullptr);
}

// A worker owns only what was set for it. The entry sets the efficiency, so 50 stays when the
// class changes to 80; speed and shift name are not set there and follow the class, even after the
// worker was made.
TEST_F(TwoLathesOneTurnerTest, WorkersFollowTheSettingsOfTheirClassThatTheyDoNotHold) {
    entry().efficiency = 50;
    applyEntry();
    run(1);
    NwWorker& worker = turner();
    EXPECT_FALSE(worker.exporter().ownsSpeed());
    EXPECT_TRUE(worker.exporter().ownsEfficiency()) << "the creation entry sets it";
    ASSERT_EQ(workerClass->exporter().setSpeed(3), 0u);
    ASSERT_EQ(workerClass->exporter().setEfficiency(80), 0u);
    workerClass->exporter().setShiftName("Late");
    EXPECT_EQ(worker.exporter().speed(), 3);
    EXPECT_EQ(worker.exporter().efficiency(), 50);
    EXPECT_EQ(worker.exporter().shiftName(), std::optional<std::string>("Late"));
}

TEST_F(TwoLathesOneTurnerTest, ADerivedPoolFollowsItsClassInTheValuesItDoesNotHold) {
    auto* poolClass = new NwWorkerPool(nullptr, NwObj::modeDerive);
    poolClass->setName("PoolClass", 4);
    ASSERT_TRUE(folder(root, "Pools")->adopt(poolClass, false));
    auto* derived = static_cast<NwWorkerPool*>(poolClass->cloneObject(NwObj::modeDerive));
    place(derived, "Derived");
    EXPECT_FALSE(derived->ownsValue(NwWorkerPool::ownRemoteWork));
    poolClass->setWorkersCanWorkRemotely(false);
    EXPECT_FALSE(derived->workersCanWorkRemotely());
    // The derived pool gets its own travel mode before the class changes. From then on the class's
    // value no longer reaches it, while remote work and the creation table, which it never set,
    // still do.
    derived->setTravelMode(NwWorkerPool::footpaths);
    poolClass->setTravelMode(NwWorkerPool::freeMovement);
    EXPECT_EQ(derived->travelMode(), NwWorkerPool::footpaths) << "its own value stays";
    poolClass->setCreationTable({WorkerCreationDataEntry(workerClass)});
    ASSERT_EQ(derived->creationTable().size(), 1u);
    EXPECT_EQ(derived->creationTable()[0].templateWorker.linkedObject(), workerClass);
}

// Adding a class again raises the amount of its entry as long as that entry says nothing beyond
// class and amount. Once a speed is set, the entry stands for special workers, and the plain one
// gets an entry of its own.
TEST_F(TwoLathesOneTurnerTest, AWorkerClassAddedTwiceCountsTwiceUnlessItsEntrySetsMore) {
    pool->setCreationTable({});
    pool->addWorkerClass(*workerClass);
    pool->addWorkerClass(*workerClass);
    ASSERT_EQ(pool->creationTable().size(), 1u);
    EXPECT_EQ(pool->creationTable()[0].amountOfWorkers, 2);
    entry().speed = 2;
    applyEntry();
    pool->addWorkerClass(*workerClass);
    ASSERT_EQ(pool->creationTable().size(), 2u);
    EXPECT_EQ(pool->creationTable()[1].amountOfWorkers, 1);
}

TEST_F(TwoLathesOneTurnerTest, ABrokerOrWorkerClassesDroppedOntoThePoolBecomeItsOwn) {
    add<NwBroker>("Second");
    EXPECT_TRUE(pool->takeDrop({frame->findChild("Second")}));
    EXPECT_EQ(pool->brokerPath().getPath(), std::optional<std::string>("Second"));
    // The entry already there names a service, so the dropped classes cannot be added to it. The
    // first opens a second entry and the next one raises its amount to 2.
    EXPECT_TRUE(pool->takeDrop({workerClass, workerClass}));
    ASSERT_EQ(pool->creationTable().size(), 2u) << "the turner entry sets a service";
    EXPECT_EQ(pool->creationTable()[1].amountOfWorkers, 2);
    // The return value says that the pool dealt with the drop, not that it changed anything: it is
    // true here although the mixed drop is refused as a whole. The unchanged amount of 2 shows
    // that the worker class in it was not taken either.
    EXPECT_TRUE(pool->takeDrop({workerClass, lathes[0]}));
    EXPECT_EQ(pool->creationTable().size(), 2u) << "a drop with another object is refused";
    EXPECT_EQ(pool->creationTable()[1].amountOfWorkers, 2);
}

TEST_F(TwoLathesOneTurnerTest, ARefusedBrokerPathSoundsTheWarningAndOtherRefusedDropsTheError) {
    NwObj* broker = frame->findChild("Broker");
    auto* second = add<NwBroker>("Second");
    // Records from here on what the pool plays. The four drops below give one sound each, in
    // order: broker accepted, broker refused while the turner works, mixed objects refused, worker
    // class accepted.
    RecordedSounds heard;
    EXPECT_TRUE(pool->takeDrop({broker}));
    run(1);
    ASSERT_TRUE(turner().exporter().record()->hasGrants());
    EXPECT_TRUE(pool->takeDrop({second})) << "refused while the turner works";
    EXPECT_EQ(pool->brokerPath().getPath(), std::optional<std::string>("Broker"));
    EXPECT_TRUE(pool->takeDrop({workerClass, lathes[0]}));
    EXPECT_TRUE(pool->takeDrop({workerClass}));
    EXPECT_EQ(heard.sounds, (std::vector<UiSound>{UiSound::standard, UiSound::warning,
                                                  UiSound::error, UiSound::standard}));
}

TEST_F(TwoLathesOneTurnerTest, ABrokerWithoutPathDroppedOntoThePoolIsRefused) {
    // Named nothing and placed nowhere, the broker has no path to register at.
    auto* loose = new NwBroker(nullptr, NwObj::modeDerive);
    const std::vector<NwObj*> dropped = {loose};
    RecordedSounds heard;
    // An empty hint tells the user beforehand that the drop will do nothing. The drop itself still
    // returns true, plays the warning and keeps the old broker path.
    EXPECT_EQ(pool->dropHint(dropped), "");
    EXPECT_TRUE(pool->takeDrop(dropped)) << "taken all the same";
    EXPECT_EQ(pool->brokerPath().getPath(), std::optional<std::string>("Broker"));
    EXPECT_EQ(heard.sounds, std::vector<UiSound>{UiSound::warning});
    run(1);
    const BrokerExporter* record = turner().exporter().record();
    ASSERT_NE(record, nullptr) << "its workers stay registered";
    EXPECT_TRUE(record->hasGrants());
    // No folder or frame has adopted this broker, so no teardown of the model would reach it and
    // the test deletes it itself.
    loose->destroyNow();
}

// The hint foresees what takeDrop would do and changes nothing. It depends on the state: the same
// broker gives a hint before the run and none while the turner holds a grant, when the path may
// not change.
TEST_F(TwoLathesOneTurnerTest, TheDropHintSaysWhatADropOntoThePoolWouldDo) {
    NwObj* broker = frame->findChild("Broker");
    ASSERT_NE(broker, nullptr);
    EXPECT_EQ(pool->dropHint({broker}), loadResourceStringUtf8(NwWorkerPool::setsTheBrokerHint));
    EXPECT_EQ(pool->dropHint({workerClass, workerClass}),
              loadResourceStringUtf8(NwWorkerPool::addsTheWorkerHint));
    EXPECT_EQ(pool->dropHint({workerClass, lathes[0]}), "");
    EXPECT_EQ(pool->dropHint({}), "");
    run(1);
    ASSERT_TRUE(turner().exporter().record()->hasGrants());
    EXPECT_EQ(pool->dropHint({broker}), "") << "the broker path may not change now";
}

// The buffer is written as text and read as an object. The name P1 is looked up from the pool,
// which finds the lathe in the same frame, and the write makes the value the pool's own.
TEST_F(TwoLathesOneTurnerTest, ThePartsBufferNamesAStationOfThePoolsFrame) {
    Request write("PartsBuffer");
    EXPECT_NE(write.text("P1").assign(*pool).getKind(), TransientObject::kindError);
    Request read("PartsBuffer");
    EXPECT_EQ(read.call(*pool).getObjectIfObject(), lathes[0]);
    EXPECT_EQ(read.access().ownership, 1);
}

// Workers at home stand on the pool's places as parts stand on a station. Clearing the units must
// pass over them, as the pool would otherwise list a worker that is gone.
TEST_F(TwoLathesOneTurnerTest, DeletingThePoolsUnitsKeepsItsWorkers) {
    run(1);
    ASSERT_EQ(turner().stationNode(), pool);
    NwWorker* before = &turner();
    pool->deleteMovables();
    ASSERT_EQ(pool->assignedWorkers().size(), 1u);
    EXPECT_EQ(&turner(), before);
    EXPECT_EQ(turner().stationNode(), pool);
}

TEST_F(TwoLathesOneTurnerTest, ThePoolHasNoTimesAndNoEntranceOrExitControls) {
    ASSERT_NE(dynamic_cast<WorkerPointArrayCarrier*>(pool->getCarrier()), nullptr);
    const std::unique_ptr<MemberList> rows = pool->memberTable();
    for (const char* name : {"ProcTime", "SetupTime", "RecoveryTime", "CycleTime"}) {
        EXPECT_EQ(rows->findByName(name), nullptr) << name;
    }
    const auto& carrier = static_cast<const MatCarrier&>(*pool->getCarrier());
    EXPECT_FALSE(carrier.mayChangeEntranceTrigger());
    EXPECT_FALSE(carrier.mayChangeExitTrigger());
    // The same kind of lookup succeeds on a lathe. This shows that the name is spelled as members
    // are, so that null for the pool means a missing member and not a wrong name.
    EXPECT_NE(lathes[0]->memberTable()->findByName("RecoveryTime"), nullptr) << "a station has";
}

// The pool's grid, which holds worker points.
ArrayCarrier& gridOf(NwWorkerPool& pool) {
    return static_cast<ArrayCarrier&>(*pool.getCarrier());
}

TEST_F(TwoLathesOneTurnerTest, EveryPlaceOfThePoolIsAWorkerPoint) {
    ArrayCarrier& grid = gridOf(*pool);
    std::string error;
    ASSERT_TRUE(grid.setDimensions(1, 100, error)) << error;
    // Places beyond the first block are made only when asked for.
    for (std::int32_t y : {1, 64, 65, 100}) {
        PE_Stack* place = grid.placeAt(1, y);
        ASSERT_NE(place, nullptr) << y;
        EXPECT_STREQ(place->getClass()->name, "PE_WorkerPoint") << y;
    }
    // The copy has to bring along the size of the grid as well as the kind of its places, so the
    // last place, 100, is asked for. The plain grid below still makes ordinary places: the kind
    // comes from the pool's carrier and not from the grid in general.
    std::unique_ptr<NwObj> copy(pool->cloneObject(NwObj::modeNewClass));
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(gridOf(static_cast<NwWorkerPool&>(*copy))
                    .placeAt(1, 100)
                    ->isKindOf(PE_WorkerPoint::Class()));
    ArrayCarrier plain(*lathes[0], nullptr, NwObj::modeNewClass);
    EXPECT_STREQ(plain.placeAt(1, 1)->getClass()->name, "PE_Stack");
}

TEST_F(TwoLathesOneTurnerTest, AWorkerPointTakesOneWorkerAndNoPart) {
    run(1);
    ArrayCarrier& grid = gridOf(*pool);
    // The pool has one place for its one worker. A second, empty one is needed to ask the same
    // questions of a free place and of the turner's own.
    pool->addPlace();
    PE_Stack& home = *grid.placeAt(1, 1);
    PE_Stack& free = *grid.placeAt(1, 2);
    ASSERT_EQ(home.topUnit(), &turner());
    ASSERT_EQ(free.topUnit(), nullptr);
    auto* part = static_cast<MatToken*>(parts[0]->cloneObject(NwObj::modeDerive));
    ASSERT_TRUE(root->adopt(part, false));
    EXPECT_FALSE(free.canAccept(*part));
    EXPECT_FALSE(free.canEnter(*part));
    EXPECT_TRUE(free.canAccept(turner()));
    EXPECT_TRUE(free.canEnter(turner()));
    // The two questions differ for the worker already there: canAccept looks for room and finds
    // none, while canEnter lets a unit back onto the place it holds.
    EXPECT_FALSE(home.canAccept(turner())) << "occupied";
    EXPECT_TRUE(home.canEnter(turner())) << "its own place";
    free.setWaitingToken(part);
    EXPECT_FALSE(free.canEnter(turner())) << "reserved for another unit";
    // The reservation points to the part, so it is taken back before the part is deleted.
    free.setWaitingToken(nullptr);
    part->deleteObject();
}

TEST_F(TwoLathesOneTurnerTest, AWaitingWorkerThatEntersAWorkerPointNoLongerWaits) {
    // After a reset the pool has no workers, so its first place is free for the one that the test
    // makes by hand.
    reset();
    PE_Stack& point = *gridOf(*pool).placeAt(1, 1);
    ASSERT_EQ(point.topUnit(), nullptr);
    auto* worker = static_cast<NwWorker*>(workerClass->cloneObject(NwObj::modeDerive));
    ASSERT_TRUE(root->adopt(worker, false));
    worker->setWaiting(true);
    // Entering is what ends the waiting here: the flag is set just before and must be gone
    // afterwards. The place also makes the pool the worker's station.
    static_cast<PE_Spot&>(point).enterPlace(*worker);
    EXPECT_EQ(point.topUnit(), worker);
    EXPECT_EQ(worker->stationNode(), pool);
    EXPECT_FALSE(worker->hasFlag(MatToken::waiting));
}

// A place for workers holds them without working on them. The place itself and the pool's carrier
// both answer no for times, so nothing is scheduled for a worker that merely stands at home.
TEST_F(TwoLathesOneTurnerTest, AWorkerPointOffersNoProcessingSetUpRecoveryOrCycleTime) {
    PE_Stack& point = *gridOf(*pool).placeAt(1, 1);
    std::uint32_t error = 0;
    DistributedTime time;
    EXPECT_FALSE(point.offersProcTime(time, error));
    EXPECT_FALSE(point.offersSetupTime());
    EXPECT_FALSE(point.offersRecoveryTime());
    EXPECT_FALSE(point.offersCycleTime());
    auto& carrier = static_cast<MatCarrier&>(*pool->getCarrier());
    EXPECT_FALSE(carrier.checkProcTime(time, error));
    EXPECT_FALSE(carrier.checkPrepTime(time, error));
}

TEST_F(TwoLathesOneTurnerTest, AWorkerPointOfItsOwnIsSavedInItsOwnBlock) {
    // The element is made through its keyword, which is how a reader meets it in a file. The
    // factory gives a function that makes the object, hence the second pair of brackets.
    std::unique_ptr<TolvaneObject> made(ElementFactory::find("pe_workerpoint")());
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->getClass()->name, "PE_WorkerPoint");
    EXPECT_TRUE(made->isKindOf(PE_Stack::Class()));
    auto& point = static_cast<PE_WorkerPoint&>(*made);
    auto copy = point.cloneElement(static_cast<MatCarrier&>(*pool->getCarrier()), 2);
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy->getClass()->name, "PE_WorkerPoint");
    KeywordTextFile file;
    const std::string first =
        file.write([&](ObjFileWriter& writer) { EXPECT_TRUE(copy->writeTo(writer)); });
    EXPECT_NE(first.find("pe_workerpoint {\nPtr"), std::string::npos) << first;
    std::unique_ptr<TolvaneObject> read(ReaderRegistries::readElement(file.read()));
    ASSERT_NE(read, nullptr);
    EXPECT_STREQ(read->getClass()->name, "PE_WorkerPoint");
    KeywordTextFile again;
    // Writing what was read must give the very same text. A field lost or altered on the way would
    // show as a difference, without a check for each field.
    EXPECT_EQ(again.write([&](ObjFileWriter& writer) {
        EXPECT_TRUE(static_cast<ProdElement&>(*read).writeTo(writer));
    }),
              first);
}

// Adds what the saving tests need: fresh part classes for a comparable second run, a reload that
// finds the pool and the worker class again, and an edit of a single value in the pool's text.
class WorkerSavingTest : public TwoLathesOneTurnerTest {
protected:
    // The part classes anew, so that a second run numbers its parts as the first did.
    void renewParts() {
        // The parts in the frame go before the classes they were made from. The sources then need
        // the new classes, as the old ones they pointed to no longer exist.
        frame->deleteMovables();
        for (int i = 0; i < 2; ++i) {
            parts[i]->destroyNow();
            parts[i] = new LoggedPart(logs[i]);
            parts[i]->setName(("Part" + std::to_string(i + 1)).c_str(), 4);
            ASSERT_TRUE(root->adopt(parts[i], false));
            auto* source =
                static_cast<NwSource*>(frame->findChild(("S" + std::to_string(i + 1)).c_str()));
            source->path().assignObject(parts[i]);
        }
    }
    // As the fixture's reload; the nodes are those read.
    std::string reloadModel(const std::function<void(std::string&)>& edit = {}) {
        for (LoggedPart::Log& partLog : logs)
            partLog.controller = nullptr;
        // Only `pool` and `workerClass` are looked up again. The pointers in `lathes` and `parts`
        // belong to the model from before and must not be used after a reload, and the logs record
        // nothing more, so tests that go on running compare traces.
        const std::string text = reload(edit);
        pool = dynamic_cast<NwWorkerPool*>(frame->findChild("Pool"));
        workerClass = dynamic_cast<NwWorker*>(PathVar::findObjectByPath(".MUs.Worker"));
        EXPECT_NE(pool, nullptr);
        EXPECT_NE(workerClass, nullptr);
        return text;
    }
    // The text with the value after the first `keyword` of the pool's block replaced.
    static std::function<void(std::string&)> replacingInPool(std::string keyword,
                                                             std::string value) {
        return [keyword, value](std::string& text) {
            const std::size_t block = text.find("NwWorkerPool");
            ASSERT_NE(block, std::string::npos) << text;
            const std::size_t at = text.find("\n" + keyword + " ", block);
            ASSERT_NE(at, std::string::npos) << keyword << " in\n" << text;
            // `at` is the line break before the keyword. The value begins behind that break, the
            // keyword and one space, hence the length plus 2, and it ends at the next line break.
            // Starting the search at the pool's block keeps equal keywords of earlier nodes
            // untouched.
            const std::size_t begin = at + keyword.size() + 2;
            text.replace(begin, text.find('\n', begin) - begin, value);
        };
    }
};

TEST_F(WorkerSavingTest, ThePoolsCarrierIsReadBackAsTheCarrierOfWorkersAtHome) {
    const std::string first = reloadModel();
    EXPECT_NE(first.find("workerpoint_carr"), std::string::npos);
    EXPECT_NE(dynamic_cast<WorkerPointArrayCarrier*>(pool->getCarrier()), nullptr);
    // The model is saved a second time after it was read. Equal texts mean that reading and
    // writing lose nothing between them.
    EXPECT_EQ(reloadModel(), first);
}

TEST_F(WorkerSavingTest, AnOlderFilesGridOfThePoolIsReadAsItsCarrierOfWorkersAtHome) {
    const std::string first = reloadModel();
    reloadModel([](std::string& text) {
        const std::size_t at = text.find("workerpoint_carr");
        ASSERT_NE(at, std::string::npos);
        // Only the keyword is exchanged, so the block holds what a plain grid would. It must still
        // become the pool's own kind of carrier and be written under its own keyword again.
        text.replace(at, std::string("workerpoint_carr").size(), "array_carr");
    });
    EXPECT_NE(dynamic_cast<WorkerPointArrayCarrier*>(pool->getCarrier()), nullptr);
    EXPECT_EQ(reloadModel(), first);
}

TEST_F(WorkerSavingTest, ThePoolKeepsItsSettingsAndCreationTableInTheModelFile) {
    WorkerCreationDataEntry& turner = entry();
    turner.amountOfWorkers = 2;
    turner.speed = 0.5;
    turner.efficiency = 80;
    turner.shiftname = "Early";
    turner.addService("Miller");
    // Two services with the mask 5, which is 1 + 4, leave a column free between them. The gap is
    // not visible from the list of names, so the mask has to be saved too.
    turner.usedServices = 5;
    applyEntry();
    pool->setGetJobOrdersInPoolOnly(false);
    pool->setWorkersCanWorkRemotely(false);
    pool->setTravelMode(NwWorkerPool::footpaths);
    ASSERT_EQ(workerClass->exporter().setSpeed(2), 0u);
    const std::string first = reloadModel();
    EXPECT_EQ(reloadModel(), first) << "read and written again";
    EXPECT_FALSE(pool->getJobOrdersInPoolOnly());
    EXPECT_FALSE(pool->workersCanWorkRemotely());
    EXPECT_EQ(pool->travelMode(), NwWorkerPool::footpaths);
    ASSERT_EQ(pool->creationTable().size(), 1u);
    const WorkerCreationDataEntry& read = pool->creationTable()[0];
    EXPECT_EQ(read.amountOfWorkers, 2);
    EXPECT_EQ(read.speed, 0.5);
    EXPECT_EQ(read.efficiency, 80);
    EXPECT_EQ(read.shiftname, std::optional<std::string>("Early"));
    EXPECT_EQ(read.usedServices, 5u);
    ASSERT_EQ(read.services.size(), 2u);
    EXPECT_STREQ(read.services[1].text(), "Miller");
    EXPECT_EQ(workerClass->exporter().speed(), 2);
    EXPECT_TRUE(workerClass->exporter().ownsSpeed());
    // Values not owned must stay so after reading. Otherwise a value the class merely had by
    // default would come back as one that was set.
    EXPECT_FALSE(workerClass->exporter().ownsShiftName()) << "no shift was set";
}

TEST_F(WorkerSavingTest, TheWorkersControlsAndMediationSettingsAreKept) {
    add<Method>("Order");
    ASSERT_EQ(Request("OrderCtrl").text("Order").assign(*workerClass).getErrorNumber(), 0u);
    Request("FailServices").boolean(false).assign(*workerClass);
    Request("AutomaticMediation").boolean(false).assign(*workerClass);
    const std::string first = reloadModel();
    // This keyword appears because the mediation was switched off on the class. The release
    // control was left out on purpose of the settings above and must come back empty.
    EXPECT_NE(first.find("unAvailByUser"), std::string::npos) << first;
    EXPECT_EQ(reloadModel(), first) << "read and written again";
    const WorkerExporter& exporter = workerClass->exporter();
    EXPECT_FALSE(exporter.orderControl().isVoid());
    EXPECT_TRUE(exporter.releaseControl().isVoid());
    EXPECT_FALSE(exporter.failServices());
    EXPECT_FALSE(exporter.automaticMediation());
}

TEST_F(WorkerSavingTest, TheOlderBeamingKeywordGivesTheTravelMode) {
    for (const auto& [written, mode] : {std::pair{"False", NwWorkerPool::footpaths},
                                        std::pair{"True", NwWorkerPool::footpathsAndBeaming}}) {
        // A third mode is set first, so the result for either written word differs from the mode
        // before. It is also the mode whose line, with the value 0, the edit looks for.
        pool->setTravelMode(NwWorkerPool::freeMovement);
        reloadModel([written = std::string(written)](std::string& text) {
            const std::size_t at = text.find("\nworkersTravel 0");
            ASSERT_NE(at, std::string::npos) << text;
            // The text searched for is 16 characters long: a line break, the 13 letters of the
            // keyword, a space and the 0.
            text.replace(at, 16, "\nworkersCanBeam " + written);
        });
        EXPECT_EQ(pool->travelMode(), mode) << written;
        EXPECT_TRUE(pool->ownsValue(NwWorkerPool::ownTravelMode));
    }
}

TEST_F(WorkerSavingTest, SavedWhileTheSecondLatheTurnsTheModelGoesOnAsTheUninterruptedRun) {
    const std::vector<std::string> uninterrupted = run(300);
    ASSERT_EQ(deleted(1), (std::vector<double>{40, 100}));
    // The parts are numbered as they are made, and the numbers appear in the trace. New classes
    // start the count again, without which the two traces would differ in the names alone.
    renewParts();
    // At 30 s P2's part is halfway through its 20 to 40 s, with 10 s to go. The file must
    // therefore carry the grant, the unit served and the pending events.
    std::vector<std::string> trace = run(30);
    const std::string during = reloadModel();
    EXPECT_NE(during.find("assignedWorkers 1"), std::string::npos) << during;
    EXPECT_EQ(reloadModel(), during) << "read and written again";
    ASSERT_EQ(pool->assignedWorkers().size(), 1u);
    const WorkerExporter& exporter = turner().exporter();
    EXPECT_EQ(exporter.pool(), pool);
    ASSERT_NE(exporter.record(), nullptr);
    EXPECT_EQ(exporter.record()->mediatedCapacity(), 1) << "the second lathe holds the turner";
    EXPECT_NE(exporter.servedUnit(), nullptr);
    const std::vector<std::string> rest = runOn(300);
    trace.insert(trace.end(), rest.begin(), rest.end());
    // The first 30 s come from the model before saving and the rest from the one read back.
    // Joined, they must match the uninterrupted run line by line, which covers times, order and
    // receivers.
    EXPECT_EQ(trace, uninterrupted);
}

TEST_F(WorkerSavingTest, APausedWorkerIsReadBackPaused) {
    // The pause begins while the turner works at P2, so the file has to keep both the pause and a
    // job broken off in the middle.
    run(30);
    Request pause("Pause");
    pause.boolean(true).assign(*pool);
    const std::string during = reloadModel();
    EXPECT_EQ(reloadModel(), during) << "read and written again";
    ASSERT_EQ(pool->assignedWorkers().size(), 1u);
    EXPECT_TRUE(turner().exporter().shiftLink().inPause());
    EXPECT_FALSE(turner().exporter().isAvailableForMediation());
}

struct PoolCountCase {
    const char* name;
    const char* keyword;
    // Text put in place of the saved count. "3 1" announces three workers but lists one, and the
    // count of 2 entries is followed by one block only, so the reader has to notice that the data
    // ends too soon.
    const char* value;
};

class DamagedPoolCountTest : public WorkerSavingTest,
                             public testing::WithParamInterface<PoolCountCase> {};

TEST_P(DamagedPoolCountTest, TheTextIsRefusedAsDamaged) {
    const PoolCountCase& c = GetParam();
    run(30);
    KeywordTextFile file;
    file.write([&](ObjFileWriter& writer) { EXPECT_TRUE(root->writeTo(writer)); });
    std::string text = file.text();
    // The first pair of brackets makes the edit, the second applies it to the text.
    replacingInPool(c.keyword, c.value)(text);
    file.writeText(text);
    NwObj* read = file.readObjectGroup();
    EXPECT_EQ(file.reader().formatError(), ObjFileReader::FormatError::countOutOfRange);
    // A refused file may still give back an object read in part. It has no owner, so the test
    // deletes it.
    if (read)
        read->destroyNow();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedPoolCountTest,
    testing::Values(PoolCountCase{"workersNegative", "assignedWorkers", "-1"},
                    PoolCountCase{"workersBeyondLine", "assignedWorkers", "3 1"},
                    PoolCountCase{"entriesNegative", "workerCreationDataAmount", "-1"},
                    PoolCountCase{"entriesBeyondBlocks", "workerCreationDataAmount", "2"}),
    ParamName<&PoolCountCase::name>());

// Stations served by a worker run alike whichever way the plain moves take: in each run the one
// turner works at the two lathes in turn.
TEST_F(TwoLathesOneTurnerTest, RunsAlikeWithPlainMovesAndTheGeneralWay) {
    // With -1 the sources make parts without end, in place of the two from the fixture, so the
    // comparison covers many rounds.
    for (const char* name : {"S1", "S2"})
        static_cast<NwSource*>(frame->findChild(name))->setNumber(-1);
    const ShortWays taken = proveShortWays(1190);
    for (int lathe = 0; lathe < 2; ++lathe) {
        std::vector<double> bothRuns;
        for (int way = 0; way < 2; ++way)
            for (double t = 20 + 20 * lathe; t < 1190; t += 60)
                bothRuns.push_back(t);
        EXPECT_EQ(deleted(lathe), bothRuns) << lathe;
    }
    // Makes sure that the plain way was used at all. Otherwise two runs on the general way would
    // be equal and prove nothing.
    EXPECT_GT(taken.singleEntries, 0u);
}

// Two machines of two places share the one turner; on each, one part moves from place to
// place, 20 s of work on each. The turner goes from machine to machine as each part's work
// ends: the machines' importers ask for it before every stay of work, so the moves take the
// general way, alike with plain moves on.
TEST_F(TurnerPoolTest, APartOnAGridWaitsForTheTurnerBothWays) {
    ASSERT_NO_FATAL_FAILURE(addBrokerAndTurnerPool());
    std::vector<Machine*> lathes;
    for (const char* name : {"Lathe1", "Lathe2"}) {
        auto* lathe = add<Machine>(name);
        auto* source = add<NwSource>((std::string("S") + name).c_str());
        source->path().assignObject(part);
        source->setNumber(1);
        source->interval().setConstant(0);
        connect(source, lathe);
        // The machine is its own successor, so its part does not leave it but enters again each
        // time its work is done. This is how one part gives ten or more entries.
        connect(lathe, lathe);
        auto& grid = static_cast<ArrayCarrier&>(*lathe->getCarrier());
        std::string error;
        ASSERT_TRUE(grid.setDimensions(2, 1, error)) << error;
        grid.procTime().setConstant(20);
        askForTurner(*lathe);
        lathes.push_back(lathe);
    }
    const ShortWays taken = proveShortWays(390);
    // Not one move on the grid may take the plain way here, as each stay has to wait for the
    // turner first.
    EXPECT_EQ(taken.gridMoves, 0u);
    // The first machine works [40 k, 40 k + 20] s, its part entering at 0, 20, 60, ... 380 s;
    // the second works [40 k + 20, 40 k + 40] s and from 380 s to the end, its part entering
    // at 0, 40, ... 360 s.
    const struct {
        double entries;
        double working;
    } figures[] = {{11, 10 * 20}, {10, 9 * 20 + 10}};
    for (std::size_t i = 0; i < lathes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Request("StatNumIn").call(*lathes[i]).numericValue(), figures[i].entries);
        EXPECT_DOUBLE_EQ(Request("StatWorkingTime").call(*lathes[i]).numericValue(),
                         figures[i].working);
    }
}

// A grid of two places works 20 s on each part with the turner, whom the pool makes at half
// the efficiency: 40 s. The grid keeps one request for the turner, made for the part that asked
// first, and every part at work on the grid shares it. One after the other: the first part, there
// at 0 s, works until 40 s, the second, there at 5 s, until 45 s. Stopped at 10 s and taken up
// again at once, the parts keep the 30 s and 35 s they had left as the turner's time and leave as
// they would have. Together: a lathe's part has the turner from 0 s to 20 s for its 10 s of work;
// the grid's parts, there at 1 s and 2 s, wait for it and both work with it from 20 s to 60 s.
struct GridTurnerCase {
    const char* name;
    double gridStart;
    double gridInterval;
    // A stop at this time is followed at once by a new start, as nobody else waits for the turner
    // in that case.
    double stopAt; // 0: not stopped
    // Adds a lathe whose part asks for the turner at 0 s, before the grid's parts arrive at 1 and
    // 2 s.
    bool latheFirst;
    std::vector<double> deleted;
};

class GridTurnerTest : public TurnerPoolTest, public testing::WithParamInterface<GridTurnerCase> {};

TEST_P(GridTurnerTest, EveryPartAtWorkTakesTheTimeOfTheTurnersEfficiency) {
    const GridTurnerCase& given = GetParam();
    ASSERT_NO_FATAL_FAILURE(addBrokerAndTurnerPool());
    std::vector<WorkerCreationDataEntry> table = pool->creationTable();
    table.front().efficiency = 50;
    pool->setCreationTable(table);
    auto* drain = add<Drain>("Drain");
    auto* grid = add<Machine>("Grid");
    auto& carrier = static_cast<ArrayCarrier&>(*grid->getCarrier());
    std::string error;
    // Both parts must be able to stand on the grid at the same time, as sharing one request is
    // what the cases are about. On a single place the second would have to wait for the first to
    // leave.
    ASSERT_TRUE(carrier.setDimensions(2, 1, error)) << error;
    carrier.procTime().setConstant(20);
    askForTurner(*grid);
    NwSource* source = addSource("GridSource", given.gridInterval, 2);
    source->start().setConstant(given.gridStart);
    connect(source, grid);
    connect(grid, drain);
    if (given.latheFirst) {
        auto* lathe = add<Place>("Lathe");
        static_cast<SingleCarrier&>(*lathe->getCarrier()).procTime().setConstant(10);
        askForTurner(*lathe);
        connect(addSource("LatheSource", 0, 1), lathe);
        connect(lathe, drain);
    }
    if (given.stopAt > 0) {
        run(given.stopAt);
        // The call goes through `Imp` to the machine's importer, as a script would make it. It
        // concerns the one shared request and so stops both parts together.
        ASSERT_EQ(Request("Imp", "stopProcessing").call(*grid).getErrorNumber(), 0u);
        runOn(100);
    } else {
        run(100);
    }
    EXPECT_EQ(log.deleted, given.deleted);
}

INSTANTIATE_TEST_SUITE_P(
    Parts, GridTurnerTest,
    testing::Values(GridTurnerCase{"OneAfterTheOther", 0, 5, 0, false, {40, 45}},
                    GridTurnerCase{"StoppedAndTakenUp", 0, 5, 10, false, {40, 45}},
                    GridTurnerCase{"TogetherAfterALathesPart", 1, 1, 0, true, {20, 60, 60}}),
    ParamName<&GridTurnerCase::name>());

// A grid of two places whose parts, there at 0 s and 1 s, work 20 s with the turner; a lathe's
// part of 10 s waits for the turner from 5 s. Stopped at 10 s, the grid's work gives the turner to
// the lathe: both parts stand, and the grid shows and books the wait for the turner, not work,
// until the turner is back at 20 s. The parts then go on with the 10 s and 11 s of work they had
// left, at the efficiency the turner has then: at full efficiency until 30 s and 31 s; dropped to
// half of it at 15 s, until 40 s and 42 s.
struct StoppedGridCase {
    const char* name;
    double efficiencyAfter;
    std::vector<double> deleted;
};

class StoppedGridTest : public TurnerPoolTest,
                        public testing::WithParamInterface<StoppedGridCase> {};

TEST_P(StoppedGridTest, TheGridWaitsWithEveryPartAndGoesOnAtTheTurnersEfficiency) {
    ASSERT_NO_FATAL_FAILURE(addBrokerAndTurnerPool());
    auto* drain = add<Drain>("Drain");
    auto* grid = add<Machine>("Grid");
    // The state of the grid is read from the name of its current icon. These three icons have to
    // exist, or the machine would have none to change to and the checks on the icon would say
    // nothing.
    for (const char* name : {"operational", "working", "res_not_avail"}) {
        IconTable::Icon icon;
        icon.name.assign(name);
        grid->addIcon(icon);
    }
    ASSERT_TRUE(grid->showsStatusWithIcons());
    auto& carrier = static_cast<ArrayCarrier&>(*grid->getCarrier());
    std::string error;
    ASSERT_TRUE(carrier.setDimensions(2, 1, error)) << error;
    carrier.procTime().setConstant(20);
    askForTurner(*grid);
    connect(addSource("GridSource", 1, 2), grid);
    connect(grid, drain);
    auto* lathe = add<Place>("Lathe");
    static_cast<SingleCarrier&>(*lathe->getCarrier()).procTime().setConstant(10);
    askForTurner(*lathe);
    NwSource* latheSource = addSource("LatheSource", 0, 1);
    latheSource->start().setConstant(5);
    connect(latheSource, lathe);
    connect(lathe, drain);

    run(10);
    ASSERT_STREQ(grid->icons().currentIcon().name.getText(), "working");
    ASSERT_EQ(Request("Imp", "stopProcessing").call(*grid).getErrorNumber(), 0u);
    EXPECT_FALSE(Request("ResWorking").call(*grid).getBoolean());
    EXPECT_STREQ(grid->icons().currentIcon().name.getText(), "res_not_avail");
    // The turner works at the lathe from 10 to 20 s, so the change at 15 s falls into that job.
    // The lathe's part still leaves at 20 s in both cases.
    runOn(15);
    ASSERT_EQ(pool->assignedWorkers().at(0)->exporter().setEfficiency(GetParam().efficiencyAfter),
              0u);
    runOn(19);
    EXPECT_STREQ(grid->icons().currentIcon().name.getText(), "res_not_avail");
    // At 19 s the grid has worked only from 0 to 10 s. The 9 s of waiting must not be counted,
    // although two parts stand on the grid all that time.
    EXPECT_DOUBLE_EQ(Request("StatWorkingTime").call(*grid).numericValue(), 10);
    runOn(100);
    // The 20 is the lathe's part. The grid's parts need 10 and 11 s more from 20 s on: 30 and 31 s
    // at full efficiency, or 20 and 22 s of turner's time, giving 40 and 42 s, at half of it.
    EXPECT_EQ(log.deleted, GetParam().deleted);
}

INSTANTIATE_TEST_SUITE_P(Turners, StoppedGridTest,
                         testing::Values(StoppedGridCase{"AtFull", 100, {20, 30, 31}},
                                         StoppedGridCase{"AtHalf", 50, {20, 40, 42}}),
                         ParamName<&StoppedGridCase::name>());

} // namespace worker_pool_test
