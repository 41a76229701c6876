/*
 * Keeps pictures in one shared list, the fixed ones first and appended ones after them, and serves
 * them by index. A rebuild of a clean list expects the appended indexes again in the same order,
 * checked through takeExpected; a dirty list is first cut back to the fixed part.
 */
#include "Korvant14/TreeImageList.h"

#include <QApplication>
#include <QPixmap>
#include <QStyle>

namespace {

struct FixedImage {
    int index;
    QStyle::StandardPixmap picture;
};

// The fixed images by index; every other index up to the last is an object's.
constexpr FixedImage fixedImages[] = {
    {TreeImageList::noModelImage, QStyle::SP_ComputerIcon},
    {TreeImageList::folderImage, QStyle::SP_DirIcon},
    {TreeImageList::rootFolderImage, QStyle::SP_DirHomeIcon},
    {TreeImageList::libraryImage, QStyle::SP_DriveHDIcon},
};
constexpr QStyle::StandardPixmap objectPicture = QStyle::SP_FileIcon;

QImage standardImage(QStyle::StandardPixmap picture) {
    return QApplication::style()
        ->standardIcon(picture)
        .pixmap(TreeImageList::side, TreeImageList::side)
        .toImage();
}

} // namespace

TreeImageList& TreeImageList::shared() {
    // Built on the first call, which needs a QApplication because the constructor draws from its
    // style.
    static TreeImageList list;
    return list;
}

TreeImageList::TreeImageList() : objectImage_(standardImage(objectPicture)) {
    // libraryImage must stay the highest fixed index, or the loop below writes past the end.
    images_.assign(TreeImageList::libraryImage + 1, objectImage_);
    for (const FixedImage& fixed : fixedImages)
        images_[fixed.index] = standardImage(fixed.picture);
    baseCount_ = count();
    nextExpected_ = baseCount_;
}

QIcon TreeImageList::icon(int index) const {
    return QIcon(QPixmap::fromImage(image(index)));
}

QImage TreeImageList::image(int index) const {
    if (index < 0 || index >= count())
        return objectImage_;
    return images_[static_cast<std::size_t>(index)];
}

int TreeImageList::append(const QImage& image) {
    images_.push_back(image.scaled(side, side));
    return count() - 1;
}

void TreeImageList::startRebuild() {
    nextExpected_ = baseCount_;
    if (!dirty_)
        return;
    dirty_ = false;
    // While this is zero, mismatch does nothing, so it cannot mark the fresh list dirty.
    nextExpected_ = 0;
    images_.resize(static_cast<std::size_t>(baseCount_));
}

void TreeImageList::markDirty() {
    dirty_ = true;
}

// With 10 expected, 10 passes and 11 comes next; a refused index leaves the counter unchanged.
bool TreeImageList::takeExpected(int image) {
    if (image != nextExpected_)
        return false;
    ++nextExpected_;
    return true;
}

void TreeImageList::mismatch() {
    if (nextExpected_ == 0)
        return;
    nextExpected_ = 0;
    // Images are dropped only at the next startRebuild, so indexes already handed out still
    // resolve until then.
    dirty_ = true;
}
