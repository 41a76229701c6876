#include "KorvantUI/objectdialogs/pages/CFileSS_Attr.h"

#include "KorvantUI/framework/DialogTemplate.h"

#include <QAbstractButton>

#include <array>

namespace {

constexpr std::array<DialogControlRow, 5> fileAttrRows = {{
    {0, DialogControlKind::staticText, 0, 7, 9, 50, 10, u"File name:"},
    {CFileSS_Attr::fileNameId, DialogControlKind::placeholder, 0, 60, 7, 200, 12},
    {2682, DialogControlKind::staticText, 0, 7, 27, 50, 10, u"Encoding:"},
    {CFileSS_Attr::encodingId, DialogControlKind::placeholder, 0, 60, 25, 100, 12},
    {CFileSS_Attr::deleteFileId, DialogControlKind::button, 0, 7, 45, 70, 14, u"Delete File"},
}};
constexpr DialogTemplate fileAttrLayout{CFileSS_Attr::templateId, 0, 270, 65, fileAttrRows};

} // namespace

CFileSS_Attr::CFileSS_Attr() : CBasePropertyPage(templateId) {
    DialogTemplates::add(fileAttrLayout);
    setWindowTitle(QStringLiteral("Attributes"));
}

bool CFileSS_Attr::OnInitDialog() {
    if (!fileName.createControl(*this, fileNameId, 0) ||
        !encoding.createControl(*this, encodingId, 0))
        return false;
    fileName.field().EnableFileBrowseButton(QStringLiteral("txt"),
                                            QStringLiteral("Text (*.txt);;*.* (*)"));
    if (QAbstractButton* remove = button(deleteFileId))
        QObject::connect(remove, &QAbstractButton::clicked, this,
                         [this] { invokeOwnerAttribute(this, actionDeleteFile, false); });
    return true;
}
