// The images of the class-library tree, one list per process: the fixed images first (the base
// count), the icons of class-library objects appended behind them. It also keeps the
// bookkeeping by which a rebuild over an unchanged library reuses every appended icon: the
// index the next object icon should have if the icons of the previous rebuild still hold, and
// a dirty mark once they no longer match, after which the next rebuild cuts the list back to
// the fixed images and appends them all anew.
#pragma once

#include <QIcon>
#include <QImage>

#include <vector>

class TreeImageList {
public:
    static constexpr int side = 16;
    // Fixed images the core names: the root without a model, folders, the root folder and
    // libraries.
    static constexpr int noModelImage = 0;
    static constexpr int folderImage = 86;
    static constexpr int rootFolderImage = 87;
    static constexpr int libraryImage = 88;

    static TreeImageList& shared();

    int count() const { return static_cast<int>(images_.size()); }
    int baseCount() const { return baseCount_; }
    // The image; an index outside the list shows as an object of no particular class.
    QIcon icon(int index) const;
    QImage image(int index) const;
    int append(const QImage& image);

    // A rebuild begins: a dirty list is cut back, else the appended icons are expected again.
    void startRebuild();
    // The icons no longer match the tree from here on.
    void markDirty();
    // An item's icon found where the bookkeeping expects it: true, and the next one is expected.
    bool takeExpected(int image);
    // An item's icon does not match: the rest of this rebuild appends anew.
    void mismatch();

private:
    TreeImageList();

    QImage objectImage_;
    std::vector<QImage> images_;
    int baseCount_ = 0;
    int nextExpected_ = 0;
    bool dirty_ = false;
};
