/*
 * Scans a text line by line for known patterns, numbers its object blocks and notes a class for
 * those whose attributes give it away. Once the whole text is scanned, classes are passed along
 * the origin paths. The result stays in a map shared by the process, which takeForNextObject
 * empties in step with a counter of its own. The scan must therefore precede the read, and the
 * reader must ask once for each object block, in text order, or the ordinals no longer match.
 */
#include "Korvant3D/model/LegacyClassMap.h"

#include <array>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// The map stores bare pointers to these literals, so a name handed out stays valid after its entry
// is erased.
constexpr const char* networkClass = "Network";
constexpr const char* extrusionClass = "ExtrusionObject";

std::unordered_map<std::int32_t, const char*> classes;
// The ordinal last asked for; 0 before the first object, so that the first call looks up 1.
std::int32_t readOrdinal = 0;

// The lines of an object's block, in the order they are tested.
enum LinePattern : int {
    // These values are indexes into linePatterns, so the two must change together.
    objectLine = 0,
    nameLine = 1,
    firstAttributeLine = 2,
    lastAttributeLine = 31,
    firstNestedLine = 32,
    lastNestedLine = 38,
    closingLine = 39,
};
// The first match wins, so the order counts: "Attribute_Material {" also contains "Material {" and
// has to be tested before it. The bare "}" comes last because it would match any line that closes
// a block.
constexpr std::array<std::string_view, 40> linePatterns{
    "Object {",
    "Attribute_Name ",
    "Attribute_Int {",
    "Attribute_Real {",
    "Attribute_Bool {",
    "Attr<CameraData> {",
    "AttrCameraData {",
    "Attribute_CameraData {",
    "Attribute_String {",
    "AttrArray<double> {",
    "Attribute_Vector {",
    "AttrArray<int> {",
    "AttrIntArray {",
    "AttrArray<boolean> {",
    "AttrBoolArray {",
    "AttrVectorArray {",
    "AttrIndexedVector {",
    "AttrIndexedVectors {",
    "AttrIndexedValues {",
    "AttrArray<CameraData> {",
    "AttrCameraDataArray {",
    "AttrStringArray {",
    "AttrArray<GraphObject*> {",
    "AttrObjectArray {",
    "Attribute_ExtrusionConfig {",
    "AttrIndexedExtrusionConfig {",
    "Attribute_Void {",
    "Attribute_Coordinate {",
    "AttrVectorArrays {",
    "Attribute_ObjectLink {",
    "Attribute_BgColor {",
    "Attribute_Material {",
    "Derivates {",
    "Predecessor {",
    "Successor {",
    "NextAniPaths {",
    "Preview {",
    "Material {",
    "OptData {",
    "}",
};

// The lines inside an attribute's block.
enum AttributePattern : int {
    // Indexes into attributePatterns. The extrusion path has to stay last, because Prescan
    // switches it off by leaving the final pattern out of the count.
    attributeObject = 0,
    softClassName = 1,
    originName = 2,
    valueLine = 3,
    frameClassSpaced = 4,
    frameClass = 5,
    observerBlock = 6,
    attributeEnd = 7,
    extrusionPathName = 8,
};
constexpr std::array<std::string_view, 9> attributePatterns{
    "Object {",
    "Name \"_SoftClass\"",
    "Name \"Origin\"",
    "Value ",
    " \"TolvaneClass\"  \"Frame\" ",
    "\"TolvaneClass\" \"Frame\"",
    "Observer {",
    "}",
    "Name \"_ExtrusionPath\"",
};

// The first of the patterns the line holds; -1 for none.
template <std::size_t count>
int firstMatch(std::string_view line, const std::array<std::string_view, count>& patterns,
               std::size_t used = count) {
    // A pattern may stand anywhere in the line, so indentation does not matter. With `used` only
    // the leading patterns are tried.
    for (std::size_t i = 0; i < used; ++i)
        if (line.find(patterns[i]) != std::string_view::npos)
            return static_cast<int>(i);
    return -1;
}

// The text's lines, CR LF or LF ended.
class Lines {
public:
    // Holds a view, not a copy; the text must outlive this object and the lines taken from it.
    explicit Lines(std::string_view text) : rest_(text) {}
    std::optional<std::string_view> next() {
        // A blank line comes back as an empty view, and only the end of the text gives nullopt. A
        // line break at the very end adds no further line.
        if (rest_.empty())
            return std::nullopt;
        const std::size_t end = rest_.find('\n');
        std::string_view line = rest_.substr(0, end);
        rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        return line;
    }

private:
    std::string_view rest_;
};

