#include "KorvantUI/objectdialogs/pages/CNwChart_Axes.h"

#include "KorvantUI/framework/DialogTemplate.h"

#include <QCheckBox>
#include <QLineEdit>

#include <array>

namespace {

constexpr std::array<DialogControlRow, 32> chartAxesRows = {{
    {7811, DialogControlKind::staticText, 0, 7, 9, 60, 10, u"Grid lines:"},
    {CNwChart_Axes::yGridId, DialogControlKind::placeholder, 0, 70, 7, 60, 12, u"Y-axis"},
    {2074, DialogControlKind::staticText, 0, 134, 9, 40, 10, u"Interval:"},
    {CNwChart_Axes::yGridIntervalId, DialogControlKind::edit, 0, 176, 7, 50, 12},
    {CNwChart_Axes::xGridId, DialogControlKind::placeholder, 0, 70, 23, 60, 12, u"X-axis"},
    {1677, DialogControlKind::staticText, 0, 134, 25, 40, 10, u"Number:"},
    {CNwChart_Axes::xGridCountId, DialogControlKind::edit, 0, 176, 23, 50, 12},
    {7812, DialogControlKind::staticText, 0, 7, 41, 60, 10, u"Logarithmic:"},
    {CNwChart_Axes::yLogId, DialogControlKind::placeholder, 0, 70, 39, 60, 12, u"Y-axis"},
    {CNwChart_Axes::xLogId, DialogControlKind::placeholder, 0, 134, 39, 60, 12, u"X-axis"},
    {7813, DialogControlKind::staticText, 0, 7, 59, 40, 10, u"Range:"},
    {7814, DialogControlKind::staticText, 0, 50, 59, 16, 10, u"Y:"},
    {CNwChart_Axes::yFromId, DialogControlKind::edit, 0, 70, 57, 60, 12},
    {7815, DialogControlKind::staticText, 0, 133, 59, 12, 10, u"..."},
    {CNwChart_Axes::yToId, DialogControlKind::edit, 0, 148, 57, 60, 12},
    {CNwChart_Axes::yRangeInheritId, DialogControlKind::placeholder, 0, 212, 58, 10, 10},
    {7816, DialogControlKind::staticText, 0, 50, 75, 16, 10, u"X:"},
    {CNwChart_Axes::xFromId, DialogControlKind::edit, 0, 70, 73, 60, 12},
    {CNwChart_Axes::xToLabelId, DialogControlKind::staticText, 0, 133, 75, 12, 10, u"..."},
    {CNwChart_Axes::xToId, DialogControlKind::edit, 0, 148, 73, 60, 12},
    {CNwChart_Axes::xRangeInheritId, DialogControlKind::placeholder, 0, 212, 74, 10, 10},
    {CNwChart_Axes::stepSizeLabelId, DialogControlKind::staticText, 0, 7, 91, 60, 10,
     u"Step size:"},
    {CNwChart_Axes::stepSizeId, DialogControlKind::edit, 0, 70, 89, 60, 12},
    {CNwChart_Axes::viewIntervalId, DialogControlKind::edit, 0, 70, 73, 138, 12},
    {CNwChart_Axes::feedRateLabelId, DialogControlKind::staticText, 0, 7, 91, 100, 10,
     u"Feed rate (grid units):"},
    {CNwChart_Axes::feedRateId, DialogControlKind::edit, 0, 110, 89, 60, 12},
    {CNwChart_Axes::windowInheritId, DialogControlKind::placeholder, 0, 212, 90, 10, 10},
    {2921, DialogControlKind::staticText, 0, 7, 109, 70, 10, u"Number of values:"},
    {CNwChart_Axes::numValuesId, DialogControlKind::edit, 0, 80, 107, 50, 12},
    {CNwChart_Axes::scrollBarId, DialogControlKind::checkBox, 0, 136, 107, 60, 12, u"Scrollbar"},
    {CNwChart_Axes::valuesInheritId, DialogControlKind::placeholder, 0, 212, 108, 10, 10},
    {7817, DialogControlKind::staticText, 0, 7, 125, 250, 10},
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

QLineEdit* CNwChart_Axes::edit(int id) const {
    return qobject_cast<QLineEdit*>(control(id));
}

QCheckBox* CNwChart_Axes::scrollBar() const {
    return qobject_cast<QCheckBox*>(control(scrollBarId));
}

void CNwChart_Axes::showPlotterWindow(bool shown) {
    for (int id : {viewIntervalId, feedRateLabelId, feedRateId})
        if (QWidget* item = control(id))
            item->setVisible(shown);
    windowInherit.setVisible(shown);
    for (int id : {xFromId, xToLabelId, xToId, stepSizeLabelId, stepSizeId})
        if (QWidget* item = control(id))
            item->setVisible(!shown);
    xRangeInherit.setVisible(!shown);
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
    placeOver(xRangeInherit, xRangeInheritId);
    placeOver(windowInherit, windowInheritId);
    placeOver(valuesInherit, valuesInheritId);
    // Typing into a group's field makes the group the chart's own.
    const struct {
        int field;
        CInheritButton& toggle;
    } released[] = {{yFromId, yRangeInherit},    {yToId, yRangeInherit},
                    {xFromId, xRangeInherit},    {xToId, xRangeInherit},
                    {stepSizeId, xRangeInherit}, {viewIntervalId, windowInherit},
                    {feedRateId, windowInherit}, {numValuesId, valuesInherit}};
    for (const auto& entry : released)
        if (QLineEdit* field = edit(entry.field))
            QObject::connect(field, &QLineEdit::textEdited,
                             [&toggle = entry.toggle] { toggle.SetCheck(false, true); });
    if (QCheckBox* bar = scrollBar())
        QObject::connect(bar, &QCheckBox::clicked, [this] { valuesInherit.SetCheck(false, true); });
    // The grid lines' spacing and count belong to their switches.
    if (QLineEdit* interval = edit(yGridIntervalId))
        QObject::connect(interval, &QLineEdit::textEdited, [this] { yGrid.SetChangeFlag(true); });
    if (QLineEdit* count = edit(xGridCountId))
        QObject::connect(count, &QLineEdit::textEdited, [this] { xGrid.SetChangeFlag(true); });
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
