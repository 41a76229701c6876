/*
 * Builds a switchable group from a placeholder: the group box takes the placeholder's whole area,
 * and the control itself shrinks to a strip over the frame's top line holding the check box and
 * the inherit button. The group's title is only blanks, as wide as that strip needs, so the frame
 * line is interrupted behind it.
 */
#include "KorvantUI/framework/GroupCheckChCtrl.h"

#include "KorvantUI/framework/BlankRun.h"
#include "KorvantUI/framework/DialogTemplate.h"

#include <QFontMetrics>

namespace {

// The width of a window edge.
constexpr int edgeWidth = 2;

} // namespace

GroupCheckChCtrl::GroupCheckChCtrl(QWidget* parent) : CheckChCtrl(parent) {}

bool GroupCheckChCtrl::createControl(QWidget& dialog, int id, int helpId) {
    if (!subclassPlaceholder(dialog, id))
        return false;
    setProperty("helpId", helpId);
    QString caption = placeholderText();
    QFontMetrics metrics(dialog.font());
    group_.setParent(parentWidget());
    // Must happen before the control gets its own smaller geometry below, since the group takes
    // over the placeholder's full area.
    group_.setGeometry(geometry());
    DialogTemplates::setControlId(group_, id);
    group_.setProperty("helpId", helpId);
    group_.setFont(dialog.font());
    group_.show();

    int buttonSide = pointsToPixelsX(10);
    int height = pointsToPixelsY(10);
    // Both the check box's width and the button's left edge. With 10 pixels of lead, a caption of
    // 60 and a button of 16, f is 86 and the control becomes 2 + 86 + 16 = 104 wide.
    int f = pointsToPixelsY(6) + metrics.horizontalAdvance(caption) + buttonSide;
    inheritButton().setGeometry(f, 0, buttonSide, height);
    inheritButton().show();
    DialogTemplates::setControlId(checkBox(), id);
    checkBox().setText(caption);
    checkBox().setGeometry(0, 0, f, height);
    checkBox().setProperty("helpId", helpId);
    checkBox().setFont(dialog.font());
    checkBox().show();
    // Set before GetCheckChRect is called below, which would otherwise answer an empty rectangle.
    created_ = true;

    // The frame line breaks where the check box and its button stand.
    QString title = BlankRun::ofWidth(dialog.font(), GetCheckChRect().width());
    // Without a measured run of blanks the title falls back to the caption's length plus 8 blanks,
    // 13 for a caption of 5 characters.
    group_.setTitle(title.isEmpty() ? QString(caption.size() + 8, ' ') : title);
    setGeometry(group_.x() + metrics.horizontalAdvance(QStringLiteral("   ")), group_.y(),
                edgeWidth + f + buttonSide, height);
    raise();
    return checkCreated(1);
}

QRect GroupCheckChCtrl::GetCheckChRect() const {
    if (!created_)
        return {};
    const QCheckBox& box = checkBox();
    QRect area(box.mapToGlobal(QPoint(0, 0)), box.size());
    area.setWidth(2 * edgeWidth + box.width() + pointsToPixelsX(10));
    return area;
}

void GroupCheckChCtrl::SetChangeFlagWindowVisible(int show) {
    bool shown = show == 1;
    // Resizes only on a real change, so repeating a call does not take the button's room off
    // twice.
    if (shown != flagButtonShown_)
        resize(width() + (shown ? 1 : -1) * pointsToPixelsX(10), height());
    flagButtonShown_ = shown;
    CheckChCtrl::SetChangeFlagWindowVisible(show);
}
