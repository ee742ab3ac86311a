// A shop directory of generated files for the benchmarks, made when a
// benchmark first asks for it and removed at the end of the run.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace zemlo {

// Writes PRICELST.EVC and SOLD.EVC of the given number of lines into dir,
// and SHOPDATA.EVC with salespeople A and B and stock keeping on.
void writeBenchShop(const std::filesystem::path& dir, size_t lines, unsigned seed = 1);

class BenchShop {
 public:
  BenchShop(size_t lines, unsigned seed = 1);
  ~BenchShop();
  BenchShop(const BenchShop&) = delete;
  BenchShop& operator=(const BenchShop&) = delete;

  const std::filesystem::path& dir() const { return dir_; }
  std::filesystem::path workingCopy() const;
  size_t lines() const { return lines_; }

 private:
  std::filesystem::path dir_;
  size_t lines_;
};

// The shop of that size (and seed), built at the first call; the working
// copy is built in it.
BenchShop& benchShop(size_t lines, unsigned seed = 1);

}  // namespace zemlo
