// Texts read through the VRML 1.0 reader in the test's process, with the messages it writes to
// standard error.
#pragma once

#include "Meshvert/parsers/vrml1/QvGroup.h"
#include "Meshvert/parsers/vrml1/QvMFNumbers.h"
#include "Meshvert/parsers/vrml1/QvMFString.h"
#include "Meshvert/parsers/vrml1/QvNodeReading.h"
#include "Meshvert/parsers/vrml1/QvReader.h"
#include "Meshvert/parsers/vrml1/QvSFBitMask.h"
#include "Meshvert/parsers/vrml1/QvSFBool.h"
#include "Meshvert/parsers/vrml1/QvSFImage.h"
#include "Meshvert/parsers/vrml1/QvSFNumbers.h"
#include "Meshvert/parsers/vrml1/QvSFString.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

namespace meshvert::test {

inline const std::string vrml1Header = "#VRML V1.0 ascii\n";

// A reader over a copy of the text.
class TextInput {
public:
    explicit TextInput(std::string_view text) : text_(text) {
        file_ = text_.empty() ? std::fopen("/dev/null", "r")
                              : fmemopen(text_.data(), text_.size(), "r");
        reader.setFile(file_);
    }
    ~TextInput() { std::fclose(file_); }
    TextInput(const TextInput&) = delete;
    TextInput& operator=(const TextInput&) = delete;

    QvReader reader;

private:
    std::string text_;
    std::FILE* file_;
};

struct GroupRelease {
    void operator()(QvGroup* group) const { group->releaseReference(); }
};
using SceneRef = std::unique_ptr<QvGroup, GroupRelease>;

struct ReadScene {
    SceneRef root;
    std::string errors;
};

// The whole text as a scene, with one reference held on the root.
inline ReadScene readSceneText(std::string_view text) {
    TextInput input(text);
    testing::internal::CaptureStderr();
    QvGroup* root = readScene(input.reader);
    root->addReference();
    return {SceneRef(root), testing::internal::GetCapturedStderr()};
}

// How a message of the reader reads on standard error.
inline std::string readError(std::string_view message, int line) {
    char location[64];
    std::snprintf(location, sizeof location, "        Occurred at line %3d", line);
    return "VRML read error: " + std::string(message) + "\n" + location + "\n";
}

template <typename Numbers> void describeNumbers(std::ostream& out, const Numbers& numbers) {
    const char* separator = "";
    for (auto number : numbers) {
        out << separator << number;
        separator = " ";
    }
}

// The value of a field as a text: numbers apart by blanks, lists in brackets, bytes in hex.
inline std::string describeField(const QvField& field) {
    std::ostringstream out;
    const auto list = [&](const auto& numbers, int num) {
        out << "[";
        describeNumbers(out, numbers);
        out << "]#" << num;
    };
    if (auto* f = dynamic_cast<const QvMFFloat*>(&field))
        list(f->values(), f->num());
    else if (auto* l = dynamic_cast<const QvMFLong*>(&field))
        list(l->values(), l->num());
    else if (auto* v2 = dynamic_cast<const QvMFVec2f*>(&field))
        list(v2->values(), v2->num());
    else if (auto* v3 = dynamic_cast<const QvMFVec3f*>(&field))
        list(v3->values(), v3->num());
    else if (auto* s = dynamic_cast<const QvMFString*>(&field)) {
        out << "[";
        for (int i = 0; i < s->num(); ++i)
            out << (i ? "|" : "") << s->value(i).view();
        out << "]#" << s->num();
    } else if (auto* sf = dynamic_cast<const QvSFFloat*>(&field))
        describeNumbers(out, sf->values);
    else if (auto* sl = dynamic_cast<const QvSFLong*>(&field))
        describeNumbers(out, sl->values);
    else if (auto* s2 = dynamic_cast<const QvSFVec2f*>(&field))
        describeNumbers(out, s2->values);
    else if (auto* s3 = dynamic_cast<const QvSFVec3f*>(&field))
        describeNumbers(out, s3->values);
    else if (auto* r = dynamic_cast<const QvSFRotation*>(&field))
        describeNumbers(out, r->values);
    else if (auto* m = dynamic_cast<const QvSFMatrix*>(&field))
        describeNumbers(out, m->values);
    else if (auto* b = dynamic_cast<const QvSFBool*>(&field))
        out << b->value;
    else if (auto* e = dynamic_cast<const QvSFEnum*>(&field))
        out << e->value;
    else if (auto* str = dynamic_cast<const QvSFString*>(&field))
        out << str->value.view();
    else if (auto* image = dynamic_cast<const QvSFImage*>(&field)) {
        out << image->width << "x" << image->height << "x" << image->components << ":";
        for (std::uint8_t byte : image->bytes) {
            char hex[4];
            std::snprintf(hex, sizeof hex, " %02x", byte);
            out << hex;
        }
    }
    return out.str();
}

// Every field of the node in declaration order as name=value, apart by blanks.
inline std::string describeNode(QvNode& node) {
    std::string text;
    const QvFieldTable& table = node.fieldTable();
    for (int i = 0; i < table.fieldCount(); ++i)
        text += (i ? " " : "") + std::string(table.fieldName(i).view()) + "=" +
                describeField(*table.fieldOf(&node, i));
    return text;
}

template <typename Node> Node& childAs(const QvGroup& group, int index) {
    return dynamic_cast<Node&>(*group.getChild(index));
}

} // namespace meshvert::test
