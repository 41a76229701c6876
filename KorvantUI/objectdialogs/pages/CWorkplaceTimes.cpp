/*
 * Builds the page from a static control table, puts two combo edits on its placeholders and keeps
 * one hint line in step with them. Two routes lead to the hint: a selection change reported by a
 * field's control, and a focus-in event on its inner field, which the page sees as event filter.
 * Both end in showHintOf, so the line belongs to the field touched last.
 */
#include "KorvantUI/objectdialogs/pages/CWorkplaceTimes.h"

#include "KorvantUI/framework/DialogHelpers.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/SharedPages.h"

#include <QEvent>
#include <QLabel>

#include <array>

namespace {

constexpr std::string_view workplaceTimesClass = "CWorkplaceTimes";

using TimesPage = CWorkplaceTimes;
// The captions carry id 0 because nothing looks them up. The hint row has an id but no text:
// showHintOf finds it by that id.
constexpr std::array<DialogControlRow, 5> workplaceTimesRows = {{
    {TimesPage::hintId, DialogControlKind::staticText, 0, 90, 4, 160, 10},
    {0, DialogControlKind::staticText, 0, 7, 18, 80, 10, u"Loading time:"},
    {TimesPage::loadingTimeId, DialogControlKind::placeholder, 0, 90, 16, 160, 12},
    {0, DialogControlKind::staticText, 0, 7, 34, 80, 10, u"Unloading time:"},
    {TimesPage::unloadingTimeId, DialogControlKind::placeholder, 0, 90, 32, 160, 12},
}};
constexpr DialogTemplate workplaceTimesLayout{TimesPage::templateId, 0, 260, 52,
                                              workplaceTimesRows};

} // namespace

CWorkplaceTimes::CWorkplaceTimes() : CBasePropertyPage(templateId) {
    DialogTemplates::add(workplaceTimesLayout);
    setWindowTitle(SharedPages::tabTitle(workplaceTimesClass));
}

std::optional<QColor> CWorkplaceTimes::getTabColor() const {
    return SharedPages::tabColor(workplaceTimesClass);
}

bool CWorkplaceTimes::OnInitDialog() {
    // The first failure ends the creation, so nothing is connected unless both fields exist.
    if (!loadingTime.createControl(*this, loadingTimeId, 0) ||
        !unloadingTime.createControl(*this, unloadingTimeId, 0))
        return false;
    // The lambda copies the pointer, since the loop variable is gone when a command arrives; the
    // pointer itself leads to a member and lasts as long as the page.
    for (ComboEditChCtrl* time : {&loadingTime, &unloadingTime}) {
        connect(time, &CVantrixCtrl::command, this, [this, time](int, int code) {
            if (code == CVantrixCtrl::selectionChange)
                showHintOf(*time);
        });
        time->field().installEventFilter(this);
    }
    return true;
}

// Updates the hint on the way and leaves the verdict on the event to the base class, so focus
// handling is not cut short.
bool CWorkplaceTimes::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn)
        for (ComboEditChCtrl* time : {&loadingTime, &unloadingTime})
            if (watched == &time->field())
                showHintOf(*time);
    return CBasePropertyPage::eventFilter(watched, event);
}

void CWorkplaceTimes::showHintOf(ComboEditChCtrl& time) {
    if (auto* hint = qobject_cast<QLabel*>(control(hintId)))
        DialogHelpers::ShowSelectionHelpText(time.list(), *hint);
}
