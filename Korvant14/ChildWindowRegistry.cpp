/*
 * Follows which MDI child is active and makes the ribbon's context categories match it.
 * Registering fills records_ or callbacks_ and starts a watch on the window. From then on the
 * area's activation signal reaches activated, which hides the kind of the window left, shows that
 * of the window reached and then runs the callbacks. kindWindows_ holds, by kind, the windows
 * shown and not yet left. Windows are keyed by address, so destroyed drops a window's entries when
 * it goes.
 */
#include "Korvant14/ChildWindowRegistry.h"

#include "Korvant14/CRibbonBar.h"
#include "Korvant14/CRibbonCategory.h"
#include "Korvant14/ContextKindTable.h"
#include "Korvant14/RibbonBuilder.h"
#include "Korvant14/RibbonLayoutEntry.h"
#include "Korvant14/RibbonMenuProvider.h"
#include "KorvantCore/api/VantrixAPI.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>
#include <typeinfo>

namespace {

using E = RibbonLayoutEntry;

constexpr int frameKind = 1;
constexpr int threeDKind = 2;

IFrameWindowViewers::Window* windowOf(QWidget* widget) {
    return reinterpret_cast<IFrameWindowViewers::Window*>(widget);
}

bool contains(const std::vector<QWidget*>& windows, const QWidget* window) {
    return std::find(windows.begin(), windows.end(), window) != windows.end();
}

} // namespace

// Only the span is stored, so the layout table has to outlive the registry, which is deleted with
// the ribbon as its child.
ChildWindowRegistry::ChildWindowRegistry(CRibbonBar& ribbon,
                                         std::span<const RibbonLayoutEntry> table)
    : QObject(&ribbon), ribbon_(ribbon), table_(table) {
    setObjectName(objectNameText);
}

bool ChildWindowRegistry::RegisterChildWindow(QWidget* window, int kind,
                                              CommandStrings::ResourceModule module,
                                              std::span<const MenuCommand> menus) {
    if (!window)
        return false;
    const auto found = records_.find(window);
    // A record made for callbacks alone has forKind false and can still be given a kind; it is
    // watched already, and a second watch would connect its destroyed signal twice.
    if (found != records_.end() && found->second.forKind)
        return false;
    if (found == records_.end())
        watch(window);
    // The menu rows are copied from the caller's span, but the providers they point to are not,
    // and have to live until ShowChildWindowContext attaches them.
    records_[window] = {kind, true, module, {menus.begin(), menus.end()}};
    return true;
}

unsigned ChildWindowRegistry::RegisterChildCallback(QWidget* window, Callback callback,
                                                    void* data) {
    // The same window and callback with other data count as a new registration. Numbers start at
    // 1, which leaves 0 for a refusal.
    const bool known =
        std::any_of(callbacks_.begin(), callbacks_.end(), [&](const Registration& r) {
            return r.window == window && r.callback == callback && r.data == data;
        });
    if (known || !window || !callback)
        return 0;
    callbacks_.push_back({nextRegistration_, window, callback, data});
    if (!records_.count(window)) {
        watch(window);
        records_[window] = {};
    }
    return nextRegistration_++;
}

void ChildWindowRegistry::watch(QWidget* window) {
    QObject::connect(window, &QObject::destroyed, this, [this, window] { destroyed(window); });
    auto* child = qobject_cast<QMdiSubWindow*>(window);
    QMdiArea* area = child ? child->mdiArea() : nullptr;
    // One connection per MDI area: its activations name the window left and the one reached.
    if (area && !area->property("ribbonWatched").toBool()) {
        area->setProperty("ribbonWatched", true);
        QObject::connect(area, &QMdiArea::subWindowActivated, this,
                         [this](QMdiSubWindow* next) { activated(next); });
    }
    // A window that is active when it registers gets no activation signal for that, so it is noted
    // here; otherwise its callbacks would not match active_.
    if (child && area && area->activeSubWindow() == child) {
        active_ = child;
    }
}

void ChildWindowRegistry::activated(QMdiSubWindow* next) {
    QWidget* previous = active_;
    if (previous == next)
        return;
    // Hiding comes before showing because it remembers the ribbon's active category, which showing
    // the next kind may change. typeid compares the windows' dynamic classes, and the categories
    // stay up between two of the same class.
    if (previous) {
        const Record& left = records_[previous];
        if (left.forKind)
            HideChildWindowContext(previous, next, left.kind,
                                   next && typeid(*previous) == typeid(*next));
    }
    active_ = next;
    if (next && records_.count(next) && records_[next].forKind)
        ShowChildWindowContext(next);
    OnRibbonCategoryChanged();
}

void ChildWindowRegistry::destroyed(QWidget* window) {
    const auto found = records_.find(window);
    if (found == records_.end())
        return;
    if (active_ == window)
        active_ = nullptr;
    // The widget is already being destroyed, so its address serves as a key and nothing is called
    // on it. With no next window named, the categories stay while others of the kind are listed.
    if (found->second.forKind)
        HideChildWindowContext(window, nullptr, found->second.kind, false);
    std::erase_if(callbacks_, [window](const Registration& r) { return r.window == window; });
    records_.erase(window);
}

