/*
 * Builds the recording page from a table of controls and ties the interval field's visibility to
 * the chosen mode. The constructor registers the table as a template; OnInitDialog then creates
 * the three edit controls on its placeholders, fills the mode list and connects it to showMode.
 */
#include "KorvantUI/objectdialogs/pages/TimeSequenceRecording.h"

#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/framework/ValidSyntax.h"

#include <QCheckBox>
#include <QComboBox>

#include <array>

namespace {

using RecordPage = TimeSequenceRecording;

// Each placeholder row reserves a place by its id; OnInitDialog must create a control for the same
// id.
constexpr std::array<DialogControlRow, 7> recordingPageRows = {{
    {RecordPage::valueLabelId, DialogControlKind::staticText, 0, 7, 9, 70, 10, u"Value:"},
    {RecordPage::valueId, DialogControlKind::placeholder, 0, 80, 7, 180, 12},
    {2322, DialogControlKind::staticText, 0, 7, 27, 70, 10, u"Mode:"},
    {RecordPage::modeId, DialogControlKind::placeholder, 0, 80, 25, 130, 12},
    {RecordPage::intervalLabelId, DialogControlKind::staticText, 0, 7, 45, 70, 10, u"Interval:"},
    {RecordPage::intervalId, DialogControlKind::placeholder, 0, 80, 43, 130, 12},
    {RecordPage::activeId, DialogControlKind::checkBox, 0, 7, 63, 100, 12, u"Active"},
}};
constexpr DialogTemplate recordingPageLayout{RecordPage::templateId, 0, 268, 130,
                                             recordingPageRows};

// The order gives the mode's index: showMode treats entry 0 as the one without an interval, so a
// sampling mode must not come first.
constexpr const char16_t* modeChoices[] = {u"on change", u"at intervals"};

} // namespace

TimeSequenceRecording::TimeSequenceRecording() : CBasePropertyPage(templateId) {
    DialogTemplates::add(recordingPageLayout);
    setWindowTitle(QStringLiteral("Record"));
}

QCheckBox* TimeSequenceRecording::activeBox() const {
    return qobject_cast<QCheckBox*>(control(activeId));
}

// Any index but 0 shows the interval, including the -1 that a combo box reports when it has no
// selection.
void TimeSequenceRecording::showMode(int index) {
    const bool sampling = index != 0;
    interval.setVisible(sampling);
    if (QWidget* label = control(intervalLabelId))
        label->setVisible(sampling);
}

bool TimeSequenceRecording::OnInitDialog() {
    if (!activeBox() || !value.createControl(*this, valueId, 0) ||
        !mode.createControl(*this, modeId, 0) || !interval.createControl(*this, intervalId, 0))
        return false;
    // A formula may stand in the field as well as a path.
    value.field().setEditType(CObjectEdit::noPathCheck);
    interval.SetCharSet(ValidSyntax::time);
    for (const char16_t* choice : modeChoices)
        mode.AddString(choice);
    // Connected after the entries are added, so filling the list doesn't call showMode; the call
    // below sets the first state.
    connect(&mode.list(), &QComboBox::currentIndexChanged, this,
            [this](int index) { showMode(index); });
    showMode(0);
    return true;
}
