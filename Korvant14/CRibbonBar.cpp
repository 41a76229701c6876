/*
 * Builds the ribbon from a layout table and then serves it: tabs, quick access toolbar, command
 * search, tab-row buttons, the context tabs and the user-defined tab. The constructor runs
 * BuildRibbon first and wires key tips and search afterwards, because both need the finished
 * elements. A command number leads through firstElement_ to its element record, from which texts,
 * icon, action and widget are taken. categories_, the tabs and the stacked pages share one index,
 * so a category has to enter all three together. Home commands are mapped to a target window both
 * when their state is updated and when they run.
 */
#include "Korvant14/CRibbonBar.h"

#include "Korvant14/AppStrings.h"
#include "Korvant14/CRibbonButton.h"
#include "Korvant14/CRibbonCategory.h"
#include "Korvant14/CRibbonMainButton.h"
#include "Korvant14/CRibbonPanel.h"
#include "Korvant14/CRibbonQuickSteps.h"
#include "Korvant14/CRibbonSlider.h"
#include "Korvant14/CUserDefinedRibbonCategory.h"
#include "Korvant14/ContextKindTable.h"
#include "Korvant14/RibbonAcceleratorList.h"
#include "Korvant14/RibbonBuilder.h"
#include "KorvantCore/api/IFrameWindowViewers.h"
#include "KorvantCore/api/RibbonCommandTable.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/util/MessageBox.h"

#include <QAction>
#include <QCompleter>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QShortcut>
#include <QStackedWidget>
#include <QStringListModel>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

using E = RibbonLayoutEntry;

// The counter key shared by categories that belong to no context; real context kinds are above 0.
constexpr int normalKind = -1;
// The user-defined tab is shown and hidden as a context category of this kind.
constexpr int userDefinedKind = 6;
// The caption of a user-defined tab not yet named.
constexpr const char* unnamedCaption = "dummy";
// The generic commands that the event controller answers on the main window itself.
constexpr unsigned lastEventCtlCommand = 33208;
constexpr unsigned startStopCommand = 33202;
constexpr unsigned fastForwardCommand = 33203;
constexpr unsigned realTimeCommand = 33206;
constexpr unsigned realTimeScaleCommand = 33207;
// Menu resource 164 of the "Windows" button: "&Arrange", then, as on every window list, the
// entry of the windows manager.
constexpr unsigned windowsMenuResource = 164;
constexpr unsigned arrangeCommand = 57649;
constexpr unsigned manageWindowsCommand = 33004;

// Tells which table entries may stand in the quick access toolbar or the tab row. The kinds are
// compared for equality, so a closing entry, whose kind carries the end marker, is not taken a
// second time.
bool quickAccessKind(int kind) {
    return kind == E::button || kind == E::buttonWithSubItems || kind == E::buttonWithMenu ||
           kind == E::panel;
}

} // namespace

