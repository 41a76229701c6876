/*
 * Builds, shares, inherits, saves and reloads the state of a genetic-algorithm optimisation; the
 * steps of the run itself are not in here. The word own_ steers nearly everything: a set bit means
 * the value belongs to this object and is written to the file, a clear bit means takeInheritedFrom
 * overwrites it from the origin. Tables are held by count, so the task table can be the very table
 * of the origin, while each object has its own PathVar for every control. Loading runs in a fixed
 * order: the constructor makes an empty shell, readFrom fills it and sets the own bits, and
 * afterLoad then makes missing tables and fetches inherited values.
 */
#include "KorvantCore/optimizer/GaOptimization.h"

#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/optimizer/ChromosomeCoding.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/startup/ReaderRegistries.h"
#include "KorvantCore/util/ControlInUse.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"

#include <cstring>
#include <iterator>

XQHRuntimeClass GaOptimization::myXQHRuntimeClass = {&NwIcon::myXQHRuntimeClass, 0, 0,
                                                     "GaOptimization", sizeof(GaOptimization)};
std::int32_t GaOptimization::classNumber = 0;

// The factory passes no template, so the mode alone decides between an empty shell for the reader
// and a complete new object.
const ClassFactory::Registration GaOptimization::factory = {
    "GaOptimization", "GaOptimization",
    [](int mode) -> NwObj* { return new GaOptimization(nullptr, mode); }};

namespace {

// Texts of the tables.
constexpr std::uint32_t adultsTitle = 8389;
constexpr std::uint32_t childrenTitle = 8393;
constexpr std::uint32_t familiesTitle = 8401;
constexpr std::uint32_t bestSolutionsTitle = 8392;
constexpr std::uint32_t statisticTitle = 8410;
constexpr std::uint32_t evolutionTitle = 8400;
constexpr std::uint32_t individualHeading = 8404;
constexpr std::uint32_t fitnessHeading = 8402;
// Headings for columns 1 to 8 of the Families table. Each even column repeats 8402, the fitness
// heading, because it holds the fitness of the individual in the column to its left.
constexpr std::uint32_t familyHeadings[] = {8406, 8402, 8407, 8402, 8394, 8402, 8395, 8402};
constexpr std::uint32_t statisticHeadings[] = {8403, 8391, 8390, 8412};
constexpr std::uint32_t evolutionHeadings[] = {8408, 8389, 8393, 8401};
constexpr std::uint32_t taskTableTitle = 8397;
constexpr std::uint32_t basicTasksHeading = 8411;

// The keywords of the block, 1 to 24 in the order of the reader's table.
enum Keyword : int {
    // The numbers index keywordNames, so a new keyword must go into both lists at the same
    // position. The four method keywords must also stay adjacent and in the order of
    // GaOptimization::Control, since writeTo and readFrom convert between the two by adding or
    // subtracting keyFitnessMethod.
    keyNone = 0,
    keyDirection,
    keyFitnessRel,
    keySelRule,
    keyCloneBestSol,
    keyAliveSel,
    keyGenerations,
    keyGenLevel,
    keyNumberBestSol,
    keyFitnessTarget,
    keyFitnessAverage,
    keyTaskTable,
    keyModelName,
    keyFitnessMethod,
    keyGenerationMethod,
    keyFinishMethod,
    keyErrorMethod,
    keyRecordEvolution,
    keyAdults,
    keyChildren,
    keyFamilies,
    keyEvolution,
    keyBestSols,
    keySolStatistic,
    keyInterface,
};
// The empty first entry stands for keyNone and keeps the index equal to the enum value.
constexpr const char* keywordNames[] = {"",
                                        "direction",
                                        "fitnessRel",
                                        "selRule",
                                        "cloneBestSol",
                                        "aliveSel",
                                        "generations",
                                        "genLevel",
                                        "numberBestSol",
                                        "fitnessTarget",
                                        "fitnessAverage",
                                        "taskTable",
                                        "modelName",
                                        "fitnessMethod",
                                        "generationMethod",
                                        "finishMethod",
                                        "errorMethod",
                                        "recordEvolution",
                                        "Adults",
                                        "Children",
                                        "Families",
                                        "Evolution",
                                        "BestSols",
                                        "SolStatistic",
                                        "interface"};

// The comparison is exact, including case, and starts behind the empty entry. A name that is not
// found gives keyNone, which readFrom takes as a keyword of the base class.
Keyword keywordOf(const char* name) {
    for (int key = keyDirection; key <= keyInterface; ++key)
        if (std::strcmp(name, keywordNames[key]) == 0)
            return static_cast<Keyword>(key);
    return keyNone;
}

// Indexed by Control. The table is needed because the flags are not consecutive: evaluation has
// bit 11, bit 12 belongs to the model name, and the other three controls have bits 13 to 15.
constexpr GaOptimization::Own controlOwn[] = {
    GaOptimization::ownEvaluationControl, GaOptimization::ownGenerationControl,
    GaOptimization::ownTerminationControl, GaOptimization::ownErrorControl};

// Sets the name from the text resources and adds the column index flag to the format flags already
// there, so it can be applied again to a loaded table without losing other flags.
void headTable(Table& table, std::uint32_t title) {
    table.setName(ResMessage::loadUtf8(title).formatUtf8());
    table.format()->setFlags(table.format()->flags() | ListFormat::columnIndexFlag);
}

} // namespace

