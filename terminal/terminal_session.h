// The program with a terminal on its standard input: the terminal's settings saved at start and
// given back whatever way the program ends, replies typed into the line editor (output to the
// screen) or into the terminal's own line editing (output to a file or pipe), and the break.
#pragma once

#include <functional>

#include "console/console.h"

namespace radiata {

// Runs `dialogue` over a console on standard input, which is a terminal, and standard output,
// and returns its exit status. Ctrl+C while a reply is typed writes "*Break*" after the typed
// text and, on a new line, "Hit any key to return to system", waits for a key when the output is
// the screen (with the output in a file or pipe nobody could see the request, so it does not
// wait) and ends the program by SIGINT; SIGTERM, SIGHUP, SIGQUIT and SIGPIPE while a reply or
// that key is awaited end it by that signal. Any other exception out of `dialogue` leaves here
// too. Whichever way, the terminal's settings are given back first, with the cursor at the start
// of a line.
int runOnTerminal(bool outputIsTerminal, const std::function<int(Console&)>& dialogue);

}  // namespace radiata
