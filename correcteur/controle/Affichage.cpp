/*
 * Keeps and draws what the corrector shows for one sentence: detections grouped in containers by
 * token, their underlines, category summaries, variant occurrences and the separator after the
 * text. An analysis comes in once; containers are built from it before it is published under the
 * mutex, and an atomic flag tells when the record may be displayed. A display pass then resets the
 * readings, fills the detections, sets the styles and draws. A correction is first computed as a
 * trimmed replacement, then written to the host's zone, the view and the sentence, after which
 * later positions are shifted.
 */
#include "correcteur/controle/Affichage.h"
#include "correcteur/controle/EntreeDetectionIntervale.h"

#include "application/modules/ChangementDicosPerso.h"
#include "correcteur/controle/CtrlCorrecteurImpl.h"
#include "correcteur/controle/Detection.h"
#include "correcteur/controle/IdentiteDetection.h"
#include "correcteur/controle/InfoDetect.h"
#include "correcteur/fenetre/IFenCorrecteur.h"
#include "fondation/Separateur.h"
#include "fondrel/AlerteDeleguay.h"
#include "fondrel/Exceptions.h"
#include "fondrel/Alertes.h"
#include "fondrel/InfoUniCaractere.h"
#include "fondrel/NormalisationNFC.h"
#include "fondrel/Traduction.h"
#include "lexivor/AnalysePhrase.h"
#include "lexivor/DetectionMoteur.h"
#include "lexivor/MotsMoteur.h"
#include "lexivor/PhraseMoteur.h"
#include "lexivor/PrefsLingPub.h"
#include "lexivor/ReglagesLinguistiques.h"
#include "lexivor/Prisme.h"
#include "lexivor/Segmenteur.h"

#include <algorithm>
#include <mutex>
#include <set>

// The rarely needed data is allocated at the first write. Code that just reads goes through the
// const getters below, which answer with an empty set or list, so a query does not allocate the
// block.
Affichage::Rares& Affichage::DonneRares() {
    if (!mesRares)
        mesRares = std::make_unique<Rares>();
    return *mesRares;
}

const Affichage::EnsembleOccurrences& Affichage::DonneOccurrences() const {
    // Static because a reference to it is returned: it has to outlive the call.
    static const EnsembleOccurrences kAucune;
    return mesRares ? mesRares->occurrences : kAucune;
}

const Affichage::ListeResultats& Affichage::DonneOccurrencesRecherche() const {
    static const ListeResultats kAucun;
    return mesRares ? mesRares->occurrencesRecherche : kAucun;
}

// Takes a reference on the sentence, given back by the destructor, and stores itself as the
// sentence's client data, which is how DonneAffichage finds the record again. The host and the
// owner are kept as plain pointers and may be null.
Affichage::Affichage(Phrase* phrase, HoteAffichage* hote, CtrlCorrecteur* proprietaire)
    : maPhrase(phrase), monHote(hote), monProprietaire(proprietaire) {
    maPhrase->Retiens();
    maPhrase->MetsDonneesClient(this);
    // The text of a sentence object never changes; the engine thread never counts again.
    CalculeCompteurs();
    // Cached so that DonneLongueur need not ask the sentence; AppliqueRemplacement must refresh it
    // after changing the text.
    maLongueurTexte = static_cast<int>(maPhrase->DonneUniTexte().Longueur());
}

// The order of the steps matters: whoever points at this record is told first, then occurrences,
// containers and analysis go, and the sentence is released last because the earlier steps still
// use it.
Affichage::~Affichage() {
    // Set before anything else: a call that comes back during the teardown, to
    // BasculeDetectionSupplementaire or MetsEtatSouligneVariante, then returns without touching
    // the record.
    mesDrapeaux.fetch_or(kMourante);
    // The bubble must not keep a record that goes, nor its underlines.
    if (CtrlCorrecteurImpl* controleur = DonneControleur())
        controleur->OublieCibleTooltip(this, -1);
    // The interval rows leave the list while the record can still answer for them.
    VideIntervalles();
    if (monHote)
        monHote->OubliePhrase(this);
    // The rows leave the list before the analysis that they point into goes.
    if (mesRares) {
        // The set holds plain pointers that this record owns, so each one is deleted by hand
        // before the set is cleared.
        for (OccVariante* o : mesRares->occurrences)
            delete o;
        mesRares->occurrences.clear();
    }
    mesConteneurs.clear();
    if (mesRares)
        mesRares->marqueSeparateur.reset();
    // Another record may already have registered itself on the same sentence; clearing without
    // this test would cut that one off.
    if (maPhrase->DonneDonneesClient() == this)
        maPhrase->MetsDonneesClient(nullptr);
    monAnalyse.reset();
    maPhrase->Libere();
}

// The cast holds because the constructor stores an Affichage as client data. Gives null for a null
// sentence or for one without a record.
Affichage* Affichage::DonneAffichage(const Phrase* phrase) {
    return phrase ? static_cast<Affichage*>(phrase->DonneDonneesClient()) : nullptr;
}

// Takes ownership of the analysis; one that is refused is deleted on return. The fetch_or tests
// and sets the flag in one step, so of two simultaneous calls just one goes on. The flag must be
// up before MetsAnalyse, since CreeConteneurs does nothing without it.
void Affichage::RecoisAnalyse(AnalysePhrase* analyse) {
    std::unique_ptr<AnalysePhrase> a(analyse);
    // A record takes one analysis in its life: a changed text or changed settings come back from the
    // engine as a new sentence, hence a new record. A second hand-over would pull the analysis from
    // under a reader on the main thread; it is dropped.
    if (mesDrapeaux.fetch_or(kAnalyseeUneFois) & kAnalyseeUneFois)
        return;
    MetsAnalyse(a.release(), false);
    std::lock_guard verrou(Verrou());
    monAnalysee = true;
    // The record is analysed but still waiting, so it stays undisplayable until PrendsAttente
    // clears this.
    monEnAttente = true;
    NoteAffichable();
}

// Takes ownership of the analysis. With null, the sentence is merely laid out: its text is counted
// if that gave nothing so far, and an analysis already present keeps its token count. With an
// analysis, everything derived from it is built first and the pointer is swapped in at the end.
void Affichage::MetsAnalyse(AnalysePhrase* analyse, bool drapeau) {
    std::unique_ptr<AnalysePhrase> a(analyse);
    if (!a) {
        // A sentence laid out again keeps what it counted; the separator is its list's business.
        if (monNombreCaracteres > 0)
            return;
        CalculeCompteurs();
        const int jetons = maPhrase->AttacheAnalyse(nullptr, drapeau);
        std::lock_guard verrou(Verrou());
        // The count from a layout without analysis must not replace the one that belongs to a
        // published analysis.
        if (!monAnalyse)
            monNombreJetons = jetons;
        NoteAffichable();
        return;
    }
    const int jetons = maPhrase->AttacheAnalyse(a.get(), drapeau);
    // The containers and their underlines are made before the analysis is published: a reader that
    // finds the analysis under the mutex finds them complete, and the main thread reads them only
    // once the record is displayable.
    {
        std::lock_guard verrou(Verrou());
        monNombreJetons = jetons;
        NoteAffichable();
    }
    // Comes after AttacheAnalyse because the containers are bounded by the sentence's token count
    // as well as by the analysis's.
    CreeConteneurs(*a);
    CreeDetectionsIntervalles(*a);
    // The word data too, before the analysis is published: the repetition groups read it once shown.
    MetsDonneesMots(DonneesMotsSelonReglages(a.get()));
    // Readers take the analysis under the mutex: the old one goes only once nobody can reach it.
    std::unique_ptr<AnalysePhrase> ancienne;
    // Declared after `ancienne`, the lock is released first at the end of the block, so the old
    // analysis is destroyed outside the mutex.
    std::lock_guard verrou(Verrou());
    ancienne = std::move(monAnalyse);
    monAnalyse = std::move(a);
}

void Affichage::InvalideAnalyse() {
    maPhrase->Invalide();
}

// Both counts are read from the sentence's present text, so this has to run again after a
// correction; ApresCorrection does it.
void Affichage::CalculeCompteurs() {
    const UniChaine& texte = DonneTexte();
    monNombreMots = CompteMots(texte);
    monNombreCaracteres = CompteCaracteres(texte);
}

// Counts a number as one word even when blanks, points or commas group its digits. `12 500,5 kg`
// gives 2: the blank and the comma each stand before a digit and are skipped with it, the blank
// before `kg` ends the number, and `kg` is the second word. For the same reason `10 20` counts as
// one word, but `10, 20` as two.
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
            // Letters glued to the number belong to it: `3e` is one word.
            while (i < n && estMot(t[i]))
                ++i;
        } else if (EstLettre(c)) {
            ++mots;
            ++i;
            while (i < n && estMot(t[i]))
                ++i;
        } else {
            // A sign that is neither digit nor letter counts for nothing and is skipped alone, so
            // a letter right after it still starts a word.
            ++i;
        }
        while (i < n && !estMot(t[i]))
            ++i;
    }
    return mots;
}

// Counts UTF-16 units that are not spaces, so a character written as a surrogate pair counts for
// two.
int Affichage::CompteCaracteres(const UniChaine& texte) {
    const std::u16string& t = texte.u16();
    return static_cast<int>(std::count_if(t.begin(), t.end(), [](char16_t c) { return !EstEspace(c); }));
}

void Affichage::MarqueEnAttente() {
    std::lock_guard verrou(Verrou());
    monEnAttente = true;
    NoteAffichable();
}

// Reads and clears the waiting mark under one lock, so of two callers only one gets true. Clearing
// it is what can make an analysed record displayable.
bool Affichage::PrendsAttente() {
    std::lock_guard verrou(Verrou());
    const bool attente = monEnAttente;
    monEnAttente = false;
    NoteAffichable();
    return attente;
}

bool Affichage::EstAnalysee() const {
    std::lock_guard verrou(Verrou());
    return monAnalysee;
}

bool Affichage::EstEnAttente() const {
    std::lock_guard verrou(Verrou());
    return monEnAttente;
}

// Read without the mutex. The acquire pairs with the release in NoteAffichable: a thread that sees
// the record displayable also sees the containers and the analysis written before.
bool Affichage::EstNonAffichable() const {
    return !monAffichable.load(std::memory_order_acquire);
}

// Must be called with the mutex held, as the callers here do, because it combines three fields
// guarded by it. A record is displayable once analysed, no longer waiting and with at least one
// token. Whoever changes one of the three has to call this afterwards.
void Affichage::NoteAffichable() {
    monAffichable.store(monAnalysee && !monEnAttente && monNombreJetons != 0, std::memory_order_release);
}

int Affichage::DonneLongueur(bool avecSeparateur) const {
    return maLongueurTexte + (avecSeparateur ? monNombreRetours : 0);
}

int Affichage::DonneEspacementParagraphes() {
    return PrefsLingPub::Commun()->DonneEspacementParagraphes() ? 1 : 0;
}

// Gives how many paragraph marks follow the sentence, from 0 to 3. Three stand for a break after a
// sentence that is not the last. One paragraph end gives 1 mark, or 2 when paragraphs are spaced
// out; two or more ends give 2. Without a host there are none.
int Affichage::DonneNombreRetours(bool derniere, int& espacement) const {
    if (!monHote)
        return 0;
    if (!derniere && maPhrase->EstSuivieDUnSaut())
        return 3;
    // The end of a zone ends a paragraph: the host's zones are its fields, cells or frames.
    int fins = maPhrase->DonneNombreFinsParagraphe();
    if (fins == 0 && maPhrase->EstDerniereDeZone())
        fins = 1;
    if (fins == 0)
        return 0;
    if (fins == 1) {
        // A negative value means that the setting has not been read yet. It is handed back through
        // the reference, so a caller that goes through many sentences with the same variable reads
        // the setting once.
        if (espacement < 0)
            espacement = DonneEspacementParagraphes();
        return espacement ? 2 : 1;
    }
    return 2;
}

