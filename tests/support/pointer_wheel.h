#pragma once

// Turns the mouse wheel where the pointer is, as the X server's own input: `notches`
// above 0 away from the user (up), below 0 towards the user. The toolkit's input
// simulator has buttons and keys but no wheel.
bool TurnWheel(int notches);
