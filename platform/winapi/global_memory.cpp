// Global memory blocks, global atoms and the Windows file functions.
#include "winapi/global_memory.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "winapi/dos_paths.h"
#include "winapi/text_case.h"

namespace {

// ---- Blocks ------------------------------------------------------------

struct Block {
  void* bytes;  // owned (malloc)
  DWORD size;
  unsigned locks = 0;
};

std::map<std::uintptr_t, Block>& Blocks() {
  static std::map<std::uintptr_t, Block> blocks;
  return blocks;
}

// Handles are small numbers of their own, never the block's address, so a
// handle used as a pointer fails at once instead of reaching the block.
std::uintptr_t g_nextBlock = 0x50000;

Block* FindBlock(HGLOBAL h) {
  auto it = Blocks().find(reinterpret_cast<std::uintptr_t>(h));
  return it == Blocks().end() ? nullptr : &it->second;
}

// ---- Atoms -------------------------------------------------------------

constexpr ATOM kFirstStringAtom = 0xC000;

struct Atom {
  std::string name;
  unsigned references;
};

std::map<ATOM, Atom>& Atoms() {
  static std::map<ATOM, Atom> atoms;
  return atoms;
}

using platform::SameNoCase;

// "#n" names the integer atom n (1 to 0xBFFF); 0 when the name is no such
// number.
ATOM IntegerAtom(const char* name) {
  if (name[0] != '#' || name[1] == '\0') return 0;
  unsigned long n = 0;
  for (const char* p = name + 1; *p; ++p) {
    if (!std::isdigit(static_cast<unsigned char>(*p))) return 0;
    n = n * 10 + unsigned(*p - '0');
    if (n >= kFirstStringAtom) return 0;
  }
  return ATOM(n);
}

ATOM FindString(const char* name) {
  for (const auto& [atom, entry] : Atoms())
    if (SameNoCase(entry.name, name)) return atom;
  return 0;
}

// ---- Files -------------------------------------------------------------

std::map<HFILE, std::FILE*>& Files() {
  static std::map<HFILE, std::FILE*> files;
  return files;
}

HFILE Keep(std::FILE* f) {
  if (!f) return HFILE_ERROR;
  // The lowest free number from 5 on, as the system hands out file handles
  // after the standard ones.
  HFILE h = 5;
  while (Files().count(h)) ++h;
  Files()[h] = f;
  return h;
}

std::FILE* FileOf(HFILE h) {
  auto it = Files().find(h);
  return it == Files().end() ? nullptr : it->second;
}

}  // namespace

HGLOBAL GlobalAlloc(UINT flags, DWORD bytes) {
  if (bytes == 0) return nullptr;
  void* p = (flags & GMEM_ZEROINIT) ? std::calloc(bytes, 1) : std::malloc(bytes);
  if (!p) return nullptr;
  const std::uintptr_t h = g_nextBlock++;
  Blocks()[h] = Block{p, bytes};
  return reinterpret_cast<HGLOBAL>(h);
}

LPVOID GlobalLock(HGLOBAL block) {
  Block* b = FindBlock(block);
  if (!b) return nullptr;
  ++b->locks;
  return b->bytes;
}

BOOL GlobalUnlock(HGLOBAL block) {
  Block* b = FindBlock(block);
  if (!b || b->locks == 0) return FALSE;
  --b->locks;
  return b->locks > 0;
}

HGLOBAL GlobalFree(HGLOBAL block) {
  auto it = Blocks().find(reinterpret_cast<std::uintptr_t>(block));
  if (it == Blocks().end()) return block;
  std::free(it->second.bytes);
  Blocks().erase(it);
  return nullptr;
}

DWORD GlobalSize(HGLOBAL block) {
  const Block* b = FindBlock(block);
  return b ? b->size : 0;
}

ATOM GlobalAddAtom(LPCSTR name) {
  if (IS_INTRESOURCE(name)) return ATOM(reinterpret_cast<std::uintptr_t>(name) & 0xFFFF);
  if (!name || !*name || std::strlen(name) > 255) return 0;
  if (name[0] == '#') return IntegerAtom(name);
  if (const ATOM found = FindString(name)) {
    ++Atoms()[found].references;
    return found;
  }
  ATOM atom = kFirstStringAtom;
  while (Atoms().count(atom)) {
    if (atom == 0xFFFF) return 0;
    ++atom;
  }
  Atoms()[atom] = Atom{name, 1};
  return atom;
}

