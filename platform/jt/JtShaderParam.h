// A shader parameter record: one uniform or vertex attribute of a shader program (one element
// of an array), with either an explicit value or the number of a built-in semantic that says
// which piece of the rendering state the render context puts there. A parameter set is the
// records of one program in order.
#pragma once

#include "platform/jt/JtString.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

enum JtParamType : std::int32_t {
    JT_PARAMTYPE_BOOL = 1,
    JT_PARAMTYPE_INT = 2,
    JT_PARAMTYPE_FLOAT = 3,
    JT_PARAMTYPE_V2I = 4,
    JT_PARAMTYPE_V3I = 5,
    JT_PARAMTYPE_V4I = 6,
    JT_PARAMTYPE_V2F = 7,
    JT_PARAMTYPE_V3F = 8,
    JT_PARAMTYPE_V4F = 9,
    JT_PARAMTYPE_MATRIX_2X2 = 10,
    JT_PARAMTYPE_MATRIX_3X3 = 11,
    JT_PARAMTYPE_MATRIX_4X4 = 12,
    JT_PARAMTYPE_SAMPLER_1D = 13,
    JT_PARAMTYPE_SAMPLER_2D = 14,
    JT_PARAMTYPE_SAMPLER_3D = 15,
    JT_PARAMTYPE_SAMPLER_RECT = 16,
    JT_PARAMTYPE_SAMPLER_CUBE = 17,
    // 18 has no name and no type of the graphics library.
    JT_PARAMTYPE_SAMPLER_2D_SHADOW = 19,
};

namespace Jt {

struct ShaderParam {
    // Value sources: 1 is an explicit value; any other source makes the value a semantic.
    static constexpr std::uint16_t explicitValue = 1;
    static constexpr std::uint16_t semanticValue = 0;
    // Parameter classes.
    static constexpr std::int32_t uniformClass = 2;
    static constexpr std::int32_t vertexAttribClass = 3;
    // Up to a 4 × 4 matrix of floats.
    static constexpr std::size_t valueBytes = 64;

    // The value field as an object of T (a bool, int, float or an array of them); T must fit.
    template <typename T> T valueAs() const {
        static_assert(std::is_trivially_copyable_v<T> && sizeof(T) <= valueBytes);
        T result;
        std::memcpy(&result, value.data(), sizeof(T));
        return result;
    }
    // Writes T at the start of the value field; the bytes behind it stay.
    template <typename T> void setValue(const T& newValue) {
        static_assert(std::is_trivially_copyable_v<T> && sizeof(T) <= valueBytes);
        std::memcpy(value.data(), &newValue, sizeof(T));
    }
    bool holdsExplicitValue() const { return valueSource == explicitValue; }
    // In semantic mode the first word of the value is the semantic's number.
    std::int32_t semantic() const { return valueAs<std::int32_t>(); }
    void setSemantic(std::int32_t number) {
        valueSource = semanticValue;
        setValue(number);
    }

    std::int32_t eParamType = 0;
    std::uint16_t valueSource = explicitValue;
    // The array element the record stands for; 0 for a uniform that is no array.
    std::uint16_t elementIndex = 0;
    alignas(std::int32_t) std::array<std::byte, valueBytes> value{};
    JtString name;
    std::int32_t paramClass = uniformClass;
    // The two words after the class; a record is applied only while the second is 1.
    std::int32_t modeWord = 1;
    std::int32_t applyWord = 1;
};

class ShaderParamSet {
public:
    std::int32_t count() const { return static_cast<std::int32_t>(params_.size()); }
    const ShaderParam& operator[](std::int32_t index) const { return params_[index]; }
    ShaderParam& operator[](std::int32_t index) { return params_[index]; }
    void append(const ShaderParam& param) { params_.push_back(param); }
    void clear() { params_.clear(); }
    auto begin() const { return params_.begin(); }
    auto end() const { return params_.end(); }

private:
    std::vector<ShaderParam> params_;
};

} // namespace Jt
