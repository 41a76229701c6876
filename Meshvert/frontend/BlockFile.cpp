#include "Meshvert/frontend/BlockFile.h"

#include "Meshvert/frontend/BlockFileReader.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <string>

namespace meshvert {

namespace {

// A number inside a vector as a stream writes a float by default.
std::string vectorNumber(float value) {
    char digits[32];
    std::snprintf(digits, sizeof digits, "%g", static_cast<double>(value));
    return digits;
}

std::string floatsText(const float* values, std::uint32_t count) {
    std::string text = "[";
    for (std::uint32_t i = 0; i < count; ++i)
        text += (i > 0 ? " " : "") + vectorNumber(values[i]);
    return text + "]";
}

// The rest of the stream; false after a hard read error, which is reported: the read then
// ends as one whose input could not be opened, and the run goes on.
bool readWhole(std::istream& in, std::string& text) {
    char chunk[8192];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0)
        text.append(chunk, static_cast<std::size_t>(in.gcount()));
    if (!in.bad())
        return true;
    std::cerr << "input in flex scanner failed\n";
    return false;
}

bool lengthFits(int registered, std::uint32_t actual) {
    return registered == -1 || static_cast<std::uint32_t>(registered) == actual;
}

} // namespace

BlockFile::BlockFile(int major, int minor, int patch, const Text& formatName,
                     const Text& producerName)
    : formatName_(formatName), producerName_(producerName) {
    versionText_.format("%d.%d.%d", major, minor, patch);
}

void BlockFile::registerSystemBlock(const Text& blockName) {
    int kind = 0;
    if (findBlock(blockName, kind))
        return;
    BlockDescriptor block;
    block.type = BlockType::System;
    block.name = blockName;
    systemBlocks_.add(block);
}

void BlockFile::registerObjectBlock(const Text& blockName) {
    int kind = 0;
    if (findBlock(blockName, kind))
        return;
    BlockDescriptor block;
    block.type = BlockType::Object;
    block.name = blockName;
    objectBlocks_.add(block);
}

void BlockFile::registerToken(const Text& blockName, const Text& tokenName, FieldType type,
                              int vecLen, int vecSubLen) {
    addToken(blockName, TokenDescriptor{tokenName, type, vecLen, vecSubLen});
}

void BlockFile::registerNoTypeToken(const Text& blockName, const Text& tokenName) {
    registerToken(blockName, tokenName, FieldType::NoType);
}

void BlockFile::registerTextToken(const Text& blockName, const Text& tokenName) {
    registerToken(blockName, tokenName, FieldType::TextType);
}

void BlockFile::registerFloatToken(const Text& blockName, const Text& tokenName) {
    registerToken(blockName, tokenName, FieldType::FloatType);
}

void BlockFile::registerBoolToken(const Text& blockName, const Text& tokenName) {
    registerToken(blockName, tokenName, FieldType::BoolType);
}

void BlockFile::registerPtrToken(const Text& blockName, const Text& tokenName) {
    registerToken(blockName, tokenName, FieldType::PtrType);
}

void BlockFile::registerListToken(const Text& blockName, const Text& tokenName) {
    registerToken(blockName, tokenName, FieldType::ListType);
}

void BlockFile::registerVecFToken(const Text& blockName, const Text& tokenName, int vecLen) {
    registerToken(blockName, tokenName, FieldType::VecFType, vecLen);
}

void BlockFile::registerVecVecFToken(const Text& blockName, const Text& tokenName, int vecLen,
                                     int vecSubLen) {
    registerToken(blockName, tokenName, FieldType::VecVecFType, vecLen, vecSubLen);
}

void BlockFile::addToken(const Text& blockName, const TokenDescriptor& token) {
    int kind = 0;
    BlockDescriptor* block = findBlock(blockName, kind);
    if (block && !block->findToken(token.name))
        block->tokens.add(token);
}

void BlockFile::addBlock(const BlockDescriptor& block, const Text& blockName) {
    BlockDescriptor copy = block;
    copy.name = blockName;
    systemBlocks_.add(copy);
}

BlockDescriptor* BlockFile::setCallbacks(const Text& blockName, BlockPreCallback preCB,
                                         BlockPostCallback postCB, TokenValueCallback tokValCB,
                                         void* userData) {
    int kind = 0;
    BlockDescriptor* block = findBlock(blockName, kind);
    if (block) {
        block->preCB = preCB;
        block->postCB = postCB;
        block->tokValCB = tokValCB;
        block->userData = userData;
    }
    return block;
}

