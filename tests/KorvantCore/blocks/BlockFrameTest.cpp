#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/Machine.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/carriers/ArrayCarrier.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/elements/PE_Drain.h"
#include "KorvantCore/elements/PE_Source.h"
#include "KorvantCore/elements/PE_Stack.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/registry/ClassFactory.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"
#include "tests/support/KeywordTextFile.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

SingleCarrier& stationOf(Node* block) {
    return static_cast<SingleCarrier&>(*block->getCarrier());
}

using BlockFrameTest = ModelTest;

TEST_F(BlockFrameTest, FreshBlocksBuildTheirStationsAndNames) {
    auto* place = add<Place>("Place");
    auto* source = add<NwSource>("Source");
    auto* drain = add<Drain>("Drain");
    EXPECT_EQ(stationOf(place).capacity(), 1);
    EXPECT_TRUE(stationOf(place).owns(MatCarrier::ownCapacity));
    EXPECT_EQ(stationOf(place).getElement()->getClass(), PE_Point::Class());
    EXPECT_EQ(stationOf(place).procTime().getValue(), MatCarrier::defaultProcTime);
    EXPECT_EQ(stationOf(source).procTime().getValue(), 0);
    EXPECT_EQ(stationOf(source).getElement()->getClass(), PE_Source::Class());
    EXPECT_EQ(stationOf(drain).capacity(), 1);
    EXPECT_EQ(stationOf(drain).getElement()->getClass(), PE_Drain::Class());
    EXPECT_TRUE(source->blockingMode());
    EXPECT_TRUE(source->ownsBlocking());

    // Unnamed blocks carry the names of their keywords.
    auto* fresh = new Place(nullptr, NwObj::modeDerive);
    EXPECT_STREQ(fresh->getName(), "SingleProc");
    fresh->destroyNow();
}

TEST_F(BlockFrameTest, FreshPlaceHoldsOneUnit) {
    auto* place = add<Place>("Place");
    auto* first = static_cast<MatToken*>(part->cloneObject(NwObj::modeDerive));
    auto* second = static_cast<MatToken*>(part->cloneObject(NwObj::modeDerive));
    EXPECT_TRUE(place->insertUnit(*first, nullptr, -1, MatToken::transferByInsert));
    EXPECT_FALSE(place->canAcceptUnit(*second, nullptr, -1));
    EXPECT_FALSE(place->insertUnit(*second, nullptr, -1, MatToken::transferByInsert));
    second->destroyNow();
}

TEST_F(BlockFrameTest, DrainNeedsOnlyAPredecessorAndOffersNoExit) {
    auto* source = add<NwSource>("Source");
    auto* place = add<Place>("Place");
    auto* drain = add<Drain>("Drain");
    EXPECT_TRUE(source->isUnconnected());
    EXPECT_TRUE(drain->isUnconnected());
    connect(source, place);
    connect(place, drain);
    EXPECT_FALSE(source->isUnconnected());
    EXPECT_FALSE(drain->isUnconnected()) << "a predecessor is enough";
    auto* end = add<Place>("End");
    connect(place, end);
    EXPECT_TRUE(end->isUnconnected()) << "a place needs a successor too";

    EXPECT_FALSE(drain->offersExitLock());
    EXPECT_FALSE(drain->usesExitStrategy());
    EXPECT_TRUE(place->offersExitLock());
    EXPECT_TRUE(place->usesExitStrategy());
    EXPECT_TRUE(drain->offersEntranceControlBeforeActions());
    EXPECT_FALSE(source->offersEntranceControlBeforeActions());
    EXPECT_FALSE(source->offersPullControl());
    EXPECT_FALSE(source->offersEntranceLock());
}

TEST_F(BlockFrameTest, FrameHandsItsControllerToItsBlocks) {
    auto* place = add<Place>("Place");
    EXPECT_EQ(place->getEventCtl(), controller);
    EXPECT_EQ(stationOf(place).getElement()->eventController(), controller);
    place->resetLinks();
    EXPECT_EQ(place->getEventCtl(), nullptr);
    frame->setEventController(controller);
    EXPECT_EQ(place->getEventCtl(), controller);
    frame->removeChild(controller);
    EXPECT_EQ(place->getEventCtl(), nullptr) << "a controller taken out is gone for its blocks";
    controller->destroyNow();
    controller = nullptr;
    log.controller = nullptr;
}

