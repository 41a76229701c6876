#include "Meshvert/parsers/vrml2/VrmlParseContext.h"

#include "Meshvert/parsers/vrml2/CNode.h"
#include "Meshvert/parsers/vrml2/FieldNameTable.h"
#include "Meshvert/parsers/vrml2/FieldTypes.h"
#include "Meshvert/parsers/vrml2/NodeTypeNames.h"
#include "Meshvert/parsers/vrml2/ProtoDefinition.h"
#include "Meshvert/parsers/vrml2/ScriptDefinition.h"
#include "Meshvert/parsers/vrml2/TextCompare.h"
#include "Meshvert/parsers/vrml2/VrmlParser.h"
#include "Meshvert/parsers/vrml2/VrmlTokens.h"
#include "Meshvert/parsers/vrml2/eNodeTypes.h"
#include "Meshvert/parsers/vrml2/yy_scan_UTF.h"
#include "Meshvert/parsers/vrml2/yy_scan_buffer.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace meshvert {

namespace {

// DEF names and the paths kept for URL resolution are cut to these lengths.
constexpr std::size_t kDefNameLength = 255;
constexpr std::size_t kPathLength = 260;
constexpr std::size_t kDirectoryLength = 259;

bool largeInput = false;

bool isNodeKind(int kind) {
    return kind == kSFNode || kind == kMFNode || kind == 62 || kind == 63;
}

bool isValueKind(int kind) {
    return (kind >= eFirstFieldValue && kind <= eLastFieldValue) ||
           (kind >= kSFInt32 && kind <= kMFVec2f);
}

} // namespace

VrmlParseContext::VrmlParseContext(std::string_view namePrefix)
    : value_([this](std::string_view message) { reportValueProblem(message); }),
      namePrefix_(namePrefix.substr(0, kNamePrefixLength)) {}

VrmlParseContext::~VrmlParseContext() = default;

bool VrmlParseContext::largeInputMode() {
    return largeInput;
}

void VrmlParseContext::setLargeInputMode(bool on) {
    largeInput = on;
}

void VrmlParseContext::setPath(const std::string& path) {
    path_ = path.substr(0, kPathLength);
    std::string directory = std::filesystem::path(path).parent_path().string();
    if (!directory.empty())
        directory += '/';
    directory_ = directory.substr(0, kDirectoryLength);
}

void VrmlParseContext::setTypeFromWord(std::string_view word) {
    if (const auto token = tokenOfTypeWord(word))
        currentFieldType_ = *token;
}

void VrmlParseContext::setTypeFromCode(int code) {
    currentFieldType_ = tokenOfTypeCode(code);
}

int VrmlParseContext::kindOfType() const {
    return kindOfToken(currentFieldType_);
}

int VrmlParseContext::currentScannerLine() const {
    return currentScanner_ ? currentScanner_->line() : 0;
}

void VrmlParseContext::reportValueProblem(std::string_view message) const {
    if (topLevelScanner_)
        std::printf("%.*s at line %d\n", static_cast<int>(message.size()), message.data(),
                    topLevelScanner_->line());
    else
        std::printf("%.*s\n", static_cast<int>(message.size()), message.data());
}

void VrmlParseContext::beginNode(std::string typeName) {
    nullFlag_ = false;
    defName_.clear();
    if (const auto type = nodeTypeOfName(typeName)) {
        nodeTypes_.push_back(*type);
        return;
    }
    const NodeDictionary::Entry* declared = prototypes_.find(typeName);
    if (declared && declared->proto()) {
        instances_.push_back(std::make_unique<ProtoDefinition>(*declared->proto()));
        nodeTypes_.push_back(ePrototypeInstance);
        return;
    }
    // Neither built in nor declared: its own entry, so that its end leaves its parent open.
    nodeTypes_.push_back(eUnknownNode);
}

void VrmlParseContext::endNode() {
    if (nodeTypes_.empty())
        return;
    const int type = nodeTypes_.back();
    if (type == ePrototypeInstance && !instances_.empty())
        instances_.pop_back();
    defName_.clear();
    nodeTypes_.pop_back();
    lastClosedType_ = type;
}

