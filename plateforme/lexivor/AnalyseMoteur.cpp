/*
 * Keeps what the analysis of one sentence found, token by token, and answers questions about it as
 * objects, text or XML. During building, tokens, dictionary entries and filters grow in the
 * vectors of monChantier; Ajuste packs them into one memory block, and DonneChantier unpacks them
 * if something is added later. Detections are owned by mesSignalements, while placements sorted by
 * token point to them and say how they are shown. Spelling proposals may arrive afterwards:
 * PrendsSuggestions fetches them from the word cache and turns them into alternatives. Word
 * objects are built on request and kept under a shared lock.
 */
#include "lexivor/AnalyseMoteur.h"
#include "lexivor/InterfaceAnalex.h"

#include "fondrel/Traduction.h"
#include "fondrel/VerrouPartage.h"
#include "lexivor/CacheMots.h"
#include "lexivor/DicoDiacro.h"
#include "lexivor/JeuDeVariantes.h"
#include "lexivor/MotsPersonnels.h"
#include "lexivor/PhraseZone.h"
#include "lexivor/Profil.h"
#include "lexivor/Prisme.h"
#include "lexivor/ReglagesLinguistiques.h"

#include <algorithm>
#include <chrono>
#include <mutex>

namespace lexivor {

namespace {

// Another language gives an empty code, so the XML keeps its attribute with an empty value.
const char16_t* CodeLangue(eLangue langue) {
    return langue == kFrancais ? u"fr" : langue == kAnglais ? u"en" : u"";
}

const char16_t* NomCategorie(eCategorieDetection c) {
    switch (c) {
    case kCategorieOrthographe:
        return u"orthographe";
    case kCategorieGrammaire:
        return u"grammaire";
    case kCategorieTypographie:
        return u"typographie";
    case kCategoriePonctuation:
        return u"ponctuation";
    case kCategorieStyle:
        return u"style";
    case kCategorieLangue:
        return u"langue";
    }
    return u"";
}

// Works character by character, so the ampersand of an entity just written is not escaped again.
// The apostrophe can stay as it is because AjouteAttribut puts values between double quotes.
void AjouteEchappe(std::u16string& xml, std::u16string_view texte) {
    for (char16_t c : texte) {
        switch (c) {
        case u'&':
            xml += u"&amp;";
            break;
        case u'<':
            xml += u"&lt;";
            break;
        case u'>':
            xml += u"&gt;";
            break;
        case u'"':
            xml += u"&quot;";
            break;
        default:
            xml += c;
        }
    }
}

// The value is escaped but the name is not: callers must pass a valid XML name.
void AjouteAttribut(std::u16string& xml, std::u16string_view nom, std::u16string_view valeur) {
    xml += u' ';
    xml += nom;
    xml += u"=\"";
    AjouteEchappe(xml, valeur);
    xml += u'"';
}

void AjouteElement(std::u16string& xml, std::u16string_view nom, std::u16string_view texte) {
    xml += u'<';
    xml += nom;
    xml += u'>';
    AjouteEchappe(xml, texte);
    xml += u"</";
    xml += nom;
    xml += u'>';
}

std::u16string Nombre(long long n) {
    return UniChaine::DepuisNombre(n).u16();
}

// The proposal with the case of the word it replaces.
UniChaine AdapteCasse(const UniChaine& original, const UniChaine& proposition) {
    if (original.EstVide() || proposition.EstVide())
        return proposition;
    // "MAISN" with "maison" gives "MAISON". The comparison with the lower case excludes strings
    // without letters, such as "123", and a single capital goes to the rule for initials below.
    if (original.Longueur() > 1 && original == original.Majuscules() && original != original.Minuscules())
        return proposition.Majuscules();
    const UniChaine premiere = original.SousChaine(0, 1);
    if (premiere == premiere.Majuscules() && premiere != premiere.Minuscules()) {
        const UniChaine debut = proposition.SousChaine(0, 1);
        // A proposal that already begins with a capital is left as it is; otherwise "Maisn" with
        // "maison" gives "Maison".
        if (debut == debut.Minuscules())
            return debut.Majuscules() + proposition.SousChaine(1);
    }
    // For a word in lower case the proposal keeps its own case, so "paris" can still become
    // "Paris".
    return proposition;
}

// The word objects of every analysis are made under one of a few locks (an analysis is read by one
// thread at a time; the lock guards against two readers all the same).
std::mutex& VerrouObjets(const void* analyse) {
    // Two analyses can share one of the 32 locks and std::mutex is not recursive: code that holds
    // one must not call DonneMot, DonneInfoMot or DonneMotPassager, on this analysis or another.
    return sdd::VerrouPartage<AnalyseMoteur, 32>(analyse);
}

} // namespace

// A negative number of tokens counts as zero. The tokens exist from the start with default values,
// so MetsJeton and MetsMot can fill them in any order; entries and filters are appended.
AnalyseMoteur::AnalyseMoteur(const PhraseZone& phrase, eLangue langue, int nombreJetons)
    : maPhrase(phrase), maLangue(langue), monNombreJetons(static_cast<std::uint32_t>(std::max(nombreJetons, 0))),
      monChantier(std::make_unique<Chantier>()) {
    // Room for the building at once (Ajuste gives back what is left over): a word entry and two
    // filters per token at most, in practice.
    monChantier->jetons.resize(monNombreJetons);
    monChantier->entrees.reserve(monNombreJetons);
    monChantier->filtres.reserve(2 * std::size_t{monNombreJetons});
    // maPhrase is a reference, so the sentence has to be held for as long as the analysis lives;
    // the destructor gives it back.
    maPhrase.Retiens();
}

AnalyseMoteur::~AnalyseMoteur() {
    // The block is raw memory: without this call the entries in it would not be destroyed.
    LibereBloc();
    maPhrase.Libere();
}

// The block holds the tokens, then the entries, then the filters. The end of the tokens is rounded
// up to the alignment of the entries: with 60 bytes of tokens and an alignment of 8, (60 + 7) / 8
// * 8 gives 64.
std::size_t AnalyseMoteur::DebutEntrees() const {
    const std::size_t octets = monNombreJetons * sizeof(Jeton);
    return (octets + alignof(PtrEntree) - 1) / alignof(PtrEntree) * alignof(PtrEntree);
}

// Reads from the building space while there is one, otherwise from the block. The span does not
// survive Ajuste, DonneChantier or the addition of an entry.
std::span<const AnalyseMoteur::PtrEntree> AnalyseMoteur::Entrees() const {
    if (monChantier)
        return monChantier->entrees;
    if (!monBloc)
        return {};
    return {reinterpret_cast<const PtrEntree*>(monBloc + DebutEntrees()), monNombreEntrees};
}

std::span<const AnalyseMoteur::Filtre> AnalyseMoteur::Filtres() const {
    if (monChantier)
        return monChantier->filtres;
    if (!monBloc)
        return {};
    // The filters follow the entries without padding, which requires that Filtre need no stricter
    // alignment than PtrEntree. Ajuste computes the same offset when it writes them.
    return {reinterpret_cast<const Filtre*>(monBloc + DebutEntrees() + monNombreEntrees * sizeof(PtrEntree)),
            monNombreFiltres};
}

// Destroys the entries, the one part whose destructors are run, then returns the memory. It relies
// on monNombreEntrees still describing the block, so the counts are cleared last; monNombreJetons
// stays, since the tokens live on in the building space.
void AnalyseMoteur::LibereBloc() {
    if (!monBloc)
        return;
    std::destroy_n(reinterpret_cast<PtrEntree*>(monBloc + DebutEntrees()), monNombreEntrees);
    ::operator delete(monBloc);
    monBloc = nullptr;
    monNombreEntrees = monNombreFiltres = 0;
}

// Goes back from the packed block to growing vectors. References to tokens, entries or filters
// taken before the call may point into the freed block afterwards.
AnalyseMoteur::Chantier& AnalyseMoteur::DonneChantier() {
    if (!monChantier) {
        auto chantier = std::make_unique<Chantier>();
        const Jeton* jetons = Jetons();
        chantier->jetons.assign(jetons, jetons + monNombreJetons);
        const auto entrees = Entrees();
        chantier->entrees.assign(entrees.begin(), entrees.end());
        const auto filtres = Filtres();
        chantier->filtres.assign(filtres.begin(), filtres.end());
        LibereBloc();
        // Put in place last: Entrees and Filtres look at monChantier first, so set any earlier it
        // would have them read the new, empty vectors instead of the block.
        monChantier = std::move(chantier);
    }
    return *monChantier;
}

AnalyseMoteur::Signalements& AnalyseMoteur::DonneSignalements() {
    if (!mesSignalements)
        mesSignalements = std::make_unique<Signalements>();
    return *mesSignalements;
}

const std::vector<std::unique_ptr<DetectionRegle>>& AnalyseMoteur::DonneToutesDetections() const {
    // A shared empty list lets the method return a reference without creating mesSignalements for
    // a sentence that has no detections.
    static const std::vector<std::unique_ptr<DetectionRegle>> aucune;
    return mesSignalements ? mesSignalements->detections : aucune;
}

const Phrase* AnalyseMoteur::DonnePhrase() const {
    return &maPhrase;
}

// Holds what few sentences need: groups, spans, passages, expressions and pending proposals.
// PrendsSuggestions frees it once they are all empty, so a reference to it must not be kept across
// that call.
AnalyseMoteur::Rares& AnalyseMoteur::DonneRares() {
    if (!mesRares)
        mesRares = std::make_unique<Rares>();
    return *mesRares;
}

// ---- Building

void AnalyseMoteur::MetsJeton(int jeton, eLangue langue, bool actif, bool grise) {
    if (!EstJetonValide(jeton))
        return;
    Jeton j = J(jeton); // the packed fields set in a copy, stored at once
    // The mask keeps the two low bits, so the language must lie between 0 and 3.
    j.langue = static_cast<std::uint8_t>(langue) & 3;
    j.actif = actif;
    j.grise = grise;
    J(jeton) = j;
}

void AnalyseMoteur::MetsMot(int jeton, DonneesMot mot) {
    if (!EstJetonValide(jeton))
        return;
    // Filled in a local copy, stored at once (the packed fields are not read and written one by one).
    Jeton j = J(jeton);
    // Nine flag bits are kept; a flag above them would be lost without notice.
    j.drapeaux = mot.drapeaux & 0x1FF;
    j.info = true;
    j.mot = mot.mot;
    j.lemmeMinuscules = mot.lemmeMinuscules;
    j.variantes = mot.variantes;
    // Clamped rather than cut, so a class of 9 is stored as 7 and does not wrap round to a small
    // value.
    j.classe = static_cast<std::uint32_t>(std::clamp(mot.classe, 0, 7));
    j.eligible = mot.eligible;
    j.exclusion = mot.exclusionOptionnelle;
    j.valeur = static_cast<std::uint32_t>(std::clamp(mot.valeur, 0, 15));
    // Four yes/no values packed into one number, the first in the lowest bit: 1, 0, 1, 0 gives 5.
    // ConstruisMot unpacks them in the same order.
    j.drapeauxMot = static_cast<std::uint32_t>(mot.drapeauxMot[0] | mot.drapeauxMot[1] << 1 |
                                               mot.drapeauxMot[2] << 2 | mot.drapeauxMot[3] << 3);
    // Entree takes a number beyond the list as "no entry", so this value must stay above any real
    // position.
    j.entree = kSansEntree;
    if (const EntreeMot* entree = mot.entree.get()) {
        // The words of a sentence often share an entry ("de", "la"): each is kept once. Where an
        // entry sits is found by its address in a small table of the building thread; a slot that
        // another entry took, or that another analysis left, only costs a second copy of the entry.
        thread_local std::array<std::uint32_t, 256> positions{};
        // The low four bits of an address vary little because of alignment, so they are dropped.
        // The shift by 56 keeps the top 8 bits of the product, a slot from 0 to 255 that fits the
        // 256 positions.
        const auto cle =
            static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(entree) >> 4) * 0x9E3779B97F4A7C15ull >> 56);
        // This call may move the tokens from the block to the vectors. It does no harm because j
        // is a copy and J(jeton) is looked up again for the final store.
        std::vector<PtrEntree>& entrees = DonneChantier().entrees;
        const std::uint32_t k = positions[cle];
        // Both tests are needed: the position may come from another analysis and lie beyond this
        // list, or point here to a different entry.
        if (k < entrees.size() && entrees[k].get() == entree) {
            j.entree = k;
        } else {
            j.entree = static_cast<std::uint32_t>(entrees.size());
            positions[cle] = j.entree;
            entrees.push_back(std::move(mot.entree));
        }
    }
    J(jeton) = j;
}

