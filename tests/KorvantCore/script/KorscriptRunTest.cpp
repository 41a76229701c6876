// Each program in tests/fixtures/korscript-run, run as a queued call, writes the console lines
// written beside it in a file of the same name with the extension .out. A program may hold
// several methods, each opened by a line "=== name"; the last one runs. A missing output file
// fails and shows what the run produced.
#include "KorvantCore/script/Interpreter.h"
#include "tests/KorvantCore/script/ScriptRunFixture.h"
#include "tests/support/FileText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path programFolder = fs::path(KORVANT_FIXTURES) / "korscript-run";

struct Section {
    std::string name;
    std::string source;
};

std::vector<Section> sectionsOf(const std::string& program) {
    std::vector<Section> sections;
    std::istringstream lines(program);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("=== ")) {
            sections.push_back({line.substr(4), ""});
            continue;
        }
        if (sections.empty())
            sections.push_back({"m", ""});
        sections.back().source += line + "\n";
    }
    return sections;
}

class KorscriptRunProgram : public ScriptRunTest,
                            public ::testing::WithParamInterface<std::string> {};

TEST_P(KorscriptRunProgram, WritesTheOutputBesideIt) {
    fs::path source = programFolder / (GetParam() + ".ks");
    fs::path expected = programFolder / (GetParam() + ".out");
    TestMethod* last = nullptr;
    for (const Section& section : sectionsOf(fileText(source)))
        last = methodWithSource(section.name.c_str(), section.source);
    ASSERT_NE(last, nullptr);
    console.output.clear();
    Interpreter::queueCall(last->core(), last);
    Interpreter::runPending();
    const std::string& produced = console.output;
    ASSERT_TRUE(fs::exists(expected)) << "no " << expected << "; the run produced:\n" << produced;
    EXPECT_EQ(produced, fileText(expected)) << source;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, KorscriptRunProgram,
                         ::testing::ValuesIn(fileStems(programFolder, ".ks")),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             std::replace_if(
                                 name.begin(), name.end(), [](char c) { return !std::isalnum(c); },
                                 '_');
                             return name;
                         });

} // namespace
