// The icon editor's commands that reach beyond the working image: pictures from and to files,
// a picture from the clipboard placed on the icon, the icon and the current icon inherited from
// the origin, the number of animation events, and the clip art and help the editor opens.
#include "KorvantCore/graphics/IconFile.h"
#include "KorvantCore/graphics/ImgEditor.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/startup/CoreStartUp.h"
#include "KorvantCore/startup/IconBitmap.h"
#include "KorvantCore/util/FileTypeDialog.h"
#include "KorvantCore/util/HtmlHelp.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/ResMessage.h"
#include "platform/ui/DesktopBrowser.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace {

constexpr const char* exportFilter =
    "Bitmaps (*.dib)|*.dib|Portable Network Graphics (*.png)|*.png|All Files (*.*)|*.*||";
constexpr const char* iconFilesFilter = "Icons (*.ico)|*.ico|All Files (*.*)|*.*||";
constexpr std::uint32_t unknownFormatMessage = 8335;
constexpr std::uint32_t cannotWriteMessage = 8292;
constexpr std::uint32_t pictureTooLargeMessage = 8608;

// The pictures the editor saves through the imaging library; any other name is an icon file.
bool isPictureFile(const std::filesystem::path& path) {
    // The extension is lower-cased before comparing, so "Plan.PNG" counts as a picture. The cast
    // through unsigned char is needed because std::tolower is undefined for negative char values,
    // which non-ASCII letters can give.
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".png" || extension == ".gif" || extension == ".bmp" || extension == ".dib";
}

} // namespace

// An icon that shows its origin's picture is refused, since the picture is not its own to replace.
// False also covers a cancelled dialog, so a caller cannot take it as proof that an error was
// reported.
bool ImgEditor::importPicture(std::filesystem::path path) {
    if (!isOpen() || (flags_ & imageInherited))
        return false;
    if (path.empty()) {
        FileTypeDialog dialog(FileTypeDialog::Mode::open, IconBitmap::pictureFilesFilter);
        if (!dialog.doModal())
            return false;
        path = dialog.path();
    }
    bool cancelled = false;
    // A null picture has two meanings that the flag tells apart: the user cancelled, which ends
    // quietly, or the file is no picture, which leads on to importIconFile.
    std::shared_ptr<IconBitmap> picture = importImageFile(path, cancelled);
    if (cancelled)
        return false;
    // A file that is no picture may be an icon saved on its own.
    if (!picture)
        return importIconFile(path);
    // Transparent stays transparent where the picture leaves its transparent colour.
    picture->setTransparent(image_.transparent &&
                            (picture->transparent() || picture->pixel(0, 0) == transparentColor));
    takePicture(std::move(picture));
    return true;
}

bool ImgEditor::importIconFile(const std::filesystem::path& path) {
    std::string error;
    std::optional<TolvaneImage> icon = IconFile::read(path, error);
    if (!icon) {
        showMessageUtf8(error.c_str(), buttonsOk, iconError);
        return false;
    }
    // The file was read into a local, so a failed read leaves the working image untouched. From
    // here the picture, structures and reference point are all replaced together.
    image_ = std::move(*icon);
    // pixels_ still holds the picture of the icon just replaced. Kept, it would no longer match
    // image_.
    pixels_.reset();
    markChanged();
    updateFlags();
    refresh();
    return true;
}

void ImgEditor::importIconResource() {
    // The desktop keeps its icons in icon files.
    FileTypeDialog dialog(FileTypeDialog::Mode::open, iconFilesFilter);
    if (!dialog.doModal())
        return;
    bool cancelled = false;
    std::shared_ptr<IconBitmap> picture = importImageFile(dialog.path(), cancelled);
    if (!picture) {
        if (!cancelled)
            ResMessage::loadUtf8With1(unknownFormatMessage,
                                      MsgArg::fromString(dialog.path().string().c_str()))
                .showErrorUtf8();
        return;
    }
    // Stricter than importPicture: only pixel (0, 0) in the transparent colour keeps the icon
    // transparent; the picture's own transparency does not count.
    picture->setTransparent(image_.transparent && picture->pixel(0, 0) == transparentColor);
    takePicture(std::move(picture));
}

// Common end of both picture imports. pixels_ and image_ must share one bitmap, so that later
// edits through pixels_ show in the working image; the copy comes first because the move empties
// the parameter.
void ImgEditor::takePicture(std::shared_ptr<IconBitmap> picture) {
    pixels_ = picture;
    image_.setBitmap(std::move(picture));
    // Points beyond a smaller picture move onto its edge.
    for (AniObject& structure : image_.structures)
        structure.clampInto(image_.width, image_.height);
    // Needs the new size already set by setBitmap. With a picture 32 wide, a refX of 40 becomes
    // 31, the last column, while 10 stays.
    image_.refX = std::min(image_.refX, image_.width - 1);
    image_.refY = std::min(image_.refY, image_.height - 1);
    markChanged();
    updateFlags();
    refresh();
}

// Cancelling answers true, because false is kept for a file that could not be written.
bool ImgEditor::exportPicture() {
    FileTypeDialog dialog(FileTypeDialog::Mode::save, exportFilter, "dib");
    if (!dialog.doModal())
        return true;
    return exportIcon(dialog.path());
}

