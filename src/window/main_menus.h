#pragma once

class ScriptDocument;
class wxMenuBar;

// The main window's menu bar: File, Edit, View, Sync, Preferences and Help, each item with
// its command id and key. The File menu holds `document`'s recent scripts before Exit.
wxMenuBar* MakeMainMenuBar(ScriptDocument& document);
