#include "app/editor_app.h"

bool EditorApp::OnInit() { return false; }
