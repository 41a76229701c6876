/*
 * Builds the crossing dialog's attributes page from five like fields, the four arm lengths and the
 * diameter. One index runs through fieldIds, unitIds and lengths_, so field 4 is the diameter in
 * each of them. The constructor registers the layout and takes the title from SharedPages, and
 * OnInitDialog creates the fields.
 */
#include "KorvantUI/objectdialogs/pages/CNwCrossingAttribute.h"

#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/framework/ValidSyntax.h"
#include "KorvantUI/objectdialogs/SharedPages.h"

#include <QLabel>

#include <array>

namespace {

// Key for both the tab's title and its colour in SharedPages, so the two lookups must use the same
// spelling.
constexpr std::string_view crossingPageClass = "CNwCrossingAttribute";

using Kind = DialogControlKind;
using CrossingAttr = CNwCrossingAttribute;

// A row each 15 dialog units: caption, field, unit.
constexpr std::array<DialogControlRow, 3 * CrossingAttr::fieldCount> crossingRows = {{
    {0, Kind::staticText, 0, 7, 9, 70, 10, u"Length shank 1:"},
    {CrossingAttr::fieldIds[0], Kind::placeholder, 0, 80, 7, 80, 12},
    {CrossingAttr::unitIds[0], Kind::staticText, 0, 164, 9, 30, 10},
    {0, Kind::staticText, 0, 7, 24, 70, 10, u"Length shank 2:"},
    {CrossingAttr::fieldIds[1], Kind::placeholder, 0, 80, 22, 80, 12},
    {CrossingAttr::unitIds[1], Kind::staticText, 0, 164, 24, 30, 10},
    {0, Kind::staticText, 0, 7, 39, 70, 10, u"Length shank 3:"},
    {CrossingAttr::fieldIds[2], Kind::placeholder, 0, 80, 37, 80, 12},
    {CrossingAttr::unitIds[2], Kind::staticText, 0, 164, 39, 30, 10},
    {0, Kind::staticText, 0, 7, 54, 70, 10, u"Length shank 4:"},
    {CrossingAttr::fieldIds[3], Kind::placeholder, 0, 80, 52, 80, 12},
    {CrossingAttr::unitIds[3], Kind::staticText, 0, 164, 54, 30, 10},
    {0, Kind::staticText, 0, 7, 69, 70, 10, u"Diameter:"},
    {CrossingAttr::fieldIds[4], Kind::placeholder, 0, 80, 67, 80, 12},
    {CrossingAttr::unitIds[4], Kind::staticText, 0, 164, 69, 30, 10},
}};
// The last field starts at 7 + 4 * 15 = 67 and ends at 79, within the height of 90; a sixth row
// would need a taller page.
constexpr DialogTemplate crossingLayout{CrossingAttr::templateId, 0, 260, 90, crossingRows};

} // namespace

CNwCrossingAttribute::CNwCrossingAttribute() : CBasePropertyPage(templateId) {
    DialogTemplates::add(crossingLayout);
    setWindowTitle(SharedPages::tabTitle(crossingPageClass));
}

std::optional<QColor> CNwCrossingAttribute::getTabColor() const {
    return SharedPages::tabColor(crossingPageClass);
}

// The field must be 0 to 4, as it indexes unitIds unchecked. The label has no text in the layout
// and stays blank until one is written.
QLabel* CNwCrossingAttribute::unit(int field) const {
    return qobject_cast<QLabel*>(control(unitIds[field]));
}

bool CNwCrossingAttribute::OnInitDialog() {
    for (int field = 0; field < fieldCount; ++field) {
        // A failure returns at once, leaving this field and the later ones without a control.
        if (!lengths_[field].createControl(*this, fieldIds[field], 0))
            return false;
        lengths_[field].SetCharSet(ValidSyntax::nonNegativeFloat);
    }
    return true;
}