class StationControllerTest;

// A change to the model; the controller its blocks have after it.
struct ControllerChange {
    const char* label;
    EventCtl* (StationControllerTest::*change)();
};

// A place and a machine, whose stations and elements answer the controller their block has,
// however the blocks or the controllers change after they were asked.
class StationControllerTest : public ModelTest,
                              public testing::WithParamInterface<ControllerChange> {
public:
    void build() {
        place = add<Place>("Place");
        machine = add<Machine>("Machine");
    }
    std::vector<Node*> blocks() const { return {place, machine}; }
    // Every controller the blocks' stations and elements answer, with the block's own.
    static std::vector<EventCtl*> answers(Node& block) {
        auto& station = static_cast<MatCarrier&>(*block.getCarrier());
        ProdElement* element = block.isKindOf(Machine::Class())
                                   ? static_cast<ArrayCarrier&>(station).placeAtIndex(0)
                                   : static_cast<SingleCarrier&>(station).getElement();
        return {block.getEventCtl(), station.eventController(), element->eventController()};
    }
    static EventCtl* newController() {
        auto* made = new EventCtl(0);
        made->setClass(false);
        made->setName("EventController", 4);
        return made;
    }

    EventCtl* moveToAnotherFrame() {
        auto* hall = new Network(nullptr, NwObj::modeDerive);
        hall->setName("Hall", 4);
        EXPECT_TRUE(root->adopt(hall, false));
        EventCtl* own = newController();
        EXPECT_TRUE(hall->insertChild(own, false));
        for (Node* block : blocks()) {
            frame->removeChild(block);
            EXPECT_TRUE(hall->insertChild(block, false));
        }
        return own;
    }
    EventCtl* deleteTheController() {
        frame->removeChild(controller);
        controller->destroyNow();
        controller = nullptr;
        log.controller = nullptr;
        return nullptr;
    }
    EventCtl* insertAController() {
        deleteTheController();
        for (Node* block : blocks())
            answers(*block);
        controller = newController();
        log.controller = controller;
        EXPECT_TRUE(frame->insertChild(controller, false));
        return controller;
    }
    EventCtl* renameTheController() {
        EXPECT_TRUE(controller->setName("Clock", 4));
        return controller;
    }
    EventCtl* resetTheLinks() {
        for (Node* block : blocks()) {
            block->resetLinks();
            answers(*block);
        }
        frame->setEventController(controller);
        return controller;
    }
    EventCtl* loadTheModel() {
        reload();
        place = static_cast<Node*>(frame->findChild("Place"));
        machine = static_cast<Node*>(frame->findChild("Machine"));
        return controller;
    }
    EventCtl* resetTheRun() {
        reset();
        return controller;
    }

    Node* place = nullptr;
    Node* machine = nullptr;
};

