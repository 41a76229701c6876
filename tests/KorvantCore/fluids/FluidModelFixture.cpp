/*
 * Sets up a small fluid model for tests and gives them short ways to change and query it. SetUp
 * creates the material table and the clock that the later helpers and runs rely on, and TearDown
 * undoes the message box switch. Reads and writes by member name go through an NwObjRequest: reads
 * expect success themselves, while writes hand back the error code, where 0 means accepted.
 * Helpers that use the drain need buildWaterLine to have run first.
 */
#include "tests/KorvantCore/fluids/FluidModelFixture.h"

#include "KorvantCore/events/Failure.h"
#include "KorvantCore/events/FailureManager.h"
#include "KorvantCore/infoflow/Generator.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/ResMessage.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"

#include <gtest/gtest.h>

#include <utility>

void FluidModelTest::SetUp() {
    ModelTest::SetUp();
    // Run-time errors of the fluid objects go to the console instead of boxes.
    CommandLineOptions::setNoMessageBox(true);
    materials = add<NwList2D>("Materials");
    // Name, density and colour; a real colour column also takes the cut colours.
    for (auto [column, type] :
         {std::pair{1, ldtString}, std::pair{2, ldtReal}, std::pair{3, ldtReal}})
        materials->list()->setColumnDataType(column, type);
    addMaterial("Water", 1, 255);
    // Fluid flows schedule no events of their own: a generator calling every second keeps the
    // clock going up to the end of a run.
    auto* clock = add<Generator>("Clock");
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without its
    // clock.
    ASSERT_EQ(write(*clock, "Interval", 1), 0u);
}

void FluidModelTest::TearDown() {
    // Taking the model down can make sources offer again: their messages stay off the screen.
    ModelTest::TearDown();
    // Sets the switch to false whatever it was before SetUp; it is static and would otherwise
    // carry over into later tests.
    CommandLineOptions::setNoMessageBox(false);
}

// Rows count from 1 because the counter is raised before use: Water from SetUp fills row 1, the
// next material row 2. The one cell is reused for all three columns, in the types SetUp gave them.
void FluidModelTest::addMaterial(const char* name, double density, double color) {
    List* table = materials->list();
    ++materialRows;
    TransientObject cell;
    cell.setString(name);
    table->setCell(1, materialRows, cell, false);
    cell.setNumber(TransientObject::kindReal, density);
    table->setCell(2, materialRows, cell, false);
    cell.setNumber(TransientObject::kindReal, color);
    table->setCell(3, materialRows, cell, false);
}

// The table path matches the name SetUp gave the table, and the material should be one of its
// rows.
NwFluidSource* FluidModelTest::addSource(const char* name, const char* material, double rate) {
    auto* made = add<NwFluidSource>(name);
    made->setMaterialsTable(".Model.Materials");
    made->setMaterial(material);
    EXPECT_EQ(made->setOutflowRate(rate), 0u);
    return made;
}

void FluidModelTest::buildWaterLine() {
    source = addSource("Src", "Water", 2);
    pipe = add<NwPipe>("P");
    drain = add<NwFluidDrain>("Dr");
    connect(source, pipe);
    connect(pipe, drain);
}

// Checks that a tank a hair below full is given no flow and is reported. The drain is locked so
// that it cannot take the flow instead of the tank.
void FluidModelTest::expectFullTankLeftOut(FluidSupplier& supplier, NwPipe& way, double volume,
                                           double end) {
    auto* full = add<NwTank>("F");
    ASSERT_EQ(write(*full, "Volume", volume), 0u);
    connect(&way, full);
    ASSERT_EQ(writeBool(*drain, "EntranceLocked", true), 0u);
    BaseNode& node = supplier.supplierNode();
    bool offered = false;
    run(end, [&] {
        if (offered || !full->isFull())
            return;
        // Set before the assertions, since a failed ASSERT leaves only this lambda and later calls
        // would repeat the step.
        offered = true;
        NwObjRequest content("setCurrentContent");
        // Just short of full: a volume of 10 gives 9.999995.
        content.real(volume * 0.9999995);
        ASSERT_TRUE(content.call(*full));
        ASSERT_EQ(content.error(), 0u) << content.errorText();
        // Recording starts after the content is set, so only output from the stop and restart is
        // searched.
        ConsoleRecorder console;
        ASSERT_EQ(writeBool(node, "Stopped", true), 0u);
        ASSERT_EQ(writeBool(node, "Stopped", false), 0u);
        EXPECT_DOUBLE_EQ(real(node, "CurrentOutFlowrate"), 0);
        EXPECT_DOUBLE_EQ(real(*full, "CurrentInFlowrate"), 0);
        // Built from the message resource and the tank's own path, so the check does not depend on
        // the wording.
        const std::string warning =
            ResMessage::loadUtf8With1(NwTank::fullTankMessage,
                                      MsgArg::fromString(full->getPath().value_or("").c_str()))
                .formatUtf8();
        EXPECT_NE(console.output.find(warning), std::string::npos) << console.output;
        for (SourceTransferList* routes : {&supplier.sourceTransfers(), &way.sourceTransfers()}) {
            const SourceTransfer* own = routes->find(&node);
            // The supplier must still be listed on both objects, but with nothing routed.
            ASSERT_TRUE(own);
            EXPECT_EQ(own->routed, 0);
        }
    });
    EXPECT_TRUE(offered);
}