// The quoted text after the pattern, its backslash escapes undone; a bare word when it is not
// quoted.
std::string textAfter(std::string_view line, std::string_view pattern) {
    // The line must contain the pattern; callers pass the one that has just matched.
    std::string_view rest = line.substr(line.find(pattern) + pattern.size());
    while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t'))
        rest.remove_prefix(1);
    std::string text;
    if (rest.empty() || rest.front() != '"') {
        const std::size_t end = rest.find_first_of(" \t");
        return std::string(rest.substr(0, end));
    }
    // A backslash takes the next character literally, so a\"b gives a"b and the inner quote does
    // not end the text. A missing closing quote ends the text with the line.
    for (std::size_t i = 1; i < rest.size() && rest[i] != '"'; ++i) {
        if (rest[i] == '\\' && i + 1 < rest.size())
            ++i;
        text += rest[i];
    }
    return text;
}

// One object block of the text. The path begins with a dot, as in ".A.B", and originPath is
// emptied once the origin has been followed.
struct ScannedObject {
    std::string path;
    std::optional<std::string> originPath;
};

// The state of one scan. open_, pathLengths_ and nestedBlocks_ are stacks that grow and shrink
// together, one entry for each object still open, and an ordinal is the index in objects_ plus
// one.
class Prescan {
public:
    Prescan(const TextVersion& commonVersion, bool forObjectFile)
        : attributePatternCount_(commonVersion < LegacyClassMap::lastExtrusionPathVersion
                                     ? attributePatterns.size()
                                     : attributePatterns.size() - 1),
          forObjectFile_(forObjectFile) {}

    void run(std::string_view text) {
        Lines lines(text);
        std::optional<std::string_view> line;
        // Everything before the first object is skipped, closing braces included; a text without
        // an object leaves the map empty.
        while ((line = lines.next()) && firstMatch(*line, linePatterns, 1) != objectLine) {
        }
        if (!line)
            return;
        beginObject();
        while ((line = lines.next())) {
            const int pattern = firstMatch(*line, linePatterns);
            if (pattern == objectLine)
                beginObject();
            else if (pattern == nameLine)
                nameObject(textAfter(*line, linePatterns[nameLine]));
            else if (pattern >= firstAttributeLine && pattern <= lastAttributeLine &&
                     scanAttribute(lines))
                beginObject();
            else if (pattern >= firstNestedLine && pattern <= lastNestedLine)
                ++nestedBlocks_.back();
            else if (pattern == closingLine)
                closeBlock();
        }
        // Has to wait for the end of the text, since an origin may name an object that comes
        // later.
        resolveOrigins();
    }

private:
    void beginObject() {
        // Until its name is read the object carries the path of its parent.
        objects_.push_back({path_, std::nullopt});
        open_.push_back(static_cast<std::int32_t>(objects_.size()));
        pathLengths_.push_back(path_.size());
        nestedBlocks_.push_back(0);
    }

    void nameObject(const std::string& name) {
        if (open_.empty())
            return;
        // Cuts the path back to the parent's before the name is added, so a second name line
        // replaces the first one. With the parent ".A" the name "B" gives ".A.B".
        path_.resize(pathLengths_.back());
        path_ += "." + name;
        ScannedObject& object = objects_[static_cast<std::size_t>(open_.back() - 1)];
        object.path = path_;
        // The first object's name, without the dot, becomes the prefix that setOrigin puts before
        // relative origins.
        if (forObjectFile_ && open_.back() == 1)
            prefix_ = path_.substr(1);
        // When two objects have the same path, origins lead to the later one.
        paths_[path_] = open_.back();
    }

    void closeBlock() {
        if (open_.empty())
            return;
        // This brace ends a nested block such as "Preview {"; without the count it would close the
        // object too early and spoil the paths after it.
        if (nestedBlocks_.back() > 0) {
            --nestedBlocks_.back();
            return;
        }
        path_.resize(pathLengths_.back());
        open_.pop_back();
        pathLengths_.pop_back();
        nestedBlocks_.pop_back();
    }

    // True when an object began before the attribute's end: a text cut off inside the block.
    bool scanAttribute(Lines& lines) {
        bool classMark = false;
        bool originMark = false;
        int observers = 0;
        while (std::optional<std::string_view> line = lines.next()) {
            const int pattern = firstMatch(*line, attributePatterns, attributePatternCount_);
            // Inside observer blocks only their depth is followed. Names, values and objects in
            // there do not count, and their braces do not end the attribute.
            if (observers > 0) {
                if (pattern == observerBlock)
                    ++observers;
                else if (pattern == attributeEnd)
                    --observers;
                continue;
            }
            switch (pattern) {
            case attributeObject:
                // The object's opening line is already used up here, so the caller must begin the
                // object itself; otherwise later ordinals would be one too low.
                return true;
            case softClassName:
                classMark = true;
                break;
            case originName:
                originMark = true;
                break;
            case valueLine:
                // Only the first value after the "Origin" name is taken.
                if (originMark) {
                    setOrigin(textAfter(*line, attributePatterns[valueLine]));
                    originMark = false;
                }
                break;
            case observerBlock:
                ++observers;
                break;
            case attributeEnd:
                // The marks are local, so a class or origin name never carries over into the next
                // attribute.
                return false;
            case extrusionPathName:
                enterClass(extrusionClass);
                break;
            default:
                break;
            }
            // The class may stand on the value's line or on one of its own.
            if (classMark && (line->find(attributePatterns[frameClassSpaced]) != line->npos ||
                              line->find(attributePatterns[frameClass]) != line->npos))
                enterClass(networkClass);
        }
        return false;
    }

