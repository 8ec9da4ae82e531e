#pragma once
// The steps of one run of the game, each a function of its own so that the desktop's loop
// (main.cpp) and a browser's main loop, which calls back once per animation frame, share them:
//
//   if (auto status = Prepare(o)) return *status;    // one-shot commands end here
//   if (auto status = StartGame(o)) return *status;  // the platform and the first scene
//   FrameClock clock;
//   while (RunFrame(o, clock)) WaitForNextFrame(clock.frameStart);
//   return Finish(o);
#include <optional>

struct Options;

// Quiet headless mode, content and data folders, then the commands that end the run by
// themselves (icons, the content check, the balance simulator) and the service hosts. A status
// to exit with, or nothing when the game is to start.
std::optional<int> Prepare(const Options& o);

// Random seed, window or headless platform, the level or review asked for, the first scene. A
// status to exit with when the game cannot start.
std::optional<int> StartGame(const Options& o);

struct FrameClock {
    int frame = 0;
    double last = 0;        // when the previous frame started (platform seconds)
    double frameStart = 0;  // when the last frame run started
    bool started = false;
};

// One frame of the engine (on the virtual clock when headless); false, with no frame run, once
// quitting was asked for or the frames asked for are done.
bool RunFrame(const Options& o, FrameClock& clock);

// Saves, closes sound and platform; the exit status (1 when a screenshot asked for is missing).
int Finish(const Options& o);
