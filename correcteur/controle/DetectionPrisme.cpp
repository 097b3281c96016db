/*
 * Gives the list the text, colour, order and range of each result of a prism, and the row that
 * commands act on. Result rows answer from what they received when made, and hold their sentence,
 * filter and controller by bare pointers, which must stay valid as long as the row. The group has
 * no text or colour of its own and borrows those of its first row. Group and lone row work as a
 * pair: the group then counts no visible rows, and the row sends commands to the group.
 */
#include "correcteur/controle/DetectionPrisme.h"

#include "correcteur/controle/Affichage.h"
#include "correcteur/controle/CtrlCorrecteurImpl.h"
#include "correcteur/controle/TextesRangees.h"
#include "lexivor/Prisme.h"

#include <utility>

namespace {

std::uint32_t CouleurFiltre(const Prisme* filtre) {
    return filtre ? filtre->DonneCouleur() : 0;
}

ICorrecteurListeDetections* ListeDe(CtrlCorrecteurImpl* controleur) {
    return controleur ? &controleur->DonneListeDetections() : nullptr;
}

// A row alone under its group shows as the group: what is done to the row is done to the group.
ElementLDD* ElementATraiter(ElementLDD* rangee) {
    // Under a DetectionPrismeMultiple holding two visible rows the count is 2 and the row is
    // treated itself; holding one, the group turns the 1 into 0 and is returned instead. A row
    // without parent stands for itself.
    ElementLDDParent* parent = rangee->DonneParent();
    return parent && parent->DonneNombreEnfantsVisibles() == 0 ? parent : rangee;
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// DetectionPrisme

DetectionPrisme::DetectionPrisme(const UniChaineFormatee& texte, int debut, int fin, const Prisme* filtre,
                                 CtrlCorrecteurImpl* controleur)
    : monTexte(texte), monDebut(debut), maFin(fin), monFiltre(filtre), monControleur(controleur) {}

UniChaineFormatee DetectionPrisme::DonneTexte(int /*forme*/) {
    return monTexte;
}

std::uint32_t DetectionPrisme::DonneCouleur() const {
    return CouleurFiltre(monFiltre);
}

ICorrecteurListeDetections* DetectionPrisme::DonneCorrecteur() const {
    return ListeDe(monControleur);
}

ElementLDD* DetectionPrisme::DonneElementATraiter() {
    return ElementATraiter(this);
}

// The offsets are those given at construction and nothing moves them afterwards, so the row must
// be made again once the text before or inside the passage changes.
bool DetectionPrisme::DonneEtendueStyle(int& debut, int& fin) {
    debut = monDebut;
    fin = maFin;
    return true;
}

// ---------------------------------------------------------------------------------------------------
// DetectionPrismeAvecExtraits

DetectionPrismeAvecExtraits::DetectionPrismeAvecExtraits(Affichage* phrase, std::uint32_t premier,
                                                         std::uint32_t dernier, const Prisme* filtre,
                                                         CtrlCorrecteurImpl* controleur,
                                                         const ExpressionMoteur& source)
    : maPhrase(phrase), monPremier(premier), monDernier(dernier), monFiltre(filtre), monControleur(controleur),
      monAvecPoints(source.DonneAvecPointsSuspension()) {
    // Without a list from the engine mesExtraits stays empty, and DonneTexte passes it on that way
    // with the token span. The row keeps no reference to `source`, which need not outlive the
    // constructor.
    if (std::optional<std::vector<ExtraitPhrase>> extraits = source.DonneExtraits())
        mesExtraits = std::move(*extraits);
}

UniChaineFormatee DetectionPrismeAvecExtraits::DonneTexte(int /*forme*/) {
    if (!maPhrase)
        return {};
    // Built from the sentence at each call, whereas DetectionPrisme keeps the text it was given.
    return TextesRangees::DonneTexteExtraits(*maPhrase, static_cast<int>(monPremier), static_cast<int>(monDernier),
                                             mesExtraits, monAvecPoints);
}

std::uint32_t DetectionPrismeAvecExtraits::DonneCouleur() const {
    return CouleurFiltre(monFiltre);
}

ICorrecteurListeDetections* DetectionPrismeAvecExtraits::DonneCorrecteur() const {
    return ListeDe(monControleur);
}

ElementLDD* DetectionPrismeAvecExtraits::DonneElementATraiter() {
    return ElementATraiter(this);
}

int DetectionPrismeAvecExtraits::DonneOrdreTri() const {
    // Only the first token counts: spans 4 to 6 and 4 to 9 of one sentence get the same order.
    // Without a sentence the order stays 0.
    int debut = 0, fin = 0;
    if (maPhrase)
        maPhrase->DonneEtendueJeton(static_cast<int>(monPremier), false, debut, fin);
    return debut;
}

bool DetectionPrismeAvecExtraits::DonneEtendueStyle(int& debut, int& fin) {
    // Without a sentence the answer is false and `debut` and `fin` are left untouched, so the
    // caller must test the result before using them.
    return maPhrase &&
           maPhrase->DonneEtendueJetons(static_cast<int>(monPremier), static_cast<int>(monDernier), false, debut, fin);
}

// ---------------------------------------------------------------------------------------------------
// DetectionPrismeAvecContexte

DetectionPrismeAvecContexte::DetectionPrismeAvecContexte(const UniChaine& occurrence, const UniChaine& avant,
                                                         const UniChaine& apres, int debut, int fin,
                                                         CtrlCorrecteurImpl* controleur)
    : monOccurrence(occurrence), monAvant(avant), monApres(apres), monDebut(debut), maFin(fin),
      monControleur(controleur) {}

UniChaineFormatee DetectionPrismeAvecContexte::DonneTexte(int forme) {
    // Taken in the order 0, 1, 2, the forms give the line as it reads in the text.
    switch (forme) {
    case 0:
        return UniChaineFormatee(monAvant);
    case 1:
        return UniChaineFormatee(monOccurrence);
    case 2:
        return UniChaineFormatee(monApres);
    default:
        return {};
    }
}

ICorrecteurListeDetections* DetectionPrismeAvecContexte::DonneCorrecteur() const {
    return ListeDe(monControleur);
}

// The range covers the match alone; the contexts on each side are only shown.
bool DetectionPrismeAvecContexte::DonneEtendueStyle(int& debut, int& fin) {
    debut = monDebut;
    fin = maFin;
    return true;
}

// ---------------------------------------------------------------------------------------------------
// DetectionPrismeMultiple

UniChaineFormatee DetectionPrismeMultiple::DonneTexte(int forme) {
    // The form goes through unchanged, so a group of matches with contexts still gives the before,
    // match and after texts of its first match.
    ElementLDD* premiere = DonnePremiereDetection();
    return premiere ? premiere->DonneTexte(forme) : UniChaineFormatee();
}

std::uint32_t DetectionPrismeMultiple::DonneCouleur() const {
    const ElementLDD* premiere = const_cast<DetectionPrismeMultiple*>(this)->DonnePremiereDetection();
    return premiere ? premiere->DonneCouleur() : 0;
}

int DetectionPrismeMultiple::DonneNombreEnfantsVisibles() {
    // Turns 0, 1, 2 into 0, 0, 2. ElementATraiter relies on this to spot a row alone under its
    // group. The call must name the base class, or it would call this override again without end.
    const int n = ElementLDDParent::DonneNombreEnfantsVisibles();
    return n == 1 ? 0 : n;
}

int DetectionPrismeMultiple::DonneNombreCas() const {
    // The count follows the visible rows, so a single result gives 0 here too.
    return const_cast<DetectionPrismeMultiple*>(this)->DonneNombreEnfantsVisibles();
}
