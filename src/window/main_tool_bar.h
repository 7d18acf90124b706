#pragma once

class wxMTB;

// Puts the main window's tools on `bar`, left to right, and shows the result.
// `gradientLook` greater than 0 makes the tools transparent over the bar's gradient;
// 0 is the classic flat look.
void FillMainToolBar(wxMTB* bar, int gradientLook);
