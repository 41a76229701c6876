// Locales that the machine need not have installed: compiled by localedef into a folder that
// LOCPATH names for the rest of the run. glibc keeps that path and never frees it, so a program
// that uses them suppresses the leak report of __argz_add_sep.
#pragma once

#include "tests/support/TempFolder.h"

#include <clocale>
#include <cstdlib>
#include <set>
#include <string>

class TestLocales {
public:
    static TestLocales& get() {
        static TestLocales locales;
        return locales;
    }

    // The source is a locale source file or the name of one the C library ships ("de_DE");
    // false when the machine cannot build locales.
    bool build(const std::string& name, const std::string& source, const std::string& charmap) {
        if (built_.count(name))
            return true;
        const std::string command = "localedef -i \"" + source + "\" -f " + charmap + " \"" +
                                    (folder_ / name).string() + "\" >/dev/null 2>&1";
        std::system(command.c_str());
        if (!usable(name))
            return false;
        built_.insert(name);
        return true;
    }

private:
    TestLocales() { setenv("LOCPATH", folder_.path().c_str(), 1); }

    static bool usable(const std::string& name) {
        const std::string saved = std::setlocale(LC_CTYPE, nullptr);
        const bool set = std::setlocale(LC_CTYPE, name.c_str()) != nullptr;
        std::setlocale(LC_CTYPE, saved.c_str());
        return set;
    }

    TempFolder folder_;
    std::set<std::string> built_;
};

// One category of the C library's locale set for a scope; inactive, changing nothing, when the
// locale cannot be set.
class ScopedLocale {
public:
    ScopedLocale(int category, const std::string& name)
        : category_(category), saved_(std::setlocale(category, nullptr)) {
        active_ = std::setlocale(category, name.c_str()) != nullptr;
    }
    ~ScopedLocale() { std::setlocale(category_, saved_.c_str()); }
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

    bool active() const { return active_; }

private:
    int category_;
    std::string saved_;
    bool active_ = false;
};
