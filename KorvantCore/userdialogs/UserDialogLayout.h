// The measures by which a user dialog lays its items out in character columns and rows,
// taken from the font of the window: the average character width, the line height and the
// dialog units derived from them, and the pixel rectangle of an item.
#pragma once

#include "KorvantCore/userdialogs/UserDialogView.h"

#include <cstdint>

class DialogItem;

struct KORVANT_CORE_API UserDialogLayout {
    double charWidth = 0;
    double lineHeight = 0;
    double unitX = 0;
    double unitY = 0;
    double rowHeight = 0;
    double marginX = 0;
    double marginY = 0;
    std::int32_t maxX = 0;
    std::int32_t maxY = 0;
    std::int32_t defaultWidth = 0;
    std::int32_t defaultHeight = 0;
    UserDialogView::Size standardButton;

    static UserDialogLayout of(const UserDialogView& view);

    // The item's absolute column and row, through the containers around it.
    static double absoluteColumn(const DialogItem& item);
    static double absoluteRow(const DialogItem& item);
    // The item's rectangle in client coordinates.
    UserDialogView::Rect itemRect(const DialogItem& item, const UserDialogView& view) const;
};
