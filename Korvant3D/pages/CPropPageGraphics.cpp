/*
 * Shows the graphic groups among the children of an object's scene node in a grid, with the
 * object's state display, content, sensor and obstacle settings below. Edits gather in entries_,
 * whose indices the grid rows carry as item data, and in the change flags of the controls. Most
 * edits then preview at once: takeUndoData keeps the state before the first preview, and
 * CommitValues writes everything to the object. OnHostCancel puts the kept state back, and
 * DiscardUndoData drops it. While LoadValues fills the controls, loading_ holds previews back.
 */
#include "Korvant3D/pages/CPropPageGraphics.h"

#include "Korvant3D/dialogs/DlgObjProperties.h"
#include "Korvant3D/model/Attr.h"
#include "Korvant3D/model/AttrStringArray.h"
#include "Korvant3D/model/Attribute_Bool.h"
#include "Korvant3D/model/Attribute_Int.h"
#include "Korvant3D/model/EngineStrings.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/MovableObject.h"
#include "Korvant3D/model/Network3D.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/objects/ExtrusionObject.h"
#include "Korvant3D/pages/GraphicGroupPrompts.h"
#include "Korvant3D/pages/PagePlaceholders.h"
#include "Korvant3D/scene/GraphicGroups.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/KvStateGroup.h"
#include "Korvant3D/scene/OptViewList.h"
#include "Korvant3D/scene/SceneNodeFunctions.h"
#include "Korvant3D/shell/PlaceholderMessage.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantUI/framework/CInheritButton.h"
#include "KorvantUI/grid/CGridCellCheck.h"
#include "KorvantUI/grid/GridText.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace {

using Kind = DialogControlKind;
using GP = CPropPageGraphics;

constexpr std::array<DialogControlRow, 16> graphicsRows = {{
    {GP::groupsId, Kind::placeholder, 0, 7, 7, 290, 110, u"Graphic groups"},
    {GP::gridId, Kind::placeholder, 0, 14, 22, 276, 72},
    {GP::addId, Kind::button, 0, 14, 98, 50, 14, u"Add..."},
    {GP::deleteId, Kind::button, 0, 68, 98, 50, 14, u"Delete"},
    {0, Kind::staticText, 0, 200, 100, 50, 8, u"Visibilities"},
    {GP::visibilitiesId, Kind::placeholder, 0, 252, 99, 10, 10},
    {GP::stateGroupId, Kind::placeholder, 0, 7, 122, 290, 40, u"State group"},
    {GP::orientationLabelId, Kind::staticText, 0, 14, 140, 50, 8, u"Orientation:"},
    {GP::orientationId, Kind::comboBox, 0, 66, 138, 90, 14},
    {GP::transformationId, Kind::button, 0, 162, 138, 64, 14, u"Transformation"},
    {GP::adjustToMUSizeId, Kind::button, 0, 7, 168, 120, 14, u"Adjust Graphics to MU Size"},
    {GP::showContentId, Kind::placeholder, 0, 7, 186, 200, 12, u"Show content"},
    {GP::excludeId, Kind::placeholder, 0, 7, 202, 200, 12,
     u"Exclude from \"Show content\" of the location"},
    {GP::showSensorsId, Kind::placeholder, 0, 7, 218, 200, 12, u"Show sensors"},
    // Moved one row down when "Show sensors" is shown.
    {GP::obstacleLabelId, Kind::staticText, 0, 7, 220, 80, 8, u"Obstacle for worker:"},
    {GP::obstacleId, Kind::placeholder, 0, 90, 217, 110, 14},
}};
constexpr DialogTemplate graphicsLayout{GP::templateId, 0, 304, 256, graphicsRows};

// Indexed by grid column, like baseWidths below; setUpGrid takes the number of columns from this
// array.
constexpr std::array<std::uint32_t, 5> headerTexts = {5686, 5706, 5710, 5709, 5711};
// Widths for 96 dots per inch. At 144 the scale is 1.5, so the 90 of the name column becomes 135.
constexpr std::array<int, 5> baseWidths = {90, 60, 60, 60, 60};
// The order has to match the three values appendRow pushes into seenChecks_, because checkChanged
// uses the place in this array as the index there.
constexpr std::array<int, 3> checkColumns = {GP::internalColumn, GP::lockedColumn,
                                             GP::visibleColumn};
// The list of how an object stands in a worker's way, by its kind.
constexpr int extrusionObstacleList = 9;
constexpr int networkObstacleList = 10;
constexpr int objectObstacleList = 8;

// The screen's horizontal dots per inch over 96, taken once.
double widthScale() {
    static const double scale = [] {
        const QScreen* screen = QGuiApplication::primaryScreen();
        // Without a primary screen the widths are used unscaled.
        return screen ? screen->logicalDotsPerInchX() / 96.0 : 1.0;
    }();
    return scale;
}

