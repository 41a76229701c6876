// One lathe, one footpath: a source makes a part every 30 s, three in all, for a place that
// works 10 s on each and hands it to a drain. The place's processing importer asks the broker
// for a "Turner", whom the pool "Pool" makes at every start from a worker class of speed 2 m/s.
// The turner works at the workplace "WP" of the place and walks there from the pool along the
// footpath "Path", 10 m long: 5 s each way.
#include "KorvantBase/ObjLink.h"
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/broker/BrokerExporter.h"
#include "KorvantCore/broker/BrokerMatching.h"
#include "KorvantCore/broker/ExporterStatistics.h"
#include "KorvantCore/broker/ServiceRequestList.h"
#include "KorvantCore/broker/WorkerExporter.h"
#include "KorvantCore/broker/workerGPS.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/elements/FootpathSearch.h"
#include "KorvantCore/events/FailureManager.h"
#include "KorvantCore/frames/ObjectTooltip.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/objects/KeptInUse.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/transport/NwFootPath.h"
#include "KorvantCore/transport/NwWorker.h"
#include "KorvantCore/transport/NwWorkerPool.h"
#include "KorvantCore/transport/NwWorkplace.h"
#include "KorvantCore/transport/RouteNetwork.h"
#include "KorvantCore/transport/WorkerCreationDataEntry.h"
#include "KorvantCore/util/CommonMessages.h"
#include "KorvantCore/util/ResMessage.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/broker/DeletingObserver.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"
#include "tests/KorvantCore/transport/TurnerPoolFixture.h"
#include "tests/KorvantCore/transport/WalkFlowReceiverDouble.h"
#include "tests/KorvantCore/transport/Walking3dDouble.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"
#include "tests/support/FileText.h"
#include "tests/support/KeywordTextFile.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace walking_test {

class OneLatheOneFootpathTest : public TurnerPoolTest {
protected:
    void SetUp() override {
        TurnerPoolTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(addBrokerAndTurnerPool(2));

        partLog.controller = controller;
        lathePart = new LoggedPart(partLog);
        lathePart->setName("Part1", 4);
        ASSERT_TRUE(root->adopt(lathePart, false));
        auto* source = add<NwSource>("S1");
        source->path().assignObject(lathePart);
        source->interval().setConstant(30);
        source->setNumber(3);
        lathe = add<Place>("P1");
        static_cast<SingleCarrier&>(*lathe->getCarrier()).procTime().setConstant(10);
        auto* drain = add<Drain>("D1");
        connect(source, lathe);
        connect(lathe, drain);
        askForTurner(*lathe);

        workplace = add<NwWorkplace>("WP");
        PathVar station;
        station.assignText("P1");
        ASSERT_EQ(workplace->assignToStation(station), 0u);
        footpath = add<NwFootPath>("Path");
        ASSERT_EQ(footpath->setFootpathLength(10, true), 0u);
    }
    void TearDown() override {
        partLog.controller = nullptr;
        ModelTest::TearDown();
    }
    void joinByFootpath() {
        ASSERT_NE(connect(pool, footpath), nullptr);
        ASSERT_NE(connect(footpath, workplace), nullptr);
    }
    NwWorker& turner() const { return *pool->assignedWorkers().at(0); }
    double traveled() const {
        Request distance("StatTraveledDistance");
        return distance.call(turner()).numericValue();
    }
    const std::vector<double>& drained() const { return partLog.deleted; }
    // Each run makes its turner anew, numbered on from the last.
    static std::vector<std::string> withoutWorkerNumbers(std::vector<std::string> trace) {
        const std::regex number(R"(Worker:\d+)");
        for (std::string& line : trace)
            line = std::regex_replace(line, number, "Worker");
        return trace;
    }
    // A fresh part class for the source, so that a second run numbers its parts as the first.
    void renewParts() {
        frame->deleteMovables();
        // After a reload the class of that name is the plain one read.
        if (NwObj* old = root->findChild("Part1"))
            old->destroyNow();
        partLog = {controller, {}, {}};
        lathePart = new LoggedPart(partLog);
        lathePart->setName("Part1", 4);
        ASSERT_TRUE(root->adopt(lathePart, false));
        static_cast<NwSource*>(frame->findChild("S1"))->path().assignObject(lathePart);
    }
    // As the fixture's reload; the nodes are those read.
    std::string reloadModel(const std::function<void(std::string&)>& edit = {}) {
        forgetParts();
        return findReadNodes(reload(edit));
    }
    // As reloadModel, the waiting methods going on after the reading.
    std::string reloadModelWithMethods() {
        forgetParts();
        return findReadNodes(reloadWithMethods());
    }
    // The parts of the model go with it when it is read anew.
    void forgetParts() {
        partLog.controller = nullptr;
        lathePart = nullptr;
    }
    std::string findReadNodes(const std::string& text) {
        pool = dynamic_cast<NwWorkerPool*>(frame->findChild("Pool"));
        workplace = dynamic_cast<NwWorkplace*>(frame->findChild("WP"));
        footpath = dynamic_cast<NwFootPath*>(frame->findChild("Path"));
        lathe = dynamic_cast<Place*>(frame->findChild("P1"));
        EXPECT_NE(pool, nullptr);
        EXPECT_NE(workplace, nullptr);
        EXPECT_NE(footpath, nullptr);
        return text;
    }

    NwWorkplace* workplace = nullptr;
    NwFootPath* footpath = nullptr;
    Place* lathe = nullptr;
    LoggedPart::Log partLog;
    LoggedPart* lathePart = nullptr;
};

TEST_F(OneLatheOneFootpathTest, TheTurnerWalksTheFootpathToTheLatheAndHome) {
    joinByFootpath();
    std::vector<double> home;
    std::vector<double> distanceAtHome;
    bool wasHome = true;
    run(100, [&] {
        if (pool->assignedWorkers().empty())
            return;
        const bool atHome = turner().stationNode() == pool;
        if (atHome && !wasHome) {
            home.push_back(controller->absoluteTime());
            distanceAtHome.push_back(traveled());
        }
        wasHome = atHome;
    });
    EXPECT_EQ(drained(), (std::vector<double>{15, 45, 75}));
    EXPECT_EQ(home, (std::vector<double>{20, 50, 80}));
    EXPECT_EQ(distanceAtHome, (std::vector<double>{20, 40, 60}));
    EXPECT_EQ(traveled(), 60);
}

// Counting from 25 s, at home, the turner walks 5 s to the lathe for each of the last two parts,
// works 10 s on it and walks home 5 s: without a job when the pool lets it take jobs anywhere,
// else on the way to its next job, which it takes only at home.
struct WalkUsageCase {
    std::string name;
    bool jobsOnlyInPool;
    std::vector<double> toJob;
    std::vector<double> idle;
};

class WalkUsageTest : public OneLatheOneFootpathTest,
                      public testing::WithParamInterface<WalkUsageCase> {};

TEST_P(WalkUsageTest, TheTurnersStatisticsCountItsWalksToAndFromItsJobs) {
    joinByFootpath();
    pool->setGetJobOrdersInPoolOnly(GetParam().jobsOnlyInPool);
    run(25);
    turner().exporter().setStatistics(true);
    runOn(100);
    const ExporterStatistics& record = *turner().exporter().statistics();
    const auto counted = [&](ExporterStatistics::Counter which) {
        const ExporterStatistics::UsageCounter& counter = record.counter(which);
        return std::vector<double>{counter.area, static_cast<double>(counter.changes),
                                   static_cast<double>(counter.value)};
    };
    EXPECT_EQ(counted(ExporterStatistics::enRouteToJob), GetParam().toJob);
    EXPECT_EQ(counted(ExporterStatistics::prodWork), (std::vector<double>{20, 2, 0}));
    EXPECT_EQ(counted(ExporterStatistics::enRouteIdle), GetParam().idle);
    EXPECT_EQ(record.counter(ExporterStatistics::impWait).value, 1) << "waiting at home";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WalkUsageTest,
    testing::Values(WalkUsageCase{"jobsAnywhere", false, {10, 2, 0}, {10, 2, 0}},
                    WalkUsageCase{"jobsOnlyInPool", true, {20, 4, 0}, {0, 0, 0}}),
    ParamName<&WalkUsageCase::name>());

TEST_F(OneLatheOneFootpathTest, OnTheFootpathTheTurnerIsAWalkerHalfWay) {
    joinByFootpath();
    run(2.5);
    ASSERT_EQ(footpath->walkers().size(), 1u);
    EXPECT_EQ(footpath->walkers()[0], &turner());
    EXPECT_EQ(turner().location(), footpath);
    EXPECT_EQ(traveled(), 5);
    EXPECT_EQ(workplace->assignedWorker(), &turner());
    runOn(10);
    EXPECT_TRUE(footpath->walkers().empty());
    EXPECT_EQ(workplace->presentWorker(), &turner());
    EXPECT_EQ(traveled(), 10);
}

// The turner's booking position is how far along the footpath from its start it is: 5 m on its
// way to the lathe at 2.5 s, none at the lathe, 8 m on its way home 1 s after the job.
TEST_F(OneLatheOneFootpathTest, TheTurnersBookingPositionIsWhereOnTheFootpathItWalks) {
    joinByFootpath();
    const auto position = [&] { return Request("BookPos").call(turner()).numericValue(); };
    run(2.5);
    EXPECT_DOUBLE_EQ(position(), 5);
    runOn(10);
    EXPECT_DOUBLE_EQ(position(), 0);
    runOn(16);
    EXPECT_DOUBLE_EQ(position(), 8);
}

// Half way to the lathe the turner's hover text shows its route, "=> " where it is, and the
// service it walks for with the station; at the lathe the route is gone.
TEST_F(OneLatheOneFootpathTest, TheTurnersHoverTextShowsItsRouteAndTheServiceItWalksFor) {
    joinByFootpath();
    run(2.5);
    const workerGPS& walk = turner().exporter().walk();
    ASSERT_TRUE(walk.isWalking());
    ASSERT_GE(walk.routeSize(), 2u);
    std::string route = "\n";
    for (std::size_t i = 0; i < walk.routeSize(); ++i) {
        route += i == walk.currentPosition() ? "\n=> " : "\n     ";
        route += walk.routeNode(i)->getPath().value();
    }
    const BrokerExporter* granted = turner().exporter().record();
    ASSERT_TRUE(granted && granted->hasGrants());
    const std::string service = granted->grants().front().service.getText();
    const char16_t* text = buildObjectTooltip(&turner(), true, true);
    ASSERT_NE(text, nullptr);
    const std::string shown = BaseDLL::toUtf8String(text);
    const std::string tail = route + "\n\n" + service + " --> " + lathe->getPath().value();
    ASSERT_GE(shown.size(), tail.size());
    EXPECT_EQ(shown.substr(shown.size() - tail.size()), tail) << shown;
    EXPECT_NE(route.find("\n=> " + footpath->getPath().value()), std::string::npos) << route;

    runOn(10);
    const std::string atWork = BaseDLL::toUtf8String(buildObjectTooltip(&turner(), true, true));
    EXPECT_EQ(atWork.find("\n=> "), std::string::npos) << atWork;
}

// Without a grant a turner that carries shows its delivery service and where the part goes.
TEST_F(OneLatheOneFootpathTest, AnIdleTurnersHoverTextShowsItsDeliveryService) {
    joinByFootpath();
    run(25);
    WorkerExporter& exporter = turner().exporter();
    ASSERT_FALSE(exporter.record() && exporter.record()->hasGrants());
    const std::string idle = BaseDLL::toUtf8String(buildObjectTooltip(&turner(), true, true));
    EXPECT_EQ(idle.find(" --> "), std::string::npos) << idle;
    exporter.setDeliveryService("Carry");
    const workerGPS& walk = exporter.walk();
    ASSERT_GE(walk.routeSize(), 1u);
    const std::string to = ResMessage::loadUtf8With1(
                               WorkerExporter::carryPartToMessage,
                               MsgArg::fromString(walk.routeNode(walk.routeSize() - 1)->getName()))
                               .formatUtf8();
    const std::string shown = BaseDLL::toUtf8String(buildObjectTooltip(&turner(), true, true));
    const std::string tail = "\n\nCarry --> " + to;
    ASSERT_GE(shown.size(), tail.size());
    EXPECT_EQ(shown.substr(shown.size() - tail.size()), tail) << shown;
    exporter.setDeliveryService("");
}

TEST_F(OneLatheOneFootpathTest, ATurnerThatStaysAtTheWorkplaceWalksOnlyOnce) {
    joinByFootpath();
    workplace->setWorkerStaysHere(true);
    pool->setGetJobOrdersInPoolOnly(false);
    run(100);
    EXPECT_EQ(drained(), (std::vector<double>{15, 40, 70}));
    EXPECT_EQ(traveled(), 10);
    EXPECT_EQ(workplace->presentWorker(), &turner());
}

TEST_F(OneLatheOneFootpathTest, AStayingTurnerTakesJobsAnywhereOnceThePoolAllowsIt) {
    joinByFootpath();
    workplace->setWorkerStaysHere(true);
    run(35);
    EXPECT_EQ(drained(), (std::vector<double>{15})) << "the second part waits for the turner";
    EXPECT_EQ(workplace->presentWorker(), &turner());
    const double allowed = controller->absoluteTime();
    Request("GetJobOrdersInPoolOnly").boolean(false).assign(*pool);
    runOn(100);
    ASSERT_GE(drained().size(), 2u);
    EXPECT_EQ(drained()[1], allowed + 10) << "it works where it stands";
}

TEST_F(OneLatheOneFootpathTest, ThePoolAveragesTheDistancesItsWorkersWalked) {
    joinByFootpath();
    EXPECT_EQ(Request("StatAverageTraveledDistance").call(*pool).numericValue(), 0)
        << "no workers yet";
    run(2.5);
    EXPECT_EQ(Request("StatDurchschnittWegstrecke").call(*pool).numericValue(), 5)
        << "half way on the footpath";
    runOn(100);
    EXPECT_EQ(Request("StatAverageTraveledDistance").call(*pool).numericValue(), 60);
}

TEST_F(OneLatheOneFootpathTest, WithoutARouteTheTurnerIsBeamedWhenThePoolLetsIt) {
    ASSERT_EQ(pool->travelMode(), NwWorkerPool::footpathsAndBeaming);
    run(100);
    EXPECT_EQ(drained(), (std::vector<double>{10, 40, 70}));
    EXPECT_EQ(traveled(), 0);
    EXPECT_EQ(turner().stationNode(), pool);
}

// Granted at once, the turner is still on its way: the receive control is called when it
// arrives, and the work it starts then takes the 10 s.
TEST_F(OneLatheOneFootpathTest, TheTurnersArrivalCallsTheReceiveControlThatStartsTheWork) {
    joinByFootpath();
    add<Method>("Received")
        ->core()
        .setSource(
            "param type: integer, tbl: table\nprint tbl.YDim\nprint ?.Imp.startProcessing\n");
    PathVar received;
    received.assignText("Received");
    lathe->importers()->processingImporter()->setControl(ResImporter::receiveControl, received,
                                                         true);
    std::vector<std::string> calls;
    run(100, [&] {
        for (const std::string& line : runQueuedCalls())
            calls.push_back(line);
    });
    EXPECT_EQ(calls,
              (std::vector<std::string>{"1@5", "true@5", "1@35", "true@35", "1@65", "true@65"}));
    EXPECT_EQ(drained(), (std::vector<double>{15, 45, 75}));
}

TEST_F(OneLatheOneFootpathTest, WithoutARouteAndWithoutBeamingTheLatheNeverWorks) {
    pool->setTravelMode(NwWorkerPool::footpaths);
    run(100);
    EXPECT_EQ(drained(), std::vector<double>{});
    EXPECT_EQ(turner().stationNode(), pool);
    EXPECT_EQ(workplace->assignedWorker(), &turner()) << "bound, but it cannot get there";
}

TEST_F(OneLatheOneFootpathTest, SavedWhileWalkingOrWorkingTheRunGoesOnAsTheUninterruptedOne) {
    joinByFootpath();
    const std::vector<std::string> uninterrupted = run(100);
    ASSERT_EQ(drained(), (std::vector<double>{15, 45, 75}));
    for (double savedAt : {2.5, 10.0}) {
        SCOPED_TRACE(savedAt);
        renewParts();
        std::vector<std::string> trace = run(savedAt);
        const std::string during = reloadModel();
        EXPECT_EQ(reloadModel(), during) << "read and written again";
        ASSERT_EQ(pool->assignedWorkers().size(), 1u);
        if (savedAt < 5) {
            ASSERT_EQ(footpath->walkers().size(), 1u);
            EXPECT_EQ(turner().location(), footpath);
            EXPECT_EQ(traveled(), 5);
            EXPECT_EQ(turner().exporter().walk().fractional(), 5);
        } else {
            EXPECT_EQ(workplace->presentWorker(), &turner());
        }
        EXPECT_EQ(workplace->assignedWorker(), &turner());
        const std::vector<std::string> rest = runOn(100);
        trace.insert(trace.end(), rest.begin(), rest.end());
        EXPECT_EQ(withoutWorkerNumbers(trace), withoutWorkerNumbers(uninterrupted));
        EXPECT_EQ(traveled(), 60);
    }
}

// Saved on the footpath, on its way to work at 2.5 s or home at 17.5 s, the turner is read back
// from the forms older files have: the route as "path" with each node's direction, the
// direction of the walk as a text and distances no longer kept. The run goes on as the
// uninterrupted one.
struct OlderRouteCase {
    std::string name;
    double savedAt;
    std::function<void(std::string& block)> older;
};

class OlderRouteTest : public OneLatheOneFootpathTest,
                       public testing::WithParamInterface<OlderRouteCase> {};

TEST_P(OlderRouteTest, TheTurnerWalksOnAsIfNeverSaved) {
    const OlderRouteCase& c = GetParam();
    joinByFootpath();
    const std::vector<std::string> uninterrupted = run(100);
    renewParts();
    std::vector<std::string> trace = run(c.savedAt);
    reloadModel([&](std::string& text) {
        const std::size_t at = text.find("workerGPS {");
        ASSERT_NE(at, std::string::npos) << text;
        const std::size_t end = text.find('}', at);
        ASSERT_NE(end, std::string::npos);
        std::string block = text.substr(at, end - at);
        c.older(block);
        text.replace(at, end - at, block);
    });
    ASSERT_EQ(pool->assignedWorkers().size(), 1u);
    EXPECT_EQ(turner().location(), footpath);
    const std::vector<std::string> rest = runOn(100);
    trace.insert(trace.end(), rest.begin(), rest.end());
    EXPECT_EQ(withoutWorkerNumbers(trace), withoutWorkerNumbers(uninterrupted));
    EXPECT_EQ(traveled(), 60);
}

// Each node of the route with the direction it is passed in, the footpath along the route.
void routeAsPath(std::string& block) {
    const std::regex route(R"(wpath (\d+) (\w+) (\w+) (\w+))");
    block = std::regex_replace(block, route, "path $1 $2 1 $3 1 $4 1\nlength 10\nremaining 5");
}

