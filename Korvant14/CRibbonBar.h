// The main window's ribbon, built once from a layout table: the quick-access toolbar on top,
// then the tab row with the application button "File", the category tabs, the tab-row buttons
// and the command search, then the panels of the active category. Categories can be added
// later and context categories shown and hidden by kind; the generic commands 33200 to 33239
// go through the core's mapping to the active window, and the speed slider reads 100 where
// there is none. Windows that copy its buttons (the toolbar over context menus) find them here.
#pragma once

#include "Korvant14/CommandStrings.h"
#include "Korvant14/RibbonElement.h"
#include "Korvant14/RibbonLayoutEntry.h"
#include "KorvantUI/framework/RibbonButtonSource.h"

#include <QIcon>
#include <QWidget>

#include <deque>
#include <functional>
#include <map>
#include <span>
#include <unordered_map>
#include <vector>

class CRibbonCategory;
class CRibbonMainButton;
class CUserDefinedRibbonCategory;
class ObjLink;
class CRibbonSlider;
class QCompleter;
class QLabel;
class QLineEdit;
class QMenu;
class QStackedWidget;
class QTabBar;
class QToolBar;
class QToolButton;
class RibbonMenuProvider;
class UserRibbonDefinition;
struct RibbonAcceleratorList;

class CRibbonBar : public QWidget, public RibbonButtonSource {
public:
    static constexpr unsigned startCategoryId = 33301;
    static constexpr unsigned applicationButtonId = 33300;
    static constexpr unsigned speedSliderId = 33208;
    static constexpr unsigned commandSearchString = 107;
    static constexpr unsigned recentFilesString = 57616;
    static constexpr int maxTabRowButtons = 16;
    static constexpr unsigned firstQuickStepsCommand = 33949;
    static constexpr unsigned lastQuickStepsCommand = 33999;

    // The action of a command, made when it is missing: the main window's commands live as its
    // actions named by their numbers, so the ribbon, the menus and the program share them.
    using CommandSource = std::function<QAction*(unsigned command)>;

    // Builds the ribbon from the table; built() tells whether that succeeded.
    CRibbonBar(std::span<const RibbonLayoutEntry> table, CommandSource commands,
               QWidget* parent = nullptr);
    ~CRibbonBar() override;
    CRibbonBar(const CRibbonBar&) = delete;
    CRibbonBar& operator=(const CRibbonBar&) = delete;

    bool built() const { return built_; }

    // Categories, in the order added; context categories (kind 1 to 6) start hidden.
    CRibbonCategory* addCategory(const QString& caption, unsigned categoryId, int contextKind);
    int categoryCount() const { return static_cast<int>(categories_.size()); }
    CRibbonCategory* category(int index) const;
    CRibbonCategory* findCategory(unsigned categoryId) const;
    CRibbonCategory* homeCategory() const { return homeCategory_; }
    // The application menu's category, numbered first.
    int applicationMenuNumber() const { return applicationMenuNumber_; }
    CRibbonCategory* activeCategory() const;
    void setActiveCategory(CRibbonCategory* category);
    void showContextCategories(int kind, bool show);
    // The caption over the shown context categories: the captions of their kinds; none hides
    // it.
    void updateContextCaption();
    QString contextCaption() const;
    // A new caption of a category and its tab.
    void setCategoryCaption(CRibbonCategory& category, const QString& caption);
    bool HasContextCategories(int kind) const;
    bool AreContextCategoriesShown(int kind) const;
    bool IsCategoryShownAt(int index) const;
    bool IsCategoryShown(const CRibbonCategory* category) const;

    // The user-defined tab of a frame's user menu (context kind 6): filled from the definition,
    // bound to the frame (the counted link is the tab's), and shown without being selected; no
    // definition removes it. Removing empties the tab and hides it.
    void ShowUserDefinedRibbonTab(const UserRibbonDefinition* definition, unsigned firstCommand,
                                  ObjLink* frame);
    void RemoveUserDefinedRibbonTab();
    // Selects the tab again when it was the category the user chose last.
    void UpdateUserDefinedRibbonTab();
    // The tab while it is shown, else null.
    CUserDefinedRibbonCategory* userDefinedCategory() const { return userDefinedCategory_; }
    // The category chosen is noted: the user-defined tab with computed captions is built
    // afresh when it is the active one, and whether it was the one chosen last is kept.
    void noteCategoryChange();

