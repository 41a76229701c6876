// A station's importers as they are made and inherited, the sets of services they ask for, and
// the order in which a broker keeps their requests.
#include "KorvantCore/broker/ImpDisrupt.h"
#include "KorvantCore/broker/ImpPlace.h"
#include "KorvantCore/broker/ImpSetup.h"
#include "KorvantCore/broker/ImpTransport.h"
#include "KorvantCore/broker/ImporterCollection.h"
#include "KorvantCore/broker/ResBroker.h"
#include "KorvantCore/broker/ServiceRequestList.h"
#include "KorvantCore/objects/IntActList.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/PathVar.h"
#include "tests/KorvantCore/broker/BrokerTestNode.h"
#include "tests/KorvantCore/carriers/CarrierTestSupport.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"
#include "tests/KorvantCore/util/ErrorBoxesApart.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace importer_test {

// Builds sets without names from nested lists: the outer list holds the sets, the next one the
// services of a set, the innermost braces a name and an amount. An empty inner list gives a set
// without services. As the services go through addService(), amounts under one name add up here
// too.
ResImporter::Alternatives sets(std::vector<std::vector<ImporterService>> services) {
    ResImporter::Alternatives result;
    for (const std::vector<ImporterService>& set : services) {
        // The reference stays valid while the set is filled, because the result grows again only
        // with the next set.
        ServiceAlternative& alternative = result.emplace_back();
        for (const ImporterService& service : set)
            alternative.addService(service.name, service.amount);
    }
    return result;
}

// Shortens the way from a station to its importers. Both helpers dereference without a check, so
// they are for stations that have an importer collection and a processing importer.
class ImporterTest : public CarrierTest {
protected:
    static ImporterCollection& importersOf(TestNode* node) { return *node->importers(); }
    static ImpPlace& processingOf(TestNode* node) {
        return *node->importers()->processingImporter();
    }
};

TEST_F(ImporterTest, ANewStationHasRepairProcessingAndSetUpImportersWithCommonResources) {
    TestNode* machine = station("Machine");
    ImporterCollection& importers = importersOf(machine);
    ASSERT_NE(importers.failureImporter(), nullptr);
    ASSERT_NE(importers.processingImporter(), nullptr);
    EXPECT_EQ(importers.at(ResImporter::failureKind)->kind(), ResImporter::failureKind);
    EXPECT_EQ(importers.processingImporter()->kind(), ResImporter::processingKind);
    EXPECT_EQ(importers.setUpImporter(), importers.processingImporter())
        << "with common resources the processing importer serves the set-up";
    EXPECT_EQ(importers.transportImporter(), nullptr);
    const ImpPlace& processing = processingOf(machine);
    EXPECT_TRUE(processing.hasCommonResources());
    EXPECT_TRUE(processing.hasFlag(ResImporter::ownCommonResources));
    EXPECT_TRUE(processing.hasFlag(ResImporter::releaseAllServ));
    // Compares the whole mask, so a single setting not marked as own fails. A station without a
    // class has nowhere to inherit from and owns them all.
    EXPECT_EQ(processing.flags() & ResImporter::allOwnBits, ResImporter::allOwnBits);
    EXPECT_EQ(processing.mode(), ImpPlace::processingMode);
    EXPECT_EQ(&processing.owner(), machine);
    // The suffix tells the importers of one station apart: ".imp" for processing, ".failImp" for
    // failures.
    EXPECT_EQ(processing.importerPath(), machine->getPath().value() + ".imp");
    EXPECT_EQ(importers.failureImporter()->importerPath(), machine->getPath().value() + ".failImp");
}

