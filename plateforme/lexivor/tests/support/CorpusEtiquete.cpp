/*
 * Reads hand-tagged sentences, rebuilds their text, runs it through an engine and counts how often
 * the chosen tag is an accepted one. LisCorpusEtiquete gives the expected words, TexteDe the text
 * to load, and MesureCorpus lines the engine's tokens up with those words before EtiquetteChoisie
 * reads a tag from the filters. A sentence whose tokens differ from the corpus is listed apart and
 * left out of the score.
 */
#include "CorpusEtiquete.h"

#include "lexivor/Etiquetage.h"
#include "lexivor/PhraseMoteur.h"
#include "lexivor/Prisme.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace lexivor::essai {

namespace {

// The natures in the order of eNature (from kNom), as the corpus names them.
constexpr const char* kNatures[] = {"nom", "propre", "adj", "v",     "adv",   "det",
                                    "pro", "prep",   "conj", "interj", "nombre"};
// Identifiers from here on follow the order of kNatures, so 351 is "nom", 354 is "v" and 361 is
// "nombre". Reordering the table would change the tags read.
constexpr unsigned kPremiereCategorie = 351; // Prisme::FiltreCategorieNature
// 331 reads as "inf", 332 as "ppr", 333 as "pp", and 334 to 341 as "fini".
constexpr unsigned kPremierTemps = 331;      // Prisme::FiltreTempsVerbe (the infinitive)

bool EtiquetteConnue(const std::string& e) {
    if (e == "v:inf" || e == "v:pp" || e == "v:ppr" || e == "v:fini")
        return true;
    // A bare "v" is refused: a verb in the corpus must give its mood.
    return e != "v" && std::find_if(std::begin(kNatures), std::end(kNatures),
                                    [&](const char* n) { return e == n; }) != std::end(kNatures);
}

bool Fermant(const std::string& t) {
    return t == "," || t == "." || t == ";" || t == ":" || t == "?" || t == "!" || t == ")" || t == "…";
}

// An empty string gives no piece and a final separator adds none, but "nom||adj" has an empty
// middle piece, which EtiquetteConnue refuses.
std::vector<std::string> Decoupe(const std::string& s, char separateur) {
    std::vector<std::string> morceaux;
    std::string courant;
    std::istringstream flux(s);
    while (std::getline(flux, courant, separateur))
        morceaux.push_back(courant);
    return morceaux;
}

} // namespace

std::vector<PhraseEtiquetee> LisCorpusEtiquete(const std::filesystem::path& fichier) {
    std::ifstream f(fichier);
    if (!f)
        throw std::runtime_error("corpus illisible : " + fichier.string());
    std::vector<PhraseEtiquetee> phrases;
    std::string ligne;
    // The number also advances on blank and comment lines, so origine gives the true line of the
    // file.
    for (int numero = 1; std::getline(f, ligne); ++numero) {
        if (ligne.empty() || ligne[0] == '#')
            continue;
        PhraseEtiquetee p;
        p.origine = fichier.filename().string() + ":" + std::to_string(numero);
        std::istringstream mots(ligne);
        for (std::string jeton; mots >> jeton;) {
            MotAttendu m;
            // The last "/" splits the word from its tags: a sign "/" alone stays a sign.
            const auto barre = jeton.rfind('/');
            if (barre == std::string::npos || barre == 0) {
                m.texte = jeton;
            } else {
                m.texte = jeton.substr(0, barre);
                const std::string etiquettes = jeton.substr(barre + 1);
                // "?" leaves the tag list empty: the word still takes part in the alignment but is
                // not scored.
                if (etiquettes != "?")
                    for (const std::string& e : Decoupe(etiquettes, '|')) {
                        if (!EtiquetteConnue(e))
                            throw std::runtime_error(p.origine + " : étiquette inconnue « " + e + " »");
                        m.etiquettes.push_back(e);
                    }
            }
            p.mots.push_back(std::move(m));
        }
        if (!p.mots.empty())
            phrases.push_back(std::move(p));
    }
    return phrases;
}

std::string TexteDe(const PhraseEtiquetee& phrase) {
    std::string texte;
    for (const MotAttendu& m : phrase.mots) {
        // The empty test must come before back(). The tokens "l'", "ami" and "." give "l'ami."; an
        // opening parenthesis still gets its space before it.
        const bool colle = texte.empty() || Fermant(m.texte) || texte.back() == '\'' || texte.back() == '(';
        if (!colle)
            texte += ' ';
        texte += m.texte;
    }
    return texte;
}

