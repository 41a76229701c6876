// The model object of one genetic-algorithm optimisation: its settings (goal, selection rules,
// generation count and size, targets, the four controls), the task table of frame coding
// objects, one per gene group, and the tables in which a run keeps its populations, families,
// best solutions and statistics. Each call of `evolve` performs one step of the run and hands
// the population it produced to the model's evaluation control, which enters the fitness
// values before the next call.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/registry/ClassFactory.h"
#include "KorvantCore/registry/MemberTable.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

class PathVar;
class Table;

class KORVANT_CORE_API GaOptimization : public NwIcon {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static const ClassFactory::Registration factory;
    static std::int32_t classNumber;
    static MemberTable members;

    static constexpr std::int32_t iconNameId = 459;

    // Own-value flags, in the order of the flag word.
    enum Own : std::uint32_t {
        ownCloneBest = 1u << 0,
        ownDirection = 1u << 1,
        ownFitnessReference = 1u << 2,
        ownParentSelection = 1u << 3,
        ownOffspringSelection = 1u << 4,
        ownGenerations = 1u << 5,
        ownGenerationSize = 1u << 6,
        ownBestSolutions = 1u << 7,
        ownFitnessTarget = 1u << 8,
        ownAverageTarget = 1u << 9,
        ownTaskTable = 1u << 10,
        ownEvaluationControl = 1u << 11,
        ownModelName = 1u << 12,
        ownGenerationControl = 1u << 13,
        ownTerminationControl = 1u << 14,
        ownErrorControl = 1u << 15,
        ownAll = 0xFFFF,
    };
    enum Control : int { evaluation = 0, generationChange, termination, error, controlCount };
    // The enumerated settings; their values count from 1.
    enum class Choice { direction, fitnessReference, parentSelection, offspringSelection };

    struct Settings {
        bool maximise = false;
        bool relativeFitness = false;
        std::int32_t parentSelection = 1;
        bool cloneBest = true;
        std::int32_t offspringSelection = 1;
        std::int32_t generations = 10;
        std::int32_t generationSize = 100;
        std::int32_t bestSolutions = 5;
        double fitnessTarget = -1.0;
        double averageTarget = -1.0;
    };

    // Without template: mode 3 an empty shell for the reader, any other a new object owning
    // every setting at its default, with an empty task table and empty result tables. With
    // one: the settings copied; mode 2 owns them all, mode 4 what the template owns, any other
    // none (the task table and controls are then shared). Result tables are always new.
    GaOptimization(GaOptimization* templateObject, int mode);
    ~GaOptimization() override;

    const XQHRuntimeClass* getClass() const override;
    NwObj* cloneObject(int mode) override;
    std::size_t memUsage() const override;

    Settings& settings() { return settings_; }
    const Settings& settings() const { return settings_; }
    std::uint32_t ownFlags() const { return own_; }
    bool recordsEvolution() const { return recordEvolution_; }
    Table* taskTable() const { return taskTable_; }
    Table* adults() const { return adults_; }
    Table* children() const { return children_; }
    Table* families() const { return families_; }
    Table* bestSolutions() const { return bestSolutions_; }
    Table* statistic() const { return statistic_; }
    Table* evolution() const { return evolution_; }
    std::int32_t generationCounter() const { return counter_; }
    // The control's path, relative to the object's frame; it becomes own.
    void setControl(Control which, const char* path);
    const PathVar* control(Control which) const { return controls_[which]; }
    // The names of the choice's values, the value 1 first, as the method language reads them.
    static std::span<const char* const> choiceNames(Choice which);

    // The optimisation this one is derived from; null for none.
    GaOptimization* originOptimization() const;
    // Own, the settings of the flags keep their values; not own, they take the origin's now
    // (the task table and the controls are then shared with it) and follow it.
    void setOwn(std::uint32_t flags, bool own);
    // Off, the Evolution table goes as well.
    void setRecordEvolution(bool on);
    // The Evolution table, made when there is none.
    Table& evolutionTable();

