// Making the whole install medium from the suite's programs (about 15 MB
// each) and its other files, and VerInstallFile expanding one program from
// it into a target directory.  Both read and write nothing but memory and a
// scratch folder under /tmp; the files are read once, before the timing.
//
//   build/bench/installer_bench --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
//
// BM_MakeMedium reports the bytes compressed per second over every file of
// the medium; BM_VerInstallProgram one program's expansion and copy.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "szdd_compressor.h"
#include "winapi/ver.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Every file the medium compresses.
std::vector<std::vector<std::uint8_t>> MediumSources() {
  std::vector<std::string> paths;
  std::stringstream programs(DAXEL_MEDIUM_PROGRAMS);
  for (std::string path; std::getline(programs, path, ':');) paths.push_back(path);
  for (const char* example : {"bitmap", "b_on_bol", "car", "primit", "primitiv", "space", "turnded"})
    paths.push_back(std::string(DAXEL_SOURCE_ROOT) + "/resources/examples/" + example + ".3d");
  paths.push_back(std::string(DAXEL_SOURCE_ROOT) + "/tools/medium/readme.wri");
  std::vector<std::vector<std::uint8_t>> sources;
  for (const std::string& path : paths) sources.push_back(ReadWhole(path));
  return sources;
}

void BM_MakeMedium(benchmark::State& state) {
  const std::vector<std::vector<std::uint8_t>> sources = MediumSources();
  std::size_t bytes = 0, packed = 0;
  for (const auto& s : sources) bytes += s.size();
  for (auto _ : state) {
    packed = 0;
    for (const auto& s : sources) packed += tools::medium::CompressSzdd(s.data(), s.size(), 'e').size();
    benchmark::DoNotOptimize(packed);
  }
  state.SetBytesProcessed(std::int64_t(state.iterations() * bytes));
  state.counters["MB"] = double(bytes) / 1e6;
  state.counters["ratio"] = double(packed) / double(bytes);
}
BENCHMARK(BM_MakeMedium)->Unit(benchmark::kMillisecond);

void BM_VerInstallProgram(benchmark::State& state) {
  const std::string folder = fs::temp_directory_path() / ("installer_bench." + std::to_string(::getpid()));
  fs::create_directories(folder + "/disk");
  fs::create_directories(folder + "/target");
  const std::vector<std::uint8_t> program = MediumSources().front();
  const std::vector<std::uint8_t> packed = tools::medium::CompressSzdd(program.data(), program.size(), 'e');
  std::ofstream(folder + "/disk/trace.ex_", std::ios::binary)
      .write(reinterpret_cast<const char*>(packed.data()), std::streamsize(packed.size()));
  const std::string disk = folder + "/disk", target = folder + "/target";
  for (auto _ : state) {
    char temporary[1000];
    UINT length = sizeof temporary;
    const DWORD result = VerInstallFile(VIFF_FORCEINSTALL, "trace.ex_", "trace.exe", disk.c_str(), target.c_str(),
                                        "c://windows", temporary, &length);
    if (result != 0) state.SkipWithError("VerInstallFile failed");
  }
  state.SetBytesProcessed(std::int64_t(state.iterations() * program.size()));
  state.counters["MB"] = double(program.size()) / 1e6;
  fs::remove_all(folder);
}
BENCHMARK(BM_VerInstallProgram)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
