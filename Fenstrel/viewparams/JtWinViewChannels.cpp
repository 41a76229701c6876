/*
 * Flattens a view parameter tree into one settings record per channel and, on the same walk,
 * writes the positions back into the tree. The values are fetched through the nodes' numbered
 * keys, and optional parts stay empty when the channel has nothing set for them. Positions are
 * valid for the tree as it stood during the walk, so adding or removing nodes calls for another
 * read. The contexts in the records are bare pointers, so a reference must be held elsewhere while
 * the records are in use.
 */
#include "Fenstrel/viewparams/JtWinViewChannels.h"

#include "Fenstrel/viewparams/JtWinChannParam.h"
#include "Fenstrel/viewparams/JtWinPipeParam.h"
#include "Fenstrel/viewparams/JtWinRCParam.h"
#include "Fenstrel/viewparams/JtWinViewParam.h"

#include <algorithm>
#include <cmath>

namespace {

// The keys of the values a view channel gets.
constexpr std::uint32_t pipeNumberKey = 27;
// These numbers repeat keys that the description's source keeps to itself, so a renumbering there
// must be carried over here.
constexpr std::uint32_t contextKey = 29;
// The first of four consecutive keys, 43 to 46, one for each corner.
constexpr std::uint32_t firstCornerKey = 43;
constexpr std::uint32_t valuesKey = 47;
constexpr std::uint32_t fifthValueKey = 48;
constexpr std::uint32_t firstAngleKey = 49;
constexpr std::uint32_t secondAngleKey = 50;
constexpr std::uint32_t thirdAngleKey = 51;
constexpr std::uint32_t twistKey = 52;
constexpr std::uint32_t matrixKey = 55;
constexpr std::uint32_t firstVectorKey = 56;
constexpr std::uint32_t pairKey = 57;
constexpr std::uint32_t secondVectorKey = 58;

// A value that is not a number counts as set.
bool isZero(float value) {
    // Negative zero compares equal to 0, so it counts as unset.
    return value == 0;
}

} // namespace

JtWinViewChannel::Matrix JtWinViewChannels::rotation(float x, float y, float z, float degrees) {
    const double radians = degrees * 3.141592653589793 / 180;
    const auto c = static_cast<float>(std::cos(radians));
    const auto s = static_cast<float>(std::sin(radians));
    // Axis (0, 0, 2) gives 4 and a scale of 0.5, hence (0, 0, 1). A zero axis skips the division
    // and leaves just the cosine on the diagonal.
    const float squared = x * x + y * y + z * z;
    if (squared != 0) {
        const float scale = 1 / std::sqrt(squared);
        x *= scale;
        y *= scale;
        z *= scale;
    }
    const float t = 1 - c;
    // Starts as the identity, so the fourth row and column need no writing. About z by 90 degrees,
    // row 0 becomes (0, 1, 0) and row 1 (-1, 0, 0), up to rounding.
    JtWinViewChannel::Matrix matrix;
    matrix(0, 0) = x * x * t + c;
    matrix(0, 1) = x * y * t + z * s;
    matrix(0, 2) = x * z * t - y * s;
    matrix(1, 0) = x * y * t - z * s;
    matrix(1, 1) = y * y * t + c;
    matrix(1, 2) = y * z * t + x * s;
    matrix(2, 0) = x * z * t + y * s;
    matrix(2, 1) = y * z * t - x * s;
    matrix(2, 2) = z * z * t + c;
    return matrix;
}

JtWinViewChannel JtWinViewChannels::channelSettings(const JtWinChannParam& channel) {
    JtWinViewChannel settings;
    if (channel.cornersChanged()) {
        std::array<JtWinViewChannel::Pair, 4> corners;
        for (std::uint32_t k = 0; k < 4; ++k)
            channel.getChannelParam(firstCornerKey + k, corners[k]);
        settings.corners = corners;
    }
    if (channel.valuesChanged()) {
        JtWinViewChannel::Quad quad{};
        float fifth = 0;
        channel.getChannelParam(valuesKey, quad);
        channel.getChannelParam(fifthValueKey, fifth);
        settings.values = std::array<float, 5>{quad[0], quad[1], quad[2], quad[3], fifth};
    }

    // About y, then x, then z, each only when its angle is set.
    struct Turn {
        std::uint32_t key;
        std::array<float, 3> axis;
    };
    // Turns about different axes do not commute in general, so the order of this list is part of
    // the result.
    for (const Turn& turn : {Turn{firstAngleKey, {0, 1, 0}}, Turn{secondAngleKey, {1, 0, 0}},
                             Turn{thirdAngleKey, {0, 0, 1}}}) {
        // Zero to begin with, so an angle the channel does not supply adds no turn.
        float angle = 0;
        channel.getChannelParam(turn.key, angle);
        if (!isZero(angle))
            settings.rotation =
                settings.rotation.mult(rotation(turn.axis[0], turn.axis[1], turn.axis[2], angle));
    }
    // Also about z, like the third angle, but kept in a matrix of its own instead of being
    // multiplied into the rotation.
    float twist = 0;
    channel.getChannelParam(twistKey, twist);
    if (!isZero(twist))
        settings.zRotation = rotation(0, 0, 1, twist);

    JtWinViewChannel::Matrix matrix;
    channel.getChannelParam(matrixKey, matrix);
    // Compared element by element, so that an element that is not a number differs.
    const JtWinViewChannel::Matrix identity;
    bool identical = true;
    for (std::size_t i = 0; i < 16; ++i)
        identical = identical && matrix[i] == identity[i];
    if (!identical)
        settings.matrix = matrix;

    JtWinViewChannel::Vectors vectors{};
    // The first vector decides for all three: while it is zero, the second vector and the pair are
    // not even read.
    channel.getChannelParam(firstVectorKey, vectors.first);
    if (!std::all_of(vectors.first.begin(), vectors.first.end(), isZero)) {
        channel.getChannelParam(secondVectorKey, vectors.second);
        channel.getChannelParam(pairKey, vectors.pair);
        settings.vectors = vectors;
    }
    return settings;
}

JtVecBase<JtWinViewChannel> JtWinViewChannels::read(JtWinViewParam& tree) {
    JtVecBase<JtWinViewChannel> channels;
    std::uint32_t described = 0;
    const JtWinParamList<JtWinPipeParam>& pipes = tree._vpPipeParams;
    for (std::uint32_t i = 0; i < pipes.count(); ++i) {
        JtWinPipeParam* pipe = pipes.at(i);
        if (!pipe)
            continue;
        // Empty slots count here: with slot 0 empty, the pipe in slot 1 still gets index 1.
        pipe->setPipeIndex(i);
        for (std::uint32_t r = 0; r < pipe->numRCParams(); ++r) {
            JtWinRCParam* rc = pipe->rcParam(r);
            if (!rc)
                continue;
            rc->setRCParam(pipeNumberKey, i);
            // Runs on across pipes and skips empty slots: pipes with two descriptions and one get
            // 0 and 1, then 2.
            rc->setContextIndex(described++);
            JtRenderContext* context = nullptr;
            rc->getRCParam(contextKey, context);
            for (std::uint32_t c = 0; c < rc->numChannels(); ++c) {
                JtWinChannParam* channel = rc->channParam(c);
                if (!channel)
                    continue;
                JtWinViewChannel settings = channelSettings(*channel);
                // Taken before the record is added, so a record's number equals its position in
                // the result.
                settings.number = static_cast<std::uint32_t>(channels.size());
                settings.pipeNumber = i;
                settings.context = context;
                channel->setChannelIndex(settings.number);
                channels.push_back(settings);
            }
        }
    }
    return channels;
}
