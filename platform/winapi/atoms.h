// Global atoms, as the Program Manager conversation names its topics.
//
// Implements: GlobalAddAtom (names matched without regard to case, a
//   reference count per atom, "#n" for the integer atom n), GlobalFindAtom,
//   GlobalDeleteAtom, GlobalGetAtomName.
// Leaves out: local atoms.
#pragma once

#include "winapi/types.h"

// 0 for an empty, missing or unusable name.
ATOM GlobalAddAtom(LPCSTR name);
ATOM GlobalFindAtom(LPCSTR name);
// 0 when the atom was released (or is an integer atom), the atom itself
// when it is no atom.
ATOM GlobalDeleteAtom(ATOM atom);
// The name's length copied (at most size - 1 characters and the end).
UINT GlobalGetAtomName(ATOM atom, LPSTR buffer, int size);
