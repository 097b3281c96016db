/*
 * Gathers what the engine reported on one token and turns it into underlines and into detection
 * rows, which it owns and deletes. The lists, underlines and marks are stored first;
 * ReconstruisDetections then makes or reuses a row per reported section and per style filter,
 * gives each its identity and restores its state. MetsEtatsSoulignes goes the other way and
 * derives the state of an underline from the rows that stand for it. The queries choose rows or
 * engine detections by the group bits 1, 2 and 4, which can be combined into a mask. Several
 * searches return the first match, so they depend on the rows being kept in section order.
 */
#include "correcteur/controle/InfoDetect.h"

#include "correcteur/controle/Affichage.h"
#include "correcteur/controle/Detection.h"
#include "correcteur/controle/Souligne.h"
#include "lexivor/DetectionMoteur.h"
#include "lexivor/Prisme.h"

#include <algorithm>
#include <set>
#include <utility>

namespace {

// Rows by section; in one section by the rank of their filters, when both have one.
bool RangeeAvant(const Detection* a, const Detection* b) {
    if (a->DonneCategorie() != b->DonneCategorie())
        return a->DonneCategorie() < b->DonneCategorie();
    // Rows that lack a filter compare as equal, so the stable sorts leave them in the order they
    // had.
    if (!a->DonneFiltre() || !b->DonneFiltre())
        return false;
    return a->DonneFiltre()->DonneRangTri() < b->DonneFiltre()->DonneRangTri();
}

// The identity test matters: setting the underline that is already in place would otherwise delete
// it and keep a dangling pointer. A null `nouveau` simply empties the place.
void Remplace(Souligne*& place, Souligne* nouveau) {
    if (place == nouveau)
        return;
    delete place;
    place = nouveau;
}

} // namespace

// The count starts at 1 because the first reading is stored inline; MetsNombreAlternatives then
// allocates only for the rest. With 3 readings it makes an array of 2, with 1 or less none.
InfoDetect::InfoDetect(Affichage* phrase, int jeton, int alternatives)
    : maPhrase(phrase), monJeton(jeton), monNombreAlternatives(1) {
    MetsNombreAlternatives(alternatives);
}

InfoDetect::~InfoDetect() {
    delete maSouligneLangue;
    delete maSouligneTypographie;
    delete maSouligneSpan;
    delete maMarque;
    for (Detection* d : mesDetections)
        delete d;
}

// ---- Filling

void InfoDetect::MetsAlternative(int index, const ListeMoteur& liste, int primaires) {
    // A reading out of range is dropped without notice, so the number of readings must be set
    // before the lists are.
    if (index < 0 || index >= monNombreAlternatives)
        return;
    ListeAlternative(index) = liste;
    PrimairesAlternative(index) = primaires;
}

void InfoDetect::MetsNombreAlternatives(int alternatives) {
    const int nombre = std::max(alternatives, 1);
    if (nombre != monNombreAlternatives) {
        // The readings beyond the first that remain keep their lists; new ones start empty.
        std::unique_ptr<Alternative[]> autres;
        if (nombre > 1) {
            autres = std::make_unique<Alternative[]>(static_cast<std::size_t>(nombre - 1));
            // The bound is the number of extra readings both layouts share. Going from 3 readings
            // to 2 moves one entry; going from 1 to 3 moves none, so the null old array is not
            // touched.
            for (int i = 0; i < std::min(nombre, monNombreAlternatives) - 1; ++i)
                autres[i] = std::move(mesAutresAlternatives[i]);
        }
        mesAutresAlternatives = std::move(autres);
        monNombreAlternatives = nombre;
    }
    // A current reading that no longer exists falls back to the first one.
    if (monAlternativeCourante >= monNombreAlternatives)
        monAlternativeCourante = 0;
}

int InfoDetect::DonneNombrePrimaires(int alternative) const {
    // MetsAlternativeCourante stores its value unchecked, so the range test covers the current
    // reading as well as an explicit one.
    const int a = alternative < 0 ? monAlternativeCourante : alternative;
    return a >= 0 && a < monNombreAlternatives ? PrimairesAlternative(a) : 0;
}

// Ownership passes in every case: an underline of another genre has no place here and is deleted,
// so the caller must not use it afterwards.
void InfoDetect::MetsSouligne(int genre, bool span, Souligne* souligne) {
    if (span)
        Remplace(maSouligneSpan, souligne);
    else if (genre == 2)
        Remplace(maSouligneTypographie, souligne);
    else if (genre == 1)
        Remplace(maSouligneLangue, souligne);
    else
        delete souligne;
}

