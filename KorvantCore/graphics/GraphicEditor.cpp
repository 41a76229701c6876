/*
 * Turns mouse and key input on the edited frame into changes of its vector graphics. A press
 * either acts at once or starts a mouse grab, whose result comes back through calls such as
 * createShape() or applyTrack(). Edits share one order: check the frame and the selection, call
 * ownGraphics(), work on the items, call changed(). ownGraphics() has to come before the selection
 * is walked, because it can replace the frame's items with copies and refill the selection. The
 * selection holds bare pointers to items the frame's containers own, so code that destroys an item
 * must also drop its entry.
 */
#include "KorvantCore/graphics/GraphicEditor.h"

#include "KorvantCore/frames/FrameView.h"
#include "KorvantCore/frames/FrameWindowRecord.h"
#include "KorvantCore/frames/MouseGrab.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/frames/RubberBand.h"
#include "KorvantCore/graphics/GraphicAttributes.h"
#include "KorvantCore/graphics/GraphicDialogs.h"
#include "KorvantCore/graphics/GraphicShapeDrag.h"
#include "KorvantCore/graphics/GraphicTracker.h"
#include "KorvantCore/graphics/NwArcGraphic.h"
#include "KorvantCore/graphics/NwGraphicBaseContainer.h"
#include "KorvantCore/graphics/NwLineGraphic.h"
#include "KorvantCore/graphics/NwRectGraphic.h"
#include "KorvantCore/graphics/NwTextGraphic.h"
#include "KorvantCore/objects/ObjCommand.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantCore/startup/Preferences.h"
#include "platform/ui/KeyboardState.h"
#include "platform/ui/WindowMessage.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// Shift and Ctrl count alike: the select tool takes them as extending the selection, the text tool
// as staying active after a text is placed.
bool extendHeld(const ObjCommand& command) {
    return (command.mouseFlags() & (WindowMessage::shiftFlag | WindowMessage::controlFlag)) != 0;
}

// Negative when the rectangle holds a line's points in drawing order: left 100 and right 40 give
// -60. applyTrack() uses that sign to choose the anchored side.
std::int32_t widthOf(const GraphicRect& rect) {
    return rect.right - rect.left;
}

std::int32_t heightOf(const GraphicRect& rect) {
    return rect.bottom - rect.top;
}

// Whether the element lies in the group itself or in a group inside it.
bool groupHolds(const NwGraphicBaseContainer& group, std::int32_t x, std::int32_t y) {
    return group.hitHandle(x, y) || group.elementAt(x, y) != nullptr;
}

} // namespace

GraphicEditor& GraphicEditor::instance() {
    static GraphicEditor editor;
    return editor;
}

// The defaults are left alone, so colour, width, layer, style and text size carry over from one
// edited frame to the next.
void GraphicEditor::begin(Network& frame) {
    frame_ = FrameLink(frame);
    selection_.clear();
    tool_ = selectTool;
}

// Another frame may have become the edited one in the meantime; its selection and tool must
// survive this frame's leaving the mode.
void GraphicEditor::end(const Network& frame) {
    if (!frame_.linksTo(&frame))
        return;
    selection_.clear();
    tool_ = selectTool;
    frame_ = FrameLink();
}

// The mode is tested as well as the link, so a frame that is still linked but no longer in
// graphics editing gets null.
const GraphicSelection* GraphicEditor::selectionShownIn(const Network& frame) const {
    return frame.isGraphicsEditing() && frame_.frame() == &frame ? &selection_ : nullptr;
}

