#include "KorvantUI/objectdialogs/pages/CFileLinkAttr.h"

#include "KorvantUI/framework/DialogTemplate.h"

#include <QAbstractButton>

#include <array>

namespace {

constexpr std::array<DialogControlRow, 3> fileLinkRows = {{
    {0, DialogControlKind::staticText, 0, 7, 9, 50, 10, u"File name:"},
    {CFileLinkAttr::fileNameId, DialogControlKind::placeholder, 0, 60, 7, 200, 12},
    {CFileLinkAttr::embedId, DialogControlKind::checkBox, 0, 7, 25, 120, 10, u"Embed file"},
}};
constexpr DialogTemplate fileLinkLayout{CFileLinkAttr::templateId, 0, 270, 45, fileLinkRows};

} // namespace

CFileLinkAttr::CFileLinkAttr() : CBasePropertyPage(templateId) {
    DialogTemplates::add(fileLinkLayout);
    setWindowTitle(QStringLiteral("Attributes"));
}

QAbstractButton* CFileLinkAttr::embed() const {
    return button(embedId);
}

bool CFileLinkAttr::OnInitDialog() {
    if (!fileName.createControl(*this, fileNameId, 0))
        return false;
    // Any file can be linked.
    fileName.field().EnableFileBrowseButton(QString(), QString());
    return true;
}
