#pragma once

#include "Meshvert/parsers/vrml2/CInstanceableNode.h"

#include <string_view>
#include <vector>

namespace meshvert {

// A data node of one float list field: the points of a Coordinate or TextureCoordinate, the
// vectors of a Normal, the colours of a Color.
class CFloatListNode : public CInstanceableNode {
public:
    void reset() override;
    void setField(std::string_view name, std::string_view text) override;

    const std::vector<float>& values() const { return values_; }
    // Entries (points, vectors, colours) or, for texture coordinates, floats read.
    int count() const { return count_; }

protected:
    // The field's name and how many floats make one counted entry.
    CFloatListNode(std::string_view fieldName, int floatsPerCount);

private:
    std::string_view fieldName_;
    int floatsPerCount_;
    std::vector<float> values_;
    int count_ = 0;
};

// Points of a geometry: xyz triples (field "point").
class CCoordinateNode final : public CFloatListNode {
public:
    CCoordinateNode() : CFloatListNode("point", 3) {}
    eNodeTypes nodeType() const override { return eCoordinate; }
    std::unique_ptr<CInstanceableNode> clone() const override;
};

// Normal vectors: xyz triples (field "vector").
class CNormalNode final : public CFloatListNode {
public:
    CNormalNode() : CFloatListNode("vector", 3) {}
    eNodeTypes nodeType() const override { return eNormal; }
    std::unique_ptr<CInstanceableNode> clone() const override;
};

// Texture coordinates: uv pairs (field "point"); the count is the number of floats.
class CTextureCoordinateNode final : public CFloatListNode {
public:
    CTextureCoordinateNode() : CFloatListNode("point", 1) {}
    eNodeTypes nodeType() const override { return eTextureCoordinate; }
    std::unique_ptr<CInstanceableNode> clone() const override;
};

// Colours: rgb triples (field "color").
class CColorNode final : public CFloatListNode {
public:
    CColorNode() : CFloatListNode("color", 3) {}
    eNodeTypes nodeType() const override { return eColor; }
    std::unique_ptr<CInstanceableNode> clone() const override;
};

} // namespace meshvert