void InfoDetect::MetsMarque(Souligne* marque) {
    Remplace(maMarque, marque);
}

void InfoDetect::InsereDetection(int categorie, Detection* detection) {
    // Goes by the `categorie` argument, not by the row's own section. With rows of sections 0, 5
    // and 8, a row inserted for section 3 lands between 0 and 5, which keeps the section order.
    const auto position = std::find_if(mesDetections.begin(), mesDetections.end(),
                                       [&](const Detection* d) { return d->DonneCategorie() >= categorie; });
    mesDetections.insert(position, detection);
}

// ---- Underlines

Souligne* InfoDetect::DonneSouligne(int groupe) const {
    if (groupe == 1)
        return maSouligneLangue;
    if (groupe == 2)
        return maSouligneTypographie;
    // The higher style wins and a tie goes to the language underline: styles 5 and 5 give
    // language, 4 and 7 give typography if it has the 7. With at most one underline present, the
    // last line returns it, or null.
    if (maSouligneLangue && maSouligneTypographie)
        return maSouligneTypographie->DonneStyle() > maSouligneLangue->DonneStyle() ? maSouligneTypographie
                                                                                     : maSouligneLangue;
    return maSouligneLangue ? maSouligneLangue : maSouligneTypographie;
}

int InfoDetect::DonneStyle(int groupe) const {
    const Souligne* s = DonneSouligne(groupe);
    return s ? s->DonneStyle() : 0;
}

bool InfoDetect::EstStyleOption(int groupe) const {
    const int style = DonneStyle(groupe);
    return DonneSouligne(groupe) && style >= 4 && style <= 6;
}

// The span underline counts with the language group, so a mask without bit 1, such as 2, gives
// false.
bool InfoDetect::ASpanVisible(int groupe) const {
    return (groupe & 1) && maSouligneSpan && maSouligneSpan->DonneStyle() != 0;
}

namespace {
// An underline of style 0, or one that is hidden or in list view, fails in both modes. With
// `strict` true, being visible is enough; with it false, the underline must also carry kRetenu and
// still be in state 0.
bool Navigable(const Souligne* s, bool strict) {
    if (!s)
        return false;
    const int style = s->DonneStyle();
    const bool vueOuCache = (s->drapeaux & (Souligne::kModeListe | Souligne::kCache)) != 0;
    if (style == 0 || vueOuCache || strict)
        return style != 0 && !vueOuCache;
    return (s->drapeaux & Souligne::kRetenu) && s->DonneEtat() == 0;
}
} // namespace

bool InfoDetect::EstNavigable(int groupe, bool strict) const {
    return Navigable(DonneSouligne(groupe), strict);
}

bool InfoDetect::SpanEstNavigable(int groupe, bool strict) const {
    return (groupe & 1) && Navigable(maSouligneSpan, strict);
}

int InfoDetect::DonneEtatSouligne(int groupe) const {
    const Souligne* s = DonneSouligne(groupe);
    return s ? s->DonneEtat() : 0;
}

// The mark follows the list view too, whereas CacheSoulignes, CocheTout and MetsEtatsSoulignes
// leave it alone.
void InfoDetect::MetsVuePrisme(bool liste) {
    for (Souligne* s : {maSouligneLangue, maSouligneTypographie, maSouligneSpan, maMarque})
        if (s)
            s->MetsDrapeau(Souligne::kModeListe, liste);
}

void InfoDetect::CacheSoulignes(int mode) {
    const auto cache = [](Souligne* s) {
        if (s)
            s->MetsDrapeau(Souligne::kCache, true);
    };
    if (mode == 1)
        cache(maSouligneTypographie);
    else if (mode == 2)
        cache(maSouligneLangue);
    else if (mode == 3) {
        // When only one of the two underlines exists it is the dominant one, so the other pointer
        // is null and nothing is hidden.
        Souligne* dominante = DonneSouligne(3);
        cache(dominante == maSouligneLangue ? maSouligneTypographie : maSouligneLangue);
    } else {
        cache(maSouligneLangue);
        cache(maSouligneTypographie);
    }
}

void InfoDetect::MetsStyleSpan(int style) {
    if (maSouligneSpan)
        maSouligneSpan->MetsStyle(style);
}

