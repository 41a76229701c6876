/*
 * Parses block-structured configuration text by recursive descent, with token_ as the single token
 * of lookahead. After the header, each statement opens a block, and the entries in its body go to
 * the callbacks registered in the BlockFile. levels_ mirrors the open blocks with the innermost at
 * the back, so a value reaches the block it stands in. Registration and type problems are printed
 * and added to file_.result_, and reading goes on. stopped_ ends the loops when the input breaks
 * off inside a construct or the nesting gets too deep.
 */
#include "Meshvert/frontend/BlockFileReader.h"

#include "Meshvert/frontend/BlockFile.h"

#include <cstdio>
#include <iostream>

namespace meshvert {

namespace {

using Kind = BlockFileToken::Kind;

// Nested blocks, vectors and lists each take a level; deeper input is refused rather than
// running the reader out of stack.
constexpr int maxDepth = 2000;

// Keeps a new value alive while it is handed on, and gives it up afterwards.
class HeldValue {
public:
    // The pointer is used at once, so it must not be null; readBlockBody filters out failed values
    // before they get here.
    explicit HeldValue(FieldValue* value) : value_(value) { value_->addRef(); }
    // Each object gives back the one reference it took; a copy would give it back a second time.
    HeldValue(const HeldValue&) = delete;
    HeldValue& operator=(const HeldValue&) = delete;
    ~HeldValue() { value_->release(); }
    FieldValue* get() const { return value_; }

private:
    FieldValue* value_;
};

} // namespace

// The scanner keeps a view of the input, so the text behind it must outlive the reader.
BlockFileReader::BlockFileReader(BlockFile& file, std::string_view input)
    : file_(file), scanner_(input) {}

int BlockFileReader::read() {
    file_.result_ = 0;
    // Loads the first token. The parsing methods rely on token_ being the first one not yet
    // consumed, and leave it that way.
    advance();
    if (!readHeader())
        return file_.result_;
    // The base level has no block and is not skipped: top-level blocks are looked up normally and
    // get a null enclosing handle.
    levels_.push_back({});
    // At least one statement has to follow the header.
    if (token_.kind == Kind::End)
        syntaxError();
    while (!stopped_ && token_.kind != Kind::End)
        readStatement();
    return file_.result_;
}

void BlockFileReader::report(const char* message, int line) {
    std::cout << "error: " << message << " at line " << line << " in " << file_.currentFileName_
              << " \n";
}

// Dropping the offending token guarantees progress. At the end there is nothing to drop, so
// stopped_ is set instead; without it readBlockBody, which does not test for End, would loop
// forever.
void BlockFileReader::syntaxError() {
    report("syntax error", token_.line);
    if (token_.kind == Kind::End)
        stopped_ = true;
    else
        advance();
}

// Called by readValue before it raises depth_, so 2000 values may be open at once and the next is
// refused. In "a = < < 1 > >" the number is at depth 3: outer list, inner list, number.
bool BlockFileReader::deeper() {
    if (depth_ < maxDepth)
        return true;
    report("yacc stack overflow", token_.line);
    stopped_ = true;
    return false;
}

// Takes the version keyword, a string, a three-part version number and a string, such as version
// "A" 1.2.3 "B". Writing 1.2 there fails, because the scanner makes it a Number.
bool BlockFileReader::readHeader() {
    std::string texts[3];
    const Kind expected[4] = {Kind::Version, Kind::String, Kind::VersionNumber, Kind::String};
    for (int i = 0; i < 4; ++i) {
        if (token_.kind != expected[i]) {
            report("syntax error", token_.line);
            return false;
        }
        if (i > 0)
            texts[i - 1] = token_.text;
        advance();
    }
    // Stored before the comparisons, so the file's own values are set even when the read is
    // refused for a mismatch.
    file_.fileFormatName_ = texts[0].c_str();
    file_.fileVersionText_ = texts[1].c_str();
    file_.fileProducerName_ = texts[2].c_str();
    // The format is compared first, so a file wrong in both respects yields formatMismatch alone.
    if (!(file_.fileFormatName_ == file_.formatName_)) {
        file_.result_ = BlockFile::formatMismatch;
        return false;
    }
    if (!(file_.fileVersionText_ == file_.versionText_)) {
        file_.result_ = BlockFile::versionMismatch;
        return false;
    }
    return true;
}

void BlockFileReader::readStatement() {
    if (token_.kind == Kind::Include) {
        advance();
        if (token_.kind == Kind::String)
            advance();
        else
            syntaxError();
        return;
    }
    if (token_.kind != Kind::String) {
        syntaxError();
        return;
    }
    // A copy, because advance() overwrites token_ while the name and its line are still needed for
    // lookup and reports.
    const BlockFileToken name = token_;
    advance();
    // A second string makes this the object form, whose name goes to preCB. openBlock runs before
    // the brace is checked, so preCB may have been called for a block that then fails to open.
    if (token_.kind == Kind::String) {
        const std::string objectName = token_.text;
        advance();
        openBlock(name, objectName, true);
    } else {
        openBlock(name, {}, false);
    }
    if (!token_.is('{')) {
        // The block never opened: no post-callback, the enclosing level is current again.
        levels_.pop_back();
        syntaxError();
        return;
    }
    advance();
    readBlockBody();
    // A block cut off before its closing brace gets no postCB.
    if (!stopped_)
        closeBlock();
}

// Consumes entries up to and including the closing brace; the caller has taken the opening one and
// pushed the level.
void BlockFileReader::readBlockBody() {
    while (!stopped_) {
        if (token_.is('}')) {
            advance();
            return;
        }
        if (token_.kind != Kind::String) {
            syntaxError();
            continue;
        }
        const BlockFileToken name = token_;
        advance();
        // A name without "=" is an entry of its own: in "a b = 1", a is delivered bare and b then
        // starts the next entry.
        if (!token_.is('=')) {
            deliverBare(name);
            continue;
        }
        advance();
        if (FieldValue* value = readValue())
            deliver(name, value);
    }
}

// Chooses the kind of value by its first token and calls itself through blocks and lists. Past the
// depth check there is a single exit, which keeps depth_ balanced on failures too.
FieldValue* BlockFileReader::readValue() {
    if (!deeper())
        return nullptr;
    ++depth_;
    FieldValue* value = nullptr;
    if (token_.kind == Kind::String) {
        const BlockFileToken name = token_;
        advance();
        // A brace after the string makes it a nested block, whose value is the handle closeBlock
        // returns; otherwise the string is plain text.
        if (token_.is('{')) {
            openBlock(name, {}, false);
            advance();
            readBlockBody();
            if (!stopped_)
                value = new FieldValue(closeBlock());
        } else {
            value = new FieldValue(new RCText(name.text.c_str()));
        }
    } else if (token_.kind == Kind::Number) {
        value = new FieldValue(token_.number);
        advance();
    } else if (token_.kind == Kind::Boolean) {
        value = new FieldValue(token_.boolean);
        advance();
    } else if (token_.is('[')) {
        advance();
        value = readFloatVectors();
    } else if (token_.is('<')) {
        advance();
        value = readList();
    } else {
        syntaxError();
    }
    --depth_;
    return value;
}

// Behind the "[": numbers up to "]", or rows of them up to the closing "]".
FieldValue* BlockFileReader::readFloatVectors() {
    // A second "[" selects rows: "[1 2 3]" gives one vector of three floats, "[[1 2] [3 4]]" a
    // vector of two rows, and "[]" an empty vector.
    if (!token_.is('[')) {
        std::vector<float> numbers;
        if (!readFloatRow(numbers))
            return nullptr;
        return new FieldValue(new RCVec<float>(numbers.data(), numbers.size()));
    }
    auto* rows = new RCVec<RVec<float>>;
    // This method's own reference, given back once on each way out, so an abandoned vector does
    // not leak.
    rows->addRef();
    while (token_.is('[')) {
        advance();
        std::vector<float> numbers;
        if (!readFloatRow(numbers)) {
            rows->release();
            return nullptr;
        }
        rows->append(RVec<float>(numbers.data(), static_cast<std::uint32_t>(numbers.size())));
    }
    FieldValue* value = nullptr;
    if (token_.is(']')) {
        advance();
        value = new FieldValue(rows);
    } else {
        syntaxError();
    }
    rows->release();
    return value;
}

// Numbers up to and with the "]".
bool BlockFileReader::readFloatRow(std::vector<float>& row) {
    while (token_.kind == Kind::Number) {
        row.push_back(token_.number);
        advance();
    }
    if (!token_.is(']')) {
        syntaxError();
        return false;
    }
    advance();
    return true;
}

// Behind the "<": one or more values up to the ">".
FieldValue* BlockFileReader::readList() {
    auto* list = new RCVec<FieldValue*>;
    list->addRef();
    FieldValue* result = nullptr;
    bool complete = false;
    while (!stopped_) {
        // The size test refuses an empty list: for "<>" the ">" falls through to readValue, which
        // reports it as a syntax error.
        if (token_.is('>') && list->size() > 0) {
            advance();
            complete = true;
            break;
        }
        FieldValue* element = readValue();
        if (!element)
            break;
        appendToList(*list, element);
    }
    if (complete)
        result = new FieldValue(list);
    list->release();
    return result;
}

void BlockFileReader::openBlock(const BlockFileToken& name, const std::string& objectName,
                                bool objectForm) {
    // push_back may reallocate levels_, so this reference must not be used after one.
    const Level& enclosing = levels_.back();
    // Skipping is inherited, yet a level is still pushed so that closeBlock or the failed-brace
    // path has one to pop.
    if (enclosing.skipped) {
        levels_.push_back({nullptr, enclosing.handle, true});
        return;
    }
    int kind = 0;
    BlockDescriptor* block = file_.findBlock(name.text.c_str(), kind);
    if (!block) {
        report(objectForm ? "Unregistered object block" : "Unregistered system block", name.line);
        file_.result_ |=
            objectForm ? BlockFile::unregisteredObjectBlock : BlockFile::unregisteredSystemBlock;
        levels_.push_back({nullptr, enclosing.handle, true});
        return;
    }
    // Without a preCB the block works on the enclosing block's handle.
    void* handle = enclosing.handle;
    if (block->preCB) {
        const Text passedName(objectForm ? objectName.c_str() : "");
        handle = block->preCB(block->userData, &passedName);
    }
    levels_.push_back({block, handle, false});
}

// Copies the level, since its handle is still needed after the pop, and runs postCB while the
// level is still current.
void* BlockFileReader::closeBlock() {
    const Level closed = levels_.back();
    if (closed.block && closed.block->postCB)
        closed.block->postCB(closed.block->userData, closed.handle);
    levels_.pop_back();
    return closed.handle;
}

void BlockFileReader::deliver(const BlockFileToken& name, FieldValue* value) {
    // Taken before the first return, so a value in a skipped block is released as well.
    const HeldValue held(value);
    const Level& level = levels_.back();
    if (!level.block)
        return;
    const Text tokenName(name.text.c_str());
    const TokenDescriptor* token = level.block->findToken(tokenName);
    if (!token) {
        report("Unregistered token", name.line);
        // Flags are combined, so one result can carry several kinds of problem.
        file_.result_ |= BlockFile::unregisteredToken;
    } else if (token->type != value->type) {
        report("Token has bad type", name.line);
        file_.result_ |= BlockFile::badTokenType;
    } else if (level.block->tokValCB) {
        level.block->tokValCB(level.block->userData, level.handle, &tokenName, value);
    }
}

// With no value written there is no type to compare; tokValCB gets a default-constructed
// FieldValue.
void BlockFileReader::deliverBare(const BlockFileToken& name) {
    const Level& level = levels_.back();
    if (!level.block)
        return;
    const Text tokenName(name.text.c_str());
    if (!level.block->findToken(tokenName)) {
        report("Unregistered token", name.line);
        file_.result_ |= BlockFile::unregisteredToken;
        return;
    }
    if (level.block->tokValCB) {
        const HeldValue held(new FieldValue);
        level.block->tokValCB(level.block->userData, level.handle, &tokenName, held.get());
    }
}

} // namespace meshvert