void GraphicEditor::handle(Network& frame, ObjCommand& command) {
    if (frame_.frame() != &frame) {
        // Another frame's input while a drawing tool is active only cancels the tool.
        if (tool_ != selectTool) {
            // The return swallows this input and leaves the old frame linked. Only the next input,
            // finding the select tool, switches frames below.
            tool_ = selectTool;
            return;
        }
        if (Network* old = frame_.frame())
            old->invalidateWindow();
        // After the switch the same command is still handled, so one press both changes the frame
        // and selects in it.
        begin(frame);
    }
    switch (command.message) {
    case WindowMessage::leftButtonDown:
        if (tool_ == selectTool) {
            pressWithSelectTool(frame, command);
        } else if (tool_ == textTool) {
            placeText(frame, command);
        } else if (frame.windowRecord()) {
            // The start is snapped here and the release point in GraphicShapeDrag, so both ends of
            // a shape pass through the grid. The select tool gets the raw point, because its hit
            // tests need the real pointer position.
            const auto [x, y] = frame.snappedToGrid({command.x, command.y});
            MouseGrab::begin(
                std::make_unique<GraphicShapeDrag>(frame, *frame.windowRecord()->view, x, y));
        }
        break;
    case WindowMessage::rightButtonDown:
        tool_ = selectTool;
        break;
    case WindowMessage::keyDown: {
        const WindowMessage key{command.message, command.wParam, command.lParam};
        const PredestSettings& grid = Preferences::record();
        // A plain arrow key steps by one unit, with Shift by the grid spacing: with a gridX of 8,
        // Shift+Left gives dx = -8. Ctrl makes the step a resize instead of a move.
        const std::int32_t stepX = key.shiftHeldWithKey() ? grid.gridX : 1;
        const std::int32_t stepY = key.shiftHeldWithKey() ? grid.gridY : 1;
        switch (command.wParam) {
        case WindowMessage::escapeKey:
            tool_ = selectTool;
            break;
        case WindowMessage::leftKey:
            moveOrResizeSelection(!key.controlHeldWithKey(), -stepX, 0);
            break;
        case WindowMessage::rightKey:
            moveOrResizeSelection(!key.controlHeldWithKey(), stepX, 0);
            break;
        case WindowMessage::upKey:
            moveOrResizeSelection(!key.controlHeldWithKey(), 0, -stepY);
            break;
        case WindowMessage::downKey:
            moveOrResizeSelection(!key.controlHeldWithKey(), 0, stepY);
            break;
        default:
            break;
        }
        break;
    }
    default:
        break;
    }
}

void GraphicEditor::pointerMoved(Network& frame, std::int32_t x, std::int32_t y) {
    const FrameWindowRecord* window = frame.windowRecord();
    if (!window)
        return;
    if (tool_ != selectTool) {
        window->view->setCursor(EdgeRects::Cursor::drawing);
        return;
    }
    // Over a handle of the item under the pointer the cursor shows the edges a drag moves.
    NwGraphicBase* element = nullptr;
    NwGraphicBaseContainer* group = nullptr;
    NwGraphicBaseContainer* root = frame.graphics();
    if (root && root->findAt(x, y, element, group)) {
        // A hit inside a group is measured against the whole group's rectangle, since a press
        // there selects and drags the group, not the element.
        const GraphicRect rect = group ? group->boundingRect() : element->getRect();
        // Indexed by the result of handleAt(), so the order must follow the tracker's handle
        // numbers: four corners first, with opposite corners sharing a cursor, then the four
        // edges. A negative result means that no handle is under the pointer.
        static constexpr EdgeRects::Cursor handleCursors[] = {
            EdgeRects::Cursor::northwestSoutheast, EdgeRects::Cursor::northeastSouthwest,
            EdgeRects::Cursor::northwestSoutheast, EdgeRects::Cursor::northeastSouthwest,
            EdgeRects::Cursor::northSouth,         EdgeRects::Cursor::westEast,
            EdgeRects::Cursor::northSouth,         EdgeRects::Cursor::westEast,
        };
        const int handle = GraphicTracker::handleAt(rect, x, y);
        if (handle >= 0) {
            window->view->setCursor(handleCursors[handle]);
            return;
        }
    }
    window->view->setCursor(EdgeRects::Cursor::graphicsEditing);
}

void GraphicEditor::doubleClick(Network& frame) {
    if (frame_.frame() != &frame || tool_ != selectTool || selection_.empty())
        return;
    editSelectionAttributes();
}

