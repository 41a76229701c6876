#include "KorvantCore/api/FillingInformation.h"
#include "KorvantCore/broker/ExpResource.h"
#include "KorvantCore/broker/ImpPlace.h"
#include "KorvantCore/broker/ImpSetup.h"
#include "KorvantCore/broker/ImporterCollection.h"
#include "KorvantCore/broker/NwBroker.h"
#include "KorvantCore/broker/NwExporter.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/Failure.h"
#include "KorvantCore/fluids/FluidFilling.h"
#include "KorvantCore/fluids/MaterialsTable.h"
#include "KorvantCore/fluids/NwMixer.h"
#include "KorvantCore/frames/DrawRecord.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/IconBitmap.h"
#include "KorvantCore/util/CommonMessages.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"
#include "platform/ui/DeviceContext.h"
#include "tests/KorvantCore/fluids/FluidModelFixture.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// Water (1 l/s) and syrup (1 l/s, density 1.5) into the mixer "M" (20 l, batches of juice,
// processing 10 s, outflow 2 l/s) and on to the drain "Dr". Juice asks for 2 l of water and 3 of
// syrup per 10 l.
class MixerTest : public FluidModelTest {
protected:
    void SetUp() override {
        FluidModelTest::SetUp();
        List* table = materials->list();
        for (auto [column, type] :
             {std::pair{4, ldtReal}, std::pair{5, ldtString}, std::pair{6, ldtString},
              std::pair{7, ldtReal}, std::pair{8, ldtString}, std::pair{9, ldtString},
              std::pair{10, ldtReal}, std::pair{11, ldtString}})
            table->setColumnDataType(column, type);
        addMaterial("Syrup", 1.5, 100);
        addMaterial("Juice", 1, 500);
        juiceRow = materialRows;
        setJuice(4, 10);
        setJuice(5, "l");
        setJuice(6, "Water");
        setJuice(7, 2);
        setJuice(8, "l");
        setJuice(9, "Syrup");
        setJuice(10, 3);
        setJuice(11, "l");
    }

    void setJuice(std::int32_t column, double value) {
        TransientObject cell;
        cell.setNumber(TransientObject::kindReal, value);
        materials->list()->setCell(column, juiceRow, cell, false);
    }
    void setJuice(std::int32_t column, const char* value) {
        TransientObject cell;
        cell.setString(value);
        materials->list()->setCell(column, juiceRow, cell, false);
    }

    // The material "Punch", with juice's recipe.
    void addPunchMadeLikeJuice() {
        addMaterial("Punch", 1, 600);
        TransientObject cell;
        for (std::int32_t column = 4; column <= 11; ++column) {
            materials->list()->getCell(column, juiceRow, cell);
            materials->list()->setCell(column, materialRows, cell, false);
        }
    }

    void buildMixerLine(double productAmount = 20) {
        auto* water = addSource("SrcW", "Water", 1);
        auto* syrup = addSource("SrcS", "Syrup", 1);
        mixer = add<NwMixer>("M");
        drain = add<NwFluidDrain>("Dr");
        auto* in1 = add<NwPipe>("P1");
        auto* in2 = add<NwPipe>("P2");
        auto* out = add<NwPipe>("P3");
        connect(water, in1);
        connect(in1, mixer);
        connect(syrup, in2);
        connect(in2, mixer);
        connect(mixer, out);
        connect(out, drain);
        ASSERT_EQ(write(*mixer, "Volume", 20), 0u);
        ASSERT_EQ(write(*mixer, "ProductAmount", productAmount), 0u);
        ASSERT_EQ(write(*mixer, "OutflowRate", 2), 0u);
        ASSERT_EQ(write(*mixer, "ProcTime", 10), 0u);
        ASSERT_EQ(writeText(*mixer, "Product", "Juice"), 0u);
        mixer->setMaterialsTable(".Model.Materials");
    }

    // The mixer line, its processing needing the hand "Hand" of the broker "Broker".
    ImpPlace& mixerProcessingWithHand() {
        add<NwBroker>("Broker");
        auto* hand = add<NwExporter>("Hand");
        hand->exporter()->setServices({"Mixing"});
        hand->exporter()->setBrokerPath("Broker");
        buildMixerLine();
        mixer->createImporters();
        mixer->setImporterSwitch(Node::importerActive, true);
        ImpPlace& processing = *mixer->importers()->processingImporter();
        ServiceAlternative need;
        need.addService("Mixing", 1);
        processing.setServiceSets({need}, true);
        processing.setBrokerPath("Broker", true);
        return processing;
    }

    // Of the fields behind the space at `at`, number `place` (0 the first) becomes `value`; a
    // field ends at a space or at the line's end.
    static void replaceField(std::string& text, std::size_t at, int place, const char* value) {
        for (int skipped = 0; skipped < place; ++skipped)
            at = text.find(' ', at + 1);
        const std::size_t end = text.find_first_of(" \n", at + 1);
        text.replace(at + 1, end - at - 1, value);
    }

    // The value at `place` after the material's name among the saved ingredients (0 its colour,
    // then its density, rate, amount and required amount) becomes `value`; false when the text
    // holds no such ingredient.
    static bool replaceIngredientValue(std::string& text, std::string_view material, int place,
                                       const char* value) {
        const std::string quoted = '"' + std::string(material) + '"';
        const std::size_t at = text.find(quoted, text.find("eductsVector"));
        if (at == std::string::npos)
            return false;
        replaceField(text, at + quoted.size(), place, value);
        return true;
    }

    // The value at `place` after the product's name in the saved recipe (0 the batch, 1 the
    // count of ingredients, then each one's name, amount and kg flag) becomes `value`; false
    // when the text holds no recipe.
    static bool replaceRecipeValue(std::string& text, int place, const char* value) {
        const std::size_t recipe = text.find("\nrecipe \"");
        if (recipe == std::string::npos)
            return false;
        replaceField(text, text.find('"', text.find('"', recipe) + 1) + 1, place, value);
        return true;
    }

    // The litres the mixer asks for of each ingredient, in the order they came.
    std::vector<std::pair<std::string, double>> required() const {
        std::vector<std::pair<std::string, double>> asked;
        for (const NwMixer::Educt& educt : mixer->educts())
            asked.emplace_back(educt.material.getText(), educt.required);
        return asked;
    }

    NwMixer* mixer = nullptr;
    std::int32_t juiceRow = 0;
};

using Asked = std::vector<std::pair<std::string, double>>;

struct RecipeCase {
    const char* syrupUnit;
    double productAmount;
    Asked asked;
};

TEST_F(MixerTest, ARecipeAsksForItsIngredientsScaledToTheBatch) {
    const RecipeCase cases[] = {
        {"l", 20, {{"Water", 4}, {"Syrup", 6}}},
        {"kg", 20, {{"Water", 4}, {"Syrup", 4}}},
        // The whole volume is the batch.
        {"l", -1, {{"Water", 4}, {"Syrup", 6}}},
        {"l", 10, {{"Water", 2}, {"Syrup", 3}}},
    };
    for (const RecipeCase& each : cases) {
        SCOPED_TRACE(std::string(each.syrupUnit) + " " + std::to_string(each.productAmount));
        setJuice(11, each.syrupUnit);
        buildMixerLine(each.productAmount);
        run(1);
        EXPECT_EQ(required(), each.asked);
        for (const char* name : {"SrcW", "SrcS", "M", "Dr", "P1", "P2", "P3"})
            frame->findChild(name)->deleteObject();
    }
}

TEST_F(MixerTest, ABatchBelowZeroOtherThanTheWholeVolumeIsRefused) {
    buildMixerLine();
    for (double amount : {-5.0, -0.5}) {
        EXPECT_EQ(write(*mixer, "ProductAmount", amount), CommonMessages::outOfRange) << amount;
        EXPECT_DOUBLE_EQ(real(*mixer, "ProductAmount"), 20) << amount;
    }
    run(30);
    EXPECT_DOUBLE_EQ(real(*drain, "StatThroughput"), 20);
}

