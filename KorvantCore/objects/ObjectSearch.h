// The object search of the Find Object window: walks a frame or folder (its direct objects, or
// with sub-frames everything inside it, itself included) and reports one line per hit, beginning
// with the object's path ("." for the root folder). It finds objects by name, by a condition
// that holds for them, by the values of their attributes, by the source of their methods, and
// by the cells of their lists and tables.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/objects/SearchText.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class Formula;
class List;
class NwIcon;
class NwObj;
class TransientObject;

class KORVANT_CORE_API ObjectSearch {
public:
    enum Mode : int { byName = 0, byCondition = 1, byAttribute = 2, bySourceCode = 3, byTable = 4 };
    // The longest value or cell text that is searched.
    static constexpr std::size_t valueTextLimit = 1023;

    struct Settings {
        std::string text; // UTF-8
        int mode = byAttribute;
        SearchText::Options options;
        bool includeSubframes = true;
        // Only names, texts and values that the object holds itself, not those it inherits.
        bool ignoreInherited = false;
    };
    using HitLine = std::function<void(const std::string& line)>;

    // Compiles the text as the mode reads it.
    explicit ObjectSearch(const Settings& settings);
    ObjectSearch(const ObjectSearch&) = delete;
    ObjectSearch& operator=(const ObjectSearch&) = delete;
    ~ObjectSearch();

    // False for a text taken as a regular expression that does not compile; failure() says
    // why. Such a search, like one for an empty text or a condition that does not compile,
    // finds nothing.
    bool valid() const { return text_.valid(); }
    TextPattern::Failure failure() const { return text_.failure(); }

    void run(NwObj& start, const HitLine& hit);

    // The list or table the owner's member of that name holds, valid while `value` keeps it;
    // null when it holds none.
    static List* listMember(NwObj& owner, const char* name, TransientObject& value);

private:
    void test(NwObj& object, const HitLine& hit);
    void testCondition(NwObj& object, const HitLine& hit);
    void testName(NwObj& object, const std::string& path, const HitLine& hit);
    void testSource(NwObj& object, const std::string& path, const HitLine& hit);
    void testAttributes(NwObj& object, const std::string& path, const HitLine& hit);
    void testTables(NwObj& object, const std::string& path, const HitLine& hit);
    // The user-defined methods of the icon, last first, whose source passes the text test.
    void testUserMethods(const NwIcon& icon, const std::string& path, const HitLine& hit);
    bool passesSource(const char* source, bool own);
    bool anyCellMatches(const List& list);

    Settings settings_;
    SearchText text_;
    std::unique_ptr<Formula> condition_;
};
