// Stairs of a tread width and a rise (total height) with stringer and tread materials. They
// start at the origin and rise along +y with risers and goings in the proportion 17 : 29.
#pragma once

#include "Korvant3D/scene/GraphicCreationParameters.h"
#include "Korvant3D/scene/VectorOperations.h"
#include "platform/jt/JtGroup.h"

#include <array>
#include <cstdint>
#include <vector>

struct FCoordinate3DPair;

class KORVANT_3D_API StairsCreationParameters : public GraphicCreationParameters {
public:
    // The most steps stairs are built with (about 2 km of rise); higher stairs are refused.
    static constexpr double maxSteps = 10000;

    StairsCreationParameters(const std::array<double, 2>& measurements,
                             const MaterialSlot& stringerMaterial,
                             const MaterialSlot& treadMaterial);
    // Reads the text behind the kind letter; throws Jt::StdException for text of another form.
    explicit StairsCreationParameters(const char16_t*& text);

    const std::array<double, 2>& measurements() const { return m_measurements; }
    const MaterialSlot& stringerMaterial() const { return m_stringerMaterial; }
    const MaterialSlot& treadMaterial() const { return m_treadMaterial; }

    bool isEqual(const StairsCreationParameters& other) const;

    // The steps, handrails and stringers groups; obstacle class 1. Null for measurements that
    // are not finite or more than maxSteps steps.
    JtRef<JtGroup> createGraphic() const;

    // The run, rise × 29/17: the head lies at (0, run, rise).
    double run() const;
    // Appends the connection from the foot to the head of the stairs placed by the matrix, a
    // way between two floor levels for walking workers (heights in whole centimetres).
    void addStairsConnection(std::vector<FCoordinate3DPair>& connections,
                             const Matrix4d& world) const;

private:
    ~StairsCreationParameters() override = default;
    void writeFields(std::u16string& text) const override;

    std::array<double, 2> m_measurements{};
    MaterialSlot m_stringerMaterial;
    MaterialSlot m_treadMaterial;
};