ATOM GlobalFindAtom(LPCSTR name) {
  if (IS_INTRESOURCE(name)) return ATOM(reinterpret_cast<std::uintptr_t>(name) & 0xFFFF);
  if (!name || !*name) return 0;
  if (name[0] == '#') return IntegerAtom(name);
  return FindString(name);
}

ATOM GlobalDeleteAtom(ATOM atom) {
  if (atom < kFirstStringAtom) return 0;
  auto it = Atoms().find(atom);
  if (it == Atoms().end()) return atom;
  if (--it->second.references == 0) Atoms().erase(it);
  return 0;
}

UINT GlobalGetAtomName(ATOM atom, LPSTR buffer, int size) {
  if (!buffer || size <= 0 || atom == 0) return 0;
  std::string name;
  if (atom < kFirstStringAtom) {
    name = "#" + std::to_string(atom);
  } else {
    auto it = Atoms().find(atom);
    if (it == Atoms().end()) {
      buffer[0] = '\0';
      return 0;
    }
    name = it->second.name;
  }
  const std::size_t n = std::min<std::size_t>(name.size(), std::size_t(size - 1));
  std::memcpy(buffer, name.data(), n);
  buffer[n] = '\0';
  return UINT(n);
}

HFILE _lopen(LPCSTR path, int mode) {
  if (!path) return HFILE_ERROR;
  const std::string host = platform::HostPath(path);
  struct stat st {};
  if (stat(host.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return HFILE_ERROR;
  const char* how = (mode & 3) == OF_READ ? "rb" : "r+b";
  return Keep(std::fopen(host.c_str(), how));
}

HFILE _lcreat(LPCSTR path, int) {
  if (!path) return HFILE_ERROR;
  return Keep(platform::OpenFile(path, "w+b"));
}

LONG _hread(HFILE file, LPVOID buffer, LONG count) {
  std::FILE* f = FileOf(file);
  if (!f || count < 0 || (count > 0 && !buffer)) return HFILE_ERROR;
  std::fseek(f, 0, SEEK_CUR);  // a read may follow a write
  const std::size_t got = std::fread(buffer, 1, std::size_t(count), f);
  if (got < std::size_t(count) && std::ferror(f)) {
    std::clearerr(f);
    return HFILE_ERROR;
  }
  std::clearerr(f);
  return LONG(got);
}

UINT _lread(HFILE file, LPVOID buffer, UINT count) {
  if (count > 0x7FFFFFFFu) return UINT(HFILE_ERROR);
  return UINT(_hread(file, buffer, LONG(count)));
}

LONG _hwrite(HFILE file, const void* buffer, LONG count) {
  std::FILE* f = FileOf(file);
  if (!f || count < 0 || (count > 0 && !buffer)) return HFILE_ERROR;
  std::fseek(f, 0, SEEK_CUR);  // a write may follow a read
  const std::size_t put = std::fwrite(buffer, 1, std::size_t(count), f);
  if (put < std::size_t(count) || std::fflush(f) != 0) {
    std::clearerr(f);
    return HFILE_ERROR;
  }
  return LONG(put);
}

UINT _lwrite(HFILE file, const void* buffer, UINT count) {
  if (count > 0x7FFFFFFFu) return UINT(HFILE_ERROR);
  return UINT(_hwrite(file, buffer, LONG(count)));
}

LONG _llseek(HFILE file, LONG offset, int origin) {
  std::FILE* f = FileOf(file);
  if (!f) return HFILE_ERROR;
  const int whence = origin == FILE_CURRENT ? SEEK_CUR : origin == FILE_END ? SEEK_END : SEEK_SET;
  if (origin < FILE_BEGIN || origin > FILE_END || std::fseek(f, offset, whence) != 0) return HFILE_ERROR;
  const long at = std::ftell(f);
  return at < 0 || at > 0x7FFFFFFFL ? HFILE_ERROR : LONG(at);
}

HFILE _lclose(HFILE file) {
  auto it = Files().find(file);
  if (it == Files().end()) return HFILE_ERROR;
  std::fclose(it->second);
  Files().erase(it);
  return 0;
}
