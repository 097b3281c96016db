// The controller's rule that turns an underline record into what the window draws: an underline code
// or a break code, and a colour.

#include "correcteur/controle/CtrlCorrecteurImpl.h"

#include "application/Appli.h"
#include "application/Prefs.h"
#include "application/ReglagesQuillane.h"
#include "correcteur/controle/Affichage.h"
#include "correcteur/controle/InfoDetect.h"
#include "correcteur/controle/Souligne.h"
#include "fondrel/Reglage.h"

// The setting is read through the application's preferences when both exist, else from the tree
// that ReglagesQuillane hands out itself. With no tree or no such setting the answer is false, so
// corrected underlines come out green.
bool CtrlCorrecteurImpl::SoulignesCorrigesEnBleu() {
    const Appli* appli = Appli::DonneAppli();
    const ReglagesQuillane* arbre = appli && appli->DonnePrefs() ? appli->DonnePrefs()->DonneReglages()
                                                                 : ReglagesQuillane::DonneReglagesQuillane();
    const Reglage* reglage = arbre ? arbre->ChercheReglage(ReglagesQuillane::kCleCouleurSoulignes) : nullptr;
    // The second choice of the setting is blue.
    return reglage && reglage->DonneValeurEntier() == 1;
}

// The setting is read again at each call, so a change of it shows at the next drawing. The rule
// below gets it as an argument and reads no preference itself.
void CtrlCorrecteurImpl::DonneAttributsSouligne(const Souligne& souligne, CodeSouligne& codeSouligne,
                                                CodeSouligne& codeRupture, CouleurSouligne& couleur) const {
    DonneAttributsSouligneRegle(souligne, SoulignesCorrigesEnBleu(), codeSouligne, codeRupture, couleur);
}

// One of the two codes is set and the other is left as it came in, so the caller must pass both
// unset. The colour's index is overwritten, but its flags are only added to. The order of the
// tests matters: the position mark comes first, then the set-aside state, then the other styles. A
// style 3 underline in state 2, outside the list, is therefore dotted and black, not wavy and
// orange.
void CtrlCorrecteurImpl::DonneAttributsSouligneRegle(const Souligne& souligne, bool corrigesEnBleu,
                                                     CodeSouligne& codeSouligne, CodeSouligne& codeRupture,
                                                     CouleurSouligne& couleur) {
    const int style = souligne.DonneStyle();
    const int etat = souligne.DonneEtat();
    const bool liste = (souligne.drapeaux & Souligne::kModeListe) != 0;
    const bool ecarte = etat == 2 || etat == 3; // ignored, or no longer reported
    const auto souligneAvec = [&](std::int32_t code) { codeSouligne = {true, code}; };
    const auto ruptureAvec = [&](std::int32_t code) { codeRupture = {true, code}; };
    std::int32_t indice;
    if (style == 2) {
        // The position mark keeps its break, grey once its detections are set aside.
        ruptureAvec(MotSouligne::kRuptureVerticale);
        indice = liste    ? CouleurSouligne::kGrisListeMarque
                 : ecarte ? CouleurSouligne::kGrisIgnoreMarque
                          : CouleurSouligne::kOrange;
    } else if (ecarte) {
        souligneAvec(MotSouligne::kPointille);
        indice = liste ? CouleurSouligne::kGrisFonceIgnore : CouleurSouligne::kNoir;
    } else if (style == 1) {
        ruptureAvec(MotSouligne::kRupturePointillee);
        indice = liste ? CouleurSouligne::kGrisListeSpan : CouleurSouligne::kOrange;
    } else if (style == 3) {
        souligneAvec(MotSouligne::kOndule);
        indice = liste ? CouleurSouligne::kGrisIgnoreMarque : CouleurSouligne::kOrange;
    } else if (style == 4) {
        // Code 0 still counts as an underline, because the lambda sets the pair's first member to
        // true.
        souligneAvec(0);
        indice = liste ? CouleurSouligne::kGrisListeSpan : CouleurSouligne::kOrange;
    } else if (style == 5 || style == 6) {
        souligneAvec(MotSouligne::kEpais | MotSouligne::kPointille);
        indice = liste                 ? CouleurSouligne::kGrisListeCorrection
                 : souligne.genre == 2 ? CouleurSouligne::kOrange
                                       : CouleurSouligne::kRouge;
    } else {
        souligneAvec(MotSouligne::kEpais);
        // The list is tested before the state, so a corrected underline shown there is grey
        // whatever the blue setting says.
        if (liste)
            indice = CouleurSouligne::kGrisListe;
        else if (etat == 1)
            indice = corrigesEnBleu ? CouleurSouligne::kBleu : CouleurSouligne::kVert;
        else
            indice = souligne.genre == 2 ? CouleurSouligne::kOrange : CouleurSouligne::kRouge;
    }
    couleur.indice = indice;
    // The underlines of a sentence whose analysis is not shown yet are drawn at half strength.
    if (!liste) {
        // The sentence is reached through the container. Without a container or a sentence the
        // colour keeps full strength.
        const Affichage* phrase = souligne.monConteneur ? souligne.monConteneur->DonnePhrase() : nullptr;
        if (phrase && phrase->EstNonAffichable())
            couleur.drapeaux |= CouleurSouligne::kDemiTransparent;
    }
}