TEST_F(MixerTest, AFullRecipeIsProcessedIntoExactlyTheBatchAndFlowsOut) {
    buildMixerLine();
    run(3);
    EXPECT_DOUBLE_EQ(real(*mixer, "CurrentAmount"), 6);
    EXPECT_DOUBLE_EQ(real(*mixer, "TimeUntilEntranceOpen"), 0);
    // Water is complete at 4, syrup at 6; then the batch is processed until 16.
    runOn(7);
    EXPECT_DOUBLE_EQ(real(*mixer, "CurrentAmount"), 20);
    EXPECT_STREQ(mixer->currentMaterial().getText(), "Juice");
    EXPECT_TRUE(boolean(*mixer, "ResWorking"));
    EXPECT_FALSE(boolean(*mixer, "Ready"));
    runOn(15);
    EXPECT_DOUBLE_EQ(real(*mixer, "CurrentOutFlowrate"), 0);
    runOn(17);
    EXPECT_DOUBLE_EQ(real(*mixer, "CurrentOutFlowrate"), 2);
    EXPECT_DOUBLE_EQ(real(*mixer, "CurrentAmount"), 18);
    EXPECT_EQ(mixer->materialColor(), 500u);
    runOn(26.5);
    EXPECT_DOUBLE_EQ(real(*drain, "StatThroughput"), 20);
    EXPECT_DOUBLE_EQ(real(*mixer, "StatThroughput"), 20);
    // The next batch fills again from the emptying at 26.
    EXPECT_DOUBLE_EQ(real(*mixer, "CurrentAmount"), 1);
}

TEST_F(MixerTest, The3DViewSeesEachIngredientsShareWhileItFillsThenTheProduct) {
    buildMixerLine();
    std::vector<FillingInformation> shares{{1, 1}};
    FluidFilling::collect(mixer, shares);
    EXPECT_TRUE(shares.empty()) << "an empty mixer shows nothing";
    run(3);
    FluidFilling::collect(mixer, shares);
    ASSERT_EQ(shares.size(), 2u);
    const struct {
        double fraction;
        std::uint32_t colour;
    } ingredients[] = {{0.15, 255}, {0.15, 100}};
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(shares[i].fraction, ingredients[i].fraction, 1e-9);
        EXPECT_EQ(shares[i].colour, ingredients[i].colour);
    }
    runOn(17);
    FluidFilling::collect(mixer, shares);
    ASSERT_EQ(shares.size(), 1u) << "the ingredients became the product";
    EXPECT_NEAR(shares[0].fraction, 0.9, 1e-9);
    EXPECT_EQ(shares[0].colour, 500u);
}

TEST_F(MixerTest, ANewOutflowRateWhileTheProductFlowsOutTakesEffectAtOnce) {
    buildMixerLine();
    run(17);
    ASSERT_EQ(write(*mixer, "OutflowRate", 4), 0u);
    runOn(19);
    EXPECT_DOUBLE_EQ(real(*mixer, "CurrentOutFlowrate"), 4);
    EXPECT_DOUBLE_EQ(real(*mixer, "CurrentAmount"), 10);
    EXPECT_DOUBLE_EQ(real(*drain, "StatThroughput"), 10);
}

TEST_F(MixerTest, AProductWithoutIngredientsTakesEveryMaterialUntilTheMixerIsFull) {
    buildMixerLine();
    ASSERT_EQ(writeText(*mixer, "Product", "Water"), 0u);
    run(9);
    EXPECT_DOUBLE_EQ(real(*mixer, "CurrentAmount"), 18);
    runOn(15);
    EXPECT_DOUBLE_EQ(real(*mixer, "CurrentAmount"), 20);
    EXPECT_TRUE(boolean(*mixer, "ResWorking"));
    EXPECT_STREQ(mixer->currentMaterial().getText(), "Water");
    runOn(25);
    EXPECT_DOUBLE_EQ(real(*drain, "StatThroughput"), 10);
}

// Water without ingredients: full at 10 s, processed until 20 s, then it flows out through "P3".
TEST_F(MixerTest, AMixerLeavesOutAFullTankItsProductWouldOverfill) {
    buildMixerLine();
    ASSERT_EQ(writeText(*mixer, "Product", "Water"), 0u);
    auto* way = dynamic_cast<NwPipe*>(frame->findChild("P3"));
    ASSERT_TRUE(way);
    expectFullTankLeftOut(*mixer, *way, 4, 23);
}

TEST_F(MixerTest, ARaisedVolumeEndsTheFullStateOfAFullMixer) {
    buildMixerLine();
    ASSERT_EQ(writeText(*mixer, "Product", "Water"), 0u);
    // Full from 10 s, processing until 20 s.
    run(12);
    ASSERT_TRUE(boolean(*mixer, "Full"));
    ASSERT_EQ(write(*mixer, "Volume", 40), 0u);
    runOn(18);
    EXPECT_FALSE(boolean(*mixer, "Full"));
    EXPECT_DOUBLE_EQ(real(*mixer, "StatFullTime"), 2);
    runOn(25);
    EXPECT_DOUBLE_EQ(real(*mixer, "StatFullTime"), 2);
    EXPECT_DOUBLE_EQ(real(*drain, "StatThroughput"), 10);
}

TEST_F(MixerTest, AMixerFullAtTheStatisticsStartCountsAsFullFromThere) {
    buildMixerLine();
    ASSERT_EQ(writeText(*mixer, "Product", "Water"), 0u);
    // Full from 10 s, processing until 20 s.
    controller->setStartStat(15);
    run(18);
    ASSERT_TRUE(boolean(*mixer, "Full"));
    EXPECT_DOUBLE_EQ(real(*mixer, "StatFullTime"), 3);
}

TEST_F(MixerTest, AMixerEmptyingAtTheStatisticsStartWorksOnUntilItIsEmpty) {
    buildMixerLine();
    ASSERT_EQ(writeText(*mixer, "Product", "Water"), 0u);
    // Full from 10 s, processing until 20 s, emptied at 2 l/s until 30 s.
    controller->setStartStat(25);
    run(32);
    EXPECT_DOUBLE_EQ(real(*mixer, "StatWorkingTime"), 5);
    EXPECT_DOUBLE_EQ(real(*drain, "StatMaxFlowrate"), 2);
}

TEST_F(MixerTest, AVolumeLoweredToTheAmountOfAStillMixerBooksItFull) {
    buildMixerLine();
    // No recipe: the mixer fills with whatever comes.
    ASSERT_EQ(writeText(*mixer, "Product", "Lemonade"), 0u);
    run(4);
    for (const char* supplier : {"SrcW", "SrcS"})
        ASSERT_EQ(writeBool(*frame->findChild(supplier), "Stopped", true), 0u);
    runOn(5);
    ASSERT_DOUBLE_EQ(real(*mixer, "CurrentAmount"), 8);
    ASSERT_EQ(write(*mixer, "Volume", 8), 0u);
    runOn(7);
    EXPECT_TRUE(boolean(*mixer, "Full"));
    EXPECT_DOUBLE_EQ(real(*mixer, "StatFullTime"), 2);
}

TEST_F(MixerTest, TheEntranceOpensWhenTheRecoveryTimeIsOver) {
    buildMixerLine();
    ASSERT_EQ(write(*mixer, "RecoveryTime", 5), 0u);
    run(20);
    EXPECT_DOUBLE_EQ(real(*mixer, "TimeUntilEntranceOpen"), 0);
    EXPECT_TRUE(boolean(*mixer, "EntranceOpen"));
    runOn(28);
    EXPECT_DOUBLE_EQ(real(*mixer, "TimeUntilEntranceOpen"), 3);
    EXPECT_FALSE(boolean(*mixer, "EntranceOpen"));
    EXPECT_DOUBLE_EQ(real(*mixer, "CurrentAmount"), 0);
    runOn(32);
    EXPECT_TRUE(boolean(*mixer, "EntranceOpen"));
    // Filling again since 31.
    EXPECT_DOUBLE_EQ(real(*mixer, "CurrentAmount"), 2);
}

TEST_F(MixerTest, AnInterruptionDuringProcessingKeepsTheRemainingTime) {
    buildMixerLine();
    run(8);
    ASSERT_EQ(writeBool(*mixer, "Stopped", true), 0u);
    runOn(12);
    ASSERT_EQ(writeBool(*mixer, "Stopped", false), 0u);
    // 8 s of processing were left at the stop.
    runOn(19.5);
    EXPECT_DOUBLE_EQ(real(*mixer, "CurrentOutFlowrate"), 0);
    runOn(20.5);
    EXPECT_DOUBLE_EQ(real(*mixer, "CurrentOutFlowrate"), 2);
}

