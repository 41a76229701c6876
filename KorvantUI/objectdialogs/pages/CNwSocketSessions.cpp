#include "KorvantUI/objectdialogs/pages/CNwSocketSessions.h"

#include "KorvantUI/framework/DialogTemplate.h"

#include <QListWidget>

#include <array>

namespace {

constexpr std::array<DialogControlRow, 2> socketSessionsRows = {{
    {0, DialogControlKind::staticText, 0, 7, 7, 120, 10, u"Open sessions:"},
    {CNwSocketSessions::sessionsId, DialogControlKind::list, 0, 7, 19, 256, 110},
}};
constexpr DialogTemplate socketSessionsLayout{CNwSocketSessions::templateId, 0, 270, 140,
                                              socketSessionsRows};

} // namespace

CNwSocketSessions::CNwSocketSessions() : CBasePropertyPage(templateId) {
    DialogTemplates::add(socketSessionsLayout);
    setWindowTitle(QStringLiteral("Sessions"));
}

QListWidget* CNwSocketSessions::sessions() const {
    return qobject_cast<QListWidget*>(control(sessionsId));
}
