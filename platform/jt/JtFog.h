// A fog attribute: the colour that distant shapes fade into.
#pragma once

#include "platform/jt/JtAttribute.h"

#include <array>

class JT_API JtFog : public JtAttribute {
    JT_DECLARE_TYPE
public:
    using Color = std::array<float, 4>;

    JtFog() = default;

    // False, and nothing changes, for a component outside 0 to 1 or not a number.
    bool setColor(const Color& color);
    const Color& color() const { return color_; }

    JtRef<JtBase> _virtualClone() const override;

private:
    Color color_{0, 0, 0, 0};
};
