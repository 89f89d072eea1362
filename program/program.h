// The program on its standard input and output.
#pragma once

namespace radiata {

// Chooses how replies are read and output is shown from what standard input and output are
// (terminals, files or pipes), runs the dialogue, and returns the exit status.
int runProgram();

}  // namespace radiata
