/*
 * Starts the program and returns its result as the exit status.
 */
#include "program.h"

int main() { return radiata::runProgram(); }
