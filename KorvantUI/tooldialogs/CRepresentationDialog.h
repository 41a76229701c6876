// "Representation": how a frame shows in its parent, edited in a modeless window: the mode
// (icon, section, section with background), the section's position and size, and the axes
// origin. The frame fills and reads the controls; the dialog sends its actions through the
// facade and deletes itself when closed. At most one is open for a frame.
#pragma once

#include "KorvantCore/api/RepresentationDialogView.h"
#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBaseDialog.h"
#include "KorvantUI/framework/ComboChCtrl.h"
#include "KorvantUI/framework/HeldObjLink.h"

#include <array>

class CInheritButton;
class NwObj;
class QLineEdit;

class KORVANT_UI_API CRepresentationDialog : public CBaseDialog, public RepresentationDialogView {
public:
    static constexpr int templateId = 3648;
    static constexpr int modeId = 34557;
    static constexpr int inheritId = 34567;
    static constexpr int areaXId = 34559;
    static constexpr int areaYId = 34560;
    static constexpr int widthId = 34561;
    static constexpr int heightId = 34562;
    static constexpr int originXId = 34568;
    static constexpr int originYId = 34569;
    static constexpr int calculateId = 3667;
    static constexpr int applyId = 1568;
    static constexpr int okId = 1;
    static constexpr int cancelId = 2;
    // The names of the modes in their order, as library texts.
    static constexpr std::array<std::uint32_t, 3> modeNames = {337, 215, 420};
    // The actions sent with the dialog.
    static constexpr int actionPreview = -8;
    static constexpr int actionFill = -3;
    static constexpr int actionApply = -2;
    static constexpr int actionCancel = -1;

    explicit CRepresentationDialog(NwObj* frame);
    // The modeless window from its template; false when it could not be made.
    bool CreateDlg();
    // The open dialog of the frame, or null.
    static CRepresentationDialog* findDialog(const NwObj* frame);
    ObjLink* getObjLink() const { return link_.get(); }
    bool getCalculateAnyway() const { return calculateAnyway_; }

    void showMode(int value, bool own) override;
    int selectedMode() const override;
    bool modeChanged() const override;
    void setVisibility(std::uint8_t visibility) override { visibility_ = visibility; }
    std::uint8_t rememberedVisibility() const override { return visibility_; }
    void setPosAndSize(const ContentRectangle& area) override;
    void setPosAndSizeEditfields(const ContentRectangle& area) override;
    std::optional<ContentRectangle> getPosAndSize() const override;
    ContentRectangle rememberedPosAndSize() const override { return area_; }
    void setOriginCoord(Pair origin) override;
    std::optional<Pair> getOriginCoord() const override;
    Pair rememberedOrigin() const override { return origin_; }
    void setSectionChangeFlag(bool own) override;
    bool sectionChangeFlag() const override;
    bool calculateAnyway() const override { return calculateAnyway_; }

    // The buttons' actions.
    void OnOK();
    void OnCancel();
    void OnApply();
    void OnCalculateArea();

protected:
    void OnInitDialog() override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    // False when the frame refused the values.
    bool send(int code);
    void userEdited();
    // Sends Cancel once and lets the window go.
    void finish();
    QLineEdit* edit(int id) const;
    // Writes the text into the edit without it counting as the user's change.
    void write(int id, std::int32_t value);

    // Set while a dialog writes into its own edits.
    static bool s_writing;

    HeldObjLink link_;
    ComboChCtrl mode_;
    CInheritButton* inherit_ = nullptr;
    std::uint8_t visibility_ = 0;
    ContentRectangle area_;
    Pair origin_{0, 0};
    bool calculateAnyway_ = false;
    bool closing_ = false;
};
