// A station that needs resources for its processing, in a running model: a source makes a part
// every minute, a place works on each for 50 s and hands it to a drain. The place's processing
// importer asks a broker for a worker; no exporter offers one, so a part that asks waits until
// its resources are given to it.
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/broker/ImpPlace.h"
#include "KorvantCore/broker/ImporterCollection.h"
#include "KorvantCore/broker/ServiceRequestList.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/displays/IconTable.h"
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/util/Console.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/broker/BrokerTestNode.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"
#include "tests/support/KeywordTextFile.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace resource_flow_test {

// The tests share one plant, a working line from Source over Place to Drain and a separate line
// from Clock to Sink. Each sets up the importer first, then runs the model, then reads the outcome
// from the station's members, the broker's open requests and the recorded console lines.
class ResourceFlowTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        // This setting and the console filter below are not members of the fixture, so they
        // outlast it. TearDown has to put them back for the tests that follow.
        CommandLineOptions::setNoMessageBox(true);
        auto* source = add<NwSource>("Source");
        station = add<Place>("Place");
        auto* drain = add<Drain>("Drain");
        // The node is made here rather than with add, and is placed under the same name that
        // setBrokerPath is given in the tests.
        brokerNode = new BrokerTestNode("Broker");
        place(brokerNode, "Broker");
        connect(source, station);
        connect(station, drain);
        source->path().assignObject(part);
        source->setNumber(-1);
        // With 50 s of work and a part every 60 s, the place stands empty for 10 s between parts:
        // one is in from 0 to 50, the next from 60 to 110. The times expected in the tests rest on
        // this gap.
        carrier().procTime().setConstant(50);
        // A second source feeding a drain directly keeps events coming every minute, so that a
        // run reaches its end while the place stands still.
        auto* clock = add<NwSource>("Clock");
        auto* sink = add<Drain>("Sink");
        connect(clock, sink);
        clock->path().assignObject(part);
        clock->setNumber(-1);
        setConsoleFilter(consoleMessage); // the reports' lines alone, not the print and info lines
    }
    void TearDown() override {
        CommandLineOptions::setNoMessageBox(false);
        setConsoleFilter(consolePrint | consoleInfo | consoleMessage);
        ModelTest::TearDown();
    }

    // The cast is unchecked and holds because the station is a Place with a single carrier. Both
    // helpers start from the station pointer at each call, so they follow it when a test points it
    // at a reloaded place.
    SingleCarrier& carrier() { return static_cast<SingleCarrier&>(*station->getCarrier()); }
    ImpPlace& importer() { return *station->importers()->processingImporter(); }
    // The place's processing importer is switched on and asks for one worker, at the broker
    // when given.
    void needWorker(bool withBroker) {
        // The switch is toggled, not set, so this counts on an importer that is still off; a test
        // calls it once at most.
        station->toggleImporterSwitch(Node::importerActive);
        ServiceAlternative worker;
        worker.addService("Worker", 1);
        // The importer gets a single alternative with a single service, which the model file test
        // finds again as "alternat 1" and "amount 1".
        importer().setServiceSets({worker}, true);
        if (withBroker)
            importer().setBrokerPath("Broker", true);
    }
    // The statistics are read by member name through a request to the station, with times in
    // seconds.
    double number(const char* member) { return Request(member).call(*station).getNumber(); }
    std::int32_t exits() { return Request("StatNumOut").call(*station).getInteger(); }
    MatToken* unitInPlace() {
        ProdElement* element = carrier().getElement();
        // An empty place gives null, as between 50 and 60 s, when one part has left and the next
        // has not come.
        return element->unitCount() > 0 ? element->unitAt(0) : nullptr;
    }

    // Both pointers refer to nodes in the model, and the fixture does not delete them. After a
    // reload they no longer stand for the model's nodes, so a test must look the station up again
    // before it uses the helpers.
    Place* station = nullptr;
    BrokerTestNode* brokerNode = nullptr;
    ConsoleRecorder console;
};

