// What the DDE messages carry (their numbers are in winapi/messages.h).
//
// A DDE message puts two values in lParam.  The old system packed two
// 16-bit words; here a global memory handle starts at 0x50000 and does not
// fit a word, so the messages that carry a handle (WM_DDE_ACK after an
// execute or a request, WM_DDE_EXECUTE, WM_DDE_DATA, WM_DDE_POKE,
// WM_DDE_ADVISE) are packed and unpacked by PackDDElParam and
// UnpackDDElParam, which hold two 32-bit values in the 64-bit lParam and
// allocate nothing; FreeDDElParam therefore frees nothing, but both sides
// call it as the protocol asks.  WM_DDE_INITIATE, its WM_DDE_ACK and
// WM_DDE_TERMINATE carry atoms or nothing, as words: MAKELPARAM(application,
// topic).
//
// WM_DDE_EXECUTE: lParam packs 0 and the handle of a global block holding
// the commands' text; the server answers with WM_DDE_ACK packing the status
// word (DDE_FACK when the commands ran) and the same handle, and the client
// frees the block.
//
// Implements: PackDDElParam, UnpackDDElParam, FreeDDElParam, ReuseDDElParam
//   and the bits of the acknowledgement word (DDE_FACK, DDE_FBUSY,
//   DDE_FAPPSTATUS, DDE_FNOTPROCESSED).
// Leaves out: the DDEML library, advise loops and data formats: the suite
//   only sends commands.
#pragma once

#include "winapi/types.h"

constexpr WORD DDE_FACK = 0x8000;        // the server did what was asked
constexpr WORD DDE_FBUSY = 0x4000;       // the server is busy (with DDE_FACK clear)
constexpr WORD DDE_FAPPSTATUS = 0x00FF;  // the server's own return code
constexpr WORD DDE_FNOTPROCESSED = 0x0000;

LPARAM PackDDElParam(UINT message, UINT_PTR low, UINT_PTR high);
BOOL UnpackDDElParam(UINT message, LPARAM lParam, UINT_PTR* low, UINT_PTR* high);
BOOL FreeDDElParam(UINT message, LPARAM lParam);
LPARAM ReuseDDElParam(LPARAM lParam, UINT messageIn, UINT messageOut, UINT_PTR low, UINT_PTR high);
