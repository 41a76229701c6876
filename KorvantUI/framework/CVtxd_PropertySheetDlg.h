// An object dialog whose attributes stand on tabbed pages: the sheet lies on the template's
// placeholder 1579 and creates every page at start; the dialog lays it out when resized, keeps
// the focus across deactivation, takes table-editor pages for lists while open, adds the
// debugger's watch pages, and answers its pages by class for the core's dialog handlers.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/CVantrixDialog.h"
#include "KorvantUI/framework/CVantrixPropertySheet.h"
#include "KorvantUI/framework/WatchPage.h"

#include <QPointer>
#include <QSize>

class CControls;
class CCustomAttr;
class CFluidStat;
class CMatFlowPropertyPage;
class CMatTokenPropertyPage;
class CPolyCurveAttr;
class CWatchWindowPage;
class ListEditorPage;
class QTabBar;

class KORVANT_UI_API CVtxd_PropertySheetDlg : public CVantrixDialog {
public:
    static constexpr int sheetPlaceholderId = 1579;

    explicit CVtxd_PropertySheetDlg(ObjLink* link);
    ~CVtxd_PropertySheetDlg() override;

    // The sheet owns the page from now on; pages are added before the window is made.
    void AddPage(CBasePropertyPage* page);

    CBasePropertyPage* GetActivePage() const;
    int SetActivePage(int index);
    int SetActivePage(CBasePropertyPage* page);
    int GetActiveIndex() const { return sheet_.currentIndex(); }
    int GetPageIndex(CBasePropertyPage* page) const { return sheet_.indexOfPage(page); }
    int GetPageCount() const { return sheet_.count(); }
    // Null for an index outside the pages.
    CBasePropertyPage* GetPage(int index) const;
    QTabBar* GetTabControl() const;
    CVantrixPropertySheet& getPropSheet() { return sheet_; }

    CMatFlowPropertyPage* GetMatFlowPropPage() const;
    CMatTokenPropertyPage* GetMatTokenPropPage() const;
    // The first and the last Controls page.
    CControls* GetControlsPage() const;
    CControls* GetControlsPageB() const;
    CWatchWindowPage* GetWatchWindowPage(WatchPageKind kind) const;
    // The "User-defined" page, or null.
    CCustomAttr* GetCustomAttrPage() const;
    // The fluid objects' "Statistics" page, or null.
    CFluidStat* GetFluidStatPage() const;
    // The "Curve" page of a block along a curve, or null.
    CPolyCurveAttr* GetPolyCurveAttrPage() const;

    // Deletes the pages from the last down to `first`; the first page always stays.
    void ResetPropSheet(int first);
    // A table-editor page for the list behind the link, recording the dialog's size; null when
    // one shows that list already.
    ListEditorPage* AddListEditorPage(ObjLink* listLink);
    // Takes the list's page off and gives the dialog the size recorded when it was added.
    void RemoveListEditorPage(ObjLink* listLink);
    ObjLink* getListObjLink() const override;

    bool OnCommand(int command) override;

protected:
    CVtxd_PropertySheetDlg(int templateId, ObjLink* link);

    // The last page of the class, or null.
    template <class Page> Page* findLastPage() const {
        for (int index = GetPageCount(); index-- > 0;)
            if (auto* page = dynamic_cast<Page*>(GetPage(index)))
                return page;
        return nullptr;
    }
    // The first page of the class, or null.
    template <class Page> Page* findFirstPage() const {
        for (int index = 0; index < GetPageCount(); ++index)
            if (auto* page = dynamic_cast<Page*>(GetPage(index)))
                return page;
        return nullptr;
    }
    // The pages of the watch window, the expressions page unless a protected method runs,
    // each tab in its page's colour.
    void AddWatchWindowPages();

    void OnInitDialog() override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool InitPropSheet();
    ListEditorPage* listEditorPageOf(ObjLink* listLink) const;

    bool listPages_ = false;
    QSize sizeBeforeListPages_;
    CVantrixPropertySheet sheet_;
    QPointer<QWidget> focus_;
};
