// The exporter node: its seed number, its exporter's block in the model file and what it reads
// from older or damaged blocks.
#include "KorvantCore/broker/NwExporter.h"

#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/broker/BrokerExporter.h"
#include "KorvantCore/broker/ExpResource.h"
#include "KorvantCore/broker/NwBroker.h"
#include "KorvantCore/broker/ResBroker.h"
#include "KorvantCore/events/ObjectSeed.h"
#include "KorvantCore/objects/ClassReplacement.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/CommonMessages.h"
#include "KorvantCore/util/PathVar.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace nw_exporter_test {

// Each test starts with a broker and an exporter node "Crane" that offers the services "Crane" and
// "Hook" through it. As with any lookup by name, crane() and exporter() give the objects of the
// current model, also after a reload().
class NwExporterTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        add<NwBroker>("Broker");
        NwExporter* crane = add<NwExporter>("Crane");
        // The setters that can refuse a value return an error number, with 0 for accepted. A
        // refusal here ends the set-up, as the tests count on both services.
        ASSERT_EQ(crane->exporter()->setServices({"Crane", "Hook"}), 0u);
        crane->exporter()->setBrokerPath("Broker");
        add<Drain>("After"); // what follows the exporter must still be read
    }
    NwExporter* crane() { return dynamic_cast<NwExporter*>(frame->findChild("Crane")); }
    // Goes through crane() without a check, so a test that has reloaded the model asserts first
    // that the node is there.
    ExpResource& exporter() { return *crane()->exporter(); }
    // Keeps the order of the list, which matters to the tests that address a service by its index.
    std::vector<std::string> serviceNames() {
        std::vector<std::string> names;
        for (const ExporterService& service : exporter().services())
            names.emplace_back(service.text());
        return names;
    }
    NwBroker* brokerNode() { return dynamic_cast<NwBroker*>(frame->findChild("Broker")); }
    // The text with `from` replaced by `to` once.
    static std::function<void(std::string&)> replacing(std::string from, std::string to) {
        // Changes the first match only and captures its texts by copy, as it runs later, inside
        // reload().
        return [from, to](std::string& text) {
            const std::size_t at = text.find(from);
            ASSERT_NE(at, std::string::npos) << from << " in\n" << text;
            text.replace(at, from.size(), to);
        };
    }
};

TEST_F(NwExporterTest, ANewExporterNodeOffersOneUnitAndTakesTheNextSeedNumber) {
    // Read right before the node is made, as the counter holds the number that will be given out
    // next.
    const std::uint32_t next = ObjectSeed::seedCounter;
    auto* pool = add<NwExporter>("Pool");
    EXPECT_EQ(pool->seed(), next);
    // One step exactly: making the node together with its exporter uses up a single number.
    EXPECT_EQ(ObjectSeed::seedCounter, next + 1);
    ASSERT_NE(pool->exporter(), nullptr);
    EXPECT_EQ(pool->exporter()->capacity(), 1);
    EXPECT_TRUE(pool->exporter()->services().empty());
    EXPECT_TRUE(pool->exporter()->isAvailableForMediation());
    // A script sees the seed as a signed 32-bit integer, hence the cast of the expected value.
    EXPECT_EQ(Request("RandomSeed").call(*pool).getInteger(), static_cast<std::int32_t>(next));
}

// A capacity or priority written as a real takes its whole number; one no integer holds counts
// as the lowest integer: refused as a capacity, taken as a priority.
TEST_F(NwExporterTest, ARealCapacityOrPriorityBeyondEveryIntegerStaysDefined) {
    // 2.9 becomes 2 for both members. -0.5 is cut towards zero and so is not negative: capacity 0
    // is accepted. The rows below share one exporter, so their capacity 0 is what the -0.5 row
    // left behind when theirs was refused, and the order of the rows counts. Priority has no lower
    // bound here and takes INT32_MIN.
    const struct {
        double written;
        std::uint32_t capacityError;
        std::int32_t capacity;
        std::int32_t priority;
    } cases[] = {{2.9, 0, 2, 2},
                 {-0.5, 0, 0, 0},
                 {1e300, CommonMessages::negativeValue, 0, INT32_MIN},
                 {-1e300, CommonMessages::negativeValue, 0, INT32_MIN},
                 {HUGE_VAL, CommonMessages::negativeValue, 0, INT32_MIN},
                 {std::nan(""), CommonMessages::negativeValue, 0, INT32_MIN}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        EXPECT_EQ(Request("Capacity").number(c.written).assign(*crane()).getErrorNumber(),
                  c.capacityError);
        EXPECT_EQ(exporter().capacity(), c.capacity);
        EXPECT_EQ(Request("Priority").number(c.written).assign(*crane()).getErrorNumber(), 0u);
        EXPECT_EQ(exporter().priority(), c.priority);
    }
}

