/*
 * Carries a display's settings between the object and the two pages of its dialog, data and look.
 * The registered handler needs both pages created, then fills them, applies them or resets the
 * recorded extremes, depending on the action code. Filling and applying mirror each other: each
 * value is paired with its change flag, and list positions are shifted by one where the stored
 * choice counts from 1. Applying starts from the current settings, which also serve as fallbacks
 * for entries that cannot be used.
 */
#include "KorvantCore/displays/ui/NwDigitDpyDialog.h"

#include "KorvantCore/displays/NwDigitDpy.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantUI/objectdialogs/CNwDigitDpyDialog.h"
#include "KorvantUI/objectdialogs/pages/CDigitDpy_Data.h"
#include "KorvantUI/objectdialogs/pages/CDigitDpy_Display.h"

#include <QString>

#include <cmath>
#include <cstdio>
#include <string>

namespace {

CVantrixDialog* createDigitDpyDialog(NwObj& object) {
    return new CNwDigitDpyDialog(object.getObjLink());
}

// Rounded to 6 decimals, or "-" while undefined.
QString currentValueText(double value, bool defined) {
    if (!defined)
        return QStringLiteral("-");
    char text[32];
    // Fifteen significant digits hide the binary remainder the division can leave, and %g drops
    // trailing zeros: 0.1234567 shows as 0.123457 and 2.5 stays 2.5.
    std::snprintf(text, sizeof text, "%.15g", std::round(value * 1e6) / 1e6);
    return QString::fromUtf8(text);
}

void writeText(EditChCtrl& field, const std::string& text, bool own) {
    const QString shown = QString::fromStdString(text);
    // The pointer from utf16() refers to the string's own buffer, so the QString must stay a named
    // local until the field has taken the text.
    field.SetEditField(reinterpret_cast<const char16_t*>(shown.utf16()));
    field.SetChangeFlag(own);
}

void writeNumber(EditChCtrl& field, double value, bool own) {
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", value);
    writeText(field, text, own);
}

// The field's number, or the fallback when it holds none.
double readNumber(EditChCtrl& field, double fallback) {
    const std::string text = field.GetEditFieldUtf8();
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // strtod leaves end at the start when it converts nothing, which tells an empty field or "abc"
    // (fallback) from a typed "0" (zero). Trailing text is ignored, so "12ms" gives 12.
    return end != text.c_str() ? value : fallback;
}

void fill(NwDigitDpy& display, CDigitDpy_Data& data, CDigitDpy_Display& look) {
    const NwDigitDpy::Settings settings = display.settings();
    data.active.WriteChBox(settings.active, settings.ownActive);
    writeText(data.expression, settings.expression, settings.ownExpression);
    writeText(data.comment, settings.comment, settings.ownComment);
    // The choice constants count from 1 and list positions from 0, hence the shift here and its
    // inverse in apply.
    data.sampling.SetCurSel(
        (settings.sampler ? CDigitDpy_Data::samplerChoice : CDigitDpy_Data::observerChoice) - 1);
    data.sampling.SetChangeFlag(settings.ownSampler);
    data.showInterval(settings.sampler);
    writeNumber(data.interval, settings.interval, settings.ownInterval);
    // Current values are shown just for an instance whose showing flag is set, not for a class.
    const bool showsValues = !display.isClass() && display.hasDisplayFlag(NwDigitDpy::showing);
    data.showCurrentValues(showsValues);
    data.setCurrentValues(
        currentValueText(display.smallestValue(),
                         !display.hasDisplayFlag(NwDigitDpy::minUndefined)),
        currentValueText(display.largestValue(), !display.hasDisplayFlag(NwDigitDpy::maxUndefined)),
        currentValueText(display.lastNumber(),
                         !display.hasDisplayFlag(NwDigitDpy::valueUndefined)));
    look.type.SetCurSel(settings.mode - 1);
    look.type.SetChangeFlag(settings.ownMode);
    look.font.SetCurSel(settings.font);
    look.font.SetChangeFlag(settings.ownFont);
    look.transparent.WriteChBox(settings.transparent, settings.ownTransparent);
    writeNumber(look.minimum, settings.minimum, settings.ownMinimum);
    writeNumber(look.maximum, settings.maximum, settings.ownMaximum);
    look.showForDigitalMode(settings.mode == NwDigitDpy::digital);
}

void apply(NwDigitDpy& display, CDigitDpy_Data& data, CDigitDpy_Display& look) {
    // The current settings double as fallbacks: a number field without a number, or an unusable
    // mode selection, leaves the old value in place.
    NwDigitDpy::Settings wanted = display.settings();
    data.active.ReadChBox(wanted.active, wanted.ownActive);
    wanted.expression = data.expression.GetEditFieldUtf8();
    wanted.ownExpression = data.expression.GetChangeFlag();
    wanted.comment = data.comment.GetEditFieldUtf8();
    wanted.ownComment = data.comment.GetChangeFlag();
    wanted.sampler = data.sampling.GetCurSel() + 1 == CDigitDpy_Data::samplerChoice;
    wanted.ownSampler = data.sampling.GetChangeFlag();
    wanted.interval = readNumber(data.interval, wanted.interval);
    wanted.ownInterval = data.interval.GetChangeFlag();
    const long mode = look.type.GetCurSel() + 1;
    // A position outside the known modes, such as -1 for no selection, keeps the current mode; the
    // change flag is still taken from the page.
    if (mode >= NwDigitDpy::digital && mode <= NwDigitDpy::pie)
        wanted.mode = static_cast<std::uint8_t>(mode);
    wanted.ownMode = look.type.GetChangeFlag();
    const long font = look.font.GetCurSel();
    // Fonts are stored as the list position itself, 0 to 3. Unlike the mode, anything outside
    // becomes 0 instead of keeping the old font: both -1 and 4 give 0. The check comes before the
    // cast, which would turn -1 into 255.
    wanted.font = static_cast<std::uint8_t>(font >= 0 && font < 4 ? font : 0);
    wanted.ownFont = look.font.GetChangeFlag();
    look.transparent.ReadChBox(wanted.transparent, wanted.ownTransparent);
    wanted.minimum = readNumber(look.minimum, wanted.minimum);
    wanted.ownMinimum = look.minimum.GetChangeFlag();
    wanted.maximum = readNumber(look.maximum, wanted.maximum);
    wanted.ownMaximum = look.maximum.GetChangeFlag();
    display.applySettings(wanted);
}

} // namespace

void NwDigitDpyDialog::onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog) {
    auto* display = dynamic_cast<NwDigitDpy*>(&object);
    auto* displayDialog = dynamic_cast<CNwDigitDpyDialog*>(dialog);
    CDigitDpy_Data* data = displayDialog ? displayDialog->GetDataPage() : nullptr;
    CDigitDpy_Display* look = displayDialog ? displayDialog->GetDisplayPage() : nullptr;
    // Fill and apply touch controls on both pages, so one page alone is not enough.
    if (!display || !data || !look || !data->isCreated() || !look->isCreated())
        return;
    if (code == actionFill) {
        fill(*display, *data, *look);
    } else if (code == actionApply) {
        apply(*display, *data, *look);
    } else if (code == actionReset) {
        // Acts on the display at once and refreshes the shown values without calling fill, which
        // would overwrite entries not yet applied in the other fields.
        display->resetMinMax();
        data->setCurrentValues(QStringLiteral(" -"), QStringLiteral(" -"),
                               currentValueText(display->lastNumber(), true));
    }
}

void NwDigitDpyDialog::install() {
    ObjectDialogs::registerClass({NwDigitDpy::Class(), createDigitDpyDialog, onDialogEvent, false});
}
