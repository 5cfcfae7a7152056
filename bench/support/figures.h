#pragma once

// The one way a benchmark prints a figure: a line `name: value unit`, read by
// people and by scripts that compare runs. The number is written with a '.'
// whatever the locale of the process (Qt sets the C library's locale from the
// environment, so printf("%f") writes "3,2" under a Russian or German locale).

#include <string>
#include <string_view>
#include <vector>

namespace vls::bench {

// "name: value unit", the value with `decimals` digits after the point; a
// non-empty note follows in parentheses: "name: 3.2 ms (100 rows listed)".
std::string FigureLine(std::string_view name, double value, std::string_view unit, int decimals = 1,
                       std::string_view note = {});

// Prints FigureLine(...) and a line break on standard output.
void PrintFigure(std::string_view name, double value, std::string_view unit, int decimals = 1,
                 std::string_view note = {});

// The middle value of a benchmark's repeated timings (the upper one of an even
// count), which a stray slow run does not move.
double Median(std::vector<double> values);

// How many orders a benchmark that generates them makes: the whole number in
// VLS_BENCH_ORDERS when it holds one above zero, else `fallback`.
int OrdersToGenerate(int fallback);

// The process's resident memory now (VmRSS) and its largest since the last
// ResetPeakResident() (VmHWM), in kilobytes; getrusage's largest of the
// process's life where the system does not tell.
long ResidentKb();
long PeakResidentKb();
// Memory freed before goes back to the system, and the peak starts again
// from what the process holds now: what a piece of work takes is then its
// peak less the resident size before it.
void ResetPeakResident();

}  // namespace vls::bench
