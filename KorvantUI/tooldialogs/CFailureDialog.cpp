#include "KorvantUI/tooldialogs/CFailureDialog.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/DialogHelpers.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/framework/DialogTemplate.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>

#include <array>

namespace {

using Kind = DialogControlKind;
using Dialog = CFailureDialog;

constexpr std::array<DialogControlRow, 24> failureRows = {{
    {0, Kind::staticText, 0, 7, 9, 60, 10, u"Name:"},
    {Dialog::nameId, Kind::edit, 0, 80, 7, 180, 12},
    {Dialog::failedId, Kind::checkBox, 0, 7, 24, 60, 10, u"Failed"},
    {Dialog::activeId, Kind::placeholder, 0, 80, 22, 80, 12, u"Active"},
    {0, Kind::staticText, 0, 7, 41, 60, 10, u"Start:"},
    {Dialog::startId, Kind::placeholder, 0, 80, 39, 180, 12},
    {0, Kind::staticText, 0, 7, 56, 60, 10, u"Stop:"},
    {Dialog::stopId, Kind::placeholder, 0, 80, 54, 180, 12},
    {Dialog::availabilityFormId, Kind::placeholder, 0, 7, 70, 120, 12, u"Availability"},
    {Dialog::availabilityLabelId, Kind::staticText, 0, 7, 87, 60, 10, u"Availability:"},
    {Dialog::availabilityId, Kind::edit, 0, 80, 85, 40, 12},
    {Dialog::mttrLabelId, Kind::staticText, 0, 124, 87, 45, 10, u"%    MTTR:"},
    {Dialog::mttrId, Kind::placeholder, 0, 170, 85, 90, 12},
    {Dialog::mttrHintId, Kind::staticText, 0, 80, 99, 180, 10, u"MTTR[, Lower Bound, Upper Bound]"},
    {Dialog::intervalLabelId, Kind::staticText, 0, 7, 113, 60, 10, u"Interval:"},
    {Dialog::intervalId, Kind::placeholder, 0, 80, 111, 180, 12},
    {Dialog::durationLabelId, Kind::staticText, 0, 7, 128, 60, 10, u"Duration:"},
    {Dialog::durationId, Kind::placeholder, 0, 80, 126, 180, 12},
    {Dialog::hintId, Kind::staticText, 0, 80, 140, 180, 10},
    {0, Kind::staticText, 0, 7, 155, 70, 10, u"Failure relates to:"},
    {Dialog::modeId, Kind::placeholder, 0, 80, 153, 120, 12},
    {Dialog::okId, Kind::button, 0, 100, 172, 50, 14, u"OK"},
    {Dialog::cancelId, Kind::button, 0, 155, 172, 50, 14, u"Cancel"},
    {Dialog::applyId, Kind::button, 0, 210, 172, 50, 14, u"Apply"},
}};
constexpr DialogTemplate failureLayout{Dialog::templateId, 0, 268, 192, failureRows};

} // namespace

CFailureDialog::CFailureDialog(NwObj* object, unsigned index, bool isNew)
    : link_(object), index_(index), new_(isNew) {
    DialogTemplates::add(failureLayout);
}

CFailureDialog* CFailureDialog::open(NwObj* object, unsigned index, bool isNew) {
    auto* dialog = new CFailureDialog(object, index, isNew);
    if (!dialog->Create(templateId)) {
        delete dialog;
        return nullptr;
    }
    dialog->setWindowTitle(QStringLiteral("Failure"));
    if (QWidget* owner = dialog->parentWidget())
        dialog->move(owner->geometry().center() - dialog->rect().center());
    return dialog;
}

CFailureDialog* CFailureDialog::findDialog(NwObj* object, unsigned index) {
    VantrixAPI* facade = DialogIF::facade();
    if (!facade || !object)
        return nullptr;
    std::size_t position = 0;
    while (CFailureDialog* dialog = findNextDialog<CFailureDialog>(position))
        if (!dialog->closing_ && dialog->index_ == index && dialog->link_ &&
            facade->GetNwObj(dialog->link_.get()) == object)
            return dialog;
    return nullptr;
}

void CFailureDialog::profileRemoved(NwObj* object, unsigned index) {
    VantrixAPI* facade = DialogIF::facade();
    if (!facade || !object)
        return;
    std::size_t position = 0;
    while (CFailureDialog* dialog = findNextDialog<CFailureDialog>(position)) {
        if (dialog->closing_ || dialog->index_ < index || !dialog->link_ ||
            facade->GetNwObj(dialog->link_.get()) != object)
            continue;
        if (dialog->index_ > index) {
            --dialog->index_;
            continue;
        }
        // Its codes would reach the profile that took the index.
        dialog->closing_ = true;
        dialog->hide();
        dialog->deleteLater();
    }
}

void CFailureDialog::profilesSwapped(NwObj* object, unsigned first, unsigned second) {
    VantrixAPI* facade = DialogIF::facade();
    if (!facade || !object)
        return;
    std::size_t position = 0;
    while (CFailureDialog* dialog = findNextDialog<CFailureDialog>(position)) {
        if (dialog->closing_ || !dialog->link_ || facade->GetNwObj(dialog->link_.get()) != object)
            continue;
        if (dialog->index_ == first)
            dialog->index_ = second;
        else if (dialog->index_ == second)
            dialog->index_ = first;
    }
}

