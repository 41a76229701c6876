// A station derived from a class shares the class's exit rule and its data, but walks its
// successors in a pass of its own; saved in the middle of a pass, it goes on where it stood
// once the model is read back.
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/broker/ImpTransport.h"
#include "KorvantCore/broker/ImporterCollection.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/carriers/MatCarrierSelection.h"
#include "KorvantCore/carriers/SelectionStrategy.h"
#include "KorvantCore/events/DistributedTime.h"
#include "KorvantCore/events/TimeGenerator.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/objects/ClassReplacement.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/support/KeywordTextFile.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

struct RuleCase {
    const char* name;
    std::uint8_t kind;
    bool blocking;
    std::vector<double> weights; // random and ratio rules only
};

class DerivedExitStrategyTest : public ModelTest, public ::testing::WithParamInterface<RuleCase> {
protected:
    // The station's exit settings as they are written into its block.
    static std::string settingsText(MatCarrierSelection& settings) {
        KeywordTextFile file;
        return file.write(
            [&](ObjFileWriter& writer) { settings.writeTo(writer, "matCarrierSelection"); });
    }
};

TEST_P(DerivedExitStrategyTest, ADerivedStationGoesOnWithItsPassAfterTheModelIsReadBack) {
    const RuleCase& rule = GetParam();
    auto* splitter = new Place(nullptr, NwObj::modeDerive);
    splitter->setName("Splitter", 4);
    ASSERT_TRUE(root->adopt(splitter, false));
    MatCarrierSelection& shared = *MatCarrierSelection::settingsOf(splitter);
    shared.setKind(rule.kind);
    shared.setBlocking(rule.blocking);
    if (rule.kind == MatCarrierSelection::cyclicSequence)
        static_cast<MatCarrierSelection::SequenceData&>(shared.ownData()).entries = {2, 0, 1, 0};
    if (rule.kind == MatCarrierSelection::random)
        static_cast<MatCarrierSelection::RandomData&>(shared.ownData()).weights = rule.weights;
    if (rule.kind == MatCarrierSelection::absRatio)
        static_cast<MatCarrierSelection::NomRatioData&>(shared.ownData()).percentages =
            rule.weights;

    auto* station = static_cast<Place*>(splitter->cloneObject(NwObj::modeDerive));
    place(station, "Station");
    for (const char* name : {"A", "B", "C"})
        ASSERT_NE(connect(station, add<Place>(name)), nullptr);
    shared.propagateToDerivatives();
    MatCarrierSelection& own = *MatCarrierSelection::settingsOf(station);
    ASSERT_EQ(own.data(), shared.data()) << "the data is the class's";
    ASSERT_EQ(own.kind(), rule.kind);
    own.rebuildIterator();
    // Into the middle of a pass.
    own.iterator()->next();
    own.iterator()->next();
    const std::string saved = settingsText(own);
    std::unique_ptr<SelectionStrategy> goingOn = own.iterator()->clone();
    std::vector<std::int32_t> continued;
    for (int i = 0; i < 5; ++i)
        continued.push_back(goingOn->next());

    reload();
    auto* read = dynamic_cast<Place*>(frame->findChild("Station"));
    ASSERT_NE(read, nullptr);
    MatCarrierSelection& readSettings = *MatCarrierSelection::settingsOf(read);
    ASSERT_NE(readSettings.iterator(), nullptr);
    EXPECT_EQ(settingsText(readSettings), saved);
    std::vector<std::int32_t> afterReading;
    for (int i = 0; i < 5; ++i)
        afterReading.push_back(readSettings.iterator()->next());
    EXPECT_EQ(afterReading, continued);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, DerivedExitStrategyTest,
    ::testing::Values(RuleCase{"Cyclic", MatCarrierSelection::cyclic, true, {}},
                      RuleCase{"CyclicNotBlocking", MatCarrierSelection::cyclic, false, {}},
                      RuleCase{"CyclicSequence", MatCarrierSelection::cyclicSequence, true, {}},
                      RuleCase{"Random", MatCarrierSelection::random, true, {}},
                      RuleCase{"WeightedRandom", MatCarrierSelection::random, true, {1, 2, 3}},
                      RuleCase{"Ratio", MatCarrierSelection::absRatio, true, {50, 30, 20}},
                      RuleCase{"RatioNotBlocking", MatCarrierSelection::absRatio, false, {5, 3}},
                      RuleCase{
                          "LeastRecentDemand", MatCarrierSelection::leastRecentDemand, true, {}}),
    ParamName<&RuleCase::name>());

} // namespace

