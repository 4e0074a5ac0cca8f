// A 2048 x 2048 picture of each kind into the image viewer: the file read,
// decoded, made into a bitmap through a memory context and taken by the
// viewer's picture in place of the last one.  The dialog is left out.
//
//   build/bench/picture_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
//
// The files are made at the start in DAXEL_BENCH_DIR, by default /dev/shm
// (memory), so that the figure is the readers' and not the disk's: a GIF of
// 256 colours in bands with noise, an 8-bit BMP of the same indices, and a
// 24-bit TGA and a RAW line file of a noisy gradient.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "editor/pictures/viewer_picture.h"
#include "tests/editor/pictures/gif_writer.h"

namespace {

constexpr int kSide = 2048;
using editor::pictures::testing::Bytes;

std::string BenchDir() {
  const char* dir = std::getenv("DAXEL_BENCH_DIR");
  return dir ? dir : (access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp");
}

void Put16(Bytes& b, int v) {
  b.push_back(std::uint8_t(v));
  b.push_back(std::uint8_t(v >> 8));
}
void Put32(Bytes& b, std::uint32_t v) {
  Put16(b, int(v & 0xFFFF));
  Put16(b, int(v >> 16));
}

// Colour indices in diagonal bands, with two bits of noise.
Bytes Indices() {
  std::mt19937 random(3);
  Bytes indices(std::size_t(kSide) * kSide);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) indices[std::size_t(y) * kSide + x] = std::uint8_t((x + y) / 8 + random() % 4);
  return indices;
}

// Red, green and blue of pixel (x, y): a gradient with noise.
std::uint8_t Channel(int x, int y, int c, std::mt19937& random) {
  return std::uint8_t((c == 0 ? x : c == 1 ? y : x + y) / 8 + random() % 16);
}

Bytes BmpFile(const Bytes& indices) {
  const std::uint32_t bitsAt = 14 + 40 + 256 * 4, size = bitsAt + std::uint32_t(indices.size());
  Bytes f = {'B', 'M'};
  Put32(f, size);
  Put32(f, 0);
  Put32(f, bitsAt);
  for (const std::uint32_t v : {40u, std::uint32_t(kSide), std::uint32_t(kSide)}) Put32(f, v);
  Put16(f, 1);
  Put16(f, 8);
  for (const std::uint32_t v : {0u, std::uint32_t(indices.size()), 2835u, 2835u, 256u, 256u}) Put32(f, v);
  for (int i = 0; i < 256; ++i) f.insert(f.end(), {std::uint8_t(i * 7), std::uint8_t(255 - i), std::uint8_t(i), 0});
  for (int y = kSide - 1; y >= 0; --y)
    f.insert(f.end(), indices.begin() + std::ptrdiff_t(y) * kSide, indices.begin() + std::ptrdiff_t(y + 1) * kSide);
  return f;
}

Bytes TgaFile() {
  std::mt19937 random(4);
  Bytes f = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  Put16(f, kSide);
  Put16(f, kSide);
  f.insert(f.end(), {24, 0x20});
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x)
      for (int c = 2; c >= 0; --c) f.push_back(Channel(x, y, c, random));
  return f;
}

Bytes RawFile() {
  std::mt19937 random(4);
  Bytes f;
  Put16(f, kSide);
  Put16(f, kSide);
  for (int y = 0; y < kSide; ++y) {
    Put16(f, y);
    for (int c = 0; c < 3; ++c)
      for (int x = 0; x < kSide; ++x) f.push_back(Channel(x, y, c, random));
  }
  return f;
}

std::string Write(const std::string& name, const Bytes& bytes) {
  const std::string path = BenchDir() + "/daxel-bench-" + std::to_string(getpid()) + "-" + name;
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return path;
}

template <editor::pictures::TPictureLoad (*Load)(std::string_view)>
void IntoTheViewer(benchmark::State& state, const Bytes& file, const char* name) {
  const std::string path = Write(name, file);
  editor::pictures::TViewerPicture held;
  for (auto _ : state) {
    editor::pictures::TPictureLoad load = Load(path);
    if (!load.Bitmap || !load.Problem.empty()) {
      state.SkipWithError(load.Problem.c_str());
      break;
    }
    held.Replace(load, path);
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(file.size()));
  state.counters["pixels"] = double(held.Width) * held.Height;
  std::filesystem::remove(path);
}

editor::pictures::TPictureLoad Gif(std::string_view p) { return editor::pictures::LoadGifPicture(p); }
editor::pictures::TPictureLoad Bmp(std::string_view p) { return editor::pictures::LoadBmpPicture(p); }
editor::pictures::TPictureLoad Tga(std::string_view p) { return editor::pictures::LoadTgaPicture(p); }
editor::pictures::TPictureLoad Raw(std::string_view p) { return editor::pictures::LoadRawPicture(p); }

void BM_Gif(benchmark::State& state) {
  IntoTheViewer<Gif>(
      state,
      editor::pictures::testing::GifFile(kSide, kSide, 256, 0, editor::pictures::testing::ImageData(Indices(), 8)),
      "picture.gif");
}
void BM_Bmp(benchmark::State& state) { IntoTheViewer<Bmp>(state, BmpFile(Indices()), "picture.bmp"); }
void BM_Tga(benchmark::State& state) { IntoTheViewer<Tga>(state, TgaFile(), "picture.tga"); }
void BM_Raw(benchmark::State& state) { IntoTheViewer<Raw>(state, RawFile(), "picture.raw"); }
BENCHMARK(BM_Gif)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Bmp)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Tga)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Raw)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
