// Memory figures of the system, as the editor's memory dialog shows them.
//
// The figures come from this machine: the memory available to programs
// (MemAvailable of /proc/meminfo, or the free pages when the kernel gives no
// such line).  The 16-bit API hands them back in 32-bit values that the
// programs show as signed 32-bit numbers; so that no figure ever shows as a
// negative number, a figure is clamped to 2147482624 bytes (2097151 KB, the
// largest multiple of 1 KB below 2^31) and a machine with more free memory
// shows that much.
//
// Implements: GetFreeSpace, GlobalCompact (which also hands unused heap
//   memory of this program back to the system), GetWinFlags with the WF_*
//   flags: this platform always reports a protected-mode, enhanced-mode 486
//   with a maths coprocessor.  platform::FreeBytesFromMeminfo reads the
//   figure from a meminfo text.
// Leaves out: the GFSR flags and every other figure (global memory blocks
//   are in winapi/global_memory.h).
#pragma once

#include <string_view>

#include "winapi/types.h"

constexpr DWORD WF_PMODE = 0x0001;
constexpr DWORD WF_CPU286 = 0x0002;
constexpr DWORD WF_CPU386 = 0x0004;
constexpr DWORD WF_CPU486 = 0x0008;
constexpr DWORD WF_STANDARD = 0x0010;
constexpr DWORD WF_ENHANCED = 0x0020;
constexpr DWORD WF_80x87 = 0x0400;

// Free memory in bytes; the flags are ignored.
DWORD GetFreeSpace(UINT flags);
// Compacts what it can and returns the free memory in bytes, as GetFreeSpace.
DWORD GlobalCompact(DWORD min_free);
DWORD GetWinFlags();

namespace platform {

// The largest figure in bytes that the memory calls return.
constexpr DWORD kLargestMemoryFigure = 0x7FFFFC00;

// The free bytes a /proc/meminfo text gives (MemAvailable, else MemFree),
// clamped as above; 0 when it gives neither.
DWORD FreeBytesFromMeminfo(std::string_view meminfo);

}  // namespace platform
