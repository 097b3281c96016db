// The texts a sentence record gives the correction bubble, the detail panel of a row and the
// detailed analysis: the lines of a token's readings, built from the engine's analysis.

#include "correcteur/controle/Affichage.h"

#include "correcteur/controle/CtrlCorrecteurImpl.h"
#include "correcteur/controle/Detection.h"
#include "correcteur/controle/InfoDetect.h"
#include "fondrel/NormalisationNFC.h"
#include "fondrel/Traduction.h"
#include "lexivor/AnalysePhrase.h"
#include "lexivor/DetectionMoteur.h"
#include "lexivor/PhraseMoteur.h"
#include "lexivor/Prisme.h"
#include "lexivor/Profil.h"
#include "lexivor/ReglagesLinguistiques.h"

#include <algorithm>

namespace {

// Two forms that differ only by how their accents are encoded read the same in the bubble.
bool MemeForme(const UniChaine& a, const UniChaine& b) {
    // The plain comparison comes first, so normalisation runs only when the encodings differ. An
    // "é" held as one code point and an "e" followed by a combining acute accent are unequal as
    // stored, but equal once both are in NFC.
    return a.Egal(b) || DonneNFC(a).Egal(DonneNFC(b));
}

// The bubble's font has no narrow no-break space: a thin space stands for it.
void EspacesFinesVisibles(UniChaine& texte) {
    texte.Remplace(UniChaine(u"\u202F"), UniChaine(u"\u2009"));
}

// True when the detection's main filter, or one of the filters in its list, descends from the
// given prism. Null filters are skipped in both places.
bool AppartientA(const DetectionMoteur& detection, const Prisme* prisme) {
    if (const Prisme* f = detection.DonneFiltre(); f && f->DescendDe(prisme))
        return true;
    std::vector<const Prisme*> filtres;
    detection.DonneFiltres(filtres);
    return std::any_of(filtres.begin(), filtres.end(), [&](const Prisme* f) { return f && f->DescendDe(prisme); });
}

} // namespace

// Builds the lines of an underline's bubble. An underline of style 1 gives one line of group text.
// Any other goes through the token's container, where RemplisItemBulle writes the note and this
// method then adds the corrected form. An empty result means there is nothing to show: no
// underline, no container, or a sentence that cannot be displayed.
std::vector<ItemBulle> Affichage::RemplisBulle(const Souligne* souligne, int jeton) const {
    std::vector<ItemBulle> items;
    if (!souligne || EstNonAffichable())
        return items;
    // This branch returns before any container is looked up, so it also works for a token that has
    // none.
    if (souligne->DonneStyle() == 1) {
        bool partielle = false;
        ItemBulle item;
        item.note = monAnalyse->DonneTexteGroupe(jeton, partielle);
        item.partiel = partielle;
        item.genreNote = partielle ? 4 : 0;
        items.push_back(std::move(item));
        return items;
    }
    // The container held by the underline wins over the one found through the token.
    const InfoDetect* c = souligne->monConteneur ? souligne->monConteneur : DonneConteneur(jeton);
    if (!c)
        return items;
    const int k = souligne->genre;
    // Readings exist for genre 1 alone. With three alternatives, genre 1 gives three lines while
    // another genre gives one.
    const int n = k == 1 ? c->DonneNombreAlternatives() : 1;
    items.resize(static_cast<std::size_t>(n));
    // Forms are worth writing when there are several readings to tell apart, or when the
    // container's style for this genre reaches 6. Otherwise the texts below stay empty and each
    // line keeps just its note.
    const bool formes = (k == 1 && c->DonneNombreAlternatives() >= 2) || c->DonneStyle(k) >= 6;
    const UniChaine texteJeton = formes ? monAnalyse->DonneTexteJeton(jeton) : UniChaine();
    const UniChaine groupe = formes ? DonneTexteGroupeJeton(jeton) : UniChaine();
    for (int i = 0; i < n; ++i) {
        RemplisItemBulle(*c, items, i, i, k, nullptr);
        if (!formes)
            continue;
        ItemBulle& item = items[static_cast<std::size_t>(i)];
        // A lone line is not marked as current, since there is no other reading to set it against.
        if (n >= 2)
            item.courant = i == c->DonneAlternativeCourante();
        // For genre 1 the choice belongs to a reading, found by its index. Other genres have a
        // single line, so the underline's own state tells whether it was chosen.
        const bool choisie = k == 1 ? i == c->DonneAlternativeChoisie() : souligne->DonneEtat() == 1;
        const UniChaine forme = DonneTexteAlternative(k, jeton, i, choisie, false, false);
        // Among several readings each form is shown, even one equal to the present text, so that
        // the lines can be compared. A single line needs a form that is not empty and differs from
        // the text of the token's group.
        if (n > 1 || (!forme.EstVide() && !MemeForme(forme, groupe))) {
            if (choisie) {
                item.texte = UniChaine(u"(*") + forme + UniChaine(u")");
                item.genreTexte = 2;
            } else {
                // The kind is decided on the form as the engine gave it, before the spaces of
                // item.texte are changed for display. Otherwise a form holding a narrow no-break
                // space would no longer equal the token's own text.
                item.texte = forme;
                item.genreTexte = forme.Egal(texteJeton) ? 1 : 3;
            }
            EspacesFinesVisibles(item.texte);
        }
    }
    return items;
}

