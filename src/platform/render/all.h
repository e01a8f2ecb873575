// Rendering of the world, all in one include: sprites, lines, tile layers, the orthographic camera, the render
// system that draws them all through the main camera, sprite-frame animation and particles.
#pragma once

#include "platform/render/animator.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer_base.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/tile_layer_renderer.h"
