/*
 * Reads on/off settings from a tree of values, and stores and reads back the agent's interface
 * language. The three flag methods give a path of keys to LisDrapeauDomaine, which picks the
 * source of the settings; LisDrapeauReglages then walks the path and turns what it finds into a
 * boolean. MetsLangueInterfaceAgent writes the language into two domains, while
 * DonneLangueInterfaceAgent looks at the agent's domain only.
 */
#include "application/dbus/InterfaceAgentQuillane.h"

#include "application/StockPreferences.h"
#include "fondrel/Valeur.h"


#include <memory>

namespace {

// The integer value of a text as the settings wrote it: spaces, a sign, digits; anything else stops.
long long ValeurEntiereDeTexte(const UniChaine& texte) {
    const std::u16string& u = texte.u16();
    std::size_t i = 0;
    while (i < u.size() && (u[i] == u' ' || u[i] == u'\t' || u[i] == u'\n'))
        ++i;
    bool negatif = false;
    // At most one sign is taken: -3 gives -3 and 12abc gives 12, but --3 gives 0.
    if (i < u.size() && (u[i] == u'+' || u[i] == u'-'))
        negatif = u[i++] == u'-';
    long long n = 0;
    for (; i < u.size() && u[i] >= u'0' && u[i] <= u'9'; ++i) {
        // The largest n let through, 100000000000000, grows to at most 1000000000000009, far below
        // the limit of long long.
        if (n > 100000000000000LL)
            break; // large enough to be non-zero; stops before overflowing
        n = n * 10 + (u[i] - u'0');
    }
    return negatif ? -n : n;
}

bool LisDrapeauDomaine(StockPreferences* stock, std::initializer_list<const char*> chemin) {
    if (stock) {
        // A stock handed in lives across calls, so it is refreshed before the read; without one, a
        // domain is opened for this single read.
        stock->RelisSiModifie();
        return LisDrapeauReglages(stock->DonneDictionnaire(), chemin);
    }
    StockPreferences domaine(kDomaineQuillane);
    return LisDrapeauReglages(domaine.DonneDictionnaire(), chemin);
}

} // namespace

bool LisDrapeauReglages(const sdd::Valeur& racine, std::initializer_list<const char*> chemin) {
    const sdd::Valeur* valeur = &racine;
    for (const char* cle : chemin) {
        // Tested before each step down, since only a dictionary can be searched by key. An empty
        // path skips the loop and judges the root itself.
        if (!valeur->EstDictionnaire())
            return false;
        valeur = valeur->Cherche(UniChaine::DepuisUTF8(cle));
        if (!valeur)
            return false;
    }
    if (valeur->EstBooleen())
        return valeur->DonneBooleen();
    // Only the low byte of a number counts: 255 gives true and 256 gives false. A real loses its
    // fraction first, so 0.5 is false.
    if (valeur->EstEntier())
        return static_cast<signed char>(valeur->DonneEntier()) != 0;
    if (valeur->EstReel())
        return static_cast<signed char>(static_cast<long long>(valeur->DonneReel())) != 0;
    if (valeur->EstChaine())
        return ValeurEntiereDeTexte(valeur->DonneChaine()) != 0;
    return false;
}

bool InterfaceAgentQuillane::CorrectionAutomatiqueEstActive() {
    return LisDrapeauDomaine(DonneStockReglages(), {"quilOups", "correctionAutomatique"});
}

bool InterfaceAgentQuillane::DetectionPiecesJointesEstActive() {
    return LisDrapeauDomaine(DonneStockReglages(), {"quilOups", "detectionPiecesJointes"});
}

bool InterfaceAgentQuillane::ExclureTexteReprisCourriel() {
    return LisDrapeauDomaine(DonneStockReglages(), {"reglages", "balises", "exclureTexteReprisCourriel"});
}

void MetsLangueInterfaceAgent(const UniChaine& langue, const UniChemin& dossier) {
    for (const char* domaine : {kDomaineAgentQuillane, kDomaineIntegrateur}) {
        StockPreferences stock(domaine, dossier);
        if (langue.EstVide()) {
            stock.Retire(UniChaine("AppleLanguages"));
            stock.Retire(UniChaine("AppleLocale"));
        } else {
            sdd::Valeur langues = sdd::Valeur::NouveauTableau();
            // For fr, each domain receives the list [fr] and the locale fr_CA.
            langues.Ajoute(sdd::Valeur(langue));
            stock.Mets(UniChaine("AppleLanguages"), std::move(langues));
            stock.Mets(UniChaine("AppleLocale"), sdd::Valeur(langue + UniChaine("_CA")));
        }
        stock.Synchronise();
    }
}

UniChaine DonneLangueInterfaceAgent(const UniChemin& dossier) {
    StockPreferences stock(kDomaineAgentQuillane, dossier);
    const sdd::Valeur langues = stock.Donne(UniChaine("AppleLanguages"), false);
    // The order of the tests matters: front is valid only on an array that is not empty.
    if (langues.EstTableau() && !langues.DonneTableau().empty() && langues.DonneTableau().front().EstChaine())
        return langues.DonneTableau().front().DonneChaine();
    return UniChaine();
}
