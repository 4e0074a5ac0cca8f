// Mirroring: a reflected copy of objects in one, two or three of the planes
// x = px, y = py, z = pz through the axis point.
//
// Each object acted on (edit mode 1: every object; otherwise those whose
// Selected is not 0) of eleven kinds gets one copy, every point of it at
// 2p - v on each chosen axis; tags and texture bitmaps are not mirrored.
// A disc's normal and rim are reflected with it, a half bol becomes the
// mirrored half, and a bitmap copy gets a pixel store of its own holding
// the source's picture.  Copies are never mirrored again by the same call.
#pragma once

#include <cstdint>

#include "scene/drawing.h"

// The flags are 1 for a chosen axis.
void MirrorObjects(double px, double py, double pz, std::int16_t mirrorX, std::int16_t mirrorY,
                   std::int16_t mirrorZ, TDrawing* drawing, std::int16_t editMode);
