/*
 * Shows and edits the settings for drawing lines and arcs while a curve is being drawn. The values
 * live in the shared PolyCurveDefaultsSettings in metres and radians; the fields hold them in the
 * user's length unit and in degrees. Input travels from a field or box through
 * WriteDialogValuesToSettings() into the settings, and the drawing reports back through
 * updateDefaultsDialog(), which leaves fixed values alone and fills the fields again. Arc length,
 * radius and centre angle depend on one another, so a change to one recomputes those not fixed.
 * CreateDlg() registers the window as the open one, and closeDialog() saves its place and deletes
 * it.
 */
#include "KorvantCore/graphics/ui/CPolyCurveDefaultsDialog.h"

#include "KorvantBase/PhysLength.h"
#include "KorvantCore/frames/MouseGrab.h"
#include "KorvantCore/graphics/CurveDrawing.h"
#include "KorvantCore/graphics/PolyCurveDefaultsSettings.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "platform/ui/QtText.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCursor>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <numbers>

namespace {

using Settings = PolyCurveDefaultsSettings;

// Serves both as the least difference that counts as a change and as the least divisor, in stored
// units: metres for lengths, radians for angles.
constexpr double tiny = 1e-6;
constexpr double degrees = 180 / std::numbers::pi;
// The least length a fixed length may have, in metres.
constexpr double leastLength = 0.001;
// The text a field was last given, which stands for the stored value unless retyped.
constexpr const char* shownTextProperty = "shownText";

// The one window shown, or null. CreateDlg() sets it and the destructor clears it.
CPolyCurveDefaultsDialog* openDialog = nullptr;

// The pattern also accepts an empty text, "-" and ".", so editingFinished arrives for these too
// and the handlers have to deal with them. The validator belongs to the field and goes with it.
QLineEdit* numberField(int id, bool signedValue) {
    auto* field = DialogTemplates::withControlId(new QLineEdit, id);
    const QString pattern =
        signedValue ? QStringLiteral("-?[0-9]*([.][0-9]*)?") : QStringLiteral("[0-9]*([.][0-9]*)?");
    field->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), field));
    return field;
}

QCheckBox* fixedBox(int id) {
    return DialogTemplates::withControlId(new QCheckBox(QStringLiteral("fixed")), id);
}

// Text that is no number, such as an empty field or a lone "-", counts as 0.
double number(const QLineEdit& field) {
    return field.text().toDouble();
}

// A length that may be fixed: a drawing must not go on with a length of nothing or no number.
bool fixableLength(double length) {
    return std::isfinite(length) && length > 0;
}

bool differs(double a, double b) {
    return std::fabs(a - b) >= tiny;
}

// |a / b|, or the fallback where b is no divisor: a drawing must not get an endless value.
double quotient(double a, double b, double fallback) {
    return std::fabs(b) < tiny ? fallback : std::fabs(a / b);
}

} // namespace

