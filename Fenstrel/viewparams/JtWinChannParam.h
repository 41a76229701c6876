// One channel of a render-context description in a view parameter tree: the values a channel of
// the view gets (background corners, channel values, rotations, matrix and vectors), set and
// read by keys.
#pragma once

#include "platform/jt/JtBase.h"
#include "platform/jt/JtFixedVec.h"
#include "platform/jt/JtSquareMatrix.h"
#include "platform/jt/JtString.h"

#include <array>
#include <cstdint>

class JtWinChannParam : public JtBase {
    JT_DECLARE_TYPE

public:
    using Pair = JtFixedVec<float, 2>;
    using Quad = JtFixedVec<float, 4>;
    using IntQuad = JtFixedVec<int, 4>;
    using Matrix = JtSquareMatrix<float, 4>;
    using Corners = std::array<Pair, 4>;

    static constexpr std::uint32_t noIdentifier = 0xFFFFFFFFu;

    JtWinChannParam();
    JtWinChannParam(const JtWinChannParam& other);
    JtWinChannParam& operator=(const JtWinChannParam&) = delete;

    JtRef<JtBase> _virtualClone() const override;

    // Each key takes the one type its table gives; another type, or another key, answers false.
    bool setChannelParam(std::uint32_t key, std::uint32_t value);
    bool setChannelParam(std::uint32_t key, const JtString& value);
    bool setChannelParam(std::uint32_t key, const Pair& value);
    bool setChannelParam(std::uint32_t key, const Quad& value);
    bool setChannelParam(std::uint32_t key, const IntQuad& value);
    bool setChannelParam(std::uint32_t key, float value);
    bool setChannelParam(std::uint32_t key, const Matrix& value);
    bool getChannelParam(std::uint32_t key, std::uint32_t& value) const;
    bool getChannelParam(std::uint32_t key, JtString& value) const;
    bool getChannelParam(std::uint32_t key, Pair& value) const;
    bool getChannelParam(std::uint32_t key, Quad& value) const;
    bool getChannelParam(std::uint32_t key, IntQuad& value) const;
    bool getChannelParam(std::uint32_t key, float& value) const;
    bool getChannelParam(std::uint32_t key, Matrix& value) const;

    bool hasUserDefinedId() const { return userDefinedId_ != noIdentifier; }
    std::uint32_t userDefinedId() const { return userDefinedId_; }
    // Takes the other's values; keeps its own identifier, channel index and second vector.
    void sync(const JtWinChannParam& other);

    // Its position among all channels of the view, written when the view is configured.
    std::uint32_t channelIndex() const { return channelIndex_; }
    void setChannelIndex(std::uint32_t index) { channelIndex_ = index; }
    bool cornersChanged() const { return cornersChanged_; }
    bool intQuadChanged() const { return intQuadChanged_; }
    bool valuesChanged() const { return valuesChanged_; }

protected:
    ~JtWinChannParam() override;

private:
    JtString name_{u"Channel"};
    Corners corners_{Pair{0, 0}, Pair{1, 0}, Pair{0, 1}, Pair{1, 1}};
    Quad values_{};
    IntQuad intQuad_{};
    float fifthValue_ = 0;
    // Degrees: about the y, x and z axes, and the twist about z applied on its own.
    float firstAngle_ = 0;
    float secondAngle_ = 0;
    float thirdAngle_ = 0;
    float twistAngle_ = 0;
    std::uint32_t channelSetting_ = 1;
    std::uint32_t channelIndex_ = 0;
    std::uint32_t userDefinedId_ = noIdentifier;
    bool cornersChanged_ = false;
    bool intQuadChanged_ = false;
    bool valuesChanged_ = false;
    Matrix matrix_;
    Quad firstVector_{};
    Pair pair_{};
    Quad secondVector_{};
};
