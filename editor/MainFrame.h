#pragma once
// CMainFrame: the editor's main window with the menu and the accelerator
// table around the one form view; no tool bar and no status bar.

#include "compat/forms/frame_window.h"

class CMainFrame : public compat::forms::FrameWindow {
  public:
    CMainFrame();
    ~CMainFrame() override;
};
