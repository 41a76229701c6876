// Objects a user places show their class's predefined icon from the start and keep it through
// saving and loading.
#pragma once

#include "KorvantCore/displays/PredefinedIcons.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/startup/IconBitmap.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct PlacedIconCase {
    const char* name;
    std::int32_t nameId;
    std::function<NwIcon*()> make;
};

class PlacedIconTest : public ModelTest {
protected:
    // The object's current icon, the second of two, is the predefined icon of the name id.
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

    // Each case placed shows its icon, read back shows it again, and the model read writes the
    // text it was read from.
    void expectKeptThroughLoading(const std::vector<PlacedIconCase>& cases) {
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
};
