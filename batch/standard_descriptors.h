// Standard input, output and error made sure to be open before the program opens anything.
#pragma once

namespace radiata {

// Opens each of descriptors 0, 1 and 2 that is closed on /dev/null, so that no file the program
// opens later (a stand list, an output) takes its number: a stand list on descriptor 1 would be
// overwritten by the yield table, an output on descriptor 2 by the messages. Call first thing.
void openClosedStandardDescriptors();

}  // namespace radiata
