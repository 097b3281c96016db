#pragma once

// Bounds of the word under the caret and of the passage of a selection, in a UTF-16 text, for
// the requests sent to the dictionaries, the guides and the personal dictionary.
//
// The text is `n` code units; [d, f) is the caret (d = f) or the selection, changed in place.
// Bounds outside 0 ≤ d ≤ f ≤ n are refused: the call returns false and leaves them as they were.
// The results always stay within [0, n].

// Widens [d, f) to the whole word around it, French elisions included (l', qu' …), at most
// 100 units. Marker characters (code 7, embedded objects) at d are skipped. True when the word
// found is not empty.
bool DonneBornesMot(const char16_t* texte, int n, int& d, int& f);

// Narrows the selection [d, f) to one clean passage: leading white space dropped, cut at the first
// end of passage, at most 100 units cut back to a space, trailing white space dropped.
// True when d or f changed; a selection that holds no passage (only white space) is left unchanged.
bool DonneBornesPassage(const char16_t* texte, int n, int& d, int& f);
