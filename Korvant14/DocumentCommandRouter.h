// The main window's commands that neither the program nor the ribbon carries out belong to the
// current document window, as a child frame's command routing comes before the main frame's:
// the window's own handling runs them and its update rules decide whether they are enabled and
// checked. Another top-level window in front (a debugger, a dialog) leaves the document window
// current, so its commands keep their states.
#pragma once

#include <vector>

class QAction;
class QMdiArea;

class DocumentCommandRouter {
public:
    explicit DocumentCommandRouter(const QMdiArea& area) : area_(area) {}

    // The command is carried out by the program itself from now on.
    static void markOwn(QAction& action);
    // A trigger of the action goes to the current document window unless the program or the
    // ribbon carries the command out.
    void attach(QAction& action);
    bool routes(const QAction& action) const;
    // The routed commands take the current document window's states; without one they are
    // disabled.
    void update() const;

private:
    const QMdiArea& area_;
    // The frame's actions, which live as long as it.
    std::vector<QAction*> actions_;
};