// Null for a missing object, a missing attribute and an attribute of another type alike, so
// callers test one pointer for all three.
template <class Setting> Setting* graphicSetting(GraphObject* object, int index) {
    return object ? dynamic_cast<Setting*>(object->attribute(index)) : nullptr;
}

std::wstring groupNameText(const std::string& utf8) {
    return GridTextFromUtf16(QString::fromStdString(utf8).toStdU16String());
}

// Turns grid text back into the UTF-8 that entries_ holds, so that names can be compared as plain
// strings.
std::string groupNameOf(const std::wstring& text) {
    return QString::fromStdWString(text).toStdString();
}

// The position counts all children of the node, not just the groups. A child whose type is not
// exactly KvGraphic gives null, and so does a position out of range, such as the -1 of a group not
// yet created.
KvGraphic* graphicGroupAt(KvObject& node, int position) {
    JtNode* child = position >= 0 && position < node.numChildren() ? node.child(position) : nullptr;
    return child && child->type() == KvGraphic::classType() ? static_cast<KvGraphic*>(child)
                                                            : nullptr;
}

// Compares by identity, not by name; -1 if the node has no such child.
int childIndexOf(KvObject& node, const JtNode* child) {
    for (int i = 0; i < node.numChildren(); ++i)
        if (node.child(i) == child)
            return i;
    return -1;
}

} // namespace

// Renaming takes place within the validation: renameRow changes the entry, reports a taken name to
// the user, and its answer is the result of the check.
bool CPropPageGraphics::GraphicGridCtrl::ValidateEdit(int row, int col, const std::wstring& text) {
    if (col != nameColumn)
        return CGridCtrl::ValidateEdit(row, col, text);
    return page_.renameRow(row, groupNameOf(text));
}

// Lets an editor open in the name column only; the other columns hold marks and check boxes, which
// are not typed into.
void CPropPageGraphics::GraphicGridCtrl::OnEditCell(int row, int col, int key) {
    if (col == nameColumn)
        CGridCtrl::OnEditCell(row, col, key);
}

// The grid keeps a reference to this page, through which it passes renames on.
CPropPageGraphics::CPropPageGraphics(DlgObjProperties& host)
    : PropPageBase(templateId, host), grid_(*this) {
    DialogTemplates::add(graphicsLayout);
    setWindowTitle(QStringLiteral("Graphics"));
}

CPropPageGraphics::~CPropPageGraphics() = default;

bool CPropPageGraphics::OnInitDialog() {
    for (auto [control, id] : {std::pair<ChangeCtrl*, int>{&groups_, groupsId},
                               {&stateGroup_, stateGroupId},
                               {&showContent_, showContentId},
                               {&exclude_, excludeId},
                               {&showSensors_, showSensorsId},
                               {&obstacle_, obstacleId}})
        if (!control->createControl(*this, id, 0))
            return false;
    // Both group boxes go behind their siblings; otherwise they would cover the grid, buttons and
    // list inside their frames.
    groups_.group().lower();
    stateGroup_.group().lower();
    visibilities_ = replacePlaceholder<CInheritButton>(*this, visibilitiesId);
    setUpGrid();
    if (QWidget* label = control(obstacleLabelId))
        obstacleLabelTop_ = label->y();
    // The place from the template is kept because loadDisplaySettings moves the row. It always
    // starts from this value, so loading several times does not push the row further down each
    // time.
    obstacleTop_ = obstacle_.y();
    // In the template the two rows lie at 202 and 218, so this is 16 template units, measured here
    // in the page's own coordinates.
    sensorsRowHeight_ = showSensors_.y() - exclude_.y();
    // An id without a push button is passed over and its handler is never connected.
    const auto clicked = [this](int id, auto action) {
        if (auto* button = dynamic_cast<QPushButton*>(control(id)))
            QObject::connect(button, &QPushButton::clicked, this, action);
    };
    clicked(addId, [this] { onAdd(); });
    clicked(deleteId, [this] { onDelete(); });
    clicked(transformationId, [this] { onTransformation(); });
    // QComboBox::activated is sent for a choice by the user and not when code sets the current
    // item, so filling the list does not count as an edit.
    if (QComboBox* orientation = orientationList())
        QObject::connect(orientation, &QComboBox::activated, this,
                         [this] { onOrientationChanged(); });
    for (CheckChCtrl* box : {&showContent_, &exclude_, &showSensors_})
        QObject::connect(&box->checkBox(), &QCheckBox::clicked, this,
                         [this] { previewUnlessLoading(); });
    QObject::connect(&stateGroup_.inheritButton(), &QAbstractButton::clicked, this, [this] {
        // A transformation can be edited only for a state display other than 0 that is the
        // object's own, the same condition loadStateGroup applies.
        if (QWidget* transformation = control(transformationId))
            transformation->setEnabled(displayType_ != 0 && stateGroup_.GetChangeFlag());
        previewUnlessLoading();
    });
    return true;
}

