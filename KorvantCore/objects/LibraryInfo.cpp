/*
 * Keeps a library's record, chooses the texts to show for a language, orders versions and finds
 * the library an object lies in. Names and descriptions in several languages share one text,
 * divided by tags between dollar signs; the display functions walk it from tag to tag. Former
 * paths can carry such a tag too, which is dropped where they are compared with or written to
 * other files. Writing and reading the record must keep the same order of strings and marks, since
 * the strings carry no names of their own.
 */
#include "KorvantCore/objects/LibraryInfo.h"

#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/startup/Preferences.h"

#include <algorithm>
#include <iterator>

void LibraryInfo::setVersion(std::string_view version) {
    // The cut counts bytes: "1.0.0-beta-build7" is kept as "1.0.0-beta-buil".
    version_ = version.substr(0, maxVersionLength);
}

void LibraryInfo::setAlternativePaths(std::string_view text) {
    // The new text replaces the whole list, and lines after the eighth are dropped.
    alternativePaths_.clear();
    while (!text.empty() && alternativePaths_.size() < maxAlternativePaths) {
        std::size_t end = text.find('\n');
        alternativePaths_.emplace_back(text.substr(0, end));
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
}

void LibraryInfo::addAlternativePath(std::string_view newPath, std::string_view oldPath) {
    // Erasing first can free the place that the old path needs. When a library moves from .B back
    // to .A, the list {.A} becomes {.B}. If eight other paths are listed, the old path is not
    // recorded.
    std::erase(alternativePaths_, newPath);
    if (alternativePaths_.size() < maxAlternativePaths)
        alternativePaths_.emplace_back(oldPath);
}

// The views point into the stored paths, so they hold only as long as the record lives and its
// list is not changed.
std::vector<std::string_view> LibraryInfo::untaggedAlternativePaths() const {
    std::vector<std::string_view> paths;
    for (const std::string& path : alternativePaths_) {
        std::optional<std::string_view> untagged = withoutLanguageTag(path);
        if (!untagged)
            break;
        paths.push_back(*untagged);
    }
    return paths;
}

std::optional<std::string_view> LibraryInfo::withoutLanguageTag(std::string_view path) {
    if (path.empty() || path.front() != '$')
        return path;
    const std::size_t close = path.find('$', 1);
    if (close == std::string_view::npos)
        return std::nullopt;
    return path.substr(close + 1);
}

namespace {

// The languages that library descriptions are written in, by their codes.
constexpr int tagLanguages[] = {13, 24, 3, 16, 7, 10};

// The language code of a tag's name, compared without case; 0 for a name of none of them.
int codeOfTag(std::string_view name) {
    const int code = Preferences::languageFromName(name);
    return std::ranges::find(tagLanguages, code) != std::end(tagLanguages) ? code : 0;
}

} // namespace

// The result is a view into the name or the description passed in, and must not outlive them. For
// English, "$german$Pumpe\n$english$Pump\nMore" gives "Pump": the German pair is passed over, and
// the text ends at the line break.
std::string_view LibraryInfo::displayName(std::string_view name,
                                          const std::optional<std::string>& description,
                                          int languageCode) {
    if (!description)
        return name;
    const std::string_view text = *description;
    for (std::size_t open = text.find('$'); open != std::string_view::npos;) {
        const std::size_t close = text.find('$', open + 1);
        if (close == std::string_view::npos)
            return name;
        if (codeOfTag(text.substr(open + 1, close - open - 1)) == languageCode) {
            std::size_t end = close + 1;
            // Any byte up to 13 ends the name, so tabs and both kinds of line end do. The cast
            // keeps bytes above 127 from counting as negative and cutting a UTF-8 name short.
            while (end < text.size() && static_cast<unsigned char>(text[end]) > 13)
                ++end;
            return end > close + 1 ? text.substr(close + 1, end - close - 1) : name;
        }
        open = text.find('$', close + 1);
    }
    return name;
}

namespace {

std::string withoutTrailingControls(std::string_view text) {
    while (!text.empty() && static_cast<unsigned char>(text.back()) < 14)
        text.remove_suffix(1);
    return std::string(text);
}

} // namespace

// Take "General\n$english$Pump\nMoves water.\n$german$Pumpe\nHebt Wasser.": English gives "Moves
// water.", German gives "Hebt Wasser.", and any other language gives "General".
std::string LibraryInfo::displayDescription(const std::optional<std::string>& description,
                                            int uiLanguage) {
    if (!description)
        return {};
    const std::string_view text = *description;
    const std::size_t first = text.find('$');
    if (first == std::string_view::npos)
        return std::string(text);
    for (std::size_t open = first; open != std::string_view::npos;) {
        const std::size_t close = text.find('$', open + 1);
        if (close == std::string_view::npos)
            return std::string(text);
        const int code = codeOfTag(text.substr(open + 1, close - open - 1));
        if (code == 0)
            return std::string(text);
        // The rest of the tag line is the library's name in that language, so the block starts on
        // the next line. A tag line that ends the text leaves an empty block.
        std::size_t start = text.find('\n', close + 1);
        start = start == std::string_view::npos ? text.size() : start + 1;
        const std::size_t next = text.find('$', start);
        if (code == uiLanguage)
            return withoutTrailingControls(
                text.substr(start, next == std::string_view::npos ? next : next - start));
        open = next;
    }
    return withoutTrailingControls(text.substr(0, first));
}

namespace {

// The length of the component part that starts at `from`; 0 at the end of the text.
std::size_t componentRest(std::string_view version, std::size_t from) {
    std::size_t end = from;
    while (end < version.size() && static_cast<unsigned char>(version[end]) > '.')
        ++end;
    return end - from;
}

} // namespace

// Traced: 1.10 and 1.9 differ at the third character, where two characters against one remain, so
// 1.10 is newer. For 1.12 and 1.13 one remains on each side, and 2 against 3 decides. For 1.2 and
// 1.2.1 both rests are 0, and the ended text counts as byte 0 against the dot, so 1.2 is older.
int LibraryInfo::compareVersions(std::string_view first, std::string_view second) {
    std::size_t at = 0;
    while (at < first.size() && at < second.size() && first[at] == second[at])
        ++at;
    if (at == first.size() && at == second.size())
        return 0;
    const std::size_t firstRest = componentRest(first, at);
    const std::size_t secondRest = componentRest(second, at);
    if (firstRest != secondRest)
        return firstRest > secondRest ? 1 : -1;
    const int firstByte = at < first.size() ? static_cast<unsigned char>(first[at]) : 0;
    const int secondByte = at < second.size() ? static_cast<unsigned char>(second[at]) : 0;
    return firstByte > secondByte ? 1 : -1;
}

const LibraryInfo* LibraryInfo::enclosing(const NwObj& object) {
    // The search starts at the location, so a folder's own record is not considered here. The
    // first loop passes anything that is no folder; after that, the first location that is no
    // folder ends the walk.
    NwObj* place = object.location();
    while (place && !place->isKindOf(NwObjFolder::Class()))
        place = place->location();
    for (; place && place->isKindOf(NwObjFolder::Class()); place = place->location())
        if (const LibraryInfo* info = static_cast<NwObjFolder*>(place)->libraryInfo())
            return info;
    return nullptr;
}

const LibraryInfo* LibraryInfo::of(const NwObj& object) {
    if (object.isKindOf(NwObjFolder::Class()))
        if (const LibraryInfo* own = static_cast<const NwObjFolder&>(object).libraryInfo())
            return own;
    return enclosing(object);
}

void LibraryInfo::writeTo(ObjFileWriter& writer, std::string_view keyword) const {
    writer.writeKeyword(keyword);
    writer.writeString(name_.c_str());
    writer.writeString(version_.c_str());
    writer.writeString(description_ ? description_->c_str() : nullptr);
    if (alternativePaths_.empty()) {
        // A null string stands for an empty list, and reading it back leaves the list empty.
        writer.writeString(nullptr);
    } else {
        std::string joined;
        for (const std::string& path : alternativePaths_)
            joined.append(joined.empty() ? "" : "\n").append(path);
        writer.writeString(joined.c_str());
    }
    // The marks follow the strings as raw bytes, each with a space before it, and 3D must come
    // first because the reader tests for it first.
    if (requires3D_)
        writer.writeRaw(" 3D", 3);
    if (!prohibitAccess_)
        writer.writeRaw(" A", 2);
}

std::unique_ptr<LibraryInfo> LibraryInfo::readFrom(ObjFileReader& reader) {
    auto info = std::make_unique<LibraryInfo>();
    const char* name = reader.readString();
    info->name_ = name ? name : "";
    const char* version = reader.readString();
    info->setVersion(version ? version : "");
    if (const char* description = reader.readString())
        info->description_ = description;
    if (const char* paths = reader.readString())
        info->setAlternativePaths(paths);
    // Bytes are peeked at before they are taken, so whatever follows a record without marks stays
    // unread. For " 3D A" the space, the 3, the D and the second space are taken in turn, which
    // leaves the A for the test below.
    if (reader.peekByte() == ' ')
        reader.readChar();
    if (reader.peekByte() == '3') {
        info->requires3D_ = true;
        reader.readChar();
        if (reader.peekByte() == 'D')
            reader.readChar();
        if (reader.peekByte() == ' ')
            reader.readChar();
    }
    if (reader.peekByte() == 'A') {
        reader.readChar();
        info->prohibitAccess_ = false;
    } else {
        // A missing mark depends on the file's age: major version 17 leaves access allowed, 18
        // prohibits it.
        info->prohibitAccess_ = reader.majorVersion() > lastMajorVersionWithoutProhibition;
    }
    return info;
}
