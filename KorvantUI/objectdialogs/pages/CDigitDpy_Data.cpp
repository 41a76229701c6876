/*
 * Lays out the data page, creates its five editable controls and leaves their content to the
 * caller. The minimum, maximum and last value are plain labels that setCurrentValues writes and
 * the text getters read back, so the labels are the only store. Two methods show or hide groups of
 * controls, the interval and the current values; the page does not call them itself, so the caller
 * has to keep them in step with the mode and the object. The reset button sends resetAction
 * through the owner dialog.
 */
#include "KorvantUI/objectdialogs/pages/CDigitDpy_Data.h"

#include "KorvantUI/framework/DialogTemplate.h"

#include <QLabel>
#include <QPushButton>

#include <array>

namespace {

constexpr std::array<DialogControlRow, 16> digitDpyDataRows = {{
    {CDigitDpy_Data::activeId, DialogControlKind::placeholder, 0, 7, 7, 100, 12, u"Active"},
    {7620, DialogControlKind::staticText, 0, 7, 27, 70, 10, u"Path:"},
    {CDigitDpy_Data::expressionId, DialogControlKind::placeholder, 0, 80, 25, 180, 12},
    {7621, DialogControlKind::staticText, 0, 7, 43, 70, 10, u"Comment:"},
    {CDigitDpy_Data::commentId, DialogControlKind::placeholder, 0, 80, 41, 180, 12},
    {7622, DialogControlKind::staticText, 0, 7, 59, 70, 10, u"Mode:"},
    {CDigitDpy_Data::samplingId, DialogControlKind::placeholder, 0, 80, 57, 100, 12},
    {CDigitDpy_Data::intervalLabelId, DialogControlKind::staticText, 0, 7, 75, 70, 10,
     u"Interval:"},
    {CDigitDpy_Data::intervalId, DialogControlKind::placeholder, 0, 80, 73, 100, 12},
    {7623, DialogControlKind::staticText, 0, 7, 95, 70, 10, u"Minimum:"},
    {CDigitDpy_Data::minimumId, DialogControlKind::staticText, 0, 80, 95, 100, 10},
    {7624, DialogControlKind::staticText, 0, 7, 107, 70, 10, u"Maximum:"},
    {CDigitDpy_Data::maximumId, DialogControlKind::staticText, 0, 80, 107, 100, 10},
    {7625, DialogControlKind::staticText, 0, 7, 119, 70, 10, u"Value:"},
    {CDigitDpy_Data::lastId, DialogControlKind::staticText, 0, 80, 119, 100, 10},
    {CDigitDpy_Data::resetId, DialogControlKind::button, 0, 190, 105, 60, 14, u"Reset"},
}};
constexpr DialogTemplate digitDpyDataLayout{CDigitDpy_Data::templateId, 0, 268, 140,
                                            digitDpyDataRows};

// Captions, values and the reset button belong together: an id left out here would stay visible
// when showCurrentValues hides the rest.
constexpr int currentValueIds[] = {7623,
                                   CDigitDpy_Data::minimumId,
                                   7624,
                                   CDigitDpy_Data::maximumId,
                                   7625,
                                   CDigitDpy_Data::lastId,
                                   CDigitDpy_Data::resetId};

} // namespace

CDigitDpy_Data::CDigitDpy_Data() : CBasePropertyPage(templateId) {
    DialogTemplates::add(digitDpyDataLayout);
    setWindowTitle(QStringLiteral("Data"));
}

bool CDigitDpy_Data::OnInitDialog() {
    // The chain stops at the first control that can't be created; the later ones are then not
    // attempted, and the choices and the reset connection are not set up.
    if (!active.createControl(*this, activeId, 0) ||
        !expression.createControl(*this, expressionId, 0) ||
        !comment.createControl(*this, commentId, 0) ||
        !sampling.createDropDownControl(*this, samplingId, 0) ||
        !interval.createControl(*this, intervalId, 0))
        return false;
    // The order is fixed by observerChoice and samplerChoice: "Observer" has index 0 and so choice
    // 1, "Sampler" index 1 and choice 2.
    sampling.AddString(u"Observer");
    sampling.AddString(u"Sampler");
    if (QPushButton* reset = resetButton())
        QObject::connect(reset, &QPushButton::clicked,
                         [this] { invokeOwnerAttribute(this, resetAction, false); });
    return true;
}

void CDigitDpy_Data::showInterval(bool shown) {
    interval.setVisible(shown);
    // The caption is a control of its own, so it has to be hidden along with the field.
    if (QWidget* label = control(intervalLabelId))
        label->setVisible(shown);
}

void CDigitDpy_Data::showCurrentValues(bool shown) {
    for (int id : currentValueIds)
        if (QWidget* field = control(id))
            field->setVisible(shown);
}

void CDigitDpy_Data::setCurrentValues(const QString& minimum, const QString& maximum,
                                      const QString& last) {
    // Both arrays are in the same order, as entry i of one goes with entry i of the other. The
    // pointers refer to the arguments and are used only during the call.
    const int ids[] = {minimumId, maximumId, lastId};
    const QString* texts[] = {&minimum, &maximum, &last};
    for (int i = 0; i < 3; ++i)
        if (auto* label = qobject_cast<QLabel*>(control(ids[i])))
            label->setText(*texts[i]);
}

QString CDigitDpy_Data::minimumText() const {
    auto* label = qobject_cast<QLabel*>(control(minimumId));
    // An empty text can mean an empty label as well as no label at all.
    return label ? label->text() : QString();
}

QString CDigitDpy_Data::maximumText() const {
    auto* label = qobject_cast<QLabel*>(control(maximumId));
    return label ? label->text() : QString();
}

QPushButton* CDigitDpy_Data::resetButton() const {
    // Null when there is no such control or it isn't a QPushButton; OnInitDialog then skips the
    // connection.
    return qobject_cast<QPushButton*>(control(resetId));
}
