// What a single-place station takes over from another: the settings of its origin (its
// element's first), the notice of a switched accumulation, and the references to a station it
// replaces.
#include "KorvantBase/ObjLink.h"
#include "KorvantCore/elements/PE_Drain.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/startup/ReaderRegistries.h"
#include "KorvantCore/startup/SavedObjectTable.h"
#include "tests/KorvantCore/elements/ElementTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A place that offers accumulation and writes into the observer's record when it hears of a
// switch, so that the order of element and observers shows.
class AccumulatingPlace : public PE_Point {
public:
    AccumulatingPlace(MatCarrier* carrier, RecordingObserver& record)
        : PE_Point(carrier), record_(record) {}
    bool offersAccumulating() const override { return true; }
    void accumulatingChanged() override { record_.told.push_back("element"); }

private:
    RecordingObserver& record_;
};

class StationTakeOverTest : public StationTest {
protected:
    TestNode* drainStation(const char* name) {
        TestNode* node = station(name);
        SingleCarrier& carrier = carrierOf(node);
        carrier.setElement(std::make_unique<PE_Drain>(&carrier));
        return node;
    }
    TestNode* derivedFrom(TestNode* origin) {
        auto* derived = static_cast<TestNode*>(origin->cloneObject(NwObj::modeDerive));
        models->adopt(derived, false);
        return derived;
    }
    static PE_Drain& drainOf(TestNode* node) {
        return static_cast<PE_Drain&>(*carrierOf(node).getElement());
    }
};

TEST_F(StationTakeOverTest, TheElementHearsOfASwitchedAccumulationBeforeTheObservers) {
    TestNode* node = station("Station");
    RecordingObserver record;
    SingleCarrier& carrier = carrierOf(node);
    carrier.setElement(std::make_unique<AccumulatingPlace>(&carrier, record));
    ASSERT_NE(record.watch(carrier, "Accumulating"), nullptr);

    ASSERT_TRUE(carrier.setFlagSetting(MatCarrier::FlagSetting::accumulating, false, true));
    EXPECT_EQ(record.told, (std::vector<std::string>{"element", "Accumulating"}));
    record.told.clear();
    ASSERT_TRUE(carrier.setFlagSetting(MatCarrier::FlagSetting::accumulating, false, true));
    EXPECT_TRUE(record.told.empty()) << "the value it has: nothing switched";
    carrier.removeObserver(&record, 0);
}

TEST_F(StationTakeOverTest, ADerivedDrainReadBackTakesTheTypeStatisticsSwitchOfItsOrigin) {
    TestNode* origin = drainStation("Drain");
    TestNode* derived = derivedFrom(origin);
    ASSERT_EQ(drainOf(derived).flags() & PE_Drain::gatherTypeStatisticsChanged, 0u);
    drainOf(origin).toggleTypeStatistics();
    ASSERT_EQ(drainOf(derived).typeStatistics(), nullptr) << "it follows its origin";
    int classNumber = 0;
    const std::string text = write(derived, classNumber);

    // The origin gathers again when the derived station is loaded.
    drainOf(origin).toggleTypeStatistics();
    file.write([&](ObjFileWriter& writer) { writer.writeRaw(text.data(), text.size()); });
    ObjFileReader::savedObjects().release();
    TolvaneObject* read = ReaderRegistries::readCarrier(file.read(), derived);
    ASSERT_NE(read, nullptr);
    derived->setCarrier(std::unique_ptr<TolvaneObject>(read));
    ASSERT_EQ(drainOf(derived).typeStatistics(), nullptr) << "as written";
    carrierOf(derived).relocateCarrier();
    carrierOf(derived).afterLoadCarrier(0);
    EXPECT_NE(drainOf(derived).typeStatistics(), nullptr);
    EXPECT_EQ(drainOf(derived).flags() & PE_Drain::gatherTypeStatisticsChanged, 0u);
}

TEST_F(StationTakeOverTest, ReferencesToAReplacedStationLeadToTheStationThatReplacesIt) {
    struct Case {
        const char* name;
        bool drain;
        bool elementMoves;
    };
    for (const Case& c :
         {Case{"same element class", false, true}, Case{"another element class", true, false}}) {
        SCOPED_TRACE(c.name);
        TestNode* old = station("Old");
        TestNode* replacing = c.drain ? drainStation("New") : station("New");
        SingleCarrier& oldCarrier = carrierOf(old);
        ProdElement* oldElement = oldCarrier.getElement();
        ObjLink* toNode = old->getObjLink();
        ObjLink* toCarrier = oldCarrier.getObjLink();
        ObjLink* toElement = oldElement->getObjLink();
        RecordingObserver record;
        ASSERT_NE(record.watch(oldCarrier, "Capacity"), nullptr);

        replacing->stealObjLinksFrom(old);
        EXPECT_EQ(toNode->getOLObject(), replacing);
        EXPECT_EQ(toCarrier->getOLObject(), &carrierOf(replacing));
        EXPECT_EQ(toElement->getOLObject(),
                  c.elementMoves ? carrierOf(replacing).getElement() : oldElement);
        std::uint32_t error = 0;
        ASSERT_TRUE(carrierOf(replacing).changeCapacity(3, true, error));
        EXPECT_EQ(record.told, std::vector<std::string>{"Capacity"}) << "the observers came along";
        carrierOf(replacing).removeObserver(&record, 0);
        for (ObjLink* link : {toNode, toCarrier, toElement})
            link->forgetIt();
        old->deleteObject();
        replacing->deleteObject();
    }
}

} // namespace
