/*
 * Lays out three edit fields and a button, and turns the button's click into an action of the
 * owner. The click runs through OnCommand, so a command sent to the page and a press of the button
 * have the same effect.
 */
#include "KorvantUI/objectdialogs/pages/CXMLAttr.h"

#include "KorvantUI/framework/DialogTemplate.h"

#include <QAbstractButton>

#include <array>

namespace {

constexpr std::array<DialogControlRow, 7> xmlAttrRows = {{
    {0, DialogControlKind::staticText, 0, 7, 9, 60, 10, u"File name:"},
    {CXMLAttr::fileNameId, DialogControlKind::placeholder, 0, 70, 7, 190, 12},
    {0, DialogControlKind::staticText, 0, 7, 27, 60, 10, u"Context:"},
    {CXMLAttr::contextId, DialogControlKind::placeholder, 0, 70, 25, 190, 12},
    {0, DialogControlKind::staticText, 0, 7, 45, 60, 10, u"Import method:"},
    {CXMLAttr::importMethodId, DialogControlKind::placeholder, 0, 70, 43, 190, 12},
    {CXMLAttr::deleteFileId, DialogControlKind::button, 0, 7, 63, 80, 14, u"Delete File"},
}};
constexpr DialogTemplate xmlAttrLayout{CXMLAttr::templateId, 0, 270, 85, xmlAttrRows};

} // namespace

CXMLAttr::CXMLAttr() : CBasePropertyPage(templateId) {
    DialogTemplates::add(xmlAttrLayout);
    setWindowTitle(QStringLiteral("Attributes"));
}

// True only when the command was passed on: deleteFileId (6905) becomes action 3, while another id
// such as 6902 returns false and does nothing, as does a page for which parentCreationFailed
// holds.
bool CXMLAttr::OnCommand(int command) {
    if (parentCreationFailed(this) || command != deleteFileId)
        return false;
    invokeOwnerAttribute(this, deleteFile, true);
    return true;
}

bool CXMLAttr::OnInitDialog() {
    // A button that isn't found is skipped, whereas a field that can't be created makes the page
    // fail.
    if (QAbstractButton* deleteButton = button(deleteFileId))
        connect(deleteButton, &QAbstractButton::clicked, this, [this] { OnCommand(deleteFileId); });
    return fileName.createControl(*this, fileNameId, 0) &&
           context.createControl(*this, contextId, 0) &&
           importMethod.createControl(*this, importMethodId, 0);
}