GaOptimization::GaOptimization(GaOptimization* templateObject, int mode)
    : NwIcon(templateObject, mode) {
    if (!templateObject) {
        // The shell keeps null tables and controls and owns nothing. readFrom fills in what the
        // file holds, and afterLoad creates the result tables if no Adults table was read.
        if (mode == modeCopy)
            return;
        own_ = ownAll;
        newOwnTaskTable();
        for (PathVar*& control : controls_)
            control = PathVar::create();
        selectIconByNameId(iconNameId);
        createResultTables();
        return;
    }
    settings_ = templateObject->settings_;
    // Must be settled before the task table is handled, because the ownership bit decides between
    // cloning and sharing.
    own_ = mode == modeNewClass ? ownAll : mode == modeDuplicate ? templateObject->own_ : 0u;
    recordEvolution_ = templateObject->recordEvolution_;
    modelName_ = templateObject->modelName_;
    if (Table* tasks = templateObject->taskTable_) {
        // An owned table is cloned so that edits stay in this object. One that is not owned is the
        // template's table itself, with one more holder to balance the release in the destructor.
        if (own_ & ownTaskTable) {
            taskTable_ = static_cast<Table*>(tasks->clone(List::copyMode));
        } else {
            taskTable_ = tasks;
            taskTable_->addHolder();
        }
    }
    // Even a control that is not owned gets a PathVar of its own, because the destructor destroys
    // all four. A control missing in the template stays null.
    for (int i = 0; i < controlCount; ++i)
        if (templateObject->controls_[i])
            controls_[i] = PathVar::createCopy(*templateObject->controls_[i]);
    // Only settings are taken over from the template; its populations and statistics stay behind,
    // and the run state keeps its initial values.
    createResultTables();
}

GaOptimization::~GaOptimization() {
    release(taskTable_);
    release(taskCopy_);
    for (PathVar*& control : controls_)
        PathVar::destroy(control);
    releaseResultTables();
}

const XQHRuntimeClass* GaOptimization::getClass() const {
    return &myXQHRuntimeClass;
}

NwObj* GaOptimization::cloneObject(int mode) {
    return new GaOptimization(this, mode);
}

