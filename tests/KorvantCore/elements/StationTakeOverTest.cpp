// What a single-place station takes over from another: the settings of its origin (its
// element's first), the settings of an origin that changed (the station's first), the notice of
// a switched accumulation, and the references to a station it replaces.
#include "KorvantBase/ObjLink.h"
#include "KorvantCore/elements/PE_Drain.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/startup/ReaderRegistries.h"
#include "KorvantCore/startup/SavedObjectTable.h"
#include "tests/KorvantCore/elements/ElementTestSupport.h"
#include "tests/KorvantCore/events/MemberRequest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A place that offers accumulation and writes into the observer's record when it hears of a
// switch, so that the order of element and observers shows.
class AccumulatingPlace : public PE_Point {
public:
    // Only a reference to the record is kept, so the record has to live for as long as the carrier
    // may report a switch to this place.
    AccumulatingPlace(MatCarrier* carrier, RecordingObserver& record)
        : PE_Point(carrier), record_(record) {}
    bool offersAccumulating() const override { return true; }
    // Observers' notices land in the same vector, so the position of "element" in it tells who
    // heard first.
    void accumulatingChanged() override { record_.told.push_back("element"); }

private:
    RecordingObserver& record_;
};

// A place that notes what it is told when its station follows a changed origin, with the
// station's processing time at that moment, so that the order of station and element shows.
class InheritingPlace : public PE_Point {
public:
    using PE_Point::PE_Point;
    // The base version is not called: the place takes nothing over and only notes the call. The
    // time is read during the call, as reading it afterwards would give the final value whatever
    // the order was.
    void inheritSettings(const ProdElement& origin, bool changed) override {
        told.push_back({&origin, changed, carrier()->procTime().getValue()});
    }

    struct Notice {
        // Compared by address only, to tell that the notice names the element of the origin and
        // not the origin's carrier or the place itself.
        const ProdElement* origin;
        bool changed;
        double procTime;
        // Needed to compare whole vectors of notices. The times are compared exactly, which holds
        // for whole seconds such as 30 and 60.
        bool operator==(const Notice&) const = default;
    };
    std::vector<Notice> told;
};

class StationTakeOverTest : public StationTest {
protected:
    // The element is exchanged right after the station is made, so a station derived from it later
    // is derived from a drain.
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
    // The cast is unchecked: use it only for a station from drainStation or one derived from such
    // a station.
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

    // Switching to false is the change; the second call with the same value is accepted as well,
    // but tells nobody. The record is cleared in between so that it holds only what the second
    // call causes.
    ASSERT_TRUE(carrier.setFlagSetting(MatCarrier::FlagSetting::accumulating, false, true));
    EXPECT_EQ(record.told, (std::vector<std::string>{"element", "Accumulating"}));
    record.told.clear();
    ASSERT_TRUE(carrier.setFlagSetting(MatCarrier::FlagSetting::accumulating, false, true));
    EXPECT_TRUE(record.told.empty()) << "the value it has: nothing switched";
    // The record ends with this test body while the station belongs to the fixture, so the
    // observer must be taken off first.
    carrier.removeObserver(&record, 0);
}