BlockDescriptor* BlockFile::findBlock(const Text& blockName, int& kind) {
    if (BlockDescriptor* block = systemBlocks_.find(blockName)) {
        kind = 0;
        return block;
    }
    if (BlockDescriptor* block = objectBlocks_.find(blockName)) {
        kind = 1;
        return block;
    }
    return nullptr;
}

int BlockFile::parse(std::string_view input) {
    BlockFileReader reader(*this, input);
    result_ = reader.read();
    currentFileName_ = "<none>";
    return result_;
}

int BlockFile::read(const char* path) {
    // Only a regular file ends: a FIFO or a device such as /dev/zero could be read forever.
    std::error_code ignored;
    std::ifstream in;
    if (path && std::filesystem::is_regular_file(path, ignored))
        in.open(path, std::ios::binary);
    if (!in.is_open()) {
        result_ = inputNotOpened;
        return result_;
    }
    std::string text;
    if (!readWhole(in, text)) {
        result_ = inputNotOpened;
        return result_;
    }
    // Text-mode reading: a carriage return before a line feed is not part of the text.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            text[kept++] = text[i];
    text.resize(kept);
    currentFileName_ = path;
    return parse(text);
}

int BlockFile::read(std::istream& in) {
    if (!in.good()) {
        result_ = inputNotOpened;
        return result_;
    }
    std::string text;
    if (!readWhole(in, text)) {
        result_ = inputNotOpened;
        return result_;
    }
    currentFileName_ = "<none>";
    return parse(text);
}

void BlockFile::getFileInfo(int& major, int& minor, int& patch, Text& formatName,
                            Text& producerName) const {
    major = minor = patch = -1;
    // As "%d.%d.%d" scans, up to the first number missing; one beyond int counts as missing.
    int* const numbers[] = {&major, &minor, &patch};
    const char* at = fileVersionText_.c_str();
    const char* const end = at + fileVersionText_.length();
    for (std::size_t i = 0; i < std::size(numbers); ++i) {
        if (i > 0 && (at == end || *at++ != '.'))
            break;
        int number = 0;
        const auto [next, error] = std::from_chars(at, end, number);
        if (error != std::errc())
            break;
        *numbers[i] = number;
        at = next;
    }
    formatName = fileFormatName_;
    producerName = fileProducerName_;
}

int BlockFile::beginOutput(std::ostream& out, bool withoutHeader) {
    if (writeState_ != WriteState::Idle)
        return 0;
    output_ = &out;
    if (!withoutHeader)
        out << "version \"" << formatName_ << "\" " << versionText_ << " \"" << producerName_
            << "\"\n";
    writeState_ = WriteState::Open;
    return 1;
}

int BlockFile::openOutput(const char* path) {
    if (writeState_ != WriteState::Idle)
        return 0;
    outputFileName_ = path;
    outputFile_.clear();
    outputFile_.open(path, std::ios::out | std::ios::trunc);
    return beginOutput(outputFile_, false);
}

void BlockFile::closeOutput() {
    if (writeState_ != WriteState::Open)
        return;
    if (!(outputFileName_ == "<none>"))
        outputFile_.close();
    outputFileName_ = "<none>";
    output_ = nullptr;
    writeState_ = WriteState::Idle;
}

void BlockFile::beginSystemBlock(const Text& blockName) {
    if (writeState_ != WriteState::Open)
        return;
    int kind = 0;
    outputBlock_ = findBlock(blockName, kind);
    if (outputBlock_ && kind == 0) {
        *output_ << blockName << " {\n";
        writeState_ = WriteState::InSystemBlock;
    }
}

void BlockFile::beginObjectBlock(const Text& typeName, const Text& objectName) {
    if (writeState_ != WriteState::Open)
        return;
    int kind = 0;
    outputBlock_ = findBlock(typeName, kind);
    if (outputBlock_ && kind == 1) {
        *output_ << typeName << " \"" << objectName << "\" {\n";
        writeState_ = WriteState::InObjectBlock;
    }
}

void BlockFile::endSystemBlock() {
    if (writeState_ != WriteState::InSystemBlock)
        return;
    *output_ << "}\n";
    writeState_ = WriteState::Open;
    outputBlock_ = nullptr;
}

