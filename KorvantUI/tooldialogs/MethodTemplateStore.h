// The method templates on disk: under the template directory a folder named after the model
// language, in it one folder per category, in each category one template per ".txt" file. The
// file's first line names the template (behind an optional shortcut "^T+" key and separator; a
// name ending in "*" marks a snippet inserted at the caret), the second describes it, the rest
// is its text. The store reads the names once and each text when it is asked for.
#pragma once

#include "KorvantUI/KorvantUIExport.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

class KORVANT_UI_API MethodTemplateStore {
public:
    // Model languages the folders fall back to: English, then none (the categories directly in
    // the template directory).
    static constexpr int noLanguage = 0;
    static constexpr int englishLanguage = 7;
    static constexpr std::size_t longestName = 102;
    static constexpr std::size_t longestDescription = 1022;
    // A root of this many characters or more is no folder the store reads.
    static constexpr std::size_t rootLimit = 259;
    static constexpr unsigned cannotReadMessage = 8291;

    struct MethodTemplate {
        std::u16string category;
        // Upper case; 0 without a shortcut.
        char16_t key = 0;
        std::u16string name;
        std::u16string description;
        std::u16string fileName;
        // The file in full.
        std::u16string path;
        // Inserted at the caret; otherwise the template replaces the method's text.
        bool snippet = false;
    };
    struct Category {
        std::u16string folder;
        std::vector<MethodTemplate> templates;
        bool holdsSnippet() const;
    };

    // The store of the program, loaded on first use from the facade's template directory in the
    // model language, while it holds no category.
    static MethodTemplateStore& process();
    MethodTemplateStore& ensureLoaded();

    // Reads the names of the templates under the directory in the language (the facade names
    // its folder), falling back to English and then to no language folder: the number of
    // templates, or -1 when no folder could be listed. Categories holding a snippet follow the
    // others.
    int load(const std::u16string& directory, int language);
    int count() const { return count_; }
    const std::vector<Category>& categories() const { return categories_; }
    // The folder read, ending in a separator.
    const std::u16string& root() const { return root_; }

    // The template of the shortcut key, any case; the first one met of a key wins. Null for 0,
    // a blank or a key no template has.
    const MethodTemplate* byKey(char16_t key);
    // The template's text behind its two heading lines; none, with message 8291 shown, when
    // the file cannot be read.
    static std::optional<std::u16string> readText(const MethodTemplate& entry);

    // The name and description of a file's first two lines, as the store reads them; none for
    // a file the store skips (its name empty or too long).
    static std::optional<MethodTemplate> readHeading(const std::u16string& text);

private:
    std::u16string root_;
    std::vector<Category> categories_;
    int count_ = 0;
    // Built on the first look-up by key.
    std::vector<const MethodTemplate*> shortcuts_;
    bool shortcutsBuilt_ = false;
};