// Fills the case count, the note and the partial mark of one line; the form is left to the caller.
// "ligne" is an index in items, "alternative" the reading whose detections are collected. They
// differ when a single line shows a later reading. A line out of range is ignored, which also
// covers an empty vector.
void Affichage::RemplisItemBulle(const InfoDetect& conteneur, std::vector<ItemBulle>& items, int ligne,
                                 int alternative, int genres, const Detection* rangee) const {
    if (ligne < 0 || ligne >= static_cast<int>(items.size()))
        return;
    ItemBulle& item = items[static_cast<std::size_t>(ligne)];
    item.nombreCas = conteneur.CompteCasIdentiques(genres);
    const CtrlCorrecteurImpl* controleur = DonneControleur();
    const Prisme* courant = controleur ? controleur->DonnePrismeAffiche() : nullptr;
    // A displayed prism that is not a correction prism is treated as none, and the detections then
    // keep their collected order.
    const Prisme* prisme = courant && courant->EstPrismeCorrection() ? courant : nullptr;
    const Prisme* filtreRangee = rangee ? rangee->DonneFiltre() : nullptr;
    ListeMoteur detections;
    conteneur.CollecteDetectionsMoteurDeRangee(genres, detections, rangee, alternative);

    bool premiere = true;
    bool partiel = false;
    // Two passes: the descriptions of the current correction prism first, then the others.
    for (const int passe : {0, 1}) {
        // Without a prism duPrisme stays true, so the first pass has already written everything.
        if (passe == 1 && !prisme)
            break;
        // Starting again from null makes both passes drop the same repeats.
        const DetectionMoteur* precedente = nullptr;
        for (std::size_t i = 0; i < detections.size(); ++i) {
            const DetectionMoteur& d = *detections[i];
            // A detection is compared with its direct predecessor in the collection, even if that
            // one was itself dropped or belongs to the other pass. If A equals A, the run A, A, B,
            // A is reduced to A, B, A.
            const bool repetee = precedente && d.EstEgale(*precedente, filtreRangee);
            precedente = &d;
            if (repetee)
                continue;
            // The first pass visits the detections of both passes, so collecting the mark there is
            // enough.
            if (passe == 0)
                partiel |= d.EstAnalysePartielle();
            bool duPrisme = true;
            if (prisme) {
                const Prisme* f = DonneFiltreDetection(genres, conteneur, d, rangee);
                duPrisme = f && f->DescendDe(prisme);
            }
            // A detection of the prism gives true == true in pass 0 and true == false in pass 1;
            // another gives the reverse. Each one kept is thus written once. The index passed on
            // is its place in the whole collection, which the primary test in AjouteDescription
            // relies on.
            if (duPrisme == (passe == 0))
                AjouteDescription(conteneur, d, item.note, alternative, static_cast<int>(i), premiere, prisme);
        }
    }
    // Still true here means that no description was added.
    if (premiere)
        item.note = _Tr("(correct)", "Chaine affichée dans la partie droite de l'infobulle, sur une ambigüité.");
    item.partiel = partiel;
}

