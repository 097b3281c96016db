#include "correcteur/controle/Affichage.h"

#include "application/modules/ChangementDicosPerso.h"
#include "correcteur/controle/CtrlCorrecteurImpl.h"
#include "correcteur/controle/Detection.h"
#include "correcteur/controle/InfoDetect.h"
#include "fondrel/InfoUniCaractere.h"
#include "lexivor/AnalysePhrase.h"
#include "lexivor/DetectionMoteur.h"
#include "lexivor/PhraseMoteur.h"
#include "lexivor/PrefsLingPub.h"

#include <algorithm>
#include <mutex>

Affichage::Affichage(Phrase* phrase, HoteAffichage* hote, CtrlCorrecteur* proprietaire)
    : maPhrase(phrase), monHote(hote), monProprietaire(proprietaire) {
    maPhrase->Retiens();
    maPhrase->MetsDonneesClient(this);
    // The text of a sentence object never changes; the engine thread never counts again.
    CalculeCompteurs();
}

Affichage::~Affichage() {
    mesDrapeaux.fetch_or(kMourante);
    if (monHote)
        monHote->OubliePhrase(this);
    // The rows leave the list before the analysis that they point into goes.
    mesConteneurs.clear();
    if (maPhrase->DonneDonneesClient() == this)
        maPhrase->MetsDonneesClient(nullptr);
    monAnalyse.reset();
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
    if (mesDrapeaux.fetch_or(kAnalyseeUneFois) & kAnalyseeUneFois)
        return;
    MetsAnalyse(a.release(), false);
    std::lock_guard verrou(monMutex);
    monAnalysee = true;
    monEnAttente = true;
}

void Affichage::MetsAnalyse(AnalysePhrase* analyse, bool drapeau) {
    std::unique_ptr<AnalysePhrase> a(analyse);
    if (!a) {
        // A sentence laid out again keeps what it counted; the separator is its list's business.
        if (monNombreCaracteres > 0)
            return;
        CalculeCompteurs();
        const int jetons = maPhrase->AttacheAnalyse(nullptr, drapeau);
        std::lock_guard verrou(monMutex);
        if (!monAnalyse)
            monNombreJetons = jetons;
        return;
    }
    std::vector<Souligne> soulignes;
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
            const int debut =
                d->EtendAGauche() && t > 0 ? maPhrase->DonneFinJeton(t - 1) : maPhrase->DonneDebutJeton(t);
            s.debut = maPhrase->DonnePositionDocument(debut);
            s.fin = maPhrase->DonnePositionDocument(maPhrase->DonneFinJeton(s.dernierJeton, d->EtendADroite()));
            s.genre = d->DonneGenre();
            s.regle = d->DonneRegle();
            soulignes.push_back(std::move(s));
        }
    }
    const int jetons = maPhrase->AttacheAnalyse(a.get(), drapeau);
    // Readers take the analysis under the mutex: the old one goes only once nobody can reach it.
    std::unique_ptr<AnalysePhrase> ancienne;
    std::lock_guard verrou(monMutex);
    ancienne = std::move(monAnalyse);
    monAnalyse = std::move(a);
    mesSoulignes = std::move(soulignes);
    monNombreJetons = jetons;
}

void Affichage::InvalideAnalyse() {
    maPhrase->Invalide();
}

void Affichage::CalculeCompteurs() {
    const UniChaine& texte = DonneTexte();
    monNombreMots = CompteMots(texte);
    monNombreCaracteres = CompteCaracteres(texte);
}

int Affichage::CompteMots(const UniChaine& texte) {
    const std::u16string& t = texte.u16();
    const std::size_t n = t.size();
    const auto estMot = [](char16_t c) { return !EstSeparateur(c); };
    int mots = 0;
    std::size_t i = 0;
    while (i < n) {
        const char16_t c = t[i];
        if (EstChiffre(c)) {
            ++mots;
            // The number: its digits, and each blank, point or comma that stands between two digits.
            ++i;
            while (i < n) {
                if (EstChiffre(t[i]))
                    ++i;
                else if ((EstBlanc(t[i]) || t[i] == u'.' || t[i] == u',') && i + 1 < n && EstChiffre(t[i + 1]))
                    i += 2;
                else
                    break;
            }
            while (i < n && estMot(t[i]))
                ++i;
        } else if (EstLettre(c)) {
            ++mots;
            ++i;
            while (i < n && estMot(t[i]))
                ++i;
        } else {
            ++i;
        }
        while (i < n && !estMot(t[i]))
            ++i;
    }
    return mots;
}

int Affichage::CompteCaracteres(const UniChaine& texte) {
    const std::u16string& t = texte.u16();
    return static_cast<int>(std::count_if(t.begin(), t.end(), [](char16_t c) { return !EstEspace(c); }));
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
    return !monAnalysee || monEnAttente || monNombreJetons == 0;
}

