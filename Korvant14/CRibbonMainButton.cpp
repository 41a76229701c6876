/*
 * Builds a button that opens its menu at once when pressed and can append a submenu of recent
 * files, refilled from a callback whenever it is about to show.
 */
#include "Korvant14/CRibbonMainButton.h"

#include <QFileInfo>
#include <QMenu>

CRibbonMainButton::CRibbonMainButton(const QString& label, QWidget* parent)
    : QToolButton(parent), menu_(new QMenu(this)) {
    setObjectName(QStringLiteral("33300"));
    setText(label);
    setMenu(menu_);
    setPopupMode(InstantPopup);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    setMinimumSize(56, 24);
    setStyleSheet(QStringLiteral("QToolButton { background: rgb(85, 160, 185); color: white; "
                                 "border: none; padding: 2px 10px; }"
                                 "QToolButton::menu-indicator { image: none; }"));
}

void CRibbonMainButton::addRecentFiles(const QString& label, RecentFiles files, OpenRecent open) {
    menu_->addSeparator();
    recent_ = menu_->addMenu(label);
    recent_->setObjectName(QStringLiteral("57616"));
    connect(recent_, &QMenu::aboutToShow, this, [this, files = std::move(files), open] {
        // Without this the entries of the previous opening would stay and the list would grow each
        // time.
        recent_->clear();
        int number = 1;
        for (const std::u16string& file : files()) {
            const QString path = QString::fromStdU16String(file);
            // The number is the mnemonic: a first file "models/a.dat" shows as "1 a.dat", chosen
            // with the key 1.
            QAction* entry = recent_->addAction(
                QStringLiteral("&%1 %2").arg(number++).arg(QFileInfo(path).fileName()));
            entry->setToolTip(path);
            // The path is captured by copy because the list it comes from is gone once the loop
            // ends.
            connect(entry, &QAction::triggered, this, [open, file] { open(file); });
        }
    });
}
