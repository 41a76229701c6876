// A group of a frame's vector graphics: its elements in drawing order, then its child groups,
// each a container of the same kind. A frame owns one root group ("GraphicObjects" in the
// keyword text); a frame derived from a class frame shares the class frame's root until it
// copies it. A group owns its elements and its child groups and frees them with itself.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/graphics/NwGraphicBase.h"

#include <cstdint>
#include <memory>

class DeviceContext;
class GraphicSelection;
struct GraphicAttributes;
class ObjFileReader;
class ObjFileWriter;

class KORVANT_CORE_API NwGraphicBaseContainer {
public:
    NwGraphicBaseContainer() = default;
    // A deep copy: each element cloned in order, each child group copied in order.
    NwGraphicBaseContainer(const NwGraphicBaseContainer& source);
    NwGraphicBaseContainer& operator=(const NwGraphicBaseContainer&) = delete;
    ~NwGraphicBaseContainer();

    // Null unless the pending keyword is "GraphicObjects"; otherwise the group of that block.
    static std::unique_ptr<NwGraphicBaseContainer> readGraphicObjects(ObjFileReader& reader);
    // The "GraphicObjects" block: the elements, then the child groups as nested blocks.
    void writeTo(ObjFileWriter& writer) const;

    void appendElement(std::unique_ptr<NwGraphicBase> element);
    void appendGroup(std::unique_ptr<NwGraphicBaseContainer> group);
    // Frees every element and every child group.
    void clear();
    // Frees the elements of the layer here and in the child groups; a child group left empty
    // goes too.
    void removeLayer(std::int32_t layer);

    // Takes the element out of this group's own list; null when it is not in it.
    std::unique_ptr<NwGraphicBase> unlinkElement(NwGraphicBase* element);
    // Takes the child group out of this group's list; null when it is not in it.
    std::unique_ptr<NwGraphicBaseContainer> unlinkGroup(NwGraphicBaseContainer* group);

    void moveBy(std::int32_t dx, std::int32_t dy);
    void scaleAbout(double divisor, std::int32_t originX, std::int32_t originY);
    // Scales the content about the bounding rectangle, keeping its left (or right) and top (or
    // bottom) edge; each child group scales about its own rectangle.
    void scaleAnchored(bool anchorLeft, bool anchorTop, double fx, double fy);
    // Draws the outlines of the elements as a move by (dx, dy) (factors 1) or a scale as
    // scaleAnchored would leave them, and leaves every element as it was.
    void previewTransform(DeviceContext& dc, std::int32_t dx, std::int32_t dy, bool anchorLeft,
                          bool anchorTop, double fx, double fy);
    void setLayer(std::int32_t layer);
    // Every element here and in the child groups takes the values: with `kindSpecific` all of
    // them, else only colour, width and layer (each unless unchanged).
    void setAttributes(bool kindSpecific, const GraphicAttributes& values);
    // The layer of the first element, looked for through the first child groups; 0 for none.
    std::int32_t firstLayer() const;
    // The union of the elements' and child groups' rectangles; all zero when empty.
    GraphicRect boundingRect() const;
    // The elements on layers 0 and above (drawn behind the frame's objects), respectively below
    // 0 (in front of them), that may touch the clip (null: everything), selected as the
    // selection says, then the child groups; a selected group that drew anything gets its
    // handles. Answers whether anything was drawn.
    bool drawBackground(std::uint32_t background, DeviceContext& dc, const GraphicRect* clip,
                        const GraphicSelection* selection);
    bool drawForeground(std::uint32_t background, DeviceContext& dc, const GraphicRect* clip,
                        const GraphicSelection* selection);
    // The eight handles at the corners and side middles of the bounding rectangle.
    void drawHandles(DeviceContext& dc) const;
    bool hitHandle(std::int32_t x, std::int32_t y) const;
    // The first hit in drawing order: the root's own elements (no group), then each top-level
    // group's handles (no element), its elements and its child groups' elements (with the
    // top-level group). False when nothing is hit.
    bool findAt(std::int32_t x, std::int32_t y, NwGraphicBase*& element,
                NwGraphicBaseContainer*& group);
    // An element of this group or of a group inside it under the point.
    NwGraphicBase* elementAt(std::int32_t x, std::int32_t y) const;
    // 48 bytes, plus every element and child group.
    std::size_t memUsage() const;

    bool isEmpty() const { return !firstElement_ && !firstGroup_; }
    NwGraphicBase* firstElement() const { return firstElement_; }
    NwGraphicBaseContainer* firstGroup() const { return firstGroup_; }
    // The next group of the same parent group.
    NwGraphicBaseContainer* next() const { return next_; }

private:
    // Each element's offset within the group's rectangle, scaled, then the element itself.
    template <class Visit>
    void forEachScaled(bool anchorLeft, bool anchorTop, double fx, double fy, Visit visit);
    bool drawLayers(bool front, std::uint32_t background, DeviceContext& dc,
                    const GraphicRect* clip, const GraphicSelection* selection);
    static std::unique_ptr<NwGraphicBaseContainer> readGroup(ObjFileReader& reader, int depth);
    void readBlock(ObjFileReader& reader, int depth);
    // A new element for the one-letter keyword; null for any other.
    static std::unique_ptr<NwGraphicBase> elementFor(const char* keyword);

    NwGraphicBase* firstElement_ = nullptr;
    NwGraphicBase* lastElement_ = nullptr;
    NwGraphicBaseContainer* firstGroup_ = nullptr;
    NwGraphicBaseContainer* lastGroup_ = nullptr;
    NwGraphicBaseContainer* next_ = nullptr;
};
