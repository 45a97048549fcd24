// The one reset of every run-wide value and event: back to the process-start state (tests use it).
#pragma once

/// Sets every run-wide value to its start value and drops every handler of every run event.
void resetRunWideValues();
