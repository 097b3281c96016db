#pragma once

// The navigation state of an encyclopaedia page: an HTML page state with the page's address. The
// links of every page make one for the article they name; the encyclopaedia page restores it.

#include "fondation/EtatOuvrageHTML.h"
#include "fondrel/Langue.h"

class EtatWikipedia : public EtatOuvrageHTML {
public:
    explicit EtatWikipedia(const UniChaine& adresse = UniChaine()) : monAdresse(adresse) {}
    EtatWikipedia(const EtatWikipedia&) = default;

    // Not equivalent to another encyclopaedia state of another address.
    bool EstEquivalent(const EtatAbstrait& autre) const override;

    const UniChaine& DonneAdresse() const { return monAdresse; }
    void MetsAdresse(const UniChaine& adresse) { monAdresse = adresse; }

private:
    UniChaine monAdresse;
};

// The https address of the encyclopaedia's article on a word (http for a loopback host of the tests):
// the French site for language 1, the English one otherwise; apostrophes made plain, the word percent-escaped in UTF-8.
UniChaine DonneURLArticleWikipedia(const UniChaine& article, eLangue langue);
