/*
 * Browses the model by path and returns the chosen path to an edit field or a string. currentPath_
 * is the place whose contents the lists show, while path_ holds the text that OK returns. A single
 * click changes only path_; a double click and Back move currentPath_ and refill the lists. The
 * modes may be set between construction and the first show, when OnInitDialog works out the
 * starting place.
 */
#include "KorvantUI/tooldialogs/CObjectSelection.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/framework/EditInterface.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <array>
#include <vector>

namespace {

using Kind = DialogControlKind;
using Selection = CObjectSelection;

constexpr std::array<DialogControlRow, 10> selectionRows = {{
    {Selection::objectsLabelId, Kind::staticText, 0, 7, 7, 120, 8, u"Objects:"},
    {Selection::objectsId, Kind::list, 0, 7, 17, 206, 72},
    {Selection::attributesLabelId, Kind::staticText, 0, 7, 93, 120, 8, u"Attributes and methods:"},
    {Selection::attributesId, Kind::list, 0, 7, 103, 206, 58},
    {0, Kind::staticText, 0, 7, 168, 22, 8, u"Path:"},
    {Selection::pathId, Kind::edit, 0, 30, 166, 183, 12},
    {Selection::absoluteId, Kind::checkBox, 0, 7, 184, 80, 10, u"Absolute path"},
    {Selection::backId, Kind::button, 0, 91, 182, 38, 14, u"Back"},
    {Selection::okId, Kind::button, 0, 133, 182, 38, 14, u"OK"},
    {Selection::cancelId, Kind::button, 0, 175, 182, 38, 14, u"Cancel"},
}};
constexpr DialogTemplate selectionLayout{Selection::templateId, 0, 220, 202, selectionRows};

constexpr char rootPath[] = ".";
// The item data bits of an entry that can be entered: a frame, a folder, an object with
// attributes to show.
constexpr int enterable =
    VantrixAPI::pickedEnterableFrame | VantrixAPI::pickedFolder | VantrixAPI::pickedHoldsAttribute;

// An entry without data yields 0, so it counts as neither fitting nor enterable.
int flagsOf(const QListWidgetItem& item) {
    return item.data(Qt::UserRole).toInt();
}

} // namespace

CObjectSelection::CObjectSelection(QWidget* parent, EditInterface* field, const char* classFilter,
                                   ObjLink* start, bool objectsOnly)
    : CObjectSelection(parent, field, nullptr, classFilter, start) {
    // The shared constructor has already run, but nothing reads these modes before the first show,
    // so they can still be narrowed here.
    if (objectsOnly) {
        builtIn_ = userDefined_ = false;
        editType_ = objectsChosen;
    }
}

// The string is both input and output: its text gives the starting path and OnOK overwrites it, so
// it must outlive the dialog.
CObjectSelection::CObjectSelection(QWidget* parent, std::string* result, const char* classFilter,
                                   ObjLink* start, bool objectsOnly)
    : CObjectSelection(parent, nullptr, result, classFilter, start) {
    if (objectsOnly) {
        builtIn_ = userDefined_ = false;
        editType_ = objectsChosen;
    }
}

CObjectSelection::CObjectSelection(QWidget* parent, EditInterface* field, std::string* result,
                                   const char* classFilter, ObjLink* start)
    : CBaseDialog(parent), start_(start), field_(field), result_(result),
      classFilter_(classFilter) {
    setWindowTitle(QStringLiteral("Select Object"));
    DialogTemplates::add(selectionLayout);
    DialogTemplates::build(selectionLayout, *this);
    // These casts are unchecked: each id must keep the control kind that its row in selectionRows
    // gives it.
    objects_ = static_cast<QListWidget*>(control(objectsId));
    attributes_ = static_cast<QListWidget*>(control(attributesId));
    objectsLabel_ = static_cast<QLabel*>(control(objectsLabelId));
    attributesLabel_ = static_cast<QLabel*>(control(attributesLabelId));
    path_ = static_cast<QLineEdit*>(control(pathId));
    absolute_ = static_cast<QCheckBox*>(control(absoluteId));
    auto* ok = static_cast<QPushButton*>(control(okId));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(static_cast<QPushButton*>(control(cancelId)), &QPushButton::clicked, this,
            [this] { reject(); });
    connect(static_cast<QPushButton*>(control(backId)), &QPushButton::clicked, this,
            [this] { OnObjSelBack(); });
    connect(objects_, &QListWidget::itemSelectionChanged, this,
            [this] { OnSelchangeObjSelList(); });
    connect(objects_, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { OnDblclkObjSelList(item); });
}