// The size of NwIcon is subtracted because the base figure is taken to cover it already. A task
// table shared by several objects is counted in each of them, so the figures of an origin and its
// derived objects do not simply add up.
std::size_t GaOptimization::memUsage() const {
    std::size_t total = NwIcon::memUsage() + sizeof(GaOptimization) - sizeof(NwIcon);
    for (const Table* table :
         {taskTable_, adults_, children_, families_, bestSolutions_, statistic_, evolution_})
        if (table)
            total += table->memUsage();
    if (modelName_)
        total += modelName_->size() + 1;
    return total;
}

// Gives up this object's hold on the table and clears the caller's pointer through the reference.
// An empty slot is accepted, so releasing the same slot twice does nothing the second time.
void GaOptimization::release(Table*& table) {
    if (table)
        table->releaseFrom(nullptr);
    table = nullptr;
}

// Replaces whatever table was held and sets the own bit, so that a later takeInheritedFrom leaves
// the new table in place.
void GaOptimization::newOwnTaskTable() {
    release(taskTable_);
    taskTable_ = new Table(nullptr, List::copyMode);
    headTable(*taskTable_, taskTableTitle);
    taskTable_->headColumn(1, ldtObject, basicTasksHeading);
    own_ |= ownTaskTable;
}

Table* GaOptimization::newPopulationTable(std::uint32_t title) {
    auto* table = new Table(nullptr, List::copyMode);
    headTable(*table, title);
    table->headColumn(1, ldtList, individualHeading);
    table->headColumn(2, ldtReal, fitnessHeading);
    return table;
}

Table* GaOptimization::newFamiliesTable() {
    auto* table = new Table(nullptr, List::copyMode);
    headTable(*table, familiesTitle);
    // Odd columns hold individuals as lists and even columns their fitness as reals: column 3 is a
    // list headed 8406's successor in the array, entry 2, and column 4 a real headed by entry 3.
    for (std::int32_t column = 1; column <= 8; ++column)
        table->headColumn(column, column % 2 ? ldtList : ldtReal, familyHeadings[column - 1]);
    return table;
}

Table* GaOptimization::newStatisticTable() {
    auto* table = new Table(nullptr, List::copyMode);
    headTable(*table, statisticTitle);
    for (std::int32_t column = 1; column <= 4; ++column)
        table->headColumn(column, column == 1 ? ldtInteger : ldtReal,
                          statisticHeadings[column - 1]);
    table->setColumnWidth(1, 10);
    return table;
}

// One row describes one moment of a run: an integer in column 1 and whole tables nested in the
// cells of columns 2 to 4.
Table* GaOptimization::newEvolutionTable() const {
    auto* table = new Table(nullptr, List::copyMode);
    headTable(*table, evolutionTitle);
    constexpr std::int32_t widths[] = {10, 15, 15, 15};
    for (std::int32_t column = 1; column <= 4; ++column) {
        table->headColumn(column, column == 1 ? ldtInteger : ldtTable,
                          evolutionHeadings[column - 1]);
        table->setColumnWidth(column, widths[column - 1]);
    }
    return table;
}

// Overwrites the pointers without releasing them, so the slots must be empty: the constructor
// calls it on a fresh object, and afterLoad calls releaseResultTables first. The Evolution table
// is left out because evolutionTable makes it on demand.
void GaOptimization::createResultTables() {
    adults_ = newPopulationTable(adultsTitle);
    children_ = newPopulationTable(childrenTitle);
    bestSolutions_ = newPopulationTable(bestSolutionsTitle);
    families_ = newFamiliesTable();
    statistic_ = newStatisticTable();
}

void GaOptimization::releaseResultTables() {
    for (Table** table :
         {&adults_, &children_, &families_, &bestSolutions_, &statistic_, &evolution_})
        release(*table);
}

// Makes the PathVar first if the slot is empty, which can happen in a shell or after inheriting
// from an origin without this control. The own bit then protects the new path from the next
// takeInheritedFrom.
void GaOptimization::setControl(Control which, const char* path) {
    if (!controls_[which])
        controls_[which] = PathVar::create();
    controls_[which]->assignText(path);
    own_ |= controlOwn[which];
}

