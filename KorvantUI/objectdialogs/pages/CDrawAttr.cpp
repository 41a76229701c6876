/*
 * Lays out a small page from five rows, registers that layout in the constructor, and puts the
 * live controls in place of the placeholder rows when the dialog initialises. A picked colour runs
 * through a signal back to the colour control, which is given the inherit button along with it.
 */
#include "KorvantUI/objectdialogs/pages/CDrawAttr.h"

#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/framework/ValidSyntax.h"
#include "KorvantUI/objectdialogs/PageRows.h"
#include "KorvantUI/objectdialogs/SharedPages.h"

#include <array>

namespace {

using DrawPage = CDrawAttr;
constexpr std::array<DialogControlRow, 5> drawRows = {{
    {DrawPage::widthLabelId, DialogControlKind::staticText, 0, 7, 9, 50, 10, u"Width:"},
    {DrawPage::widthId, DialogControlKind::placeholder, 0, 60, 7, 50, 12},
    {DrawPage::colorLabelId, DialogControlKind::staticText, 0, 7, 27, 50, 10, u"Color:"},
    {DrawPage::colorId, DialogControlKind::placeholder, 0, 60, 25, 36, 14},
    {DrawPage::colorInheritId, DialogControlKind::placeholder, 0, 99, 27, 10, 10},
}};
constexpr DialogTemplate drawLayout{DrawPage::templateId, 0, 200, 50, drawRows};

} // namespace

CDrawAttr::CDrawAttr() : CBasePropertyPage(templateId) {
    DialogTemplates::add(drawLayout);
    setWindowTitle(SharedPages::tabTitle("CDrawAttr"));
}

bool CDrawAttr::OnInitDialog() {
    // The chain stops at the first control that cannot take its place and the page reports
    // failure. The character set and the colour signal are set up only once all three controls are
    // there.
    if (!width.createControl(*this, widthId, 0) || !PageRows::takePlace(*this, color, colorId) ||
        !PageRows::takePlace(*this, colorInherit, colorInheritId))
        return false;
    width.SetCharSet(ValidSyntax::signedDecimal);
    // A colour the user picks is the connector's own.
    connect(&color, &CmyColorButton::colourPicked, this,
            [this] { color.PickColorFromDialog(&colorInherit); });
    return true;
}