// Appends one description to the text, with " + " between two of them. The caller sets "premiere"
// to true once and passes the same variable to successive calls.
void Affichage::AjouteDescription(const InfoDetect& conteneur, const DetectionMoteur& detection, UniChaine& texte,
                                  int alternative, int position, bool& premiere, const Prisme* prisme) const {
    if (!premiere)
        texte += UniChaine(u" + ");
    texte += detection.DonneDescription(prisme, alternative, position, premiere);
    // Only a reading's language detections come in primary and secondary ones.
    if ((detection.DonneDrapeaux() & DetectionMoteur::kDrapeauSignale) && detection.DonneGenre() == 1 &&
        position >= conteneur.DonneNombrePrimaires(alternative))
        texte += UniChaine(u"?");
    premiere = false;
}

// Gives the filter that decides in which pass RemplisItemBulle writes a detection. Null sends it
// to the second pass, after those of the current prism.
const Prisme* Affichage::DonneFiltreDetection(int genre, const InfoDetect& conteneur,
                                              const DetectionMoteur& detection, const Detection* rangee) const {
    const Prisme* f = detection.DonneFiltre(genre);
    if (!f || !f->EstPrismeCorrection())
        return nullptr;
    // Without a row, -1 matches none of the categories tested below.
    const int categorie = rangee ? rangee->DonneCategorie() : -1;
    if (detection.EstErreur()) {
        const Souligne* souligne = conteneur.DonneSouligne(genre);
        // An error keeps its main filter when the underline's style is above 4 and the row is not
        // of category 5. In the other cases the secondary filter replaces it, and that one may be
        // null, hence the test that follows.
        if (!souligne || souligne->DonneStyle() <= 4 || categorie == 5)
            f = detection.DonneFiltreSecondaire();
    }
    if (!rangee || !f)
        return f;
    if (categorie == 5)
        return f->RetientAlertes() ? f : nullptr;
    if (categorie == 0)
        return f->RetientErreurs() ? f : nullptr;
    return f;
}

// Gives one line at most, joining the token's descriptions that belong to the prism. It applies
// when the style panel is in section 10; elsewhere the result is empty.
std::vector<ItemBulle> Affichage::RemplisBullePrisme(const Prisme* prisme, int jeton) const {
    std::vector<ItemBulle> items;
    const CtrlCorrecteurImpl* controleur = DonneControleur();
    if (!prisme || EstNonAffichable() || !controleur ||
        CtrlCorrecteurImpl::DonneSectionPanneauStyle(controleur->DonnePanneauStyle()) != 10)
        return items;
    const InfoDetect* c = DonneConteneur(jeton);
    if (!c)
        return items;
    ListeMoteur detections;
    // 7 is 1 | 2 | 4, the three genres together.
    c->CollecteDetectionsMoteur(7, detections);
    UniChaine texte;
    bool premiere = true;
    for (std::size_t i = 0; i < detections.size(); ++i)
        if (AppartientA(*detections[i], prisme))
            AjouteDescription(*c, *detections[i], texte, c->DonneAlternativeCourante(), static_cast<int>(i),
                              premiere, prisme);
    // With no match there is no line at all, unlike RemplisItemBulle, which writes "(correct)".
    if (!texte.EstVide()) {
        ItemBulle item;
        item.note = std::move(texte);
        items.push_back(std::move(item));
    }
    return items;
}

