/*
 * Holds graphics as a tree: a group owns one linked list of elements and one of nested groups, and
 * most operations handle its own elements first and then recurse into the groups. Both lists keep
 * a tail pointer for appending, so whatever unlinks or deletes must update head, predecessor and
 * tail together. Resizing and its preview share one traversal that works out each element's shift.
 * Reading rebuilds the same tree from nested blocks that carry one common keyword.
 */
#include "KorvantCore/graphics/NwGraphicBaseContainer.h"

#include "KorvantCore/graphics/GraphicAttributes.h"
#include "KorvantCore/graphics/GraphicSelection.h"
#include "KorvantCore/graphics/NwArcGraphic.h"
#include "KorvantCore/graphics/NwLineGraphic.h"
#include "KorvantCore/graphics/NwRectGraphic.h"
#include "KorvantCore/graphics/NwTextGraphic.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/TruncatedInteger.h"
#include "platform/ui/DeviceContext.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// Marks the outermost block and the nested ones alike, in writing and in reading; a changed value
// would leave existing files unrecognised.
constexpr const char* blockKeyword = "GraphicObjects";
// Groups nested deeper than this in a file are skipped: a damaged file must not exhaust the
// stack.
constexpr int maxGroupDepth = 64;

// Both rectangles must be normalised; with swapped edges the minimum and maximum would pick the
// wrong sides.
GraphicRect unite(const GraphicRect& a, const GraphicRect& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

} // namespace

// A deep copy: elements are cloned through their virtual clone, and each nested group is copied by
// this same constructor, so the two trees share no nodes.
NwGraphicBaseContainer::NwGraphicBaseContainer(const NwGraphicBaseContainer& source) {
    for (NwGraphicBase* element = source.firstElement_; element; element = element->next_)
        appendElement(element->clone());
    for (NwGraphicBaseContainer* group = source.firstGroup_; group; group = group->next_)
        appendGroup(std::make_unique<NwGraphicBaseContainer>(*group));
}

NwGraphicBaseContainer::~NwGraphicBaseContainer() {
    clear();
}

// The list takes ownership through the raw links, and clear() deletes the element later. The
// element must not be null, and its next_ is reset so that it ends the list.
void NwGraphicBaseContainer::appendElement(std::unique_ptr<NwGraphicBase> element) {
    NwGraphicBase* added = element.release();
    added->next_ = nullptr;
    if (lastElement_)
        lastElement_->next_ = added;
    else
        firstElement_ = added;
    lastElement_ = added;
}

void NwGraphicBaseContainer::appendGroup(std::unique_ptr<NwGraphicBaseContainer> group) {
    NwGraphicBaseContainer* added = group.release();
    added->next_ = nullptr;
    if (lastGroup_)
        lastGroup_->next_ = added;
    else
        firstGroup_ = added;
    lastGroup_ = added;
}

void NwGraphicBaseContainer::clear() {
    // Iteratively: a long list must not recurse once per element.
    while (NwGraphicBase* element = firstElement_) {
        // The head moves on before the delete, because next_ cannot be read afterwards.
        firstElement_ = element->next_;
        delete element;
    }
    // Without this reset, a later append would write through a pointer to a deleted element.
    lastElement_ = nullptr;
    while (NwGraphicBaseContainer* group = firstGroup_) {
        firstGroup_ = group->next_;
        delete group;
    }
    lastGroup_ = nullptr;
}

