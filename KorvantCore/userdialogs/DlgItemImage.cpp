/*
 * Turns a stored icon name into a picture for the control. showValue asks iconIndex which icon is
 * meant, draws it into an off-screen device context of the icon's size and hands the result to the
 * view. The name is the only state kept here, so the icon is looked up again at each display.
 */
#include "KorvantCore/userdialogs/DlgItemImage.h"

#include "KorvantCore/displays/IconTable.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/userdialogs/DialogItemRecord.h"
#include "KorvantCore/userdialogs/NwDialog.h"
#include "KorvantCore/userdialogs/UserDialogLayout.h"
#include "KorvantCore/userdialogs/UserDialogView.h"
#include "platform/ui/DeviceContext.h"

#include <charconv>

namespace {

// The face colour of dialogs, behind an icon's transparent pixels.
constexpr DeviceContext::Color faceColor = 0xFFF0F0F0;

} // namespace

DlgItemImage::DlgItemImage(NwDialog& dialog, const DialogItemRecord& record)
    : DialogItem(dialog, record, false), imageName_(record.imageName) {}

DlgItemImage::DlgItemImage(NwDialog& dialog, const DlgItemImage& from, int mode)
    : DialogItem(dialog, from, mode), imageName_(from.imageName_) {}

std::unique_ptr<DialogItem> DlgItemImage::makeCopy(NwDialog& dialog, int mode) const {
    return std::unique_ptr<DialogItem>(new DlgItemImage(dialog, *this, mode));
}

void DlgItemImage::setImageName(const std::string& name) {
    if (name == imageName_)
        return;
    imageName_ = name;
    if (UserDialogView* view = openView())
        showValue(*view);
}

std::int32_t DlgItemImage::iconIndex() const {
    const IconTable& icons = dialog().icons();
    std::int32_t index = icons.current();
    if (!imageName_.empty()) {
        ZYQ_TableString name;
        name.assign(imageName_.c_str());
        index = icons.indexOfName(name.getEntry());
        if (index < 0) {
            const char* end = imageName_.data() + imageName_.size();
            // The whole name must be a number: "12" gives 12, while "12a" stops before the end and
            // gives 0. A number too large for the type is read to its end but leaves index
            // negative, which the range check below turns into 0.
            if (std::from_chars(imageName_.data(), end, index).ptr != end)
                index = 0;
        }
    }
    return index >= 0 && index < icons.count() ? index : 0;
}

void DlgItemImage::showValue(UserDialogView& view) {
    const IconTable& icons = dialog().icons();
    // iconIndex() returns 0 even for an empty table, so at() must not be reached without icons.
    if (icons.count() == 0)
        return;
    const IconTable::Icon& icon = icons.at(iconIndex());
    DeviceContext dc(icon.width, icon.height, faceColor);
    TolvaneImage::DrawContext context;
    context.dc = &dc;
    icon.drawInFrame(context, {1, 0, 0, 1});
    view.setPicture(controlId(), dc.picture());
}

bool DlgItemImage::updateFromOrigin() {
    // A missing origin, or one of another class, fails the cast and leaves the name as it is.
    if (const auto* from = dynamic_cast<const DlgItemImage*>(origin()))
        imageName_ = from->imageName_;
    return DialogItem::updateFromOrigin();
}

std::int32_t DlgItemImage::defaultHeight(const UserDialogLayout& layout) const {
    return static_cast<std::int32_t>(layout.rowHeight * 5);
}

void DlgItemImage::writeTypeData(ObjFileWriter& writer) const {
    if (inherited())
        return;
    writer.writeKeyword("ValueImage");
    writer.writeString(imageName_.c_str());
}