void CFailureDialog::OnInitDialog() {
    const struct {
        ChangeCtrl* control;
        int id;
    } controls[] = {
        {&active, activeId},     {&start, startId},       {&stop, stopId},
        {&interval, intervalId}, {&duration, durationId}, {&availabilityForm, availabilityFormId},
        {&mttr, mttrId},         {&mode, modeId},
    };
    for (const auto& entry : controls)
        if (!entry.control->createControl(*this, entry.id, 0)) {
            setCreationFailure();
            return;
        }
    active.SetCheckBoxName(QStringLiteral("Active"));
    availabilityForm.SetCheckBoxName(QStringLiteral("Availability"));
    if (QWidget* hint = control(mttrHintId))
        hint->hide();
    connect(&availabilityForm.checkBox(), &QAbstractButton::clicked, this,
            [this] { OnAvailabilityParamsClick(); });
    // The availability and the MTTR are set here together.
    if (QLineEdit* percent = availabilityPercent())
        connect(percent, &QLineEdit::textEdited, this, [this] { mttr.SetChangeFlag(true); });
    for (ComboEditChCtrl* field : {&start, &stop, &interval, &duration}) {
        connect(&field->list(), &QComboBox::currentIndexChanged, this,
                [this, field] { showHint(field); });
        field->field().installEventFilter(this);
    }
    mttr.field().installEventFilter(this);
    const struct {
        int id;
        void (CFailureDialog::*handler)();
    } buttons[] = {
        {okId, &CFailureDialog::OnOK},
        {cancelId, &CFailureDialog::OnCancel},
        {applyId, &CFailureDialog::OnApply},
    };
    for (const auto& entry : buttons)
        if (QAbstractButton* pressed = button(entry.id))
            connect(pressed, &QAbstractButton::clicked, this,
                    [this, handler = entry.handler] { (this->*handler)(); });
}

bool CFailureDialog::eventFilter(QObject* watched, QEvent* event) {
    const bool focusIn = event->type() == QEvent::FocusIn;
    if (focusIn || event->type() == QEvent::FocusOut) {
        if (watched == &mttr.field()) {
            if (QWidget* hint = control(mttrHintId))
                hint->setVisible(focusIn);
        } else {
            for (ComboEditChCtrl* field : {&start, &stop, &interval, &duration})
                if (watched == &field->field())
                    showHint(focusIn ? field : nullptr);
        }
    }
    return CBaseDialog::eventFilter(watched, event);
}

void CFailureDialog::showHint(ComboEditChCtrl* field) {
    auto* hint = qobject_cast<QLabel*>(control(hintId));
    if (!hint)
        return;
    if (field)
        DialogHelpers::ShowSelectionHelpText(field->list(), *hint);
    else
        hint->clear();
}

QLineEdit* CFailureDialog::name() const {
    return qobject_cast<QLineEdit*>(control(nameId));
}

QAbstractButton* CFailureDialog::failed() const {
    return button(failedId);
}

QLineEdit* CFailureDialog::availabilityPercent() const {
    return qobject_cast<QLineEdit*>(control(availabilityId));
}

void CFailureDialog::setAvailabilityAndMTTR(double percent, const std::string& text, bool changed) {
    writtenAvailability_ = QString::asprintf("%.15g", percent);
    writtenMttr_ = QString::fromStdString(text);
    if (QLineEdit* field = availabilityPercent())
        field->setText(writtenAvailability_);
    mttr.field().setText(writtenMttr_);
    mttr.SetChangeFlag(changed);
}

bool CFailureDialog::getAvailabilityAndMTTR(double& availability, std::string& text) {
    const QLineEdit* field = availabilityPercent();
    const QString percent = field ? field->text().left(47) : QString();
    availability = percent.toDouble() * 0.01;
    const QString shownMttr = mttr.field().text();
    text = shownMttr.toStdString();
    return new_ || percent != writtenAvailability_ || shownMttr != writtenMttr_;
}

void CFailureDialog::OnAvailabilityParamsClick() {
    const bool form = availabilityForm.GetCheckBox();
    mttr.EnableWindow(form);
    for (int id : {availabilityId, availabilityLabelId, mttrLabelId})
        if (QWidget* shown = control(id))
            shown->setEnabled(form);
    for (ComboEditChCtrl* field : {&interval, &duration}) {
        field->SetEnableComboWindow(!form);
        field->SetEnableEditWindow(!form);
        field->SetEnableChangeFlagWindow(!form);
    }
    for (int id : {intervalLabelId, durationLabelId})
        if (QWidget* shown = control(id))
            shown->setEnabled(!form);
}

void CFailureDialog::send(int code) {
    if (VantrixAPI* facade = DialogIF::facade())
        facade->FailureAttribute(this, code);
}

void CFailureDialog::OnOK() {
    send(actionApply);
    new_ = false;
    finish();
}

void CFailureDialog::OnCancel() {
    finish();
}

void CFailureDialog::OnApply() {
    send(actionApply);
    new_ = false;
    send(actionFill);
}

void CFailureDialog::finish() {
    if (closing_)
        return;
    closing_ = true;
    send(actionClose);
    if (new_)
        send(actionRemoveNew);
    hide();
    deleteLater();
}

void CFailureDialog::closeEvent(QCloseEvent* event) {
    finish();
    CBaseDialog::closeEvent(event);
}