void AnalyseMoteur::AjouteFiltreJeton(int jeton, const Prisme* filtre) {
    if (!EstJetonValide(jeton) || !filtre)
        return;
    // The filters come mostly in the order of the tokens: then at the end.
    const Filtre f{jeton, filtre->DonneIdentifiant()};
    // The list stays sorted by token, because DonneFiltresJeton finds its filters by binary
    // search.
    std::vector<Filtre>& filtres = DonneChantier().filtres;
    if (filtres.empty() || filtres.back().jeton <= jeton) {
        filtres.push_back(f);
        return;
    }
    // Inserted after the filters the token already has, which keeps their order of arrival. With
    // filters on tokens 0, 2, 2 and 5, a new one for 2 goes just before the 5.
    const auto it = std::upper_bound(filtres.begin(), filtres.end(), jeton,
                                     [](int t, const Filtre& g) { return t < g.jeton; });
    filtres.insert(it, f);
}

// One passage over the whole sentence, (0, 12) for twelve tokens, is kept as a simple flag. Other
// lists go to mesRares, which is not created just to hold an empty one.
void AnalyseMoteur::MetsPassages(std::vector<std::pair<int, int>> passages) {
    monPassageUnique = passages.size() == 1 && passages[0] == std::pair<int, int>(0, DonneNombreJetons());
    if (monPassageUnique) {
        // A list left from an earlier call would not be read any more, but it would keep
        // PrendsSuggestions from freeing mesRares.
        if (mesRares)
            mesRares->passages.clear();
    } else if (!passages.empty() || mesRares) {
        DonneRares().passages = std::move(passages);
    }
}

// Closes the building: trims the lists of detections and copies the three vectors into one block
// of the exact size. Called again without new additions, it only trims.
void AnalyseMoteur::Ajuste() {
    if (mesSignalements) {
        mesSignalements->placements.shrink_to_fit();
        mesSignalements->detections.shrink_to_fit();
    }
    if (!monChantier)
        return;
    const Chantier& c = *monChantier;
    const std::size_t debutEntrees = DebutEntrees();
    const std::size_t debutFiltres = debutEntrees + c.entrees.size() * sizeof(PtrEntree);
    const std::size_t taille = debutFiltres + c.filtres.size() * sizeof(Filtre);
    // Memory is requested before any member changes, so if the allocation throws, the building
    // space is still whole. An analysis with nothing to store has no block.
    std::byte* bloc = taille ? static_cast<std::byte*>(::operator new(taille)) : nullptr;
    if (bloc) {
        std::uninitialized_copy(c.jetons.begin(), c.jetons.end(), reinterpret_cast<Jeton*>(bloc));
        std::uninitialized_copy(c.entrees.begin(), c.entrees.end(), reinterpret_cast<PtrEntree*>(bloc + debutEntrees));
        std::uninitialized_copy(c.filtres.begin(), c.filtres.end(), reinterpret_cast<Filtre*>(bloc + debutFiltres));
    }
    // These counts give Entrees and Filtres their lengths and LibereBloc the number of entries to
    // destroy, so they must match what was just copied.
    monNombreEntrees = static_cast<std::uint32_t>(c.entrees.size());
    monNombreFiltres = static_cast<std::uint32_t>(c.filtres.size());
    monBloc = bloc;
    // From here on the accessors read the block. The entries were copied, so destroying the
    // vectors leaves those of the block alive.
    monChantier.reset();
}