// The walk's direction as the text older files give.
std::function<void(std::string&)> withDirection(const char* flag, const char* direction) {
    return [flag, direction](std::string& block) {
        routeAsPath(block);
        block = std::regex_replace(block, std::regex(flag), std::string("direction ") + direction);
    };
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OlderRouteTest,
    testing::Values(OlderRouteCase{"ToWork", 2.5, withDirection("goingWork", "\"work\"")},
                    OlderRouteCase{"Home", 17.5, withDirection("goingHome", "\"home\"")}),
    ParamName<&OlderRouteCase::name>());

// A file of version 11.0, saved at 10 s while the turner works at the lathe, whose pool beams
// workers without a route: the route names the pool, a node gone and the workplace. Read, the
// route loses its empty entries, and one that then leads straight to the workplace is beamed:
// done at 15 s, the turner is put into its pool at once. A route that still holds the footpath
// is walked home; a file of the current version keeps its route as it stands.
struct OlderFileRouteCase {
    std::string name;
    std::function<void(std::string& text)> edit;
    // The names of the route's nodes, empty for an entry without node.
    std::vector<std::string> route;
    std::uint32_t position;
    // Where the turner is at 16 s; nothing when the run is not taken on.
    std::string locationAtSixteen;
};

class OlderFileRouteTest : public OneLatheOneFootpathTest,
                           public testing::WithParamInterface<OlderFileRouteCase> {};

TEST_P(OlderFileRouteTest, TheRouteIsReadAsItsFilesVersionMeantIt) {
    const OlderFileRouteCase& c = GetParam();
    std::string older =
        fileText(std::string(KORVANT_FIXTURES) + "/models/worker-route-of-an-older-file.txt");
    c.edit(older);
    reloadModel([&](std::string& text) { text = older; });
    ASSERT_EQ(pool->assignedWorkers().size(), 1u);
    const workerGPS& walk = turner().exporter().walk();
    std::vector<std::string> route;
    for (std::size_t i = 0; i < walk.routeSize(); ++i)
        route.emplace_back(walk.routeNode(i) ? walk.routeNode(i)->getName() : "");
    EXPECT_EQ(route, c.route);
    EXPECT_EQ(walk.currentPosition(), c.position);
    EXPECT_EQ(workplace->presentWorker(), &turner());
    if (c.locationAtSixteen.empty())
        return;
    runOn(16);
    ASSERT_NE(turner().location(), nullptr);
    EXPECT_EQ(turner().location()->getName(), c.locationAtSixteen);
}

void asWritten(std::string&) {}

void throughTheFootpath(std::string& text) {
    text = std::regex_replace(text, std::regex("wpath 3 10 7ffff0 1f\ncurrentPosition 2"),
                              "wpath 4 10 7ffff0 21 1f\ncurrentPosition 3");
}

void ofTheCurrentVersion(std::string& text) {
    text = std::regex_replace(text, std::regex("Version: 11\\.0\\.5"), "Version: 18.0.2");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OlderFileRouteTest,
    testing::Values(
        OlderFileRouteCase{"StraightToTheWorkplace", asWritten, {"Pool", "WP"}, 1, "Pool"},
        OlderFileRouteCase{
            "ThroughTheFootpath", throughTheFootpath, {"Pool", "Path", "WP"}, 2, "Path"},
        OlderFileRouteCase{"OfTheCurrentVersion", ofTheCurrentVersion, {"Pool", "", "WP"}, 2, ""}),
    ParamName<&OlderFileRouteCase::name>());

TEST_F(OneLatheOneFootpathTest, AWorkplaceBoundToAWorkerKeepsItsStation) {
    joinByFootpath();
    run(2.5);
    auto* other = add<Place>("P2");
    other->toggleImporterSwitch(Node::importerActive);
    PathVar elsewhere;
    elsewhere.assignText("P2");
    EXPECT_EQ(workplace->assignToStation(elsewhere), NwWorkplace::occupiedMessage);
    EXPECT_EQ(workplace->station(), lathe);
    PathVar same;
    same.assignText("P1");
    EXPECT_EQ(workplace->assignToStation(same), 0u);
}

// The one part, made at 0 s, is worked from 5 s to 15 s. However the turner leaves the
// workplace (home after the job, sent home by a method at 16 s from a workplace that keeps it,
// paused at 10 s at work) it is bound to it no more from the moment it steps onto the footpath:
// the workplace's hover text no longer names it and the workplace may serve another station. A
// turner the workplace keeps stays bound to it.
enum class Leaving { jobDone, sentHome, paused, staysHere };

struct LeavingCase {
    const char* name;
    Leaving how;
    double seenAt;
};

class LeavingTest : public OneLatheOneFootpathTest,
                    public testing::WithParamInterface<LeavingCase> {
protected:
    bool hoverNamesTurner() {
        const std::string shown = BaseDLL::toUtf8String(buildObjectTooltip(workplace, true, true));
        return shown.find(std::string("--> ") + turner().getName()) != std::string::npos;
    }
};

