#include "KorvantCore/attributes/ui/Hierarchie.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantBase/TextConversion.h"
#include "KorvantBase/TextPattern.h"
#include "KorvantCore/api/IFrameWindowViewers.h"
#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/attributes/FreeAttrList.h"
#include "KorvantCore/attributes/HierarchyWindows.h"
#include "KorvantCore/displays/IconTable.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/methods/MethodEdit.h"
#include "KorvantCore/objects/GraphObjectRecord.h"
#include "KorvantCore/objects/IntActList.h"
#include "KorvantCore/objects/ModelTree.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/ObjectWindows.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRow.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/IconBitmap.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/util/DeleteConfirmation.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantCore/util/ResMessage.h"
#include "KorvantUI/tooldialogs/CShowHierarchy.h"
#include "platform/ui/ImageFile.h"
#include "platform/ui/UiApplication.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int imageSide = 16;
// How long the found item shows with the tree focused before the search field takes the
// focus back.
constexpr int foundItemFocusMs = 250;

class Windows final : public HierarchyWindows {
public:
    bool open(NwObj& object, int kind) override { return Hierarchie::open(object, kind); }
};

NwObj* objectOfLink(ObjLink* link) {
    OLObject* linked = link ? link->getOLObject() : nullptr;
    return linked && linked->isKindOf(NwObj::Class()) ? static_cast<NwObj*>(linked) : nullptr;
}

std::u16string wide(const char* text) {
    return BaseDLL::toUnicodeString(text ? text : "");
}

std::u16string pathOf(const NwObj& object) {
    const std::optional<std::string> path = object.getPath();
    return path && !path->empty() ? wide(path->c_str()) : wide(object.getName());
}

bool isRootFolder(const NwObj& object) {
    return object.isKindOf(NwObjFolder::Class()) &&
           static_cast<const NwObjFolder&>(object).hasFolderFlag(NwObjFolder::folderRoot);
}

// The name of a connector's end, with its location's name before it when that is not the
// connector's.
std::u16string endName(const NwObj* end, const NwObj& connector) {
    if (!end)
        return {};
    std::u16string name;
    const NwObj* place = end->getLocation();
    if (place && place != connector.getLocation())
        name = wide(place->getName()) + u".";
    return name + wide(end->getName());
}

// Whether reading the member reports its value as the object's own.
bool ownsMember(NwObj& object, const MemberRow& row) {
    ZYQ_TableString name(row.name);
    TransientObject value;
    MemberAccess request;
    request.result = &value;
    request.name = name.getEntry();
    request.ownership = -1;
    return object.accessMember(request) && value.getErrorNumber() == 0 && request.ownership == 1;
}

// The names of the built-in attributes, then of the user-defined ones, whose values are the
// object's own, each group from its last member to its first.
std::vector<std::u16string> ownAttributeNames(NwObj& object) {
    std::vector<std::u16string> names;
    if (const std::unique_ptr<MemberList> members = object.memberTable()) {
        const std::vector<const MemberRow*>& rows = members->rows();
        for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
            const MemberRow& member = **row;
            if (member.kind == memberMethod || !member.writable || member.argumentCount != 0 ||
                member.notInThisVersion)
                continue;
            if (ownsMember(object, member))
                names.push_back(wide(member.name));
        }
    }
    if (object.isKindOf(NwIcon::Class())) {
        const FreeAttrList& attributes = static_cast<NwIcon&>(object).userAttributes();
        for (std::int32_t index = attributes.count(); index-- > 0;)
            if (attributes.at(index).isValueOwn())
                names.push_back(wide(attributes.at(index).nameText()));
    }
    return names;
}

// Hidden folders are left out, with their contents, while a lock above them holds.
bool hiddenByLock(const NwObjFolder& folder) {
    return folder.hasFolderFlag(NwObjFolder::folderHiddenWhenLocked) &&
           NwObjFolder::lockingFolder(folder.location());
}

// A frame that opens through a method of its own shows nothing of what it holds.
bool opensThroughMethod(NwObj& object) {
    return object.isKindOf(Network::Class()) &&
           object.findControlMethod(IntActList::openControl) != nullptr;
}

bool isShown(const QTreeWidgetItem* item) {
    for (const QTreeWidgetItem* above = item->parent(); above; above = above->parent())
        if (!above->isExpanded())
            return false;
    return true;
}

