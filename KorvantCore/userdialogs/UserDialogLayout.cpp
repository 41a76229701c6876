#include "KorvantCore/userdialogs/UserDialogLayout.h"

#include "KorvantCore/userdialogs/DialogItem.h"
#include "KorvantCore/userdialogs/DialogItemTypes.h"
#include "KorvantCore/userdialogs/NwDialog.h"

#include <cmath>

namespace {

constexpr char16_t averageText[] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

} // namespace

UserDialogLayout UserDialogLayout::of(const UserDialogView& view) {
    UserDialogLayout layout;
    layout.charWidth = (view.textWidth(averageText) / 26 + 1) / 2;
    layout.lineHeight = view.lineHeight();
    layout.unitX = layout.charWidth * 0.25;
    layout.unitY = layout.lineHeight * 0.125;
    layout.rowHeight = layout.lineHeight * 1.5 + layout.unitY * 4;
    layout.marginX = static_cast<std::int32_t>(layout.unitX * 7 + 0.5);
    layout.marginY = static_cast<std::int32_t>(layout.unitY * 7 + 0.5);
    const UserDialogView::Size screen = view.screenSize();
    layout.maxX = static_cast<std::int32_t>(screen.width - 5 * layout.marginX);
    layout.maxY = static_cast<std::int32_t>(screen.height - 5 * layout.marginY);
    layout.defaultHeight = static_cast<std::int32_t>(layout.unitY * 13 + 0.5);
    layout.defaultWidth = static_cast<std::int32_t>(layout.charWidth * 24 + 0.5);
    layout.standardButton = view.standardButtonSize();
    return layout;
}

double UserDialogLayout::absoluteColumn(const DialogItem& item) {
    DialogItem* parent = item.dialog().parentOf(item);
    if (!parent)
        return item.x() + 2;
    const bool framed =
        parent->type() == DialogItem::typeGroup || parent->type() == DialogItem::typeTabPage;
    return item.x() + absoluteColumn(*parent) + (framed ? 2 : 0);
}

double UserDialogLayout::absoluteRow(const DialogItem& item) {
    DialogItem* parent = item.dialog().parentOf(item);
    return parent ? item.y() + absoluteRow(*parent) + 0.75 : item.y();
}

UserDialogView::Rect UserDialogLayout::itemRect(const DialogItem& item,
                                                const UserDialogView& view) const {
    const DialogItemTypes::Row& row = *DialogItemTypes::of(item.type());
    std::int32_t width = item.caption().empty() ? static_cast<std::int32_t>(charWidth)
                                                : view.textWidth(item.caption());
    // One line of the font, with a caption or without.
    std::int32_t height = view.lineHeight();
    if (item.width() < 1 || item.height() < 1) {
        if (item.type() == DialogItem::typeCheck || item.type() == DialogItem::typeRadio)
            width += item.defaultWidth(*this, width);
        else if (item.type() != DialogItem::typeStatic)
            width = item.defaultWidth(*this, width);
        height = item.defaultHeight(*this);
    }
    if (item.width() >= 1 && row.explicitWidth)
        width = static_cast<std::int32_t>(item.width() * charWidth);
    if (item.height() >= 1 && row.explicitHeight)
        height = static_cast<std::int32_t>(item.height() * rowHeight);
    UserDialogView::Rect rect;
    rect.left = static_cast<std::int32_t>(std::round(charWidth * absoluteColumn(item) + unitX));
    rect.top = static_cast<std::int32_t>(
        std::round(rowHeight * absoluteRow(item) + unitY + marginY * 0.5));
    rect.right = rect.left + width;
    rect.bottom = rect.top + height;
    return rect;
}
