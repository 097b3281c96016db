#include "correcteur/controle/FluxPhrasesAnalysees.h"

#include "correcteur/fenetre/IFenCorrecteur.h"
#include "fondation/TravailleurAfficheur.h"
#include "fondrel/Horloge.h"
#include "fondrel/EcritureAtomique.h"
#include "lexivor/PhraseMoteur.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unordered_map>
#include <unistd.h>

namespace {

// Resident memory of the process, in bytes (0 when unknown).
double DonneMemCentrale() {
    std::ifstream statm("/proc/self/statm");
    long taille = 0, resident = 0;
    if (!(statm >> taille >> resident))
        return 0;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

std::uint32_t Ticks() {
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(DonneTempsAbsolu(60)));
}

} // namespace

FluxPhrasesAnalysees::FluxPhrasesAnalysees(eLangue langue) : monMoteur(CtrlCorr::CreeInstance(this, langue)) {
    if (!monMoteur)
        throw std::runtime_error("moteur de correction indisponible");
}

FluxPhrasesAnalysees::~FluxPhrasesAnalysees() {
    // No engine thread may be inside PhraseAnalysee while the records go.
    monMoteur.reset();
    monDestruction = true;
    mesAffichees.clear();
    while (!mesPhrases.empty())
        mesPhrases.pop_back();
}

bool FluxPhrasesAnalysees::AccepteAnalyse(Phrase*) {
    return true;
}

void FluxPhrasesAnalysees::AvisMoteur(int, Phrase*) {}

void FluxPhrasesAnalysees::PhraseAnalysee(Phrase* phrase, AnalysePhrase* analyse, bool& acceptee) {
    Affichage* r = Affichage::DonneAffichage(phrase);
    if (!r)
        return; // not ours (left to the engine, which deletes the analysis)
    r->RecoisAnalyse(analyse);
    acceptee = true;
    if (!monTraitementMultiple.load()) {
        TravailleurAfficheur::Lance();
        if (monReveil)
            monReveil();
    }
}

void FluxPhrasesAnalysees::ChargeTexte(const std::vector<TexteDeZone>& zones) {
    monMoteur->InterromptAnalyse();
    RembobineAffichage();
    std::vector<Phrase*> phrases;
    monMoteur->ChargeZones(zones, phrases);

    std::vector<std::unique_ptr<Affichage>> anciennes = std::move(mesPhrases);
    mesPhrases.clear();
    std::unordered_map<const Affichage*, std::size_t> rangs;
    for (std::size_t i = 0; i < anciennes.size(); ++i)
        rangs.emplace(anciennes[i].get(), i);
    std::set<Affichage*> gardees;
    for (Phrase* p : phrases) {
        Affichage* r = Affichage::DonneAffichage(p);
        const auto rang = r ? rangs.find(r) : rangs.end();
        if (rang != rangs.end() && anciennes[rang->second]) {
            mesPhrases.push_back(std::move(anciennes[rang->second]));
            gardees.insert(r);
        } else {
            mesPhrases.push_back(std::make_unique<Affichage>(p, static_cast<HoteAffichage*>(this)));
        }
    }
    // Records of sentences that are gone leave the window, last first, so that positions hold.
    for (auto it = mesAffichees.rbegin(); it != mesAffichees.rend(); ++it) {
        if (gardees.count(*it) || !maFenetre)
            continue;
        const int debut = DonnePositionVue(*it);
        maFenetre->EffaceTexte(debut, debut + LongueurVue(*it));
    }
    std::erase_if(mesAffichees, [&gardees](Affichage* a) { return !gardees.count(a); });
    for (auto& a : anciennes)
        if (a)
            a.reset();
    RenumeroteEtMesure();
    monMoteur->AnalyseEnCours(); // back with the engine: the reports may come
}

void FluxPhrasesAnalysees::RenumeroteEtMesure() {
    for (std::size_t i = 0; i < mesPhrases.size(); ++i)
        mesPhrases[i]->MetsIndice(static_cast<int>(i));
    maLongueurVue = 0;
    for (const Affichage* a : mesAffichees)
        maLongueurVue += LongueurVue(a);
}

