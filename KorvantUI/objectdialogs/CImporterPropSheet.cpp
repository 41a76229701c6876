#include "KorvantUI/objectdialogs/CImporterPropSheet.h"

#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/BlockPageShell.h"
#include "KorvantUI/objectdialogs/SharedPages.h"

#include <array>

namespace {

constexpr std::string_view importerPageClass = "CImporterPropSheet";
constexpr std::string_view robotAttributesClass = "CNwRoboterAttr";
constexpr std::uint32_t setUpTitleText = 3883;
// The inner sheet leaves room at the right of its placeholder.
constexpr int narrower = 14;

constexpr std::array<DialogControlRow, 1> importerRows = {{
    {CImporterPropSheet::sheetPlaceholderId, DialogControlKind::placeholder, 0, 4, 4, 252, 132},
}};
constexpr DialogTemplate importerLayout{CImporterPropSheet::templateId, 0, 260, 140, importerRows};

} // namespace

CImporterPropSheet::CImporterPropSheet() : CBasePropertyPage(templateId) {
    DialogTemplates::add(importerLayout);
    setWindowTitle(SharedPages::tabTitle(importerPageClass));
}

std::optional<QColor> CImporterPropSheet::getTabColor() const {
    return SharedPages::tabColor(importerPageClass);
}

bool CImporterPropSheet::ownedByRobot() const {
    for (QWidget* above = parentWidget(); above; above = above->parentWidget())
        if (auto* owner = dynamic_cast<CVantrixPropertySheet*>(above)) {
            const auto* first = dynamic_cast<const BlockPageShell*>(owner->page(0));
            return first && first->pageClass() == robotAttributesClass;
        }
    return false;
}

bool CImporterPropSheet::OnInitDialog() {
    QWidget* placeholder = control(sheetPlaceholderId);
    if (!placeholder) {
        setParentCreationFailure(this);
        return false;
    }
    if (!ownedByRobot()) {
        sheet_.addPage(new BlockPageShell("CImporter"));
        auto* setUp = new BlockPageShell("CSetupImporter");
        if (const std::u16string* title = DialogIF::LoadString(setUpTitleText))
            setUp->setWindowTitle(QString::fromStdU16String(*title));
        sheet_.addPage(setUp);
    }
    sheet_.addPage(new BlockPageShell("CFailImp"));
    sheet_.setParent(this);
    QRect area = placeholder->geometry();
    area.setWidth(area.width() - narrower);
    sheet_.placeIn(area);
    sheet_.show();
    return true;
}
