// The hollowtide executable: reads the command line, then runs the game's steps (Run.h): the
// one-shot commands, the platform and first scene, the frame loop, the end.
#include <cstdio>

#include "Options.h"
#include "Run.h"
#include "engine/platform/Platform.h"

int main(int argc, char** argv) {
    auto parsed = ParseOptions(argc, argv);
    if (!parsed) {
        std::fprintf(stderr, "hollowtide: %s\n%s", parsed.error.c_str(), UsageText().c_str());
        return 2;
    }
    const Options& o = parsed.value;
    if (o.help) {
        std::printf("%s", UsageText().c_str());
        return 0;
    }
    if (auto status = Prepare(o)) return *status;
    if (auto status = StartGame(o)) return *status;
    FrameClock clock;
    while (RunFrame(o, clock))
        if (!o.headless) engine::Platform::WaitForNextFrame(clock.frameStart);
    return Finish(o);
}
