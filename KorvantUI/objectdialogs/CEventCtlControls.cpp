#include "KorvantUI/objectdialogs/CEventCtlControls.h"

#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/SharedPages.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QPushButton>

#include <array>

namespace {

struct RunButton {
    int id;
    const char* text;
    int action;
    bool checkable;
};

// The buttons in their row, with the actions the core takes them for.
constexpr std::array<RunButton, 6> runButtons = {{
    {1731, "Reset", 4, false},
    {1726, "Start/Stop", 2, true},
    {1727, "Fast Forward", 3, true},
    {1728, "Step", 230, false},
    {1729, "Event Debugger", 5, false},
    {1746, "Real-time x", 8, true},
}};

constexpr std::array<DialogControlRow, 6> runControlRows = {{
    {1731, DialogControlKind::button, 0, 7, 7, 40, 14},
    {1726, DialogControlKind::button, 0, 50, 7, 40, 14},
    {1727, DialogControlKind::button, 0, 93, 7, 50, 14},
    {1728, DialogControlKind::button, 0, 146, 7, 30, 14},
    {1729, DialogControlKind::button, 0, 179, 7, 60, 14},
    {1746, DialogControlKind::checkBox, 0, 7, 26, 60, 10},
}};
constexpr DialogTemplate runControlsLayout{CEventCtlControls::templateId, 0, 250, 45,
                                           runControlRows};

const RunButton* runButtonOf(int id) {
    for (const RunButton& row : runButtons)
        if (row.id == id)
            return &row;
    return nullptr;
}

} // namespace

CEventCtlControls::CEventCtlControls() : CBasePropertyPage(templateId) {
    DialogTemplates::add(runControlsLayout);
    setWindowTitle(SharedPages::tabTitle("CEventCtlControls"));
}

bool CEventCtlControls::OnInitDialog() {
    for (const RunButton& row : runButtons) {
        QAbstractButton* shown = button(row.id);
        if (!shown)
            return false;
        shown->setText(QString::fromLatin1(row.text));
        shown->setCheckable(row.checkable);
        int id = row.id;
        QObject::connect(shown, &QAbstractButton::clicked, this, [this, id] { OnCommand(id); });
    }
    button(1728)->setToolTip(QStringLiteral("Process a single event"));
    return true;
}

bool CEventCtlControls::OnCommand(int command) {
    const RunButton* row = runButtonOf(command);
    if (!row || parentCreationFailed(this))
        return false;
    invokeOwnerAttribute(this, row->action, true);
    return true;
}
