// Edits typed in the corrector view: which changes the view may make, how consecutive changes become
// one pending edit over the view's text as it was before them, and how that edit reaches the
// document.

#include "correcteur/controle/Affichage.h"
#include "correcteur/controle/CtrlCorrecteurImpl.h"
#include "correcteur/controle/FluxPhrasesAnalysees.h"
#include "correcteur/controle/ContexteChargement.h"
#include "correcteur/fenetre/IFenCorrecteur.h"

#include "application/Appli.h"
#include "application/DocumentCorrige.h"
#include "fondrel/Exceptions.h"
#include "fondrel/Horloge.h"
#include "fondrel/InfoUniCaractere.h"
#include "lexivor/PhraseMoteur.h"
#include "lexivor/Segmenteur.h"

#include <algorithm>

namespace {

// The marks of the host's cells and objects: an edit never covers them.
constexpr char16_t kMarqueCellule = 0x0007;
constexpr char16_t kMarqueObjet = 0x0011;

bool EstEspaceOrdinaire(char16_t c) {
    return EstEspace(c);
}

// A blank that is not a line break.
bool EstBlancSimple(char16_t c) {
    return EstBlanc(c) && !EstSautDeLigne(c);
}

// Each line feed becomes the paragraph end, whatever its length, so the result can be longer than
// the text typed. Other line break characters pass through as they are.
UniChaine ConvertisFinsDeLigne(const UniChaine& texte, const UniChaine& finParagraphe) {
    if (texte.u16().find(u'\n') == std::u16string::npos)
        return texte;
    std::u16string sortie;
    for (const char16_t c : texte.u16()) {
        if (c == u'\n')
            sortie += finParagraphe.u16();
        else
            sortie += c;
    }
    return UniChaine(sortie);
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// The pending edit

void CtrlCorrecteurImpl::EtendEdition(int debut, int fin, UniChaine texte, UniChaine& texteEdition,
                                      int& debutEdition, int& finEdition, int& premiere, int& derniere,
                                      bool marque, bool convertis) {
    // debut and fin are positions in the view just before this change. Of the edit's two ends,
    // debutEdition plus the length of texteEdition follows the current view, while finEdition
    // stays a position in the view as it was before the first change. All results go through the
    // references, so the same code serves a trial on copies and the real update on the members.
    if (convertis && monDocumentCorrige)
        texte = ConvertisFinsDeLigne(texte, monDocumentCorrige->DonneFinDeParagraphe());
    const int nombre = monFlux->DonneNombreAffichees();
    const auto phrase = [&](int i) { return monFlux->DonneAffichee(i); };

    if (!monEditionEnAttente) {
        texteEdition = texte;
        debutEdition = debut;
        finEdition = fin;
        // With no sentence displayed there is no index to give. The -1 is recognised by
        // PeutChangerTexte and EffaceAttributsEdition, which then stop early.
        if (nombre == 0) {
            premiere = -1;
            derniere = 0;
            return;
        }
        derniere = nombre - 1;
        // A sentence that starts exactly at fin counts as touched. With starts at 0, 10 and 20, a
        // change over 8 to 20 gives derniere 2, then premiere walks back to 0, marking 2 and 1 on
        // its way. An insertion at 10 gives 1 for both, so it belongs to the sentence it precedes.
        while (derniere > 0 && phrase(derniere)->DonneDebut() > fin)
            --derniere;
        premiere = derniere;
        while (premiere > 0 && phrase(premiere)->DonneDebut() > debut) {
            if (marque)
                phrase(premiere)->MarqueEditee();
            --premiere;
        }
        if (marque) {
            Affichage* p = phrase(premiere);
            // The loop above never marks the sentence it stops on. That one is marked only if the
            // change really enters it, or is put right at its end while it is still incomplete;
            // text added after a complete sentence leaves it unmarked.
            const int finPremiere = p->DonneDebut() + p->DonneLongueur(true);
            if (debut < finPremiere || (debut == finPremiere && !p->EstPhraseComplete()))
                p->MarqueEditee();
            EffaceAttributsEdition();
        }
        return;
    }

    const int p0 = debutEdition;
    const int l = static_cast<int>(texteEdition.Longueur());
    // A change that only touches an edge of the pending text still joins it. One further away
    // leaves everything as it was, which is why PeutChangerTexte first calls ValideEdition for
    // such a change.
    if (fin < p0 || debut > p0 + l)
        return;
    // a and b bound the part of the pending text being replaced. With "abcd" pending at 10, "X"
    // over 12 to 14 gives a = 2, b = 4 and "abX"; "Z" over 8 to 12 gives a = 0, b = 2 and "Zcd",
    // and the edit then starts at 8.
    const int a = std::max(debut - p0, 0);
    const int b = std::min(p0 + l, fin) - p0;
    texteEdition = texteEdition.SousChaine(0, a) + texte + texteEdition.SousChaine(b);
    bool deplace = false;
    if (debut < p0) {
        while (premiere > 0 && phrase(premiere)->DonneDebut() > debut) {
            --premiere;
            if (marque)
                phrase(premiere)->MarqueEditee();
            deplace = true;
        }
        debutEdition = debut;
    }
    if (fin > p0 + l) {
        while (derniere + 1 < nombre && phrase(derniere + 1)->DonneDebut() <= fin) {
            ++derniere;
            if (marque)
                phrase(derniere)->MarqueEditee();
            deplace = true;
        }
        // What lies beyond the pending text is still unedited, so it counts one for one in the
        // earlier view. With "abcd" at 10, a change over 13 to 17 moves finEdition by 17 - 14 = 3.
        finEdition += fin - (p0 + l);
    }
    if (deplace && marque)
        EffaceAttributsEdition();
}

// Works on the members, not on the references given to EtendEdition. It is therefore called only
// when marque is set, as TexteAChange does while passing those same members.
void CtrlCorrecteurImpl::EffaceAttributsEdition() {
    const int nombre = monFlux->DonneNombreAffichees();
    if (!maFenetre || maPremiereEditee < 0 || maPremiereEditee >= nombre)
        return;
    const Affichage* premiere = monFlux->DonneAffichee(maPremiereEditee);
    // The first sentence can be unmarked when the change began at its end; the erasing then starts
    // at the next one, and nothing is erased if that one is unmarked too.
    if (!(premiere->DonneDrapeaux() & Affichage::kEditeeDansVue)) {
        if (maPremiereEditee + 1 >= nombre)
            return;
        premiere = monFlux->DonneAffichee(maPremiereEditee + 1);
        if (!(premiere->DonneDrapeaux() & Affichage::kEditeeDansVue))
            return;
    }
    const int debut = premiere->DonneDebut();
    int fin = static_cast<int>(maFenetre->DonneLongueur());
    if (maDerniereEditee + 1 < nombre)
        fin = monDebutEdition + static_cast<int>(monTexteEdition.Longueur()) +
              (monFlux->DonneAffichee(maDerniereEditee + 1)->DonneDebut() - monFinEdition);
    if (fin > debut)
        EffaceAttributsTemporaires(debut, fin - debut);
}

// ---------------------------------------------------------------------------------------------------
// Changes of the view

bool CtrlCorrecteurImpl::ExtraitAcceptable(const UniChaine& texte) {
    // Accepts at most two line breaks or three simple blanks in a row; either kind resets the
    // count of the other. Four spaces are refused at the fourth, and so is a space just after a
    // break. A space opening the extract passes, since what precedes it is not known here.
    int blancs = 0, sauts = 0;
    char16_t precedent = 0;
    for (const char16_t c : texte.u16()) {
        if (EstSautDeLigne(c)) {
            blancs = 0;
            if (++sauts > 2)
                return false;
        } else if (EstBlancSimple(c)) {
            sauts = 0;
            if (++blancs > 3)
                return false;
            // No space opens a paragraph.
            if (EstEspaceOrdinaire(c) && precedent != 0 && EstSautDeLigne(precedent))
                return false;
        } else {
            blancs = sauts = 0;
        }
        precedent = c;
    }
    return true;
}

// Compares the sentence's ending in the view with the document's characters between this sentence
// and the next. PeutChangerTexte needs this when a change reaches into an ending. A last sentence
// has nothing after it to compare and passes; one flagged kSautTriple is refused.
bool CtrlCorrecteurImpl::FinDePhraseIntacte(const Affichage* phrase) const {
    if (!EstDocumentLie() || !phrase || (phrase->DonneDrapeaux() & Affichage::kSautTriple))
        return false;
    const Affichage* suivante = phrase->DonnePhraseSuivante();
    if (!suivante)
        return true;
    const int zone = phrase->DonnePhrase()->DonneIndexZone();
    const UniChaine* texteZone = monDocumentCorrige->DonneTexteZone(zone);
    if (!texteZone)
        return false;
    const int a = phrase->DonnePhrase()->DonneFinDocument();
    // The next sentence of another zone starts where this zone's text ends.
    const int b = suivante->DonnePhrase()->DonneIndexZone() == zone ? suivante->DonnePhrase()->DonneDebutDocument()
                                                                     : static_cast<int>(texteZone->Longueur());
    const UniChaine fin = phrase->DonneFin();
    // The length and bounds checks come before the loop because it indexes both texts over the
    // same b - a characters.
    if (static_cast<int>(fin.Longueur()) != b - a || a < 0 || b > static_cast<int>(texteZone->Longueur()))
        return false;
    for (int i = 0; i < b - a; ++i) {
        const char16_t vue = fin[i], document = (*texteZone)[a + i];
        // Two line breaks match even if they are different characters.
        if (vue != document && !(EstSautDeLigne(vue) && EstSautDeLigne(document)))
            return false;
    }
    return true;
}

// Decides whether a change may be made, before it is made. It is not a pure test: it can write the
// earlier pending edit to the document and reload the sentences.
bool CtrlCorrecteurImpl::PeutChangerTexte(int debut, int fin, const UniChaine& texte) {
    if (!EstDocumentLie() || monTraitementEnCours || monFlux->EstTraitementMultiple())
        return false;
    const int nombre = monFlux->DonneNombreAffichees();
    if (nombre == 0)
        return true;
    for (const char16_t c : texte.u16())
        if (EstBlanc(c) && !EstSautDeLigne(c) && !EstEspaceOrdinaire(c))
            return false;
    // A change away from the pending edit does not join it: the pending edit goes to the document
    // first, and the change starts the next one.
    if (monEditionEnAttente &&
        (fin < monDebutEdition || debut > monDebutEdition + static_cast<int>(monTexteEdition.Longueur())))
        ValideEdition();

    // The change tried on copies of the pending edit.
    UniChaine essai = monTexteEdition;
    int debutEssai = monDebutEdition, finEssai = monFinEdition;
    int premiere = maPremiereEditee, derniere = maDerniereEditee;
    // Without marque and convertis the trial marks no sentence, erases no attribute and keeps the
    // typed text at its length in the view.
    EtendEdition(debut, fin, texte, essai, debutEssai, finEssai, premiere, derniere, false, false);
    if (premiere < 0 || premiere >= nombre || derniere < 0 || derniere >= nombre)
        return true;
    const Affichage* f = monFlux->DonneAffichee(premiere);
    const Affichage* l = monFlux->DonneAffichee(derniere);
    // ValideEdition writes the whole edit into the zone of its first sentence, so an edit may not
    // span two zones.
    const int zone = f->DonnePhrase()->DonneIndexZone();
    if (zone != l->DonnePhrase()->DonneIndexZone())
        return false;

    // The change stays in the bodies of its sentences, or their endings still match the document.
    const int n = maFenetre ? static_cast<int>(maFenetre->DonneLongueur()) : 0;
    const auto debutSuivante = [&](int i) {
        return i + 1 < nombre ? monFlux->DonneAffichee(i + 1)->DonneDebut() : n;
    };
    // corpsF is where the first sentence's ending begins. If the next sentence starts at 20 and
    // the ending has 2 characters, it is 18: an insertion at 18 is still in the body, while
    // deleting 18 to 19 requires an intact ending.
    const int corpsF = debutSuivante(premiere) - f->DonneLongueurFin();
    if (!(debut < corpsF || (debut == corpsF && debut == fin)) && !FinDePhraseIntacte(f))
        return false;
    if (!(fin <= debutSuivante(derniere) - l->DonneLongueurFin()) && !FinDePhraseIntacte(l))
        return false;

    // The neighbourhood of the change in the view, with the change made.
    if (maFenetre) {
        // ExtraitAcceptable refuses three breaks in a row, so beside a sentence flagged
        // kSautTriple the extract is cut short to leave out part of the separation already there.
        const int x = premiere > 0 && (monFlux->DonneAffichee(premiere - 1)->DonneDrapeaux() & Affichage::kSautTriple)
                          ? f->DonneDebut() - 2
                          : 0;
        // essai replaces the whole pending text, not just the new change, so the span taken out of
        // the view must reach the further of the two ends.
        int e = fin;
        if (monEditionEnAttente)
            e = std::max(e, monDebutEdition + static_cast<int>(monTexteEdition.Longueur()));
        const int y = (l->DonneDrapeaux() & Affichage::kSautTriple) ? debutSuivante(derniere) - 2 : n;
        // Three characters on each side are enough to see a run of four blanks that the change
        // creates or joins. With debutEssai 10 and e 12 in a long view, lo is 7, hi 15, a 3 and b
        // 5.
        const int lo = std::clamp(std::max(debutEssai - 3, x), 0, n);
        const int hi = std::clamp(std::min(e + 3, y), lo, n);
        const UniChaine autour = maFenetre->DonneSousChaine(lo, hi);
        const int a = std::clamp(debutEssai - lo, 0, static_cast<int>(autour.Longueur()));
        const int b = std::clamp(e - lo, a, static_cast<int>(autour.Longueur()));
        if (!ExtraitAcceptable(autour.SousChaine(0, a) + essai + autour.SousChaine(b)))
            return false;
    }

    // The range in the document.
    if (!monDocumentCorrige || zone < 0 || zone >= monDocumentCorrige->DonneNombreZones())
        return false;
    int v = 0, w = 0;
    try {
        v = f->DonnePositionDocument(debutEssai);
        w = l->DonnePositionDocument(finEssai);
    } catch (const sdd::exceptions::IndexHorsBorne&) {
        return false;
    }
    if (v < w) {
        // Every character of the range counts, the zone's last one too.
        if (const UniChaine* texteZone = monDocumentCorrige->DonneTexteZone(zone)) {
            const int bout = std::min(w, static_cast<int>(texteZone->Longueur()));
            for (int i = std::max(v, 0); i < bout; ++i) {
                const char16_t c = (*texteZone)[i];
                if (c == kMarqueCellule || c == kMarqueObjet)
                    return false;
            }
        }
    }
    int c = v, d = w;
    // The range is widened by one on both sides, so an insertion, where v equals w, is also tested
    // against its neighbours.
    if (EstDocumentTeX()) {
        --c;
        ++d;
    }
    for (int i = premiere; i <= derniere; ++i)
        if (monFlux->DonneAffichee(i)->ContientNonModifiable(c, d))
            return false;
    if (!monDocumentCorrige->PermetModification())
        for (const char16_t car : texte.u16())
            if (EstSautDeLigne(car))
                return false;
    // The document is asked only for the change that opens an edit; later changes joining it rely
    // on that first answer.
    if (!monEditionEnAttente && !monDocumentCorrige->PeutEcrireDansZone(zone, v, w, essai))
        return false;
    return true;
}

// Records a change in the pending edit, under the same conditions as PeutChangerTexte. The
// sentence positions are still those before the change when EtendEdition reads them, so they are
// shifted only afterwards.
void CtrlCorrecteurImpl::TexteAChange(int debut, int fin, const UniChaine& texte) {
    if (!EstDocumentLie() || monTraitementEnCours || monFlux->EstTraitementMultiple())
        return;
    maDerniereFrappe = static_cast<int>(DonneTempsAbsolu(100));
    EtendEdition(debut, fin, texte, monTexteEdition, monDebutEdition, monFinEdition, maPremiereEditee,
                 maDerniereEditee, true, true);
    // Set after EtendEdition, which reads this flag to tell the first change of an edit from a
    // later one.
    monEditionEnAttente = true;
    // The display waits until the edit is written and the sentences analysed again.
    monFlux->MetsEditionEnAttente(true);
    const int nombre = monFlux->DonneNombreAffichees();
    // Replacing 2 characters by 5 gives a shift of 3. EtendEdition converts its own copy of texte,
    // so this length is still the one in the view.
    if (maDerniereEditee >= 0 && maDerniereEditee < nombre)
        DecalePhrases(debut + static_cast<int>(texte.Longueur()) - fin, monFlux->DonneAffichee(maDerniereEditee),
                      true);
    // A new sentence begun: the sentence before it is complete and goes to the document at once.
    const std::u16string& t = monTexteEdition.u16();
    const auto longueur = static_cast<std::int32_t>(t.size());
    if (longueur > 0 && lexivor::TrouveDebutPhrase(longueur - 1, longueur, std::u16string_view(t)) > 0)
        ValideEdition();
}

// Writes the pending edit to the document and reloads the view. The document range must be worked
// out first, from the sentences the edit was built on, because the reload comes at the end.
void CtrlCorrecteurImpl::ValideEdition() {
    if (!monEditionEnAttente || !EstDocumentLie() || monTraitementEnCours || monFlux->EstTraitementMultiple())
        return;
    const int nombre = monFlux->DonneNombreAffichees();
    // With no sentence displayed these zeros stand, and the text is inserted at the start of zone
    // 0.
    int zone = 0, debutDocument = 0, finDocument = 0;
    bool place = true;
    if (nombre > 0) {
        try {
            const Affichage* premiere = DonnePhraseIndice(std::clamp(maPremiereEditee, 0, nombre - 1));
            const Affichage* derniere = DonnePhraseIndice(std::clamp(maDerniereEditee, 0, nombre - 1));
            zone = premiere->DonnePhrase()->DonneIndexZone();
            debutDocument = premiere->DonnePositionDocument(monDebutEdition);
            finDocument = derniere->DonnePositionDocument(monFinEdition);
        } catch (const sdd::exceptions::IndexHorsBorne&) {
            place = false;
        }
    }
    // Lowered before the write and the reload, so a nested call to ValideEdition returns at its
    // first test.
    monEditionEnAttente = false;
    monFlux->MetsEditionEnAttente(false);
    monSelectionParPlage = true;
    monJetonSelectionne = false;
    monJetonCourant = -1;
    // The reload puts back the selection the user left in the view (the caret after what was typed),
    // not the one last made before the typing.
    if (maFenetre)
        maFenetre->DonneSelection(monDebutSelection, monFinSelection);
    if (place) {
        EcrisDansZone(zone, debutDocument, finDocument, monTexteEdition, false);
    } else {
        // The text typed cannot be placed in the document: the next reading will show the document's
        // text again, so the user learns that the edit did not go through, as when the host refuses.
        Affichage::SignaleEditionDecalee();
    }
    // Emptied only once EcrisDansZone has used it, and also when the edit could not be placed. The
    // edit's start and end can stay as they are, since the next first change overwrites them.
    monTexteEdition = UniChaine();
    maPremiereEditee = maDerniereEditee = -1;
    ChargeTextes(ContexteChargement::kRechargement);
    if (Appli* appli = Appli::DonneAppli(); appli && EstCorrecteurDeLAppli())
        appli->ChoisisCorrecteurCourant();
}