void VrmlParseContext::defineName(std::string name) {
    defName_.clear();
    if (namePrefix_.size() < kDefNameLength + 1)
        defName_ = namePrefix_;
    defName_ += name;
    if (defName_.size() > kDefNameLength)
        defName_.resize(kDefNameLength);
}

void VrmlParseContext::useName(std::string name) {
    if (!definitions_.find(name))
        std::printf("ERROR: DEF Node %s is reffed but not defined\n", name.c_str());
}

void VrmlParseContext::fieldName(std::string name) {
    numberRule_ = -1;
    if (nodeTypes_.empty()) {
        std::printf("ERROR: Node stack corrupted at line %d\n", currentScannerLine());
        return;
    }
    const int type = nodeTypes_.back();
    if ((type >= 0 && type <= eLastBuiltInNode) || type == eScript) {
        if (const auto meaning = fieldNameMeaning(type, name)) {
            currentFieldType_ = meaning->valueToken;
            if (meaning->pointList)
                numberRule_ = meaning->valueToken;
        } else {
            std::printf("Unknown field %s", name.c_str());
        }
    } else if (type == ePrototypeInstance && !instances_.empty()) {
        const NodeDictionary::Entry* field = instances_.back()->interface().find(name);
        currentFieldType_ = field ? tokenOfTypeCode(field->type()) : 0;
    }
    fieldPending_ = currentFieldType_;
}

void VrmlParseContext::fieldDone(std::string name) {
    if (nullFlag_) {
        nullFlag_ = false;
        currentFieldType_ = 0;
        return;
    }
    if (fieldPending_ == eNoFieldPending)
        return;
    const std::string& text = value_.text();
    const bool ofInstance = !nodeTypes_.empty() && nodeTypes_.back() == ePrototypeInstance;
    // An instance's own values are not kept: IS in its body finds the declared defaults.
    if (text != FieldValueText::kInvalidData && !ofInstance && !nodes_.empty() && !text.empty())
        nodes_.back()->setField(name, text);
    currentFieldType_ = 0;
    fieldPending_ = eNoFieldPending;
}

void VrmlParseContext::nullValue() {
    nullFlag_ = true;
}

void VrmlParseContext::fieldIs(std::string name, std::string prototypeField) {
    if (instances_.empty())
        return;
    const NodeDictionary::Entry* field = instances_.back()->interface().find(prototypeField);
    if (!field)
        return;
    const std::string text = field->text() ? *field->text() : std::string();
    const int kind = field->type();
    if (isNodeKind(kind)) {
        parseNodeText(text, name);
        return;
    }
    if (!text.empty() && isValueKind(kind) && !nodes_.empty())
        nodes_.back()->setField(name, text);
}

void VrmlParseContext::parseNodeText(const std::string& text, std::string_view fieldName) {
    // A node text that links to itself, directly or through others, would be parsed without end.
    if (std::find(openNodeTexts_.begin(), openNodeTexts_.end(), text) != openNodeTexts_.end()) {
        std::printf("ERROR: The node of field %.*s refers to itself at line %d\n",
                    static_cast<int>(fieldName.size()), fieldName.data(), currentScannerLine());
        return;
    }
    if (nodeTextParses_ == kMostNodeTextParses)
        std::printf("ERROR: Too many node texts parsed in place at line %d\n",
                    currentScannerLine());
    if (nodeTextParses_ >= kMostNodeTextParses)
        return;
    ++nodeTextParses_;
    openNodeTexts_.push_back(text);
    parseNodeTextInPlace(text, fieldName);
    openNodeTexts_.pop_back();
}

