#include "bench/support/figures.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace vls::bench {

std::string FigureLine(std::string_view name, double value, std::string_view unit, int decimals,
                       std::string_view note) {
  std::string line(name);
  line += ": ";
  if (std::isfinite(value)) {
    char buffer[64];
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

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

int OrdersToGenerate(int fallback) {
  const char* text = std::getenv("VLS_BENCH_ORDERS");
  if (text == nullptr || *text == '\0') return fallback;
  char* end = nullptr;
  const long n = std::strtol(text, &end, 10);
  return *end == '\0' && n > 0 && n <= 100000000 ? int(n) : fallback;
}

}  // namespace vls::bench