// The grid is not put in through replacePlaceholder: it is created at the placeholder's geometry,
// and the placeholder is hidden. If there is none, the grid gets an empty rectangle.
void CPropPageGraphics::setUpGrid() {
    QWidget* placeholder = control(gridId);
    const QRect place = placeholder ? placeholder->geometry() : QRect();
    if (placeholder)
        placeholder->hide();
    grid_.Create(place, this, gridId, CGridCtrl::s_dwDefaultStyle | CGridCtrl::WS_VSCROLL);
    grid_.SetOwner(this);
    grid_.SetColumnCount(static_cast<int>(headerTexts.size()));
    // Row 0 is the fixed header, so groups start at row 1 and the loops over groups in this page
    // do too.
    grid_.SetRowCount(1);
    grid_.SetFixedRowCount(1);
    grid_.SetEditable(true);
    for (int col = 0; col < grid_.GetColumnCount(); ++col) {
        grid_.SetItemText(
            0, col, GridTextFromUtf16(EngineStrings::text(headerTexts[std::size_t(col)])).c_str());
        grid_.SetColumnWidth(col, static_cast<int>(baseWidths[std::size_t(col)] * widthScale()));
    }
}

QComboBox* CPropPageGraphics::orientationList() const {
    return dynamic_cast<QComboBox*>(control(orientationId));
}

// The entry must already be in entries_, as its name is read from there. Adds one row and one
// element of seenChecks_ together, which keeps row r paired with seenChecks_[r - 1].
void CPropPageGraphics::appendRow(std::size_t entry, bool generated, bool internal, bool locked,
                                  bool visible) {
    const int row = grid_.GetRowCount();
    grid_.SetRowCount(row + 1);
    grid_.SetItemText(row, nameColumn, groupNameText(entries_[entry].name).c_str());
    grid_.SetItemText(row, generatedColumn, generated ? L"X" : L"-");
    grid_.SetItemState(row, generatedColumn, GridState::ReadOnly);
    for (auto [column, checked] : {std::pair{int(internalColumn), internal},
                                   {int(lockedColumn), locked},
                                   {int(visibleColumn), visible}})
        if (auto* cell = dynamic_cast<CGridCellCheck*>(
                grid_.SetCellType(row, column, CGridCellCheck::GetThisClass())))
            cell->SetCheck(checked);
    // Ties the row to its entry. Row and entry numbers drift apart once a row is deleted, because
    // the entry stays in the list until the next commit of the groups.
    for (int col = 0; col < grid_.GetColumnCount(); ++col)
        grid_.SetItemData(row, col, static_cast<std::int64_t>(entry));
    seenChecks_.push_back({internal, locked, visible});
}

// A click tells only which cell was hit, not whether its check changed, so the state is compared
// with the last one seen. For row 2 and the locked column that is seenChecks_[1][1]. The new state
// is stored at once, so one change is reported once. The header row and columns without checks
// give false.
bool CPropPageGraphics::checkChanged(int row, int column) {
    const auto place = std::ranges::find(checkColumns, column);
    if (row < 1 || row > static_cast<int>(seenChecks_.size()) || place == checkColumns.end())
        return false;
    bool& seen = seenChecks_[static_cast<std::size_t>(row - 1)]
                            [static_cast<std::size_t>(place - checkColumns.begin())];
    const bool now = isChecked(row, column);
    if (now == seen)
        return false;
    seen = now;
    return true;
}

bool CPropPageGraphics::isChecked(int row, int column) {
    const auto* cell = dynamic_cast<const CGridCellCheck*>(grid_.GetCell(row, column));
    return cell && cell->GetCheck();
}