// An origin of another class counts as none, so callers can treat the result as the test for being
// derived.
GaOptimization* GaOptimization::originOptimization() const {
    NwObj* from = origin();
    return from && from->isKindOf(Class()) ? static_cast<GaOptimization*>(from) : nullptr;
}

void GaOptimization::setOwn(std::uint32_t flags, bool own) {
    if (own) {
        own_ |= flags;
        return;
    }
    // The bits must be cleared before the origin is asked, since takeInheritedFrom skips owned
    // values. It refreshes every setting that is not owned, not just those in flags. Without an
    // origin the values stay as they are and only the bits change.
    own_ &= ~flags;
    if (const GaOptimization* from = originOptimization())
        takeInheritedFrom(*from);
}

// Switching on creates nothing yet; the table appears with the first call of evolutionTable.
void GaOptimization::setRecordEvolution(bool on) {
    recordEvolution_ = on;
    if (!on)
        release(evolution_);
}

Table& GaOptimization::evolutionTable() {
    if (!evolution_)
        evolution_ = newEvolutionTable();
    return *evolution_;
}

// Repeated calls return the same copy, so edits made so far are kept. Without a task table the
// copy starts empty but has the same heading and object column as a new task table.
Table& GaOptimization::makeTaskTableCopy() {
    if (!taskCopy_) {
        if (taskTable_) {
            taskCopy_ = static_cast<Table*>(taskTable_->clone(List::copyMode));
        } else {
            taskCopy_ = new Table(nullptr, List::copyMode);
            headTable(*taskCopy_, taskTableTitle);
            taskCopy_->headColumn(1, ldtObject, basicTasksHeading);
        }
    }
    return *taskCopy_;
}

// Four outcomes: inherit again, adopt the edited copy, clone the shared table, or change nothing.
// The last applies when there is no working copy and the object is not derived, already owns its
// table, or has none.
void GaOptimization::applyTaskTableCopy(bool inherited) {
    const bool derived = originOptimization() != nullptr;
    if (derived && inherited) {
        setOwn(ownTaskTable, false);
    } else if (taskCopy_) {
        release(taskTable_);
        taskTable_ = taskCopy_;
        // The hold passes from the copy to the task table, so the pointer is cleared; otherwise
        // the release at the end would give up the table just adopted.
        taskCopy_ = nullptr;
        own_ |= ownTaskTable;
    } else if (derived && !(own_ & ownTaskTable) && taskTable_) {
        // Cloned before the release, because giving up the hold first could end the table that is
        // to be copied.
        Table* copy = static_cast<Table*>(taskTable_->clone(List::copyMode));
        release(taskTable_);
        taskTable_ = copy;
        own_ |= ownTaskTable;
    }
    // Matters in the inheriting case, where edits in the working copy are discarded.
    release(taskCopy_);
}

void GaOptimization::dropTaskTableCopy() {
    release(taskCopy_);
}