TEST_F(ImporterTest, AnImporterWithoutServicesNeverMakesItsStationWait) {
    ErrorBoxesApart boxesApart; // a box shown by an earlier test never holds back this one's
    CommandLineOptions::setNoMessageBox(true);
    setConsoleFilter(consoleMessage); // the report's line alone, not the print and info lines
    ConsoleRecorder console;
    TestNode* machine = station("Machine");
    ImpPlace& processing = processingOf(machine);
    // First part: without services nothing is requested, so the lacking broker is not even noticed
    // and nothing is reported.
    EXPECT_FALSE(processing.needsResources());
    EXPECT_TRUE(processing.allServicesReady());
    EXPECT_FALSE(processing.requestServices(nullptr, nullptr, nullptr, 2, false));
    EXPECT_EQ(processing.request(), nullptr);
    EXPECT_TRUE(console.lines().empty()) << "no broker is needed for nothing";
    // Second part: one worker is now needed but there is still no broker. The request is reported
    // and dropped, and the result is false again, so the station does not wait for something that
    // cannot come.
    processing.setServiceSets(sets({{{"Worker", 1}}}), true);
    EXPECT_TRUE(processing.needsResources());
    EXPECT_FALSE(processing.requestServices(nullptr, nullptr, nullptr, 2, false))
        << "without a broker the station goes on";
    EXPECT_EQ(processing.request(), nullptr);
    // Asserted, since the next check reads the first line.
    ASSERT_EQ(console.lines().size(), 1u);
    EXPECT_NE(
        console.lines()[0].find(machine->getPath().value() + ": Invalid broker in the Importer."),
        std::string::npos)
        << console.lines()[0];
    CommandLineOptions::setNoMessageBox(false);
    setConsoleFilter(consolePrint | consoleInfo | consoleMessage);
}

TEST_F(ImporterTest, ServicesOfOneNameInASetAddUpAndSetNamesDoNotMakeSetsDiffer) {
    ResImporter::Alternatives one = sets({{{"Worker", 1}, {"Crane", 1}, {"Worker", 2}}});
    // The second "Worker" joins the first one and keeps its place: 1 + 2 = 3 workers, then 1
    // crane, 4 units in total.
    ASSERT_EQ(one[0].services().size(), 2u);
    EXPECT_EQ(one[0].services()[0], (ImporterService{"Worker", 3}));
    EXPECT_EQ(one[0].services()[1], (ImporterService{"Crane", 1}));
    EXPECT_EQ(one[0].totalAmount(), 4);

    ResImporter::Alternatives named;
    // The same content reached another way: a named set whose three workers are added at once.
    named.emplace_back(std::string("Day")).addService("Worker", 3);
    named[0].addService("Crane", 1);
    EXPECT_TRUE(ServiceAlternative::sameSets(one, named));
    EXPECT_FALSE(ServiceAlternative::sameSets(one, sets({{{"Crane", 1}, {"Worker", 3}}})))
        << "the order counts";
    // An additional set without services also makes a difference, because the number of sets has
    // to agree.
    EXPECT_FALSE(ServiceAlternative::sameSets(one, sets({{{"Worker", 3}, {"Crane", 1}}, {}})));
}

