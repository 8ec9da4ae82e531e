// The mixer library is loaded when sound is first wanted, not at program start: it brings two
// dozen codec and sound-server libraries with it, and mapping and linking them was a third of
// the start of a headless run, which plays nothing. The mixer functions the engine calls are
// defined here and forward to the library; if it cannot be loaded they fail the way the mixer
// fails without a device (AudioDevice then carries on with the silent backend).
#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <mutex>
#include <string>

namespace {

struct Mixer {
    int (*Init)(int);
    void (*Quit)();
    int (*OpenAudio)(int, Uint16, int, int);
    void (*CloseAudio)();
    int (*AllocateChannels)(int);
    Mix_Chunk* (*LoadWAV_RW)(SDL_RWops*, int);
    void (*FreeChunk)(Mix_Chunk*);
    int (*PlayChannel)(int, Mix_Chunk*, int);
    int (*PlayChannelTimed)(int, Mix_Chunk*, int, int);
    int (*Volume)(int, int);
    int (*MasterVolume)(int);
    int (*HaltChannel)(int);
    int (*ExpireChannel)(int, int);
    void (*Pause)(int);
    void (*Resume)(int);
    int (*Paused)(int);
    int (*Playing)(int);
    bool loaded = false;
    std::string error;
};

template <class F>
bool Bind(void* lib, const char* name, F& fn) {
    fn = reinterpret_cast<F>(dlsym(lib, name));
    return fn != nullptr;
}

const Mixer& M() {
    static Mixer m;
    static std::once_flag once;
    std::call_once(once, [] {
        void* lib = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!lib) {
            const char* why = dlerror();
            m.error = std::string("the sound mixer library cannot be loaded: ") + (why ? why : "not found");
            return;
        }
        m.loaded = Bind(lib, "Mix_Init", m.Init) && Bind(lib, "Mix_Quit", m.Quit) &&
                   Bind(lib, "Mix_OpenAudio", m.OpenAudio) && Bind(lib, "Mix_CloseAudio", m.CloseAudio) &&
                   Bind(lib, "Mix_AllocateChannels", m.AllocateChannels) &&
                   Bind(lib, "Mix_LoadWAV_RW", m.LoadWAV_RW) && Bind(lib, "Mix_FreeChunk", m.FreeChunk) &&
                   Bind(lib, "Mix_PlayChannel", m.PlayChannel) &&
                   Bind(lib, "Mix_PlayChannelTimed", m.PlayChannelTimed) &&
                   Bind(lib, "Mix_Volume", m.Volume) && Bind(lib, "Mix_MasterVolume", m.MasterVolume) &&
                   Bind(lib, "Mix_HaltChannel", m.HaltChannel) &&
                   Bind(lib, "Mix_ExpireChannel", m.ExpireChannel) && Bind(lib, "Mix_Pause", m.Pause) &&
                   Bind(lib, "Mix_Resume", m.Resume) && Bind(lib, "Mix_Paused", m.Paused) &&
                   Bind(lib, "Mix_Playing", m.Playing);
        if (!m.loaded) m.error = "the sound mixer library lacks a function this game needs (too old?)";
    });
    return m;
}

bool Ready() {
    if (M().loaded) return true;
    SDL_SetError("%s", M().error.c_str());
    return false;
}

}  // namespace

extern "C" {

int Mix_Init(int flags) {
    return Ready() ? M().Init(flags) : 0;
}
void Mix_Quit(void) {
    if (M().loaded) M().Quit();
}
int Mix_OpenAudio(int frequency, Uint16 format, int channels, int chunksize) {
    return Ready() ? M().OpenAudio(frequency, format, channels, chunksize) : -1;
}
void Mix_CloseAudio(void) {
    if (M().loaded) M().CloseAudio();
}
int Mix_AllocateChannels(int numchans) {
    return Ready() ? M().AllocateChannels(numchans) : 0;
}
Mix_Chunk* Mix_LoadWAV_RW(SDL_RWops* src, int freesrc) {
    if (!Ready()) {
        if (src && freesrc) SDL_RWclose(src);
        return nullptr;
    }
    return M().LoadWAV_RW(src, freesrc);
}
void Mix_FreeChunk(Mix_Chunk* chunk) {
    if (M().loaded) M().FreeChunk(chunk);
}
int Mix_PlayChannel(int channel, Mix_Chunk* chunk, int loops) {
    return Ready() ? M().PlayChannel(channel, chunk, loops) : -1;
}
int Mix_PlayChannelTimed(int channel, Mix_Chunk* chunk, int loops, int ticks) {
    return Ready() ? M().PlayChannelTimed(channel, chunk, loops, ticks) : -1;
}
int Mix_Volume(int channel, int volume) {
    return Ready() ? M().Volume(channel, volume) : 0;
}
int Mix_MasterVolume(int volume) {
    return Ready() ? M().MasterVolume(volume) : 0;
}
int Mix_HaltChannel(int channel) {
    return Ready() ? M().HaltChannel(channel) : 0;
}
int Mix_ExpireChannel(int channel, int ticks) {
    return Ready() ? M().ExpireChannel(channel, ticks) : 0;
}
void Mix_Pause(int channel) {
    if (M().loaded) M().Pause(channel);
}
void Mix_Resume(int channel) {
    if (M().loaded) M().Resume(channel);
}
int Mix_Paused(int channel) {
    return Ready() ? M().Paused(channel) : 0;
}
int Mix_Playing(int channel) {
    return Ready() ? M().Playing(channel) : 0;
}

}  // extern "C"
