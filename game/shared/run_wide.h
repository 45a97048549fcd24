// The one reset of every run-wide value and event: back to the process-start state. It is the game's part of
// engine::Runtime::reset(), so tests get it from their fixture.
#pragma once

/// Sets every run-wide value to its start value and drops every handler of every run event.
void resetRunWideValues();
