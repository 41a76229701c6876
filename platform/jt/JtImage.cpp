#include "platform/jt/JtImage.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

float imageHalfToFloat(std::uint16_t half) {
    const std::uint32_t sign = (half & 0x8000u) << 16;
    const std::uint32_t exponent = (half >> 10) & 0x1Fu;
    const std::uint32_t mantissa = half & 0x3FFu;
    if (exponent == 0) {
        const float value = std::ldexp(static_cast<float>(mantissa), -24);
        return sign != 0 ? -value : value;
    }
    if (exponent == 31)
        return std::bit_cast<float>(sign | 0x7F800000u | (mantissa << 13));
    return std::bit_cast<float>(sign | ((exponent + 112) << 23) | (mantissa << 13));
}

// Rounded to nearest, ties to even; too large for a half float becomes infinity.
std::uint16_t imageFloatToHalf(float value) {
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
    const auto sign = static_cast<std::uint16_t>((bits >> 16) & 0x8000u);
    const std::uint32_t magnitude = bits & 0x7FFFFFFFu;
    if (magnitude >= 0x7F800000u)
        return static_cast<std::uint16_t>(sign | 0x7C00u | (magnitude > 0x7F800000u ? 0x200u : 0));
    if (magnitude >= 0x477FF000u) // 65520 and above round past the largest half float
        return static_cast<std::uint16_t>(sign | 0x7C00u);
    if (magnitude < 0x38800000u) { // below 2^-14: a subnormal half float, in steps of 2^-24
        const float steps = std::bit_cast<float>(magnitude) * 16777216.0f;
        return static_cast<std::uint16_t>(sign | static_cast<std::uint16_t>(std::nearbyint(steps)));
    }
    std::uint32_t half = ((magnitude >> 23) - 112) << 10 | (magnitude & 0x7FFFFFu) >> 13;
    const std::uint32_t rest = magnitude & 0x1FFFu;
    if (rest > 0x1000u || (rest == 0x1000u && (half & 1u) != 0))
        ++half; // a carry into the exponent is the right result
    return static_cast<std::uint16_t>(sign | half);
}

template <typename T> double loadChannel(const std::byte* at) {
    T value;
    std::memcpy(&value, at, sizeof value);
    return static_cast<double>(value);
}

template <typename T> void storeChannel(std::byte* at, double value) {
    const double clamped =
        std::clamp(std::round(value), static_cast<double>(std::numeric_limits<T>::lowest()),
                   static_cast<double>(std::numeric_limits<T>::max()));
    const auto stored = static_cast<T>(clamped);
    std::memcpy(at, &stored, sizeof stored);
}

double readImageChannel(const std::byte* at, JtPixelDataType type) {
    switch (type) {
    case JT_PXLDATA_TYPE_BYTE:
        return loadChannel<std::int8_t>(at);
    case JT_PXLDATA_TYPE_UNSIGNED_BYTE:
        return loadChannel<std::uint8_t>(at);
    case JT_PXLDATA_TYPE_SHORT:
        return loadChannel<std::int16_t>(at);
    case JT_PXLDATA_TYPE_UNSIGNED_SHORT:
        return loadChannel<std::uint16_t>(at);
    case JT_PXLDATA_TYPE_INT:
        return loadChannel<std::int32_t>(at);
    case JT_PXLDATA_TYPE_UNSIGNED_INT:
        return loadChannel<std::uint32_t>(at);
    case JT_PXLDATA_TYPE_FLOAT:
        return loadChannel<float>(at);
    case JT_PXLDATA_TYPE_HALF_FLOAT: {
        std::uint16_t half;
        std::memcpy(&half, at, sizeof half);
        return imageHalfToFloat(half);
    }
    }
    return 0;
}

