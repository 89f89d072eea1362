// The list of output columns that `radiata-yield columns` prints.
#pragma once

#include <string>

namespace radiata {

// Every column of the yield table and of the summary, one a line: name, unit and meaning.
std::string columnList();

}  // namespace radiata
