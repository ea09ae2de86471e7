#pragma once
// The start of a match, as the hall's Play raises it: the hall's car and lights go, the per-match
// state is reset, the loading overlay covers the lobby (its top bar and tabs with it) while the map
// scene loads, and once it is loaded the cars are named, the display opens and the match starts.
// The camera's fly-in waits for the overlay to close.
#include <string>

class MatchStart {
public:
    static void GoTo(const std::string& scene);
    static void OnSceneLoaded(const std::string& scene);
};
