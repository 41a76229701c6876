// A part that the exit control of its place moves on: "@.move" without a destination sends it
// to the place's successor as the place would, and the model runs on, whichever way its moves
// run.
#include "KorvantCore/blocks/Buffer.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/util/PathVar.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace exit_control_move_test {

struct Case {
    const char* label;
    // Whether the control runs at the end of the exit rather than at its front.
    bool atExitEnd;
};

class ExitControlMoveTest : public ModelTest, public testing::WithParamInterface<Case> {};

// Parts circle from a place through a buffer back to the place; on the third visit the place's
// exit control deletes a part, before that it moves it on. The buffer keeps no part waiting.
TEST_P(ExitControlMoveTest, APartMovedOnByTheExitControlCirclesUntilItIsDeleted) {
    NwObjRequest visits("createAttr");
    visits.text("visits").text("integer");
    ASSERT_TRUE(visits.call(*part));
    auto* station = add<Place>("Station");
    connect(addSource("Source", 10), station);
    auto* buffer = add<Buffer>("Buffer");
    connect(station, buffer);
    connect(buffer, station);
    static_cast<SingleCarrier&>(*buffer->getCarrier()).procTime().setConstant(0);
    auto& carrier = static_cast<SingleCarrier&>(*station->getCarrier());
    carrier.procTime().setConstant(1);
    TestMethod* control = method(frame, "Leave");
    control->core().setSource(
        "@.visits := @.visits + 1; if @.visits >= 3 then @.deleteObject else @.move end\n");
    carrier.setFlagSetting(MatCarrier::FlagSetting::exitEndTrigger, GetParam().atExitEnd, true);
    PathVar path;
    path.assignObject(control);
    carrier.setControl(MatCarrier::Control::exit, &path, true);

    const std::vector<std::string> trace = runBothWays(200, [] { Interpreter::runPending(); });
    EXPECT_TRUE(console.output.empty()) << console.output;
    EXPECT_GT(trace.size(), 100u) << "the model stands still";
    // A part comes every 10 s and is deleted after its third visit, 3 s later: some 20 parts
    // in each of the two runs, and at the end at most the newest part is left.
    EXPECT_GE(log.deleted.size(), 2 * 19u);
    EXPECT_LE(carrier.unitCount() + MatCarrier::carrierOf(buffer)->unitCount(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Positions, ExitControlMoveTest,
                         testing::Values(Case{"AtTheFront", false}, Case{"AtTheEnd", true}),
                         ParamName<&Case::label>());

} // namespace exit_control_move_test
