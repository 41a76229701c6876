#include "KorvantUI/tooldialogs/CDialogPoptextItemDialog.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/tooldialogs/CDialogElementDialog.h"

#include <QComboBox>
#include <QPushButton>

#include <array>

namespace {

using Kind = DialogControlKind;
using PoptextItems = CDialogPoptextItemDialog;

constexpr std::array<DialogControlRow, 4> poptextItemsRows = {{
    {0, Kind::staticText, 0, 7, 7, 120, 8, u"Enter the items:"},
    {PoptextItems::listId, Kind::comboBox, 0, 7, 18, 120, 80},
    {PoptextItems::insertId, Kind::button, 0, 134, 18, 50, 14, u"&Insert"},
    {PoptextItems::deleteId, Kind::button, 0, 134, 36, 50, 14, u"&Delete"},
}};
constexpr DialogTemplate poptextItemsLayout{PoptextItems::templateId, 0, 191, 60, poptextItemsRows};

} // namespace

CDialogPoptextItemDialog::CDialogPoptextItemDialog(CDialogElementDialog* parent)
    : CBaseDialog(parent), parent_(parent) {
    setWindowTitle(QStringLiteral("Items"));
    DialogTemplates::add(poptextItemsLayout);
    DialogTemplates::build(poptextItemsLayout, *this);
    list_ = qobject_cast<QComboBox*>(control(listId));
    list_->setEditable(true);
    list_->setInsertPolicy(QComboBox::NoInsert);
    auto* insert = qobject_cast<QPushButton*>(control(insertId));
    auto* erase = qobject_cast<QPushButton*>(control(deleteId));
    insert->setDefault(true);
    erase->setAutoDefault(false);
    connect(insert, &QPushButton::clicked, this, [this] { OnInsert(); });
    connect(erase, &QPushButton::clicked, this, [this] { OnDelete(); });
}

void CDialogPoptextItemDialog::showEvent(QShowEvent* event) {
    if (!filled_) {
        filled_ = true;
        if (VantrixAPI* facade = DialogIF::facade(); facade && parent_)
            facade->PopTextFunction(parent_->inqElement(), actionFill);
    }
    CBaseDialog::showEvent(event);
}

void CDialogPoptextItemDialog::OnInsert() {
    list_->addItem(list_->currentText());
    if (QWidget* insert = control(insertId))
        insert->setFocus();
}

void CDialogPoptextItemDialog::OnDelete() {
    const int selection = list_->currentIndex();
    if (selection == -1 || list_->count() <= 0 || selection > list_->count())
        return;
    list_->removeItem(selection);
    list_->setCurrentIndex(-1);
}

void CDialogPoptextItemDialog::done(int result) {
    // The close box, Escape and Enter all keep what was edited.
    if (VantrixAPI* facade = DialogIF::facade(); facade && parent_)
        facade->PopTextFunction(parent_->inqElement(), actionClose);
    CBaseDialog::done(result);
}