void BlockFile::endObjectBlock() {
    if (writeState_ != WriteState::InObjectBlock)
        return;
    *output_ << "}\n";
    writeState_ = WriteState::Open;
    outputBlock_ = nullptr;
}

bool BlockFile::startTokenLine(const Text& tokenName, FieldType type, int vecLen, int vecSubLen) {
    if (writeState_ != WriteState::InSystemBlock && writeState_ != WriteState::InObjectBlock)
        return false;
    const TokenDescriptor* token = outputBlock_ ? outputBlock_->findToken(tokenName) : nullptr;
    if (!token || token->type != type)
        return false;
    if (vecLen >= 0 && !lengthFits(token->vecLen, static_cast<std::uint32_t>(vecLen)))
        return false;
    if (vecSubLen >= 0 && !lengthFits(token->vecSubLen, static_cast<std::uint32_t>(vecSubLen)))
        return false;
    *output_ << '\t' << tokenName;
    return true;
}

int BlockFile::writeNoType(const Text& tokenName) {
    if (!startTokenLine(tokenName, FieldType::NoType, -1, -1))
        return 0;
    *output_ << "\n";
    return 1;
}

int BlockFile::writeText(const Text& tokenName, const Text& value) {
    if (!startTokenLine(tokenName, FieldType::TextType, -1, -1))
        return 0;
    *output_ << " = \"" << value << "\"\n";
    return 1;
}

int BlockFile::writeFloat(const Text& tokenName, float value, const char* format) {
    if (!startTokenLine(tokenName, FieldType::FloatType, -1, -1))
        return 0;
    char text[256];
    std::snprintf(text, sizeof text, format, static_cast<double>(value));
    *output_ << " = " << text << "\n";
    return 1;
}

int BlockFile::writeBool(const Text& tokenName, bool value) {
    if (!startTokenLine(tokenName, FieldType::BoolType, -1, -1))
        return 0;
    *output_ << " = " << (value ? "true" : "false") << "\n";
    return 1;
}

int BlockFile::writeFloats(const Text& tokenName, const float* values, std::uint32_t count) {
    if (!startTokenLine(tokenName, FieldType::VecFType, static_cast<int>(count), -1))
        return 0;
    *output_ << " = " << floatsText(values, count) << "\n";
    return 1;
}

int BlockFile::writeVecF(const Text& tokenName, const Vec<float>& values) {
    return writeFloats(tokenName, values.data(), values.size());
}

int BlockFile::writeVec2(const Text& tokenName, float x, float y) {
    const float values[2] = {x, y};
    return writeFloats(tokenName, values, 2);
}

int BlockFile::writeVec3(const Text& tokenName, float x, float y, float z) {
    const float values[3] = {x, y, z};
    return writeFloats(tokenName, values, 3);
}

int BlockFile::writeVecVecF(const Text& tokenName, const Vec<RVec<float>>& rows) {
    if (writeState_ != WriteState::InSystemBlock && writeState_ != WriteState::InObjectBlock)
        return 0;
    const TokenDescriptor* token = outputBlock_ ? outputBlock_->findToken(tokenName) : nullptr;
    if (!token)
        return 0;
    for (const RVec<float>& row : rows)
        if (!lengthFits(token->vecSubLen, row.size()))
            return 0;
    if (!startTokenLine(tokenName, FieldType::VecVecFType, static_cast<int>(rows.size()), -1))
        return 0;
    std::string text = "[";
    for (std::uint32_t i = 0; i < rows.size(); ++i)
        text += (i > 0 ? " " : "") + floatsText(rows[i].data(), rows[i].size());
    *output_ << " = " << text << "]\n";
    return 1;
}

int BlockFile::writeBits(const Text& tokenName, const BitVec& bits) {
    if (!startTokenLine(tokenName, FieldType::VecFType, bits.bitCount(), -1))
        return 0;
    *output_ << " = [ ";
    for (int i = 0; i < bits.bitCount(); ++i)
        *output_ << (bits.test(i) ? "1 " : "0 ");
    *output_ << "]\n";
    return 1;
}

void BlockFile::writeComment(const Text& comment) {
    if (writeState_ == WriteState::Idle)
        return;
    if (writeState_ != WriteState::Open)
        *output_ << '\t';
    *output_ << "// " << comment << "\n";
}

} // namespace meshvert
