// Speed of a streamed rewrite of a long data file: its lines walked from
// the file (read ahead on a thread) and written to the new one through
// AtomicFileWriter, in step or overlapped, each run beside a block read of
// the same file with its lines counted, in the same run (x_ref). Run with
// TMPDIR on a tmpfs to leave the disk out of it.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>

#include "block_read.h"
#include "common/datafiles/atomic_file.h"
#include "common/datafiles/data_lines.h"
#include "common/testing/temp_directory.h"

namespace zemlo {
namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// A file of the given length in lines of 60 to 80 bytes, as a stock file's.
const std::filesystem::path& longFile(size_t megabytes) {
  static TemporaryDirectory dir;
  static std::filesystem::path file;
  if (file.empty()) {
    file = dir / "SOLD.EVC";
    AtomicFileWriter out(file);
    for (uint64_t i = 0, written = 0; written < (uint64_t(megabytes) << 20); ++i) {
      const std::string line = "S" + std::to_string(100000 + i % 900000) + std::string(50 + i % 20, ' ') + "12 3 45 6\r\n";
      out.out().text(line);
      written += line.size();
      out.flushIfFull();
    }
    out.commit();
  }
  return file;
}

// Walks the file's lines and writes each, with its line end, to a new file.
void rewrite(const std::filesystem::path& from, const std::filesystem::path& to, bool overlapped) {
  const int fd = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  {
    DataLines lines(fd, "SOLD.EVC");
    AtomicFileWriter out(to);
    auto fill = [&] {
      while (lines.next()) {
        out.out().text(lines.text()).endLine();
        out.flushIfFull();
      }
    };
    if (overlapped) out.overlapped(fill);
    else fill();
    out.commit();
  }
  ::close(fd);
}

void BM_StreamedRewrite(benchmark::State& state) {
  const std::filesystem::path& file = longFile(80);
  const std::filesystem::path copy = file.parent_path() / "SOLD.NEW";
  double runSeconds = 0, referenceSeconds = 0;
  for (auto _ : state) {
    Clock::time_point start = Clock::now();
    benchmark::DoNotOptimize(countLinesByBlocks({file}));
    referenceSeconds += secondsSince(start);
    start = Clock::now();
    rewrite(file, copy, state.range(0) != 0);
    const double seconds = secondsSince(start);
    runSeconds += seconds;
    state.SetIterationTime(seconds);
  }
  state.counters["ref_ms"] = referenceSeconds / double(state.iterations()) * 1e3;
  state.counters["x_ref"] = runSeconds / referenceSeconds;
}
BENCHMARK(BM_StreamedRewrite)->ArgName("overlapped")->Arg(0)->Arg(1)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zemlo

BENCHMARK_MAIN();