// Needs the scene node and all five attributes; if one is missing, it returns before any control,
// entry or flag is touched.
void CPropPageGraphics::LoadValues() {
    GraphObject* object = GetGraphObject();
    KvObject* node = object ? object->sceneNode() : nullptr;
    Attribute* graphics =
        object ? object->attribute(GraphObject::graphicSettingsAttribute) : nullptr;
    auto* states = graphicSetting<Attr<StateSettings>>(object, GraphObject::stateSettingsAttribute);
    auto* visible = graphicSetting<AttrStringArray>(object, GraphObject::visibleGraphicsAttribute);
    auto* internal =
        graphicSetting<AttrStringArray>(object, GraphObject::internalGraphicsAttribute);
    auto* locked = graphicSetting<AttrStringArray>(object, GraphObject::lockedGraphicsAttribute);
    if (!node || !graphics || !states || !visible || !internal || !locked)
        return;
    // Holds back previews until the controls are filled, as a preview would commit a half-loaded
    // page.
    loading_ = true;
    groups_.SetChangeFlag(graphics->hasFlag(Attribute::owned));
    stateGroup_.SetChangeFlag(states->hasFlag(Attribute::owned));
    visibilities_->SetChangeFlag(visible->hasFlag(Attribute::owned));
    grid_.SetRowCount(1);
    entries_.clear();
    seenChecks_.clear();
    for (int i = 0; i < node->numChildren(); ++i) {
        const KvGraphic* group = graphicGroupAt(*node, i);
        if (!group)
            continue;
        // Stores the child index i, not the number of the row. If a child of another type stands
        // between two groups at 0 and 2, their entries are 0 and 1 but their positions 0 and 2.
        entries_.push_back({group->name().toUtf8(), i, Entry::unchanged});
        appendRow(entries_.size() - 1, group->hasGraphicFlag(KvGraphic::generated),
                  group->hasGraphicFlag(KvGraphic::internal),
                  group->hasGraphicFlag(KvGraphic::locked),
                  group->hasGraphicFlag(KvGraphic::visible));
    }
    // The default group keeps its name.
    if (grid_.GetRowCount() > 1) {
        grid_.SetItemState(1, nameColumn, GridState::ReadOnly);
        grid_.SetSelectedRange(1, 0, 1, grid_.GetColumnCount() - 1);
    }
    updateDeleteButton();
    // Emptied first, so loading again does not list the attributes twice; filled before
    // RememberOwnership is called.
    liveAttributes_.clear();
    for (Attribute* live :
         std::initializer_list<Attribute*>{graphics, states, visible, internal, locked})
        liveAttributes_.push_back({live});
    RememberOwnership();
    loadStateGroup(*object);
    loadDisplaySettings(*object);
    loading_ = false;
}

// Objects without a core object or without available states get neither the group nor its
// controls, and the rest of the loading is skipped for them.
void CPropPageGraphics::loadStateGroup(GraphObject& object) {
    const auto* states =
        graphicSetting<Attr<StateSettings>>(&object, GraphObject::stateSettingsAttribute);
    const bool hasStates =
        object.coreObject() && VantrixAPI::getAvailableStates(object.coreObject());
    for (int id : {orientationLabelId, orientationId, transformationId})
        if (QWidget* shown = control(id))
            shown->setVisible(hasStates);
    stateGroup_.setVisible(hasStates);
    stateGroup_.group().setVisible(hasStates);
    if (!hasStates || !states)
        return;
    displayType_ = states->value().type;
    if (QComboBox* orientation = orientationList()) {
        orientation->setEnabled(true);
        // The list's tokens are one higher than the display types: type 0 is token 1.
        // onOrientationChanged subtracts the 1 again.
        VantrixAPI::PopUpMenu_fill(stateDisplayList, *orientation, displayType_ + 1);
    }
    if (QWidget* transformation = control(transformationId))
        transformation->setEnabled(displayType_ != 0 && states->hasFlag(Attribute::owned));
}

bool CPropPageGraphics::isPlacedCoreObject(const GraphObject& object) {
    return object.coreObject() && object.isKindOf(StationaryObject::myClass);
}

bool CPropPageGraphics::isUnitLike(const GraphObject& object) {
    // An object that never had or has lost its model object is placed like a unit.
    return object.isKindOf(MovableObject::myClass) ||
           (object.sceneNode() && object.sceneNode()->isUnbound());
}

bool CPropPageGraphics::showsSensors(const GraphObject& object) const {
    return object.isMemberOf(ExtrusionObject::myClass) &&
           VantrixAPI::canHaveSensors(object.coreObject());
}

// LoadValues fills the list by this number and CommitValues reads the chosen token by it. Both
// must ask for the same list, or a token would be looked up among the wrong values.
int CPropPageGraphics::obstacleListOf(const GraphObject& object) const {
    if (object.isMemberOf(ExtrusionObject::myClass))
        return extrusionObstacleList;
    return object.isMemberOf(Network3D::myClass) ? networkObstacleList : objectObstacleList;
}

// Decides by the kind of object which rows appear. A unit shows only the content box; other
// objects add the exclude box; those that are placed and have a core object add the obstacle list,
// and above it the sensors box if they can have sensors.
void CPropPageGraphics::loadDisplaySettings(GraphObject& object) {
    const auto* content =
        graphicSetting<Attribute_Bool>(&object, GraphObject::showContentAttribute);
    if (content)
        showContent_.WriteChBox(content->value(), content->hasFlag(Attribute::owned));
    const bool unit = isUnitLike(object);
    exclude_.setVisible(!unit);
    // The unit's graphics are not fitted to its measurements yet: the button stays hidden.
    if (QWidget* adjust = control(adjustToMUSizeId))
        adjust->hide();
    if (!unit)
        if (const auto* excluded =
                graphicSetting<Attribute_Bool>(&object, GraphObject::internalAttribute))
            exclude_.WriteChBox(excluded->value(), excluded->hasFlag(Attribute::owned));
    const bool placed = !unit && isPlacedCoreObject(object);
    const bool sensors = placed && showsSensors(object);
    showSensors_.setVisible(sensors);
    if (sensors)
        if (const auto* shown =
                graphicSetting<Attribute_Bool>(&object, ExtrusionObject::showSensorsAttribute))
            showSensors_.WriteChBox(shown->value(), shown->hasFlag(Attribute::owned));
    obstacle_.setVisible(placed);
    // Makes room for the sensors box. Without it the label and the list return to their places
    // from the template.
    const int below = sensors ? sensorsRowHeight_ : 0;
    obstacle_.move(obstacle_.x(), obstacleTop_ + below);
    if (QWidget* label = control(obstacleLabelId)) {
        label->setVisible(placed);
        label->move(label->x(), obstacleLabelTop_ + below);
    }
    const auto* obstacle =
        graphicSetting<Attribute_Int>(&object, StationaryObject::obstacleForWorkerAttribute);
    if (placed && obstacle) {
        VantrixAPI::PopUpMenu_fill(obstacleListOf(object), obstacle_.list(), obstacle->value());
        obstacle_.SetChangeFlag(obstacle->hasFlag(Attribute::owned));
    }
}

