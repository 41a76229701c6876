// The users' reference in docs/ is the one the registered rows make: a row added, renamed or
// described anew fails here until the reference is written again.
#include "KorvantCore/methods/BuiltinReference.h"

#include "tests/KorvantCore/objects/ObjectModelFixture.h"
#include "tests/support/FileText.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

const std::filesystem::path referenceFile =
    std::filesystem::path(KORVANT_DOCS) / "korscript-builtins.md";

TEST(BuiltinReference, TheFileInDocsIsTheOneTheRowsMake) {
    startObjectModel();
    std::string made = BuiltinReference::markdown();
    EXPECT_EQ(fileText(referenceFile), made)
        << referenceFile << " is stale: write it again with "
        << "build/test/tools/korscript/KorscriptReference docs/korscript-builtins.md";
}

TEST(BuiltinReference, EveryFunctionAndMemberSaysWhatItDoes) {
    startObjectModel();
    std::string made = BuiltinReference::markdown();
    EXPECT_EQ(made.find("|  |\n"), std::string::npos) << "a row without purpose";
    for (const char* name : {"`callEvery` / `aktiviereAlle`", "`to_str`, not listed: `sprint`",
                             "`isVoid` (outdated)", "`append` / `anhängen`"})
        EXPECT_NE(made.find(name), std::string::npos) << name;
}

} // namespace
