// A page of the class-library manager: a property list of the basic objects a model may hold,
// or of the class libraries that can be added to it. The libraries page shows "Scanning
// libraries..." until the core has filled its list after the scan of the library folders.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"

class PropertyList;
class QLabel;

class KORVANT_UI_API CManageClassLibPage : public CBasePropertyPage {
public:
    enum PageType { basicObjects = 0, libraries = 1 };
    static constexpr int basicObjectsTemplate = 1565;
    static constexpr int librariesTemplate = 1566;
    static constexpr int scanningTextId = 1901;

    explicit CManageClassLibPage(PageType type);

    PageType pageType() const { return type_; }
    QString caption() const;
    // Makes and sets up the page's property list.
    void OnInit();
    // Hides "Scanning libraries..." and shows the list.
    void ShowPropertyGrid();
    bool isPropertyGridShown() const;
    PropertyList& propertyList() { return *list_; }

private:
    PageType type_;
    PropertyList* list_ = nullptr;
    QLabel* scanning_ = nullptr;
};
