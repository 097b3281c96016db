#pragma once

// Where a place of the corrector's view stands after the view's text was laid again. A commit of the
// user's typing lays the text again from the first sentence it changed: the text before that stays as
// it was, the kept tail moves as a whole, and in between the text laid again is mostly the one the
// user saw, the separators and blanks of the sentences made anew excepted. A place keeps to the same
// text: to the text before it, unless that is a line break (the caret at a line's start belongs to
// that line), then to the text after it; a place inside what changed keeps its distance from the
// change's start, within the change.

#include <string_view>

// `tete`: the laying left the view's text before it as it was. `avant` and `apres`: the view's text
// from `tete` up to the kept tail (or to the end), before and after the laying.
int SuisPositionVue(int position, int tete, std::u16string_view avant, std::u16string_view apres);
