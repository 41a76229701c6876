#include "KorvantCore/units/ui/MatTokenDialog.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/objects/ui/PathFieldContext.h"
#include "KorvantCore/registry/ClassKeywords.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/units/Piece.h"
#include "KorvantCore/units/ui/ProductStatisticsPage.h"
#include "KorvantCore/util/ui/DialogFields.h"
#include "KorvantUI/framework/ComboChCtrl.h"
#include "KorvantUI/framework/EditChCtrl.h"
#include "KorvantUI/framework/EditPushChCtrl.h"
#include "KorvantUI/objectdialogs/CMatTokenDialog.h"
#include "KorvantUI/objectdialogs/CPieceDialog.h"
#include "KorvantUI/objectdialogs/pages/CGoodsAttr.h"
#include "KorvantUI/objectdialogs/pages/CProdStat.h"

#include <QLabel>
#include <QString>

namespace {

// The names of the four conveying directions, the first entry standing for direction 0.
constexpr std::uint32_t conveyingDirectionTexts[] = {82, 84, 83, 85};

std::optional<MatTokenSizeFields> sizeRowsOf(CGoodsAttr* page) {
    if (!page)
        return std::nullopt;
    return MatTokenSizeFields::onPage([page](int id) { return page->field(id); },
                                      [page](int id) { return page->label(id); });
}

CVantrixDialog* createUnitDialog(NwObj& unit) {
    return new CMatTokenDialog(unit.getObjLink());
}

CVantrixDialog* createPieceDialog(NwObj& piece) {
    return new CPieceDialog(piece.getObjLink());
}

} // namespace

MatTokenDialog::MatTokenDialog(CMatTokenDialog& dialog, MatTokenDimensionsPage* size)
    : dialog_(dialog), attributes_(dialog.GetGoodsAttrPage()), size_(size) {
    if (!size_) {
        ownSize_ = sizeRowsOf(attributes_);
        size_ = ownSize_ ? &*ownSize_ : nullptr;
    }
    if (CMU_VectorgraphicsAttr* graphics = dialog.GetVectorgraphicsAttrPage())
        graphics_.emplace(*graphics);
}

void MatTokenDialog::onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog) {
    auto* unit = dynamic_cast<MatToken*>(&object);
    auto* unitDialog = dynamic_cast<CMatTokenDialog*>(dialog);
    if (!unit)
        return;
    if (!unitDialog) {
        unit->onDialogEvent(code, nullptr);
        return;
    }
    MatTokenDialog pages(*unitDialog, nullptr);
    unit->onDialogEvent(code, &pages);
}

void MatTokenDialog::install() {
    ObjectDialogs::registerClass({MatToken::Class(), createUnitDialog, onDialogEvent, false});
    ObjectDialogs::registerClass({Piece::Class(), createPieceDialog, onDialogEvent, false});
}

MatTokenDimensionsPage* MatTokenDialog::dimensions() {
    return size_;
}

MatTokenVectorGraphicsPage* MatTokenDialog::vectorGraphics() {
    return graphics_ ? &*graphics_ : nullptr;
}

void MatTokenDialog::showInstanceNumber(std::optional<std::int32_t> number) {
    if (!attributes_)
        return;
    attributes_->showInstanceNumber(number.has_value());
    if (QLabel* shown = attributes_->label(CGoodsAttr::instanceNumberId))
        shown->setText(number ? QString::number(*number) : QString());
}

bool MatTokenDialog::showsConveyingDirection() const {
    return dialog_.isConveyingDirectionVisible() && attributes_ &&
           attributes_->conveyingDirection();
}

int MatTokenDialog::conveyingDirection() const {
    return static_cast<int>(attributes_->conveyingDirection()->GetCurSel()) + 1;
}

void MatTokenDialog::showConveyingDirection(int entry) {
    ComboChCtrl& list = *attributes_->conveyingDirection();
    if (list.GetCount() == 0)
        for (std::uint32_t text : conveyingDirectionTexts)
            list.AddString(QString::fromUtf8(ClassKeywords::text(text)).toStdU16String().c_str());
    list.SetCurSel(entry - 1);
}

bool MatTokenDialog::showsDestination() const {
    return attributes_ && attributes_->isDestinationVisible() && attributes_->destination();
}

std::string MatTokenDialog::destinationText() const {
    std::string text;
    attributes_->destination()->ReadBoxTrimmedString(text);
    return text;
}

bool MatTokenDialog::destinationOwn() const {
    return attributes_->destination()->GetChangeFlag();
}

void MatTokenDialog::showDestination(const PathVar* destination, bool own, NwObj* unit) {
    EditPushChCtrl& field = *attributes_->destination();
    if (unit)
        PathFieldContext::linkToFrame(*unit, field);
    else
        PathFieldContext::unlink(field);
    DialogFields::writeBoxPathVar(field, own, destination);
}

bool MatTokenDialog::showsStatistics() const {
    return dialog_.GetProdStatPage() != nullptr;
}

bool MatTokenDialog::statisticsOn() const {
    bool on = false;
    bool own = false;
    dialog_.GetProdStatPage()->statistics.ReadChBox(on, own);
    return on;
}

bool MatTokenDialog::statisticsOwn() const {
    bool on = false;
    bool own = false;
    dialog_.GetProdStatPage()->statistics.ReadChBox(on, own);
    return own;
}

void MatTokenDialog::showStatistics(MatToken& unit) {
    ProductStatisticsPage::fill(unit, *dialog_.GetProdStatPage());
}

void MatTokenDialog::showMessage(const char* text) {
    MatTokenSizeFields::showRefusal(text);
}
