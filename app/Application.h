#pragma once
// The program's objects, created once at start in a fixed order and kept
// until it ends: the main window, the settings module and every dialog.

#include <memory>

class TSyntaxModule;
class TTarnwickForm;

class TApplicationObjects {
public:
    // Creates the 32 windows (the settings module second). The main window is
    // not shown yet.
    TApplicationObjects();
    ~TApplicationObjects();

    TTarnwickForm* MainForm() const { return m_main.get(); }
    TSyntaxModule* Module() const { return m_module.get(); }

private:
    std::unique_ptr<TSyntaxModule> m_module;
    std::unique_ptr<TTarnwickForm> m_main;
};

// Application-wide set-up before any window exists (title, browser sandbox).
void PrepareApplication();
