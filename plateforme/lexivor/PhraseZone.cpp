/*
 * Holds one sentence of a document zone in two coordinate systems: the document's own text, and
 * its NFC form, on which the tokens are cut. A new or corrected text goes through PrendsTexte,
 * which settles the composed form and then the tokens. Token offsets count in the composed text;
 * Carte turns them into offsets of the document text, DecalageDe goes back, and adding
 * monDebutDocument gives a position in the zone. Corrections change text and tokens under the
 * sentence's lock, so that another thread's snapshot has both from the same state. Changes made
 * between loads are counted, which tells the next load whether it may keep sentences unvisited.
 */
#include "lexivor/PhraseZone.h"

#include "fondrel/InfoUniCaractere.h"
#include "fondrel/NormalisationNFC.h"

#include <algorithm>
#include <unordered_map>

namespace lexivor {

namespace {

// The text as compared: blanks made single spaces, typographic apostrophes plain.
std::u16string Compare(const UniChaine& texte) {
    std::u16string s;
    s.reserve(static_cast<std::size_t>(texte.Longueur()));
    bool blanc = false;
    for (char16_t c : texte.Vue()) {
        if (EstBlanc(c)) {
            // A blank is only remembered here and written when a character follows, so runs at
            // either end vanish: "  a \t b " becomes "a b".
            blanc = !s.empty();
            continue;
        }
        if (blanc)
            s += u' ';
        blanc = false;
        s += EstApostrophe(c) ? u'\'' : c;
    }
    return s;
}

// Lowercased words in text order, repeats kept. Token offsets count in the composed text, so the
// words are cut from that one.
std::vector<std::u16string> Mots(const PhraseZone& p) {
    std::vector<std::u16string> mots;
    const UniChaine& texte = p.DonneUniTexte();
    for (const Jeton& j : p.DonneJetons())
        if (j.type == kJetonMot)
            mots.push_back(texte.SousChaine(j.debut, j.Longueur()).Minuscules().u16());
    return mots;
}

bool SontSemblables(const PhraseZone& a, const PhraseZone& b) {
    const auto motsA = Mots(a), motsB = Mots(b);
    // Without this, two sentences with no words would pass the last test, 0 >= 0.
    if (motsA.empty() || motsB.empty())
        return false;
    std::unordered_map<std::u16string, int> compte;
    for (const auto& m : motsA)
        ++compte[m];
    std::size_t communs = 0;
    // Each occurrence in A serves once: "le le chat" against "le chat chat" shares two words, not
    // three.
    for (const auto& m : motsB)
        if (auto it = compte.find(m); it != compte.end() && it->second > 0)
            --it->second, ++communs;
    // At least 60 % of the longer list, in whole numbers: with 5 and 4 words, 3 shared pass (30 >=
    // 30) and 2 do not (20 < 30).
    return communs * 10 >= std::max(motsA.size(), motsB.size()) * 6;
}

} // namespace

PhraseZone* PhraseZone::Cree(const UniChaine& texteZone, int indexZone, const SegmentPhrase& segment,
                             bool derniereDeZone, const OptionsJetons& options) {
    auto* phrase = new PhraseZone();
    // Set before PrendsTexte, which reads them to cut the tokens.
    phrase->mesOptionsJetons = options;
    phrase->monIndexZone = indexZone;
    phrase->monDebutDocument = segment.debut;
    // Keeps the end of the breaks from falling before the end of the sentence.
    phrase->monFinSauts = std::max(segment.finSauts, segment.fin);
    phrase->mesFinsParagraphe = segment.finsParagraphe;
    phrase->monSaut = segment.saut;
    phrase->maDerniereDeZone = derniereDeZone;
    phrase->monSansMajuscule = segment.sansMajuscule;
    phrase->PrendsTexte(texteZone.SousChaine(segment.debut, segment.fin - segment.debut));
    return phrase;
}

// The copy starts with one reference, not invalidated, and with bookkeeping of its own. Tokens are
// copied, not cut again: after RemplaceTexte they may differ from what the tokeniser would give,
// and their indexes must hold.
PhraseZone* PhraseZone::Copie(const PhraseZone& autre) {
    auto* phrase = new PhraseZone();
    std::lock_guard verrou(autre.Verrou());
    phrase->monTexteDocument = autre.monTexteDocument;
    // An emptied composed form counts as none, so it is not carried over.
    if (autre.EstRecomposee())
        phrase->maComposee = std::make_unique<Composee>(*autre.maComposee);
    phrase->mesJetons = autre.mesJetons;
    phrase->mesOptionsJetons = autre.mesOptionsJetons;
    phrase->monIndexZone = autre.monIndexZone;
    phrase->monDebutDocument = autre.monDebutDocument.load();
    phrase->monFinSauts = autre.monFinSauts.load();
    phrase->mesFinsParagraphe = autre.mesFinsParagraphe;
    phrase->monSaut = autre.monSaut;
    phrase->maDerniereDeZone = autre.maDerniereDeZone;
    phrase->monSujet = autre.monSujet;
    phrase->monSansMajuscule = autre.monSansMajuscule;
    phrase->monTexteEdite.store(autre.monTexteEdite.load());
    return phrase;
}

PhraseZone::~PhraseZone() = default;

// Takes no lock: Cree calls it on an object nobody else has yet, RemplaceTexte with the lock
// already held, and locking a std::mutex twice from one thread would hang.
void PhraseZone::PrendsTexte(UniChaine texteDocument) {
    monTexteDocument = std::move(texteDocument);
    // Already composed, as nearly every sentence is: the document text serves as both, one copy of a
    // book's text is enough. Once made, the composed form's object stays: a reference to the text
    // survives a correction.
    if (EstNFC(monTexteDocument)) {
        // The empty map makes EstRecomposee false, and TexteNFC falls back to the document text.
        if (maComposee)
            *maComposee = Composee();
    } else {
        Composee composee;
        NormaliseNFC(monTexteDocument, composee.texte, composee.carte);
        if (!maComposee)
            maComposee = std::make_unique<Composee>();
        *maComposee = std::move(composee);
    }
    // Comes after the choice above, since TexteNFC must already give the new text.
    mesJetons.clear();
    Jetonise(TexteNFC().Vue(), mesJetons, mesOptionsJetons);
}

// For a document text of "e", a combining acute accent and "t", the composed text is "ét" and the
// map {0, 2, 3}: offset 1 gives 2, and the end, 2, gives 3.
int PhraseZone::Carte(int decalage) const {
    decalage = std::clamp(decalage, 0, static_cast<int>(TexteNFC().Longueur()));
    return EstRecomposee() ? maComposee->carte[static_cast<std::size_t>(decalage)] : decalage;
}

// The inverse of Carte: the last composed offset whose document offset is not beyond the position.
// With the map {0, 2, 3}, position 1, inside the accented letter, gives 0, position 2 gives 1, and
// anything from 3 on gives 2, the end.
int PhraseZone::DecalageDe(int positionRelative) const {
    if (!EstRecomposee())
        return std::clamp(positionRelative, 0, static_cast<int>(TexteNFC().Longueur()));
    const std::vector<std::int32_t>& carte = maComposee->carte;
    const auto it = std::upper_bound(carte.begin(), carte.end(), positionRelative);
    return it == carte.begin() ? 0 : static_cast<int>(it - carte.begin()) - 1;
}

// Not counted by NoteRetouche: it is called by a load itself, and the counter is for changes made
// outside one.
void PhraseZone::MetsPlace(int indexZone, const SegmentPhrase& segment, bool derniereDeZone) {
    // Only the main thread writes the place: it may read it unlocked. Mostly it did not move, or only
    // moved with the text before it: its range is two atomics, shifted without the lock (as
    // DecaleDocument does), a book's sentences after an edit each costing two stores.
    if (monIndexZone == indexZone && mesFinsParagraphe == segment.finsParagraphe && monSaut == segment.saut &&
        maDerniereDeZone == derniereDeZone && monSansMajuscule == segment.sansMajuscule) {
        const int finSauts = std::max(segment.finSauts, segment.fin);
        // Release stores, not fences: a book's sentences are moved one after the other, and a fence
        // each would keep the next sentences' reads from overlapping.
        if (monDebutDocument.load(std::memory_order_relaxed) != segment.debut)
            monDebutDocument.store(segment.debut, std::memory_order_release);
        if (monFinSauts.load(std::memory_order_relaxed) != finSauts)
            monFinSauts.store(finSauts, std::memory_order_release);
        return;
    }
    // Other threads read some of these plain fields through DonneInstantane, under this same lock.
    std::lock_guard verrou(Verrou());
    monIndexZone = indexZone;
    monDebutDocument = segment.debut;
    monFinSauts = std::max(segment.finSauts, segment.fin);
    mesFinsParagraphe = segment.finsParagraphe;
    monSaut = segment.saut;
    maDerniereDeZone = derniereDeZone;
    monSansMajuscule = segment.sansMajuscule;
}

// Everything is copied under one lock, so the token offsets fit the text copied with them,
// whatever correction follows.
PhraseZone::Instantane PhraseZone::DonneInstantane() const {
    std::lock_guard verrou(Verrou());
    return Instantane{TexteNFC(), mesJetons, monIndexZone, monSujet, maDerniereDeZone, monSansMajuscule};
}

// ---- Phrase

void PhraseZone::MetsValeursJetons(int premier, int dernier, const std::vector<std::int32_t>& valeurs) {
    const int n = DonneNombreJetons();
    // A range that leaves the token list is ignored whole, not cut down.
    if (premier < 0 || dernier >= n || premier > dernier)
        return;
    if (!mesValeursJetons)
        mesValeursJetons = std::make_unique<std::vector<std::int32_t>>();
    std::vector<std::int32_t>& v = *mesValeursJetons;
    // Values given earlier stay, and tokens that never had one get 0.
    v.resize(static_cast<std::size_t>(n), 0);
    // Surplus values are dropped, and missing ones leave their tokens as they were: for 5 tokens
    // with none set yet, {7, 8} given for 2 to 4 yields 0 0 7 8 0.
    for (int i = premier; i <= dernier && static_cast<std::size_t>(i - premier) < valeurs.size(); ++i)
        v[static_cast<std::size_t>(i)] = valeurs[static_cast<std::size_t>(i - premier)];
}

// The range counts in the composed text, but the splice is made in the document text, so what lies
// around it keeps its own form. The result is then composed and cut into tokens again.
void PhraseZone::RemplaceTexte(int debut, int fin, const sdd::ChaineN& texte, int premierJeton,
                               int dernierJeton) {
    const int longueur = static_cast<int>(TexteNFC().Longueur());
    debut = std::clamp(debut, 0, longueur);
    fin = std::clamp(fin, debut, longueur);
    const UniChaine nouveau = texte.EnUniChaine();
    // Mapped now, while the map still belongs to the old text.
    const int debutDoc = Carte(debut), finDoc = Carte(fin);
    UniChaine document =
        monTexteDocument.SousChaine(0, debutDoc) + nouveau + monTexteDocument.SousChaine(finDoc);

    // Held to the end: tokens may be set twice below, and a snapshot must not see the state in
    // between.
    std::lock_guard verrou(Verrou());
    // The next load then no longer takes sentences unvisited, and the flag below makes it compare
    // this one's text instead of relying on its old index.
    NoteRetouche();
    monTexteEdite.store(true, std::memory_order_relaxed);
    // Kept aside because PrendsTexte clears the tokens.
    const std::vector<Jeton> anciens = mesJetons;
    // The shift is measured on the composed texts, not on the inserted one: a combining accent
    // inserted after "e" adds a unit to the document but may add none here.
    const long longueurAvant = TexteNFC().Longueur();
    const auto documentAvant = static_cast<int>(monTexteDocument.Longueur());
    PrendsTexte(std::move(document));
    // The breaks after the sentence moved with its end.
    monFinSauts += static_cast<int>(monTexteDocument.Longueur()) - documentAvant;
    if (mesJetons.size() == anciens.size())
        return; // the same tokens, at their new places
    // Otherwise the tokens keep their indexes: the corrected ones share the new text.
    const int delta = static_cast<int>(TexteNFC().Longueur() - longueurAvant);
    // Where the replacement ends in the new composed text.
    const int finRemplace = fin + delta;
    const auto taille = static_cast<std::int32_t>(TexteNFC().Longueur());
    std::vector<Jeton> jetons = anciens;
    for (int i = 0; i < static_cast<int>(jetons.size()); ++i) {
        Jeton& j = jetons[static_cast<std::size_t>(i)];
        // Tokens after the corrected ones only shift; those before premierJeton keep their
        // offsets.
        if (i > dernierJeton) {
            j.debut += delta;
            j.fin += delta;
        } else if (i >= premierJeton) {
            // No token disappears. With "par ceque" made "parceque", delta is -1 and the
            // replacement ends at 8: the tokens 0-3 and 4-9 become 0-3 and 4-8.
            j.debut = std::min(j.debut, finRemplace);
            j.fin = i == dernierJeton ? j.fin + delta : std::min(j.fin, finRemplace);
        }
        // Start first, as it is the lower bound for the end: each token keeps 0 <= debut <= fin <=
        // length.
        j.debut = std::clamp(j.debut, 0, taille);
        j.fin = std::clamp(j.fin, j.debut, taille);
    }
    mesJetons = std::move(jetons);
}

// The text and its relative offsets do not change, so the lock is not needed for these two
// atomics.
void PhraseZone::DecaleDocument(int decalage) {
    NoteRetouche();
    monDebutDocument += decalage;
    monFinSauts += decalage;
}

bool PhraseZone::EstNonModifiable(int debutRelatif, int finRelatif) const {
    const int n = static_cast<int>(monTexteDocument.Longueur());
    // A range reaching outside is cut to the sentence; one wholly outside becomes an empty range
    // at its edge, which the token test below never refuses.
    const int a = std::clamp(debutRelatif, 0, n), b = std::clamp(finRelatif, a, n);
    for (int i = a; i < b; ++i) {
        const char16_t c = monTexteDocument[i];
        // Control characters other than the tab, line breaks among them, and the object
        // replacement character.
        if ((c < 0x20 && c != u'\t') || c == u'\uFFFC')
            return true;
    }
    for (const Jeton& j : mesJetons) {
        if (j.type != kJetonProtege)
            continue;
        // The range counts in the document text, so the token is mapped there too.
        const int ts = Carte(j.debut), te = Carte(j.fin);
        // An empty range is an insertion point, refused only strictly inside the token. For a
        // token at 4-9, inserting at 4 or 9 passes and at 6 does not; replacing 2-4 passes, 2-5
        // does not.
        if (a == b ? (ts < a && a < te) : (a < te && b > ts))
            return true;
    }
    return false;
}

bool PhraseZone::ContientNonModifiable(int debutDocument, int finDocument) const {
    return EstNonModifiable(debutDocument - monDebutDocument, finDocument - monDebutDocument);
}

// Indexes outside the list give the start or the end of the text, so callers may pass them without
// a check.
int PhraseZone::DonneDebutJeton(int jeton) const {
    if (jeton < 0)
        return 0;
    if (jeton >= DonneNombreJetons())
        return static_cast<int>(TexteNFC().Longueur());
    return mesJetons[static_cast<std::size_t>(jeton)].debut;
}

int PhraseZone::DonneDebutDocumentJeton(int jeton) const {
    return DonnePositionDocument(DonneDebutJeton(jeton));
}

int PhraseZone::DonneDecalageDocument() const {
    return monDebutDocument;
}

int PhraseZone::DonneFinDocumentJeton(int jeton, bool inclusif) const {
    return DonnePositionDocument(DonneFinJeton(jeton, inclusif));
}

sdd::ChaineN PhraseZone::DonneTexteJetons(int premier, int dernier, int avecBlancs, int document) const {
    const int a = DonneDebutJeton(premier);
    // A last token lying before the first gives an empty text, not a negative length.
    const int b = std::max(a, DonneFinJeton(dernier, avecBlancs != 0));
    const UniChaine texte = document ? monTexteDocument.SousChaine(Carte(a), Carte(b) - Carte(a))
                                     : TexteNFC().SousChaine(a, b - a);
    return sdd::ChaineN::DepuisUniChaine(texte);
}

void* PhraseZone::DonneDonneesClient() const {
    return mesDonneesClient.load();
}

// Whether a token touches its neighbour, with no blank between: 0-2 and 2-5 do, 0-2 and 3-5 do
// not. The first token has none before it and the last none after it, which gives false.
int PhraseZone::JointVoisin(int premier, int dernier, int, int versSuivant) const {
    const int n = DonneNombreJetons();
    if (versSuivant)
        return dernier >= 0 && dernier + 1 < n &&
               mesJetons[static_cast<std::size_t>(dernier)].fin ==
                   mesJetons[static_cast<std::size_t>(dernier + 1)].debut;
    return premier > 0 && premier < n &&
           mesJetons[static_cast<std::size_t>(premier - 1)].fin ==
               mesJetons[static_cast<std::size_t>(premier)].debut;
}

sdd::ChaineN PhraseZone::DonneTexte() const {
    return sdd::ChaineN::DepuisUniChaine(TexteNFC());
}

sdd::ChaineN PhraseZone::DonneTexteDocument(int) const {
    return sdd::ChaineN::DepuisUniChaine(monTexteDocument);
}

bool PhraseZone::EstSuivieDUnSaut() const {
    return monSaut;
}
bool PhraseZone::EstDerniereDeZone() const {
    return maDerniereDeZone;
}

int PhraseZone::DonneFinJeton(int jeton, bool inclusif) const {
    const int n = DonneNombreJetons();
    if (jeton < 0)
        return 0;
    if (jeton >= n)
        return static_cast<int>(TexteNFC().Longueur());
    // Inclusive, a token runs up to the next one, blanks included: with tokens 0-2 and 3-7, the
    // first ends at 3 instead of 2.
    if (inclusif)
        return jeton + 1 < n ? mesJetons[static_cast<std::size_t>(jeton + 1)].debut
                             : static_cast<int>(TexteNFC().Longueur());
    return mesJetons[static_cast<std::size_t>(jeton)].fin;
}

// Only marks the sentence: text and tokens stay readable for whoever holds it. The next load will
// not match it, and Renouvelle puts a copy in its place.
void PhraseZone::Invalide() {
    NoteRetouche();
    monInvalidee.store(true);
}

int PhraseZone::DonneIndexZone() const {
    return monIndexZone;
}

void PhraseZone::Libere() const {
    // fetch_sub returns the count before the decrement, so 1 means this was the last reference.
    // The acquire-release order lets the deleting thread see what the others wrote before they let
    // go.
    if (monCompte.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete this;
}

void PhraseZone::Retiens() const {
    // Relaxed is enough, as the caller must already hold a reference that keeps the object alive.
    monCompte.fetch_add(1, std::memory_order_relaxed);
}

void PhraseZone::MetsDonneesClient(void* donnees) {
    mesDonneesClient.store(donnees);
}

// Keeps nothing of the analysis and only answers with the number of tokens, read under the lock.
int PhraseZone::AttacheAnalyse(const AnalysePhrase*, bool) {
    std::lock_guard verrou(Verrou());
    return static_cast<int>(mesJetons.size());
}

int PhraseZone::DonneNombreFinsParagraphe() const {
    return mesFinsParagraphe;
}

int PhraseZone::DonneJetonA(int decalage) const {
    // The first token ending after the offset, found by halves, which needs token ends in
    // ascending order. An offset in a blank gives the token that follows: with 0-2 and 3-7, offset
    // 2 gives token 1, and 7 gives -1.
    const auto it = std::upper_bound(mesJetons.begin(), mesJetons.end(), decalage,
                                     [](int d, const Jeton& j) { return d < j.fin; });
    return it == mesJetons.end() ? -1 : static_cast<int>(it - mesJetons.begin());
}

int PhraseZone::DonnePositionDocument(int decalage) const {
    return monDebutDocument + Carte(decalage);
}

const UniChaine& PhraseZone::DonneUniTexte() const {
    return TexteNFC();
}
long PhraseZone::DonneLongueur() const {
    return TexteNFC().Longueur();
}
long PhraseZone::DonneLongueurInstantanee() const {
    std::lock_guard verrou(Verrou());
    return TexteNFC().Longueur();
}
int PhraseZone::DonneNombreJetons() const {
    return static_cast<int>(mesJetons.size());
}
int PhraseZone::DonneDebutDocument() const {
    return monDebutDocument;
}

int PhraseZone::DonneFinDocument(bool inclusif) const {
    // Measured on the document text, whose length may differ from the composed one.
    const int fin = monDebutDocument + static_cast<int>(monTexteDocument.Longueur());
    return inclusif ? std::max(fin, monFinSauts.load()) : fin;
}

int PhraseZone::DonneJetonAPosition(int positionDocument) const {
    // DecalageDe clamps: a position before the sentence gives its first token, one at its end or
    // beyond gives -1.
    return DonneJetonA(DecalageDe(positionDocument - monDebutDocument));
}

bool PhraseZone::ComparePhrase(const Phrase& autre, bool souple) const {
    const auto* p = dynamic_cast<const PhraseZone*>(&autre);
    // Another kind of Phrase is compared by its text alone, and souple has no effect.
    if (!p)
        return Compare(TexteNFC()) == Compare(autre.DonneUniTexte());
    if (Compare(TexteNFC()) == Compare(p->TexteNFC()))
        return true;
    return souple && SontSemblables(*this, *p);
}

bool PhraseZone::EstContinuationDe(const Phrase& ancienne) const {
    if (ancienne.DonneIndexZone() != monIndexZone)
        return false;
    const std::u16string a = Compare(TexteNFC()), b = Compare(ancienne.DonneUniTexte());
    // Otherwise two empty texts would count as equal in ComparePhrase below.
    if (a.empty() || b.empty())
        return false;
    const std::size_t court = std::min(a.size(), b.size());
    // Half the shorter text, between 1 and 20 characters: lengths 12 and 30 ask for 6, two texts
    // of 100 ask for 20.
    const std::size_t seuil = std::min<std::size_t>(20, std::max<std::size_t>(court / 2, 1));
    std::size_t prefixe = 0, suffixe = 0;
    while (prefixe < court && a[prefixe] == b[prefixe])
        ++prefixe;
    // Each text is counted from its own end, their lengths being free to differ.
    while (suffixe < court && a[a.size() - 1 - suffixe] == b[b.size() - 1 - suffixe])
        ++suffixe;
    // A long enough common start or end will do, as when typing goes on at one end; a change at
    // both ends is left to the shared words.
    return prefixe >= seuil || suffixe >= seuil || ComparePhrase(ancienne, true);
}

bool PhraseZone::ConcerneLangues(std::uint32_t masque) const {
    // The mask is 0 until MetsMasqueLangues sets it, and the sentence then concerns no language.
    return (monMasqueLangues.load() & masque) != 0;
}

bool PhraseZone::EstEditionInterdite(int debutDocument, int finDocument) const {
    return ContientNonModifiable(debutDocument, finDocument);
}

std::vector<std::int32_t> PhraseZone::DonneValeursJetons() const {
    // A copy, empty when no values were ever given.
    return mesValeursJetons ? *mesValeursJetons : std::vector<std::int32_t>();
}

} // namespace lexivor