CPolyCurveDefaultsDialog::CPolyCurveDefaultsDialog()
    : lineAngle_(numberField(lineAngleId, true)), lineLength_(numberField(lineLengthId, false)),
      arcAngle_(numberField(arcAngleId, true)), arcLength_(numberField(arcLengthId, false)),
      curveAngle_(numberField(curveAngleId, true)), radius_(numberField(radiusId, false)),
      height_(numberField(heightId, true)), lineAngleFixed_(fixedBox(lineAngleFixedId)),
      lineLengthFixed_(fixedBox(lineLengthFixedId)), arcAngleFixed_(fixedBox(arcAngleFixedId)),
      arcLengthFixed_(fixedBox(arcLengthFixedId)), curveAngleFixed_(fixedBox(curveAngleFixedId)),
      radiusFixed_(fixedBox(radiusFixedId)),
      lineLabels_{
          DialogTemplates::withControlId(new QLabel(QStringLiteral("Tangential angle:")), 2971),
          DialogTemplates::withControlId(new QLabel(QStringLiteral("Line length:")), 2937)},
      arcLabels_{
          DialogTemplates::withControlId(new QLabel(QStringLiteral("Tangential angle:")), 3096),
          DialogTemplates::withControlId(new QLabel(QStringLiteral("Arc length:")), 3102),
          DialogTemplates::withControlId(new QLabel(QStringLiteral("Curve angle:")), 3073),
          DialogTemplates::withControlId(new QLabel(QStringLiteral("Radius:")), 3074)},
      unitLabels_{DialogTemplates::withControlId(new QLabel(QStringLiteral("mm")), 2945),
                  DialogTemplates::withControlId(new QLabel(QStringLiteral("mm")), 3043),
                  DialogTemplates::withControlId(new QLabel(QStringLiteral("mm")), 3048),
                  DialogTemplates::withControlId(new QLabel(QStringLiteral("mm")), 3659)},
      finish_(DialogTemplates::withControlId(new QPushButton(QStringLiteral("Finish")), finishId)),
      abort_(DialogTemplates::withControlId(new QPushButton(QStringLiteral("Abort")), abortId)),
      deleteLastPoint_(DialogTemplates::withControlId(
          new QPushButton(QStringLiteral("Delete Last Point")), deleteLastPointId)) {
    setObjectName(QString::number(templateId));
    setWindowTitle(QStringLiteral("Line/Arc Parameters"));
    setWindowFlags(Qt::Tool);
    const double metresPerUnit = PhysLength::getCalcPropFactor();
    // Units per metre: with 0.001 metres to a unit the factor is 1000, and 0.25 m is shown as 250.
    // It is set once, here; the unit text given to CreateDlg() or resetDlg() changes the labels
    // only.
    unitFactor_ = metresPerUnit > 0 ? 1 / metresPerUnit : 1;

    auto row = [](QGridLayout& grid, int at, QLabel* label, QLineEdit* field, QLabel* unit,
                  QCheckBox* fixed) {
        grid.addWidget(label, at, 0);
        grid.addWidget(field, at, 1);
        grid.addWidget(unit, at, 2);
        if (fixed)
            grid.addWidget(fixed, at, 3);
    };
    auto* lines =
        DialogTemplates::withControlId(new QGroupBox(QStringLiteral("Line segments")), 2890);
    auto* lineGrid = new QGridLayout(lines);
    row(*lineGrid, 0, lineLabels_[0], lineAngle_,
        DialogTemplates::withControlId(new QLabel(QStringLiteral("°")), 2819), lineAngleFixed_);
    row(*lineGrid, 1, lineLabels_[1], lineLength_, unitLabels_[0], lineLengthFixed_);
    auto* arcs =
        DialogTemplates::withControlId(new QGroupBox(QStringLiteral("Arc segments")), 3072);
    auto* arcGrid = new QGridLayout(arcs);
    auto* arcDegrees = new QLabel(QStringLiteral("°"));
    row(*arcGrid, 0, arcLabels_[0], arcAngle_, arcDegrees, arcAngleFixed_);
    row(*arcGrid, 1, arcLabels_[1], arcLength_, unitLabels_[1], arcLengthFixed_);
    row(*arcGrid, 2, arcLabels_[2], curveAngle_,
        DialogTemplates::withControlId(new QLabel(QStringLiteral("°")), 3016), curveAngleFixed_);
    row(*arcGrid, 3, arcLabels_[3], radius_, unitLabels_[2], radiusFixed_);
    // The arc's own tangential angle follows the line before it.
    for (QWidget* hidden :
         std::initializer_list<QWidget*>{arcLabels_[0], arcAngle_, arcDegrees, arcAngleFixed_})
        hidden->hide();
    auto* heightGrid = new QGridLayout;
    row(*heightGrid, 0,
        DialogTemplates::withControlId(new QLabel(QStringLiteral("Anchor point height:")), 3657),
        height_, unitLabels_[3], nullptr);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {finish_, abort_, deleteLastPoint_}) {
        // Otherwise QDialog would let Enter in a field press one of these buttons.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    // Stays off until enableEditFields() finds an unrestricted curve with more than one point.
    finish_->setEnabled(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lines);
    layout->addWidget(arcs);
    layout->addLayout(heightGrid);
    layout->addLayout(buttons);

    auto write = [this] { WriteDialogValuesToSettings(); };
    for (QLineEdit* field : {height_, curveAngle_, radius_})
        connect(field, &QLineEdit::editingFinished, this, write);
    for (auto [field, fixed] :
         {std::pair{arcLength_, arcLengthFixed_}, std::pair{lineLength_, lineLengthFixed_}})
        connect(field, &QLineEdit::editingFinished, this, [this, field, fixed] {
            // A refused length stops here, so the settings keep what they had.
            if (!refuseEmptyLength(*field, *fixed))
                WriteDialogValuesToSettings();
        });
    connect(lineAngle_, &QLineEdit::editingFinished, this, [this] {
        // The stored angle is handed over before anything is written, so that a refusal can show
        // it again.
        if (!refuseWideAngle(*lineAngle_, *lineAngleFixed_, settings().lineAngle))
            WriteDialogValuesToSettings();
    });
    connect(arcAngle_, &QLineEdit::editingFinished, this, [this] {
        if (!refuseWideAngle(*arcAngle_, *arcAngleFixed_, settings().arcTangentAngle))
            WriteDialogValuesToSettings();
    });
    // Typing a line value fixes it.
    for (auto [field, fixed] :
         {std::pair{lineAngle_, lineAngleFixed_}, std::pair{lineLength_, lineLengthFixed_}})
        connect(field, &QLineEdit::textEdited, this, [this, fixed] {
            // setChecked() does not emit clicked, so none of the box handlers runs; the tick
            // reaches the settings together with the value, when editing finishes.
            if (!filling_)
                fixed->setChecked(true);
        });
    // The boxes are connected by clicked, not toggled: showSettings() and fixDependency() set them
    // from code, and that must not start another computation.
    connect(curveAngleFixed_, &QCheckBox::clicked, this,
            &CPolyCurveDefaultsDialog::curveAngleFixClicked);
    connect(arcLengthFixed_, &QCheckBox::clicked, this,
            &CPolyCurveDefaultsDialog::arcLengthFixClicked);
    connect(radiusFixed_, &QCheckBox::clicked, this, &CPolyCurveDefaultsDialog::radiusFixClicked);
    connect(lineLengthFixed_, &QCheckBox::clicked, this, [this](bool checked) {
        // Judges the stored length, not the text in the field.
        if (checked && !fixableLength(settings().lineLength)) {
            QApplication::beep();
            showLength(*lineLength_, leastLength, true);
            return;
        }
        WriteDialogValuesToSettings();
    });
    for (QCheckBox* fixed : {lineAngleFixed_, arcAngleFixed_})
        connect(fixed, &QCheckBox::clicked, this, write);
    connect(deleteLastPoint_, &QPushButton::clicked, this,
            [] { CurveDrawing::deleteLastDrawnPoint(); });
    connect(finish_, &QPushButton::clicked, this, [] { CurveDrawing::endCurveDrawing(); });
    connect(abort_, &QPushButton::clicked, this, [] {
        if (CurveDrawing::current())
            MouseGrab::cancelCurrent();
    });
}