void GraphicEditor::editSettings(Network& frame) {
    if (frame_.frame() != &frame)
        return;
    if (!selection_.empty()) {
        editSelectionAttributes();
        return;
    }
    GraphicDialogs* dialogs = GraphicDialogs::installed();
    GraphicAttributes values;
    values.kind = GraphicAttributes::defaultsKind;
    values.color = static_cast<std::int32_t>(defaults_.color);
    values.weight = defaults_.width;
    values.layer = defaults_.layer;
    values.style = defaults_.style;
    values.textSize = defaults_.textSize;
    // Cancel, or having no windows installed, leaves before the first write below, so the defaults
    // change together or not at all.
    if (!dialogs || !dialogs->editAttributes(values, true))
        return;
    defaults_.color = static_cast<std::uint32_t>(values.color);
    defaults_.width = values.weight;
    defaults_.layer = values.layer;
    defaults_.style = values.style;
    defaults_.textSize = values.textSize;
}

void GraphicEditor::editSelectionAttributes() {
    GraphicDialogs* dialogs = GraphicDialogs::installed();
    if (!dialogs)
        return;
    GraphicAttributes values;
    const GraphicSelection::Entry first = selection_.entries().front();
    // Only a lone element can fill the dialog with its own attributes. A lone group is treated
    // like several entries but shows its first layer, while several entries start with the layer
    // marked unchanged.
    if (selection_.size() == 1 && first.element) {
        values = first.element->getAttributes();
    } else {
        values.kind = GraphicAttributes::severalKind;
        values.style = 0;
        values.textSize = 8;
        values.layer =
            selection_.size() == 1 ? first.group->firstLayer() : GraphicAttributes::unchanged;
    }
    if (dialogs->editAttributes(values, false))
        applySelectionAttributes(values);
}

void GraphicEditor::applySelectionAttributes(const GraphicAttributes& values) {
    if (!frame_.frame() || selection_.empty())
        return;
    // Must come before the loop: it may clear and refill the selection, which would invalidate a
    // running iteration over the entries.
    ownGraphics();
    const bool kindSpecific = values.kind != GraphicAttributes::severalKind;
    for (const GraphicSelection::Entry& entry : selection_.entries()) {
        if (entry.group)
            entry.group->setAttributes(kindSpecific, values);
        else if (kindSpecific)
            entry.element->setAttributes(values);
        else
            entry.element->setCommonAttributes(values);
    }
    changed();
}

// The insertion point is fixed before the dialog opens. When nothing is placed the select tool
// comes back even with Ctrl or Shift held; the keys count only after a text was placed.
void GraphicEditor::placeText(Network& frame, const ObjCommand& command) {
    const auto [x, y] = frame.snappedToGrid({command.x, command.y});
    GraphicDialogs* dialogs = GraphicDialogs::installed();
    GraphicAttributes values;
    values.kind = NwGraphicBase::kindText;
    values.layer = defaults_.layer;
    values.color = static_cast<std::int32_t>(defaults_.color);
    values.textSize = defaults_.textSize;
    values.weight = 0;
    values.style = defaults_.style;
    // The dialog's Apply changes the selection: the graphics selected before are not the new
    // text's.
    deselectAll();
    // An empty text, or a bare line end, places nothing, as Cancel does.
    if (!dialogs || !dialogs->editAttributes(values, false) || values.text.empty() ||
        values.text == u"\r\n") {
        tool_ = selectTool;
        return;
    }
    auto text = std::make_unique<NwTextGraphic>(x, y, values.textSize, values.text);
    text->setLayer(values.layer);
    text->setColor(static_cast<std::uint32_t>(values.color));
    text->setPenStyle(std::max(defaults_.style, 0));
    addCreated(std::move(text));
    finishTool(extendHeld(command));
}

void GraphicEditor::finishTool(bool keepTool) {
    if (!keepTool)
        tool_ = selectTool;
}

// The bare pointer is taken before the move empties `made`. From then on the container owns the
// element and the selection merely refers to it.
void GraphicEditor::addCreated(std::unique_ptr<NwGraphicBase> made) {
    NwGraphicBase* element = made.get();
    ownGraphics().appendElement(std::move(made));
    selection_.clear();
    selection_.add(element);
    changed();
}

