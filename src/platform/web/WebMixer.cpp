// The browser build's SDL2_mixer (include/SDL_mixer.h). Not yet realised over Web Audio: opening the
// device says so, and the engine's audio then runs on its silent back-end, which keeps every voice's
// play state as on a machine without a sound device.

#include <SDL_mixer.h>

extern "C" {

int Mix_Init(int) {
    return 0;
}
void Mix_Quit(void) {}
int Mix_OpenAudio(int, Uint16, int, int) {
    return -1;
}
void Mix_CloseAudio(void) {}
const char* Mix_GetError(void) {
    return "the browser build has no sound yet";
}
int Mix_AllocateChannels(int) {
    return 0;
}
int Mix_ReserveChannels(int) {
    return 0;
}
Mix_Chunk* Mix_LoadWAV_RW(SDL_RWops*, int) {
    return nullptr;
}
void Mix_FreeChunk(Mix_Chunk*) {}
Mix_Music* Mix_LoadMUS(const char*) {
    return nullptr;
}
void Mix_FreeMusic(Mix_Music*) {}
int Mix_PlayChannel(int, Mix_Chunk*, int) {
    return -1;
}
int Mix_HaltChannel(int) {
    return 0;
}
void Mix_Pause(int) {}
void Mix_Resume(int) {}
int Mix_Playing(int) {
    return 0;
}
int Mix_Paused(int) {
    return 0;
}
int Mix_Volume(int, int) {
    return 0;
}
Mix_Chunk* Mix_GetChunk(int) {
    return nullptr;
}
int Mix_PlayMusic(Mix_Music*, int) {
    return -1;
}
int Mix_HaltMusic(void) {
    return 0;
}
void Mix_PauseMusic(void) {}
void Mix_ResumeMusic(void) {}
int Mix_PlayingMusic(void) {
    return 0;
}
int Mix_PausedMusic(void) {
    return 0;
}
int Mix_VolumeMusic(int) {
    return 0;
}

}  // extern "C"

extern "C" const char* SDL_GetCurrentAudioDriver(void) {
    return nullptr;
}
