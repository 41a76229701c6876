// Grants set off more matching: an importer told of its grant may ask for more at once, and
// capacity given back while another is offered frees an exporter. What arrives meanwhile is held
// back and worked off when the running mediation or offer is done, last first.
#include "KorvantCore/broker/BrokerMatching.h"

#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/broker/BrokerExporter.h"
#include "KorvantCore/broker/ExpResource.h"
#include "KorvantCore/broker/NwBroker.h"
#include "KorvantCore/broker/NwExporter.h"
#include "KorvantCore/broker/ResBroker.h"
#include "KorvantCore/broker/ResImporter.h"
#include "KorvantCore/broker/ServiceRequestList.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace broker_matching_test {

// An importer that notes its grant and then does what the test has it do, as a station's
// reaction to a grant would.
class ReactingImporter : public ResImporter {
public:
    // Keeps a reference to the fixture's list, so the names of the importers that were served
    // stand there in the order of their grants.
    ReactingImporter(Node& owner, std::vector<std::string>& granted)
        : ResImporter(owner, nullptr, newWay), granted_(granted) {}

    std::unique_ptr<ResImporter> clone(Node&, Way) const override { return nullptr; }
    Kind kind() const override { return processingKind; }
    std::uint32_t nameText() const override { return 0; }
    int usageKind() const override { return 2; }
    const char* blockKeyword() const override { return "imp_place"; }
    // The base class finishes the grant first, then the station's name is noted, then the hook
    // runs. Requests or releases made by the hook therefore fall inside the running mediation or
    // offer, which is the state the tests look at.
    bool servicesComplete() override {
        ResImporter::servicesComplete();
        granted_.push_back(owner().getName());
        if (onGrant)
            onGrant();
        return true;
    }

    // Empty unless a test sets it. The tests' hooks capture locals by reference, so a grant must
    // not come after the test body has ended.
    std::function<void()> onGrant;

private:
    std::vector<std::string>& granted_;
};

class BrokerMatchingTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        broker = add<NwBroker>("Broker");
        reset();
    }
    void TearDown() override {
        // The importers refer to stations of the model, so they go before the base class takes the
        // model down.
        importers.clear();
        ModelTest::TearDown();
    }

    ExpResource& exporter(const char* name, const char* service, std::int32_t capacity) {
        auto* node = add<NwExporter>(name);
        node->exporter()->setServices({service});
        node->exporter()->setCapacity(capacity);
        node->exporter()->setBrokerPath("Broker");
        return *node->exporter();
    }
    ReactingImporter& importer(const char* name, const char* service) {
        auto* station = add<Place>(name);
        auto& made = *importers.emplace_back(std::make_unique<ReactingImporter>(*station, granted));
        ServiceAlternative need;
        need.addService(service, 1);
        made.setServiceSets({need}, true);
        made.setBrokerPath("Broker", true);
        return made;
    }
    // Asks without controller and without unit, so a grant starts no work and the clock plays no
    // part.
    static void ask(ReactingImporter& importer) {
        importer.requestServices(nullptr, nullptr, nullptr, 2, false);
    }
    // False both for a granted request, which has left the open list, and for one held back, which
    // has no request yet.
    bool waits(const ReactingImporter& importer) const {
        const std::vector<ServiceRequestList*>& open = broker->resBroker()->openRequests();
        return importer.request() &&
               std::find(open.begin(), open.end(), importer.request()) != open.end();
    }

    NwBroker* broker = nullptr;
    std::vector<std::string> granted;
    std::vector<std::unique_ptr<ReactingImporter>> importers;
};

// Two units: A takes one, and its hook asks for B and C. Both are held back, then C is asked for
// first and takes the second unit, which leaves B waiting.
TEST_F(BrokerMatchingTest, RequestsMadeWhileAGrantIsMediatedAreMadeAfterItLastFirst) {
    exporter("Crane", "Crane", 2);
    ReactingImporter& first = importer("A", "Crane");
    ReactingImporter& second = importer("B", "Crane");
    ReactingImporter& third = importer("C", "Crane");
    BrokerMatching& matching = BrokerMatching::context();
    bool heldBack = false;
    first.onGrant = [&] {
        ask(second);
        ask(third);
        // Noted inside the hook, because the deferred count is back at 0 once ask() returns.
        heldBack = matching.isMediating() && matching.deferredRequestCount() == 2 &&
                   !second.request() && !third.request();
    };
    ask(first);
    EXPECT_TRUE(heldBack) << "both requests wait for the mediation to end";
    EXPECT_EQ(granted, (std::vector<std::string>{"A", "C"})) << "the last one held back goes first";
    EXPECT_TRUE(waits(second));
    EXPECT_EQ(matching.deferredRequestCount(), 0u);
    EXPECT_FALSE(matching.isBusy());
}

TEST_F(BrokerMatchingTest, AnExporterFreedWhileCapacityIsOfferedIsOfferedAfterwards) {
    ExpResource& crane = exporter("Crane", "Crane", 1);
    exporter("Hoist", "Hoist", 1);
    ReactingImporter& craneHolder = importer("A", "Crane");
    ReactingImporter& hoistHolder = importer("H", "Hoist");
    ReactingImporter& craneWaiter = importer("B", "Crane");
    ReactingImporter& hoistWaiter = importer("C", "Hoist");
    // The holders ask first and take the single unit of each exporter; the two waiters then find
    // nothing free.
    for (ReactingImporter* each : {&craneHolder, &hoistHolder, &craneWaiter, &hoistWaiter})
        ask(*each);
    ASSERT_EQ(granted, (std::vector<std::string>{"A", "H"}));
    ASSERT_TRUE(waits(craneWaiter));
    ASSERT_TRUE(waits(hoistWaiter));

    BrokerMatching& matching = BrokerMatching::context();
    bool heldBack = false;
    craneWaiter.onGrant = [&] {
        // Released while the crane is being offered to B: the hoist is counted as deferred and C
        // still waits. After the crane's offer the hoist is offered, which gives the order A, H,
        // B, C.
        hoistHolder.releaseExporters();
        heldBack =
            matching.isMatching() && matching.deferredExporterCount() == 1 && waits(hoistWaiter);
    };
    craneHolder.releaseExporters();
    EXPECT_TRUE(heldBack) << "the hoist waits for the crane's offer to end";
    EXPECT_EQ(granted, (std::vector<std::string>{"A", "H", "B", "C"}));
    EXPECT_FALSE(waits(hoistWaiter));
    EXPECT_EQ(crane.record()->freeCapacity(), 0);
    EXPECT_EQ(matching.deferredExporterCount(), 0u);
}

// The crane has a second unit free for B, so it is B's destruction alone that keeps it from being
// served.
TEST_F(BrokerMatchingTest, AnImporterDestroyedWhileItsRequestIsHeldBackAsksNothing) {
    exporter("Crane", "Crane", 2);
    ReactingImporter& first = importer("A", "Crane");
    ReactingImporter& second = importer("B", "Crane");
    first.onGrant = [&] {
        ask(second);
        // Destroys B, the second importer made; the reference to it must not be used from here on.
        importers.erase(importers.begin() + 1);
    };
    ask(first);
    EXPECT_EQ(granted, (std::vector<std::string>{"A"}));
    EXPECT_EQ(broker->resBroker()->openRequests().size(), 0u);
    EXPECT_EQ(broker->resBroker()->satisfiedRequests().size(), 1u);
    EXPECT_EQ(BrokerMatching::context().deferredRequestCount(), 0u);
}

} // namespace broker_matching_test