// Copies values one way, from the origin, and leaves every owned value alone. It changes no own
// bits, so it can be repeated after each change of the origin.
void GaOptimization::takeInheritedFrom(const GaOptimization& origin) {
    const auto follow = [&](std::uint32_t own, auto& setting, const auto& value) {
        if (!(own_ & own))
            setting = value;
    };
    const Settings& from = origin.settings_;
    follow(ownDirection, settings_.maximise, from.maximise);
    follow(ownFitnessReference, settings_.relativeFitness, from.relativeFitness);
    follow(ownParentSelection, settings_.parentSelection, from.parentSelection);
    follow(ownCloneBest, settings_.cloneBest, from.cloneBest);
    follow(ownOffspringSelection, settings_.offspringSelection, from.offspringSelection);
    follow(ownGenerations, settings_.generations, from.generations);
    follow(ownGenerationSize, settings_.generationSize, from.generationSize);
    follow(ownBestSolutions, settings_.bestSolutions, from.bestSolutions);
    follow(ownFitnessTarget, settings_.fitnessTarget, from.fitnessTarget);
    follow(ownAverageTarget, settings_.averageTarget, from.averageTarget);
    follow(ownModelName, modelName_, origin.modelName_);
    // When both already hold the same table, nothing is done and the holder count stays right.
    // Otherwise the old hold is given up and a new one taken, so edits to the origin's table show
    // here without another copy.
    if (!(own_ & ownTaskTable) && taskTable_ != origin.taskTable_) {
        release(taskTable_);
        taskTable_ = origin.taskTable_;
        if (taskTable_)
            taskTable_->addHolder();
    }
    for (int i = 0; i < controlCount; ++i) {
        if (own_ & controlOwn[i])
            continue;
        // The old PathVar is destroyed even if the path is unchanged, so a pointer obtained from
        // control() must not be kept across this call. An origin without the control leaves null
        // here.
        PathVar::destroy(controls_[i]);
        controls_[i] = origin.controls_[i] ? PathVar::createCopy(*origin.controls_[i]) : nullptr;
    }
}

void GaOptimization::getControlsState(std::uint64_t (&state)[2]) {
    NwIcon::getControlsState(state);
    // The bits of the evaluation, generation-change, termination and error controls in the
    // numbering of the controls.
    constexpr int bits[controlCount] = {25, 32, 75, 24};
    // The state is two words of 64 bits. Termination has bit 75, so it goes to word 75 / 64 = 1,
    // bit 75 % 64 = 11; evaluation has bit 25 and stays in word 0. The one being shifted must be
    // 64 bits wide because generation change needs bit 32.
    for (int i = 0; i < controlCount; ++i)
        if (controlInUse(controls_[i]))
            state[bits[i] / 64] |= std::uint64_t{1} << (bits[i] % 64);
}

void GaOptimization::propagateToDerivatives() {
    // The direct derivatives take the new values before the base class continues, so what they
    // hand on is already up to date. Derivatives of other classes are skipped.
    for (std::int32_t i = 0; i < derivativeCount(); ++i)
        if (NwObj* derived = derivativeAt(i); derived && derived->isKindOf(Class()))
            static_cast<GaOptimization*>(derived)->takeInheritedFrom(*this);
    NwIcon::propagateToDerivatives();
}

