// The installer's command line: switches are '/' or '-' and a letter; "s" runs silently, "t"
// and a blank give the installation folder (quoted or up to the next blank), and the text
// behind the last switch is the service-pack number. Every '/' of the line is sought before
// any '-', so a '-' switch in front of a '/' switch is passed over.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class InstallCommandLine {
public:
    explicit InstallCommandLine(std::u16string_view line);

    bool silent() const { return silent_; }
    // Whether "t" gave a folder, and which.
    bool hasFolder() const { return hasFolder_; }
    const std::u16string& folder() const { return folder_; }
    int servicePack() const { return servicePack_; }
    // A quoted "t" folder whose closing quote is missing; nothing else is then valid.
    bool missingQuote() const { return missingQuote_; }

    // The arguments of a program joined into one line, those holding blanks in double quotes,
    // as the system hands a command line to a program of its own.
    static std::u16string joined(const std::vector<std::u16string>& arguments);

private:
    bool silent_ = false;
    bool hasFolder_ = false;
    std::u16string folder_;
    int servicePack_ = 0;
    bool missingQuote_ = false;
};
