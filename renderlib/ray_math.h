// Ray, vector and colour arithmetic of the tracers: the ray record and the
// float colour, the three look-up tables with the random sequence, colour
// and ray operations, the rough-surface tilt of a normal, the camera ray of
// a pixel and the turns of a vector about the axes.
//
// Number widths are part of the results: ray origins and ages are 80-bit
// reals (long double), directions doubles, colours floats.  Expressions
// that mix them run in long double and are stored back in the field's
// width.  Every real to integer conversion truncates towards zero.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

#include "scene/records.h"
#include "winapi/types.h"

namespace renderlib {

// Red, green, blue on the 0..255 scale; a camera ray's weight starts at 256.
struct TFloatColor {
  float Red;
  float Green;
  float Blue;
};

// A point in 80-bit reals: where a ray starts.
struct TExtendedVector {
  long double x;
  long double y;
  long double z;
};

struct TRay {
  long double Age;        // path length so far, in scene units; 0 for a camera ray
  TFloatColor Weight;     // colour weight the ray carries
  TExtendedVector Origin;
  TVector3D Direction;    // length 1 after normalising anything longer than 1
  std::int16_t LightCarrier;  // 1: carries lamp light to the picture
  std::int16_t Inside;        // 1: travels inside a refracting body
};

// ---- tables -----------------------------------------------------------------

constexpr int kTableSize = 1500;

// One set per program, filled by InitTables.
extern float AcosTable[kTableSize];    // acos(i / 1500)
extern float AsinTable[kTableSize];    // asin(i / 1500)
extern float RandomTable[kTableSize];  // whole numbers -99 .. 99
extern std::uint16_t RandomIndex;      // entry NextRandom read last

// Fills the tables, drawing two numbers per entry from the program's
// standard random sequence, and sets RandomIndex to 0.
void InitTables();
// The next entry of the random table times amplitude / 100; the first call
// after InitTables reads entry 1, and entry 0 follows entry 1499.
long double NextRandom(std::int16_t amplitude);
long double TableAcos(float x);
long double TableAsin(float x);

// ---- conversions --------------------------------------------------------------

// The whole part of x, towards zero, limited to the 32-bit range; 0 for NaN.
inline std::int32_t TruncateToInt32(long double x) {
  if (!(x == x)) return 0;
  if (x >= 2147483647.0L) return 2147483647;
  if (x <= -2147483648.0L) return -2147483647 - 1;
  // Through a double, which converts without changing the x87 rounding
  // mode; its rounding can land on the next whole number, which is undone.
  std::int32_t i = std::int32_t(double(x));
  if (x >= 0 ? (long double)i > x : (long double)i < x) i += x >= 0 ? -1 : 1;
  return i;
}

// (long double)c and float(x), as the processor converts them, for values
// that may lie below the normal floats.  Colour weights fade through that
// range as rays bounce, and there the x87 unit takes each load of such a
// float and each store of one through a microcode assist of hundreds of
// cycles.  Off the fast path both are worked out exactly on whole numbers
// instead (ray_math.cpp).
long double WidenSubnormalFloat(std::uint32_t bits);
float RoundToSubnormalFloat(long double x);
inline long double WidenFloat(float c) {
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(c);
  if ((bits & 0x7F800000u) != 0 || (bits << 1) == 0) return c;  // normal, infinite, NaN or zero
  return WidenSubnormalFloat(bits);
}
inline float RoundToFloat(long double x) {
  if (!(std::fabs(x) < 0x1p-126L) || x == 0) return float(x);
  return RoundToSubnormalFloat(x);
}

// ---- colours --------------------------------------------------------------------

inline TFloatColor ColorFromRef(COLORREF c) {
  return {float(GetRValue(c)), float(GetGValue(c)), float(GetBValue(c))};
}
void SetColorFromRef(TFloatColor& color, COLORREF c);
// Each channel times (r, g or b) times f / 256 (a division that is exact
// taken as a multiplication).
inline void ModulateColor(TFloatColor& color, float r, float g, float b, float f) {
  constexpr long double kBy256 = 1.0L / 256;
  color.Red = RoundToFloat(WidenFloat(color.Red) * r * f * kBy256);
  color.Green = RoundToFloat(WidenFloat(color.Green) * g * f * kBy256);
  color.Blue = RoundToFloat(WidenFloat(color.Blue) * b * f * kBy256);
}
// Each channel times the byte of c / 255.
void FilterColorByRef(TFloatColor& color, COLORREF c);
// Each channel times (r, g or b) / 255.
void FilterColor(TFloatColor& color, float r, float g, float b);
// Each channel into 0 .. 254; a channel that is not a number becomes 0.
void ClampColor(TFloatColor& color);
void ScaleColor(TFloatColor& color, float f);
// Each channel cut to its whole part and its low 8 bits: r | g << 8 | b << 16.
COLORREF PackColor(float r, float g, float b);
// Each channel times (r + g + b) / 768.
void ScaleColorByBrightness(TFloatColor& color, float r, float g, float b);
// Each channel times the byte of c times f / 256.
void ModulateColorByRef(TFloatColor& color, COLORREF c, float f);
// Each channel times (sum of the three bytes of c) / 768.
void ScaleColorByRefBrightness(TFloatColor& color, COLORREF c);
void AddColorRef(TFloatColor& color, COLORREF c);
void AddColor(TFloatColor& color, float r, float g, float b);

// The value with five decimals in one static buffer that the next call
// overwrites.
char* FormatReal(double value);

// ---- rays ---------------------------------------------------------------------

inline void SetRayOrigin(TRay& ray, double x, double y, double z) { ray.Origin = {x, y, z}; }
void SetRayDirection(TRay& ray, double x, double y, double z);
// origin += t * direction.
inline void AdvanceRay(TRay& ray, double t) {
  ray.Origin.x += (long double)t * ray.Direction.x;
  ray.Origin.y += (long double)t * ray.Direction.y;
  ray.Origin.z += (long double)t * ray.Direction.z;
}
// origin -= t * direction.
void RetreatRay(TRay& ray, double t);
inline long double DotDirection(const TRay& ray, const TVector3D& v) {
  const TVector3D& d = ray.Direction;
  return (long double)d.x * v.x + (long double)d.y * v.y + (long double)d.z * v.z;
}
inline long double DotDirections(const TRay& a, const TRay& b) { return DotDirection(a, b.Direction); }
// direction += a * u + e * w.
void AddScaledVectors(TRay& ray, double a, const TVector3D& u, double e, const TVector3D& w);
// direction += a * p.direction + e * q.direction.
void AddScaledDirections(TRay& ray, double a, const TRay& p, double e, const TRay& q);
// Mirrors the direction at a surface of normal n (n of length 1).
void Reflect(TRay& ray, TVector3D n);
// Bends the direction at a surface of normal n and refraction value k: the
// part across the normal grows by 1 + k entering a body and shrinks by the
// same leaving it; then normalises and toggles Inside.  No critical angle.
void Refract(TRay& ray, TVector3D n, double k);
// Divide by the length when the length (held as a float) exceeds 1.
// Directions and vectors are doubles and the length a float: no extended
// arithmetic takes part.
inline void NormalizeDirection(TRay& ray) {
  TVector3D& d = ray.Direction;
  const float length = float(std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z));
  if (length > 1.0f) {
    d.x = d.x / length;
    d.y = d.y / length;
    d.z = d.z / length;
  }
}
inline void NormalizeVector(TVector3D& v) {
  const float length = float(std::sqrt(v.y * v.y + v.x * v.x + v.z * v.z));
  if (length > 1.0f) {
    v.x = v.x / length;
    v.y = v.y / length;
    v.z = v.z / length;
  }
}
// Tilts n at random by up to 0.0099 * roughness radians about z, x and y in
// turn; nothing below roughness 2.
void PerturbNormal(TVector3D& n, std::int16_t roughness);
// The ray of pixel (x, y) of a picture centred on (cx, cy): it starts on a
// small screen at z = 0.1 and looks along +z.
void InitCameraRay(TRay& ray, std::int16_t x, std::int16_t y, std::int16_t cx, std::int16_t cy, float f);

