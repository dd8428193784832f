#pragma once
// What the tests expect of each dress's cutting stage in the scene data, in
// DressColour order (Blue 0 ... Red 4): the names its components compare,
// its dots, and the waits of its two cuts.
#include <string>

namespace snip::test {

struct StageDress {
    const char* name;  // the colour: also the stage's object name
    int index;         // DressColour
    const char* dotTag;
    const char* firstArea;
    const char* secondArea;
    const char* firstCutter;
    const char* secondCutter;
    const char* rightDots;
    const char* leftDots;
    double firstT1, firstT2;
    bool firstClip19;  // the first cut plays clip 19 as its animation starts
    double secondT1, secondT2;
};

// The cutting scissors of a cut sit in a still holder named for the dress
// and the cut ("BlueCut1"), which also holds the cut's trail.
inline std::string FirstCutterPath(const StageDress& d) { return std::string(d.name) + "Cut1/" + d.firstCutter; }
inline std::string SecondCutterPath(const StageDress& d) { return std::string(d.name) + "Cut2/" + d.secondCutter; }

inline constexpr StageDress kStageDresses[] = {
    {"Blue", 0, "bluecollission", "FirstCollission", "2ndCollission", "Blue1stcessor", "Blue2ndcessor",
     "Bluerightdots", "blueleftdots", 13, 1, false, 17, 1},
    {"Green", 1, "PointCollission", "GreenFirstCollission", "Green2ndCollission", "Green1stcessor",
     "Green2ndstcessor", "GreenRightDots", "GreenLeftDots", 14, 1, false, 16, 1},
    {"Pink", 2, "pinkcollission", "PinkFirstCollission", "Pink2ndCollission", "Pink1stcessor", "Pinkl2ndstcessor",
     "PinkRight", "PinkLeft", 14, 1.5, false, 12, 0.5},
    {"Purple", 3, "purplecollission", "PurpleFirstCollission", "Purple2ndCollission", "Purple1stcessor",
     "purple2ndstcessor", "purpleright", "purpleleft", 17, 1.5, true, 15, 0.5},
    {"Red", 4, "RedPoint", "RedFirstCollission", "Red2ndCollission", "Red1stcessor", "Red2ndcessor",
     "RedRightcutdots", "RedLeftcutdots", 14.5, 1.5, true, 12.6, 0.5},
};

}  // namespace snip::test
