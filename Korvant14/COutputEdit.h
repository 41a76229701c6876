// The console's text: read-only, in the user-interface font, with its context menu (copy,
// clear, select all and the core's four output filters) and their keys. A double click on an
// object path that a line names opens that object, a method at the line named; with Ctrl held
// it shows the object in its frame instead.
#pragma once

#include <QPlainTextEdit>

#include <functional>

class COutputEdit : public QPlainTextEdit {
public:
    // What a double click asks of the core; the facade's ObjOpen and ShowObject unless a
    // caller puts others.
    struct PathActions {
        std::function<void(const QString& path, int line)> open;
        std::function<void(const QString& path)> show;
    };

    explicit COutputEdit(QWidget* parent = nullptr);

    void setPathActions(PathActions actions) { actions_ = std::move(actions); }
    // The pane's "Clear": empties the text; the pane restarts its count.
    void setClearAction(std::function<void()> clear) { clear_ = std::move(clear); }
    // Opens what the line names at the position, as a double click there does.
    void openPathAt(QPoint position, bool control);
    // The core's output filter of that index (print, info, message, debug) inverted, as its
    // context menu entry does.
    static void toggleFilter(int which);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void addCommands();

    PathActions actions_;
    std::function<void()> clear_;
};
