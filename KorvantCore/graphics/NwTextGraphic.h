// A text of a frame's vector graphics: its top-left corner, its lines (separated by CR LF) and
// its font size in points. The extent it covers is measured when it is drawn and is not saved.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/graphics/NwGraphicBase.h"

#include <string>

class KORVANT_CORE_API NwTextGraphic : public NwGraphicBase {
public:
    NwTextGraphic() = default;
    // Layer, pen style and colour start at 0; the measured extent is 0 until drawn.
    NwTextGraphic(std::int32_t x, std::int32_t y, std::int32_t size, std::u16string text);
    // The measured extent starts at 0 again.
    NwTextGraphic(const NwTextGraphic& other);

    std::unique_ptr<NwGraphicBase> clone() const override;
    Kind kind() const override { return kindText; }
    const char* keyword() const override { return "T"; }
    void moveBy(std::int32_t dx, std::int32_t dy) override;
    void scaleAbout(double divisor, std::int32_t originX, std::int32_t originY) override;
    GraphicRect getRect() const override;
    void setRect(const GraphicRect& rect) override;
    // A text has no pen.
    void setWidth(std::int32_t) override {}
    std::int32_t getWidth() const override { return 0; }
    void draw(std::uint32_t background, DeviceContext& dc, bool selected,
              bool outlineOnly) override;
    bool intersects(const GraphicRect& rect) const override;
    bool hitTest(std::int32_t x, std::int32_t y) const override;
    std::size_t memUsage() const override { return 64 + text_.capacity(); }

    const std::u16string& text() const { return text_; }
    std::int32_t size() const { return size_; }

protected:
    void setKindAttributes(const GraphicAttributes& values) override;
    void getKindAttributes(GraphicAttributes& values) const override;
    void writeValues(ObjFileWriter& writer) const override;
    void readValues(ObjFileReader& reader) override;

private:
    std::int32_t x_ = 0;
    std::int32_t y_ = 0;
    std::u16string text_;
    std::int32_t size_ = 0;
    std::int32_t textWidth_ = 0;
    std::int32_t textHeight_ = 0;
};