TEST_F(NwExporterTest, ADerivedNodeDrawsANewSeedAndACopyKeepsTheTemplates) {
    // Three units differ from the one unit a new exporter starts with, so a 3 in the clones can
    // only come from their template.
    ASSERT_EQ(exporter().setCapacity(3), 0u);
    std::unique_ptr<NwObj> derived(crane()->cloneObject(NwObj::modeDerive));
    std::unique_ptr<NwObj> copy(crane()->cloneObject(NwObj::modeCopy));
    auto& derivedNode = static_cast<NwExporter&>(*derived);
    auto& copyNode = static_cast<NwExporter&>(*copy);
    // The two modes differ in the seed alone here. Capacity and services come along in both.
    EXPECT_NE(derivedNode.seed(), crane()->seed());
    EXPECT_EQ(copyNode.seed(), crane()->seed());
    for (NwExporter* node : {&derivedNode, &copyNode}) {
        ASSERT_NE(node->exporter(), nullptr);
        EXPECT_EQ(node->exporter()->capacity(), 3);
        EXPECT_EQ(node->exporter()->services(), (std::vector<ExporterService>{"Crane", "Hook"}));
    }
}

TEST_F(NwExporterTest, ADerivedOrCopiedNodeGathersStatisticsOfItsOwnWhenItsTemplateDoes) {
    exporter().setStatistics(true);
    for (const int mode : {NwObj::modeDerive, NwObj::modeCopy, NwObj::modeDuplicate}) {
        SCOPED_TRACE(mode);
        std::unique_ptr<NwObj> made(crane()->cloneObject(mode));
        const ResExporter* madeExporter = static_cast<NwExporter&>(*made).exporter();
        ASSERT_NE(madeExporter, nullptr);
        ASSERT_NE(madeExporter->statistics(), nullptr);
        // The clone takes the switch from its template and not the record, so the two never count
        // into the same figures.
        EXPECT_NE(madeExporter->statistics(), exporter().statistics());
    }
}

// A setting a derived node's exporter takes from its origin's: written with one of three
// values (1 to 3, each different from the one before), and read as a text.
struct InheritedSetting {
    const char* name;
    // Returns nothing, which is what lets the functions below use ASSERT_EQ inside. Settings that
    // are only on or off map 1, 2, 3 to on, off, on, so that each value still differs from the one
    // before.
    std::function<void(ResExporter&, int)> write;
    // As a text, numbers, lists and paths can all be compared by the same lines of the loop.
    std::function<std::string(const ResExporter&)> read;
};

