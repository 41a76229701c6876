#include "KorvantUI/objectdialogs/pages/CTriggerTimes.h"

#include "KorvantUI/framework/DialogTemplate.h"

#include <QComboBox>
#include <QLabel>

#include <array>

namespace {

constexpr std::array<DialogControlRow, 11> timesPageRows = {{
    {CTriggerTimes::activeId, DialogControlKind::placeholder, 0, 7, 7, 100, 12, u"Active"},
    {5409, DialogControlKind::staticText, 0, 7, 27, 70, 10, u"Start:"},
    {CTriggerTimes::absoluteId, DialogControlKind::placeholder, 0, 80, 25, 130, 12},
    {CTriggerTimes::referenceLabelId, DialogControlKind::staticText, 0, 7, 45, 70, 10},
    {CTriggerTimes::referenceDateId, DialogControlKind::placeholder, 0, 80, 43, 130, 12},
    {CTriggerTimes::referenceTimeId, DialogControlKind::placeholder, 0, 80, 43, 130, 12},
    {5410, DialogControlKind::staticText, 0, 7, 63, 70, 10, u"Active interval:"},
    {CTriggerTimes::activeIntervalId, DialogControlKind::placeholder, 0, 80, 61, 130, 12},
    {CTriggerTimes::periodicId, DialogControlKind::placeholder, 0, 7, 81, 100, 12, u"Periodic"},
    {5411, DialogControlKind::staticText, 0, 7, 99, 70, 10, u"Period length:"},
    {CTriggerTimes::periodLengthId, DialogControlKind::placeholder, 0, 80, 97, 130, 12},
}};
constexpr DialogTemplate timesPageLayout{CTriggerTimes::templateId, 0, 268, 130, timesPageRows};

constexpr const char16_t* startChoices[] = {u"relative start time", u"absolute start date"};

} // namespace

CTriggerTimes::CTriggerTimes() : CBasePropertyPage(templateId) {
    DialogTemplates::add(timesPageLayout);
    setWindowTitle(QStringLiteral("Times"));
}

void CTriggerTimes::setReferenceLabels(const QString& date, const QString& time) {
    dateLabel_ = date;
    timeLabel_ = time;
}

QLabel* CTriggerTimes::referenceLabel() const {
    return qobject_cast<QLabel*>(control(referenceLabelId));
}

void CTriggerTimes::showAbsolute(bool isAbsolute) {
    referenceDate.setVisible(isAbsolute);
    referenceTime.setVisible(!isAbsolute);
    if (QLabel* label = referenceLabel())
        label->setText(isAbsolute ? dateLabel_ : timeLabel_);
}

bool CTriggerTimes::OnInitDialog() {
    if (!active.createControl(*this, activeId, 0) ||
        !absolute.createControl(*this, absoluteId, 0) ||
        !referenceDate.createControl(*this, referenceDateId, 0) ||
        !referenceTime.createControl(*this, referenceTimeId, 0) ||
        !activeInterval.createControl(*this, activeIntervalId, 0) ||
        !periodic.createControl(*this, periodicId, 0) ||
        !periodLength.createControl(*this, periodLengthId, 0))
        return false;
    for (const char16_t* choice : startChoices)
        absolute.AddString(choice);
    connect(&absolute.list(), &QComboBox::activated, this,
            [this](int index) { showAbsolute(index == 1); });
    return true;
}