// The groups as edited so far, committed or not: new ones are included, renamed ones carry their
// new name, and deleted ones are left out although their entries still exist.
std::vector<std::string> CPropPageGraphics::groupNames() const {
    std::vector<std::string> names;
    for (const Entry& entry : entries_)
        if (entry.state != Entry::deleted)
            names.push_back(entry.name);
    return names;
}

// Goes from the last row to the first, so if A and C of the rows A, B, C are checked, the result
// is C, A. Rows of deleted groups are gone from the grid and cannot contribute a name.
std::vector<std::string> CPropPageGraphics::checkedNames(int column) {
    std::vector<std::string> names;
    for (int row = grid_.GetRowCount() - 1; row >= 1; --row)
        if (isChecked(row, column))
            names.push_back(groupNameOf(grid_.GetItemText(row, nameColumn)));
    return names;
}

// Writes the state display first, then the groups, then the list of visible groups and last the
// single settings. It also serves as the preview, so it has to work when run repeatedly on the
// same page.
void CPropPageGraphics::CommitValues() {
    GraphObject* object = GetGraphObject();
    if (!object || !object->sceneNode())
        return;
    if (auto* states =
            graphicSetting<Attr<StateSettings>>(object, GraphObject::stateSettingsAttribute)) {
        if (stateGroup_.GetChangeFlag()) {
            // The type is changed in a copy of the current settings, which then goes to the
            // attribute in one call.
            StateSettings changed = states->value();
            if (displayType_ == 0)
                changed.type = 0;
            else
                changed.setType(displayType_);
            states->set(changed);
        } else {
            reinheritSetting(*states);
        }
        // A new state display starts with the states the object is in.
        object->reapplyStates();
        OptViewList::rebuildObjectScenes(*object);
    }
    commitGroups(*object);
    // Comes after commitGroups, because the list refers to groups by name and new groups exist in
    // the scene only from then on.
    if (auto* visible =
            graphicSetting<AttrStringArray>(object, GraphObject::visibleGraphicsAttribute))
        commitSetting(*visible, visibilities_->GetChangeFlag(), checkedNames(visibleColumn));
    // Built again although the state display may just have done so: groups and visibility have
    // changed since.
    OptViewList::rebuildObjectScenes(*object);
    OptViewList::requestRedraw();
    if (auto* content = graphicSetting<Attribute_Bool>(object, GraphObject::showContentAttribute))
        commitSetting(*content, showContent_.GetChangeFlag(), showContent_.GetCheckBox());
    // The exclude box is hidden for units and was not filled for them, so its value must not be
    // written.
    if (!isUnitLike(*object))
        if (auto* excluded = graphicSetting<Attribute_Bool>(object, GraphObject::internalAttribute))
            commitSetting(*excluded, exclude_.GetChangeFlag(), exclude_.GetCheckBox());
    if (!isUnitLike(*object) && isPlacedCoreObject(*object)) {
        if (auto* sensors =
                graphicSetting<Attribute_Bool>(object, ExtrusionObject::showSensorsAttribute)) {
            // Without the box on the page there is no choice to store, so the setting goes back to
            // the inherited value.
            if (showsSensors(*object))
                commitSetting(*sensors, showSensors_.GetChangeFlag(), showSensors_.GetCheckBox());
            else
                reinheritSetting(*sensors);
        }
        if (auto* obstacle =
                graphicSetting<Attribute_Int>(object, StationaryObject::obstacleForWorkerAttribute))
            commitSetting(*obstacle, obstacle_.GetChangeFlag(),
                          static_cast<std::int32_t>(VantrixAPI::PopUpMenu_inqActiveToken(
                              obstacleListOf(*object), obstacle_.list())));
    }
}

