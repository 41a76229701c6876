// What a strategy found to draw in one channel, in the order it found it: each shape with its
// world matrix, the material and the light set it is drawn with. The list keeps its room from
// one frame to the next.
#pragma once

#include "platform/jt/JtLightSet.h"
#include "platform/jt/JtMaterial.h"
#include "platform/jt/JtShape.h"
#include "platform/jt/JtTexImage.h"

#include <vector>

class JT_API JtRenderList : public JtBase {
    JT_DECLARE_TYPE
public:
    struct Entry {
        JtRef<const JtShape> shape;
        // Model to world coordinates, for row vectors.
        JtSquareMatrix<double, 4> world;
        // Null: the renderer's default material.
        JtRef<const JtMaterial> material;
        // Null: drawn unlit.
        JtRef<const JtLightSet> lights;
        // The polygons are drawn as their outlines.
        bool outlined = false;
        // The shape's texture image, laid on it through the first unit; null: untextured.
        JtRef<JtTexImage> texture;

        // A material that lets light through is drawn after the opaque shapes.
        bool isTransparent() const { return material && material->diffuseColor()[3] < 1.0f; }
    };

    JtRenderList() = default;

    void clear() { entries_.clear(); }
    void append(Entry entry) { entries_.push_back(std::move(entry)); }
    int numEntries() const { return static_cast<int>(entries_.size()); }
    const Entry& entry(int index) const { return entries_.at(static_cast<std::size_t>(index)); }

    // The copy holds the same entries.
    JtRef<JtBase> _virtualClone() const override;

private:
    std::vector<Entry> entries_;
};
