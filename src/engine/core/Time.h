/*
 * Holds one process-wide clock in static values, which World advances and other code reads; the
 * time scale alone has a public setter.
 */
#pragma once
// The game clock. The world advances it once per frame; everything reads it from here.
namespace engine {

class Time {
public:
    static double time() { return time_; }                  // scaled seconds since start
    // During a fixed step this answers the fixed step length, so the same movement code works in
    // both kinds of update.
    static float deltaTime() { return inFixed_ ? fixedDeltaTime_ : deltaTime_; }
    static double unscaledTime() { return unscaledTime_; }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    // A sum of frame times, so it stays constant within a frame.
    static double realtimeSinceStartup() { return unscaledTime_; }
    static float timeScale() { return timeScale_; }
    // A negative scale becomes 0, which stops scaled time.
    static void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    static long long frameCount() { return frameCount_; }
    static float fixedDeltaTime() { return fixedDeltaTime_; }
    static double fixedTime() { return fixedTime_; }

private:
    friend class World;
    static inline double time_ = 0;
    static inline float deltaTime_ = 0;
    static inline double unscaledTime_ = 0;
    static inline float unscaledDeltaTime_ = 0;
    static inline float timeScale_ = 1;
    static inline long long frameCount_ = 0;
    static inline float fixedDeltaTime_ = 0.02f;
    static inline double fixedTime_ = 0;
    static inline bool inFixed_ = false;
};

}  // namespace engine
