// The Gantt link: a model object that shows its data table (one row a bar) and its settings
// table (one row a chart setting) as a chart in the Gantt chart viewer, which it starts on this
// computer or reaches on another, and takes the chart back as the user edited it there. Host,
// tables and column orientation are own or follow the object's origin.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/blocks/InheritableTable.h"
#include "KorvantCore/links/GanttViewerConnection.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/registry/ClassFactory.h"
#include "KorvantCore/registry/KeywordTable.h"
#include "KorvantCore/registry/MemberTable.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct MemberAccess;

class KORVANT_CORE_API NwGantt : public NwIcon {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static MemberTable members;
    static KeywordTable keywords;
    static std::int32_t classNumber;
    static const ClassFactory::Registration factory;

    enum Own : std::uint8_t {
        ownHost = 1,
        ownDataTable = 2,
        ownSettingsTable = 4,
        ownColumnOrientation = 16,
        ownAll = ownHost | ownDataTable | ownSettingsTable | ownColumnOrientation,
    };
    static constexpr std::int32_t iconNameId = 464;
    static constexpr std::uint32_t cannotExecuteMessage = 9973;
    static constexpr std::uint32_t cannotConnectMessage = 9977;
    static constexpr std::uint32_t incompatibleMessage = 8048;
    static constexpr const char* viewerName = "gantt";
    static constexpr int windowPositionWait = 3000;
    static constexpr int closeReplyWait = 2000;
    static constexpr std::int32_t settingsColumns = 8;
    static constexpr std::int32_t dataColumns = 8;

    struct WindowPosition {
        std::int32_t x = 100;
        std::int32_t y = 100;
        std::int32_t width = 500;
        std::int32_t height = 500;
        bool operator==(const WindowPosition&) const = default;
    };

    NwGantt(NwGantt* templateObject, int mode);
    // Closes the chart and the connection.
    ~NwGantt() override;

    const XQHRuntimeClass* getClass() const override;
    NwObj* cloneObject(int mode) override;
    std::size_t memUsage() const override;

    std::uint8_t ownMarks() const { return own_; }
    const std::string& host() const { return host_; }
    bool isChartOpen() const { return chartOpen_; }
    bool isConnected() const { return connection_.isOpen(); }
    bool columnOriented() const { return columnOriented_; }
    Table* dataTable() const { return dataTable_.get(); }
    Table* settingsTable() const { return settingsTable_.get(); }
    const WindowPosition& windowPosition() const { return window_; }
    // The number that names the object's chart to the viewer; no other link has it.
    std::uint64_t chartName() const { return chartName_; }
    // The link whose chart has the name, while it exists.
    static NwGantt* findByChartName(std::uint64_t name);

    // The viewer program started for the host "127.0.0.1"; empty takes "gantt" in the folder
    // of the core library.
    static inline std::filesystem::path viewerProgramPath;
    static std::filesystem::path viewerProgram();

    // Connects when not connected, creates the chart when not open, then transfers the
    // tables; whether the chart is open. No access check: the callers that need one run it.
    bool openChart();
    // Asks the window position, closes the chart and, for the local viewer, the connection.
    void closeChart();
    // Both tables as chart data, while the chart is open; false when they did not all go out.
    bool transferData();
    // The viewer's window position into the object's, when the viewer tells it in time.
    void askWindowPosition();
    // Own from now on; a connection ends and an open chart opens again at the new host.
    void setHost(const std::string& host);
    // While the chart is closed: each value below 1 taken as 1; false while it is open.
    bool setWindowPosition(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);
    // Own from now on; derived objects follow, and an open chart gets the tables again.
    void setColumnOriented(bool columnOriented);
    // The data table (else the settings table) becomes the origin's, when the link owns one and
    // has an origin, or its own: a copy of the origin's, or new without origin, with the default
    // columns. The derived links that follow it take it.
    void setTableInherited(bool data, bool inherited);
    // The table for the table editor: editable while own, read-only while the origin's, named
    // by the link and the member in the model language.
    Table& tableForEditor(bool data);
    // One message of the viewer, its chart name first.
    void handleViewerMessage(std::string_view message);
    // The socket window's handler of the connection.
    static void onSocketEvent(void* object, int socket);

    std::unique_ptr<MemberList> memberTable() override;
    bool accessMember(MemberAccess& request) override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    std::int32_t memberId(const ZYQ_TableStringEntry* name) override;
    bool canAddUserAttribute(const ZYQ_TableStringEntry* name) override;
    void copyMemberValuesFrom(NwObj* source, MemberList& members, bool fromSource) override;

    // "NwGantt {", the icon's part, the own host, the open state, the window position, the
    // own orientation and the own tables, "}".
    bool writeTo(ObjFileWriter& writer) override;
    int readFrom(ObjFileReader& reader) override;
    // Phase 0 takes what the origin hands down and makes missing tables; phase 1 opens a chart
    // saved open.
    void afterLoad(int phase) override;
    void propagateToDerivatives() override;

private:
    static InheritableTable* dataTableOf(NwObj* object);
    static InheritableTable* settingsTableOf(NwObj* object);
    NwGantt* originGantt() const;
    void takeSettingsFrom(const NwGantt& from, std::uint8_t marks);
    void passOnToDerivatives();
    // The default columns and named columns, on the table the link holds.
    void applyDataColumns();
    void applySettingsColumns();
    void applyColumns(bool data);
    bool connect();
    void dropConnection();
    // The chart went in the viewer: closed, and the close control runs.
    void chartClosedByViewer();
    // The text to the viewer. A text that does not go out has lost the viewer, which is taken
    // as a viewer that went: the connection ends and an open chart closes.
    bool sendToViewer(std::string_view text);
    void viewerLost();
    void runCloseControl();
    // "CreateChart(name)", "CloseChart(name)".
    std::string chartNamed(std::string_view command) const;
    // "Chart(name)." and the method.
    std::string chartCommand(std::string_view method) const;
    bool sendRows(Table* table, const char* listName, bool dataRows);
    void writeDataRow(std::string_view fields);
    void appendSettingsRow(std::string_view fields);
    void renewTables();
    void runPlausibilityControl();
    bool accessGanttMember(std::int32_t id, MemberAccess& request);
    bool assignTable(MemberAccess& request, InheritableTable& table, bool data);
    bool readOwnKeyword(ObjFileReader& reader, const char* keyword);

    GanttViewerConnection connection_;
    std::string host_ = GanttViewerConnection::localHost;
    std::uint8_t own_ = 0;
    InheritableTable dataTable_{*this, own_, ownDataTable, InheritableTable::Start::copyOfShared,
                                &dataTableOf};
    InheritableTable settingsTable_{*this, own_, ownSettingsTable,
                                    InheritableTable::Start::copyOfShared, &settingsTableOf};
    WindowPosition window_;
    std::uint64_t chartName_ = 0;
    bool chartOpen_ = false;
    bool columnOriented_ = false;
};