bool GaOptimization::writeTo(ObjFileWriter& writer) {
    writer.beginBlock("GaOptimization");
    if (!NwIcon::writeTo(writer))
        return false;
    // Values that are not owned are left out of the file, and their absence is what makes them
    // inherited after loading.
    const auto integer = [&](Keyword key, std::uint32_t own, std::int32_t value) {
        if (own_ & own) {
            writer.writeKeyword(keywordNames[key]);
            writer.writeSpacedInt(value);
        }
    };
    const auto real = [&](Keyword key, std::uint32_t own, double value) {
        if (own_ & own)
            writer.writeKeyedDouble(keywordNames[key], value);
    };
    // The two-way choices are saved as 1 or 2, as their values count from 1: maximise true gives
    // 2, false gives 1. cloneBest is a plain switch and is saved as 0 or 1.
    integer(keyDirection, ownDirection, settings_.maximise ? 2 : 1);
    integer(keyFitnessRel, ownFitnessReference, settings_.relativeFitness ? 2 : 1);
    integer(keySelRule, ownParentSelection, settings_.parentSelection);
    integer(keyCloneBestSol, ownCloneBest, settings_.cloneBest ? 1 : 0);
    integer(keyAliveSel, ownOffspringSelection, settings_.offspringSelection);
    integer(keyGenerations, ownGenerations, settings_.generations);
    integer(keyGenLevel, ownGenerationSize, settings_.generationSize);
    integer(keyNumberBestSol, ownBestSolutions, settings_.bestSolutions);
    real(keyFitnessTarget, ownFitnessTarget, settings_.fitnessTarget);
    real(keyFitnessAverage, ownAverageTarget, settings_.averageTarget);
    if (own_ & ownModelName) {
        writer.writeKeyword(keywordNames[keyModelName]);
        writer.writeWideString(modelName_ ? modelName_->c_str() : nullptr);
    }
    // A missing table is not written even when the bit is set, so that ownership does not survive
    // saving.
    if ((own_ & ownTaskTable) && taskTable_) {
        writer.writeKeyword(keywordNames[keyTaskTable]);
        taskTable_->writeOnceOrRef(writer);
    }
    for (int i = 0; i < controlCount; ++i)
        if (own_ & controlOwn[i]) {
            // The control's number is added to the first method keyword: termination is 2, and 13
            // + 2 = 15 is finishMethod.
            writer.writeKeyword(keywordNames[keyFitnessMethod + i]);
            PathVar::writeTo(controls_[i], writer);
        }
    // This switch has no own bit and is not inherited. It is written only when on, because a
    // freshly constructed object starts with it off.
    if (recordEvolution_) {
        writer.writeKeyword(keywordNames[keyRecordEvolution]);
        writer.writeSpacedInt(1);
    }
    // Result tables belong to the run and not to the settings, so they are written whatever own_
    // says. The Evolution table may be null and is then skipped.
    const std::pair<Keyword, Table*> tables[] = {
        {keyAdults, adults_},       {keyChildren, children_},      {keyFamilies, families_},
        {keyEvolution, evolution_}, {keyBestSols, bestSolutions_}, {keySolStatistic, statistic_}};
    for (const auto& [key, table] : tables)
        if (table) {
            writer.writeKeyword(keywordNames[key]);
            table->writeOnceOrRef(writer);
        }
    writer.endBlock();
    return true;
}

// The slot's old table is released whatever was read, so the slot ends up null when the reader
// delivers nothing or a list that is not a table. Such a list is deleted here because nobody else
// takes it over.
void GaOptimization::readTable(ObjFileReader& reader, Table*& slot) {
    TolvaneObject* read = ReaderRegistries::readListObject(reader);
    release(slot);
    if (read && read->isKindOf(Table::Class()))
        slot = static_cast<Table*>(read);
    else
        delete read;
}

