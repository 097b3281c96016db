#pragma once

// The direction a horizontal swipe, or a trackpad scroll that has a phase, takes the history of a
// window: a gesture that moves the content right (positive horizontal delta) goes back, one that
// moves it left goes forward. A scroll without a phase comes from a wheel, not a gesture, and a
// gesture that is not mainly horizontal (its vertical delta at least its horizontal one) is a plain
// scroll: neither moves in the history.
//
// Plain C++: the windows turn their wheel and gesture events into these three numbers.

enum class eDirectionBalayage { kAucune, kArriere, kAvant };

// `phase`: 0 for none (a wheel's notches), any other value for a step of a gesture. The deltas are
// compared as single-precision values, as the gestures report them.
eDirectionBalayage DonneDirectionBalayage(double deltaX, double deltaY, int phase);