TEST_F(ResourceFlowTest, APartWaitsForTheResourcesItsStationAsksTheBrokerFor) {
    needWorker(true);
    run(180);
    // The part that came at 0 still fills the place, so those made at 60 and 120 cannot enter and
    // ask. An assertion that stops the test is needed here, because the next line takes the first
    // request.
    ASSERT_EQ(brokerNode->broker.openRequests().size(), 1u);
    const ServiceRequestList& request = *brokerNode->broker.openRequests()[0];
    EXPECT_EQ(&request.importer(), &importer());
    MatToken* waiting = unitInPlace();
    ASSERT_NE(waiting, nullptr);
    EXPECT_EQ(request.unit(), waiting);
    EXPECT_TRUE(waiting->hasFlag(MatToken::waiting));
    EXPECT_EQ(waiting->pendingEvent(), nullptr) << "it does not move without its resources";
    EXPECT_EQ(exits(), 0);
    EXPECT_TRUE(carrier().mustWaitForResources());
    // The wait is counted from the entry at 0 up to the end of the run, though it is still going
    // on.
    EXPECT_DOUBLE_EQ(number("StatWaitingResTime"), 180);
    EXPECT_DOUBLE_EQ(number("StatWorkingTime"), 0);
}

TEST_F(ResourceFlowTest, WithoutABrokerTheStationSaysSoAndWorksAsWithoutResources) {
    needWorker(false);
    run(200);
    EXPECT_EQ(exits(), 3) << "at 50, 110 and 170, as a station without";
    // Three parts worked on in full give 150 s, and the fourth, in since 180, adds 20 s by the end
    // at 200.
    EXPECT_DOUBLE_EQ(number("StatWorkingTime"), 170);
    EXPECT_EQ(importer().request(), nullptr);
    std::size_t reports = 0;
    for (const std::string& line : console.lines())
        if (line.find(".Place: Invalid broker in the Importer.") != std::string::npos)
            ++reports;
    // Parts enter and ask at 0, 60, 120 and 180; the last has not left by 200, so there is one
    // report more than there are exits.
    EXPECT_EQ(reports, 4u) << "one for each part that asked";
}

TEST_F(ResourceFlowTest, AStationWhoseImporterAsksForNothingNeverWaits) {
    station->toggleImporterSwitch(Node::importerActive);
    // The importer is on and knows its broker but has no service sets. That alone must lead
    // neither to a request nor to a report on the console.
    importer().setBrokerPath("Broker", true);
    run(200);
    EXPECT_EQ(exits(), 3);
    EXPECT_DOUBLE_EQ(number("StatWorkingTime"), 170);
    EXPECT_TRUE(brokerNode->broker.openRequests().empty());
    EXPECT_TRUE(console.lines().empty());
}

TEST_F(ResourceFlowTest, GivenItsResourcesThePartIsProcessedAndItsExitEndsItsRequest) {
    needWorker(true);
    run(10);
    MatToken* first = unitInPlace();
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(carrier().importersReady() && !first->hasFlag(MatToken::waiting));
    // No exporter can answer the request, so the test itself calls the carrier's entry again for
    // the waiting part. Its 50 s of work then start at 10, which gives the exit at 60.
    carrier().unitEntered(controller, first, false);
    EXPECT_FALSE(first->hasFlag(MatToken::waiting));
    // The run goes on to the time 130, not for another 130 s.
    runOn(130);
    EXPECT_EQ(exits(), 1) << "at 60";
    // The second part came at 60 and asks in its turn.
    ASSERT_EQ(brokerNode->broker.openRequests().size(), 1u);
    EXPECT_EQ(brokerNode->broker.openRequests()[0]->unit(), unitInPlace());
    // Without this check the comparison above would also hold if the request had no unit and the
    // place were empty.
    EXPECT_NE(unitInPlace(), nullptr);
    // The first part waited from 0 to 10, the second from 60 to the end at 130.
    EXPECT_DOUBLE_EQ(number("StatWaitingResTime"), 10 + 70);
    EXPECT_DOUBLE_EQ(number("StatWorkingTime"), 50);
}

TEST_F(ResourceFlowTest, AResetWithdrawsEveryRequest) {
    needWorker(true);
    run(100);
    ASSERT_EQ(brokerNode->broker.openRequests().size(), 1u);
    reset();
    EXPECT_TRUE(brokerNode->broker.openRequests().empty());
    EXPECT_EQ(importer().request(), nullptr);
    // The reset drops the request but not the link to the broker, so the importer can ask again in
    // the next run.
    EXPECT_EQ(importer().broker(), &brokerNode->broker) << "the broker is found anew";
}

