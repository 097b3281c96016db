/*
 * Compares encyclopaedia page states by address and builds an article's address from the hosts in
 * force.
 */
#include "dictionnaires/controle/EtatWikipedia.h"

#include "dictionnaires/controle/HotesWikipedia.h"

bool EtatWikipedia::EstEquivalent(const EtatAbstrait& autre) const {
    // A state of another class has no address to compare, so the base's test alone decides.
    const auto* wikipedia = dynamic_cast<const EtatWikipedia*>(&autre);
    if (wikipedia && wikipedia->monAdresse != monAdresse)
        return false;
    return EstEquivalentDeBase(autre);
}

UniChaine DonneURLArticleWikipedia(const UniChaine& article, eLangue langue) {
    const HotesWikipedia hotes = HotesWikipedia::Courants();
    // The host refers into the local copy of the hosts, which must outlive its use.
    const UniChaine& hote = hotes.DonneHote(langue);
    return hotes.DonneSchemaWeb(hote) + UniChaine(u"://") + hote + UniChaine(u"/wiki/") +
           article.NormaliseApostrophe().DonneChaineEchappayPourcent();
}
