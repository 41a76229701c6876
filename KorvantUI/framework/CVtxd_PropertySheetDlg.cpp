#include "KorvantUI/framework/CVtxd_PropertySheetDlg.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/CMatFlowPropertyPage.h"
#include "KorvantUI/framework/CMatTokenPropertyPage.h"
#include "KorvantUI/framework/CWatchWindowPage.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/grid/ListEditorPage.h"
#include "KorvantUI/objectdialogs/CControls.h"
#include "KorvantUI/objectdialogs/pages/CCustomAttr.h"
#include "KorvantUI/objectdialogs/pages/CFluidStat.h"
#include "KorvantUI/objectdialogs/pages/CPolyCurveAttr.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QTabBar>

CVtxd_PropertySheetDlg::CVtxd_PropertySheetDlg(ObjLink* link) : CVantrixDialog(link) {}

CVtxd_PropertySheetDlg::CVtxd_PropertySheetDlg(int templateId, ObjLink* link)
    : CVantrixDialog(templateId, link) {}

CVtxd_PropertySheetDlg::~CVtxd_PropertySheetDlg() = default;

void CVtxd_PropertySheetDlg::AddPage(CBasePropertyPage* page) {
    if (page)
        sheet_.addPage(page);
}

CBasePropertyPage* CVtxd_PropertySheetDlg::GetActivePage() const {
    return sheet_.parentWidget() ? sheet_.page(sheet_.currentIndex()) : nullptr;
}

int CVtxd_PropertySheetDlg::SetActivePage(int index) {
    if (index < 0 || index >= sheet_.count())
        return 0;
    sheet_.setCurrentIndex(index);
    return 1;
}

int CVtxd_PropertySheetDlg::SetActivePage(CBasePropertyPage* page) {
    return SetActivePage(sheet_.indexOfPage(page));
}

CBasePropertyPage* CVtxd_PropertySheetDlg::GetPage(int index) const {
    return index >= 0 && index < sheet_.count() ? sheet_.page(index) : nullptr;
}

QTabBar* CVtxd_PropertySheetDlg::GetTabControl() const {
    return sheet_.tabBar();
}

CMatFlowPropertyPage* CVtxd_PropertySheetDlg::GetMatFlowPropPage() const {
    return findLastPage<CMatFlowPropertyPage>();
}

CMatTokenPropertyPage* CVtxd_PropertySheetDlg::GetMatTokenPropPage() const {
    return findLastPage<CMatTokenPropertyPage>();
}

CControls* CVtxd_PropertySheetDlg::GetControlsPage() const {
    return findFirstPage<CControls>();
}

CControls* CVtxd_PropertySheetDlg::GetControlsPageB() const {
    return findLastPage<CControls>();
}

CCustomAttr* CVtxd_PropertySheetDlg::GetCustomAttrPage() const {
    return findFirstPage<CCustomAttr>();
}

CFluidStat* CVtxd_PropertySheetDlg::GetFluidStatPage() const {
    return findFirstPage<CFluidStat>();
}

CPolyCurveAttr* CVtxd_PropertySheetDlg::GetPolyCurveAttrPage() const {
    return findFirstPage<CPolyCurveAttr>();
}

CWatchWindowPage* CVtxd_PropertySheetDlg::GetWatchWindowPage(WatchPageKind kind) const {
    for (int index = GetPageCount(); index-- > 0;)
        if (auto* page = dynamic_cast<CWatchWindowPage*>(GetPage(index)))
            if (page->kind() == kind)
                return page;
    return nullptr;
}

void CVtxd_PropertySheetDlg::OnInitDialog() {
    CVantrixDialog::OnInitDialog();
    if (inqDialogState() != failed && !InitPropSheet())
        setCreationFailure();
}

bool CVtxd_PropertySheetDlg::InitPropSheet() {
    int pages = sheet_.count();
    QWidget* placeholder = control(sheetPlaceholderId);
    if (!placeholder)
        return false;
    sheet_.setParent(this);
    sheet_.setFont(font());
    sheet_.placeIn(placeholder->geometry());
    placeholder->hide();
    sheet_.show();
    // From the last page to the first, so that every page exists and the first ends active.
    for (int index = pages; index-- > 0;) {
        if (!sheet_.page(index)->createPage())
            return false;
        sheet_.keepControlsReachable(*sheet_.page(index));
        sheet_.setCurrentIndex(index);
    }
    return sheet_.count() == pages;
}

