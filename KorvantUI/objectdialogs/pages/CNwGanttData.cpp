#include "KorvantUI/objectdialogs/pages/CNwGanttData.h"

#include "KorvantUI/framework/DialogTemplate.h"

#include <QAbstractButton>

#include <array>

namespace {

constexpr std::array<DialogControlRow, 4> ganttDataRows = {{
    {CNwGanttData::optionsId, DialogControlKind::button, 0, 7, 7, 80, 14, u"Options"},
    {CNwGanttData::optionsInheritId, DialogControlKind::placeholder, 0, 90, 9, 10, 10},
    {CNwGanttData::dataId, DialogControlKind::button, 0, 7, 27, 80, 14, u"Data"},
    {CNwGanttData::dataInheritId, DialogControlKind::placeholder, 0, 90, 29, 10, 10},
}};
constexpr DialogTemplate ganttDataLayout{CNwGanttData::templateId, 0, 268, 130, ganttDataRows};

struct GanttCommandAction {
    int command;
    int action;
};
constexpr GanttCommandAction ganttCommandActions[] = {
    {CNwGanttData::dataId, CNwGanttData::actionOpenData},
    {CNwGanttData::dataInheritId, CNwGanttData::actionDataInheritChanged},
    {CNwGanttData::optionsId, CNwGanttData::actionOpenOptions},
    {CNwGanttData::optionsInheritId, CNwGanttData::actionOptionsInheritChanged},
};

} // namespace

CNwGanttData::CNwGanttData() : CBasePropertyPage(templateId) {
    DialogTemplates::add(ganttDataLayout);
    setWindowTitle(QStringLiteral("Data"));
}

bool CNwGanttData::OnCommand(int command) {
    for (const GanttCommandAction& row : ganttCommandActions)
        if (row.command == command) {
            if (!parentCreationFailed(this))
                invokeOwnerAttribute(this, row.action, false);
            return true;
        }
    return false;
}

bool CNwGanttData::OnInitDialog() {
    placeOver(optionsInherit, optionsInheritId);
    placeOver(dataInherit, dataInheritId);
    for (int id : {optionsId, dataId})
        if (auto* pressed = button(id))
            connect(pressed, &QAbstractButton::clicked, this, [this, id] { OnCommand(id); });
    connect(&optionsInherit, &QAbstractButton::clicked, this,
            [this] { OnCommand(optionsInheritId); });
    connect(&dataInherit, &QAbstractButton::clicked, this, [this] { OnCommand(dataInheritId); });
    return true;
}
