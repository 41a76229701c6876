// One object dropped on a node: a shift calendar makes it work in its shifts, a method becomes
// its exit or entrance control.
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/NW_Store.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/broker/ImpPlace.h"
#include "KorvantCore/broker/ImporterCollection.h"
#include "KorvantCore/broker/NwBroker.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/graphics/CDragDropData.h"
#include "KorvantCore/infoflow/NwShift.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/transport/NwWorkplace.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/support/RecordedSounds.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The tests tell two uses of onDrop apart by its hint pointer: with a hint the node answers
// whether it would take the drop and writes the hint, changing nothing; without one it carries the
// drop out. The tests of accepted drops therefore ask first, check that the station is untouched,
// and then drop for real.
class NodeDropTest : public ModelTest {
protected:
    // Wraps the one object in drag data and passes on the node's own answer. Leaving out the hint
    // performs the drop, so a caller that only wants to ask must give one.
    static bool drop(Node& target, NwObj* object, int mode, std::string* hint = nullptr) {
        CDragDropData data;
        data.setObjects({object});
        return target.onDrop(data, {0, 0}, mode, hint);
    }
    // Gives "" both when the carrier has no path for that control and when the path is empty, so a
    // check against "" holds in either state. The node must have a carrier.
    static std::string controlPath(const Node& node, MatCarrier::Control which) {
        const PathVar* path = MatCarrier::carrierOf(&node)->control(which);
        return path ? path->getPath().value_or("") : "";
    }
};