void showExpressionError(TextPattern::Failure failure) {
    const std::uint32_t message =
        TextPattern::messageFor(failure, Hierarchie::firstExpressionErrorMessage);
    showMessage(ResMessage::loadUtf8(message).formatWide(), buttonsOk, iconWarning);
}

} // namespace

Hierarchie::Hierarchie(NwObj& object, int kind)
    : object_(object.getObjLink()), kind_(kind == derivationTree ? derivationTree : structureTree) {
}

Hierarchie::~Hierarchie() {
    if (object_)
        object_->forgetIt();
}

CShowHierarchy* Hierarchie::window() const {
    return window_.data();
}

NwObj* Hierarchie::object() const {
    return objectOfLink(object_);
}

Hierarchie* Hierarchie::open(NwObj& object, int kind) {
    if (!UiApplication::ensure())
        return nullptr;
    auto* hierarchy = new Hierarchie(object, kind);
    auto* window =
        new CShowHierarchy(nullptr, hierarchy,
                           hierarchy->kind_ == derivationTree ? CShowHierarchy::inheritance
                                                              : CShowHierarchy::structure);
    if (!window->CreateDlg()) {
        delete window;
        delete hierarchy;
        return nullptr;
    }
    hierarchy->window_ = window;
    hierarchy->rebuild();
    window->adjustSize();
    const QPoint mouse = QCursor::pos();
    QScreen* screen = QGuiApplication::screenAt(mouse);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen)
        window->move(placeAt(mouse, window->frameGeometry().size(), screen->availableGeometry()));
    window->show();
    return hierarchy;
}

QPoint Hierarchie::placeAt(const QPoint& mouse, const QSize& size, const QRect& desktop) {
    const int x = std::max(desktop.left(), std::min(mouse.x(), desktop.right() + 1 - size.width()));
    const int y =
        std::max(desktop.top(), std::min(mouse.y(), desktop.bottom() + 1 - size.height()));
    return {x, y};
}

std::u16string Hierarchie::memoryUsageText(std::size_t bytes) {
    const double kilobytes = static_cast<double>(bytes) / 1024.0;
    char number[64];
    if (kilobytes >= 1024.0) {
        std::snprintf(number, sizeof number, "%.1f", kilobytes / 1024.0);
        return u" (" + wide(number) + u" MB)";
    }
    std::snprintf(number, sizeof number, "%.1f", kilobytes);
    return u" (" + wide(number) + u" KB)";
}

void Hierarchie::close() {
    releaseItems();
    images_.clear();
    window_ = nullptr;
    delete this;
}

void Hierarchie::releaseItems() {
    CShowHierarchy* shown = window();
    if (!shown)
        return;
    for (QTreeWidgetItem* item : shown->items())
        if (ObjLink* link = CShowHierarchy::linkOf(item))
            link->forgetIt();
    shown->clearTree();
}

// Building the tree

