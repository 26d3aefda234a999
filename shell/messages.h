#pragma once

struct AppState;

// Raise catalogue message n: stores it in the message number and shows the
// message window modally.
void raiseMessage(AppState& state, int number);
// Ask yes/no question q; true when the user answered Yes (value 6).
bool askQuestion(AppState& state, int question);