TEST_F(MixerTest, ARecipeWithAReferenceAmountOfZeroIsATableFormatError) {
    ConsoleRecorder console;
    setJuice(4, 0.0);
    buildMixerLine();
    run(1);
    EXPECT_FALSE(mixer->recipe().loaded());
    EXPECT_TRUE(mixer->recipe().components().empty());
    const std::string inner = ResMessage::loadUtf8(MaterialsTable::tableFormatMessage).formatUtf8();
    const std::string where = mixer->getPath().value_or("");
    const std::string message = ResMessage::loadUtf8With2(9679, MsgArg::fromString(where.c_str()),
                                                          MsgArg::fromString(inner.c_str()))
                                    .formatUtf8();
    EXPECT_NE(console.output.find(message), std::string::npos) << console.output;
}

TEST_F(MixerTest, AVolumeInTheModelFileThatIsNotAFiniteNumberAboveZeroIsReadAsOneLitre) {
    for (const char* damaged : {"inf", "-inf", "nan", "0"}) {
        SCOPED_TRACE(damaged);
        buildMixerLine();
        bool edited = false;
        reload([&](std::string& text) {
            const std::size_t at = text.find("volume 20", text.find("NwMixer {"));
            edited = at != std::string::npos;
            if (edited)
                text.replace(at + 7, 2, damaged);
        });
        EXPECT_TRUE(edited);
        NwObj* read = frame->findChild("M");
        ASSERT_TRUE(read);
        EXPECT_DOUBLE_EQ(real(*read, "Volume"), 1);
        for (const char* name : {"SrcW", "SrcS", "M", "Dr", "P1", "P2", "P3"})
            frame->findChild(name)->deleteObject();
    }
}

TEST_F(MixerTest, AMixerSavedWhileFillingGoesOnAsBefore) {
    buildMixerLine();
    run(3);
    const std::string first = reload();
    EXPECT_EQ(reload(), first);
    mixer = dynamic_cast<NwMixer*>(frame->findChild("M"));
    auto* dr = dynamic_cast<NwFluidDrain*>(frame->findChild("Dr"));
    ASSERT_TRUE(mixer && dr);
    EXPECT_EQ(required(), (Asked{{"Water", 4}, {"Syrup", 6}}));
    runOn(17);
    EXPECT_DOUBLE_EQ(real(*mixer, "CurrentAmount"), 18);
    // The product keeps the colour of its row.
    EXPECT_EQ(mixer->materialColor(), 500u);
    runOn(26.5);
    EXPECT_DOUBLE_EQ(real(*dr, "StatThroughput"), 20);
}

TEST_F(MixerTest, AMixerSetsUpBeforeTheIngredientsOfANewProduct) {
    addPunchMadeLikeJuice();
    buildMixerLine();
    ASSERT_EQ(write(*mixer, "SetupTime", 10), 0u);
    run(2);
    // The first batch needs no set-up; a full mixer takes the new product at its next batch.
    EXPECT_FALSE(boolean(*mixer, "ResSetup"));
    ASSERT_EQ(writeText(*mixer, "Product", "Punch"), 0u);
    runOn(30);
    EXPECT_TRUE(boolean(*mixer, "ResSetup"));
    EXPECT_DOUBLE_EQ(real(*mixer, "CurrentAmount"), 0);
    EXPECT_STREQ(mixer->recipe().name().getText(), "Punch");
    runOn(37);
    EXPECT_FALSE(boolean(*mixer, "ResSetup"));
    EXPECT_DOUBLE_EQ(real(*mixer, "CurrentAmount"), 2);
    EXPECT_DOUBLE_EQ(real(*mixer, "StatSetupCount"), 1);
}

TEST_F(MixerTest, AProductThatCannotFlowOutBlocksTheMixerUntilItIsTaken) {
    buildMixerLine();
    ASSERT_EQ(writeBool(*drain, "EntranceLocked", true), 0u);
    run(17);
    EXPECT_TRUE(boolean(*mixer, "ResBlocked"));
    EXPECT_TRUE(boolean(*mixer, "Ready"));
    EXPECT_DOUBLE_EQ(real(*mixer, "CurrentAmount"), 20);
    ASSERT_EQ(writeBool(*drain, "EntranceLocked", false), 0u);
    runOn(18);
    EXPECT_FALSE(boolean(*mixer, "ResBlocked"));
    EXPECT_DOUBLE_EQ(real(*mixer, "CurrentAmount"), 18);
}

TEST_F(MixerTest, EachCompleteIngredientCallsTheControl) {
    buildMixerLine();
    auto* control = add<Method>("Done");
    control->core().setSource("print \"done\"\n");
    NwObjRequest assign("IngredientCompleteCtrl");
    ASSERT_TRUE(assign.object(control).assign(*mixer));
    ASSERT_EQ(assign.error(), 0u) << assign.errorText();
    std::vector<std::string> calls;
    run(8, [&] {
        for (std::string& line : runQueuedCalls())
            calls.push_back(std::move(line));
    });
    // Water is complete at 4, syrup at 6.
    EXPECT_EQ(calls, (std::vector<std::string>{"done@4", "done@6"}));
}

// A batch of nothing is complete as soon as its ingredients flow in; at each processing end the
// mixer empties at once, whether or not the drain takes the product, and the next batch begins.
TEST_F(MixerTest, ABatchOfNothingEndsAtEachProcessingEndAndTheNextBegins) {
    for (bool drainLocked : {false, true}) {
        SCOPED_TRACE(drainLocked ? "drain locked" : "drain open");
        buildMixerLine(0);
        ASSERT_EQ(writeBool(*drain, "EntranceLocked", drainLocked), 0u);
        auto* control = add<Method>("Done");
        control->core().setSource("print \"done\"\n");
        NwObjRequest assign("IngredientCompleteCtrl");
        ASSERT_TRUE(assign.object(control).assign(*mixer));
        std::vector<std::string> calls;
        run(35, [&] {
            for (std::string& line : runQueuedCalls())
                calls.push_back(std::move(line));
        });
        EXPECT_EQ(calls, (std::vector<std::string>{"done@0", "done@10", "done@20", "done@30"}));
        EXPECT_TRUE(boolean(*mixer, "ResWorking"));
        EXPECT_FALSE(boolean(*mixer, "ResBlocked"));
        EXPECT_DOUBLE_EQ(real(*mixer, "CurrentAmount"), 0);
        EXPECT_DOUBLE_EQ(real(*drain, "StatThroughput"), 0);
        for (const char* name : {"SrcW", "SrcS", "M", "Dr", "P1", "P2", "P3", "Done"})
            frame->findChild(name)->deleteObject();
    }
}

TEST_F(MixerTest, ABatchAboveTheVolumeIsScaledToItWithAWarning) {
    ConsoleRecorder console;
    // 2 + 3 l of 10 l for a batch of 40 l would be 8 l of water and 12 of syrup.
    buildMixerLine(40);
    run(1);
    EXPECT_EQ(required(), (Asked{{"Water", 4}, {"Syrup", 6}}));
    EXPECT_DOUBLE_EQ(mixer->recipe().amount(), 20);
    runOn(7);
    EXPECT_DOUBLE_EQ(real(*mixer, "CurrentAmount"), 20);
    const std::string warning =
        ResMessage::loadUtf8With1(MixerRecipe::volumeTooSmallMessage,
                                  MsgArg::fromString(mixer->getPath().value_or("").c_str()))
            .formatUtf8();
    EXPECT_NE(console.output.find(warning), std::string::npos) << console.output;
}

