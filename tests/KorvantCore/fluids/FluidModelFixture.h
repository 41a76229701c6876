// A running fluid model: a materials table "Materials" in the frame with the row "Water"
// (density 1, colour 255), and helpers that add sources, pipes and drains and read and write
// their members as a method does.
#pragma once

#include "KorvantCore/fluids/NwFluidDrain.h"
#include "KorvantCore/fluids/NwFluidSource.h"
#include "KorvantCore/fluids/NwPipe.h"
#include "KorvantCore/fluids/NwTank.h"
#include "KorvantCore/infoflow/NwList2D.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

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

    // A tank "F" of the volume, without successors, joins the pipe that leads from the supplier
    // to the drain, and the drain is shut. Once the supplier has filled the tank, which then
    // refuses it, the tank is set within a millionth of full, where it would take an offer itself,
    // and the supplier is stopped and goes on, offering again (before `end`). It leaves the tank
    // out with the full tank's warning: it delivers nothing and its route towards the tank is
    // taken back, in itself and in the pipe. Above 2 l the tank's content then lies more than the
    // 1e-6 l below its volume that the tank counts as its volume.
    void expectFullTankLeftOut(FluidSupplier& supplier, NwPipe& way, double volume, double end);

    // A member read as a method reads it; the test fails on an error.
    static double real(NwObj& object, const char* member);
    static bool boolean(NwObj& object, const char* member);
    static std::string text(NwObj& object, const char* member);
    // An assignment; the error number it answers (0: none).
    static std::uint32_t write(NwObj& object, const char* member, double value);
    static std::uint32_t writeBool(NwObj& object, const char* member, bool value);
    static std::uint32_t writeText(NwObj& object, const char* member, const char* value);

    // The value of the first `keyword` after the first `block` of a saved model becomes
    // `value`; false, the text unchanged, when it holds no such keyword.
    static bool replaceValue(std::string& text, std::string_view block, std::string_view keyword,
                             std::string_view value);

    // The object fails after each `interval` of its operating time, for `duration`.
    static void failByOperatingTime(NwFluidObj& object, double interval, double duration);
    // Notes in `failureBegins` and `failureEnds` when the object's failed state begins and
    // ends, after each event.
    std::function<void()> watchFailuresOf(const NwFluidObj& object);
    // The interval of the object's first failure becomes the constant, as a method assigns it.
    static std::uint32_t writeFailureInterval(NwFluidObj& object, double interval);

    std::vector<double> failureBegins;
    std::vector<double> failureEnds;
    NwList2D* materials = nullptr;
    NwFluidSource* source = nullptr;
    NwPipe* pipe = nullptr;
    NwFluidDrain* drain = nullptr;
    std::int32_t materialRows = 0;
};
