// The frame's background picture: an icon of its own table, chosen by its name.
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/startup/IconBitmap.h"
#include "platform/ui/DeviceContext.h"

namespace {

const ZYQ_TableString& englishBackgroundName() {
    static const ZYQ_TableString name("Background");
    return name;
}

const ZYQ_TableString& germanBackgroundName() {
    static const ZYQ_TableString name("Hintergrund");
    return name;
}

} // namespace

// The English name is tried first, so it wins when the table holds both. A negative result means
// neither name is there.
std::int32_t Network::backgroundIconIndex() const {
    const std::int32_t english = icons().indexOfName(englishBackgroundName().getEntry());
    return english >= 0 ? english : icons().indexOfName(germanBackgroundName().getEntry());
}

// An existing entry keeps its name and takes the new picture; without one, an entry is added. The
// picture must not be null, since its size is read.
void Network::setBackgroundPicture(std::shared_ptr<const IconBitmap> picture) {
    const std::int32_t index = backgroundIconIndex();
    if (index >= 0) {
        IconTable::Icon icon = icons().at(index);
        // Animation points beyond a smaller picture move into it.
        icon.resize(picture->width(), picture->height());
        // The move comes after the resize, which still needs the pointer.
        icon.setBitmap(std::move(picture));
        storeIcon(index, icon);
    } else {
        IconTable::Icon icon;
        // The model language decides only the name of a new entry; the lookup accepts either name
        // whatever the language.
        const bool german = Palete::modelLanguageCode() == Palete::germanLanguageCode;
        icon.name.assign(german ? "Hintergrund" : "Background");
        icon.setBitmap(std::move(picture));
        addIcon(icon);
    }
    invalidateWindow();
}

void Network::drawBackgroundPicture(DeviceContext& dc, std::int32_t x, std::int32_t y,
                                    std::int32_t width, std::int32_t height) const {
    const std::int32_t index = backgroundIconIndex();
    if (index < 0 || width <= 0 || height <= 0)
        return;
    TolvaneImage::DrawContext context;
    context.dc = &dc;
    // The picture stays anchored at the origin while only the clip follows the rectangle, so a
    // partial repaint lines up with what is already drawn.
    context.topLeft = {0, 0};
    context.clipX = x;
    context.clipY = y;
    context.clipWidth = width;
    context.clipHeight = height;
    // A partial repaint must not cover what lies outside the rectangle.
    dc.beginClip(x, y, x + width, y + height);
    icons().at(index).drawInFrame(context, {1, 0, 0, 1});
    dc.endClip();
}

bool Network::loadBackgroundImage(const std::string& path) {
    if (path.empty())
        return false;
    bool cancelled = false;
    // A null picture, whether import failed or was cancelled, leaves the old background in place.
    std::shared_ptr<const IconBitmap> picture = importImageFile(path, cancelled);
    if (!picture)
        return false;
    setBackgroundPicture(std::move(picture));
    return true;
}