namespace {

using DetachedStationTest = ModelTest;

// A class that goes while a station derived from it stays (the station is detached first):
// the station keeps the processing time and the exit rule it shared with the class.
TEST_F(DetachedStationTest, AStationDetachedFromItsClassKeepsTheTimeAndRuleItShared) {
    auto* kind = new Place(nullptr, NwObj::modeDerive);
    kind->setName("Kind", 4);
    ASSERT_TRUE(root->adopt(kind, false));
    ASSERT_EQ(MatCarrier::carrierOf(kind)->procTime().setNegExp(30), 0);
    MatCarrierSelection& shared = *MatCarrierSelection::settingsOf(kind);
    shared.setKind(MatCarrierSelection::cyclicSequence);
    static_cast<MatCarrierSelection::SequenceData&>(shared.ownData()).entries = {1, 0};

    auto* station = static_cast<Place*>(kind->cloneObject(NwObj::modeDerive));
    place(station, "Station");
    shared.propagateToDerivatives();
    DistributedTime& time = MatCarrier::carrierOf(station)->procTime();
    MatCarrierSelection& own = *MatCarrierSelection::settingsOf(station);
    ASSERT_FALSE(time.ownsGenerator()) << "shared with the class";
    ASSERT_EQ(own.data(), shared.data()) << "shared with the class";
    std::string parameters;
    time.getGenerator()->printParameters(parameters);

    kind->detachDerivatives();
    kind->destroyNow();

    EXPECT_EQ(station->origin(), nullptr);
    EXPECT_TRUE(time.ownsGenerator());
    std::string kept;
    time.getGenerator()->printParameters(kept);
    EXPECT_EQ(kept, parameters);
    auto* sequence = dynamic_cast<MatCarrierSelection::SequenceData*>(own.data());
    ASSERT_NE(sequence, nullptr);
    EXPECT_EQ(sequence->entries, (std::vector<std::int32_t>{1, 0}));
}

} // namespace

namespace {

// A class whose stations carry their parts away: the station derived from it takes the
// class's target and dwell time when the class changes to carrying away, follows later
// changes of both, and a write that gives the class's target the path it has passes nothing on.
class DerivedCarryingAwayTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        kind = new Place(nullptr, NwObj::modeDerive);
        kind->setName("Kind", 4);
        ASSERT_TRUE(root->adopt(kind, false));
        station = static_cast<Place*>(kind->cloneObject(NwObj::modeDerive));
        place(station, "Station");
        store = add<Place>("Store");
        shelf = add<Place>("Shelf");
    }
    static std::uint32_t write(Place& to, const char* member, const char* text) {
        return Request(member).text(text).assign(to).getErrorNumber();
    }
    static std::uint32_t target(Place& of, const char* member, Place* target) {
        return Request(member).object(target).assign(of).getErrorNumber();
    }
    static std::string targetName(Place& of) {
        Request target("MUTarget");
        const TransientObject& result = target.call(of);
        NwObj* object = result.getObjectInContext();
        return object ? object->getName() : std::string("none");
    }

    Place* kind = nullptr;
    Place* station = nullptr;
    Place* store = nullptr;
    Place* shelf = nullptr;
};

TEST_F(DerivedCarryingAwayTest, ADerivedStationTakesTheTargetAndDwellTimeOfItsClass) {
    ASSERT_EQ(write(*kind, "ExitStrategy", "requestWorker"), 0u);
    ASSERT_EQ(target(*kind, "MUTarget", store), 0u);
    ASSERT_EQ(Request("MaxDwellTime")
                  .number(30, TransientObject::kindTime)
                  .assign(*kind)
                  .getErrorNumber(),
              0u);
    MatCarrierSelection& own = *MatCarrierSelection::settingsOf(station);
    EXPECT_EQ(own.kind(), MatCarrierSelection::requestWorker);
    EXPECT_EQ(targetName(*station), "Store");
    Request inherited("MUTarget");
    inherited.call(*station);
    EXPECT_EQ(inherited.access().ownership, 0) << "the target is the class's";
    EXPECT_EQ(Request("MaxDwellTime").call(*station).numericValue(), 30);

    ASSERT_EQ(target(*kind, "MUTarget", shelf), 0u);
    ASSERT_EQ(Request("MaxDwellTime")
                  .number(45, TransientObject::kindTime)
                  .assign(*kind)
                  .getErrorNumber(),
              0u);
    EXPECT_EQ(targetName(*station), "Shelf");
    EXPECT_EQ(Request("MaxDwellTime").call(*station).numericValue(), 45);
}

