// A setting's value written behind a keyword and a blank, as attribute blocks hold it, with a
// keyword behind it, so that a reader that takes too much or too little is seen.
#pragma once

#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "tests/support/KeywordTextFile.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

class ValueTextFile {
public:
    // The text from the keyword line to the keyword after the value.
    template <class Write> std::string write(Write value) {
        return file_.write([&](ObjFileWriter& writer) {
            writer.writeKeyword("Value");
            value(writer);
            writer.writeKeyword("next");
        });
    }
    // A text of its own behind "Value", in a text of the 3D part's version `common` (none when
    // empty).
    void writeValue(const std::string& text, const std::string& common = "") {
        std::string header = KeywordTextFile::header("18.0.0");
        if (!common.empty())
            header.insert(header.size() - 1, " Common: " + common);
        file_.writeText(header + "\nValue" + text + "\nnext\n");
    }
    // What a text from write holds behind "Value".
    static std::string valueOf(const std::string& written) {
        constexpr std::string_view before = "\nValue";
        constexpr std::string_view after = "\nnext\n";
        return written.substr(before.size(), written.size() - before.size() - after.size());
    }
    // A reader just behind the "Value" keyword.
    ObjFileReader& atValue() {
        ObjFileReader& reader = file_.read();
        EXPECT_STREQ(reader.peekKeyword(), "Value");
        return reader;
    }
    // A reader behind the "Value" keyword and its blank, where a record's text starts.
    ObjFileReader& atRecord() {
        ObjFileReader& reader = atValue();
        reader.consumeKeyword();
        return reader;
    }
    // Whether the reader stopped just before the following keyword.
    static bool atNext(ObjFileReader& reader) {
        return std::string_view(reader.peekKeyword()) == "next";
    }

private:
    KeywordTextFile file_;
};