// Carries the entries over to the children of the scene node. Afterwards entries_, positions and
// item data describe the new children, so the next commit starts from a matching list.
void CPropPageGraphics::commitGroups(GraphObject& object) {
    Attribute* graphics = object.attribute(GraphObject::graphicSettingsAttribute);
    auto* internal =
        graphicSetting<AttrStringArray>(&object, GraphObject::internalGraphicsAttribute);
    auto* locked = graphicSetting<AttrStringArray>(&object, GraphObject::lockedGraphicsAttribute);
    if (!graphics || !internal || !locked)
        return;
    if (!groups_.GetChangeFlag()) {
        reinheritSetting(*graphics);
        // The internal and locked lists belong to the groups, so they are inherited again only if
        // the groups really are; should the graphics still be the object's own, their lists stay.
        if (!graphics->hasFlag(Attribute::owned)) {
            reinheritSetting(*internal);
            reinheritSetting(*locked);
        }
        return;
    }
    // Has to come first, since the steps below change the node's children in place and would
    // otherwise work on inherited graphics.
    if (!graphics->hasFlag(Attribute::owned))
        object.takeOwnGraphics();
    KvObject& node = *object.sceneNode();
    // Each entry acts on the group it stood for when the list was read.
    std::vector<KvGraphic*> standsFor;
    // All positions are resolved before the first removal, because removing a child shifts those
    // behind it: with groups at 0, 1 and 2, deleting 1 would leave the third entry's position 2
    // pointing past the end.
    for (const Entry& entry : entries_)
        standsFor.push_back(graphicGroupAt(node, entry.position));
    std::vector<Entry> kept;
    std::vector<KvGraphic*> keptGroups;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry entry = entries_[i];
        KvGraphic* group = standsFor[i];
        if (entry.state == Entry::deleted) {
            // A group added and deleted between two commits has position -1 and so no graphic:
            // there is nothing to remove, and the entry just disappears.
            if (group)
                node.removeChild(group);
            continue;
        }
        // A new entry is known by its negative position, not by its state. A renamed entry whose
        // group is no longer there is treated likewise and gets a group under its new name.
        if (entry.position < 0 || (entry.state == Entry::renamed && !group))
            group = getOrCreateGraphicGroup(node, JtString::fromUtf8(entry.name));
        else if (entry.state == Entry::renamed)
            group->setName(JtString::fromUtf8(entry.name));
        kept.push_back(entry);
        keptGroups.push_back(group);
    }
    // Runs only after all removals and additions, when the child indices are final. A new group
    // gets its real position here, so the next commit finds it instead of creating it again.
    for (std::size_t i = 0; i < kept.size(); ++i) {
        kept[i].position = childIndexOf(node, keptGroups[i]);
        kept[i].state = Entry::unchanged;
    }
    // From here on entry i belongs to row i + 1, as both lists kept their order and lost the same
    // members.
    entries_ = std::move(kept);
    // The rows of deleted entries went with them; the others point at their entries' new places.
    for (int row = 1; row < grid_.GetRowCount(); ++row)
        for (int col = 0; col < grid_.GetColumnCount(); ++col)
            grid_.SetItemData(row, col, row - 1);
    internal->set(checkedNames(internalColumn));
    locked->set(checkedNames(lockedColumn));
    // The children were changed directly on the node and not through this attribute, so the
    // notification is sent explicitly.
    graphics->notifyAfterChange(nullptr);
}

// Keeps the first snapshot until DiscardUndoData. Taking another at a later preview would record
// values already previewed, and cancelling would return to those instead of the original ones.
void CPropPageGraphics::takeUndoData() {
    GraphObject* object = GetGraphObject();
    if (undo_ || !object || !object->sceneNode())
        return;
    Undo undo;
    // The references keep removed groups alive, so OnHostCancel can put the same objects back.
    undo.groups = takeGraphicGroups(*object->sceneNode());
    // Names are kept apart from the groups, because a rename changes the group object itself and
    // the reference would show the new name.
    for (const JtRef<KvGraphic>& group : undo.groups)
        undo.names.push_back(group->name());
    if (auto* states =
            graphicSetting<Attr<StateSettings>>(object, GraphObject::stateSettingsAttribute))
        undo.states = states->value();
    for (auto [index, list] : {std::pair{int(GraphObject::visibleGraphicsAttribute), &undo.visible},
                               {int(GraphObject::internalGraphicsAttribute), &undo.internal},
                               {int(GraphObject::lockedGraphicsAttribute), &undo.locked}})
        if (auto* names = graphicSetting<AttrStringArray>(object, index))
            *list = names->value();
    undo_ = std::move(undo);
}

// The snapshot has to precede the commit, which overwrites what it saves.
void CPropPageGraphics::PreviewValues() {
    takeUndoData();
    CommitValues();
}

// Does nothing while this page or the whole dialog is loading. Otherwise the host is asked to
// preview its pages, not just this one.
void CPropPageGraphics::previewUnlessLoading() {
    if (loading_ || host().isLoading())
        return;
    host().PreviewPages();
}

