#pragma once

// PhraseCorrecteur: one sentence record of a corrector. Its destructor marks it as being destroyed,
// lets its owning controller drop it, then frees its sets, strings and mutex; the corrector's sentence
// list deletes its elements through it. The document's zones read the engine sentence of the records
// when the host's text is read again, hence this side of the record lives beside them.

class Phrase;

class PhraseCorrecteur {
public:
    PhraseCorrecteur(const PhraseCorrecteur&) = delete;
    PhraseCorrecteur& operator=(const PhraseCorrecteur&) = delete;
    virtual ~PhraseCorrecteur();

    // The engine sentence of the record; null when it has none.
    virtual const Phrase* DonnePhraseMoteur() const { return nullptr; }

protected:
    PhraseCorrecteur() = default;
};
