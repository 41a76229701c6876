// Test support for keyword-text streams: a folder of its own per test, and compressed streams
// taken apart with zlib directly, so that the tests do not check the code with itself.
#pragma once

#include "tests/KorvantCore/startup/StreamBytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

class TempFolderTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    std::filesystem::path file(const std::string& name) const { return folder_ / name; }

    std::filesystem::path folder_;
};

// The text of a payload; the CRC-32 behind the deflate data must match.
std::string inflatePayload(const std::uint8_t* payload, std::size_t length);

Bytes readFileBytes(const std::filesystem::path& path);
void writeFileBytes(const std::filesystem::path& path, const Bytes& bytes);
// The bytes of a stream of a compound file ("storage\stream" for one in a sub-storage).
Bytes readCompoundStream(const std::filesystem::path& path, const std::string& name);
void writeCompoundStream(const std::filesystem::path& path, const std::string& name,
                         const Bytes& bytes);