CPolyCurveDefaultsDialog::~CPolyCurveDefaultsDialog() {
    // A dialog that was built but never registered by CreateDlg() must not clear the record of the
    // one that is open.
    if (openDialog == this) {
        openDialog = nullptr;
        settings().dialogOpen = false;
    }
}

PolyCurveDefaultsSettings& CPolyCurveDefaultsDialog::settings() {
    return PolyCurveDefaultsSettings::current();
}

CPolyCurveDefaultsDialog*& CPolyCurveDefaultsDialog::dialogPtr() {
    return openDialog;
}

bool CPolyCurveDefaultsDialog::isDialogOpen() {
    return openDialog && openDialog->isVisible();
}

void CPolyCurveDefaultsDialog::closeDialog() {
    CPolyCurveDefaultsDialog* dialog = openDialog;
    if (!dialog)
        return;
    // Comes before the deletion, as the saved flag is a member of the dialog; the line values
    // replaced by fixSettingsAndSaveOldValues() would otherwise stay in the settings. The
    // geometry, too, is read while the window still exists.
    dialog->restoreSavedValues();
    const QRect place = dialog->geometry();
    Settings& record = settings();
    record.windowLeft = place.left();
    record.windowTop = place.top();
    record.windowWidth = place.width();
    record.windowHeight = place.height();
    dialog->hide();
    // The destructor clears openDialog and dialogOpen. As the object is gone at once, none of its
    // own event handlers may call this directly; closeEvent() defers it for that reason.
    delete dialog;
}

