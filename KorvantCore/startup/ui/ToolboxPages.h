// The toolbox pane's tabs and pages: a tab for every shown toolbar, with its label or title, and
// on the page of the selected tab the arrow and one button per class of the toolbar, separators
// between. A click on a class button chooses its class for insertion (with Ctrl held the choice
// stays for several insertions), a click on the arrow takes the choice back; a class button's
// context menu opens its class, removes it or puts a separator before it. A button dragged onto
// another takes its place; classes dropped from the class library get buttons.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/startup/Toolbox.h"

#include <QPointer>

#include <cstdint>
#include <memory>
#include <vector>

class QButtonGroup;
class QImage;
class QMenu;
class QScrollArea;
class QTabBar;
class QWidget;

class KORVANT_CORE_API ToolboxPages final : public Toolbox::Pane {
public:
    // The cell of a button's picture.
    static constexpr int side = 32;
    // The drag of a button holds its index (from 0) in this format beside its class's path.
    static constexpr const char* buttonFormat = "application/x-korvant-toolbar-button";

    void refresh(NwToolbar* select) override;
    void showChoice(int command) override;
    void forget(const NwToolbar& toolbar) override;

    // The arrow's glyph in its cell.
    static QImage arrowImage();

    // The context menu of the toolbar's button (from 0); null for a separator.
    static std::unique_ptr<QMenu> buttonMenu(NwToolbar& toolbar, std::int32_t index);

    // The toolbox's pages from now on.
    static void install();

private:
    // The main window's pane: its tab bar and the area of the page; null while there is none.
    QWidget* pane() const;
    void followTabs(QTabBar& tabs);
    void display(int index);
    QWidget* buildPage(NwToolbar& toolbar);

    std::vector<NwToolbar*> shown_;
    NwToolbar* displayed_ = nullptr;
    QPointer<QTabBar> followed_;
    QPointer<QButtonGroup> buttons_;
    bool filling_ = false;
};