// Each detection has its own allocation, so its address holds while the vector grows. Placements
// and pending proposals depend on it, as they keep bare pointers.
DetectionRegle* AnalyseMoteur::CreeDetection(DonneesDetection donnees) {
    auto& detections = DonneSignalements().detections;
    detections.push_back(std::make_unique<DetectionRegle>(std::move(donnees)));
    return detections.back().get();
}

// Relies on the order kept by Place. The span points into the vector itself: adding or removing a
// placement makes it invalid.
std::span<const AnalyseMoteur::Placement> AnalyseMoteur::PlacementsDe(int jeton) const {
    if (!mesSignalements)
        return {};
    const std::vector<Placement>& placements = mesSignalements->placements;
    const auto debut = std::lower_bound(placements.begin(), placements.end(), jeton,
                                        [](const Placement& p, int t) { return p.jeton < t; });
    auto fin = debut;
    while (fin != placements.end() && fin->jeton == jeton)
        ++fin;
    return {debut, fin};
}

void AnalyseMoteur::Place(int jeton, eRang rang, const DetectionRegle* detection) {
    // The rules report mostly from left to right: the place is near the end.
    std::vector<Placement>& placements = DonneSignalements().placements;
    auto it = placements.end();
    // The comparison is strict, so a new placement goes after those of the same token.
    // Alternatives are numbered by this order of arrival: on tokens 1, 3, 3, a new 3 goes last and
    // a 2 goes after the 1.
    while (it != placements.begin() && std::prev(it)->jeton > jeton)
        --it;
    placements.insert(it, Placement{jeton, rang, detection});
}

// Takes away the token's alternatives but leaves its typography, style and language placements.
// The detections removed from view still belong to mesSignalements, so pointers to them stay good.
void AnalyseMoteur::RemplaceAlternatives(int jeton, const std::vector<const DetectionRegle*>& propres) {
    if (mesSignalements)
        std::erase_if(mesSignalements->placements,
                      [&](const Placement& p) { return p.jeton == jeton && p.rang == kRangAlternative; });
    // Beyond kMaxAlternatives a detection remains owned but gets no place, so it has no
    // alternative number.
    for (std::size_t k = 0; k < propres.size() && k < kMaxAlternatives; ++k)
        Place(jeton, kRangAlternative, propres[k]);
}

int AnalyseMoteur::NombreAlternatives(int jeton) const {
    int n = 0;
    for (const Placement& p : PlacementsDe(jeton))
        n += p.rang == kRangAlternative;
    // A token without alternatives counts as having one, number 0, under which its language
    // detections are still listed.
    return std::max(n, 1);
}

// Collects what belongs to one alternative of a token; a negative number means the current one.
// Either list may be null when the caller does not want that kind, and results are added to what
// the lists already hold.
void AnalyseMoteur::ListesAlternative(int jeton, int alternative, ListeDetections* primaires,
                                      ListeDetections* secondaires) const {
    if (!EstJetonValide(jeton))
        return;
    if (alternative < 0)
        alternative = J(jeton).courante;
    if (alternative >= NombreAlternatives(jeton))
        return;
    const auto placements = PlacementsDe(jeton);
    int rang = 0;
    // The rank goes up on alternatives alone, because the test before it stops the expression for
    // other placements. With a language detection, then A, then B, alternative 1 is B.
    for (const Placement& p : placements)
        if (p.rang == kRangAlternative && rang++ == alternative && primaires)
            primaires->push_back(p.detection);
    // A second pass puts the alternative's own detection ahead of the language detections, which
    // apply whichever alternative is current.
    for (const Placement& p : placements)
        if (p.rang == kRangLangue) {
            ListeDetections* liste = p.detection->Donnees().secondaire ? secondaires : primaires;
            if (liste)
                liste->push_back(p.detection);
        }
}

// Returns null for a token outside the sentence; otherwise the detection stays owned by the
// analysis. Genre 2 is placed as typography, 4 as style and anything else as language.
DetectionRegle* AnalyseMoteur::AjouteDetection(DonneesDetection donnees) {
    if (!EstJetonValide(donnees.jeton))
        return nullptr;
    // donnees is emptied by the move, so the token, genre and end are read from d afterwards.
    DetectionRegle* d = CreeDetection(std::move(donnees));
    const int genre = d->DonneGenre();
    Place(d->DonneJeton(), genre == 2 ? kRangTypographie : genre == 4 ? kRangStyle : kRangLangue, d);
    // A detection over several tokens makes them one group, held by its first token.
    const int fin = d->Donnees().jetonFin;
    // jetonFin is one past the last token, while a group stores its last token: a detection from 4
    // to 7 makes the group (4, 6), and one from 4 to 5 makes none.
    if (fin > d->DonneJeton() + 1 && EstJetonValide(fin - 1)) {
        const std::pair<int, int> groupe(d->DonneJeton(), fin - 1);
        auto& groupes = DonneRares().groupes;
        // Two detections over the same tokens share one group.
        if (std::find(groupes.begin(), groupes.end(), groupe) == groupes.end())
            groupes.push_back(groupe);
    }
    return d;
}

// Here fin is exclusive, unlike in groupes, where the second number is the last token. An empty,
// reversed or overlong span is ignored.
void AnalyseMoteur::AjouteGroupeJetons(int debut, int fin) {
    if (debut >= 0 && fin > debut && fin <= DonneNombreJetons())
        DonneRares().spans.emplace_back(debut, fin);
}

void AnalyseMoteur::DonneGroupesJetons(std::vector<std::pair<int, int>>& groupes) const {
    if (mesRares)
        groupes.insert(groupes.end(), mesRares->spans.begin(), mesRares->spans.end());
}

// A span is reported at the first token of the group that holds its start. With the span (3, 5)
// and the group (2, 4), token 2 answers true and token 3 false.
bool AnalyseMoteur::EstGroupeActif(int jeton) const {
    if (!mesRares)
        return false;
    for (const auto& [debut, fin] : mesRares->spans) {
        int premier = debut, dernier = debut;
        DonneGroupeJeton(debut, premier, dernier);
        if (premier == jeton)
            return true;
    }
    return false;
}

// Built at the first request and then kept, so later calls return the same object. The lock is
// released between the search and the storing.
const DetectionMoteur* AnalyseMoteur::DonneDetectionSupplementaire(int jeton) const {
    if (!EstJetonValide(jeton))
        return nullptr;
    {
        std::lock_guard verrou(VerrouObjets(this));
        const auto& supplementaires = DonneObjetsMots().supplementaires;
        if (const auto it = supplementaires.find(jeton); it != supplementaires.end())
            return it->second.get();
    }
    // Has to run outside the lock, since DonneMot takes the same mutex.
    int debut = 0, fin = 0;
    const MotAnalyse* mot = DonneMot(jeton, -1, 0, debut, fin);
    std::vector<const Variante*> variantes;
    if (mot)
        mot->DonneVariantes(true, variantes);
    // Nothing is stored for a token without variants: the question is worked out again at the next
    // call.
    if (variantes.empty())
        return nullptr;
    DonneesDetection d = NouvelleDetection(1, kCategorieLangue, jeton);
    d.regle = "variante";
    d.langue = DonneLangueJeton(jeton);
    // Presented as information about another spelling: it is marked as a variant, not as an error.
    d.variante = true;
    d.erreur = false;
    d.peutNePlusSignaler = false;
    d.bitsIdentite = 0;
    d.texteOriginal = DonneTexteJeton(jeton);
    d.titre = _Tr("Autre graphie employée dans le texte");
    d.description = variantes.front()->DonneTexte(1);
    std::lock_guard verrou(VerrouObjets(this));
    auto& detection = DonneObjetsMots().supplementaires[jeton];
    if (!detection) // another thread may have made it meanwhile
        detection = std::make_unique<DetectionRegle>(std::move(d));
    return detection.get();
}

