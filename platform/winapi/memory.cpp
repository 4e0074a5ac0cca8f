// Memory figures from /proc/meminfo.
#include "winapi/memory.h"

#include <malloc.h>
#include <unistd.h>

#include <charconv>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

namespace platform {

namespace {

// Caps a byte count at kLargestMemoryFigure so no figure shows as negative: 3 GiB (3221225472)
// comes back as 2147482624, and 1 MiB (1048576) stays as it is.
DWORD Clamp(std::uint64_t bytes) { return bytes > kLargestMemoryFigure ? kLargestMemoryFigure : DWORD(bytes); }

// The number of kB on the line that starts with key ("MemAvailable:"), or -1.
long long Field(std::string_view text, std::string_view key) {
  // Walks the text one line at a time; a last line with no newline ends at the end of the text.
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    // The key must start the line, so looking for "MemFree:" never matches the "MemAvailable:"
    // line.
    if (line.substr(0, key.size()) != key) continue;
    line.remove_prefix(key.size());
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    unsigned long long kb = 0;
    const auto [ptr, ec] = std::from_chars(line.data(), line.data() + line.size(), kb);
    // Numbers too large to parse, and any figure above 2^50 kB, become 2^50, so the caller's
    // multiplication by 1024 stays below 2^60 and cannot overflow 64 bits.
    if (ec == std::errc::result_out_of_range) return 1LL << 50;
    // A line with no digits after the key counts as missing.
    if (ec != std::errc() || ptr == line.data()) return -1;
    return kb > (1ULL << 50) ? (1LL << 50) : (long long)kb;
  }
  return -1;
}

DWORD FreeBytesNow() {
  std::ifstream in("/proc/meminfo", std::ios::binary);
  if (in) {
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // A meminfo that gives 0 bytes, or no usable line, falls through to counting free pages.
    if (const DWORD bytes = FreeBytesFromMeminfo(text)) return bytes;
  }
  // Falls back to free physical pages times the page size: 1000 pages of 4096 bytes give 4096000
  // bytes.
  const long pages = ::sysconf(_SC_AVPHYS_PAGES);
  const long page_size = ::sysconf(_SC_PAGESIZE);
  if (pages <= 0 || page_size <= 0) return 0;
  return Clamp(std::uint64_t(pages) * std::uint64_t(page_size));
}

}  // namespace

DWORD FreeBytesFromMeminfo(std::string_view meminfo) {
  long long kb = Field(meminfo, "MemAvailable:");
  // MemFree is read only when MemAvailable is absent or unreadable.
  if (kb < 0) kb = Field(meminfo, "MemFree:");
  if (kb < 0) return 0;
  // Converts kB to bytes before clamping: 8000000 kB gives 8192000000 bytes, clamped to
  // 2147482624.
  return Clamp(std::uint64_t(kb) * 1024);
}

}  // namespace platform

DWORD GetFreeSpace(UINT /*flags*/) { return platform::FreeBytesNow(); }

DWORD GlobalCompact(DWORD /*min_free*/) {
  ::malloc_trim(0);
  return platform::FreeBytesNow();
}

// Always the same mask, 0x0429, whatever the machine.
DWORD GetWinFlags() { return WF_PMODE | WF_CPU486 | WF_ENHANCED | WF_80x87; }
