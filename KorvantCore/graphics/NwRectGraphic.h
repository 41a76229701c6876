// A rectangle of a frame's vector graphics: outlined, or filled when its pen width is negative,
// the fill plain (gradient 0) or running between its colour and the frame's background (1 to 4).
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/graphics/NwGraphicBase.h"

class KORVANT_CORE_API NwRectGraphic : public NwGraphicBase {
public:
    NwRectGraphic() = default;
    NwRectGraphic(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                  std::int32_t width);

    std::unique_ptr<NwGraphicBase> clone() const override;
    Kind kind() const override { return kindRect; }
    const char* keyword() const override { return "R"; }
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
    std::size_t memUsage() const override { return 56; }

    std::int32_t gradient() const { return gradient_; }
    void setGradient(std::int32_t gradient) { gradient_ = gradient; }

protected:
    void setKindAttributes(const GraphicAttributes& values) override;
    void getKindAttributes(GraphicAttributes& values) const override;
    void writeValues(ObjFileWriter& writer) const override;
    void readValues(ObjFileReader& reader) override;

private:
    std::int32_t right() const;
    std::int32_t bottom() const;

    std::int32_t x_ = 0;
    std::int32_t y_ = 0;
    std::int32_t w_ = 0;
    std::int32_t h_ = 0;
    std::int32_t width_ = 0;
    std::int32_t gradient_ = 0;
};