void NwGraphicBaseContainer::removeLayer(std::int32_t layer) {
    // The last element that survives so far. Removing layer 1 from elements on layers 1, 2, 1
    // first moves the head to the second, which then becomes kept, and finally ends the list
    // behind it; kept is then also the new tail, or null if none is left.
    NwGraphicBase* kept = nullptr;
    for (NwGraphicBase* element = firstElement_; element;) {
        NwGraphicBase* following = element->next_;
        if (element->layer() == layer) {
            (kept ? kept->next_ : firstElement_) = following;
            delete element;
        } else {
            kept = element;
        }
        element = following;
    }
    lastElement_ = kept;
    NwGraphicBaseContainer* keptGroup = nullptr;
    for (NwGraphicBaseContainer* group = firstGroup_; group;) {
        NwGraphicBaseContainer* following = group->next_;
        // The group is cleared of the layer before the emptiness test, so a group that held only
        // this layer disappears with it, and so do parents emptied that way.
        group->removeLayer(layer);
        if (group->isEmpty()) {
            (keptGroup ? keptGroup->next_ : firstGroup_) = following;
            delete group;
        } else {
            keptGroup = group;
        }
        group = following;
    }
    lastGroup_ = keptGroup;
}

// Searches this group's own list only, not nested groups. Ownership passes to the caller; null
// means the element is not directly in this group, and nothing has changed.
std::unique_ptr<NwGraphicBase> NwGraphicBaseContainer::unlinkElement(NwGraphicBase* element) {
    NwGraphicBase* before = nullptr;
    for (NwGraphicBase* at = firstElement_; at; before = at, at = at->next_) {
        if (at != element)
            continue;
        (before ? before->next_ : firstElement_) = at->next_;
        if (lastElement_ == at)
            lastElement_ = before;
        at->next_ = nullptr;
        return std::unique_ptr<NwGraphicBase>(at);
    }
    return nullptr;
}

std::unique_ptr<NwGraphicBaseContainer>
NwGraphicBaseContainer::unlinkGroup(NwGraphicBaseContainer* group) {
    NwGraphicBaseContainer* before = nullptr;
    for (NwGraphicBaseContainer* at = firstGroup_; at; before = at, at = at->next_) {
        if (at != group)
            continue;
        (before ? before->next_ : firstGroup_) = at->next_;
        // When the last group goes, the tail steps back to its predecessor, or to null if it was
        // the only one; otherwise the next append would link behind a group no longer in the list.
        if (lastGroup_ == at)
            lastGroup_ = before;
        at->next_ = nullptr;
        return std::unique_ptr<NwGraphicBaseContainer>(at);
    }
    return nullptr;
}

void NwGraphicBaseContainer::moveBy(std::int32_t dx, std::int32_t dy) {
    for (NwGraphicBase* element = firstElement_; element; element = element->next_)
        element->moveBy(dx, dy);
    for (NwGraphicBaseContainer* group = firstGroup_; group; group = group->next_)
        group->moveBy(dx, dy);
}

// One origin serves the whole tree, so elements keep their places relative to each other, apart
// from rounding.
void NwGraphicBaseContainer::scaleAbout(double divisor, std::int32_t originX,
                                        std::int32_t originY) {
    for (NwGraphicBase* element = firstElement_; element; element = element->next_)
        element->scaleAbout(divisor, originX, originY);
    for (NwGraphicBaseContainer* group = firstGroup_; group; group = group->next_)
        group->scaleAbout(divisor, originX, originY);
}

template <class Visit>
void NwGraphicBaseContainer::forEachScaled(bool anchorLeft, bool anchorTop, double fx, double fy,
                                           Visit visit) {
    // Taken once before the loop, since visit may move elements and would otherwise shift the
    // reference for those still to come. visit must leave the list itself alone, because next_ is
    // read after it returns.
    const GraphicRect bounds = boundingRect();
    for (NwGraphicBase* element = firstElement_; element; element = element->next_) {
        const GraphicRect rect = element->getRect().normalized();
        const double ox =
            anchorLeft ? double(rect.left) - bounds.left : double(rect.right) - bounds.right;
        const double oy =
            anchorTop ? double(rect.top) - bounds.top : double(rect.bottom) - bounds.bottom;
        // The distance to the anchored edge must grow by the factor, so the shift is that distance
        // times (factor - 1). With bounds starting at 100, an element at 140 and factor 1.5, 40 *
        // 0.5 gives a shift of 20, and the new distance 60 is 1.5 times the old. Anchored right,
        // an element ending 20 before the bounds shifts by -10.
        visit(*element, saturatedInt32(ox * (fx - 1)), saturatedInt32(oy * (fy - 1)));
    }
    for (NwGraphicBaseContainer* group = firstGroup_; group; group = group->next_)
        group->forEachScaled(anchorLeft, anchorTop, fx, fy, visit);
}

