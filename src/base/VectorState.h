#pragma once

// Clears the upper halves of the processor's vector registers (x86 `vzeroupper`) where the
// processor has them; nothing elsewhere.
//
// Why: on x86 processors with AVX-512, some library code leaves the upper halves marked in
// use (measured with Qt 6.4 on Debian 12: loading the SQL driver plugin, looking up a
// connection by name, binding a value to a query). From then on every plain SSE instruction,
// which all scalar double arithmetic compiles to, waits on them, and arithmetic runs several
// times slower: 1 million Rounding::formattedValue calls took 25 ms on a clean state and
// 190 to 270 ms after any of those. A bulk job that computes over many rows inside one
// engine statement (the data check) clears the state right before the statement runs.
namespace VectorState {
void clearUpperHalves();
}