// The class is read anew, as from a library, so that its derived stations have not followed
// yet; then each is told that its origin changed.
TEST_F(StationTakeOverTest, ADerivedStationFollowsItsChangedOriginUnlessItSetsTheTimeItself) {
    TestNode* origin = station("Machine");
    // Set before the two stations are derived, so both begin with 60 s. Writing 5 s to the second
    // then makes the time its own.
    carrierOf(origin).procTime().setConstant(60);
    TestNode* following = derivedFrom(origin);
    TestNode* owning = derivedFrom(origin);
    ASSERT_EQ(
        Request("ProcTime").number(5, TransientObject::kindTime).assign(*owning).getErrorNumber(),
        0u);
    SingleCarrier& followingCarrier = carrierOf(following);
    auto place = std::make_unique<InheritingPlace>(&followingCarrier);
    // The reference is taken before the pointer is moved away. It stays valid because the move
    // hands over ownership and leaves the object where it is, for as long as the carrier keeps
    // this element.
    InheritingPlace& notices = *place;
    followingCarrier.setElement(std::move(place));
    file.writeText(KeywordTextFile::header("18.0.0") + "\nprocTime 30 1 1 30\n");
    ObjFileReader& reader = file.read();
    // An empty keyword marks the end of the text. A key that is not accepted ends the test, as
    // going on without consuming it could repeat the loop forever.
    while (*reader.peekKeyword())
        ASSERT_TRUE(carrierOf(origin).readKey(reader)) << reader.peekKeyword();
    // The lambda returns a value, so it checks with EXPECT: the ASSERT macros return without one
    // and do not compile here.
    auto procTimeOf = [](TestNode* node) {
        Request read("ProcTime");
        const TransientObject& value = read.call(*node);
        EXPECT_EQ(value.getErrorNumber(), 0u);
        return value.numericValue();
    };
    // Guards the rest of the test: had reading the origin already passed on the 30 s, the calls
    // below would show nothing.
    ASSERT_EQ(procTimeOf(following), 60) << "not followed yet";
    const ProdElement* originPlace = carrierOf(origin).getElement();

    MatCarrier& asStation = followingCarrier;
    // The element is told even when nothing changed, with the flag false and the time still 60,
    // which gives the first of the two notices expected below.
    asStation.originChanged(carrierOf(origin), false);
    EXPECT_EQ(procTimeOf(following), 60) << "nothing changed, nothing taken";
    asStation.originChanged(carrierOf(origin), true);
    EXPECT_EQ(procTimeOf(following), 30);
    using Notice = InheritingPlace::Notice;
    // The second notice carries 30, not 60: the station had already taken the new time when its
    // element was told. With the order reversed both notices would show 60.
    EXPECT_EQ(notices.told,
              (std::vector<Notice>{{originPlace, false, 60}, {originPlace, true, 30}}))
        << "the element follows the origin's element after the station";

    carrierOf(owning).originChanged(carrierOf(origin), true);
    EXPECT_EQ(procTimeOf(owning), 5) << "its own time stays";
}

TEST_F(StationTakeOverTest, ADerivedDrainReadBackTakesTheTypeStatisticsSwitchOfItsOrigin) {
    TestNode* origin = drainStation("Drain");
    TestNode* derived = derivedFrom(origin);
    // The flag is clear while the derived drain has no switch of its own; it is checked again at
    // the end, since taking the origin's value must not make it the drain's own.
    ASSERT_EQ(drainOf(derived).flags() & PE_Drain::gatherTypeStatisticsChanged, 0u);
    // The first toggle turns the gathering off, and the derived drain is written in that state.
    // The second turns it on again at the origin, so the saved state and the origin's differ on
    // loading and it shows which one wins.
    drainOf(origin).toggleTypeStatistics();
    ASSERT_EQ(drainOf(derived).typeStatistics(), nullptr) << "it follows its origin";
    int classNumber = 0;
    const std::string text = write(derived, classNumber);

    // The origin gathers again when the derived station is loaded.
    drainOf(origin).toggleTypeStatistics();
    file.write([&](ObjFileWriter& writer) { writer.writeRaw(text.data(), text.size()); });
    ObjFileReader::savedObjects().release();
    // The carrier comes back as a raw pointer; setCarrier below takes ownership. From then on
    // carrierOf and drainOf lead to the new carrier, so they are called anew each time and no
    // earlier reference is kept.
    TolvaneObject* read = ReaderRegistries::readCarrier(file.read(), derived);
    ASSERT_NE(read, nullptr);
    derived->setCarrier(std::unique_ptr<TolvaneObject>(read));
    ASSERT_EQ(drainOf(derived).typeStatistics(), nullptr) << "as written";
    // Until these two steps the drain holds what the file said, namely no statistics. Only after
    // them does it show the state of its origin.
    carrierOf(derived).relocateCarrier();
    carrierOf(derived).afterLoadCarrier(0);
    EXPECT_NE(drainOf(derived).typeStatistics(), nullptr);
    EXPECT_EQ(drainOf(derived).flags() & PE_Drain::gatherTypeStatisticsChanged, 0u);
}

// Links to the node and its carrier move in both cases. A link to the element moves only if the
// new station has the same class of element; with a drain in place of the plain one it stays with
// the old element.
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
        // Fetched before the replacement, because the second case compares against the old
        // station's own element afterwards.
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
        // The capacity changes at the new station although the observer was registered at the old
        // one, so a notice proves that the observer moved too. That is also why it is removed from
        // the new carrier.
        ASSERT_TRUE(carrierOf(replacing).changeCapacity(3, true, error));
        EXPECT_EQ(record.told, std::vector<std::string>{"Capacity"}) << "the observers came along";
        carrierOf(replacing).removeObserver(&record, 0);
        // The links are given up before the stations are deleted. In the second case toElement
        // still leads to the old station's element.
        for (ObjLink* link : {toNode, toCarrier, toElement})
            link->forgetIt();
        // Both stations go at the end of each round, so that the next one can create "Old" and
        // "New" again.
        old->deleteObject();
        replacing->deleteObject();
    }
}

} // namespace
