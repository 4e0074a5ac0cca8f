// The half of a bol that its type keeps, as the wireframe drawers cut it.
#pragma once

#include <cstdint>

#include "scene/records.h"

namespace scene {

// Whether the piece of a bol's circle from `from` to `to` is drawn, for a
// bol of type bolType about the centre c: every piece of a whole bol; those
// that start on the kept side of the left or right half (x); those lying
// wholly on the kept side of the lower or upper half (y grows downwards);
// none for any other type.
inline bool HalfShows(std::int16_t bolType, const TVector3D& c, const TVector3D& from, const TVector3D& to) {
  switch (bolType) {
    case BOL_WHOLE: return true;
    case BOL_LEFT_HALF: return from.x <= c.x;
    case BOL_RIGHT_HALF: return from.x >= c.x;
    case BOL_LOWER_HALF: return from.y >= c.y && to.y >= c.y;
    case BOL_UPPER_HALF: return from.y <= c.y && to.y <= c.y;
    default: return false;
  }
}

}  // namespace scene
