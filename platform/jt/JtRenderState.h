// What a render context last set of the graphics interface's fixed-function state, so that a
// setter asked for the value already in force makes no call. A new value holds what a fresh GL
// context starts with; entries that no call has set yet (cull mode, winding order, materials)
// hold values no request can equal.
#pragma once

#include "platform/jt/JtBitField.h"

#include <array>
#include <cstdint>

struct JtRenderState {
    using Color = std::array<float, 4>;

    // Bits of byteA.
    enum : std::uint8_t {
        A_LIGHTING = 0x01,
        A_NO_COLOR_WRITABLE = 0x02,
        A_RED_WRITE = 0x04,
        A_BLUE_WRITE = 0x08,
        A_GREEN_WRITE = 0x10,
        A_ALPHA_WRITE = 0x20,
        A_DEPTH_TEST = 0x40,
        A_DEPTH_WRITE = 0x80,
        A_COLOR_WRITES = A_RED_WRITE | A_BLUE_WRITE | A_GREEN_WRITE | A_ALPHA_WRITE,
    };
    // Bits of byteB.
    enum : std::uint8_t {
        B_WINDING_TOGGLE = 0x01,
        B_SENSE_REVERSE = 0x02,
        B_RESCALE_NORMALS = 0x04,
        B_NORMALIZE = 0x08,
        B_COLOR_MATERIAL = 0x10,
        B_SEPARATE_SPECULAR = 0x20,
    };
    // Bits of transparencyFlags.
    enum : std::uint8_t { TRANSPARENT_DRAWING = 0x01, TRANSPARENCY_ON = 0x02 };

    // The five material components, front and back.
    static constexpr int materialComponents = 5;
    static constexpr Color unknownMaterial{-1.0f, -1.0f, -1.0f, -1.0f};

    std::uint8_t byteA = A_COLOR_WRITES | A_DEPTH_WRITE;
    std::uint8_t byteB = 0;
    bool stencilTest = false;
    bool scissorTest = false;
    bool polygonOffsetFill = false;
    std::uint8_t alphaTest = 0;
    std::uint8_t transparency = 0;
    std::uint8_t cullFace = 0;
    std::uint8_t transparencyFlags = 0;

    std::int32_t depthFunc = 3;
    std::int32_t stencilFunc = 2;
    std::uint32_t stencilRef = 0;
    std::uint32_t stencilFuncMask = ~0u;
    std::uint32_t stencilWriteMask = ~0u;
    std::uint32_t stencilClear = 0;
    std::array<std::int32_t, 3> stencilOps{1, 1, 1}; // fail, depth fail, depth pass
    std::array<std::int16_t, 4> scissorRect{};       // x, y, width, height
    std::int32_t alphaFunc = 2;
    float alphaRef = 0.0f;
    JtBitField<1> blendEnable;
    std::array<std::int32_t, 4> blendFactors{2, 1, 2, 1}; // source, destination colour; alpha
    Color blendColor{};
    std::int32_t cullMode = 0;     // as last applied, after sense reversal; 0 none yet
    std::int32_t windingOrder = 0; // as requested, before the reversals; 0 none yet
    std::int32_t frontPgonMode = 1;
    std::int32_t backPgonMode = 1;
    std::uint16_t lineStipple = 0xFFFF;
    float lineWidth = 1.0f;
    std::uint32_t smoothing = 0x1000;

    // Clip planes: bit n enabled for plane n.
    JtBitField<1> clipPlanes;
    std::array<std::uint16_t, 2> clipPlaneBookkeeping{0, 1};

    // Front entries of components 1 to 5, then their back entries.
    std::array<Color, 2 * materialComponents> materials = unknownMaterials();
    std::int32_t shadeModel = 2;
    bool fogEnabled = false;
    std::int32_t fogType = 2;
    Color fogColor{};
    std::array<float, 2> fogParams{1.0f, 0.0f};

    static constexpr std::array<Color, 2 * materialComponents> unknownMaterials() {
        std::array<Color, 2 * materialComponents> entries{};
        for (Color& entry : entries)
            entry = unknownMaterial;
        return entries;
    }
};