double FluidModelTest::real(NwObj& object, const char* member) {
    NwObjRequest request(member);
    EXPECT_TRUE(request.call(object)) << member;
    EXPECT_EQ(request.error(), 0u) << member << ": " << request.errorText();
    const TransientObject& value = request.result();
    // An integer result is widened, so callers can compare either kind as a double.
    return value.getKind() == TransientObject::kindInteger ? value.getInteger() : value.getNumber();
}

// Replaces the value after the first keyword found from the block's start onwards: with keyword
// Rate and value 5, "Rate 2}" becomes "Rate 5}". If block or keyword is missing, it returns false
// and leaves the text as it was.
bool FluidModelTest::replaceValue(std::string& text, std::string_view block,
                                  std::string_view keyword, std::string_view value) {
    const std::size_t start = text.find(block);
    if (start == std::string::npos)
        return false;
    // The added space keeps Rate from matching RateMax.
    const std::size_t key = text.find(std::string(keyword) + " ", start);
    if (key == std::string::npos)
        return false;
    const std::size_t at = key + keyword.size() + 1;
    // The value ends at a space, newline or closing brace; with none of these, the replacement
    // runs to the end of the text.
    text.replace(at, text.find_first_of(" \n}", at) - at, value);
    return true;
}

bool FluidModelTest::boolean(NwObj& object, const char* member) {
    NwObjRequest request(member);
    EXPECT_TRUE(request.call(object)) << member;
    EXPECT_EQ(request.error(), 0u) << member << ": " << request.errorText();
    return request.result().getBoolean();
}

std::string FluidModelTest::text(NwObj& object, const char* member) {
    NwObjRequest request(member);
    EXPECT_TRUE(request.call(object)) << member;
    EXPECT_EQ(request.error(), 0u) << member << ": " << request.errorText();
    const char* value = request.result().getString();
    // A null string becomes empty, and the copy outlives the request.
    return value ? value : "";
}

// Constant interval and duration, rather than random ones, keep the failure times predictable.
void FluidModelTest::failByOperatingTime(NwFluidObj& object, double interval, double duration) {
    Failure& failure = object.failures().addDefaultFailure();
    failure.changeMode(Failure::modeOperatingTime);
    failure.interval().setConstant(interval);
    failure.duration().setConstant(duration);
}

// The returned function keeps the last seen state, starting as not failed, and records the time of
// each change it notices. Two changes between calls go unseen. The object is held by reference and
// must outlive the function.
std::function<void()> FluidModelTest::watchFailuresOf(const NwFluidObj& object) {
    return [this, &object, failed = false]() mutable {
        // The old state picks the list: if it was failed, the failure has just ended.
        if (object.isFailed() != failed)
            (failed ? failureEnds : failureBegins).push_back(controller->absoluteTime());
        failed = object.isFailed();
    };
}

// Addresses the object's first failure by name, so one must exist, for instance from
// failByOperatingTime.
std::uint32_t FluidModelTest::writeFailureInterval(NwFluidObj& object, double interval) {
    NwObjRequest request("Failures");
    const std::string path = std::string(object.failures().at(0).name()) + ".Interval";
    EXPECT_TRUE(request.rest(path.c_str()).real(interval).assign(object));
    return request.error();
}

// Only the call itself is expected to succeed; the error code is returned so that a test can also
// check for a refused value.
std::uint32_t FluidModelTest::write(NwObj& object, const char* member, double value) {
    NwObjRequest request(member);
    EXPECT_TRUE(request.real(value).assign(object)) << member;
    return request.error();
}

std::uint32_t FluidModelTest::writeBool(NwObj& object, const char* member, bool value) {
    NwObjRequest request(member);
    EXPECT_TRUE(request.boolean(value).assign(object)) << member;
    return request.error();
}

std::uint32_t FluidModelTest::writeText(NwObj& object, const char* member, const char* value) {
    NwObjRequest request(member);
    EXPECT_TRUE(request.text(value).assign(object)) << member;
    return request.error();
}
