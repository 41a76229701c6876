/*
 * A property page that holds a second property sheet and fills it when the page is initialised.
 * Which sub-pages go in depends on the dialog around it, found by walking up the parent widgets,
 * so the choice cannot be made in the constructor. The getters search the inner sheet by type and
 * therefore return null until initialisation has added the sub-pages.
 */
#include "KorvantUI/objectdialogs/CImporterPropSheet.h"

#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/SharedPages.h"
#include "KorvantUI/objectdialogs/pages/CFailImp.h"
#include "KorvantUI/objectdialogs/pages/CNwRoboterAttr.h"
#include "KorvantUI/objectdialogs/pages/CSetupImporter.h"

#include <array>
#include <typeinfo>

namespace {

constexpr std::string_view importerPageClass = "CImporterPropSheet";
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

// The nearest enclosing property sheet decides and the search ends there, even if another sheet
// lies further out. Without an enclosing sheet the answer is false, which gives the full set of
// sub-pages.
bool CImporterPropSheet::ownedByRobot() const {
    for (QWidget* above = parentWidget(); above; above = above->parentWidget())
        if (auto* owner = dynamic_cast<CVantrixPropertySheet*>(above)) {
            return dynamic_cast<const CNwRoboterAttr*>(owner->page(0)) != nullptr;
        }
    return false;
}

bool CImporterPropSheet::OnInitDialog() {
    QWidget* placeholder = control(sheetPlaceholderId);
    // Without the placeholder there is no area for the inner sheet, so the failure is reported
    // before any sub-page is added.
    if (!placeholder) {
        setParentCreationFailure(this);
        return false;
    }
    if (!ownedByRobot()) {
        sheet_.addPage(new CImporter);
        auto* setUp = new CSetupImporter;
        if (const std::u16string* title = DialogIF::LoadString(setUpTitleText))
            setUp->setWindowTitle(QString::fromStdU16String(*title));
        sheet_.addPage(setUp);
    }
    sheet_.addPage(new CFailImp);
    sheet_.setParent(this);
    QRect area = placeholder->geometry();
    // Only the right edge moves: a placeholder 400 wide gives a sheet 386 wide at the same
    // position.
    area.setWidth(area.width() - narrower);
    sheet_.placeIn(area);
    sheet_.show();
    // Runs from the last sub-page to the first so that the first one ends up in front: with three
    // sub-pages the index goes 2, 1, 0. Each is created before it is made current, and one failure
    // stops the loop and fails the whole page.
    for (int index = sheet_.count(); index-- > 0;) {
        if (!sheet_.page(index)->createPage())
            return false;
        sheet_.setCurrentIndex(index);
    }
    return true;
}

// Matches the exact class: the typeid test turns down a sub-page that merely derives from Page,
// which dynamic_cast alone would accept.
template <class Page> Page* CImporterPropSheet::findPage() const {
    for (int index = 0; index < sheet_.count(); ++index)
        if (auto* page = dynamic_cast<Page*>(sheet_.page(index));
            page && typeid(*page) == typeid(Page))
            return page;
    return nullptr;
}

CImporter* CImporterPropSheet::GetImporterPage() const {
    return findPage<CImporter>();
}

CSetupImporter* CImporterPropSheet::GetSetupImpPage() const {
    return findPage<CSetupImporter>();
}

CFailImp* CImporterPropSheet::GetFailImpPage() const {
    return findPage<CFailImp>();
}