// Builds the separator from the count of DonneNombreRetours; `triple` tells the form of three
// marks apart, which also gets a drawn mark in the view.
UniChaine Affichage::DonneSeparateur(bool derniere, bool& triple) const {
    int espacement = -1;
    const int retours = DonneNombreRetours(derniere, espacement);
    triple = retours == 3;
    return UniChaine(std::u16string(static_cast<std::size_t>(retours), u'\r'));
}

// Tells whether the separator would come out the same, without building it; `espacement` can be
// shared over a whole list in the way DonneNombreRetours describes.
bool Affichage::EstSeparateurAJour(bool derniere, int& espacement) const {
    // The separators are made of paragraph marks only: their length tells them apart.
    const int retours = DonneNombreRetours(derniere, espacement);
    return monNombreRetours == retours &&
           (retours == 3) == ((DonneDrapeaux() & kSautTriple) != 0);
}

// Stores the count and the flags that the rest reads: DonneLongueur adds the count,
// AjusteSeparateurVue looks at the triple flag. The count is at most 3, so it fits the narrow
// type. It changes the sentence's length in the view, and thus where the next one must start.
void Affichage::AjusteSeparateur(bool derniere) {
    bool triple = false;
    monNombreRetours = static_cast<std::uint8_t>(DonneSeparateur(derniere, triple).Longueur());
    MetsDrapeaux(kSautTriple, triple);
    MetsDrapeaux(kFinParagraphe, maPhrase->DonneNombreFinsParagraphe() > 0 || maPhrase->EstDerniereDeZone());
    MetsDrapeaux(kMarqueMoteur, maPhrase->EstDerniereDeZone());
}

