#pragma once

#include "Meshvert/parsers/images/ImageRecord.h"
#include "Meshvert/parsers/vrml2/CInstanceableNode.h"
#include "Meshvert/parsers/vrml2/CTextureTransformNode.h"
#include "Meshvert/parsers/vrml2/MshkHold.h"

#include <memory>

class MshkPart;
class MshkTexImage;

namespace meshvert {

// What every texture of an Appearance has: the repeat flags, an optional texture transform and
// the decoded picture, which becomes a toolkit texture image of the Shape's part.
class CShapeTextureNode : public CInstanceableNode {
public:
    ~CShapeTextureNode() override;

    // Frees the transform and the picture and restores the flags.
    void reset() override;
    bool isValid() const override { return valid_; }
    void setField(std::string_view name, std::string_view text) override;

    // Takes the place of the transform the texture had.
    void setTextureTransform(std::unique_ptr<CTextureTransformNode> transform);
    // A texture image of the picture, added to the part when there is one; empty when the
    // toolkit makes none. The picture is not kept afterwards where it came from a file.
    virtual MshkHold<MshkTexImage> applyTo(MshkPart* part) = 0;
    // Whether the texture can be applied: the shape then counts as textured.
    virtual bool prepare() { return true; }

    // The picture has an alpha channel.
    bool hasAlpha() const { return alpha_; }
    CTextureTransformNode* textureTransform() const { return transform_.get(); }
    bool repeatS() const { return repeatS_; }
    bool repeatT() const { return repeatT_; }

protected:
    CShapeTextureNode() { valid_ = true; }
    // Copies the flags and the transform; the picture is the subclass's to copy.
    CShapeTextureNode(const CShapeTextureNode& other);
    CShapeTextureNode& operator=(const CShapeTextureNode&) = delete;

    // The texture image of the picture as it stands, with the transform and the wrap modes.
    MshkHold<MshkTexImage> applyImage(MshkPart* part);

    std::unique_ptr<CTextureTransformNode> transform_;
    bool repeatS_ = true;
    bool repeatT_ = true;
    bool alpha_ = false;
    ImageRecord image_;
};

} // namespace meshvert