// Zero means that a detection has no article. The search covers the whole list, so numbers the
// caller had already put there are not repeated either.
void AnalyseMoteur::DonneArticlesGuides(int, const ListeDetections& detections, bool,
                                        std::vector<std::uint64_t>& articles) const {
    for (const DetectionMoteur* d : detections)
        if (d && d->DonneArticleGuide() != 0 &&
            std::find(articles.begin(), articles.end(), d->DonneArticleGuide()) == articles.end())
            articles.push_back(d->DonneArticleGuide());
}

// Shows the fault at once, as the token's sole alternative, and puts the word on the waiting list
// if a cache can supply proposals. PrendsSuggestions later replaces that alternative.
void AnalyseMoteur::AjouteFauteOrthographe(DonneesDetection donnees, std::shared_ptr<CacheMots> cache,
                                           UniChaine mot) {
    if (!EstJetonValide(donnees.jeton))
        return;
    // Copied first, because donnees is moved on the next line.
    const int jeton = donnees.jeton;
    DetectionRegle* orthographe = CreeDetection(std::move(donnees));
    RemplaceAlternatives(jeton, {orthographe});
    if (cache) {
        DonneRares().suggestionsEnAttente.push_back({jeton, orthographe, std::move(cache), std::move(mot)});
    }
}

// Each element becomes one alternative of the token, in the order given, and replaces those it
// had. An empty list changes nothing.
void AnalyseMoteur::AjouteAlternatives(int jeton, std::vector<DonneesDetection> parAlternative) {
    if (!EstJetonValide(jeton) || parAlternative.empty())
        return;
    std::vector<const DetectionRegle*> propres;
    for (DonneesDetection& d : parAlternative) {
        // The token asked for wins over the one written in the data, so that the detection and its
        // placement agree.
        d.jeton = jeton;
        propres.push_back(CreeDetection(std::move(d)));
        // Proposals over several tokens make them one group, as a single detection does.
        const int fin = propres.back()->Donnees().jetonFin;
        if (fin > jeton + 1 && EstJetonValide(fin - 1)) {
            auto& groupes = DonneRares().groupes;
            if (std::find(groupes.begin(), groupes.end(), std::pair(jeton, fin - 1)) == groupes.end())
                groupes.emplace_back(jeton, fin - 1);
        }
    }
    RemplaceAlternatives(jeton, propres);
    // The old number referred to the alternatives just replaced.
    J(jeton).courante = 0;
}

void AnalyseMoteur::AjouteExpression(std::unique_ptr<ExpressionRegle> expression) {
    DonneRares().expressions.push_back(std::move(expression));
}

void AnalyseMoteur::MetsMotsParLangue(const std::uint32_t mots[3]) {
    std::copy_n(mots, 3, mesMotsParLangue);
}

// Bit i is set when counter i is above zero: counts of 0, 12 and 3 give 2 | 4, that is 6.
std::uint32_t AnalyseMoteur::DonneMasqueLangues() const {
    std::uint32_t masque = 0;
    for (int i = 0; i < 3; ++i)
        if (mesMotsParLangue[i] > 0)
            masque |= 1u << i;
    return masque;
}

// Turns each proposal into a detection made from the waiting fault, with the corrected text in the
// case of the original word. Without proposals the bare fault stays as it is.
void AnalyseMoteur::ConstruisAlternativesOrthographe(const EnAttente& attente,
                                                     const std::vector<UniChaine>& suggestions) {
    if (suggestions.empty())
        return;
    std::vector<const DetectionRegle*> propres;
    auto& detections = DonneSignalements().detections;
    for (const UniChaine& s : suggestions) {
        detections.push_back(std::make_unique<DetectionRegle>(
            *attente.orthographe, AdapteCasse(attente.orthographe->Donnees().texteOriginal, s)));
        propres.push_back(detections.back().get());
    }
    // The waiting fault loses its place here but is not destroyed: the new detections were made
    // from it, and its address may be held elsewhere.
    RemplaceAlternatives(attente.jeton, propres);
    Jeton& j = J(attente.jeton);
    const int nombre = NombreAlternatives(attente.jeton);
    // A current number that no longer exists falls back to the last alternative: 4 becomes 2 when
    // three are left.
    j.courante = static_cast<std::int8_t>(std::min<int>(j.courante, nombre - 1));
    // A choice that no longer exists is forgotten, not moved to a proposal nobody chose.
    if (j.choisie >= nombre)
        j.choisie = -1;
}

// Collects the spelling proposals that are ready and, with a positive delay, waits for the others.
// Returns true if at least one waiting word was settled; the rest stay on the list for a later
// call.
bool AnalyseMoteur::PrendsSuggestions(int delaiMs) {
    if (!mesRares || mesRares->suggestionsEnAttente.empty())
        return false;
    // One deadline for the whole list, not a delay per word: with 200 ms, if the first word takes
    // 150, the others share the last 50.
    const auto limite = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(delaiMs, 0));
    // Every missing proposal is asked for before waiting for the first: they are made together.
    if (delaiMs > 0)
        for (const EnAttente& e : mesRares->suggestionsEnAttente)
            e.cache->DemandeSuggestions(e.mot.Vue());
    std::vector<EnAttente> restantes;
    bool construites = false;
    for (EnAttente& e : mesRares->suggestionsEnAttente) {
        std::vector<UniChaine> suggestions;
        bool pret = e.cache->DonneSuggestions(e.mot.Vue(), suggestions);
        if (!pret) {
            const auto reste = std::chrono::duration_cast<std::chrono::milliseconds>(
                limite - std::chrono::steady_clock::now());
            if (reste.count() > 0)
                pret = e.cache->AttendsSuggestions(e.mot.Vue(), reste, suggestions);
        }
        // A word is settled even when the answer is an empty list: it leaves the waiting list and
        // the method returns true, though its alternative does not change.
        if (pret) {
            ConstruisAlternativesOrthographe(e, suggestions);
            construites = true;
        } else {
            restantes.push_back(std::move(e));
        }
    }
    // The new detections and placements made the vectors grow, so they are trimmed again.
    if (construites)
        Ajuste();
    // Replaced after the loop, which was still walking through the old list.
    mesRares->suggestionsEnAttente = std::move(restantes);
    // Freed if the last proposals were all it held; groups, spans, expressions or passages keep it
    // alive.
    const Rares& r = *mesRares;
    if (r.suggestionsEnAttente.empty() && r.expressions.empty() && r.groupes.empty() && r.spans.empty() &&
        r.passages.empty())
        mesRares.reset();
    return construites;
}

bool AnalyseMoteur::PrendsSuggestionsArrivees() {
    return PrendsSuggestions(0);
}

bool AnalyseMoteur::AttendSuggestions() const {
    return mesRares && !mesRares->suggestionsEnAttente.empty();
}

// Moves up the requests for the words pending on this token; it does not wait for them.
void AnalyseMoteur::DemandeSuggestionsUrgentes(int jeton) {
    if (!mesRares)
        return;
    for (const EnAttente& e : mesRares->suggestionsEnAttente)
        if (e.jeton == jeton)
            e.cache->DemandeSuggestionsUrgentes(e.mot.Vue());
}