void CObjectSelection::setEditType(char type) {
    // Type 1 means objects and attributes together; any other value is taken as the mode bits
    // themselves.
    editType_ = type == 1 ? objectsChosen | attributesChosen : type;
}

// The caller sets the modes after making the dialog: they take effect once it opens.
void CObjectSelection::showEvent(QShowEvent* event) {
    // Later shows keep the place reached so far. Starting here and not in the constructor also
    // lets the virtual fillListBoxes reach a derived class.
    if (!initialised_) {
        initialised_ = true;
        OnInitDialog();
    }
    CBaseDialog::showEvent(event);
}

void CObjectSelection::OnInitDialog() {
    control(backId)->setEnabled(!onlySelf_);
    std::string text;
    // The field goes before the string when reading the old value, as it does in OnOK.
    if (field_)
        text = QString::fromStdU16String(field_->GetEditField()).toStdString();
    else if (result_)
        text = *result_;
    // A leading dot or star marks the old value as absolute. starMode_ remembers the star, so that
    // OnOK can put it back.
    if (text.starts_with('.')) {
        absolute_->setChecked(true);
        starMode_ = false;
    } else if (text.starts_with('*')) {
        absolute_->setChecked(true);
        starMode_ = true;
    }
    VantrixAPI* facade = DialogIF::facade();
    std::string path;
    bool container = false;
    if (facade) {
        // The starting place is sought in three steps: from the old text, then from the start
        // object, and at last the root.
        path = facade->GetStartObjPath(start_, text.c_str(), &container, editType_);
        if (path.empty())
            path = facade->GetPathFromObjectPtr(start_, &container);
    }
    if (path.empty()) {
        path = rootPath;
        // The root counts as a container, so the step below does not try to move up from it.
        container = true;
    }
    // A place that is no container has no objects to list. It is kept only if attributes may be
    // chosen and it has some; otherwise the browse starts one level up, where the object itself
    // can be listed.
    if (facade && !container) {
        std::vector<std::string> names;
        if (editType_ & attributesChosen)
            facade->ReadAttributes(path.c_str(), builtIn_, userDefined_, attributeFilter_,
                                   onlyWatchable_, names);
        if (names.empty())
            path = facade->CutObjPath(path.c_str());
    }
    currentPath_ = path;
    showPath(currentPath_);
    // Hiding the box leaves its check state as it is, and OnOK still reads that state.
    absolute_->setVisible(start_ && !onlySelf_);
    // The template's places are saved before the first fill, because layOutLists moves the lists
    // and later geometry would no longer be the original.
    objectsPlace_ = objects_->geometry();
    attributesPlace_ = attributes_->geometry();
    objectsLabelPlace_ = objectsLabel_->geometry();
    attributesLabelPlace_ = attributesLabel_->geometry();
    fillListBoxes();
}

// A derived class fills attributes_ before calling this, since the layout at the end counts the
// entries of both lists. Without the core the object list is left empty but still laid out.
void CObjectSelection::fillListBoxes() {
    objects_->clear();
    if (VantrixAPI* facade = DialogIF::facade())
        facade->ReadNodes(objects_, currentPath_.c_str(), classFilter_, attributeFilter_, builtIn_,
                          userDefined_, editType_, onlyWatchable_);
    layOutLists();
}

