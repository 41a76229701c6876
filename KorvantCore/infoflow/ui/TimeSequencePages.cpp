#include "KorvantCore/infoflow/ui/TimeSequencePages.h"

#include "KorvantBase/DateTime.h"
#include "KorvantBase/PhysTime.h"
#include "KorvantCore/infoflow/TimeSequence.h"
#include "KorvantCore/lists/CellFormat.h"
#include "KorvantCore/methods/DateTimeBuiltins.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantUI/objectdialogs/pages/TimeSequenceContents.h"
#include "KorvantUI/objectdialogs/pages/TimeSequenceStartValue.h"

#include <QString>

#include <string>

namespace {

using StartPage = TimeSequenceStartValue;

void showInField(EditChCtrl& field, const QString& text, bool own) {
    field.SetEditField(reinterpret_cast<const char16_t*>(text.utf16()));
    field.SetChangeFlag(own);
}

// The whole text: a long default text comes back from the field as it was.
std::string fieldText(const TransientObject& value) {
    std::string text;
    if (value.getKind() != TransientObject::kindVoid)
        value.printOn(text);
    return text;
}

// Whether the page's field decides the setting: always for a sequence of its own, for a
// derived one when its inherit state is on.
bool ownField(const TimeSequence* origin, EditChCtrl& field) {
    return !origin || field.GetChangeFlag();
}

// The text as the value column reads it; a text it cannot read is checked as a text, so that
// the refusal names the column's type.
bool applyDefaultValue(TimeSequence& sequence, const TimeSequence* origin, EditChCtrl& field) {
    if (!ownField(origin, field)) {
        sequence.followOrigin(TimeSequence::ownDefaultValue, *origin);
        return true;
    }
    const std::string text = field.GetEditFieldUtf8();
    CellFormat format;
    sequence.getFormat(format, 2, 1);
    TransientObject value;
    sequence.parseCellText(text.c_str(), value, format);
    if (value.getKind() == TransientObject::kindErrorCell ||
        value.getKind() == TransientObject::kindVoid)
        value.setString(text.c_str());
    TransientObject refusal;
    if (!sequence.checkValueForCell(refusal, value, 2, 1)) {
        const char* why = refusal.getString();
        showMessageUtf8(why ? why : text.c_str(), buttonsOk, iconError);
        return false;
    }
    const TransientObject& current = sequence.defaultValue();
    const bool same =
        value.getKind() == current.getKind() && TransientObject::isEqual(value, current);
    if (origin || !same)
        sequence.setDefaultValue(value);
    return true;
}

} // namespace

bool TimeSequencePages::applyReference(TimeSequence& sequence, const TimeSequence* origin,
                                       ComboChCtrl& kind, EditChCtrl& date, EditChCtrl& time) {
    // Without a known origin only a changed setting is set: one the sequence takes from an
    // origin of its own stays inherited while it was left as it was.
    if (!origin || kind.GetChangeFlag()) {
        const bool wanted = kind.GetCurSel() == 1;
        if (origin || wanted != sequence.isAbsolute())
            sequence.setAbsolute(wanted);
    } else {
        sequence.followOrigin(TimeSequence::ownAbsolute, *origin);
    }
    const bool absolute = sequence.isAbsolute();
    EditChCtrl& field = absolute ? date : time;
    if (!ownField(origin, field)) {
        sequence.followOrigin(
            absolute ? TimeSequence::ownReferenceDate : TimeSequence::ownReferenceTime, *origin);
        return true;
    }
    const double current = absolute ? sequence.referenceDate() : sequence.referenceTime();
    double value = current;
    if (absolute ? !readDate(field, value) : !readTime(field, value))
        return false;
    if (!origin && value == current)
        return true;
    if (absolute)
        sequence.setReferenceDate(value);
    else
        sequence.setReferenceTime(value);
    return true;
}

void TimeSequencePages::showDate(EditChCtrl& field, double value, bool own) {
    char buffer[48];
    DateTime(value).printOnAbs(buffer, true, sizeof buffer);
    showInField(field, QString::fromLatin1(buffer), own);
}

bool TimeSequencePages::readDate(EditChCtrl& field, double& value) {
    DateTime date;
    if (!date.setToString(field.GetEditFieldUtf8().c_str())) {
        showMessageId(invalidDateTimeMessage, buttonsOk, iconError);
        return false;
    }
    value = date.inqValue();
    return true;
}

void TimeSequencePages::showTime(EditChCtrl& field, double seconds, bool own) {
    showInField(field, QString::fromUtf16(PhysTime(seconds).printExactTimeW()), own);
}

bool TimeSequencePages::readTime(EditChCtrl& field, double& seconds) {
    double typed = 0;
    if (!DateTimeBuiltins::parseTime(field.GetEditFieldUtf8().c_str(), typed)) {
        showMessageId(invalidTimeMessage, buttonsOk, iconError);
        return false;
    }
    seconds = typed;
    return true;
}

void TimeSequencePages::fillStartValues(const TimeSequence& sequence, bool derived,
                                        StartPage& page) {
    const auto own = [&sequence, derived](TimeSequence::Flag bit) {
        return !derived || sequence.owns(bit);
    };
    page.referenceKind.SetCurSel(sequence.isAbsolute() ? 1 : 0);
    page.referenceKind.SetChangeFlag(own(TimeSequence::ownAbsolute));
    page.showReferenceKind(sequence.isAbsolute() ? 1 : 0);
    showTime(page.referenceTime, sequence.referenceTime(), own(TimeSequence::ownReferenceTime));
    showDate(page.referenceDate, sequence.referenceDate(), own(TimeSequence::ownReferenceDate));
    showInField(page.defaultValue, QString::fromStdString(fieldText(sequence.defaultValue())),
                own(TimeSequence::ownDefaultValue));
    for (ChangeCtrl* control : {static_cast<ChangeCtrl*>(&page.referenceKind),
                                static_cast<ChangeCtrl*>(&page.referenceTime),
                                static_cast<ChangeCtrl*>(&page.referenceDate),
                                static_cast<ChangeCtrl*>(&page.defaultValue)})
        control->SetEnableChangeFlagWindow(derived);
}

bool TimeSequencePages::applyStartValues(TimeSequence& sequence, const TimeSequence* origin,
                                         StartPage& page) {
    const bool reference = applyReference(sequence, origin, page.referenceKind, page.referenceDate,
                                          page.referenceTime);
    const bool defaultValue = applyDefaultValue(sequence, origin, page.defaultValue);
    // The points shown move with the reference.
    ListEditor::refreshEditorsOf(sequence);
    return reference && defaultValue;
}

bool TimeSequencePages::onContentsAction(TimeSequence& sequence, int code) {
    if (code == TimeSequenceContents::actionSetValue)
        sequence.fillEmptyValues();
    else if (code == TimeSequenceContents::actionSort)
        sequence.sortByTime();
    else
        return false;
    ListEditor::refreshEditorsOf(sequence);
    return true;
}
