/*
 * Shows sub-windows of an MDI area in a list and runs commands on the selected ones. A row's
 * number in the list is also its index in windows_, so the two have to be filled together and in
 * the same order. A change of selection decides anew which buttons are enabled. Closing windows
 * fills the list again, while activating one also ends the dialog.
 */
#include "Korvant14/CWindowsManagerDlg.h"

#include "KorvantCore/api/VantrixAPI.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

struct ButtonRow {
    const char* name;
    const char* text;
    void (CWindowsManagerDlg::*run)();
    // Only where the windows are not tabs.
    bool freeWindowsOnly;
};

// The table stands outside the class, so the methods it points to have to be public. The names
// become the object names by which updateButtons finds its buttons; a name changed here has to
// change there too.
constexpr ButtonRow buttonRows[] = {
    {"activate", "&Activate", &CWindowsManagerDlg::activateChosen, false},
    {"save", "&Save", &CWindowsManagerDlg::saveModel, false},
    {"close", "&Close Window(s)", &CWindowsManagerDlg::closeChosen, false},
    {"cascade", "Casca&de", &CWindowsManagerDlg::cascade, true},
    {"tile", "&Tile", &CWindowsManagerDlg::tile, true},
    {"minimize", "&Minimize", &CWindowsManagerDlg::minimizeChosen, true},
};

} // namespace

CWindowsManagerDlg::CWindowsManagerDlg(QMdiArea& area, QWidget* parent)
    : QDialog(parent), area_(area), list_(new QListWidget) {
    setObjectName(QStringLiteral("WindowsManager"));
    setWindowTitle(QStringLiteral("Windows"));
    list_->setObjectName(QStringLiteral("windows"));
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    connect(list_, &QListWidget::itemSelectionChanged, this, [this] { updateButtons(); });
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] { activateChosen(); });

    auto* buttons = new QVBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("ok"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(ok);
    const bool tabbed = area_.viewMode() == QMdiArea::TabbedView;
    for (const ButtonRow& row : buttonRows) {
        auto* button = new QPushButton(QString::fromLatin1(row.text));
        button->setObjectName(QString::fromLatin1(row.name));
        // In a dialog push buttons are auto-default, and a focused one would take the Enter key;
        // with this off, Enter goes to OK.
        button->setAutoDefault(false);
        // A button that does not fit the view mode is hidden, not left out, because updateButtons
        // looks up all six and uses them without a null check.
        button->setVisible(!(row.freeWindowsOnly && tabbed));
        connect(button, &QPushButton::clicked, this, [this, run = row.run] { (this->*run)(); });
        buttons->addWidget(button);
    }
    buttons->addStretch(1);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);
    // Has to come last: fill ends in updateButtons, which searches the dialog's children, and the
    // buttons become its children only once their layout has joined the dialog's.
    fill();
}

QPushButton* CWindowsManagerDlg::button(const char* name) const {
    return findChild<QPushButton*>(QString::fromLatin1(name));
}

void CWindowsManagerDlg::fill() {
    windows_.clear();
    list_->clear();
    QMdiSubWindow* active = area_.activeSubWindow();
    if (active)
        windows_.push_back(active);
    // The history holds the last activated window last.
    const QList<QMdiSubWindow*> history = area_.subWindowList(QMdiArea::ActivationHistoryOrder);
    // Read backwards, a history of A, B, C with C active gives the list C, B, A; C is skipped here
    // because it is in front already.
    for (auto window = history.rbegin(); window != history.rend(); ++window)
        if (*window != active && (*window)->isVisible())
            windows_.push_back(*window);
    for (QMdiSubWindow* window : windows_)
        list_->addItem(window->windowTitle());
    if (!windows_.empty())
        list_->item(0)->setSelected(true);
    // With no windows nothing is selected and no signal comes, so the buttons are also set here.
    updateButtons();
}

void CWindowsManagerDlg::updateButtons() {
    const std::size_t chosen = chosenWindows().size();
    button("activate")->setEnabled(chosen == 1);
    button("close")->setEnabled(chosen > 0);
    button("minimize")->setEnabled(chosen > 0);
    button("save")->setEnabled(!windows_.empty());
    button("cascade")->setEnabled(!windows_.empty());
    button("tile")->setEnabled(!windows_.empty());
}

std::vector<QMdiSubWindow*> CWindowsManagerDlg::listedWindows() const {
    return windows_;
}

std::vector<QMdiSubWindow*> CWindowsManagerDlg::chosenWindows() const {
    std::vector<QMdiSubWindow*> chosen;
    for (int row = 0; row < list_->count(); ++row)
        if (list_->item(row)->isSelected())
            chosen.push_back(windows_[static_cast<std::size_t>(row)]);
    return chosen;
}

void CWindowsManagerDlg::activateChosen() {
    const std::vector<QMdiSubWindow*> chosen = chosenWindows();
    // A double click arrives here without passing the button and its enabled state, so the count
    // is tested again.
    if (chosen.size() != 1)
        return;
    area_.setActiveSubWindow(chosen.front());
    accept();
}

void CWindowsManagerDlg::saveModel() {
    // Every document window shows the one model.
    VantrixAPI::SaveModel(false);
}

void CWindowsManagerDlg::closeChosen() {
    for (QMdiSubWindow* window : chosenWindows())
        window->close();
    // A window that refused to close is still visible and is listed again.
    fill();
}

void CWindowsManagerDlg::cascade() {
    area_.cascadeSubWindows();
}

void CWindowsManagerDlg::tile() {
    area_.tileSubWindows();
}

void CWindowsManagerDlg::minimizeChosen() {
    for (QMdiSubWindow* window : chosenWindows())
        window->showMinimized();
}