    // An entry found first stays.
    void enterClass(const char* name) {
        if (!open_.empty())
            classes.emplace(open_.back(), name);
    }

    void setOrigin(std::string value) {
        if (open_.empty())
            return;
        // With the prefix "Lib", both ".Box:2" and "Lib.Box" end as ".Lib.Box", the form used as
        // key in paths_. An empty prefix, before the first name is read, leaves the value without
        // this step.
        if (forObjectFile_ && !prefix_.empty()) {
            const std::string_view bare =
                std::string_view(value).substr(!value.empty() && value.front() == '.' ? 1 : 0);
            if (!bare.starts_with(prefix_))
                value = "." + prefix_ + "." + std::string(bare);
            else if (value.front() != '.')
                value = "." + value;
        }
        // A trailing ":n" names a version of the object, not another one.
        if (value.size() >= 2 && value[value.size() - 2] == ':')
            value.resize(value.size() - 2);
        objects_[static_cast<std::size_t>(open_.back() - 1)].originPath = std::move(value);
    }

    void resolveOrigins() {
        // One element more than there are objects, because ordinals start at 1.
        std::vector<bool> visiting(objects_.size() + 1, false);
        for (auto ordinal = static_cast<std::int32_t>(objects_.size()); ordinal >= 1; --ordinal)
            resolve(ordinal, visiting);
    }

    // The object takes the class of its origin chain; a circle of origins ends the chain.
    void resolve(std::int32_t ordinal, std::vector<bool>& visiting) {
        ScannedObject& object = objects_[static_cast<std::size_t>(ordinal - 1)];
        if (!object.originPath || visiting[static_cast<std::size_t>(ordinal)])
            return;
        const auto found = paths_.find(*object.originPath);
        // Cleared before the recursion, so each origin is followed once, and a later visit finds
        // the object settled.
        object.originPath.reset();
        if (found == paths_.end() || found->second == ordinal)
            return;
        visiting[static_cast<std::size_t>(ordinal)] = true;
        // The origin is settled first, so a class travels the whole chain. If C comes from B, B
        // from A, and A is a "Network", then B gets the class and after it C.
        resolve(found->second, visiting);
        visiting[static_cast<std::size_t>(ordinal)] = false;
        // The origin's class overrides one the object found for itself; an origin without a class
        // leaves the object's own in place.
        if (const auto origin = classes.find(found->second); origin != classes.end())
            classes[ordinal] = origin->second;
    }

    std::size_t attributePatternCount_;
    bool forObjectFile_;
    std::vector<ScannedObject> objects_;
    std::unordered_map<std::string, std::int32_t> paths_;
    std::vector<std::int32_t> open_;
    std::vector<std::size_t> pathLengths_;
    std::vector<int> nestedBlocks_;
    std::string path_;
    std::string prefix_;
};

} // namespace

void LegacyClassMap::prescanLegacyClasses(std::string_view text, const TextVersion& commonVersion,
                                          bool forObjectFile) {
    // Comes before the version test, so a newer text does not inherit the classes or the count of
    // an earlier one.
    clear();
    if (!(commonVersion < firstStoredClassVersion))
        return;
    // The scan's working state ends with this statement; only the entries in the map remain.
    Prescan(commonVersion, forObjectFile).run(text);
}

void LegacyClassMap::clear() {
    classes.clear();
    readOrdinal = 0;
}

const char* LegacyClassMap::takeForNextObject() {
    // Counts objects without a class as well, which keeps the number equal to the block's place in
    // the text.
    ++readOrdinal;
    const auto found = classes.find(readOrdinal);
    if (found == classes.end())
        return nullptr;
    const char* name = found->second;
    classes.erase(found);
    return name;
}

const char* LegacyClassMap::classOf(std::int32_t ordinal) {
    const auto found = classes.find(ordinal);
    return found == classes.end() ? nullptr : found->second;
}

std::size_t LegacyClassMap::size() {
    // Falls as entries are taken, so during a read this is the number of classes not yet handed
    // out.
    return classes.size();
}
