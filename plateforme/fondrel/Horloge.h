#pragma once

// The program's clock: time that only moves forward, for delays and measures.

// Monotonic time (since the machine started) in units of 1/unitesParSeconde s: 60 gives ticks,
// 1000 milliseconds. A unit count below 1 counts in seconds.
double DonneTempsAbsolu(long unitesParSeconde);
