// Colour and attributes of the selected objects, and the bookkeeping that
// keeps the texture bitmaps and the texture ids that name them consistent.
//
// Texture id k + 6 names texture bitmap k of the drawing's one-based list.
// Deleting texture bitmap k moves the last one into slot k, so the ids that
// named the last one must follow it.  These routines renumber the ids of
// every object, of the five walls, and of any attribute blocks held outside
// the drawing that the caller hands in (the frame's current attributes, a
// dialog's edited block).  Whether a texture is in use is decided by the
// objects alone: a texture that only a wall or an outside block names is
// flushed, and those ids fall back to solid colour.
//
// None of these routines sets Modified or redraws; deleting a texture
// bitmap sets Modified.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "scene/drawing.h"

// Color := color for every object of the ten coloured kinds whose Selected
// is not 0 (tags and bitmaps have no colour).
void SetColorOfSelected(COLORREF color, TDrawing* drawing);

// Attributes := the whole block for every object of the eleven kinds that
// carry one (bitmaps included) whose Selected is not 0.
void SetAttributesOfSelected(TAttributes attributes, TDrawing* drawing);

// 1 when some object's Texture equals id, else 0.
std::int16_t TextureInUse(TDrawing* drawing, std::int16_t id);

// Deletes every texture bitmap that no object uses; ids follow the texture
// bitmaps that the deletions move.
void FlushUnusedTextures(TDrawing* drawing, std::initializer_list<TAttributes*> alsoRenumber = {});

// Deletes texture bitmap k (1..TextureBitmapCount; anything else changes
// nothing): ids that named it become 0 (solid colour), ids that named the
// last texture bitmap become k + 6.
void RemoveTexture(TDrawing* drawing, std::int16_t k, std::initializer_list<TAttributes*> alsoRenumber = {});
