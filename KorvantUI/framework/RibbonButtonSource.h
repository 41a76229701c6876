// What the main window's ribbon offers the windows that copy its buttons: the button of a
// command, and the buttons of the panel an element stands on, whether or not they are shown.
// The ribbon bar the shell services hand out is a widget that implements this.
#pragma once

#include "KorvantUI/KorvantUIExport.h"

#include <optional>
#include <vector>

class QAction;
class QMenu;
class QWidget;

class KORVANT_UI_API RibbonButtonSource {
public:
    struct Button {
        unsigned command = 0;
        // The command's action, shared with the ribbon.
        QAction* action = nullptr;
        // The button's drop-down items; null without.
        QMenu* dropDown = nullptr;
        // The ribbon keeps the button out of sight.
        bool hidden = false;
    };

    virtual ~RibbonButtonSource();

    // The first button of the command; none when the ribbon does not know it.
    virtual std::optional<Button> findButton(unsigned command) const = 0;
    // The buttons of the panel of the element with that id, in panel order; empty when no
    // element has the id or its panel holds no button.
    virtual std::vector<Button> panelButtons(unsigned element) const = 0;

    // The source behind the ribbon widget of the shell services; null when there is none or
    // the widget offers no buttons.
    static RibbonButtonSource* of(QWidget* ribbon);
};
