// Pastes the clipboard several times into an object, each copy shifted by an offset from the one
// before. The number of copies and the offset are the engine's settings, so they stay from one
// use to the next while the program runs.
#pragma once

#include "Korvant3D/dialogs/DlgBase.h"

#include <array>

class CNumEdit;

class KORVANT_3D_API DlgMultiPaste : public DlgBase {
public:
    static constexpr int templateId = 5021;
    static constexpr int countId = 5720;
    static constexpr int countSpinId = 5721;
    static constexpr int pasteId = 5722;
    static constexpr std::array<int, 3> offsetIds = {5726, 5727, 5728};
    static constexpr std::array<int, 3> offsetSpinIds = {5578, 5579, 5580};
    static constexpr std::array<int, 3> unitLabelIds = {5723, 5724, 5725};

    explicit DlgMultiPaste(QWidget* parent = nullptr);

    // Modeless, bound to the object; null when the window could not be made.
    static DlgMultiPaste* openMultiPasteDialog(GraphObject* object);

    CNumEdit* countEdit() const { return count_; }
    CNumEdit* offsetEdit(int axis) const { return offsets_[static_cast<std::size_t>(axis)]; }

    // The count typed, kept while it lies in the range.
    void onCountEdited();
    // Leaving the count: one out of the range is reported, the count goes back to the one last
    // left in the field, and the field is taken again.
    void onCountLeft();
    void onOffsetLeft();
    // The clipboard into the object as often as the kept count says, then OK.
    void onPaste();

protected:
    void OnInitDialog() override;

private:
    CNumEdit* count_ = nullptr;
    int confirmedCount_ = 1;
    std::array<CNumEdit*, 3> offsets_{};
};