int Affichage::DonneLongueur(bool avecSeparateur) const {
    return static_cast<int>(DonneTexte().Longueur()) +
           (avecSeparateur ? static_cast<int>(monSeparateur.Longueur()) : 0);
}

UniChaine Affichage::DonneSeparateur(bool derniere, bool& triple) const {
    triple = false;
    if (!monHote)
        return UniChaine();
    if (!derniere && maPhrase->EstSuivieDUnSaut()) {
        triple = true;
        return UniChaine(u"\r\r\r");
    }
    // The end of a zone ends a paragraph: the host's zones are its fields, cells or frames.
    int fins = maPhrase->DonneNombreFinsParagraphe();
    if (fins == 0 && maPhrase->EstDerniereDeZone())
        fins = 1;
    if (fins == 0)
        return UniChaine();
    if (fins == 1 && !PrefsLingPub::Commun()->DonneEspacementParagraphes())
        return UniChaine(u"\r");
    return UniChaine(u"\r\r");
}

void Affichage::AjusteSeparateur(bool derniere) {
    bool triple = false;
    monSeparateur = DonneSeparateur(derniere, triple);
    MetsDrapeaux(kSautTriple, triple);
    MetsDrapeaux(kFinParagraphe, maPhrase->DonneNombreFinsParagraphe() > 0 || maPhrase->EstDerniereDeZone());
    MetsDrapeaux(kMarqueMoteur, maPhrase->EstDerniereDeZone());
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

bool Affichage::EstConcerneeParChangement(const ChangementDicosPerso& changement) const {
    const std::vector<std::string> liste = DonneRegles();
    return changement.ConcernePhrase(std::set<std::string>(liste.begin(), liste.end()), DonneTexte());
}

// ---------------------------------------------------------------------------------------------------
// Containers

InfoDetect* Affichage::DonneConteneur(int jeton) const {
    const auto it = std::lower_bound(mesConteneurs.begin(), mesConteneurs.end(), jeton,
                                     [](const auto& c, int t) { return c->DonneJeton() < t; });
    return it != mesConteneurs.end() && (*it)->DonneJeton() == jeton ? it->get() : nullptr;
}

InfoDetect* Affichage::CreeConteneur(int jeton, int alternatives) {
    const auto it = std::lower_bound(mesConteneurs.begin(), mesConteneurs.end(), jeton,
                                     [](const auto& c, int t) { return c->DonneJeton() < t; });
    if (it != mesConteneurs.end() && (*it)->DonneJeton() == jeton)
        return it->get();
    return mesConteneurs.insert(it, std::make_unique<InfoDetect>(this, jeton, alternatives))->get();
}

bool Affichage::DonneEtendueJetons(int premier, int dernier, bool relatif, int& debut, int& fin) const {
    const int n = DonneNombreJetons();
    if (premier < 0 || dernier < premier || dernier >= n)
        return false;
    const int decalage = relatif ? 0 : std::max(monDebut, 0);
    debut = maPhrase->DonneDebutJeton(premier) + decalage;
    fin = maPhrase->DonneFinJeton(dernier) + decalage;
    return true;
}

bool Affichage::DonneEtendueJeton(int jeton, bool relatif, int& debut, int& fin) const {
    return DonneEtendueJetons(jeton, jeton, relatif, debut, fin);
}

eLangue Affichage::DonneLangueJeton(int jeton) const {
    std::lock_guard verrou(monMutex);
    return monAnalyse ? monAnalyse->DonneLangueJeton(jeton) : kLangueIndefinie;
}

int Affichage::DonnePositionMarque(const Souligne* souligne) const {
    int debut = 0, fin = 0;
    DonneEtendueJeton(souligne->premierJeton, false, debut, fin);
    return debut;
}

CtrlCorrecteurImpl* Affichage::DonneControleur() const {
    return dynamic_cast<CtrlCorrecteurImpl*>(monProprietaire);
}

void Affichage::MemoriseIgnoreIndividuel(Detection* detection) {
    int debut = 0, fin = 0;
    detection->DonneEtendueTexte(debut, fin);
    if (CtrlCorrecteurImpl* controleur = DonneControleur())
        controleur->MemorisePlageIgnoree(this, debut, fin);
}

void Affichage::OublieIgnoreIndividuel(Detection* detection) {
    int debut = 0, fin = 0;
    detection->DonneEtendueTexte(debut, fin);
    if (CtrlCorrecteurImpl* controleur = DonneControleur())
        controleur->OubliePlageIgnoree(this, debut, fin);
}

bool Affichage::EstIgnoreIndividuel(Detection* detection) {
    int debut = 0, fin = 0;
    detection->DonneEtendueTexte(debut, fin);
    const CtrlCorrecteurImpl* controleur = DonneControleur();
    return controleur && controleur->EstPlageIgnoree(this, debut, fin);
}