    // The dialog edits the task table on a working copy; null while there is none.
    Table* taskTableCopy() const { return taskCopy_; }
    // The working copy, made from the task table in use when there is none.
    Table& makeTaskTableCopy();
    // The task table as the dialog leaves it. A derived object inheriting it shares its
    // origin's again; otherwise the edited working copy becomes the object's own table (a
    // derived object that edited nothing owns a copy of the table it used so far). The working
    // copy goes in each case.
    void applyTaskTableCopy(bool inherited);
    void dropTaskTableCopy();

    // One step of the run; the run's reset.
    void evolve();
    void reset();

    std::unique_ptr<MemberList> memberTable() override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    std::int32_t memberId(const ZYQ_TableStringEntry* name) override;
    bool accessMember(MemberAccess& request) override;
    bool canAddUserAttribute(const ZYQ_TableStringEntry* name) override;

    // Beside the object's other controls, one bit for each of the four controls in use.
    void getControlsState(std::uint64_t (&state)[2]) override;

    // Every setting a derived optimisation does not own follows this one; then each derived
    // object passes it on.
    void propagateToDerivatives() override;

    // "GaOptimization {", the icon's keys, the own settings, the result tables, "}".
    bool writeTo(ObjFileWriter& writer) override;
    int readFrom(ObjFileReader& reader) override;
    void relocate() override;
    void afterLoad(int phase) override;

private:
    bool accessOwnMember(std::int32_t id, MemberAccess& request);
    // The settings whose own-value flag is clear take the origin's values; the task table is
    // the origin's own list.
    void takeInheritedFrom(const GaOptimization& origin);
    void createResultTables();
    void releaseResultTables();
    // A new empty population table (Adults, Children, Best Solutions).
    static Table* newPopulationTable(std::uint32_t title);
    static Table* newFamiliesTable();
    static Table* newStatisticTable();
    Table* newEvolutionTable() const;
    void newOwnTaskTable();
    // The list read after a result-table keyword replaces the table held in `slot`.
    static void readTable(ObjFileReader& reader, Table*& slot);
    static void release(Table*& table);

    // The steps of evolve.
    bool createInitialPopulation();
    bool processEvaluatedPopulation();
    bool runEnds() const;
    void endRun();
    void breedNextGeneration();
    void updateStatistics(const Table& population, const Table& candidates);
    void selectSurvivors();
    std::int32_t survivorColumn(std::int32_t family);
    void prepareParentSelection();
    // The adult's row; 0 when none can be selected.
    std::int32_t selectParent();
    void recordEvolution();
    // A list variable on a new table of one row: the counter and the tables of this moment.
    TransientObject* newParameterTable();
    // The method of the control, checked as the evaluation, generation-change or termination
    // control; null (reported) when it cannot be called.
    MethodCore* controlMethod(Control which, bool tableParameter);
    void queueControl(Control which, TransientObject* argument);
    void callErrorControl(std::int32_t code, const std::string& message);
    // Fitness of the cell as a real; none for a cell that holds no number.
    static std::optional<double> fitnessOf(const List& table, std::int32_t column,
                                           std::int32_t row);
    bool better(double a, double b) const { return settings_.maximise ? a > b : a < b; }

    Settings settings_;
    std::uint32_t own_ = 0;
    bool recordEvolution_ = false;
    Table* taskTable_ = nullptr;
    std::optional<std::u16string> modelName_;
    PathVar* controls_[controlCount] = {nullptr, nullptr, nullptr, nullptr};
    Table* adults_ = nullptr;
    Table* children_ = nullptr;
    Table* families_ = nullptr;
    Table* bestSolutions_ = nullptr;
    Table* statistic_ = nullptr;
    Table* evolution_ = nullptr;
    Table* taskCopy_ = nullptr;

    // Run state, never saved.
    std::int32_t counter_ = 0;
    double best_ = 0;
    double average_ = 0;
    double worst_ = 0;
    double reference_ = 0;
    double factor_ = 0;
    std::vector<std::int32_t> matingPool_;
    std::int32_t undrawn_ = 0;
};