QWidget* CPolyCurveDefaultsDialog::control(int id) const {
    return DialogTemplates::findControl(*this, id);
}

// Fills the fields first, so that adjustSize() measures the final texts and labels. Only the
// stored position is used again, and only when neither coordinate is -1; the size is computed
// anew. The result is always 1.
int CPolyCurveDefaultsDialog::CreateDlg(double height, int restrictionCount,
                                        double restrictionAngle, bool unrestricted,
                                        const std::u16string* unitText) {
    fill(height, restrictionCount, restrictionAngle, unrestricted, unitText);
    adjustSize();
    const Settings& record = settings();
    QRect place = geometry();
    if (record.windowLeft != -1 && record.windowTop != -1)
        place.moveTopLeft({record.windowLeft, record.windowTop});
    // Out of the pointer's way.
    const QPoint pointer = QCursor::pos();
    // With the pointer at x = 500 the window's left edge goes to 540. At 580 it would go to 620,
    // which is past 600, so it goes to 0 instead.
    if (place.contains(pointer))
        place.moveLeft(pointer.x() + 40 > 600 ? 0 : pointer.x() + 40);
    move(place.topLeft());
    show();
    openDialog = this;
    settings().dialogOpen = true;
    return 1;
}

// Prepares a window for another curve without moving, showing or registering it.
void CPolyCurveDefaultsDialog::resetDlg(double height, int restrictionCount,
                                        double restrictionAngle, bool unrestricted,
                                        const std::u16string* unitText) {
    fill(height, restrictionCount, restrictionAngle, unrestricted, unitText);
}

void CPolyCurveDefaultsDialog::fill(double height, int restrictionCount, double restrictionAngle,
                                    bool unrestricted, const std::u16string* unitText) {
    if (unitText)
        for (QLabel* unit : unitLabels_)
            unit->setText(toQString(*unitText));
    // From here on closeDialog() puts back only values saved after this call.
    savedValues_ = false;
    Settings& record = settings();
    record.height = height;
    // Fixed line values carry over from one curve to the next, while free ones start at 0. The arc
    // values are kept in either case.
    if (!record.isFixed(Settings::fixedLineAngle))
        record.lineAngle = 0;
    if (!record.isFixed(Settings::fixedLineLength))
        record.lineLength = 0;
    record.unrestricted = unrestricted;
    record.restrictionAngle = restrictionAngle;
    record.restrictionCount = restrictionCount;
    record.pointCount = 0;
    showSettings();
}

// A fixed value is shown with up to 15 significant digits, a free one with three decimals:
// 123.4567 appears in full when fixed and as 123.457 when free. The text is also stored as a
// property, and it must be the same string, since wasTyped() compares the two. setText() moves the
// cursor to the end, so its position is put back, cut to the new length.
void CPolyCurveDefaultsDialog::showValue(QLineEdit& field, double shown, bool fixed) {
    const int cursor = field.cursorPosition();
    const QString text = fixed ? QString::number(shown, 'g', 15) : QString::number(shown, 'f', 3);
    field.setText(text);
    field.setProperty(shownTextProperty, text);
    field.setCursorPosition(std::min(cursor, int(text.size())));
}

void CPolyCurveDefaultsDialog::showLength(QLineEdit& field, double metres, bool fixed) {
    showValue(field, metres * unitFactor_, fixed);
}

void CPolyCurveDefaultsDialog::showAngle(QLineEdit& field, double radians, bool fixed) {
    showValue(field, radians * degrees, fixed);
}

