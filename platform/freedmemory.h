#pragma once

// Gives the memory the program has freed back to the system. The C library
// keeps freed blocks for reuse, so a window that listed a large result would
// otherwise leave the program that much larger after it closed. Call it after
// letting go of a large result; it costs a few milliseconds.

namespace vls {

void ReturnFreedMemory();

// The program's resident memory in bytes (0 where the system does not tell).
long long ResidentBytes();

}  // namespace vls
