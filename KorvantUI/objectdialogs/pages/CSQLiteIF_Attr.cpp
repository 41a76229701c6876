/*
 * Registers a fixed four-row template, puts the file name control on its placeholder and turns the
 * two buttons into actions of the owner.
 */
#include "KorvantUI/objectdialogs/pages/CSQLiteIF_Attr.h"

#include "KorvantUI/framework/DialogTemplate.h"

#include <QAbstractButton>
#include <QString>

#include <array>

namespace {

constexpr std::array<DialogControlRow, 4> sqliteAttrRows = {{
    {0, DialogControlKind::staticText, 0, 7, 9, 60, 10, u"File name:"},
    {CSQLiteIF_Attr::fileNameId, DialogControlKind::placeholder, 0, 70, 7, 190, 12},
    {CSQLiteIF_Attr::statementsId, DialogControlKind::button, 0, 7, 27, 80, 14, u"Statements"},
    {CSQLiteIF_Attr::deleteFileId, DialogControlKind::button, 0, 93, 27, 80, 14, u"Delete File"},
}};
constexpr DialogTemplate sqliteAttrLayout{CSQLiteIF_Attr::templateId, 0, 270, 50, sqliteAttrRows};

} // namespace

CSQLiteIF_Attr::CSQLiteIF_Attr() : CBasePropertyPage(templateId) {
    DialogTemplates::add(sqliteAttrLayout);
    setWindowTitle(QStringLiteral("Attributes"));
}

// Returns true only for the two button commands it passes on; any other id gives false, as does a
// page whose parent failed to be created, before an action is invoked.
bool CSQLiteIF_Attr::OnCommand(int command) {
    if (parentCreationFailed(this))
        return false;
    if (command == statementsId)
        invokeOwnerAttribute(this, editStatements, false);
    else if (command == deleteFileId)
        invokeOwnerAttribute(this, deleteFile, false);
    else
        return false;
    return true;
}

bool CSQLiteIF_Attr::OnInitDialog() {
    if (!fileName.createControl(*this, fileNameId, 0))
        return false;
    fileName.field().EnableFileBrowseButton(QStringLiteral("txt"),
                                            QStringLiteral("Text (*.txt);;*.* (*)"));
    // Clicks go through OnCommand, so a button and a command sent by id take the same path and
    // meet the same check. The id is captured by value because the loop variable changes.
    for (int id : {statementsId, deleteFileId})
        if (QAbstractButton* pressed = button(id))
            connect(pressed, &QAbstractButton::clicked, this, [this, id] { OnCommand(id); });
    return true;
}