TEST_F(DerivedCarryingAwayTest, TheSameTargetWrittenAgainPassesNothingOn) {
    ASSERT_EQ(write(*kind, "ExitStrategy", "requestWorker"), 0u);
    ASSERT_EQ(target(*kind, "MUTarget", store), 0u);
    MatCarrierSelection& shared = *MatCarrierSelection::settingsOf(kind);
    MatCarrierSelection& own = *MatCarrierSelection::settingsOf(station);
    ASSERT_TRUE(own.blocking());
    // Changed here alone, the class's blocking reaches its station with the next change.
    shared.setBlocking(false);
    ASSERT_EQ(target(*kind, "MUTarget", store), 0u);
    EXPECT_TRUE(own.blocking()) << "the same target is no change";
    ASSERT_EQ(target(*kind, "BEZiel", shelf), 0u);
    EXPECT_FALSE(own.blocking());
    EXPECT_EQ(targetName(*station), "Shelf");
}

ImpTransport* transportImporterOf(const Node* station) {
    return station->importers() ? station->importers()->transportImporter() : nullptr;
}

// Carried away by workers, a station's units need a transport importer; made without a class
// importer to follow, it asks for one standard service. Another rule gives it up.
TEST_F(DerivedCarryingAwayTest, CarryingAwayGivesTheStationATransportImporterOfItsOwn) {
    ASSERT_EQ(transportImporterOf(store), nullptr);
    ASSERT_EQ(write(*store, "ExitStrategy", "requestWorker"), 0u);
    const ImpTransport* importer = transportImporterOf(store);
    ASSERT_NE(importer, nullptr);
    EXPECT_EQ(&importer->owner(), store);
    ASSERT_EQ(importer->alternatives().size(), 1u);
    EXPECT_EQ(importer->alternatives()[0].services(),
              (std::vector<ImporterService>{{"StandardService", 1}}));
    EXPECT_TRUE(importer->hasFlag(ResImporter::ownAlternatives));
    ASSERT_EQ(write(*store, "ExitStrategy", "requestWorker"), 0u);
    EXPECT_EQ(transportImporterOf(store), importer) << "the same kind again keeps it";
    ASSERT_EQ(write(*store, "ExitStrategy", "cyclic"), 0u);
    EXPECT_EQ(transportImporterOf(store), nullptr);
}

// The class's stations follow the class into carrying away and out of it, their importers
// taking the services from the class's importer.
TEST_F(DerivedCarryingAwayTest, ADerivedStationsTransportImporterFollowsTheClasssImporter) {
    ASSERT_EQ(write(*kind, "ExitStrategy", "requestWorker"), 0u);
    const ImpTransport* classImporter = transportImporterOf(kind);
    const ImpTransport* importer = transportImporterOf(station);
    ASSERT_NE(classImporter, nullptr);
    ASSERT_NE(importer, nullptr);
    EXPECT_EQ(&importer->owner(), station);
    EXPECT_FALSE(importer->hasFlag(ResImporter::ownAlternatives));
    EXPECT_EQ(&importer->alternatives(), &classImporter->alternatives()) << "shared, not copied";
    ASSERT_EQ(write(*kind, "ExitStrategy", "linear"), 0u);
    EXPECT_EQ(transportImporterOf(kind), nullptr);
    EXPECT_EQ(transportImporterOf(station), nullptr);
}

// A derived station that makes the class's carrying away its own keeps its importer, whose
// settings become its own too: a later change of the class's services no longer reaches it.
TEST_F(DerivedCarryingAwayTest, CarryingAwayMadeOwnMakesTheImportersSettingsOwn) {
    ASSERT_EQ(write(*kind, "ExitStrategy", "requestWorker"), 0u);
    ASSERT_NE(transportImporterOf(station), nullptr);
    ASSERT_FALSE(transportImporterOf(station)->hasFlag(ResImporter::ownAlternatives));
    ASSERT_EQ(write(*station, "ExitStrategy", "requestWorker"), 0u);
    const ImpTransport* own = transportImporterOf(station);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->flags() & ResImporter::allOwnBits, ResImporter::allOwnBits);
    EXPECT_EQ(own->alternatives()[0].services(),
              (std::vector<ImporterService>{{"StandardService", 1}}));
    ServiceAlternative crane;
    crane.addService("Crane", 2);
    transportImporterOf(kind)->setServiceSets({crane}, true);
    EXPECT_EQ(transportImporterOf(station)->alternatives()[0].services(),
              (std::vector<ImporterService>{{"StandardService", 1}}));
}