// The lock covers reading the pointer, not its use afterwards: the caller relies on the analysis
// not being replaced while it works with it.
const AnalysePhrase* Affichage::DonneAnalyse() const {
    std::lock_guard verrou(Verrou());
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

// Gives the underlines that the present mode shows: the one of the mode if its style is not 0,
// then the one over a group of tokens. Empty as long as the record is not displayable.
std::vector<const Souligne*> Affichage::DonneSoulignes() const {
    std::vector<const Souligne*> soulignes;
    if (EstNonAffichable())
        return soulignes;
    const int d = DonneModeAffichage();
    for (const auto& c : mesConteneurs) {
        if (const Souligne* s = c->DonneSouligne(d); s && s->DonneStyle() != 0)
            soulignes.push_back(s);
        if (c->ASpanVisible(d))
            soulignes.push_back(c->DonneSouligneSpan());
    }
    return soulignes;
}

// `genres` is a mask of the values 1, 2 and 4, so 3 counts the detections of the first two
// together.
int Affichage::DonneNombreDetections(int genres) const {
    if (EstNonAffichable())
        return 0;
    int n = 0;
    for (const auto& c : mesConteneurs) {
        ListeMoteur liste;
        c->CollecteDetectionsMoteur(genres, liste);
        n += static_cast<int>(liste.size());
    }
    return n;
}

// The std::set makes each rule come out once and in alphabetical order, even when several tokens
// carry it.
std::vector<std::string> Affichage::DonneRegles() const {
    std::set<std::string> regles;
    if (!EstNonAffichable())
        for (int t = 0; t < monNombreJetons; ++t)
            monAnalyse->DonneRegles(t, regles, 1);
    return std::vector<std::string>(regles.begin(), regles.end());
}

// ---------------------------------------------------------------------------------------------------
// Containers

InfoDetect* Affichage::DonneConteneur(int jeton) const {
    // The containers are sorted by token with at most one for each, which makes the binary search
    // valid. With containers at 2, 5 and 9, token 5 finds its own, while 6 stops at 9, does not
    // match and gives null.
    const auto it = std::lower_bound(mesConteneurs.begin(), mesConteneurs.end(), jeton,
                                     [](const auto& c, int t) { return c->DonneJeton() < t; });
    return it != mesConteneurs.end() && (*it)->DonneJeton() == jeton ? it->get() : nullptr;
}

// Inserting at the place found keeps the list sorted, which the other searches depend on. A token
// that already has a container gets that one back, and `alternatives` is then ignored.
InfoDetect* Affichage::CreeConteneur(int jeton, int alternatives) {
    const auto it = std::lower_bound(mesConteneurs.begin(), mesConteneurs.end(), jeton,
                                     [](const auto& c, int t) { return c->DonneJeton() < t; });
    if (it != mesConteneurs.end() && (*it)->DonneJeton() == jeton)
        return it->get();
    return mesConteneurs.insert(it, std::make_unique<InfoDetect>(this, jeton, alternatives))->get();
}

// `dernier` is included, while `fin` is the position just after the text. A bad range returns
// false and leaves both outputs as they were, so callers give them a value beforehand.
bool Affichage::DonneEtendueJetons(int premier, int dernier, bool relatif, int& debut, int& fin) const {
    const int n = DonneNombreJetons();
    if (premier < 0 || dernier < premier || dernier >= n)
        return false;
    // A record not in the view has a negative start, taken as 0. For a sentence that starts at
    // 100, a token at 4 to 9 comes out as 104 to 109, or as 4 to 9 when `relatif` is set.
    const int decalage = relatif ? 0 : std::max(monDebut, 0);
    debut = maPhrase->DonneDebutJeton(premier) + decalage;
    fin = maPhrase->DonneFinJeton(dernier) + decalage;
    return true;
}

bool Affichage::DonneEtendueJeton(int jeton, bool relatif, int& debut, int& fin) const {
    return DonneEtendueJetons(jeton, jeton, relatif, debut, fin);
}

// Takes the lock because the language may be asked for before the record is displayable, while the
// analysis is still being published.
eLangue Affichage::DonneLangueJeton(int jeton) const {
    std::lock_guard verrou(Verrou());
    return monAnalyse ? monAnalyse->DonneLangueJeton(jeton) : kLangueIndefinie;
}

// Position in the view for a mark. The container's token goes before the underline's own first
// token, and a token out of range gives the start of the sentence.
int Affichage::DonnePositionMarque(const Souligne* souligne) const {
    const int jeton = souligne->monConteneur ? souligne->monConteneur->DonneJeton() : souligne->premierJeton;
    if (jeton < 0 || jeton >= DonneNombreJetons())
        return std::max(monDebut, 0);
    int p = maPhrase->DonneDebutJeton(jeton);
    const std::u16string& texte = DonneTexte().u16();
    // For style 2 the mark moves before a blank that precedes the token: with the token at 6 and a
    // blank at 5, the position is 5.
    if (souligne->DonneStyle() == 2 && p > 0 && EstBlanc(texte[static_cast<std::size_t>(p - 1)]))
        --p;
    return p + std::max(monDebut, 0);
}

// Null when the owner is missing or is of another class. The drawing methods then talk to the
// window themselves instead of going through the controller.
CtrlCorrecteurImpl* Affichage::DonneControleur() const {
    return dynamic_cast<CtrlCorrecteurImpl*>(monProprietaire);
}

// Cases ignored one by one are remembered by the controller and not here, since a sentence
// analysed again comes back with a new record.
void Affichage::MemoriseIgnoreIndividuel(Detection* detection) {
    if (CtrlCorrecteurImpl* controleur = DonneControleur())
        controleur->MemoriseDetectionIgnoree(detection);
}

void Affichage::OublieIgnoreIndividuel(Detection* detection) {
    if (CtrlCorrecteurImpl* controleur = DonneControleur())
        controleur->OublieDetectionIgnoree(detection);
}

bool Affichage::EstIgnoreIndividuel(Detection* detection) {
    const CtrlCorrecteurImpl* controleur = DonneControleur();
    return controleur && controleur->EstDetectionIgnoreeMemorisee(detection);
}

// ---------------------------------------------------------------------------------------------------
// Containers and underlines from a new analysis

IFenCorrecteur* Affichage::DonneFenetre() const {
    return monHote ? monHote->DonneFenetreVue() : nullptr;
}

// Works on the analysis it is given, because CreeConteneurs runs before that analysis is published
// in `monAnalyse`. Without one the group is the token itself.
void Affichage::DonneGroupe(const AnalysePhrase* analyse, int jeton, int& premier, int& dernier) const {
    premier = dernier = jeton;
    if (analyse)
        analyse->DonneGroupeJeton(jeton, premier, dernier);
}

// The same question put to the published analysis. As long as the record is not displayable the
// answer is the token alone, so callers can always use the two outputs.
void Affichage::DonneGroupeJeton(int jeton, int& premier, int& dernier) const {
    premier = dernier = jeton;
    if ((DonneDrapeaux() & kAnalyseeUneFois) && !EstNonAffichable())
        monAnalyse->DonneGroupeJeton(jeton, premier, dernier);
}

// Makes containers and underlines, but fills in no detections: RemplisDetections does that in the
// display pass. Tokens are limited to what both the analysis and the sentence have, since the
// underlines are later placed by the sentence's token positions.
void Affichage::CreeConteneurs(const AnalysePhrase& analyse) {
    const int jetons = std::min(analyse.DonneNombreJetons(), DonneNombreJetons());
    if (jetons == 0 || !(DonneDrapeaux() & kAnalyseeUneFois))
        return;
    for (int t = 0; t < jetons; ++t) {
        int n = 1;
        bool genres[3] = {};
        int k = 0;
        for (const int genre : {1, 2, 4})
            genres[k++] = analyse.ADetectionsGenre(t, n, genre);
        const bool marque = analyse.APositionMarquee(t);
        if (!genres[0] && !genres[1] && !genres[2] && !marque)
            continue;
        // The container sits at the first token of the group, so several tokens of one group share
        // a container, and CreeConteneur must be able to find an existing one.
        int premier = t, dernier = t;
        DonneGroupe(&analyse, t, premier, dernier);
        k = 0;
        for (const int genre : {1, 2, 4})
            if (genres[k++])
                CreeSouligne(genre, premier, dernier, n, false);
        if (marque)
            CreeSoulignePosition(premier, dernier, n);
    }
    std::vector<std::pair<int, int>> groupes;
    analyse.DonneGroupesJetons(groupes);
    for (const auto& [debut, fin] : groupes) {
        // The pairs exclude their end, hence `fin - 1` below. Both ends are widened to their token
        // groups: for a pair 3 to 6, if token 3 belongs to 2-3 and token 5 to 5-6, the underline
        // runs from token 2 to token 6.
        if (debut < 0 || fin <= debut || fin > jetons)
            continue;
        int premier = debut, dernier = debut, p = 0, d = 0;
        DonneGroupe(&analyse, debut, premier, d);
        DonneGroupe(&analyse, fin - 1, p, dernier);
        CreeSouligne(1, premier, dernier, 1, true);
    }
}

namespace {
// The controller may supply its own kind of underline; if there is no controller, or it returns
// none, the library's class is used. The result is therefore not null.
Souligne* NouveauSouligne(CtrlCorrecteurImpl* controleur, InfoDetect* conteneur, int premier, int dernier) {
    if (controleur)
        if (Souligne* s = controleur->CreeSouligne(conteneur, premier, dernier))
            return s;
    return new SouligneLib(conteneur, premier, dernier);
}
} // namespace

// Genre 4 gets a container and no underline: its detections appear in lists and summaries, and
// here there is nothing to draw for it.
void Affichage::CreeSouligne(int genre, int premier, int dernier, int alternatives, bool span) {
    InfoDetect* conteneur = CreeConteneur(premier, alternatives);
    if (genre == 4)
        return;
    Souligne* s = NouveauSouligne(DonneControleur(), conteneur, premier, dernier);
    s->genre = genre;
    conteneur->MetsSouligne(genre, span, s);
}

void Affichage::CreeSoulignePosition(int premier, int dernier, int alternatives) {
    InfoDetect* conteneur = CreeConteneur(premier, alternatives);
    conteneur->MetsMarque(NouveauSouligne(DonneControleur(), conteneur, premier, dernier));
}

// ---------------------------------------------------------------------------------------------------
// Display pass

int Affichage::DonneMode() const {
    // The mode is a mask over the genres: bit 1 for the language detections, bit 2 for typography.
    // Without a controller just the first is on.
    const CtrlCorrecteurImpl* controleur = DonneControleur();
    return controleur ? controleur->DonneModeCorr() : 1;
}

// Differs from DonneMode in list mode, where the view shows the underlines of mode 1 whatever mode
// is chosen. Drawing and navigation use this one.
int Affichage::DonneModeAffichage() const {
    const CtrlCorrecteurImpl* controleur = DonneControleur();
    if (!controleur)
        return 1;
    return controleur->EstEnModeListe() ? 1 : controleur->DonneModeCorr();
}

bool Affichage::JetonEstActif(int jeton) const {
    // The first token counts as active even before the record is displayable; the others depend on
    // the analysis.
    if (jeton == 0)
        return true;
    return !EstNonAffichable() && monAnalyse->EstJetonActif(jeton);
}

// The reading that the user chose goes before the current one, and `choisie` tells which of the
// two was returned, as the analysis gives different values for them. A choice of -1 means that
// there is none.
int Affichage::DonneAlternativeAffichee(int jeton, bool& choisie) const {
    choisie = false;
    const InfoDetect* c = DonneConteneur(jeton);
    if (!c || !(DonneDrapeaux() & kAnalyseeUneFois) || monNombreJetons == 0)
        return 0;
    if (c->DonneAlternativeChoisie() >= 0) {
        choisie = true;
        return c->DonneAlternativeChoisie();
    }
    return c->DonneAlternativeCourante();
}

void Affichage::RafraichisDetections() {
    // A record not displayable yet still brings its interval rows in line with the list.
    if (EstNonAffichable()) {
        RafraichisIntervalles();
        return;
    }
    // The order matters: the reset sets how many readings each container has, the filling reads
    // that number, and the styles are worked out from the filled lists.
    ReinitialiseAlternatives();
    RemplisDetections();
    RafraichisIntervalles();
    AjusteStylesSoulignes();
}

// Takes in proposals that reached the analysis after the first display. Returns true when there
// were some, so that the caller knows the display changed. Only the readings' lists are read
// again; typography and style lists stay as they are.
bool Affichage::PrendsSuggestionsArrivees() {
    if (EstNonAffichable() || !monAnalyse->PrendsSuggestionsArrivees())
        return false;
    // A single proposal leaves a token one reading, a new one: every token's readings are read again.
    for (const auto& c : mesConteneurs) {
        const int t = c->DonneJeton();
        const int nombre = monAnalyse->DonneNombreAlternatives(t);
        if (nombre != c->DonneNombreAlternatives()) {
            // Only the readings come new: the reading the user chose, if any, stays chosen.
            c->MetsNombreAlternatives(nombre);
            c->MetsAlternativeCourante(monAnalyse->DonneAlternativeCourante(t));
        }
        c->MarqueChangeDetections();
        if (!JetonEstActif(t))
            continue;
        // With fewer than two readings there is no set of readings to lay out, and reading 0 holds
        // everything.
        if (nombre < 2)
            RemplisAlternative(t, 0);
        else
            RemplisAlternatives(t);
    }
    AjusteStylesSoulignes();
    // A record not shown in the view keeps the new styles until it is drawn.
    if (EstAffichee())
        AfficheSoulignes();
    return true;
}

bool Affichage::AttendSuggestions() const {
    return !EstNonAffichable() && monAnalyse->AttendSuggestions();
}

void Affichage::DemandeSuggestionsUrgentes(int jeton) {
    if (!EstNonAffichable())
        monAnalyse->DemandeSuggestionsUrgentes(jeton);
}

void Affichage::ReinitialiseAlternatives() {
    if (EstNonAffichable())
        return;
    // The analysis is reset first because the counts and the initial reading asked for in the loop
    // must be those of the reset state.
    monAnalyse->Reinitialise();
    for (const auto& c : mesConteneurs) {
        c->MarqueChangeDetections();
        c->MetsNombreAlternatives(monAnalyse->DonneNombreAlternatives(c->DonneJeton()));
        c->MetsAlternativeCourante(0);
        // A token whose reading had been chosen falls back to the analysis's initial reading; a
        // token without a choice keeps -1.
        if (c->DonneAlternativeChoisie() != -1)
            c->MetsAlternativeChoisie(monAnalyse->DonneAlternativeInitiale(c->DonneJeton()));
    }
}

void Affichage::RemplisDetections() {
    if (EstNonAffichable())
        return;
    // The readings are filled first, since typography, style and the values passed to the sentence
    // all depend on the reading shown. Inactive tokens are left with the lists they have.
    for (const auto& c : mesConteneurs) {
        const int t = c->DonneJeton();
        if (!JetonEstActif(t))
            continue;
        if (c->DonneNombreAlternatives() < 2)
            RemplisAlternative(t, 0);
        else
            RemplisAlternatives(t);
        RemplisGenre(t, 2);
        RemplisGenre(t, 4);
        TransmetsValeursJetons(t);
    }
}

void Affichage::RemplisAlternatives(int jeton) {
    InfoDetect* c = DonneConteneur(jeton);
    if (!c || EstNonAffichable())
        return;
    c->MetsAlternativeCourante(monAnalyse->DonneAlternativeCourante(jeton));
    c->MetsEtatsAlternatives();
    for (int a = 0; a < c->DonneNombreAlternatives(); ++a)
        RemplisAlternative(jeton, a);
}

// Fills the list of one reading with the primary detections in front and the secondary ones
// behind, and passes the number of primary ones along. DonneStyleSouligne tells them apart by
// their index alone, so this order must be kept.
void Affichage::RemplisAlternative(int jeton, int alternative) {
    InfoDetect* c = DonneConteneur(jeton);
    if (!c || EstNonAffichable())
        return;
    AnalysePhrase::ListeDetections primaires, secondaires;
    monAnalyse->DonneDetectionsAlternative(jeton, alternative, primaires, secondaires);
    if (c->ADetectionSupplementaire())
        if (const DetectionMoteur* d = monAnalyse->DonneDetectionSupplementaire(jeton))
            primaires.push_back(d);
    // Taken after the extra detection is added and before the secondary ones are: 2 primary, 1
    // extra and 4 secondary give a list of 7 with n at 3.
    const int n = static_cast<int>(primaires.size());
    primaires.insert(primaires.end(), secondaires.begin(), secondaires.end());
    c->MetsAlternative(alternative, std::move(primaires), n);
}

// Typography and style lists belong to the reading shown, so they have to be filled again whenever
// another reading is chosen.
void Affichage::RemplisGenre(int jeton, int genre) {
    if (EstNonAffichable())
        return;
    bool choisie = false;
    const int alternative = DonneAlternativeAffichee(jeton, choisie);
    AnalysePhrase::ListeDetections liste;
    monAnalyse->DonneDetectionsGenre(jeton, alternative, genre, choisie, liste);
    InfoDetect* c = DonneConteneur(jeton);
    if (!c)
        return;
    if (genre == 2)
        c->MetsListeTypographie(std::move(liste));
    else
        c->MetsListeStyle(std::move(liste));
}

void Affichage::TransmetsValeursJetons(int jeton) {
    if (EstNonAffichable())
        return;
    bool choisie = false;
    const int s = DonneAlternativeAffichee(jeton, choisie);
    const int mots = monAnalyse->DonneNombreMots(jeton, s);
    // A token with a single word has nothing to share out over a group, so the sentence keeps the
    // values it has.
    if (mots <= 1)
        return;
    int premier = jeton, dernier = jeton;
    DonneGroupeJeton(jeton, premier, dernier);
    // One value for each token of the group, 0 where no word starts. For a group 4 to 6 with words
    // at tokens 4 and 6 the list is the first word's value, 0, then the second word's value.
    std::vector<std::int32_t> valeurs(static_cast<std::size_t>(dernier - premier + 1), 0);
    // Starts one below the token so that a word on the token itself is accepted.
    int precedent = jeton - 1;
    for (int j = 0; j < mots; ++j) {
        int t = 0;
        std::int32_t x = 0, y = 0;
        monAnalyse->DonneValeursMot(jeton, s, j, t, x, y);
        // Words must move forward through the tokens. A second word on the same token is skipped,
        // so the first one gives the value.
        if (t <= precedent)
            continue;
        precedent = t;
        // A word outside the group would write beyond the list; it raises an exception before the
        // sentence is touched.
        const int i = t - premier;
        if (i < 0 || i >= static_cast<int>(valeurs.size()))
            sdd::exceptions::LanceIndexHorsBorne(i, 0, static_cast<long>(valeurs.size()) - 1);
        valeurs[static_cast<std::size_t>(i)] = choisie ? y : x;
    }
    maPhrase->MetsValeursJetons(premier, dernier, valeurs);
}

// ---------------------------------------------------------------------------------------------------
// Category summaries

void Affichage::ReconstruisTousLesResumes() {
    if (EstNonAffichable())
        return;
    for (const auto& c : mesConteneurs) {
        // The style list is read again first, because the summaries are made from the lists held
        // by the container.
        RemplisGenre(c->DonneJeton(), 4);
        ReconstruisResumes(c->DonneJeton());
    }
}

// Gathers one presence mark and one identity for each category over the three genres, then lets
// the container rebuild its rows from both arrays. Needs an owner; without one no rows are made.
void Affichage::ReconstruisResumes(int jeton) {
    InfoDetect* c = DonneConteneur(jeton);
    if (!c || !monProprietaire || EstNonAffichable())
        return;
    bool presents[kNombreCategories] = {};
    IdentiteDetection identites[kNombreCategories];
    for (const int genre : {1, 2, 4})
        RemplisResumes(genre, jeton, presents, identites);
    c->ReconstruisDetections(presents, identites);
}

// Sums up the detections of one genre by category: `presents` says that the category gets a row,
// `identites` collects what recognises the same case elsewhere. Genres 1 and 2 are left out when
// their underline has style 0, so the styles must be set before; genre 4 has no underline and is
// not tested.
void Affichage::RemplisResumes(int genre, int jeton, bool presents[kNombreCategories],
                               IdentiteDetection identites[kNombreCategories]) const {
    const InfoDetect* c = DonneConteneur(jeton);
    if (!c)
        return;
    // The underline over a group is reported as category 3. As the mark is already set when the
    // loop starts, detections of category 3 on this token add no identity bits.
    if (genre == 1 && c->DonneSouligneSpan() && c->DonneSouligneSpan()->DonneStyle() != 0)
        presents[3] = true;
    const int n = c->DonneNombreAlternatives();
    // A language reading's detections of the main categories all go under the lowest one.
    int m = kNombreCategories;
    const InfoDetect::ListeMoteurCompacte* liste = nullptr;
    if (genre == 4) {
        liste = &c->DonneListeStyle();
    } else {
        const Souligne* s = c->DonneSouligne(genre);
        if (!s || s->DonneStyle() == 0)
            return;
        if (genre == 2) {
            liste = &c->DonneListeTypographie();
        } else {
            // Finds the lowest main category in the reading that the analysis picks for summaries.
            // Categories 2 and 5 and the variants stay out of it. Detections of categories 1 and 3
            // give m = 1, and both are later filed under 1.
            for (const DetectionMoteur* d : c->DonneListeAlternative(monAnalyse->DonneAlternativeResume(jeton))) {
                const int k = c->DonneCategorie(1, d);
                if (!d->EstVariante() && k != 2 && k != 5)
                    m = std::min(m, k);
            }
            // An ambiguous token gets a row even if its summary reading has no detection of a main
            // category; category 4 is then used.
            if (n > 1)
                presents[m == kNombreCategories ? 4 : m] = true;
            liste = &c->DonneListeAlternative(-1);
        }
    }
    for (const DetectionMoteur* d : *liste) {
        if (d->EstVariante())
            continue;
        int k = c->DonneCategorie(genre, d);
        if (k < 0 || k >= kNombreCategories)
            continue;
        if (m != kNombreCategories && k != 2 && k != 5)
            k = m;
        // Of an ambiguous token only what every reading shares is summed up.
        if (genre == 1 && n != 1 && k != 2 && k != 5)
            continue;
        IdentiteDetection& identite = identites[k];
        const std::uint32_t voulus = d->DonneBitsIdentite();
        // A detection without identity bits cancels the identity of its whole category for good.
        // With bits 2, then 0, then 4, the result is 2, then 0, and stays 0: the category is
        // marked present by then, so the branch below is no longer taken.
        if (voulus == 0) {
            identite.mesBitsVoulus = 0;
        } else if (identite.mesBitsVoulus != 0 || !presents[k]) {
            identite.mesBitsVoulus |= voulus;
            // The engine adds its ids to a std::set: they join the identity's own.
            std::set<std::int32_t> ajouts;
            if (d->RemplisIdentite(ajouts, voulus))
                ajouts.insert(d->DonneIdRangee());
            for (const std::int32_t id : ajouts)
                identite.mesIdRangees.insert(id);
        }
        // Called after the bits were merged, which the comparison there relies on, and before the
        // category is marked present, since that mark tells the first detection from the later
        // ones.
        FusionneTexteCommun(identite, *d, !presents[k]);
        presents[k] = true;
    }
    // The categories are split by genre: 0 to 5 for genre 1, 6 to 9 for genre 2, and from 10 on
    // for genre 4. Identities already cancelled are not completed.
    const int premiere = genre == 1 ? 0 : genre == 2 ? 6 : 10;
    const int fin = genre == 1 ? 6 : genre == 2 ? 10 : kNombreCategories;
    for (int k = premiere; k < fin; ++k)
        if (identites[k].mesBitsVoulus != 0)
            CompleteResume(genre, jeton, identites[k]);
}

// Keeps a common text only while all the detections of the category agree on it. The first one
// sets it; a later one with another text, or without any, clears text and number, and nothing can
// set them again because `premiere` is then false.
void Affichage::FusionneTexteCommun(IdentiteDetection& identite, const DetectionMoteur& detection, bool premiere) {
    const bool commun = detection.ATexteCommun();
    if (premiere && commun) {
        identite.monNumeroCommun = detection.DonneNumeroCommun();
        identite.monTexteCommun = IdentiteDetection::CopieTexte(detection.DonneTexteCommun().EnUTF8());
        return;
    }
    if (!identite.monTexteCommun && !commun)
        return;
    // Agreement on the text is not enough: if a detection asked for more than the bit 0x01, the
    // common text is dropped as well.
    if (identite.monTexteCommun && commun && identite.mesBitsVoulus == 0x01 &&
        detection.DonneTexteCommun().EnUTF8() == identite.monTexteCommun.get())
        return;
    identite.monNumeroCommun = 0;
    identite.monTexteCommun.reset();
}

// Fetches the parts that the identity's bits ask for. Where a part cannot be given, the bits are
// set to 0, which means that the category has no identity, rather than leaving it half filled.
void Affichage::CompleteResume(int genre, int jeton, IdentiteDetection& identite) const {
    identite.maLangue = monAnalyse->DonneLangueJeton(jeton);
    if (identite.mesBitsVoulus & IdentiteDetection::kVeutMot) {
        // A token that holds several words has no single word to stand for the case.
        if (monAnalyse->DonneNombreInfosMot(jeton) >= 2) {
            identite.mesBitsVoulus = 0;
            return;
        }
        if (const InfoMot* info = monAnalyse->DonneInfoMot(jeton))
            identite.monMot = info->CreeMotPourPrismeMots(0);
    }
    const UniChaine texte = monAnalyse->DonneTexteJeton(jeton);
    if (identite.mesBitsVoulus & IdentiteDetection::kVeutTexteJeton)
        identite.monTexteJeton = IdentiteDetection::CopieTexte(texte.EnUTF8());
    if (identite.mesBitsVoulus & IdentiteDetection::kVeutTexteRemplacement)
        identite.monTexteRemplacement = IdentiteDetection::CopieTexte(DonneTexteRemplacement(genre, jeton).EnUTF8());
    if (identite.mesBitsVoulus & IdentiteDetection::kVeutClasseParenthese) {
        // The class is taken from the first character of the token; an empty token or another
        // character gives 0 and cancels the identity.
        identite.maClasseParenthese = texte.EstVide() ? 0 : DonneClasseParenthese(texte[0]);
        if (identite.maClasseParenthese == 0)
            identite.mesBitsVoulus = 0;
    }
}

// Gives both signs of a pair the code of the opening one, so that the two count as the same case:
// `(` and `)` give 40, `«` and `»` give 171. Dashes of all kinds share 8212, the em dash, and 0
// means no such sign.
std::uint16_t Affichage::DonneClasseParenthese(char16_t c) {
    switch (c) {
    case u'"':
        return 34;
    case u'\'':
        return 39;
    case u'(':
    case u')':
        return 40;
    case u'<':
    case u'>':
        return 60;
    case u'[':
    case u']':
        return 91;
    case u'{':
    case u'}':
        return 123;
    case u'\u00AB':
    case u'\u00BB':
        return 171;
    case u'\u2018':
    case u'\u2019':
        return 8216;
    case u'\u201C':
    case u'\u201D':
        return 8220;
    case u'\u2039':
    case u'\u203A':
        return 8249;
    default:
        return EstTiret(c) ? 8212 : 0;
    }
}

// ---------------------------------------------------------------------------------------------------
// Variant occurrences

void Affichage::CollecteVariantes(EnsembleOccurrences& sortie) const {
    // Adds an occurrence for each variant of each word in the reading shown. The set receives
    // plain pointers, and the caller has to delete them or hand them on.
    if (EstNonAffichable())
        return;
    // An occurrence keeps a modifiable pointer to its record, although collecting changes nothing
    // here.
    auto* moi = const_cast<Affichage*>(this);
    std::vector<const Variante*> variantes;
    for (int t = 0; t >= 0 && t < monNombreJetons;) {
        bool choisie = false;
        const int s = DonneAlternativeAffichee(t, choisie);
        const int mots = monAnalyse->PeutAvoirVariantes(t, s) ? monAnalyse->DonneNombreMots(t, s) : 0;
        for (int j = 0; j < mots; ++j) {
            int debut = 0, fin = 0;
            const MotAnalyse* mot = monAnalyse->DonneMot(t, s, j, debut, fin);
            if (!mot)
                continue;
            variantes.clear();
            mot->DonneVariantes(!choisie, variantes);
            for (const Variante* v : variantes) {
                // The word's end is excluded while the occurrence wants its last token: a word
                // from 3 to 5 covers tokens 3 and 4. The maximum keeps a word with an empty range
                // on its first token.
                auto* o = new OccVariante(v, moi, debut, std::max(debut, fin - 1), j);
                // The set refuses an occurrence equal to one it has; nobody else knows the refused
                // object, so it is deleted at once.
                if (!sortie.insert(o).second)
                    delete o;
            }
        }
        if (!monAnalyse->JetonSuivant(t))
            break;
    }
}

// Brings the occurrences in line with the present reading while keeping the objects that remain
// valid, so pointers to them stay good. With A and B held and B and C collected, the new B is
// deleted, A is removed, and C alone is announced to the controller.
void Affichage::AjusteVariantes() {
    CtrlCorrecteurImpl* controleur = DonneControleur();
    if (!controleur)
        return;
    EnsembleOccurrences nouvelles;
    CollecteVariantes(nouvelles);
    // Avoids allocating the rare data for a sentence that has no variants and never had any.
    if (nouvelles.empty() && !mesRares)
        return;
    EnsembleOccurrences& occurrences = DonneRares().occurrences;
    EnsembleOccurrences restantes = occurrences;
    std::vector<OccVariante*> ajoutees;
    for (OccVariante* o : nouvelles) {
        if (occurrences.insert(o).second) {
            ajoutees.push_back(o);
        } else {
            // The erase must come before the delete, since the set compares through the object
            // that `o` points to.
            restantes.erase(o);
            delete o;
        }
    }
    for (OccVariante* o : restantes) {
        // Taken out of the set before it is deleted, for the set still reads the object while
        // looking for it.
        occurrences.erase(o);
        delete o;
    }
    if (!ajoutees.empty())
        controleur->AjouteJeuxDeVariantes(ajoutees);
}

// Returns false when the change cannot be made, and true when the text already is as wanted or was
// replaced. A refusal by the analysis to build a new text also counts as nothing to do.
bool Affichage::AppliqueVariante(const OccVariante& occurrence, const Variante* cible) {
    CtrlCorrecteurImpl* controleur = DonneControleur();
    if (!controleur || !controleur->ADocumentCorrige() || EstNonAffichable())
        return false;
    const int a = occurrence.DonnePremierJeton();
    const int b = occurrence.DonneDernierJeton();
    bool choisie = false;
    const int s = DonneAlternativeAffichee(a, choisie);
    const InfoDetect* c = DonneConteneur(a);
    // Tells the analysis that the user has not settled on a reading for this token, which is also
    // the case when it has no container.
    const bool sansChoix = !c || c->DonneAlternativeChoisie() < 0;
    const UniChaine texte = DonneTexteJetons(a, b);
    UniChaine nouveau;
    if (!monAnalyse->AppliqueVariante(a, s, occurrence.DonneMot(), occurrence.DonneVariante(), cible, texte, nouveau,
                                      sansChoix) ||
        nouveau == texte)
        return true;
    return RemplaceJetons(a, b, nouveau);
}

// ---------------------------------------------------------------------------------------------------
// Text, token and position queries

int Affichage::CompteBlancsFinaux() const {
    const std::u16string& t = DonneTexte().u16();
    int n = 0;
    while (n < static_cast<int>(t.size()) && EstBlanc(t[t.size() - 1 - static_cast<std::size_t>(n)]))
        ++n;
    return n;
}

// The trailing blanks and the separator: for `Oui.` followed by two blanks and one paragraph mark,
// the result is the two blanks and the mark.
UniChaine Affichage::DonneFin() const {
    const int blancs = CompteBlancsFinaux();
    return DonneTexte().SousChaine(static_cast<long>(DonneTexte().Longueur()) - blancs) + DonneTexteSeparateur();
}

bool Affichage::EstPhraseComplete() const {
    const std::u16string& t = DonneTexte().u16();
    const auto n = static_cast<std::int32_t>(t.size());
    return n > 0 && lexivor::TrouveDebutPhrase(n - 1, n, std::u16string_view(t)) > 0;
}

int Affichage::DonneFinAnalysee() const {
    int debut = 0, fin = 0;
    // Without tokens the range is 0 to -1, which is refused, and the result is 0.
    return DonneEtendueJetons(0, DonneNombreJetons() - 1, true, debut, fin) ? fin : 0;
}

bool Affichage::JetonPrecedent(int& jeton) const {
    if (!EstNonAffichable())
        return monAnalyse->JetonPrecedent(jeton);
    // Before the record is displayable the tokens are walked in plain order. A value equal to the
    // token count is allowed, so a walk can start just behind the last token.
    if (jeton < 1 || jeton > DonneNombreJetons())
        return false;
    --jeton;
    return true;
}

int Affichage::DonneJetonPosition(int position) const {
    // While the sentence is being edited in the view, positions are measured from where it started
    // before the edit. With a start at 40, position 46 looks up offset 6 of the sentence.
    const int base = (DonneDrapeaux() & kEditeeDansVue) ? monDebutAvantEdition : monDebut;
    return maPhrase->DonneJetonA(position - std::max(base, 0));
}

// Turns a position in the view into one in the document. The position may lie in the separator,
// which the document does not hold in this form; beyond it an exception is raised.
int Affichage::DonnePositionDocument(int position) const {
    const int base = std::max((DonneDrapeaux() & kEditeeDansVue) ? monDebutAvantEdition : monDebut, 0);
    const int relatif = position - base;
    const int longueur = DonneLongueur(true);
    if (relatif < 0 || relatif > longueur)
        sdd::exceptions::LanceIndexHorsBorne(relatif, 0, longueur);
    // Positions in the separator fall back to the end of the text: with 20 characters and 2 marks,
    // offset 21 is looked up as 20, while offset 23 has already raised.
    return maPhrase->DonnePositionDocument(std::min(relatif, DonneLongueur(false)));
}

const InfoMot* Affichage::DonneInfoMot(int jeton) const {
    return EstNonAffichable() ? nullptr : monAnalyse->DonneInfoMot(jeton, 0, 0, nullptr);
}

std::optional<std::uint32_t> Affichage::DonneDrapeauxInfoMot(int jeton) const {
    return EstNonAffichable() ? std::nullopt : monAnalyse->DonneDrapeauxInfoMot(jeton);
}

eLangue Affichage::DonneLangue() const {
    const AnalysePhrase* a = DonneAnalyse();
    return a ? a->DonneLangue() : kLangueIndefinie;
}

bool Affichage::EstDialogue() const {
    const AnalysePhrase* a = EstAnalysee() ? DonneAnalyse() : nullptr;
    return a && a->EstDialogue();
}

void Affichage::DonnePassagesLangue(std::vector<std::pair<int, int>>& passages, int options) const {
    if (const AnalysePhrase* a = EstAnalysee() ? DonneAnalyse() : nullptr)
        a->DonnePassagesLangue(passages, options);
}

void Affichage::DonneNombreAnalyses(int jeton, int& courante, int& nombre) const {
    courante = nombre = 0;
    // The two outputs are passed on in the opposite order from this method's own parameters.
    if (!EstNonAffichable())
        monAnalyse->DonneNombreAnalyses(jeton, nombre, courante);
}

bool Affichage::ContientNonModifiable(int debutDocument, int finDocument) const {
    return maPhrase->ContientNonModifiable(debutDocument, finDocument);
}

OccVariante* Affichage::TrouveOccurrenceVariante(int jeton) const {
    for (OccVariante* o : DonneOccurrences())
        if (o->DonnePremierJeton() == jeton)
            return o;
    return nullptr;
}

// Variants are shown when the language bit of the mode is on and no correction prism is displayed.
// Without a controller they are shown.
bool Affichage::MontreVariantes() const {
    const CtrlCorrecteurImpl* controleur = DonneControleur();
    if (!controleur)
        return true;
    if (!(controleur->DonneModeCorr() & 1))
        return false;
    if (const Prisme* prisme = controleur->DonnePrismeAffiche())
        return !prisme->EstPrismeCorrection();
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Token queries

int Affichage::DonneAlternativeCourante(int jeton) const {
    const InfoDetect* c = DonneConteneur(jeton);
    return c && !EstNonAffichable() ? c->DonneAlternativeCourante() : 0;
}

int Affichage::DonneNombreAlternatives(int jeton) const {
    const InfoDetect* c = DonneConteneur(jeton);
    if (!c || EstNonAffichable())
        return 0;
    // When the language detections are off, an ambiguous token is reported with a single reading.
    return (DonneMode() & 1) ? c->DonneNombreAlternatives() : 1;
}

Souligne* Affichage::DonneSouligneVisible(int jeton) const {
    const InfoDetect* c = DonneConteneur(jeton);
    if (!c || EstNonAffichable())
        return nullptr;
    Souligne* s = c->DonneSouligne(DonneMode());
    return s && s->DonneStyle() != 0 ? s : nullptr;
}

bool Affichage::ASouligneFort(int jeton) const {
    const Souligne* s = DonneSouligneVisible(jeton);
    // The mask catches styles 4 to 7 by one bit and 8 by the other, so the ambiguity style 3 and
    // those below it do not count as strong.
    return s && (s->DonneStyle() & 0x0C) != 0;
}

// With a row, the detections are limited to that row and to its category's genre. Without one,
// they are those of the mode, where 3 is widened to 7 so that style, which has no underline, is
// included.
Affichage::ListeMoteur Affichage::DetectionsDeRangee(const InfoDetect& conteneur, const Detection* rangee) const {
    const int mode = DonneMode();
    ListeMoteur detections;
    conteneur.CollecteDetectionsMoteurDeRangee(rangee ? InfoDetect::DonneGroupe(rangee->DonneCategorie())
                                                      : (mode == 3 ? 7 : mode),
                                               detections, rangee);
    return detections;
}

void Affichage::DonneArticlesGuides(int jeton, const Detection* rangee, const Souligne* souligne,
                                    std::vector<std::uint64_t>& articles) const {
    const InfoDetect* c = DonneConteneur(jeton);
    if (!c || EstNonAffichable())
        return;
    // A row of category 3 concerns the group. Without a row, style 1 tells it, the style that
    // AjusteStylesSoulignes gives to the underline of an active group.
    const bool groupe = rangee ? rangee->DonneCategorie() == 3 : souligne && souligne->DonneStyle() == 1;
    monAnalyse->DonneArticlesGuides(jeton, DetectionsDeRangee(*c, rangee), groupe, articles);
}

std::string Affichage::DonneNoeudReglage(int jeton, const Detection* rangee) const {
    const InfoDetect* c = DonneConteneur(jeton);
    if (!c || EstNonAffichable())
        return {};
    // The first detection that has a settings key decides; the others are not looked at.
    for (const DetectionMoteur* d : DetectionsDeRangee(*c, rangee))
        if (std::string cle = d->DonneCleReglage(); !cle.empty())
            return cle;
    return {};
}

namespace {
// A detection of the token's current reading answers `question` with true.
bool UneDetectionPropose(const InfoDetect* c, bool (DetectionMoteur::*question)() const) {
    if (!c)
        return false;
    const InfoDetect::ListeMoteurCompacte& liste = c->DonneListeAlternative(-1);
    return std::any_of(liste.begin(), liste.end(), [&](const DetectionMoteur* d) { return (d->*question)(); });
}
} // namespace

bool Affichage::ProposeDicoPerso(int jeton) const {
    return !EstNonAffichable() && UneDetectionPropose(DonneConteneur(jeton), &DetectionMoteur::ProposeDicoPerso);
}

bool Affichage::ProposeDicoPersoBis(int jeton) const {
    return jeton >= 0 && jeton < DonneNombreJetons() && !EstNonAffichable() &&
           UneDetectionPropose(DonneConteneur(jeton), &DetectionMoteur::ProposeDicoPersoBis);
}

UniChaine Affichage::DonneTexteJeton(int jeton) const {
    if (EstNonAffichable())
        return UniChaine();
    return monAnalyse->DonneTexteJeton(jeton);
}

UniChaine Affichage::DonneTexteRemplacement(int genres, int jeton) const {
    const InfoDetect* c = DonneConteneur(jeton);
    if (EstNonAffichable())
        return UniChaine();
    ListeMoteur detections;
    if (c)
        c->CollecteDetectionsMoteur(genres, detections);
    // Required by the call but not used here: they say on which sides the replacement takes in
    // blanks, which matters to ConstruisRemplacement and not to the bare text.
    bool gauche = false, droite = false;
    return monAnalyse->DonneTexteRemplacement(jeton, genres, detections, false, 0, 0, 1, gauche, droite);
}

// ---------------------------------------------------------------------------------------------------
// Styles

void Affichage::AjusteStylesSoulignes() {
    if (EstNonAffichable())
        return;
    const CtrlCorrecteurImpl* controleur = DonneControleur();
    for (const auto& c : mesConteneurs) {
        const int t = c->DonneJeton();
        AjusteStyleSouligne(1, t);
        AjusteStyleSouligne(2, t);
        // The underline over a group knows just two styles, 1 while the group is active and 0
        // otherwise; the position mark follows it.
        const int b = monAnalyse->EstGroupeActif(t) ? 1 : 0;
        if (c->DonneSouligneSpan() && c->DonneSouligneSpan()->DonneStyle() != b)
            c->MetsStyleSpan(b);
        c->MetsStyleMarque(b);
        if (controleur)
            c->MetsVuePrisme(controleur->EstEnModeListe());
        // Must follow the style changes above, because the summaries leave out genres whose
        // underline has style 0.
        ReconstruisResumes(t);
        c->MetsEtatsSoulignes();
    }
    AjusteVariantes();
}

// Sets the style from the detections, or 0 for an inactive token, which hides the underline
// without removing it.
void Affichage::AjusteStyleSouligne(int genre, int jeton) {
    InfoDetect* c = DonneConteneur(jeton);
    Souligne* s = c ? c->DonneSouligne(genre) : nullptr;
    if (!s)
        return;
    if (!JetonEstActif(jeton)) {
        s->MetsStyle(0);
        return;
    }
    int style = DonneStyleSouligne(genre, jeton);
    // Style 7 marks an ambiguous token whose reading has been chosen. Corrige tests for it to undo
    // the choice instead of correcting again, so a style 8, which can still be written, is not
    // covered by it.
    if (genre == 1 && style != 8 && c->DonneNombreAlternatives() > 1 && c->DonneAlternativeChoisie() >= 0)
        style = 7;
    s->MetsStyle(style);
}

// Works out how an underline looks. 0 is nothing, 3 an ambiguity, 4 no primary error, 5 a primary
// error without a usable correction, 6 a correction that cannot be written directly, and 8 one
// that can.
int Affichage::DonneStyleSouligne(int genre, int jeton) const {
    const InfoDetect* c = DonneConteneur(jeton);
    if (!c || EstNonAffichable())
        return 0;
    ListeMoteur liste;
    c->CollecteDetectionsMoteur(genre, liste);
    const int n = c->DonneNombreAlternatives();
    if (liste.empty()) {
        if (genre != 1 || n < 2)
            return 0;
        // The current reading has nothing to report, but if another one does, the token is still
        // shown as ambiguous.
        for (int a = 0; a < n; ++a) {
            ListeMoteur autre;
            c->CollecteDetectionsMoteur(1, autre, a);
            if (!autre.empty())
                return 3;
        }
        return 0;
    }
    // Genre 1 keeps its primary detections at the front of the list; for the other genres the
    // whole list counts as primary.
    const int primaires = genre == 1 ? c->DonneNombrePrimaires(-1) : static_cast<int>(liste.size());
    bool erreur = false, primaire = false;
    ListeMoteur restaurations, corrections;
    for (int i = 0; i < static_cast<int>(liste.size()); ++i) {
        const DetectionMoteur* d = liste[static_cast<std::size_t>(i)];
        if (!d->EstErreur())
            continue;
        erreur = true;
        if (i < primaires)
            primaire = true;
        if (const CorrectionMoteur* k = d->DonneCorrection())
            (k->EstRestauration() ? restaurations : corrections).push_back(d);
    }
    if (genre == 1)
        if (const CorrectionMoteur* k = monAnalyse->DonneCorrectionJeton(jeton))
            (k->EstRestauration() ? restaurations : corrections).push_back(liste.back());
    if (erreur && (!restaurations.empty() || !corrections.empty())) {
        // Real corrections go before restorations, which are tried only when there is no other.
        // The replacement is built just to learn whether it could be written; nothing is changed.
        const RemplacementPhrase r = corrections.empty() ? ConstruisRemplacement(jeton, genre, restaurations, false)
                                                         : ConstruisRemplacement(jeton, genre, corrections, true);
        return r.direct ? 8 : 6;
    }
    if (primaire)
        return 5;
    return genre == 1 && n >= 2 ? 3 : 4;
}

// ---------------------------------------------------------------------------------------------------
// Underlines in the view

bool Affichage::DonneEtendueSouligne(const Souligne* souligne, int& debut, int& fin) const {
    // An underline without width is refused too, so callers draw ranges of at least one character.
    return DonneEtendueJetons(souligne->premierJeton, souligne->dernierJeton, false, debut, fin) && debut < fin;
}

void Affichage::AfficheSoulignes() {
    // Comes before the test, since the separator depends on the layout and must be right even for
    // a sentence not yet displayable.
    AjusteSeparateurVue(nullptr);
    if (EstNonAffichable())
        return;
    IFenCorrecteur* fenetre = DonneFenetre();
    CtrlCorrecteurImpl* controleur = DonneControleur();
    if (fenetre && monDebut >= 0) {
        // The two calls want different things: the controller takes a start and a length, the
        // window a start and an end. For a sentence at 100 with 30 characters that is 100 and 30,
        // against 100 and 130.
        if (controleur)
            controleur->EffaceAttributsTemporaires(monDebut, DonneLongueur(true));
        else
            fenetre->EffaceAttributsTemporaires(monDebut, monDebut + DonneLongueur(true));
    }
    const int d = DonneModeAffichage();
    const bool f = (d & 1) != 0;
    const auto montre = [&](Souligne* s) {
        int debut = 0, fin = 0;
        // The hidden mark is cleared even when nothing can be drawn, so an underline's state does
        // not depend on whether there is a window.
        s->MetsDrapeau(Souligne::kCache, false);
        if (!fenetre || monDebut < 0 || !DonneEtendueSouligne(s, debut, fin))
            return;
        if (controleur)
            controleur->AfficheSouligneFenetre(*s, debut, fin);
        else
            fenetre->AfficheSouligne(*s, debut, fin);
    };
    for (const auto& c : mesConteneurs) {
        if (Souligne* span = c->DonneSouligneSpan()) {
            if (f && span->DonneStyle() != 0)
                montre(span);
            else
                span->MetsDrapeau(Souligne::kCache, true);
        }
        if (Souligne* s = c->DonneSouligne(d)) {
            if (s->DonneStyle() != 0)
                montre(s);
            else
                s->MetsDrapeau(Souligne::kCache, true);
        }
        c->CacheSoulignes(d);
        if (Souligne* marque = c->DonneMarque(); marque && !(f && marque->DonneStyle() != 0))
            marque->MetsDrapeau(Souligne::kCache, true);
    }
}

// Draws a mark for the triple separator and drops it when the separator is of another kind. The
// mark is made once and then moved, so this can be called at each drawing.
void Affichage::AjusteSeparateurVue(const Affichage* suivante) {
    if (!(DonneDrapeaux() & kSautTriple)) {
        if (mesRares)
            mesRares->marqueSeparateur.reset();
        return;
    }
    IFenCorrecteur* fenetre = DonneFenetre();
    if (!fenetre)
        return;
    std::unique_ptr<Separateur>& marque = DonneRares().marqueSeparateur;
    if (!marque)
        marque.reset(fenetre->CreeSeparateur());
    if (!marque)
        return;
    // The place of the last of the three marks. A sentence at 100 with 20 characters is 123 long
    // with its separator, which gives 122; with the next sentence known to start at 123, the
    // result is the same.
    const int position = suivante ? suivante->DonneDebut() - 1 : monDebut + DonneLongueur(true) - 1;
    if (CtrlCorrecteurImpl* controleur = DonneControleur())
        controleur->AfficheSeparateurFenetre(marque.get(), position);
    else
        fenetre->AfficheSeparateur(marque.get(), position);
}

Souligne* Affichage::DonneSouligneActif(int jeton, bool specifique, bool span) const {
    const InfoDetect* c = DonneConteneur(jeton);
    if (!c || EstNonAffichable())
        return nullptr;
    const int d = DonneMode();
    Souligne* spanActif = c->ASpanVisible(d) ? c->DonneSouligneSpan() : nullptr;
    Souligne* mode = c->DonneSouligne(d);
    if (mode && mode->DonneStyle() == 0)
        mode = nullptr;
    // Unless one of the two is asked for specifically, the underline over the group goes before
    // the token's own.
    if (!specifique)
        return spanActif ? spanActif : mode;
    return span ? spanActif : mode;
}

// ---------------------------------------------------------------------------------------------------
// Colours

bool Affichage::JetonSuivant(int& jeton, bool forcer) const {
    // A walk starts with -1 and follows the analysis's order, which need not visit every token.
    // The second test stops it at the record's token count.
    if (!EstNonAffichable())
        return monAnalyse->JetonSuivant(jeton) && jeton < monNombreJetons;
    // With `forcer`, an analysis that is present but not yet displayable already guides the walk;
    // otherwise the tokens are simply counted up.
    if (forcer)
        if (const AnalysePhrase* a = DonneAnalyse())
            return a->JetonSuivant(jeton, true) && jeton < DonneNombreJetons();
    if (jeton + 1 >= DonneNombreJetons())
        return false;
    ++jeton;
    return true;
}

// Gives 1 for normal text, 2 for text that is not analysed or is greyed, and 3 for a sentence
// still waiting. A sentence edited in the view can keep 1 while it waits, which avoids a change of
// colour during typing.
int Affichage::DonneCouleurJeton(int jeton, bool editeeAnalysee) const {
    if (EstNonAffichable())
        return editeeAnalysee && (DonneDrapeaux() & kEditeeDansVue) ? 1 : 3;
    if (!monAnalyse->EstJetonAnalyse(jeton, editeeAnalysee))
        return 2;
    return monAnalyse->EstJetonGrise(jeton) ? 2 : 1;
}

namespace {
// Calls `run` (start, end, colour) for each run of one colour of the sentence's text, tokens walked in
// the analysis's order; the last run reaches `longueur`.
template <typename Run>
void ParCouleur(const Affichage& r, bool editeeAnalysee, int longueur, Run run) {
    // Tokens starting at 0, 5, 9 and 14 with colours 1, 1, 2 and 1 in a text of 20 give the runs
    // 0-9, 9-14 and 14-20. The first run starts at 0 even if the first token does not, and a
    // sentence without tokens gives one run of colour 1.
    int p = 0;
    int couleur = 1;
    bool premier = true;
    for (int t = -1; r.JetonSuivant(t);) {
        const int c = r.DonneCouleurJeton(t, editeeAnalysee);
        if (premier) {
            couleur = c;
            premier = false;
        } else if (c != couleur) {
            const int debut = r.DonnePhrase()->DonneDebutJeton(t);
            run(p, debut, couleur);
            p = debut;
            couleur = c;
        }
    }
    run(p, longueur, couleur);
}
} // namespace

// Adds the text with its separator piece by piece, one for each colour. The underlines come after
// it, because they are placed on text that must already be in the view.
void Affichage::AjouteTexteVue(bool editeeAnalysee) {
    if (IFenCorrecteur* fenetre = DonneFenetre()) {
        const UniChaine texte = DonneTexte() + DonneTexteSeparateur();
        const int debut = std::max(monDebut, 0);
        CtrlCorrecteurImpl* controleur = DonneControleur();
        ParCouleur(*this, editeeAnalysee, static_cast<int>(texte.Longueur()), [&](int p, int f, int couleur) {
            if (f <= p)
                return;
            if (controleur)
                controleur->AjouteTexteFenetre(texte.SousChaine(p, f - p), couleur, debut + p);
            else
                fenetre->AjouteTexte(texte.SousChaine(p, f - p), couleur, debut + p);
        });
    }
    AfficheSoulignes();
}

void Affichage::RecoloreTexte() {
    IFenCorrecteur* fenetre = DonneFenetre();
    if (!fenetre)
        return;
    const int debut = std::max(monDebut, 0);
    CtrlCorrecteurImpl* controleur = DonneControleur();
    // Changes colours on text already in the view, so the length must include the separator that
    // was added with it.
    ParCouleur(*this, false, DonneLongueur(true), [&](int p, int f, int couleur) {
        if (f <= p)
            return;
        if (controleur)
            controleur->ColoreTexteFenetre(debut + p, f - p, couleur);
        else
            fenetre->ColoreTexte(debut + p, f - p, couleur);
    });
}

// ---------------------------------------------------------------------------------------------------
// Rows and automatic actions

void Affichage::ChangeEtatRangees(int jeton, bool ignore, const RangeesCorrection& rangees) {
    // State 2 is ignored and 0 is open again; a corrected row gets 1 in ApresCorrection. The rows
    // change first, because the underlines' states and the drawing follow from them.
    for (const auto& [rangee, donnees] : rangees)
        if (rangee)
            rangee->MetsEtat(ignore ? 2 : 0, donnees, false);
    if (InfoDetect* c = DonneConteneur(jeton))
        c->MetsEtatsSoulignes();
    AfficheSoulignes();
}

namespace {
Affichage::RangeesCorrection RangeesDe(const std::vector<Detection*>& cas) {
    Affichage::RangeesCorrection rangees;
    for (Detection* d : cas)
        rangees.emplace_back(d, false);
    return rangees;
}
} // namespace

// The token is taken from the first case, so all the cases handed in must belong to the same
// container.
void Affichage::IgnoreCas(const std::vector<Detection*>& cas) {
    if (cas.empty() || !cas.front()->DonneConteneur())
        return;
    ChangeEtatRangees(cas.front()->DonneConteneur()->DonneJeton(), true, RangeesDe(cas));
}

void Affichage::CorrigeCas(const std::vector<Detection*>& cas) {
    if (cas.empty() || !cas.front()->DonneConteneur())
        return;
    // Corrects as part of a group, which leaves the selection in the view and in the document
    // where it is.
    Corrige(cas.front()->DonneConteneur()->DonneJeton(), true, true, RangeesDe(cas), nullptr, nullptr);
}

void Affichage::AppliqueActionsAutomatiques(bool corrigeAussi) {
    if (EstNonAffichable())
        return;
    // A correction shifts the containers' tokens' text, not the containers: a copy of the list is
    // walked all the same, a correction may refill it.
    std::vector<InfoDetect*> conteneurs;
    for (const auto& c : mesConteneurs)
        conteneurs.push_back(c.get());
    for (InfoDetect* c : conteneurs)
        if (JetonEstActif(c->DonneJeton()))
            c->RetraiteGroupes(corrigeAussi);
}

void Affichage::CocheTout() {
    if (EstNonAffichable())
        return;
    for (const auto& c : mesConteneurs)
        if (JetonEstActif(c->DonneJeton()))
            c->CocheTout();
}

void Affichage::MarqueRangeesChangees() {
    if (EstNonAffichable())
        return;
    for (const auto& c : mesConteneurs)
        c->MarqueChangeDetections();
}

void Affichage::AjusteModeSoulignes() {
    const CtrlCorrecteurImpl* controleur = DonneControleur();
    if (!controleur || EstNonAffichable())
        return;
    const bool liste = controleur->EstEnModeListe();
    for (const auto& c : mesConteneurs)
        c->MetsVuePrisme(liste);
}

Souligne* Affichage::DonneSouligneGroupeA(int position) const {
    if (EstNonAffichable())
        return nullptr;
    std::vector<std::pair<int, int>> groupes;
    monAnalyse->DonneGroupesJetons(groupes);
    const int mode = DonneModeAffichage();
    for (const auto& [debut, fin] : groupes) {
        const InfoDetect* c = DonneConteneur(debut);
        if (!c || !c->ASpanVisible(mode))
            continue;
        int d = 0, f = 0;
        // Both the group's last token and the end position are excluded, so a position just behind
        // the group does not hit it.
        if (DonneEtendueJetons(debut, fin - 1, false, d, f) && position >= d && position < f)
            return c->DonneSouligneSpan();
    }
    return nullptr;
}

// Adds or removes the extra detection of a token. If the token has no underline yet, one is made
// over its group; a removal there has nothing to do, and neither does a call that finds the state
// already as wanted.
void Affichage::BasculeDetectionSupplementaire(int jeton, bool mise, int etat) {
    if (DonneDrapeaux() & kMourante)
        return;
    InfoDetect* c = DonneConteneur(jeton);
    if (!c || !c->DonneSouligne(1)) {
        if (!mise)
            return;
        int premier = jeton, dernier = jeton;
        DonneGroupeJeton(jeton, premier, dernier);
        CreeSouligne(1, premier, dernier, 1, false);
        // The container stands at the first token of the group, so the rest of the method has to
        // work with that token.
        jeton = premier;
        c = DonneConteneur(jeton);
        if (!c || c->ADetectionSupplementaire())
            return;
    } else if (c->ADetectionSupplementaire() == mise) {
        return;
    }
    // The text's detection counts follow the sentence's.
    const CtrlCorrecteurImpl::MiseAJourStatistiquesDetections statistiques(DonneControleur(), this);
    // Set before the lists are filled, since RemplisAlternative looks at this mark to decide
    // whether to add the detection; the style then follows from the filled list.
    c->MetsDetectionSupplementaire(mise);
    RemplisDetections();
    AjusteStyleSouligne(1, jeton);
    if (mise && c->AUneVariante())
        c->DonneSouligne(1)->MetsEtat(etat);
    if (monAffichee)
        AfficheSoulignes();
}

void Affichage::MetsEtatSouligneVariante(int jeton, int etat) {
    if (DonneDrapeaux() & kMourante)
        return;
    InfoDetect* c = DonneConteneur(jeton);
    Souligne* s = c ? c->DonneSouligne(1) : nullptr;
    // Stops when the state is the same already, which also spares the redrawing and the
    // statistics.
    if (!s || s->DonneEtat() == etat || !c->AUneVariante())
        return;
    const CtrlCorrecteurImpl::MiseAJourStatistiquesDetections statistiques(DonneControleur(), this);
    s->MetsEtat(etat);
    AfficheSoulignes();
}

// ---------------------------------------------------------------------------------------------------
// Navigation

bool Affichage::SouligneSuivant(int& jeton, bool& span, bool strict) const {
    // Moves to the next underline; a negative token starts at the beginning. Each container offers
    // its own underline first and then the one over its group: with both at token 2 and one at 5,
    // the steps are 2, 2 with `span`, and 5. When nothing is left, false is returned and both
    // arguments keep their values.
    if (EstNonAffichable())
        return false;
    const int d = DonneModeAffichage();
    auto it = mesConteneurs.begin();
    if (jeton >= 0) {
        int premier = jeton, dernier = jeton;
        DonneGroupeJeton(jeton, premier, dernier);
        // After a group's underline, the search goes on from the last token of the token's group;
        // otherwise from the first, so that the present container is found and its second
        // underline can be offered.
        const int depart = span ? dernier : premier;
        it = std::lower_bound(mesConteneurs.begin(), mesConteneurs.end(), depart,
                              [](const auto& c, int t) { return c->DonneJeton() < t; });
        if (it != mesConteneurs.end() && (*it)->DonneJeton() >= premier && (*it)->DonneJeton() <= dernier) {
            if (!span && (*it)->SpanEstNavigable(d, strict)) {
                jeton = (*it)->DonneJeton();
                span = true;
                return true;
            }
            ++it;
        }
    }
    for (; it != mesConteneurs.end(); ++it) {
        if ((*it)->EstNavigable(d, strict)) {
            jeton = (*it)->DonneJeton();
            span = false;
            return true;
        }
        if ((*it)->SpanEstNavigable(d, strict)) {
            jeton = (*it)->DonneJeton();
            span = true;
            return true;
        }
    }
    return false;
}

// The mirror of SouligneSuivant: in each container the group's underline comes before its own, so
// walking back from 5 in the same example gives 2 with `span`, then 2.
bool Affichage::SoulignePrecedent(int& jeton, bool& span, bool strict) const {
    if (EstNonAffichable() || mesConteneurs.empty())
        return false;
    const int d = DonneModeAffichage();
    int premier = jeton, dernier = jeton;
    // A token at or beyond the count is allowed as a starting point behind the end; it has no
    // group to ask for.
    if (jeton < monNombreJetons)
        DonneGroupeJeton(jeton, premier, dernier);
    // The last container whose token is not above `premier`.
    auto it = std::upper_bound(mesConteneurs.begin(), mesConteneurs.end(), premier,
                               [](int t, const auto& c) { return t < c->DonneJeton(); });
    if (it == mesConteneurs.begin())
        return false;
    --it;
    std::ptrdiff_t i = it - mesConteneurs.begin();
    const InfoDetect* c = mesConteneurs[static_cast<std::size_t>(i)].get();
    // Still on the container the walk stands on: from its group's underline the step leads to its
    // own one, otherwise to the container before.
    if (c->DonneJeton() >= premier && c->DonneJeton() <= dernier) {
        if (span && c->EstNavigable(d, strict)) {
            jeton = c->DonneJeton();
            span = false;
            return true;
        }
        if (i == 0)
            return false;
        --i;
    }
    for (; i >= 0; --i) {
        c = mesConteneurs[static_cast<std::size_t>(i)].get();
        if (c->SpanEstNavigable(d, strict)) {
            jeton = c->DonneJeton();
            span = true;
            return true;
        }
        if (c->EstNavigable(d, strict)) {
            jeton = c->DonneJeton();
            span = false;
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------------------------------------------
// Corrections

void Affichage::RogneRemplacement(const std::u16string& ancien, const std::u16string& nouveau, bool plageEntiere,
                                  int ecartGauche, int ecartDroite, int& prefixe, int& suffixe) {
    // Finds the equal characters at both ends so that just the difference is written. `manger` to
    // `mangé` shares `mang`, giving a prefix of 4 and a suffix of 0: `er` is replaced with `é`.
    const int lo = static_cast<int>(ancien.size());
    const int ln = static_cast<int>(nouveau.size());
    prefixe = 0;
    while (prefixe < lo && prefixe < ln && ancien[static_cast<std::size_t>(prefixe)] ==
                                               nouveau[static_cast<std::size_t>(prefixe)])
        ++prefixe;
    suffixe = 0;
    // The sums keep prefix and suffix from overlapping. For `aa` to `a` the prefix is 1 and the
    // new text is used up, so the suffix stays 0 and one character is removed.
    while (prefixe + suffixe < lo && prefixe + suffixe < ln &&
           ancien[static_cast<std::size_t>(lo - 1 - suffixe)] == nouveau[static_cast<std::size_t>(ln - 1 - suffixe)])
        ++suffixe;
    if (!plageEntiere)
        return;
    // The whole range is replaced, unless the change lies in the blanks the range took in, or one
    // typographic character takes the place of another (the words around are left alone).
    const bool dansEcartGauche = ecartGauche >= 0 && lo - suffixe <= ecartGauche;
    // A gap of -1 means that the range was not widened on that side, which rules the case out. On
    // the left, ` mot` to `mot` with a gap of 1 has a suffix of 3; 4 - 3 is within the gap, so
    // just the blank is removed.
    const bool dansEcartDroite = ecartDroite >= 0 && lo - prefixe <= ecartDroite;
    const bool typographique = lo - prefixe - suffixe == 1 && ln - prefixe - suffixe == 1 &&
                               EstTypographique(ancien[static_cast<std::size_t>(prefixe)]) &&
                               EstTypographique(nouveau[static_cast<std::size_t>(prefixe)]);
    if (!dansEcartGauche && !dansEcartDroite && !typographique)
        prefixe = suffixe = 0;
}

// Gives the range of the token's whole group, with and without the blanks around it; `a` and `b`
// are the bounds to use. If the group starts at 4 and the token before ends at 3, widening to the
// left makes `a` 3 instead of 4.
Affichage::PlageRemplacement Affichage::DonnePlageRemplacement(int jeton, bool etendGauche, bool etendDroite) const {
    PlageRemplacement r;
    r.premier = r.dernier = jeton;
    DonneGroupeJeton(jeton, r.premier, r.dernier);
    r.debut = maPhrase->DonneDebutJeton(r.premier);
    r.debutAvantBlancs = r.premier == 0 ? r.debut : maPhrase->DonneFinJeton(r.premier - 1);
    r.fin = maPhrase->DonneFinJeton(r.dernier);
    r.finApresBlancs = maPhrase->DonneFinJeton(r.dernier, true);
    r.a = etendGauche ? r.debutAvantBlancs : r.debut;
    r.b = etendDroite ? r.finApresBlancs : r.fin;
    return r;
}

// Computes a replacement without changing anything. `applique` stays false when the text would not
// change or the range is bad; `direct` tells separately whether the document can take it. Corrige
// and DonneStyleSouligne both use it, so the style shown and the correction follow the same tests.
RemplacementPhrase Affichage::ConstruisRemplacement(int jeton, int genres, const ListeMoteur& detections,
                                                    bool corrige, bool plageEntiere) const {
    RemplacementPhrase m;
    if (EstNonAffichable() || jeton < 0 || jeton >= monNombreJetons)
        return m;
    bool etendGauche = false, etendDroite = false;
    const UniChaine nouveau =
        monAnalyse->DonneTexteRemplacement(jeton, genres, detections, !corrige, 0, 0, 1, etendGauche, etendDroite);
    const PlageRemplacement plage = DonnePlageRemplacement(jeton, etendGauche, etendDroite);
    const int premier = plage.premier, dernier = plage.dernier;
    const int s = plage.debut, p = plage.debutAvantBlancs, e0 = plage.fin, e1 = plage.finApresBlancs;
    const int a = plage.a, b = plage.b;
    const std::u16string& texte = DonneTexte().u16();
    // The range comes from token positions; it is checked against the text before anything is cut
    // from it.
    if (a < 0 || b < a || b > static_cast<int>(texte.size()))
        return m;
    const std::u16string ancien = texte.substr(static_cast<std::size_t>(a), static_cast<std::size_t>(b - a));
    const std::u16string& r = nouveau.u16();
    if (ancien == r)
        return m;
    int i = 0, n = 0;
    RogneRemplacement(ancien, r, plageEntiere, etendGauche ? s - p : -1, etendDroite ? e1 - e0 : -1, i, n);
    m.applique = true;
    m.premierJeton = premier;
    m.dernierJeton = dernier;
    m.texte = UniChaine(r.substr(static_cast<std::size_t>(i), r.size() - static_cast<std::size_t>(i + n)));
    // The trimmed ends are taken off the range: for `manger` at 5 to 11 with 4 equal characters in
    // front, the replacement covers 9 to 11 with the text `é`.
    m.debut = a + i;
    m.fin = b - n;
    m.debutDocument = maPhrase->DonnePositionDocument(m.debut);
    m.finDocument = maPhrase->DonnePositionDocument(m.fin);
    const CtrlCorrecteurImpl* controleur = DonneControleur();
    // In a TeX document the check for text that must not be changed reaches one character further
    // on each side.
    const int x = controleur && controleur->EstDocumentTeX() ? 1 : 0;
    // If the replacement takes in blanks, the check covers them from the end of the token before,
    // or from the start of the sentence's document text for the first token.
    const int avant = etendGauche ? (premier > 0 ? maPhrase->DonneFinDocumentJeton(premier - 1)
                                                 : maPhrase->DonneDecalageDocument())
                                  : m.debutDocument - x;
    const int apres = etendDroite ? maPhrase->DonneFinDocumentJeton(dernier, true) : m.finDocument + x;
    // Direct: the document there still holds what the sentence holds, and it may be changed.
    const UniChaine document = maPhrase->DonneTexteDocument(1).EnUniChaine();
    const int decalage = maPhrase->DonneDecalageDocument();
    // Positions relative to the sentence's own piece of the document: with an offset of 200,
    // document position 209 becomes 9.
    const int dd = m.debutDocument - decalage, fd = m.finDocument - decalage;
    // The document's text is normalised before the comparison, since it may write an accented
    // letter as two characters where the sentence has one. If the bounds do not fit, `direct`
    // keeps its initial value.
    if (dd >= 0 && fd >= dd && fd <= static_cast<int>(document.Longueur()))
        m.direct = DonneNFC(document.SousChaine(dd, fd - dd)).u16() ==
                       texte.substr(static_cast<std::size_t>(m.debut), static_cast<std::size_t>(m.fin - m.debut)) &&
                   !maPhrase->ContientNonModifiable(avant, apres);
    return m;
}

bool Affichage::PlageEntiere() {
    return ReglagesLinguistiques::DonneValeurActive(clesLing::kCorrectionPlageEntiere, 0) != 0;
}

// Reports that the correction was not made because the text has shifted. With both `code` and
// `alertes` the message is left to the caller; otherwise it is shown at once, even if the code is
// filled in.
void Affichage::SignaleDecalage(bool plusieurs, int* code, std::vector<DAlerteInfo>* alertes) {
    const long n = plusieurs ? 2 : 1;
    DAlerteInfo alerte(
        DAlerteInfo::kTypeDialogueAvertissement,
        _TrP("Quillane ne peut effectuer la correction, car un décalage de caractères en résulterait.",
             "Quillane ne peut poursuivre les corrections, car un décalage de caractères en résulterait.", n),
        _TrP("Veuillez effectuer la correction manuellement.", "Veuillez effectuer les corrections manuellement.",
             n));
    if (code)
        *code = kCodeDecalage;
    if (code && alertes)
        alertes->push_back(std::move(alerte));
    else
        DAlerteDeleguay::DAlerteParDeleguay(alerte);
}

// Corrects the rows handed in, or takes a correction back. Returns true also when the text needs
// no change, since the rows' states are still updated. The host is written first: if it refuses,
// the view, the sentence and the rows stay as they were.
bool Affichage::Corrige(int jeton, bool corrige, bool groupe, const RangeesCorrection& rangees, int* code,
                        std::vector<DAlerteInfo>* alertes) {
    CtrlCorrecteurImpl* controleur = DonneControleur();
    if (!controleur || !controleur->ADocumentCorrige())
        return false;
    InfoDetect* c = DonneConteneur(jeton);
    if (!c || EstNonAffichable())
        return false;
    int genres = 0;
    ListeMoteur detections;
    for (const auto& [rangee, donnees] : rangees) {
        if (!rangee)
            continue;
        const int genre = InfoDetect::DonneGroupe(rangee->DonneCategorie());
        c->CollecteDetectionsMoteurDeRangee(genre, detections, rangee);
        genres |= genre;
    }
    // Style 7 says that the reading was chosen already, so the call becomes an undo. When other
    // genres are involved too, the underline of mode 3 is the one to look at.
    if (genres & 1) {
        const Souligne* s = c->DonneSouligne(genres == 1 ? 1 : 3);
        if (s && s->DonneStyle() == 7)
            corrige = false;
    }
    const RemplacementPhrase m = ConstruisRemplacement(jeton, genres, detections, corrige, PlageEntiere());
    if (!m.applique) {
        ApresCorrection(jeton, corrige, groupe, rangees, genres, detections);
        return true;
    }
    // A correction that is not direct would write over text that no longer is the sentence's.
    if (!m.direct) {
        SignaleDecalage(groupe, code, alertes);
        return false;
    }
    // From here on the document is changed, so the view and the sentence must follow in
    // AppliqueRemplacement.
    if (!controleur->EcrisDansZone(maPhrase->DonneIndexZone(), m.debutDocument, m.finDocument, m.texte, groupe,
                                   code, alertes))
        return false;
    AppliqueRemplacement(m);
    // Goes on with the first token of the group, which is where the container stands.
    ApresCorrection(m.premierJeton, corrige, groupe, rangees, genres, detections);
    return true;
}

// Brings everything that depends on the reading up to date after a correction or its undoing:
// rows, chosen reading, typography, values, counts, variants and drawing. It must run after the
// text was replaced, since the counts and positions are read from the new text.
void Affichage::ApresCorrection(int jeton, bool corrige, bool groupe, const RangeesCorrection& rangees, int genres,
                                const ListeMoteur& detections) {
    for (const auto& [rangee, donnees] : rangees)
        if (rangee && rangee->PeutCorriger())
            rangee->MetsEtat(corrige ? 1 : 0, donnees, false);
    InfoDetect* c = DonneConteneur(jeton);
    if (c && !EstNonAffichable() && (genres & 1)) {
        if (corrige) {
            // The choice is kept in the container and in the analysis, and both must be changed
            // together: the display reads the one, the texts come from the other.
            c->MetsAlternativeChoisie(c->DonneAlternativeCourante());
            monAnalyse->MetsAlternativeChoisie(jeton, c->DonneAlternativeCourante());
        } else {
            c->MetsAlternativeChoisie(-1);
            monAnalyse->MetsAlternativeChoisie(jeton, -1);
            if (c->DonneStyle(1) == 7)
                AjusteStyleSouligne(1, jeton);
        }
        // The typography list depends on the reading shown, which may just have changed.
        RemplisGenre(jeton, 2);
        AjusteStyleSouligne(2, jeton);
    }
    TransmetsValeursJetons(jeton);
    CalculeCompteurs();
    if (c)
        c->MetsEtatsSoulignes();
    if (!EstNonAffichable())
        monAnalyse->AppliqueCorrection(jeton, genres, detections, !corrige);
    AjusteVariantes();
    AfficheSoulignes();
    // A single correction moves the selection to the token in the view and in the document; within
    // a group this would make both jump at each step.
    if (!groupe) {
        SelectionneJeton(jeton, true, false, true, false);
        SelectionneDansDocument(jeton);
    }
}

// Replaces whole tokens without trimming and without comparing the document's text, unlike
// ConstruisRemplacement. Nothing changes in the view or the sentence unless the host accepted the
// text.
bool Affichage::RemplaceJetons(int premier, int dernier, const UniChaine& texte) {
    CtrlCorrecteurImpl* controleur = DonneControleur();
    if (!controleur || premier < 0 || dernier < premier || dernier >= DonneNombreJetons())
        return false;
    RemplacementPhrase m;
    m.applique = m.direct = true;
    m.premierJeton = premier;
    m.dernierJeton = dernier;
    m.texte = texte;
    m.debutDocument = maPhrase->DonneDebutDocumentJeton(premier);
    m.finDocument = maPhrase->DonneFinDocumentJeton(dernier);
    if (!controleur->EcrisDansZone(maPhrase->DonneIndexZone(), m.debutDocument, m.finDocument, texte, true, nullptr,
                                   nullptr))
        return false;
    m.debut = maPhrase->DonneDebutJeton(premier);
    // Keeps the range from turning negative if the last token ends before the first one starts.
    m.fin = std::max(maPhrase->DonneFinJeton(dernier), m.debut);
    AppliqueRemplacement(m);
    return true;
}

// Carries a change that the host already made into the view and the sentence, and shifts what
// comes after. Shifts in the view and in the document are counted separately, because their
// lengths can differ.
void Affichage::AppliqueRemplacement(const RemplacementPhrase& m) {
    const int ancienne = m.fin - m.debut;
    const int nouvelle = static_cast<int>(m.texte.Longueur());
    // A negative start means that the sentence is not in the view; its text is then changed
    // without touching the window.
    if (IFenCorrecteur* fenetre = DonneFenetre(); fenetre && monDebut >= 0) {
        if (CtrlCorrecteurImpl* controleur = DonneControleur())
            controleur->RemplaceTexteFenetre(monDebut + m.debut, monDebut + m.debut + ancienne, m.texte);
        else
            fenetre->RemplaceTexte(monDebut + m.debut, monDebut + m.debut + ancienne, m.texte);
    }
    // Replacing `er` with `é` goes from 2 characters to 1, so the later sentences in the view move
    // by -1. A replacement of the same length moves nothing.
    if (nouvelle != ancienne) {
        if (monHote)
            monHote->DecalePhrasesApres(this, nouvelle - ancienne);
        if (CtrlCorrecteurImpl* controleur = DonneControleur())
            controleur->DecaleSignes(this, m.dernierJeton, nouvelle - ancienne);
    }
    // Measured before the sentence changes: comparing the document length before and after gives
    // the shift there, which the lengths in the view cannot tell.
    const int documentAvant = maPhrase->DonneFinDocument() - maPhrase->DonneDebutDocument();
    maPhrase->RemplaceTexte(m.debut, m.fin, sdd::ChaineN::DepuisUniChaine(m.texte), m.premierJeton,
                            m.dernierJeton);
    maLongueurTexte = static_cast<int>(maPhrase->DonneUniTexte().Longueur());
    // The host took the same change: the zone's later sentences moved in the document with it, and
    // the next correction there must be written where their text now is.
    const int ecart = maPhrase->DonneFinDocument() - maPhrase->DonneDebutDocument() - documentAvant;
    if (ecart != 0 && monHote)
        monHote->DecaleDocumentApres(this, ecart);
}

UniChaine Affichage::DonneTexteJetons(int premier, int dernier) const {
    int debut = 0, fin = 0;
    // Relative positions are asked for because they index the sentence's own text, whatever its
    // place in the view. A bad or empty range gives an empty string.
    if (!DonneEtendueJetons(premier, dernier, true, debut, fin) || fin <= debut)
        return UniChaine();
    return DonneTexte().SousChaine(debut, fin - debut);
}

void Affichage::SelectionneJeton(int jeton, bool /*optionFenetre*/, bool centre, bool defile, bool span) {
    CtrlCorrecteurImpl* controleur = DonneControleur();
    if (!controleur || jeton < 0 || jeton >= DonneNombreJetons())
        return;
    int premier = jeton, dernier = jeton;
    DonneGroupeJeton(jeton, premier, dernier);
    // For the underline over a group the selection covers that underline's own tokens, which can
    // reach beyond the token's group.
    if (span)
        if (const InfoDetect* c = DonneConteneur(premier); c && c->DonneSouligneSpan()) {
            premier = c->DonneSouligneSpan()->premierJeton;
            dernier = c->DonneSouligneSpan()->dernierJeton;
        }
    int debut = 0, fin = 0;
    if (!DonneEtendueJetons(premier, dernier, false, debut, fin))
        return;
    controleur->SelectionneDansFenetre(debut, fin, defile, centre, centre, monDebut, monDebut + DonneLongueur(true),
                                       false);
}

void Affichage::SelectionneDansDocument(int jeton) {
    CtrlCorrecteurImpl* controleur = DonneControleur();
    if (!controleur || jeton < 0 || jeton >= DonneNombreJetons())
        return;
    // The whole token group is selected, as in the view, but with the document's positions.
    int premier = jeton, dernier = jeton;
    DonneGroupeJeton(jeton, premier, dernier);
    controleur->SelectionneDansZone(maPhrase->DonneIndexZone(), maPhrase->DonneDebutDocumentJeton(premier),
                                    maPhrase->DonneFinDocumentJeton(dernier));
}

// Runs `change` on the analysis and then rebuilds what depends on the reading. The sentence must
// leave the repetition groups before the change, while its old words can still be found, and join
// them again once the new words are worked out.
void Affichage::ChangeLecture(const std::function<void(AnalysePhrase&)>& change, bool affiche) {
    if (EstNonAffichable())
        return;
    // The repetition groups count the words of the reading shown: the sentence leaves them meanwhile.
    CtrlCorrecteurImpl* controleur = DonneControleur();
    if (controleur)
        controleur->RetirePhraseRepetitions(this);
    change(*monAnalyse);
    // Must come between the change and the return to the groups, which count the words set here.
    CalculeDonneesMots();
    // The record is shown again just below; the other sentences touched are refreshed by the groups.
    if (controleur)
        controleur->AjoutePhraseRepetitions(this, false);
    RemplisDetections();
    AjusteStylesSoulignes();
    if (affiche)
        AfficheSoulignes();
}

void Affichage::ChoisisAlternative(int jeton, int alternative) {
    ChangeLecture([&](AnalysePhrase& a) { a.MetsAlternativeCourante(jeton, alternative); }, true);
}

void Affichage::ChoisisAnalyse(int jeton, int numero, bool sansAffichage) {
    ChangeLecture([&](AnalysePhrase& a) { a.ChoisisAnalyse(jeton, numero); }, !sansAffichage);
}

// Does as much as the changed settings require: `reinitialise` resets the readings and fills the
// lists, `relue` fills them without a reset, and `restyle` alone sets the styles again. The
// drawing is redone in every case.
void Affichage::RafraichisApresReglages(bool relue, bool reinitialise, bool restyle) {
    if (relue || reinitialise) {
        if (!EstNonAffichable()) {
            if (reinitialise)
                ReinitialiseAlternatives();
            RemplisDetections();
        }
        AjusteStylesSoulignes();
    } else if (restyle) {
        AjusteStylesSoulignes();
    }
    AfficheSoulignes();
}
