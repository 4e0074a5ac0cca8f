// Ray, vector and colour arithmetic of the tracers.
#include "renderlib/ray_math.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <limits>

#include "renderlib/standard_random.h"

namespace renderlib {

// Filled by InitTables: entry i holds acos(i / kTableSize) as a float; it is read only through
// TableAcos.
float AcosTable[kTableSize];
float AsinTable[kTableSize];
// Whole numbers, signed at random, filled by InitTables; NextRandom reads them as hundredths of
// its amplitude.
float RandomTable[kTableSize];
// NextRandom's cursor. It is moved before each read, so after InitTables the first value comes
// from entry 1, and entry 0 is read only after a wrap.
std::uint16_t RandomIndex = 0;

namespace {

constexpr long double kHalfPi = 1.5707963267948966L;

// acos of a value that rounding may have carried just beyond +-1.
long double AcosInDomain(long double x) {
  // A dot product of unit vectors can come out a little beyond 1 through rounding, and acos of
  // that would be not a number; the clamp turns it into 0 or pi.
  if (x > 1) x = 1;
  if (x < -1) x = -1;
  return std::acos(x);
}

// Truncates toward zero and then clamps into [0, kTableSize - 1], so every input, even a negative
// one, reads some table entry.
int TableSlot(long double product) {
  const std::int32_t i = TruncateToInt32(product);
  if (i < 0) return 0;
  if (i >= kTableSize) return kTableSize - 1;
  return i;
}

// Turns the pair (c, s) by a about the point (c0, s0): c plays the part of
// y in a turn about z (c' = c cos a - s sin a, s' = s cos a + c sin a).
void Turn(double& c, double& s, double a, double c0, double s0, double zeroDivisor) {
  // Works in polar form about (c0, s0). atan only gives angles in (-pi/2, pi/2), so a negative rho
  // stands in for the other half-plane. For example dc = -1, ds = 0 gives phi 0 and rho -1, so c
  // becomes -cos a and s becomes -sin a. A zero dc is replaced by zeroDivisor, so phi comes close
  // to +-pi/2.
  const double dc = c - c0;
  const double ds = s - s0;
  const double phi = std::atan(ds / (dc == 0 ? zeroDivisor : dc));
  double rho = std::sqrt(dc * dc + ds * ds);
  if (dc < 0) rho = -rho;
  c = c0 + rho * std::cos(phi + a);
  s = s0 + rho * std::sin(phi + a);
}

}  // namespace

// ---- conversions --------------------------------------------------------------

long double WidenSubnormalFloat(std::uint32_t bits) {
  // A float below 2^-126 is its 23-bit mantissa times 2^-149.
  const long double magnitude = (long double)std::int32_t(bits & 0x007FFFFFu) * 0x1p-149L;
  // The sign bit is applied after the magnitude, so the bits of a negative zero give -0.
  return (bits & 0x80000000u) ? -magnitude : magnitude;
}

float RoundToSubnormalFloat(long double x) {
  // The float is x rounded to a whole multiple of 2^-149, to even on a tie,
  // as the store rounds.  Adding 2^63 leaves the 64-bit mantissa room for
  // the whole part only, so the sum does that rounding; the multiple, at
  // most 2^23 (the least normal float, whose bits follow on the
  // subnormals'), is the float's bits.
  static_assert(std::numeric_limits<long double>::digits == 64);
  const long double sum = std::fabs(x) * 0x1p149L + 0x1p63L;
  const std::uint32_t steps = std::uint32_t(double(sum - 0x1p63L));
  // signbit keeps the sign of a negative zero and of negative inputs in bit 31.
  return std::bit_cast<float>(std::signbit(x) ? steps | 0x80000000u : steps);
}

// ---- tables -----------------------------------------------------------------

void InitTables() {
  // Each slot draws two values from StandardRandom, in order: the first sets the size and the
  // second the sign.
  for (int i = 0; i < kTableSize; ++i) {
    AcosTable[i] = float(std::acos(double(i) / kTableSize));
    AsinTable[i] = float(std::asin(double(i) / kTableSize));
    const std::int32_t r1 = StandardRandom();
    // The integer division comes before the conversion, so every entry is a whole number; for
    // example r1 = 16384 gives 50.
    float entry = float((r1 * 100) / 32768);
    const std::int32_t r2 = StandardRandom();
    // For example r2 = 16384 gives (163840) / 32768 = 5, so the entry is negated.
    if ((r2 * 10) / 32768 >= 5) entry = -entry;
    RandomTable[i] = entry;
  }
  RandomIndex = 0;
}

// For example amplitude 50 with entry -40 gives -20.
long double NextRandom(std::int16_t amplitude) {
  RandomIndex += 1;
  if (RandomIndex >= kTableSize) RandomIndex = 0;
  return (long double)amplitude * RandomTable[RandomIndex] / 100;
}

// The product is formed in float and truncated, so x = 0.5 reads slot 750; a negative x reads slot
// 0.
long double TableAcos(float x) {
  const float product = x * 1500.0f;
  return AcosTable[TableSlot(product)];
}

long double TableAsin(float x) { return AsinTable[TableSlot((long double)x * 1500)]; }

// ---- colours ------------------------------------------------------------------

void SetColorFromRef(TFloatColor& color, COLORREF c) { color = ColorFromRef(c); }

// Each channel is scaled by the matching channel of c over 255: white leaves the colour as it is,
// and black zeroes it.
void FilterColorByRef(TFloatColor& color, COLORREF c) {
  color.Red = float((long double)GetRValue(c) * color.Red / 255);
  color.Green = float((long double)GetGValue(c) * color.Green / 255);
  color.Blue = float((long double)GetBValue(c) * color.Blue / 255);
}

void FilterColor(TFloatColor& color, float r, float g, float b) {
  color.Red = float((long double)color.Red * r / 255);
  color.Green = float((long double)color.Green * g / 255);
  color.Blue = float((long double)color.Blue * b / 255);
}

namespace {
// Any comparison with a not-a-number is false, so such a value gets past both limits unchanged;
// only the self-comparison catches it.
float Clamped(float channel) {
  if (channel > 254.0f) channel = 254.0f;
  if (channel < 0.0f) channel = 0.0f;
  // Not a number: nothing lit the channel in a way that means anything.
  if (!(channel == channel)) channel = 0.0f;
  return channel;
}
}  // namespace

void ClampColor(TFloatColor& color) {
  color.Red = Clamped(color.Red);
  color.Green = Clamped(color.Green);
  color.Blue = Clamped(color.Blue);
}

void ScaleColor(TFloatColor& color, float f) {
  color.Red = color.Red * f;
  color.Green = color.Green * f;
  color.Blue = color.Blue * f;
}

// Each channel is truncated and only its low byte is kept, so 256 becomes 0 and -1 becomes 255.
// Red lands in bits 0-7, green in 8-15 and blue in 16-23, the layout GetRValue, GetGValue and
// GetBValue read.
COLORREF PackColor(float r, float g, float b) {
  const COLORREF red = COLORREF(TruncateToInt32(r)) & 0xFFu;
  const COLORREF green = COLORREF(TruncateToInt32(g)) & 0xFFu;
  const COLORREF blue = COLORREF(TruncateToInt32(b)) & 0xFFu;
  return red | (green << 8) | (blue << 16);
}

// The factor is the channel sum over 768; for example (256, 256, 256) gives 1.
void ScaleColorByBrightness(TFloatColor& color, float r, float g, float b) {
  const double factor = (double(r) + g + b) / 768;
  color.Red = float(color.Red * factor);
  color.Green = float(color.Green * factor);
  color.Blue = float(color.Blue * factor);
}

// Divides by 256, not 255: a channel of 255 with f = 1 keeps 255/256 of the colour.
void ModulateColorByRef(TFloatColor& color, COLORREF c, float f) {
  color.Red = float((long double)color.Red * GetRValue(c) * f / 256);
  color.Green = float((long double)color.Green * GetGValue(c) * f / 256);
  color.Blue = float((long double)color.Blue * GetBValue(c) * f / 256);
}

// White gives 765/768 of the colour, not all of it.
void ScaleColorByRefBrightness(TFloatColor& color, COLORREF c) {
  const double factor = double(GetRValue(c) + GetGValue(c) + GetBValue(c)) / 768;
  color.Red = float(color.Red * factor);
  color.Green = float(color.Green * factor);
  color.Blue = float(color.Blue * factor);
}

// Nothing is clamped; the sums can exceed 255 until ClampColor is called.
void AddColorRef(TFloatColor& color, COLORREF c) {
  color.Red += GetRValue(c);
  color.Green += GetGValue(c);
  color.Blue += GetBValue(c);
}

void AddColor(TFloatColor& color, float r, float g, float b) {
  color.Red += r;
  color.Green += g;
  color.Blue += b;
}

// Every call overwrites the one static buffer, so a caller must use or copy the text before the
// next call.
char* FormatReal(double value) {
  // The longest finite double has 309 digits before the point.
  static char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.5f", value);
  return buffer;
}

// ---- rays -----------------------------------------------------------------------

void SetRayDirection(TRay& ray, double x, double y, double z) { ray.Direction = {x, y, z}; }

// Moves the origin back by t times the direction, which need not be of unit length.
void RetreatRay(TRay& ray, double t) {
  ray.Origin.x -= (long double)t * ray.Direction.x;
  ray.Origin.y -= (long double)t * ray.Direction.y;
  ray.Origin.z -= (long double)t * ray.Direction.z;
}

// The sum is formed in long double and rounded to double once per component.
void AddScaledVectors(TRay& ray, double a, const TVector3D& u, double e, const TVector3D& w) {
  TVector3D& d = ray.Direction;
  d.x = double(d.x + (long double)a * u.x + (long double)e * w.x);
  d.y = double(d.y + (long double)a * u.y + (long double)e * w.y);
  d.z = double(d.z + (long double)a * u.z + (long double)e * w.z);
}

void AddScaledDirections(TRay& ray, double a, const TRay& p, double e, const TRay& q) {
  // Copies first: p or q may be the ray itself.
  const TVector3D u = p.Direction;
  const TVector3D w = q.Direction;
  AddScaledVectors(ray, a, u, e, w);
}

// Adds 2f times n; with n of unit length this is d - 2(d.n)n. The result is not normalized.
void Reflect(TRay& ray, TVector3D n) {
  const double f = double(-DotDirection(ray, n));
  AddScaledVectors(ray, f, n, f, n);
}

// e is 1 + k, or its inverse inside. Only the part of -d across n, m - (n.m)n, is changed, scaled
// by 1 - e, and the direction is then normalized. With k = 0 the direction is only normalized, but
// Inside still flips.
void Refract(TRay& ray, TVector3D n, double k) {
  float e = float(1 + (long double)k);
  if (ray.Inside != 0) e = float(1.0L / e);
  const TVector3D m = {-ray.Direction.x, -ray.Direction.y, -ray.Direction.z};
  const long double c = (long double)n.x * m.x + (long double)n.y * m.y + (long double)n.z * m.z;
  const long double across = 1 - (long double)e;
  ray.Direction.x = double(ray.Direction.x + (m.x - c * n.x) * across);
  ray.Direction.y = double(ray.Direction.y + (m.y - c * n.y) * across);
  ray.Direction.z = double(ray.Direction.z + (m.z - c * n.z) * across);
  NormalizeDirection(ray);
  ray.Inside = ray.Inside == 0 ? 1 : 0;
}

// Three turns, about Z, X and Y in that order, each using one table entry. The angle is roughness
// times entry over 10000 radians, so roughness 50 with entry -40 gives -0.2.
void PerturbNormal(TVector3D& n, std::int16_t roughness) {
  if (roughness < 2) return;
  RotateAboutZ(n, double(NextRandom(roughness) / 100));
  RotateAboutX(n, double(NextRandom(roughness) / 100));
  RotateAboutY(n, double(NextRandom(roughness) / 100));
}

// For example x = cx + 20 with f = 2 gives a direction x of 10 before normalization. A zero
// component becomes 0.01 so that later divisions by it stay finite.
void InitCameraRay(TRay& ray, std::int16_t x, std::int16_t y, std::int16_t cx, std::int16_t cy, float f) {
  ray.Inside = 0;
  ray.LightCarrier = 0;
  const std::int16_t dx = std::int16_t(x - cx);
  const std::int16_t dy = std::int16_t(y - cy);
  ray.Origin = {(long double)dx, (long double)dy, 0.1L};
  ray.Direction.x = double((long double)dx / f);
  if (ray.Direction.x == 0) ray.Direction.x = 0.01;
  ray.Direction.y = double((long double)dy / f);
  if (ray.Direction.y == 0) ray.Direction.y = 0.01;
  ray.Direction.z = 10;
  NormalizeDirection(ray);
  ray.Weight = {256.0f, 256.0f, 256.0f};
  ray.Age = 0;
}

void CopyDirection(TRay& a, const TRay& b) { a.Direction = b.Direction; }

void NegateDirection(TRay& ray) {
  ray.Direction = {-ray.Direction.x, -ray.Direction.y, -ray.Direction.z};
}

// Gives 0 for a direction perpendicular to v and pi/2 for one parallel or opposite to it.
long double AngleToVector(const TRay& ray, TVector3D v) {
  return std::fabs(AcosInDomain(DotDirection(ray, v)) - kHalfPi);
}

long double AngleBetweenRays(const TRay& a, const TRay& b) {
  return std::fabs(AcosInDomain(DotDirections(a, b)) - kHalfPi);
}

void MirrorDirection(TRay& a, const TRay& b) {
  const double f = double(-DotDirections(a, b));
  AddScaledDirections(a, f, b, f, b);
}

// Keeps the part of a along b and negates the rest, 2(a.b)b - a, which is a half turn about b.
void MirrorAboutAxis(TRay& a, const TRay& b) {
  const long double twice = 2 * DotDirections(a, b);
  const TVector3D axis = b.Direction;
  a.Direction.x = double(twice * axis.x - a.Direction.x);
  a.Direction.y = double(twice * axis.y - a.Direction.y);
  a.Direction.z = double(twice * axis.z - a.Direction.z);
}

std::int16_t RefractAtRay(TRay& a, const TRay& b, double k) {
  Refract(a, b.Direction, k);
  return a.Inside;
}

// Writes the point b.Origin + t b.Direction into a's Direction. b is copied first so that a may be
// b; the long double origin is narrowed to double.
void PointOnRay(TRay& a, const TRay& b, double t) {
  const TRay source = b;
  a.Direction.x = double(source.Origin.x + (long double)t * source.Direction.x);
  a.Direction.y = double(source.Origin.y + (long double)t * source.Direction.y);
  a.Direction.z = double(source.Origin.z + (long double)t * source.Direction.z);
}

void SubtractDirections(TRay& a, const TRay& b, const TRay& c) {
  const TVector3D p = b.Direction, q = c.Direction;
  a.Direction = {p.x - q.x, p.y - q.y, p.z - q.z};
}

void CrossDirections(TRay& a, const TRay& b, const TRay& c) {
  const TVector3D p = b.Direction, q = c.Direction;
  a.Direction = {p.y * q.z - p.z * q.y, p.z * q.x - p.x * q.z, p.x * q.y - p.y * q.x};
}

// ---- turns ------------------------------------------------------------------------

void RotateAboutZ(TVector3D& v, double a) { Turn(v.y, v.x, a, 0, 0, 0.0001); }
// Z plays the part of y in Turn and x that of x: z' = z cos a - x sin a.
void RotateAboutY(TVector3D& v, double a) { Turn(v.z, v.x, a, 0, 0, 0.0001); }
void RotateAboutX(TVector3D& v, double a) { Turn(v.z, v.y, a, 0, 0, 0.0001); }

// The centre goes in as (y0, x0) to match the (y, x) pair; zeroDivisor here is 0.001, against
// 0.0001 for the turns about the origin.
void RotateAboutZAt(TVector3D& p, double a, double x0, double y0) { Turn(p.y, p.x, a, y0, x0, 0.001); }
void RotateAboutYAt(TVector3D& p, double a, double z0, double x0) { Turn(p.z, p.x, a, z0, x0, 0.001); }
void RotateAboutXAt(TVector3D& p, double a, double z0, double y0) { Turn(p.z, p.y, a, z0, y0, 0.001); }

}  // namespace renderlib