void CVtxd_PropertySheetDlg::ResetPropSheet(int first) {
    if (!sheet_.parentWidget())
        return;
    for (int index = sheet_.count() - 1; index >= std::max(first, 1); --index)
        sheet_.removePage(sheet_.page(index));
}

ListEditorPage* CVtxd_PropertySheetDlg::listEditorPageOf(ObjLink* listLink) const {
    VantrixAPI* facade = DialogIF::facade();
    OLObject* list = facade ? facade->GetOLObject(listLink) : nullptr;
    if (!list)
        return nullptr;
    for (int index = 0; index < sheet_.count(); ++index)
        if (auto* page = dynamic_cast<ListEditorPage*>(sheet_.page(index)))
            if (facade->GetOLObject(page->getListEditorPageObjLink()) == list)
                return page;
    return nullptr;
}

ListEditorPage* CVtxd_PropertySheetDlg::AddListEditorPage(ObjLink* listLink) {
    VantrixAPI* facade = DialogIF::facade();
    if (!facade || !facade->GetOLObject(listLink) || listEditorPageOf(listLink))
        return nullptr;
    auto* page = new ListEditorPage(listLink);
    AddPage(page);
    if (sheet_.parentWidget())
        page->createPage();
    listPages_ = true;
    sizeBeforeListPages_ = size();
    return page;
}

void CVtxd_PropertySheetDlg::RemoveListEditorPage(ObjLink* listLink) {
    ListEditorPage* page = listEditorPageOf(listLink);
    if (!page)
        return;
    sheet_.removePage(page);
    listPages_ = false;
    resize(sizeBeforeListPages_);
}

ObjLink* CVtxd_PropertySheetDlg::getListObjLink() const {
    if (listPages_)
        if (auto* page = dynamic_cast<ListEditorPage*>(GetActivePage()))
            return page->getListEditorPageObjLink();
    return CVantrixDialog::getListObjLink();
}

void CVtxd_PropertySheetDlg::AddWatchWindowPages() {
    VantrixAPI* facade = DialogIF::facade();
    std::vector<WatchPageKind> kinds = {WatchPageKind::variables, WatchPageKind::anonymous,
                                        WatchPageKind::callStack, WatchPageKind::scheduled,
                                        WatchPageKind::suspended};
    if (!facade || !facade->IsProtectedExecution())
        kinds.push_back(WatchPageKind::expressions);
    std::vector<QColor> colors;
    for (WatchPageKind kind : kinds) {
        auto* page = new CWatchWindowPage(kind);
        AddPage(page);
        colors.push_back(*page->getTabColor());
    }
    ApplyPageTabColors(sheet_, colors);
}

bool CVtxd_PropertySheetDlg::OnCommand(int command) {
    CBasePropertyPage* active = GetActivePage();
    if (active && command != CDefaultButtons::okId)
        if (auto* button =
                dynamic_cast<QAbstractButton*>(DialogTemplates::findControl(*active, command)))
            if (button && active->OnCommand(command))
                return true;
    return CVantrixDialog::OnCommand(command);
}

void CVtxd_PropertySheetDlg::resizeEvent(QResizeEvent* event) {
    CVantrixDialog::resizeEvent(event);
    if (!sheet_.parentWidget())
        return;
    QSize padding = getPadding(true);
    const CDefaultButtons& buttons = getDefaultButtons();
    int bottom =
        buttons.isEmbedded() ? buttons.y() - padding.height() : height() - padding.height();
    // The placeholder moves down with the other controls when the menu bar takes its room
    // above them; the sheet and its tab rows start where it is now, below the header.
    const QWidget* placeholder = control(sheetPlaceholderId);
    const QPoint top = placeholder ? placeholder->pos() : sheet_.placedArea().topLeft();
    sheet_.placeIn(QRect(top.x(), top.y(), std::max(width() - 2 * padding.width(), 0),
                         std::max(bottom - top.y(), 0)));
}

void CVtxd_PropertySheetDlg::changeEvent(QEvent* event) {
    CVantrixDialog::changeEvent(event);
    if (event->type() != QEvent::ActivationChange)
        return;
    if (isActiveWindow()) {
        if (focus_)
            focus_->setFocus();
        return;
    }
    QWidget* focus = QApplication::focusWidget();
    QWidget* above = focus ? focus->parentWidget() : nullptr;
    // An in-place editor of a grid lies on the grid's viewport; it is gone when the dialog
    // comes back.
    bool gridEditor = above && qobject_cast<QAbstractItemView*>(above->parentWidget());
    focus_ = focus && isAncestorOf(focus) && !gridEditor ? focus : nullptr;
}