// Fills every field and box from the settings. While filling_ is set, the handlers that fix a line
// value on typing do nothing.
void CPolyCurveDefaultsDialog::showSettings() {
    filling_ = true;
    const Settings& record = settings();
    showAngle(*lineAngle_, record.lineAngle, record.isFixed(Settings::fixedLineAngle));
    showLength(*lineLength_, record.lineLength, record.isFixed(Settings::fixedLineLength));
    showAngle(*arcAngle_, record.arcTangentAngle, record.isFixed(Settings::fixedArcTangentAngle));
    showLength(*arcLength_, record.bowLength, record.isFixed(Settings::fixedBowLength));
    showAngle(*curveAngle_, record.centerAngle, record.isFixed(Settings::fixedCenterAngle));
    showLength(*radius_, record.radius, record.isFixed(Settings::fixedRadius));
    // The height has no box and is shown like a fixed value, with all its digits.
    showLength(*height_, record.height, true);
    lineAngleFixed_->setChecked(record.isFixed(Settings::fixedLineAngle));
    lineLengthFixed_->setChecked(record.isFixed(Settings::fixedLineLength));
    arcAngleFixed_->setChecked(record.isFixed(Settings::fixedArcTangentAngle));
    arcLengthFixed_->setChecked(record.isFixed(Settings::fixedBowLength));
    curveAngleFixed_->setChecked(record.isFixed(Settings::fixedCenterAngle));
    radiusFixed_->setChecked(record.isFixed(Settings::fixedRadius));
    filling_ = false;
}

double CPolyCurveDefaultsDialog::lengthIn(const QLineEdit& field) const {
    return number(field) / unitFactor_;
}

double CPolyCurveDefaultsDialog::angleIn(const QLineEdit& field) const {
    return number(field) / degrees;
}

// A field as it was shown keeps the stored value: its text is rounded to three places.
double CPolyCurveDefaultsDialog::typedLength(const QLineEdit& field, double stored) const {
    // Example: 0.1234567 m is shown as 123.457 when free. Reading that back would store 0.123457,
    // so an untouched field returns the stored number instead.
    return wasTyped(field) ? lengthIn(field) : stored;
}

double CPolyCurveDefaultsDialog::typedAngle(const QLineEdit& field, double stored) const {
    return wasTyped(field) ? angleIn(field) : stored;
}

// Typing the shown text again counts as untouched.
bool CPolyCurveDefaultsDialog::wasTyped(const QLineEdit& field) {
    return field.text() != field.property(shownTextProperty).toString();
}

// Takes over boxes and fields, then brings arc length, centre angle and radius into agreement. The
// flags go first because the computations below ask which values are fixed.
void CPolyCurveDefaultsDialog::WriteDialogValuesToSettings() {
    Settings& record = settings();
    record.setFixed(Settings::fixedRadius, radiusFixed_->isChecked());
    record.setFixed(Settings::fixedCenterAngle, curveAngleFixed_->isChecked());
    record.setFixed(Settings::fixedLineAngle, lineAngleFixed_->isChecked());
    record.setFixed(Settings::fixedArcTangentAngle, arcAngleFixed_->isChecked());
    record.setFixed(Settings::fixedBowLength, arcLengthFixed_->isChecked());
    record.setFixed(Settings::fixedLineLength, lineLengthFixed_->isChecked());
    record.lineLength = typedLength(*lineLength_, record.lineLength);
    // An angle beyond the tangential limit is dropped and the former one stays.
    if (const double angle = typedAngle(*lineAngle_, record.lineAngle);
        record.withinTangentialLimit(angle))
        record.lineAngle = angle;
    if (const double angle = typedAngle(*arcAngle_, record.arcTangentAngle);
        record.withinTangentialLimit(angle))
        record.arcTangentAngle = angle;

    // The former values are kept to find out which of the three the user changed; that decides
    // which of them are recomputed.
    const double oldRadius = record.radius;
    const double oldLength = record.bowLength;
    const double oldAngle = record.centerAngle;
    record.radius = typedLength(*radius_, oldRadius);
    record.bowLength = typedLength(*arcLength_, oldLength);
    record.centerAngle = typedAngle(*curveAngle_, oldAngle);
    const bool lengthChanged = differs(record.bowLength, oldLength);
    const bool angleChanged = differs(record.centerAngle, oldAngle);
    if (!lengthChanged && !angleChanged) {
        // Only the radius changed: the angle follows from the length, then the length from the
        // rule. With a length of 2 and a radius going from 1 to 4 a free angle becomes 2 / 4 = 0.5
        // radians.
        if (differs(record.radius, oldRadius)) {
            if (!record.isFixed(Settings::fixedCenterAngle)) {
                record.centerAngle = quotient(record.bowLength, record.radius, record.centerAngle);
                showAngle(*curveAngle_, record.centerAngle, false);
            }
            if (!record.isFixed(Settings::fixedBowLength)) {
                record.bowLength = record.arcLengthRule();
                showLength(*arcLength_, record.bowLength, false);
            }
        }
    } else {
        // The radius comes last, as it divides the length and angle settled just before. A length
        // going from 2 to 3 at radius 2 gives a free angle of 1.5, and the radius stays 3 / 1.5 =
        // 2. With the angle fixed at 0.5 the radius becomes 6. Changing only the angle to 0.5 with
        // the length fixed at 2 gives a radius of 4.
        if (!lengthChanged && !record.isFixed(Settings::fixedBowLength)) {
            record.bowLength = record.arcLengthRule();
            showLength(*arcLength_, record.bowLength, false);
        }
        if (lengthChanged && !record.isFixed(Settings::fixedCenterAngle)) {
            record.centerAngle = quotient(record.bowLength, record.radius, record.centerAngle);
            showAngle(*curveAngle_, record.centerAngle, false);
        }
        if (!record.isFixed(Settings::fixedRadius)) {
            record.radius = quotient(record.bowLength, record.centerAngle, record.radius);
            showLength(*radius_, record.radius, false);
        }
    }
    record.height = typedLength(*height_, record.height);
}