TEST_F(ImporterTest, DerivedStationsFollowTheClassImportersUntilTheyOwnTheSetting) {
    // The family is two levels deep: drill and ownDrill derive from the machine, smallDrill from
    // drill.
    TestNode* machine = station("Machine");
    TestNode* drill = derive(machine);
    TestNode* ownDrill = derive(machine);
    TestNode* smallDrill = derive(drill);
    ASSERT_NE(drill->importers(), nullptr);
    EXPECT_NE(&processingOf(drill), &processingOf(machine)) << "each station its own importer";
    EXPECT_EQ(&processingOf(drill).owner(), drill);
    // A derived station starts without any setting of its own and shows the values of its class.
    EXPECT_EQ(processingOf(drill).flags() & ResImporter::allOwnBits, 0u);
    EXPECT_TRUE(processingOf(drill).hasCommonResources());

    // Set before the class changes, so that the later writes to the machine would overwrite these
    // values if ownership were ignored.
    processingOf(ownDrill).setServiceSets(sets({{{"Fitter", 1}}}), true);
    processingOf(ownDrill).setPriority(3, true);
    processingOf(machine).setServiceSets(sets({{{"Worker", 2}}}), true);
    processingOf(machine).setPriority(5, true);

    // smallDrill has to be reached through drill, which does not own the settings either.
    for (TestNode* follows : {drill, smallDrill}) {
        EXPECT_TRUE(ServiceAlternative::sameSets(processingOf(follows).alternatives(),
                                                 sets({{{"Worker", 2}}})));
        EXPECT_EQ(processingOf(follows).priority(), 5);
    }
    EXPECT_TRUE(ServiceAlternative::sameSets(processingOf(ownDrill).alternatives(),
                                             sets({{{"Fitter", 1}}})));
    EXPECT_EQ(processingOf(ownDrill).priority(), 3);

    // A new class beside the machine owns everything it copied.
    auto* copy = static_cast<TestNode*>(machine->cloneObject(NwObj::modeNewClass));
    // Put under the root like the other stations, beside the machine and not derived from it.
    root->adopt(copy, false);
    EXPECT_EQ(processingOf(copy).flags() & ResImporter::allOwnBits, ResImporter::allOwnBits);
    // The copy keeps the 5 it was made with, while drill, which still follows the machine, goes to
    // 7.
    processingOf(machine).setPriority(7, true);
    EXPECT_EQ(processingOf(copy).priority(), 5);
    EXPECT_EQ(processingOf(drill).priority(), 7);
}

TEST_F(ImporterTest, ABrokerServesHigherPrioritiesFirstAndEqualOnesInTurn) {
    auto* brokerNode = new BrokerTestNode("Broker");
    // From here on the node belongs to the tree; the test does not delete it but has it destroyed
    // at its end.
    root->adopt(brokerNode, false);
    std::vector<ImpPlace*> importers;
    for (const char* name : {"First", "Second", "Urgent"}) {
        ImpPlace& importer = processingOf(station(name));
        importer.setServiceSets(sets({{{"Worker", 1}}}), true);
        // The path leads to a node that exists, so the importer finds its broker at once. The
        // requests below depend on that.
        importer.setBrokerPath(brokerNode->getPath().value().c_str(), true);
        ASSERT_EQ(importer.broker(), &brokerNode->broker) << name;
        importers.push_back(&importer);
    }
    // Raised before any request is made, so the third importer asks last and is still placed
    // first.
    importers[2]->setPriority(5, true);
    for (ImpPlace* importer : importers)
        EXPECT_TRUE(importer->requestServices(nullptr, nullptr, nullptr, 2, false));
    // Reads the broker's list anew at each call, so the same lambda shows the order after every
    // step.
    auto order = [&] {
        std::vector<ResImporter*> result;
        for (ServiceRequestList* request : brokerNode->broker.openRequests())
            result.push_back(&request->importer());
        return result;
    };
    // The importer with priority 5 leads; the other two have equal priorities and stay in the
    // order in which they asked.
    EXPECT_EQ(order(), (std::vector<ResImporter*>{importers[2], importers[0], importers[1]}));
    // Here false means that nothing new was requested, not that the services are there: the list
    // still has three entries.
    EXPECT_FALSE(importers[0]->requestServices(nullptr, nullptr, nullptr, 2, false))
        << "an open request is not made twice";
    EXPECT_EQ(brokerNode->broker.openRequests().size(), 3u);

    // The request is already open when the priority changes, so it has to move within the list: 9
    // goes before 5, and the untouched one stays last.
    importers[1]->setPriority(9, true);
    EXPECT_EQ(order(), (std::vector<ResImporter*>{importers[1], importers[2], importers[0]}));

    // Releasing also withdraws a request that has not been served yet.
    importers[2]->releaseExporters();
    EXPECT_EQ(importers[2]->request(), nullptr);
    EXPECT_EQ(order(), (std::vector<ResImporter*>{importers[1], importers[0]}));

    // A broker that goes takes its requests along and leaves the importers without one.
    brokerNode->destroyNow();
    // order() reads the broker node and must not be called after its destruction; the importers
    // are asked instead.
    EXPECT_EQ(importers[0]->request(), nullptr);
    EXPECT_EQ(importers[0]->broker(), nullptr);
}