bool ChildWindowRegistry::ShowChildWindowContext(QWidget* window) {
    const Record& record = records_[window];
    const int kind = record.kind;
    // A kind's categories are built when it is first shown. A failed build returns before the
    // window joins the kind's list.
    if (ribbon_.HasContextCategories(kind)) {
        if (!ribbon_.AreContextCategoriesShown(kind))
            ribbon_.showContextCategories(kind, true);
    } else if (std::find(builtKinds_.begin(), builtKinds_.end(), kind) == builtKinds_.end() &&
               !BuildContextCategories(record.module, kind)) {
        return false;
    }
    std::vector<QWidget*>& windows = kindWindows_[kind];
    // Has to be read before the push, after which the list is not empty. Only the first window
    // attaches the menus.
    const bool first = windows.empty();
    if (!contains(windows, window))
        windows.push_back(window);
    // A frame window shows its frame's user menu as the user-defined tab; others remove it.
    VantrixAPI::Vantrix()->ToggleUserMenu(window);
    if (first) {
        ribbon_.showContextCategories(kind, true);
        for (const MenuCommand& menu : record.menus)
            ribbon_.AttachMenuProvider(menu.command, static_cast<RibbonMenuProvider*>(
                                                         const_cast<void*>(menu.menuProvider)));
    }
    ActivateCategoryForKind(kind);
    ribbon_.updateContextCaption();
    return true;
}

bool ChildWindowRegistry::HideChildWindowContext(QWidget* window, QWidget* next, int kind,
                                                 bool keepShown) {
    const auto list = kindWindows_.find(kind);
    if (list == kindWindows_.end() || !contains(list->second, window))
        return false;
    const auto remembered = remembered_.find(kind);
    // Two choices are kept for each kind: after leaving it on category A and later on B, fallback_
    // holds A and remembered_ holds B. Either may be null or a category of another kind, as the
    // ribbon's active one is taken unasked.
    fallback_[kind] = remembered == remembered_.end() ? nullptr : remembered->second;
    remembered_[kind] = ribbon_.activeCategory();
    std::erase(list->second, window);
    // When A is the only window listed and B of the same class is next, the list is erased but
    // keepShown leaves the categories up; showing B then starts a new list as its first window.
    const bool streakGoesOn = !list->second.empty() && (!next || contains(list->second, next));
    if (!streakGoesOn) {
        if (!keepShown) {
            ribbon_.showContextCategories(kind, false);
            // The user-defined tab belongs to the frame or 3D window left.
            if (kind == frameKind || kind == threeDKind)
                ribbon_.RemoveUserDefinedRibbonTab();
        }
        kindWindows_.erase(list);
    }
    ribbon_.updateContextCaption();
    return true;
}

bool ChildWindowRegistry::BuildContextCategories(CommandStrings::ResourceModule module, int kind) {
    RibbonBuilder builder(ribbon_, table_, module);
    bool built = false;
    for (std::size_t index = 0; index < table_.size() && table_[index].kind != E::terminator;
         ++index) {
        const RibbonLayoutEntry& entry = table_[index];
        // A category row carries its context kind in flags. If the table's categories have the
        // kinds 1, 2, 2, 3 and 2 is wanted, the first is passed over, two are built and the 3 ends
        // the walk.
        if (entry.kind != E::category || entry.flags != kind) {
            // The kind's categories follow each other in the table.
            if (built && entry.kind == E::category)
                break;
            continue;
        }
        if (!builder.BuildCategory(index))
            return false;
        built = true;
    }
    if (built)
        builtKinds_.push_back(kind);
    return built;
}

void ChildWindowRegistry::ActivateCategoryForKind(int kind) {
    if (!ribbon_.isVisible())
        return;
    CRibbonCategory* target = nullptr;
    for (const auto* choices : {&remembered_, &fallback_}) {
        const auto found = choices->find(kind);
        if (found != choices->end() && found->second && ribbon_.IsCategoryShown(found->second)) {
            target = found->second;
            break;
        }
    }
    const ContextKindEntry* entry = ContextKindTable::find(kind);
    // Entered only when neither remembered choice is still shown. It runs from the last index down
    // to 0 and stops at the first hit, so the highest index wins among shown categories with that
    // id.
    for (int i = ribbon_.categoryCount(); !target && entry && i-- > 0;) {
        CRibbonCategory* category = ribbon_.category(i);
        if (category->categoryId() == entry->firstCategory && ribbon_.IsCategoryShownAt(i))
            target = category;
    }
    if (!target)
        target = ribbon_.homeCategory();
    if (target)
        ribbon_.setActiveCategory(target);
}

bool ChildWindowRegistry::OnRibbonCategoryChanged() {
    ribbon_.noteCategoryChange();
    CRibbonCategory* category = ribbon_.activeCategory();
    bool called = false;
    // The loop runs over a copy, since a callback that registers another one changes callbacks_
    // and may move its storage.
    for (const Registration& registration : std::vector<Registration>(callbacks_)) {
        if (registration.window != active_)
            continue;
        registration.callback(windowOf(registration.window),
                              reinterpret_cast<IFrameWindowViewers::RibbonBar*>(&ribbon_),
                              category ? static_cast<int>(category->categoryId()) : 0,
                              registration.data);
        called = true;
    }
    return called;
}
