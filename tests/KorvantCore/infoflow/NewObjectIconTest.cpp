// The information-flow objects a user places: each new one shows its class's predefined icon,
// keeps it through saving and loading, and one made to be read shows no icon until it is read.
#include "KorvantCore/displays/PredefinedIcons.h"
#include "KorvantCore/infoflow/FileSS.h"
#include "KorvantCore/infoflow/NwSocket.h"
#include "KorvantCore/infoflow/NwTimeSequence.h"
#include "KorvantCore/infoflow/NwTrigger.h"
#include "KorvantCore/startup/IconBitmap.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

struct PlacedIconCase {
    const char* name;
    std::int32_t nameId;
    std::function<NwIcon*()> make;
};

class NewObjectIconTest : public ModelTest {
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
    static void expectPredefined(const NwIcon& object, std::int32_t nameId, const char* name) {
        const TolvaneImage* predefined = PredefinedIcons::find(nameId);
        ASSERT_NE(predefined, nullptr) << name;
        ASSERT_EQ(object.icons().count(), 2) << name;
        EXPECT_EQ(object.icons().current(), 1) << name;
        const TolvaneImage& current = object.icons().currentIcon();
        EXPECT_EQ(current.name, predefined->name) << name;
        ASSERT_NE(current.bitmap, nullptr) << name;
        EXPECT_EQ(*current.bitmap, *predefined->bitmap) << name;
    }
};

} // namespace

TEST_F(NewObjectIconTest, ANewObjectShowsItsPredefinedIconAndKeepsItThroughLoading) {
    const std::vector<PlacedIconCase> cases = placedCases();
    for (const PlacedIconCase& placed : cases)
        expectPredefined(*placed.make(), placed.nameId, placed.name);

    const std::string first = reload();
    for (const PlacedIconCase& placed : cases) {
        auto* read = dynamic_cast<NwIcon*>(frame->findChild(placed.name));
        ASSERT_NE(read, nullptr) << placed.name << "\n" << first;
        expectPredefined(*read, placed.nameId, placed.name);
    }
    EXPECT_EQ(reload(), first);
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
