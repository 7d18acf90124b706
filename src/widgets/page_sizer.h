#pragma once

class wxSizer;
class wxWindow;

// Makes `sizer` the page's own when setSizer is set; with callFit as well, the page takes
// the sizer's size as its size and as its least size. Returns `sizer`.
wxSizer* InstallPageSizer(wxWindow* page, wxSizer* sizer, bool callFit, bool setSizer);