TEST_F(ImporterTest, CommonResourcesGiveTheSetUpItsOwnImporterOrTakeItBack) {
    TestNode* machine = station("Machine");
    TestNode* drill = derive(machine);
    TestNode* ownDrill = derive(machine);
    // The value is the same as the inherited one, but it is now the station's own. That alone
    // keeps ownDrill out of the change at the machine below.
    processingOf(ownDrill).setCommonResources(true, true);
    // Set before the importers part, so that the duplicates made for the set-up show the 4.
    processingOf(machine).setPriority(4, true);

    processingOf(machine).setCommonResources(false, true);
    // drill is not touched directly: it follows the machine and gets a set-up importer of its own
    // as well.
    for (TestNode* node : {machine, drill}) {
        SCOPED_TRACE(node->getName());
        ResImporter* setUp = importersOf(node).setUpImporter();
        ASSERT_NE(setUp, nullptr);
        EXPECT_NE(setUp, importersOf(node).processingImporter());
        EXPECT_EQ(setUp->kind(), ResImporter::setupKind);
        EXPECT_EQ(setUp->priority(), 4) << "a duplicate of the processing importer";
        EXPECT_FALSE(processingOf(node).hasCommonResources());
    }
    EXPECT_TRUE(processingOf(ownDrill).hasCommonResources()) << "it owns the setting";
    // Still one object for both roles, although its class now has two.
    EXPECT_EQ(importersOf(ownDrill).setUpImporter(), importersOf(ownDrill).processingImporter());

    // Common again, the processing importer takes over the set-up, so a pointer to the earlier
    // set-up importer is not to be used any more. The loop asks for it anew.
    processingOf(machine).setCommonResources(true, true);
    for (TestNode* node : {machine, drill}) {
        SCOPED_TRACE(node->getName());
        EXPECT_EQ(importersOf(node).setUpImporter(), importersOf(node).processingImporter());
        EXPECT_TRUE(processingOf(node).hasCommonResources());
    }
}

// The set-up importer's settings reach the derived stations' set-up importers only: a station
// whose processing importer serves its set-up keeps the processing importer's.
TEST_F(ImporterTest, TheSetUpImportersSettingsPassOverAStationWithCommonResources) {
    TestNode* machine = station("Machine");
    TestNode* ownDrill = derive(machine);
    // Has to come before the machine gives up common resources; otherwise ownDrill would follow it
    // and get a set-up importer too.
    processingOf(ownDrill).setCommonResources(true, true);
    processingOf(machine).setCommonResources(false, true);
    // These reach ownDrill by way of the processing importers, and they are what it must still
    // show at the end.
    processingOf(machine).setServiceSets(sets({{{"Worker", 1}}}), true);
    processingOf(machine).setPriority(3, true);
    // Fetched after the parting. Before it, this would be the processing importer, and the writes
    // below would rightly reach ownDrill.
    ResImporter& setUp = *importersOf(machine).setUpImporter();
    ASSERT_EQ(setUp.kind(), ResImporter::setupKind);
    EXPECT_EQ(setUp.setServiceSets(sets({{{"Setter", 2}}}), true), 0u);
    setUp.setPriority(9, true);
    setUp.setBrokerPath("SetUpBroker", true);
    // This importer serves ownDrill's set-up as well, so a write passed on by role alone would
    // land here and replace Worker 1 and priority 3.
    const ImpPlace& serves = processingOf(ownDrill);
    EXPECT_TRUE(ServiceAlternative::sameSets(serves.alternatives(), sets({{{"Worker", 1}}})));
    EXPECT_EQ(serves.priority(), 3);
    EXPECT_EQ(serves.brokerPath().getPath().value_or(""), "");
}