void InfoDetect::MetsStyleMarque(int b) {
    // The mark's style is twice `b`, so 1 gives style 2. MetsStyle is called only when that
    // changes something.
    if (maMarque && maMarque->DonneStyle() != 2 * b)
        maMarque->MetsStyle(2 * b);
}

// The underline takes the smallest state among its attached rows, so it moves on only once the
// least advanced of them has.
void InfoDetect::MetsEtatSouligne(Souligne* souligne) {
    if (!souligne || souligne->DonneStyle() == 0)
        return;
    const int style = souligne->DonneStyle();
    // When the current reading has a single detection and it is a variant, the language underline
    // keeps the state it has.
    if (souligne->genre == 1 && AUneVariante() && DonneListeAlternative(-1).size() == 1)
        return;
    int plusPetit = -1;
    for (Detection* d : mesDetections) {
        // Section 3 rows answer only to an underline of style 1, the other rows of the group only
        // to other styles. Rows without a parent do not count.
        if (DonneGroupe(d->DonneCategorie()) != souligne->genre || (d->DonneCategorie() == 3) != (style == 1) ||
            !d->DonneParent())
            continue;
        // From style 7 on, rows of sections 2 and 5 have no say in the state.
        if (style >= 7 && (d->DonneCategorie() == 2 || d->DonneCategorie() == 5))
            continue;
        const int etat = d->DonneEtat();
        plusPetit = plusPetit < 0 ? etat : std::min(plusPetit, etat);
    }
    // -1 means that no row matched, and becomes state 0. Below style 7, state 1 is also brought
    // back to 0: rows in states 1 and 2 give 1 under style 8, but 0 under style 5.
    const int s = std::max(plusPetit, 0);
    souligne->MetsEtat(style < 7 && s == 1 ? 0 : s);
}

// Reads the row states as they are at the time of the call, so it has to run after the rows have
// been rebuilt or their states changed.
void InfoDetect::MetsEtatsSoulignes() {
    MetsEtatSouligne(maSouligneLangue);
    MetsEtatSouligne(maSouligneTypographie);
    MetsEtatSouligne(maSouligneSpan);
}

void InfoDetect::CocheTout() {
    for (Souligne* s : {maSouligneLangue, maSouligneTypographie, maSouligneSpan})
        if (s)
            s->MetsDrapeau(Souligne::kRetenu, true);
    for (Detection* d : mesDetections)
        d->MetsCoche(true);
}

// ---- Detections

int InfoDetect::DonneGroupe(int categorie) {
    // The results are distinct bits, which lets the collecting methods test them against a mask:
    // mask 3 takes sections 0 to 9.
    return categorie < 6 ? 1 : categorie < 10 ? 2 : 4;
}

// The order of the tests decides when a detection has several traits. In group 1, out of
// dictionary comes first (2); then a language underline of style 4 puts even an error in section
// 5, while under another style the error gets 0. In group 2, spacing gives 8, convention 9 and the
// rest 7. An unknown group gives 13, which is past the end of arrays of kNombreCategories.
int InfoDetect::DonneCategorie(int groupe, const DetectionMoteur* detection) const {
    if (groupe == 4)
        return detection->EstVocabulaire() ? 10 : 12;
    if (groupe == 2)
        return detection->EstEspacement() ? 8 : 7 + 2 * (detection->EstConvention() ? 1 : 0);
    if (groupe == 1) {
        if (detection->EstHorsDictionnaire())
            return 2;
        if (DonneStyle(1) == 4)
            return 5;
        return detection->EstErreur() ? 0 : 5;
    }
    return 13;
}

eLangue InfoDetect::DonneLangue() const {
    return maPhrase ? maPhrase->DonneLangueJeton(monJeton) : kLangueIndefinie;
}

// Rows of sections 10 and up have no underline and take the start of the token, as do rows whose
// underline is missing. Without a sentence the result is 0.
int InfoDetect::DonnePosition(const Detection* detection) const {
    const int c = detection->DonneCategorie();
    const Souligne* souligne = c == 3 ? maSouligneSpan : c < 6 ? maSouligneLangue : c < 10 ? maSouligneTypographie
                                                                                          : nullptr;
    if (souligne && maPhrase)
        return maPhrase->DonnePositionMarque(souligne);
    int debut = 0, fin = 0;
    DonneEtendueJeton(debut, fin);
    return debut;
}

