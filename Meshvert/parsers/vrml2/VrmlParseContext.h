#pragma once

#include "Meshvert/frontend/ConverterSettings.h"
#include "Meshvert/parsers/vrml2/CInlineNode.h"
#include "Meshvert/parsers/vrml2/CShapeNode.h"
#include "Meshvert/parsers/vrml2/FieldValueText.h"
#include "Meshvert/parsers/vrml2/GroupIFS.h"
#include "Meshvert/parsers/vrml2/MshkHold.h"
#include "Meshvert/parsers/vrml2/NodeDictionary.h"
#include "Meshvert/parsers/vrml2/VrmlMatrix.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class MshkAssembly;
class MshkHierarchy;
class MshkLight;
class MshkPart;

namespace meshvert {

class CInstanceableNode;
class CNode;
class CollapsedShape;
class CTransformNode;
class ProtoDefinition;
class ScriptDefinition;
class VrmlScan;

// The state of one VRML 2.0 parse: what the lexer expects next, the value text of the field
// being read, the stacks of open nodes and scanners, and the dictionaries of DEF names,
// prototypes and scripts. The parser calls its actions at fixed points of the grammar.
class VrmlParseContext {
public:
    // Inline assembly names start with the prefix (at most this many characters).
    static constexpr std::size_t kNamePrefixLength = 263;
    // Node texts parsed in place (IS links to node fields) nest at most this deep, and one parse
    // takes at most this many of them.
    static constexpr int kDeepestNestedParse = 32;
    static constexpr int kMostNodeTextParses = 1000000;

    // The settings steer the translation and receive the scene flag; without them the
    // defaults hold.
    explicit VrmlParseContext(std::string_view namePrefix = {},
                              ConverterSettings* settings = nullptr);
    virtual ~VrmlParseContext();
    VrmlParseContext(const VrmlParseContext&) = delete;
    VrmlParseContext& operator=(const VrmlParseContext&) = delete;

    // What the lexer reads: the value token it expects next (0 for none), whether words
    // beginning with "SFNode" are names, and the point-list rule of the file scanner.
    int currentFieldType() const { return currentFieldType_; }
    void setCurrentFieldType(int token) { currentFieldType_ = token; }
    bool typeWordFlag() const { return typeWordFlag_; }
    void setTypeWordFlag(bool on) { typeWordFlag_ = on; }
    int numberRule() const { return numberRule_; }
    const std::string& identifierText() const { return identifierText_; }
    void setIdentifierText(std::string_view text) { identifierText_.assign(text); }
    FieldValueText& value() { return value_; }

    // The current field type from a type word (unknown words change nothing), from a token or
    // kind (anything else gives 0), and its kind.
    void setTypeFromWord(std::string_view word);
    void setTypeFromCode(int code);
    int kindOfType() const;

    // Scanners: the one of the converted file, the one reading now, and those of nested parses.
    VrmlScan* topLevelScanner() const { return topLevelScanner_; }
    void setTopLevelScanner(VrmlScan* scanner) { topLevelScanner_ = scanner; }
    VrmlScan* currentScanner() const { return currentScanner_; }
    void setCurrentScanner(VrmlScan* scanner) { currentScanner_ = scanner; }
    std::vector<VrmlScan*>& scannerStack() { return scanners_; }

    // Open nodes: their type codes, the node objects being filled, prototype instances.
    std::vector<int>& nodeTypes() { return nodeTypes_; }
    std::vector<CNode*>& nodes() { return nodes_; }
    std::vector<std::unique_ptr<ProtoDefinition>>& prototypeInstances() { return instances_; }
    int lastClosedType() const { return lastClosedType_; }
    const std::string& defName() const { return defName_; }

    const ConverterSettings& settings() const { return *settings_; }

    // Opens the assembly the file's nodes go into: it stays the caller's, and the context
    // holds no reference of its own.
    void setRootAssembly(MshkAssembly* root);
    // The Shape being read.
    CShapeNode& currentShape() { return shape_; }
    // The Inline being read.
    CInlineNode& currentInline() { return inline_; }