std::vector<AnalyseMoteur::MotSansSuggestions> AnalyseMoteur::DonneMotsSansSuggestions() const {
    std::vector<MotSansSuggestions> mots;
    if (mesRares)
        for (const EnAttente& e : mesRares->suggestionsEnAttente)
            mots.push_back({e.cache, e.mot});
    return mots;
}

// ---- Word data

const EntreeMot* AnalyseMoteur::Entree(const Jeton& j) const {
    const auto entrees = Entrees();
    return j.entree < entrees.size() ? entrees[j.entree].get() : nullptr;
}

// The lemma of the entry comes first. Without an entry, the flag lemmeMinuscules means that the
// lemma is the form in lower case, so "Maisons" gives "maisons" and needs no stored text.
// Otherwise the lemma is empty.
UniChaine AnalyseMoteur::LemmeMot(int jeton) const {
    if (const EntreeMot* e = Entree(J(jeton)))
        return e->lemme;
    return J(jeton).lemmeMinuscules ? DonneTexteJeton(jeton).Minuscules() : UniChaine();
}

// Zero stands for "no identity", and ConstruisMot tests for it. Without an entry, an identity is
// computed just for lexical words whose lemma is their form in lower case.
std::uint32_t AnalyseMoteur::IdentiteMot(int jeton) const {
    const Jeton& j = J(jeton);
    if (const EntreeMot* e = Entree(j))
        return e->identite;
    return j.lemmeMinuscules && j.classe != kClasseNonLexicale
               ? DonneIdentiteMot(static_cast<eLangue>(j.langue), LemmeMot(jeton))
               : 0;
}

// Gathers the packed fields, the entry and the text into a full object. DonneInfoMot calls it
// while holding the lock, so nothing here may take that lock.
void AnalyseMoteur::ConstruisInfoMot(int jeton, InfoMot& info) const {
    const Jeton& j = J(jeton);
    info.monTexte = DonneTexteJeton(jeton);
    info.monLemme = LemmeMot(jeton);
    info.maLangue = static_cast<eLangue>(j.langue);
    info.maClasse = j.classe;
    info.mesDrapeaux = j.drapeaux;
    info.monIdentite = IdentiteMot(jeton);
    info.monJetonDebut = jeton;
    info.monJetonFin = jeton + 1;
    if (const EntreeMot* e = Entree(j)) {
        info.maCategorie = e->categorie;
        info.mesDrapeauxAnalex = e->drapeauxAnalex;
        info.monNumeroEntree = e->numeroEntree;
    }
    // A word of the personal dictionaries is known through them, whatever the dictionary says.
    if (info.mesDrapeaux & InfoMot::kDicoPerso) {
        info.monIdentifiantDicoPerso = MotsPersonnels::Commun().DonneIdentifiant(info.maLangue, info.monTexte.Vue());
        // The unknown flag must be removed as well, or the word would be marked unknown and
        // correct at once.
        info.mesDrapeauxAnalex = (info.mesDrapeauxAnalex & ~InterfaceAnalex_MotResultat::kMotInconnu) |
                                 InterfaceAnalex_MotResultat::kMotCorrect | InterfaceAnalex_MotResultat::kMotPersonnel;
    }
}

// Adds to the lists of mot without clearing them, so it expects a fresh object.
void AnalyseMoteur::ConstruisMot(int jeton, MotAnalyse& mot) const {
    const Jeton& j = J(jeton);
    mot.monTexte = DonneTexteJeton(jeton);
    mot.monLemme = LemmeMot(jeton);
    mot.maLangue = static_cast<eLangue>(j.langue);
    mot.maClasse = j.classe;
    mot.monJetonDebut = jeton;
    mot.monJetonFin = jeton + 1;
    mot.monEligible = j.eligible;
    mot.monExclusionOptionnelle = j.exclusion;
    mot.maValeur = j.valeur;
    // Undoes the packing of MetsMot: 5 gives back 1, 0, 1, 0.
    for (int k = 0; k < 4; ++k)
        mot.mesDrapeaux[static_cast<std::size_t>(k)] = (j.drapeauxMot >> k) & 1;
    mot.monIdentite = IdentiteMot(jeton);
    // An entry may carry several identities; without one, the list holds the computed identity, or
    // stays empty if that is zero.
    if (const EntreeMot* e = Entree(j))
        mot.mesIdentites = e->identites;
    else if (mot.monIdentite)
        mot.mesIdentites = {mot.monIdentite};
    // The flag spares a search in the variant sets for words marked as having none; a marked word
    // may still find nothing.
    if (j.variantes)
        if (const Variante* v = JeuDeVariantes::TrouvePourMot(mot.maLangue, mot.monTexte))
            mot.mesVariantes.push_back(v);
    // Origins only for lexical words: the statistics count them by class.
    if (mot.maClasse != kClasseNonLexicale)
        diacro::DicoDiacroPub::Commun()->DonneEtymologies(mot.maLangue, mot.monLemme, mot.mesEtymologies);
}

// Creates the store from a const method, so the caller must hold VerrouObjets: two readers
// arriving together could otherwise each create one.
AnalyseMoteur::ObjetsMots& AnalyseMoteur::DonneObjetsMots() const {
    if (!mesObjets)
        mesObjets = std::make_unique<ObjetsMots>();
    return *mesObjets;
}

// ---- Text

UniChaine AnalyseMoteur::TexteDe(int debut, int fin) const {
    const UniChaine& texte = maPhrase.DonneUniTexte();
    // Both ends are brought inside the sentence, and the end is never before the start. In a text
    // of 10 characters, 8 to 15 gives the last two and 12 to 15 gives an empty text.
    debut = std::clamp(debut, 0, static_cast<int>(texte.Longueur()));
    fin = std::clamp(fin, debut, static_cast<int>(texte.Longueur()));
    return texte.SousChaine(debut, fin - debut);
}

// ---- AnalysePhrase

void AnalyseMoteur::Reinitialise() {
    // The main thread never waits for the suggester: what is not ready yet reaches the shown rows and
    // bubble through the client's late-proposal notice (they were asked for at delivery).
    PrendsSuggestions(0);
}

// Out-of-range numbers go to the nearest reading: with three readings, 7 becomes 2 and -1 becomes
// 0. The cap at 0xFFFF matches the 16 bits of the field.
void AnalyseMoteur::ChoisisAnalyse(int jeton, int numero) {
    if (!EstJetonValide(jeton))
        return;
    Jeton& j = J(jeton);
    const EntreeMot* e = Entree(j);
    const int nombre = e ? std::min(e->nombreLectures, 0xFFFF) : 0;
    j.analyseCourante = static_cast<std::uint16_t>(std::clamp(numero, 0, std::max(nombre - 1, 0)));
}

// A number out of range is ignored, not clamped. The chosen alternative is not touched, unlike in
// MetsAlternativeChoisie.
void AnalyseMoteur::MetsAlternativeCourante(int jeton, int alternative) {
    if (EstJetonValide(jeton) && alternative >= 0 && alternative < NombreAlternatives(jeton))
        J(jeton).courante = static_cast<std::int8_t>(alternative);
}

void AnalyseMoteur::DonneExpressions(std::vector<const ExpressionMoteur*>& expressions) const {
    if (mesRares)
        for (const auto& e : mesRares->expressions)
            expressions.push_back(e.get());
}

bool AnalyseMoteur::JetonPrecedent(int& jeton, bool) const {
    // A position beyond the end first comes back to it: with 10 tokens, 15 leads to token 9. When
    // there is no previous token, jeton keeps its value.
    const int precedent = std::min(jeton, DonneNombreJetons()) - 1;
    if (precedent < 0)
        return false;
    jeton = precedent;
    return true;
}

bool AnalyseMoteur::JetonSuivant(int& jeton, bool) const {
    // Starting from -1 gives token 0, so a loop can begin there. The second test refuses positions
    // lower still.
    if (jeton + 1 >= DonneNombreJetons() || jeton + 1 < 0)
        return false;
    ++jeton;
    return true;
}