void FluxPhrasesAnalysees::TraitePhrasesAnalysees() {
    if (monTraitementMultiple.load() || monEditionEnAttente)
        return;
    const std::uint32_t t0 = Ticks();
    if (maPositionAffichage >= mesPhrases.size())
        return;
    Affichage* r = mesPhrases[maPositionAffichage].get();
    bool nouvelleTranche = false;
    bool finAtteinte = false;
    for (;;) {
        if (r->PrendsAttente()) {
            AffichePhrase(r, true, false, false);
            mesAfficheesUneFois.insert(r);
        } else if (!r->EstAnalysee()) {
            break; // its hand-over wakes the display again
        }
        ++monCompteAffichage;
        if (++maPositionAffichage >= mesPhrases.size()) {
            nouvelleTranche = finAtteinte = true;
            break;
        }
        r = mesPhrases[maPositionAffichage].get();
        if (static_cast<std::uint32_t>(Ticks() - t0) >= 6) {
            nouvelleTranche = true;
            break;
        }
    }
    if (maFenetre)
        maFenetre->RafraichisListeDetections();
    monMoteur->MetsPositionAffichage(monCompteAffichage);
    if (!nouvelleTranche)
        return;
    if (!finAtteinte) {
        TravailleurAfficheur::Lance();
        return;
    }
    maPositionAffichage = mesPhrases.size();
    monCompteAffichage = static_cast<int>(mesPhrases.size());
    FinAnalyse(false);
}

void FluxPhrasesAnalysees::AffichePhrase(Affichage* r, bool nouvelleAnalyse, bool rechargement,
                                         bool drapeauRechargement) {
    if (nouvelleAnalyse)
        monMoteur->PhraseAffichee(r->DonnePhrase(), true, rechargement, drapeauRechargement);
    mesEnRafraichissement.insert(r);
    if (r->EstAffichee())
        RafraichisPhrase(r);
    else
        AjoutePhrase(r);
    mesEnRafraichissement.erase(r);
}

void FluxPhrasesAnalysees::AjoutePhrase(Affichage* r) {
    // Placed after the shown records that precede it in the engine's order; mostly at the end.
    const auto place =
        std::upper_bound(mesAffichees.begin(), mesAffichees.end(), r->DonneIndice(),
                         [](int indice, const Affichage* a) { return indice < a->DonneIndice(); });
    const bool debut = place == mesAffichees.begin() || (*(place - 1))->EstFinDeParagraphe();
    r->MetsDrapeaux(debut ? r->DonneDrapeaux() | Affichage::kDebutParagraphe
                          : r->DonneDrapeaux() & ~Affichage::kDebutParagraphe);
    int position = maLongueurVue;
    if (place != mesAffichees.end()) {
        position = 0;
        for (auto it = mesAffichees.begin(); it != place; ++it)
            position += LongueurVue(*it);
    }
    mesAffichees.insert(place, r);
    maLongueurVue += LongueurVue(r);
    r->MetsAffichee(true);
    if (maFenetre) {
        maFenetre->AjouteTexte(TexteVue(r), 0, position);
        AfficheSoulignes(r, position);
        if (!monFocusMis && r->DonneNombreDetections() > 0) {
            maFenetre->MetsFocusSurTexte();
            monFocusMis = true;
        }
    }
}

void FluxPhrasesAnalysees::RafraichisPhrase(Affichage* r) {
    if (!maFenetre)
        return;
    const int position = DonnePositionVue(r);
    maFenetre->ColoreTexte(position, static_cast<int>(r->DonneTexte().Longueur()), 0);
    AfficheSoulignes(r, position);
}

