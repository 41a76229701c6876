/*
 * Keeps a table of galleries by id, through which a chosen step or an outside caller runs a step's
 * command. Choosing a step notes its index and calls ExecuteById, which finds the gallery, takes
 * the noted index and triggers the main window's action of that command.
 */
#include "Korvant14/CRibbonQuickSteps.h"

#include "Korvant14/RibbonElement.h"

#include <QAction>
#include <QMenu>

#include <unordered_map>

namespace {

std::unordered_map<unsigned, CRibbonQuickSteps*>& registry() {
    static std::unordered_map<unsigned, CRibbonQuickSteps*> galleries;
    return galleries;
}

} // namespace

CRibbonQuickSteps::CRibbonQuickSteps(RibbonElement& element, int iconSize, QWidget* parent)
    : QToolButton(parent), galleryId_(element.command) {
    setObjectName(QString::number(element.command));
    setText(element.label);
    setToolTip(element.toolTip);
    setIconSize(QSize(iconSize, iconSize));
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setPopupMode(InstantPopup);
    setAutoRaise(true);
    setMenu(new QMenu(this));
    // A later gallery with the same id takes over the entry.
    registry()[element.command] = this;
}

CRibbonQuickSteps::~CRibbonQuickSteps() {
    auto found = registry().find(galleryId_);
    // The entry may already belong to a newer gallery of the same id, which must stay reachable.
    if (found != registry().end() && found->second == this)
        registry().erase(found);
}

void CRibbonQuickSteps::addQuickStep(const QIcon& icon, const QString& label, unsigned command) {
    // Taken before the action is added, the count is the new step's position in the menu.
    // ExecuteById looks the step up by it, so the menu's order must not change afterwards.
    const int index = stepCount();
    QAction* step = menu()->addAction(icon, label);
    step->setData(command);
    connect(step, &QAction::triggered, this, [this, index] {
        lastSelected_ = index;
        ExecuteById(galleryId_);
    });
}

int CRibbonQuickSteps::stepCount() const {
    return static_cast<int>(menu()->actions().size());
}

bool CRibbonQuickSteps::ExecuteById(unsigned galleryId) {
    auto found = registry().find(galleryId);
    if (found == registry().end())
        return false;
    CRibbonQuickSteps& gallery = *found->second;
    if (gallery.lastSelected_ >= 0) {
        const QAction* step = gallery.menu()->actions().at(gallery.lastSelected_);
        // The choice is used up before the command runs, so another call without a new choice
        // triggers nothing, yet still returns true.
        gallery.lastSelected_ = -1;
        // The main window runs the step's command as its own.
        if (QWidget* window = gallery.window())
            if (auto* command = window->findChild<QAction*>(step->data().toString()))
                command->trigger();
    }
    return true;
}