Souligne* InfoDetect::DonneSouligneDetection(const Detection* detection) const {
    const int c = detection->DonneCategorie();
    if (c == 3)
        return maSouligneSpan;
    if (c < 6)
        return maSouligneLangue;
    if (c < 10)
        return maSouligneTypographie;
    return nullptr;
}

bool InfoDetect::DonneEtendueJeton(int& debut, int& fin) const {
    return maPhrase && maPhrase->DonneEtendueJeton(monJeton, false, debut, fin);
}

// A null `filtre` matches the first row that has no filter.
Detection* InfoDetect::TrouveDetectionFiltre(const Prisme* filtre) const {
    for (Detection* d : mesDetections)
        if (d->DonneFiltre() == filtre)
            return d;
    return nullptr;
}

// Pairs rows with underlines by the same rule as MetsEtatSouligne: same group, section 3 for style
// 1 only, and a parent. Among several the first in row order is returned.
Detection* InfoDetect::TrouveDetectionSouligne(const Souligne* souligne) const {
    if (!souligne)
        return nullptr;
    for (Detection* d : mesDetections)
        if (DonneGroupe(d->DonneCategorie()) == souligne->genre &&
            (d->DonneCategorie() == 3) == (souligne->DonneStyle() == 1) && d->DonneParent())
            return d;
    return nullptr;
}

const InfoDetect::ListeMoteurCompacte& InfoDetect::DonneListeAlternative(int alternative) const {
    const int a = alternative < 0 ? monAlternativeCourante : alternative;
    // The method returns a reference, so a reading out of range needs an empty list that outlives
    // the call.
    static const ListeMoteurCompacte kVide;
    if (a < 0 || a >= monNombreAlternatives)
        return kVide;
    return ListeAlternative(a);
}

// Appends to `sortie` without clearing it; `alternative` matters only for bit 1.
void InfoDetect::CollecteDetectionsMoteur(int masque, ListeMoteur& sortie, int alternative) const {
    if (masque & 1) {
        const ListeMoteurCompacte& liste = DonneListeAlternative(alternative);
        sortie.insert(sortie.end(), liste.begin(), liste.end());
    }
    if (masque & 2)
        sortie.insert(sortie.end(), maListeTypographie.begin(), maListeTypographie.end());
    if (masque & 4)
        sortie.insert(sortie.end(), maListeStyle.begin(), maListeStyle.end());
}

void InfoDetect::CollecteDetectionsMoteurDeRangee(int masque, ListeMoteur& sortie, const Detection* rangee,
                                                  int alternative) const {
    if (masque & 1) {
        for (const DetectionMoteur* d : DonneListeAlternative(alternative)) {
            if (rangee) {
                // Variants are left out only when a row is given; without one the whole reading is
                // taken.
                if (d->EstVariante())
                    continue;
                const int c = DonneCategorie(1, d);
                const int r = rangee->DonneCategorie();
                // Sections 2 and 5 match only themselves, while the other language sections are
                // interchangeable. A row of section 3 therefore takes a detection of section 0,
                // but not one of section 2 or 5.
                if (c != r && (c == 2 || c == 5 || r == 2 || r == 5))
                    continue;
            }
            sortie.push_back(d);
        }
    }
    if (masque & 2)
        for (const DetectionMoteur* d : maListeTypographie)
            if (!rangee || DonneCategorie(2, d) == rangee->DonneCategorie())
                sortie.push_back(d);
    if (masque & 4) {
        if (rangee) {
            // A style row carries its own engine detections, filled by ReconstruisDetections, so
            // there is no section to compare.
            const ListeMoteur& liste = rangee->DonneDetectionsMoteur();
            sortie.insert(sortie.end(), liste.begin(), liste.end());
        } else {
            sortie.insert(sortie.end(), maListeStyle.begin(), maListeStyle.end());
        }
    }
}

void InfoDetect::CollecteDetections(int masque, std::vector<Detection*>& sortie) const {
    for (Detection* d : mesDetections)
        if (d->DonneCategorie() != 3 && (DonneGroupe(d->DonneCategorie()) & masque) && d->DonneParent())
            sortie.push_back(d);
}

// Unlike CollecteDetections, this includes the span rows and does not look at the group.
void InfoDetect::CollecteDetectionsAttachees(std::vector<Detection*>& sortie) const {
    for (Detection* d : mesDetections)
        if (d->DonneParent())
            sortie.push_back(d);
}