void FluxPhrasesAnalysees::AfficheSoulignes(Affichage* r, int position) {
    if (r->EstNonAffichable())
        return;
    const int decalage = r->DonneDebutDocument();
    for (const Souligne& s : r->DonneSoulignes())
        maFenetre->AfficheSouligne(s, position + s.debut - decalage, position + s.fin - decalage);
}

int FluxPhrasesAnalysees::DonnePositionVue(const Affichage* affichage) const {
    int position = 0;
    for (const Affichage* a : mesAffichees) {
        if (a == affichage)
            return position;
        position += LongueurVue(a);
    }
    return -1;
}

int FluxPhrasesAnalysees::LongueurVue(const Affichage* r) {
    return static_cast<int>(r->DonneTexte().Longueur()) + (r->EstFinDeParagraphe() ? 1 : 0);
}

UniChaine FluxPhrasesAnalysees::TexteVue(const Affichage* r) {
    UniChaine texte = r->DonneTexte();
    if (r->EstFinDeParagraphe())
        texte += u'\n';
    return texte;
}

bool FluxPhrasesAnalysees::AnalyseEnCours() const {
    return monMoteur->AnalyseEnCours() || maPositionAffichage < mesPhrases.size();
}

void FluxPhrasesAnalysees::RelanceAnalyse() {
    monMoteur->InterromptAnalyse();
    // A finished analysis stays finished (the application rewinds every corrector it does not make
    // current); one under way goes back to the first sentence.
    if (monMoteur->AnalyseEnCours() || maPositionAffichage < mesPhrases.size())
        RembobineAffichage();
}

void FluxPhrasesAnalysees::RembobineAffichage() {
    maPositionAffichage = 0;
    monCompteAffichage = 0;
}

void FluxPhrasesAnalysees::Reinitialise() {
    RelanceAnalyse();
    RembobineAffichage();
    mesAffichees.clear();
    maLongueurVue = 0;
    while (!mesPhrases.empty())
        mesPhrases.pop_back();
    mesAfficheesUneFois.clear();
    monMoteur->Vide();
    if (maFenetre)
        maFenetre->VideEditeur();
}

void FluxPhrasesAnalysees::FinAnalyse(bool drapeau) {
    monMoteur->TermineAffichage(drapeau);
    if (maFenetre) {
        maFenetre->RafraichisListeDetections();
        maFenetre->ActiveImpression();
    }
    if (monActionFin)
        monActionFin();
    if (monTestPerformance) {
        EcrisStatistiques();
        if (monQuitte)
            monQuitte();
    }
}

void FluxPhrasesAnalysees::MetsTestPerformance(const UniChemin& sortie, double departMs,
                                               std::function<void()> quitte) {
    monTestPerformance = true;
    maSortiePerformance = sortie;
    monDepartMs = departMs;
    monQuitte = std::move(quitte);
}

std::string FluxPhrasesAnalysees::TexteStatistiques(int phrases, double secondes, double megaoctets) {
    std::ostringstream flux;
    flux << "<stats>\n"
         << "\t<phrases>" << phrases << "</phrases>\n"
         << "\t<temps>" << secondes << "</temps>\n"
         << "\t<memoire>" << megaoctets << "</memoire>\n"
         << "</stats>\n";
    return flux.str();
}

void FluxPhrasesAnalysees::EcrisStatistiques() {
    const double secondes = (DonneTempsAbsolu(1000) - monDepartMs) / 1000;
    const double megaoctets = DonneMemCentrale() / 1048576.0;
    sdd::EcritFichierAtomique(maSortiePerformance,
                              TexteStatistiques(DonneNombrePhrases(), secondes, megaoctets));
}

void FluxPhrasesAnalysees::OubliePhrase(Affichage* affichage) {
    if (monDestruction)
        return;
    mesAfficheesUneFois.erase(affichage);
    mesEnRafraichissement.erase(affichage);
    const auto it = std::find(mesAffichees.begin(), mesAffichees.end(), affichage);
    if (it != mesAffichees.end()) {
        maLongueurVue -= LongueurVue(affichage);
        mesAffichees.erase(it);
    }
}
