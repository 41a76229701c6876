#include "KorvantUI/objectdialogs/pages/CNwChart_Axes.h"

#include "KorvantUI/framework/DialogTemplate.h"

#include <QLineEdit>

#include <array>

namespace {

constexpr std::array<DialogControlRow, 12> chartAxesRows = {{
    {7811, DialogControlKind::staticText, 0, 7, 9, 70, 10, u"Grid lines:"},
    {CNwChart_Axes::yGridId, DialogControlKind::placeholder, 0, 80, 7, 70, 12, u"Y-axis"},
    {CNwChart_Axes::xGridId, DialogControlKind::placeholder, 0, 160, 7, 70, 12, u"X-axis"},
    {7812, DialogControlKind::staticText, 0, 7, 25, 70, 10, u"Logarithmic:"},
    {CNwChart_Axes::yLogId, DialogControlKind::placeholder, 0, 80, 23, 70, 12, u"Y-axis"},
    {CNwChart_Axes::xLogId, DialogControlKind::placeholder, 0, 160, 23, 70, 12, u"X-axis"},
    {7813, DialogControlKind::staticText, 0, 7, 45, 40, 10, u"Range:"},
    {7814, DialogControlKind::staticText, 0, 50, 45, 20, 10, u"Y:"},
    {CNwChart_Axes::yFromId, DialogControlKind::edit, 0, 80, 43, 60, 12},
    {7815, DialogControlKind::staticText, 0, 143, 45, 12, 10, u"..."},
    {CNwChart_Axes::yToId, DialogControlKind::edit, 0, 158, 43, 60, 12},
    {CNwChart_Axes::yRangeInheritId, DialogControlKind::placeholder, 0, 222, 44, 10, 10},
}};
constexpr DialogTemplate chartAxesLayout{CNwChart_Axes::templateId, 0, 268, 140, chartAxesRows};

// Lower bounds that a logarithmic axis cannot show.
bool unfitForLogarithm(const QString& text) {
    return text == QStringLiteral("0") || text.startsWith(u'*') || text.startsWith(u'-');
}

} // namespace

CNwChart_Axes::CNwChart_Axes() : CBasePropertyPage(templateId) {
    DialogTemplates::add(chartAxesLayout);
    setWindowTitle(QStringLiteral("Axes"));
}

QLineEdit* CNwChart_Axes::yFrom() const {
    return qobject_cast<QLineEdit*>(control(yFromId));
}

QLineEdit* CNwChart_Axes::yTo() const {
    return qobject_cast<QLineEdit*>(control(yToId));
}

bool CNwChart_Axes::OnInitDialog() {
    if (!yGrid.createControl(*this, yGridId, 0) || !xGrid.createControl(*this, xGridId, 0) ||
        !yLog.createControl(*this, yLogId, 0) || !xLog.createControl(*this, xLogId, 0))
        return false;
    placeOver(yRangeInherit, yRangeInheritId);
    // Typing a bound makes the range the chart's own.
    for (QLineEdit* bound : {yFrom(), yTo()})
        if (bound)
            QObject::connect(bound, &QLineEdit::textEdited,
                             [this] { yRangeInherit.SetCheck(false, true); });
    QObject::connect(&yLog.checkBox(), &QCheckBox::clicked, [this] { onYLogClicked(); });
    return true;
}

void CNwChart_Axes::onYLogClicked() {
    QLineEdit* from = yFrom();
    if (!yLog.GetCheckBox() || !from || !unfitForLogarithm(from->text().left(31)))
        return;
    from->setText(QStringLiteral("0.1"));
    yRangeInherit.SetChangeFlag(true);
}
