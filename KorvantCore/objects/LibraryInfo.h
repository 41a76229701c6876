// What makes a folder a class library: the library's name, version, description, whether it needs
// 3D, whether its methods may reach the computer, and the dotted paths under which it was known
// before. The folder owns its record and writes it as one line of its block.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class NwObj;
class ObjFileReader;
class ObjFileWriter;

class KORVANT_CORE_API LibraryInfo {
public:
    static constexpr std::size_t maxVersionLength = 15;
    static constexpr std::size_t maxAlternativePaths = 8;
    // Files up to this major version were written before access to the computer could be
    // prohibited: a record without the allowed mark allows it there.
    static constexpr int lastMajorVersionWithoutProhibition = 17;

    // A new record: "no-name", "1.0.0", no description, no 3D, access prohibited.
    LibraryInfo() = default;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& version() const { return version_; }
    // Cut to 15 bytes.
    void setVersion(std::string_view version);
    const std::optional<std::string>& description() const { return description_; }
    void setDescription(std::optional<std::string> text) { description_ = std::move(text); }
    bool requires3D() const { return requires3D_; }
    void setRequires3D(bool on) { requires3D_ = on; }
    // Whether methods of the library are refused access to the computer.
    bool prohibitsAccess() const { return prohibitAccess_; }
    void setProhibitsAccess(bool on) { prohibitAccess_ = on; }
    const std::vector<std::string>& alternativePaths() const { return alternativePaths_; }
    // The lines of the text, at most 8.
    void setAlternativePaths(std::string_view text);
    // The library moved from `oldPath` to `newPath` and stays the same library: the new path
    // leaves the list and the old one joins it while fewer than 8 are listed.
    void addAlternativePath(std::string_view newPath, std::string_view oldPath);

    // The library's name in the language of the code (a model language code): in the
    // description, the text that follows the first tag of that language ("$english$") on its
    // line; the name itself when no such tag or no text follows, or a "$" is not closed.
    std::string_view displayName(int languageCode) const {
        return displayName(name_, description_, languageCode);
    }
    static std::string_view displayName(std::string_view name,
                                        const std::optional<std::string>& description,
                                        int languageCode);
    // The description in the user-interface language: the block after the tag line of that
    // language up to the next "$", else the general text before the first tag, without
    // trailing line ends; the whole text without tags, or when a tag is not closed or names a
    // language of none of the blocks' kinds.
    static std::string displayDescription(const std::optional<std::string>& description,
                                          int uiLanguage);

    // The alternative paths as other files name them: language tags dropped; an entry that
    // opens a tag without closing it ends the list.
    std::vector<std::string_view> untaggedAlternativePaths() const;
    // The path after its language tag ("$german$.A.B" gives ".A.B"); none for a "$" that no
    // second "$" closes.
    static std::optional<std::string_view> withoutLanguageTag(std::string_view path);
    // Negative when `first` is the older version, 0 when equal, positive when newer. Versions
    // are dotted numbers: at the first differing character a component (a run of characters
    // above ".") that goes on longer is the greater, so 1.10 follows 1.9 and 2.0 follows 1.99;
    // components ending together are decided by that character.
    static int compareVersions(std::string_view first, std::string_view second);

    // The record of the first folder carrying one, from the folder nearest to the object (frames
    // passed) upwards while the locations are folders; null when none does.
    static const LibraryInfo* enclosing(const NwObj& object);
    // The library the object belongs to: a folder's own record, else the enclosing one.
    static const LibraryInfo* of(const NwObj& object);

    // The keyword, name, version, description and alternative paths as strings (a missing one as
    // 0), then " 3D" when 3D is needed and " A" when access is allowed.
    void writeTo(ObjFileWriter& writer, std::string_view keyword) const;
    // The line behind the keyword.
    static std::unique_ptr<LibraryInfo> readFrom(ObjFileReader& reader);

private:
    std::string name_ = "no-name";
    std::string version_ = "1.0.0";
    std::optional<std::string> description_;
    bool requires3D_ = false;
    bool prohibitAccess_ = true;
    std::vector<std::string> alternativePaths_;
};
