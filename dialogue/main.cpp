/*
 * Hands control to runProgram, whose result becomes the process's exit status.
 */
#include "dialogue/program.h"

int main() { return radiata::runProgram(); }