TEST_F(NwExporterTest, ADerivedNodesExporterFollowsItsOriginUntilItSetsTheValueItself) {
    // Together with "Broker" from the set-up these give the broker path the three different values
    // it needs.
    add<NwBroker>("Second");
    add<NwBroker>("Third");
    // Builds names such as "S1" or "Order3". The string is a temporary where it is used, so its
    // c_str() is valid only until the end of the call it is passed to.
    const auto named = [](const char* stem, int value) { return stem + std::to_string(value); };
    const InheritedSetting settings[] = {
        {"capacity", [](ResExporter& e, int v) { ASSERT_EQ(e.setCapacity(v), 0u); },
         [](const ResExporter& e) { return std::to_string(e.capacity()); }},
        {"priority", [](ResExporter& e, int v) { e.setPriority(v); },
         [](const ResExporter& e) { return std::to_string(e.priority()); }},
        {"services",
         [&](ResExporter& e, int v) { ASSERT_EQ(e.setServices({named("S", v).c_str()}), 0u); },
         [](const ResExporter& e) {
             // Each name is closed with a semicolon, so that two different lists cannot run
             // together into the same text.
             std::string names;
             for (const ExporterService& service : e.services())
                 names += std::string(service.text()) + ";";
             return names;
         }},
        {"failServices", [](ResExporter& e, int v) { e.setFailServices(v % 2 == 1); },
         [](const ResExporter& e) { return std::to_string(e.failServices()); }},
        {"statistics", [](ResExporter& e, int v) { e.setStatistics(v % 2 == 1); },
         [](const ResExporter& e) { return std::to_string(e.statistics() != nullptr); }},
        {"order control",
         [&](ResExporter& e, int v) { e.setOrderControl(named("Order", v).c_str()); },
         [](const ResExporter& e) { return e.orderControl().getPath().value_or(""); }},
        {"release control",
         [&](ResExporter& e, int v) { e.setReleaseControl(named("Release", v).c_str()); },
         [](const ResExporter& e) { return e.releaseControl().getPath().value_or(""); }},
        {"broker path",
         [](ResExporter& e, int v) {
             // The values run from 1 to 3, so the entry at index 0 is only there to fill the
             // place.
             static const char* const brokers[] = {"", "Second", "Third", "Broker"};
             ASSERT_EQ(e.setBrokerPath(brokers[v]), 0u);
         },
         [this](const ResExporter& e) {
             // Reads more than the path: unless the exporter also holds the broker found under
             // that path, " unregistered" is added. A follower that took over the text but did not
             // register would then differ from its origin.
             const std::string path = e.brokerPath().getPath().value_or("");
             auto* node = dynamic_cast<NwBroker*>(frame->findChild(path.c_str()));
             return path + (node && e.broker() == node->resBroker() ? "" : " unregistered");
         }},
    };
    int made = 0;
    for (const InheritedSetting& setting : settings) {
        SCOPED_TRACE(setting.name);
        // Every setting gets a freshly derived node, so that a value set in one round cannot
        // disturb the next. The counter gives each its own name in the frame.
        auto* derived = static_cast<NwExporter*>(crane()->cloneObject(NwObj::modeDerive));
        place(derived, named("Derived", ++made).c_str());
        ResExporter& follower = *derived->exporter();
        // For the capacity the steps run like this: the origin gets 1 and the follower reads 1,
        // the follower sets 2, the origin gets 3, and the follower still reads 2.
        setting.write(exporter(), 1);
        EXPECT_EQ(setting.read(follower), setting.read(exporter())) << "it follows its origin";
        setting.write(follower, 2);
        const std::string own = setting.read(follower);
        setting.write(exporter(), 3);
        // Guards the next check: if the origin happened to read the same as the follower, an
        // unchanged follower would prove nothing.
        EXPECT_NE(setting.read(exporter()), own);
        EXPECT_EQ(setting.read(follower), own) << "its own value stays";
    }
}

TEST_F(NwExporterTest, ADerivedNodeReadFromTheFileFollowsItsOriginInWhatItDoesNotHold) {
    auto* derived = static_cast<NwExporter*>(crane()->cloneObject(NwObj::modeDerive));
    place(derived, "Derived");
    // Only the priority is set on the derived node. The capacity is left to the origin, so the
    // file has to keep the two apart.
    derived->exporter()->setPriority(7);
    reload();
    auto* read = dynamic_cast<NwExporter*>(frame->findChild("Derived"));
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->origin(), crane());
    // Sets the capacity on the origin that was read. The derived node follows to 4, while its own
    // priority 7 stands against the origin's 2.
    ASSERT_EQ(exporter().setCapacity(4), 0u);
    exporter().setPriority(2);
    EXPECT_EQ(read->exporter()->capacity(), 4);
    EXPECT_EQ(read->exporter()->priority(), 7);
}