// The flag set by MetsPassages is turned back into the pair it stands for. If no passage was
// recorded, the list is left as it was.
void AnalyseMoteur::DonnePassagesLangue(std::vector<std::pair<int, int>>& passages, int) const {
    if (monPassageUnique)
        passages.emplace_back(0, DonneNombreJetons());
    else if (mesRares)
        passages.insert(passages.end(), mesRares->passages.begin(), mesRares->passages.end());
}

void AnalyseMoteur::AjouteDetectionsXML(std::u16string& xml, int jeton,
                                        const ListeDetections& detections) const {
    for (const DetectionMoteur* d : detections) {
        if (!d)
            continue;
        xml += u"<detection";
        AjouteAttribut(xml, u"regle", UniChaine::DepuisUTF8(d->DonneRegle()).Vue());
        AjouteAttribut(xml, u"genre", Nombre(d->DonneGenre()));
        AjouteAttribut(xml, u"categorie", NomCategorie(d->DonneCategorieMoteur()));
        xml += u'>';
        AjouteElement(xml, u"titre", d->DonneTitre().Vue());
        AjouteElement(xml, u"description", d->DonneDescription().Vue());
        // A spelling fault lists the corrections of the token's alternatives together, not just
        // its own. An alternative without a correction, or of another category, adds nothing.
        if (d->DonneCategorieMoteur() == kCategorieOrthographe && EstJetonValide(jeton)) {
            for (int a = 0; a < NombreAlternatives(jeton); ++a) {
                ListeDetections primaires;
                ListesAlternative(jeton, a, &primaires, nullptr);
                for (const DetectionMoteur* p : primaires)
                    if (p->DonneCategorieMoteur() == kCategorieOrthographe && p->DonneCorrection())
                        AjouteElement(xml, u"correction", p->DonneCorrection()->DonneTexte().Vue());
            }
        } else if (const CorrectionMoteur* c = d->DonneCorrection()) {
            AjouteElement(xml, u"correction", c->DonneTexte().Vue());
        }
        xml += u"</detection>";
    }
}

// A token outside the sentence still gives a well-formed element, with an empty language code.
UniChaine AnalyseMoteur::DonneXMLBulle(int jeton, const ListeDetections& detections, bool, bool, bool,
                                       int) const {
    std::u16string xml = u"<bulle";
    AjouteAttribut(xml, u"jeton", Nombre(jeton));
    AjouteAttribut(xml, u"langue", CodeLangue(DonneLangueJeton(jeton)));
    xml += u'>';
    AjouteDetectionsXML(xml, jeton, detections);
    xml += u"</bulle>";
    return UniChaine(std::move(xml));
}

void AnalyseMoteur::DonneFiltresJeton(int jeton, int, bool, std::vector<const Prisme*>& filtres) const {
    const auto tous = Filtres();
    // Valid because AjouteFiltreJeton keeps the filters sorted by token. They are stored as
    // identifiers and looked up again here.
    const auto debut = std::lower_bound(tous.begin(), tous.end(), jeton,
                                        [](const Filtre& f, int t) { return f.jeton < t; });
    for (auto it = debut; it != tous.end() && it->jeton == jeton; ++it)
        filtres.push_back(Prisme::TrouvePrisme(it->prisme));
}

UniChaine AnalyseMoteur::DonneTexteJeton(int jeton, int, int document) const {
    if (!EstJetonValide(jeton))
        return UniChaine();
    // A non-zero document asks the sentence itself for the text; otherwise it is cut out between
    // the token's two bounds.
    if (document)
        return maPhrase.DonneTexteJetons(jeton, jeton, 0, 1).EnUniChaine();
    return TexteDe(maPhrase.DonneDebutJeton(jeton), maPhrase.DonneFinJeton(jeton));
}

// Replaces one variant with another of the same set in texte. sortie receives the text in all
// cases, so it can be used even when the method returns false.
bool AnalyseMoteur::AppliqueVariante(int, int, int, const Variante* entree, const Variante* cible,
                                     const UniChaine& texte, UniChaine& sortie, bool) const {
    sortie = texte;
    if (!entree || !cible || entree == cible || entree->DonneJeu() != cible->DonneJeu())
        return false;
    const UniChaine ancien = entree->DonneTexte();
    // The search ignores case and typography and stops at the first occurrence; later ones are not
    // replaced.
    long position = texte.Cherche(ancien, 0, UniChaine::kMalgrayCasse | UniChaine::kMalgrayTypographie);
    if (position < 0)
        return false;
    // The case is taken from the text found, not from the variant: with "clef" and "clé", "Clef
    // perdue" becomes "Clé perdue".
    const UniChaine trouve = texte.SousChaine(position, ancien.Longueur());
    sortie = texte.SousChaine(0, position) + AdapteCasse(trouve, cible->DonneTexte()) +
             texte.SousChaine(position + ancien.Longueur());
    return sortie != texte;
}

// The first detection of a requested genre that has a correction decides both the text and the two
// extension flags. If there is none, the token's own text comes back and both flags are false.
UniChaine AnalyseMoteur::DonneTexteRemplacement(int jeton, int genres, const ListeDetections& detections,
                                                bool restaurer, int, int, int, bool& etendGauche,
                                                bool& etendDroite) const {
    etendGauche = etendDroite = false;
    for (const DetectionMoteur* d : detections) {
        // Skips null pointers as well as detections of another class, which have no Donnees to
        // read.
        const auto* r = dynamic_cast<const DetectionRegle*>(d);
        if (!r || !(r->DonneGenre() & genres) || !r->ACorrection())
            continue;
        etendGauche = r->Donnees().etendGauche;
        etendDroite = r->Donnees().etendDroite;
        return restaurer ? r->Donnees().texteOriginal : r->TexteCorrige();
    }
    return DonneTexteJeton(jeton);
}

UniChaine AnalyseMoteur::DonneTexteAlternative(int jeton, int genres, int alternative,
                                               const ListeDetections& detections, bool, bool, bool) const {
    const auto corrige = [&](const ListeDetections& liste) -> const DetectionRegle* {
        for (const DetectionMoteur* d : liste) {
            const auto* r = dynamic_cast<const DetectionRegle*>(d);
            if (r && (r->DonneGenre() & genres) && r->ACorrection())
                return r;
        }
        return nullptr;
    };
    const DetectionRegle* r = corrige(detections);
    // The alternative's own detections are consulted when the list given offers no correction and
    // genre 1 is requested.
    if (!r && (genres & 1)) {
        ListeDetections primaires;
        ListesAlternative(jeton, alternative, &primaires, nullptr);
        r = corrige(primaires);
    }
    return r ? r->TexteCorrige() : DonneTexteJeton(jeton);
}

const InfoMot* AnalyseMoteur::DonneInfoMot(int jeton, int, int, int* jetonFin) const {
    if (!EstJetonValide(jeton))
        return nullptr;
    // Written before the test on the information, so a valid token gives its end even when the
    // method returns null.
    if (jetonFin)
        *jetonFin = jeton + 1;
    if (!J(jeton).info)
        return nullptr;
    std::lock_guard verrou(VerrouObjets(this));
    auto& infos = DonneObjetsMots().infos;
    if (const auto it = infos.find(jeton); it != infos.end())
        return &it->second;
    InfoMot info;
    ConstruisInfoMot(jeton, info);
    // The caller receives a pointer into infos, so this container must be one whose elements do
    // not move when others are added.
    return &infos.emplace(jeton, std::move(info)).first->second;
}

// Reads the flags straight from the token, without building an InfoMot or taking the lock. An
// empty result means "no information", which differs from flags that are all zero.
std::optional<std::uint32_t> AnalyseMoteur::DonneDrapeauxInfoMot(int jeton) const {
    if (!EstJetonValide(jeton) || !J(jeton).info)
        return std::nullopt;
    return J(jeton).drapeaux;
}

