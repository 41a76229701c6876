/*
 * Adds the attribute list to the object browse. The modes are copied from the object field in the
 * constructor, before the first show reads them. Each refill loads the attributes and then lets
 * the base load the objects and lay out both lists.
 */
#include "KorvantUI/tooldialogs/CObjAttrSelection.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/CObjectEdit.h"
#include "KorvantUI/framework/DialogIF.h"

#include <QLineEdit>
#include <QListWidget>

#include <string>
#include <vector>

namespace {

void showNames(QListWidget& list, const std::vector<std::string>& names) {
    list.clear();
    for (const std::string& name : names)
        list.addItem(QString::fromStdString(name));
}

} // namespace

CObjAttrSelection::CObjAttrSelection(QWidget* parent, EditInterface* field, ObjLink* start,
                                     const CObjectEdit& edit)
    : CObjectSelection(parent, field, nullptr, edit.getObjFilter(), start) {
    takeOver(edit);
    connectAttributes();
}

CObjAttrSelection::CObjAttrSelection(QWidget* parent, std::string* result, ObjLink* start,
                                     const char* classFilter, const CObjectEdit* edit)
    : CObjectSelection(parent, nullptr, result, classFilter, start) {
    // Without an edit field the members keep their initial modes.
    if (edit)
        takeOver(*edit);
    connectAttributes();
}

void CObjAttrSelection::takeOver(const CObjectEdit& edit) {
    attributeFilter_ = edit.getAttributeFilter();
    builtIn_ = edit.getSelBuiltIn();
    userDefined_ = edit.getSelFA();
    // Goes through setEditType because type 1 has to be turned into two mode bits.
    setEditType(static_cast<char>(edit.getEditType()));
    onlySelf_ = edit.getOnlySelf();
    onlyWatchable_ = edit.getOnlyWatchable();
}

// The base constructor has already built attributes_ from the template, so it can be connected
// here.
void CObjAttrSelection::connectAttributes() {
    connect(attributes_, &QListWidget::itemSelectionChanged, this,
            [this] { OnSelchangeAttrSelList(); });
    connect(attributes_, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { OnDblclkAttrSelList(item); });
}

void CObjAttrSelection::fillListBoxes() {
    std::vector<std::string> names;
    if (VantrixAPI* facade = DialogIF::facade())
        facade->ReadAttributes(currentPath_.c_str(), builtIn_, userDefined_, attributeFilter_,
                               onlyWatchable_, names);
    // The attributes go in first: the base call ends in layOutLists, which places the lists by how
    // many entries each has.
    showNames(*attributes_, names);
    CObjectSelection::fillListBoxes();
}

void CObjAttrSelection::OnSelchangeAttrSelList() {
    QListWidgetItem* item = attributes_->currentItem();
    // Clearing this list from the object side also lands here, with the item current but no longer
    // selected. Returning keeps the path that the object has just set.
    if (!item || !item->isSelected())
        return;
    showPath(pathWith(item->text()));
    objects_->clearSelection();
}

void CObjAttrSelection::OnDblclkAttrSelList(QListWidgetItem* item) {
    if (!item)
        return;
    // Moves one level down, so the names shown next are appended to this attribute's path. The
    // path is built before showNames deletes the clicked item.
    currentPath_ = pathWith(item->text());
    showPath(currentPath_);
    std::vector<std::string> names;
    if (VantrixAPI* facade = DialogIF::facade())
        facade->ReadSubAttributes(start_, currentPath_.c_str(), attributeFilter_, onlyWatchable_,
                                  names);
    // An attribute without sub-attributes is the choice itself; OnOK takes it from the path field
    // set above.
    if (names.empty()) {
        OnOK();
        return;
    }
    showNames(*attributes_, names);
    layOutLists();
}
