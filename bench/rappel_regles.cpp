// Recall of the grammar and style rules on the held-back sentences of bench/phrases-reservees (format
// at the top of each file): the engine, with its default settings, reads each sentence alone and the
// figures come per language and per family. A faulty sentence is found when a detection overlaps its
// bracketed span; found with the proposal when one of those detections (or one of the token's other
// readings) gives the sentence the expected correction gives it. A detection on a correct sentence is
// a false alarm unless it is a spelling one (a word the dictionaries do not know); the style remarks
// that are not errors (an adverb, a vague word) are counted apart. Those sentences were never
// used to write a rule: read the misses to know what is missing, never to fit a rule to them.
// Usage: rappel_regles [--langue fr|en] [--detail FAMILLE] [--dossier DOSSIER]
// Exits with 0 whatever the figures (a family without rule is measured at 0 %), 2 when the sentences
// or the language modules are missing.

#include "lexivor/AnalysePhrase.h"
#include "lexivor/ClientCorr.h"
#include "lexivor/DetectionMoteur.h"
#include "lexivor/Lexivor.h"
#include "lexivor/MoteurCorrection.h"
#include "lexivor/PhraseMoteur.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

// One line of a file of sentences.
struct Cas {
    std::string famille;
    UniChaine texte;                     // the sentence without brackets
    long debut = 0, fin = 0;             // the span, UTF-16 units (faulty sentences)
    bool fautive = false;
    std::vector<UniChaine> attendues;    // the sentence as each accepted correction leaves it
    std::string ligne;                   // as written, for the detail
};

// What the engine reported on a range of the sentence, with what it proposes there.
struct Vue {
    std::string regle;
    bool orthographe = false; // a spelling detection (unknown word, spelling variant)
    bool remarque = false;    // a style remark that is not an error (an adverb, a vague word)
    long debut = 0, fin = 0;
    std::vector<UniChaine> propositions; // the new text of the range
};

std::string Nettoie(std::string s) {
    const auto blanc = [](unsigned char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && blanc(static_cast<unsigned char>(s.back())))
        s.pop_back();
    std::size_t i = 0;
    while (i < s.size() && blanc(static_cast<unsigned char>(s[i])))
        ++i;
    return s.substr(i);
}

// The sentence as the reader compares it: blanks and apostrophes made plain.
UniChaine Comparable(const UniChaine& s) {
    UniChaine u = s.NormaliseApostrophe();
    for (long i = 0; i < u.Longueur(); ++i)
        if (u[i] == u'\u00A0' || u[i] == u'\u202F')
            u[i] = u' ';
    return u.ConsolideBlancs();
}

std::vector<std::string> Coupe(const std::string& s, const std::string& separateur) {
    std::vector<std::string> parts;
    std::size_t debut = 0;
    for (;;) {
        const std::size_t p = s.find(separateur, debut);
        parts.push_back(Nettoie(s.substr(debut, p == std::string::npos ? std::string::npos : p - debut)));
        if (p == std::string::npos)
            return parts;
        debut = p + separateur.size();
    }
}

// Reads a file of sentences; a malformed line is named on stderr and left out.
std::vector<Cas> LisCas(const std::string& chemin, bool& lu) {
    std::vector<Cas> cas;
    std::ifstream flux(chemin);
    lu = static_cast<bool>(flux);
    std::string ligne;
    int numero = 0;
    while (std::getline(flux, ligne)) {
        ++numero;
        if (!ligne.empty() && ligne.back() == '\r')
            ligne.pop_back();
        if (Nettoie(ligne).empty() || Nettoie(ligne)[0] == '#')
            continue;
        // The correction may itself hold blanks: the sentence is what lies between the first and the
        // last separator.
        const std::size_t premier = ligne.find(" | ");
        const std::size_t dernier = ligne.rfind(" | ");
        if (premier == std::string::npos || dernier == premier) {
            std::fprintf(stderr, "%s:%d : ligne mal formée\n", chemin.c_str(), numero);
            continue;
        }
        Cas c;
        c.ligne = Nettoie(ligne);
        c.famille = Nettoie(ligne.substr(0, premier));
        const std::string phrase = Nettoie(ligne.substr(premier + 3, dernier - premier - 3));
        const std::string correction = Nettoie(ligne.substr(dernier + 3));
        const std::size_t ouvre = phrase.find('[');
        const std::size_t ferme = phrase.find(']', ouvre == std::string::npos ? 0 : ouvre);
        c.fautive = correction != "=";
        if (c.fautive != (ouvre != std::string::npos) || (c.fautive && ferme == std::string::npos)) {
            std::fprintf(stderr, "%s:%d : passage fautif et correction discordants\n", chemin.c_str(), numero);
            continue;
        }
        if (!c.fautive) {
            c.texte = UniChaine::DepuisUTF8(phrase);
            cas.push_back(std::move(c));
            continue;
        }
        const UniChaine avant = UniChaine::DepuisUTF8(phrase.substr(0, ouvre));
        const UniChaine passage = UniChaine::DepuisUTF8(phrase.substr(ouvre + 1, ferme - ouvre - 1));
        const UniChaine apres = UniChaine::DepuisUTF8(phrase.substr(ferme + 1));
        c.texte = avant + passage + apres;
        c.debut = avant.Longueur();
        c.fin = c.debut + passage.Longueur();
        for (const std::string& a : Coupe(correction, " / "))
            c.attendues.push_back(Comparable(avant + UniChaine::DepuisUTF8(a == "∅" ? "" : a) + apres));
        cas.push_back(std::move(c));
    }
    return cas;
}