TEST_F(NodeDropTest, AMethodDroppedOnAStationBecomesItsExitControlOrElseItsEntranceControl) {
    struct Case {
        const char* what;
        std::function<Node*()> make;
        MatCarrier::Control control;
        const char* hint;
    };
    // The stations are given as functions, so each one is made in its own round of the loop and
    // not when the table is built.
    const std::vector<Case> cases = {
        {"a station with an exit", [this] { return add<Place>("Lathe"); },
         MatCarrier::Control::exit, "Sets the exit control"},
        {"a store", [this] { return add<NW_Store>("Store"); }, MatCarrier::Control::entry,
         "Sets the entrance control"},
        {"a drain", [this] { return add<Drain>("Sink"); }, MatCarrier::Control::entry,
         "Sets the entrance control"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* station = c.make();
        auto* method = add<Method>("Control");
        std::string hint;
        EXPECT_TRUE(drop(*station, method, NwObj::dropModeMove, &hint));
        EXPECT_EQ(hint, c.hint);
        // The literal text and the resource string are both compared, so a hint taken from the
        // wrong one of the two resources fails here.
        EXPECT_EQ(hint, loadResourceStringUtf8(c.control == MatCarrier::Control::exit
                                                   ? Node::exitControlHint
                                                   : Node::entranceControlHint));
        EXPECT_EQ(controlPath(*station, c.control), "") << "only asked";

        // Listening starts before the refused copy and goes on through the move, so the single
        // standard sound expected below also shows that the refusal was silent.
        RecordedSounds heard;
        EXPECT_FALSE(drop(*station, method, NwObj::dropModeCopy)) << "a copy sets no control";
        EXPECT_EQ(controlPath(*station, c.control), "");
        ASSERT_TRUE(drop(*station, method, NwObj::dropModeMove));
        EXPECT_EQ(controlPath(*station, c.control), method->getPath().value());
        EXPECT_EQ(heard.sounds, std::vector<UiSound>{UiSound::standard});
        // A method without a text may give null, which a string cannot be built from.
        const std::string text = method->core().source() ? method->core().source() : "";
        // The equality checks both directions: the exit control must contain "@.move", and the
        // entrance controls of the store and the drain must not.
        EXPECT_EQ(text.find("@.move") != std::string::npos, c.control == MatCarrier::Control::exit)
            << "an empty exit control moves the unit on";
        // Both go before the next round, which adds another method named "Control".
        method->destroyNow();
        station->destroyNow();
    }
}

// What the user wrote stays: the exit control's first text goes only into an empty method.
TEST_F(NodeDropTest, AMethodWithATextKeepsItWhenItBecomesAnExitControl) {
    Place* lathe = add<Place>("Lathe");
    auto* method = add<Method>("Control");
    // Set before the drop, so the method is no longer empty when it becomes the control. The whole
    // text is compared afterwards, so a line added to it would fail as well.
    method->core().setSource("print 42\n");
    ASSERT_TRUE(drop(*lathe, method, NwObj::dropModeMove));
    EXPECT_EQ(controlPath(*lathe, MatCarrier::Control::exit), method->getPath().value());
    EXPECT_STREQ(method->core().source(), "print 42\n");
}

TEST_F(NodeDropTest, AShiftCalendarDroppedOnAStationMakesItWorkInItsShifts) {
    Place* lathe = add<Place>("Lathe");
    auto* shifts = add<NwShift>("Shifts");
    std::string hint;
    EXPECT_TRUE(drop(*lathe, shifts, NwObj::dropModeMove, &hint));
    EXPECT_EQ(hint, "Makes the object work in the shifts defined in the shift calendar");
    EXPECT_EQ(MatCarrier::carrierOf(lathe)->shiftLink().shiftCalendar(), nullptr);
    ASSERT_TRUE(drop(*lathe, shifts, NwObj::dropModeMove));
    EXPECT_EQ(MatCarrier::carrierOf(lathe)->shiftLink().shiftCalendar(), shifts);
    // The same calendar in the same mode was just taken by the lathe, so this refusal comes from
    // the target alone.
    auto* bench = add<NwWorkplace>("Bench");
    EXPECT_FALSE(drop(*bench, shifts, NwObj::dropModeMove)) << "a workplace works no shifts";
}

TEST_F(NodeDropTest, ABrokerDroppedOnAStationServesItsImporter) {
    Place* lathe = add<Place>("Lathe");
    ASSERT_NE(lathe->importers(), nullptr);
    ASSERT_NE(lathe->importers()->processingImporter(), nullptr);
    auto* broker = add<NwBroker>("Broker");
    std::string hint;
    EXPECT_TRUE(drop(*lathe, broker, NwObj::dropModeMove, &hint));
    EXPECT_EQ(hint, "Sets the broker of the setup and work importer");
    const PathVar& path = lathe->importers()->processingImporter()->brokerPath();
    // The refused copy is compared with whatever path the importer had before, not with an assumed
    // empty one.
    const std::string before = path.getPath().value_or("");
    EXPECT_FALSE(drop(*lathe, broker, NwObj::dropModeCopy));
    EXPECT_EQ(path.getPath().value_or(""), before);
    RecordedSounds heard;
    ASSERT_TRUE(drop(*lathe, broker, NwObj::dropModeMove));
    // Fetched anew through the importers, so the check does not rest on the reference taken before
    // the drop.
    EXPECT_EQ(lathe->importers()->processingImporter()->brokerPath().getPath().value_or(""),
              broker->getPath().value());
    EXPECT_EQ(heard.sounds, std::vector<UiSound>{UiSound::standard});
}

TEST_F(NodeDropTest, AWorkplaceDroppedOnAStationServesIt) {
    Place* lathe = add<Place>("Lathe");
    auto* workplace = add<NwWorkplace>("Bench");
    // Starts with a text, so the empty hint expected below proves that the node cleared it: this
    // drop is accepted without a hint of its own.
    std::string hint = "unchanged";
    EXPECT_TRUE(drop(*lathe, workplace, NwObj::dropModeMove, &hint));
    EXPECT_EQ(hint, "");
    EXPECT_EQ(workplace->station(), nullptr) << "only asked";
    ASSERT_TRUE(drop(*lathe, workplace, NwObj::dropModeMove));
    EXPECT_EQ(workplace->station(), lathe);
}

TEST_F(NodeDropTest, OtherDropsAreLeftToTheFrame) {
    Place* lathe = add<Place>("Lathe");
    Place* mill = add<Place>("Mill");
    auto* method = add<Method>("Control");
    CDragDropData two;
    // The method alone would be taken as the exit control; together with a second object it is
    // refused, both when asked and when dropped.
    two.setObjects({method, mill});
    std::string hint = "unchanged";
    EXPECT_FALSE(lathe->onDrop(two, {0, 0}, NwObj::dropModeMove, &hint)) << "two objects";
    EXPECT_FALSE(lathe->onDrop(two, {0, 0}, NwObj::dropModeMove, nullptr));
    EXPECT_FALSE(drop(*lathe, mill, NwObj::dropModeMove)) << "a station is no control";
    EXPECT_EQ(controlPath(*lathe, MatCarrier::Control::entry), "");
    EXPECT_EQ(controlPath(*lathe, MatCarrier::Control::exit), "");
}

} // namespace