// Without a snapshot there is nothing to put back here, and only the base class acts. Otherwise
// the groups return first, then their names, and then the attributes that refer to them.
void CPropPageGraphics::OnHostCancel() {
    GraphObject* object = GetGraphObject();
    if (undo_ && object && object->sceneNode()) {
        restoreGraphicGroups(*object->sceneNode(), undo_->groups);
        // Only names that differ are set, so groups that were never renamed are left untouched.
        for (std::size_t i = 0; i < undo_->groups.size() && i < undo_->names.size(); ++i)
            if (undo_->groups[i]->name() != undo_->names[i])
                undo_->groups[i]->setName(undo_->names[i]);
        if (Attribute* graphics = object->attribute(GraphObject::graphicSettingsAttribute))
            graphics->notifyAfterChange(nullptr);
        if (auto* states =
                graphicSetting<Attr<StateSettings>>(object, GraphObject::stateSettingsAttribute))
            states->set(undo_->states);
        // By now the groups have their old names again, and these lists refer to groups by those
        // names.
        for (auto [index, list] :
             {std::pair{int(GraphObject::visibleGraphicsAttribute), &undo_->visible},
              {int(GraphObject::internalGraphicsAttribute), &undo_->internal},
              {int(GraphObject::lockedGraphicsAttribute), &undo_->locked}})
            if (auto* names = graphicSetting<AttrStringArray>(object, index))
                names->set(*list);
    }
    PropPageBase::OnHostCancel();
}

// The next preview then takes a new snapshot, and a later cancel returns to that state.
void CPropPageGraphics::DiscardUndoData() {
    undo_.reset();
}

void CPropPageGraphics::onAdd() {
    const std::optional<GraphicGroupPrompts::NewGroup> added =
        GraphicGroupPrompts::createGroup(GetGraphObject(), groupNames());
    if (added)
        addGroup(added->name, added->internal, added->locked, added->visible);
}

void CPropPageGraphics::addGroup(const std::string& name, bool internal, bool locked,
                                 bool visible) {
    // Position -1 marks a group that has no graphic yet; commitGroups creates it. The state can
    // stay unchanged, since the position alone decides there.
    entries_.push_back({name, -1, Entry::unchanged});
    appendRow(entries_.size() - 1, false, internal, locked, visible);
    const int row = grid_.GetRowCount() - 1;
    grid_.SetSelectedRange(row, 0, row, grid_.GetColumnCount() - 1);
    updateDeleteButton();
    groups_.SetChangeFlag(true);
    // A hidden group adds no name to the list of visible groups, so that list may stay inherited.
    if (visible)
        visibilities_->SetChangeFlag(true);
    previewUnlessLoading();
}

// The question belongs to the button: deleteSelectedGroups deletes without asking.
void CPropPageGraphics::onDelete() {
    const std::u16string question = EngineStrings::text(deleteQuestion);
    if (showMessage(question.c_str(), buttonsYesNo, iconQuestion) == answerNo)
        return;
    deleteSelectedGroups();
}

// Works in two passes: the first only collects rows, so if the group at position 0 is among them,
// the call ends before anything has changed.
void CPropPageGraphics::deleteSelectedGroups() {
    std::vector<int> rows;
    // Collected from the bottom up, so that deleting one row does not shift those still to come:
    // of rows 2 and 4, row 4 goes first and row 2 keeps its number.
    for (int row = grid_.GetRowCount() - 1; row >= 1; --row)
        if (grid_.IsCellSelected(row, nameColumn)) {
            const auto entry = static_cast<std::size_t>(grid_.GetItemData(row, nameColumn));
            if (entries_[entry].position == 0)
                return;
            rows.push_back(row);
        }
    for (int row : rows) {
        const auto entry = static_cast<std::size_t>(grid_.GetItemData(row, nameColumn));
        // The entry is only marked. Erasing it would shift the indices other rows hold as item
        // data, and commitGroups still needs its position to find the graphic to remove.
        entries_[entry].state = Entry::deleted;
        grid_.DeleteRow(row);
        // Follows the grid row by row, or the remembered checks would belong to the wrong groups.
        seenChecks_.erase(seenChecks_.begin() + (row - 1));
    }
    if (rows.empty())
        return;
    groups_.SetChangeFlag(true);
    previewUnlessLoading();
    grid_.viewport()->update();
}