TEST_F(NwExporterTest, ADerivedNodeIsFiledUnderTheServicesItTakesFromANewOrigin) {
    auto* derived = static_cast<NwExporter*>(crane()->cloneObject(NwObj::modeDerive));
    place(derived, "Derived");
    ResBroker& broker = *brokerNode()->resBroker();
    ASSERT_EQ(derived->exporter()->broker(), &broker);
    auto* lift = add<NwExporter>("Lift");
    ASSERT_EQ(lift->exporter()->setServices({"Lift"}), 0u);
    lift->exporter()->setBrokerPath("Broker");
    // "Lift" steps into the place of "Crane" as the origin of the derived node. "Crane" itself
    // stays in the frame with its services, so exporter() still finds it below.
    ClassReplacement::takeOver(*lift, *crane());
    ASSERT_EQ(derived->origin(), lift);
    ASSERT_EQ(derived->exporter()->services(), std::vector<ExporterService>{"Lift"});
    // Taking over new services is not enough, as the broker finds exporters by service name: it
    // has to file the derived exporter under "Lift" and drop it from "Hook".
    EXPECT_EQ(broker.exportersForService("Lift"),
              (std::vector<ResExporter*>{lift->exporter(), derived->exporter()}));
    EXPECT_EQ(broker.exportersForService("Hook"), std::vector<ResExporter*>{&exporter()})
        << "it offers its old origin's services no more";
}

TEST_F(NwExporterTest, ADerivedNodeRegistersWithTheBrokerItsNewOriginsPathNames) {
    auto* derived = static_cast<NwExporter*>(crane()->cloneObject(NwObj::modeDerive));
    place(derived, "Derived");
    // A second level of derivation, to show that the change of broker does not end at the node
    // whose origin was replaced.
    auto* further = static_cast<NwExporter*>(derived->cloneObject(NwObj::modeDerive));
    place(further, "Further");
    auto* other = add<NwBroker>("Other");
    auto* lift = add<NwExporter>("Lift");
    ASSERT_EQ(lift->exporter()->setServices({"Lift"}), 0u);
    lift->exporter()->setBrokerPath("Other");
    ClassReplacement::takeOver(*lift, *crane());
    ASSERT_EQ(derived->origin(), lift);
    for (NwExporter* follower : {derived, further}) {
        SCOPED_TRACE(follower->getName());
        EXPECT_EQ(follower->exporter()->brokerPath().getPath().value_or(""), "Other");
        EXPECT_EQ(follower->exporter()->broker(), other->resBroker());
    }
    // The order is part of the check: the new origin registered first, then the derived node, then
    // the one derived from that.
    EXPECT_EQ(
        other->resBroker()->exportersForService("Lift"),
        (std::vector<ResExporter*>{lift->exporter(), derived->exporter(), further->exporter()}));
    EXPECT_TRUE(brokerNode()->resBroker()->exportersForService("Lift").empty())
        << "the old broker offers it no more";
}

TEST_F(NwExporterTest, AnEqualServiceListKeepsTheExportersPlaceAmongTheSuppliers) {
    auto* second = add<NwExporter>("Second");
    ASSERT_EQ(second->exporter()->setServices({"Crane", "Hook"}), 0u);
    second->exporter()->setBrokerPath("Broker");
    ResBroker& broker = *brokerNode()->resBroker();
    // The broker lists the suppliers of a service in the order they were filed, so being filed
    // again moves an exporter to the end.
    const std::vector<ResExporter*> inOrder = {&exporter(), second->exporter()};
    ASSERT_EQ(broker.exportersForService("Crane"), inOrder);
    ASSERT_EQ(exporter().setServices({"Crane", "Hook"}), 0u);
    EXPECT_EQ(broker.exportersForService("Crane"), inOrder) << "nothing changed";
    // The same two names in another order are a different list, so the exporter leaves its place
    // and goes behind "Second".
    ASSERT_EQ(exporter().setServices({"Hook", "Crane"}), 0u);
    EXPECT_EQ(broker.exportersForService("Crane"),
              (std::vector<ResExporter*>{second->exporter(), &exporter()}))
        << "another order is a change: it is filed anew";
}

