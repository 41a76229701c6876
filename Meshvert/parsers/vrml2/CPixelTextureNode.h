#pragma once

#include "Meshvert/parsers/vrml2/CShapeTextureNode.h"

#include <cstdint>
#include <vector>

namespace meshvert {

// A texture whose pixels stand in the file, as an SFImage value.
class CPixelTextureNode final : public CShapeTextureNode {
public:
    eNodeTypes nodeType() const override { return ePixelTexture; }
    void reset() override;
    // "image" reads the pixels of the size the header gave before.
    void setField(std::string_view name, std::string_view text) override;
    std::unique_ptr<CInstanceableNode> clone() const override;
    MshkHold<MshkTexImage> applyTo(MshkPart* part) override;

    // The SFImage header of the "image" value that follows.
    void setImageHeader(int height, int width, int components);
    int textureWidth() const { return image_.textureWidth; }
    int textureHeight() const { return image_.textureHeight; }

private:
    // 3 bytes a pixel for 1 and 3 components, 4 for 2 and 4; the bottom row first.
    std::vector<std::uint8_t> pixels_;
    int height_ = 0;
    int width_ = 0;
    int components_ = 0;
};

} // namespace meshvert
