#pragma once

// Window ids of the main window's commands and controls. Menu items and the tool
// bar's tools share them, so both reach the same handler.
enum CommandId {
    ID_EXIT = 6000,
    ID_OPEN_COM = 6001,
    ID_CLOSE_COM = 6002,
    ID_TOGGLE_CONNECTION = 6003,
    ID_NEW = 6004,
    ID_OPEN_FILE = 6005,
    ID_SAVE_FILE = 6006,
    ID_SAVE_AS_FILE = 6007,
    ID_PRINT = 6008,
    ID_PAGE_VIEW = 6009,
    ID_SCRIPT_EDITOR = 6010,
    ID_STATE_PANE = 6011,
    ID_PROGRAM_SETUP = 6012,
    ID_RECEIVE_SCRIPT = 6013,
    ID_SEND_SCRIPT = 6014,
    ID_CLEAR_STATE = 6015,
    ID_ABOUT = 6016,
    ID_HELP = 6017,
    ID_UNDO = 6018,
    ID_REDO = 6019,
    ID_COPY = 6020,
    ID_CUT = 6021,
    ID_PASTE = 6022,

    // Editor comforts, above the range the tool bar shares.
    ID_FIND = 6100,
    ID_FIND_NEXT = 6101,
    ID_FIND_PREVIOUS = 6102,
    ID_REPLACE = 6103,
    ID_GO_TO_LINE = 6104,
    ID_COMPLETE_COMMAND = 6105,
    ID_NEXT_FINDING = 6106,
    ID_PREVIOUS_FINDING = 6107,
    ID_LINK_TRACE = 6108,
    ID_RECENT_SCRIPT_FIRST = 6110,  // one id for each of the recent scripts
    ID_RECENT_SCRIPT_LAST = 6113,
};
