/*
 * Creates the plotter's setting fields on the placeholders of a static table, fills the mode
 * choice and connects the show button to an action of the owner. The page doesn't decide by itself
 * when the interval applies: showInterval is there for whoever knows the mode.
 */
#include "KorvantUI/objectdialogs/pages/CXYPlot_Settings.h"

#include "KorvantUI/framework/DialogTemplate.h"

#include <QPushButton>

#include <array>

namespace {

// The interval's caption has a named id, unlike the other captions, because showInterval must find
// it to hide it with its field.
constexpr std::array<DialogControlRow, 13> settingsRows = {{
    {CXYPlot_Settings::gridId, DialogControlKind::placeholder, 0, 7, 7, 100, 12, u"Grid"},
    {CXYPlot_Settings::scrollBarId, DialogControlKind::placeholder, 0, 7, 23, 100, 12,
     u"Scrollbar"},
    {CXYPlot_Settings::legendId, DialogControlKind::placeholder, 0, 7, 39, 100, 12, u"Legend"},
    {7740, DialogControlKind::staticText, 0, 7, 61, 70, 10, u"Mode:"},
    {CXYPlot_Settings::modeId, DialogControlKind::placeholder, 0, 80, 59, 100, 12},
    {7741, DialogControlKind::staticText, 0, 7, 77, 70, 10, u"X scale:"},
    {CXYPlot_Settings::xScaleId, DialogControlKind::placeholder, 0, 80, 75, 100, 12},
    {CXYPlot_Settings::intervalLabelId, DialogControlKind::staticText, 0, 7, 93, 70, 10,
     u"Interval:"},
    {CXYPlot_Settings::intervalId, DialogControlKind::placeholder, 0, 80, 91, 100, 12},
    {7742, DialogControlKind::staticText, 0, 7, 109, 70, 10, u"Buffer size:"},
    {CXYPlot_Settings::histSizeId, DialogControlKind::placeholder, 0, 80, 107, 100, 12},
    {CXYPlot_Settings::showId, DialogControlKind::button, 0, 190, 7, 70, 14, u"Show Display"},
    {7743, DialogControlKind::staticText, 0, 7, 125, 250, 10},
}};
constexpr DialogTemplate settingsLayout{CXYPlot_Settings::templateId, 0, 268, 140, settingsRows};

} // namespace

CXYPlot_Settings::CXYPlot_Settings() : CBasePropertyPage(templateId) {
    DialogTemplates::add(settingsLayout);
    setWindowTitle(QStringLiteral("Settings"));
}

bool CXYPlot_Settings::OnInitDialog() {
    // The fields come first and the chain stops at the first failure; the mode choice is created
    // last and must exist before its entries are added below.
    if (!grid.createControl(*this, gridId, 0) || !scrollBar.createControl(*this, scrollBarId, 0) ||
        !legend.createControl(*this, legendId, 0) || !xScale.createControl(*this, xScaleId, 0) ||
        !interval.createControl(*this, intervalId, 0) ||
        !histSize.createControl(*this, histSizeId, 0) ||
        !mode.createDropDownControl(*this, modeId, 0))
        return false;
    // The order of these two calls fixes the choice numbers: Sampler gets index 0 and so
    // samplerChoice 1, Plotter index 1 and so plotterChoice 2. A new entry placed before them
    // would shift both.
    mode.AddString(u"Sampler");
    mode.AddString(u"Plotter");
    if (QPushButton* show = showButton())
        QObject::connect(show, &QPushButton::clicked,
                         [this] { invokeOwnerAttribute(this, toggleAction, false); });
    return true;
}

// Switches field and caption together, so no caption is left beside an empty place. The field must
// have been created.
void CXYPlot_Settings::showInterval(bool shown) {
    interval.setVisible(shown);
    if (QWidget* label = control(intervalLabelId))
        label->setVisible(shown);
}

// Null when the control is absent or isn't a push button, so callers have to test the result.
QPushButton* CXYPlot_Settings::showButton() const {
    return qobject_cast<QPushButton*>(control(showId));
}
