// A running fluid model: a materials table "Materials" in the frame with the row "Water"
// (density 1, colour 255), and helpers that add sources, pipes and drains and read and write
// their members as a method does.
#pragma once

#include "KorvantCore/fluids/NwFluidDrain.h"
#include "KorvantCore/fluids/NwFluidSource.h"
#include "KorvantCore/fluids/NwPipe.h"
#include "KorvantCore/infoflow/NwList2D.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"

#include <string>

class FluidModelTest : public ModelTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A row of the materials table.
    void addMaterial(const char* name, double density, double color);
    // A source of the material at the rate, reading the frame's materials table.
    NwFluidSource* addSource(const char* name, const char* material, double rate);
    // "Src" → "P" → "Dr", water at 2 l/s.
    void buildWaterLine();

    // A member read as a method reads it; the test fails on an error.
    static double real(NwObj& object, const char* member);
    static bool boolean(NwObj& object, const char* member);
    static std::string text(NwObj& object, const char* member);
    // An assignment; the error number it answers (0: none).
    static std::uint32_t write(NwObj& object, const char* member, double value);
    static std::uint32_t writeBool(NwObj& object, const char* member, bool value);
    static std::uint32_t writeText(NwObj& object, const char* member, const char* value);

    NwList2D* materials = nullptr;
    NwFluidSource* source = nullptr;
    NwPipe* pipe = nullptr;
    NwFluidDrain* drain = nullptr;
    std::int32_t materialRows = 0;
};
