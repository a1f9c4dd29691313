#include "editor/AboutDlg.h"

#include "editor/Resources.h"

CAboutDlg::CAboutDlg() : Dialog(nadri::AboutBoxTemplate()) {}

CAboutDlg::~CAboutDlg() = default;

// The box shows fixed texts only: nothing to exchange.
void CAboutDlg::DoDataExchange(compat::forms::DataExchange&) {}
