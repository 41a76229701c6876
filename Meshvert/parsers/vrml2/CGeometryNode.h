#pragma once

#include "Meshvert/parsers/vrml2/CFloatListNode.h"
#include "Meshvert/parsers/vrml2/CInstanceableNode.h"
#include "Meshvert/parsers/vrml2/MshkHold.h"

#include <memory>
#include <string_view>

class MshkMaterial;
class MshkPart;

namespace meshvert {

// A geometry node of a Shape. The parser puts a Coordinate, Color, Normal or TextureCoordinate
// node met inside it into the node's own slots, which it owns.
class CGeometryNode : public CInstanceableNode {
public:
    // The toolkit part of the geometry, named name (or after the class and its counter when
    // that is empty), with the material (or none) and the target unit code; empty when the
    // geometry gives nothing, after the class's message.
    virtual MshkHold<MshkPart> emit(std::string_view name, MshkMaterial* material,
                                    int targetUnits) = 0;

    bool isTextured() const { return textured_; }
    void setTextured(bool textured) { textured_ = textured; }

    CCoordinateNode* coordinate() const { return coordinate_.get(); }
    CColorNode* color() const { return color_.get(); }
    CNormalNode* normal() const { return normal_.get(); }
    CTextureCoordinateNode* textureCoordinate() const { return textureCoordinate_.get(); }
    void setCoordinate(std::unique_ptr<CCoordinateNode> node) { coordinate_ = std::move(node); }
    void setColor(std::unique_ptr<CColorNode> node) { color_ = std::move(node); }
    void setNormal(std::unique_ptr<CNormalNode> node) { normal_ = std::move(node); }
    void setTextureCoordinate(std::unique_ptr<CTextureCoordinateNode> node) {
        textureCoordinate_ = std::move(node);
    }

protected:
    CGeometryNode() = default;
    // Copies the flag and clones the owned nodes, for the subclasses' clone.
    CGeometryNode(const CGeometryNode& other);
    CGeometryNode& operator=(const CGeometryNode&) = delete;

    // Frees the owned nodes, for the subclasses' reset.
    void releaseOwnedNodes();

private:
    bool textured_ = false;
    std::unique_ptr<CCoordinateNode> coordinate_;
    std::unique_ptr<CColorNode> color_;
    std::unique_ptr<CNormalNode> normal_;
    std::unique_ptr<CTextureCoordinateNode> textureCoordinate_;
};

} // namespace meshvert