TEST_P(StationControllerTest, StationsAndElementsAnswerTheirBlocksControllerAfterAChange) {
    build();
    // Asked first, so that an answer kept from before the change would show.
    for (Node* block : blocks())
        ASSERT_EQ(answers(*block), std::vector<EventCtl*>(3, controller));
    EventCtl* expected = (this->*GetParam().change)();
    for (Node* block : blocks()) {
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(answers(*block), std::vector<EventCtl*>(3, expected)) << block->getName();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, StationControllerTest,
    testing::Values(
        ControllerChange{"MovedToAnotherFrame", &StationControllerTest::moveToAnotherFrame},
        ControllerChange{"ControllerDeleted", &StationControllerTest::deleteTheController},
        ControllerChange{"ControllerInserted", &StationControllerTest::insertAController},
        ControllerChange{"ControllerRenamed", &StationControllerTest::renameTheController},
        ControllerChange{"LinksReset", &StationControllerTest::resetTheLinks},
        ControllerChange{"ModelLoaded", &StationControllerTest::loadTheModel},
        ControllerChange{"RunReset", &StationControllerTest::resetTheRun}),
    ParamName<&ControllerChange::label>());

TEST_F(BlockFrameTest, DialogPositionIsUnsetUntilStored) {
    auto* drain = add<Drain>("Drain");
    EXPECT_FALSE(drain->dialogPosition());
    drain->setDialogPosition(NwObj::Pair{120, -40});
    EXPECT_EQ(drain->dialogPosition(), (NwObj::Pair{120, -40}));
}

TEST_F(BlockFrameTest, ShellForTheReaderHasNoStationNameOrOwnSetting) {
    ClassFactory::Creator create = ClassFactory::find("SOURCE");
    ASSERT_NE(create, nullptr) << "keywords are found whatever their case";
    NwObj* shell = create(NwObj::modeCopy);
    ASSERT_EQ(shell->getClass(), NwSource::Class());
    auto* source = static_cast<NwSource*>(shell);
    EXPECT_EQ(source->getCarrier(), nullptr);
    EXPECT_STREQ(source->getName(), "");
    EXPECT_FALSE(source->blockingMode());
    EXPECT_FALSE(source->ownsBlocking());

    KeywordTextFile file;
    file.write([](ObjFileWriter& writer) {
        writer.writeKeyword("blockMode");
        writer.writeSpacedInt(3);
        writer.writeKeyword("}");
    });
    EXPECT_EQ(source->readFrom(file.read()), 1);
    EXPECT_EQ(source->getCarrier(), nullptr) << "no carrier block, no carrier";
    EXPECT_TRUE(source->blockingMode()) << "the lowest bit of 3";
    EXPECT_TRUE(source->ownsBlocking());
    shell->destroyNow();

    for (const char* keyword : {"Place", "Drain"}) {
        NwObj* block = ClassFactory::find(keyword)(NwObj::modeCopy);
        EXPECT_EQ(static_cast<Node*>(block)->getCarrier(), nullptr) << keyword;
        EXPECT_STREQ(block->getName(), "") << keyword;
        block->destroyNow();
    }
}

// Derived sources and copies: the own flag of "Blocking" by construction mode.
struct BlockingCase {
    int mode;
    bool originOwns;
    bool owns;
};

class BlockingInheritanceTest : public ModelTest,
                                public testing::WithParamInterface<BlockingCase> {};

TEST_P(BlockingInheritanceTest, CopyOwnsBlockingAsItsModeSays) {
    auto* origin = add<NwSource>("Origin");
    origin->setBlocking(false);
    NwSource* base = origin;
    if (!GetParam().originOwns)
        base = static_cast<NwSource*>(origin->cloneObject(NwObj::modeDeriveClass));
    auto* copy = static_cast<NwSource*>(base->cloneObject(GetParam().mode));
    EXPECT_FALSE(copy->blockingMode());
    EXPECT_EQ(copy->ownsBlocking(), GetParam().owns);
    copy->destroyNow();
    if (base != origin)
        base->destroyNow();
}

INSTANTIATE_TEST_SUITE_P(Modes, BlockingInheritanceTest,
                         testing::Values(BlockingCase{NwObj::modeDerive, true, false},
                                         BlockingCase{NwObj::modeDeriveClass, true, false},
                                         BlockingCase{NwObj::modeNewClass, true, true},
                                         BlockingCase{NwObj::modeDuplicate, true, true},
                                         BlockingCase{NwObj::modeDuplicate, false, false}));

TEST_F(BlockFrameTest, SourceThatInheritsBlockingOffDropsTheCreationTimesItMissed) {
    auto* origin = new NwSource(nullptr, NwObj::modeDerive);
    auto* source = static_cast<NwSource*>(origin->cloneObject(NwObj::modeDerive));
    place(source, "Source");
    auto* station = add<Place>("Place");
    auto* drain = add<Drain>("Drain");
    connect(source, station);
    connect(station, drain);
    source->path().assignObject(part);
    source->setNumber(-1);
    source->interval().setConstant(60);
    stationOf(station).procTime().setConstant(150);

    NwObjRequest fresh("Blocking");
    ASSERT_TRUE(fresh.call(*source));
    EXPECT_TRUE(fresh.result().getBoolean());
    NwObjRequest off("Blockierend");
    off.boolean(false);
    ASSERT_TRUE(off.assign(*origin));
    EXPECT_FALSE(source->ownsBlocking());
    NwObjRequest inherited("Blocking");
    ASSERT_TRUE(inherited.call(*source));
    EXPECT_FALSE(inherited.result().getBoolean());
    EXPECT_EQ(inherited.ownership(), 0);

    run(500);
    EXPECT_EQ(log.created, (std::vector<double>{0, 60, 180, 300, 480}));
    reset();
    origin->destroyNow();
}

TEST_F(BlockFrameTest, DerivedSourceFollowsItsOriginUntilItSetsBlockingItself) {
    auto* origin = add<NwSource>("Origin");
    auto* derived = static_cast<NwSource*>(origin->cloneObject(NwObj::modeDeriveClass));
    auto* further = static_cast<NwSource*>(derived->cloneObject(NwObj::modeDeriveClass));
    origin->setBlocking(false);
    EXPECT_FALSE(derived->blockingMode());
    EXPECT_FALSE(further->blockingMode()) << "depth first, all the way down";
    derived->setBlocking(false);
    EXPECT_TRUE(derived->ownsBlocking()) << "set, even to the same value";
    origin->setBlocking(true);
    EXPECT_FALSE(derived->blockingMode());
    EXPECT_FALSE(further->blockingMode()) << "follows the origin that owns it";
    further->destroyNow();
    derived->destroyNow();
}

TEST_F(BlockFrameTest, BlockWritesOnlyTheSettingsItOwns) {
    auto* origin = add<NwSource>("Origin");
    auto* derived = static_cast<NwSource*>(origin->cloneObject(NwObj::modeDeriveClass));
    KeywordTextFile file;
    const std::string own = file.write([&](ObjFileWriter& writer) { origin->writeTo(writer); });
    EXPECT_EQ(own.rfind("\nsource {", 0), 0u) << own;
    EXPECT_NE(own.find("\nblockMode 1"), std::string::npos) << own;
    const std::string inherited =
        file.write([&](ObjFileWriter& writer) { derived->writeTo(writer); });
    // The admin's block holds the blocking state of its entries; the source's own key comes
    // after the source's times.
    const std::size_t afterAdmin = inherited.find("\nstart ");
    ASSERT_NE(afterAdmin, std::string::npos) << inherited;
    EXPECT_EQ(inherited.find("blockMode", afterAdmin), std::string::npos) << inherited;

    auto* place = add<Place>("Place");
    const std::string placeText =
        file.write([&](ObjFileWriter& writer) { place->writeTo(writer); });
    EXPECT_EQ(placeText.rfind("\nPlace {", 0), 0u) << placeText;
    EXPECT_NE(placeText.find("sing_carr"), std::string::npos) << placeText;
    derived->destroyNow();
}

TEST_F(BlockFrameTest, ShellReadsItsStationFromTheBlock) {
    auto* drain = add<Drain>("Drain");
    KeywordTextFile file;
    file.write([&](ObjFileWriter& writer) { drain->writeTo(writer); });
    ObjFileReader& reader = file.read();
    ASSERT_STREQ(reader.peekKeyword(), "Drain");
    reader.consumeKeyword();
    NwObj* shell = ClassFactory::find("drain")(NwObj::modeCopy);
    EXPECT_EQ(shell->readFrom(reader), 1);
    auto* read = static_cast<Drain*>(shell);
    ASSERT_NE(read->getCarrier(), nullptr);
    EXPECT_EQ(stationOf(read).getElement()->getClass(), PE_Drain::Class());
    EXPECT_STREQ(reader.peekKeyword(), "") << "the whole block is read";
    shell->destroyNow();
}

} // namespace
