// The one tooltip of the viewer (made on first use): it shows the data of the bar under the
// mouse, asking the chart for the text whenever it is about to show, and stays off until the
// chart switches it on over a bar.
#pragma once

#include <QObject>

#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace gantt {

class TooltipWindow : public QObject {
public:
    // How long a tip stays visible, and the pause before it shows.
    static constexpr int visibleMilliseconds = 32767;
    static constexpr int showDelayMilliseconds = 200;

    // The instance, made on first use.
    static TooltipWindow& tooltipWindow();

    // Registers the window for its whole area with the identifier; the text (UTF-8, line feeds
    // break lines) is asked for each time the tip would show. The tooltip is then off.
    void addTool(QWidget* window, const void* identifier, std::function<std::string()> text);
    void removeTool(QWidget* window, const void* identifier);
    void activate(bool on);
    bool active() const { return active_; }
    bool hasTool(const QWidget* window) const;
    // The text the tip over the window shows now; empty when off or for no tool.
    QString tipText(const QWidget* window) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit TooltipWindow(QObject* parent);

    struct Tool {
        QWidget* window;
        const void* identifier;
        std::function<std::string()> text;
    };
    std::vector<Tool> tools_;
    bool active_ = false;
};

} // namespace gantt