    // Command queries: the first element with the command, the quick-access toolbar's copies
    // included; false, empty texts or no icon when none has it.
    bool GetCommandStrings(unsigned command, QString& text, QString& toolTip,
                           QString& description) const;
    QString GetCommandText(unsigned command) const;
    QString GetCommandToolTip(unsigned command) const;
    QString GetCommandDescription(unsigned command) const;
    // From the element's category strips (quick-access toolbar excluded); the other size's
    // index stands in where one is missing.
    QIcon GetCommandIcon(unsigned command, bool large) const;
    const RibbonElement* findElement(unsigned command) const;
    // The button of the command's first element, hidden or not; the buttons of the panel of
    // the element with that id (those of its button groups in place), in panel order.
    std::optional<Button> findButton(unsigned command) const override;
    std::vector<Button> panelButtons(unsigned element) const override;
    // The shortcuts of the Home category's buttons.
    void CollectAccelerators(RibbonAcceleratorList& list) const;

    // A provider of the drop-down menu of the button of that command; null removes it. False
    // when no button has the command.
    bool AttachMenuProvider(unsigned command, RibbonMenuProvider* provider);

    // The speed slider's position, 100 without slider; moving it does not run its command.
    unsigned GetSpeedSliderPos();
    void SetSpeedSliderPos(unsigned position);

    // The generic commands' states and execution through the core's mapping.
    void OnUpdateHomeCommands();
    void OnHomeCommand(unsigned command);
    // A command of 33949 to 33999: the gallery's chosen step.
    bool OnQuickStepsCommand(unsigned command);

    // The quick-access toolbar's default state: the commands in it, with whether each shows.
    struct QuickAccessEntry {
        unsigned command;
        bool shown;
    };
    const std::vector<QuickAccessEntry>& quickAccessState() const { return quickAccessState_; }
    QToolBar* quickAccessToolBar() const { return quickAccess_; }
    // Shows or hides a command in the quick-access toolbar, adding it when it is not there;
    // false for a command no element has.
    bool setQuickAccessShown(unsigned command, bool shown);
    bool isShownInQuickAccess(unsigned command) const;
    // The buttons of the tab row, in their order.
    const std::vector<QToolButton*>& tabRowButtons() const { return tabRowButtons_; }
    QTabBar* tabBar() const { return tabs_; }
    CRibbonMainButton* mainButton() const { return mainButton_; }
    QLineEdit* commandSearch() const { return search_; }
    // The recent files the application menu lists and how one opens.
    void setRecentFiles(std::function<std::vector<std::u16string>()> files,
                        std::function<void(const std::u16string&)> open);

    // For the factories: a new element record, the action of its command, the menu of a menu
    // resource, and the next panel number of a context kind (0 for normal categories).
    RibbonElement& addElement();
    QAction* command(unsigned id, const RibbonElement& element);
    void fillMenuResource(QMenu& menu, unsigned resource);
    int nextPanelNumber(int contextKind);

private:
    void addKeyTips();
    bool BuildRibbon(std::span<const RibbonLayoutEntry> table);
    void buildQuickAccess(std::span<const RibbonLayoutEntry> table);
    void buildTabRow(std::span<const RibbonLayoutEntry> table);
    void buildCommandSearch();
    void runSearchedCommand(const QString& label);
    // The quick-access toolbar is customised from the context menus of its own and of the
    // ribbon's buttons.
    void showQuickAccessMenu(const QPoint& at);
    void showElementMenu(const QPoint& at);
    void addCustomizeItem(QMenu& menu);
    void addQuickAccessButton(const QuickAccessEntry& entry);
    int nextCategoryNumber(int contextKind);
    CRibbonCategory* placeCategory(CRibbonCategory* category);
    CRibbonSlider* FindSpeedSlider();
    QAction* routedCommand(QWidget& target, unsigned command) const;

    CommandSource commands_;
    bool built_ = false;
    QToolBar* quickAccess_;
    CRibbonMainButton* mainButton_ = nullptr;
    QTabBar* tabs_;
    QLineEdit* search_;
    QStackedWidget* stack_;
    QWidget* tabRow_;
    QLabel* contextCaption_;
    std::vector<CRibbonCategory*> categories_;
    CRibbonCategory* homeCategory_ = nullptr;
    CRibbonCategory* applicationMenu_ = nullptr;
    int applicationMenuNumber_ = 0;
    CRibbonSlider* speedSlider_ = nullptr;
    std::deque<RibbonElement> elements_;
    std::unordered_map<unsigned, const RibbonElement*> firstElement_;
    std::vector<QuickAccessEntry> quickAccessState_;
    std::map<unsigned, QAction*> quickAccessPlaces_;
    std::vector<QToolButton*> tabRowButtons_;
    std::function<std::vector<std::u16string>()> recentFiles_;
    std::function<void(const std::u16string&)> openRecent_;
    // Numbers of categories and panels by context kind; -1 counts the application menu and the
    // normal categories.
    std::map<int, int> categoryCounters_;
    std::map<int, int> panelCounters_;
    CUserDefinedRibbonCategory* userDefinedCategory_ = nullptr;
    // The user-defined tab was the category last chosen.
    bool userTabSelected_ = true;
};
