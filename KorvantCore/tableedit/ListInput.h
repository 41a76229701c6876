// The mouse and keyboard input of a table editor: typing into the current cell, clicks that
// move it and mark cells, whole columns and rows or the whole table, right clicks that keep a
// marking, double clicks (fitting a column to its texts, switching a boolean, editing in
// place), the width drag of a column border that also hides and shows columns, and the marking
// drag. The mouse state is one for the process: one user-interface thread, one mouse.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>

class ListEditor;
struct ListInputEvent;
struct WindowMessage;

class KORVANT_CORE_API ListInput {
public:
    // The cursor zones of hitTestZone.
    enum Zone : int {
        noZone = 0,
        cornerZone = 1,
        columnNumberZone = 2,
        rowNumberZone = 3,
        cellZone = 4,
        columnBorderZone = 5,
        hiddenColumnZone = 6,
        blockBorderZone = 7,
        lockedBorderZone = 8,
    };
    // The scroll codes of a line back and on.
    static constexpr int lineBack = 0;
    static constexpr int lineOn = 1;
    // Lists with more rows in use than this are not fitted to their texts.
    static constexpr std::int32_t largestFittedColumn = 5000;

    explicit ListInput(ListEditor& editor);

    void handle(const ListInputEvent& event);
    // The zone under a point; sets the column and left edge of a border for zones 5, 6 and 0.
    int hitTestZone(std::int32_t x, std::int32_t y, bool shift);

    // The kind of event a grid view's message gives, -1 for none: the drag distance decides
    // when a held button starts the drag.
    static int kindOf(const WindowMessage& message);
    // Whether the mouse is grabbed by a drag of the grid.
    static bool dragInProgress();
    // The zone of the last mouse move.
    static int cursorZone();
    // The width a column is drawn with: the dragged width while its border is dragged.
    static std::int32_t shownWidth(std::int32_t column, std::int32_t width);

private:
    void type(const WindowMessage& message);
    void buttonDown(const WindowMessage& message);
    void buttonUp();
    void click(const WindowMessage& message, bool rightButton);
    void doubleClick(const WindowMessage& message);
    void fitColumn(std::int32_t column);
    void dragStep(const WindowMessage& message);
    void dragWidth(std::int32_t x);
    // Scrolls by the auto-scroll table when the point lies beyond the window's edges; the pause
    // until the next step, 0 inside the window.
    std::uint32_t autoScroll(std::int32_t x, std::int32_t y);
    void dragMarking(std::int32_t x, std::int32_t y);
    void showHiddenColumns();
    std::int32_t previousShownColumn(std::int32_t column) const;

    ListEditor& editor_;
};
