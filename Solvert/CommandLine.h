// The solid converter's command line:
//   Solvert input-file [-output name] [-dest folder] [-f list-file] [-monolithicJT] [-h | -?]
// Options begin with "-" or "/" and are matched ignoring case; "/" before no known option's
// name begins an absolute path. Input names come before any option, and after an option every
// plain argument must be that option's value. Unknown options are skipped. The readings fill
// the option record.
#pragma once

#include "Solvert/ConverterOptions.h"

#include <string>
#include <vector>

class CommandLine {
public:
    explicit CommandLine(ConverterOptions& options) : options_(options) {}

    // Reads `arguments` (the program name first); when it is invalid or the extended usage was
    // asked for, prints the usage and answers false.
    bool readOrPrintUsage(const std::vector<std::string>& arguments);
    // True when valid: the input exists with a known kind, or a list of entries was given.
    bool read(const std::vector<std::string>& arguments);
    // Reads the program's command line again and then the entry as a command line of its own;
    // true when the entry is to be converted.
    bool readListEntry(const std::string& entry, const std::vector<std::string>& arguments);

    // A name with a folder keeps it; a bare name goes into the destination folder as known now.
    // Either way its extension becomes ".jt".
    void deriveOutputName(const std::string& name);

    // A list entry's words: a word in double quotes keeps them and may hold blanks. Empty when
    // the entry is refused (a closing quote not followed by a blank, more than 127 words).
    static std::vector<std::string> listEntryWords(const std::string& entry);

private:
    struct Reading;

    bool takeOption(const std::string& argument, Reading& reading);
    bool takeValue(const std::string& argument, Reading& reading);
    // Settles the input, the destination and the output name once all arguments are read.
    bool settle(const Reading& reading);
    bool classifyInput();
    bool readListFile();
    void takeDestination(const std::string& argument);

    ConverterOptions& options_;
};