bool ImgEditor::exportIcon(std::filesystem::path path) {
    if (!isOpen())
        return false;
    if (isPictureFile(path)) {
        // Only the bitmap goes into a picture file; structures, name and reference point are kept
        // only by the icon file written below.
        if (image_.bitmap->saveImageFile(path))
            return true;
        const std::string text =
            path.string() + ": " + ResMessage::loadUtf8(cannotWriteMessage).formatUtf8();
        showMessageUtf8(text.c_str(), buttonsOk, iconError);
        return false;
    }
    // A file needs a name before its extension.
    if (const std::string name = path.filename().string(); name.starts_with("."))
        path.replace_filename("NoName" + name);
    // The icon as the object would own it after apply, with the name typed.
    TolvaneImage icon = image_;
    // These changes are made on a copy. The working image keeps its inherited structures and event
    // setting, so exporting neither counts as an edit nor cuts the link to the origin.
    icon.name.assign(typedName_.c_str());
    icon.numEventsSet = true;
    icon.numInherited = 0;
    if (IconFile::write(icon, path))
        return true;
    showMessageId(cannotWriteMessage, buttonsOk, iconError);
    return false;
}

void ImgEditor::pasteArea() {
    auto pasted = std::make_shared<IconBitmap>();
    if (!pasted->pasteFromClipboard()) {
        showMessageUtf8(clipboardFormatText, buttonsOk, iconError);
        return;
    }
    // Each side is checked by itself: on a 32 by 32 icon a 33 by 10 picture is refused although it
    // has fewer pixels, and one of exactly 32 by 32 passes.
    if (pasted->width() > image_.width || pasted->height() > image_.height) {
        showMessageId(pictureTooLargeMessage, buttonsOk, iconError);
        return;
    }
    placePicture(std::move(pasted));
}

// Needs an open editor, as object_ is dereferenced. A missing origin, or one that is no NwIcon,
// gives null from the cast and so false. An origin with 3 icons allows indexes 0 to 2.
bool ImgEditor::mayInheritIcon() const {
    const auto* origin = dynamic_cast<const NwIcon*>(object_->origin());
    return origin && index_ < origin->icons().count();
}

void ImgEditor::toggleInheritIcon() {
    if (!mayInheritIcon())
        return;
    // The flag is flipped first, so the tests below see the new state.
    flags_ ^= imageInherited;
    // In drawing mode an inherited picture leaves just the colour picker, which changes no pixel;
    // taking the picture back as own returns to freehand. In animation mode the tool stays.
    if (!(flags_ & animationMode))
        tool_ = (flags_ & imageInherited) ? pickColor : freehand;
    if (flags_ & imageInherited) {
        // The origin's picture is shown until apply shares it.
        const auto& origin = static_cast<const NwIcon&>(*object_->origin());
        // The bitmap is shared with the origin, not copied. pixels_ is dropped with it so that it
        // does not go on holding the icon's former picture.
        image_.setBitmap(origin.icons().at(index_).bitmap);
        pixels_.reset();
    } else {
        // Called for its effect, the result being unused: the icon gets a picture of its own, so
        // that drawing does not reach the origin's.
        editPixels();
    }
    typedName_.clear();
    markChanged();
    refresh();
}

void ImgEditor::toggleInheritCurrent() {
    if (!object_->origin())
        return;
    // Acts on the object at once, not on the working image, and marks no change, so discarding the
    // edits does not undo it. A current icon set locally becomes inherited, and an inherited one
    // local.
    object_->inheritCurrentIcon(object_->icons().currentLocal());
    refresh();
}

void ImgEditor::setAnimationEvents() {
    IconEditorWindow* window = IconEditorWindow::installed();
    int events = image_.numEvents;
    bool own = image_.numEventsSet;
    if (!window || !window->askAnimationEvents(events, own))
        return;
    // A class takes the number as its own even when the answer says otherwise.
    if (own || object_->isClass()) {
        // Clamping comes before the narrowing to eight bits: 300 cast directly would wrap to 44,
        // and -1 to 255.
        image_.numEvents =
            static_cast<std::uint8_t>(std::clamp(events, 0, TolvaneImage::mostEvents));
        image_.numEventsSet = true;
    } else {
        image_.numEventsSet = false;
    }
    markChanged();
    refresh();
}

void ImgEditor::openClipart() {
    DesktopBrowser::open("file://" + (CoreStartUp::coreFolder() / "Clipart").string());
}

void ImgEditor::showHelp(int command) {
    switch (command) {
    case cmdHelpContents:
        HtmlHelp::show(HtmlHelp::contents, {});
        break;
    case cmdHelpIndex:
        HtmlHelp::show(HtmlHelp::index, {});
        break;
    default:
        HtmlHelp::show(HtmlHelp::classTopic, "IconEditor");
        break;
    }
}

// The pointer leads into the origin's own icon list and is not owned. Fetch it anew for each use,
// as the callers here do, since a change to that list can invalidate it.
const TolvaneImage* ImgEditor::originImage() const {
    const auto* origin = dynamic_cast<const NwIcon*>(object_->origin());
    return origin && index_ < origin->icons().count() ? &origin->icons().at(index_) : nullptr;
}

std::vector<InheritedStructures::Row> ImgEditor::inheritedRows() const {
    if (!isOpen())
        return {};
    const TolvaneImage* origin = originImage();
    // The conditional makes a temporary image, a copy of the origin's or an empty one, which ends
    // with this statement. The rows must therefore not refer into it.
    return InheritedStructures::rowsOf(image_, origin ? *origin : TolvaneImage(), *object_);
}

void ImgEditor::applyInheritedRows(std::vector<InheritedStructures::Row>& rows) {
    // The open check must come first, because originImage dereferences object_. Without an origin
    // icon nothing is applied or marked as changed, although inheritedRows still answers rows
    // against an empty image.
    const TolvaneImage* origin = isOpen() ? originImage() : nullptr;
    if (!origin)
        return;
    InheritedStructures::apply(image_, *origin, *object_, rows);
    markChanged();
    refresh();
}
