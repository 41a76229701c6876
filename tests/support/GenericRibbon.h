// A main-window ribbon with a button for every generic command, for windows that copy its
// buttons, and the commands of the toolbar shown over a context menu.
#pragma once

#include "KorvantUI/framework/CPopupMenuToolBar.h"
#include "KorvantUI/framework/RibbonButtonSource.h"

#include <QAction>
#include <QApplication>
#include <QWidget>

#include <map>
#include <optional>
#include <vector>

class GenericRibbon : public QWidget, public RibbonButtonSource {
public:
    GenericRibbon() {
        for (unsigned command = firstGeneric; command <= lastGeneric; ++command)
            actions[command] = new QAction(QString::number(command), this);
    }
    std::optional<Button> findButton(unsigned command) const override {
        const auto found = actions.find(command);
        if (found == actions.end())
            return std::nullopt;
        return Button{command, found->second, nullptr, false};
    }
    std::vector<Button> panelButtons(unsigned) const override { return {}; }

    static constexpr unsigned firstGeneric = 33200;
    static constexpr unsigned lastGeneric = 33239;
    std::map<unsigned, QAction*> actions;
};

// The commands of the toolbar shown over a context menu, 0 for a separator; none when no
// toolbar shows.
inline std::vector<unsigned> shownPopupToolbar() {
    std::vector<unsigned> commands;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* toolbar = dynamic_cast<CPopupMenuToolBar*>(widget);
            toolbar && toolbar->isVisible())
            for (const CPopupMenuToolBar::Entry& entry : toolbar->entries())
                commands.push_back(entry.command);
    return commands;
}