TEST_P(LeavingTest, TheTurnerIsBoundToTheWorkplaceOnlyWhileItIsThere) {
    const LeavingCase& c = GetParam();
    joinByFootpath();
    static_cast<NwSource*>(frame->findChild("S1"))->setNumber(1);
    workplace->setWorkerStaysHere(c.how == Leaving::sentHome || c.how == Leaving::staysHere);
    // At work, or kept there after the job.
    run(c.how == Leaving::paused || c.how == Leaving::jobDone ? 10 : 16);
    ASSERT_EQ(workplace->assignedWorker(), &turner());
    EXPECT_TRUE(hoverNamesTurner());
    if (c.how == Leaving::sentHome) {
        ASSERT_TRUE(Request("goToPool").call(turner()).getBoolean());
    } else if (c.how == Leaving::paused) {
        ASSERT_EQ(Request("Pause").boolean(true).assign(turner()).getErrorNumber(), 0u);
    }
    runOn(c.seenAt);
    const bool stays = c.how == Leaving::staysHere;
    EXPECT_EQ(turner().location(), stays ? static_cast<NwObj*>(workplace) : footpath);
    EXPECT_EQ(workplace->assignedWorker(), stays ? &turner() : nullptr);
    EXPECT_EQ(turner().exporter().workplace(), stays ? workplace : nullptr);
    EXPECT_EQ(hoverNamesTurner(), stays);
    runOn(100);
    EXPECT_EQ(turner().exporter().walk().isAtHome(), !stays);
    EXPECT_EQ(workplace->assignedWorker(), stays ? &turner() : nullptr);
    auto* other = add<Place>("P2");
    other->toggleImporterSwitch(Node::importerActive);
    PathVar elsewhere;
    elsewhere.assignText("P2");
    EXPECT_EQ(workplace->assignToStation(elsewhere), stays ? NwWorkplace::occupiedMessage : 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, LeavingTest,
                         testing::Values(LeavingCase{"HomeAfterTheJob", Leaving::jobDone, 17.5},
                                         LeavingCase{"SentHome", Leaving::sentHome, 18.5},
                                         LeavingCase{"Paused", Leaving::paused, 12.5},
                                         LeavingCase{"KeptThere", Leaving::staysHere, 17.5}),
                         ParamName<&LeavingCase::name>());

// The second part comes at 17 s, while the turner walks home from the first (15 s to 20 s).
// Allowed to take jobs anywhere, it turns round at once and is back at 19 s: its usage counts
// 2 s walking home without a job, meanwhile waiting for an importer, and 2 s walking to the
// job. Taking jobs only at home, it walks on and back, to the lathe at 25 s: its walk home counts
// as on the way to its next job, as its walk from home does. It works 9 s up to the reading.
struct CalledHomewardCase {
    std::string name;
    bool jobsOnlyInPool;
    double arrival;
    double drained;
    std::vector<std::pair<const char*, double>> usage;
};

class CalledHomewardTest : public OneLatheOneFootpathTest,
                           public testing::WithParamInterface<CalledHomewardCase> {};

TEST_P(CalledHomewardTest, TheTurnerTurnsRoundOnlyWhenThePoolLetsItTakeJobsAnywhere) {
    const CalledHomewardCase& c = GetParam();
    joinByFootpath();
    pool->setGetJobOrdersInPoolOnly(c.jobsOnlyInPool);
    static_cast<NwSource*>(frame->findChild("S1"))->interval().setConstant(17);
    run(14);
    ASSERT_EQ(Request("ExpStatOn").boolean(true).assign(turner()).getErrorNumber(), 0u);
    std::vector<double> arrivals;
    bool wasThere = true;
    runOn(c.arrival + 9, [&] {
        const bool there = workplace->presentWorker() == &turner();
        if (there && !wasThere)
            arrivals.push_back(controller->absoluteTime());
        wasThere = there;
    });
    EXPECT_EQ(arrivals, (std::vector<double>{c.arrival}));
    EXPECT_EQ(pool->assignedWorkers().size(), 1u);
    for (const auto& [name, value] : c.usage)
        EXPECT_DOUBLE_EQ(Request(name).call(turner()).numericValue(), value) << name;
    runOn(100);
    ASSERT_GE(drained().size(), 2u);
    EXPECT_EQ(drained()[1], c.drained);
}

INSTANTIATE_TEST_SUITE_P(Cases, CalledHomewardTest,
                         testing::Values(CalledHomewardCase{"jobsAnywhere",
                                                            false,
                                                            19,
                                                            29,
                                                            {{"StatServicesEnRouteIdleTime", 2},
                                                             {"StatServicesEnRouteIdleCount", 1},
                                                             {"StatServicesEnRouteToJobTime", 2},
                                                             {"StatServicesEnRouteToJobCount", 1},
                                                             {"StatServicesWaitingImpTime", 2},
                                                             {"StatServicesWaitingMUTime", 0},
                                                             {"StatServicesWorkingTime", 9}}},
                                         CalledHomewardCase{"jobsOnlyInPool",
                                                            true,
                                                            25,
                                                            35,
                                                            {{"StatServicesEnRouteIdleTime", 0},
                                                             {"StatServicesEnRouteIdleCount", 0},
                                                             {"StatServicesEnRouteToJobTime", 10},
                                                             {"StatServicesEnRouteToJobCount", 2},
                                                             {"StatServicesWaitingImpTime", 0},
                                                             {"StatServicesWaitingMUTime", 0},
                                                             {"StatServicesWorkingTime", 9}}}),
                         ParamName<&CalledHomewardCase::name>());

// Kept at the workplace after the one part, the turner is sent on by a method at 16 s, without
// reserving it, to a second workplace 10 m further on: from its first step it is bound to neither,
// until it enters the second at 21 s.
TEST_F(OneLatheOneFootpathTest, ATurnerSentOnToAnotherWorkplaceIsBoundOnlyToTheOneItEnters) {
    joinByFootpath();
    static_cast<NwSource*>(frame->findChild("S1"))->setNumber(1);
    workplace->setWorkerStaysHere(true);
    auto* further = add<NwFootPath>("Further");
    ASSERT_EQ(further->setFootpathLength(10, true), 0u);
    auto* second = add<NwWorkplace>("WP2");
    ASSERT_NE(connect(workplace, further), nullptr);
    ASSERT_NE(connect(further, second), nullptr);
    run(16);
    ASSERT_EQ(workplace->assignedWorker(), &turner());
    ASSERT_NO_FATAL_FAILURE(sendTo(turner(), *second, false));
    runOn(18.5);
    EXPECT_EQ(turner().location(), further);
    EXPECT_EQ(workplace->assignedWorker(), nullptr);
    EXPECT_EQ(second->assignedWorker(), nullptr);
    EXPECT_EQ(turner().exporter().workplace(), nullptr);
    runOn(30);
    EXPECT_EQ(second->presentWorker(), &turner());
    EXPECT_EQ(second->assignedWorker(), &turner());
    EXPECT_EQ(workplace->assignedWorker(), nullptr);
}

// Free for jobs wherever it is, the turner walking home after the lathe's one part is granted at
// 17 s the job of a second place that has no workplace: left behind, the lathe's workplace does
// not hold it, so it works there remotely from 17 s to 27 s.
TEST_F(OneLatheOneFootpathTest, OnItsWayHomeTheTurnerWorksRemotelyForAPlaceWithoutWorkplace) {
    joinByFootpath();
    pool->setGetJobOrdersInPoolOnly(false);
    static_cast<NwSource*>(frame->findChild("S1"))->setNumber(1);
    auto* source = add<NwSource>("S2");
    source->path().assignObject(lathePart);
    source->start().setConstant(17);
    source->setNumber(1);
    auto* remote = add<Place>("P2");
    static_cast<SingleCarrier&>(*remote->getCarrier()).procTime().setConstant(10);
    connect(source, remote);
    connect(remote, frame->findChild("D1"));
    askForTurner(*remote);
    run(100);
    EXPECT_EQ(drained(), (std::vector<double>{15, 27}));
}

TEST_F(OneLatheOneFootpathTest, RouteLengthsRunAlongTheFootpaths) {
    joinByFootpath();
    Request length("getRouteLength");
    EXPECT_EQ(length.object(pool).call(*workplace).numericValue(), 10);
    Request toStation("getRouteLength");
    EXPECT_EQ(toStation.object(lathe).call(*workplace).getErrorNumber(),
              NwWorkplace::notAWalkTargetMessage);
    run(1);
    Request worker("getRouteLength");
    EXPECT_EQ(worker.object(lathe).call(turner()).numericValue(), 10)
        << "from the footpath half way, the station's workplace lies on";
    Request fromPool("getRouteLength");
    EXPECT_EQ(fromPool.object(pool).call(turner()).numericValue(), 10);
}

TEST_F(OneLatheOneFootpathTest, AFootpathIsNotShortenedBelowAWalkerOnIt) {
    joinByFootpath();
    run(4);
    ASSERT_EQ(traveled(), 8);
    Request shorter("Length");
    const TransientObject& refused =
        shorter.number(7, TransientObject::kindLength).assign(*footpath);
    EXPECT_EQ(refused.getErrorNumber(), NwFootPath::walkerBeyondLengthMessage);
    EXPECT_EQ(footpath->length(), 10);
    Request enough("Length");
    EXPECT_EQ(enough.number(9, TransientObject::kindLength).assign(*footpath).getErrorNumber(), 0u);
    EXPECT_EQ(footpath->length(), 9);
}

TEST_F(OneLatheOneFootpathTest, AConnectorPastTheFootpathIsRefused) {
    joinByFootpath();
    NwObjRequest bypass("connect");
    bypass.object(pool).object(workplace).call(*connectorClass());
    EXPECT_EQ(bypass.error(), NwFootPath::bypassMessage) << bypass.errorText();
    EXPECT_EQ(pool->successors().count(), 1);
    EXPECT_EQ(workplace->predecessors().count(), 1);
    NwObjRequest onward("connect");
    onward.object(workplace).object(lathe).call(*connectorClass());
    EXPECT_EQ(onward.error(), 0u) << onward.errorText();
}

TEST_F(OneLatheOneFootpathTest, TwoWorkersOnTheFootpathAreSavedInsideItsBlock) {
    joinByFootpath();
    auto* secondLathe = add<Place>("P2");
    static_cast<SingleCarrier&>(*secondLathe->getCarrier()).procTime().setConstant(10);
    auto* secondSource = add<NwSource>("S2");
    secondSource->path().assignObject(lathePart);
    secondSource->setNumber(1);
    auto* secondDrain = add<Drain>("D2");
    connect(secondSource, secondLathe);
    connect(secondLathe, secondDrain);
    askForTurner(*secondLathe);
    auto* secondPlace = add<NwWorkplace>("WP2");
    PathVar station;
    station.assignText("P2");
    ASSERT_EQ(secondPlace->assignToStation(station), 0u);
    ASSERT_NE(connect(footpath, secondPlace), nullptr);
    std::vector<WorkerCreationDataEntry> table = pool->creationTable();
    table.front().amountOfWorkers = 2;
    pool->setCreationTable(table);

    run(2.5);
    ASSERT_EQ(footpath->walkers().size(), 2u);
    const std::string during = reloadModel();
    const std::size_t block = during.find("\nNwFootPath {");
    ASSERT_NE(block, std::string::npos);
    const std::size_t workers = during.find("\nWorker 2 {\nNwWorker {", block);
    EXPECT_NE(workers, std::string::npos) << "the walkers are written inside the footpath";
    EXPECT_EQ(reloadModel(), during) << "read and written again";
    ASSERT_EQ(footpath->walkers().size(), 2u);
    for (NwWorker* walker : footpath->walkers()) {
        EXPECT_EQ(walker->location(), footpath);
        EXPECT_EQ(walker->exporter().pool(), pool);
    }
    ASSERT_EQ(pool->assignedWorkers().size(), 2u);

    auto listed = std::make_unique<Table>(nullptr, List::copyMode);
    Request contents("contentsList");
    contents.list(listed.get()).call(*footpath);
    ASSERT_EQ(listed->lastUsedRow(), 2);
    for (std::int32_t row = 1; row <= 2; ++row) {
        TransientObject cell;
        listed->getCell(1, row, cell);
        EXPECT_EQ(cell.getObjectIfObject(), footpath->walkers()[row - 1]);
    }
}

// The same lathe, its turner walking freely over the floor: the pool stands at (0, 0), the
// workplace at (20, 0), and a barred square from 8 to 12 and from -5 to 5 lies between them.
TEST_F(OneLatheOneFootpathTest, ASlowerTurnerWalksTheRestOfTheFootpathAtItsNewSpeed) {
    joinByFootpath();
    run(2.5);
    Request slower("Speed");
    ASSERT_EQ(slower.number(1, TransientObject::kindSpeed).assign(turner()).getErrorNumber(), 0u);
    runOn(7);
    EXPECT_EQ(workplace->presentWorker(), nullptr) << "5 m at 1 m/s still to go";
    runOn(8);
    EXPECT_EQ(workplace->presentWorker(), &turner());
    EXPECT_EQ(traveled(), 10);
    runOn(100);
    ASSERT_FALSE(drained().empty());
    EXPECT_EQ(drained()[0], 17.5);
}

TEST_F(OneLatheOneFootpathTest, AnIdleTurnerIsSentToTheWorkplaceAndBackByMethods) {
    joinByFootpath();
    static_cast<NwSource*>(frame->findChild("S1"))->setNumber(1);
    run(21);
    ASSERT_TRUE(turner().exporter().walk().isAtHome());
    Request home("goToPool");
    EXPECT_FALSE(home.call(turner()).getBoolean()) << "at home already";
    Request there("goTo");
    EXPECT_TRUE(there.object(workplace).call(turner()).getBoolean());
    runOn(27);
    EXPECT_EQ(workplace->presentWorker(), &turner());
    EXPECT_EQ(workplace->assignedWorker(), &turner());
    Request back("goToPool");
    EXPECT_TRUE(back.call(turner()).getBoolean());
    runOn(33);
    EXPECT_TRUE(turner().exporter().walk().isAtHome());
    EXPECT_EQ(traveled(), 40);
    Request toStation("goTo");
    EXPECT_TRUE(toStation.object(lathe).boolean(false).call(turner()).getBoolean())
        << "the station's workplace, without reserving it";
    runOn(39);
    EXPECT_EQ(workplace->presentWorker(), &turner());
    EXPECT_EQ(traveled(), 50);
}

TEST_F(OneLatheOneFootpathTest, AFootpathDeletedUnderTheTurnerPutsItWhereItWasGoing) {
    for (bool toWork : {true, false}) {
        SCOPED_TRACE(toWork);
        footpath = add<NwFootPath>("Path");
        ASSERT_EQ(footpath->setFootpathLength(10, true), 0u);
        joinByFootpath();
        run(toWork ? 2.5 : 17.5);
        ASSERT_EQ(footpath->walkers().size(), 1u);
        NwWorker& walker = turner();
        footpath->deleteObject();
        footpath = nullptr;
        if (toWork) {
            EXPECT_EQ(workplace->presentWorker(), &walker);
        } else {
            EXPECT_EQ(walker.stationNode(), pool);
            EXPECT_TRUE(walker.exporter().walk().isAtHome());
        }
        reset();
    }
}

// The turner, deleted while still in use, is on the footpath when a method deletes it: walking
// to work, or walking home while the second part, which comes at 16 s, waits for it. Going as
// it is, the turner is put into its pool without its workplace and takes no job there; it goes
// when its use ends, and the lathe waits for a turner from then on.
struct DeletedWalkerCase {
    const char* name;
    double at;
};

class DeletedWalkerTest : public OneLatheOneFootpathTest,
                          public testing::WithParamInterface<DeletedWalkerCase> {};

TEST_P(DeletedWalkerTest, AFootpathDeletedUnderADeletedTurnerPutsItIntoThePoolWithoutAJob) {
    joinByFootpath();
    static_cast<NwSource*>(frame->findChild("S1"))->interval().setConstant(16);
    run(GetParam().at);
    ASSERT_EQ(footpath->walkers().size(), 1u);
    const std::size_t drainedBefore = drained().size();
    NwWorker& walker = turner();
    ObjLink* link = walker.getObjLink();
    {
        const KeptInUse use(walker);
        walker.deleteObject();
        ASSERT_EQ(runText(".Model.Path.deleteObject\n"), std::vector<std::string>{});
        footpath = nullptr;
        EXPECT_EQ(walker.stationNode(), pool);
        EXPECT_TRUE(walker.exporter().walk().isAtHome());
        EXPECT_FALSE(walker.exporter().walk().isWalking());
        EXPECT_EQ(workplace->assignedWorker(), nullptr);
        EXPECT_EQ(workplace->presentWorker(), nullptr);
    }
    EXPECT_EQ(link->getOLObject(), nullptr);
    link->forgetIt();
    EXPECT_TRUE(pool->assignedWorkers().empty());
    runOn(100);
    EXPECT_EQ(drained().size(), drainedBefore);
}

INSTANTIATE_TEST_SUITE_P(Walks, DeletedWalkerTest,
                         testing::Values(DeletedWalkerCase{"ToWork", 2.5},
                                         DeletedWalkerCase{"Home", 17.5}),
                         ParamName<&DeletedWalkerCase::name>());

// The turner comes home, beamed as its job ends at 10 s or along the footpath at 20 s, and its
// observer, told there that it may be mediated again or of its new location, deletes it or its
// pool: what goes goes once the turner is home, and the lathe waits for a turner from then on.
struct HomecomingCase {
    const char* name;
    bool footpath;
    const char* watched;
    bool deletesPool;
    double home;
    std::vector<double> drained;
};

class DeletedAtHomeTest : public OneLatheOneFootpathTest,
                          public testing::WithParamInterface<HomecomingCase> {};

TEST_P(DeletedAtHomeTest, WhatTheTurnersObserverDeletesAtHomeGoesThere) {
    const HomecomingCase& c = GetParam();
    if (c.footpath)
        joinByFootpath();
    run(1);
    NwWorker& walker = turner();
    ObjLink* links[] = {walker.getObjLink(), pool->getObjLink()};
    NwObj& deleted = c.deletesPool ? static_cast<NwObj&>(*pool) : walker;
    DeletingObserver observer(
        controller, deleted, [&] { return walker.stationNode() == pool; },
        c.deletesPool ? "deleteObject" : "delete");
    ASSERT_TRUE(observer.watch(walker, c.watched));
    runOn(100);
    EXPECT_EQ(observer.deletedAt, c.home);
    EXPECT_EQ(links[0]->getOLObject(), nullptr);
    EXPECT_EQ(links[1]->getOLObject() == nullptr, c.deletesPool);
    for (ObjLink* link : links)
        link->forgetIt();
    if (c.deletesPool)
        pool = nullptr;
    else
        EXPECT_TRUE(pool->assignedWorkers().empty());
    EXPECT_EQ(drained(), c.drained);
}

const HomecomingCase homecomingCases[] = {
    {"AvailableBeamed", false, "AvailableForMediation", false, 10, {10}},
    {"AvailableAlongTheFootpath", true, "AvailableForMediation", false, 20, {15}},
    {"LocationBeamed", false, "Location", false, 10, {10}},
    {"LocationAlongTheFootpath", true, "Location", false, 20, {15}},
    {"PoolByLocationBeamed", false, "Location", true, 10, {10}},
    {"PoolByLocationAlongTheFootpath", true, "Location", true, 20, {15}},
};

INSTANTIATE_TEST_SUITE_P(Walks, DeletedAtHomeTest, testing::ValuesIn(homecomingCases),
                         ParamName<&HomecomingCase::name>());

// Idle at home after its job, the turner is beamed to the workplace and back home by methods; there
// its observer, told that it may be mediated again or of its new location, deletes it or its
// pool: what goes goes once the turner is home.
struct SentHomeCase {
    const char* name;
    const char* watched;
    bool deletesPool;
};

class SentHomeTest : public OneLatheOneFootpathTest,
                     public testing::WithParamInterface<SentHomeCase> {};

TEST_P(SentHomeTest, WhatTheTurnersObserverDeletesAsAMethodSendsItHomeGoes) {
    const SentHomeCase& c = GetParam();
    static_cast<NwSource*>(frame->findChild("S1"))->setNumber(1);
    run(11);
    NwWorker& walker = turner();
    ASSERT_TRUE(walker.exporter().walk().isAtHome());
    ASSERT_TRUE(Request("goTo").object(workplace).call(walker).getBoolean());
    ASSERT_EQ(workplace->presentWorker(), &walker);
    ObjLink* links[] = {walker.getObjLink(), pool->getObjLink()};
    DeletingObserver observer(
        controller, c.deletesPool ? static_cast<NwObj&>(*pool) : walker,
        [&] { return walker.stationNode() == pool; }, c.deletesPool ? "deleteObject" : "delete");
    ASSERT_TRUE(observer.watch(walker, c.watched));
    const double now = controller->absoluteTime();
    EXPECT_TRUE(Request("goToPool").call(walker).getBoolean());
    EXPECT_EQ(observer.deletedAt, now);
    EXPECT_EQ(links[0]->getOLObject(), nullptr);
    EXPECT_EQ(links[1]->getOLObject() == nullptr, c.deletesPool);
    for (ObjLink* link : links)
        link->forgetIt();
    if (c.deletesPool)
        pool = nullptr;
    else
        EXPECT_TRUE(pool->assignedWorkers().empty());
    runOn(100);
}

INSTANTIATE_TEST_SUITE_P(Methods, SentHomeTest,
                         testing::Values(SentHomeCase{"Available", "AvailableForMediation", false},
                                         SentHomeCase{"Location", "Location", false},
                                         SentHomeCase{"PoolByLocation", "Location", true}),
                         ParamName<&SentHomeCase::name>());

// Paused at work at 5 s, the turner gives its job back and is beamed home; its observer, told
// there that it may be mediated again or of its new location, deletes it: it goes once it is
// home, and the lathe waits for a turner from then on.
class PausedHomeTest : public OneLatheOneFootpathTest,
                       public testing::WithParamInterface<const char*> {};

TEST_P(PausedHomeTest, WhatTheTurnersObserverDeletesAsAPauseSendsItHomeGoes) {
    run(5);
    NwWorker& walker = turner();
    ASSERT_EQ(workplace->presentWorker(), &walker);
    ObjLink* link = walker.getObjLink();
    DeletingObserver observer(
        controller, walker, [&] { return walker.stationNode() == pool; }, "delete");
    ASSERT_TRUE(observer.watch(walker, GetParam()));
    EXPECT_EQ(Request("Pause").boolean(true).assign(walker).getErrorNumber(), 0u);
    EXPECT_EQ(observer.deletedAt, 5);
    EXPECT_EQ(link->getOLObject(), nullptr);
    link->forgetIt();
    EXPECT_TRUE(pool->assignedWorkers().empty());
    runOn(100);
    EXPECT_EQ(drained(), std::vector<double>{});
}

INSTANTIATE_TEST_SUITE_P(Shifts, PausedHomeTest,
                         testing::Values("AvailableForMediation", "Location"),
                         [](const auto& info) { return std::string(info.param); });

// The console takes the no-path report instead of a box; the boxes come back as they were however
// the test ends.
class LatheWithoutBoxesTest : public OneLatheOneFootpathTest {
protected:
    void SetUp() override {
        OneLatheOneFootpathTest::SetUp();
        boxesWereOff_ = CommandLineOptions::noMessageBox();
        CommandLineOptions::setNoMessageBox(true);
    }
    void TearDown() override {
        CommandLineOptions::setNoMessageBox(boxesWereOff_);
        OneLatheOneFootpathTest::TearDown();
    }
    // How often the console tells that no path leads the turner from the one node to the other.
    std::size_t noPathLines(const std::string& console, const char* from, const char* to) const {
        const std::string report = std::string("There is no path from '") + from + "' to '" + to +
                                   "', and beaming the worker '" + turner().getPath().value_or("") +
                                   "' is not allowed.";
        std::size_t lines = 0;
        for (std::size_t at = console.find(report); at != std::string::npos;
             at = console.find(report, at + report.size()))
            ++lines;
        return lines;
    }

private:
    bool boxesWereOff_ = false;
};

// The walking network changes while the turner walks: the cases name the footpaths and
// workplaces they add and delete, and where the turner is.
class NetworkChangeTest : public LatheWithoutBoxesTest {
public:
    using OneLatheOneFootpathTest::footpath;
    using OneLatheOneFootpathTest::joinByFootpath;
    using OneLatheOneFootpathTest::pool;
    using OneLatheOneFootpathTest::workplace;
    NwWorkerPool* addPool(const char* name) { return add<NwWorkerPool>(name); }
    NwFootPath* addFootpath(const char* name, double length) {
        auto* added = add<NwFootPath>(name);
        EXPECT_EQ(added->setFootpathLength(length, true), 0u);
        return added;
    }
    // A workplace of the station, not yet assigned when no station is given.
    NwWorkplace* addWorkplace(const char* name, const char* station) {
        auto* added = add<NwWorkplace>(name);
        if (station)
            assignWorkplace(*added, station);
        return added;
    }
    static void assignWorkplace(NwWorkplace& target, const char* station) {
        PathVar path;
        path.assignText(station);
        EXPECT_EQ(target.assignToStation(path), 0u) << target.getName();
    }
    void connectAll(std::initializer_list<NwObj*> nodes) {
        NwObj* from = nullptr;
        for (NwObj* node : nodes) {
            if (from) {
                EXPECT_NE(connect(from, node), nullptr) << node->getName();
            }
            from = node;
        }
    }
    // A footpath derived from the other, which it follows, placed beside it.
    NwFootPath* addCopyOf(NwFootPath& origin, const char* name) {
        auto* copy = static_cast<NwFootPath*>(NwObj::cloneAndRepair(&origin, NwObj::modeDerive));
        ModelTest::place(copy, name);
        return copy;
    }
    void deleteByMethod(const char* name) {
        EXPECT_EQ(runText(std::string(".Model.") + name + ".deleteObject\n"),
                  std::vector<std::string>{});
    }
    std::string place() const {
        const NwObj* here = turner().stationNode();
        if (const NwObj* location = turner().location();
            location && location->isKindOf(NwFootPath::Class()))
            here = location;
        return here ? here->getName() : "";
    }
};

// The walking network changes at 2.5 s, while the turner is half way along the footpath to the
// workplace: its route is searched anew from where it walks. Where it is at the times given
// tells what it made of the change.
class RouteChangeTest;

struct RouteChangeCase {
    const char* name;
    std::uint8_t travelMode;
    // The footpaths between the pool and the workplace.
    void (*build)(RouteChangeTest&);
    void (*change)(RouteChangeTest&);
    // Whether the turner's hover text shows a route right after the change: none while no
    // route leads on.
    bool routeShown;
    // The node the turner is in at each time.
    std::vector<std::pair<double, const char*>> places;
    // How often the console tells that no path leads on.
    std::size_t noPathReports;
};

class RouteChangeTest : public NetworkChangeTest,
                        public testing::WithParamInterface<RouteChangeCase> {};

TEST_P(RouteChangeTest, TheTurnerWalksOnAsTheNewNetworkLetsIt) {
    const RouteChangeCase& change = GetParam();
    pool->setTravelMode(change.travelMode);
    change.build(*this);
    ConsoleRecorder console;
    run(2.5);
    ASSERT_EQ(place(), "Path");
    change.change(*this);
    std::string routeLines;
    turner().exporter().walk().appendRouteLines(routeLines);
    EXPECT_EQ(!routeLines.empty(), change.routeShown) << routeLines;
    for (const auto& [time, name] : change.places) {
        runOn(time);
        EXPECT_EQ(place(), name) << "at " << time;
    }
    EXPECT_EQ(noPathLines(console.output, ".Model.Path", ".Model.WP"), change.noPathReports)
        << console.output;
}

// The footpath "Path" leads from the pool; "Far" is 10 m long, "Near" 2 m; "FarCopy" is derived
// from "Far" and goes with it.
const RouteChangeCase routeChangeCases[] = {
    {"WorkplaceDeleted",
     NwWorkerPool::footpaths,
     [](RouteChangeTest& test) { test.joinByFootpath(); },
     [](RouteChangeTest& test) { test.deleteByMethod("WP"); },
     true,
     {{4.5, "Path"}, {5.5, "Pool"}, {50, "Pool"}},
     0},
    {"FootpathDeletedWithoutBeaming",
     NwWorkerPool::footpaths,
     [](RouteChangeTest& test) {
         test.connectAll({test.pool, test.footpath, test.addFootpath("Far", 10), test.workplace});
     },
     [](RouteChangeTest& test) { test.deleteByMethod("Far"); },
     false,
     {{50, "Path"}},
     1},
    {"FootpathDeletedWithBeaming",
     NwWorkerPool::footpathsAndBeaming,
     [](RouteChangeTest& test) {
         test.connectAll({test.pool, test.footpath, test.addFootpath("Far", 10), test.workplace});
     },
     [](RouteChangeTest& test) { test.deleteByMethod("Far"); },
     false,
     {{4.5, "Path"}, {5.5, "WP"}},
     0},
    {"PoolOnTheWayDeleted",
     NwWorkerPool::footpathsAndBeaming,
     [](RouteChangeTest& test) {
         test.connectAll({test.pool, test.footpath, test.addPool("Pool2"),
                          test.addFootpath("Far", 10), test.workplace});
     },
     [](RouteChangeTest& test) { test.deleteByMethod("Pool2"); },
     false,
     {{5.5, "WP"}},
     0},
    {"FootpathLengthened",
     NwWorkerPool::footpaths,
     [](RouteChangeTest& test) { test.joinByFootpath(); },
     [](RouteChangeTest& test) { EXPECT_EQ(test.footpath->setFootpathLength(20, true), 0u); },
     true,
     {{9.5, "Path"}, {10.5, "WP"}},
     0},
    {"ShorterFootpathAdded",
     NwWorkerPool::footpaths,
     [](RouteChangeTest& test) {
         test.connectAll({test.pool, test.footpath, test.addFootpath("Far", 10), test.workplace});
     },
     [](RouteChangeTest& test) {
         test.connectAll({test.footpath, test.addFootpath("Near", 2), test.workplace});
     },
     true,
     {{5.5, "Near"}, {6.5, "WP"}},
     0},
    {"FootpathDeletedWithItsCopy",
     NwWorkerPool::footpaths,
     [](RouteChangeTest& test) {
         NwFootPath* far = test.addFootpath("Far", 10);
         test.connectAll(
             {test.pool, test.footpath, far, test.addCopyOf(*far, "FarCopy"), test.workplace});
     },
     [](RouteChangeTest& test) { test.deleteByMethod("Far"); },
     false,
     {{50, "Path"}},
     1},
};

INSTANTIATE_TEST_SUITE_P(Changes, RouteChangeTest, testing::ValuesIn(routeChangeCases),
                         ParamName<&RouteChangeCase::name>());

// At 2.5 s, while the turner walks along "Path" towards "Far", a workplace that a dialog holds
// open is deleted, and waits for the dialog; then "Far" is deleted. The turner's route is searched
// anew at once all the same: no path leads on, and it stops where it walks.
TEST_F(NetworkChangeTest, AFootpathDeletedWhileAnotherDeletionWaitsChangesTheRoutesAtOnce) {
    pool->setTravelMode(NwWorkerPool::footpaths);
    connectAll({pool, footpath, addFootpath("Far", 10), workplace});
    NwWorkplace* held = addWorkplace("Held", nullptr);
    ConsoleRecorder console;
    run(2.5);
    const KeptInUse inDialog(*held);
    deleteByMethod("Held");
    deleteByMethod("Far");
    runOn(50);
    EXPECT_EQ(place(), "Path");
    EXPECT_EQ(noPathLines(console.output, ".Model.Path", ".Model.WP"), 1u) << console.output;
}

// At 2.5 s, while the turner walks along "Path" towards "Far" and "WP", a method deletes the
// workplace, or the footpath "Far", and waits 1 s, which keeps it until 3.5 s. Saved and read
// back while the method waits, the model turns the turner home when the node goes, as it does
// without the save.
struct WaitingDeletionCase {
    const char* name;
    const char* deleted;
    bool saved;
};

class WaitingDeletionTest : public NetworkChangeTest,
                            public testing::WithParamInterface<WaitingDeletionCase> {};

TEST_P(WaitingDeletionTest, TheRoutesChangeWhenTheNodeGoes) {
    const WaitingDeletionCase& c = GetParam();
    connectAll({pool, footpath, addFootpath("Far", 10), workplace});
    add<Method>("Remove")->core().setSource("?.deleteObject\nwait 1\n");
    run(2.5);
    ASSERT_EQ(place(), "Path");
    auto* remove = static_cast<Method*>(frame->findChild("Remove"));
    Interpreter::queueCall(remove->core(), frame->findChild(c.deleted));
    EXPECT_EQ(runQueuedCalls(), std::vector<std::string>{});
    if (c.saved) {
        runWithQueuedMethods(3, true);
        const std::string text = reloadModelWithMethods();
        EXPECT_NE(text.find("\nD1 "), std::string::npos) << "the deletion waits: " << text;
    }
    runWithQueuedMethods(20, true);
    EXPECT_EQ(frame->findChild(c.deleted), nullptr);
    EXPECT_EQ(place(), "Pool");
}

const WaitingDeletionCase waitingDeletionCases[] = {
    {"WorkplaceRunOn", "WP", false},
    {"WorkplaceReadBack", "WP", true},
    {"FootpathRunOn", "Far", false},
    {"FootpathReadBack", "Far", true},
};

INSTANTIATE_TEST_SUITE_P(Cases, WaitingDeletionTest, testing::ValuesIn(waitingDeletionCases),
                         ParamName<&WaitingDeletionCase::name>());

// Working at the lathe from 5 s to 15 s, the turner loses its only footpath at 10 s. Standing,
// it is not stopped: it finishes the part, and is told that no path leads home only when it sets
// out at 15 s; it stays at the workplace.
TEST_F(LatheWithoutBoxesTest, AWorkingTurnerThatLosesItsWayHomeFinishesItsPartFirst) {
    pool->setTravelMode(NwWorkerPool::footpaths);
    joinByFootpath();
    static_cast<NwSource*>(frame->findChild("S1"))->setNumber(1);
    ConsoleRecorder console;
    run(10);
    ASSERT_EQ(workplace->presentWorker(), &turner());
    ASSERT_EQ(runText(".Model.Path.deleteObject\n"), std::vector<std::string>{});
    footpath = nullptr;
    EXPECT_EQ(console.output.find("There is no path"), std::string::npos) << console.output;
    runOn(100);
    EXPECT_EQ(drained(), (std::vector<double>{15}));
    EXPECT_EQ(noPathLines(console.output, ".Model.WP", ".Model.Pool"), 1u) << console.output;
    EXPECT_EQ(workplace->presentWorker(), &turner());
}

// The lathe's one part comes at 0 s; the workplace "WP" goes at 2.5 s, while the turner walks to
// it for that part. The turner gives the job back and turns home, free for the next job; the
// lathe's request waits for a turner again. Where the turner works when, and when the parts are
// done, tell who serves which station then.
class DeletedWorkplaceTest;

struct DeletedWorkplaceCase {
    const char* name;
    // The pool's "WorkersCanWorkRemotely".
    bool remote;
    void (*build)(DeletedWorkplaceTest&);
    // Once the run rests, when given.
    void (*later)(DeletedWorkplaceTest&);
    // Each workplace the turner enters, and when.
    std::vector<std::pair<double, std::string>> arrivals;
    std::vector<double> latheDone;
    // The part of the mill "P2", where there is one.
    std::vector<double> millDone;
};

class DeletedWorkplaceTest : public NetworkChangeTest,
                             public testing::WithParamInterface<DeletedWorkplaceCase> {
public:
    // A station that asks for a turner for its one part at 0 s and works 10 s on it, with a
    // workplace 10 m along its own footpath from the pool.
    void addMill() {
        Place* mill = addSourcePlaceDrain("P2", 1, 10);
        askForTurner(*mill);
        connectAll({pool, addFootpath("PathB", 10), addWorkplace("WPB", "P2")});
    }
    // A second workplace of the lathe, 10 m along its own footpath from the pool, assigned once
    // it is joined.
    void joinSecondWorkplace() {
        NwWorkplace* second = addWorkplace("WP2", nullptr);
        connectAll({pool, addFootpath("Path2", 10), second});
        assignWorkplace(*second, "P1");
    }
};

TEST_P(DeletedWorkplaceTest, TheTurnerGivesTheJobBackAndServesWhereItCan) {
    const DeletedWorkplaceCase& c = GetParam();
    static_cast<NwSource*>(frame->findChild("S1"))->setNumber(1);
    pool->setWorkersCanWorkRemotely(c.remote);
    joinByFootpath();
    c.build(*this);
    std::vector<std::pair<double, std::string>> arrivals;
    const NwObj* was = nullptr;
    const auto watch = [&] {
        const NwObj* here = pool->assignedWorkers().empty() ? nullptr : turner().stationNode();
        if (here != was && here && here->isKindOf(NwWorkplace::Class()))
            arrivals.emplace_back(controller->absoluteTime(), here->getName());
        was = here;
    };
    run(2.5, watch);
    ASSERT_EQ(place(), "Path");
    ASSERT_EQ(workplace->assignedWorker(), &turner());
    deleteByMethod("WP");
    workplace = nullptr;
    if (c.later) {
        // The run rests once the turner is home, at 5 s.
        runOn(20, watch);
        ASSERT_TRUE(turner().exporter().walk().isAtHome());
        c.later(*this);
    }
    runOn(60, watch);
    EXPECT_EQ(arrivals, c.arrivals);
    EXPECT_EQ(drained(), c.latheDone);
    EXPECT_EQ(log.deleted, c.millDone);
}

const DeletedWorkplaceCase deletedWorkplaceCases[] = {
    // Back along "Path" and on along "Path2": 7.5 s.
    {"AnotherWorkplaceLeft",
     false,
     [](DeletedWorkplaceTest& test) {
         // The lathe's workplaces are tried last first: "WP" is the one the turner takes.
         test.joinSecondWorkplace();
         NetworkChangeTest::assignWorkplace(*test.workplace, "");
         NetworkChangeTest::assignWorkplace(*test.workplace, "P1");
     },
     nullptr,
     {{10, "WP2"}},
     {20},
     {}},
    // The turner waits in the pool, its job kept, for a workplace to work at; one made at 5 s
    // is 5 s away.
    {"WorkplaceMadeLater",
     false,
     [](DeletedWorkplaceTest&) {},
     [](DeletedWorkplaceTest& test) { test.joinSecondWorkplace(); },
     {{10, "WP2"}},
     {20},
     {}},
    // Home at 5 s, the turner works from the pool.
    {"NoWorkplaceLeftForWorkFromThePool",
     true,
     [](DeletedWorkplaceTest&) {},
     nullptr,
     {},
     {15},
     {}},
    // The lathe has no workplace left: the mill, waiting since 0 s, gets the turner first; the
    // lathe gets it from the pool after that.
    {"SecondStationWaiting",
     true,
     [](DeletedWorkplaceTest& test) { test.addMill(); },
     nullptr,
     {{10, "WPB"}},
     {35},
     {20}},
};

INSTANTIATE_TEST_SUITE_P(Cases, DeletedWorkplaceTest, testing::ValuesIn(deletedWorkplaceCases),
                         ParamName<&DeletedWorkplaceCase::name>());

// The lathe asks for two turners, who walk to the workplaces "WP" and "WP2", 10 m along footpaths
// of their own; both workplaces go at 2.5 s, and the turners wait at home with the job. Once the
// run rests, at 5 s, the lathe gets the workplace "WP3" and then "WP4", which no footpath joins:
// each turner called is beamed at once, and the second one there starts the 10 s of work. Told that
// it is called, the first turner's observer deletes what the case names: what went is called no
// more, and the run goes on with what is left.
class CalledTurnerTest;

struct CalledTurnerCase {
    const char* name;
    // Nothing when not given.
    NwObj* (*deleted)(CalledTurnerTest&, NwWorker& called, NwWorker& other);
    std::vector<double> latheDone;
    // The node each turner that is left stands in once both workplaces are made, in the pool's
    // order.
    std::vector<std::string> places;
};

class CalledTurnerTest : public NetworkChangeTest,
                         public testing::WithParamInterface<CalledTurnerCase> {
public:
    using OneLatheOneFootpathTest::lathe;
    NwWorkplace* third = nullptr;

protected:
    void SetUp() override {
        NetworkChangeTest::SetUp();
        WorkerCreationDataEntry turners = pool->creationTable().front();
        turners.amountOfWorkers = 2;
        pool->setCreationTable({turners});
        pool->setWorkersCanWorkRemotely(false);
        static_cast<NwSource*>(frame->findChild("S1"))->setNumber(1);
        ServiceAlternative pair;
        pair.addService("Turner", 2);
        lathe->importers()->processingImporter()->setServiceSets({pair}, true);
        joinByFootpath();
        connectAll({pool, addFootpath("Path2", 10), addWorkplace("WP2", "P1")});
    }
    std::vector<std::string> places() const {
        std::vector<std::string> names;
        for (const NwWorker* each : pool->assignedWorkers())
            names.emplace_back(each->stationNode() ? each->stationNode()->getName() : "");
        return names;
    }
};

TEST_P(CalledTurnerTest, WhatTheCalledTurnersObserverDeletesIsNotUsedAfterwards) {
    const CalledTurnerCase& c = GetParam();
    run(2.5);
    ASSERT_EQ(pool->assignedWorkers().size(), 2u);
    NwWorker* turners[2] = {pool->assignedWorkers().at(0), pool->assignedWorkers().at(1)};
    ASSERT_NE(workplace->assignedWorker(), nullptr);
    deleteByMethod("WP");
    deleteByMethod("WP2");
    workplace = nullptr;
    runOn(20);
    for (NwWorker* each : turners) {
        ASSERT_TRUE(each->exporter().walk().isAtHome());
        ASSERT_TRUE(each->exporter().record()->hasGrants()) << "it waits with the job";
    }
    third = addWorkplace("WP3", nullptr);
    std::unique_ptr<DeletingObserver> deleters[2];
    const auto nothingDeletedYet = [&] {
        return !deleters[0]->deletedAt && !deleters[1]->deletedAt;
    };
    for (int at = 0; c.deleted && at < 2; ++at) {
        deleters[at] = std::make_unique<DeletingObserver>(
            controller, *c.deleted(*this, *turners[at], *turners[1 - at]), nothingDeletedYet);
        ASSERT_TRUE(deleters[at]->watch(*turners[at]));
    }
    assignWorkplace(*third, "P1");
    if (c.deleted) {
        EXPECT_TRUE(deleters[0]->deletedAt || deleters[1]->deletedAt);
    }
    addWorkplace("WP4", "P1");
    EXPECT_EQ(places(), c.places);
    runOn(60);
    EXPECT_EQ(drained(), c.latheDone);
}

const CalledTurnerCase calledTurnerCases[] = {
    {"NothingDeleted", nullptr, {15}, {"WP3", "WP4"}},
    {"StationDeleted",
     [](CalledTurnerTest& test, NwWorker&, NwWorker&) -> NwObj* { return test.lathe; },
     // The part goes with the lathe.
     {5},
     {"Pool", "Pool"}},
    {"WorkplaceDeleted",
     [](CalledTurnerTest& test, NwWorker&, NwWorker&) -> NwObj* { return test.third; },
     {},
     {"WP4", "Pool"}},
    {"OtherTurnerDeleted",
     [](CalledTurnerTest&, NwWorker&, NwWorker& other) -> NwObj* { return &other; },
     {},
     {"Pool"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, CalledTurnerTest, testing::ValuesIn(calledTurnerCases),
                         ParamName<&CalledTurnerCase::name>());

// The lathe sets up 4 s for the first part (the others are of the same type) with the turner,
// who reaches the workplace at 5 s: the set-up runs from 5 s to 9 s, and the first part is
// worked on from 9 s to 19 s. The set-up's turner comes through the processing importer's one
// request or through a set-up importer of its own, the processing asking for a turner as well or
// not; with a receive control, the control starts the set-up when the turner arrives. Let go
// after the set-up, a turner that takes jobs in its pool only walks home first (at 14 s) and
// back for the work; one that takes them anywhere stays.
enum SetUpTurner { shared, ownBesideWork, ownForSetUpOnly };

struct TurnerSetUpCase {
    const char* name;
    SetUpTurner request;
    bool jobsInPoolOnly;
    // The receive control of the importer that serves the set-up; none without.
    const char* received;
    std::vector<std::string> calls;
    std::vector<double> drained;
    std::vector<double> home;
};

class TurnerSetUpFixture : public OneLatheOneFootpathTest {
protected:
    void SetUp() override {
        OneLatheOneFootpathTest::SetUp();
        joinByFootpath();
        static_cast<SingleCarrier&>(*lathe->getCarrier()).prepTime().setConstant(4);
    }
    // The set-up importer of its own asks for the turner, the processing importer as well
    // unless the work needs none.
    void askForSetUpTurner(bool forWorkToo) const {
        ImpPlace& processing = *lathe->importers()->processingImporter();
        processing.setCommonResources(false, true);
        if (!forWorkToo) {
            ASSERT_EQ(processing.setServiceSets({}, true), 0u);
        }
        lathe->setImporterSwitch(Node::setupImporterActive, true);
        ResImporter& setUp = *lathe->importers()->setUpImporter();
        ASSERT_NE(&setUp, &processing);
        ServiceAlternative need;
        need.addService("Turner", 1);
        ASSERT_EQ(setUp.setServiceSets({need}, true), 0u);
        setUp.setBrokerPath("Broker", true);
    }
};

class TurnerSetUpTest : public TurnerSetUpFixture,
                        public testing::WithParamInterface<TurnerSetUpCase> {};

TEST_P(TurnerSetUpTest, TheLatheSetsUpOnceTheTurnerHasArrived) {
    const TurnerSetUpCase& c = GetParam();
    if (c.request != shared) {
        ASSERT_NO_FATAL_FAILURE(askForSetUpTurner(c.request == ownBesideWork));
    }
    pool->setGetJobOrdersInPoolOnly(c.jobsInPoolOnly);
    if (c.received) {
        add<Method>("Received")->core().setSource(c.received);
        PathVar received;
        received.assignText("Received");
        lathe->importers()->setUpImporter()->setControl(ResImporter::receiveControl, received,
                                                        true);
    }
    std::vector<std::string> calls;
    std::vector<double> home;
    bool wasHome = true;
    run(100, [&] {
        for (const std::string& line : runQueuedCalls())
            calls.push_back(line);
        if (pool->assignedWorkers().empty())
            return;
        const bool atHome = turner().stationNode() == pool;
        if (atHome && !wasHome)
            home.push_back(controller->absoluteTime());
        wasHome = atHome;
    });
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(drained(), c.drained);
    EXPECT_EQ(home, c.home);
    EXPECT_DOUBLE_EQ(Request("StatSetupTime").call(*lathe).getNumber(), 4);
}

constexpr const char* sharedReceived =
    "param type: integer, tbl: table\nprint ?.Imp.startProcessing";
constexpr const char* ownReceived = "param type: integer, tbl: table\nprint ?.SetupImp.startSetup";

const std::vector<TurnerSetUpCase> turnerSetUpCases = {
    {"Shared", shared, true, nullptr, {}, {19, 45, 75}, {24, 50, 80}},
    {"OwnGoesHomeBeforeWork", ownBesideWork, true, nullptr, {}, {29, 49, 75}, {14, 34, 54, 80}},
    {"OwnStaysForWork", ownBesideWork, false, nullptr, {}, {19, 45, 75}, {24, 50, 80}},
    {"OwnForSetUpOnly", ownForSetUpOnly, true, nullptr, {}, {19, 40, 70}, {14}},
    {"SharedReceived",
     shared,
     true,
     sharedReceived,
     {"true@5", "true@35", "true@65"},
     {19, 45, 75},
     {24, 50, 80}},
    {"OwnReceived", ownForSetUpOnly, true, ownReceived, {"true@5"}, {19, 40, 70}, {14}},
};

INSTANTIATE_TEST_SUITE_P(Cases, TurnerSetUpTest, testing::ValuesIn(turnerSetUpCases),
                         ParamName<&TurnerSetUpCase::name>());

// Started by the member at 2 s, while the turner is still on its way, the set-up waits for it
// and runs from 5 s to 9 s all the same, the shared turner's and that of a set-up importer of
// its own; the turner's set-up work counts from then.
struct EarlySetUpCase {
    const char* name;
    SetUpTurner request;
    const char* importer;
    std::vector<double> drained;
};

class EarlySetUpTest : public TurnerSetUpFixture,
                       public testing::WithParamInterface<EarlySetUpCase> {};

TEST_P(EarlySetUpTest, ASetUpStartedBeforeTheTurnerArrivesBeginsWhenItArrives) {
    const EarlySetUpCase& c = GetParam();
    if (c.request != shared) {
        ASSERT_NO_FATAL_FAILURE(askForSetUpTurner(false));
    }
    run(2);
    turner().exporter().setStatistics(true);
    EXPECT_TRUE(Request(c.importer, "startSetup").call(*lathe).getBoolean());
    runOn(100);
    EXPECT_EQ(drained(), c.drained);
    EXPECT_DOUBLE_EQ(Request("StatSetupTime").call(*lathe).getNumber(), 4);
    EXPECT_DOUBLE_EQ(turner().exporter().statistics()->counter(ExporterStatistics::setupWork).area,
                     4);
}

INSTANTIATE_TEST_SUITE_P(Cases, EarlySetUpTest,
                         testing::Values(EarlySetUpCase{"Shared", shared, "Imp", {19, 45, 75}},
                                         EarlySetUpCase{
                                             "Own", ownForSetUpOnly, "SetupImp", {19, 40, 70}}),
                         ParamName<&EarlySetUpCase::name>());

// The receive control starts the work when the turner arrives at 5 s. Stopped at 8 s, 3 s into
// the first part's 10 s, the part waits for the turner again, who walks home and back, arriving
// at 18 s: started as it was, the part works the 7 s it has left; started anew it works 10 s.
// With a set-up after every part, the first part, counted as it entered, needs one by the time
// the turner arrives for its work: the shared turner sets the lathe up first, in no time, as
// none was drawn for it; the next parts each wait for a set-up of 4 s when they enter.
struct StartedWorkCase {
    const char* name;
    const char* received;
    bool stoppedAt8;
    std::int32_t setUpAfterParts;
    std::vector<double> drained;
    std::int64_t setUps;
};

class StartedWorkTest : public OneLatheOneFootpathTest,
                        public testing::WithParamInterface<StartedWorkCase> {};

TEST_P(StartedWorkTest, TheReceiveControlStartsTheWorkTheTurnerCameFor) {
    const StartedWorkCase& c = GetParam();
    joinByFootpath();
    auto& carrier = static_cast<SingleCarrier&>(*lathe->getCarrier());
    if (c.setUpAfterParts > 0) {
        carrier.prepTime().setConstant(4);
        carrier.setRunFlag(MatCarrier::setUpForType, false);
        carrier.setSetUpAfterParts(c.setUpAfterParts, true);
    }
    add<Method>("Received")->core().setSource(c.received);
    PathVar received;
    received.assignText("Received");
    lathe->importers()->processingImporter()->setControl(ResImporter::receiveControl, received,
                                                         true);
    const auto runCalls = [&] { runQueuedCalls(); };
    if (c.stoppedAt8) {
        run(8, runCalls);
        ASSERT_TRUE(lathe->importers()->processingImporter()->stopProcessing());
        runOn(100, runCalls);
    } else {
        run(100, runCalls);
    }
    EXPECT_EQ(drained(), c.drained);
    EXPECT_EQ(Request("StatSetupCount").call(*lathe).getInteger(), c.setUps);
}

constexpr const char* startedAsItWas = "param type: integer, tbl: table\n?.Imp.startProcessing";
constexpr const char* startedAnew = "param type: integer, tbl: table\n?.Imp.startProcessing(true)";

const std::vector<StartedWorkCase> startedWorkCases = {
    {"GoesOnWithTheTimeLeft", startedAsItWas, true, 0, {25, 45, 75}, 0},
    {"StartsAnew", startedAnew, true, 0, {28, 48, 75}, 0},
    {"SetsUpFirst", startedAsItWas, false, 1, {15, 49, 79}, 3},
};

INSTANTIATE_TEST_SUITE_P(Cases, StartedWorkTest, testing::ValuesIn(startedWorkCases),
                         ParamName<&StartedWorkCase::name>());

class FreeWalkTest : public OneLatheOneFootpathTest {
protected:
    void SetUp() override {
        OneLatheOneFootpathTest::SetUp();
        pool->setTravelMode(NwWorkerPool::freeMovement);
        engine.barRectangle(8, -5, 12, 5);
        placeIn3D();
    }
    // The engine knows the frame and the objects of the model as it stands, read or not.
    void placeIn3D() {
        engine.frame = frame;
        engine.positions.clear();
        engine.place(pool, 0, 0);
        engine.place(workplace, 20, 0);
    }
    std::string reloadIn3D(const std::function<void(std::string&)>& edit = {}) {
        const std::string text = reloadModel(edit);
        placeIn3D();
        return text;
    }
    void TearDown() override {
        Vantrix3dAPI::install(nullptr);
        RouteNetwork::shared().invalidate();
        OneLatheOneFootpathTest::TearDown();
    }
    const workerGPS& walk() const { return turner().exporter().walk(); }
    // Around the square: to its near corner, along its side and on to the workplace.
    static double aroundTheSquare() { return 2 * std::sqrt(89.0) + 4; }

    Walking3dDouble engine;
};

TEST_F(FreeWalkTest, TheRouteLeadsAroundTheBarredSquare) {
    Vantrix3dAPI::install(&engine);
    Request length("getRouteLength");
    EXPECT_NEAR(length.object(pool).boolean(true).call(*workplace).numericValue(),
                aroundTheSquare(), 1e-4);
    Request along("getRouteLength");
    EXPECT_EQ(along.object(pool).call(*workplace).numericValue(), FootpathSearch::unreachable)
        << "no footpath joins them";
}

TEST_F(FreeWalkTest, TheEngineDrawsTheBarredSquareAndTheRouteGraphAroundIt) {
    Vantrix3dAPI::install(&engine);
    RouteNetwork& network = RouteNetwork::shared();
    std::vector<HeightAndContours> areas;
    network.barredAreas(frame, areas);
    EXPECT_TRUE(areas.empty()) << "nothing is gathered yet";
    std::vector<std::int32_t> levels;
    const std::vector<FCoordinate3D>& positions = network.workplaceCoordinates(frame, levels);
    EXPECT_EQ(positions.size(), 2u);
    EXPECT_EQ(levels, (std::vector<std::int32_t>{0}));
    // The four sides, and each walking point sees the two near corners.
    constexpr std::size_t links = 8;
    std::vector<float> segments;
    network.workerAreaPaths(frame, segments);
    EXPECT_EQ(segments.size(), 6 * links);
    EXPECT_FALSE(network.isValid()) << "drawn without taking the frame's network";

    Request length("getRouteLength");
    ASSERT_NEAR(length.object(pool).boolean(true).call(*workplace).numericValue(),
                aroundTheSquare(), 1e-4);
    const std::vector<FCoordinate3DPair>& stairs = network.barredAreas(frame, areas);
    EXPECT_TRUE(stairs.empty());
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_EQ(areas[0].height, 0);
    ASSERT_NE(areas[0].contours, nullptr);
    EXPECT_EQ(areas[0].contours->size(), 1u);
    segments.clear();
    network.workerAreaPaths(frame, segments);
    ASSERT_EQ(segments.size(), 6 * links);
    for (std::size_t i = 0; i < segments.size(); i += 6) {
        EXPECT_EQ(segments[i + 2], 0);
        EXPECT_EQ(segments[i + 5], 0);
    }
    std::vector<float> none;
    network.workerAreaPaths(pool, none);
    EXPECT_TRUE(none.empty()) << "only a frame is drawn";
}

TEST_F(FreeWalkTest, AnAbortedComputationGivesNoRouteAndTheNextOneComputesItAgain) {
    Vantrix3dAPI::install(&engine);
    RouteNetwork& network = RouteNetwork::shared();
    network.abortState = WalkLevel::abortRequested;
    Request aborted("getRouteLength");
    EXPECT_EQ(aborted.object(pool).boolean(true).call(*workplace).numericValue(),
              FootpathSearch::unreachable);
    ASSERT_NE(network.findLevel(0), nullptr);
    EXPECT_TRUE(network.findLevel(0)->needsBuild());
    EXPECT_EQ(network.abortState, 0) << "the request is taken";
    EXPECT_EQ(network.busyCounter % 2, 0);
    Request again("getRouteLength");
    EXPECT_NEAR(again.object(pool).boolean(true).call(*workplace).numericValue(), aroundTheSquare(),
                1e-4);
    EXPECT_FALSE(network.findLevel(0)->needsBuild());
}

TEST_F(FreeWalkTest, TheTurnerWalksAroundTheSquareToTheLatheAndHome) {
    Vantrix3dAPI::install(&engine);
    std::vector<double> home;
    std::vector<double> arrivals;
    double distanceAtHome = 0;
    bool wasHome = true;
    bool wasThere = false;
    run(40, [&] {
        if (pool->assignedWorkers().empty())
            return;
        const workerGPS& walk = turner().exporter().walk();
        const bool atHome = walk.isAtHome();
        if (atHome && !wasHome) {
            home.push_back(controller->absoluteTime());
            distanceAtHome = traveled();
        }
        wasHome = atHome;
        const bool there = workplace->presentWorker() == &turner();
        if (there && !wasThere)
            arrivals.push_back(controller->absoluteTime());
        wasThere = there;
    });
    const double walk = aroundTheSquare() / 2;
    ASSERT_EQ(arrivals.size(), 1u);
    EXPECT_NEAR(arrivals[0], walk, 1e-4);
    ASSERT_FALSE(drained().empty());
    EXPECT_NEAR(drained()[0], walk + 10, 1e-4);
    ASSERT_EQ(home.size(), 1u);
    EXPECT_NEAR(home[0], 2 * walk + 10, 1e-4);
    EXPECT_NEAR(distanceAtHome, 2 * aroundTheSquare(), 1e-4);
    // The second part has waited since 30: the turner set out again at once.
    EXPECT_NEAR(traveled(), 2 * aroundTheSquare() + (40 - home[0]) * 2, 1e-4);
}

// Setting out freely on its walk home after the one part, the turner is bound to the workplace
// no more.
TEST_F(FreeWalkTest, ATurnerWalkingFreelyHomeIsNoLongerBoundToTheWorkplace) {
    Vantrix3dAPI::install(&engine);
    static_cast<NwSource*>(frame->findChild("S1"))->setNumber(1);
    const double walk = aroundTheSquare() / 2;
    run(walk + 5);
    ASSERT_EQ(workplace->assignedWorker(), &turner());
    runOn(walk + 10 + walk / 2);
    EXPECT_TRUE(turner().exporter().walk().isMovingFreely());
    EXPECT_TRUE(turner().exporter().walk().goingHome());
    EXPECT_EQ(workplace->assignedWorker(), nullptr);
    EXPECT_EQ(turner().exporter().workplace(), nullptr);
}

// Two turners walk freely. The granted one stands in the workplace from the end of its walk and
// works the one part there for 10 s. The other, sent there by a method at 1 s without reserving
// it, arrives 1 s after the first and waits, held by the pool as freely walking workers are,
// until the first leaves; then it enters at once.
TEST_F(FreeWalkTest, ATurnerArrivingFreelyAtABusyWorkplaceWaitsUntilItIsFree) {
    Vantrix3dAPI::install(&engine);
    WorkerCreationDataEntry turners = pool->creationTable().front();
    turners.amountOfWorkers = 2;
    pool->setCreationTable({turners});
    static_cast<NwSource*>(frame->findChild("S1"))->setNumber(1);
    run(1);
    const std::vector<NwWorker*>& workers = pool->assignedWorkers();
    ASSERT_EQ(workers.size(), 2u);
    NwWorker* busy = workers[0]->exporter().walk().isWalking() ? workers[0] : workers[1];
    NwWorker* other = busy == workers[0] ? workers[1] : workers[0];
    ASSERT_NO_FATAL_FAILURE(sendTo(*other, *workplace, false));
    const double walk = aroundTheSquare() / 2;
    runOn(walk + 5);
    EXPECT_EQ(workplace->presentWorker(), busy);
    EXPECT_EQ(other->location(), pool);
    EXPECT_TRUE(other->hasFlag(MatToken::waiting));
    double entered = -1;
    runOn(100, [&] {
        if (entered < 0 && workplace->presentWorker() == other)
            entered = controller->absoluteTime();
    });
    EXPECT_NEAR(entered, walk + 10, 1e-4);
    EXPECT_EQ(workplace->assignedWorker(), other);
    EXPECT_FALSE(other->hasFlag(MatToken::waiting));
    ASSERT_EQ(drained().size(), 1u);
    EXPECT_NEAR(drained()[0], walk + 10, 1e-4);
    EXPECT_TRUE(busy->exporter().walk().isAtHome());
}

// No part comes. Sent there by a method at 1 s without reserving it, one turner stands idle in
// the workplace from the end of its walk; the other, sent there in the same way at 13.5 s, finds
// it there with no free path home, the 3D view having been closed at 14 s: the first stays, and
// the second waits in its pool. Once the view is back, a method sends the first home at 30 s and
// the second enters at once.
TEST_F(FreeWalkTest, AnIdleTurnerWithNoFreePathHomeKeepsTheWorkplaceFromTheNextOne) {
    Vantrix3dAPI::install(&engine);
    WorkerCreationDataEntry turners = pool->creationTable().front();
    turners.amountOfWorkers = 2;
    pool->setCreationTable({turners});
    static_cast<NwSource*>(frame->findChild("S1"))->start().setConstant(200);
    run(1);
    NwWorker& first = *pool->assignedWorkers().at(0);
    NwWorker& next = *pool->assignedWorkers().at(1);
    ASSERT_NO_FATAL_FAILURE(sendTo(first, *workplace, false));
    runOn(13.5);
    ASSERT_EQ(workplace->presentWorker(), &first);
    ASSERT_NO_FATAL_FAILURE(sendTo(next, *workplace, false));
    runOn(14);
    ASSERT_TRUE(next.exporter().walk().isMovingFreely());
    Vantrix3dAPI::install(nullptr);
    runOn(30);
    EXPECT_EQ(workplace->presentWorker(), &first);
    EXPECT_EQ(first.location(), workplace);
    EXPECT_EQ(next.stationNode(), pool);
    EXPECT_TRUE(next.hasFlag(MatToken::waiting));
    Vantrix3dAPI::install(&engine);
    Request home("goToPool");
    ASSERT_TRUE(home.call(first).getBoolean());
    double entered = -1;
    runOn(100, [&] {
        if (entered < 0 && workplace->presentWorker() == &next)
            entered = controller->absoluteTime();
    });
    EXPECT_EQ(entered, 30);
    EXPECT_EQ(next.location(), workplace);
    EXPECT_FALSE(next.hasFlag(MatToken::waiting));
    EXPECT_TRUE(first.exporter().walk().isAtHome());
}

// Deleted at 5 s, while the turner walks freely to it, 10 m along the way round the square, the
// workplace sends the turner back home the way it came, 5 s at 2 m/s.
TEST_F(FreeWalkTest, AWorkplaceDeletedUnderWayTurnsTheTurnerHome) {
    Vantrix3dAPI::install(&engine);
    run(5);
    ASSERT_TRUE(walk().isMovingFreely());
    ASSERT_EQ(runText(".Model.WP.deleteObject\n"), std::vector<std::string>{});
    workplace = nullptr;
    EXPECT_TRUE(walk().goingHome());
    runOn(9.9);
    EXPECT_FALSE(walk().isAtHome());
    runOn(10.1);
    EXPECT_TRUE(walk().isAtHome());
    EXPECT_EQ(turner().stationNode(), pool);
    EXPECT_NEAR(traveled(), 20, 1e-4);
}

// Two turners walk freely; the one working the only part fails at 15 s and its job goes to the
// other. Sent out of the workplace, the failed turner sets out on its free walk home at once, so
// that the workplace no longer holds it while the other walks there.
TEST_F(FreeWalkTest, AFailedTurnerSentOutOfTheWorkplaceWalksHomeAtOnce) {
    WorkerCreationDataEntry turners = pool->creationTable().front();
    turners.amountOfWorkers = 2;
    pool->setCreationTable({turners});
    static_cast<NwSource*>(frame->findChild("S1"))->setNumber(1);
    Vantrix3dAPI::install(&engine);
    run(15);
    NwWorker* out = workplace->presentWorker();
    ASSERT_NE(out, nullptr);
    out->exporter().failures().beginFailedState(controller, nullptr);
    EXPECT_EQ(workplace->presentWorker(), nullptr);
    EXPECT_EQ(out->stationNode(), pool);
    EXPECT_TRUE(out->exporter().walk().isMovingFreely());
    EXPECT_TRUE(out->exporter().walk().goingHome());
    runOn(100);
    EXPECT_EQ(drained().size(), 1u) << "the other turner works the part";
    EXPECT_NE(workplace->presentWorker(), out);
    EXPECT_TRUE(out->exporter().walk().isAtHome());
}

TEST_F(FreeWalkTest, AWorkplaceThreeMetresUpIsReachedOverTheStairs) {
    engine.place(workplace, 20, 0, 300);
    Vantrix3dAPI::install(&engine);
    Request without("getRouteLength");
    EXPECT_EQ(without.object(pool).boolean(true).call(*workplace).numericValue(),
              FootpathSearch::unreachable)
        << "no stairs";
    RouteNetwork::shared().invalidate();
    // Up from (4, 0) to (4, 4); a metre of height counts as three. Above, around the square.
    engine.stairs = {{{4, 0, 0}, {4, 4, 300}}};
    const double route = 4 + std::sqrt(16.0 + 81.0) + std::sqrt(17.0) + 4 + std::sqrt(89.0);
    Request length("getRouteLength");
    EXPECT_NEAR(length.object(pool).boolean(true).call(*workplace).numericValue(), route, 1e-4);
    run(30);
    ASSERT_FALSE(drained().empty());
    EXPECT_NEAR(drained()[0], route / 2 + 10, 1e-4);
}

TEST_F(FreeWalkTest, CalledBackOnItsWayHomeTheTurnerTurnsWhereItIs) {
    pool->setGetJobOrdersInPoolOnly(false);
    Vantrix3dAPI::install(&engine);
    std::vector<double> arrivals;
    bool wasThere = false;
    run(60, [&] {
        if (pool->assignedWorkers().empty())
            return;
        const bool there = workplace->presentWorker() == &turner();
        if (there && !wasThere)
            arrivals.push_back(controller->absoluteTime());
        wasThere = there;
    });
    // Home from the end of the first job; the second part calls it back at 30, when it has
    // walked as long as it then needs to walk back.
    const double walk = aroundTheSquare() / 2;
    const double sinceJob = 30 - (walk + 10);
    ASSERT_EQ(arrivals.size(), 2u);
    EXPECT_NEAR(arrivals[1], 30 + sinceJob, 1e-3);
    ASSERT_EQ(drained().size(), 2u);
    EXPECT_NEAR(drained()[1], 30 + sinceJob + 10, 1e-3);
}

TEST_F(FreeWalkTest, AWorkplaceSixMetresUpIsReachedOverTwoStairsAndTheLevelBetween) {
    engine.place(workplace, 0, 30, 600);
    engine.stairs = {{{0, 10, 0}, {4, 10, 300}}, {{4, 20, 300}, {0, 20, 600}}};
    Vantrix3dAPI::install(&engine);
    // 10 m on each level, each run 4 m in plan and 3 m up.
    const double route = 30 + 2 * std::sqrt(16.0 + 81.0);
    Request down("getRouteLength");
    EXPECT_NEAR(down.object(pool).boolean(true).call(*workplace).numericValue(), route, 1e-4);
    run(60);
    ASSERT_FALSE(drained().empty());
    EXPECT_NEAR(drained()[0], route / 2 + 10, 1e-4) << "the turner walks up at 2 m/s";
    RouteNetwork::shared().invalidate();
    engine.stairs.pop_back();
    Request cut("getRouteLength");
    EXPECT_EQ(cut.object(pool).boolean(true).call(*workplace).numericValue(),
              FootpathSearch::unreachable)
        << "no run leads to the top level";
}

TEST_F(FreeWalkTest, AFootpathInTheSceneIsFollowedUnlessItClosesOnItself) {
    struct Case {
        const char* what;
        std::vector<FCoordinate3D> polyline;
        double length;
    };
    const Case cases[] = {
        {"straight through the square", {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}}, 20},
        {"closing on itself", {{0, 0, 0}, {10, 0, 0}, {0, 0, 0}}, aroundTheSquare()},
    };
    Vantrix3dAPI::install(&engine);
    for (const Case& test : cases) {
        RouteNetwork::shared().invalidate();
        engine.polylines[footpath] = test.polyline;
        Request length("getRouteLength");
        EXPECT_NEAR(length.object(pool).boolean(true).call(*workplace).numericValue(), test.length,
                    1e-4)
            << test.what;
    }
}

TEST_F(FreeWalkTest, WithoutA3DViewTheTurnerStaysInItsPool) {
    run(100);
    EXPECT_EQ(drained(), std::vector<double>{});
    EXPECT_EQ(turner().stationNode(), pool);
    EXPECT_TRUE(turner().exporter().walk().isAtHome());
    EXPECT_EQ(traveled(), 0);
}

TEST_F(FreeWalkTest, SavedOnTheWayTheTurnerArrivesAsIfUninterrupted) {
    Vantrix3dAPI::install(&engine);
    const std::vector<std::string> uninterrupted = run(40);
    renewParts();
    std::vector<std::string> trace = run(5);
    ASSERT_TRUE(turner().exporter().walk().isMovingFreely());
    const std::string during = reloadIn3D();
    EXPECT_NE(during.find("\nareaPath 4 0 "), std::string::npos) << "the free path is saved";
    EXPECT_EQ(reloadIn3D(), during) << "read and written again";
    const workerGPS& walk = turner().exporter().walk();
    ASSERT_TRUE(walk.areaPath());
    EXPECT_NEAR(walk.areaPath()->totalLength(), aroundTheSquare(), 1e-4);
    EXPECT_TRUE(walk.isMovingFreely());
    const std::vector<std::string> rest = runOn(40);
    trace.insert(trace.end(), rest.begin(), rest.end());
    EXPECT_EQ(withoutWorkerNumbers(trace), withoutWorkerNumbers(uninterrupted));
}

// A hand-edited file has the turner beamed on its free walk to work. Sent out then, it is put
// into its pool at once: the free walk and its arrival end there, and it stays at home.
TEST_F(FreeWalkTest, ABeamedTurnerSentOutOnItsFreeWalkIsHomeAtOnceAndStaysThere) {
    Vantrix3dAPI::install(&engine);
    run(5);
    ASSERT_TRUE(walk().isMovingFreely());
    reloadIn3D([](std::string& text) {
        const std::size_t at = text.find("workerGPS {");
        ASSERT_NE(at, std::string::npos) << text;
        text.insert(text.find('\n', at) + 1, "beaming\n");
    });
    workerGPS& walking = turner().exporter().walk();
    ASSERT_TRUE(walking.isMovingFreely());
    walking.sendOutOfWorkplace();
    for (double until : {15.0, 100.0}) {
        SCOPED_TRACE(until);
        runOn(until);
        EXPECT_TRUE(walking.isAtHome());
        EXPECT_EQ(walking.areaPath(), nullptr);
        EXPECT_EQ(turner().stationNode(), pool);
        EXPECT_EQ(workplace->presentWorker(), nullptr);
    }
}

TEST_F(FreeWalkTest, TheFreeWalksCountForThePoolsFlowGroupOnTheSharedPaths) {
    constexpr std::int32_t group = 5;
    pool->setWorkerKind(group);
    Vantrix3dAPI::install(&engine);
    ScopedFlowReceiver diagram(group, controller);
    ScopedFlowReceiver otherFrame(group, nullptr);
    run(40);
    const workerGPS& walk = turner().exporter().walk();
    EXPECT_EQ(walk.flowGroup(), group);
    RouteNetwork& network = RouteNetwork::shared();
    RouteNetwork::Failure failure = RouteNetwork::Failure::none;
    const std::shared_ptr<WalkPath> there =
        network.findWalkPath(pool, nullptr, controller, *workplace, failure);
    const std::shared_ptr<WalkPath> back =
        network.findWalkPath(workplace, nullptr, controller, *pool, failure);
    ASSERT_TRUE(there && back);
    EXPECT_EQ(walk.areaPath(), there) << "the second walk there shares the path of the first";
    for (const auto& path : {there, back}) {
        const WalkCounter* counter = network.walkCounters().counterOf(*path, group);
        ASSERT_NE(counter, nullptr);
        EXPECT_EQ(counter->passedAt(WalkCounter::completeWalk), 1);
    }
    EXPECT_TRUE(diagram.bands.empty()) << "counted until handed over";

    network.flushWalkCounters();
    // Three stretches each way around the square.
    EXPECT_EQ(diagram.bands.size(), 6u);
    EXPECT_EQ(diagram.walkers(), 6);
    EXPECT_TRUE(otherFrame.bands.empty());
    EXPECT_EQ(network.walkCounters().counterOf(*there, group)->passedAt(0), 0);
}

TEST_F(FreeWalkTest, WithoutFlowGroupNoWalkIsCounted) {
    Vantrix3dAPI::install(&engine);
    run(40);
    RouteNetwork::Failure failure = RouteNetwork::Failure::none;
    const std::shared_ptr<WalkPath> there =
        RouteNetwork::shared().findWalkPath(pool, nullptr, controller, *workplace, failure);
    ASSERT_TRUE(there);
    EXPECT_EQ(there->counterIndex, 0);
}

TEST_F(FreeWalkTest, CalledBackOnItsWayHomeTheShareWalkedCountsAndTheWalkBackAtOnce) {
    constexpr std::int32_t group = 2;
    pool->setGetJobOrdersInPoolOnly(false);
    pool->setWorkerKind(group);
    Vantrix3dAPI::install(&engine);
    ScopedFlowReceiver diagram(group, controller);
    run(31);
    RouteNetwork& network = RouteNetwork::shared();
    RouteNetwork::Failure failure = RouteNetwork::Failure::none;
    const std::shared_ptr<WalkPath> back =
        network.findWalkPath(workplace, nullptr, controller, *pool, failure);
    ASSERT_TRUE(back);
    const WalkCounter* counter = network.walkCounters().counterOf(*back, group);
    ASSERT_NE(counter, nullptr);
    ASSERT_EQ(counter->entries().size(), 2u);
    EXPECT_EQ(counter->entries()[0].count, 0);
    // Home from the end of the first job until the second part calls it back at 30.
    const double sinceJob = 30 - (aroundTheSquare() / 2 + 10);
    EXPECT_NEAR(counter->entries()[1].threshold, 2 * sinceJob / aroundTheSquare() * 1000, 1);
    EXPECT_EQ(counter->entries()[1].count, 1);
    EXPECT_FALSE(walk().areaPath()->kept) << "from where it turned, its own path";
    EXPECT_TRUE(diagram.bands.empty());
    runOn(40);
    EXPECT_FALSE(diagram.bands.empty()) << "a path of its own is handed over on arrival";
}

TEST_F(FreeWalkTest, ATurnerDeletedOnItsWayCountsTheShareWalked) {
    constexpr std::int32_t group = 4;
    pool->setWorkerKind(group);
    Vantrix3dAPI::install(&engine);
    run(5);
    ASSERT_TRUE(walk().isMovingFreely());
    const std::shared_ptr<WalkPath> there = walk().areaPath();
    ASSERT_TRUE(there && there->kept);
    turner().deleteObject();
    const WalkCounter* counter = RouteNetwork::shared().walkCounters().counterOf(*there, group);
    ASSERT_NE(counter, nullptr);
    ASSERT_EQ(counter->entries().size(), 2u);
    EXPECT_NEAR(counter->entries()[1].threshold, 10 / aroundTheSquare() * 1000, 1);
}

TEST_F(FreeWalkTest, AFreePathCountBeyondItsLineIsNotTaken) {
    Vantrix3dAPI::install(&engine);
    for (const char* count : {"9", "1000000000", "-3"}) {
        SCOPED_TRACE(count);
        renewParts();
        run(5);
        reloadIn3D([&](std::string& text) {
            const std::size_t found = text.find("\nareaPath 4 ");
            ASSERT_NE(found, std::string::npos);
            text.replace(found + 10, 1, count);
        });
        ASSERT_EQ(pool->assignedWorkers().size(), 1u) << "the rest of the text is read";
        EXPECT_FALSE(turner().exporter().walk().areaPath());
        EXPECT_EQ(turner().exporter().walk().routeSize(), 2u);
    }
}

TEST_F(FreeWalkTest, AWorkplaceInsideTheSquareCannotBeReachedAndIsNamed) {
    engine.place(workplace, 10, 0);
    Vantrix3dAPI::install(&engine);
    Request length("getRouteLength");
    EXPECT_EQ(length.object(pool).boolean(true).call(*workplace).numericValue(),
              FootpathSearch::unreachable);
    ASSERT_EQ(RouteNetwork::shared().levelCount(), 1u);
    const RouteNetwork& network = RouteNetwork::shared();
    const WalkLevel* floor = network.findLevel(0);
    ASSERT_NE(floor, nullptr);
    EXPECT_EQ(network.unreachableObjects(*floor), (std::vector<NwObj*>{workplace}));
    EXPECT_EQ(network.unreachableList({workplace}), "    WP\n");
    EXPECT_EQ(network.unreachableList({workplace, pool}), "    WP,\n    Pool\n");
    std::vector<NwObj*> many(9, workplace);
    const std::string listed = network.unreachableList(many);
    EXPECT_EQ(listed.substr(listed.size() - 6), ", \u2026\n");
}

// Sent by a method at 1 s, when its statistics start, to the workplace it has no job at, the
// only turner walks there without one for w seconds and stands there idle; the part made at
// 20 s is worked there from 20 s to 30 s, and the turner walks home w seconds more, again
// without a job. The run falls still at 30 + w. Counted from 1 s: walking without a job 2w
// in two walks, waiting for an importer from 1 s to 20 s and from 30 s on, 19 + w, working
// 10, nothing on the way to a job nor waiting for a part; the shares are of those 29 + w s.
// The pool's workers walked 2 m/s for 2w.
struct IdleWalkCase {
    const char* name;
    NwWorkerPool::TravelMode mode;
    bool reserved;
};

class IdleWalkStatisticsTest : public FreeWalkTest,
                               public testing::WithParamInterface<IdleWalkCase> {
protected:
    // One way between the pool and the workplace: 10 m along the footpath at 2 m/s, freely
    // around the square; beamed, without footpath, none.
    static double walkTime(NwWorkerPool::TravelMode mode) {
        switch (mode) {
        case NwWorkerPool::freeMovement:
            return aroundTheSquare() / 2;
        case NwWorkerPool::footpaths:
            return 5;
        case NwWorkerPool::footpathsAndBeaming:
            return 0;
        }
        return 0;
    }
};

TEST_P(IdleWalkStatisticsTest, ATurnerSentWithoutAJobWalksWithoutOne) {
    const IdleWalkCase& c = GetParam();
    const double walk = walkTime(c.mode);
    pool->setTravelMode(c.mode);
    if (c.mode == NwWorkerPool::freeMovement)
        Vantrix3dAPI::install(&engine);
    else if (c.mode == NwWorkerPool::footpaths)
        joinByFootpath();
    pool->setWorkersCanWorkRemotely(false);
    pool->setGetJobOrdersInPoolOnly(false);
    auto* source = static_cast<NwSource*>(frame->findChild("S1"));
    source->start().setConstant(20);
    source->setNumber(1);
    run(1);
    ASSERT_EQ(Request("ExpStatOn").boolean(true).assign(turner()).getErrorNumber(), 0u);
    ASSERT_NO_FATAL_FAILURE(sendTo(turner(), *workplace, c.reserved));
    runOn(100);
    ASSERT_EQ(drained(), (std::vector<double>{30}));
    ASSERT_TRUE(turner().exporter().walk().isAtHome());
    EXPECT_NEAR(controller->absoluteTime(), 30 + walk, 1e-4);
    const auto value = [&](const char* name) {
        return Request(name).call(turner()).numericValue();
    };
    const double counted = 29 + walk;
    EXPECT_NEAR(value("StatServicesEnRouteIdleTime"), 2 * walk, 1e-4);
    EXPECT_EQ(value("StatServicesEnRouteIdleCount"), walk > 0 ? 2 : 0);
    EXPECT_NEAR(value("StatServicesEnRouteIdlePortion"), 2 * walk / counted, 1e-6);
    EXPECT_EQ(value("StatServicesEnRouteToJobTime"), 0);
    EXPECT_EQ(value("StatServicesEnRouteToJobCount"), 0);
    EXPECT_NEAR(value("StatServicesWaitingImpTime"), 19 + walk, 1e-4);
    EXPECT_NEAR(value("StatServicesWaitingImpPortion"), (19 + walk) / counted, 1e-6);
    EXPECT_EQ(value("StatServicesWaitingMUTime"), 0);
    EXPECT_NEAR(value("StatServicesWorkingPortion"), 10 / counted, 1e-6);
    EXPECT_NEAR(Request("StatAverageTraveledDistance").call(*pool).numericValue(), 4 * walk, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IdleWalkStatisticsTest,
    testing::Values(IdleWalkCase{"alongTheFootpathReserved", NwWorkerPool::footpaths, true},
                    IdleWalkCase{"alongTheFootpathUnreserved", NwWorkerPool::footpaths, false},
                    IdleWalkCase{"beamedReserved", NwWorkerPool::footpathsAndBeaming, true},
                    IdleWalkCase{"beamedUnreserved", NwWorkerPool::footpathsAndBeaming, false},
                    IdleWalkCase{"freelyReserved", NwWorkerPool::freeMovement, true},
                    IdleWalkCase{"freelyUnreserved", NwWorkerPool::freeMovement, false}),
    ParamName<&IdleWalkCase::name>());

class BarredAreasTextTest : public FreeWalkTest {
protected:
    void TearDown() override {
        if (copy)
            copy->destroyNow();
        FreeWalkTest::TearDown();
    }
    // The model after the turner's first walk, written as a model file ends: the objects, then
    // the network's block.
    std::string writtenNetwork() {
        engine.stairs = {{{1, 2, -1}, {3, 4, 300}}};
        Vantrix3dAPI::install(&engine);
        run(1);
        file.write([&](ObjFileWriter& writer) {
            EXPECT_TRUE(root->writeTo(writer));
            RouteNetwork::shared().writeBarredAreas(writer);
        });
        return file.text();
    }
    // Read as a model is loaded, into a copy of the model; whether the block was taken.
    bool readNetwork(const std::string& text) {
        if (copy)
            copy->destroyNow();
        RouteNetwork::shared().invalidate();
        file.writeText(text);
        NwObjFolder* current = root;
        copy = file.readObjectGroup();
        NwObjFolder::setRootFolder(current);
        return copy && RouteNetwork::shared().readBarredAreas(file.reader());
    }
    static std::string block(const std::string& text) {
        return text.substr(text.find("\nBarred_Areas "));
    }

    KeywordTextFile file;
    NwObj* copy = nullptr;
};

TEST_F(BarredAreasTextTest, TheLevelsAndStairsAreReadBackAsWritten) {
    const std::string written = writtenNetwork();
    ASSERT_NE(written.find("\nBarred_Areas "), std::string::npos);
    const std::string body = block(written);
    EXPECT_NE(body.find(" ffffffff "), std::string::npos) << "a stair level -1: " << body;
    ASSERT_TRUE(readNetwork(written));
    EXPECT_TRUE(RouteNetwork::shared().isValid());
    EXPECT_EQ(RouteNetwork::shared().levelCount(), 1u);
    ASSERT_EQ(RouteNetwork::shared().stairs().size(), 1u);
    EXPECT_EQ(RouteNetwork::shared().stairs()[0].first.level, -1);
    EXPECT_EQ(RouteNetwork::shared().stairs()[0].second.level, 300);
    // Written again outside a model file the owner has another number; the rest is the same.
    KeywordTextFile again;
    again.write([](ObjFileWriter& writer) { RouteNetwork::shared().writeBarredAreas(writer); });
    const std::string levels = body.substr(body.find("\nBA "));
    const std::string rewritten = block(again.text());
    EXPECT_EQ(rewritten.substr(rewritten.find("\nBA ")), levels.substr(0, levels.find("\n}")));
}

TEST_F(BarredAreasTextTest, ALevelCountBeyondTheCapacityOrTheLevelsDropsTheBlock) {
    const std::string written = writtenNetwork();
    const std::size_t line = written.find("\nBarred_Areas ");
    ASSERT_NE(line, std::string::npos);
    const std::size_t levelLine = written.find("\nBA ", line);
    const std::size_t levelEnd = written.find('\n', levelLine + 1);
    const std::string oneLevel = written.substr(levelLine, levelEnd - levelLine);
    std::string owner = written.substr(line, levelLine - line);
    owner = owner.substr(0, owner.rfind(' ', owner.rfind(' ') - 1));
    struct Damage {
        const char* counts;
        int levelLines;
    };
    // As many level lines as the count says, each time: only the count is wrong.
    for (const Damage& damage : {Damage{" 2 1", 2}, Damage{" 101 101", 257}, Damage{" 0 1", 0}}) {
        SCOPED_TRACE(damage.counts);
        std::string levels;
        for (int i = 0; i < damage.levelLines; ++i)
            levels += oneLevel;
        std::string damaged = written;
        damaged.replace(line, levelEnd - line, owner + damage.counts + levels);
        EXPECT_FALSE(readNetwork(damaged));
        EXPECT_FALSE(RouteNetwork::shared().isValid());
        EXPECT_EQ(RouteNetwork::shared().levelCount(), 0u);
    }
}

class FootpathRouteTest : public ModelTest {};

TEST_F(FootpathRouteTest, TwoWorkplacesJoinedByOneFootpathAreTwelveMetresApart) {
    auto* first = add<NwWorkplace>("A");
    auto* second = add<NwWorkplace>("B");
    auto* path = add<NwFootPath>("Path");
    ASSERT_EQ(path->setFootpathLength(12, true), 0u);
    connect(first, path);
    connect(path, second);
    std::vector<BaseNode*> route = {first, second};
    EXPECT_EQ(FootpathSearch::shared().shortestRoute(route), 12);
    EXPECT_EQ(route, (std::vector<BaseNode*>{first, path, second}));
    std::vector<BaseNode*> back = {second, first};
    EXPECT_EQ(FootpathSearch::shared().shortestRoute(back), 12);
    EXPECT_EQ(back, (std::vector<BaseNode*>{second, path, first}));

    auto* alone = add<NwWorkplace>("C");
    std::vector<BaseNode*> none = {first, alone};
    EXPECT_EQ(FootpathSearch::shared().shortestRoute(none), 1.7976931348623157e308);
    EXPECT_EQ(none, (std::vector<BaseNode*>{first, alone}));
}

TEST_F(FootpathRouteTest, TheNearestOfSeveralWorkplacesIsTheOneFewerMetresAway) {
    auto* start = add<NwWorkerPool>("Pool");
    auto* nearPath = add<NwFootPath>("Near");
    auto* farPath = add<NwFootPath>("Far");
    ASSERT_EQ(nearPath->setFootpathLength(3, true), 0u);
    ASSERT_EQ(farPath->setFootpathLength(8, true), 0u);
    auto* nearPlace = add<NwWorkplace>("W1");
    auto* farPlace = add<NwWorkplace>("W2");
    connect(start, farPath);
    connect(farPath, farPlace);
    connect(start, nearPath);
    connect(nearPath, nearPlace);
    double length = 0;
    EXPECT_EQ(FootpathSearch::shared().nearestOf(*start, {farPlace, nearPlace}, length), 1);
    EXPECT_EQ(length, 3);
}

class FootpathLengthTest : public ModelTest {};

TEST_F(FootpathLengthTest, LengthsAreRefusedBelowZeroAndInheritedByDerivedFootpaths) {
    auto* type = add<NwFootPath>("Type");
    EXPECT_EQ(type->length(), 1.0);
    EXPECT_TRUE(type->ownsLength());
    auto* derived = static_cast<NwFootPath*>(type->cloneObject(NwObj::modeDerive));
    place(derived, "Derived");
    EXPECT_FALSE(derived->ownsLength());
    ASSERT_EQ(type->setFootpathLength(7, true), 0u);
    EXPECT_EQ(derived->length(), 7) << "follows its origin";
    Request length("Length");
    EXPECT_EQ(length.number(-1, TransientObject::kindLength).assign(*type).getErrorNumber(),
              CommonMessages::negativeValue);
    EXPECT_EQ(type->length(), 7);
}

// Read from a file that gives it no route, the turner at home in its pool is there: it takes the
// part made at 30 s, walking to the lathe by 35 s.
TEST_F(OneLatheOneFootpathTest, ATurnerReadWithoutARouteIsAtHomeInItsPool) {
    joinByFootpath();
    run(25);
    reloadModel([](std::string& text) {
        const std::size_t at = text.find("workerGPS");
        ASSERT_NE(at, std::string::npos) << text;
        const std::size_t end = text.find('}', at);
        ASSERT_NE(end, std::string::npos);
        text.erase(at, end + 1 - at);
    });
    ASSERT_EQ(pool->assignedWorkers().size(), 1u);
    EXPECT_TRUE(turner().exporter().walk().isAtHome());
    runOn(36);
    EXPECT_EQ(workplace->presentWorker(), &turner());
}

// The turner is given to the pool "Pool2" of the same broker, which the footpath "Path2", 10 m
// long, joins to the workplace: beamed, at home at 15 s, it is put there at once; on its way home
// at 17.5 s it turns round and is there at 25 s; at home at 25 s it walks there by the lathe,
// at 35 s, and takes the second part only then; failed on its way home at 17.5 s, it stands
// until its failure ends at 20 s. From then on it works from the new pool.
struct NewPoolCase {
    std::string name;
    bool footpaths;
    double given;
    double arrival;
    std::vector<double> drained;
    double repaired = 0;
};

class NewPoolTest : public OneLatheOneFootpathTest,
                    public testing::WithParamInterface<NewPoolCase> {};

TEST_P(NewPoolTest, AWorkerGivenToAnotherPoolGoesHomeThere) {
    const NewPoolCase& c = GetParam();
    auto* newPool = add<NwWorkerPool>("Pool2");
    // Placed from the class library, as a user places it, the pool is no class itself.
    newPool->setClass(false);
    PathVar broker;
    broker.assignText("Broker");
    ASSERT_EQ(newPool->setBrokerPath(broker), 0u);
    if (c.footpaths) {
        joinByFootpath();
        auto* path = add<NwFootPath>("Path2");
        ASSERT_EQ(path->setFootpathLength(10, true), 0u);
        ASSERT_NE(connect(newPool, path), nullptr);
        ASSERT_NE(connect(path, workplace), nullptr);
    }
    run(c.given);
    NwWorker& walker = turner();
    if (c.repaired > 0)
        walker.exporter().failures().beginFailedState(controller, nullptr);
    ASSERT_EQ(Request("WorkerPool").object(newPool).assign(walker).getErrorNumber(), 0u);
    EXPECT_TRUE(pool->assignedWorkers().empty());
    EXPECT_EQ(newPool->assignedWorkers(), (std::vector<NwWorker*>{&walker}));
    std::vector<double> arrivals;
    bool wasThere = false;
    const auto watch = [&] {
        const bool there = walker.stationNode() == newPool;
        if (there && !wasThere)
            arrivals.push_back(controller->absoluteTime());
        wasThere = there;
    };
    watch();
    if (c.repaired > 0) {
        runOn(c.repaired, watch);
        walker.exporter().failures().endFailedState(controller, nullptr, false);
    }
    runOn(100, watch);
    ASSERT_FALSE(arrivals.empty());
    EXPECT_EQ(arrivals.front(), c.arrival);
    EXPECT_EQ(drained(), c.drained);
    EXPECT_TRUE(walker.exporter().walk().isAtHome());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NewPoolTest,
    testing::Values(NewPoolCase{"BeamedFromHome", false, 15, 15, {10, 40, 70}},
                    NewPoolCase{"TurnedOnItsWayHome", true, 17.5, 25, {15, 45, 75}},
                    NewPoolCase{"WalkingFromHome", true, 25, 35, {15, 50, 75}},
                    NewPoolCase{"FailedOnItsWayHome", true, 17.5, 27.5, {15, 45, 75}, 20}),
    ParamName<&NewPoolCase::name>());

// Two turners, beamed, taking jobs anywhere: the one beamed in for the part made at 0 s stays at
// the workplace after its job. At 15 s the other is sent there, reserving it; the first, beamed
// home to make room, is deleted by its observer told of its arrival there. The newcomer holds
// the workplace and works the part made at 30 s where it stands.
class BeamedOutTest : public OneLatheOneFootpathTest {
protected:
    void SetUp() override {
        OneLatheOneFootpathTest::SetUp();
        WorkerCreationDataEntry turners = pool->creationTable().front();
        turners.amountOfWorkers = 2;
        pool->setCreationTable({turners});
        static_cast<NwSource*>(frame->findChild("S1"))->setNumber(2);
        workplace->setWorkerStaysHere(true);
        pool->setGetJobOrdersInPoolOnly(false);
    }
};

TEST_F(BeamedOutTest, TheNewcomerWorksAfterTheTurnerItSentOutWasDeleted) {
    run(15);
    ASSERT_EQ(pool->assignedWorkers().size(), 2u);
    NwWorker* out = workplace->presentWorker();
    ASSERT_NE(out, nullptr);
    NwWorker* newcomer = pool->assignedWorkers().at(out == pool->assignedWorkers().at(0) ? 1 : 0);
    DeletingObserver deleter(controller, *out, [&] { return out->stationNode() == pool; });
    ASSERT_TRUE(deleter.watch(*out, "Location"));
    ASSERT_NO_FATAL_FAILURE(sendTo(*newcomer, *workplace, true));
    EXPECT_EQ(deleter.deletedAt, std::optional<double>(15));
    ASSERT_EQ(pool->assignedWorkers().size(), 1u);
    EXPECT_EQ(pool->assignedWorkers().at(0), newcomer);
    EXPECT_EQ(workplace->presentWorker(), newcomer);
    EXPECT_EQ(workplace->assignedWorker(), newcomer);
    runOn(100);
    EXPECT_EQ(drained(), (std::vector<double>{10, 40}));
    EXPECT_EQ(workplace->presentWorker(), newcomer);
}

// Two turners: the one walking to the lathe (at 2.5 s) or working there (at 10 s) fails or
// pauses, and its job goes back to the lathe's request, which the other turner takes at once,
// whether the lathe gives up all its services then or keeps the rest. It walks 5 s to the
// workplace and works the 10 s of the part, or the 5 s left of them. A failed turner stays on
// the footpath until its failure ends, one failed at work sent out onto it at once, so the
// workplace is the other turner's alone; a paused one walks home.
enum class Out { failure, pause };

struct TurnerOutCase {
    const char* name;
    Out how;
    double at;
    bool releaseAll;
    double drained;
};

class TurnerOutTest : public OneLatheOneFootpathTest {
protected:
    void SetUp() override {
        OneLatheOneFootpathTest::SetUp();
        joinByFootpath();
        WorkerCreationDataEntry turners = pool->creationTable().front();
        turners.amountOfWorkers = 2;
        pool->setCreationTable({turners});
        static_cast<NwSource*>(frame->findChild("S1"))->setNumber(1);
    }
    NwWorker* granted() const {
        const ServiceRequestList* request = lathe->importers()->processingImporter()->request();
        if (!request || request->mediatedExporters().empty())
            return nullptr;
        return static_cast<NwWorker*>(&request->mediatedExporters().front()->exporter().owner());
    }
};

class TurnerOutCaseTest : public TurnerOutTest,
                          public testing::WithParamInterface<TurnerOutCase> {};

TEST_P(TurnerOutCaseTest, TheOtherTurnerTakesTheJobAtOnce) {
    const TurnerOutCase& c = GetParam();
    lathe->importers()->processingImporter()->setReleaseAll(c.releaseAll, true);
    run(c.at);
    ASSERT_EQ(pool->assignedWorkers().size(), 2u);
    NwWorker* out = granted();
    ASSERT_NE(out, nullptr);
    NwWorker* other = pool->assignedWorkers().at(out == pool->assignedWorkers().at(0) ? 1 : 0);
    if (c.how == Out::failure)
        out->exporter().failures().beginFailedState(controller, nullptr);
    else
        ASSERT_EQ(Request("Pause").boolean(true).assign(*out).getErrorNumber(), 0u);
    EXPECT_EQ(granted(), other);
    runOn(c.at + 1);
    if (c.how == Out::failure) {
        EXPECT_EQ(out->location(), footpath) << "a failed turner stays on the footpath";
        EXPECT_NE(workplace->presentWorker(), out);
    } else {
        EXPECT_TRUE(out->exporter().walk().goingHome()) << "a paused turner walks home";
    }
    runOn(c.drained + 1);
    EXPECT_EQ(drained(), (std::vector<double>{c.drained}));
    if (c.how == Out::failure)
        out->exporter().failures().endFailedState(controller, nullptr, false);
    runOn(100);
    EXPECT_TRUE(out->exporter().walk().isAtHome());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TurnerOutCaseTest,
    testing::Values(TurnerOutCase{"FailedOnTheWay", Out::failure, 2.5, true, 17.5},
                    TurnerOutCase{"FailedOnTheWayKeepingTheRest", Out::failure, 2.5, false, 17.5},
                    TurnerOutCase{"FailedAtWork", Out::failure, 10, true, 20},
                    TurnerOutCase{"FailedAtWorkKeepingTheRest", Out::failure, 10, false, 20},
                    TurnerOutCase{"PausedOnTheWay", Out::pause, 2.5, true, 17.5},
                    TurnerOutCase{"PausedOnTheWayKeepingTheRest", Out::pause, 2.5, false, 17.5},
                    TurnerOutCase{"PausedAtWork", Out::pause, 10, true, 20},
                    TurnerOutCase{"PausedAtWorkKeepingTheRest", Out::pause, 10, false, 20}),
    ParamName<&TurnerOutCase::name>());

// The turner working the part made at 0 s fails at 10 s and is sent out onto the footpath as the
// other turner takes its job; that one works the 5 s left from 15 s to 20 s and is home at 25 s.
// The failed turner waits at the workplace's end of the footpath: for ever, the model closing on
// it, or until its failure ends at 22 s, while the other still walks, when it walks the whole
// footpath home.
struct FailedOutCase {
    const char* name;
    double failureEnds;
};

class FailedOutTest : public TurnerOutTest, public testing::WithParamInterface<FailedOutCase> {};

TEST_P(FailedOutTest, TheFailedTurnerWaitsOnTheFootpathAndWalksHomeOnceRepaired) {
    const FailedOutCase& c = GetParam();
    run(10);
    NwWorker* out = granted();
    ASSERT_NE(out, nullptr);
    NwWorker* other = pool->assignedWorkers().at(out == pool->assignedWorkers().at(0) ? 1 : 0);
    out->exporter().failures().beginFailedState(controller, nullptr);
    runOn(16);
    EXPECT_EQ(out->location(), footpath);
    EXPECT_EQ(workplace->presentWorker(), other);
    EXPECT_EQ(workplace->assignedWorker(), other);
    if (!std::isfinite(c.failureEnds)) {
        runOn(100);
        EXPECT_EQ(drained(), (std::vector<double>{20}));
        EXPECT_EQ(out->location(), footpath) << "a failed turner stays";
        return;
    }
    runOn(c.failureEnds);
    // Once nothing is left to happen the clock stands: the failure must end while it runs.
    ASSERT_EQ(controller->absoluteTime(), c.failureEnds);
    EXPECT_EQ(out->location(), footpath);
    out->exporter().failures().endFailedState(controller, nullptr, false);
    double homeAt = -1;
    runOn(100, [&] {
        if (homeAt < 0 && out->exporter().walk().isAtHome())
            homeAt = controller->absoluteTime();
    });
    EXPECT_EQ(homeAt, c.failureEnds + footpath->length() / out->exporter().speed());
    EXPECT_EQ(out->location(), pool);
    EXPECT_EQ(drained(), (std::vector<double>{20}));
}

INSTANTIATE_TEST_SUITE_P(Cases, FailedOutTest,
                         testing::Values(FailedOutCase{"NeverRepaired",
                                                       std::numeric_limits<double>::infinity()},
                                         FailedOutCase{"RepairedLater", 22}),
                         ParamName<&FailedOutCase::name>());

// No part comes. Sent to the workplace by a method at 1 s, without reserving it, a turner stands
// there idle from 6 s; the other turner, sent there in the same way at 7 s, sends it home as it
// arrives at 12 s, and stays there alone.
TEST_F(TurnerOutTest, AnIdleTurnerStandingInTheWorkplaceMakesRoomForTheNextOne) {
    static_cast<NwSource*>(frame->findChild("S1"))->start().setConstant(200);
    run(1);
    NwWorker& first = *pool->assignedWorkers().at(0);
    NwWorker& next = *pool->assignedWorkers().at(1);
    ASSERT_NO_FATAL_FAILURE(sendTo(first, *workplace, false));
    runOn(7);
    ASSERT_EQ(workplace->presentWorker(), &first);
    ASSERT_NO_FATAL_FAILURE(sendTo(next, *workplace, false));
    runOn(12.5);
    EXPECT_EQ(workplace->presentWorker(), &next);
    EXPECT_EQ(first.location(), footpath);
    EXPECT_TRUE(first.exporter().walk().goingHome());
    runOn(100);
    EXPECT_TRUE(first.exporter().walk().isAtHome());
    EXPECT_EQ(workplace->presentWorker(), &next);
    EXPECT_EQ(next.location(), workplace);
}

// The one part, made at 0 s, keeps the granted turner busy in the workplace from 5 s to 15 s.
// The other turners are sent there by a method without reserving it, at 1 s and at 2 s: each
// waits at the workplace's end of the footpath from its arrival, and they enter one at a time,
// in the order they came, as the workplace becomes free: the first as the granted turner leaves
// at 15 s, the second right after it, sending home the first, which stands there idle.
class WaitingTurnersTest : public TurnerOutTest {
protected:
    void SetUp() override {
        TurnerOutTest::SetUp();
        WorkerCreationDataEntry turners = pool->creationTable().front();
        turners.amountOfWorkers = 3;
        pool->setCreationTable({turners});
    }
    // Up to 10 s, the other two waiting from 6 s and 7 s.
    void sendTheOthersThere() {
        run(1);
        busy = granted();
        ASSERT_NE(busy, nullptr);
        for (NwWorker* worker : pool->assignedWorkers())
            if (worker != busy)
                others.push_back(worker);
        ASSERT_EQ(others.size(), 2u);
        ASSERT_NO_FATAL_FAILURE(sendTo(*others[0], *workplace, false));
        runWatching(2);
        ASSERT_NO_FATAL_FAILURE(sendTo(*others[1], *workplace, false));
        runWatching(10);
    }
    void expectOneWorksAndTheOthersWait() const {
        EXPECT_EQ(workplace->presentWorker(), busy) << "one worker works in the workplace";
        EXPECT_EQ(workplace->assignedWorker(), busy);
        for (const NwWorker* waiting : others) {
            EXPECT_EQ(waiting->location(), footpath);
            EXPECT_TRUE(waits(*waiting));
        }
    }
    void expectTheyEnterInTurn() {
        const std::size_t before = comers.size();
        runWatching(16);
        EXPECT_EQ(workplace->presentWorker(), others[1]);
        EXPECT_EQ(workplace->assignedWorker(), others[1]);
        for (const NwWorker* waiting : others)
            EXPECT_FALSE(waits(*waiting));
        EXPECT_TRUE(others[0]->exporter().walk().goingHome())
            << "the first, idle, makes room for the second";
        EXPECT_EQ(others[0]->location(), footpath);
        runWatching(100);
        EXPECT_EQ(workplace->presentWorker(), others[1]);
        EXPECT_EQ(workplace->assignedWorker(), others[1]);
        EXPECT_TRUE(others[0]->exporter().walk().isAtHome());
        EXPECT_TRUE(busy->exporter().walk().isAtHome());
        EXPECT_EQ(entered[others[0]], 15);
        EXPECT_EQ(entered[others[1]], 15);
        EXPECT_EQ(comersSince(before), (std::vector<const NwWorker*>{others[0], others[1]}));
    }
    // Notes when each turner first stands in the workplace, and who steps in, in turn.
    void runWatching(double end) {
        runOn(end, [&] {
            const NwWorker* standing = workplace->presentWorker();
            if (standing && !entered.contains(standing))
                entered[standing] = controller->absoluteTime();
            if (standing && (comers.empty() || comers.back() != standing))
                comers.push_back(standing);
        });
    }
    std::vector<const NwWorker*> comersSince(std::size_t count) const {
        return {comers.begin() + static_cast<std::ptrdiff_t>(count), comers.end()};
    }
    static bool waits(const NwWorker& worker) { return worker.hasFlag(MatToken::waiting); }
    // The turner's place in its pool's list, which the model file keeps.
    std::size_t indexOf(const NwWorker* worker) const {
        const auto& workers = pool->assignedWorkers();
        return static_cast<std::size_t>(std::find(workers.begin(), workers.end(), worker) -
                                        workers.begin());
    }

    NwWorker* busy = nullptr;
    std::vector<NwWorker*> others;
    std::map<const NwWorker*, double> entered;
    std::vector<const NwWorker*> comers;
};

TEST_F(WaitingTurnersTest, TurnersArrivingAtABusyWorkplaceWaitAndEnterInTheirOrder) {
    ASSERT_NO_FATAL_FAILURE(sendTheOthersThere());
    expectOneWorksAndTheOthersWait();
    expectTheyEnterInTurn();
    EXPECT_EQ(entered[busy], 5);
    EXPECT_EQ(drained(), (std::vector<double>{15}));
}

TEST_F(WaitingTurnersTest, SavedWhileTurnersWaitTheyEnterInTheirOrderAfterReading) {
    ASSERT_NO_FATAL_FAILURE(sendTheOthersThere());
    const std::vector<std::size_t> places = {indexOf(busy), indexOf(others[0]), indexOf(others[1])};
    const std::string during = reloadModel();
    EXPECT_EQ(reloadModel(), during) << "read and written again";
    ASSERT_EQ(pool->assignedWorkers().size(), 3u);
    busy = pool->assignedWorkers().at(places[0]);
    others = {pool->assignedWorkers().at(places[1]), pool->assignedWorkers().at(places[2])};
    entered.clear();
    comers = {busy};
    expectOneWorksAndTheOthersWait();
    expectTheyEnterInTurn();
}

// Deleted at 10 s, the footpath the other two wait on would put them where they were going; the
// workplace, kept busy, has no room for them, and they are put into their pool.
TEST_F(WaitingTurnersTest, AFootpathDeletedUnderWaitingTurnersPutsThemIntoTheirPool) {
    ASSERT_NO_FATAL_FAILURE(sendTheOthersThere());
    footpath->deleteObject();
    footpath = nullptr;
    EXPECT_EQ(workplace->presentWorker(), busy);
    for (const NwWorker* waiting : others) {
        EXPECT_EQ(waiting->stationNode(), pool);
        EXPECT_TRUE(waiting->exporter().walk().isAtHome());
        EXPECT_FALSE(waits(*waiting));
    }
    runWatching(100);
    EXPECT_EQ(drained(), (std::vector<double>{15}));
    EXPECT_EQ(entered.size(), 1u) << "only the busy turner stood in the workplace";
}

// With the footpath deleted at 10 s, a turner sent to the busy workplace has no route and is
// beamed there; refused, it waits in its pool and is put in as the granted turner leaves at 15 s.
TEST_F(WaitingTurnersTest, ABeamedTurnerRefusedByTheBusyWorkplaceWaitsAndEntersWhenItIsFree) {
    ASSERT_NO_FATAL_FAILURE(sendTheOthersThere());
    footpath->deleteObject();
    footpath = nullptr;
    ASSERT_NO_FATAL_FAILURE(sendTo(*others[0], *workplace, false));
    EXPECT_EQ(others[0]->stationNode(), pool);
    EXPECT_TRUE(waits(*others[0]));
    runWatching(100);
    EXPECT_EQ(workplace->presentWorker(), others[0]);
    EXPECT_EQ(others[0]->location(), workplace);
    EXPECT_EQ(entered[others[0]], 15);
    EXPECT_FALSE(waits(*others[0]));
    EXPECT_FALSE(others[0]->exporter().walk().isWalking());
}

// Called in turn as the granted turner leaves at 15 s, the first waiting turner is sent home by
// a method before it steps in: the second one's turn comes at once.
TEST_F(WaitingTurnersTest, ACalledTurnerSentHomeLetsTheNextOneIn) {
    ASSERT_NO_FATAL_FAILURE(sendTheOthersThere());
    bool sent = false;
    runOn(100, [&] {
        const NwWorker* standing = workplace->presentWorker();
        if (standing && !entered.contains(standing))
            entered[standing] = controller->absoluteTime();
        if (!sent && !standing && controller->absoluteTime() >= 15) {
            sent = true;
            Request home("goToPool");
            EXPECT_TRUE(home.call(*others[0]).getBoolean());
        }
    });
    ASSERT_TRUE(sent);
    EXPECT_EQ(workplace->presentWorker(), others[1]);
    EXPECT_EQ(entered[others[1]], 15);
    EXPECT_FALSE(entered.contains(others[0]));
    EXPECT_TRUE(others[0]->exporter().walk().isAtHome());
    for (const NwWorker* waiting : others)
        EXPECT_FALSE(waits(*waiting));
}

// Failed from 10 s, the first waiting turner is called at 15 s but stands still; deleted at
// 17 s, it hands its turn to the second one.
TEST_F(WaitingTurnersTest, ACalledTurnerDeletedBeforeItStepsInLetsTheNextOneIn) {
    ASSERT_NO_FATAL_FAILURE(sendTheOthersThere());
    others[0]->exporter().failures().beginFailedState(controller, nullptr);
    runWatching(17);
    EXPECT_EQ(workplace->presentWorker(), nullptr) << "the failed turner stands still";
    others[0]->deleteObject();
    runWatching(100);
    EXPECT_EQ(workplace->presentWorker(), others[1]);
    EXPECT_EQ(entered[others[1]], 17);
    EXPECT_FALSE(waits(*others[1]));
}

// Failed from 10 s, the first waiting turner is called at 15 s but stands still, the second
// waiting behind it. The lathe's second part, made at 30 s, is granted to a turner that walks to
// the workplace bound to it: that one goes before the line, and works the part for 10 s from its
// arrival, while the failed turner still waits.
TEST_F(WaitingTurnersTest, TheTurnerTheWorkplaceIsBoundToGoesBeforeTheLine) {
    static_cast<NwSource*>(frame->findChild("S1"))->setNumber(2);
    ASSERT_NO_FATAL_FAILURE(sendTheOthersThere());
    others[0]->exporter().failures().beginFailedState(controller, nullptr);
    runWatching(30.5);
    NwWorker* next = granted();
    ASSERT_NE(next, nullptr);
    ASSERT_NE(next, others[0]);
    EXPECT_EQ(workplace->assignedWorker(), next);
    double arrivedAt = -1;
    runOn(100, [&] {
        if (arrivedAt < 0 && workplace->presentWorker() == next)
            arrivedAt = controller->absoluteTime();
    });
    ASSERT_GE(arrivedAt, 30);
    EXPECT_EQ(drained(), (std::vector<double>{15, arrivedAt + 10}));
    EXPECT_TRUE(waits(*others[0]));
    EXPECT_EQ(workplace->presentWorker(), nullptr);
}

// The last waiting turner, in the workplace from 15 s without a job, is sent on by a method at
// 16 s to a second workplace beyond, 10 m further, and the first, sent home from the workplace
// at 15 s, is sent back to it: the one sent on walks there, no longer keeping the first
// workplace, which the one sent back enters as it arrives at 17 s.
TEST_F(WaitingTurnersTest, ATurnerSentOnFromTheWorkplaceItEnteredUnreservedReachesTheNext) {
    auto* next = add<NwWorkplace>("WP2");
    auto* beyond = add<NwFootPath>("Path2");
    ASSERT_EQ(beyond->setFootpathLength(10, true), 0u);
    ASSERT_NE(connect(workplace, beyond), nullptr);
    ASSERT_NE(connect(beyond, next), nullptr);
    ASSERT_NO_FATAL_FAILURE(sendTheOthersThere());
    runWatching(16);
    ASSERT_EQ(workplace->presentWorker(), others[1]);
    ASSERT_NO_FATAL_FAILURE(sendTo(*others[1], *next, false));
    ASSERT_NO_FATAL_FAILURE(sendTo(*others[0], *workplace, false));
    double backAt = -1;
    runOn(100, [&] {
        if (backAt < 0 && workplace->presentWorker() == others[0])
            backAt = controller->absoluteTime();
    });
    EXPECT_EQ(next->presentWorker(), others[1]);
    EXPECT_EQ(others[1]->exporter().workplace(), next);
    EXPECT_EQ(workplace->presentWorker(), others[0]);
    EXPECT_EQ(workplace->assignedWorker(), others[0]);
    EXPECT_EQ(backAt, 17);
}

// Failed from 10 s, the first waiting turner is called at 15 s but stands still. The granted
// turner, walking home from 15 s, is sent back by a method at 15.5 s without reserving the
// workplace: at 16 s it finds the workplace empty but the other two waiting before it, and waits
// behind them. Deleted then, the failed turner hands its turn to the second, who steps in and,
// idle, makes room for the one behind it at once.
TEST_F(WaitingTurnersTest, ATurnerArrivingBehindTheLineWaitsForItsTurn) {
    ASSERT_NO_FATAL_FAILURE(sendTheOthersThere());
    others[0]->exporter().failures().beginFailedState(controller, nullptr);
    runWatching(15.5);
    ASSERT_EQ(workplace->presentWorker(), nullptr);
    ASSERT_TRUE(busy->exporter().walk().goingHome());
    ASSERT_NO_FATAL_FAILURE(sendTo(*busy, *workplace, false));
    runWatching(16.5);
    EXPECT_EQ(workplace->presentWorker(), nullptr) << "it does not jump the line";
    EXPECT_EQ(busy->location(), footpath);
    EXPECT_TRUE(waits(*busy));
    // The run rests from 16 s, and so does the clock.
    const double deletedAt = controller->absoluteTime();
    others[0]->deleteObject();
    const std::size_t before = comers.size();
    runWatching(100);
    EXPECT_EQ(comersSince(before), (std::vector<const NwWorker*>{others[1], busy}));
    EXPECT_EQ(entered[others[1]], deletedAt);
    EXPECT_EQ(workplace->presentWorker(), busy);
    EXPECT_FALSE(waits(*busy));
    EXPECT_TRUE(others[1]->exporter().walk().isAtHome());
}

// Sent to the workplace by a method at 1 s without reserving it, the only turner stands there,
// bound to it, from 6 s. Its pool lets it take jobs anywhere but work only at a workplace: the
// part made at 20 s is worked there from 20 s to 30 s, the turner home at 35 s.
TEST_F(OneLatheOneFootpathTest, ATurnerEnteringAWorkplaceUnreservedIsBoundToItAndWorksThere) {
    joinByFootpath();
    pool->setWorkersCanWorkRemotely(false);
    pool->setGetJobOrdersInPoolOnly(false);
    auto* source = static_cast<NwSource*>(frame->findChild("S1"));
    source->start().setConstant(20);
    source->setNumber(1);
    run(1);
    ASSERT_NO_FATAL_FAILURE(sendTo(turner(), *workplace, false));
    EXPECT_EQ(workplace->assignedWorker(), nullptr) << "not reserved on the way";
    runOn(10);
    EXPECT_EQ(workplace->presentWorker(), &turner());
    EXPECT_EQ(workplace->assignedWorker(), &turner());
    EXPECT_EQ(turner().exporter().workplace(), workplace);
    runOn(100);
    EXPECT_EQ(drained(), (std::vector<double>{30}));
    EXPECT_TRUE(turner().exporter().walk().isAtHome());
}

// As there, the turner sent at 1 s stands idle in the workplace from 6 s; sent on at 10 s to a
// second workplace 10 m beyond, it walks there, still without a job, until 15 s. Granted the
// part made at 20 s, it walks back to the lathe's workplace for the job until 25 s, works on
// the part until 35 s and walks home until 40 s. Counted from 1 s: three walks without a job,
// 15 s; one to the job, 5 s; waiting for an importer 1 s to 20 s and 35 s to 40 s; working
// 10 s; of 39 s in all.
TEST_F(OneLatheOneFootpathTest, AnIdleTurnerSentOnToAnotherWorkplaceWalksThereWithoutAJob) {
    joinByFootpath();
    auto* next = add<NwWorkplace>("WP2");
    auto* beyond = add<NwFootPath>("Path2");
    ASSERT_EQ(beyond->setFootpathLength(10, true), 0u);
    ASSERT_NE(connect(workplace, beyond), nullptr);
    ASSERT_NE(connect(beyond, next), nullptr);
    pool->setWorkersCanWorkRemotely(false);
    pool->setGetJobOrdersInPoolOnly(false);
    auto* source = static_cast<NwSource*>(frame->findChild("S1"));
    source->start().setConstant(20);
    source->setNumber(1);
    run(1);
    ASSERT_EQ(Request("ExpStatOn").boolean(true).assign(turner()).getErrorNumber(), 0u);
    ASSERT_NO_FATAL_FAILURE(sendTo(turner(), *workplace, false));
    runOn(10);
    ASSERT_EQ(workplace->presentWorker(), &turner());
    ASSERT_NO_FATAL_FAILURE(sendTo(turner(), *next, false));
    runOn(100);
    ASSERT_EQ(drained(), (std::vector<double>{35}));
    ASSERT_TRUE(turner().exporter().walk().isAtHome());
    EXPECT_EQ(controller->absoluteTime(), 40);
    const auto value = [&](const char* name) {
        return Request(name).call(turner()).numericValue();
    };
    EXPECT_DOUBLE_EQ(value("StatServicesEnRouteIdleTime"), 15);
    EXPECT_EQ(value("StatServicesEnRouteIdleCount"), 3);
    EXPECT_DOUBLE_EQ(value("StatServicesEnRouteToJobTime"), 5);
    EXPECT_EQ(value("StatServicesEnRouteToJobCount"), 1);
    EXPECT_DOUBLE_EQ(value("StatServicesEnRouteToJobPortion"), 5.0 / 39);
    EXPECT_DOUBLE_EQ(value("StatServicesWaitingImpTime"), 24);
    EXPECT_DOUBLE_EQ(value("StatServicesWaitingMUTime"), 0);
    EXPECT_DOUBLE_EQ(value("StatServicesWorkingTime"), 10);
    EXPECT_DOUBLE_EQ(value("StatServicesWorkingPortion"), 10.0 / 39);
    EXPECT_DOUBLE_EQ(Request("StatAverageTraveledDistance").call(*pool).numericValue(), 40);
}

// The one turner walks to the lathe from 0 s to 5 s and home from 15 s to 20 s. Failed half-way,
// it stands on the footpath for the failure and walks the rest of the way after it: it arrives
// as late as the failure lasted. Free for jobs wherever it stands, the turner failed on its way
// to work is granted the job the failure took back again once it is repaired.
struct FailedWalkCase {
    const char* name;
    double fails;
    double lasts;
    double walkStarts;
    bool home;
    double drained;
};

class FailedWalkTest : public OneLatheOneFootpathTest,
                       public testing::WithParamInterface<FailedWalkCase> {};

TEST_P(FailedWalkTest, TheWalkEndsAsLateAsTheFailureLasted) {
    const FailedWalkCase& c = GetParam();
    joinByFootpath();
    pool->setGetJobOrdersInPoolOnly(false);
    run(c.fails);
    ASSERT_EQ(turner().location(), footpath);
    turner().exporter().failures().beginFailedState(controller, nullptr);
    runOn(c.fails + c.lasts);
    // Once nothing is left to happen the clock stands: the failure must end while it runs.
    ASSERT_EQ(controller->absoluteTime(), c.fails + c.lasts);
    EXPECT_EQ(turner().location(), footpath) << "a failed turner stands";
    turner().exporter().failures().endFailedState(controller, nullptr, false);
    double arrived = -1;
    // Until just before the next part comes at 30 s.
    runOn(29, [&] {
        const bool there = c.home ? turner().exporter().walk().isAtHome()
                                  : workplace->presentWorker() == &turner();
        if (arrived < 0 && there)
            arrived = controller->absoluteTime();
    });
    EXPECT_EQ(arrived, c.walkStarts + footpath->length() / turner().exporter().speed() + c.lasts);
    EXPECT_EQ(drained(), (std::vector<double>{c.drained}));
}

INSTANTIATE_TEST_SUITE_P(Cases, FailedWalkTest,
                         testing::Values(FailedWalkCase{"ToWork", 2.5, 4, 0, false, 19},
                                         FailedWalkCase{"Home", 17.5, 4, 15, true, 15}),
                         ParamName<&FailedWalkCase::name>());

// Taking jobs only at home, the one turner loses its job to a failure: failed on its way to work
// it turns round and, once repaired, walks home the distance it had walked; failed at work it
// walks the whole footpath home once repaired. Home again it takes the job, works what is left
// of the part, and the parts made at 30 s and 60 s in their turn.
struct JoblessFailureCase {
    const char* name;
    double fails;
    double lasts;
    double homeAt;
    std::vector<double> drained;
};

class JoblessFailureTest : public OneLatheOneFootpathTest,
                           public testing::WithParamInterface<JoblessFailureCase> {};

TEST_P(JoblessFailureTest, TheTurnerGoesHomeForItsNextJob) {
    const JoblessFailureCase& c = GetParam();
    joinByFootpath();
    ASSERT_TRUE(pool->getJobOrdersInPoolOnly());
    run(c.fails);
    turner().exporter().failures().beginFailedState(controller, nullptr);
    runOn(c.fails + c.lasts);
    ASSERT_EQ(controller->absoluteTime(), c.fails + c.lasts);
    turner().exporter().failures().endFailedState(controller, nullptr, false);
    double homeAt = -1;
    runOn(100, [&] {
        if (homeAt < 0 && turner().exporter().walk().isAtHome())
            homeAt = controller->absoluteTime();
    });
    EXPECT_EQ(homeAt, c.homeAt);
    EXPECT_EQ(drained(), c.drained);
}

// Failed at work at 10 s, the turner has 5 s of the part left, which it works from 22 s; the
// part made at 30 s waits for it to walk home and back, from 32 s to 37 s.
INSTANTIATE_TEST_SUITE_P(
    Cases, JoblessFailureTest,
    testing::Values(JoblessFailureCase{"OnItsWayToWork", 2.5, 4, 9, {24, 45, 75}},
                    JoblessFailureCase{"EarlyOnItsWay", 1, 2, 4, {19, 45, 75}},
                    JoblessFailureCase{"AtWork", 10, 2, 17, {27, 47, 75}}),
    ParamName<&JoblessFailureCase::name>());

// The lathe asks its own broker, or the broker "Front" that leads to the pool's: failed on its
// way to work from 2.5 s to 6.5 s, the turner gives the job back to the broker the lathe asked,
// which grants it again once the turner is repaired; it works the part from 9 s to 19 s. The
// lathe's request gives up all it holds and asks anew, or keeps the rest and waits again.
struct ReturnedJobCase {
    const char* name;
    const char* askedBroker;
    bool releaseAll;
};

class ReturnedJobTest : public OneLatheOneFootpathTest,
                        public testing::WithParamInterface<ReturnedJobCase> {};

TEST_P(ReturnedJobTest, TheBrokerTheLatheAskedGrantsTheJobAgain) {
    const ReturnedJobCase& c = GetParam();
    joinByFootpath();
    pool->setGetJobOrdersInPoolOnly(false);
    ASSERT_NE(connect(add<NwBroker>("Front"), frame->findChild("Broker")), nullptr);
    ImpPlace& importer = *lathe->importers()->processingImporter();
    importer.setBrokerPath(c.askedBroker, true);
    importer.setReleaseAll(c.releaseAll, true);
    run(2.5);
    ASSERT_EQ(turner().location(), footpath);
    turner().exporter().failures().beginFailedState(controller, nullptr);
    runOn(6.5);
    turner().exporter().failures().endFailedState(controller, nullptr, false);
    runOn(100);
    EXPECT_EQ(drained(), (std::vector<double>{19, 45, 75}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReturnedJobTest,
    testing::Values(ReturnedJobCase{"OwnBroker", "Broker", true},
                    ReturnedJobCase{"OwnBrokerKeepingTheRest", "Broker", false},
                    ReturnedJobCase{"ConnectedBroker", "Front", true},
                    ReturnedJobCase{"ConnectedBrokerKeepingTheRest", "Front", false}),
    ParamName<&ReturnedJobCase::name>());

// Granted the part made at 1 s, the turner is deleted by its observer: the lathe's request, which
// keeps the services it still holds, is matched again once that grant is done, and the other
// turner works the part from 6 s to 16 s.
TEST_F(TurnerOutTest, ATurnerDeletedAsItIsGrantedLeavesItsJobToTheOtherTurner) {
    lathe->importers()->processingImporter()->setReleaseAll(false, true);
    static_cast<NwSource*>(frame->findChild("S1"))->start().setConstant(1);
    run(0.5);
    ASSERT_EQ(pool->assignedWorkers().size(), 2u);
    NwWorker& first = *pool->assignedWorkers().at(0);
    NwWorker& second = *pool->assignedWorkers().at(1);
    std::unique_ptr<DeletingObserver> deleters[2];
    deleters[0] = std::make_unique<DeletingObserver>(
        controller, first, [&] { return granted() && !deleters[1]->deletedAt; }, "delete");
    deleters[1] = std::make_unique<DeletingObserver>(
        controller, second, [&] { return granted() && !deleters[0]->deletedAt; }, "delete");
    ASSERT_TRUE(deleters[0]->watch(first));
    ASSERT_TRUE(deleters[1]->watch(second));
    runOn(100);
    ASSERT_EQ(pool->assignedWorkers().size(), 1u);
    EXPECT_EQ(drained(), (std::vector<double>{16}));
    EXPECT_EQ(BrokerMatching::context().deferredRematchCount(), 0u);
}

} // namespace walking_test
