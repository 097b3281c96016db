#include "dictionnaires/controle/EtatWikipedia.h"

bool EtatWikipedia::EstEquivalent(const EtatAbstrait& autre) const {
    const auto* wikipedia = dynamic_cast<const EtatWikipedia*>(&autre);
    if (wikipedia && wikipedia->monAdresse != monAdresse)
        return false;
    return EstEquivalentDeBase(autre);
}

UniChaine DonneURLArticleWikipedia(const UniChaine& article, eLangue langue) {
    const UniChaine base(langue == kFrancais ? u"https://fr.wikipedia.org/wiki/" : u"https://en.wikipedia.org/wiki/");
    return base + article.NormaliseApostrophe().DonneChaineEchappayPourcent();
}