// The picture a station shows for its state, when its icon has one of that name.
struct StateIconCase {
    const char* name;
    bool needsWorker;
    // The station gets just these pictures. When the one for its state is not among them,
    // "operational" is expected instead.
    std::vector<const char*> pictures;
    // The run ends at this time in seconds, and the picture is read there.
    double at;
    const char* shown;
};

class StateIconTest : public ResourceFlowTest, public testing::WithParamInterface<StateIconCase> {};

TEST_P(StateIconTest, TheStationShowsThePictureOfItsState) {
    const StateIconCase& c = GetParam();
    ASSERT_TRUE(station->setStatusWithIcons(true, true));
    for (const char* picture : c.pictures) {
        IconTable::Icon icon;
        icon.name.assign(picture);
        station->addIcon(icon);
    }
    // The need is set before the run, so that the part entering at 0 already has to wait.
    if (c.needsWorker)
        needWorker(true);
    run(c.at);
    EXPECT_STREQ(station->icons().currentIcon().name.getText(), c.shown);
}

// This has a picture for each state the cases reach, and also "failed", which none of them may
// show.
const std::vector<const char*> allPictures = {"operational", "working", "res_not_avail", "failed"};

INSTANTIATE_TEST_SUITE_P(
    Cases, StateIconTest,
    testing::Values(
        StateIconCase{"working", false, allPictures, 10, "working"},
        // The part left at 50; the next comes at 60.
        StateIconCase{"empty", false, allPictures, 55, "operational"},
        StateIconCase{"waitingForResources", true, allPictures, 10, "res_not_avail"},
        StateIconCase{
            "waitingWithoutItsPicture", true, {"operational", "working"}, 10, "operational"}),
    ParamName<&StateIconCase::name>());

TEST_F(ResourceFlowTest, AStationKeepsItsImportersInTheModelFile) {
    needWorker(true);
    importer().setPriority(3, true);
    const std::string text = reload();
    for (const char* kept : {"impcoll {", "apos 2", "imp_place {", "alternat 1", "res_alt {",
                             "imp_serv {", "priority 3", "brokPath", "resImp_active True"})
        EXPECT_NE(text.find(kept), std::string::npos) << kept << " in\n" << text;
    // The second pass writes the model that was just read, so anything lost or changed in reading
    // shows up as a different text.
    EXPECT_EQ(reload(), text) << "read and written again";

    station = dynamic_cast<Place*>(frame->findChild("Place"));
    ASSERT_NE(station, nullptr);
    ImporterCollection& importers = *station->importers();
    // One importer serves both processing and set-up, and after loading it must still be one
    // object, not two equal ones.
    EXPECT_EQ(importers.setUpImporter(), importers.processingImporter());
    EXPECT_NE(importers.failureImporter(), nullptr);
    EXPECT_TRUE(importer().hasCommonResources());
    EXPECT_EQ(importer().priority(), 3);
    ServiceAlternative worker;
    worker.addService("Worker", 1);
    EXPECT_TRUE(ServiceAlternative::sameSets(importer().alternatives(), {worker}));
    EXPECT_NE(station->importerSwitches() & Node::importerActive, 0);

    // The broker node is read back as a plain node, so the station asks in vain.
    run(10);
    // Only the part that enters at 0 asks within these 10 s, hence a single report.
    std::size_t reports = 0;
    for (const std::string& line : console.lines())
        if (line.find("Invalid broker in the Importer.") != std::string::npos)
            ++reports;
    EXPECT_EQ(reports, 1u);
}

