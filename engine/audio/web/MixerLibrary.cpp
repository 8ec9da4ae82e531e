// The browser has no shared libraries to load: SDL_mixer is linked into the program, so the
// mixer functions come from the library itself and nothing is forwarded here.