void CObjectSelection::layOutLists() {
    const bool attributesShown = attributes_->count() > 0;
    // With onlySelf_ set, attributes push the objects out of view even when both lists have
    // entries.
    const bool bothShown = attributesShown && objects_->count() > 0 && !onlySelf_;
    objects_->setVisible(!attributesShown || bothShown);
    objectsLabel_->setVisible(!attributesShown || bothShown);
    attributes_->setVisible(attributesShown);
    attributesLabel_->setVisible(attributesShown);
    // Spans both places, from the top of the objects to the bottom of the attributes: in template
    // units from y 17 to 161, the gap and the second label included.
    const QRect down(objectsPlace_.topLeft(),
                     QPoint(objectsPlace_.right(), attributesPlace_.bottom()));
    if (bothShown) {
        objects_->setGeometry(objectsPlace_);
        attributes_->setGeometry(attributesPlace_);
        attributesLabel_->setGeometry(attributesLabelPlace_);
    } else if (attributesShown) {
        // The attributes alone take the whole height, and their label moves up to where the
        // objects' label was.
        attributes_->setGeometry(down);
        attributesLabel_->setGeometry(objectsLabelPlace_);
    } else {
        // This case also covers two empty lists: an empty object list then fills the space.
        objects_->setGeometry(down);
    }
}

// Adds a dot only where none is there: "." and "A" give ".A", then ".A" and "B" give ".A.B".
std::string CObjectSelection::pathWith(const QString& name) const {
    std::string path = currentPath_;
    if (!path.ends_with('.'))
        path += '.';
    return path + name.toStdString();
}

void CObjectSelection::showPath(const std::string& path) {
    path_->setText(QString::fromStdString(path));
}

void CObjectSelection::OnSelchangeObjSelList() {
    QListWidgetItem* item = objects_->currentItem();
    // A clearSelection call from the attribute side also arrives here, with the item still current
    // but unselected. Going on would overwrite the attribute's path.
    if (!item || !item->isSelected())
        return;
    // An object that does not fit, or a mode without objects, leaves the path field as it was; the
    // entry can still be entered by a double click.
    if ((flagsOf(*item) & VantrixAPI::pickedFits) && (editType_ & objectsChosen))
        showPath(pathWith(item->text()));
    attributes_->clearSelection();
}

void CObjectSelection::OnDblclkObjSelList(QListWidgetItem* item) {
    if (!item)
        return;
    currentPath_ = pathWith(item->text());
    // Must come before OnOK below, which takes its result from the path field and not from
    // currentPath_.
    showPath(currentPath_);
    // The flags are read before the refill, which clears the list and deletes the item.
    if (flagsOf(*item) & enterable)
        fillListBoxes();
    else
        OnOK();
}

void CObjectSelection::OnObjSelBack() {
    // There is nothing above the root, and onlySelf_ keeps the browse at its object.
    if (currentPath_ == rootPath || onlySelf_)
        return;
    VantrixAPI* facade = DialogIF::facade();
    currentPath_ = facade ? facade->CutObjPath(currentPath_.c_str()) : "";
    // An empty path, from the cut or for want of the core, falls back to the root.
    if (currentPath_.empty())
        currentPath_ = rootPath;
    showPath(currentPath_);
    fillListBoxes();
}

void CObjectSelection::OnOK() {
    // Records whether the choice was made in the attribute list, before the dialog closes.
    attributeSelected_ = !attributes_->selectedItems().isEmpty();
    // Whatever the field shows is the result. A trailing dot is dropped, so ".A." becomes ".A".
    std::string path = path_->text().toStdString();
    // The root alone keeps its dot: an empty result would read as cancelled.
    if (path.size() > 1 && path.ends_with('.'))
        path.pop_back();
    // Unchecked, the path is made relative to the start object. Checked, it stays absolute and
    // gets back the star the old value had: ".A.B" becomes "*.A.B", while a path that already has
    // a star is left alone.
    if (!absolute_->isChecked()) {
        if (VantrixAPI* facade = DialogIF::facade())
            path = facade->MakeRelativeAttrPath(start_, path.c_str(), editType_);
    } else if (starMode_ && !path.starts_with('*')) {
        path.insert(path.begin(), '*');
    }
    if (field_) {
        field_->SetEditField(QString::fromStdString(path).toStdU16String().c_str());
        // Marks the field as changed even when the chosen path equals the old one.
        field_->SetChangeFlag(true);
    } else if (result_) {
        *result_ = path;
    }
    accept();
}
