// Rendering of the world: sprites, lines, tile layers, the orthographic camera and
// the render system that draws them all through the main camera. Particles and
// sprite animation are in anim.h.
#pragma once

#include "platform/camera.h"
#include "platform/line_renderer.h"
#include "platform/render_system.h"
#include "platform/renderer.h"
#include "platform/sprite_renderer.h"
#include "platform/tile_layer_renderer.h"