// Keeps the analyses of one load; they are read on the main thread once the spelling proposals came.
class ClientVues : public ClientCorr {
public:
    bool AccepteAnalyse(Phrase*) override { return true; }
    void AvisMoteur(int, Phrase*) override {}
    void PhraseAnalysee(Phrase* phrase, AnalysePhrase* analyse, bool& acceptee) override {
        std::lock_guard verrou(monMutex);
        acceptee = analyse != nullptr;
        if (analyse)
            mesAnalyses.emplace_back(phrase, std::unique_ptr<AnalysePhrase>(analyse));
        ++monNombre;
        monSignal.notify_all();
    }
    std::vector<std::pair<const Phrase*, std::unique_ptr<AnalysePhrase>>> Attends(std::size_t nombre) {
        std::unique_lock verrou(monMutex);
        monSignal.wait(verrou, [&] { return monNombre >= nombre; });
        monNombre = 0;
        return std::exchange(mesAnalyses, {});
    }

private:
    std::mutex monMutex;
    std::condition_variable monSignal;
    std::size_t monNombre = 0;
    std::vector<std::pair<const Phrase*, std::unique_ptr<AnalysePhrase>>> mesAnalyses;
};

// Every detection of an analysis, with its range and what it proposes.
void Releve(const Phrase& p, AnalysePhrase& a, std::vector<Vue>& vues) {
    // A misspelt word's proposals are found in the background: they are waited for (a bounded wait).
    for (int t = 0; t < a.DonneNombreJetons(); ++t)
        a.DemandeSuggestionsUrgentes(t);
    for (int essai = 0; a.AttendSuggestions() && essai < 500; ++essai) {
        a.PrendsSuggestionsArrivees();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    a.PrendsSuggestionsArrivees();
    for (int t = 0; t < a.DonneNombreJetons(); ++t) {
        int premier = t, dernier = t;
        a.DonneGroupeJeton(t, premier, dernier);
        const long debutGroupe = p.DonnePositionDocument(p.DonneDebutJeton(premier));
        const long finGroupe = p.DonnePositionDocument(p.DonneFinJeton(dernier));
        // The other readings of the token (a misspelt word's proposals, a rule's variants).
        std::vector<UniChaine> formes;
        const int alternatives = a.DonneNombreAlternatives(t);
        AnalysePhrase::ListeDetections toutes;
        for (int alt = 0; alt < std::max(1, alternatives); ++alt) {
            AnalysePhrase::ListeDetections primaires, secondaires;
            a.DonneDetectionsAlternative(t, alt, primaires, secondaires);
            primaires.insert(primaires.end(), secondaires.begin(), secondaires.end());
            if (alternatives > 1)
                formes.push_back(a.DonneTexteAlternative(t, 1, alt, primaires, false));
            for (const DetectionMoteur* d : primaires)
                if (std::find(toutes.begin(), toutes.end(), d) == toutes.end())
                    toutes.push_back(d);
        }
        a.DonneDetectionsGenre(t, -1, 2, false, toutes);
        a.DonneDetectionsGenre(t, -1, 4, false, toutes);
        for (const DetectionMoteur* d : toutes) {
            Vue v;
            v.regle = d->DonneRegle();
            v.orthographe = d->DonneCategorieMoteur() == kCategorieOrthographe;
            v.remarque = !d->EstErreur() && d->DonneGenre() == 4;
            const int debut = d->EtendAGauche() && t > 0 ? p.DonneFinJeton(t - 1) : p.DonneDebutJeton(t);
            v.debut = std::min<long>(p.DonnePositionDocument(debut), debutGroupe);
            v.fin = std::max<long>(
                p.DonnePositionDocument(p.DonneFinJeton(d->DonneJetonFin() - 1, d->EtendADroite())), finGroupe);
            if (const CorrectionMoteur* c = d->DonneCorrection())
                v.propositions.push_back(c->DonneTexte());
            if (d->DonneGenre() == 1)
                for (const UniChaine& forme : formes)
                    if (std::find(v.propositions.begin(), v.propositions.end(), forme) == v.propositions.end())
                        v.propositions.push_back(forme);
            // A misspelt word has one detection in each of its readings: one record with every proposal.
            const auto meme = std::find_if(vues.begin(), vues.end(), [&](const Vue& w) {
                return w.regle == v.regle && w.debut == v.debut && w.fin == v.fin;
            });
            if (meme == vues.end()) {
                vues.push_back(std::move(v));
                continue;
            }
            for (UniChaine& proposition : v.propositions)
                if (std::find(meme->propositions.begin(), meme->propositions.end(), proposition) ==
                    meme->propositions.end())
                    meme->propositions.push_back(std::move(proposition));
        }
    }
}

// What the engine reports on one sentence read alone: a fresh engine each time, so that no rule
// working across sentences (repetitions) links one case to the next.
std::vector<Vue> Analyse(ClientVues& client, eLangue langue, const UniChaine& texte) {
    lexivor::MoteurCorrection moteur(&client, langue);
    std::vector<Phrase*> phrases;
    moteur.ChargeZones({TexteDeZone{texte, 0, static_cast<std::int32_t>(texte.Longueur()), false}}, phrases);
    moteur.AnalyseEnCours();
    std::vector<Vue> vues;
    for (auto& [phrase, analyse] : client.Attends(phrases.size()))
        Releve(*phrase, *analyse, vues);
    return vues;
}

struct Comptes {
    int fautives = 0, trouvees = 0, proposees = 0, parOrthographe = 0, correctes = 0, alertes = 0, remarques = 0;
};

std::string Pourcent(int n, int sur) {
    char tampon[16];
    if (sur == 0)
        return "—";
    std::snprintf(tampon, sizeof tampon, "%.0f %%", 100.0 * n / sur);
    return tampon;
}

void ImprimeLigne(const std::string& nom, const Comptes& c) {
    std::printf("  %-24s %8d %8d %10d %8s %9d %9d %8d %9d\n", nom.c_str(), c.fautives, c.trouvees, c.proposees,
                Pourcent(c.trouvees, c.fautives).c_str(), c.parOrthographe, c.correctes, c.alertes, c.remarques);
}

std::string Decrit(const std::vector<Vue>& vues, const UniChaine& texte) {
    std::string s;
    for (const Vue& v : vues) {
        s += " {" + v.regle + " « " + texte.SousChaine(v.debut, v.fin - v.debut).EnUTF8() + " »";
        for (std::size_t i = 0; i < std::min<std::size_t>(v.propositions.size(), 4); ++i)
            s += (i ? " | " : " → ") + v.propositions[i].EnUTF8();
        s += "}";
    }
    return s;
}

} // namespace

