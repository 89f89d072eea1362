#include "program/program.h"

int main() { return radiata::runProgram(); }