// Acts only while the box is ticked; a free length may be empty or 0. True means that the field
// now shows the least length and that the caller must not write the settings.
bool CPolyCurveDefaultsDialog::refuseEmptyLength(QLineEdit& field, const QCheckBox& fixed) {
    bool valid = false;
    const double value = field.text().toDouble(&valid);
    if (!fixed.isChecked() || (valid && fixableLength(value)))
        return false;
    QApplication::beep();
    showLength(field, leastLength, true);
    return true;
}

// Refuses only a fixed angle, with the limit switched on and more than one point drawn. The field
// then shows the stored angle again, and the caller must skip writing.
bool CPolyCurveDefaultsDialog::refuseWideAngle(QLineEdit& field, const QCheckBox& fixed,
                                               double stored) {
    const Settings& record = settings();
    if (!fixed.isChecked() || !record.limitTangentialAngle || record.pointCount <= 1 ||
        std::fabs(angleIn(field)) <= Settings::tangentialAngleLimit)
        return false;
    QApplication::beep();
    showAngle(field, stored, true);
    return true;
}

void CPolyCurveDefaultsDialog::fixDependency(QCheckBox& clicked) {
    // Two of centre angle, arc length and radius fix the third.
    if (!curveAngleFixed_->isChecked() || !arcLengthFixed_->isChecked() ||
        !radiusFixed_->isChecked())
        return;
    // The box just clicked keeps its tick and another one gives way: clicking the arc length
    // releases the centre angle, clicking either of the other two releases the arc length.
    QApplication::beep();
    (&clicked == arcLengthFixed_ ? curveAngleFixed_ : arcLengthFixed_)->setChecked(false);
}

// The handlers for the three arc boxes ask the boxes, not the settings, what is fixed: the flags
// are stored only by the closing WriteDialogValuesToSettings(). Unticking therefore just stores
// the flags and whatever was typed.
void CPolyCurveDefaultsDialog::curveAngleFixClicked() {
    fixDependency(*curveAngleFixed_);
    Settings& record = settings();
    if (curveAngleFixed_->isChecked()) {
        // Stored before the others are computed from it. With the length fixed at 2 and 90 degrees
        // typed, the angle is 1.5708 and the radius becomes 2 / 1.5708 = 1.2732.
        record.centerAngle = typedAngle(*curveAngle_, record.centerAngle);
        if (!arcLengthFixed_->isChecked()) {
            record.bowLength = record.arcLengthRule();
            showLength(*arcLength_, record.bowLength, false);
        }
        if (!radiusFixed_->isChecked()) {
            record.radius = quotient(record.bowLength, record.centerAngle, record.radius);
            showLength(*radius_, record.radius, false);
        }
    }
    WriteDialogValuesToSettings();
}

