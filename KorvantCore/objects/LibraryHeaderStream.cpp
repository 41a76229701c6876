/*
 * Writes and reads the keyword stream that describes a file's library and the libraries its
 * objects use. Writing puts the library's own lines first and then walks the marked folders from
 * the root for the used ones. The readers share one pattern: open and start the stream, take
 * optional keywords in the order in which they were written, pass over unknown ones, and close.
 * Because reading moves a single position forward, the header has to be taken before the used
 * libraries. With a root folder present, the model reader also looks up the matching folder for
 * the paths it has read.
 */
#include "KorvantCore/objects/LibraryHeaderStream.h"

#include "KorvantCore/objects/LibraryFolders.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/startup/CompressedStream.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

#include <algorithm>
#include <string_view>

namespace {

std::string joinedLines(const std::vector<std::string_view>& lines) {
    std::string text;
    for (std::string_view line : lines)
        text.append(text.empty() ? "" : "\n").append(line);
    return text;
}

// At most `maxPaths` lines of the text appended to the paths.
void appendLines(std::vector<std::string>& paths, std::string_view text) {
    // The limit counts what the list already holds: after the library's own path, seven more lines
    // fit. An empty line in the middle becomes an empty entry, while a line break at the very end
    // adds none.
    while (!text.empty() && paths.size() < LibraryHeaderStream::maxPaths) {
        const std::size_t end = text.find('\n');
        paths.emplace_back(text.substr(0, end));
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
}

// A missing string becomes an empty version, and a longer one is cut to the same 15 bytes that a
// library record keeps.
std::string versionOf(const char* text) {
    return std::string(std::string_view(text ? text : "").substr(0, LibraryInfo::maxVersionLength));
}

bool isMarked(const NwObj& object) {
    return (object.marks() & NwObj::temporaryMarker) != 0;
}

NwObjFolder* asFolder(NwObj* object) {
    return object->isKindOf(NwObjFolder::Class()) ? static_cast<NwObjFolder*>(object) : nullptr;
}

// The "UsedLib" lines of the library folders among the marked children of the folder, and of
// those inside the marked folders that are no library.
void writeUsedLibraries(ObjFileWriter& writer, const NwObjFolder& folder,
                        const NwObjFolder* library) {
    for (std::int32_t i = 0; i < folder.childCount(); ++i) {
        NwObjFolder* child = asFolder(folder.childAt(i));
        // The library being saved is left out together with all that lies in it, since the walk
        // does not go down into it.
        if (!child || child == library || !isMarked(*child))
            continue;
        const LibraryInfo* info = child->libraryInfo();
        // A plain folder is searched for libraries further down. A library is written as a whole
        // and not entered, so libraries inside it get no line of their own.
        if (!info) {
            writeUsedLibraries(writer, *child, library);
            continue;
        }
        std::vector<std::string_view> paths = info->untaggedAlternativePaths();
        // The list holds views, so this string and the record must both outlive the joining below.
        // The current path goes to the front, because readers expect it before the former ones.
        const std::string path = child->getPath().value_or("");
        paths.insert(paths.begin(), path);
        writer.writeKeyword("UsedLib");
        writer.writeString(info->name().c_str());
        writer.writeString(info->version().c_str());
        writer.writeString(joinedLines(paths).c_str());
    }
}

void writeHeaderLines(ObjFileWriter& writer, const NwObjFolder& library) {
    const LibraryInfo& info = *library.libraryInfo();
    // The order of these lines is part of the format: the header readers test for each keyword
    // once, in this order, and would miss one that came earlier or later. The former paths
    // therefore stand before the path, and are left out when there are none.
    if (!info.alternativePaths().empty()) {
        writer.writeKeyword("Alt");
        writer.writeString(joinedLines(info.untaggedAlternativePaths()).c_str());
    }
    writer.writeKeyword("Path");
    writer.writeString(library.getPath().value_or("").c_str());
    writer.writeKeyword("Name");
    writer.writeString(info.name().c_str());
    writer.writeKeyword("Descr");
    writer.writeString(info.description() ? info.description()->c_str() : nullptr);
    writer.writeKeyword("LibVer");
    writer.writeString(info.version().c_str());
    if (info.requires3D())
        writer.writeKeyword("3D");
    if (!info.prohibitsAccess())
        writer.writeKeyword("A");
}

// The reader on the file's stream, started; false when the stream cannot be read.
bool openStream(ObjFileReader& reader, const std::filesystem::path& file) {
    // A nonzero result means failure here and for the start below. Both failure paths clean up by
    // themselves, so a caller that gets false returns without closing the reader.
    if (reader.stream().openForReading(file, LibraryHeaderStream::streamName, nullptr, false) !=
        0) {
        reader.stream().releaseStorage();
        return false;
    }
    if (reader.start() != 0) {
        reader.close();
        return false;
    }
    return true;
}

// The keyword is consumed only when it matches. An optional line that is absent thus leaves the
// position unchanged for the next test.
bool takeKeyword(ObjFileReader& reader, std::string_view keyword) {
    if (reader.peekKeyword() != keyword)
        return false;
    reader.consumeKeyword();
    return true;
}

std::string stringOf(ObjFileReader& reader, std::size_t limit) {
    const char* text = reader.readString();
    return std::string(std::string_view(text ? text : "").substr(0, limit));
}

std::optional<LibraryHeader> readHeaderLines(ObjFileReader& reader, NwObjFolder* root) {
    std::string alternatives;
    if (takeKeyword(reader, "Alt")) {
        const char* text = reader.readString();
        alternatives = text ? text : "";
    }
    // A file that holds no library begins with its used libraries or is empty, so neither keyword
    // above matches. The reader then still stands before the first used library, and the caller
    // can go on reading from there.
    if (!takeKeyword(reader, "Path"))
        return std::nullopt;
    LibraryHeader header;
    const char* path = reader.readString();
    header.paths.emplace_back(path ? path : "");
    appendLines(header.paths, alternatives);
    if (takeKeyword(reader, "Name"))
        if (const char* name = reader.readString())
            header.name = name;
    // The description is not kept, but its string has to be read to reach the version behind it.
    if (takeKeyword(reader, "Descr"))
        reader.readString();
    if (takeKeyword(reader, "LibVer"))
        header.version = versionOf(reader.readString());
    header.requires3D = takeKeyword(reader, "3D");
    if (root)
        header.folder = LibraryFolders::findLibraryFolder(*root, header.paths);
    return header;
}

void readUsedLibraries(ObjFileReader& reader, NwObjFolder* root,
                       std::vector<UsedLibraryRecord>& used) {
    for (std::string_view keyword = reader.peekKeyword(); !keyword.empty();
         keyword = reader.peekKeyword()) {
        if (keyword != "UsedLib") {
            // Keywords left over from the header, such as the access mark, are passed over here,
            // so they do not end the list of used libraries.
            reader.skipValue();
            continue;
        }
        reader.consumeKeyword();
        UsedLibraryRecord record;
        const char* name = reader.readString();
        record.name = name ? name : "";
        record.version = versionOf(reader.readString());
        const char* paths = reader.readString();
        appendLines(record.paths, paths ? paths : "");
        record.requires3D = takeKeyword(reader, "3D");
        if (root)
            record.folder = LibraryFolders::findLibraryFolder(*root, record.paths);
        used.push_back(std::move(record));
    }
}

} // namespace

bool LibraryHeaderStream::writeLibraryHeader(const std::filesystem::path& file,
                                             NwObjFolder* library) {
    ObjFileWriter writer(magic);
    if (!writer.open(file, streamName))
        return false;
    if (library && library->libraryInfo())
        writeHeaderLines(writer, *library);
    // This part runs without a library as well, which is how an ordinary object file gets its list
    // of used libraries.
    if (NwObjFolder* root = NwObjFolder::rootFolder())
        writeUsedLibraries(writer, *root, library);
    return writer.close();
}

std::optional<LibraryHeader>
LibraryHeaderStream::readLibraryHeader(const std::filesystem::path& file,
                                       std::vector<UsedLibraryRecord>& used) {
    ObjFileReader reader(magic);
    if (!openStream(reader, file))
        return std::nullopt;
    NwObjFolder* root = NwObjFolder::rootFolder();
    std::optional<LibraryHeader> header = readHeaderLines(reader, root);
    // Runs even when no header was found, so the caller can get used libraries along with an empty
    // result.
    readUsedLibraries(reader, root, used);
    reader.close();
    return header;
}

std::optional<LibraryFileRecord>
LibraryHeaderStream::readCatalogueRecord(const std::filesystem::path& file) {
    ObjFileReader reader(magic, true);
    if (!openStream(reader, file))
        return std::nullopt;
    std::optional<LibraryFileRecord> record;
    // The limit 0x1200C7 is 18 × 65536 + 0 × 256 + 199: a file of 18.0.199 is still taken, one of
    // 18.0.200 gives no record.
    if (reader.packedVersion() <= newestCataloguedVersion) {
        record.emplace();
        if (takeKeyword(reader, "Alt"))
            record->alternatives = stringOf(reader, 7999);
        if (!takeKeyword(reader, "Path")) {
            // Without a path there is nothing to catalogue. The reset also keeps the loop below
            // from running, and the reader is still closed at the end.
            record.reset();
        } else {
            record->path = stringOf(reader, 399);
            if (takeKeyword(reader, "Name"))
                record->name = stringOf(reader, 239);
            if (takeKeyword(reader, "Descr"))
                record->description = stringOf(reader, 7999);
            if (takeKeyword(reader, "LibVer"))
                record->version = stringOf(reader, LibraryInfo::maxVersionLength);
        }
    }
    // Without a record the keyword starts out empty and the loop is skipped, so the record can be
    // used inside without a test.
    for (std::string_view keyword = record ? reader.peekKeyword() : std::string_view();
         !keyword.empty(); keyword = reader.peekKeyword()) {
        if (keyword != "UsedLib") {
            reader.skipValue();
            continue;
        }
        reader.consumeKeyword();
        // Name and version of the used library are read only to get to its paths.
        reader.readString();
        reader.readString();
        const std::string lines = stringOf(reader, 7999);
        for (std::string_view rest = lines; !rest.empty();) {
            const std::size_t end = rest.find('\n');
            std::string line(rest.substr(0, end));
            // Paths are gathered over all used libraries, without empty lines or repeats: the
            // texts ".A\n.B" and ".B\n.C" give .A, .B and .C.
            if (!line.empty() &&
                std::ranges::find(record->usedLibraries, line) == record->usedLibraries.end())
                record->usedLibraries.push_back(std::move(line));
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        }
    }
    reader.close();
    return record;
}

std::string LibraryHeaderStream::libraryVersionFromFile(const std::filesystem::path& file) {
    ObjFileReader reader(magic);
    if (!openStream(reader, file))
        return {};
    std::string version;
    for (std::string_view keyword = reader.peekKeyword(); !keyword.empty();
         keyword = reader.peekKeyword()) {
        const bool isVersion = keyword == "LibVer";
        reader.consumeKeyword();
        const char* value = reader.readString();
        // The first version line ends the search. Its text is returned uncut, unlike in the
        // readers above.
        if (isVersion) {
            version = value ? value : "";
            break;
        }
    }
    reader.close();
    return version;
}
