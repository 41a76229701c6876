// The core's file open and save dialog: a filter text of the string table (or given), an
// optional default extension and, in save mode, an optional "&Save preview" check box. Without
// boxes there is nobody to choose, and the dialog counts as cancelled.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

class KORVANT_CORE_API FileTypeDialog {
public:
    static constexpr std::uint32_t savePreviewText = 8366;

    enum class Mode { open, save };

    FileTypeDialog(Mode mode, std::uint32_t filterText, bool previewOption = false);
    // The filter as "Description|pattern;pattern|...||", UTF-8.
    FileTypeDialog(Mode mode, std::string filterText, std::string defaultExtension = {},
                   bool previewOption = false);

    // Folder and file name the dialog starts with.
    void setProposal(const std::filesystem::path& proposal) { proposal_ = proposal; }
    void setTitle(std::u16string title) { title_ = std::move(title); }
    // A folder offered beside the file list to jump to.
    void addPlace(const std::filesystem::path& folder) { places_.push_back(folder.u16string()); }

    // True on OK; the choice is then in path(), filterIndex() (in open mode the first filter
    // whose patterns take the chosen file's extension) and preview(). The C locale is "C"
    // afterwards either way.
    bool doModal();

    const std::filesystem::path& path() const { return path_; }
    int filterIndex() const { return filterIndex_; }
    bool preview() const { return preview_; }

private:
    Mode mode_;
    std::string filter_;
    std::string defaultExtension_;
    bool previewOption_;
    std::filesystem::path proposal_;
    std::u16string title_;
    std::vector<std::u16string> places_;
    std::filesystem::path path_;
    int filterIndex_ = 0;
    bool preview_ = false;
};