// Selected items are tried first, so a plain press on one of several keeps them all selected for a
// common drag. Only if none is hit is the frame's root searched; a miss there starts a rubber
// band, a hit the tracker.
void GraphicEditor::pressWithSelectTool(Network& frame, const ObjCommand& command) {
    const std::int32_t x = command.x;
    const std::int32_t y = command.y;
    const bool extend = extendHeld(command);
    NwGraphicBase* clickedElement = nullptr;
    NwGraphicBaseContainer* clickedGroup = nullptr;
    bool hitSelected = false;
    const std::vector<GraphicSelection::Entry>& entries = selection_.entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const GraphicSelection::Entry entry = entries[i];
        if (entry.group ? !groupHolds(*entry.group, x, y) : !entry.element->hitTest(x, y))
            continue;
        hitSelected = true;
        clickedElement = entry.element;
        clickedGroup = entry.group;
        // Ctrl or Shift on a selected item takes it out of the selection.
        if (extend)
            selection_.removeAt(i);
        // Leaving at once is required after a removal, because the later entries have moved down
        // by one and the loop's index no longer fits them.
        break;
    }
    // With Ctrl or Shift the old selection survives a press elsewhere, so that a newly hit item
    // joins it.
    if (!extend && !hitSelected)
        deselectAll();
    if (!hitSelected) {
        NwGraphicBaseContainer* root = frame.graphics();
        if (!root || !root->findAt(x, y, clickedElement, clickedGroup)) {
            MouseGrab::begin(std::make_unique<RubberBand>(frame, *frame.windowRecord()->view, x, y,
                                                          true, RubberBand::Purpose::graphics));
            return;
        }
        // A hit inside a group selects the whole top-level group.
        if (clickedGroup) {
            // Cleared so that the rectangle and the tracker below work on the group; an element
            // inside a group is never an entry by itself.
            clickedElement = nullptr;
            selection_.add(clickedGroup);
        } else {
            selection_.add(clickedElement);
        }
    }
    frame.invalidateWindow();
    // Empty here means that Ctrl or Shift has just taken out the last entry, so there is nothing
    // to drag.
    if (selection_.empty())
        return;
    const GraphicRect rect =
        clickedGroup ? clickedGroup->boundingRect() : clickedElement->getRect();
    MouseGrab::begin(std::make_unique<GraphicTracker>(frame, *frame.windowRecord()->view, rect,
                                                      clickedElement, x, y));
}

// Uses the linked frame unchecked, so callers must make sure there is one. If the frame already
// owns its graphics, they are returned and the selection is untouched. Otherwise item pointers a
// caller took earlier no longer name the frame's items and must be fetched again.
NwGraphicBaseContainer& GraphicEditor::ownGraphics() {
    Network& frame = *frame_.frame();
    if (frame.ownsGraphics() && frame.graphics())
        return *frame.graphics();
    // The selection names the shared items by their places, which the copy keeps.
    std::vector<bool> elementChosen;
    // The flags are filled while the frame still shows the shared items. With elements A, B, C and
    // B selected, they are false, true, false, and the second element of the copy is selected
    // afterwards.
    std::vector<bool> groupChosen;
    if (const NwGraphicBaseContainer* shared = frame.graphics()) {
        for (const NwGraphicBase* e = shared->firstElement(); e; e = e->next())
            elementChosen.push_back(selection_.contains(e));
        for (const NwGraphicBaseContainer* g = shared->firstGroup(); g; g = g->next())
            groupChosen.push_back(selection_.contains(g));
    }
    NwGraphicBaseContainer& own = frame.makeGraphicsOwn();
    selection_.clear();
    std::size_t i = 0;
    // The bound on the index covers the case without shared graphics, where the flag lists are
    // empty and nothing is selected.
    for (NwGraphicBase* e = own.firstElement(); e; e = e->next(), ++i)
        if (i < elementChosen.size() && elementChosen[i])
            selection_.add(e);
    i = 0;
    for (NwGraphicBaseContainer* g = own.firstGroup(); g; g = g->next(), ++i)
        if (i < groupChosen.size() && groupChosen[i])
            selection_.add(g);
    return own;
}

