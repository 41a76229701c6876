/*
 * Makes the host's pages from a shared table of makers and puts onto the tab sheet those that fit
 * what the host edits. The constructor fills pages_, so a maker changed through setPageMaker
 * reaches tab areas constructed later, not existing ones. AddFittingPages asks PageFits, which
 * picks its test by the dynamic type of the host: one fixed page, the rules for a picked graphic,
 * or the rules for an object. LayoutPages works on the tabs it finds, so it has to run after
 * AddFittingPages.
 */
#include "Korvant3D/dialogs/CPropertiesTabArea.h"

#include "Korvant3D/dialogs/DlgNodeProperties.h"
#include "Korvant3D/dialogs/DlgSingleProperty.h"
#include "Korvant3D/dialogs/PickedGraphic.h"
#include "Korvant3D/dialogs/PropertyPageKinds.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/MovableObject.h"
#include "Korvant3D/model/Network3D.h"
#include "Korvant3D/model/NwObjFolder3D.h"
#include "Korvant3D/model/RootObject.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/objects/ExtrusionObject.h"
#include "Korvant3D/objects/Robot.h"
#include "Korvant3D/objects/Store.h"
#include "Korvant3D/objects/Worker.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/DialogIF.h"

#include <QTabBar>

#include <algorithm>
#include <optional>

namespace {

using Kind = PropPageBase::Kind;

using Makers = std::array<DlgObjProperties::CPropertiesTabArea::PageMaker, PropPageBase::kindCount>;

// A kind without a row keeps an empty function, which the constructor reads as "make no page". If
// two rows name the same kind, the later one wins.
Makers tableMakers() {
    Makers fromTable;
    for (const PropertyPageKind& row : propertyPageKinds())
        fromTable[static_cast<std::size_t>(row.kind)] = row.make;
    return fromTable;
}

// The table is read at the first call, not during static initialization, so it does not depend on
// the order in which other globals are set up.
Makers& makers() {
    static Makers registered = tableMakers();
    return registered;
}

// A picked graphic gets at most three pages: its material, its transformation if it is a user
// graphic, and the one page that matches its creation parameters.
bool nodePageFits(Kind kind, const KvPath& path) {
    switch (kind) {
    case Kind::graphicMaterial:
        return true;
    case Kind::transformation:
        return PickedGraphic::classifyPickedGraphic(path) == PickedGraphic::userGraphic;
    default:
        // The parameters page of the graphic's creation parameters; no page of another kind.
        return PickedGraphic::graphicParametersPage(path) == kind;
    }
}

bool objectPageFits(Kind kind, GraphObject& object) {
    // Path tools, sensors and the markers of animation areas.
    const bool auxiliary = object.hasFlag(GraphObject::notCopiedWithParent);
    const bool folder = object.isKindOf(NwObjFolder3D::myClass);
    const bool frame = object.isMemberOf(Network3D::myClass);
    VantrixAPI* facade = DialogIF::facade();
    // May be null. The cases below treat that differently: muAnimation accepts an object without a
    // core object, captions refuses it.
    NwObj* core = object.coreObject();
    switch (kind) {
    case Kind::extrusion:
        return object.isMemberOf(ExtrusionObject::myClass);
    case Kind::graphics:
        return !auxiliary && !folder;
    case Kind::muAppearance:
        return object.isKindOf(MovableObject::myClass);
    case Kind::storeAppearance:
        return object.isMemberOf(Store::myClass);
    case Kind::graphicSequences:
        return object.isMemberOf(Worker::myClass);
    case Kind::backgroundColor:
        return folder || frame;
    // No object gets these pages by this test. For a picked graphic nodePageFits decides, and a
    // DlgSingleProperty host shows its page without asking either function.
    case Kind::graphicMaterial:
    case Kind::freeMaterial:
    case Kind::graphicParameters:
    case Kind::boxParameters:
    case Kind::fenceParameters:
    case Kind::rackParameters:
    case Kind::exclusionAreaParameters:
    case Kind::stairsParameters:
    case Kind::factoryWallsParameters:
        return false;
    case Kind::pointCloud:
    case Kind::cameraAnimation:
        return frame;
    case Kind::muAnimation:
        // The facade is asked just for objects that have a core object; for those, a missing
        // facade means no page.
        return !auxiliary && (!core || (facade && facade->CanHaveTokenOrWorker(core)));
    case Kind::selfAnimation:
        return !auxiliary && object.isKindOf(StationaryObject::myClass) && !folder;
    case Kind::robotArmAnimation:
        return object.isMemberOf(Robot::myClass);
    case Kind::captions:
        return core && facade && facade->CanHaveCaptions(core) &&
               object.isKindOf(StationaryObject::myClass);
    case Kind::transformation:
        return !object.isMemberOf(RootObject::myClass);
    }
    // The switch has no default, so a compiler can warn about a kind added without a case. A value
    // that matches no case fits no object.
    return false;
}

} // namespace