TEST_F(NwExporterTest, ABrokerWithoutPathWrittenAsTheBrokerPathIsRefusedAndTheBrokerStays) {
    // Named nothing and placed nowhere, the broker has no path to register at.
    auto* loose = new NwBroker(nullptr, NwObj::modeDerive);
    EXPECT_EQ(Request("BrokerPath").object(loose).assign(*crane()).getErrorNumber(), 8048u);
    // The refusal has to come before anything is changed: both the old path and the registration
    // are still in place.
    EXPECT_EQ(exporter().brokerPath().getPath(), "Broker");
    EXPECT_EQ(exporter().broker(), brokerNode()->resBroker());
    // No frame holds this node, so the test has to destroy it itself.
    loose->destroyNow();
}

TEST_F(NwExporterTest, APathToNothingWrittenAsTheBrokerPathIsKeptAsItsTextIs) {
    PathVar nowhere;
    nowhere.assignText("Nowhere");
    TransientObject asPath;
    asPath.setPathVar(&nowhere, false);
    TransientObject asText;
    asText.setString("Nowhere");
    for (const TransientObject* written : {&asText, &asPath}) {
        SCOPED_TRACE(written == &asPath ? "path" : "text");
        // Registers the exporter again at the start of each round. Without this the second round
        // would begin with the path and the missing broker left by the first, and its checks would
        // pass whatever the assignment did.
        exporter().setBrokerPath("Broker");
        EXPECT_EQ(Request("BrokerPath").value(*written).assign(*crane()).getErrorNumber(), 0u);
        EXPECT_EQ(exporter().brokerPath().getPath().value_or(""), "Nowhere");
        EXPECT_EQ(exporter().broker(), nullptr) << "it names no broker";
    }
}

struct SeedCase {
    const char* name;
    // Relative to the seed counter when `fromCounter`, else absolute.
    std::int64_t value;
    // Needed because the counter's value is known only when the test runs, and depends on how many
    // seeds were drawn before.
    bool fromCounter;
    bool accepted;
};

class RandomSeedTest : public NwExporterTest, public testing::WithParamInterface<SeedCase> {};

TEST_P(RandomSeedTest, OnlyASeedNumberAlreadyGivenOutIsAccepted) {
    const SeedCase& c = GetParam();
    // Kept for the refused cases, where the seed has to stay as it was.
    const std::uint32_t before = crane()->seed();
    // Worked out in 64 signed bits, so that adding -1 to the unsigned counter does not wrap. With
    // the counter at 8, "theLastGivenOut" gives 7 and "theCountersCurrentValue" gives 8.
    const std::int64_t value =
        c.fromCounter ? static_cast<std::int64_t>(ObjectSeed::seedCounter) + c.value : c.value;
    const std::uint32_t error = Request("RandomSeed")
                                    .integer(static_cast<std::int32_t>(value))
                                    .assign(*crane())
                                    .getErrorNumber();
    if (c.accepted) {
        EXPECT_EQ(error, 0u);
        EXPECT_EQ(crane()->seed(), static_cast<std::uint32_t>(value));
    } else {
        EXPECT_EQ(error, ObjectSeed::seedOutOfRangeMessage);
        EXPECT_EQ(crane()->seed(), before);
    }
}

// The accepted numbers run from 1 to one below the counter. The cases take both ends of that
// range, the number just outside each end, and a negative one.
INSTANTIATE_TEST_SUITE_P(Cases, RandomSeedTest,
                         testing::Values(SeedCase{"zero", 0, false, false},
                                         SeedCase{"negative", -1, false, false},
                                         SeedCase{"theCountersCurrentValue", 0, true, false},
                                         SeedCase{"one", 1, false, true},
                                         SeedCase{"theLastGivenOut", -1, true, true}),
                         ParamName<&SeedCase::name>());

TEST_F(NwExporterTest, AMethodRenamesOneServiceByItsIndex) {
    const std::string node = crane()->getPath().value_or("");
    // Indexes in the script start at 1, so this replaces "Hook". An empty list of lines means that
    // the method ran without printing or reporting anything.
    EXPECT_EQ(runText(node + ".Services[2] := \"Turning\"\n"), std::vector<std::string>{});
    EXPECT_EQ(serviceNames(), (std::vector<std::string>{"Crane", "Turning"}));
    EXPECT_EQ(runText("print " + node + ".Services[2]\n"), std::vector<std::string>{"Turning"});
    // Reads the element and writes it back in one statement: "Crane" and "s" give "Cranes". The
    // neighbouring service must not change.
    EXPECT_EQ(runText(node + ".Services[1] += \"s\"\n"), std::vector<std::string>{});
    EXPECT_EQ(serviceNames(), (std::vector<std::string>{"Cranes", "Turning"}));
}

