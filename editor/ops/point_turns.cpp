// The point and vector turns, all through one polar turn.
#include "editor/ops/point_turns.h"

#include <cmath>

namespace {

// Turns (s, c) about (centreS, centreC): the offsets are stored at once, the
// polar angle comes from atan(s / c) with the guard standing in for a c of
// exactly zero, and a negative radius carries the half-plane c < 0 that atan
// cannot reach.
void Turn(double& s, double& c, double angle, double centreS, double centreC, double guard) {
  s -= centreS;
  c -= centreC;
  const double t = c == 0.0 ? std::atan(s / guard) : std::atan(s / c);
  double r = std::sqrt(c * c + s * s);
  if (c < 0) r = -r;
  c = centreC + r * std::cos(t + angle);
  s = centreS + r * std::sin(t + angle);
}

constexpr double kGuardXY = 0.001;
constexpr double kGuard = 0.0001;

}  // namespace

void RotatePointXY(TVector3D* p, double angle, double cx, double cy) { Turn(p->x, p->y, angle, cx, cy, kGuardXY); }
void RotatePointZX(TVector3D* p, double angle, double cz, double cx) { Turn(p->x, p->z, angle, cx, cz, kGuard); }
void RotatePointZY(TVector3D* p, double angle, double cz, double cy) { Turn(p->y, p->z, angle, cy, cz, kGuard); }

void RotateVectorXY(TVector3D* v, double angle) { Turn(v->x, v->y, angle, 0.0, 0.0, kGuard); }
void RotateVectorZX(TVector3D* v, double angle) { Turn(v->x, v->z, angle, 0.0, 0.0, kGuard); }
void RotateVectorZY(TVector3D* v, double angle) { Turn(v->y, v->z, angle, 0.0, 0.0, kGuard); }
