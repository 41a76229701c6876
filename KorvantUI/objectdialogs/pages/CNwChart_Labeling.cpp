/*
 * Builds the chart dialog's labels page and passes its two annotation buttons on to the dialog's
 * owner. OnInitDialog creates the five text fields by walking the texts array and textIds in step,
 * then places the inherit button and connects both buttons. The page does nothing with the
 * annotations itself: a click only invokes an owner attribute by number.
 */
#include "KorvantUI/objectdialogs/pages/CNwChart_Labeling.h"

#include "KorvantUI/framework/DialogTemplate.h"

#include <QPushButton>

#include <array>

namespace {

constexpr std::array<DialogControlRow, 12> chartLabelingRows = {{
    {7821, DialogControlKind::staticText, 0, 7, 9, 60, 10, u"Title:"},
    {CNwChart_Labeling::titleId, DialogControlKind::placeholder, 0, 70, 7, 190, 12},
    {7822, DialogControlKind::staticText, 0, 7, 25, 60, 10, u"Subtitle:"},
    {CNwChart_Labeling::subtitleId, DialogControlKind::placeholder, 0, 70, 23, 190, 12},
    {7823, DialogControlKind::staticText, 0, 7, 41, 60, 10, u"X-axis:"},
    {CNwChart_Labeling::xLabelId, DialogControlKind::placeholder, 0, 70, 39, 190, 12},
    {7824, DialogControlKind::staticText, 0, 7, 57, 60, 10, u"Y-axis:"},
    {CNwChart_Labeling::yLabelId, DialogControlKind::placeholder, 0, 70, 55, 190, 12},
    {3017, DialogControlKind::staticText, 0, 7, 73, 60, 10, u"Z-axis:"},
    {CNwChart_Labeling::zLabelId, DialogControlKind::placeholder, 0, 70, 71, 190, 12},
    {CNwChart_Labeling::annotationsId, DialogControlKind::button, 0, 70, 91, 80, 14,
     u"Annotations"},
    {CNwChart_Labeling::annotationsInheritId, DialogControlKind::placeholder, 0, 154, 93, 10, 10},
}};
constexpr DialogTemplate chartLabelingLayout{CNwChart_Labeling::templateId, 0, 268, 140,
                                             chartLabelingRows};

// The order must match the texts array in the header, as the two are paired by index: entry 2
// gives xLabel the id 2329. Swapping entries in one of them alone would put a text beside the
// wrong caption.
constexpr int textIds[CNwChart_Labeling::textCount] = {
    CNwChart_Labeling::titleId, CNwChart_Labeling::subtitleId, CNwChart_Labeling::xLabelId,
    CNwChart_Labeling::yLabelId, CNwChart_Labeling::zLabelId};

} // namespace

CNwChart_Labeling::CNwChart_Labeling() : CBasePropertyPage(templateId) {
    DialogTemplates::add(chartLabelingLayout);
    setWindowTitle(QStringLiteral("Labels"));
}

bool CNwChart_Labeling::OnInitDialog() {
    // The first field that can't be created ends the setup, before the inherit button is placed or
    // a click is connected.
    for (int i = 0; i < textCount; ++i)
        if (!texts[i]->createControl(*this, textIds[i], 0))
            return false;
    placeOver(annotationsInherit, annotationsInheritId);
    if (QPushButton* annotations = annotationsButton())
        QObject::connect(annotations, &QPushButton::clicked,
                         [this] { invokeOwnerAttribute(this, annotationsAction, false); });
    // This inherit button has an owner action of its own, 11, while the button that opens the
    // annotations sends 1002.
    QObject::connect(&annotationsInherit, &CInheritButton::clicked,
                     [this] { invokeOwnerAttribute(this, annotationsInheritAction, false); });
    return true;
}

QPushButton* CNwChart_Labeling::annotationsButton() const {
    return qobject_cast<QPushButton*>(control(annotationsId));
}