void InfoDetect::CollecteCasIdentiques(int masque, std::vector<ElementLDD*>& sortie) const {
    for (Detection* d : mesDetections)
        if (d->DonneCategorie() != 3 && (DonneGroupe(d->DonneCategorie()) & masque))
            if (DetectionMultiple* groupe = d->DonneGroupe())
                groupe->CopieEnfants(sortie);
}

int InfoDetect::CompteCasIdentiques(int masque) const {
    std::vector<ElementLDD*> cas;
    CollecteCasIdentiques(masque, cas);
    int n = 0;
    // Compares neighbours only, so cases of equal sort order count once when they are adjacent:
    // orders 4, 4, 7 give 2.
    for (std::size_t i = 0; i < cas.size(); ++i)
        if (i == 0 || cas[i]->DonneOrdreTri() != cas[i - 1]->DonneOrdreTri())
            ++n;
    return n;
}

// The first matching row that has a group decides alone; later rows are not consulted.
bool InfoDetect::AGroupeMultiple(int masque) const {
    for (Detection* d : mesDetections)
        if (d->DonneCategorie() != 3 && (DonneGroupe(d->DonneCategorie()) & masque))
            if (DetectionMultiple* groupe = d->DonneGroupe())
                return groupe->DonneNombreEnfants() > 1;
    return false;
}

// Unlike AGroupeMultiple, passes over groups that cannot be shown and goes on to the next row.
Detection* InfoDetect::TrouveDetectionGroupee(int masque) const {
    for (Detection* d : mesDetections)
        if (d->DonneCategorie() != 3 && (DonneGroupe(d->DonneCategorie()) & masque))
            if (DetectionMultiple* groupe = d->DonneGroupe(); groupe && groupe->EstAffichable())
                return d;
    return nullptr;
}

bool InfoDetect::AUneVariante() const {
    const ListeMoteurCompacte& liste = DonneListeAlternative(-1);
    return std::any_of(liste.begin(), liste.end(), [](const DetectionMoteur* d) { return d->EstVariante(); });
}

// Detections that cannot be silenced are ignored. At least one must be silenced and none of the
// others that could be may remain, so an empty list gives false.
bool InfoDetect::TousNePlusSignaler(int groupe) const {
    const ListeMoteurCompacte& liste = groupe == 1 ? DonneListeAlternative(-1) : groupe == 2 ? maListeTypographie
                                                                                       : maListeStyle;
    bool un = false;
    for (const DetectionMoteur* d : liste) {
        if (!d->PeutNePlusSignaler())
            continue;
        if (!d->NeSignalePlus())
            return false;
        un = true;
    }
    return un;
}

void InfoDetect::MarqueChangeDetections() {
    for (Detection* d : mesDetections)
        d->MarqueChange();
}

void InfoDetect::MetsEtatsAlternatives() {
    // Takes at most two rows: the first one, and the first of a section above 3. They can be the
    // same row, for instance when the lowest section is 5.
    Detection* a = mesDetections.empty() ? nullptr : mesDetections.front();
    Detection* b = nullptr;
    for (Detection* d : mesDetections)
        if (d->DonneCategorie() > 3) {
            b = d;
            break;
        }
    const bool choisie = monAlternativeCourante == monAlternativeChoisie;
    for (Detection* d : {a, b}) {
        if (!d)
            continue;
        // On the chosen reading both rows go to state 1, whatever they had. On another reading
        // they return to 0, except a row in state 2, the state given to ignored cases, which keeps
        // it.
        if (choisie)
            d->MetsEtat(1, false, false);
        else if (d->DonneEtat() != 2)
            d->MetsEtat(0, false, false);
    }
}

// Rows are sorted by their group's decision before the sentence is called, so the loop is over by
// the time it acts on them. Ignored cases go first; corrected ones are passed on only with
// `corrigeAussi`.
void InfoDetect::RetraiteGroupes(bool corrigeAussi) {
    if (!maPhrase)
        return;
    std::vector<Detection*> ignores, corriges;
    for (Detection* d : mesDetections) {
        const DetectionMultiple* groupe = d->DonneGroupe();
        if (!groupe)
            continue;
        if (groupe->DonneEtatGroupe() == 2)
            ignores.push_back(d);
        else if (groupe->DonneEtatGroupe() == 1)
            corriges.push_back(d);
    }
    if (!ignores.empty())
        maPhrase->IgnoreCas(ignores);
    if (corrigeAussi && !corriges.empty())
        maPhrase->CorrigeCas(corriges);
}