// Fills the detail panel of a row and the context text shown with it. Either a line carries the
// note and the context is the token alone, or the lines carry corrected forms and the context may
// take in the neighbours. The early return leaves "contexte" as the caller gave it.
std::vector<ItemBulle> Affichage::RemplisDetail(int jeton, const Detection* rangee, UniChaine& contexte) const {
    std::vector<ItemBulle> items;
    const InfoDetect* c = DonneConteneur(jeton);
    if (!rangee || !c || EstNonAffichable())
        return items;
    const int g = rangee->DonneCategorie();
    const int k = InfoDetect::DonneGroupe(g);
    const int courante = c->DonneAlternativeCourante();
    // These two categories get one line whatever the number of readings. Category 5 describes the
    // current reading in it; category 2 leaves the line blank beside the token's text.
    if (g == 2 || g == 5) {
        items.resize(1);
        contexte = monAnalyse->DonneTexteJeton(jeton);
        if (g == 5)
            RemplisItemBulle(*c, items, 0, courante, k, rangee);
        return items;
    }
    const int n = k == 1 ? c->DonneNombreAlternatives() : 1;
    items.resize(static_cast<std::size_t>(n));
    // The detections and the token's text alone: the reading's line as the bubble has it.
    const auto ligneSimple = [&] {
        contexte = monAnalyse->DonneTexteJeton(jeton);
        // Here n is 1, or 0 for a container without alternatives. In that last case
        // RemplisItemBulle finds the line out of range and does nothing.
        const int u = n != 1 ? courante : 0;
        RemplisItemBulle(*c, items, u, u, k, rangee);
    };
    if (!((k == 1 && c->DonneNombreAlternatives() >= 2) || c->DonneStyle(k) >= 6)) {
        ligneSimple();
        return items;
    }

    // A correction that joins the token to a neighbour shows the neighbour too.
    bool avant = false, apres = false;
    const auto examine = [&](const InfoDetect::ListeMoteurCompacte& liste) {
        for (const DetectionMoteur* d : liste) {
            const CorrectionMoteur* correction = d->DonneCorrection();
            const bool jointure = correction && correction->EstJointure();
            // A detection reaching left only, through a joining correction, asks for the token
            // before. One reaching right, or left without a join, asks for the token after.
            if (!d->EtendADroite() && d->EtendAGauche() && jointure)
                avant = true;
            if (d->EtendADroite() || (d->EtendAGauche() && !jointure))
                apres = true;
        }
    };
    // The lists of all the readings are examined, because one context serves every line.
    if (k == 1)
        for (int i = 0; i < c->DonneNombreAlternatives(); ++i)
            examine(c->DonneListeAlternative(i));
    else
        examine(k == 2 ? c->DonneListeTypographie() : c->DonneListeStyle());

    int premier = jeton, dernier = jeton;
    DonneGroupeJeton(jeton, premier, dernier);
    if (avant) {
        int p = premier;
        // At the start of the sentence there is no token before; clearing the flag also stops the
        // join further down.
        if (JetonPrecedent(p))
            premier = p;
        else
            avant = false;
    }
    int suivant = jeton;
    if (apres) {
        if (monAnalyse->JetonSuivant(suivant) && suivant < DonneNombreJetons()) {
            int fin = suivant;
            // The neighbour is taken with its whole group. If the next token is 5 and its group
            // runs from 5 to 6, the context ends at 6.
            DonneGroupeJeton(suivant, suivant, fin);
            dernier = fin;
        } else {
            apres = false;
        }
    }
    contexte = DonneTexteJetons(premier, dernier);

    if (n == 1) {
        bool lignesFormes = false;
        // A single line shows forms if the replacement exists and differs from the token by more
        // than its encoding. A chosen alternative of -2 skips that lookup and leads to the simple
        // line.
        if (c->DonneAlternativeChoisie() != -2) {
            const UniChaine remplacement = DonneTexteRemplacement(k, jeton);
            lignesFormes = !remplacement.EstVide() && !MemeForme(remplacement, monAnalyse->DonneTexteJeton(jeton));
        }
        if (!lignesFormes) {
            ligneSimple();
            return items;
        }
    }
    // The neighbour is written against the group only when the sentence joins them.
    int premierGroupe = premier, dernierGroupe = premier;
    // When "avant" holds, "premier" is now the neighbour, so this finds the neighbour's group.
    DonneGroupeJeton(premier, premierGroupe, dernierGroupe);
    const bool joindreAvant = avant && maPhrase->JointVoisin(premierGroupe, dernierGroupe, 0, 1) != 0;
    const bool joindreApres = apres && maPhrase->JointVoisin(suivant, dernier, 0, 0) != 0;
    for (int i = 0; i < n; ++i) {
        ItemBulle& item = items[static_cast<std::size_t>(i)];
        if (n >= 2)
            item.courant = i == courante;
        // The form is asked for as not chosen, so the panel has no "(*…)" around it, and these
        // lines receive no note.
        UniChaine forme = DonneTexteAlternative(k, jeton, i, false, false, joindreApres);
        if (joindreAvant)
            forme = monAnalyse->DonneTexteJeton(premier, 0, 1) + forme;
        if (joindreApres)
            forme += monAnalyse->DonneTexteJeton(suivant, 0, 0);
        item.texte = std::move(forme);
        item.drapeauMoteur = monAnalyse->DonneDrapeauAlternative(jeton, i, k);
    }
    return items;
}