// The closing step of an edit. It runs after the selection has been brought up to date, so that
// the frame's reaction finds no entry for an item that is gone.
void GraphicEditor::changed() {
    if (Network* frame = frame_.frame())
        frame->graphicsChanged();
}

// For a resize, one of dx and dy should be zero, as the arrow keys send them: an element's branch
// takes the first step that applies and would ignore dy beside a nonzero dx.
void GraphicEditor::moveOrResizeSelection(bool move, std::int32_t dx, std::int32_t dy) {
    if (!frame_.frame() || selection_.empty())
        return;
    ownGraphics();
    for (const GraphicSelection::Entry& entry : selection_.entries()) {
        if (entry.element) {
            if (move) {
                entry.element->moveBy(dx, dy);
                continue;
            }
            GraphicRect rect = entry.element->getRect();
            // The edge on the side of the step moves outwards. With left 10 and right 30, dx = -1
            // gives 9 to 30 and dx = 1 gives 10 to 31, so a step grows a normalised rectangle and
            // never shrinks it.
            if (dx < 0)
                rect.left += dx;
            else if (dx >= 1)
                rect.right += dx;
            else if (dy < 0)
                rect.top += dy;
            else if (dy > 0)
                rect.bottom += dy;
            entry.element->setRect(rect);
        } else if (move) {
            entry.group->moveBy(dx, dy);
        } else {
            const GraphicRect bounds = entry.group->boundingRect();
            const std::int32_t w = widthOf(bounds);
            const std::int32_t h = heightOf(bounds);
            // A group is resized by scaling its contents, holding the side opposite the step. With
            // width 50 and dx = -1 the factor is made from 50 and 51 and the right side stays; the
            // axis without a step gets equal old and new sizes.
            entry.group->scaleAnchored(dx >= 0, dy >= 0,
                                       GraphicTracker::scaleFactor(w, std::abs(dx) + w),
                                       GraphicTracker::scaleFactor(h, std::abs(dy) + h));
        }
    }
    changed();
}

void GraphicEditor::applyTrack(const GraphicRect& start, GraphicRect end, NwGraphicBase* clicked,
                               bool snap) {
    Network* frame = frame_.frame();
    if (!frame)
        return;
    // Taken before snapping, because rounding the two corners separately could change the size of
    // what was a pure move.
    const bool sameSize = widthOf(end) == widthOf(start) && heightOf(end) == heightOf(start);
    if (snap) {
        const auto [left, top] = frame->snappedToGrid({end.left, end.top});
        // A moved rectangle snaps by its left top corner only and keeps its size. If 10 to 30 is
        // dropped at 13 to 33 and 13 snaps to 16, the result is 16 to 36.
        if (sameSize) {
            end = {left, top, left + widthOf(start), top + heightOf(start)};
        } else {
            const auto [right, bottom] = frame->snappedToGrid({end.right, end.bottom});
            // An edge the drag left where it was stays off the grid.
            end = {end.left == start.left ? start.left : left,
                   end.top == start.top ? start.top : top,
                   end.right == start.right ? start.right : right,
                   end.bottom == start.bottom ? start.bottom : bottom};
        }
    }
    const std::int32_t startWidth = widthOf(start);
    const std::int32_t startHeight = heightOf(start);
    // Compared again after snapping, which can undo a small change of size: with an unmoved left
    // edge and a right edge of 16 dragged to 17 that snaps back to 16, this becomes a move by
    // zero.
    if (widthOf(end) == startWidth && heightOf(end) == startHeight) {
        moveOrResizeSelection(true, end.left - start.left, end.top - start.top);
        return;
    }
    const double fx = GraphicTracker::scaleFactor(startWidth, widthOf(end));
    const double fy = GraphicTracker::scaleFactor(startHeight, heightOf(end));
    // The anchor is the side that did not move. A line drawn leftwards has its leftmost point in
    // `right`: from left 100 to right 40 the width is -60, so the left side is anchored when
    // `right` is unchanged. The top works the same way with `bottom`.
    const bool anchorLeft = startWidth < 0 ? start.right == end.right : start.left == end.left;
    const bool anchorTop = startHeight < 0 ? start.bottom == end.bottom : start.top == end.top;
    // The copy made for a derived frame has other items: the clicked one is found by its place.
    const NwGraphicBaseContainer* before = frame->graphics();
    std::size_t clickedIndex = 0;
    bool clickedFound = false;
    for (const NwGraphicBase* e = before ? before->firstElement() : nullptr; e;
         e = e->next(), ++clickedIndex)
        if (e == clicked) {
            clickedFound = true;
            break;
        }
    NwGraphicBaseContainer& own = ownGraphics();
    // When a group was clicked there is no element to find, and `clicked` stays null. It then
    // matches no entry in the loop below, where entries without a group hold a real element.
    if (clickedFound) {
        clicked = own.firstElement();
        for (std::size_t i = 0; i < clickedIndex && clicked; ++i)
            clicked = clicked->next();
    } else {
        clicked = nullptr;
    }
    // The clicked element takes the final rectangle exactly, snapped edges included; the other
    // entries are scaled by the same factors from the same anchored sides.
    for (const GraphicSelection::Entry& entry : selection_.entries()) {
        if (entry.group)
            entry.group->scaleAnchored(anchorLeft, anchorTop, fx, fy);
        else if (entry.element == clicked)
            entry.element->setRect(end);
        else
            entry.element->scaleAnchored(anchorLeft, anchorTop, fx, fy);
    }
    changed();
}