TEST_F(MixerTest, ARescaledProcessingRunsWhatIsLeftAtTheNewPace) {
    buildMixerLine();
    run(8);
    ASSERT_TRUE(boolean(*mixer, "ResWorking"));
    // Eight of the ten seconds are left; resources twice as fast need four.
    mixer->rescaleProcessing(0.5);
    EXPECT_TRUE(boolean(*mixer, "ResWorking"));
    runOn(11.5);
    EXPECT_DOUBLE_EQ(real(*mixer, "CurrentOutFlowrate"), 0);
    runOn(12.5);
    EXPECT_DOUBLE_EQ(real(*mixer, "CurrentOutFlowrate"), 2);
    // One working interval: the processing from 6 to 12, then the outflow since.
    EXPECT_DOUBLE_EQ(real(*mixer, "StatWorkingCount"), 1);
    EXPECT_DOUBLE_EQ(real(*mixer, "StatWorkingTime"), 6.5);
}

TEST_F(MixerTest, EachIngredientIsDrawnAsABandOfItsColour) {
    buildMixerLine();
    constexpr DeviceContext::Color grey = 0x808080;
    std::shared_ptr<IconBitmap> picture = IconBitmap::create(40, 40);
    picture->fill(grey);
    IconTable::Icon icon;
    icon.name.assign("Bands");
    icon.setBitmap(std::move(picture));
    icon.structures.emplace_back(std::vector<AniObject::Point>{{0, 39}, {0, 0}});
    icon.structures.emplace_back(std::vector<AniObject::Point>{{39, 0}, {39, 39}});
    mixer->addIcon(icon);
    ASSERT_TRUE(mixer->setIcon(mixer->icons().count() - 1));
    // 3 l of water and 3 l of syrup in 20 l: 6 pixels each from the bottom.
    run(3);
    const std::int32_t x = mixer->positionX();
    const std::int32_t y = mixer->positionY();
    DeviceContext dc(x + 60, y + 60, 0xffffff);
    DrawRecord record;
    record.dc = &dc;
    record.frame = frame;
    record.viewFlags = 0;
    mixer->updateDisplay(record);
    EXPECT_EQ(dc.pixel(x + 20, y + 36), 255u) << "water";
    EXPECT_EQ(dc.pixel(x + 20, y + 30), 100u) << "syrup";
    EXPECT_EQ(dc.pixel(x + 20, y + 20), grey) << "the icon above";
}

// The mixer's processing needs the hand "Hand", which a drain of another water line holds for
// its set-up from 0 to 20: the batch, complete at 6, is processed from 20 to 30.
TEST_F(MixerTest, TheProcessingWaitsForTheResourcesOfItsImporter) {
    add<NwBroker>("Broker");
    auto* hand = add<NwExporter>("Hand");
    hand->exporter()->setServices({"Mixing"});
    hand->exporter()->setBrokerPath("Broker");
    ASSERT_EQ(hand->exporter()->setCapacity(1), 0u);
    ServiceAlternative need;
    need.addService("Mixing", 1);
    auto* line = addSource("SrcX", "Water", 2);
    auto* through = add<NwPipe>("PX");
    auto* setting = add<NwFluidDrain>("DrX");
    connect(line, through);
    connect(through, setting);
    ASSERT_EQ(write(*setting, "SetupTime", 20), 0u);
    setting->createImporters();
    setting->importers()->processingImporter()->setCommonResources(false, true);
    setting->setImporterSwitch(Node::setupImporterActive, true);
    ResImporter& setUp = *setting->importers()->setUpImporter();
    setUp.setServiceSets({need}, true);
    setUp.setBrokerPath("Broker", true);
    buildMixerLine();
    mixer->createImporters();
    mixer->setImporterSwitch(Node::importerActive, true);
    ImpPlace& processing = *mixer->importers()->processingImporter();
    processing.setServiceSets({need}, true);
    processing.setBrokerPath("Broker", true);
    run(10);
    EXPECT_DOUBLE_EQ(real(*mixer, "CurrentAmount"), 20);
    EXPECT_FALSE(boolean(*mixer, "ResWorking"));
    ASSERT_NE(processing.request(), nullptr);
    EXPECT_FALSE(processing.holdsExporters());
    runOn(25);
    EXPECT_TRUE(boolean(*mixer, "ResWorking"));
    EXPECT_TRUE(processing.holdsExporters());
    runOn(29);
    EXPECT_DOUBLE_EQ(real(*mixer, "CurrentOutFlowrate"), 0);
    runOn(31);
    EXPECT_DOUBLE_EQ(real(*mixer, "CurrentOutFlowrate"), 2);
    EXPECT_EQ(processing.request(), nullptr) << "the hand went back with the processing's end";
    EXPECT_STREQ(mixer->currentMaterial().getText(), "Juice");
}

// The hand is free when the batch is complete at 6: the receive control makes the processing
// take 20 s and starts it, without asking for a restart. The mixer keeps no time for it and
// draws its processing anew, so its product flows out from 26.
TEST_F(MixerTest, TheProcessingStartedByItsMemberTakesAWholeTimeDrawnAnew) {
    ImpPlace& processing = mixerProcessingWithHand();
    add<Method>("Received")
        ->core()
        .setSource(
            "param type: integer, tbl: table\n?.ProcTime := 20\nprint ?.Imp.startProcessing");
    PathVar received;
    received.assignText("Received");
    processing.setControl(ResImporter::receiveControl, received, true);
    std::vector<std::string> calls;
    const auto runQueued = [&] {
        for (std::string& line : runQueuedCalls())
            calls.push_back(std::move(line));
    };
    run(17, runQueued);
    EXPECT_EQ(calls, (std::vector<std::string>{"true@6"}));
    EXPECT_TRUE(boolean(*mixer, "ResWorking"));
    EXPECT_DOUBLE_EQ(real(*mixer, "CurrentOutFlowrate"), 0);
    runOn(27, runQueued);
    EXPECT_DOUBLE_EQ(real(*mixer, "CurrentOutFlowrate"), 2);
}

// The mixer's processing importer is switched off at 8 s while it processes with the hand: the
// hand still goes back when the processing ends at 16 s.
TEST_F(MixerTest, AProcessingImporterSwitchedOffGivesTheHandBackWhenTheProcessingEnds) {
    ImpPlace& processing = mixerProcessingWithHand();
    run(8);
    ASSERT_TRUE(processing.holdsExporters());
    mixer->setImporterSwitch(Node::importerActive, false);
    runOn(17);
    EXPECT_DOUBLE_EQ(real(*mixer, "CurrentOutFlowrate"), 2);
    EXPECT_EQ(processing.request(), nullptr);
}

// Stopped at 8 s while it processes with the hand, the mixer keeps the 8 s left; the member
// started meanwhile finds nothing to start, and the processing goes on once the stop ends at
// 12 s: the product flows out from 20.
TEST_F(MixerTest, AnInterruptedProcessingKeepsItsTimeThoughItsMemberIsCalled) {
    ImpPlace& processing = mixerProcessingWithHand();
    run(8);
    ASSERT_TRUE(processing.holdsExporters());
    ASSERT_EQ(writeBool(*mixer, "Stopped", true), 0u);
    runOn(12);
    EXPECT_EQ(runText("print " + mixer->getPath().value() + ".Imp.startProcessing"),
              std::vector<std::string>{"false"});
    ASSERT_EQ(writeBool(*mixer, "Stopped", false), 0u);
    runOn(19.5);
    EXPECT_DOUBLE_EQ(real(*mixer, "CurrentOutFlowrate"), 0);
    runOn(20.5);
    EXPECT_DOUBLE_EQ(real(*mixer, "CurrentOutFlowrate"), 2);
}

TEST_F(MixerTest, ATableDroppedOnTheMixerBecomesItsFormattedMaterialsTable) {
    buildMixerLine();
    auto* dropped = add<NwList2D>("Mats");
    const std::string hint = loadResourceStringUtf8(MaterialsTable::setsTableHint);
    EXPECT_EQ(mixer->dropHint({dropped}), hint);
    EXPECT_EQ(mixer->dropHint({dropped, materials}), "") << "one table only";
    EXPECT_EQ(mixer->dropHint({drain}), "");
    EXPECT_FALSE(mixer->takeDrop({dropped, materials}));
    EXPECT_FALSE(mixer->takeDrop({drain}));
    ASSERT_TRUE(mixer->takeDrop({dropped}));
    NwObjRequest request("MaterialsTable");
    ASSERT_TRUE(request.call(*mixer));
    EXPECT_EQ(request.result().getObjectIfObject(), dropped);
    EXPECT_EQ(request.ownership(), 1);
    EXPECT_EQ(dropped->list()->cellFormatType(2, 1), ldtReal);
}

