// The scene of a model's 3D part in the stream "JT_Data" of its compound file: the root object's
// scene node and everything below it in the toolkit's scene format. A model with a password has
// the stream enciphered with the model's key in whole 16-byte blocks; a trailing partial block
// stays plain.
#pragma once

#include "Korvant3D/Korvant3DExport.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

struct AES_Password;
class GraphObject;

class KORVANT_3D_API JtSceneStream {
public:
    static constexpr const char* streamName = "JT_Data";
    static constexpr std::uint64_t initialDataSize = 0x200000;
    // Enciphered scenes of 3D parts older than this were stored plain.
    static constexpr std::array<int, 4> firstEncipheredVersion{1, 6, 1, 0};

    enum ReadResult : int {
        readOrAbsent = 1,
        failed = -1,
    };

    static constexpr const char* invalidDataMessage =
        "The model contains invalid 3D data.\nThe 3D model will be created from scratch.";

    // The stream's bytes for the scene below the root's node, enciphered when the key record is
    // not empty; false when the toolkit cannot store the scene.
    static bool encode(const GraphObject& root, const AES_Password& key, std::string& bytes);
    // The bytes as the file's stream, replacing an earlier one; false when the file cannot be
    // written. With `recordSize` their size becomes lastDataSize.
    static bool store(const std::filesystem::path& path, const std::string& bytes, bool recordSize);
    // The stored scene taken by the current root, a 3D part of the version and Common version
    // given: readOrAbsent also when the file has no scene stream. The scene of a part from
    // firstEncipheredVersion on is deciphered with the key record when it is not empty. A
    // stream that cannot be read whole fails silently, one that holds no usable scene with the
    // message.
    static int read(const std::filesystem::path& path, const std::array<int, 4>& fileVersion,
                    const std::array<int, 4>& commonVersion, const AES_Password& key);

    // Bytes of the last scene read or recorded, for the progress of the next transfer.
    static std::uint64_t lastDataSize();

    // Every whole 16-byte block in place; the rest stays as it is.
    static void encipher(std::string& bytes, const AES_Password& key);
    static void decipher(std::string& bytes, const AES_Password& key);
};