void GraphicEditor::createShape(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
                                bool keepTool) {
    Network* frame = frame_.frame();
    // Read before finishTool(), which may reset the tool. The reset itself comes before the test
    // for a frame, so the drawing tool also ends when no frame is linked any more.
    const Tool tool = tool_;
    finishTool(keepTool);
    if (!frame)
        return;
    deselectAll();
    // A drag may run in any direction: from (50, 40) to (10, 20) the box has left 10, top 20,
    // width 40 and height 20. Lines use the original points instead, which keeps their direction.
    const std::int32_t left = std::min(x0, x1);
    const std::int32_t top = std::min(y0, y1);
    const std::int32_t w = std::abs(x1 - x0);
    const std::int32_t h = std::abs(y1 - y0);
    const bool filled = tool == filledRectangleTool || tool == filledEllipseTool;
    // Filled and outlined shapes use the same classes; the width of -1 in place of the default
    // width is what tells them apart.
    const std::int32_t width = filled ? -1 : defaults_.width;
    std::unique_ptr<NwGraphicBase> made;
    switch (tool) {
    case lineTool: {
        auto line = std::make_unique<NwLineGraphic>(x0, y0, x1, y1, width);
        // A negative default style carries an arrow head: -3 sets arrow 3 on a line, and the pen
        // style set further down becomes 0. Other shapes ignore the arrow and take pen style 0 as
        // well.
        if (defaults_.style < 0)
            line->setArrow(-defaults_.style);
        made = std::move(line);
        break;
    }
    case rectangleTool:
    case filledRectangleTool:
        made = std::make_unique<NwRectGraphic>(left, top, w, h, width);
        break;
    case ellipseTool:
    case filledEllipseTool:
        made = std::make_unique<NwArcGraphic>(left, top, w, h, width);
        break;
    default:
        return;
    }
    made->setLayer(defaults_.layer);
    made->setColor(defaults_.color);
    made->setPenStyle(std::max(defaults_.style, 0));
    addCreated(std::move(made));
}

