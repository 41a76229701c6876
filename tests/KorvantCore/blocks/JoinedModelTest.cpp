/*
 * Builds a path under the fixtures root, reads that file whole, and splits the text at newlines on
 * request.
 */
#include "tests/KorvantCore/blocks/JoinedModelTest.h"

#include "tests/support/FileText.h"

#include <sstream>

std::string JoinedModelTest::fixtureText(const char* name) {
    return fileText(std::string(KORVANT_TEST_FIXTURES) + "/models/" + name);
}

std::vector<std::string> JoinedModelTest::fixtureLines(const char* name) {
    std::istringstream text(fixtureText(name));
    std::vector<std::string> lines;
    // "a\n\nb\n" gives "a", "", "b": the final newline adds no entry.
    for (std::string line; std::getline(text, line);)
        lines.push_back(line);
    return lines;
}
