/*
 * Rebuilds the fixture tree under a target folder: text files become library files, .md files are
 * left out and the rest are copied. The walk reaches a folder before its contents, so subfolders
 * exist by the time their files are written.
 */
#include "tests/KorvantCore/objects/LibraryFixtures.h"

#include "KorvantCore/objects/LibraryHeaderStream.h"
#include "KorvantCore/startup/ObjFileWriter.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

void writeLibraryFile(const fs::path& file, std::string body) {
    ObjFileWriter writer(LibraryHeaderStream::magic);
    // The prefix is 9 characters long: for "#version 2.1\n" end is 12, the version is "2.1" and 13
    // characters are erased.
    if (body.starts_with("#version ")) {
        const std::size_t end = body.find('\n');
        writer.setVersionText(body.substr(9, end - 9));
        body.erase(0, end + 1);
    }
    // The header line has no line end of its own.
    body.insert(0, "\n");
    // A failed assertion leaves only this function, so the caller goes on with the next file.
    ASSERT_TRUE(writer.open(file, LibraryHeaderStream::streamName));
    writer.writeRaw(body.data(), body.size());
    ASSERT_TRUE(writer.close());
}

} // namespace

void writeLibraryFixtures(const fs::path& target) {
    const fs::path fixtures = fs::path(KORVANT_FIXTURES) / "classlibraries";
    for (const fs::directory_entry& item : fs::recursive_directory_iterator(fixtures)) {
        const fs::path made = target / fs::relative(item.path(), fixtures);
        if (item.is_directory()) {
            fs::create_directories(made);
        } else if (item.path().extension() == ".txt") {
            std::ifstream in(item.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            // stem() drops only the last extension, so "a.lib.txt" becomes "a.lib".
            writeLibraryFile(made.parent_path() / made.stem(), text.str());
        } else if (item.path().extension() != ".md") {
            fs::copy_file(item.path(), made);
        }
    }
}
