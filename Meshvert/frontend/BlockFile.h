// A versioned configuration file of named blocks holding typed tokens. The owner registers the
// blocks and tokens it accepts and the blocks' callbacks; reading checks the header and hands
// every accepted value to its block's callback, reporting unregistered names, wrong types and
// syntax errors on standard output and going on. Writing produces a file the same
// registrations read back, refusing what they do not allow.
#pragma once

#include "Meshvert/frontend/BitVec.h"
#include "Meshvert/frontend/BlockDescriptor.h"
#include "Meshvert/frontend/Text.h"
#include "Meshvert/frontend/Vec.h"

#include <cstdint>
#include <fstream>
#include <iosfwd>

namespace meshvert {

class BlockFile {
public:
    // Results of a read, ORed together when several occur.
    static constexpr int formatMismatch = -1;
    static constexpr int versionMismatch = -2;
    static constexpr int unregisteredSystemBlock = -4;
    static constexpr int unregisteredObjectBlock = -8;
    static constexpr int unregisteredToken = -16;
    static constexpr int badTokenType = -32;
    static constexpr int inputNotOpened = -64;

    BlockFile(int major, int minor, int patch, const Text& formatName, const Text& producerName);
    BlockFile(const BlockFile&) = delete;
    BlockFile& operator=(const BlockFile&) = delete;

    // A name registered already, in either table, is left as it is.
    void registerSystemBlock(const Text& blockName);
    void registerObjectBlock(const Text& blockName);
    // Nothing when the block is unknown or has the token already.
    void registerNoTypeToken(const Text& blockName, const Text& tokenName);
    void registerTextToken(const Text& blockName, const Text& tokenName);
    void registerFloatToken(const Text& blockName, const Text& tokenName);
    void registerBoolToken(const Text& blockName, const Text& tokenName);
    void registerPtrToken(const Text& blockName, const Text& tokenName);
    void registerListToken(const Text& blockName, const Text& tokenName);
    void registerVecFToken(const Text& blockName, const Text& tokenName, int vecLen);
    void registerVecVecFToken(const Text& blockName, const Text& tokenName, int vecLen,
                              int vecSubLen);
    void addToken(const Text& blockName, const TokenDescriptor& token);
    // Adds a copy under the name to the system blocks, whatever is registered already.
    void addBlock(const BlockDescriptor& block, const Text& blockName);
    // Null (nothing set) when the block is not registered.
    BlockDescriptor* setCallbacks(const Text& blockName, BlockPreCallback preCB,
                                  BlockPostCallback postCB, TokenValueCallback tokValCB,
                                  void* userData);
    // The system table first; kind 0 for a system block, 1 for an object block.
    BlockDescriptor* findBlock(const Text& blockName, int& kind);

    int read(const char* path);
    int read(const Text& path) { return read(path.c_str()); }
    int read(std::istream& in);
    int result() const { return result_; }
    // Of the last header read; the numbers are -1 while none was.
    void getFileInfo(int& major, int& minor, int& patch, Text& formatName,
                     Text& producerName) const;
    const Text& currentFileName() const { return currentFileName_; }

    int beginOutput(std::ostream& out, bool withoutHeader);
    int openOutput(const char* path);
    int openOutput(const Text& path) { return openOutput(path.c_str()); }
    void closeOutput();
    void beginSystemBlock(const Text& blockName);
    void beginObjectBlock(const Text& typeName, const Text& objectName);
    void endSystemBlock();
    void endObjectBlock();
    int writeNoType(const Text& tokenName);
    int writeText(const Text& tokenName, const Text& value);
    int writeFloat(const Text& tokenName, float value, const char* format);
    int writeBool(const Text& tokenName, bool value);
    int writeVecF(const Text& tokenName, const Vec<float>& values);
    int writeVec2(const Text& tokenName, float x, float y);
    int writeVec3(const Text& tokenName, float x, float y, float z);
    int writeVecVecF(const Text& tokenName, const Vec<RVec<float>>& rows);
    int writeBits(const Text& tokenName, const BitVec& bits);
    void writeComment(const Text& comment);

private:
    friend class BlockFileReader;
    enum class WriteState { Idle, Open, InSystemBlock, InObjectBlock };

    void registerToken(const Text& blockName, const Text& tokenName, FieldType type,
                       int vecLen = -1, int vecSubLen = -1);
    int parse(std::string_view input);
    // The token line's start when the output block allows the token with the type.
    bool startTokenLine(const Text& tokenName, FieldType type, int vecLen, int vecSubLen);
    int writeFloats(const Text& tokenName, const float* values, std::uint32_t count);

    NameTable<BlockDescriptor> systemBlocks_;
    NameTable<BlockDescriptor> objectBlocks_;
    Text versionText_;
    Text formatName_;
    Text producerName_;
    Text fileVersionText_;
    Text fileFormatName_;
    Text fileProducerName_;
    Text currentFileName_{"<none>"};
    int result_ = 0;
    std::ostream* output_ = nullptr;
    std::ofstream outputFile_;
    Text outputFileName_{"<none>"};
    BlockDescriptor* outputBlock_ = nullptr;
    WriteState writeState_ = WriteState::Idle;
};

} // namespace meshvert
