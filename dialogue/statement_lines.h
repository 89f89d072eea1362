// The statement lines that a failure report names: the dialogue's own, for the statements that can
// fail, and the lines of the model's steps. A failure in a model step that has a line of its own
// is reported there; one in a step without (an estimate, a mean diameter) at the line of the
// dialogue's statement that asked for it.
#pragma once

#include <optional>
#include <vector>

#include "model/model_failure.h"

namespace radiata {

namespace lines {
inline constexpr int describedStand = 230;    // the stand described: its missing value estimated
inline constexpr int consistencyCheck = 260;  // the check's heading and its site index and age
inline constexpr int checkedTopHeight = 270;  // the check's top height and its closing line
inline constexpr int ageAtSevenMetres = 290;  // a stand from age 0: its age at 7 m
inline constexpr int basalAreaAtSevenMetres = 300;  // a stand from age 0: its basal area at 7 m
inline constexpr int projectionStart = 380;         // the projection set up for the stand
inline constexpr int table = 470;                   // the empty line, the header and the row
inline constexpr int stepPrompt = 490;              // the default target and the step prompt
inline constexpr int stepReply = 495;               // the examination of the reply
inline constexpr int yearForward = 530;             // a year forward
inline constexpr int forwardRow = 540;              // a year forward: its row
inline constexpr int yearBack = 560;                // a year back
inline constexpr int backwardRow = 570;             // a year back: its row
inline constexpr int thinning = 597;                // the thinning response
inline constexpr int removalReport = 610;           // what the thinning removed
}  // namespace lines

// The line of a model step, where it has one of its own.
std::optional<int> lineOfStep(ModelStep step);

// Every line a failure report can name, in increasing order.
std::vector<int> reportableLines();

}  // namespace radiata
