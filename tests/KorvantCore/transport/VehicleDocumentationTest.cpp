// The printed lines of a transporter after the unit's: speed and acceleration in the units in
// effect, the controls that are set, the battery with its charges in ampere hours.
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/registry/ClassKeywords.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/DescriptionRow.h"
#include "KorvantCore/startup/DocumentationPrinter.h"
#include "KorvantCore/transport/Vehicle.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"
#include "tests/KorvantCore/startup/PrintedLines.h"
#include "tests/KorvantCore/transport/TransporterModel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::string>;

// Expected labels are fetched by number from the printer itself, so the tests check which label
// stands where, not its wording.
class VehicleDocumentationTest : public ObjectModelTest {
protected:
    static std::string label(std::uint32_t number) {
        return DocumentationPrinter::labelText(number);
    }
    static std::string colon(std::uint32_t number) {
        return DocumentationPrinter::labelWithColon(number);
    }
    // The tests rely on the result beginning with the speed line, the one labelled 9127, so index
    // 0 is the speed.
    static std::vector<Texts> vehicleLines(NwObj& vehicle) {
        return PrintedLines::describedFrom(vehicle, label(9127));
    }
};

TEST_F(VehicleDocumentationTest, AVehiclePrintsItsSpeedBatteryAndTheControlsThatAreSet) {
    Vehicle* transporter = TransporterModel::addClass(*root);
    ASSERT_EQ(Request("Speed")
                  .number(2, TransientObject::kindSpeed)
                  .assign(*transporter)
                  .getErrorNumber(),
              0u);
    // The control has to be a method with a path, since the path is what its line is expected to
    // show.
    auto* method = new Method(nullptr, NwObj::modeNewClass);
    method->setName("Bumped", 11);
    root->adopt(method, false);
    ASSERT_EQ(Request("CollisionCtrl").object(method).assign(*transporter).getErrorNumber(), 0u);

    const std::vector<Texts> lines = vehicleLines(*transporter);
    // Fatal, because the fixed indexes below need all ten lines. The collision control accounts
    // for one of them: without it the derived vehicle below prints nine.
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[0], (Texts{label(9127), DescriptionLines::speedText(2)}));
    // The acceleration was not set here, so the expected text is made from the value the class
    // reports.
    EXPECT_EQ(lines[1], (Texts{colon(8957),
                               DescriptionLines::accelerationText(transporter->acceleration())}));
    EXPECT_EQ(lines[2], (Texts{colon(8969), "*" + method->getPath().value_or("")}));
    EXPECT_EQ(lines[3].front(), ClassKeywords::text(303));
    EXPECT_EQ(lines[4].front(), label(8971));
    EXPECT_EQ(lines[5].front(), ClassKeywords::text(198));
    EXPECT_EQ(lines[6].front(), label(9105));
    EXPECT_EQ(lines[7].front(), label(8972));
    EXPECT_EQ(lines[8].front(), label(8962));
    EXPECT_EQ(lines[9].front(), "Driving Cons.:");
    // Only the unit at the end of the value is checked, not the amount.
    for (std::size_t i : {4u, 5u, 6u}) {
        EXPECT_EQ(lines[i].back().substr(lines[i].back().size() - 2), "Ah") << lines[i].front();
    }
    // These values end in plain amperes. Comparing the last character is enough to tell them from
    // charges, as a text ending in "Ah" has 'h' there and would fail.
    for (std::size_t i : {7u, 8u, 9u}) {
        EXPECT_EQ(lines[i].back().back(), 'A') << lines[i].front();
    }
    // Two cells are label and value; a third would be the inherited mark, which a class with no
    // origin must not show.
    for (const Texts& line : lines) {
        EXPECT_EQ(line.size(), 2u) << line.front() << ": the class owns its values";
    }
}

TEST_F(VehicleDocumentationTest, ADerivedVehicleMarksEveryValueItTakesFromItsOrigin) {
    Vehicle* transporter = TransporterModel::addClass(*root);
    // The derived vehicle is not adopted by a folder, so the test owns it and deletes it at the
    // end of the body.
    std::unique_ptr<NwObj> derived(transporter->cloneObject(NwObj::modeDerive));
    const std::vector<Texts> lines = vehicleLines(*derived);
    ASSERT_EQ(lines.size(), 9u);
    for (const Texts& line : lines) {
        ASSERT_EQ(line.size(), 3u) << line.front();
        EXPECT_EQ(line.back(), DocumentationPrinter::inheritedMark) << line.front();
    }
    // Giving the derived vehicle a speed of its own ends the inheritance for that value: its line
    // shrinks from three cells to two, label and text for 3, with no mark behind. The lines are
    // fetched anew because the earlier ones were taken before the change.
    ASSERT_EQ(
        Request("Speed").number(3, TransientObject::kindSpeed).assign(*derived).getErrorNumber(),
        0u);
    EXPECT_EQ(vehicleLines(*derived).front(), (Texts{label(9127), DescriptionLines::speedText(3)}));
}

} // namespace