void NwGraphicBaseContainer::scaleAnchored(bool anchorLeft, bool anchorTop, double fx, double fy) {
    forEachScaled(anchorLeft, anchorTop, fx, fy,
                  [&](NwGraphicBase& element, std::int32_t dx, std::int32_t dy) {
                      // The move puts the anchored edge in its final place, and the resize then
                      // holds that edge. With the bounds starting at 100 and factor 1.5, an
                      // element from 140 to 160 moves to 160 to 180 and grows to 160 to 190.
                      element.moveBy(dx, dy);
                      element.scaleAnchored(anchorLeft, anchorTop, fx, fy);
                  });
}

void NwGraphicBaseContainer::previewTransform(DeviceContext& dc, std::int32_t dx, std::int32_t dy,
                                              bool anchorLeft, bool anchorTop, double fx,
                                              double fy) {
    // dx and dy count only when both factors are exactly 1; otherwise the shifts come from the
    // scaling and dx and dy are ignored.
    const bool pureMove = fx == 1.0 && fy == 1.0;
    forEachScaled(anchorLeft, anchorTop, fx, fy,
                  [&](NwGraphicBase& element, std::int32_t ox, std::int32_t oy) {
                      // Each element is really transformed, drawn as an outline and put back
                      // before the next one is visited. The rectangle must therefore be read
                      // before the move, and the restore needs the very same mx and my.
                      const GraphicRect kept = element.getRect();
                      const std::int32_t mx = pureMove ? dx : ox;
                      const std::int32_t my = pureMove ? dy : oy;
                      element.moveBy(mx, my);
                      if (!pureMove)
                          element.scaleAnchored(anchorLeft, anchorTop, fx, fy);
                      element.draw(0, dc, true, true);
                      element.restoreAfterPreview(kept, mx, my);
                  });
}

void NwGraphicBaseContainer::setLayer(std::int32_t layer) {
    for (NwGraphicBase* element = firstElement_; element; element = element->next_)
        element->setLayer(layer);
    for (NwGraphicBaseContainer* group = firstGroup_; group; group = group->next_)
        group->setLayer(layer);
}

void NwGraphicBaseContainer::setAttributes(bool kindSpecific, const GraphicAttributes& values) {
    for (NwGraphicBase* element = firstElement_; element; element = element->next_) {
        // Without kindSpecific, values that belong to one kind, such as a text's size, are left
        // alone in every element.
        if (kindSpecific)
            element->setAttributes(values);
        else
            element->setCommonAttributes(values);
    }
    for (NwGraphicBaseContainer* group = firstGroup_; group; group = group->next_)
        group->setAttributes(kindSpecific, values);
}

std::int32_t NwGraphicBaseContainer::firstLayer() const {
    // Takes the first own element, else descends through the first nested group of each level; 0
    // when that chain holds no element.
    for (const NwGraphicBaseContainer* group = this; group; group = group->firstGroup_)
        if (group->firstElement_)
            return group->firstElement_->layer();
    return 0;
}

GraphicRect NwGraphicBaseContainer::boundingRect() const {
    GraphicRect bounds;
    bool any = false;
    for (NwGraphicBase* element = firstElement_; element; element = element->next_) {
        // Normalised because a line reports its two points as they are, in either order.
        GraphicRect rect = element->getRect().normalized();
        bounds = any ? unite(bounds, rect) : rect;
        any = true;
    }
    for (NwGraphicBaseContainer* group = firstGroup_; group; group = group->next_) {
        GraphicRect rect = group->boundingRect();
        // A union that is still all zero takes the group's rectangle as it is.
        bounds = bounds.isEmpty() ? rect : unite(bounds, rect);
    }
    return bounds;
}

