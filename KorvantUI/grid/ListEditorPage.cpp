/*
 * Builds a page from a menu bar and a group view and ties the bar to the core's table editor. A
 * chosen item goes through onMenuCommand, where pageItemCodes turns its id into an editor code for
 * OnListCommand; the items' states come back through the same table and OnListUpdateMenu. Both
 * children come into being in OnInitDialog, so updateMenu and arrange, which can be reached
 * earlier, check for them first.
 */
#include "KorvantUI/grid/ListEditorPage.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/CDialogMenu.h"
#include "KorvantUI/framework/CTestCmdUI.h"
#include "KorvantUI/framework/CVantrixDialog.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/grid/ListViewDia.h"
#include "KorvantUI/grid/ListViewGroupe.h"

#include <QResizeEvent>

#include <algorithm>
#include <iterator>

namespace {

constexpr DialogMenuItem pageEditItems[] = {
    {34079, u"Cu&t"},
    {34080, u"&Copy"},
    {34081, u"&Paste"},
    {34085, u"Insert Colu&mn"},
};
constexpr DialogMenuItem pageFormatItems[] = {
    {34087, u"&Format..."},
    {34088, u"Column Index Active"},
    {34090, u"Row Index Active"},
};
constexpr DialogMenuItem pageViewItems[] = {
    {34094, u"Comment"},
    {34096, u"Data Type"},
};
constexpr DialogMenuItem pageToolsItems[] = {
    {34015, u"Edit &Controls..."},
};
constexpr DialogMenuPopup pagePopups[] = {
    {u"&Edit", pageEditItems},
    {u"F&ormat", pageFormatItems},
    {u"&View", pageViewItems},
    {u"&Tools", pageToolsItems},
};
constexpr DialogMenuLayout pageMenu{ListEditorPage::menuId, pagePopups};

const DialogMenuLayout* pageMenuLayout(int id) {
    return id == ListEditorPage::menuId ? &pageMenu : nullptr;
}

struct PageItemCode {
    int item;
    int code;
    // The menu bar shows the editor's states again afterwards.
    bool refreshes;
};

// Each item of pageMenu needs an entry here: without one its command is dropped and its state is
// not asked for. Copy, for example, leaves the bar as 34080 and reaches the core as 148.
constexpr PageItemCode pageItemCodes[] = {
    {34079, 147, true},  {34080, 148, true},  {34081, 149, true}, {34085, 154, false},
    {34087, 156, false}, {34088, 157, true},  {34090, 159, true}, {34094, 168, true},
    {34096, 170, true},  {34015, 175, false},
};

const PageItemCode* pageItemCodeOf(int id) {
    const auto* found = std::find_if(std::begin(pageItemCodes), std::end(pageItemCodes),
                                     [id](const PageItemCode& entry) { return entry.item == id; });
    return found == std::end(pageItemCodes) ? nullptr : found;
}

} // namespace

ListEditorPage::ListEditorPage(ObjLink* listLink) : CBasePropertyPage(0), link_(listLink) {
    setWindowTitle(QStringLiteral("Contents"));
    // The reference taken here is given back in the destructor, which keeps the count even; a null
    // link is skipped at both ends.
    if (link_)
        link_->newReference();
}

ListEditorPage::~ListEditorPage() {
    if (link_)
        link_->forgetIt();
}

ObjLink* ListEditorPage::getObjLink() const {
    return link_ ? link_ : getOwnerObjLink(this);
}

ListViewGroupe* ListEditorPage::groupView() const {
    return group_;
}

int ListEditorPage::menuItemIDToID(int id) {
    const PageItemCode* entry = pageItemCodeOf(id);
    return entry ? entry->code : 0;
}

bool ListEditorPage::OnInitDialog() {
    menuBar_ =
        new CDialogMenu(*this,
                        {[this](int command) { onMenuCommand(command); },
                         [this](CTestCmdUI& probe) {
                             VantrixAPI* facade = DialogIF::facade();
                             // A code of 0 marks an item without an entry, and the probe is then
                             // left as it came.
                             if (const int code = menuItemIDToID(probe.commandId()); facade && code)
                                 facade->OnListUpdateMenu(getObjLink(), code, &probe);
                         }},
                        menuId, &pageMenuLayout);
    menuBar_->create();
    group_ = new ListViewGroupe(getObjLink(), this);
    group_->setObjectName("listGroupView");
    group_->show();
    ListViewDia* view = group_->dialogView();
    view->setContextMenuId(ListViewDia::pageContextMenu);
    view->setOwnerDialog(findOwnerDialog(this));
    updateMenu();
    // A resize before this point found no children to place, so the layout is done once here.
    arrange();
    return true;
}

void ListEditorPage::updateMenu() {
    if (menuBar_)
        menuBar_->updateAll();
}

void ListEditorPage::onMenuCommand(int command) {
    const PageItemCode* entry = pageItemCodeOf(command);
    VantrixAPI* facade = DialogIF::facade();
    if (!entry || !facade)
        return;
    facade->OnListCommand(getObjLink(), entry->code);
    // The states are read again only after the command has run, so the bar shows its result.
    if (entry->refreshes)
        updateMenu();
}

void ListEditorPage::resizeEvent(QResizeEvent* event) {
    CBasePropertyPage::resizeEvent(event);
    arrange();
}

void ListEditorPage::arrange() {
    int top = 0;
    if (menuBar_) {
        // Integer arithmetic rounds down: at 120 dots an inch 23 * 120 / 96 gives 28, and the
        // group view starts at 29, leaving one row free under the bar.
        const int barHeight = menuBarHeight * logicalDpiY() / 96;
        menuBar_->setGeometry(0, 0, width(), barHeight);
        top = barHeight + 1;
    }
    // max keeps the height from going negative when the page is lower than the bar.
    if (group_)
        group_->setGeometry(0, top, width(), std::max(height() - top, 0));
}
