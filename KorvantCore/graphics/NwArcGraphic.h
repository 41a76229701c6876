// An ellipse or elliptic arc of a frame's vector graphics: the box of the ellipse and the two
// radial points that limit the arc (all 0 for a whole ellipse); filled when its pen width is
// negative.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/graphics/NwGraphicBase.h"

class KORVANT_CORE_API NwArcGraphic : public NwGraphicBase {
public:
    NwArcGraphic() = default;
    NwArcGraphic(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                 std::int32_t width);

    std::unique_ptr<NwGraphicBase> clone() const override;
    Kind kind() const override { return kindArc; }
    const char* keyword() const override { return "A"; }
    void moveBy(std::int32_t dx, std::int32_t dy) override;
    void scaleAbout(double divisor, std::int32_t originX, std::int32_t originY) override;
    // The far edges end at the coordinate range.
    GraphicRect getRect() const override;
    void setRect(const GraphicRect& rect) override;
    void setWidth(std::int32_t width) override { width_ = width; }
    std::int32_t getWidth() const override { return width_; }
    void draw(std::uint32_t background, DeviceContext& dc, bool selected,
              bool outlineOnly) override;
    bool intersects(const GraphicRect& rect) const override;
    bool hitTest(std::int32_t x, std::int32_t y) const override;
    std::size_t memUsage() const override { return 72; }

    void setArcPoints(std::int32_t startX, std::int32_t startY, std::int32_t endX,
                      std::int32_t endY);

protected:
    void writeValues(ObjFileWriter& writer) const override;
    void readValues(ObjFileReader& reader) override;

private:
    std::int32_t right() const;
    std::int32_t bottom() const;

    std::int32_t x_ = 0;
    std::int32_t y_ = 0;
    std::int32_t w_ = 0;
    std::int32_t h_ = 0;
    std::int32_t startX_ = 0;
    std::int32_t startY_ = 0;
    std::int32_t endX_ = 0;
    std::int32_t endY_ = 0;
    std::int32_t width_ = 0;
};
