#include "KorvantCore/util/FileTypeDialog.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/util/ResMessage.h"
#include "platform/ui/FileDialogWindow.h"

#include <algorithm>
#include <cctype>
#include <clocale>
#include <locale>
#include <sstream>
#include <vector>

namespace {

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The index of the first filter whose patterns take the file's extension; `fallback` when none.
int filterOfExtension(const std::string& filter, const std::filesystem::path& file, int fallback) {
    // Appended, not "*" + text: GCC 12 warns falsely (-Wrestrict) on that operator.
    std::string wanted = "*";
    wanted += lowered(file.extension().string());
    std::vector<std::string> parts;
    std::stringstream text(filter);
    for (std::string part; std::getline(text, part, '|');)
        parts.push_back(part);
    for (std::size_t i = 0; i + 1 < parts.size() && !parts[i].empty(); i += 2) {
        std::stringstream patterns(lowered(parts[i + 1]));
        for (std::string pattern; std::getline(patterns, pattern, ';');)
            if (pattern == wanted)
                return static_cast<int>(i / 2);
    }
    return fallback;
}

} // namespace

FileTypeDialog::FileTypeDialog(Mode mode, std::uint32_t filterText, bool previewOption)
    : FileTypeDialog(mode, ResMessage::loadUtf8(filterText).formatUtf8(), {}, previewOption) {}

FileTypeDialog::FileTypeDialog(Mode mode, std::string filterText, std::string defaultExtension,
                               bool previewOption)
    : mode_(mode), filter_(std::move(filterText)), defaultExtension_(std::move(defaultExtension)),
      previewOption_(previewOption) {}

bool FileTypeDialog::doModal() {
    std::optional<FileDialogWindow::Choice> choice;
    if (!CommandLineOptions::noMessageBox()) {
        const std::u16string filter = BaseDLL::ConvertToUnicode(filter_.c_str());
        const std::u16string extension = BaseDLL::ConvertToUnicode(defaultExtension_.c_str());
        const std::u16string proposal = proposal_.u16string();
        std::u16string checkBox;
        if (mode_ == Mode::save && previewOption_)
            checkBox = ResMessage::load(savePreviewText).formatWide();
        choice = FileDialogWindow::show({mode_ == Mode::open, filter, proposal, extension, checkBox,
                                         preview_, title_, places_});
    }
    std::setlocale(LC_ALL, "C");
    std::locale::global(std::locale::classic());
    if (!choice)
        return false;
    path_ = std::filesystem::path(choice->path);
    filterIndex_ = mode_ == Mode::open ? filterOfExtension(filter_, path_, choice->filterIndex)
                                       : choice->filterIndex;
    preview_ = choice->checkBoxState;
    return true;
}
