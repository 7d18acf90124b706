/*
 * A timer started at construction finds the shown modal dialog on each tick and plays one step on
 * it, then ends the dialog with wxID_ABORT once the steps run out.
 */
#include "support/modal_script.h"

#include <wx/dialog.h>
#include <wx/toplevel.h>

wxDialog* ShownModalDialog() {
    for (wxWindow* window : wxTopLevelWindows) {
        auto* dialog = dynamic_cast<wxDialog*>(window);
        if (dialog && dialog->IsModal() && dialog->IsShown())
            return dialog;
    }
    return nullptr;
}

ModalScript::ModalScript(std::vector<Step> script, int tickMs) : steps(std::move(script)) {
    Start(tickMs);
}

ModalScript::~ModalScript() {
    Stop();
}

void ModalScript::Notify() {
    wxDialog* dialog = ShownModalDialog();
    // A tick with no modal dialog up plays nothing, so the steps wait until a dialog appears.
    if (!dialog)
        return;
    if (played < steps.size()) {
        steps[played++](dialog);
        return;
    }
    aborted = true;
    dialog->EndModal(wxID_ABORT);
}
