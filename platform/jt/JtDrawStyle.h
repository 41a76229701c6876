// A draw-style attribute: switches of how shapes are drawn, as a word of flags.
#pragma once

#include "platform/jt/JtAttribute.h"

#include <cstdint>

class JT_API JtDrawStyle : public JtAttribute {
    JT_DECLARE_TYPE
public:
    // The specular colour is added after texturing instead of before.
    static constexpr std::uint32_t s_uSeparateSpecularFlag = 0x1u;
    // Polygons are drawn as their outlines.
    static constexpr std::uint32_t s_uOutlinedPolygonsFlag = 0x2u;

    JtDrawStyle() = default;

    std::uint32_t flags() const { return flags_; }
    void setFlag(std::uint32_t flag, bool on);
    bool hasFlag(std::uint32_t flag) const { return (flags_ & flag) == flag; }
    // Off: what lies below the node carrying the style is drawn unlit, whatever lights it
    // carries. On until set.
    bool setLightingEnable(bool on);
    bool lightingEnable() const { return lighting_; }
    void setOutlinedPolygons(bool on) { setFlag(s_uOutlinedPolygonsFlag, on); }

    JtRef<JtBase> _virtualClone() const override;

private:
    std::uint32_t flags_ = 0;
    bool lighting_ = true;
};
