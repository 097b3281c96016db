#include "correcteur/controle/Affichage.h"

#include "lexivor/AnalysePhrase.h"
#include "lexivor/DetectionMoteur.h"
#include "lexivor/PhraseMoteur.h"

#include <algorithm>
#include <mutex>

Affichage::Affichage(Phrase* phrase, HoteAffichage* hote) : maPhrase(phrase), monHote(hote) {
    maPhrase->Retiens();
    maPhrase->MetsDonneesClient(this);
}

Affichage::~Affichage() {
    if (monHote)
        monHote->OubliePhrase(this);
    if (maPhrase->DonneDonneesClient() == this)
        maPhrase->MetsDonneesClient(nullptr);
    maPhrase->Libere();
}

Affichage* Affichage::DonneAffichage(const Phrase* phrase) {
    return phrase ? static_cast<Affichage*>(phrase->DonneDonneesClient()) : nullptr;
}

void Affichage::RecoisAnalyse(AnalysePhrase* analyse) {
    std::unique_ptr<AnalysePhrase> a(analyse);
    // A record takes one analysis in its life: a changed text or changed settings come back from the
    // engine as a new sentence, hence a new record. A second hand-over would pull the analysis from
    // under a reader on the main thread; it is dropped.
    {
        std::lock_guard verrou(monMutex);
        if (monAnalysee)
            return;
    }
    std::vector<Souligne> soulignes;
    if (a) {
        for (int t = 0; t < a->DonneNombreJetons(); ++t) {
            AnalysePhrase::ListeDetections liste, secondaires;
            a->DonneDetectionsAlternative(t, -1, liste, secondaires);
            liste.insert(liste.end(), secondaires.begin(), secondaires.end());
            a->DonneDetectionsGenre(t, -1, 2, false, liste);
            a->DonneDetectionsGenre(t, -1, 4, false, liste);
            for (const DetectionMoteur* d : liste) {
                Souligne s;
                s.premierJeton = t;
                s.dernierJeton = std::max(t, d->DonneJetonFin() - 1);
                const int debut = d->EtendAGauche() && t > 0 ? maPhrase->DonneFinJeton(t - 1)
                                                             : maPhrase->DonneDebutJeton(t);
                s.debut = maPhrase->DonnePositionDocument(debut);
                s.fin = maPhrase->DonnePositionDocument(
                    maPhrase->DonneFinJeton(s.dernierJeton, d->EtendADroite()));
                s.genre = d->DonneGenre();
                s.regle = d->DonneRegle();
                soulignes.push_back(std::move(s));
            }
        }
    }
    std::lock_guard verrou(monMutex);
    monAnalyse = std::move(a);
    mesSoulignes = std::move(soulignes);
    monAnalysee = true;
    monEnAttente = true;
}

bool Affichage::PrendsAttente() {
    std::lock_guard verrou(monMutex);
    const bool attente = monEnAttente;
    monEnAttente = false;
    return attente;
}

bool Affichage::EstAnalysee() const {
    std::lock_guard verrou(monMutex);
    return monAnalysee;
}

bool Affichage::EstEnAttente() const {
    std::lock_guard verrou(monMutex);
    return monEnAttente;
}

bool Affichage::EstNonAffichable() const {
    std::lock_guard verrou(monMutex);
    return !monAnalysee || monEnAttente || maPhrase->DonneNombreJetons() == 0;
}

bool Affichage::EstFinDeParagraphe() const {
    return maPhrase->DonneNombreFinsParagraphe() > 0 || maPhrase->EstDerniereDeZone();
}

const AnalysePhrase* Affichage::DonneAnalyse() const {
    std::lock_guard verrou(monMutex);
    return monAnalyse.get();
}

int Affichage::DonneNombreJetons() const {
    return maPhrase->DonneNombreJetons();
}

const UniChaine& Affichage::DonneTexte() const {
    return maPhrase->DonneUniTexte();
}

int Affichage::DonneDebutDocument() const {
    return maPhrase->DonneDebutDocument();
}

int Affichage::DonneFinDocument() const {
    return maPhrase->DonneFinDocument();
}

int Affichage::DonneNombreDetections(int genres) const {
    int n = 0;
    for (const Souligne& s : mesSoulignes)
        n += (s.genre & genres) != 0;
    return n;
}

std::vector<std::string> Affichage::DonneRegles() const {
    std::vector<std::string> regles;
    for (const Souligne& s : mesSoulignes)
        regles.push_back(s.regle);
    return regles;
}
