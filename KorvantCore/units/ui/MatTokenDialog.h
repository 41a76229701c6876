// A moving unit's side of its dialog: the dialog made for a unit or unit class, and its pages
// as the unit fills and applies them. The dialogs of other kinds of units hand the moving
// unit's share of their events on through the same pages.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/units/MatTokenDialogPages.h"
#include "KorvantCore/units/ui/MatTokenSizeFields.h"
#include "KorvantCore/units/ui/VectorGraphicsFields.h"

#include <optional>

class CGoodsAttr;
class CMatTokenDialog;
class CVantrixDialog;
class NwObj;

class KORVANT_CORE_API MatTokenDialog final : public MatTokenDialogPages {
public:
    // The size rows are the dialog's Attributes page's unless a kind of unit shows them on a
    // page of its own.
    MatTokenDialog(CMatTokenDialog& dialog, MatTokenDimensionsPage* size);

    static void onDialogEvent(NwObj& unit, int code, CVantrixDialog* dialog);
    // The unit dialogs from now on.
    static void install();

    MatTokenDimensionsPage* dimensions() override;
    MatTokenVectorGraphicsPage* vectorGraphics() override;
    void showInstanceNumber(std::optional<std::int32_t> number) override;
    bool showsConveyingDirection() const override;
    int conveyingDirection() const override;
    void showConveyingDirection(int entry) override;
    bool showsDestination() const override;
    std::string destinationText() const override;
    bool destinationOwn() const override;
    void showDestination(const PathVar* destination, bool own, NwObj* unit) override;
    bool showsStatistics() const override;
    bool statisticsOn() const override;
    bool statisticsOwn() const override;
    void showStatistics(MatToken& unit) override;
    void showMessage(const char* text) override;

private:
    CMatTokenDialog& dialog_;
    CGoodsAttr* attributes_;
    MatTokenDimensionsPage* size_;
    std::optional<MatTokenSizeFields> ownSize_;
    std::optional<VectorGraphicsFields> graphics_;
};