// Covers layers 0 and above while drawForeground covers the negative ones, so an element belongs
// to exactly one of the two passes.
bool NwGraphicBaseContainer::drawBackground(std::uint32_t background, DeviceContext& dc,
                                            const GraphicRect* clip,
                                            const GraphicSelection* selection) {
    return drawLayers(false, background, dc, clip, selection);
}

bool NwGraphicBaseContainer::drawForeground(std::uint32_t background, DeviceContext& dc,
                                            const GraphicRect* clip,
                                            const GraphicSelection* selection) {
    return drawLayers(true, background, dc, clip, selection);
}

bool NwGraphicBaseContainer::drawLayers(bool front, std::uint32_t background, DeviceContext& dc,
                                        const GraphicRect* clip,
                                        const GraphicSelection* selection) {
    dc.setMixMode(DeviceContext::copyPen);
    bool drawn = false;
    for (NwGraphicBase* element = firstElement_; element; element = element->next_) {
        // Skips elements of the other pass and, if a clip is given, those that cannot touch it; a
        // null clip lets everything through.
        if ((element->layer() < 0) != front || (clip && !element->intersects(*clip)))
            continue;
        element->draw(background, dc, selection && selection->contains(element), false);
        drawn = true;
    }
    // The recursive call stands left of the || so that it runs for every group; the other way
    // round, groups after the first drawn one would be skipped.
    for (NwGraphicBaseContainer* group = firstGroup_; group; group = group->next_)
        drawn = group->drawLayers(front, background, dc, clip, selection) || drawn;
    // A selected group gets its handles only in a pass that drew something of it, and after its
    // contents, so they lie on top.
    if (drawn && selection && selection->contains(this))
        drawHandles(dc);
    return drawn;
}

void NwGraphicBaseContainer::drawHandles(DeviceContext& dc) const {
    const GraphicRect box = boundingRect();
    const std::int32_t middleX = (box.left + box.right) / 2;
    const std::int32_t middleY = (box.top + box.bottom) / 2;
    dc.setPen(DeviceContext::solid, 0, 0);
    // Three by three positions without the centre leave eight handles. A box from (0,0) to
    // (100,50) gets them at x 0, 50, 100 and y 0, 25, 50, except at (50,25).
    for (std::int32_t x : {box.left, middleX, box.right})
        for (std::int32_t y : {box.top, middleY, box.bottom})
            if (x != middleX || y != middleY)
                NwGraphicBase::drawHandle(dc, x, y, 6);
}

bool NwGraphicBaseContainer::hitHandle(std::int32_t x, std::int32_t y) const {
    const GraphicRect box = boundingRect();
    const bool nearX = std::abs(x - box.left) < 6 || std::abs(x - box.right) < 6;
    const bool nearY = std::abs(y - box.top) < 6 || std::abs(y - box.bottom) < 6;
    // Corners first, then the middles of the top and bottom edges, then those of the sides. In
    // whole numbers, below 6 and up to 5 are the same reach. For a box from (0,0) to (100,50),
    // (53,2) hits the top middle handle, while (30,2) lies between handles and misses.
    return (nearX && nearY) || (std::abs(x - (box.left + box.right) / 2) <= 5 && nearY) ||
           (std::abs(y - (box.top + box.bottom) / 2) <= 5 && nearX);
}

// The first hit in list order wins, own elements before nested groups at any depth. The element
// stays owned by its group.
NwGraphicBase* NwGraphicBaseContainer::elementAt(std::int32_t x, std::int32_t y) const {
    for (NwGraphicBase* element = firstElement_; element; element = element->next_)
        if (element->hitTest(x, y))
            return element;
    for (NwGraphicBaseContainer* group = firstGroup_; group; group = group->next_)
        if (NwGraphicBase* found = group->elementAt(x, y))
            return found;
    return nullptr;
}