// The target follows its class in its services: it takes the source's as its own; a station
// with services of its own would keep them.
TEST_F(ImporterTest, AStationTakesTheImporterValuesOfAnother) {
    TestNode* source = station("Source");
    TestNode* target = derive(station("Class"));
    // Makes sure that the own bit seen after the copying comes from the copying.
    ASSERT_FALSE(processingOf(target).hasFlag(ResImporter::ownAlternatives));
    ImpPlace& from = processingOf(source);
    from.setServiceSets(sets({{{"Welder", 2}}}), true);
    from.setPriority(3, true);
    from.setInterruptible(true, true);
    MemberList rows;
    // Source and target are not related, so the values cannot arrive by inheritance but have to be
    // copied.
    target->copyMemberValuesFrom(source, rows, true);
    ImpPlace& copied = processingOf(target);
    EXPECT_TRUE(ServiceAlternative::sameSets(copied.alternatives(), from.alternatives()));
    EXPECT_TRUE(copied.hasFlag(ResImporter::ownAlternatives));
    EXPECT_EQ(copied.priority(), 3);
    EXPECT_TRUE(copied.hasFlag(ResImporter::ownPriority));
    EXPECT_TRUE(copied.hasFlag(ResImporter::interruptible));
    // Changed after the copying to tell a copied value from one that is still linked to the
    // source.
    from.setPriority(8, true);
    EXPECT_EQ(copied.priority(), 3) << "the values are the target's own";
}

// Copied along its origins, the last station keeps what the first one set, as its own.
TEST_F(ImporterTest, AStationTakesWhatItsOriginsSetAsItsOwn) {
    TestNode* first = station("First");
    // Two steps from the first station, with one between them that sets nothing itself.
    TestNode* last = derive(derive(first));
    processingOf(first).setPriority(5, true);
    processingOf(first).setServiceSets(sets({{{"Welder", 1}}}), true);
    // The 5 is visible here by inheritance already, so the value alone would not show that
    // anything was copied; the own bits do.
    ASSERT_EQ(processingOf(last).priority(), 5);
    ASSERT_FALSE(processingOf(last).hasFlag(ResImporter::ownAlternatives));
    MemberList rows;
    // No source is named, so the values come from the station's own origins.
    last->copyMemberValuesFrom(nullptr, rows, false);
    EXPECT_TRUE(processingOf(last).hasFlag(ResImporter::ownPriority));
    EXPECT_TRUE(processingOf(last).hasFlag(ResImporter::ownAlternatives));
    // Without values of its own the last station would now follow to 9 and to the crane.
    processingOf(first).setPriority(9, true);
    processingOf(first).setServiceSets(sets({{{"Crane", 1}}}), true);
    EXPECT_EQ(processingOf(last).priority(), 5);
    // Asserted before the first set is read by its index.
    ASSERT_EQ(processingOf(last).alternatives().size(), 1u);
    EXPECT_STREQ(processingOf(last).alternatives()[0].services()[0].text(), "Welder");
}

} // namespace importer_test

