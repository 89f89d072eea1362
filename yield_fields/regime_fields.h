// A regime given as tables of keys and values, whichever way it comes (a regime file's [[regime]]
// table, a mapping): what each table may hold, the reading of its values, and the regime made from
// it, all in one place, so that every source of regimes accepts the same regimes with the same
// messages. A source turns its own tables into these and says where each part stands.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "yield_table/regime.h"

namespace radiata {

struct FieldTable;

// A value as the source gives it.
struct FieldValue {
  enum class Kind {
    integer,  // `integer`
    real,     // `real`
    text,     // `text`
    tables,   // `tables`: a list of tables
    other,    // anything else: a truth value, a date, a list that is not of tables
  };
  Kind kind = Kind::other;
  std::int64_t integer = 0;
  double real = 0;
  std::string text;
  std::vector<FieldTable> tables;
  // Where the value stands, put before a message about it: "regimes.toml:4:14: ".
  std::string place;
};

struct Field {
  std::string key;
  std::string keyPlace;  // where the key stands, put before a message about the key
  FieldValue value;
};

struct FieldTable {
  std::vector<Field> fields;  // in the source's order
  std::string place;          // where the table stands, put before a message about it
};

// A number of a regime, an integer or a real, as the nearest single-precision value. Raises
// InputError at the value's place for any other value ("end_age_yr: not a number") and for a
// number beyond single precision ("end_age_yr: not a finite number"); `key` names it.
Single regimeNumberOf(const FieldValue& value, std::string_view key);

// The regime of a [[regime]] table: `name` (text), `end_age_yr` (a number), optionally `direction`
// ("forward", the default, or "back") and `thinning`, a list of tables each with one trigger
// (`age_yr` or `top_height_m`), its residual (`stocking_sph`, `ba_m2_ha`, both, or
// `remove_ba_pct`) and optionally `if_passed` ("skip", the default, or "apply"). A number is an
// integer or a real, taken as the nearest single-precision value. The regime is checked as
// checkRegime checks it. Raises InputError with the place of what is at fault before the message:
// an unknown key (the first in the source's order), a missing or mistyped value, a thinning with no
// trigger or two, and the faults checkRegime finds, each put at the thinning's table or the
// regime's.
Regime regimeOf(const FieldTable& table);

}  // namespace radiata
