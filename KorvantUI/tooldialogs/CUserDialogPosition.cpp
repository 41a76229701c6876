/*
 * Lays out two labelled coordinate fields and restricts what can be typed into them; the
 * registered template gives the places and OnInitDialog() creates the edit controls.
 */
#include "KorvantUI/tooldialogs/CUserDialogPosition.h"

#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/framework/ValidSyntax.h"

#include <array>

namespace {

using Kind = DialogControlKind;
using PositionPage = CUserDialogPosition;

constexpr std::array<DialogControlRow, 6> positionRows = {{
    {0, Kind::staticText, 0, 7, 9, 60, 8, u"X-position:"},
    {PositionPage::xId, Kind::placeholder, 0, 70, 7, 80, 12},
    {0, Kind::staticText, 0, 156, 9, 40, 8, u"[pixels]"},
    {0, Kind::staticText, 0, 7, 27, 60, 8, u"Y-position:"},
    {PositionPage::yId, Kind::placeholder, 0, 70, 25, 80, 12},
    {0, Kind::staticText, 0, 156, 27, 40, 8, u"[pixels]"},
}};
constexpr DialogTemplate positionLayout{PositionPage::templateId, 0, 268, 115, positionRows};

} // namespace

CUserDialogPosition::CUserDialogPosition() : CBasePropertyPage(templateId) {
    DialogTemplates::add(positionLayout);
    setWindowTitle(QStringLiteral("Position"));
}

bool CUserDialogPosition::OnInitDialog() {
    // When x fails, y is not tried.
    if (!x.createControl(*this, xId, 0) || !y.createControl(*this, yId, 0))
        return false;
    // The signed set is needed because -1 is a meaningful entry here; a set of digits alone would
    // shut it out.
    x.SetCharSet(ValidSyntax::signedDecimal);
    y.SetCharSet(ValidSyntax::signedDecimal);
    return true;
}
