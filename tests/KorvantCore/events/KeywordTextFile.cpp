/*
 * Writes small compressed model files for tests and reads them back, either through ObjFileWriter
 * or as raw text, so that a test can compare or load exact contents.
 */
#include "tests/KorvantCore/events/KeywordTextFile.h"

#include "KorvantCore/startup/CompressedStream.h"
#include "KorvantCore/startup/FileDataSource.h"

#include <gtest/gtest.h>

// Appends ".1" to the version: "7" gives the line "Version: 7.1".
std::string KeywordTextFile::header(const std::string& version) {
    return "Tolvane\nVersion: " + version + ".1\n";
}

void KeywordTextFile::write(const std::function<void(ObjFileWriter&)>& body) {
    ObjFileWriter writer("Tolvane");
    ASSERT_TRUE(writer.open(path_, ""));
    body(writer);
    ASSERT_TRUE(writer.close());
}

// Adds no header, so the text must bring its own if a reader is to start on it.
void KeywordTextFile::writeText(const std::string& text) {
    CompressedStream stream;
    ASSERT_TRUE(stream.openForWriting(path_, "", nullptr, nullptr));
    stream.deflateChunk(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    ASSERT_TRUE(stream.finish());
}

std::string KeywordTextFile::body() const {
    ObjFileReader reader("Tolvane");
    EXPECT_EQ(FileDataSource::open(reader.stream(), path_), CompressedStream::opened);
    EXPECT_EQ(reader.start(), 0);
    // The reader takes the line end behind the header line with it.
    std::string body = "\n";
    // A zero character ends the loop, so a body holding one would be cut there.
    for (char c = reader.readChar(); c; c = reader.readChar())
        body += c;
    return body;
}

// EXPECT is used because ASSERT returns a value-less result, which a constructor does not allow.
OpenedReader::OpenedReader(const KeywordTextFile& file) {
    EXPECT_EQ(FileDataSource::open(reader_.stream(), file.path()), CompressedStream::opened);
    EXPECT_EQ(reader_.start(), 0);
}