TEST_F(MixerTest, ConnectorsAndFreeEndsMeetTheMixerAtTheTopAndBottomOfItsIcon) {
    buildMixerLine();
    const std::optional<NwObj::Rect> box = mixer->getIconRect(true);
    ASSERT_TRUE(box);
    const std::int32_t middle = (box->left + box->right) / 2;
    NwArc* in = mixer->predecessorArcFrom(static_cast<BaseNode*>(frame->findChild("P1")));
    NwArc* out = mixer->successorArcTo(static_cast<BaseNode*>(frame->findChild("P3")));
    ASSERT_TRUE(in && out);
    EXPECT_EQ(mixer->connectorPoint(*in), (NwObj::Pair{middle, box->top}));
    EXPECT_EQ(mixer->connectorPoint(*out), (NwObj::Pair{middle, box->bottom}));
    EXPECT_EQ(mixer->endPosition(1), (NwObj::Pair{middle, box->top}));
    EXPECT_EQ(mixer->endPosition(2), (NwObj::Pair{middle, box->bottom}));
}

// The mixer fails after each 3 s of its operating time, for 2 s: at 9 s, 3 s into the processing
// from 6 s. At 10 s the interval becomes 4 s; the failure's end at 11 s draws it afresh, so that
// the next failure comes 4 s into the processing that goes on, at 15 s.
TEST_F(MixerTest, TheNextFailureComesAfterTheIntervalDrawnAtTheEndOfTheLast) {
    buildMixerLine();
    failByOperatingTime(*mixer, 3, 2);
    const auto watch = watchFailuresOf(*mixer);
    run(10, watch);
    EXPECT_EQ(failureBegins, (std::vector<double>{9}));
    ASSERT_EQ(writeFailureInterval(*mixer, 4), 0u);
    runOn(16, watch);
    EXPECT_EQ(failureBegins, (std::vector<double>{9, 15}));
    EXPECT_EQ(failureEnds, (std::vector<double>{11}));
    EXPECT_TRUE(mixer->isFailed());
}

// Resumption of an interrupted mixer: the processing end waits out of the event list and goes
// on where it stood, and a new product is set up for before its ingredients come.

// The mixer is stopped, or fails, for a while.
struct InterruptionCase {
    const char* name;
    bool failed;
};

class MixerInterruptionTest : public MixerTest,
                              public testing::WithParamInterface<InterruptionCase> {
protected:
    // Before the run: the failure from `from` to `to`, when the mixer fails.
    void failFromTo(double from, double to) {
        if (!GetParam().failed)
            return;
        Failure& failure = mixer->failures().addDefaultFailure();
        failure.start().setConstant(from);
        failure.interval().setConstant(1000);
        failure.duration().setConstant(to - from);
    }
    // At the times of the failure: the stop, when the mixer does not fail.
    void stopUnlessFailing(bool on) {
        if (GetParam().failed)
            return;
        ASSERT_EQ(writeBool(*mixer, "Stopped", on), 0u);
    }
};

// Interrupted from 8 s to 12 s, 2 s into its processing from 6 s, the mixer goes on with the
// 8 s left of it, in the one working interval it began at 6 s.
TEST_P(MixerInterruptionTest, AnInterruptedProcessingGoesOnInItsWorkingInterval) {
    buildMixerLine();
    failFromTo(8, 12);
    run(8);
    stopUnlessFailing(true);
    runOn(10);
    ASSERT_TRUE(mixer->isInterrupted());
    runOn(12);
    stopUnlessFailing(false);
    runOn(19.5);
    EXPECT_FALSE(mixer->isInterrupted());
    EXPECT_DOUBLE_EQ(real(*mixer, "CurrentOutFlowrate"), 0);
    EXPECT_TRUE(boolean(*mixer, "ResWorking"));
    EXPECT_DOUBLE_EQ(real(*mixer, "StatWorkingCount"), 1);
    EXPECT_DOUBLE_EQ(real(*mixer, "StatWorkingTime"), 9.5);
    EXPECT_DOUBLE_EQ(real(*mixer, "StatWaitingTime"), 6);
    runOn(20.5);
    EXPECT_DOUBLE_EQ(real(*mixer, "CurrentOutFlowrate"), 2);
}

// Interrupted from 28 s to 33 s, in its recovery from 26 s to 31 s, the mixer loads the next
// product's recipe at the recovery's end; when it goes on it sets up for it before the
// ingredients come, until 43 s.
TEST_P(MixerInterruptionTest, AMixerInterruptedBeforeTheIngredientsOfANewProductSetsUpFirst) {
    addPunchMadeLikeJuice();
    buildMixerLine();
    ASSERT_EQ(write(*mixer, "SetupTime", 10), 0u);
    ASSERT_EQ(write(*mixer, "RecoveryTime", 5), 0u);
    failFromTo(28, 33);
    run(2);
    ASSERT_EQ(writeText(*mixer, "Product", "Punch"), 0u);
    runOn(28);
    stopUnlessFailing(true);
    runOn(33);
    EXPECT_STREQ(mixer->recipe().name().getText(), "Punch");
    stopUnlessFailing(false);
    runOn(35);
    EXPECT_FALSE(mixer->isInterrupted());
    EXPECT_TRUE(boolean(*mixer, "ResSetup"));
    EXPECT_DOUBLE_EQ(real(*mixer, "CurrentAmount"), 0);
    runOn(45);
    EXPECT_FALSE(boolean(*mixer, "ResSetup"));
    EXPECT_DOUBLE_EQ(real(*mixer, "CurrentAmount"), 4);
    EXPECT_DOUBLE_EQ(real(*mixer, "StatSetupCount"), 1);
}

// Interrupted from 8 s to 12 s, 2 s into its processing from 6 s, the mixer's processing is
// rescaled meanwhile to resources twice as fast: it keeps the 4 s of the 8 s left that they
// need, and goes on with them once the interruption is over, so that its product flows out
// from 16 s.
TEST_P(MixerInterruptionTest, AProcessingRescaledWhileInterruptedGoesOnWithWhatIsLeft) {
    buildMixerLine();
    failFromTo(8, 12);
    run(8);
    stopUnlessFailing(true);
    runOn(10);
    ASSERT_TRUE(mixer->isInterrupted());
    mixer->rescaleProcessing(0.5);
    runOn(12);
    stopUnlessFailing(false);
    runOn(15.5);
    EXPECT_TRUE(boolean(*mixer, "ResWorking"));
    EXPECT_DOUBLE_EQ(real(*mixer, "CurrentOutFlowrate"), 0);
    runOn(16.5);
    EXPECT_DOUBLE_EQ(real(*mixer, "CurrentOutFlowrate"), 2);
}

// The batch, complete at 6 s, waits for the hand, which is not there until 12 s; the mixer is
// interrupted from 8 s to 10 s, and its processing time becomes 20 s meanwhile. Going on, it
// still waits for the hand; it keeps the 10 s drawn for the batch and processes from 12 s, so
// that its product flows out from 22 s.
TEST_P(MixerInterruptionTest, AProcessingWaitingForItsResourcesKeepsItsTimeWhenItGoesOn) {
    ImpPlace& processing = mixerProcessingWithHand();
    auto& hand = *static_cast<NwExporter*>(frame->findChild("Hand"))->exporter();
    ASSERT_EQ(hand.setCapacity(0), 0u);
    failFromTo(8, 10);
    run(8);
    ASSERT_NE(processing.request(), nullptr);
    stopUnlessFailing(true);
    ASSERT_EQ(write(*mixer, "ProcTime", 20), 0u);
    runOn(10);
    stopUnlessFailing(false);
    runOn(12);
    EXPECT_FALSE(boolean(*mixer, "ResWorking")) << "nothing processes without the hand";
    ASSERT_EQ(hand.setCapacity(1), 0u);
    EXPECT_TRUE(boolean(*mixer, "ResWorking"));
    runOn(21.5);
    EXPECT_DOUBLE_EQ(real(*mixer, "CurrentOutFlowrate"), 0);
    runOn(22.5);
    EXPECT_DOUBLE_EQ(real(*mixer, "CurrentOutFlowrate"), 2);
}