void Hierarchie::rebuild() {
    CShowHierarchy* shown = window();
    NwObj* root = object();
    if (!shown)
        return;
    if (!root) {
        releaseItems();
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    expanded_.clear();
    const std::vector<QTreeWidgetItem*> items = shown->items();
    for (std::size_t i = 1; i < items.size(); ++i)
        if (isShown(items[i]) && items[i]->isExpanded())
            if (const NwObj* held = objectOfLink(CShowHierarchy::linkOf(items[i])))
                expanded_.insert(held);
    restoreExpansion_ = !items.empty();

    shown->tree()->setUpdatesEnabled(false);
    releaseItems();
    parent_ = nullptr;
    if (kind_ == derivationTree)
        derivationItem(*root);
    else
        structureItem(*root);
    restoreExpansion_ = false;
    expanded_.clear();
    shown->selectItem(nullptr);
    shown->tree()->setUpdatesEnabled(true);
    QApplication::restoreOverrideCursor();
}

QTreeWidgetItem* Hierarchie::addItem(NwObj& object) {
    CShowHierarchy* shown = window();
    const bool first = shown->tree()->topLevelItemCount() == 0;
    QTreeWidgetItem* item =
        shown->addItem(parent_, itemText(object, first), imageOf(object), object.getObjLink());
    if (!parent_ || (restoreExpansion_ && expanded_.count(&object)))
        item->setExpanded(true);
    return item;
}

void Hierarchie::derivationItem(NwObj& object) {
    QTreeWidgetItem* item = addItem(object);
    QTreeWidgetItem* above = parent_;
    parent_ = item;
    for (std::int32_t i = 0; i < object.derivativeCount(); ++i)
        if (NwObj* derived = object.derivativeAt(i))
            derivationItem(*derived);
    item->sortChildren(0, Qt::AscendingOrder);
    parent_ = above;
}

void Hierarchie::structureItem(NwObj& object) {
    const bool folder = object.isKindOf(NwObjFolder::Class());
    QTreeWidgetItem* item = nullptr;
    if (object.isKindOf(NwArc::Class())) {
        if (!connectors_)
            return;
        item = addItem(object);
    } else if (folder) {
        if (hiddenByLock(static_cast<NwObjFolder&>(object)))
            return;
        item = addItem(object);
    } else if (!framesOnly_ || object.isKindOf(Network::Class())) {
        item = addItem(object);
    }
    // What is left out passes its contents to the item above.
    QTreeWidgetItem* above = parent_;
    if (item)
        parent_ = item;
    if (!opensThroughMethod(object))
        object.forEachContained([this](NwObj* child) {
            if (child)
                structureItem(*child);
            return true;
        });
    if (item && !folder)
        item->sortChildren(0, Qt::AscendingOrder);
    parent_ = above;
}

std::u16string Hierarchie::itemText(NwObj& object, bool first) const {
    std::u16string text;
    if (kind_ == derivationTree)
        text = pathOf(object);
    else if (object.isKindOf(MatToken::Class()))
        text = wide(object.getName()) + u" (" + pathOf(object) + u")";
    else if (first && !isRootFolder(object))
        text = pathOf(object);
    else
        text = wide(object.getName());
    if (object.isKindOf(NwIcon::Class())) {
        const char16_t* label = static_cast<NwIcon&>(object).label();
        if (label && *label)
            text += u" [" + std::u16string(label) + u"]";
    }
    if (memoryUsage_)
        text += memoryUsageText(object.memUsage());
    if (changedAttributes_ && !object.isClass()) {
        const std::vector<std::u16string> names = ownAttributeNames(object);
        if (!names.empty()) {
            text += u" (";
            for (std::size_t i = 0; i < names.size(); ++i)
                text += (i ? u", " : u"") + names[i];
            text += u")";
        }
    }
    if (object.isKindOf(NwArc::Class())) {
        const auto& connector = static_cast<NwArc&>(object);
        text += u" (" + endName(connector.predNode(), object) + u" -> " +
                endName(connector.succNode(), object) + u")";
    }
    return text;
}

int Hierarchie::imageOf(NwObj& object) {
    if (object.isKindOf(NwObjFolder::Class())) {
        const auto& folder = static_cast<const NwObjFolder&>(object);
        if (folder.libraryInfo())
            return CShowHierarchy::libraryFolderImage;
        return folder.hasFolderFlag(NwObjFolder::folderRoot) ? CShowHierarchy::markedFolderImage
                                                             : CShowHierarchy::folderImage;
    }
    NwObj* objectClass = object.inqClass();
    const NwObj* key = objectClass ? objectClass : &object;
    if (const auto cached = images_.find(key); cached != images_.end())
        return cached->second;
    int index = -1;
    if (objectClass && objectClass->isKindOf(NwIcon::Class())) {
        const IconTable& icons = static_cast<NwIcon*>(objectClass)->icons();
        if (icons.hasCurrent() && icons.currentIcon().bitmap)
            index = window()->addBitmap(
                ImageFile::toImage(icons.currentIcon().bitmap->toIcon(imageSide)));
    } else if (IFrameWindowViewers* shell = IFrameWindowViewers::installed()) {
        const ImageFile::Picture picture = shell->GetTreeImageIcon(ModelTree::imageOf(object));
        if (picture.width > 0)
            index = window()->addBitmap(ImageFile::toImage(picture));
    }
    images_.emplace(key, index);
    return index;
}

// Commands

NwObj* Hierarchie::selectedObject() const {
    CShowHierarchy* shown = window();
    return shown ? objectOfLink(shown->selectedLink()) : nullptr;
}

void Hierarchie::command(int code) {
    if (code == CShowHierarchy::actionClose) {
        close();
        return;
    }
    switch (code) {
    case CShowHierarchy::actionFind:
        find();
        return;
    case CShowHierarchy::actionMemoryUsage:
        memoryUsage_ = !memoryUsage_;
        rebuild();
        return;
    case CShowHierarchy::actionRefresh:
        rebuild();
        return;
    case CShowHierarchy::actionChangedAttributes:
        changedAttributes_ = !changedAttributes_;
        rebuild();
        return;
    case CShowHierarchy::actionConnectors:
        connectors_ = !connectors_;
        rebuild();
        return;
    case CShowHierarchy::actionFramesOnly:
        framesOnly_ = !framesOnly_;
        rebuild();
        return;
    default:
        break;
    }
    NwObj* selected = selectedObject();
    if (!selected)
        return;
    switch (code) {
    case CShowHierarchy::actionOpen:
        if (!selected->isKindOf(NwObjFolder::Class()))
            ObjectWindows::open(*selected);
        return;
    case CShowHierarchy::actionOpenLocation:
        if (NwObj* location = selected->getLocation())
            ObjectWindows::open(*location);
        return;
    case CShowHierarchy::actionShow:
        MethodEdit::showInEnclosingFrame(*selected);
        return;
    case CShowHierarchy::actionDelete:
        deleteSelected();
        return;
    case CShowHierarchy::actionShowAttributes:
        selected->showAttributeDialog();
        return;
    case CShowHierarchy::actionShow3DStructure:
    case CShowHierarchy::actionOpenIn3D:
    case CShowHierarchy::actionEdit3DProperties:
    case CShowHierarchy::actionShowIn3D:
        run3DCommand(code, *selected);
        return;
    default:
        return;
    }
}

void Hierarchie::deleteSelected() {
    NwObj* selected = selectedObject();
    if (!selected)
        return;
    DeleteConfirmation::setAnswerState(DeleteConfirmation::ask);
    // The tree shows what is gone no longer.
    if (DeleteConfirmation::deleteWithConfirmation(*selected))
        rebuild();
}

void Hierarchie::run3DCommand(int code, NwObj& object) {
    Vantrix3dAPI* engine = Vantrix3dAPI::installed();
    GraphObject* shown = GraphObjectRecord::find(&object);
    if (!engine || !shown)
        return;
    switch (code) {
    case CShowHierarchy::actionShow3DStructure:
        engine->showStructure(shown);
        return;
    case CShowHierarchy::actionOpenIn3D:
        engine->openObjectInNewWindow(shown);
        return;
    case CShowHierarchy::actionEdit3DProperties:
        engine->edit3DProperties(shown);
        return;
    case CShowHierarchy::actionShowIn3D: {
        NwObj* frame = object.getLocation();
        if (!frame)
            return;
        if (NwObjFolder* lock = NwObjFolder::lockingFolder(frame);
            lock && lock->askUnlockPassword())
            return;
        IntActList* controls = frame->controls();
        if (controls && controls->callOpenControl(frame->location(), frame, true))
            return;
        engine->openObjectInNewWindow(GraphObjectRecord::find(frame), {shown}, true);
        return;
    }
    default:
        return;
    }
}

void Hierarchie::find() {
    CShowHierarchy* shown = window();
    if (!shown)
        return;
    // Perl's syntax, in the grammar the matcher reads.
    std::u16string pattern = shown->searchText();
    BaseDLL::PerlToECMAScript(pattern.data());
    TextPattern expression(pattern);
    if (!expression.valid()) {
        showExpressionError(expression.failure());
        return;
    }
    const std::vector<QTreeWidgetItem*> items = shown->items();
    if (items.empty())
        return;
    std::size_t start = 0;
    if (QTreeWidgetItem* selected = shown->selectedItem())
        start = static_cast<std::size_t>(std::find(items.begin(), items.end(), selected) -
                                         items.begin()) %
                items.size();
    QTreeWidgetItem* found = nullptr;
    for (std::size_t step = 1; step <= items.size() && !found; ++step) {
        QTreeWidgetItem* item = items[(start + step) % items.size()];
        const NwObj* held = objectOfLink(CShowHierarchy::linkOf(item));
        if (!held)
            continue;
        const int match =
            expression.find(kind_ == derivationTree ? pathOf(*held) : wide(held->getName()));
        if (match < 0) {
            showExpressionError(TextPattern::Failure::complexity);
            return;
        }
        if (match > 0)
            found = item;
    }
    shown->selectItem(found);
    shown->tree()->setFocus();
    shown->tree()->repaint();
    QTimer::singleShot(foundItemFocusMs, shown->searchField(),
                       [field = shown->searchField()] { field->setFocus(); });
}

void Hierarchie::install() {
    static Windows windows;
    HierarchyWindows::install(&windows);
}
