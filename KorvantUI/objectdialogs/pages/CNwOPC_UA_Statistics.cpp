#include "KorvantUI/objectdialogs/pages/CNwOPC_UA_Statistics.h"

#include "KorvantUI/framework/DialogTemplate.h"

#include <QLabel>

#include <array>

namespace {

constexpr std::array<DialogControlRow, 9> opcStatisticsRows = {{
    {CNwOPC_UA_Statistics::activeId, DialogControlKind::placeholder, 0, 7, 4, 120, 12},
    {CNwOPC_UA_Statistics::readShareLabelId, DialogControlKind::staticText, 0, 7, 24, 90, 10,
     u"Share of reading:"},
    {CNwOPC_UA_Statistics::readShareId, DialogControlKind::staticText, 0, 100, 24, 60, 10},
    {CNwOPC_UA_Statistics::writeShareLabelId, DialogControlKind::staticText, 0, 7, 38, 90, 10,
     u"Share of writing:"},
    {CNwOPC_UA_Statistics::writeShareId, DialogControlKind::staticText, 0, 100, 38, 60, 10},
    {CNwOPC_UA_Statistics::longestReadLabelId, DialogControlKind::staticText, 0, 7, 52, 90, 10,
     u"Longest read:"},
    {CNwOPC_UA_Statistics::longestReadId, DialogControlKind::staticText, 0, 100, 52, 60, 10},
    {CNwOPC_UA_Statistics::longestWriteLabelId, DialogControlKind::staticText, 0, 7, 66, 90, 10,
     u"Longest write:"},
    {CNwOPC_UA_Statistics::longestWriteId, DialogControlKind::staticText, 0, 100, 66, 60, 10},
}};
constexpr DialogTemplate opcStatisticsLayout{CNwOPC_UA_Statistics::templateId, 0, 270, 85,
                                             opcStatisticsRows};

struct ValueRow {
    int labelId;
    int valueId;
};

constexpr std::array<ValueRow, 4> valueRows = {{
    {CNwOPC_UA_Statistics::readShareLabelId, CNwOPC_UA_Statistics::readShareId},
    {CNwOPC_UA_Statistics::writeShareLabelId, CNwOPC_UA_Statistics::writeShareId},
    {CNwOPC_UA_Statistics::longestReadLabelId, CNwOPC_UA_Statistics::longestReadId},
    {CNwOPC_UA_Statistics::longestWriteLabelId, CNwOPC_UA_Statistics::longestWriteId},
}};

} // namespace

CNwOPC_UA_Statistics::CNwOPC_UA_Statistics() : CBasePropertyPage(templateId) {
    DialogTemplates::add(opcStatisticsLayout);
    setWindowTitle(QStringLiteral("Statistics"));
}

void CNwOPC_UA_Statistics::setActive(bool checked, bool own) {
    active.WriteChBox(checked, own);
    for (const ValueRow& row : valueRows) {
        if (QWidget* caption = control(row.labelId))
            caption->setEnabled(checked);
        if (QWidget* value = control(row.valueId)) {
            value->setAttribute(Qt::WA_ShowWithoutActivating);
            value->setVisible(checked);
        }
    }
}

QLabel* CNwOPC_UA_Statistics::label(int id) const {
    return qobject_cast<QLabel*>(control(id));
}

bool CNwOPC_UA_Statistics::OnInitDialog() {
    if (!active.createControl(*this, activeId, 0))
        return false;
    active.SetCheckBoxName(QStringLiteral("Statistics active"));
    return true;
}
