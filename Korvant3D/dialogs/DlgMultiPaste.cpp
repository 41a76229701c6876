/*
 * Edits the engine's copy count and offset in place and pastes the clipboard with them. The fields
 * write to currentSpec as they are edited or left, so there is no separate apply step, and onPaste
 * takes the count from there and not from the field. The count is kept in two stages: each valid
 * keystroke goes to the engine, while confirmedCount_ changes only when the field is left with a
 * valid value, and serves to undo half-typed numbers. Without currentSpec the dialog works with a
 * count of 1 and stores nothing.
 */
#include "Korvant3D/dialogs/DlgMultiPaste.h"

#include "Korvant3D/dialogs/ClipboardPaste.h"
#include "Korvant3D/dialogs/DialogMessage.h"
#include "Korvant3D/dialogs/PlacedControl.h"
#include "Korvant3D/model/SpecInterface.h"
#include "Korvant3D/pages/CNumEdit.h"
#include "Korvant3D/pages/CNumSpinCtrl.h"
#include "KorvantBase/PhysLength.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantUI/framework/DialogTemplate.h"

#include <QLabel>
#include <QPushButton>

#include <cmath>
#include <limits>
#include <string>

namespace {

constexpr std::uint32_t valueRangeMessage = 5832;

constexpr std::array<DialogControlRow, 17> multiPasteRows = {{
    {0, DialogControlKind::groupBox, 0, 7, 4, 130, 30, u"Number of copies"},
    {DlgMultiPaste::countId, DialogControlKind::placeholder, 0, 15, 15, 60, 13},
    {DlgMultiPaste::countSpinId, DialogControlKind::placeholder, 0, 75, 15, 10, 13},
    {0, DialogControlKind::groupBox, 0, 7, 38, 130, 62, u"Offset"},
    {0, DialogControlKind::staticText, 0, 15, 51, 10, 8, u"X:"},
    {DlgMultiPaste::offsetIds[0], DialogControlKind::placeholder, 0, 28, 49, 60, 13},
    {DlgMultiPaste::offsetSpinIds[0], DialogControlKind::placeholder, 0, 88, 49, 10, 13},
    {DlgMultiPaste::unitLabelIds[0], DialogControlKind::staticText, 0, 102, 51, 30, 8, u""},
    {0, DialogControlKind::staticText, 0, 15, 67, 10, 8, u"Y:"},
    {DlgMultiPaste::offsetIds[1], DialogControlKind::placeholder, 0, 28, 65, 60, 13},
    {DlgMultiPaste::offsetSpinIds[1], DialogControlKind::placeholder, 0, 88, 65, 10, 13},
    {DlgMultiPaste::unitLabelIds[1], DialogControlKind::staticText, 0, 102, 67, 30, 8, u""},
    {0, DialogControlKind::staticText, 0, 15, 83, 10, 8, u"Z:"},
    {DlgMultiPaste::offsetIds[2], DialogControlKind::placeholder, 0, 28, 81, 60, 13},
    {DlgMultiPaste::offsetSpinIds[2], DialogControlKind::placeholder, 0, 88, 81, 10, 13},
    {DlgMultiPaste::unitLabelIds[2], DialogControlKind::staticText, 0, 102, 83, 30, 8, u""},
    {DlgMultiPaste::pasteId, DialogControlKind::button, 0, 87, 106, 50, 14, u"Paste"},
}};
constexpr DialogTemplate multiPasteLayout{DlgMultiPaste::templateId, 0, 144, 127, multiPasteRows};

// Both limits are allowed. A value that is not a number fails the comparisons and so counts as out
// of range.
bool isCountInRange(double count) {
    return count >= SpecInterface::minMultiPasteCount && count <= SpecInterface::maxMultiPasteCount;
}

} // namespace

DlgMultiPaste::DlgMultiPaste(QWidget* parent) : DlgBase(templateId, false, parent) {
    DialogTemplates::add(multiPasteLayout);
    setWindowTitle(QStringLiteral("Multiple Paste"));
}

// Each call makes a new dialog, without looking for an open one. The object is bound before the
// window is created.
DlgMultiPaste* DlgMultiPaste::openMultiPasteDialog(GraphObject* object) {
    auto* dialog = new DlgMultiPaste;
    dialog->SetGraphObject(object);
    if (!dialog->Create()) {
        delete dialog;
        return nullptr;
    }
    dialog->show();
    return dialog;
}

