// The table that defines one gene group of a genetic-algorithm optimisation: its elements, the
// values or positions they may take, initial solutions in its last columns, and the parameters
// of the genetic operators. It is the carrier of a frame coding object; the chromosomes read the
// operator parameters from it whenever they change, and the optimisation asks it for the
// chromosomes of the first generation. Each parameter has an own-value flag: only own values
// are saved.
#pragma once

#include "KorvantCore/lists/Table.h"

#include <cstdint>
#include <memory>
#include <string>

class Chromosome;
class TransientObject;

class KORVANT_CORE_API ChromosomeCoding : public Table {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static std::int32_t classNumber;
    static MemberTable members;

    // Texts of the tables.
    static constexpr std::uint32_t defineSetHeading = 8145;
    static constexpr std::uint32_t initialSetsHeading = 8146;
    static constexpr std::uint32_t chromosomeName = 8396;
    static constexpr std::uint32_t outOfRangeMessage = 8634;
    static constexpr std::uint32_t invalidValueMessage = 8523;
    static constexpr std::uint32_t wrongTypeMessage = 8541;
    static constexpr std::uint32_t noSolutionMessage = 8726;

    // Own-value flags of the common parameters.
    enum Own : std::uint32_t {
        ownMutationProb = 1u << 0,
        ownCrossOverProb = 1u << 1,
        ownInversionProb = 1u << 2,
        ownMutationDelta = 1u << 3,
        ownCrossOverDelta = 1u << 4,
        ownInversionDelta = 1u << 5,
        ownInitRate = 1u << 6,
        ownMutation = 1u << 7,
        ownCrossOverOperator = 1u << 8,
        ownDataType = 1u << 9,
        ownAll = 0x3FF,
    };

    // What the operators read; the defaults hold for a chromosome without a coding.
    struct OperatorParameters {
        bool mutation = true;
        std::int32_t crossOverOperator = 0;
        double mutationProb = 0.1;
        double crossOverProb = 0.8;
        double inversionProb = 0.4;
        double mutationDelta = 0;
        double crossOverDelta = 0;
        double inversionDelta = 0;
    };

    // Without prototype: mode 3 an empty shell for the reader, any other a new coding owning
    // every parameter at its default. With one the values are copied; mode 2 owns them all,
    // mode 4 what the prototype owns, any other none.
    ChromosomeCoding(const ChromosomeCoding* prototype, int creationMode);

    const XQHRuntimeClass* getClass() const override;

    // The text of the number in the column's header; the column keeps its data type.
    static void writeHeading(List& list, std::int32_t column, std::uint32_t text);

    OperatorParameters operatorParameters() const;
    std::uint32_t ownFlags() const { return own_; }
    double initRate() const { return initRate_; }
    std::uint8_t geneDataType() const { return dataType_; }

    // The setters of the member writes; only setInitRate checks its range (0 to 100).
    bool setInitRate(double rate);
    void setMutation(bool on);
    void setCrossOverOperator(std::int32_t kind);
    void setMutationProb(double p);
    void setCrossOverProb(double p);
    void setInversionProb(double p);
    void setMutationDelta(double d);
    void setCrossOverDelta(double d);
    void setInversionDelta(double d);
    // Column 1 and the list's default type become the type; column 3 too, a date giving whole
    // days as integers and a date-time giving times.
    virtual void setDataType(std::uint8_t type);

    // The coding of the owning object's origin; null without one.
    ChromosomeCoding* originCoding() const;
    // Every parameter whose own-value flag is clear takes the origin's value.
    virtual void copyInheritedValues(const ChromosomeCoding& origin);
    // The codings of the owner's derived objects take the parameters they do not own, and
    // hand them on in turn.
    void handDown();

    // The list assignment; from a coding its parameters too, through the setters.
    void assignFrom(const List& other, bool keepComment) override;

    // The headers of the class's columns in the current language.
    virtual void setUpColumns() {}
    // The first column that holds an initial solution.
    virtual std::int32_t firstInitialColumn() const = 0;
    // The number of genes (rows of column 1, or of column 0 for the allocation codings).
    virtual std::int32_t geneCount() const;
    // An empty chromosome of the coding's class, its coding path on the frame object.
    virtual std::unique_ptr<Chromosome> newChromosome() const = 0;
    // The initial solution of the column as a chromosome.
    virtual std::unique_ptr<Chromosome> chromosomeFromColumn(std::int32_t column) const;
    // A random chromosome; null when none satisfies the coding's restrictions.
    virtual std::unique_ptr<Chromosome> randomChromosome() = 0;
    // A random value for one gene; the non-allocating codings leave the value as it is.
    virtual void randomGene(std::int32_t, TransientObject&) {}
    // Gives row `codingIndex` of every individual in column 1 of the population its chromosome:
    // 0 on success, else the failure's code with the text in `errorText`.
    virtual int generatePopulation(List& population, std::int32_t codingIndex,
                                   std::string& errorText);

    std::unique_ptr<MemberList> memberTable() override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    std::int32_t memberId(const ZYQ_TableStringEntry* name) override;
    bool accessMember(MemberAccess& request) override;

    // "<class keyword> {", the table's keywords, the own parameters, the class's own, "}".
    bool writeTo(ObjFileWriter& writer) override;
    int readFrom(ObjFileReader& reader) override;
    void afterLoad(int phase) override;
    bool writeListFileBody(ObjFileWriter& writer) override { return Table::writeTo(writer); }

protected:
    // The class's own keywords behind the common ones.
    virtual void writeOwnKeywords(ObjFileWriter&) {}
    // One keyword of the class's own, consumed; false for a keyword that is not one.
    virtual bool readOwnKeyword(ObjFileReader&, const char*) { return false; }
    // The class's own members; false for an id it does not know.
    virtual bool accessOwnMember(MemberAccess&, const ZYQ_TableStringEntry*) { return false; }
    virtual bool refusesMutation() const { return false; }
    // The name of the coding in messages.
    std::string codingName() const;
    // The chromosome's coding path and its data type of column 1.
    void attach(Chromosome& chromosome) const;
    // A table held by the value (directly, through a list variable or a list object); null
    // otherwise.
    static const List* tableOf(const TransientObject& value);

private:
    bool accessCommonMember(MemberAccess& request, std::int32_t id);

    std::uint32_t own_ = 0;
    bool mutation_ = false;
    std::int32_t crossOverOperator_ = 0;
    std::uint8_t dataType_ = 4;
    double mutationProb_ = 0.1;
    double crossOverProb_ = 0.8;
    double inversionProb_ = 0.4;
    double mutationDelta_ = 0;
    double crossOverDelta_ = 0;
    double inversionDelta_ = 0;
    double initRate_ = 0;
};