// Section and filter together identify a row, so a row found again keeps its state. A new one goes
// at the end, out of section order, until ReconstruisDetections sorts.
Detection* InfoDetect::TrouveOuCree(int categorie, const Prisme* filtre) {
    for (Detection* d : mesDetections)
        if (d->DonneCategorie() == categorie && d->DonneFiltre() == filtre)
            return d;
    auto* d = new Detection(categorie, this, filtre);
    mesDetections.push_back(d);
    return d;
}

void InfoDetect::ReconstruisDetections(const bool presents[kNombreCategories],
                                       const IdentiteDetection identites[kNombreCategories]) {
    // Style rows are reused and filled again below; without emptying them first, detections of the
    // previous pass would remain in them.
    for (Detection* d : mesDetections)
        if (d->DonneCategorie() >= 10)
            d->VideDetectionsMoteur();
    std::vector<Detection*> nouvelles;
    const auto ajoute = [&](Detection* d) {
        // Several style detections can lead to the same row, which must be handled once in the
        // final loop.
        if (std::find(nouvelles.begin(), nouvelles.end(), d) == nouvelles.end())
            nouvelles.push_back(d);
    };
    for (int c = 0; c < 10; ++c)
        if (presents[c])
            ajoute(TrouveOuCree(c, nullptr));
    std::vector<const Prisme*> filtres;
    // A style detection enters one row per filter, and detections that share section and filter
    // share the row. One detection with filters A and B and another with B give two rows, the
    // second holding both detections.
    for (const DetectionMoteur* e : maListeStyle) {
        filtres.clear();
        e->DonneFiltres(filtres);
        for (const Prisme* f : filtres) {
            if (!f)
                continue;
            Detection* d = TrouveOuCree(e->EstVocabulaire() ? 10 : 12, f);
            ajoute(d);
            d->DonneDetectionsMoteur().push_back(e);
        }
    }
    mesDetections.shrink_to_fit();
    std::stable_sort(mesDetections.begin(), mesDetections.end(), RangeeAvant);
    std::stable_sort(nouvelles.begin(), nouvelles.end(), RangeeAvant);

    // Rows not reported this time are not deleted: they stay in the container and only leave their
    // group of identical cases.
    for (Detection* d : mesDetections)
        if (std::find(nouvelles.begin(), nouvelles.end(), d) == nouvelles.end())
            d->QuitteGroupe();

    for (Detection* r : nouvelles) {
        const int c = r->DonneCategorie();
        r->MetsCoche(true);
        if (c > 9) {
            // Works on a copy because the rows of a style section share `identites[c]`, yet each
            // needs the row ids of its own engine detections only.
            IdentiteDetection identite = identites[c];
            identite.mesIdRangees.clear();
            for (const DetectionMoteur* e : std::as_const(*r).DonneDetectionsMoteur())
                identite.mesIdRangees.insert(e->DonneIdRangee());
            r->MetsIdentite(identite);
        } else {
            r->MetsIdentite(identites[c]);
        }
        const DetectionMultiple* groupe = r->DonneGroupe();
        // A decision taken for the whole group comes before an individual one: the sentence is
        // asked only when the row has no group or its group is still in state 0.
        if ((!groupe || groupe->DonneEtatGroupe() == 0) && maPhrase && maPhrase->EstIgnoreIndividuel(r)) {
            r->MetsEtat(2, false, false);
        } else if (c == 5 || c == 10) {
            // State 3 follows the silenced detections both ways: it is set when all that can be
            // silenced are, and goes back to 0 once that no longer holds. For section 5 the
            // current reading is examined, for section 10 the whole style list, not just the row's
            // part.
            if (TousNePlusSignaler(DonneGroupe(c)))
                r->MetsEtat(3, false, false);
            else if (r->DonneEtat() == 3)
                r->MetsEtat(0, false, false);
        }
    }
}

bool InfoDetect::EstErreur() const {
    // A missing underline has style 0 and stops here as well. Beyond that, the first attached
    // language row must be of section 0: with style 7, rows 0 and 5 give true, a lone row of
    // section 2 gives false.
    if (DonneStyle(1) <= 4)
        return false;
    const Detection* d = TrouveDetectionSouligne(maSouligneLangue);
    return d && d->DonneCategorie() == 0;
}