// The kind is used as an index without a range check, so it must be below kindCount.
void DlgObjProperties::CPropertiesTabArea::setPageMaker(PropPageBase::Kind kind, PageMaker maker) {
    makers()[static_cast<std::size_t>(kind)] = std::move(maker);
}

void DlgObjProperties::CPropertiesTabArea::resetPageMakers() {
    makers() = tableMakers();
}

DlgObjProperties::CPropertiesTabArea::CPropertiesTabArea(DlgObjProperties& host) : host_(host) {
    setWindowTitle(QStringLiteral("PropertySheet"));
    setUsesScrollButtons(true);
    setAttribute(Qt::WA_NoSystemBackground);
    // Pages are made here but get no tab yet. A maker may also return null; page() then answers
    // null and the loops over pages_ skip the kind.
    for (std::size_t kind = 0; kind < pages_.size(); ++kind)
        if (makers()[kind])
            pages_[kind] = makers()[kind](host);
    // When the last tab goes, the index is -1 and widget() returns null, which the cast passes on,
    // so nothing is activated.
    QObject::connect(this, &QTabWidget::currentChanged, this, [this](int index) {
        if (auto* page = dynamic_cast<PropPageBase*>(widget(index)))
            page->OnPageActivated();
    });
}

DlgObjProperties::CPropertiesTabArea::~CPropertiesTabArea() {
    // A page deleted leaves the sheet; the page the sheet turns to meanwhile is not activated,
    // since its dialog is going.
    QObject::disconnect(this, &QTabWidget::currentChanged, nullptr, nullptr);
    // A page on the sheet is also a Qt child of the tab widget. Deleting it here detaches it from
    // its parent, so the base destructor cannot delete it a second time.
    for (auto& page : pages_)
        page.reset();
}

PropPageBase* DlgObjProperties::CPropertiesTabArea::page(PropPageBase::Kind kind) const {
    return pages_[static_cast<std::size_t>(kind)].get();
}

bool DlgObjProperties::CPropertiesTabArea::PageFits(const PropPageBase& page) const {
    // Compared by address: the host's single page fits whatever its kind, and the other pages do
    // not.
    if (auto* single = dynamic_cast<const DlgSingleProperty*>(&host_))
        return &page == single->singlePage();
    if (dynamic_cast<const DlgNodeProperties*>(&host_))
        return nodePageFits(page.pageKind(), host_.scenePath());
    // A host without an object gets an empty sheet.
    GraphObject* object = host_.GetGraphObject();
    return object && objectPageFits(page.pageKind(), *object);
}

void DlgObjProperties::CPropertiesTabArea::AddFittingPages() {
    // The indexOf test lets this run again without creating or adding a page twice. Pages that
    // have stopped fitting stay, and a page that fits only at a later call goes behind the
    // existing tabs.
    for (const auto& page : pages_)
        if (page && PageFits(*page) && indexOf(page.get()) < 0) {
            // Comes before addTab so that the tab gets the title the page has once it is created.
            page->createPage();
            addTab(page.get(), page->windowTitle());
        }
}

std::vector<PropPageBase*> DlgObjProperties::CPropertiesTabArea::sheetPages() const {
    std::vector<PropPageBase*> onSheet;
    for (int index = 0; index < count(); ++index)
        if (auto* page = dynamic_cast<PropPageBase*>(widget(index)))
            onSheet.push_back(page);
    return onSheet;
}

void DlgObjProperties::CPropertiesTabArea::LayoutPages(int minimumWidth) {
    // Taken once for both passes, so the pages must not join or leave the sheet while they are set
    // up.
    const std::vector<PropPageBase*> pages = sheetPages();
    for (auto page = pages.rbegin(); page != pages.rend(); ++page)
        (*page)->InitPage(true);
    // Width and height grow separately: pages needing 300x200 and 250x260 give 300x260.
    QSize needed(0, 0);
    for (PropPageBase* page : pages)
        needed = needed.expandedTo(page->GetMinimumSize());
    // Every page keeps the room the largest needs; the sheet adds its tabs and frame to it.
    for (PropPageBase* page : pages) {
        page->setMinimumSize(needed);
        page->resize(needed);
    }
    fitToPages(minimumWidth);
    for (auto page = pages.rbegin(); page != pages.rend(); ++page)
        (*page)->InitPage(false);
    // Fitted again because the second InitPage pass may have changed what the pages need.
    fitToPages(minimumWidth);
    // The position in pages serves as the tab index, which holds as long as each tab is a
    // PropPageBase, as AddFittingPages ensures.
    for (int index = 0; index < static_cast<int>(pages.size()); ++index)
        if (std::optional<QColor> color = pages[static_cast<std::size_t>(index)]->getTabColor())
            tabBar()->setTabTextColor(index, *color);
}

void DlgObjProperties::CPropertiesTabArea::fitToPages(int minimumWidth) {
    QWidget* current = currentWidget();
    // The minimum raises just the width: a hint of 320x280 with a minimumWidth of 400 gives
    // 400x280.
    resize(minimumSizeHint().expandedTo(QSize(minimumWidth, 0)));
    if (current)
        setCurrentWidget(current);
}