void DlgMultiPaste::OnInitDialog() {
    DlgBase::OnInitDialog();
    count_ = placeControl(*this, countId, new CNumEdit);
    auto* countSpin = placeControl(*this, countSpinId, new CNumSpinCtrl);
    countSpin->attachToEdit(*count_);
    countSpin->SetValueRange(SpecInterface::minMultiPasteCount, SpecInterface::maxMultiPasteCount);
    countSpin->SetStep(1);
    const QString unit = QString::fromUtf8(PredestSettings::lengthUnitInEffect().name);
    for (std::size_t axis = 0; axis < offsets_.size(); ++axis) {
        offsets_[axis] = placeControl(*this, offsetIds[axis], new CNumEdit);
        auto* spin = placeControl(*this, offsetSpinIds[axis], new CNumSpinCtrl);
        spin->attachToEdit(*offsets_[axis]);
        // An offset may be negative and has no limit of its own. The lower bound has to be
        // lowest(), since min() of a double is the smallest positive value.
        spin->SetValueRange(std::numeric_limits<double>::lowest(),
                            std::numeric_limits<double>::max());
        spin->SetStep(0.1);
        if (auto* label = qobject_cast<QLabel*>(control(unitLabelIds[axis])))
            label->setText(unit);
        if (currentSpec)
            offsets_[axis]->SetLengthValue(currentSpec->multiPasteOffset[axis]);
        // Leaving any one of the three fields stores all three offsets.
        connect(offsets_[axis], &QLineEdit::editingFinished, this, [this] { onOffsetLeft(); });
    }
    const int stored = currentSpec ? currentSpec->multiPasteCount : 1;
    // A stored count of zero or less is shown as 1.
    confirmedCount_ = stored > 0 ? stored : 1;
    count_->SetValue(confirmedCount_);
    // Connected after the first value is set, because textChanged is also sent for changes made by
    // code and would write the loaded value straight back to the engine.
    connect(count_, &QLineEdit::textChanged, this, [this] { onCountEdited(); });
    connect(count_, &QLineEdit::editingFinished, this, [this] { onCountLeft(); });
    if (auto* paste = qobject_cast<QPushButton*>(control(pasteId))) {
        paste->setDefault(true);
        connect(paste, &QAbstractButton::clicked, this, [this] { onPaste(); });
    }
}

void DlgMultiPaste::onCountEdited() {
    const double count = count_->GetValue();
    // A number out of range leaves the last valid one in the engine, so a field emptied while
    // typing does no harm. The count is rounded to the nearest whole number, 2.6 to 3.
    if (currentSpec && isCountInRange(count))
        currentSpec->multiPasteCount = static_cast<std::int32_t>(std::lround(count));
}

void DlgMultiPaste::onCountLeft() {
    const double count = count_->GetValue();
    if (isCountInRange(count)) {
        // Stored once more so that the confirmed count is the rounded number the engine holds, not
        // the raw value of the field.
        onCountEdited();
        confirmedCount_ = currentSpec ? currentSpec->multiPasteCount : 1;
        return;
    }
    // Typing "1001" passes through 100 on its way: the count left behind is the one the field
    // last held when it was left.
    if (currentSpec)
        currentSpec->multiPasteCount = confirmedCount_;
    // The field also loses the focus when another window becomes active. The count has been put
    // back by now, but no message is shown and the focus is not pulled back.
    if (!isActiveWindow())
        return;
    const std::string least = std::to_string(SpecInterface::minMultiPasteCount);
    const std::string most = std::to_string(SpecInterface::maxMultiPasteCount);
    DialogMessage::notify(valueRangeMessage, {"Count", least.c_str(), most.c_str()});
    count_->setModified(false);
    count_->setFocus();
    // Only the stored count was put back; the rejected text stays in the field, selected, so that
    // typing replaces it.
    count_->selectAll();
}

void DlgMultiPaste::onOffsetLeft() {
    if (!currentSpec)
        return;
    for (std::size_t axis = 0; axis < offsets_.size(); ++axis)
        currentSpec->multiPasteOffset[axis] =
            offsets_[axis]->GetValue() * PhysLength::getCalcPropFactor();
}

void DlgMultiPaste::onPaste() {
    // The kept count is used even if the field shows something else, and anything below 1 pastes
    // once.
    const int count = currentSpec ? currentSpec->multiPasteCount : 1;
    ClipboardPaste::pasteInto(GetGraphObject(), nullptr, count > 0 ? count : 1);
    OnOK();
}