void writeImageChannel(std::byte* at, JtPixelDataType type, double value) {
    switch (type) {
    case JT_PXLDATA_TYPE_BYTE:
        return storeChannel<std::int8_t>(at, value);
    case JT_PXLDATA_TYPE_UNSIGNED_BYTE:
        return storeChannel<std::uint8_t>(at, value);
    case JT_PXLDATA_TYPE_SHORT:
        return storeChannel<std::int16_t>(at, value);
    case JT_PXLDATA_TYPE_UNSIGNED_SHORT:
        return storeChannel<std::uint16_t>(at, value);
    case JT_PXLDATA_TYPE_INT:
        return storeChannel<std::int32_t>(at, value);
    case JT_PXLDATA_TYPE_UNSIGNED_INT:
        return storeChannel<std::uint32_t>(at, value);
    case JT_PXLDATA_TYPE_FLOAT: {
        const auto stored = static_cast<float>(value);
        std::memcpy(at, &stored, sizeof stored);
        return;
    }
    case JT_PXLDATA_TYPE_HALF_FLOAT: {
        const std::uint16_t stored = imageFloatToHalf(static_cast<float>(value));
        std::memcpy(at, &stored, sizeof stored);
        return;
    }
    }
}

// Where a destination pixel's centre falls between two source pixels of a side.
struct SampleSpan {
    std::size_t first;
    std::size_t second;
    double weight; // of the second
};

SampleSpan sampleSpan(std::size_t destination, std::size_t destinationSide,
                      std::size_t sourceSide) {
    const double at = (static_cast<double>(destination) + 0.5) * static_cast<double>(sourceSide) /
                          static_cast<double>(destinationSide) -
                      0.5;
    const double clamped = std::clamp(at, 0.0, static_cast<double>(sourceSide - 1));
    const auto first = static_cast<std::size_t>(clamped);
    return {first, std::min(first + 1, sourceSide - 1), clamped - static_cast<double>(first)};
}

} // namespace

bool JtImage::allocateImage(JtPixelFormat format, JtPixelDataType type, std::uint16_t width,
                            std::uint16_t height, std::int16_t rowAlignment) {
    JtImageDescriptor layout;
    layout.ePxlFmt = format;
    layout.eDataType = type;
    layout.width = width;
    layout.height = height;
    layout.rowAlignment = rowAlignment;
    layout.nLevels = 1;
    const std::size_t bytes = layout.levelBytes(0);
    if (bytes == 0)
        return false;
    static_cast<JtImageDescriptor&>(*this) = layout;
    for (std::vector<std::byte>& level : levels_)
        level.clear();
    levels_[0].assign(bytes, std::byte{0});
    pointAtLevels();
    return true;
}

bool JtImage::setImageData(const JtImageDescriptor& descriptor) {
    if (descriptor.nLevels < 1 || static_cast<std::size_t>(descriptor.nLevels) > maxLevels ||
        descriptor.levelBytes(0) == 0)
        return false;
    for (int level = 0; level < descriptor.nLevels; ++level)
        if (descriptor.apLevelData[level] == nullptr)
            return false;
    static_cast<JtImageDescriptor&>(*this) = descriptor;
    for (std::size_t level = 0; level < maxLevels; ++level) {
        levels_[level].clear();
        if (level >= static_cast<std::size_t>(nLevels))
            continue;
        const auto* data = static_cast<const std::byte*>(descriptor.apLevelData[level]);
        levels_[level].assign(data, data + descriptor.levelBytes(static_cast<int>(level)));
    }
    pointAtLevels();
    return true;
}

