// The standard pseudo-random generator of the suite's programs: the one
// sequence of whole numbers 0 to 32767 that a program draws from, never
// reseeded, so that every start of a program sees the same numbers.
//
// It is the 32-bit linear congruential generator seed = seed * 22695477 + 1
// (mod 2^32), starting at seed 1, whose result is bits 16 to 30 of the new
// seed.  The tracers' tables and the editor's spray draw from it.
#pragma once

#include <cstdint>

namespace renderlib {

class TStandardRandom {
 public:
  explicit TStandardRandom(std::uint32_t seed = 1) : seed_(seed) {}

  // The next number of the sequence, 0 to 32767.
  int Next() {
    seed_ = seed_ * 22695477u + 1u;
    return int((seed_ >> 16) & 0x7FFFu);
  }

  std::uint32_t Seed() const { return seed_; }

 private:
  std::uint32_t seed_;
};

// The program's one sequence.
TStandardRandom& ProgramRandom();

// The next number of the program's sequence, 0 to 32767.
inline int StandardRandom() { return ProgramRandom().Next(); }

// Starts the program's sequence again from seed 1: what a fresh start of the
// program sees (for tests, and for tools that need a start-up state).
inline void RestartStandardRandom() { ProgramRandom() = TStandardRandom(); }

}  // namespace renderlib
