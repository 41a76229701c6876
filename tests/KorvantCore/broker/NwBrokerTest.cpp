// The broker node in the model file: its block, older keys it passes over, and the broker it
// keeps when the block is missing or damaged.
#include "KorvantCore/broker/NwBroker.h"

#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/broker/ImpPlace.h"
#include "KorvantCore/broker/ImporterCollection.h"
#include "KorvantCore/broker/ResBroker.h"
#include "KorvantCore/broker/ServiceRequestList.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace nw_broker_test {

class NwBrokerTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        add<NwBroker>("Broker");
        add<Drain>("After"); // what follows the broker must still be read
    }
    NwBroker* brokerNode() { return dynamic_cast<NwBroker*>(frame->findChild("Broker")); }
    // The text with `from` replaced by `to` once.
    static std::function<void(std::string&)> replacing(std::string from, std::string to) {
        return [from, to](std::string& text) {
            const std::size_t at = text.find(from);
            ASSERT_NE(at, std::string::npos) << from << " in\n" << text;
            text.replace(at, from.size(), to);
        };
    }
};

TEST_F(NwBrokerTest, ABrokerNodeKeepsItsBlockInTheModelFile) {
    const std::string text = reload();
    EXPECT_NE(text.find("NwBroker {"), std::string::npos) << text;
    EXPECT_NE(text.find("tolvanebrok {"), std::string::npos) << text;
    ASSERT_NE(brokerNode(), nullptr);
    EXPECT_NE(brokerNode()->resBroker(), nullptr);
    EXPECT_EQ(reload(), text) << "read and written again";
}

TEST_F(NwBrokerTest, TheRequestControlsAreKeptInTheBrokersBlock) {
    brokerNode()->resBroker()->importRequestControl().assignText("ImportCtl");
    brokerNode()->resBroker()->exportRequestControl().assignText("ExportCtl");
    const std::string text = reload();
    EXPECT_NE(text.find("impReqCtl"), std::string::npos) << text;
    EXPECT_NE(text.find("expReqCtl"), std::string::npos) << text;
    EXPECT_EQ(reload(), text) << "read and written again";
    ASSERT_NE(brokerNode(), nullptr);
    EXPECT_FALSE(brokerNode()->resBroker()->importRequestControl().isVoid());
    EXPECT_FALSE(brokerNode()->resBroker()->exportRequestControl().isVoid());
}

// A frame class's instances and a node's copies mediate as the node does.
TEST_F(NwBrokerTest, ABrokerMadeFromAnotherTakesItsControlsAndAStatisticsRecordOfItsOwn) {
    ResBroker& original = *brokerNode()->resBroker();
    original.importRequestControl().assignText("ImportCtl");
    original.exportRequestControl().assignText("ExportCtl");
    original.setStatisticsOn(true);
    for (const int mode : {NwObj::modeDerive, NwObj::modeCopy, NwObj::modeDuplicate}) {
        SCOPED_TRACE(mode);
        std::unique_ptr<NwObj> made(brokerNode()->cloneObject(mode));
        ResBroker* broker = static_cast<NwBroker&>(*made).resBroker();
        ASSERT_NE(broker, nullptr);
        EXPECT_EQ(broker->importRequestControl().getPath(), "ImportCtl");
        EXPECT_EQ(broker->exportRequestControl().getPath(), "ExportCtl");
        ASSERT_NE(broker->statistics(), nullptr);
        EXPECT_NE(broker->statistics(), original.statistics());
    }
}

// Texts put into the broker's block in place of "chBrStat False", and what is read after them.
struct BlockCase {
    const char* name;
    const char* replacement;
};

class BrokerBlockTest : public NwBrokerTest, public testing::WithParamInterface<BlockCase> {};

TEST_P(BrokerBlockTest, TheNodeReadsTheRestOfTheModelAndKeepsABroker) {
    const std::string text = reload();
    const std::string edited = reload(replacing("chBrStat False", GetParam().replacement));
    ASSERT_NE(brokerNode(), nullptr);
    EXPECT_NE(brokerNode()->resBroker(), nullptr);
    EXPECT_NE(frame->findChild("After"), nullptr) << "the objects after the broker are read";
    EXPECT_EQ(reload(), text) << "the broker is written as a new one is";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokerBlockTest,
    testing::Values(BlockCase{"releasedExporters", "releasedExporters 2 a b\n    chBrStat False"},
                    BlockCase{"olderSwitches", "checkAndMedEventAlreadyInserted True\n"
                                               "    findNewImpEventAlreadyInserted False\n"
                                               "    eventAlreadyInserted True\n    chBrStat False"},
                    BlockCase{"unknownKey", "noSuchBrokerKey 5"}),
    ParamName<&BlockCase::name>());

TEST_F(NwBrokerTest, ABrokerNodeWithoutItsBlockGetsANewBroker) {
    const std::string text = reload();
    const std::size_t begin = text.find("tolvanebrok {");
    ASSERT_NE(begin, std::string::npos);
    const std::size_t end = text.find('}', begin);
    const std::string block = text.substr(begin, end + 1 - begin);
    reload(replacing(block, ""));
    ASSERT_NE(brokerNode(), nullptr);
    EXPECT_NE(brokerNode()->resBroker(), nullptr);
    EXPECT_EQ(reload(), text);
}

TEST_F(NwBrokerTest, ABrokerHoldingARequestKeepsItInTheModelFile) {
    auto* source = add<NwSource>("Source");
    auto* lathe = add<Place>("Lathe");
    connect(source, lathe);
    source->path().assignObject(part);
    lathe->toggleImporterSwitch(Node::importerActive);
    ImpPlace& importer = *lathe->importers()->processingImporter();
    ServiceAlternative need;
    need.addService("Crane", 1);
    importer.setServiceSets({need}, true);
    importer.setBrokerPath("Broker", true);
    run(10);
    ASSERT_EQ(brokerNode()->resBroker()->openRequests().size(), 1u);
    const std::string text = reload();
    EXPECT_NE(text.find("openImps 1"), std::string::npos) << text;
    EXPECT_EQ(reload(), text) << "read and written again";
    const ResBroker& broker = *brokerNode()->resBroker();
    ASSERT_EQ(broker.openRequests().size(), 1u);
    auto* read = dynamic_cast<Place*>(frame->findChild("Lathe"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(&broker.openRequests()[0]->importer(), read->importers()->processingImporter());
    EXPECT_TRUE(broker.satisfiedRequests().empty());
}

} // namespace nw_broker_test
