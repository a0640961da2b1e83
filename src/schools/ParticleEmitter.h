#pragma once
// The fish world's particle bridge reads and writes an engine particle emitter; the interface lives
// with the engine's effects.

#include "platform/fx/ParticleEmitter.h"