TEST_F(NwExporterTest, APathWrittenThatNamesNoBrokerIsKeptAndReportedWithItsNames) {
    const std::string node = crane()->getPath().value_or("");
    const std::vector<std::string> lines = runText(node + ".BrokerPath := \"Nowhere\"\n");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), node + ": 'Nowhere' is not a broker.");
    // The message is a notice only. The path is kept as written, so the assignment must not be
    // reported as an error as well.
    for (const std::string& line : lines)
        EXPECT_EQ(line.find("error:"), std::string::npos) << line;
    EXPECT_EQ(exporter().brokerPath().getPath(), "Nowhere");
    EXPECT_EQ(exporter().broker(), nullptr);
}

TEST_F(NwExporterTest, AnExporterNodeKeepsItsExporterInTheModelFile) {
    // The values differ from those the set-up leaves, so finding them again shows that they were
    // read and not just set up anew.
    ASSERT_EQ(exporter().setCapacity(2), 0u);
    exporter().setPriority(3);
    exporter().setFailServices(true);
    exporter().failures().addNamedFailure("Wear");
    const std::uint32_t seed = crane()->seed();
    const std::string text = reload();
    for (const char* kept :
         {"NwExporter {", "exp_resource {", "capacity 2", "priority 3", "services 2", "exp_serv {",
          "failServices True", "failureManager {", "brokPath"})
        EXPECT_NE(text.find(kept), std::string::npos) << kept << " in\n" << text;
    EXPECT_EQ(reload(), text) << "read and written again";

    ASSERT_NE(crane(), nullptr);
    // The number comes from the file; a node that drew a new one while being read would differ
    // here.
    EXPECT_EQ(crane()->seed(), seed);
    EXPECT_EQ(exporter().capacity(), 2);
    EXPECT_EQ(exporter().priority(), 3);
    EXPECT_TRUE(exporter().failServices());
    EXPECT_EQ(serviceNames(), (std::vector<std::string>{"Crane", "Hook"}));
    EXPECT_EQ(exporter().failures().count(), 1);
    ASSERT_NE(brokerNode(), nullptr);
    EXPECT_EQ(exporter().broker(), brokerNode()->resBroker()) << "registered at its path again";
    ASSERT_NE(exporter().record(), nullptr);
    // Holding the broker is not all: the exporter also has to be filed there under its services,
    // or no request would find it.
    EXPECT_EQ(brokerNode()->resBroker()->exportersForService("Hook"),
              std::vector<ResExporter*>{&exporter()});
}

TEST_F(NwExporterTest, ABrokerNodeDroppedOntoTheExporterBecomesItsBroker) {
    auto* second = add<NwBroker>("Second");
    // A drop is a list of objects, and only a single broker node is accepted. Taking it also moves
    // the registration, so the first broker is left without exporters.
    EXPECT_TRUE(crane()->takeDrop({second}));
    EXPECT_EQ(exporter().brokerPath().getPath().value_or(""), "Second");
    EXPECT_EQ(exporter().broker(), second->resBroker());
    EXPECT_TRUE(brokerNode()->resBroker()->exporters().empty()) << "it left the first broker";
    auto* outside = new NwBroker(nullptr, NwObj::modeDerive);
    outside->setName("Outside", 4);
    // Adopted by the root and not by the frame, so this broker cannot be reached by its bare name
    // as a neighbour of the exporter.
    ASSERT_TRUE(root->adopt(outside, false));
    EXPECT_TRUE(crane()->takeDrop({outside}));
    EXPECT_EQ(exporter().broker(), outside->resBroker()) << "by its path from elsewhere";
    auto* drain = frame->findChild("After");
    EXPECT_FALSE(crane()->takeDrop({drain})) << "no broker";
    EXPECT_FALSE(crane()->takeDrop({second, brokerNode()})) << "more than one";
    // Neither of the two refused drops may touch the broker set before them.
    EXPECT_EQ(exporter().broker(), outside->resBroker());
}

