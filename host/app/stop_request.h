// A request to end the run as closing the window does, made by SIGINT
// (Ctrl-C) or SIGTERM. The handler only notes the signal; the loops look at
// the note between slices (the differential runner between steps) and end
// with every output of a normal end.
#pragma once

// Installs the handler for SIGINT and SIGTERM. The handler is reset to the
// default by its first signal, so a second one ends a run that is stuck.
void gb_install_stop_signals();

// Whether a stop was requested.
bool gb_stop_requested();

// For tests: make or withdraw the request as a signal would.
void gb_request_stop();
void gb_clear_stop_request();
