// A reader of standard output that has gone (`radiata-yield run ... | head`): the run ends as a
// filter does, by SIGPIPE and without a message, but only once it has removed every temporary
// file it made. SIGPIPE is ignored while the run goes, so that the write that meets the closed pipe
// fails in order and the run unwinds; had SIGPIPE been the end of the writing thread, the process
// would have ended where it stood, leaving its files beside the outputs.
#pragma once

namespace radiata {

// Ignores SIGPIPE from here on; true when it was at its default action, so that the run is to end
// by it (a caller that ignored it wants the failure reported, as any other).
bool ignoreBrokenPipe();

// Ends the program by SIGPIPE, as its default action would have.
[[noreturn]] void endByBrokenPipe();

}  // namespace radiata
