/*
 * Scans template folders into memory and finds entries by shortcut key. ensureLoaded() triggers
 * load() while the store is empty; load() runs readHeading() on each file it can read and keeps
 * only the headings, and readText() later opens the file again for the rest. byKey() builds its
 * index of pointers into the loaded categories on the first look-up, so a pointer it returned must
 * not be used after the next successful load().
 */
#include "KorvantUI/tooldialogs/MethodTemplateStore.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/methodeditor/CMethodEditCtrl.h"
#include "platform/ui/QtText.h"

#include <QDir>

#include <algorithm>
#include <cwctype>

namespace {

constexpr std::u16string_view commentMark = u"--";
constexpr std::u16string_view shortcutPrefix = u"^T+";
constexpr std::u16string_view templateExtension = u".txt";

// A line written as a comment loses the mark and one blank behind it.
std::u16string_view withoutCommentMark(std::u16string_view line) {
    if (!line.starts_with(commentMark))
        return line;
    line.remove_prefix(commentMark.size());
    if (!line.empty() && line.front() == u' ')
        line.remove_prefix(1);
    return line;
}

// The line that starts at `at`, without its line end; `at` then stands on the next line.
std::u16string_view nextLine(std::u16string_view text, std::size_t& at) {
    if (at >= text.size())
        return {};
    // Without a line feed find() gives npos, which min() turns into the end of the text. The
    // offset can then be one past the size, so it must be bounded before it is used with substr().
    const std::size_t end = std::min(text.find(u'\n', at), text.size());
    const std::u16string_view line = text.substr(at, end - at);
    at = end + 1;
    return line;
}

char16_t upperCase(char16_t key) {
    return static_cast<char16_t>(std::towupper(static_cast<wint_t>(key)));
}

bool endsInSeparator(const std::u16string& folder) {
    return !folder.empty() && (folder.back() == u'/' || folder.back() == u'\\');
}

std::u16string joined(const std::u16string& folder, const std::u16string& name) {
    return folder.empty() || endsInSeparator(folder) ? folder + name : folder + u'/' + name;
}

QStringList entriesOf(const QString& folder, QDir::Filters filters) {
    return QDir(folder).entryList(filters | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

// One snippet is enough to move the whole category: with snippets in B and D, the order A, B, C, D
// becomes A, C, D, B.
bool MethodTemplateStore::Category::holdsSnippet() const {
    return std::any_of(templates.begin(), templates.end(),
                       [](const MethodTemplate& entry) { return entry.snippet; });
}

MethodTemplateStore& MethodTemplateStore::process() {
    static MethodTemplateStore store;
    return store;
}

MethodTemplateStore& MethodTemplateStore::ensureLoaded() {
    // A load that found no category leaves the list empty, so the next call tries again.
    if (categories_.empty())
        if (VantrixAPI* facade = DialogIF::facade())
            load(facade->GetTemplateDirectory(), facade->GetModelLanguage2());
    return *this;
}

std::optional<MethodTemplateStore::MethodTemplate>
MethodTemplateStore::readHeading(const std::u16string& text) {
    std::size_t at = 0;
    // Example: "-- ^T+k Loop*" loses the mark and blank, gives the key K, drops five more
    // characters and leaves the name "Loop*", a snippet; the star stays in the name.
    std::u16string_view name = withoutCommentMark(nextLine(text, at));
    // The limit covers the shortcut prefix too, as it is checked before that is removed.
    if (name.size() > longestName)
        return std::nullopt;
    MethodTemplate heading;
    if (name.starts_with(shortcutPrefix)) {
        if (name.size() > shortcutPrefix.size())
            heading.key = upperCase(name[shortcutPrefix.size()]);
        // The key and the character that parts it from the name; a prefix with nothing behind
        // leaves no name.
        name.remove_prefix(std::min(name.size(), shortcutPrefix.size() + 2));
    }
    if (name.empty())
        return std::nullopt;
    heading.name = name;
    heading.snippet = name.back() == u'*';
    heading.description = withoutCommentMark(nextLine(text, at)).substr(0, longestDescription);
    return heading;
}

int MethodTemplateStore::load(const std::u16string& directory, int language) {
    VantrixAPI* facade = DialogIF::facade();
    const char16_t* languageName =
        language != noLanguage && facade ? facade->GetLanguageString(language) : u"";
    std::u16string root = language != noLanguage ? joined(directory, languageName) : directory;
    if (!endsInSeparator(root))
        root += u'/';
    const QString folder = toQString(root);
    // The length includes the ending separator, so 258 characters are the most that pass; a longer
    // root ends the search without a fallback.
    if (root.size() >= rootLimit)
        return -1;
    if (!QDir(folder).exists() || !QDir(folder).isReadable()) {
        if (language == noLanguage)
            return -1;
        // The chain ends: another language goes to English, English to none, and none returns -1
        // above.
        return load(directory, language == englishLanguage ? noLanguage : englishLanguage);
    }
    // Nothing is replaced until a folder is found, so a failed load keeps the earlier contents.
    // The shortcuts must be cleared with the categories, since they point into them.
    root_ = root;
    categories_.clear();
    shortcuts_.clear();
    shortcutsBuilt_ = false;
    count_ = 0;
    for (const QString& categoryName : entriesOf(folder, QDir::Dirs)) {
        // The listing includes hidden entries, so names with a leading dot have to be dropped
        // here.
        if (categoryName.startsWith(u'.'))
            continue;
        Category category{fromQString(categoryName), {}};
        const QString categoryFolder = folder + categoryName + u'/';
        for (const QString& fileName : entriesOf(categoryFolder, QDir::Files)) {
            if (!fileName.endsWith(toQString(templateExtension), Qt::CaseSensitive))
                continue;
            const std::u16string path = fromQString(categoryFolder + fileName);
            const std::optional<std::u16string> text = CMethodEditCtrl::readSourceFile(path);
            std::optional<MethodTemplate> heading = text ? readHeading(*text) : std::nullopt;
            if (!heading)
                continue;
            heading->category = category.folder;
            heading->fileName = fromQString(fileName);
            heading->path = path;
            category.templates.push_back(std::move(*heading));
            ++count_;
        }
        // A category is kept even when no file in it qualified.
        categories_.push_back(std::move(category));
    }
    // The categories with snippets go behind the others, each moved to the end as met from the
    // last to the first.
    for (std::size_t index = categories_.size(); index-- > 0;)
        if (categories_[index].holdsSnippet())
            std::rotate(categories_.begin() + static_cast<std::ptrdiff_t>(index),
                        categories_.begin() + static_cast<std::ptrdiff_t>(index) + 1,
                        categories_.end());
    return count_;
}

const MethodTemplateStore::MethodTemplate* MethodTemplateStore::byKey(char16_t key) {
    if (key == 0 || key == u' ')
        return nullptr;
    key = upperCase(key);
    // The index follows the final order load() gave the categories, so of two templates with the
    // same key in different categories the one in the earlier category answers.
    if (!shortcutsBuilt_) {
        for (const Category& category : categories_)
            for (const MethodTemplate& entry : category.templates)
                if (entry.key != 0 && std::none_of(shortcuts_.begin(), shortcuts_.end(),
                                                   [&](const MethodTemplate* known) {
                                                       return known->key == entry.key;
                                                   }))
                    shortcuts_.push_back(&entry);
        shortcutsBuilt_ = true;
    }
    for (const MethodTemplate* entry : shortcuts_)
        if (entry->key == key)
            return entry;
    return nullptr;
}

std::optional<std::u16string> MethodTemplateStore::readText(const MethodTemplate& entry) {
    std::optional<std::u16string> text = CMethodEditCtrl::readSourceFile(entry.path);
    if (!text) {
        if (VantrixAPI* facade = DialogIF::facade())
            facade->DisplayNwMessage(cannotReadMessage, 1, 1);
        return std::nullopt;
    }
    // Skips the two heading lines; a file that has no third line gives an empty text, not a
    // failure.
    std::size_t at = 0;
    nextLine(*text, at);
    nextLine(*text, at);
    return text->substr(std::min(at, text->size()));
}
