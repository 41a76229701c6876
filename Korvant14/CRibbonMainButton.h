// The application button "File" at the start of the tab row, with the application menu: the
// model and file commands, their drop-downs, and the recent files.
#pragma once

#include <QToolButton>

#include <functional>
#include <string>
#include <vector>

class QMenu;

class CRibbonMainButton : public QToolButton {
public:
    // The recent files, newest first, as they are when the menu opens.
    using RecentFiles = std::function<std::vector<std::u16string>()>;
    // Opens a recent file.
    using OpenRecent = std::function<void(const std::u16string&)>;

    CRibbonMainButton(const QString& label, QWidget* parent = nullptr);

    QMenu* applicationMenu() const { return menu_; }
    // Adds the recent-file list under its label at the menu's end.
    void addRecentFiles(const QString& label, RecentFiles files, OpenRecent open);

private:
    QMenu* menu_;
    QMenu* recent_ = nullptr;
};