    NodeDictionary& definitions() { return definitions_; }
    NodeDictionary& prototypes() { return prototypes_; }
    NodeDictionary& scripts() { return scripts_; }
    ScriptDefinition* currentScript() const { return currentScript_; }
    bool declaringPrototype() const { return declaringPrototype_; }

    const std::string& namePrefix() const { return namePrefix_; }
    // The input file and its directory, against which relative URLs are resolved.
    const std::string& path() const { return path_; }
    const std::string& directory() const { return directory_; }
    void setPath(const std::string& path);

    // Captured node text goes through temporary files while a large input is read.
    static bool largeInputMode();
    static void setLargeInputMode(bool on);

    // Parser actions.
    virtual void beginNode(std::string typeName);
    virtual void endNode();
    virtual void defineName(std::string name);
    virtual void useName(std::string name);
    virtual void fieldName(std::string name);
    virtual void fieldDone(std::string name);
    virtual void fieldIs(std::string name, std::string prototypeField);
    virtual void nullValue();
    virtual void beginScript();
    virtual void endScript();
    virtual void scriptFieldBegin(std::string typeWord, std::string name);
    virtual void scriptFieldDone();
    virtual void beginProto(std::string name);
    virtual void endProto();
    virtual void protoFieldBegin(std::string typeWord, std::string name);
    virtual void protoFieldDone();
    virtual void beginExternProto(std::string name);
    virtual void expectUrlList();
    virtual void resolveExternProto();

    // Parses a node text in place, with the scanner current for its length.
    int parseNested(VrmlScan& scanner);

private:
    int currentScannerLine() const;
    int targetUnits() const;
    // What a built-in node does when it opens and closes outside a prototype declaration.
    void openNode(int type);
    void openGeometry(int type);
    void openAppearance();
    void openMaterial();
    void openDataNode(int type);
    void openGroup(int type);
    void openTransform();
    void openAssembly(const std::string& name);
    void closeShape();
    void closeTransform();
    // Collapsing: what the closing Group or Transform collected goes to the group around it
    // when it is one face set, else it is written into the group's assembly.
    void closeCollector(bool transformEnd);
    void writeCollectedFaces(GroupIFS& collector, MshkAssembly* assembly);
    void writeCollectedLines(GroupIFS& collector, MshkAssembly* assembly);
    void closeGroup();
    bool collapsing() const { return settings_->CollapseFaceAndLineSets; }
    // Collapsing inside a Group or Transform: an indexed face or line set's Shape goes to the
    // collector of the innermost one.
    void startCollectedEntry(int type);
    void closeViewpoint();
    void openTexture(int type);
    void closeTexture();
    void openTextureTransform();
    void closeTextureTransform();
    // Parses the file of the inline url into the assembly: its nodes stand where the Inline
    // stood. Nothing happens for a url that names no file.
    void parseInline(MshkAssembly* assembly);
    // Parses the declaration of the wanted prototype (the first one when none is wanted) that
    // the file at the location holds, under the pending extern name.
    void readExternProto(const std::string& location, const std::string& wanted);
    void openLight(int type);
    // Builds the toolkit light of the light node on top and leaves the node pending.
    void closeLight();
    // The placement of the open Transforms: the innermost applies first.
    Matrix4f worldMatrix() const;
    void defineClosedNode(const std::string& bareName);
    void useDefinition(const NodeDictionary::Entry& entry);
    void instanceEntity(MshkHierarchy* entity);
    // A USE of a Shape collected under its DEF name adds its geometry again.
    void useCollapsedShape(CollapsedShape& shape);
    // A copy of the light, lit where its kind is lit, closed at once.
    void useLight(int kind, const CInstanceableNode& node);
    // Keeps a node that no other node owns while it is open and pending.
    CNode* keepLoose(std::unique_ptr<CNode> node);
    void dropLoose(CNode* node);
    // Hands a loose node to whoever takes it; null when it is not loose.
    std::unique_ptr<CNode> takeLoose(CNode* node);
    // The node on top of the node stack as a T, or null.
    template <class T> T* topNodeAs() const;
    bool topTypeIs(int type) const { return !nodeTypes_.empty() && nodeTypes_.back() == type; }

