#pragma once

#include <wx/stc/stc.h>

#include "printing/script_printer.h"
#include "window/instrument_session.h"
#include "window/main_frame.h"
#include "window/output_pane.h"
#include "window/program_help.h"
#include "window/script_document.h"
#include "window/script_view.h"

// The window's inner parts, for the GUI tests and benchmarks that drive a real
// MainFrame and look at what it holds. The program itself never uses this: its code
// outside the window goes through MainFrame's own public methods.
class MainFrameTestAccess {
  public:
    static wxStyledTextCtrl* Editor(MainFrame& frame) { return frame.view->Editor(); }
    static wxStyledTextCtrl* Pane(MainFrame& frame) { return frame.pane->Control(); }
    static wxMTB* ToolBar(MainFrame& frame) { return frame.toolBar; }
    static SerialPort* Port(MainFrame& frame) { return &frame.session->Port(); }
    static CommandDatabase& Database(MainFrame& frame) { return frame.database; }
    static wxHtmlHelpController* Help(MainFrame& frame) { return frame.help->Controller(); }
    static wxPrintData& PrintSettings(MainFrame& frame) { return frame.printer->Settings(); }
    // Writable: tests name a document or forget the last tip to set up a case.
    static wxString& FileName(MainFrame& frame) { return frame.document->fileName; }
    static int& LastTipPosition(MainFrame& frame) { return frame.view->lastTipPosition; }
    static const wxString& LastTipText(MainFrame& frame) { return frame.view->lastTipText; }
    static ScriptCheckView& Check(MainFrame& frame) { return *frame.check; }
};
