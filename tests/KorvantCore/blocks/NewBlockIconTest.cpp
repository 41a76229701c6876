// The building blocks a user places show their class's predefined icon from the start, keep it
// through saving and loading, and one made to be read shows no icon until it is read.
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/blocks/Sorter.h"
#include "KorvantCore/displays/PredefinedIcons.h"
#include "KorvantCore/fluids/NwDePortioner.h"
#include "KorvantCore/fluids/NwMixer.h"
#include "KorvantCore/fluids/NwPortioner.h"
#include "KorvantCore/fluids/NwTank.h"
#include "KorvantCore/startup/IconBitmap.h"
#include "KorvantCore/transport/NwWorker.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

struct BlockIconCase {
    const char* name;
    std::int32_t nameId;
    std::function<NwIcon*()> make;
};

class NewBlockIconTest : public ModelTest {
protected:
    std::vector<BlockIconCase> placedCases() {
        return {
            {"Src", NwSource::iconNameId, [this]() -> NwIcon* { return add<NwSource>("Src"); }},
            {"Srt", Sorter::iconNameId, [this]() -> NwIcon* { return add<Sorter>("Srt"); }},
            {"Tnk", NwTank::iconNameId, [this]() -> NwIcon* { return add<NwTank>("Tnk"); }},
            {"Mix", NwMixer::iconNameId, [this]() -> NwIcon* { return add<NwMixer>("Mix"); }},
            {"Por", NwPortioner::iconNameId,
             [this]() -> NwIcon* { return add<NwPortioner>("Por"); }},
            {"Dep", NwDePortioner::iconNameId,
             [this]() -> NwIcon* { return add<NwDePortioner>("Dep"); }},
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

TEST_F(NewBlockIconTest, ANewBlockShowsItsPredefinedIconAndKeepsItThroughLoading) {
    const std::vector<BlockIconCase> cases = placedCases();
    for (const BlockIconCase& placed : cases)
        expectPredefined(*placed.make(), placed.nameId, placed.name);

    const std::string first = reload();
    for (const BlockIconCase& placed : cases) {
        auto* read = dynamic_cast<NwIcon*>(frame->findChild(placed.name));
        ASSERT_NE(read, nullptr) << placed.name << "\n" << first;
        expectPredefined(*read, placed.nameId, placed.name);
    }
    EXPECT_EQ(reload(), first);
}

TEST_F(NewBlockIconTest, ANewWorkerClassShowsThePredefinedWorkerIcon) {
    const NwWorker worker(nullptr, NwObj::modeNewClass);
    expectPredefined(worker, NwWorker::iconNameId, "worker");
}

TEST_F(NewBlockIconTest, ABlockMadeToBeReadShowsNoIcon) {
    const NwSource source(nullptr, NwObj::modeCopy);
    const Sorter sorter(nullptr, NwObj::modeCopy);
    const NwTank tank(nullptr, NwObj::modeCopy);
    const NwMixer mixer(nullptr, NwObj::modeCopy);
    const NwPortioner portioner(nullptr, NwObj::modeCopy);
    const NwDePortioner dePortioner(nullptr, NwObj::modeCopy);
    const NwWorker worker(nullptr, NwObj::modeCopy);
    const std::vector<const NwIcon*> shells = {&source,    &sorter,      &tank,  &mixer,
                                               &portioner, &dePortioner, &worker};
    for (std::size_t at = 0; at < shells.size(); ++at)
        EXPECT_EQ(shells[at]->icons().count(), 0) << at;
}
