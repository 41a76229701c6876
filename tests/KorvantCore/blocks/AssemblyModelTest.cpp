// Assembly stations in running models: a main part from one source, mounting parts from
// another, joined as the station's table asks.
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/NwAssembler.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/elements/PE_Assembly.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/util/PathVar.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Times = std::vector<double>;

class AssemblyModelTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        boltLog.controller = controller;
        bolt = new LoggedPart(boltLog);
        bolt->setName("Bolt", 4);
        ASSERT_TRUE(root->adopt(bolt, false));
        mainSource = add<NwSource>("SourceM");
        partSource = add<NwSource>("SourceP");
        assembler = add<NwAssembler>("Assembly");
        auto* drain = add<Drain>("Drain");
        connect(mainSource, assembler);
        connect(partSource, assembler);
        connect(assembler, drain);
        mainSource->path().assignObject(part);
        partSource->path().assignObject(bolt);
        partSource->interval().setConstant(20);
        partSource->setBlocking(true);
        for (NwSource* source : {mainSource, partSource})
            source->setNumber(-1);
        static_cast<SingleCarrier*>(assembler->getCarrier())->procTime().setConstant(30);
    }

    void TearDown() override {
        boltLog.controller = nullptr;
        ModelTest::TearDown();
    }

    // Part-list mode 2 asking for two parts from the second predecessor.
    void askTwoPartsFromSecond() {
        ASSERT_FALSE(assembler->setPartListMode(NwAssembler::byPredecessor));
        setRow(1, 2, 2);
    }

    void setRow(std::int32_t row, std::int32_t first, std::int32_t number) {
        TransientObject cell;
        cell.setInteger(first);
        assembler->assemblyTable()->setCell(1, row, cell, false);
        cell.setInteger(number);
        assembler->assemblyTable()->setCell(2, row, cell, false);
    }

    double member(const char* name, std::int32_t argument) {
        NwObjRequest request(name);
        request.integer(argument);
        EXPECT_TRUE(request.call(*assembler));
        return request.result().getNumber();
    }

    std::int32_t partsToDelete() {
        NwObjRequest request("NumMUsToBeDeleted");
        EXPECT_TRUE(request.call(*assembler));
        return request.result().getInteger();
    }

    LoggedPart::Log boltLog;
    LoggedPart* bolt = nullptr;
    NwSource* mainSource = nullptr;
    NwSource* partSource = nullptr;
    NwAssembler* assembler = nullptr;
};

TEST_F(AssemblyModelTest, MainPartsLeaveOnceTheirTwoPartsAreThere) {
    askTwoPartsFromSecond();
    run(75);
    EXPECT_EQ(partsToDelete(), 2) << "two parts are held with the second main part";
    runOn(200);
    EXPECT_DOUBLE_EQ(member("statWaitingTimePerPredecessor", 2), 20)
        << "the first main part waited from 0 to 20 for its second part";
    runOn(230);
    EXPECT_EQ(log.deleted, (Times{50, 90, 150, 210}));
    // The blocking source makes up the creations it missed while its part waited.
    EXPECT_EQ(boltLog.created, (Times{0, 20, 40, 60, 80, 120, 120, 180, 180}));
    EXPECT_EQ(boltLog.deleted, (Times{50, 50, 90, 90, 150, 150, 210, 210}))
        << "the parts are deleted as their main part leaves";
}

TEST_F(AssemblyModelTest, PartsHeldAreCountedOnlyWhileTheirMainPartIsThere) {
    askTwoPartsFromSecond();
    std::vector<std::int32_t> counts;
    run(120, [&] {
        if (controller->now() > 60 && controller->now() < 90)
            counts.push_back(partsToDelete());
    });
    ASSERT_FALSE(counts.empty());
    EXPECT_TRUE(std::all_of(counts.begin(), counts.end(), [](std::int32_t n) { return n == 2; }));
    EXPECT_EQ(partsToDelete(), 0);
}

TEST_F(AssemblyModelTest, WithoutTableOnePartComesFromEachOtherPredecessor) {
    run(230);
    EXPECT_EQ(log.deleted, (Times{30, 90, 150, 210}));
    EXPECT_EQ(boltLog.deleted, (Times{30, 90, 150, 210}));
}

TEST_F(AssemblyModelTest, MainPartWithoutBlockInTheTableWaitsAndIsReportedOnce) {
    // Mode 4 with a block for another main part only: the station keeps its main part.
    ASSERT_FALSE(assembler->setPartListMode(NwAssembler::byMainPartAndName));
    TransientObject cell;
    for (auto [column, text] : {std::pair{1, "Cover"}, {2, "Bolt"}}) {
        cell.setString(text);
        assembler->assemblyTable()->setCell(column, 1, cell, false);
    }
    cell.setInteger(1);
    assembler->assemblyTable()->setCell(3, 1, cell, false);
    setConsoleFilter(consoleMessage);
    console.output.clear();
    run(200);
    EXPECT_TRUE(log.deleted.empty()) << "no main part leaves without its parts";
    ASSERT_NE(assembler->assemblyElement(), nullptr);
    EXPECT_EQ(assembler->assemblyElement()->partCount(), 0);
    const std::string text = "There is no entry for the current main part in the assembly table.";
    std::size_t reports = 0;
    for (std::size_t at = console.output.find(text); at != std::string::npos;
         at = console.output.find(text, at + 1))
        ++reports;
    EXPECT_EQ(reports, 1u);
}

} // namespace
