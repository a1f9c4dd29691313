#pragma once
// CAboutDlg: the modal "about" box of the Help menu.

#include "compat/forms/dialog.h"

class CAboutDlg : public compat::forms::Dialog {
  public:
    CAboutDlg();
    ~CAboutDlg() override;
    void DoDataExchange(compat::forms::DataExchange& dx) override;
};
