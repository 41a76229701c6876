// An image: one icon of the dialog object, named by its name or number (none: the current
// icon), shown as a picture.
#pragma once

#include "KorvantCore/userdialogs/DialogItem.h"

class KORVANT_CORE_API DlgItemImage : public DialogItem {
public:
    DlgItemImage(NwDialog& dialog, const DialogItemRecord& record);

    const std::string& imageName() const { return imageName_; }
    // The name; an open control shows the icon at once.
    void setImageName(const std::string& name);

    void showValue(UserDialogView& view) override;
    bool updateFromOrigin() override;
    std::int32_t defaultHeight(const UserDialogLayout& layout) const override;

protected:
    DlgItemImage(NwDialog& dialog, const DlgItemImage& from, int mode);
    std::unique_ptr<DialogItem> makeCopy(NwDialog& dialog, int mode) const override;
    void writeTypeData(ObjFileWriter& writer) const override;

private:
    // The icon's index among the dialog object's icons: by name, else by number, else the
    // current one; 0 for an index outside the list.
    std::int32_t iconIndex() const;

    std::string imageName_;
};
