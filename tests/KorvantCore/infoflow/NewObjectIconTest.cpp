// The information-flow objects a user places: each new one shows its class's predefined icon,
// keeps it through saving and loading, and one made to be read shows no icon until it is read.
#include "KorvantCore/infoflow/FileSS.h"
#include "KorvantCore/infoflow/NwSocket.h"
#include "KorvantCore/infoflow/NwTimeSequence.h"
#include "KorvantCore/infoflow/NwTrigger.h"
#include "tests/KorvantCore/blocks/PlacedIconTest.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class NewObjectIconTest : public PlacedIconTest {
protected:
    // The trigger, time sequence, text-file interface and socket, placed in the frame.
    std::vector<PlacedIconCase> placedCases() {
        return {
            {"T", NwTrigger::iconNameId, [this]() -> NwIcon* { return add<NwTrigger>("T"); }},
            {"S", NwTimeSequence::iconNameId,
             [this]() -> NwIcon* { return add<NwTimeSequence>("S"); }},
            {"F", FileSS::iconNameId, [this]() -> NwIcon* { return add<FileSS>("F"); }},
            {"K", NwSocket::iconNameId, [this]() -> NwIcon* { return add<NwSocket>("K"); }},
        };
    }
};

} // namespace

TEST_F(NewObjectIconTest, ANewObjectShowsItsPredefinedIconAndKeepsItThroughLoading) {
    expectKeptThroughLoading(placedCases());
}

TEST_F(NewObjectIconTest, AnObjectMadeToBeReadShowsNoIcon) {
    const NwTrigger trigger(nullptr, NwObj::modeCopy);
    const NwTimeSequence sequence(nullptr, NwObj::modeCopy);
    const FileSS file(nullptr, NwObj::modeCopy);
    const NwSocket socket(nullptr, NwObj::modeCopy);
    EXPECT_EQ(socket.icons().count(), 0);
    EXPECT_EQ(trigger.icons().count(), 0);
    EXPECT_EQ(sequence.icons().count(), 0);
    EXPECT_EQ(file.icons().count(), 0);
}
