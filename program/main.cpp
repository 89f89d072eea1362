/*
 * Runs the dialogue on the standard streams and exits with its status.
 */
#include "dialogue/dialogue.h"
#include "program/program.h"

int main() { return radiata::runProgram(radiata::runDialogue); }
