// The words of a run's summary: its figures as a note writes them, and the notes that say what the
// run met on its way (a thinning passed or skipped, a trigger not reached, a stand outside the
// model's reliable range).
#pragma once

#include <string>
#include <string_view>

#include "arithmetic/arithmetic.h"
#include "model/model_failure.h"
#include "model/reliable_range.h"
#include "model/stand.h"

namespace radiata {

// An age as a status or note writes it: "12", a fraction in six decimals ("12.500000"), a whole
// age beyond any long in full digits.
std::string ageText(Single age);

// A figure of a note, to a tenth with no trailing zero: "34.7", "400", "0.3".
std::string figureText(Single value);

// The words of a caution, joined by ";": "dense", "old;dense", "young" (empty for none); and why
// ("basal area above 20 m2/ha plus the top height", ...), joined by " and ".
std::string cautionWords(const Caution& caution);
std::string cautionReasons(const Caution& caution);

// What an error number means, in words: 5 "outside the model's range", 6 "a value beyond the
// single-precision range", 11 "a division by zero".
std::string_view errorMeaning(int errorNumber);

// The part of the model a step belongs to, in words: "the height curve", "the year back".
std::string_view stepWords(ModelStep step);

// A stand's figures as a note gives them: "age 4: 4.4 m, 827 sph, 0.6 m2/ha".
std::string standFigures(const Stand& stand);

}  // namespace radiata
