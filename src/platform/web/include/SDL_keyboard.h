#pragma once
// The browser build's SDL2 has one header (SDL.h).
#include <SDL.h>