// Adds to the selection without clearing it, so what was selected before stays. Only the root's
// own elements and groups are tested, never the contents of a group one by one.
void GraphicEditor::selectInRectangle(const GraphicRect& rect) {
    Network* frame = frame_.frame();
    NwGraphicBaseContainer* root = frame ? frame->graphics() : nullptr;
    if (!root)
        return;
    // The band can be drawn in any direction, while the comparisons below need left before right
    // and top before bottom.
    const GraphicRect band = rect.normalized();
    for (NwGraphicBase* e = root->firstElement(); e; e = e->next())
        if (e->intersects(band) && !selection_.contains(e))
            selection_.add(e);
    for (NwGraphicBaseContainer* g = root->firstGroup(); g; g = g->next()) {
        const GraphicRect box = g->boundingRect();
        // Strict comparisons: a box that ends at 10 does not meet a band that starts at 10.
        const bool meets = box.left < band.right && band.left < box.right &&
                           box.top < band.bottom && band.top < box.bottom;
        // The selection's add() does not look for duplicates, and an item entered twice would be
        // moved twice by one step.
        if (meets && !selection_.contains(g))
            selection_.add(g);
    }
    frame->invalidateWindow();
}

void GraphicEditor::deselectAll() {
    if (selection_.empty())
        return;
    selection_.clear();
    if (Network* frame = frame_.frame())
        frame->invalidateWindow();
}

void GraphicEditor::groupSelection() {
    if (!frame_.frame() || selection_.size() < 2)
        return;
    NwGraphicBaseContainer& root = ownGraphics();
    // Read only after ownGraphics(), so that it names the frame's own item. Its layer goes to all
    // members: a line on layer 3 selected before a group on layer 5 puts both on 3.
    const GraphicSelection::Entry first = selection_.entries().front();
    const std::int32_t layer = first.element ? first.element->layer() : first.group->firstLayer();
    auto group = std::make_unique<NwGraphicBaseContainer>();
    for (const GraphicSelection::Entry& entry : selection_.entries()) {
        if (entry.element) {
            entry.element->setLayer(layer);
            // Unlinking hands over ownership without destroying the item, so it moves from the
            // root into the new group intact. An item the root does not give up is left out.
            if (auto element = root.unlinkElement(entry.element))
                group->appendElement(std::move(element));
        } else {
            entry.group->setLayer(layer);
            if (auto child = root.unlinkGroup(entry.group))
                group->appendGroup(std::move(child));
        }
    }
    NwGraphicBaseContainer* made = group.get();
    root.appendGroup(std::move(group));
    selection_.clear();
    selection_.add(made);
    changed();
}

// Dissolves one level only: child groups come out as groups and need another call. Loose elements
// in the selection stay selected.
void GraphicEditor::ungroupSelection() {
    if (!frame_.frame() || selection_.empty())
        return;
    NwGraphicBaseContainer& root = ownGraphics();
    // Collected apart, because adding to the selection while its entries are being walked would
    // invalidate the loop.
    GraphicSelection dissolved;
    for (const GraphicSelection::Entry& entry : selection_.entries()) {
        if (entry.element) {
            dissolved.add(entry.element);
            continue;
        }
        std::unique_ptr<NwGraphicBaseContainer> group = root.unlinkGroup(entry.group);
        if (!group)
            continue;
        // Each pass takes the first element out, so the loop ends when the group is empty. The
        // pointer stays good because the root takes over ownership; the emptied group is destroyed
        // at the end of the pass.
        while (NwGraphicBase* element = group->firstElement()) {
            root.appendElement(group->unlinkElement(element));
            dissolved.add(element);
        }
        while (NwGraphicBaseContainer* child = group->firstGroup()) {
            root.appendGroup(group->unlinkGroup(child));
            dissolved.add(child);
        }
    }
    selection_ = dissolved;
    changed();
}

void GraphicEditor::deleteSelection() {
    Network* frame = frame_.frame();
    if (!frame || selection_.empty())
        return;
    NwGraphicBaseContainer& root = ownGraphics();
    // The owners returned by unlinking are dropped here, which destroys the items. The entries
    // dangle from then until the selection is cleared below, so nothing may use them in between.
    for (const GraphicSelection::Entry& entry : selection_.entries()) {
        if (entry.element)
            root.unlinkElement(entry.element);
        else
            root.unlinkGroup(entry.group);
    }
    selection_.clear();
    // The root may be gone once the graphics are set to null, so the reference must not be used
    // after this.
    if (root.isEmpty())
        frame->setGraphics(nullptr);
    changed();
}