// Gathers the detections of that one alternative and lets the analysis write the text. A token
// without a container still goes to the analysis, with an empty list.
UniChaine Affichage::DonneTexteAlternative(int genres, int jeton, int alternative, bool choisie, bool option1,
                                           bool option2) const {
    if (EstNonAffichable())
        return UniChaine();
    ListeMoteur detections;
    if (const InfoDetect* c = DonneConteneur(jeton))
        c->CollecteDetectionsMoteur(genres, detections, alternative);
    return monAnalyse->DonneTexteAlternative(jeton, genres, alternative, detections, choisie, option1, option2);
}

UniChaine Affichage::DonneTexteGroupeJeton(int jeton) const {
    int premier = jeton, dernier = jeton;
    DonneGroupeJeton(jeton, premier, dernier);
    return DonneTexteJetons(premier, dernier);
}

// The extent comes from the container's span underline, not from the token's group as in
// DonneTexteGroupeJeton.
UniChaine Affichage::DonneTexteGroupe(int jeton) const {
    const InfoDetect* c = DonneConteneur(jeton);
    const Souligne* span = c ? c->DonneSouligneSpan() : nullptr;
    if (!span)
        return UniChaine();
    return DonneTexteJetons(span->premierJeton, span->dernierJeton);
}

// Returns false, with the bubble untouched, when the token has no container or the sentence cannot
// be displayed.
bool Affichage::AfficheXMLBulle(Tooltip& bulle, int jeton, int option) const {
    const InfoDetect* c = DonneConteneur(jeton);
    if (!c || EstNonAffichable())
        return false;
    const Souligne* souligne = bulle.DonneSouligne();
    const bool span = souligne && souligne->DonneStyle() == 1;
    // The underline under the bubble sets the genre; without one, the display mode does.
    const int genres = souligne ? souligne->genre : DonneMode();
    ListeMoteur detections;
    c->CollecteDetectionsMoteur(genres, detections);
    const int choisie = c->DonneAlternativeChoisie();
    UniChaine xml = monAnalyse->DonneXMLBulle(jeton, detections, span, choisie == -1,
                                              choisie == c->DonneAlternativeCourante(), option);
    // An unknown word: the bubble offers to add it to a personal dictionary, when the user wants it.
    if ((ProposeDicoPerso(jeton) || ProposeDicoPersoBis(jeton)) &&
        ReglagesLinguistiques::DonneValeurActive(clesLing::kDicoPersoProposerAjout, 1) != 0) {
        std::u16string texte = xml.u16();
        // Searching from the end finds the closing tag of the root, so the new element becomes its
        // last child. If the tag is missing, the XML is shown unchanged.
        const std::size_t fin = texte.rfind(u"</bulle>");
        if (fin != std::u16string::npos) {
            texte.insert(fin, u"<ajoutDicoPerso>" + _Tr("Ajouter au dictionnaire personnel", "Lien de l'infobulle").u16() +
                                  u"</ajoutDicoPerso>");
            xml = UniChaine(std::move(texte));
        }
    }
    bulle.AfficheXML(xml);
    return true;
}

