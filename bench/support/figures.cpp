/*
 * Formats and prints benchmark figures, takes the median of timings, reads an order count from the
 * environment and measures the process's memory. The memory functions read /proc/self/status
 * through StatusKb. ResetPeakResident belongs before the measured work and PeakResidentKb after
 * it.
 */
#include "bench/support/figures.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#include <cstring>
#include <malloc.h>
#include <sys/resource.h>

namespace vls::bench {

std::string FigureLine(std::string_view name, double value, std::string_view unit, int decimals,
                       std::string_view note) {
  std::string line(name);
  line += ": ";
  if (std::isfinite(value)) {
    char buffer[64];
    // to_chars ignores the locale. If the digits do not fit the buffer its contents are
    // unspecified, so nothing is appended.
    const auto r =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals < 0 ? 0 : decimals);
    line.append(buffer, r.ec == std::errc() ? r.ptr : buffer);
  } else {
    line += std::isnan(value) ? "nan" : (value > 0 ? "inf" : "-inf");
  }
  if (!unit.empty()) {
    line += ' ';
    line += unit;
  }
  if (!note.empty()) {
    line += " (";
    line += note;
    line += ')';
  }
  return line;
}

void PrintFigure(std::string_view name, double value, std::string_view unit, int decimals, std::string_view note) {
  const std::string line = FigureLine(name, value, unit, decimals, note) + '\n';
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fflush(stdout);
}

// Needs at least one value. Four values give index 2, the third smallest.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

int OrdersToGenerate(int fallback) {
  const char* text = std::getenv("VLS_BENCH_ORDERS");
  if (text == nullptr || *text == '\0') return fallback;
  char* end = nullptr;
  const long n = std::strtol(text, &end, 10);
  // Trailing text, as in "500x", gives the fallback. So does a number too big for long, which
  // strtol clamps to a value above the limit.
  return *end == '\0' && n > 0 && n <= 100000000 ? int(n) : fallback;
}

namespace {

// A "Name:   123 kB" line of /proc/self/status; -1 when there is none.
long StatusKb(const char* name) {
  FILE* status = std::fopen("/proc/self/status", "r");
  if (!status) return -1;
  char line[256];
  long kb = -1;
  const size_t length = std::strlen(name);
  while (std::fgets(line, sizeof line, status))
    if (std::strncmp(line, name, length) == 0 && line[length] == ':') {
      kb = std::strtol(line + length + 1, nullptr, 10);
      break;
    }
  std::fclose(status);
  return kb;
}

}  // namespace

long ResidentKb() { return std::max(0L, StatusKb("VmRSS")); }

long PeakResidentKb() {
  const long hwm = StatusKb("VmHWM");
  if (hwm >= 0) return hwm;
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

void ResetPeakResident() {
  // Trimmed first: the new peak starts from the current resident size, which would otherwise still
  // include freed pages.
  malloc_trim(0);
  if (FILE* refs = std::fopen("/proc/self/clear_refs", "w")) {
    std::fputs("5", refs);
    std::fclose(refs);
  }
}

}  // namespace vls::bench
