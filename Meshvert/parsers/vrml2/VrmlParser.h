#pragma once

#include <string>

namespace meshvert {

class VrmlParseContext;
class VrmlScan;

// The VRML 2.0 grammar over the lexer's tokens. It builds nothing itself: it calls the parse
// context's actions, each at the point where the next token has not been scanned yet, because
// the actions choose how the lexer reads it. The parse ends at the first syntax error.
class VrmlParser {
public:
    // The entries the parse may hold at once; deeper nesting ends it with an overflow.
    static constexpr int kStackSize = 2000;

    explicit VrmlParser(VrmlParseContext& context, int stackSize = kStackSize);

    // 0 when the input is accepted; 1 after a syntax error, a stack overflow or an aborted
    // scanner. Without a scanner the program ends with status 1.
    int parse(VrmlScan* scanner);

    int errorCount() const { return errors_; }

private:
    struct Stop {};
    class Held;

    int peek();
    // Takes the lookahead; its value is the current identifier text.
    std::string shift(Held& held);
    std::string expect(Held& held, int token);
    [[noreturn]] void syntaxError();
    void push();

    void statement();
    int shiftedToken(Held& held);
    void nodeStatement();
    void node();
    void scriptNode();
    void bodyElement();
    void fieldValue(Held& held, const std::string& fieldName);
    void value(Held& held);
    void nodeList();
    void scriptDeclaration();
    void interfaceName(Held& held, std::string& typeWord, std::string& name);
    void proto();
    void externProto();
    void route();

    VrmlParseContext& context_;
    VrmlScan* scanner_ = nullptr;
    int stackSize_;
    int entries_ = 0;
    int lookahead_ = -1;
    int errors_ = 0;
};

} // namespace meshvert