void CPolyCurveDefaultsDialog::arcLengthFixClicked() {
    fixDependency(*arcLengthFixed_);
    Settings& record = settings();
    if (arcLengthFixed_->isChecked()) {
        // Without a usable length nothing can be derived, so the settings are left as they are.
        if (!fixableLength(record.bowLength)) {
            QApplication::beep();
            showLength(*arcLength_, leastLength, true);
            return;
        }
        // The angle goes first, since the radius is divided by it. A length of 3 at radius 2 gives
        // an angle of 1.5 and leaves the radius at 2; with the angle fixed at 0.5 the radius
        // becomes 6.
        if (!curveAngleFixed_->isChecked()) {
            record.centerAngle = quotient(record.bowLength, record.radius, record.centerAngle);
            showAngle(*curveAngle_, record.centerAngle, false);
        }
        if (!radiusFixed_->isChecked()) {
            record.radius = quotient(record.bowLength, record.centerAngle, record.radius);
            showLength(*radius_, record.radius, false);
        }
    }
    WriteDialogValuesToSettings();
}

void CPolyCurveDefaultsDialog::radiusFixClicked() {
    fixDependency(*radiusFixed_);
    Settings& record = settings();
    if (radiusFixed_->isChecked()) {
        // The typed radius is stored first, as both values below depend on it: with a fixed length
        // of 3 and a radius of 6 the angle becomes 0.5.
        record.radius = typedLength(*radius_, record.radius);
        if (!curveAngleFixed_->isChecked()) {
            record.centerAngle = quotient(record.bowLength, record.radius, record.centerAngle);
            showAngle(*curveAngle_, record.centerAngle, false);
        }
        if (!arcLengthFixed_->isChecked()) {
            record.bowLength = record.arcLengthRule();
            showLength(*arcLength_, record.bowLength, false);
        }
    }
    WriteDialogValuesToSettings();
}

// Follows the drawing from one stage to the next. Of the line and arc groups only the labels are
// enabled or greyed; the fields and boxes stay usable at every stage.
void CPolyCurveDefaultsDialog::enableEditFields(ArcEditingState state, int pointCount,
                                                bool resetLineAngle) {
    Settings& record = settings();
    bool lineOpen = false;
    bool arcOpen = false;
    switch (state) {
    case ArcEditingState::StraightSegment:
        lineOpen = true;
        if (resetLineAngle) {
            // Released in the settings and in the box alike, or the next write would fix the angle
            // again from the tick.
            record.setFixed(Settings::fixedLineAngle, false);
            lineAngleFixed_->setChecked(false);
        }
        break;
    case ArcEditingState::ArcTangent:
        record.lineLength = 0;
        if (pointCount > 1)
            record.lineAngle = 0;
        arcOpen = true;
        break;
    case ArcEditingState::ArcRadius:
    case ArcEditingState::ArcAngle:
    case ArcEditingState::ArcDone:
        arcOpen = true;
        break;
    case ArcEditingState::NoEditing:
        break;
    }
    for (QLabel* label : lineLabels_)
        label->setEnabled(lineOpen);
    for (QLabel* label : arcLabels_)
        label->setEnabled(arcOpen);
    deleteLastPoint_->setEnabled(lineOpen || arcOpen);
    // A restriction count of -1 stands for a curve of any number of points. Only such a curve
    // shows the buttons to finish and to delete a point; for the others finish_ stays disabled,
    // and finishOrAbort() therefore cancels.
    const bool freeCurve = record.restrictionCount == -1;
    finish_->setEnabled(freeCurve && pointCount > 1);
    finish_->setVisible(freeCurve);
    deleteLastPoint_->setVisible(freeCurve);
    // refuseWideAngle() reads this count to tell whether the limit applies.
    record.pointCount = pointCount;
}

