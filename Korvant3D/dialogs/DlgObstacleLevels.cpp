/*
 * Lets the user choose, in a list of checkable heights, which children of a view's obstacle group
 * are drawn. Opening returns the view's registered dialog or makes a new one, whose constructor
 * registers it and whose OnInitDialog fills the rows. Each check change rewrites the traversal
 * masks of the group's children, matched by position. When the dialog goes, leaveView unregisters
 * it and switches the view's obstacles off.
 */
#include "Korvant3D/dialogs/DlgObstacleLevels.h"

#include "Korvant3D/dialogs/PlacedControl.h"
#include "Korvant3D/scene/OptView.h"
#include "KorvantBase/PhysLength.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "platform/jt/JtGroup.h"

#include <QListWidget>

#include <algorithm>
#include <array>
#include <cstdio>

namespace {

constexpr char16_t figureSpace = u'\u2007';

constexpr std::array<DialogControlRow, 1> obstacleLevelRows = {{
    {DlgObstacleLevels::listId, DialogControlKind::placeholder, 0, 0, 0, 119, 77},
}};
constexpr DialogTemplate obstacleLevelsLayout{DlgObstacleLevels::templateId, 0, 119, 77,
                                              obstacleLevelRows};

// Holds plain pointers and owns none: the constructor adds a dialog, leaveView removes it.
std::vector<DlgObstacleLevels*>& levelDialogs() {
    static std::vector<DlgObstacleLevels*> open;
    return open;
}

// Divides by the length factor and keeps two decimals: 3 metres at a factor of 0.5 give "6.00". A
// factor of zero or less leaves the metres unconverted.
QString heightText(double metres) {
    const double factor = PhysLength::getCalcPropFactor();
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", 2, factor > 0 ? metres / factor : metres);
    return QString::fromLatin1(text);
}

} // namespace

// Copies the levels back to front: 0, 1.5, 3 are held as 3, 1.5, 0.
DlgObstacleLevels::DlgObstacleLevels(OptView& view, const std::vector<float>& levels,
                                     QWidget* parent)
    : DlgBase(templateId, false, parent), view_(&view), heights_(levels.rbegin(), levels.rend()) {
    DialogTemplates::add(obstacleLevelsLayout);
    setWindowTitle(QStringLiteral("Worker Walking Heights"));
    setOwnerView(&view);
    levelDialogs().push_back(this);
}

DlgObstacleLevels::~DlgObstacleLevels() {
    leaveView();
}

const std::vector<DlgObstacleLevels*>& DlgObstacleLevels::openLevelDialogs() {
    return levelDialogs();
}

DlgObstacleLevels* DlgObstacleLevels::openObstacleLevelsDialog(OptView& view) {
    for (DlgObstacleLevels* dialog : levelDialogs())
        if (dialog->view_ == &view)
            return dialog;
    // Tested only when the view has no dialog yet; a registered one is returned above whatever the
    // view shows now.
    if (!view.obstaclesShown() || view.obstacleHeights().size() < 2)
        return nullptr;
    auto* dialog = new DlgObstacleLevels(view, view.obstacleHeights());
    if (!dialog->Create()) {
        // The destructor also takes back the constructor's registration and, through leaveView,
        // hides the view's obstacles.
        delete dialog;
        return nullptr;
    }
    dialog->show();
    return dialog;
}

void DlgObstacleLevels::closeObstacleLevelsDialog(const OptView* view) {
    for (DlgObstacleLevels* dialog : levelDialogs())
        if (dialog->view_ == view) {
            // Cancelling can lead to leaveView, which erases from the vector being walked, so the
            // loop must end here.
            dialog->OnCancel();
            return;
        }
}

void DlgObstacleLevels::OnInitDialog() {
    DlgBase::OnInitDialog();
    list_ = placeControl(*this, listId, new QListWidget);
    std::vector<QString> texts;
    qsizetype longest = 0;
    for (double height : heights_) {
        texts.push_back(heightText(height));
        longest = std::max(longest, texts.back().size());
    }
    const QString unit = QString::fromUtf8(PredestSettings::lengthUnitInEffect().name);
    for (std::size_t position = 0; position < texts.size(); ++position) {
        // A figure space is as wide as a digit, so the numbers align at the right: beside "12.50",
        // the shorter "3.00" gets one in front.
        const QString padded =
            QString(longest - texts[position].size(), QChar(figureSpace)) + texts[position];
        auto* item = new QListWidgetItem(padded + u' ' + unit, list_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
        // The position in heights_, which onCheckChanged compares with the child index.
        item->setData(Qt::UserRole, static_cast<int>(position));
    }
    list_->setGeometry(rect());
    // Connected only after the rows are filled, because setting the check state or data of an item
    // already in the list emits itemChanged too.
    connect(list_, &QListWidget::itemChanged, this, [this] { onCheckChanged(); });
    connect(list_, &QListWidget::itemDoubleClicked, this, [](QListWidgetItem* item) {
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    });
    initialised_ = true;
}

void DlgObstacleLevels::resizeEvent(QResizeEvent* event) {
    DlgBase::resizeEvent(event);
    // A resize may arrive before OnInitDialog has made the list.
    if (list_)
        list_->setGeometry(rect());
}

void DlgObstacleLevels::onCheckChanged() {
    JtGroup* obstacles = view_ ? view_->obstacleGroup() : nullptr;
    if (!initialised_ || !obstacles)
        return;
    std::vector<int> checked;
    for (int row = 0; row < list_->count(); ++row)
        if (list_->item(row)->checkState() == Qt::Checked)
            checked.push_back(list_->item(row)->data(Qt::UserRole).toInt());
    // The binary search below needs ascending positions. With 0 and 2 checked, children 0 and 2
    // get allViews and child 1 gets 0, as does a child that has no row.
    std::sort(checked.begin(), checked.end());
    for (int k = 0; k < obstacles->numChildren(); ++k)
        obstacles->child(k)->setTravMask(
            std::binary_search(checked.begin(), checked.end(), k) ? JtNode::allViews : 0);
    view_->requestRedraw();
}

void DlgObstacleLevels::OnDestroyDialog() {
    DlgBase::OnDestroyDialog();
    leaveView();
}

// Reached from both OnDestroyDialog and the destructor. A second run finds nothing to erase and a
// null view_, so it changes nothing.
void DlgObstacleLevels::leaveView() {
    std::vector<DlgObstacleLevels*>& open = levelDialogs();
    open.erase(std::remove(open.begin(), open.end(), this), open.end());
    if (!view_)
        return;
    // The levels go with their dialog: the view stops showing obstacles.
    if (view_->obstaclesShown()) {
        view_->setObstaclesShown(false);
        view_->requestRedraw();
    }
    view_ = nullptr;
}
