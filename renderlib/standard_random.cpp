// The program's one pseudo-random sequence.
#include "renderlib/standard_random.h"

namespace renderlib {

TStandardRandom& ProgramRandom() {
  static TStandardRandom sequence;
  return sequence;
}

}  // namespace renderlib
