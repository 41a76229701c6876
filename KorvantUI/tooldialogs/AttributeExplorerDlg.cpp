#include "KorvantUI/tooldialogs/AttributeExplorerDlg.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/CDefaultButtons.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/pages/CCustomAttr.h"
#include "KorvantUI/tooldialogs/AttrExplAttributes.h"
#include "KorvantUI/tooldialogs/AttrExplBuildingBlocks.h"
#include "KorvantUI/tooldialogs/AttrExplData.h"
#include "KorvantUI/tooldialogs/AttrExplQuery.h"

#include <QAbstractButton>

#include <array>

namespace {

constexpr std::array<DialogControlRow, 5> explorerRows = {{
    {CVantrixDialog::nameFieldId, DialogControlKind::placeholder, 0, 7, 7, 120, 12},
    {CVantrixDialog::labelFieldId, DialogControlKind::placeholder, 0, 7, 22, 120, 12},
    {CVtxd_PropertySheetDlg::sheetPlaceholderId, DialogControlKind::placeholder, 0, 7, 40, 280,
     160},
    {AttributeExplorerDlg::showExplorerId, DialogControlKind::button, 9121, 7, 206, 70, 14,
     u"Show Explorer"},
    {CDefaultButtons::placeholderId, DialogControlKind::placeholder, 0, 120, 206, 160, 14},
}};
constexpr DialogTemplate explorerLayout{AttributeExplorerDlg::templateId, 0, 294, 226,
                                        explorerRows};

} // namespace

AttributeExplorerDlg::AttributeExplorerDlg(ObjLink* link)
    : CVtxd_PropertySheetDlg(templateId, link) {
    DialogTemplates::add(explorerLayout);
    AddPage(new AttrExplData);
    AddPage(new AttrExplBuildingBlocks);
    AddPage(new AttrExplAttributes);
    AddPage(new AttrExplQuery);
    AddPage(new CCustomAttr);
}

int AttributeExplorerDlg::CreateDlg() {
    if (!Create(templateId, acceleratorId))
        return 0;
    setWindowTitle(QStringLiteral("Attribute Explorer"));
    if (QAbstractButton* button = showExplorerButton())
        connect(button, &QAbstractButton::clicked, this, [this] {
            if (VantrixAPI* facade = DialogIF::facade())
                facade->InvokeAttribute(getObjLink(), actionShowExplorer);
        });
    return 1;
}

AttrExplData* AttributeExplorerDlg::dataPage() const {
    return findFirstPage<AttrExplData>();
}

AttrExplBuildingBlocks* AttributeExplorerDlg::objectsPage() const {
    return findFirstPage<AttrExplBuildingBlocks>();
}

AttrExplAttributes* AttributeExplorerDlg::attributesPage() const {
    return findFirstPage<AttrExplAttributes>();
}

AttrExplQuery* AttributeExplorerDlg::queryPage() const {
    return findFirstPage<AttrExplQuery>();
}

QAbstractButton* AttributeExplorerDlg::showExplorerButton() const {
    return qobject_cast<QAbstractButton*>(DialogTemplates::findControl(*this, showExplorerId));
}