bool JtImage::scaleImage(std::uint16_t width, std::uint16_t height) {
    if (nLevels < 1 || width == 0 || height == 0 || ePxlFmt == JT_PXLFMT_DEPTH_AND_STENCIL ||
        !holdsLevels())
        return false;
    JtImageDescriptor scaled = *this;
    scaled.width = width;
    scaled.height = height;
    scaled.nLevels = 1;
    std::vector<std::byte> pixels(scaled.levelBytes(0));
    const std::vector<std::byte>& source = levels_[0];
    const std::size_t sourceRow = rowBytes(this->width);
    const std::size_t destinationRow = scaled.rowBytes(width);
    const std::size_t pixel = pixelBytes();
    const std::size_t channel = channelBytes(eDataType);
    const auto channels = static_cast<std::size_t>(channelCount(ePxlFmt));
    const auto texel = [&](std::size_t x, std::size_t y, std::size_t c) {
        return readImageChannel(source.data() + y * sourceRow + x * pixel + c * channel, eDataType);
    };
    for (std::size_t y = 0; y < height; ++y) {
        const SampleSpan rows = sampleSpan(y, height, this->height);
        for (std::size_t x = 0; x < width; ++x) {
            const SampleSpan columns = sampleSpan(x, width, this->width);
            for (std::size_t c = 0; c < channels; ++c) {
                const double lower = texel(columns.first, rows.first, c) * (1 - columns.weight) +
                                     texel(columns.second, rows.first, c) * columns.weight;
                const double upper = texel(columns.first, rows.second, c) * (1 - columns.weight) +
                                     texel(columns.second, rows.second, c) * columns.weight;
                writeImageChannel(pixels.data() + y * destinationRow + x * pixel + c * channel,
                                  eDataType, lower * (1 - rows.weight) + upper * rows.weight);
            }
        }
    }
    static_cast<JtImageDescriptor&>(*this) = scaled;
    for (std::vector<std::byte>& level : levels_)
        level.clear();
    levels_[0] = std::move(pixels);
    pointAtLevels();
    return true;
}

bool JtImage::convertDataType(JtPixelDataType type) {
    if (type == eDataType)
        return true;
    const bool halfToFloat =
        eDataType == JT_PXLDATA_TYPE_HALF_FLOAT && type == JT_PXLDATA_TYPE_FLOAT;
    const bool floatToHalf =
        eDataType == JT_PXLDATA_TYPE_FLOAT && type == JT_PXLDATA_TYPE_HALF_FLOAT;
    if ((!halfToFloat && !floatToHalf) || nLevels < 1 || ePxlFmt == JT_PXLFMT_DEPTH_AND_STENCIL ||
        !holdsLevels())
        return false;
    JtImageDescriptor converted = *this;
    converted.eDataType = type;
    const std::size_t fromChannel = channelBytes(eDataType);
    const std::size_t toChannel = channelBytes(type);
    const std::size_t rowChannels = static_cast<std::size_t>(channelCount(ePxlFmt));
    for (int level = 0; level < nLevels; ++level) {
        const JtImageParams params = levelParams(level);
        const std::size_t fromRow = rowBytes(params.width);
        const std::size_t toRow = converted.rowBytes(params.width);
        std::vector<std::byte> pixels(converted.levelBytes(level));
        for (std::size_t y = 0; y < params.height; ++y)
            for (std::size_t i = 0; i < params.width * rowChannels; ++i)
                writeImageChannel(
                    pixels.data() + y * toRow + i * toChannel, type,
                    readImageChannel(levels_[level].data() + y * fromRow + i * fromChannel,
                                     eDataType));
        levels_[level] = std::move(pixels);
    }
    static_cast<JtImageDescriptor&>(*this) = converted;
    pointAtLevels();
    return true;
}

void* JtImage::levelBuffer(int level) {
    if (level < 0 || level >= nLevels || static_cast<std::size_t>(level) >= maxLevels)
        return nullptr;
    return levels_[level].data();
}

std::size_t JtImage::levelBufferBytes(int level) const {
    if (level < 0 || level >= nLevels || static_cast<std::size_t>(level) >= maxLevels)
        return 0;
    return levels_[level].size();
}

bool JtImage::holdsLevels() const {
    if (nLevels < 0 || static_cast<std::size_t>(nLevels) > maxLevels)
        return false;
    for (int level = 0; level < nLevels; ++level)
        if (levelBytes(level) == 0 || levels_[level].size() < levelBytes(level))
            return false;
    return true;
}

void JtImage::pointAtLevels() {
    for (std::size_t level = 0; level < maxLevels; ++level)
        apLevelData[level] =
            level < static_cast<std::size_t>(nLevels) ? levels_[level].data() : nullptr;
}
