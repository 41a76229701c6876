/*
 * Recursive descent over the scanner's tokens with one token of lookahead, turning each construct
 * into calls on the parse context. A production takes its tokens through expect or shift, and both
 * count an entry in a Held object that gives the entries back when the production returns or
 * unwinds. The context shares state with the lexer, so an action has to run after its token is
 * taken and before the next peek; an earlier peek would scan that token under the old settings.
 * Failures throw Stop, which parse turns into its result.
 */
#include "Meshvert/parsers/vrml2/VrmlParser.h"

#include "Meshvert/parsers/vrml2/VrmlParseContext.h"
#include "Meshvert/parsers/vrml2/VrmlScan.h"
#include "Meshvert/parsers/vrml2/VrmlTokens.h"

#include <cstdio>
#include <cstdlib>

namespace meshvert {

namespace {

// The tokens that carry a scanned value whose text is in the value text.
bool isValueToken(int token) {
    // The range test relies on the order of the token codes: a token added between kSFInt32 and
    // kSFImage would be accepted as a field value without further change here.
    return (token >= kSFInt32 && token <= kSFImage) || token == kSFTime || token == kSFVec2f ||
           token == kMFVec2f;
}

} // namespace

// The entries a production holds on the parse stack while it is read; they go when it ends.
class VrmlParser::Held {
public:
    explicit Held(VrmlParser& parser) : parser_(parser) {}
    // Runs during unwinding too, so the count is right again however a production ends.
    ~Held() { parser_.entries_ -= count_; }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;

