/*
 * Lays out the display page, creates its controls and fills the two drop-down lists with fixed
 * entries. Which fields are visible depends on the display type, but the page does not watch that
 * choice itself: the caller passes the mode to showForDigitalMode.
 */
#include "KorvantUI/objectdialogs/pages/CDigitDpy_Display.h"

#include "KorvantUI/framework/DialogTemplate.h"

#include <array>

namespace {

constexpr std::array<DialogControlRow, 9> digitDpyDisplayRows = {{
    {7640, DialogControlKind::staticText, 0, 7, 9, 70, 10, u"Type:"},
    {CDigitDpy_Display::typeId, DialogControlKind::placeholder, 0, 80, 7, 100, 12},
    {CDigitDpy_Display::fontLabelId, DialogControlKind::staticText, 0, 7, 27, 70, 10, u"Font:"},
    {CDigitDpy_Display::fontId, DialogControlKind::placeholder, 0, 80, 25, 100, 12},
    {CDigitDpy_Display::transparentId, DialogControlKind::placeholder, 0, 7, 43, 120, 12,
     u"Transparent"},
    {CDigitDpy_Display::minimumLabelId, DialogControlKind::staticText, 0, 7, 63, 70, 10,
     u"Minimum:"},
    {CDigitDpy_Display::minimumId, DialogControlKind::placeholder, 0, 80, 61, 100, 12},
    {CDigitDpy_Display::maximumLabelId, DialogControlKind::staticText, 0, 7, 79, 70, 10,
     u"Maximum:"},
    {CDigitDpy_Display::maximumId, DialogControlKind::placeholder, 0, 80, 77, 100, 12},
}};
constexpr DialogTemplate digitDpyDisplayLayout{CDigitDpy_Display::templateId, 0, 268, 140,
                                               digitDpyDisplayRows};

} // namespace

CDigitDpy_Display::CDigitDpy_Display() : CBasePropertyPage(templateId) {
    DialogTemplates::add(digitDpyDisplayLayout);
    setWindowTitle(QStringLiteral("Display"));
}

bool CDigitDpy_Display::OnInitDialog() {
    // The lists are filled only after all five controls exist; a failure leaves the page without
    // entries and returns false.
    if (!type.createDropDownControl(*this, typeId, 0) ||
        !font.createDropDownControl(*this, fontId, 0) ||
        !transparent.createControl(*this, transparentId, 0) ||
        !minimum.createControl(*this, minimumId, 0) || !maximum.createControl(*this, maximumId, 0))
        return false;
    // The index is the mode: "Digital" is 0, "Bar" 1 and "Pie" 2, so a new entry belongs at the
    // end.
    for (const char16_t* name : {u"Digital", u"Bar", u"Pie"})
        type.AddString(name);
    for (const char16_t* name : {u"Small", u"Medium", u"Large", u"X-Large"})
        font.AddString(name);
    return true;
}

// The font and the bounds are exact opposites, so one group is visible at a time; the type and
// "Transparent" are not touched. Captions are separate controls and are switched along with their
// fields.
void CDigitDpy_Display::showForDigitalMode(bool digital) {
    font.setVisible(digital);
    if (QWidget* label = control(fontLabelId))
        label->setVisible(digital);
    minimum.setVisible(!digital);
    maximum.setVisible(!digital);
    for (int id : {minimumLabelId, maximumLabelId})
        if (QWidget* label = control(id))
            label->setVisible(!digital);
}