namespace importer_test {

// The names under which sets are loaded and the names they have afterwards, in the same order. An
// empty optional is a set without a name.
struct SetNamesCase {
    const char* what;
    std::vector<std::optional<std::string>> loaded;
    std::vector<std::optional<std::string>> kept;
};

class LoadedSetNamesTest : public ImporterTest, public testing::WithParamInterface<SetNamesCase> {};

// The sets of a loaded importer keep apart by their names, as the services table needs them.
TEST_P(LoadedSetNamesTest, SetsReadUnderOneNameAreNamedApart) {
    const SetNamesCase& c = GetParam();
    ImpPlace& processing = processingOf(station("Machine"));
    ResImporter::Alternatives read;
    // The sets get the same single service, so they differ in nothing but their names.
    for (const std::optional<std::string>& name : c.loaded)
        read.emplace_back(name).addService("Worker", 1);
    processing.setServiceSets(read, true);
    // The names are looked at after this call, not between the two steps.
    processing.takeValuesFromOrigin(nullptr);
    std::vector<std::optional<std::string>> names;
    for (const ServiceAlternative& set : processing.alternatives())
        names.push_back(set.name());
    EXPECT_EQ(names, c.kept);
}

// The first set of a name keeps it; a later one gets the lowest number that makes it unique. Case
// does not tell names apart but is preserved: "DAY" becomes "DAY2", because "DAY1" would clash
// with "day1". A number already in use is skipped, so the second "Day" beside "Day1" becomes
// "Day2". Of the unnamed sets the first stays unnamed and the others become "Alternative 1" and
// "Alternative 2".
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadedSetNamesTest,
    testing::Values(SetNamesCase{"twoDays", {"Day", "Day"}, {"Day", "Day1"}},
                    SetNamesCase{"caseAside", {"Day", "day", "DAY"}, {"Day", "day1", "DAY2"}},
                    SetNamesCase{"threeUnnamed",
                                 {std::nullopt, std::nullopt, std::nullopt},
                                 {std::nullopt, "Alternative 1", "Alternative 2"}},
                    SetNamesCase{"takenNumber", {"Day", "Day1", "Day"}, {"Day", "Day1", "Day2"}},
                    SetNamesCase{"apart", {"Day", "Night"}, {"Day", "Night"}}),
    ParamName<&SetNamesCase::what>());

// Names an importer by its slot, a control of it, and the bit that stands for the two in the first
// word of the station's state.
struct ControlBitCase {
    const char* name;
    int slot;
    ResImporter::Control control;
    std::uint32_t bit;
};

class ImporterControlBitTest : public ImporterTest,
                               public testing::WithParamInterface<ControlBitCase> {};

// Each of the four importers of a station without common resources, with a transport importer.
TEST_P(ImporterControlBitTest, ASetControlIsTheBitOfItsImporterInTheStationsControlsInUse) {
    const ControlBitCase& c = GetParam();
    TestNode* machine = station("Machine");
    // Slot 1 would otherwise hold the processing importer, and its controls would show up as those
    // of slot 2.
    processingOf(machine).setCommonResources(false, true);
    importersOf(machine).addTransportImporter(nullptr, ResImporter::newWay);
    ASSERT_NE(importersOf(machine).at(c.slot), nullptr);
    // Filled with ones to show that getControlsState() overwrites both words and does not merely
    // add bits to them.
    std::uint64_t state[2] = {1, 1};
    machine->getControlsState(state);
    EXPECT_EQ(state[0], 0u);
    EXPECT_EQ(state[1], 0u);

    PathVar method;
    method.assignText("ImporterControl");
    importersOf(machine).at(c.slot)->setControl(c.control, method, true);
    machine->getControlsState(state);
    // Compared as a whole, so a second bit set by mistake fails too. The one must be 64 bits wide,
    // as the shift goes up to 63.
    EXPECT_EQ(state[0], std::uint64_t{1} << c.bit);
    EXPECT_EQ(state[1], 0u);
}

// The bit is a base for the control plus the slot: 60 for requests, 49 for receiving, 55 for
// releasing. The release control of the transport importer in slot 3 is thus 55 + 3 = 58.
INSTANTIATE_TEST_SUITE_P(
    Controls, ImporterControlBitTest,
    testing::Values(ControlBitCase{"FailureRequest", 0, ResImporter::requestControl, 60},
                    ControlBitCase{"FailureReceive", 0, ResImporter::receiveControl, 49},
                    ControlBitCase{"FailureRelease", 0, ResImporter::releaseControl, 55},
                    ControlBitCase{"SetUpRequest", 1, ResImporter::requestControl, 61},
                    ControlBitCase{"SetUpReceive", 1, ResImporter::receiveControl, 50},
                    ControlBitCase{"SetUpRelease", 1, ResImporter::releaseControl, 56},
                    ControlBitCase{"ProcessingRequest", 2, ResImporter::requestControl, 62},
                    ControlBitCase{"ProcessingReceive", 2, ResImporter::receiveControl, 51},
                    ControlBitCase{"ProcessingRelease", 2, ResImporter::releaseControl, 57},
                    ControlBitCase{"TransportRequest", 3, ResImporter::requestControl, 63},
                    ControlBitCase{"TransportReceive", 3, ResImporter::receiveControl, 52},
                    ControlBitCase{"TransportRelease", 3, ResImporter::releaseControl, 58}),
    ParamName<&ControlBitCase::name>());