// The outcome is told by which outputs are set: only element for one of this group's own, only
// group for a handle of a nested group, both for an element inside one. group is the direct child
// even if the element lies deeper; with no hit both are null.
bool NwGraphicBaseContainer::findAt(std::int32_t x, std::int32_t y, NwGraphicBase*& element,
                                    NwGraphicBaseContainer*& group) {
    element = nullptr;
    group = nullptr;
    for (NwGraphicBase* own = firstElement_; own; own = own->next_)
        if (own->hitTest(x, y)) {
            element = own;
            return true;
        }
    for (NwGraphicBaseContainer* child = firstGroup_; child; child = child->next_) {
        // A failed elementAt stores null in element, so a handle hit on a later child still
        // reports no element.
        if (child->hitHandle(x, y) || (element = child->elementAt(x, y))) {
            group = child;
            return true;
        }
    }
    return false;
}

std::size_t NwGraphicBaseContainer::memUsage() const {
    std::size_t bytes = 48;
    for (NwGraphicBase* element = firstElement_; element; element = element->next_)
        bytes += element->memUsage();
    for (NwGraphicBaseContainer* group = firstGroup_; group; group = group->next_)
        bytes += group->memUsage();
    return bytes;
}

void NwGraphicBaseContainer::writeTo(ObjFileWriter& writer) const {
    writer.beginBlock(blockKeyword);
    // Elements come before nested groups; reading sorts them into separate lists anyway, so the
    // order within each list survives.
    for (NwGraphicBase* element = firstElement_; element; element = element->next_)
        element->writeTo(writer);
    for (NwGraphicBaseContainer* group = firstGroup_; group; group = group->next_)
        group->writeTo(writer);
    writer.endBlock();
}

std::unique_ptr<NwGraphicBaseContainer>
NwGraphicBaseContainer::readGraphicObjects(ObjFileReader& reader) {
    return readGroup(reader, 0);
}

std::unique_ptr<NwGraphicBaseContainer> NwGraphicBaseContainer::readGroup(ObjFileReader& reader,
                                                                          int depth) {
    // The keyword is only peeked at, so when it is a different one the reader still has it for the
    // caller.
    if (std::strcmp(reader.peekKeyword(), blockKeyword) != 0)
        return nullptr;
    // The outermost group has depth 0, so 64 levels are read. The keyword must be skipped before
    // returning, as the caller's loop would otherwise meet it again.
    if (depth >= maxGroupDepth) {
        reader.skipKeyword();
        return nullptr;
    }
    reader.consumeKeyword();
    auto group = std::make_unique<NwGraphicBaseContainer>();
    group->readBlock(reader, depth);
    return group;
}

// Each letter must match what the class returns from keyword(). A new kind needs an entry here
// too, or its elements are written but skipped on reading.
std::unique_ptr<NwGraphicBase> NwGraphicBaseContainer::elementFor(const char* keyword) {
    if (std::strcmp(keyword, "L") == 0)
        return std::make_unique<NwLineGraphic>();
    if (std::strcmp(keyword, "R") == 0)
        return std::make_unique<NwRectGraphic>();
    if (std::strcmp(keyword, "A") == 0)
        return std::make_unique<NwArcGraphic>();
    if (std::strcmp(keyword, "T") == 0)
        return std::make_unique<NwTextGraphic>();
    return nullptr;
}

void NwGraphicBaseContainer::readBlock(ObjFileReader& reader, int depth) {
    while (const char* keyword = reader.nextBlockKeyword()) {
        if (std::strcmp(keyword, blockKeyword) == 0) {
            // The keyword is not consumed here, because readGroup checks and consumes it itself. A
            // null result is a group beyond the depth limit, which has already been skipped.
            if (auto group = readGroup(reader, depth + 1))
                appendGroup(std::move(group));
            continue;
        }
        std::unique_ptr<NwGraphicBase> element = elementFor(keyword);
        if (!element) {
            // Not an element: skipped with a note, the rest of the block still read.
            reader.skipKeyword();
            continue;
        }
        // readFrom starts with the layer value, so the keyword has to be consumed first.
        reader.consumeKeyword();
        element->readFrom(reader);
        appendElement(std::move(element));
    }
}
