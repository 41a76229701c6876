/*
 * Registers a fixed two-row layout and, at initialisation, builds an edit control on each row's
 * placeholder.
 */
#include "KorvantUI/objectdialogs/pages/CGeneratorControls.h"

#include "KorvantUI/framework/DialogTemplate.h"

#include <array>

namespace {

// Each label sits 2 units below the top of its field, as with 9 beside 7 and 27 beside 25, to line
// up the text.
constexpr std::array<DialogControlRow, 4> generatorControlsRows = {{
    {5463, DialogControlKind::staticText, 0, 7, 9, 70, 10, u"Interval:"},
    {CGeneratorControls::intervalControlId, DialogControlKind::placeholder, 0, 80, 7, 170, 12},
    {5464, DialogControlKind::staticText, 0, 7, 27, 70, 10, u"Duration:"},
    {CGeneratorControls::durationControlId, DialogControlKind::placeholder, 0, 80, 25, 170, 12},
}};
constexpr DialogTemplate generatorControlsLayout{CGeneratorControls::templateId, 0, 268, 130,
                                                 generatorControlsRows};

} // namespace

CGeneratorControls::CGeneratorControls() : CBasePropertyPage(templateId) {
    DialogTemplates::add(generatorControlsLayout);
    setWindowTitle(QStringLiteral("Controls"));
}

// Stops at the first control that cannot be created, so the duration control is not attempted
// after the interval control fails.
bool CGeneratorControls::OnInitDialog() {
    return intervalControl.createControl(*this, intervalControlId, 0) &&
           durationControl.createControl(*this, durationControlId, 0);
}
