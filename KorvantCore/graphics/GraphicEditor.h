// The editing of a frame's vector graphics in its window while the frame is in graphics-editing
// mode: the drawing tools make lines, rectangles and ellipses by dragging; the select tool picks
// elements and top-level groups by click or rubber band and moves or resizes them with the
// tracker or the arrow keys; selections are grouped, ungrouped and deleted. One frame at a time
// is edited; the state is the process's and belongs to the user-interface thread.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/frames/FrameLink.h"
#include "KorvantCore/graphics/GraphicSelection.h"
#include "KorvantCore/graphics/NwGraphicBase.h"

#include <cstdint>
#include <memory>

class Network;
struct GraphicAttributes;
struct ObjCommand;

class KORVANT_CORE_API GraphicEditor {
public:
    enum Tool : std::int32_t {
        selectTool,
        lineTool,
        rectangleTool,
        ellipseTool,
        filledRectangleTool,
        filledEllipseTool,
        textTool,
    };
    // The attributes new elements get.
    struct Defaults {
        std::uint32_t color = 0;
        std::int32_t width = 0;
        std::int32_t layer = 0;
        // A pen style, or minus an arrow head for lines.
        std::int32_t style = 0;
        std::int32_t textSize = 8;
    };

    static GraphicEditor& instance();

    // The frame's mode goes on: it becomes the edited frame, with nothing selected and the
    // select tool.
    void begin(Network& frame);
    // The frame's mode went off: its selection goes.
    void end(const Network& frame);
    // The edited frame, or null.
    Network* frame() const { return frame_.frame(); }
    Tool tool() const { return tool_; }
    void setTool(Tool tool) { tool_ = tool; }
    GraphicSelection& selection() { return selection_; }
    // The selection to paint with the frame's graphics: null unless it is the edited frame.
    const GraphicSelection* selectionShownIn(const Network& frame) const;

    const Defaults& defaults() const { return defaults_; }

    // A button or key of the frame's window while its mode is on.
    void handle(Network& frame, ObjCommand& command);
    // The pointer moved over the frame's window: the cursor shows what a press would do.
    void pointerMoved(Network& frame, std::int32_t x, std::int32_t y);
    // A double click with the select tool edits the selection's attributes.
    void doubleClick(Network& frame);
    // The settings command: the selection's attributes, or without a selection the defaults
    // for new graphics.
    void editSettings(Network& frame);
    // The selection takes the dialog's values: one element's kind all of them, several
    // entries (kind 0) colour, weight and layer unless unchanged.
    void applySelectionAttributes(const GraphicAttributes& values);
    // Moves every entry by (dx, dy), or, without `move`, grows it on the side the step points to.
    void moveOrResizeSelection(bool move, std::int32_t dx, std::int32_t dy);
    // The tracker's drag of the clicked item from `start` to `end` (frame coordinates, a line's
    // points unnormalised): a pure move moves the whole selection, a new size scales it.
    void applyTrack(const GraphicRect& start, GraphicRect end, NwGraphicBase* clicked, bool snap);
    // A shape dragged with a drawing tool from one point to the other becomes an element.
    void createShape(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
                     bool keepTool);
    // Elements of the root and top-level groups that meet the rectangle join the selection.
    void selectInRectangle(const GraphicRect& rect);
    void deselectAll();
    // Items of a frame's graphics were deleted or replaced outside the editor: the selection
    // must not name them.
    void graphicsReplaced() { selection_.clear(); }
    // The selection, two entries or more, becomes one group on the layer of its first entry.
    void groupSelection();
    // The selected groups dissolve into their elements and child groups, which are selected.
    void ungroupSelection();
    // The selected elements and groups are deleted; an empty root goes.
    void deleteSelection();
    // The edited frame's graphics become its own before a change; the selection follows the
    // copies.
    NwGraphicBaseContainer& ownGraphics();

private:
    void pressWithSelectTool(Network& frame, const ObjCommand& command);
    // The text tool asks for its text at the snapped point and places it there.
    void placeText(Network& frame, const ObjCommand& command);
    void editSelectionAttributes();
    // Ends a shape: the tool stays only while Ctrl or Shift is held.
    void finishTool(bool keepTool);
    // The new element becomes the only selection in the frame's own graphics.
    void addCreated(std::unique_ptr<NwGraphicBase> made);
    void changed();

    FrameLink frame_;
    Tool tool_ = selectTool;
    Defaults defaults_;
    GraphicSelection selection_;
};