TEST_F(ImporterTest, ASharedSetUpImporterCountsItsControlsOnceBesideTheStationsOwn) {
    TestNode* machine = station("Machine");
    // The test rests on the sharing: slots 1 and 2 hold one importer, which would be counted twice
    // if both slots were asked.
    ASSERT_EQ(importersOf(machine).setUpImporter(), importersOf(machine).processingImporter());
    PathVar method;
    method.assignText("ImporterControl");
    processingOf(machine).setControl(ResImporter::releaseControl, method, true);
    // A control of the station itself, which has to appear in the same two words beside the
    // importer's.
    machine->ensureControls().setControl(0, "OwnControl");
    std::uint64_t own[2] = {};
    machine->controls()->controlsInUse(own);
    // Read from the station's controls instead of being written down here. It must not be zero, or
    // the comparison below would not show that the two sources are joined.
    ASSERT_NE(own[0] | own[1], 0u);

    std::uint64_t state[2] = {};
    machine->getControlsState(state);
    // Bit 57 is the release control of slot 2, so the shared importer counts as the processing
    // one.
    EXPECT_EQ(state[0], own[0] | std::uint64_t{1} << 57) << "the set-up's bit 56 stays clear";
    EXPECT_EQ(state[1], own[1]);
}

// The test runs once for each control of an importer, because each has its own flag for being set
// here.
struct InheritedControlCase {
    const char* name;
    ResImporter::Control control;
};

class ImporterInheritedControlTest : public ImporterTest,
                                     public testing::WithParamInterface<InheritedControlCase> {
protected:
    static PathVar path(const char* text) {
        PathVar result;
        result.assignText(text);
        return result;
    }
    // The control as the station's processing importer shows it, whether inherited or its own;
    // ownsControl() tells the two apart.
    std::string controlOf(TestNode* node) const {
        return processingOf(node).control(GetParam().control).getPath().value_or("");
    }
    bool ownsControl(TestNode* node) const {
        // Each control has an own bit, which ownControlBit() finds for the control being tested.
        return processingOf(node).hasFlag(ResImporter::ownControlBit(GetParam().control));
    }
};

