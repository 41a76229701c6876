#include "KorvantUI/tooldialogs/CInheritanceAnimationDialog.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/grid/CGridCtrl.h"

#include <QPushButton>
#include <QResizeEvent>
#include <QShowEvent>

namespace {

constexpr int margin = 4;
constexpr int numberWidth = 38;
constexpr int pointsWidthBesideLinks = 150;
constexpr int buttonWidth = 75;
constexpr int buttonHeight = 23;

} // namespace

CInheritanceAnimationDialog::CInheritanceAnimationDialog(QWidget* parent, bool linkedObject)
    : CBaseDialog(parent), linkedObject_(linkedObject), grid_(new CGridCtrl(2, 0, 1, 1, this)),
      ok_(new QPushButton(QStringLiteral("OK"), this)),
      apply_(new QPushButton(QStringLiteral("Apply"), this)),
      cancel_(new QPushButton(QStringLiteral("Cancel"), this)) {
    setObjectName(QString::number(templateId));
    setWindowTitle(QStringLiteral("Inherit Animation Structures"));
    grid_->setObjectName(QString::number(gridId));
    apply_->setObjectName(QString::number(applyId));
    grid_->SetColumnCount(linkedObject ? 3 : 2);
    grid_->SetItemText(0, numberColumn, L"No.");
    grid_->SetItemText(0, pointsColumn, L"Inherit Coordinates");
    if (linkedObject)
        grid_->SetItemText(0, linkColumn, L"Inherit Linked Object");
    grid_->SetReturnAppendsRow(false);
    ok_->setDefault(true);
    resize(420, 260);
    connect(ok_, &QPushButton::clicked, this, [this] {
        tellCore(readMode);
        accept();
    });
    connect(apply_, &QPushButton::clicked, this, [this] {
        tellCore(readMode);
        tellCore(fillMode);
    });
    connect(cancel_, &QPushButton::clicked, this, [this] { reject(); });
}

void CInheritanceAnimationDialog::tellCore(int mode) {
    if (VantrixAPI* facade = DialogIF::facade())
        facade->IconEditorAniAttribute(mode, this);
    grid_->update();
}

void CInheritanceAnimationDialog::showEvent(QShowEvent* event) {
    CBaseDialog::showEvent(event);
    tellCore(fillMode);
}

void CInheritanceAnimationDialog::resizeEvent(QResizeEvent* event) {
    const int width = event->size().width();
    const int buttonsTop = event->size().height() - margin - buttonHeight;
    grid_->setGeometry(margin, margin, width - 2 * margin, buttonsTop - 2 * margin);
    int left = width - margin - buttonWidth;
    for (QPushButton* button : {cancel_, apply_, ok_}) {
        button->setGeometry(left, buttonsTop, buttonWidth, buttonHeight);
        left -= buttonWidth + margin;
    }
    // The data columns share what the number column leaves.
    const int rest = grid_->width() - numberWidth - 4;
    grid_->SetColumnWidth(numberColumn, numberWidth);
    grid_->SetColumnWidth(pointsColumn, linkedObject_ ? pointsWidthBesideLinks : rest);
    if (linkedObject_)
        grid_->SetColumnWidth(linkColumn, rest - pointsWidthBesideLinks);
    CBaseDialog::resizeEvent(event);
}
