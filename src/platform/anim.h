// Animation: sprite-frame states played by name (Animator) and sprite particle
// emitters (ParticleSystem, drawn by the render system).
#pragma once

#include "platform/animator.h"
#include "platform/particle_system.h"