// Takes over what the drawing measures at its present stage. Fixed values are skipped, and angles
// past the tangential limit are not stored.
void CPolyCurveDefaultsDialog::updateDefaultsDialog(double length, double angle, double radius,
                                                    double curveAngle, ArcEditingState state) {
    Settings& record = settings();
    switch (state) {
    case ArcEditingState::StraightSegment:
        if (!record.isFixed(Settings::fixedLineLength))
            record.lineLength = length;
        if (!record.isFixed(Settings::fixedLineAngle) && record.withinTangentialLimit(angle))
            record.lineAngle = angle;
        break;
    case ArcEditingState::ArcTangent:
        if (!record.isFixed(Settings::fixedArcTangentAngle) && record.withinTangentialLimit(angle))
            record.arcTangentAngle = angle;
        break;
    case ArcEditingState::ArcRadius:
        // The radius is settled first because the angle and the length build on it. A fixed length
        // of 3 at radius 2 gives 1.5 radians, and a radius near 0 gives an angle of 0; with a free
        // length the arc starts as a full circle.
        if (!record.isFixed(Settings::fixedRadius))
            record.radius = radius;
        if (!record.isFixed(Settings::fixedCenterAngle))
            record.centerAngle = record.isFixed(Settings::fixedBowLength)
                                     ? quotient(record.bowLength, record.radius, 0)
                                     : 2 * std::numbers::pi;
        if (!record.isFixed(Settings::fixedBowLength))
            record.bowLength = record.arcLengthRule();
        break;
    case ArcEditingState::ArcAngle:
    case ArcEditingState::ArcDone:
        // Here the drawing supplies both angle and length, so neither is derived from the other.
        if (!record.isFixed(Settings::fixedCenterAngle))
            record.centerAngle = curveAngle;
        if (!record.isFixed(Settings::fixedBowLength))
            record.bowLength = length;
        break;
    case ArcEditingState::NoEditing:
        break;
    }
    showSettings();
}

void CPolyCurveDefaultsDialog::setHeight(double metres) {
    settings().height = metres;
    showLength(*height_, metres, true);
}

// Pins the line to the restriction's angle and its present length until restoreSavedValues().
// Values and flags are copied before they are overwritten, so a second call without a restore
// between them would save the pinned ones.
void CPolyCurveDefaultsDialog::fixSettingsAndSaveOldValues() {
    Settings& record = settings();
    savedValues_ = true;
    record.savedLineAngle = record.lineAngle;
    record.savedLineLength = record.lineLength;
    record.lineAngle = record.restrictionAngle;
    record.setFixed(Settings::savedLineAngleFixed, record.isFixed(Settings::fixedLineAngle));
    record.setFixed(Settings::savedLineLengthFixed, record.isFixed(Settings::fixedLineLength));
    record.setFixed(Settings::fixedLineAngle, true);
    record.setFixed(Settings::fixedLineLength, true);
    showSettings();
}

// Puts back the settings but not the fields; closeDialog() calls it just before the window goes.
void CPolyCurveDefaultsDialog::restoreSavedValues() {
    if (!savedValues_)
        return;
    Settings& record = settings();
    record.lineAngle = record.savedLineAngle;
    record.lineLength = record.savedLineLength;
    record.setFixed(Settings::fixedLineAngle, record.isFixed(Settings::savedLineAngleFixed));
    record.setFixed(Settings::fixedLineLength, record.isFixed(Settings::savedLineLengthFixed));
}

// The state of the finish button decides: when it is enabled the curve is ended and kept,
// otherwise a running drawing is cancelled.
void CPolyCurveDefaultsDialog::finishOrAbort() {
    if (finish_->isEnabled())
        CurveDrawing::endCurveDrawing();
    else if (CurveDrawing::current())
        MouseGrab::cancelCurrent();
}

void CPolyCurveDefaultsDialog::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Swallowed so that Enter only ends the editing of a field and does not reach QDialog.
        event->accept();
        return;
    case Qt::Key_Escape:
        // QDialog would hide the window on Escape; here the key ends or cancels the curve instead.
        event->accept();
        finishOrAbort();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void CPolyCurveDefaultsDialog::closeEvent(QCloseEvent* event) {
    finishOrAbort();
    // Without a curve left to draw the window may go; otherwise it stays beside the drawing.
    if (CurveDrawing::current()) {
        event->ignore();
        return;
    }
    // The event is ignored here as well, because closeDialog() has to save the place and delete
    // the window itself. It runs from the event loop, once this handler has returned; with this as
    // its context the call lapses if the dialog is deleted before.
    event->ignore();
    QTimer::singleShot(0, this, [] { closeDialog(); });
}
