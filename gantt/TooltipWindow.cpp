#include "gantt/TooltipWindow.h"

#include <QCoreApplication>
#include <QHelpEvent>
#include <QPointer>
#include <QToolTip>
#include <QWidget>

#include <algorithm>

namespace gantt {

TooltipWindow& TooltipWindow::tooltipWindow() {
    // A child of the application, so that it goes with it at the program's end.
    static QPointer<TooltipWindow> window;
    if (!window)
        window = new TooltipWindow(QCoreApplication::instance());
    return *window;
}

TooltipWindow::TooltipWindow(QObject* parent) : QObject(parent) {}

void TooltipWindow::addTool(QWidget* window, const void* identifier,
                            std::function<std::string()> text) {
    removeTool(window, identifier);
    tools_.push_back({window, identifier, std::move(text)});
    // The tip shows also while the window is not the active one (Qt asks its top level).
    window->window()->setAttribute(Qt::WA_AlwaysShowToolTips);
    window->installEventFilter(this);
    activate(false);
}

void TooltipWindow::removeTool(QWidget* window, const void* identifier) {
    tools_.erase(std::remove_if(tools_.begin(), tools_.end(),
                                [&](const Tool& tool) {
                                    return tool.window == window && tool.identifier == identifier;
                                }),
                 tools_.end());
    if (!hasTool(window))
        window->removeEventFilter(this);
}

bool TooltipWindow::hasTool(const QWidget* window) const {
    return std::any_of(tools_.begin(), tools_.end(),
                       [&](const Tool& tool) { return tool.window == window; });
}

void TooltipWindow::activate(bool on) {
    active_ = on;
    if (!on)
        QToolTip::hideText();
}

QString TooltipWindow::tipText(const QWidget* window) const {
    if (!active_)
        return {};
    for (const Tool& tool : tools_)
        if (tool.window == window && tool.text)
            return QString::fromStdString(tool.text());
    return {};
}

bool TooltipWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return QObject::eventFilter(watched, event);
    auto* window = static_cast<QWidget*>(watched);
    const QString text = tipText(window);
    if (text.isEmpty()) {
        QToolTip::hideText();
    } else {
        const auto* help = static_cast<QHelpEvent*>(event);
        QToolTip::showText(help->globalPos(), text, window, QRect(), visibleMilliseconds);
    }
    return true;
}

} // namespace gantt