    void add() {
        // push comes first because it may throw; the entry is then in neither count, and the
        // destructor takes back exactly what was added.
        parser_.push();
        ++count_;
    }

private:
    VrmlParser& parser_;
    int count_ = 0;
};

VrmlParser::VrmlParser(VrmlParseContext& context, int stackSize)
    : context_(context), stackSize_(stackSize) {}

int VrmlParser::parse(VrmlScan* scanner) {
    if (!scanner) {
        std::fputs("No scanner\n", stderr);
        std::exit(1);
    }
    scanner_ = scanner;
    // Each parse starts with no entries and no lookahead, while errors_ carries on from earlier
    // parses of the same object.
    entries_ = 0;
    lookahead_ = -1;
    const bool typeWordFlag = context_.typeWordFlag();
    try {
        Held scene(*this);
        // One base entry stays for the whole parse and counts against the limit, so with 2000
        // entries the productions can hold 1999.
        scene.add();
        while (peek() != kEndOfInput)
            statement();
        return 0;
    } catch (const Stop&) {
        // A declaration cut short by the error does not leave its type words read as names.
        context_.setTypeWordFlag(typeWordFlag);
        return 1;
    }
}

void VrmlParser::push() {
    // With a limit of 2000 the 2000th entry still fits and the 2001st stops the parse. Nesting is
    // what adds up: in "Group { children [ Shape { } ] }", with kMFNode ahead of the list, the
    // entries peak at 9 on Shape's closing brace and are back to 1 after Group's.
    if (entries_ + 1 > stackSize_) {
        scanner_->reportError("Parser stack overflow");
        throw Stop{};
    }
    ++entries_;
}

int VrmlParser::peek() {
    // A negative lookahead_ means no token is held. Repeated peeks scan only once, until shift
    // clears it.
    if (lookahead_ < 0) {
        const int token = scanner_->nextToken();
        if (token == kScannerAborted)
            throw Stop{};
        lookahead_ = token;
    }
    return lookahead_;
}

std::string VrmlParser::shift(Held& held) {
    peek();
    // Copied before the lookahead is dropped, since the next scan may replace the identifier text.
    std::string value = context_.identifierText();
    lookahead_ = -1;
    held.add();
    return value;
}

std::string VrmlParser::expect(Held& held, int token) {
    if (peek() != token)
        syntaxError();
    return shift(held);
}

void VrmlParser::syntaxError() {
    // Counts syntax errors only; an overflow or an aborted scanner also makes parse return 1 but
    // leaves errorCount as it was.
    ++errors_;
    scanner_->reportError("Syntax error");
    throw Stop{};
}

void VrmlParser::statement() {
    switch (peek()) {
    case kDef:
    case kUse:
    case kIdentifier:
    case kScript:
        nodeStatement();
        break;
    case kProto:
        proto();
        break;
    case kExternProto:
        externProto();
        break;
    case kRoute:
        route();
        break;
    default:
        syntaxError();
    }
}

void VrmlParser::nodeStatement() {
    Held held(*this);
    switch (peek()) {
    case kDef: {
        shift(held);
        std::string name = expect(held, kIdentifier);
        node();
        // The name is bound after node has returned, so endNode has already run and the context
        // names a closed node. A nested DEF is therefore bound before the one around it.
        context_.defineName(std::move(name));
        break;
    }
    case kUse: {
        shift(held);
        context_.useName(expect(held, kIdentifier));
        break;
    }
    case kIdentifier:
    case kScript:
        node();
        break;
    default:
        syntaxError();
    }
}

void VrmlParser::node() {
    if (peek() == kScript) {
        scriptNode();
        return;
    }
    Held held(*this);
    std::string type = expect(held, kIdentifier);
    expect(held, '{');
    context_.beginNode(std::move(type));
    // End of input cannot loop here: bodyElement finds no identifier and raises a syntax error.
    while (peek() != '}')
        bodyElement();
    shift(held);
    context_.endNode();
}

void VrmlParser::scriptNode() {
    Held held(*this);
    shift(held);
    expect(held, '{');
    context_.beginScript();
    for (;;) {
        const int token = peek();
        if (token == '}')
            break;
        if (token == kEventIn || token == kEventOut || token == kField)
            scriptDeclaration();
        else
            bodyElement();
    }
    shift(held);
    context_.endScript();
}

void VrmlParser::bodyElement() {
    Held held(*this);
    if (peek() == kRoute) {
        route();
        return;
    }
    std::string name = expect(held, kIdentifier);
    // Must precede the peek in fieldValue, because the field's name decides how the lexer reads
    // the value.
    context_.fieldName(name);
    fieldValue(held, name);
}

void VrmlParser::fieldValue(Held& held, const std::string& fieldName) {
    switch (peek()) {
    case kSFNode:
        shift(held);
        if (peek() == kIs) {
            shift(held);
            context_.fieldIs(fieldName, expect(held, kIdentifier));
        } else {
            // A single node ends without fieldDone, unlike the list form below.
            nodeStatement();
        }
        return;
    case kMFNode:
        shift(held);
        if (peek() == kIs) {
            shift(held);
            context_.fieldIs(fieldName, expect(held, kIdentifier));
        } else {
            nodeList();
            context_.fieldDone(fieldName);
        }
        return;
    case kIs:
        shift(held);
        context_.fieldIs(fieldName, expect(held, kIdentifier));
        return;
    default:
        value(held);
        context_.fieldDone(fieldName);
    }
}

void VrmlParser::value(Held& held) {
    const int token = peek();
    if (token == kNull) {
        shift(held);
        context_.nullValue();
    } else if (token == kMFNode) {
        shift(held);
        nodeList();
    } else if (isValueToken(token)) {
        // The shifted text is ignored; the value itself stays in the context's value text for the
        // action that follows.
        shift(held);
    } else {
        syntaxError();
    }
}

void VrmlParser::nodeList() {
    Held held(*this);
    if (peek() != '[') {
        // A node without brackets counts as a list of one, and "[ ]" is an empty list.
        nodeStatement();
        return;
    }
    shift(held);
    while (peek() != ']')
        nodeStatement();
    shift(held);
}

void VrmlParser::interfaceName(Held& held, std::string& typeWord, std::string& name) {
    // Works only while no lookahead is held, as after the keyword was shifted; a type word such as
    // SFNode already scanned would have come back as a type token, not a name.
    context_.setTypeWordFlag(true);
    typeWord = expect(held, kIdentifier);
    name = expect(held, kIdentifier);
    context_.setTypeWordFlag(false);
}

void VrmlParser::scriptDeclaration() {
    Held held(*this);
    std::string typeWord;
    std::string name;
    // Events are checked for syntax and dropped, with no call to the context.
    if (shiftedToken(held) != kField) {
        interfaceName(held, typeWord, name);
        if (peek() == kIs) {
            shift(held);
            expect(held, kIdentifier);
        }
        return;
    }
    // A Script's field reads "SFNode" as its type token, for the form that takes USE.
    if (peek() == kSFNode) {
        shift(held);
        expect(held, kIdentifier);
        expect(held, kUse);
        expect(held, kIdentifier);
        return;
    }
    typeWord = expect(held, kIdentifier);
    name = expect(held, kIdentifier);
    context_.scriptFieldBegin(std::move(typeWord), std::move(name));
    if (peek() == kIs) {
        shift(held);
        expect(held, kIdentifier);
        return;
    }
    value(held);
    context_.scriptFieldDone();
}

int VrmlParser::shiftedToken(Held& held) {
    // The code is read before shift, which clears the lookahead and returns only the text.
    const int token = peek();
    shift(held);
    return token;
}

void VrmlParser::proto() {
    Held held(*this);
    shift(held);
    // Script has its own token, so a prototype of that name would fail the identifier test below.
    if (peek() == kScript) {
        shift(held);
        context_.beginProto("Script");
    } else {
        context_.beginProto(expect(held, kIdentifier));
    }
    expect(held, '[');
    for (int token = peek(); token != ']'; token = peek()) {
        if (token != kEventIn && token != kEventOut && token != kField && token != kExposedField)
            syntaxError();
        shift(held);
        std::string typeWord;
        std::string name;
        if (token == kEventIn || token == kEventOut) {
            interfaceName(held, typeWord, name);
            continue;
        }
        if (token == kField) {
            interfaceName(held, typeWord, name);
        } else {
            // An exposed field's type word stays a name until its default has been read.
            context_.setTypeWordFlag(true);
            typeWord = expect(held, kIdentifier);
            name = expect(held, kIdentifier);
        }
        context_.protoFieldBegin(std::move(typeWord), std::move(name));
        if (peek() == kSFNode) {
            shift(held);
            nodeStatement();
        } else {
            value(held);
        }
        context_.protoFieldDone();
        // For an exposed field this is where the flag goes off, before the next keyword is
        // scanned; for a plain field interfaceName has already cleared it.
        context_.setTypeWordFlag(false);
    }
    shift(held);
    expect(held, '{');
    while (peek() != '}')
        statement();
    shift(held);
    context_.endProto();
}

void VrmlParser::externProto() {
    Held held(*this);
    shift(held);
    std::string name = expect(held, kIdentifier);
    expect(held, '[');
    context_.beginExternProto(std::move(name));
    for (int token = peek(); token != ']'; token = peek()) {
        if (token != kEventIn && token != kEventOut && token != kField && token != kExposedField)
            syntaxError();
        shift(held);
        std::string typeWord;
        std::string fieldName;
        // The declared types and names are only checked for syntax; nothing here passes them on.
        interfaceName(held, typeWord, fieldName);
    }
    shift(held);
    // Called between the closing bracket and the next scan, so that the lexer reads the urls as
    // one kMFString token.
    context_.expectUrlList();
    expect(held, kMFString);
    context_.resolveExternProto();
}

void VrmlParser::route() {
    // A route is read for its syntax alone, as in "A.x TO B.y", and no action is called for it.
    Held held(*this);
    shift(held);
    expect(held, kIdentifier);
    expect(held, '.');
    expect(held, kIdentifier);
    expect(held, kTo);
    expect(held, kIdentifier);
    expect(held, '.');
    expect(held, kIdentifier);
}

} // namespace meshvert
