// A straight line of a frame's vector graphics, optionally with an arrow head at its second
// point (1 an open head, 2 a closed one).
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/graphics/NwGraphicBase.h"
#include "platform/ui/DeviceContext.h"

// A line held as plain values, so that clone needs nothing beyond the implicit copy constructor.
// The public overrides let a group treat it like any other element, and the protected ones supply
// what is particular to a line: its stored values and its style number. Direction matters
// throughout, because the head sits at the second point.
class KORVANT_CORE_API NwLineGraphic : public NwGraphicBase {
public:
    NwLineGraphic() = default;
    NwLineGraphic(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                  std::int32_t width);

    std::unique_ptr<NwGraphicBase> clone() const override;
    Kind kind() const override { return kindLine; }
    const char* keyword() const override { return "L"; }
    void moveBy(std::int32_t dx, std::int32_t dy) override;
    void scaleAbout(double divisor, std::int32_t originX, std::int32_t originY) override;
    // Not normalised: a line drawn from right to left has left greater than right. setRect takes
    // the same form back, so reading and setting the rectangle keeps the direction and the end
    // with the head.
    GraphicRect getRect() const override { return {x1_, y1_, x2_, y2_}; }
    void setRect(const GraphicRect& rect) override;
    void setWidth(std::int32_t width) override { width_ = width; }
    std::int32_t getWidth() const override { return width_; }
    void draw(std::uint32_t background, DeviceContext& dc, bool selected,
              bool outlineOnly) override;
    bool intersects(const GraphicRect& rect) const override;
    bool hitTest(std::int32_t x, std::int32_t y) const override;
    std::size_t memUsage() const override { return 56; }

    std::int32_t arrow() const { return arrow_; }
    void setArrow(std::int32_t arrow) { arrow_ = arrow; }

protected:
    // A style below 0 is an arrow head on a solid line.
    void setKindAttributes(const GraphicAttributes& values) override;
    void getKindAttributes(GraphicAttributes& values) const override;
    void writeValues(ObjFileWriter& writer) const override;
    void readValues(ObjFileReader& reader) override;

private:
    DeviceContext::Point headBase(DeviceContext::Point barb1, DeviceContext::Point barb2) const;

    std::int32_t x1_ = 0;
    std::int32_t y1_ = 0;
    std::int32_t x2_ = 0;
    std::int32_t y2_ = 0;
    std::int32_t width_ = 0;
    // 0 means no head. The attribute methods exchange it as a negative style, so it must not be
    // negative itself.
    std::int32_t arrow_ = 0;
};
