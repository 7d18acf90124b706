#pragma once

#include "window/main_frame.h"

// The window's inner parts, for the GUI tests and benchmarks that drive a real
// MainFrame and look at what it holds. The program itself never uses this: its code
// outside the window goes through MainFrame's own public methods.
class MainFrameTestAccess {
  public:
    static wxStyledTextCtrl* Editor(MainFrame& frame) { return frame.ScriptEditor; }
    static wxStyledTextCtrl* Pane(MainFrame& frame) { return frame.StatePane; }
    static wxMTB* ToolBar(MainFrame& frame) { return frame.toolBar; }
    static SerialPort* Port(MainFrame& frame) { return frame.serialPort.get(); }
    static CommandDatabase& Database(MainFrame& frame) { return frame.database; }
    static wxHtmlHelpController* Help(MainFrame& frame) { return frame.help.get(); }
    static wxPrintData& PrintSettings(MainFrame& frame) { return frame.PrintSettings; }
    // Writable: tests name a document or forget the last tip to set up a case.
    static wxString& FileName(MainFrame& frame) { return frame.fileName; }
    static int& LastTipPosition(MainFrame& frame) { return frame.lastTipPosition; }
    static const wxString& LastTipText(MainFrame& frame) { return frame.lastTipText; }
    static ScriptCheckView& Check(MainFrame& frame) { return *frame.check; }
};
