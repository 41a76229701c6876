// Texts read through the VRML 1.0 reader in the test's process, with the messages it writes to
// standard error.
#pragma once

#include "Meshvert/parsers/vrml1/QvGroup.h"
#include "Meshvert/parsers/vrml1/QvNodeReading.h"
#include "Meshvert/parsers/vrml1/QvReader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace meshvert::test {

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

template <typename Node> Node& childAs(const QvGroup& group, int index) {
    return dynamic_cast<Node&>(*group.getChild(index));
}

} // namespace meshvert::test