// Gathers what describes an ignored word: its text, a title, the same title in parentheses, the
// bubble's XML and the rules behind its detections. The set keeps a rule once, even when several
// detections share it.
MotIgnore Affichage::DonneMotIgnore(int jeton) const {
    const InfoDetect* c = DonneConteneur(jeton);
    if (!c || EstNonAffichable())
        return MotIgnore();
    ListeMoteur detections;
    c->CollecteDetectionsMoteur(1 | 2 | 4, detections);
    std::set<std::string> regles;
    const DetectionMoteur* alerte = nullptr;
    for (const DetectionMoteur* d : detections) {
        if (!d)
            continue;
        if (!d->DonneRegle().empty())
            regles.insert(d->DonneRegle());
        // The first detection is held until one that can stop being reported turns up, and that
        // one stays. For no, yes, yes the second is kept; for no, no the first.
        if (!alerte || (!alerte->PeutNePlusSignaler() && d->PeutNePlusSignaler()))
            alerte = d;
    }
    const UniChaine titre = alerte ? alerte->DonneTitre() : UniChaine();
    // Beside the word in the lists: "(mot vague)".
    UniChaine detail;
    // An empty title leaves the detail empty rather than "()", and keeps the length below from
    // becoming -1.
    if (!titre.EstVide())
        detail = UniChaine(u"(") + titre.SousChaine(0, 1).Minuscules() + titre.SousChaine(1, titre.Longueur() - 1) +
                 UniChaine(u")");
    const int choisie = c->DonneAlternativeChoisie();
    UniChaine xml = monAnalyse->DonneXMLBulle(jeton, detections, false, choisie == -1,
                                              choisie == c->DonneAlternativeCourante(), 0);
    return MotIgnore(DonneTexteJeton(jeton), titre, std::move(detail), std::move(xml), std::move(regles));
}

// Needs no container, so a token without detections can show its analysis too.
bool Affichage::AfficheXMLAnalyse(Tooltip& bulle, int jeton) const {
    if (EstNonAffichable())
        return false;
    bulle.AfficheXML(monAnalyse->DonneXMLAnalyse(jeton));
    return true;
}

void Affichage::AjusteNbCasBulle(Tooltip& bulle, int jeton) const {
    const Souligne* souligne = bulle.DonneSouligne();
    // The bubble of a group underline does not count the cases of a single token.
    if (souligne && souligne->DonneStyle() == 1)
        return;
    const InfoDetect* c = DonneConteneur(jeton);
    if (!c || EstNonAffichable())
        return;
    bulle.AjusteNbDetectionsMultiples(static_cast<unsigned>(c->CompteCasIdentiques(DonneMode())));
}

// When the sentence cannot be displayed, the caller's earlier lines are replaced by one message
// and the result is 0.
int Affichage::DonneLignesAnalyseDetaillee(std::vector<UniChaine>& lignes, int option) const {
    if (!EstNonAffichable())
        return monAnalyse->DonneLignesAnalyseDetaillee(lignes, option);
    lignes.assign(1, _Tr("L’analyse de cette phrase n’a pas encore été complétée.", "Fenêtre de l'analyse détaillée"));
    return 0;
}
