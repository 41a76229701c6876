// Shell services with a main window of the test's choice and a ribbon that keeps what the
// windows registered and which child they said is active, installed for the length of a test.
// The ribbon accepts registrations as the test says.
#pragma once

#include "KorvantCore/api/IFrameWindowViewers.h"

#include <vector>

class RibbonRecorder final : public IFrameWindowViewers {
public:
    struct Registration {
        Window* window;
        int kind;
        const void* resources;
    };

    RibbonRecorder() : previous_(IFrameWindowViewers::installed()) {
        IFrameWindowViewers::install(this);
    }
    ~RibbonRecorder() override { IFrameWindowViewers::install(previous_); }
    RibbonRecorder(const RibbonRecorder&) = delete;
    RibbonRecorder& operator=(const RibbonRecorder&) = delete;

    RibbonBar* GetRibbonBar() override { return reinterpret_cast<RibbonBar*>(this); }
    bool RegisterChildWindow(Window* child, int kind, const void* resources, const MenuCommand*,
                             int) override {
        registrations.push_back({child, kind, resources});
        return accepts;
    }
    QWidget* mainWindow() override { return main; }
    bool SetActiveMDIChild(Window* child) override {
        activated.push_back(child);
        return true;
    }

    QWidget* main = nullptr;
    bool accepts = true;
    std::vector<Registration> registrations;
    std::vector<Window*> activated;

private:
    IFrameWindowViewers* previous_;
};
