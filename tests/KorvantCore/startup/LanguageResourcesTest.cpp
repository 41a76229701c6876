#include "KorvantCore/startup/LanguageResources.h"

#include "platform/registry/RegistryStore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// The sources after the command line: the environment, the setting "LangCode", the locale.
class UiLanguage : public testing::Test {
protected:
    void SetUp() override {
        for (const char* variable : {"KorvantLangCode", "LC_ALL", "LC_MESSAGES", "LANG"})
            unsetenv(variable);
        RegistryStore::deleteKey(RegistryStore::currentUser, u"SOFTWARE\\Quandrel");
    }
    void TearDown() override { SetUp(); }

    static void setLangCode(std::u16string_view value) {
        RegistryStore::Handle key = 0;
        ASSERT_EQ(RegistryStore::createKey(RegistryStore::currentUser,
                                           u"SOFTWARE\\Quandrel\\Quandrel Korvant 14.0",
                                           RegistryStore::keyAllAccess, key),
                  RegistryStore::success);
        RegistryStore::setValue(key, u"LangCode", std::u16string(value));
        RegistryStore::closeKey(key);
    }
};

TEST_F(UiLanguage, CommandLineFirstLetterCaseAside) {
    EXPECT_EQ(LanguageResources::findUiLanguage("Korvant -UILanguage:deu model.tolv"), 1031);
    EXPECT_EQ(LanguageResources::findUiLanguage("Korvant /UILanguage:JPN"), 1041);
    EXPECT_EQ(LanguageResources::findUiLanguage("Korvant -uilanguage:deu"),
              LanguageResources::englishIdentifier);
}

TEST_F(UiLanguage, UnknownNameLeavesItToTheNextSource) {
    setenv("KorvantLangCode", "HUN", 1);
    EXPECT_EQ(LanguageResources::findUiLanguage("Korvant -UILanguage:English"), 1038);
    setenv("KorvantLangCode", "Hungarian", 1); // longer than seven characters: not read
    EXPECT_EQ(LanguageResources::findUiLanguage("Korvant"), LanguageResources::englishIdentifier);
}

TEST_F(UiLanguage, SettingByNumberOrName) {
    setLangCode(u"1041");
    EXPECT_EQ(LanguageResources::findUiLanguage("Korvant"), 1041);
    setLangCode(u"JPN");
    EXPECT_EQ(LanguageResources::findUiLanguage("Korvant"), 1041);
    // Taken even when it names no language.
    setLangCode(u"XYZ");
    setenv("LANG", "de_DE.UTF-8", 1);
    EXPECT_EQ(LanguageResources::findUiLanguage("Korvant"), 0);
}

TEST_F(UiLanguage, TheLocaleLast) {
    setenv("LANG", "de_DE.UTF-8", 1);
    EXPECT_EQ(LanguageResources::findUiLanguage("Korvant"), 1031);
    setenv("LC_MESSAGES", "ru_RU", 1);
    EXPECT_EQ(LanguageResources::findUiLanguage("Korvant"), 1049);
    setenv("LC_ALL", "C", 1);
    EXPECT_EQ(LanguageResources::findUiLanguage("Korvant"), LanguageResources::englishIdentifier);
}

TEST_F(UiLanguage, KeptOnceFoundUntilTheCommandLineChanges) {
    const char* first[] = {"Korvant", "-UILanguage:RUS"};
    LanguageResources::setCommandLine(2, first);
    EXPECT_EQ(LanguageResources::uiLanguage(), 1049);
    EXPECT_EQ(LanguageResources::languageCodeOf(LanguageResources::uiLanguage()), 24);
    EXPECT_EQ(LanguageResources::uiLanguageFolder().parent_path().filename(), "RUS");
    const char* second[] = {"Korvant"};
    LanguageResources::setCommandLine(1, second);
    EXPECT_EQ(LanguageResources::uiLanguage(), LanguageResources::englishIdentifier);
}

TEST(LanguageResourcesNames, IdentifiersOfNames) {
    EXPECT_EQ(LanguageResources::identifierOfName("deu"), 1031);
    EXPECT_EQ(LanguageResources::identifierOfName("CHS-extra"), 2052);
    EXPECT_EQ(LanguageResources::identifierOfName("English"), 0);
    EXPECT_EQ(LanguageResources::identifierOfName("TR"), 0);
    EXPECT_EQ(LanguageResources::languageCodeOf(1055), 29);
    EXPECT_EQ(LanguageResources::languageCodeOf(1234), 7);
}

TEST(LanguageResourcesNames, EnglishIdentifiersOfTexts) {
    EXPECT_EQ(LanguageResources::englishIdentifierOf("Setup Time"), "Setup_Time");
    EXPECT_EQ(LanguageResources::englishIdentifierOf("Time  (min)"), "Time");
    EXPECT_EQ(LanguageResources::englishIdentifierOf("Processing time (s)"), "Processing_time");
    EXPECT_EQ(LanguageResources::englishIdentifierOf(std::string(60, 'x')), std::string(47, 'x'));
}

} // namespace
