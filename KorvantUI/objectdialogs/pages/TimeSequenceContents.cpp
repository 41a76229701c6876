/*
 * Lays out a group view over a bottom band with two buttons and lets each button start an action
 * of the dialog's owner. The constructor registers the template and creates the group view;
 * OnInitDialog adds the separator and the button handlers. layOut places everything from the
 * page's current size and runs at the end of initialisation and again after each resize.
 */
#include "KorvantUI/objectdialogs/pages/TimeSequenceContents.h"

#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/grid/ListViewDia.h"
#include "KorvantUI/grid/ListViewGroupe.h"

#include <QFrame>
#include <QPushButton>
#include <QResizeEvent>

#include <array>

namespace {

// The buttons' places are the band's; the template gives their sizes.
constexpr std::array<DialogControlRow, 2> contentsPageRows = {{
    {TimeSequenceContents::sortId, DialogControlKind::button, 0, 0, 0, 50, 14, u"Sort"},
    {TimeSequenceContents::setValueId, DialogControlKind::button, 0, 0, 0, 50, 14, u"Set Value"},
}};
constexpr DialogTemplate contentsPageLayout{TimeSequenceContents::templateId, 0, 268, 150,
                                            contentsPageRows};

} // namespace

TimeSequenceContents::TimeSequenceContents(ObjLink* link)
    : CBasePropertyPage(templateId), group_(new ListViewGroupe(link, this)) {
    DialogTemplates::add(contentsPageLayout);
    setWindowTitle(QStringLiteral("Contents"));
    DialogTemplates::setControlId(*group_, groupViewId);
    group_->setObjectName("listGroupView");
}

ListViewGroupe* TimeSequenceContents::groupView() const {
    return group_;
}

QPushButton* TimeSequenceContents::sortButton() const {
    return qobject_cast<QPushButton*>(control(sortId));
}

QPushButton* TimeSequenceContents::setValueButton() const {
    return qobject_cast<QPushButton*>(control(setValueId));
}

bool TimeSequenceContents::OnInitDialog() {
    QPushButton* sort = sortButton();
    QPushButton* setValue = setValueButton();
    if (!sort || !setValue)
        return false;
    separator_ = DialogTemplates::withControlId(new QFrame(this), separatorId);
    separator_->setFrameShape(QFrame::HLine);
    separator_->setFrameShadow(QFrame::Sunken);
    // A child created after its parent is visible stays hidden until it is shown.
    separator_->show();
    connect(sort, &QPushButton::clicked, this,
            [this] { invokeOwnerAttribute(this, actionSort, true); });
    connect(setValue, &QPushButton::clicked, this,
            [this] { invokeOwnerAttribute(this, actionSetValue, true); });
    group_->dialogView()->setOwnerDialog(findOwnerDialog(this));
    layOut();
    return true;
}

void TimeSequenceContents::resizeEvent(QResizeEvent* event) {
    CBasePropertyPage::resizeEvent(event);
    layOut();
}

void TimeSequenceContents::layOut() {
    // At 96 dots an inch the band is 35 pixels high, at 144 it is 52, as integer division drops
    // the half.
    const int band = bandHeight * logicalDpiY() / 96;
    if (group_)
        group_->setGeometry(0, 0, width(), std::max(0, height() - band));
    // Null until OnInitDialog has run, and a resize may come before that.
    if (separator_)
        separator_->setGeometry(0, height() - band, width(), 2);
    QPushButton* sort = sortButton();
    QPushButton* setValue = setValueButton();
    if (!sort || !setValue)
        return;
    // Half the height that the button leaves free in the band, used as the distance from the sides
    // too. With a band of 35 and a button of 22 it is 6.
    const int margin = (band - sort->height()) / 2;
    sort->move(margin, height() - sort->height() - margin);
    setValue->move(width() - setValue->width() - margin, height() - setValue->height() - margin);
}
