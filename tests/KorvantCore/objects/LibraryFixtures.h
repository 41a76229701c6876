// The library files of tests/fixtures/classlibraries made in a folder: each "NAME.txt" there
// becomes the library file NAME whose "LibData" stream holds the text (a first line
// "#version V" gives the stream's header that version); other files are copied as they are.
#pragma once

#include <filesystem>

void writeLibraryFixtures(const std::filesystem::path& target);