// A control set as not own follows the class station's importer: the class keeps its control,
// and the stations derived from the one set follow the class too.
TEST_P(ImporterInheritedControlTest, AControlNotOwnFollowsTheClassAndLeavesItsControlAlone) {
    const ResImporter::Control control = GetParam().control;
    TestNode* machine = station("Machine");
    TestNode* drill = derive(machine);
    TestNode* smallDrill = derive(drill);
    processingOf(machine).setControl(control, path("ClassControl"), true);

    // With false as the last argument the given path is dropped and the class's value is taken. It
    // must not be passed up to the class either.
    processingOf(drill).setControl(control, path("Elsewhere"), false);
    EXPECT_EQ(controlOf(machine), "ClassControl") << "the class's control is not written";
    for (TestNode* follows : {drill, smallDrill})
        EXPECT_EQ(controlOf(follows), "ClassControl");
    EXPECT_FALSE(ownsControl(drill));

    processingOf(drill).setControl(control, path("DrillControl"), true);
    EXPECT_TRUE(ownsControl(drill));
    // smallDrill follows the nearest station that owns the control, which is now drill and no
    // longer the machine.
    EXPECT_EQ(controlOf(smallDrill), "DrillControl");
    // This time drill has a control of its own to give up. smallDrill has to be updated along with
    // it, or it would be left with "DrillControl".
    processingOf(drill).setControl(control, path("Elsewhere"), false);
    EXPECT_FALSE(ownsControl(drill));
    for (TestNode* follows : {machine, drill, smallDrill})
        EXPECT_EQ(controlOf(follows), "ClassControl") << "back to the class's";
    // Shows that the link to the class is restored and that the value was not just copied once.
    processingOf(machine).setControl(control, path("NewClassControl"), true);
    for (TestNode* follows : {drill, smallDrill})
        EXPECT_EQ(controlOf(follows), "NewClassControl") << "and following it again";

    // Without a class station there is nothing to follow: the control stays its own.
    processingOf(machine).setControl(control, path("Unfollowed"), false);
    // The own bit stays set although false was passed, and the path is taken over instead of
    // dropped.
    EXPECT_TRUE(ownsControl(machine));
    EXPECT_EQ(controlOf(machine), "Unfollowed");
}

INSTANTIATE_TEST_SUITE_P(
    Controls, ImporterInheritedControlTest,
    testing::Values(InheritedControlCase{"Request", ResImporter::requestControl},
                    InheritedControlCase{"Receive", ResImporter::receiveControl},
                    InheritedControlCase{"Release", ResImporter::releaseControl}),
    ParamName<&InheritedControlCase::name>());

// A broker path set as not own follows the class station's importer: the class keeps its path.
TEST_F(ImporterTest, ABrokerPathNotOwnFollowsTheClassAndLeavesItsPathAlone) {
    TestNode* machine = station("Machine");
    TestNode* drill = derive(machine);
    TestNode* smallDrill = derive(drill);
    // Reads the path and not the broker, since no broker node exists in this test and the names
    // lead nowhere.
    const auto brokerOf = [](TestNode* node) {
        return processingOf(node).brokerPath().getPath().value_or("");
    };
    processingOf(machine).setBrokerPath("ClassBroker", true);

    // The result is the broker found, which is null here. The given path is dropped, as drill
    // takes the path of its class.
    EXPECT_EQ(processingOf(drill).setBrokerPath("Elsewhere", false), nullptr);
    EXPECT_EQ(brokerOf(machine), "ClassBroker") << "the class's path is not written";
    EXPECT_FALSE(processingOf(drill).hasFlag(ResImporter::ownBrokerPath));
    processingOf(drill).setBrokerPath("DrillBroker", true);
    // Taken from drill, the nearest owner, not from the machine.
    EXPECT_EQ(brokerOf(smallDrill), "DrillBroker");
    processingOf(drill).setBrokerPath("Elsewhere", false);
    // Giving up ownership clears the flag and brings back the class's path for drill and for
    // smallDrill below it.
    EXPECT_FALSE(processingOf(drill).hasFlag(ResImporter::ownBrokerPath));
    for (TestNode* follows : {machine, drill, smallDrill})
        EXPECT_EQ(brokerOf(follows), "ClassBroker") << "back to the class's";
    // A later change at the class has to arrive at both levels, so they follow it again and do not
    // hold a copy.
    processingOf(machine).setBrokerPath("NewClassBroker", true);
    for (TestNode* follows : {drill, smallDrill})
        EXPECT_EQ(brokerOf(follows), "NewClassBroker") << "and following it again";

    // Without a class station there is nothing to follow: the path stays its own.
    processingOf(machine).setBrokerPath("Unfollowed", false);
    // The machine has no class to take a path from, so the path is kept as its own in spite of the
    // false.
    EXPECT_TRUE(processingOf(machine).hasFlag(ResImporter::ownBrokerPath));
    EXPECT_EQ(brokerOf(machine), "Unfollowed");
}

} // namespace importer_test
