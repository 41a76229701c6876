#include "KorvantUI/objectdialogs/pages/TimeSequenceStartValue.h"

#include "KorvantUI/framework/DialogTemplate.h"

#include <QComboBox>

#include <array>

namespace {

using StartPage = TimeSequenceStartValue;

// The time and the date share one place: only one of them shows.
constexpr std::array<DialogControlRow, 8> startValuePageRows = {{
    {2320, DialogControlKind::staticText, 0, 7, 9, 70, 10, u"Time reference:"},
    {StartPage::referenceKindId, DialogControlKind::placeholder, 0, 80, 7, 130, 12},
    {StartPage::referenceTimeLabelId, DialogControlKind::staticText, 0, 7, 27, 70, 10,
     u"Reference time:"},
    {StartPage::referenceTimeId, DialogControlKind::placeholder, 0, 80, 25, 130, 12},
    {StartPage::referenceDateLabelId, DialogControlKind::staticText, 0, 7, 27, 70, 10,
     u"Reference date:"},
    {StartPage::referenceDateId, DialogControlKind::placeholder, 0, 80, 25, 130, 12},
    {2321, DialogControlKind::staticText, 0, 7, 45, 70, 10, u"Default value:"},
    {StartPage::defaultValueId, DialogControlKind::placeholder, 0, 80, 43, 130, 12},
}};
constexpr DialogTemplate startValuePageLayout{StartPage::templateId, 0, 268, 130,
                                              startValuePageRows};

constexpr const char16_t* referenceChoices[] = {u"relative time", u"calendar date"};

} // namespace

TimeSequenceStartValue::TimeSequenceStartValue() : CBasePropertyPage(templateId) {
    DialogTemplates::add(startValuePageLayout);
    setWindowTitle(QStringLiteral("Start Values"));
}

void TimeSequenceStartValue::showReferenceKind(int index) {
    const bool time = index == 0;
    referenceTime.setVisible(time);
    referenceDate.setVisible(!time);
    if (QWidget* label = control(referenceTimeLabelId))
        label->setVisible(time);
    if (QWidget* label = control(referenceDateLabelId))
        label->setVisible(!time);
}

bool TimeSequenceStartValue::OnInitDialog() {
    if (!referenceKind.createControl(*this, referenceKindId, 0) ||
        !referenceTime.createControl(*this, referenceTimeId, 0) ||
        !referenceDate.createControl(*this, referenceDateId, 0) ||
        !defaultValue.createControl(*this, defaultValueId, 0))
        return false;
    for (const char16_t* choice : referenceChoices)
        referenceKind.AddString(choice);
    connect(&referenceKind.list(), &QComboBox::currentIndexChanged, this,
            [this](int index) { showReferenceKind(index); });
    showReferenceKind(0);
    return true;
}
