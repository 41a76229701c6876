/*
 * Keeps a group box and the inherit button aligned by padding the title with blanks and moving the
 * button over them. SetTitle is the one place that writes the title, and it places the button
 * afterwards; titlePadded_ says whether the title in the box carries the padding, so GetTitle and
 * SetTitle rely on it being in step with that text.
 */
#include "KorvantUI/framework/GroupChCtrl.h"

#include "KorvantUI/framework/DialogTemplate.h"

#include <QFontMetrics>
#include <QResizeEvent>

namespace {

constexpr const char16_t* titlePadding = u"       ";
// Must equal the number of blanks in titlePadding, as GetTitle cuts off this many characters.
constexpr int paddingLength = 7;

} // namespace

GroupChCtrl::GroupChCtrl(QWidget* parent) : ChangeCtrl(parent), group_(this) {}

bool GroupChCtrl::createControl(QWidget& dialog, int id, int helpId) {
    if (!subclassPlaceholder(dialog, id))
        return false;
    setProperty("helpId", helpId);
    int side = pointsToPixelsX(10);
    inheritButton().setGeometry(width() - side, 1, side, pointsToPixelsY(10));
    inheritButton().show();
    DialogTemplates::setControlId(group_, id);
    group_.setGeometry(rect());
    group_.setProperty("helpId", helpId);
    group_.setFont(dialog.font());
    group_.show();
    inheritButton().raise();
    // Comes after the font is set, because the button's place is measured with the group's font.
    SetTitle(placeholderText().toStdU16String());
    // The group's controls stay above it.
    lower();
    return checkCreated(1);
}

std::u16string GroupChCtrl::GetTitle() const {
    std::u16string title = group_.title().toStdU16String();
    if (titlePadded_ && title.size() >= paddingLength)
        title.resize(title.size() - paddingLength);
    return title;
}

void GroupChCtrl::SetTitle(const std::u16string& title) {
    group_.setTitle(QString::fromStdU16String(titlePadded_ ? title + titlePadding : title));
    placeInheritButton();
}

void GroupChCtrl::placeInheritButton() {
    if (!titlePadded_)
        return;
    QFontMetrics metrics(group_.font());
    int titleWidth = metrics.horizontalAdvance(group_.title());
    int threeBlanks = metrics.horizontalAdvance(QStringLiteral("   "));
    QRect button = inheritButton().geometry();
    // The title is taken to start three blanks in, and the button ends 2 pixels before the padded
    // title does. With blanks of 12, a title of 100 and a button of 15 pixels, its left edge is 12
    // + 100 - 15 - 2 = 95.
    inheritButton().move(threeBlanks + titleWidth - button.width() - 2, button.y());
    inheritButton().update();
}

void GroupChCtrl::EnableWindow(int enable) {
    group_.setEnabled(enable);
    inheritButton().setEnabled(enable);
}

void GroupChCtrl::SetChangeFlagWindowVisible(int show) {
    // Read before titlePadded_ changes: with the flag cleared first, GetTitle would keep the seven
    // blanks as part of the title.
    std::u16string title = GetTitle();
    titlePadded_ = show != 0;
    ChangeCtrl::SetChangeFlagWindowVisible(show);
    SetTitle(title);
}

void GroupChCtrl::resizeEvent(QResizeEvent* event) {
    ChangeCtrl::resizeEvent(event);
    group_.resize(event->size());
}
