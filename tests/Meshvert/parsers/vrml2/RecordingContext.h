/*
 * Writes each parser action it overrides into a list as one line of text and passes the same
 * arguments on to the real context. A test can so compare the order of the actions while the parse
 * goes on building its state as usual. The line is added before the base class acts, so an action
 * appears in the list even if handling it fails.
 */
#pragma once

#include "Meshvert/parsers/vrml2/VrmlParseContext.h"

#include <string>
#include <vector>

namespace meshvert::test {

// A parse context that writes down every action the parser calls, then acts as the context does.
class RecordingContext : public VrmlParseContext {
public:
    // In call order: the action's name, then its arguments parted by spaces. Nothing here clears
    // it, so a second parse with the same object adds to the first.
    std::vector<std::string> actions;

    void beginNode(std::string typeName) override {
        actions.push_back("beginNode " + typeName);
        VrmlParseContext::beginNode(typeName);
    }
    void endNode() override {
        actions.push_back("endNode");
        VrmlParseContext::endNode();
    }
    void defineName(std::string name) override {
        actions.push_back("defineName " + name);
        VrmlParseContext::defineName(name);
    }
    void useName(std::string name) override {
        actions.push_back("useName " + name);
        VrmlParseContext::useName(name);
    }
    void fieldName(std::string name) override {
        actions.push_back("fieldName " + name);
        VrmlParseContext::fieldName(name);
    }
    void fieldDone(std::string name) override {
        // The value text is read before the base class handles the field, so the line shows what
        // the parser had gathered up to this moment, whatever the base class then does with it.
        actions.push_back("fieldDone " + name + " = " + value().text());
        VrmlParseContext::fieldDone(name);
    }
    void fieldIs(std::string name, std::string prototypeField) override {
        // An IS link has no value of its own, so the line holds the two field names alone.
        actions.push_back("fieldIs " + name + " " + prototypeField);
        VrmlParseContext::fieldIs(name, prototypeField);
    }
    void nullValue() override {
        actions.push_back("nullValue");
        VrmlParseContext::nullValue();
    }
    void beginScript() override {
        actions.push_back("beginScript");
        VrmlParseContext::beginScript();
    }
    void endScript() override {
        actions.push_back("endScript");
        VrmlParseContext::endScript();
    }
    void scriptFieldBegin(std::string typeWord, std::string name) override {
        actions.push_back("scriptFieldBegin " + typeWord + " " + name);
        VrmlParseContext::scriptFieldBegin(typeWord, name);
    }
    void scriptFieldDone() override {
        // Unlike protoFieldDone, this line leaves out the value.
        actions.push_back("scriptFieldDone");
        VrmlParseContext::scriptFieldDone();
    }
    void beginProto(std::string name) override {
        actions.push_back("beginProto " + name);
        VrmlParseContext::beginProto(name);
    }
    void endProto() override {
        actions.push_back("endProto");
        VrmlParseContext::endProto();
    }
    void protoFieldBegin(std::string typeWord, std::string name) override {
        actions.push_back("protoFieldBegin " + typeWord + " " + name);
        VrmlParseContext::protoFieldBegin(typeWord, name);
    }
    void protoFieldDone() override {
        // The name is not repeated here; it stands in the protoFieldBegin line before. As in
        // fieldDone, the value is read before the base class acts.
        actions.push_back("protoFieldDone " + value().text());
        VrmlParseContext::protoFieldDone();
    }
    void beginExternProto(std::string name) override {
        actions.push_back("beginExternProto " + name);
        VrmlParseContext::beginExternProto(name);
    }
    void expectUrlList() override {
        actions.push_back("expectUrlList");
        VrmlParseContext::expectUrlList();
    }
    void resolveExternProto() override {
        // The value logged is the one held when the declaration is resolved, read ahead of the
        // base class.
        actions.push_back("resolveExternProto " + value().text());
        VrmlParseContext::resolveExternProto();
    }
};

} // namespace meshvert::test