    // Gives an instance's declared field the value text; other names are left out.
    void keepInstanceValue(ProtoDefinition& instance, const std::string& name,
                           const std::string& text);
    // Records the text of a node given to an instance's node field, parsed where IS names the
    // field; the node closes as an empty one.
    void captureNode(const std::string& typeName);
    // Records the text of a node of a prototype's body or default, which is read on as well,
    // so that the declaration's syntax is checked where it stands.
    void recordDeclaredNode(const std::string& typeName);
    // Parses the body of the instance on top in place of the instance.
    void expandInstance();
    void reportValueProblem(std::string_view message) const;
    void parseNodeText(const std::string& text, std::string_view fieldName);
    void parseNodeTextInPlace(const std::string& text);

    FieldValueText value_;
    int currentFieldType_ = 0;
    int fieldPending_ = 0;
    bool typeWordFlag_ = false;
    bool nullFlag_ = false;
    int numberRule_ = -1;
    std::string identifierText_;

    VrmlScan* topLevelScanner_ = nullptr;
    VrmlScan* currentScanner_ = nullptr;
    std::vector<VrmlScan*> scanners_;
    int nestedParses_ = 0;
    int nodeTextParses_ = 0;
    std::vector<std::string> openNodeTexts_;

    std::vector<int> nodeTypes_;
    std::vector<CNode*> nodes_;
    std::vector<std::unique_ptr<ProtoDefinition>> instances_;
    int lastClosedType_ = 0;
    std::string defName_;
    // The node the last endNode took off the node stack, for a DEF that follows.
    CNode* pending_ = nullptr;

    ConverterSettings ownSettings_;
    ConverterSettings* settings_;
    CShapeNode shape_;
    // The Shape that closed last when its set went into a collector, for a DEF that follows.
    CShapeNode collectedShape_;
    CInlineNode inline_;
    // The url of the Inline that closed last, or of the one a USE names.
    std::string inlineUrl_;
    std::vector<std::unique_ptr<CTransformNode>> transforms_;
    // Collapsing: the collectors of the open Groups and Transforms, and the materials of the
    // parse by number.
    std::vector<std::unique_ptr<GroupIFS>> collectors_;
    MaterialTable materials_;
    std::vector<std::unique_ptr<CNode>> looseNodes_;
    MshkAssembly* root_ = nullptr;
    std::vector<MshkAssembly*> assemblies_;
    MshkHold<MshkPart> currentPart_;
    MshkAssembly* currentAssembly_ = nullptr;
    MshkHold<MshkLight> lastLight_;

    NodeDictionary definitions_;
    NodeDictionary prototypes_;
    NodeDictionary scripts_;

    // Prototype declarations.
    bool declaringPrototype_ = false;
    ProtoDefinition* currentPrototype_ = nullptr;
    std::string pendingExternName_;
    std::string pendingFieldName_;
    int savedFieldType_ = 0;
    // Set from a prototype field's name until its default has been read, with the text of
    // the default's nodes.
    bool readingDefault_ = false;
    std::string defaultNodes_;
    // The depth of the node-type stack where the declaration's nodes open.
    std::size_t declarationDepth_ = 0;
    // The node field of an instance whose node text is captured next: its name, declared kind
    // and the text of its nodes so far.
    struct PendingNodeField {
        bool on = false;
        std::string name;
        int kind = 0;
        std::string text;
    };
    PendingNodeField pendingNodeField_;

    // Script nodes.
    ScriptDefinition* currentScript_ = nullptr;
    std::string pendingScriptField_;
    int savedScriptFieldType_ = 0;

    std::string namePrefix_;
    std::string path_;
    std::string directory_;
};

} // namespace meshvert
