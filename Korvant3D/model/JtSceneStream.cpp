/*
 * Carries the scene below a root object's node to one stream of a compound file and back. Saving
 * takes two calls: encode makes the bytes and enciphers them when there is a key, then store
 * writes and commits them. read runs the other way in one call, from opening the file to attaching
 * the parsed scene to the current root. read and store share one remembered size, which
 * lastDataSize hands out.
 */
#include "Korvant3D/model/JtSceneStream.h"

#include "Korvant3D/model/RootObject.h"
#include "Korvant3D/model/SpecInterface.h"
#include "Korvant3D/scene/KvObject.h"
#include "KorvantCore/startup/AES_Password.h"
#include "KorvantCore/startup/BlockCipher.h"
#include "KorvantCore/util/MessageBox.h"
#include "platform/jt/JtFileReader.h"
#include "platform/jt/JtFileWriter.h"
#include "platform/storage/CompoundFile.h"
#include "platform/storage/CompoundStorage.h"
#include "platform/storage/CompoundStream.h"

#include <memory>

namespace {

// Shared by the whole process and not tied to a path. It starts at 2 MiB (0x200000), so a size
// other than zero is there before the first transfer.
std::uint64_t lastJtDataSize = JtSceneStream::initialDataSize;

// The integer division rounds down: 100 bytes give 96, and anything under 16 gives 0.
std::size_t wholeBlocks(const std::string& bytes) {
    return bytes.size() / BlockCipher::blockSize * BlockCipher::blockSize;
}

std::uint8_t* data(std::string& bytes) {
    return reinterpret_cast<std::uint8_t*>(bytes.data());
}

int refuseScene() {
    showMessageUtf8(JtSceneStream::invalidDataMessage, buttonsOk, iconError);
    return JtSceneStream::failed;
}

} // namespace

bool JtSceneStream::encode(const GraphObject& root, const AES_Password& key, std::string& bytes) {
    const KvObject* node = root.sceneNode();
    std::string error;
    if (!node || !JtFileWriter::writeBytes(*node, {}, bytes, error))
        return false;
    if (!key.isEmpty())
        encipher(bytes, key);
    return true;
}

bool JtSceneStream::store(const std::filesystem::path& path, const std::string& bytes,
                          bool recordSize) {
    StorageStatus status;
    std::unique_ptr<CompoundFile> file =
        CompoundFile::open(path, CompoundFile::Mode::readWrite, status);
    if (!file)
        return false;
    CompoundStorage root = file->root();
    std::unique_ptr<CompoundStream> stream = root.createStream(streamName, status);
    // The commit comes last and is reached only after a complete write.
    if (!stream || !stream->write(bytes.data(), bytes.size()) || !file->commit())
        return false;
    if (recordSize)
        lastJtDataSize = bytes.size();
    return true;
}

int JtSceneStream::read(const std::filesystem::path& path, const std::array<int, 4>& fileVersion,
                        const std::array<int, 4>& commonVersion, const AES_Password& key) {
    StorageStatus status;
    std::unique_ptr<CompoundFile> file = CompoundFile::open(path, CompoundFile::Mode::read, status);
    std::unique_ptr<CompoundStream> stream =
        file ? file->root().openStream(streamName, status) : nullptr;
    // A file that does not open also ends here with a null stream, so it is reported like a file
    // without a scene.
    if (!stream)
        return readOrAbsent;
    std::string bytes(static_cast<std::size_t>(stream->size()), '\0');
    if (stream->read(bytes.data(), bytes.size()) != bytes.size() || stream->failed())
        return failed;
    if (!key.isEmpty() && fileVersion >= firstEncipheredVersion)
        decipher(bytes, key);
    JtFileContents contents;
    std::string error;
    auto* root = currentRoot && currentRoot->isMemberOf(RootObject::myClass)
                     ? static_cast<RootObject*>(currentRoot)
                     : nullptr;
    // The order matters: the scene is attached only when the bytes parsed and a root of the right
    // class exists, as the call goes through that pointer.
    if (!JtFileReader::readBytes(bytes, contents, error) || !root ||
        root->attachLoadedScene(contents.root.get(), commonVersion) != 1)
        return refuseScene();
    // Reached only after a successful attach; a failed read keeps the earlier size.
    lastJtDataSize = bytes.size();
    return readOrAbsent;
}

std::uint64_t JtSceneStream::lastDataSize() {
    return lastJtDataSize;
}

void JtSceneStream::encipher(std::string& bytes, const AES_Password& key) {
    BlockCipher cipher;
    cipher.expandEncryptKey(key);
    cipher.encryptBlocks(data(bytes), wholeBlocks(bytes));
}

// Enciphering keeps the length, so the block count here covers exactly the bytes encipher changed.
// The cipher needs the key expanded for decryption, not the schedule used there.
void JtSceneStream::decipher(std::string& bytes, const AES_Password& key) {
    BlockCipher cipher;
    cipher.expandDecryptKey(key);
    cipher.decryptBlocks(data(bytes), wholeBlocks(bytes));
}
