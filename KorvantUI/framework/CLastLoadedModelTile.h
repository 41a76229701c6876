// The start page's tile of the model loaded last: it names the file, tells in its tool tip
// where the file is and when it was changed, and turns pale and struck through when the file is
// gone. A file on a network path is not looked at: it counts as there, without date.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CWinUITile.h"

#include <string>

class KORVANT_UI_API CLastLoadedModelTile : public CWinUITile {
public:
    // Tool tips hold paths compacted to this many characters.
    static constexpr int maxToolTipPath = 255;
    // The core's texts: a path only reached over the network, a file not found.
    static constexpr int networkPathMessage = 8107;
    static constexpr int fileNotFoundMessage = 8368;

    // The colours go through the shell's theme: the background override from none (unset
    // unless a theme gives one), text and missing-state text from white.
    CLastLoadedModelTile(const std::u16string& path, const QColor& background);

    const std::u16string& path() const { return path_; }
    bool isFileMissing() const { return missing_; }
    // Looks at the file again: its state, name, tool tip and colours.
    void refresh();

    // A path beginning with two separators names a share on another computer.
    static bool isNetworkPath(const std::u16string& path);
    // The file name part of the path.
    static std::u16string fileName(const std::u16string& path);
    // When the file was changed, in the user's short date and the time without seconds; the
    // system's text of the failure when that cannot be read.
    static QString changedText(const std::u16string& path);
    // The path cut to at most `length` characters by an ellipsis in its middle, the file name
    // kept whole where it fits.
    static std::u16string compactPath(const std::u16string& path, std::size_t length);

protected:
    QColor shownBackground(bool hovered) const override;

private:
    std::u16string path_;
    bool missing_ = false;
    QColor backgroundOverride_;
    QColor normalText_;
    QColor missingBackground_;
    QColor missingText_;
    QColor ownBackground_;
};