void VrmlParseContext::parseNodeTextInPlace(const std::string& text, std::string_view fieldName) {
    const bool inFile = largeInputMode() && text.find(".wrl") != std::string::npos &&
                        !equalsIgnoringCase(fieldName, "Material");
    if (!inFile) {
        yy_scan_buffer scanner(*this, text.c_str());
        parseNested(scanner);
        return;
    }
    if (text.empty())
        return;
    {
        yy_scan_UTF scanner(*this, text);
        parseNested(scanner);
    }
    std::error_code error;
    if (!std::filesystem::remove(text, error))
        std::fprintf(stderr, "ERROR:error deleting file%s\n", text.c_str());
}

int VrmlParseContext::parseNested(VrmlScan& scanner) {
    if (nestedParses_ >= kDeepestNestedParse) {
        std::printf("ERROR: Node texts nested too deep at line %d\n", currentScannerLine());
        return 1;
    }
    ++nestedParses_;
    VrmlScan* previous = currentScanner_;
    const std::size_t openNodes = nodeTypes_.size();
    const std::size_t openInstances = instances_.size();
    scanners_.push_back(&scanner);
    currentScanner_ = &scanner;
    VrmlParser parser(*this);
    const int result = parser.parse(&scanner);
    scanners_.pop_back();
    currentScanner_ = previous;
    --nestedParses_;
    // A node text that ended at an error leaves its open nodes behind; the text around it goes
    // on with the nodes that were open before it.
    if (nodeTypes_.size() > openNodes)
        nodeTypes_.resize(openNodes);
    if (instances_.size() > openInstances)
        instances_.resize(openInstances);
    return result;
}

void VrmlParseContext::beginScript() {
    nodeTypes_.push_back(eScript);
    auto script = std::make_unique<ScriptDefinition>();
    currentScript_ = script.get();
    scripts_.insert("ThisScript", std::move(script), eScriptDefinition);
}

void VrmlParseContext::endScript() {
    if (!nodeTypes_.empty() && nodeTypes_.back() == eScript)
        nodeTypes_.pop_back();
}

void VrmlParseContext::scriptFieldBegin(std::string typeWord, std::string name) {
    setTypeFromWord(typeWord);
    savedScriptFieldType_ = currentFieldType_;
    pendingScriptField_ = std::move(name);
}

void VrmlParseContext::scriptFieldDone() {
    std::string fieldValue = value_.text().empty() ? pendingScriptField_ : value_.text();
    currentFieldType_ = savedScriptFieldType_;
    savedScriptFieldType_ = 0;
    if (currentScript_)
        currentScript_->fields().insert(pendingScriptField_, std::move(fieldValue), kindOfType());
    pendingScriptField_.clear();
    currentFieldType_ = 0;
}

void VrmlParseContext::beginProto(std::string name) {
    declaringPrototype_ = true;
    auto prototype = std::make_unique<ProtoDefinition>();
    currentPrototype_ = prototype.get();
    prototypes_.insert(pendingExternName_.empty() ? name : pendingExternName_, std::move(prototype),
                       ePrototypeInstance);
}

void VrmlParseContext::endProto() {
    declaringPrototype_ = false;
}

void VrmlParseContext::protoFieldBegin(std::string typeWord, std::string name) {
    setTypeFromWord(typeWord);
    savedFieldType_ = currentFieldType_;
    pendingFieldName_ = std::move(name);
}

void VrmlParseContext::protoFieldDone() {
    currentFieldType_ = savedFieldType_;
    savedFieldType_ = 0;
    // NULL and an empty list give no default.
    std::string defaultValue;
    if (!nullFlag_ && value_.text() != FieldValueText::kInvalidData)
        defaultValue = value_.text();
    nullFlag_ = false;
    if (currentPrototype_)
        currentPrototype_->interface().insert(pendingFieldName_, std::move(defaultValue),
                                              kindOfType());
    pendingFieldName_.clear();
    currentFieldType_ = 0;
}

void VrmlParseContext::beginExternProto(std::string name) {
    pendingExternName_ = std::move(name);
}

void VrmlParseContext::expectUrlList() {
    currentFieldType_ = kMFString;
}

void VrmlParseContext::resolveExternProto() {
    pendingExternName_.clear();
    currentFieldType_ = 0;
}

} // namespace meshvert