// A mixer that became full while an ingredient of its recipe was missing stays full without
// processing when it goes on: only a processing mixer starts its processing again. Juice here
// asks for 4 l of water and 24 l of foam (6 kg at 0.25 kg/l): water is complete at 4 s, and the
// mixer is full at 16 s with 12 l of foam in it. It is interrupted from 18 s to 20 s.
TEST_P(MixerInterruptionTest, AFullMixerMissingAnIngredientStaysFullWhenItGoesOn) {
    ConsoleRecorder console;
    addMaterial("Foam", 0.25, 50);
    setJuice(9, "Foam");
    setJuice(11, "kg");
    buildMixerLine();
    static_cast<NwFluidSource*>(frame->findChild("SrcS"))->setMaterial("Foam");
    failFromTo(18, 20);
    run(18);
    ASSERT_TRUE(boolean(*mixer, "Full"));
    stopUnlessFailing(true);
    runOn(20);
    stopUnlessFailing(false);
    runOn(35);
    EXPECT_FALSE(mixer->isInterrupted());
    EXPECT_TRUE(boolean(*mixer, "Full"));
    EXPECT_FALSE(boolean(*mixer, "ResWorking"));
    EXPECT_DOUBLE_EQ(real(*mixer, "CurrentAmount"), 20);
    EXPECT_DOUBLE_EQ(real(*drain, "StatThroughput"), 0);
}

INSTANTIATE_TEST_SUITE_P(Interruptions, MixerInterruptionTest,
                         testing::Values(InterruptionCase{"Stopped", false},
                                         InterruptionCase{"Failed", true}),
                         ParamName<&InterruptionCase::name>());

// Saved while stopped in its processing, the mixer keeps the processing end it holds.
TEST_F(MixerTest, AMixerSavedWhileItsProcessingIsHeldGoesOnAfterTheStop) {
    buildMixerLine();
    run(8);
    ASSERT_EQ(writeBool(*mixer, "Stopped", true), 0u);
    const std::string first = reload();
    EXPECT_EQ(reload(), first);
    mixer = dynamic_cast<NwMixer*>(frame->findChild("M"));
    ASSERT_TRUE(mixer);
    runOn(12);
    ASSERT_EQ(writeBool(*mixer, "Stopped", false), 0u);
    runOn(19.5);
    EXPECT_DOUBLE_EQ(real(*mixer, "CurrentOutFlowrate"), 0);
    runOn(20.5);
    EXPECT_DOUBLE_EQ(real(*mixer, "CurrentOutFlowrate"), 2);
}

// The mixer processes from 6 s to 16 s with the hands "Hand" and "Hand2" of its processing
// importer, one each. A resource going back leaves a fluid object's processing as it runs; the
// importer's import scales what is left and holds it until the request is whole again.
class MixerProcessingImportTest : public MixerTest {
protected:
    ImpPlace& mixerProcessingWithTwoHands(bool releaseAll) {
        ImpPlace& processing = mixerProcessingWithHand();
        second = add<NwExporter>("Hand2")->exporter();
        second->setServices({"Mixing"});
        second->setBrokerPath("Broker");
        ServiceAlternative need;
        need.addService("Mixing", 2);
        processing.setServiceSets({need}, true);
        processing.setReleaseAll(releaseAll, true);
        return processing;
    }
    std::vector<std::string> import() {
        return runText("print " + mixer->getPath().value() + ".Imp.import");
    }
    // The product flows out from `at`, not a second earlier.
    void expectOutflowFrom(double at) {
        runOn(at - 0.5);
        EXPECT_DOUBLE_EQ(real(*mixer, "CurrentOutFlowrate"), 0);
        runOn(at + 0.5);
        EXPECT_DOUBLE_EQ(real(*mixer, "CurrentOutFlowrate"), 2);
    }

    ResExporter* second = nullptr;
};

struct WithdrawalCase {
    const char* name;
    bool releaseAll;
    // Stopped from 8 s to 12 s.
    bool stopped;
    double outflowFrom;
};

class MixerWithdrawalTest : public MixerProcessingImportTest,
                            public testing::WithParamInterface<WithdrawalCase> {};

// The second hand goes at 10 s.
TEST_P(MixerWithdrawalTest, AHandTakenBackLeavesTheProcessingItsTime) {
    const WithdrawalCase& c = GetParam();
    ImpPlace& processing = mixerProcessingWithTwoHands(c.releaseAll);
    run(8);
    ASSERT_TRUE(processing.holdsExporters());
    if (c.stopped) {
        ASSERT_EQ(writeBool(*mixer, "Stopped", true), 0u);
    }
    runOn(10);
    second->setAvailableForMediation(false);
    ASSERT_NE(processing.request(), nullptr);
    EXPECT_EQ(processing.holdsExporters(), !c.releaseAll);
    EXPECT_FALSE(processing.requestComplete()) << "a hand is missing";
    EXPECT_EQ(boolean(*mixer, "ResWorking"), !c.stopped);
    runOn(12);
    if (c.stopped) {
        ASSERT_EQ(writeBool(*mixer, "Stopped", false), 0u);
    }
    expectOutflowFrom(c.outflowFrom);
}

INSTANTIATE_TEST_SUITE_P(Cases, MixerWithdrawalTest,
                         testing::Values(WithdrawalCase{"OneOfTwoWhileProcessing", false, false,
                                                        16},
                                         WithdrawalCase{"AllWhileProcessing", true, false, 16},
                                         WithdrawalCase{"OneOfTwoWhileStopped", false, true, 20},
                                         WithdrawalCase{"AllWhileStopped", true, true, 20}),
                         ParamName<&WithdrawalCase::name>());

// Everything goes back at 8 s, and the processing runs on; the import at 9 s finds the second
// hand gone and stops the processing with 7 s left; the hand is back at 12 s, and the product
// flows out from 19.
TEST_F(MixerProcessingImportTest, AnImportWithAHandMissingHoldsTheProcessingUntilItReturns) {
    ImpPlace& processing = mixerProcessingWithTwoHands(false);
    run(8);
    ASSERT_TRUE(processing.stopProcessing());
    EXPECT_EQ(processing.request(), nullptr);
    EXPECT_TRUE(boolean(*mixer, "ResWorking"));
    second->setAvailableForMediation(false);
    runOn(9);
    EXPECT_EQ(import(), std::vector<std::string>{"false"}) << "the request waits with nothing";
    ASSERT_NE(processing.request(), nullptr);
    EXPECT_FALSE(processing.requestComplete());
    EXPECT_FALSE(boolean(*mixer, "ResWorking"));
    runOn(12);
    EXPECT_FALSE(boolean(*mixer, "ResWorking"));
    EXPECT_DOUBLE_EQ(real(*mixer, "StatWorkingTime"), 3);
    second->setAvailableForMediation(true);
    EXPECT_TRUE(processing.requestComplete());
    EXPECT_TRUE(boolean(*mixer, "ResWorking"));
    expectOutflowFrom(19);
}

// The second hand goes at 10 s and the processing runs on with the first; the import at 11 s
// asks for the missing hand again and holds the processing with 5 s left until it is back at
// 13 s, so that the product flows out from 18 s.
TEST_F(MixerProcessingImportTest, AnImportAfterAHandWentAsksForItAgain) {
    ImpPlace& processing = mixerProcessingWithTwoHands(false);
    run(10);
    second->setAvailableForMediation(false);
    ASSERT_TRUE(processing.holdsExporters());
    runOn(11);
    EXPECT_TRUE(boolean(*mixer, "ResWorking"));
    EXPECT_EQ(import(), std::vector<std::string>{"true"}) << "it holds the first hand";
    EXPECT_FALSE(processing.requestComplete());
    EXPECT_FALSE(boolean(*mixer, "ResWorking"));
    runOn(13);
    EXPECT_FALSE(boolean(*mixer, "ResWorking"));
    second->setAvailableForMediation(true);
    EXPECT_TRUE(processing.requestComplete());
    ASSERT_NE(processing.request(), nullptr);
    EXPECT_EQ(processing.request()->mediatedExporters().size(), 2u) << "one unit from each hand";
    EXPECT_TRUE(boolean(*mixer, "ResWorking"));
    expectOutflowFrom(18);
}