TEST_F(ResourceFlowTest, AServiceAmountBelowZeroInTheModelFileIsRefusedAsDamaged) {
    // Zero is the lowest amount accepted, -1 the first one refused, and the last case is the
    // smallest 32-bit integer.
    const struct {
        const char* amount;
        ObjFileReader::FormatError error;
    } cases[] = {
        {"amount 0", ObjFileReader::FormatError::none},
        {"amount -1", ObjFileReader::FormatError::numberOutOfRange},
        {"amount -2147483648", ObjFileReader::FormatError::numberOutOfRange},
    };
    needWorker(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        KeywordTextFile file;
        // The model is written afresh for each case, so the damage done to one text does not reach
        // the next.
        file.write([&](ObjFileWriter& writer) { EXPECT_TRUE(root->writeTo(writer)); });
        std::string text = file.text();
        // The search starts at the service's block, so an amount elsewhere before it is not hit.
        // If the block is missing, the inner search gives npos, the outer one does too, and the
        // assertion below stops the test.
        const std::size_t at = text.find("amount 1", text.find("imp_serv {"));
        ASSERT_NE(at, std::string::npos) << text;
        text.replace(at, 8, c.amount);
        file.writeText(text);
        NwObj* read = file.readObjectGroup();
        EXPECT_EQ(file.reader().formatError(), c.error);
        // Reading may give no object. One that is returned does not belong to the model under
        // test, so it is destroyed here.
        if (read)
            read->destroyNow();
    }
}

TEST_F(ResourceFlowTest, AStationDerivedFromAClassReadsItsImportersFromTheClass) {
    auto* placeClass = new Place(nullptr, NwObj::modeDerive);
    placeClass->setName("Cell", 4);
    // The class hangs under the root and its instance stands in the frame, which is why they are
    // looked up in different places after loading.
    ASSERT_TRUE(root->adopt(placeClass, false));
    ImpPlace& classImporter = *placeClass->importers()->processingImporter();
    ServiceAlternative fitter;
    fitter.addService("Fitter", 2);
    classImporter.setServiceSets({fitter}, true);
    classImporter.setPriority(4, true);
    place(placeClass->cloneObject(NwObj::modeDerive), "Instance");
    const std::string text = reload();
    EXPECT_EQ(reload(), text) << "read and written again";

    auto* readClass = dynamic_cast<Place*>(root->findChild("Cell"));
    auto* instance = dynamic_cast<Place*>(frame->findChild("Instance"));
    ASSERT_NE(readClass, nullptr);
    ASSERT_NE(instance, nullptr);
    const ImpPlace& inherited = *instance->importers()->processingImporter();
    const ImpPlace& fromClass = *readClass->importers()->processingImporter();
    EXPECT_EQ(inherited.flags() & ResImporter::allOwnBits, 0u) << "nothing of its own was saved";
    // The addresses are compared, so a copy with equal contents would fail: the instance must use
    // the sets of the class itself.
    EXPECT_EQ(&inherited.alternatives(), &fromClass.alternatives()) << "shared with the class";
    EXPECT_TRUE(ServiceAlternative::sameSets(inherited.alternatives(), {fitter}));
    EXPECT_EQ(inherited.priority(), 4);
    EXPECT_TRUE(inherited.hasCommonResources());
}

TEST_F(ResourceFlowTest, TheOlderSwitchMembersTurnAStationsImportersOnAndOff) {
    Request("ImporterActive").boolean(true).assign(*station);
    EXPECT_EQ(station->importerSwitches(), Node::importerActive | Node::setupImporterActive)
        << "the processing importer serves the set-up too";
    EXPECT_EQ(station->ownSwitchFlags() & Node::importerActive, Node::importerActive);
    EXPECT_TRUE(Request("ImporterActive").call(*station).getBoolean());
    Request("FailImporterActive").boolean(true).assign(*station);
    EXPECT_NE(station->importerSwitches() & Node::failureImporterActive, 0);
    Request("ImporterActive").boolean(false).assign(*station);
    // Switching off clears the processing and the set-up bit together and leaves the failure
    // importer's bit alone.
    EXPECT_EQ(station->importerSwitches(), Node::failureImporterActive);

    // Switched on by the member, the importer makes the part wait for its worker.
    Request("ImporterActive").boolean(true).assign(*station);
    // The need is spelled out because needWorker would toggle the switch and turn the importer off
    // again.
    ServiceAlternative worker;
    worker.addService("Worker", 1);
    importer().setServiceSets({worker}, true);
    importer().setBrokerPath("Broker", true);
    run(60);
    EXPECT_EQ(brokerNode->broker.openRequests().size(), 1u);
}

} // namespace resource_flow_test
