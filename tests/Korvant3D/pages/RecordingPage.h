// A page of the 3D properties dialog that records, in one log shared by all pages of a test,
// each call its host makes ("<kind>:<call>"), and answers from settings the test makes.
#pragma once

#include "Korvant3D/dialogs/CPropertiesTabArea.h"
#include "Korvant3D/pages/PropPageBase.h"

#include <memory>
#include <string>
#include <vector>

class RecordingPage : public PropPageBase {
public:
    RecordingPage(Kind kind, DlgObjProperties& host, std::vector<std::string>& log)
        : PropPageBase(0, host), kind_(kind), log_(log) {}

    Kind pageKind() const override { return kind_; }
    void CommitValues() override { record("commit"); }
    void LoadValues() override {
        record("load");
        RememberOwnership();
    }
    QSize GetMinimumSize() const override { return minimumSize; }
    std::uint32_t GetTabColor() const override { return tabColor; }
    void InitPage(bool first) override {
        record(first ? "init" : "init again");
        PropPageBase::InitPage(first);
    }
    void OnHostActivated() override { record("activated"); }
    bool PreviewsLive() const override { return previewsLive; }
    bool EditsLive() const override { return editsLive; }
    void PreviewValues() override { record("preview"); }
    void OnHostOK() override {
        record("ok");
        PropPageBase::OnHostOK();
    }
    void OnHostCancel() override {
        record("cancel");
        PropPageBase::OnHostCancel();
    }
    LiveAttributes& GetLiveAttributes() override { return liveAttributes; }
    using PropPageBase::RestoreOwnership;

    QSize minimumSize{100, 60};
    std::uint32_t tabColor = transformationTab;
    bool previewsLive = false;
    bool editsLive = false;
    LiveAttributes liveAttributes;

    // Every kind made as a recording page into the log, until the guard goes and the page table
    // makes them again.
    class Installed {
    public:
        explicit Installed(std::vector<std::string>& log) {
            for (int kind = 0; kind < kindCount; ++kind)
                DlgObjProperties::CPropertiesTabArea::setPageMaker(
                    static_cast<Kind>(kind), [&log, kind](DlgObjProperties& host) {
                        return std::make_unique<RecordingPage>(static_cast<Kind>(kind), host, log);
                    });
        }
        ~Installed() { DlgObjProperties::CPropertiesTabArea::resetPageMakers(); }
        Installed(const Installed&) = delete;
        Installed& operator=(const Installed&) = delete;
    };

private:
    void record(const char* call) {
        log_.push_back(std::to_string(static_cast<int>(kind_)) + ":" + call);
    }

    Kind kind_;
    std::vector<std::string>& log_;
};