std::string EtiquetteChoisie(const AnalysePhrase& analyse, int jeton) {
    std::vector<const Prisme*> filtres;
    analyse.DonneFiltresJeton(jeton, -1, false, filtres);
    std::string nature = "-", temps;
    for (const Prisme* p : filtres) {
        if (!p)
            continue;
        const unsigned id = p->DonneIdentifiant();
        if (id >= kPremiereCategorie && id < kPremiereCategorie + std::size(kNatures))
            nature = kNatures[id - kPremiereCategorie];
        else if (id >= kPremierTemps && id <= kPremierTemps + 10)
            temps = id == kPremierTemps       ? "inf"
                    : id == kPremierTemps + 1 ? "ppr"
                    : id == kPremierTemps + 2 ? "pp"
                                              : "fini";
    }
    // If several filters of a kind are present, the last one wins. A verb without a tense filter
    // comes out as "v", which matches no corpus tag and so counts as wrong.
    return nature == "v" && !temps.empty() ? "v:" + temps : nature;
}

MesureEtiquetage MesureCorpus(CtrlCorr& moteur, ClientCorrEssai& client,
                              const std::vector<PhraseEtiquetee>& phrases) {
    MesureEtiquetage mesure;
    for (const PhraseEtiquetee& p : phrases) {
        const std::string texte = TexteDe(p);
        const UniChaine uni = UniChaine::DepuisUTF8(texte);
        std::vector<Phrase*> zone;
        moteur.ChargeZones({TexteDeZone{uni, 0, static_cast<std::int32_t>(uni.Longueur()), false}}, zone);
        moteur.AnalyseEnCours();
        if (!client.AttendsPhrases(zone)) {
            mesure.desalignees.push_back(p.origine + " : pas d'analyse : " + texte);
            continue;
        }
        // The tokens of the zone's sentences, in order, beside the corpus's.
        struct Vu {
            const AnalysePhrase* analyse;
            int jeton;
            std::string texte;
        };
        // The engine may cut one corpus sentence into several, so their tokens are put end to end
        // before the comparison.
        std::vector<Vu> vus;
        for (Phrase* ph : zone)
            if (const AnalysePhrase* a = client.DonneAnalyse(ph))
                for (int t = 0; t < a->DonneNombreJetons(); ++t)
                    vus.push_back({a, t, a->DonneTexteJeton(t).EnUTF8()});
        // One token more or less would shift the tags after it, so the count and then the texts
        // must agree before anything is scored.
        bool aligne = vus.size() == p.mots.size();
        for (std::size_t i = 0; aligne && i < vus.size(); ++i)
            aligne = vus[i].texte == p.mots[i].texte;
        if (!aligne) {
            std::string jetons;
            for (const Vu& v : vus)
                jetons += "[" + v.texte + "]";
            mesure.desalignees.push_back(p.origine + " : " + jetons);
            continue;
        }
        for (std::size_t i = 0; i < vus.size(); ++i) {
            const MotAttendu& m = p.mots[i];
            if (m.etiquettes.empty())
                continue;
            const std::string trouvee = EtiquetteChoisie(*vus[i].analyse, vus[i].jeton);
            const bool juste = std::find(m.etiquettes.begin(), m.etiquettes.end(), trouvee) != m.etiquettes.end();
            ++mesure.mots;
            // Scored under the first accepted tag, whichever matched: for "nom|adj", a found "adj"
            // is a right answer filed under "nom".
            auto& [justes, toutes] = mesure.parEtiquette[m.etiquettes.front()];
            ++toutes;
            if (juste) {
                ++mesure.justes;
                ++justes;
                continue;
            }
            ++mesure.confusions[m.etiquettes.front() + " -> " + trouvee];
            std::string marquee;
            // Rebuilds the sentence with the wrong word in brackets, since the same form may occur
            // twice in it.
            for (std::size_t k = 0; k < p.mots.size(); ++k)
                marquee += (k ? " " : "") + (k == i ? "[" + p.mots[k].texte + "]" : p.mots[k].texte);
            mesure.fautes.push_back(p.origine + " : " + marquee + "  " + m.etiquettes.front() + " -> " + trouvee);
        }
    }
    return mesure;
}

std::string DecritConfusions(const MesureEtiquetage& mesure, std::size_t nombre) {
    std::vector<std::pair<int, std::string>> triees;
    for (const auto& [confusion, fois] : mesure.confusions)
        triees.emplace_back(fois, confusion);
    // The list arrives in the map's alphabetical order, and a stable sort keeps that order among
    // equal counts, so the report is the same from run to run.
    std::stable_sort(triees.begin(), triees.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::string texte;
    for (std::size_t i = 0; i < triees.size() && i < nombre; ++i) {
        char ligne[128];
        std::snprintf(ligne, sizeof ligne, "  %4d  %s\n", triees[i].first, triees[i].second.c_str());
        texte += ligne;
    }
    return texte;
}

} // namespace lexivor::essai
