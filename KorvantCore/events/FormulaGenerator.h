// Kind 13: the value of a formula of the method language, evaluated at every draw in the frame
// or folder of the drawing object, with that object as "?" and the moving unit as "@".
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/events/TimeGenerator.h"
#include "KorvantCore/methods/Formula.h"

class KORVANT_CORE_API FormulaGenerator : public TimeGenerator {
public:
    // "Formula" and "setParam".
    static MemberTable members;

    // An empty formula of a real result.
    FormulaGenerator();

    TimeGenerator* clone() const override { return new FormulaGenerator(*this); }
    // The formula's text, at most 511 characters.
    void printParameters(std::string& text) const override;
    // The whole rest of the text, commas included, is the formula; 8380 when it is empty or
    // does not compile.
    int parseParameters(const char*& cursor, OLObject* context, bool* offerFormat) override;
    // The text as a string, compiled.
    void readFrom(ObjFileReader& reader) override;
    void writeTo(ObjFileWriter& writer) const override;
    // A number the formula gives (an integer, a real, a physical value, a date); 0 for any other
    // result, and 0 with 8380 and the evaluation's error when it fails.
    double draw(RandomStream& stream, DrawContext& context, OLObject* unit) override;
    // "Formula" takes a text and compiles it.
    bool setFromLanguage(MemberAccess& access, OLObject* context) override;
    std::size_t memUsage() const override;
    int kindNumber() const override { return 13; }
    int nameKeyword() const override { return 283; }
    // Equal texts; two formulas without text are equal too.
    bool sameParameters(const TimeGenerator& other) const override;

    const Formula& formula() const { return formula_; }

private:
    FormulaGenerator(const FormulaGenerator& other)
        : TimeGenerator(other), formula_(other.formula_) {}

    const MemberTable& ownMembers() const override { return members; }
    void readMember(std::int32_t id, MemberAccess& access) override;
    void writeMember(std::int32_t, double, MemberAccess&) override {}
    // The text, compiled; false when it is empty or does not compile.
    bool setText(const char* text);

    Formula formula_;
};
