// What each channel of a configured view gets from a view parameter tree. Channels and
// descriptions are numbered across the whole tree in tree order (all channels of the first
// description of the first pipe, then of its second description, and so on through the pipes);
// reading the tree writes those numbers, and each description's pipe number, into it.
#pragma once

#include "Fenstrel/FenstrelExport.h"
#include "platform/jt/JtFixedVec.h"
#include "platform/jt/JtSquareMatrix.h"
#include "platform/jt/JtVecBase.h"

#include <array>
#include <cstdint>
#include <optional>

class JtRenderContext;
class JtWinChannParam;
class JtWinViewParam;

// The settings of one view channel; a part left empty is not passed to the view.
struct FENSTREL_API JtWinViewChannel {
    using Matrix = JtSquareMatrix<float, 4>;
    using Pair = JtFixedVec<float, 2>;
    using Quad = JtFixedVec<float, 4>;

    struct Vectors {
        Quad first;
        Quad second;
        Pair pair;
    };

    std::uint32_t number = 0;
    // The pipe the description's context is bound with, and that context (null when the
    // description holds none).
    std::uint32_t pipeNumber = 0;
    JtRenderContext* context = nullptr;
    // Background corners, when they were set.
    std::optional<std::array<Pair, 4>> corners;
    // The value quadruple and the fifth value, when they were set.
    std::optional<std::array<float, 5>> values;
    // Passed always: the three angles' rotation, and the twist.
    Matrix rotation;
    Matrix zRotation;
    // The channel matrix, when it is not the identity.
    std::optional<Matrix> matrix;
    // When the first vector is not all zeros.
    std::optional<Vectors> vectors;
};

class FENSTREL_API JtWinViewChannels {
public:
    // Walks the tree: every pipe learns its index, every description its pipe number (as key
    // 27) and its number among the descriptions, every channel its view channel number.
    static JtVecBase<JtWinViewChannel> read(JtWinViewParam& tree);

    // The rotation by `degrees` about the axis (scaled to unit length unless it is zero), for
    // row vectors: about z by 90 degrees the x axis goes to the y axis.
    static JtWinViewChannel::Matrix rotation(float x, float y, float z, float degrees);

private:
    static JtWinViewChannel channelSettings(const JtWinChannParam& channel);
};
