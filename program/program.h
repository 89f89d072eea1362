// The program on its standard input and output.
#pragma once

#include <functional>

#include "console/console.h"

namespace radiata {

// Chooses how replies are read and output is shown from what standard input and output are
// (terminals, files or pipes), runs `dialogue` over them, and returns the exit status. An
// exception that ends the dialogue (output that cannot be written, or anything else) is reported
// on standard error after "radiata: ", once the terminal has its settings back, and the exit
// status is then 1.
int runProgram(const std::function<int(Console&)>& dialogue);

}  // namespace radiata