// The child widgets start without a parent; the layouts they are added to give them one.
CRibbonBar::CRibbonBar(std::span<const RibbonLayoutEntry> table, CommandSource commands,
                       QWidget* parent)
    : QWidget(parent), commands_(std::move(commands)), quickAccess_(new QToolBar()),
      tabs_(new QTabBar()), search_(new QLineEdit()), stack_(new QStackedWidget()),
      tabRow_(new QWidget()), contextCaption_(new QLabel()) {
    setObjectName(QStringLiteral("RibbonBar"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    quickAccess_->setObjectName(QStringLiteral("QuickAccessToolbar"));
    quickAccess_->setIconSize(QSize(16, 16));
    quickAccess_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(quickAccess_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { showQuickAccessMenu(quickAccess_->mapToGlobal(at)); });
    layout->addWidget(quickAccess_);
    auto* row = new QHBoxLayout(tabRow_);
    row->setContentsMargins(0, 0, 4, 0);
    row->setSpacing(2);
    tabs_->setDrawBase(false);
    tabs_->setExpanding(false);
    layout->addWidget(tabRow_);
    layout->addWidget(stack_);
    stack_->setStyleSheet(QStringLiteral("background: white;"));
    // The pages follow the tabs by index alone, which works because placeCategory adds page and
    // tab in the same order.
    connect(tabs_, &QTabBar::currentChanged, stack_, &QStackedWidget::setCurrentIndex);
    stack_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(stack_, &QWidget::customContextMenuRequested, this, &CRibbonBar::showElementMenu);
    built_ = BuildRibbon(table);
    // BuildRibbon has already put the main button at position 0, so position 1 sets the tabs right
    // after it and position 2 the context caption after them.
    row->insertWidget(1, tabs_);
    contextCaption_->setObjectName(QStringLiteral("ContextCaption"));
    contextCaption_->hide();
    row->insertWidget(2, contextCaption_);
    // The stretch pushes the tab-row buttons and the search field to the right end.
    row->addStretch(1);
    for (QToolButton* button : tabRowButtons_)
        row->addWidget(button);
    row->addWidget(search_);
    homeCategory_ = findCategory(startCategoryId);
    if (homeCategory_)
        setActiveCategory(homeCategory_);
    addKeyTips();
    // Connected after the stack's own connection, so the page has already changed when
    // noteCategoryChange runs and possibly rebuilds it.
    connect(tabs_, &QTabBar::currentChanged, this, [this] { noteCategoryChange(); });
}

// Needs the built categories, elements and main button, so it runs at the end of construction.
void CRibbonBar::addKeyTips() {
    // Alt with a tab's key tip selects it; "F" opens the application menu.
    const auto altKey = [](const QString& keyTip) {
        return QKeySequence(QStringLiteral("Alt+") + keyTip);
    };
    connect(new QShortcut(altKey(QStringLiteral("F")), this), &QShortcut::activated, mainButton_,
            &QToolButton::showMenu);
    // Only tabs outside any context with a key tip of a single character get a shortcut; a tip "H"
    // becomes Alt+H.
    for (CRibbonCategory* category : categories_)
        if (category->contextKind() == 0 && category->keyTips().size() == 1)
            connect(new QShortcut(altKey(category->keyTips()), this), &QShortcut::activated, this,
                    [this, category] { setActiveCategory(category); });
    // The search offers each label once and only for elements with an action. The list is a
    // snapshot: an element added later is not suggested, although runSearchedCommand still finds
    // it by its full label.
    QStringList labels;
    for (const RibbonElement& element : elements_)
        if (element.action && !element.label.isEmpty() && !labels.contains(element.label))
            labels.push_back(element.label);
    search_->completer()->setModel(new QStringListModel(labels, search_->completer()));
}

CRibbonBar::~CRibbonBar() {
    // The elements' widgets go before the records they show.
    delete stack_;
    // Deleting a child takes it out of the bar's children, so the QWidget destructor does not
    // delete it again. The members, among them the element records, are destroyed only after this
    // body.
    delete tabRow_;
    delete quickAccess_;
    ClearCommandStringsCache();
}

// Builds everything the table describes outside the contexts. An empty table, or a category the
// builder cannot build, gives false; in the second case the recent files, the quick access toolbar
// and the tab-row buttons are not set up.
bool CRibbonBar::BuildRibbon(std::span<const RibbonLayoutEntry> table) {
    if (table.empty())
        return false;
    buildCommandSearch();
    const CommandStrings& file =
        LookupCommandStrings(nullptr, applicationButtonId, applicationButtonId, true);
    mainButton_ = new CRibbonMainButton(file.shortLabel);
    mainButton_->setToolTip(file.toolTip);
    tabRow_->layout()->addWidget(mainButton_);
    // The application menu draws a number from the normal counter before any tab does, so the
    // first normal tab gets the number after it.
    applicationMenuNumber_ = nextCategoryNumber(normalKind);
    RibbonBuilder builder(*this, table, nullptr);
    // Entry 0 is looked at only as the application button; the search for categories starts behind
    // it.
    std::size_t index = 1;
    if (table[0].kind == E::applicationButton) {
        // The application menu's category holds its pictures; it shows no tab.
        applicationMenu_ = new CRibbonCategory(file.shortLabel, applicationButtonId, 0, this);
        applicationMenu_->hide();
        applicationMenu_->setImageStrips(table[0].smallImage, table[0].largeImage);
        builder.FillMenu(*mainButton_->applicationMenu(), applicationMenu_, index);
        ++index;
    }
    for (; index < table.size() && table[index].kind != E::terminator; ++index) {
        const RibbonLayoutEntry& entry = table[index];
        if (entry.kind != E::category)
            continue;
        // Flags below 1 mark a category that belongs to no context and is built at once.
        if (entry.flags < 1) {
            if (!builder.BuildCategory(index))
                return false;
            continue;
        }
        // Context categories are built when a window of their kind registers.
        while (index + 1 < table.size() && table[index + 1].kind != E::terminator &&
               !(table[index + 1].kind == (E::category | E::endMarker) &&
                 table[index + 1].id == entry.id))
            ++index;
        // The loop stops one entry short of the closing marker, this step lands on the marker and
        // the outer loop steps past it. With the category at 10 and its marker at 14, the loop
        // ends at 13, this gives 14 and the scan goes on at 15.
        ++index;
    }
    const CommandStrings& recent =
        LookupCommandStrings(nullptr, recentFilesString, recentFilesString, true);
    // Both callbacks look at the members when they are called, so setRecentFiles may come after
    // construction. Until then the list is empty and a choice does nothing.
    mainButton_->addRecentFiles(
        recent.shortLabel,
        [this] { return recentFiles_ ? recentFiles_() : std::vector<std::u16string>(); },
        [this](const std::u16string& path) {
            if (openRecent_)
                openRecent_(path);
        });
    // These two come last because they look their commands up with findElement, which knows only
    // elements already built.
    buildQuickAccess(table);
    buildTabRow(table);
    return true;
}

void CRibbonBar::buildCommandSearch() {
    const CommandStrings& texts =
        LookupCommandStrings(nullptr, commandSearchString, commandSearchString, true);
    search_->setObjectName(QString::number(commandSearchString));
    search_->setPlaceholderText(texts.shortLabel);
    search_->setToolTip(texts.toolTip + QStringLiteral("\n") + texts.description +
                        QStringLiteral("\nKey tip: Q"));
    search_->setFixedWidth(160);
    // The completer starts without labels; addKeyTips supplies them once the elements exist.
    auto* completer = new QCompleter(this);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    // Typed text matches anywhere in a label, so "all" also offers a label such as "Select All".
    completer->setFilterMode(Qt::MatchContains);
    search_->setCompleter(completer);
    connect(completer, qOverload<const QString&>(&QCompleter::activated), this,
            &CRibbonBar::runSearchedCommand);
    connect(search_, &QLineEdit::returnPressed, this,
            [this] { runSearchedCommand(search_->text()); });
}

// Runs the first element with an action whose whole label equals the text, ignoring case. A part
// of a label is enough for a suggestion but not here, and a disabled or unknown command is passed
// over silently. Where two commands share a label, the one built first decides.
void CRibbonBar::runSearchedCommand(const QString& label) {
    const auto found =
        std::find_if(elements_.begin(), elements_.end(), [&](const RibbonElement& e) {
            return e.action && e.label.compare(label, Qt::CaseInsensitive) == 0;
        });
    if (found != elements_.end() && found->action->isEnabled())
        found->action->trigger();
}

// Collects the entries flagged for the toolbar, in table order, with their starting visibility. An
// entry whose command has no element yet, as in a context category that is still unbuilt, is left
// out.
void CRibbonBar::buildQuickAccess(std::span<const RibbonLayoutEntry> table) {
    for (const RibbonLayoutEntry& entry : table) {
        if (entry.kind == E::terminator)
            break;
        if (!quickAccessKind(entry.kind) || (entry.flags & E::inQuickAccess) == 0)
            continue;
        const RibbonElement* element = findElement(static_cast<unsigned>(entry.id));
        if (!element || !element->action)
            continue;
        quickAccessState_.push_back(
            {static_cast<unsigned>(entry.id), (entry.flags & E::shownInQuickAccess) != 0});
    }
    // The buttons are made only when the list is complete, so no entry moves in memory while it is
    // being used.
    for (const QuickAccessEntry& entry : quickAccessState_)
        addQuickAccessButton(entry);
}

// The command must have an element with an action; both callers check this before they come here,
// and nothing is checked again.
void CRibbonBar::addQuickAccessButton(const QuickAccessEntry& entry) {
    const RibbonElement* element = findElement(entry.command);
    auto* button = new QToolButton();
    button->setDefaultAction(element->action);
    // A command without an icon shows its text, since an icon-only button would be blank.
    button->setToolButtonStyle(element->action->icon().isNull() ? Qt::ToolButtonTextOnly
                                                                : Qt::ToolButtonIconOnly);
    button->setAutoRaise(true);
    button->setToolTip(element->toolTip.isEmpty() ? element->label : element->toolTip);
    // A widget in a QToolBar is shown and hidden through the action that addWidget returns, not
    // through the widget itself, so that action is what quickAccessPlaces_ keeps.
    QAction* placed = quickAccess_->addWidget(button);
    placed->setVisible(entry.shown);
    quickAccessPlaces_[entry.command] = placed;
}

// Shows or hides a command in the toolbar and gives false only for a command without an element or
// action. Hiding keeps both the entry and its button, so a command shown again returns to its old
// place; a command new to the toolbar is appended at the end.
bool CRibbonBar::setQuickAccessShown(unsigned command, bool shown) {
    auto entry =
        std::find_if(quickAccessState_.begin(), quickAccessState_.end(),
                     [command](const QuickAccessEntry& e) { return e.command == command; });
    if (entry == quickAccessState_.end()) {
        const RibbonElement* element = findElement(command);
        if (!element || !element->action)
            return false;
        // insert may reallocate the list, so the iterator it returns replaces the old one before
        // it is used.
        entry = quickAccessState_.insert(quickAccessState_.end(), {command, shown});
        addQuickAccessButton(*entry);
        return true;
    }
    entry->shown = shown;
    quickAccessPlaces_[command]->setVisible(shown);
    return true;
}

bool CRibbonBar::isShownInQuickAccess(unsigned command) const {
    return std::any_of(
        quickAccessState_.begin(), quickAccessState_.end(),
        [command](const QuickAccessEntry& e) { return e.command == command && e.shown; });
}

void CRibbonBar::addCustomizeItem(QMenu& menu) {
    menu.addSeparator();
    connect(menu.addAction(AppStrings::text(AppStrings::customizeQuickAccess)), &QAction::triggered,
            this, [] {
                showMessageUtf8(
                    AppStrings::text(AppStrings::ribbonCustomization).toUtf8().constData(),
                    buttonsOk, iconInformation);
            });
}

void CRibbonBar::showQuickAccessMenu(const QPoint& at) {
    QMenu menu;
    for (const QuickAccessEntry& entry : quickAccessState_) {
        // An entry exists only for a command that had an element when it was added, so the lookup
        // is not tested for null.
        QAction* item = menu.addAction(findElement(entry.command)->label);
        item->setCheckable(true);
        item->setChecked(entry.shown);
        // Connected after setChecked, so that filling the menu does not already count as a change
        // by the user.
        connect(item, &QAction::toggled, this, [this, command = entry.command](bool shown) {
            setQuickAccessShown(command, shown);
        });
    }
    addCustomizeItem(menu);
    menu.exec(at);
}

void CRibbonBar::showElementMenu(const QPoint& at) {
    // The button under the point, or the one whose part it is.
    QWidget* widget = stack_->childAt(at);
    // childAt gives the innermost widget, which may be a part inside a button, hence the climb
    // through the parents. It ends with null over empty space, and then no menu opens.
    while (widget && !dynamic_cast<CRibbonButton*>(widget))
        widget = widget->parentWidget();
    const auto* button = dynamic_cast<CRibbonButton*>(widget);
    const unsigned command = button ? button->element().command : 0;
    if (!command)
        return;
    QMenu menu;
    // Read once before the menu opens, so that the caption offered and the change made agree.
    const bool shown = isShownInQuickAccess(command);
    connect(menu.addAction(AppStrings::text(shown ? AppStrings::removeFromQuickAccess
                                                  : AppStrings::addToQuickAccess)),
            &QAction::triggered, this,
            [this, command, shown] { setQuickAccessShown(command, !shown); });
    addCustomizeItem(menu);
    menu.exec(stack_->mapToGlobal(at));
}

// Fills the right part of the tab row, up to maxTabRowButtons buttons. Unlike the toolbar, it has
// no state of its own and is built once from the table.
void CRibbonBar::buildTabRow(std::span<const RibbonLayoutEntry> table) {
    std::vector<unsigned> ids;
    for (const RibbonLayoutEntry& entry : table) {
        if (entry.kind == E::terminator)
            break;
        // Inserting at the front reverses the table order: entries A, B, C give the buttons C, B,
        // A. When there are too many, it is therefore the earliest table entries that are left
        // out.
        if (quickAccessKind(entry.kind) && (entry.flags & E::inTabRow) != 0)
            ids.insert(ids.begin(), static_cast<unsigned>(entry.id));
    }
    for (unsigned id : ids) {
        if (static_cast<int>(tabRowButtons_.size()) == maxTabRowButtons)
            break;
        const RibbonElement* element = findElement(id);
        if (!element || !element->action)
            continue;
        auto* button = new QToolButton();
        button->setObjectName(QString::number(id));
        // setDefaultAction copies the action's text, icon and tool tip to the button, so the
        // element's own are set after it and replace them.
        button->setDefaultAction(element->action);
        button->setText(element->label);
        button->setAutoRaise(true);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        if (element->category)
            button->setIcon(element->category->image(element->smallImage, false));
        // The position in hexadecimal: the first button gets T0, the tenth T9 and the eleventh Ta.
        // Skipped commands use up no number.
        const QString keyTip =
            QStringLiteral("T%1").arg(static_cast<int>(tabRowButtons_.size()), 0, 16);
        button->setProperty("keyTips", keyTip);
        button->setToolTip(element->toolTip + QStringLiteral("\n") + element->description +
                           QStringLiteral("\nKey tip: ") + keyTip);
        tabRowButtons_.push_back(button);
    }
}

CRibbonCategory* CRibbonBar::addCategory(const QString& caption, unsigned categoryId,
                                         int contextKind) {
    return placeCategory(new CRibbonCategory(caption, categoryId, contextKind));
}

// Gives the category its number and enters it into the list, the stack and the tab bar, always at
// the end, which keeps their indices equal. The stack becomes the owner of the page.
CRibbonCategory* CRibbonBar::placeCategory(CRibbonCategory* category) {
    category->setNumber(nextCategoryNumber(category->contextKind()));
    categories_.push_back(category);
    stack_->addWidget(category);
    // The page is already in the stack at this point, because the first tab added becomes current
    // at once and the stack is switched to its index.
    const int index = tabs_->addTab(category->caption());
    // A context tab starts hidden until showContextCategories shows its kind.
    tabs_->setTabVisible(index, category->contextKind() == 0);
    return category;
}

// Sets the caption on the category and on its tab; a category that has not been placed in the bar
// has no tab, and only its own caption changes.
void CRibbonBar::setCategoryCaption(CRibbonCategory& category, const QString& caption) {
    category.setCaption(caption);
    const auto found = std::find(categories_.begin(), categories_.end(), &category);
    if (found != categories_.end())
        tabs_->setTabText(static_cast<int>(found - categories_.begin()), caption);
}

// Shows the user-defined tab with the given definition, or removes it when the definition is null.
// The link to the frame is given back here in the null case; otherwise it is handed on to
// SetDefinition.
void CRibbonBar::ShowUserDefinedRibbonTab(const UserRibbonDefinition* definition,
                                          unsigned firstCommand, ObjLink* frame) {
    if (!definition) {
        VantrixAPI::Vantrix()->ForgetObjLink(frame);
        RemoveUserDefinedRibbonTab();
        return;
    }
    if (!userDefinedCategory_) {
        // Made once; a removed tab stays hidden among the categories and is found again.
        const auto kept =
            std::find_if(categories_.begin(), categories_.end(), [](CRibbonCategory* category) {
                return dynamic_cast<CUserDefinedRibbonCategory*>(category) != nullptr;
            });
        userDefinedCategory_ =
            kept != categories_.end()
                ? static_cast<CUserDefinedRibbonCategory*>(*kept)
                : static_cast<CUserDefinedRibbonCategory*>(placeCategory(
                      new CUserDefinedRibbonCategory(*this, unnamedCaption, userDefinedKind)));
    }
    // The content is set before the tab is shown, so a tab of an earlier definition does not
    // reappear with its old content.
    userDefinedCategory_->SetDefinition(frame, definition, firstCommand);
    showContextCategories(userDefinedKind, true);
    updateContextCaption();
}

// Hides the user-defined tab but keeps its category in the bar for the next
// ShowUserDefinedRibbonTab. Does nothing when the tab is not shown.
void CRibbonBar::RemoveUserDefinedRibbonTab() {
    if (!AreContextCategoriesShown(userDefinedKind))
        return;
    // Forgotten first: leaving the tab here is no choice of the user.
    CUserDefinedRibbonCategory* removed = std::exchange(userDefinedCategory_, nullptr);
    if (removed)
        removed->clear();
    // Hiding the current tab switches to another and so runs noteCategoryChange. With
    // userDefinedCategory_ already null that returns at once, and userTabSelected_ keeps its
    // value, which lets UpdateUserDefinedRibbonTab select the tab again once it is back.
    showContextCategories(userDefinedKind, false);
    updateContextCaption();
}

// Returns to the user-defined tab only if it was the one selected when last noted, and only while
// the bar is visible.
void CRibbonBar::UpdateUserDefinedRibbonTab() {
    if (userDefinedCategory_ && userTabSelected_ && isVisible())
        setActiveCategory(userDefinedCategory_);
}

// Records whether the user-defined tab is the selected one; without such a tab the last record
// stands.
void CRibbonBar::noteCategoryChange() {
    if (!userDefinedCategory_)
        return;
    if (activeCategory() == userDefinedCategory_) {
        // Captions that are computed may have changed while another tab was in front, so the tab
        // is rebuilt each time it is entered.
        if (userDefinedCategory_->hasComputedCaptions())
            userDefinedCategory_->Rebuild();
        userTabSelected_ = true;
    } else {
        userTabSelected_ = false;
    }
}

// Numbers count from 1 within each kind, and each context kind has room for four: kind 6 gets 25
// to 28 and kind 7 starts at 29. Kind 0 and negative kinds share one counter and get the plain
// count.
int CRibbonBar::nextCategoryNumber(int contextKind) {
    const int n = ++categoryCounters_[contextKind > 0 ? contextKind : normalKind];
    return contextKind > 0 ? 4 * contextKind + n : n;
}

// The same scheme with room for 80 panels per context kind: kind 6 gets 481 to 560 and kind 7
// starts at 561.
int CRibbonBar::nextPanelNumber(int contextKind) {
    const int n = ++panelCounters_[contextKind > 0 ? contextKind : normalKind];
    return contextKind > 0 ? 80 * contextKind + n : n;
}

// Null for an index out of range, including the -1 that the tab bar reports when it has no current
// tab, so activeCategory can be null.
CRibbonCategory* CRibbonBar::category(int index) const {
    return index >= 0 && index < categoryCount() ? categories_[static_cast<std::size_t>(index)]
                                                 : nullptr;
}

CRibbonCategory* CRibbonBar::findCategory(unsigned categoryId) const {
    const auto found = std::find_if(
        categories_.begin(), categories_.end(),
        [categoryId](const CRibbonCategory* c) { return c->categoryId() == categoryId; });
    return found == categories_.end() ? nullptr : *found;
}

CRibbonCategory* CRibbonBar::activeCategory() const {
    return category(tabs_->currentIndex());
}

// A null category or one not in the bar is ignored, so callers may pass homeCategory_ without a
// test.
void CRibbonBar::setActiveCategory(CRibbonCategory* category) {
    const auto found = std::find(categories_.begin(), categories_.end(), category);
    if (found != categories_.end())
        tabs_->setCurrentIndex(static_cast<int>(found - categories_.begin()));
}

// Joins the captions of the context kinds now shown, in table order and with two spaces between
// them, and hides the label when there are none. It has to run after each change of the shown
// contexts, as it is not driven by a signal.
void CRibbonBar::updateContextCaption() {
    QString caption;
    for (const ContextKindEntry& entry : ContextKindTable::entries()) {
        if (entry.kind < 1 || !AreContextCategoriesShown(entry.kind))
            continue;
        if (!caption.isEmpty())
            caption += QStringLiteral("  ");
        caption += LoadCommandStrings(nullptr, entry.captionString, false).shortLabel;
    }
    contextCaption_->setText(caption);
    contextCaption_->setVisible(!caption.isEmpty());
}

QString CRibbonBar::contextCaption() const {
    // isHidden tells whether the label itself was hidden; isVisible would also be false while the
    // whole bar is not on the screen.
    return contextCaption_->isHidden() ? QString() : contextCaption_->text();
}

void CRibbonBar::showContextCategories(int kind, bool show) {
    // Asked before the tabs are hidden, because QTabBar moves to another tab as soon as the
    // current one disappears, and the old choice could no longer be told.
    const bool activeHidden = !show && activeCategory() && activeCategory()->contextKind() == kind;
    for (int i = 0; i < categoryCount(); ++i)
        if (categories_[static_cast<std::size_t>(i)]->contextKind() == kind)
            tabs_->setTabVisible(i, show);
    if (activeHidden)
        setActiveCategory(homeCategory_);
}

// True once a category of the kind is built, whether or not its tab is shown;
// AreContextCategoriesShown asks for a visible tab.
bool CRibbonBar::HasContextCategories(int kind) const {
    return std::any_of(categories_.begin(), categories_.end(),
                       [kind](const CRibbonCategory* c) { return c->contextKind() == kind; });
}

bool CRibbonBar::AreContextCategoriesShown(int kind) const {
    for (int i = 0; i < categoryCount(); ++i)
        if (categories_[static_cast<std::size_t>(i)]->contextKind() == kind && IsCategoryShownAt(i))
            return true;
    return false;
}

bool CRibbonBar::IsCategoryShownAt(int index) const {
    return IsCategoryShown(category(index));
}

// Tells whether the category's tab can be seen in the tab row, not whether it is selected. A null
// or unplaced category gives false.
bool CRibbonBar::IsCategoryShown(const CRibbonCategory* shown) const {
    const auto found = std::find(categories_.begin(), categories_.end(), shown);
    return found != categories_.end() &&
           tabs_->isTabVisible(static_cast<int>(found - categories_.begin()));
}

// firstElement_ keeps pointers to these records, so a record must not move or be removed while the
// bar lives.
RibbonElement& CRibbonBar::addElement() {
    return elements_.emplace_back();
}

// Fetches the action for a command number and fills in what the command source left empty from the
// element. Several elements may carry the same number and are then expected to work through one
// action.
QAction* CRibbonBar::command(unsigned id, const RibbonElement& element) {
    // emplace leaves an existing entry alone, so the first element registered for a number remains
    // the one findElement returns.
    firstElement_.emplace(id, &element);
    QAction* action = commands_(id);
    // An action without an icon text of its own reports one made from its text, so equality with
    // the text also counts as unset.
    if (action->iconText().isEmpty() || action->iconText() == action->text())
        action->setIconText(element.label);
    if (action->text().isEmpty())
        action->setText(element.label);
    if (action->statusTip().isEmpty())
        action->setStatusTip(element.description);
    // The property marks an action that is already connected. Without it, a command placed on two
    // elements would run twice for one click.
    if (RibbonCommandTable::isGeneric(id) && !action->property("ribbonRouted").toBool()) {
        action->setProperty("ribbonRouted", true);
        // These three carry a check mark, which OnUpdateHomeCommands sets.
        action->setCheckable(id == startStopCommand || id == fastForwardCommand ||
                             id == realTimeCommand);
        connect(action, &QAction::triggered, this, [this, id] { OnHomeCommand(id); });
    }
    if (id >= firstQuickStepsCommand && id <= lastQuickStepsCommand &&
        !action->property("ribbonRouted").toBool()) {
        action->setProperty("ribbonRouted", true);
        connect(action, &QAction::triggered, this, [this, id] { OnQuickStepsCommand(id); });
    }
    return action;
}

// Adds entries for the one resource known here and leaves the menu as it is for any other number.
void CRibbonBar::fillMenuResource(QMenu& menu, unsigned resource) {
    if (resource == windowsMenuResource) {
        menu.addAction(commands_(arrangeCommand));
        menu.addAction(commands_(manageWindowsCommand));
    }
}

// Null for a number that was never registered through command. The record found may still lack an
// action or a widget, so callers test for what they use.
const RibbonElement* CRibbonBar::findElement(unsigned command) const {
    const auto found = firstElement_.find(command);
    return found == firstElement_.end() ? nullptr : found->second;
}

namespace {

RibbonButtonSource::Button buttonOf(const RibbonElement& element) {
    auto* widget = qobject_cast<QToolButton*>(element.widget);
    // isHidden is true only for a widget hidden itself, so a button on a tab that is merely not in
    // front does not count as hidden.
    const bool hidden = (element.widget && element.widget->isHidden()) ||
                        (element.action && !element.action->isVisible());
    return {element.command, element.action, widget ? widget->menu() : nullptr, hidden};
}

} // namespace

std::optional<RibbonButtonSource::Button> CRibbonBar::findButton(unsigned command) const {
    const RibbonElement* element = findElement(command);
    if (!element || !element->action)
        return std::nullopt;
    return buttonOf(*element);
}

// Lists the buttons of the panel in which the element sits, in panel order. An unknown element, or
// one outside any panel, gives an empty list.
std::vector<RibbonButtonSource::Button> CRibbonBar::panelButtons(unsigned element) const {
    const RibbonElement* found = findElement(element);
    QWidget* at = found ? found->widget : nullptr;
    while (at && !dynamic_cast<CRibbonPanel*>(at))
        at = at->parentWidget();
    std::vector<Button> buttons;
    // The climb ended either at a CRibbonPanel or at null, so the static cast is enough, and the
    // loop condition deals with null.
    const auto* panel = static_cast<CRibbonPanel*>(at);
    for (int i = 0; panel && i < panel->elementCount(); ++i) {
        QWidget* placed = panel->element(i);
        if (auto* button = dynamic_cast<CRibbonButton*>(placed)) {
            buttons.push_back(buttonOf(button->element()));
            continue;
        }
        // A panel element that is not a button itself may be a group; the buttons inside it are
        // taken instead.
        for (CRibbonButton* grouped : placed->findChildren<CRibbonButton*>())
            buttons.push_back(buttonOf(grouped->element()));
    }
    return buttons;
}

// Fills the three texts, or empties them and returns false for an unknown command, so no old
// content is left in them.
bool CRibbonBar::GetCommandStrings(unsigned command, QString& text, QString& toolTip,
                                   QString& description) const {
    const RibbonElement* element = findElement(command);
    if (!element) {
        text.clear();
        toolTip.clear();
        description.clear();
        return false;
    }
    text = element->label;
    auto* button = dynamic_cast<CRibbonButton*>(element->widget);
    // A ribbon button is asked for its tool tip, which need not equal the stored text that
    // GetCommandToolTip returns.
    toolTip = button ? button->GetToolTipText() : element->toolTip;
    description = element->description;
    return true;
}

QString CRibbonBar::GetCommandText(unsigned command) const {
    const RibbonElement* element = findElement(command);
    return element ? element->label : QString();
}

QString CRibbonBar::GetCommandToolTip(unsigned command) const {
    const RibbonElement* element = findElement(command);
    return element ? element->toolTip : QString();
}

QString CRibbonBar::GetCommandDescription(unsigned command) const {
    const RibbonElement* element = findElement(command);
    return element ? element->description : QString();
}

QIcon CRibbonBar::GetCommandIcon(unsigned command, bool large) const {
    const RibbonElement* element = findElement(command);
    if (!element || !element->category || !dynamic_cast<CRibbonButton*>(element->widget))
        return {};
    int index = large ? element->largeImage : element->smallImage;
    // An index of -1 means no picture in that size, and the other size's index is tried: with
    // large -1 and small 12, a request for the large icon uses 12. With both at -1 the icon is
    // empty.
    if (index == -1)
        index = large ? element->smallImage : element->largeImage;
    return index == -1 ? QIcon() : element->category->image(index, large);
}

// Replaces the list with the accelerators of the ribbon buttons in the home category; elements of
// other tabs or without a ribbon button are skipped.
void CRibbonBar::CollectAccelerators(RibbonAcceleratorList& list) const {
    list.entries.clear();
    RibbonAcceleratorList collected;
    for (const RibbonElement& element : elements_) {
        const auto* button = dynamic_cast<const CRibbonButton*>(element.widget);
        if (element.category != homeCategory_ || !button)
            continue;
        if (button->CollectAccelerators(collected))
            list.entries.insert(list.entries.end(), collected.entries.begin(),
                                collected.entries.end());
    }
}

// Attaches to the first element of the command only; false when the command is unknown or its
// widget is not a ribbon button.
bool CRibbonBar::AttachMenuProvider(unsigned command, RibbonMenuProvider* provider) {
    const RibbonElement* element = findElement(command);
    auto* button = element ? dynamic_cast<CRibbonButton*>(element->widget) : nullptr;
    if (!button)
        return false;
    button->attachMenuProvider(command, provider);
    return true;
}

CRibbonSlider* CRibbonBar::FindSpeedSlider() {
    // The pointer is kept once found. A failed search is not remembered, so a slider built later
    // is still found.
    if (!speedSlider_)
        if (const RibbonElement* element = findElement(speedSliderId))
            speedSlider_ = dynamic_cast<CRibbonSlider*>(element->widget);
    return speedSlider_;
}

unsigned CRibbonBar::GetSpeedSliderPos() {
    const CRibbonSlider* slider = FindSpeedSlider();
    // Without a slider the position counts as full speed, so a ribbon that lacks one does not slow
    // anything down.
    return slider ? static_cast<unsigned>(slider->position()) : IFrameWindowViewers::fullSpeed;
}

void CRibbonBar::SetSpeedSliderPos(unsigned position) {
    if (CRibbonSlider* slider = FindSpeedSlider())
        slider->setPosition(static_cast<int>(position));
}

// Brings the state of the generic commands up to date in one of three ways: a command that maps to
// no target is disabled, one for another window mirrors that window's own action, and one for the
// main window asks the core.
void CRibbonBar::OnUpdateHomeCommands() {
    for (unsigned id = RibbonCommandTable::firstGeneric; id <= RibbonCommandTable::lastGeneric;
         ++id) {
        const RibbonElement* element = findElement(id);
        if (!element || !element->action)
            continue;
        QAction& action = *element->action;
        unsigned mapped = 0;
        QWidget* target = nullptr;
        if (!VantrixAPI::MapRibbonCommandIDs(id, mapped, target, false)) {
            action.setEnabled(false);
            continue;
        }
        // Numbers above 33208 go to a window's own action even when the target is the main window.
        // OnHomeCommand draws the same line; the two conditions must stay in step, or a button
        // would show the state of one command and run another.
        if (target != window() || id > lastEventCtlCommand) {
            const QAction* own = routedCommand(*target, mapped);
            action.setEnabled(own && own->isEnabled());
            if (action.isCheckable())
                action.setChecked(own && own->isChecked());
            continue;
        }
        // Only the real-time scale depends on a state, being usable just while real time is on;
        // the others here stay enabled.
        action.setEnabled(id != realTimeScaleCommand ||
                          VantrixAPI::Vantrix()->IsEventCtlRealTime(nullptr));
        if (id == startStopCommand)
            action.setChecked(VantrixAPI::Vantrix()->IsStartStopChecked());
        else if (id == fastForwardCommand)
            action.setChecked(VantrixAPI::Vantrix()->IsFastForwardChecked());
        else if (id == realTimeCommand)
            action.setChecked(VantrixAPI::Vantrix()->IsEventCtlRealTime(nullptr));
    }
}

// Maps the number afresh at each click, since the target may have changed after the last update. A
// command without a target, or whose target offers no action for it, does nothing.
void CRibbonBar::OnHomeCommand(unsigned command) {
    unsigned mapped = 0;
    QWidget* target = nullptr;
    if (!VantrixAPI::MapRibbonCommandIDs(command, mapped, target, false))
        return;
    if (target == window() && command <= lastEventCtlCommand) {
        VantrixAPI::Vantrix()->OnObjectEventCtlCommand(nullptr, mapped, false);
        return;
    }
    if (QAction* own = routedCommand(*target, mapped))
        own->trigger();
}

QAction* CRibbonBar::routedCommand(QWidget& target, unsigned command) const {
    // The target window's own command of the number, else the application's, as a child
    // window's command routing ends with the application.
    const QString name = QString::number(command);
    // Actions are found by an object name that is the command number in decimal, such as "33206"
    // for 33206. The search goes through all descendants of the target.
    if (QAction* own = target.findChild<QAction*>(name))
        return own;
    // Only direct children are searched here, so that an action of some other child window with
    // the same number is not taken for the application's.
    return window()->findChild<QAction*>(name, Qt::FindDirectChildrenOnly);
}

bool CRibbonBar::OnQuickStepsCommand(unsigned command) {
    return CRibbonQuickSteps::ExecuteById(command);
}

void CRibbonBar::setRecentFiles(std::function<std::vector<std::u16string>()> files,
                                std::function<void(const std::u16string&)> open) {
    recentFiles_ = std::move(files);
    openRecent_ = std::move(open);
}