void CopyDirection(TRay& a, const TRay& b);
void NegateDirection(TRay& ray);
// |acos(direction . v) - pi/2|.
long double AngleToVector(const TRay& ray, TVector3D v);
long double AngleBetweenRays(const TRay& a, const TRay& b);
// a.direction - 2 (a.direction . b.direction) b.direction.
void MirrorDirection(TRay& a, const TRay& b);
// 2 (a.direction . b.direction) b.direction - a.direction.
void MirrorAboutAxis(TRay& a, const TRay& b);
// Refract with b's direction as the normal; returns the new Inside.
std::int16_t RefractAtRay(TRay& a, const TRay& b, double k);
// The point b.origin + t * b.direction, stored in a's direction.
void PointOnRay(TRay& a, const TRay& b, double t);
void SubtractDirections(TRay& a, const TRay& b, const TRay& c);
void CrossDirections(TRay& a, const TRay& b, const TRay& c);

// ---- turns (radians) ------------------------------------------------------------

void RotateAboutZ(TVector3D& v, double a);  // turns (x, y)
void RotateAboutY(TVector3D& v, double a);  // turns (x, z)
void RotateAboutX(TVector3D& v, double a);  // turns (y, z)
void RotateAboutZAt(TVector3D& p, double a, double x0, double y0);
void RotateAboutYAt(TVector3D& p, double a, double z0, double x0);
void RotateAboutXAt(TVector3D& p, double a, double z0, double y0);

}  // namespace renderlib
