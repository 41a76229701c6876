/*
 * Lets the user edit a scaling factor in the given length unit while the two grid spacings follow.
 * Inside, shownFactor_ stays in metres per pixel: dividing by unitFactor_ gives the shown number,
 * multiplying turns a typed one back. After construction followField alone sets shownFactor_, from
 * the field or from the inherited factor, and then renews the spacings. OnOK copies the result
 * into the public members, so a cancelled dialog leaves them as they were given.
 */
#include "KorvantUI/tooldialogs/CScaleFactorDialog.h"

#include "KorvantUI/framework/ChangeCtrl.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/framework/ValidSyntax.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <array>

namespace {

using Kind = DialogControlKind;
using Scale = CScaleFactorDialog;

constexpr std::array<DialogControlRow, 9> scaleFactorRows = {{
    {0, Kind::staticText, 0, 7, 9, 80, 8, u"Scaling factor:"},
    {Scale::factorId, Kind::placeholder, 0, 90, 7, 80, 12},
    {Scale::unitId, Kind::staticText, 0, 174, 9, 30, 8},
    {0, Kind::staticText, 0, 7, 27, 80, 8, u"Horizontal grid spacing:"},
    {Scale::horizontalSpacingId, Kind::staticText, 0, 90, 27, 110, 8},
    {0, Kind::staticText, 0, 7, 41, 80, 8, u"Vertical grid spacing:"},
    {Scale::verticalSpacingId, Kind::staticText, 0, 90, 41, 110, 8},
    {Scale::okId, Kind::button, 0, 100, 60, 50, 14, u"OK"},
    {Scale::cancelId, Kind::button, 0, 154, 60, 50, 14, u"Cancel"},
}};
constexpr DialogTemplate scaleFactorLayout{Scale::templateId, 0, 211, 81, scaleFactorRows};

QString number(double value) {
    // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 shows as 0.3, not
    // 0.30000000000000004.
    return QString::asprintf("%.15g", value);
}

} // namespace

CScaleFactorDialog::CScaleFactorDialog(QWidget* parent, double factor, bool changed,
                                       double inheritedFactor, int gridColumns, int gridRows,
                                       const QString& unitText, double unitFactor)
    : CBaseDialog(parent), factor(factor), changed(changed), shownFactor_(factor),
      inheritedFactor_(inheritedFactor),
      gridColumns_(gridColumns), gridRows_(gridRows), unitText_(unitText),
      // A unit of no size would show every factor as infinite: metres then.
      unitFactor_(unitFactor > 0 ? unitFactor : 1.0) {
    setWindowTitle(QStringLiteral("Scaling Factor"));
    DialogTemplates::add(scaleFactorLayout);
    // The static_casts below rest on the rows having made a label or a button for each id used.
    DialogTemplates::build(scaleFactorLayout, *this);
    factorField_.createControl(*this, factorId, 0);
    factorField_.SetCharSet(ValidSyntax::floatingPoint);
    static_cast<QLabel*>(control(unitId))->setText(unitText_);
    factorField_.SetEditField(number(factor / unitFactor_).toStdU16String().c_str());
    factorField_.SetChangeFlag(changed);
    showGridSpacing();
    // Connected after the text and the flag are set, so the initial filling does not run
    // followField.
    connect(&factorField_.field(), &QLineEdit::textChanged, this, [this] { followField(false); });
    connect(&factorField_, &CVantrixCtrl::command, this, [this](int, int code) {
        if (code == ChangeCtrl::inheritNotification)
            followField(true);
    });
    auto* ok = static_cast<QPushButton*>(control(okId));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(static_cast<QPushButton*>(control(cancelId)), &QPushButton::clicked, this,
            [this] { reject(); });
}

void CScaleFactorDialog::followField(bool inheritToggled) {
    // A text that is no number stands for none, which the frame refuses with its message.
    double entered = 0;
    // With the flag off the text is not read at all. With it on and a unit of 0.001 metres, a
    // typed 500 becomes 500 * 0.001 = 0.5 metres per pixel.
    if (!factorField_.GetChangeFlag())
        shownFactor_ = inheritedFactor_;
    else
        shownFactor_ = factorField_.GetWindowValue(entered) ? entered * unitFactor_ : 0.0;
    // Typing must not rewrite the field under the user's cursor. A textChanged raised by this
    // write comes back with false, so it does not write again.
    if (inheritToggled)
        factorField_.SetEditField(number(shownFactor_ / unitFactor_).toStdU16String().c_str());
    showGridSpacing();
}

void CScaleFactorDialog::showGridSpacing() {
    auto spacing = [this](int pixels) {
        // For 20 pixels at 0.5 metres per pixel and a unit of 0.001 metres: 20 * 0.5 / 0.001 =
        // 10000.
        return number(pixels * shownFactor_ / unitFactor_) + ' ' + unitText_;
    };
    static_cast<QLabel*>(control(horizontalSpacingId))->setText(spacing(gridColumns_));
    static_cast<QLabel*>(control(verticalSpacingId))->setText(spacing(gridRows_));
}

void CScaleFactorDialog::OnOK() {
    // Reads the field once more, so that the public values match what it holds when OK is pressed.
    followField(false);
    factor = shownFactor_;
    changed = factorField_.GetChangeFlag();
    accept();
}