// A station given a class that carries its units away gains a transport importer following the
// class's, and a class that passes them on takes it away again; the station derived from it
// follows.
TEST_F(DerivedCarryingAwayTest, ANewClassOfAnotherExitRuleGivesOrTakesTheTransportImporter) {
    auto* further = static_cast<Place*>(station->cloneObject(NwObj::modeDerive));
    place(further, "Further");
    auto* carrying = new Place(nullptr, NwObj::modeDerive);
    carrying->setName("Carrying", 8);
    ASSERT_TRUE(root->adopt(carrying, false));
    ASSERT_EQ(write(*carrying, "ExitStrategy", "requestWorker"), 0u);
    ASSERT_EQ(transportImporterOf(station), nullptr);
    ClassReplacement::takeOver(*carrying, *kind);
    ASSERT_EQ(station->origin(), carrying);
    EXPECT_EQ(MatCarrierSelection::settingsOf(station)->kind(), MatCarrierSelection::requestWorker);
    const ImpTransport* importer = transportImporterOf(station);
    ASSERT_NE(importer, nullptr);
    EXPECT_EQ(&importer->owner(), station);
    EXPECT_EQ(&importer->alternatives(), &transportImporterOf(carrying)->alternatives())
        << "shared with the class's";
    ASSERT_NE(transportImporterOf(further), nullptr);
    EXPECT_EQ(&transportImporterOf(further)->alternatives(), &importer->alternatives());

    auto* passing = new Place(nullptr, NwObj::modeDerive);
    passing->setName("Passing", 7);
    ASSERT_TRUE(root->adopt(passing, false));
    ClassReplacement::takeOver(*passing, *carrying);
    ASSERT_EQ(station->origin(), passing);
    EXPECT_NE(MatCarrierSelection::settingsOf(station)->kind(), MatCarrierSelection::requestWorker);
    EXPECT_EQ(transportImporterOf(station), nullptr);
    EXPECT_EQ(transportImporterOf(further), nullptr);
}

// The importer is saved with its station and read back with it; a text written again equals
// the first.
TEST_F(DerivedCarryingAwayTest, TheTransportImporterIsSavedWithItsStation) {
    ASSERT_EQ(write(*store, "ExitStrategy", "requestWorker"), 0u);
    const std::string first = reload();
    EXPECT_NE(first.find("imp_transport"), std::string::npos) << first;
    const auto* read = static_cast<Node*>(frame->findChild("Store"));
    ASSERT_NE(read, nullptr);
    const ImpTransport* importer = transportImporterOf(read);
    ASSERT_NE(importer, nullptr);
    ASSERT_EQ(importer->alternatives().size(), 1u);
    EXPECT_EQ(importer->alternatives()[0].services(),
              (std::vector<ImporterService>{{"StandardService", 1}}));
    EXPECT_EQ(reload(), first);
}

// A station that carries its units away but whose text holds no transport importer gets one
// when it is read.
TEST_F(DerivedCarryingAwayTest, AStationReadWithoutItsTransportImporterGetsOne) {
    ASSERT_EQ(write(*store, "ExitStrategy", "requestWorker"), 0u);
    bool removed = false;
    reload([&](std::string& text) {
        const std::size_t begin = text.find("apos 3\nimp_transport {");
        const std::size_t end = text.find("brokPath 0\n}\n", begin);
        if (begin == std::string::npos || end == std::string::npos)
            return;
        text.erase(begin, end + std::strlen("brokPath 0\n}\n") - begin);
        removed = true;
    });
    ASSERT_TRUE(removed);
    const auto* read = static_cast<Node*>(frame->findChild("Store"));
    ASSERT_NE(read, nullptr);
    const ImpTransport* importer = transportImporterOf(read);
    ASSERT_NE(importer, nullptr);
    ASSERT_EQ(importer->alternatives().size(), 1u);
    EXPECT_EQ(importer->alternatives()[0].services(),
              (std::vector<ImporterService>{{"StandardService", 1}}));
}

} // namespace
