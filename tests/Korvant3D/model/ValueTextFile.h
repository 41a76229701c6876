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
    // A text of its own behind "Value".
    void writeValue(const std::string& text) {
        file_.writeText(KeywordTextFile::header("18.0.0") + "\nValue" + text + "\nnext\n");
    }
    // A reader just behind the "Value" keyword.
    ObjFileReader& atValue() {
        ObjFileReader& reader = file_.read();
        EXPECT_STREQ(reader.peekKeyword(), "Value");
        return reader;
    }
    // Whether the reader stopped just before the following keyword.
    static bool atNext(ObjFileReader& reader) {
        return std::string_view(reader.peekKeyword()) == "next";
    }

private:
    KeywordTextFile file_;
};