// Everything goes back at 8 s; imported at 9 s with both hands free, the processing goes on at
// once with both and ends at 16 s.
TEST_F(MixerProcessingImportTest, AnImportWithEveryHandThereGoesOnWithTheTimeLeft) {
    ImpPlace& processing = mixerProcessingWithTwoHands(false);
    run(8);
    ASSERT_TRUE(processing.stopProcessing());
    runOn(9);
    EXPECT_EQ(import(), std::vector<std::string>{"true"});
    EXPECT_TRUE(processing.requestComplete());
    EXPECT_TRUE(boolean(*mixer, "ResWorking"));
    expectOutflowFrom(16);
    EXPECT_EQ(processing.request(), nullptr) << "the hands go back with the processing's end";
}

// Imported at 3 s while it fills, the mixer holds the hands and processes when the batch is
// complete, not before.
TEST_F(MixerProcessingImportTest, AnImportWhileFillingStartsNoProcessing) {
    ImpPlace& processing = mixerProcessingWithTwoHands(false);
    run(3);
    EXPECT_EQ(import(), std::vector<std::string>{"true"});
    EXPECT_TRUE(processing.holdsExporters());
    runOn(5);
    EXPECT_FALSE(boolean(*mixer, "ResWorking"));
    expectOutflowFrom(16);
}

// The mixer line's mixer "M" derived from the class "MC" in the root folder, which holds the
// settings: 20 l, processing 10 s, outflow 2 l/s; water without ingredients comes at 1 l/s
// through each pipe, so that the batch is complete at 10 s and flows out from 20 s.
class DerivedMixerTest : public MixerTest {
protected:
    void buildDerivedMixerLine() {
        origin = namedBlock<NwMixer>("MC");
        root->adopt(origin, false);
        ASSERT_EQ(write(*origin, "Volume", 20), 0u);
        ASSERT_EQ(write(*origin, "OutflowRate", 2), 0u);
        ASSERT_EQ(write(*origin, "ProcTime", 10), 0u);
        ASSERT_EQ(writeText(*origin, "Product", "Water"), 0u);
        origin->setMaterialsTable(".Model.Materials");
        mixer = static_cast<NwMixer*>(origin->cloneObject(NwObj::modeDerive));
        place(mixer, "M");
        drain = add<NwFluidDrain>("Dr");
        auto* out = add<NwPipe>("P3");
        for (const char* name : {"P1", "P2"}) {
            auto* way = add<NwPipe>(name);
            connect(addSource(name[1] == '1' ? "SrcW" : "SrcS", "Water", 1), way);
            connect(way, mixer);
        }
        connect(mixer, out);
        connect(out, drain);
    }

    NwMixer* origin = nullptr;
};

TEST_F(DerivedMixerTest,
       AClassVolumeThatADerivedMixerHoldsMoreThanIsRefusedAndALargerOneTakesEffect) {
    buildDerivedMixerLine();
    run(7);
    ASSERT_DOUBLE_EQ(real(*mixer, "CurrentAmount"), 14);
    EXPECT_EQ(write(*origin, "Volume", 10), NwMixer::volumeTooSmallMessage);
    EXPECT_DOUBLE_EQ(real(*origin, "Volume"), 20);
    EXPECT_DOUBLE_EQ(real(*mixer, "Volume"), 20);
    EXPECT_FALSE(boolean(*mixer, "Full"));
    // A larger volume holds the batch of 20 l, complete at 10 s, without being full.
    ASSERT_EQ(write(*origin, "Volume", 30), 0u);
    EXPECT_DOUBLE_EQ(real(*mixer, "Volume"), 30);
    runOn(12);
    EXPECT_DOUBLE_EQ(real(*mixer, "CurrentAmount"), 20);
    EXPECT_DOUBLE_EQ(real(*mixer, "CurrentFillLevel"), 20.0 / 30);
    EXPECT_FALSE(boolean(*mixer, "Full"));
}

TEST_F(DerivedMixerTest, AClassVolumeRefusedForADerivedMixerNamesTheDerivedMixer) {
    buildDerivedMixerLine();
    run(7);
    NwObjRequest request("Volume");
    ASSERT_TRUE(request.real(10).assign(*origin));
    EXPECT_EQ(request.error(), NwMixer::volumeTooSmallMessage);
    const std::string named = "'" + mixer->getPath().value_or("") + "'";
    EXPECT_NE(request.errorText().find(named), std::string::npos) << request.errorText();
}

TEST_F(DerivedMixerTest, AClassOutflowRateChangedWhileADerivedMixerEmptiesTakesEffectAtOnce) {
    buildDerivedMixerLine();
    run(22);
    ASSERT_DOUBLE_EQ(real(*mixer, "CurrentOutFlowrate"), 2);
    ASSERT_EQ(write(*origin, "OutflowRate", 4), 0u);
    EXPECT_DOUBLE_EQ(real(*mixer, "OutflowRate"), 4);
    runOn(24);
    EXPECT_DOUBLE_EQ(real(*mixer, "CurrentOutFlowrate"), 4);
    EXPECT_DOUBLE_EQ(real(*mixer, "CurrentAmount"), 8);
    EXPECT_DOUBLE_EQ(real(*drain, "StatThroughput"), 12);
}

// Values read from a model file that are no finite number of 0 or more.
const char* const damagedAmounts[] = {"inf", "-inf", "nan", "-3"};

TEST_F(MixerTest, ADamagedProductAmountInTheModelFileIsReadAsTheWholeVolume) {
    for (const char* damaged : damagedAmounts) {
        SCOPED_TRACE(damaged);
        buildMixerLine();
        bool edited = false;
        reload([&](std::string& text) {
            edited = replaceValue(text, "NwMixer {", "productAmount", damaged);
        });
        EXPECT_TRUE(edited);
        NwObj* read = frame->findChild("M");
        ASSERT_TRUE(read);
        EXPECT_DOUBLE_EQ(real(*read, "ProductAmount"), -1);
        // The batch of the whole 20 l is made as one of 20 l would be.
        run(26.5);
        EXPECT_DOUBLE_EQ(real(*frame->findChild("Dr"), "StatThroughput"), 20);
        for (const char* name : {"SrcW", "SrcS", "M", "Dr", "P1", "P2", "P3"})
            frame->findChild(name)->deleteObject();
    }
}

TEST_F(MixerTest, ADamagedContentOrThroughputInTheModelFileIsReadAsNone) {
    for (const char* keyword : {"filllevel", "curAmount", "throughput"}) {
        for (const char* damaged : damagedAmounts) {
            SCOPED_TRACE(std::string(keyword) + " " + damaged);
            buildMixerLine();
            run(3);
            // Nothing stored yet: the mixer counts its content and outflow from the start.
            bool edited = false;
            reload([&](std::string& text) {
                edited = replaceValue(text, "NwMixer {", keyword, damaged);
            });
            EXPECT_TRUE(edited);
            NwObj* read = frame->findChild("M");
            ASSERT_TRUE(read);
            runOn(26.5);
            EXPECT_DOUBLE_EQ(real(*read, "StatThroughput"), 20);
            EXPECT_DOUBLE_EQ(real(*frame->findChild("Dr"), "StatThroughput"), 20);
            for (const char* name : {"SrcW", "SrcS", "M", "Dr", "P1", "P2", "P3"})
                frame->findChild(name)->deleteObject();
        }
    }
}

// Saved at 3 s, while the first batch fills. A batch read damaged, or above the volume, is the
// whole volume: the product of 20 l flows out from 16 s as it would have.
TEST_F(MixerTest, ADamagedRecipeBatchInTheModelFileIsReadAsTheWholeVolume) {
    for (const char* damaged : {"inf", "-inf", "nan", "-3", "1e300"}) {
        SCOPED_TRACE(damaged);
        buildMixerLine();
        run(3);
        bool edited = false;
        reload([&](std::string& text) { edited = replaceRecipeValue(text, 0, damaged); });
        EXPECT_TRUE(edited);
        NwObj* read = frame->findChild("M");
        ASSERT_TRUE(read);
        runOn(16.5);
        EXPECT_DOUBLE_EQ(real(*read, "CurrentAmount"), 19);
        runOn(26.5);
        EXPECT_DOUBLE_EQ(real(*frame->findChild("Dr"), "StatThroughput"), 20);
        for (const char* name : {"SrcW", "SrcS", "M", "Dr", "P1", "P2", "P3"})
            frame->findChild(name)->deleteObject();
    }
}

