/*
 * Thin inline wrappers that dereference a MainFrame pointer and forward it to the matching static
 * accessor of MainFrameTestAccess. Each one needs a frame that exists, made by CreateFrame.
 * Several return references, so a test can change the window's file name, last tip position or
 * print settings in place.
 */
#pragma once

#include "window/main_frame_test_access.h"

// Short names for the window's parts that the GUI tests drive and look at:
// EditorOf(frame)->SetText(...) rather than the accessor's full name.
inline wxStyledTextCtrl* EditorOf(MainFrame* frame) {
    return MainFrameTestAccess::Editor(*frame);
}
inline wxStyledTextCtrl* PaneOf(MainFrame* frame) {
    return MainFrameTestAccess::Pane(*frame);
}
inline wxMTB* ToolBarOf(MainFrame* frame) {
    return MainFrameTestAccess::ToolBar(*frame);
}
inline SerialPort* PortOf(MainFrame* frame) {
    return MainFrameTestAccess::Port(*frame);
}
// The reference points into the window and is valid only while the frame lives.
inline CommandDatabase& DatabaseOf(MainFrame* frame) {
    return MainFrameTestAccess::Database(*frame);
}
inline wxHtmlHelpController* HelpOf(MainFrame* frame) {
    return MainFrameTestAccess::Help(*frame);
}
inline wxPrintData& PrintSettingsOf(MainFrame* frame) {
    return MainFrameTestAccess::PrintSettings(*frame);
}
inline wxString& FileNameOf(MainFrame* frame) {
    return MainFrameTestAccess::FileName(*frame);
}
inline int& LastTipPositionOf(MainFrame* frame) {
    return MainFrameTestAccess::LastTipPosition(*frame);
}
inline const wxString& LastTipTextOf(MainFrame* frame) {
    return MainFrameTestAccess::LastTipText(*frame);
}
