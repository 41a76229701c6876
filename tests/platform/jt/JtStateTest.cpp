/*
 * Checks the render state and the attributes it holds. The state has numbered slots that accept
 * one attribute class each, while texture images go through a separate set of units with their own
 * setter. Setters answer false for a wrong class, index or value and keep what was there, and the
 * tests read the state back after a refusal to prove it.
 */
#include "platform/jt/JtState.h"

#include "platform/jt/JtDrawStyle.h"
#include "platform/jt/JtFog.h"
#include "platform/jt/JtLightSet.h"
#include "platform/jt/JtMaterial.h"
#include "platform/jt/JtShaderEffects.h"
#include "platform/jt/JtXform.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace jt_state_test {

// Pairs a slot with an attribute of the class that belongs there. The reference keeps the
// attribute alive while the table is in use.
struct SlotCase {
    int slot;
    JtRef<JtAttribute> attribute;
};

// The texture slot is missing on purpose from this table, since setAttribute refuses it; a test of
// its own covers it.
std::vector<SlotCase> slotCases() {
    return {
        {JtState::s_iPosXform, makeJtRef<JtXform>()},
        {JtState::s_iPosMtl, makeJtRef<JtMaterial>()},
        {JtState::s_iPosLight, makeJtRef<JtLightSet>()},
        {JtState::s_iPosFog, makeJtRef<JtFog>()},
        {JtState::s_iPosDStyle, makeJtRef<JtDrawStyle>()},
        {JtState::s_iPosShadFX, makeJtRef<JtShaderEffects>()},
    };
}

TEST(JtState, EachSlotHoldsOnlyAttributesOfItsClass) {
    const std::vector<SlotCase> cases = slotCases();
    JtState state;
    // The foreign attributes are tried while the slot is still empty, so the null read afterwards
    // shows that a refusal stores nothing. Only then is the slot filled with its own kind.
    for (const SlotCase& own : cases) {
        for (const SlotCase& other : cases) {
            if (other.slot != own.slot) {
                EXPECT_FALSE(state.setAttribute(own.slot, other.attribute))
                    << "slot " << own.slot << " took the attribute of slot " << other.slot;
            }
        }
        EXPECT_EQ(state.attribute(own.slot), nullptr);
        EXPECT_TRUE(state.setAttribute(own.slot, own.attribute));
        EXPECT_EQ(state.attribute(own.slot), own.attribute.get());
    }
    EXPECT_NE(state.attributeAs<JtMaterial>(JtState::s_iPosMtl), nullptr);
    // Asking for another class than the one stored gives null instead of a wrongly cast pointer.
    EXPECT_EQ(state.attributeAs<JtFog>(JtState::s_iPosMtl), nullptr);
    // Null is accepted for any class in this slot and empties it.
    EXPECT_TRUE(state.setAttribute(JtState::s_iPosMtl, nullptr));
    EXPECT_EQ(state.attribute(JtState::s_iPosMtl), nullptr);
}

TEST(JtState, TheTextureSlotAndSlotsOutsideHoldNoAttribute) {
    JtState state;
    auto image = makeJtRef<JtTexImage>();
    // The values -1 and numSlots are the first indices outside either end. Here a texture image is
    // refused even by the texture slot.
    for (const int slot : {JtState::s_iPosTex, -1, JtState::numSlots}) {
        EXPECT_FALSE(state.setAttribute(slot, image)) << slot;
        EXPECT_EQ(state.attribute(slot), nullptr) << slot;
        EXPECT_EQ(JtState::slotType(slot), nullptr) << slot;
    }
}

TEST(JtState, TextureImagesArePerUnit) {
    JtState state;
    auto first = makeJtRef<JtTexImage>();
    auto last = makeJtRef<JtTexImage>();
    EXPECT_TRUE(state.setTexImage(0, first));
    EXPECT_TRUE(state.setTexImage(JtState::numTexUnits - 1, last));
    // Units run from 0 to numTexUnits - 1. Outside them the setter returns false and the getter
    // null, the same answer as for an empty unit.
    EXPECT_FALSE(state.setTexImage(JtState::numTexUnits, first));
    EXPECT_FALSE(state.setTexImage(-1, first));
    EXPECT_EQ(state.texImage(0), first.get());
    EXPECT_EQ(state.texImage(JtState::numTexUnits - 1), last.get());
    EXPECT_EQ(state.texImage(1), nullptr);
    EXPECT_EQ(state.texImage(JtState::numTexUnits), nullptr);
}

TEST(JtState, DrawStyleFlagsSwitchOneByOne) {
    auto style = makeJtRef<JtDrawStyle>();
    EXPECT_FALSE(style->hasFlag(JtDrawStyle::s_uSeparateSpecularFlag));
    style->setFlag(0x8u, true);
    style->setFlag(JtDrawStyle::s_uSeparateSpecularFlag, true);
    // 0x9 is 0x8 together with the specular flag 0x1; clearing 0x8 afterwards must leave the other
    // bit set.
    EXPECT_EQ(style->flags(), 0x9u);
    style->setFlag(0x8u, false);
    EXPECT_EQ(style->flags(), JtDrawStyle::s_uSeparateSpecularFlag);
}

TEST(JtState, FogColoursOutsideTheUnitRangeAreRefused) {
    auto fog = makeJtRef<JtFog>();
    EXPECT_TRUE(fog->setColor({0.5f, 0, 1, 0.25f}));
    EXPECT_FALSE(fog->setColor({1.5f, 0, 0, 1}));
    // NaN is neither below 0 nor above 1, so a range check that merely looks for values outside
    // would let it through. The colour accepted first is still there afterwards.
    EXPECT_FALSE(fog->setColor({std::numeric_limits<float>::quiet_NaN(), 0, 0, 1}));
    EXPECT_EQ(fog->color(), (JtFog::Color{0.5f, 0, 1, 0.25f}));
}

TEST(JtState, LightsKeepTheirPlacementAndSpotExponent) {
    auto light = makeJtRef<JtPointLight>();
    EXPECT_EQ(light->coordSystem(), JT_COORDSYS_WCS);
    light->setCoordSystem(JT_COORDSYS_MCS);
    light->setAuxVector({1, 2, 3});
    // 128 is the largest exponent taken; 129 and -1 are refused and leave 128 in place.
    EXPECT_TRUE(light->setSpotExponent(128));
    EXPECT_FALSE(light->setSpotExponent(129));
    EXPECT_FALSE(light->setSpotExponent(-1));
    EXPECT_EQ(light->spotExponent(), 128);
    const JtRef<JtBase> copy = light->_virtualClone();
    // The clone of a point light is a point light, which makes this cast valid. The reference in
    // copy has to outlive the plain pointer.
    const auto* copied = static_cast<const JtPointLight*>(copy.get());
    EXPECT_EQ(copied->coordSystem(), JT_COORDSYS_MCS);
    EXPECT_EQ(copied->auxVector(), (JtLight::AuxVector{1, 2, 3}));
    EXPECT_EQ(copied->spotExponent(), 128);
}

} // namespace jt_state_test