// False for a row outside the groups or a name in use, true otherwise. Giving a group the name it
// already has succeeds without setting a flag or starting a preview.
bool CPropPageGraphics::renameRow(int row, const std::string& name) {
    if (row < 1 || row >= grid_.GetRowCount())
        return false;
    const auto index = static_cast<std::size_t>(grid_.GetItemData(row, nameColumn));
    Entry& renamed = entries_[index];
    if (renamed.name == name)
        return true;
    // Deleted entries do not count, so the name of a group deleted a moment ago can be used again.
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (i != index && entries_[i].state != Entry::deleted && entries_[i].name == name) {
            GraphObject* object = GetGraphObject();
            const std::string message = PlaceholderMessage::fill(
                QString::fromStdU16String(EngineStrings::text(nameTakenMessage)).toStdString(),
                {name.c_str(), object ? object->getName() : ""});
            showMessageUtf8(message.c_str(), buttonsOk, iconWarning);
            return false;
        }
    renamed.name = name;
    if (renamed.state != Entry::deleted)
        renamed.state = Entry::renamed;
    groups_.SetChangeFlag(true);
    // The visible groups are stored by name, so a rename changes that list as well and it has to
    // become the object's own.
    visibilities_->SetChangeFlag(true);
    previewUnlessLoading();
    return true;
}

// Visibility is inherited separately from the groups: a click in its column affects only that
// flag, while the internal and locked checks count as changes to the groups.
void CPropPageGraphics::onCheckChanged(int column) {
    if (column == visibleColumn)
        visibilities_->SetChangeFlag(true);
    else
        groups_.SetChangeFlag(true);
    previewUnlessLoading();
}

void CPropPageGraphics::onOrientationChanged() {
    QComboBox* orientation = orientationList();
    if (!orientation)
        return;
    const int token = VantrixAPI::PopUpMenu_inqActiveToken(stateDisplayList, *orientation);
    // Token 1, the entry for type 0, gives 0; this undoes the + 1 with which loadStateGroup filled
    // the list.
    displayType_ = token - 1;
    // Ownership need not be tested as in loadStateGroup, because the choice makes the setting the
    // object's own just below.
    if (QWidget* transformation = control(transformationId))
        transformation->setEnabled(token != 1);
    stateGroup_.SetChangeFlag(true);
    previewUnlessLoading();
}

// Type 0 has no state display to transform, so nothing opens for it.
void CPropPageGraphics::onTransformation() {
    GraphObject* object = GetGraphObject();
    if (displayType_ == 0 || !object || !object->sceneNode())
        return;
    // Taken before the other dialog opens, so that the snapshot shows the object as it was before
    // any change made there.
    takeUndoData();
    KvStateGroup* states = getStateGroup(*object->sceneNode());
    if (!states)
        return;
    // Leads from the object's node to its state group, the node whose transformation the dialog
    // opens on.
    KvPath path;
    path.append(JtRef<JtNode>(object->sceneNode()));
    path.append(JtRef<JtNode>(states));
    DlgObjProperties::openSinglePropertyDialog(path, Kind::transformation);
}

// Judges a single selected row only. With none or several selected the button keeps its state, and
// deleteSelectedGroups itself refuses a selection that contains position 0.
void CPropPageGraphics::updateDeleteButton() {
    auto* remove = dynamic_cast<QPushButton*>(control(deleteId));
    if (!remove)
        return;
    std::vector<int> selected;
    for (int row = 1; row < grid_.GetRowCount(); ++row)
        if (grid_.IsCellSelected(row, nameColumn))
            selected.push_back(row);
    if (selected.size() != 1)
        return;
    const auto entry = static_cast<std::size_t>(grid_.GetItemData(selected.front(), nameColumn));
    remove->setEnabled(entries_[entry].position != 0);
}

int CPropPageGraphics::OnGridNotify(GridNotification& notification) {
    switch (notification.hdr.code) {
    case GridNotify::SelChanged:
        updateDeleteButton();
        break;
    case GridNotify::Click:
        // Clicks that leave the check as it was, or hit another column, end here and start no
        // preview.
        if (checkChanged(notification.row, notification.col))
            onCheckChanged(notification.col);
        break;
    default:
        break;
    }
    return 0;
}

// Works from the object's kind rather than from what is visible at the moment. The right edge is
// that of the state group if the object has states, else that of the groups box.
QSize CPropPageGraphics::GetMinimumSize() const {
    GraphObject* object = GetGraphObject();
    const bool hasStates =
        object && object->coreObject() && VantrixAPI::getAvailableStates(object->coreObject());
    const QWidget* rightEdge = nullptr;
    for (QGroupBox* box : findChildren<QGroupBox*>())
        if (DialogTemplates::controlId(*box) == (hasStates ? stateGroupId : groupsId))
            rightEdge = box;
    const bool unit = object && isUnitLike(*object);
    // The lowest row by kind: the obstacle list for a placed core object, the content box for a
    // unit, the exclude box for the rest and when no object is picked. The obstacle list is
    // measured where it now stands, so a shift for the sensors box is included.
    const int bottomId = object && !unit && isPlacedCoreObject(*object) ? obstacleId
                         : unit                                         ? showContentId
                                                                        : excludeId;
    const QWidget* bottom = control(bottomId);
    return {rightEdge ? rightEdge->geometry().right() + 1 : 0,
            bottom ? bottom->geometry().bottom() + 1 : 0};
}