int main(int argc, char** argv) {
    std::string dossier = QUILLANE_PHRASES_RESERVEES;
    std::string detail;
    std::vector<std::string> langues = {"fr", "en"};
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--detail" && i + 1 < argc)
            detail = argv[++i];
        else if (a == "--langue" && i + 1 < argc)
            langues = {argv[++i]};
        else if (a == "--dossier" && i + 1 < argc)
            dossier = argv[++i];
        else {
            std::fprintf(stderr, "Usage : rappel_regles [--langue fr|en] [--detail FAMILLE] [--dossier DOSSIER]\n");
            return 2;
        }
    }

    TableErreursChargement erreurs;
    if (lexivor::InitLib(kMasqueLangues, true, erreurs) != 0) {
        std::fprintf(stderr, "Modules de langue absents ou endommagés (hunspell-fr, hunspell-en-us)\n");
        return 2;
    }
    ClientVues client;
    int etat = 0;
    for (const std::string& code : langues) {
        bool lu = false;
        const std::vector<Cas> cas = LisCas(dossier + "/" + code + ".txt", lu);
        if (!lu) {
            std::fprintf(stderr, "Phrases absentes : %s/%s.txt\n", dossier.c_str(), code.c_str());
            etat = 2;
            continue;
        }
        const eLangue langue = code == "en" ? kAnglais : kFrancais;
        std::vector<std::string> ordre; // families in the file's order
        std::map<std::string, Comptes> comptes;
        std::vector<std::string> details;
        for (const Cas& c : cas) {
            if (std::find(ordre.begin(), ordre.end(), c.famille) == ordre.end())
                ordre.push_back(c.famille);
            Comptes& compte = comptes[c.famille];
            const std::vector<Vue> vues = Analyse(client, langue, c.texte);
            if (!c.fautive) {
                ++compte.correctes;
                std::vector<Vue> alertes;
                bool erreur = false;
                for (const Vue& v : vues)
                    if (!v.orthographe) {
                        alertes.push_back(v);
                        erreur |= !v.remarque;
                    }
                compte.alertes += erreur;
                compte.remarques += !alertes.empty() && !erreur;
                if (!alertes.empty() && c.famille == detail)
                    details.push_back(std::string(erreur ? "  fausse alerte : " : "  remarque : ") + c.texte.EnUTF8() +
                                      "\n     " + Decrit(alertes, c.texte));
                continue;
            }
            ++compte.fautives;
            std::vector<Vue> surPassage;
            bool proposee = false, autreQueOrthographe = false;
            for (const Vue& v : vues) {
                // A span that is a bare insertion point still meets the detection that touches it.
                const bool chevauche = v.debut < std::max(c.fin, c.debut + 1) && c.debut < v.fin;
                if (!chevauche)
                    continue;
                surPassage.push_back(v);
                autreQueOrthographe |= !v.orthographe;
                for (const UniChaine& p : v.propositions) {
                    const UniChaine resultat =
                        Comparable(c.texte.SousChaine(0, v.debut) + p + c.texte.SousChaine(v.fin));
                    proposee |= std::find(c.attendues.begin(), c.attendues.end(), resultat) != c.attendues.end();
                }
            }
            compte.trouvees += !surPassage.empty();
            compte.proposees += proposee;
            compte.parOrthographe += !surPassage.empty() && !autreQueOrthographe;
            if (c.famille == detail && !proposee)
                details.push_back(std::string(surPassage.empty() ? "  manquée : " : "  sans la proposition : ") +
                                  c.ligne + (vues.empty() ? "" : "\n     " + Decrit(vues, c.texte)));
        }

        std::printf("\n%s — %zu phrases\n", code == "en" ? "Anglais" : "Français", cas.size());
        std::printf("  %-24s %8s %8s %10s %8s %9s %9s %8s %9s\n", "famille", "fautives", "trouvées", "proposées",
                    "rappel", "dont orth", "correctes", "alertes", "remarques");
        Comptes total;
        for (const std::string& f : ordre) {
            const Comptes& c = comptes[f];
            ImprimeLigne(f, c);
            total.fautives += c.fautives;
            total.trouvees += c.trouvees;
            total.proposees += c.proposees;
            total.parOrthographe += c.parOrthographe;
            total.correctes += c.correctes;
            total.alertes += c.alertes;
            total.remarques += c.remarques;
        }
        ImprimeLigne("total", total);
        std::printf("  (trouvées : une détection chevauche la faute ; proposées : avec la correction attendue ;\n"
                    "   dont orth : trouvées par la seule orthographe ; alertes : phrases correctes où une erreur\n"
                    "   de grammaire ou de style est signalée ; remarques : phrases correctes qui n'ont que des\n"
                    "   remarques de style, pas des erreurs)\n");
        if (!details.empty() || comptes.count(detail)) {
            std::printf("\nDétail de %s :\n", detail.c_str());
            for (const std::string& d : details)
                std::printf("%s\n", d.c_str());
        }
    }
    lexivor::FinaliseLib();
    return etat;
}
