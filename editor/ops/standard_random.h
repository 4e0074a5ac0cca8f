// The standard pseudo-random generator as the editor draws from it: one
// sequence of whole numbers 0 to 32767 for the whole program, never
// reseeded, so every start of the editor sees the same numbers.
//
// It is the 32-bit linear congruential generator seed = seed * 22695477 + 1
// (mod 2^32), starting at seed 1, whose result is bits 16 to 30 of the new
// seed.  The spray draws from it.
#pragma once

#include <cstdint>

namespace editor {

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

// Starts the program's sequence again from seed 1, as a fresh start of the
// program sees it (for tests).
inline void RestartStandardRandom() { ProgramRandom() = TStandardRandom(); }

}  // namespace editor
