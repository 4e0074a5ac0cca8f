// Fuzz target of the SZDD expander that VerInstallFile uses: any bytes as a
// compressed file, expanded into a buffer of exactly the stated length, so
// that a read past the input or a write past the length is caught; what
// expands, and the input itself, must come back whole through the medium's
// compressor and the expander.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "szdd_compressor.h"
#include "winapi/szdd.h"

namespace {

// Compresses bytes and expands them again; aborts when they differ.
void RoundTrip(const std::uint8_t* bytes, std::size_t size) {
  const std::vector<std::uint8_t> packed = tools::medium::CompressSzdd(bytes, size, 'x');
  const platform::winapi::Header header = platform::winapi::ReadHeader(packed.data(), packed.size());
  if (header.kind != platform::winapi::Kind::Compressed || header.length != size) std::abort();
  std::unique_ptr<std::uint8_t[]> back(new std::uint8_t[size + 1]);
  if (!platform::winapi::Expand(packed.data(), packed.size(), header.length, back.get())) std::abort();
  if (size && std::memcmp(back.get(), bytes, size) != 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The input in a block of its own size.
  std::unique_ptr<std::uint8_t[]> input(new std::uint8_t[size ? size : 1]);
  if (size) std::memcpy(input.get(), data, size);
  const platform::winapi::Header header = platform::winapi::ReadHeader(input.get(), size);
  // A match token of two bytes makes at most 18, so no input of this size can
  // expand past about nine times its length; a header that says more is only
  // the fuzzer asking for gigabytes.
  const bool plausible = header.length <= 16 * std::uint64_t(size) + 64;
  if (header.kind == platform::winapi::Kind::Compressed && plausible) {
    std::unique_ptr<std::uint8_t[]> out(new std::uint8_t[header.length ? header.length : 1]);
    if (platform::winapi::Expand(input.get(), size, header.length, out.get())) RoundTrip(out.get(), header.length);
  }
  RoundTrip(input.get(), size);
  return 0;
}
