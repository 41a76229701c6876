#include "KorvantUI/objectdialogs/pages/CNwChart_Display.h"

#include "KorvantUI/framework/DialogTemplate.h"

#include <QCheckBox>

#include <array>

namespace {

constexpr std::array<DialogControlRow, 5> chartDisplayRows = {{
    {7801, DialogControlKind::staticText, 0, 7, 9, 70, 10, u"Category:"},
    {CNwChart_Display::categoryId, DialogControlKind::placeholder, 0, 80, 7, 120, 12},
    {CNwChart_Display::accumulatedId, DialogControlKind::checkBox, 0, 80, 23, 120, 12,
     u"Accumulated"},
    {CNwChart_Display::stepCurveId, DialogControlKind::checkBox, 0, 80, 23, 120, 12, u"Step curve"},
    {CNwChart_Display::displayInFrameId, DialogControlKind::placeholder, 0, 7, 43, 140, 12,
     u"Display in frame"},
}};
constexpr DialogTemplate chartDisplayLayout{CNwChart_Display::templateId, 0, 268, 140,
                                            chartDisplayRows};

} // namespace

CNwChart_Display::CNwChart_Display() : CBasePropertyPage(templateId) {
    DialogTemplates::add(chartDisplayLayout);
    setWindowTitle(QStringLiteral("Display"));
}

QCheckBox* CNwChart_Display::accumulated() const {
    return qobject_cast<QCheckBox*>(control(accumulatedId));
}

QCheckBox* CNwChart_Display::stepCurve() const {
    return qobject_cast<QCheckBox*>(control(stepCurveId));
}

bool CNwChart_Display::OnInitDialog() {
    if (!category.createControl(*this, categoryId, 0) ||
        !displayInFrame.createControl(*this, displayInFrameId, 0))
        return false;
    // The two switches belong to the category: a click makes it the chart's own.
    for (QCheckBox* box : {accumulated(), stepCurve()})
        if (box)
            QObject::connect(box, &QCheckBox::clicked, [this] { category.SetChangeFlag(true); });
    return true;
}
