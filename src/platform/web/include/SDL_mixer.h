/*
 * Declares sound effects, played as chunks on numbered channels, and music, played as one separate
 * stream with its own volume and pause state. The device is opened before anything is loaded or
 * played.
 */
#pragma once
// The browser build's SDL2_mixer: the calls the engine's audio makes, realised over Web Audio
// (WebMixer.cpp). Same names, values and meaning as SDL2_mixer's.

#include <SDL.h>

#define MIX_INIT_OGG 0x10
#define MIX_INIT_MP3 0x08
#define MIX_DEFAULT_FREQUENCY 44100
#define MIX_DEFAULT_FORMAT 0x8010
// Full volume; levels run from 0 to 128, not to 1 or 255.
#define MIX_MAX_VOLUME 128

extern "C" {

struct Mix_Chunk;
struct _Mix_Music;
using Mix_Music = _Mix_Music;

int Mix_Init(int flags);
void Mix_Quit(void);
int Mix_OpenAudio(int frequency, Uint16 format, int channels, int chunksize);
void Mix_CloseAudio(void);
const char* Mix_GetError(void);
int Mix_AllocateChannels(int numchans);
int Mix_ReserveChannels(int num);
// A nonzero freesrc hands src over, so the caller must not close it again.
Mix_Chunk* Mix_LoadWAV_RW(SDL_RWops* src, int freesrc);
void Mix_FreeChunk(Mix_Chunk* chunk);
Mix_Music* Mix_LoadMUS(const char* file);
void Mix_FreeMusic(Mix_Music* music);
// Channel -1 picks a free one; loops counts repeats after the first play, and -1 repeats without
// end.
int Mix_PlayChannel(int channel, Mix_Chunk* chunk, int loops);
int Mix_HaltChannel(int channel);
void Mix_Pause(int channel);
void Mix_Resume(int channel);
int Mix_Playing(int channel);
int Mix_Paused(int channel);
int Mix_Volume(int channel, int volume);
Mix_Chunk* Mix_GetChunk(int channel);
int Mix_PlayMusic(Mix_Music* music, int loops);
int Mix_HaltMusic(void);
void Mix_PauseMusic(void);
void Mix_ResumeMusic(void);
int Mix_PlayingMusic(void);
int Mix_PausedMusic(void);
int Mix_VolumeMusic(int volume);

}  // extern "C"
