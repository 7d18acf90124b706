#include "widgets/radio_arrows.h"

#include <gtk/gtk.h>
#include <wx/radiobox.h>

namespace {

// A button of the group that the keyboard reaches becomes the choice. The keyboard
// enters a group on its chosen button and a click chooses anyway, so only the arrow
// keys make a difference here. Setting it active lets the toolkit report the choice
// as it does for a click.
gboolean ChooseOnFocus(GtkWidget* button, GdkEvent*, gpointer) {
    if (!gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(button)))
        gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(button), TRUE);
    return FALSE;  // the toolkit's own focus handling goes on
}

void ConnectRadioButtons(GtkWidget* widget, gpointer) {
    if (GTK_IS_RADIO_BUTTON(widget))
        g_signal_connect(widget, "focus-in-event", G_CALLBACK(ChooseOnFocus), nullptr);
    else if (GTK_IS_CONTAINER(widget))
        gtk_container_forall(GTK_CONTAINER(widget), ConnectRadioButtons, nullptr);
}

}  // namespace

void ChooseWithArrowKeysWithin(wxWindow* window) {
    if (auto* radio = dynamic_cast<wxRadioBox*>(window)) {
        ConnectRadioButtons(radio->GetHandle(), nullptr);
        return;
    }
    for (wxWindow* child : window->GetChildren())
        ChooseWithArrowKeysWithin(child);
}