bool AnalyseMoteur::PeutAvoirVariantes(int jeton, int) const {
    // The sets are looked up by the token's form, without making its word object (kept once made).
    return EstJetonValide(jeton) && J(jeton).mot && J(jeton).variantes &&
           JeuDeVariantes::TrouvePourMot(DonneLangueJeton(jeton), DonneTexteJeton(jeton)) != nullptr;
}

// A token holds at most one word, number 0, covering that token alone. debut and fin are written
// only on success.
bool AnalyseMoteur::EstMot(int jeton, int i, int& debut, int& fin) const {
    if (!EstJetonValide(jeton) || i != 0 || !J(jeton).mot)
        return false;
    debut = jeton;
    fin = jeton + 1;
    return true;
}

const MotAnalyse* AnalyseMoteur::DonneMot(int jeton, int, int i, int& debut, int& fin) const {
    if (!EstMot(jeton, i, debut, fin))
        return nullptr;
    std::lock_guard verrou(VerrouObjets(this));
    auto& mots = DonneObjetsMots().mots;
    if (const auto it = mots.find(jeton); it != mots.end())
        return &it->second;
    MotAnalyse mot;
    ConstruisMot(jeton, mot);
    return &mots.emplace(jeton, std::move(mot)).first->second;
}

// Same word as DonneMot, but copied to the caller and not kept, so a walk through a long text does
// not fill the store.
bool AnalyseMoteur::DonneMotPassager(int jeton, int, int i, int& debut, int& fin, MotAnalyse& mot) const {
    if (!EstMot(jeton, i, debut, fin))
        return false;
    std::lock_guard verrou(VerrouObjets(this));
    // mesObjets is tested directly because DonneObjetsMots would create the store just to find it
    // empty.
    if (mesObjets)
        if (const auto it = mesObjets->mots.find(jeton); it != mesObjets->mots.end()) {
            mot = it->second;
            return true;
        }
    // The caller may reuse the same object from one token to the next; without this reset,
    // variants and etymologies would pile up.
    mot = MotAnalyse();
    ConstruisMot(jeton, mot);
    return true;
}

std::int32_t AnalyseMoteur::DonneValeurRangee(int, int, int, const InfoMot*,
                                              const std::vector<const Prisme*>*) const {
    return 0;
}

eLangue AnalyseMoteur::DonneLangueJeton(int jeton) const {
    return EstJetonValide(jeton) ? static_cast<eLangue>(J(jeton).langue) : kLangueIndefinie;
}

void AnalyseMoteur::DonneRegles(int jeton, std::set<std::string>& regles, int option) const {
    if (!EstJetonValide(jeton))
        return;
    const int courante = J(jeton).courante;
    int rang = 0;
    // With option 0, the rule of the current alternative is taken and the other alternatives are
    // passed over; any other value takes them all. The remaining placements count in both cases.
    for (const Placement& p : PlacementsDe(jeton))
        if (p.rang != kRangAlternative || option != 0 || rang++ == courante)
            regles.insert(p.detection->DonneRegle());
}

UniChaine AnalyseMoteur::DonneTexteGroupe(int jeton, bool& partielle) const {
    // Every span is analysed whole here.
    partielle = false;
    // The first span that holds the token gives the text. For the span (2, 5) it runs from the
    // start of token 2 to the end of token 4.
    if (mesRares)
        for (const auto& [debut, fin] : mesRares->spans)
            if (jeton >= debut && jeton < fin && fin > debut)
                return TexteDe(maPhrase.DonneDebutJeton(debut), maPhrase.DonneFinJeton(fin - 1));
    return DonneTexteJeton(jeton);
}

int AnalyseMoteur::DonneNombreAlternatives(int jeton) const {
    return EstJetonValide(jeton) ? NombreAlternatives(jeton) : 0;
}

int AnalyseMoteur::DonneNombreInfosMot(int jeton) const {
    return EstJetonValide(jeton) && J(jeton).info ? 1 : 0;
}

int AnalyseMoteur::DonneNombreMots(int jeton, int) const {
    return EstJetonValide(jeton) && J(jeton).mot ? 1 : 0;
}

int AnalyseMoteur::DonneAlternativeCourante(int jeton) const {
    return EstJetonValide(jeton) ? J(jeton).courante : 0;
}

int AnalyseMoteur::DonneAlternativeResume(int jeton) const {
    if (!EstJetonValide(jeton))
        return 0;
    const Jeton& j = J(jeton);
    // An explicit choice takes precedence over the current alternative; -1 means that none was
    // made.
    return j.choisie >= 0 ? j.choisie : j.courante;
}

void AnalyseMoteur::DonneValeursMot(int jeton, int, int, int& jetonMot, std::int32_t& x,
                                    std::int32_t& y) const {
    jetonMot = jeton;
    x = EstJetonValide(jeton) ? J(jeton).courante : 0;
    // Here the absence of a choice reads as 0, so y alone does not tell it from a choice of the
    // first alternative.
    y = EstJetonValide(jeton) ? std::max<int>(J(jeton).choisie, 0) : 0;
}

// Counts one row for the word, one for the current alternative and one per other detection. A word
// with three alternatives and a style remark has 1 + 1 + 1 = 3 rows.
int AnalyseMoteur::DonneNombreRangeesJeton(int jeton) const {
    if (!EstJetonValide(jeton))
        return 0;
    const Jeton& j = J(jeton);
    int rangees = j.info && (j.drapeaux & InfoMot::kMot) ? 1 : 0;
    // The current alternative's own detection, and the token's others.
    int rang = 0;
    for (const Placement& p : PlacementsDe(jeton))
        rangees += p.rang != kRangAlternative || rang++ == j.courante;
    return rangees;
}

// Takes category and lemma together from the current analysis, or falls back on the entry and
// LemmeMot when the entry does not detail it. The token must be valid: it is not checked here.
void AnalyseMoteur::CategorieEtLemme(int jeton, UniChaine& categorie, UniChaine& lemme) const {
    const Jeton& j = J(jeton);
    const EntreeMot* e = Entree(j);
    if (e && j.analyseCourante < e->analyses.size()) {
        categorie = e->analyses[j.analyseCourante].categorie;
        lemme = e->analyses[j.analyseCourante].lemme;
        return;
    }
    categorie = e ? e->categorie : UniChaine();
    lemme = LemmeMot(jeton);
}

// Adds the lines after those already in lignes and returns how many were added, not the total.
int AnalyseMoteur::DonneLignesAnalyseDetaillee(std::vector<UniChaine>& lignes, int) const {
    const std::size_t avant = lignes.size();
    for (int t = 0; t < DonneNombreJetons(); ++t) {
        const Jeton& j = J(t);
        // Punctuation and other tokens that are not words get no line of their own, but their
        // detections are still listed below.
        if (j.info && (j.drapeaux & InfoMot::kMot)) {
            const UniChaine forme = DonneTexteJeton(t);
            // The analysis chosen (by the tagger, or the user), not the dictionary's first one.
            UniChaine categorie, lemme;
            CategorieEtLemme(t, categorie, lemme);
            UniChaine ligne = forme + UniChaine(u" \u2014 ");
            if (!(j.drapeaux & InfoMot::kConnu))
                ligne += _Tr("mot inconnu", "Analyse détaillée");
            else if (!categorie.EstVide())
                ligne += categorie;
            else
                ligne += _Tr("mot connu", "Analyse détaillée");
            // The lemma is left out when it would only repeat the form.
            if (!lemme.EstVide() && lemme != forme)
                ligne += UniChaine(" (") + lemme + UniChaine(")");
            lignes.push_back(ligne);
        }
        ListeDetections detections;
        DetectionsCourantes(t, detections);
        for (const DetectionMoteur* d : detections)
            lignes.push_back(UniChaine(u"    ") + d->DonneTitre() + UniChaine(u"\u00A0: ") +
                             d->DonneDescription());
    }
    return static_cast<int>(lignes.size() - avant);
}