// Saved at 3 s with the entrance locked, so that no ingredient has begun to flow in. Water read
// damaged in the recipe is asked for as none: once the entrance opens, the batch is made of the
// 6 l of syrup by 9 s, and its product of 20 l has flowed out by 29 s.
TEST_F(MixerTest, ADamagedRecipeIngredientInTheModelFileIsAskedForAsNone) {
    for (const char* damaged : damagedAmounts) {
        SCOPED_TRACE(damaged);
        buildMixerLine();
        ASSERT_EQ(writeBool(*mixer, "EntranceLocked", true), 0u);
        run(3);
        bool edited = false;
        reload([&](std::string& text) { edited = replaceRecipeValue(text, 3, damaged); });
        EXPECT_TRUE(edited);
        auto* read = dynamic_cast<NwMixer*>(frame->findChild("M"));
        ASSERT_TRUE(read);
        ASSERT_EQ(writeBool(*read, "EntranceLocked", false), 0u);
        runOn(9.5);
        EXPECT_TRUE(boolean(*read, "ResWorking"));
        runOn(29.5);
        EXPECT_DOUBLE_EQ(real(*frame->findChild("Dr"), "StatThroughput"), 20);
        for (const char* name : {"SrcW", "SrcS", "M", "Dr", "P1", "P2", "P3"})
            frame->findChild(name)->deleteObject();
    }
}

TEST_F(MixerTest, AnIngredientEditedInTheModelFileToAnotherColourOrDensityStopsWithItsSupplier) {
    const std::pair<int, const char*> edits[] = {{0, "00ff00"}, {1, "2"}};
    for (const auto& [place, value] : edits) {
        SCOPED_TRACE(value);
        buildMixerLine();
        run(3);
        bool edited = false;
        reload([&](std::string& text) {
            edited = replaceIngredientValue(text, "Water", place, value);
        });
        EXPECT_TRUE(edited);
        // The batch goes on as in the model saved unchanged.
        runOn(26.5);
        EXPECT_DOUBLE_EQ(real(*frame->findChild("Dr"), "StatThroughput"), 20);
        for (const char* name : {"SrcW", "SrcS", "M", "Dr", "P1", "P2", "P3"})
            frame->findChild(name)->deleteObject();
    }
}

// Saved at 3 s, while water and syrup flow in at 1 l/s towards their 4 l and 6 l.
TEST_F(MixerTest, ADamagedRequiredIngredientAmountInTheModelFileIsTheRecipes) {
    for (const char* damaged : damagedAmounts) {
        SCOPED_TRACE(damaged);
        buildMixerLine();
        run(3);
        bool edited = false;
        reload(
            [&](std::string& text) { edited = replaceIngredientValue(text, "Syrup", 4, damaged); });
        EXPECT_TRUE(edited);
        auto* read = dynamic_cast<NwMixer*>(frame->findChild("M"));
        ASSERT_TRUE(read);
        ASSERT_EQ(read->educts().size(), 2u);
        EXPECT_DOUBLE_EQ(read->educts()[1].required, 6);
        // Once the water is complete the syrup runs on until its 6 l are in.
        runOn(5.5);
        EXPECT_FALSE(boolean(*read, "ResWorking"));
        runOn(6.5);
        EXPECT_TRUE(boolean(*read, "ResWorking"));
        EXPECT_DOUBLE_EQ(real(*frame->findChild("SrcS"), "StatAmount"), 6);
        for (const char* name : {"SrcW", "SrcS", "M", "Dr", "P1", "P2", "P3"})
            frame->findChild(name)->deleteObject();
    }
}

TEST_F(MixerTest, ADamagedIngredientValueInTheModelFileIsReadAsThatOfANewIngredient) {
    struct Field {
        int place;
        double NwMixer::Educt::*field;
        double read;
    };
    const Field fields[] = {{1, &NwMixer::Educt::density, 0},
                            {2, &NwMixer::Educt::rate, 0},
                            {3, &NwMixer::Educt::amount, 0},
                            {4, &NwMixer::Educt::required, 4}};
    for (const Field& each : fields) {
        for (const char* damaged : damagedAmounts) {
            SCOPED_TRACE(std::to_string(each.place) + " " + damaged);
            buildMixerLine();
            run(3);
            bool edited = false;
            reload([&](std::string& text) {
                edited = replaceIngredientValue(text, "Water", each.place, damaged);
            });
            EXPECT_TRUE(edited);
            auto* read = dynamic_cast<NwMixer*>(frame->findChild("M"));
            ASSERT_TRUE(read);
            ASSERT_EQ(read->educts().size(), 2u);
            EXPECT_EQ(read->educts()[0].*each.field, each.read);
            runOn(40);
            EXPECT_TRUE(std::isfinite(real(*read, "CurrentAmount")));
            EXPECT_TRUE(std::isfinite(real(*frame->findChild("Dr"), "StatThroughput")));
            for (const char* name : {"SrcW", "SrcS", "M", "Dr", "P1", "P2", "P3"})
                frame->findChild(name)->deleteObject();
        }
    }
}

} // namespace

namespace {

// Stopped at 8 s, 2 s into its processing from 6 s, the mixer's processing is rescaled to 4 s
// of the 8 s left and saved so. Read as none, the remaining time is drawn anew when the stop
// ends at 12 s: the product flows out from 22 s.
TEST_F(MixerTest, ADamagedRemainingProcessingTimeInTheModelFileIsDrawnAnew) {
    for (const char* damaged : damagedAmounts) {
        SCOPED_TRACE(damaged);
        buildMixerLine();
        run(8);
        ASSERT_EQ(writeBool(*mixer, "Stopped", true), 0u);
        mixer->rescaleProcessing(0.5);
        bool edited = false;
        reload([&](std::string& text) {
            edited = replaceValue(text, "NwMixer {", "remainingTime", damaged);
        });
        EXPECT_TRUE(edited);
        mixer = dynamic_cast<NwMixer*>(frame->findChild("M"));
        ASSERT_TRUE(mixer);
        runOn(12);
        ASSERT_EQ(writeBool(*mixer, "Stopped", false), 0u);
        runOn(21.5);
        EXPECT_TRUE(boolean(*mixer, "ResWorking"));
        EXPECT_DOUBLE_EQ(real(*mixer, "CurrentOutFlowrate"), 0);
        runOn(22.5);
        EXPECT_DOUBLE_EQ(real(*mixer, "CurrentOutFlowrate"), 2);
        for (const char* name : {"SrcW", "SrcS", "M", "Dr", "P1", "P2", "P3"})
            frame->findChild(name)->deleteObject();
    }
}

// Empty at 26 s, the mixer recovers until 31 s and is saved at 28 s. Read as none, the time it
// became empty leaves its entrance open; the recovery's end still brings the next batch in.
TEST_F(MixerTest, ADamagedEmptyingTimeInTheModelFileIsReadAsNone) {
    for (const char* damaged : damagedAmounts) {
        SCOPED_TRACE(damaged);
        buildMixerLine();
        ASSERT_EQ(write(*mixer, "RecoveryTime", 5), 0u);
        run(28);
        bool edited = false;
        reload([&](std::string& text) {
            edited = replaceValue(text, "NwMixer {", "lastEmptyBegin", damaged);
        });
        EXPECT_TRUE(edited);
        mixer = dynamic_cast<NwMixer*>(frame->findChild("M"));
        ASSERT_TRUE(mixer);
        EXPECT_DOUBLE_EQ(real(*mixer, "TimeUntilEntranceOpen"), 0);
        EXPECT_TRUE(boolean(*mixer, "EntranceOpen"));
        runOn(32);
        EXPECT_DOUBLE_EQ(real(*mixer, "CurrentAmount"), 2);
        for (const char* name : {"SrcW", "SrcS", "M", "Dr", "P1", "P2", "P3"})
            frame->findChild(name)->deleteObject();
    }
}

} // namespace