int GaOptimization::readFrom(ObjFileReader& reader) {
    while (const char* name = reader.nextBlockKeyword()) {
        const Keyword key = keywordOf(name);
        // The keyword is left unconsumed so that the base class can read it itself; only keywords
        // known here are consumed below.
        if (key == keyNone) {
            NwIcon::readFrom(reader);
            continue;
        }
        reader.consumeKeyword();
        switch (key) {
        case keyDirection:
            // Any number other than 2 reads as false. The own bit is set with every setting read,
            // since the writer stores only owned ones.
            settings_.maximise = reader.readInt() == 2;
            own_ |= ownDirection;
            break;
        case keyFitnessRel:
            settings_.relativeFitness = reader.readInt() == 2;
            own_ |= ownFitnessReference;
            break;
        case keySelRule:
            // Keeps the lowest three bits, so the result lies between 0 and 7: a stored 9 becomes
            // 1.
            settings_.parentSelection = reader.readInt() & 7;
            own_ |= ownParentSelection;
            break;
        case keyCloneBestSol:
            settings_.cloneBest = reader.readInt() & 1;
            own_ |= ownCloneBest;
            break;
        case keyAliveSel:
            settings_.offspringSelection = reader.readInt() & 7;
            own_ |= ownOffspringSelection;
            break;
        case keyGenerations:
            settings_.generations = reader.readInt();
            own_ |= ownGenerations;
            break;
        case keyGenLevel:
            settings_.generationSize = reader.readInt();
            own_ |= ownGenerationSize;
            break;
        case keyNumberBestSol:
            settings_.bestSolutions = reader.readInt();
            own_ |= ownBestSolutions;
            break;
        case keyFitnessTarget:
            settings_.fitnessTarget = reader.readDouble();
            own_ |= ownFitnessTarget;
            break;
        case keyFitnessAverage:
            settings_.averageTarget = reader.readDouble();
            own_ |= ownAverageTarget;
            break;
        case keyTaskTable:
            readTable(reader, taskTable_);
            own_ |= ownTaskTable;
            break;
        case keyModelName:
            // A null string means no model name, which is how writeTo stores an unset one. The
            // name still counts as owned, so the origin's name does not replace it.
            if (const char16_t* text = reader.readWideString())
                modelName_ = text;
            else
                modelName_.reset();
            own_ |= ownModelName;
            break;
        case keyFitnessMethod:
        case keyGenerationMethod:
        case keyFinishMethod:
        case keyErrorMethod: {
            // The reverse of the sum in writeTo: finishMethod is 15, and 15 - 13 = 2 is
            // termination.
            const int which = key - keyFitnessMethod;
            PathVar::readInto(reader, controls_[which]);
            own_ |= controlOwn[which];
            break;
        }
        case keyRecordEvolution:
            recordEvolution_ = reader.readInt() & 1;
            break;
        case keyAdults:
            readTable(reader, adults_);
            break;
        case keyChildren:
            readTable(reader, children_);
            break;
        case keyFamilies:
            readTable(reader, families_);
            break;
        case keyEvolution:
            readTable(reader, evolution_);
            break;
        case keyBestSols:
            readTable(reader, bestSolutions_);
            break;
        case keySolStatistic:
            readTable(reader, statistic_);
            break;
        case keyInterface:
            // The number is read only to move past it; it is not kept, and writeTo does not write
            // this keyword.
            reader.readInt();
            break;
        // Handled before the switch; the case is listed so that every enum value appears.
        case keyNone:
            break;
        }
    }
    return 0;
}

void GaOptimization::relocate() {
    NwIcon::relocate();
    for (Table* table :
         {taskTable_, adults_, children_, families_, bestSolutions_, statistic_, evolution_})
        if (table)
            table->relocate();
    for (PathVar* control : controls_)
        if (control)
            control->relocate();
}

void GaOptimization::afterLoad(int phase) {
    // The tables go through each phase before the object does, so the steps below work on tables
    // that have finished the same phase.
    for (Table* table :
         {taskTable_, adults_, children_, families_, bestSolutions_, statistic_, evolution_})
        if (table)
            table->afterLoad(phase);
    if (phase == 0) {
        // The Adults table stands for the whole set: if it was not read, the other result tables
        // are dropped too, Evolution included, and a fresh set is made.
        if (!adults_) {
            releaseResultTables();
            createResultTables();
        }
        // Inherited values are not in the file, so they are fetched here, after the own bits have
        // been read.
        if (auto* from = dynamic_cast<GaOptimization*>(origin()))
            takeInheritedFrom(*from);
    }
    if (phase == 1) {
        // Restricted to an owned table because a shared one belongs to the origin. The texts are
        // loaded anew, so a saved table shows the wording of the current resources, while
        // writeHeading leaves the column's data type alone.
        if ((own_ & ownTaskTable) && taskTable_) {
            headTable(*taskTable_, taskTableTitle);
            ChromosomeCoding::writeHeading(*taskTable_, 1, basicTasksHeading);
        }
        // Runs a phase after the inheriting, so a derived object has had the chance to copy its
        // origin's error control. If there is still none, an empty one is created and marked as
        // own, which keeps later inheriting from removing it. The other three controls may stay
        // null.
        if (!controls_[error]) {
            controls_[error] = PathVar::create();
            own_ |= ownErrorControl;
        }
    }
    NwIcon::afterLoad(phase);
}