UniChaine AnalyseMoteur::DonneXMLAnalyse(int jeton) const {
    std::u16string xml = u"<analyse";
    AjouteAttribut(xml, u"jeton", Nombre(jeton));
    AjouteAttribut(xml, u"langue", CodeLangue(DonneLangueJeton(jeton)));
    AjouteAttribut(xml, u"alternative", Nombre(DonneAlternativeCourante(jeton)));
    xml += u'>';
    // An invalid token gives an empty analyse element with its attributes.
    if (EstJetonValide(jeton)) {
        const Jeton& j = J(jeton);
        if (j.info && (j.drapeaux & InfoMot::kMot)) {
            UniChaine categorie, lemme;
            CategorieEtLemme(jeton, categorie, lemme);
            xml += u"<mot";
            AjouteAttribut(xml, u"forme", DonneTexteJeton(jeton).Vue());
            AjouteAttribut(xml, u"lemme", lemme.Vue());
            AjouteAttribut(xml, u"categorie", categorie.Vue());
            AjouteAttribut(xml, u"classe", Nombre(j.classe));
            AjouteAttribut(xml, u"connu", (j.drapeaux & InfoMot::kConnu) ? u"1" : u"0");
            xml += u"/>";
        } else {
            xml += u"<signe";
            AjouteAttribut(xml, u"forme", DonneTexteJeton(jeton).Vue());
            xml += u"/>";
        }
        // What the rules found on the token, with their explanations.
        ListeDetections detections;
        DetectionsCourantes(jeton, detections);
        AjouteDetectionsXML(xml, jeton, detections);
    }
    xml += u"</analyse>";
    return UniChaine(std::move(xml));
}

bool AnalyseMoteur::EstJetonAnalyse(int jeton, bool) const {
    return EstJetonValide(jeton);
}

bool AnalyseMoteur::EstJetonActif(int jeton) const {
    return EstJetonValide(jeton) && J(jeton).actif;
}

bool AnalyseMoteur::EstJetonGrise(int jeton) const {
    return EstJetonValide(jeton) && J(jeton).grise;
}

// The order is that of display: the current alternative, the language detections, then typography
// and style.
void AnalyseMoteur::DetectionsCourantes(int jeton, ListeDetections& detections) const {
    ListeDetections secondaires;
    ListesAlternative(jeton, -1, &detections, &secondaires);
    detections.insert(detections.end(), secondaires.begin(), secondaires.end());
    // 6 is 2 | 4, typography and style. Adding 1 would list the language detections a second time.
    DonneDetectionsGenre(jeton, -1, 6, false, detections);
}

void AnalyseMoteur::DonneDetectionsAlternative(int jeton, int alternative, ListeDetections& primaires,
                                               ListeDetections& secondaires) const {
    ListesAlternative(jeton, alternative, &primaires, &secondaires);
}

void AnalyseMoteur::DonneDetectionsGenre(int jeton, int alternative, int genre, bool,
                                         ListeDetections& detections) const {
    if (!EstJetonValide(jeton))
        return;
    // Typography comes before style whatever the order of reporting, and language detections come
    // last. The alternative number matters for genre 1 alone.
    for (const eRang rang : {kRangTypographie, kRangStyle})
        if (genre & (rang == kRangTypographie ? 2 : 4))
            for (const Placement& p : PlacementsDe(jeton))
                if (p.rang == rang)
                    detections.push_back(p.detection);
    if (genre & 1) {
        ListeDetections secondaires;
        ListesAlternative(jeton, alternative, &detections, &secondaires);
        detections.insert(detections.end(), secondaires.begin(), secondaires.end());
    }
}

bool AnalyseMoteur::EstToujoursSignale(int jeton, const Prisme* filtre) const {
    // The long sentence and the repeated words are spans the client finds: the long sentence is
    // reported while its check is on and the sentence is not exempt, the repetitions always.
    if (filtre && filtre == Prisme::FiltreStylePhraseLongue())
        return jeton == 0 && !monExemptee &&
               ReglagesLinguistiques::DonneValeurActive(
                   DonneLangue() == kAnglais ? clesLing::kPhrasesLonguesEN : clesLing::kPhrasesLongues, 1) != 0;
    if (filtre && filtre == Prisme::FiltreStyleResRepetitions())
        return true;
    // The first expression that starts on the token and matches the filter decides; a null filter
    // matches them all. It is silent if the profile says to stop reporting that text for that
    // rule.
    if (mesRares)
        for (const auto& e : mesRares->expressions)
            if (e->DonneJetonDebut() == jeton && (!filtre || e->DonneFiltre() == filtre))
                return !Profil::Commun()->NeSignalePlus(DonneTexteJeton(jeton).Vue(), e->DonneRegle());
    return false;
}

void AnalyseMoteur::AppliqueCorrection(int, int genres, const ListeDetections& detections, bool restaurer) {
    for (const DetectionMoteur* d : detections) {
        if (!d || !(d->DonneGenre() & genres))
            continue;
        // The detections received are const, so the one to change is found by its address among
        // those the analysis owns. A detection from elsewhere is left alone.
        for (const auto& propre : DonneToutesDetections())
            if (propre.get() == d)
                propre->MetsAppliquee(!restaurer);
    }
}

// nombreAlternatives is filled for a valid token even if the answer is false; for an invalid one
// it keeps its value.
bool AnalyseMoteur::ADetectionsGenre(int jeton, int& nombreAlternatives, int genre) const {
    if (!EstJetonValide(jeton))
        return false;
    nombreAlternatives = NombreAlternatives(jeton);
    for (const Placement& p : PlacementsDe(jeton)) {
        // Alternatives and language detections both belong to genre 1.
        const int genreRang = p.rang == kRangTypographie ? 2 : p.rang == kRangStyle ? 4 : 1;
        if (genre & genreRang)
            return true;
    }
    return false;
}

// A valid choice also becomes the current alternative. A negative number forgets the choice but
// leaves the current one in place, and a number too high is ignored.
void AnalyseMoteur::MetsAlternativeChoisie(int jeton, int alternative) {
    if (!EstJetonValide(jeton))
        return;
    Jeton& j = J(jeton);
    if (alternative < 0) {
        j.choisie = -1;
    } else if (alternative < NombreAlternatives(jeton)) {
        j.choisie = static_cast<std::int8_t>(alternative);
        j.courante = static_cast<std::int8_t>(alternative);
    }
}

// A token outside every group forms its own, from itself to itself. When groups overlap, the first
// one recorded wins.
void AnalyseMoteur::DonneGroupeJeton(int jeton, int& premier, int& dernier) const {
    premier = dernier = jeton;
    if (mesRares)
        for (const auto& [p, d] : mesRares->groupes)
            if (jeton >= p && jeton <= d) {
                premier = p;
                dernier = d;
                return;
            }
}

void AnalyseMoteur::DonneNombreAnalyses(int jeton, int& nombre, int& courante) const {
    const EntreeMot* e = EstJetonValide(jeton) ? Entree(J(jeton)) : nullptr;
    // Capped as in ChoisisAnalyse, so the count agrees with the numbers that can be chosen there.
    nombre = e ? std::min(e->nombreLectures, 0xFFFF) : 0;
    courante = EstJetonValide(jeton) ? J(jeton).analyseCourante : 0;
}

// A word weighs 1 and other tokens 0, so the sum over a range is its number of words.
int AnalyseMoteur::DonnePoidsJeton(int jeton) const {
    return EstJetonValide(jeton) && J(jeton).info && (J(jeton).drapeaux & InfoMot::kMot) ? 1 : 0;
}

} // namespace lexivor