TEST_F(NwExporterTest, ANodeReadWithoutSeedDrawsANewOne) {
    reload();
    // The line is looked up with the number the node has after the reload, and swapped for another
    // key so that the block holds no seed at all.
    const std::string seedLine = "seed " + std::to_string(crane()->seed());
    const std::uint32_t next = ObjectSeed::seedCounter;
    reload(replacing(seedLine, "dummy 0"));
    ASSERT_NE(crane(), nullptr);
    // At least `next`, not exactly, since this leaves open whether other numbers are drawn while
    // the model is read. Any number from there on is new.
    EXPECT_GE(crane()->seed(), next) << "a number not given out before";
}

TEST_F(NwExporterTest, ANodeReadWithoutExporterGetsANewOne) {
    const std::string text = reload();
    const std::size_t begin = text.find("exp_resource {");
    ASSERT_NE(begin, std::string::npos);
    // The exporter's block contains blocks of its own, so the first closing brace would be the
    // wrong one. The search therefore starts behind the line of "brokPath", which follows those
    // inner blocks; the next brace closes the exporter.
    const std::size_t end = text.find("brokPath", begin);
    ASSERT_NE(end, std::string::npos);
    const std::size_t close = text.find('}', text.find('\n', end));
    const std::string block = text.substr(begin, close + 1 - begin);
    reload(replacing(block, "dummy 0"));
    ASSERT_NE(crane(), nullptr);
    ASSERT_NE(crane()->exporter(), nullptr);
    // These are the values of a new exporter, not the two services from the set-up, as nothing of
    // the old block is left to read.
    EXPECT_EQ(exporter().capacity(), 1);
    EXPECT_TRUE(exporter().services().empty());
    EXPECT_NE(frame->findChild("After"), nullptr) << "the objects after the exporter are read";
}

// Texts put into the exporter's block in place of its services, and the services read.
struct ServicesCase {
    const char* name;
    // Has to end with a line break, since the text cut out reaches up to the start of the next
    // line.
    const char* replacement;
    std::vector<std::string> services;
};

class ExporterServicesTest : public NwExporterTest,
                             public testing::WithParamInterface<ServicesCase> {};

TEST_P(ExporterServicesTest, TheServicesLineReadsWhatItHoldsAndTheRestOfTheModel) {
    const std::string text = reload();
    // Cuts from the count through all the service blocks to the start of the line with
    // "failServices", so the replacement stands for the whole list and the keys around it remain.
    const std::size_t begin = text.find("services 2");
    ASSERT_NE(begin, std::string::npos);
    const std::size_t end = text.find("failServices", begin);
    ASSERT_NE(end, std::string::npos);
    const std::size_t lineStart = text.rfind('\n', end) + 1;
    reload(replacing(text.substr(begin, lineStart - begin), GetParam().replacement));
    ASSERT_NE(crane(), nullptr);
    // The expected list also gives the order, which has to be that of the text.
    EXPECT_EQ(serviceNames(), GetParam().services);
    EXPECT_NE(frame->findChild("After"), nullptr) << "the objects after the exporter are read";
}

// Three forms of the list: the older one with all names on one line, one with "Crane" twice, where
// three blocks give two services, and one whose count of 1000000 is followed by a single block, so
// that reading has to end with the blocks and not with the count.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExporterServicesTest,
    testing::Values(ServicesCase{"olderSkills",
                                 "services 2 skill \"Crane\" skill \"Hook\"\n",
                                 {"Crane", "Hook"}},
                    ServicesCase{"duplicatesDropped",
                                 "services 3\nexp_serv {\nname \"Crane\"\n}\nexp_serv {\nname "
                                 "\"Crane\"\n}\nexp_serv {\nname \"Hook\"\n}\n",
                                 {"Crane", "Hook"}},
                    ServicesCase{"countBeyondTheBlocks",
                                 "services 1000000\nexp_serv {\nname \"Hook\"\n}\n",
                                 {"Hook"}}),
    ParamName<&ServicesCase::name>());

} // namespace nw_exporter_test
