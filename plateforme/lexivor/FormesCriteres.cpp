/*
 * Puts a tree of search criteria into words, as one short text or as a long text with a line for
 * each active simple criterion. Both entry points give an empty text for a null or inactive root,
 * then walk the tree recursively, telling simple criteria from groups by dynamic_cast and leaving
 * out a group's inactive children before anything is joined. The two walks share the wording of a
 * simple criterion, and the functions here keep no state of their own between calls.
 */
#include "lexivor/CtrlRechercheAvancee.h"

#include "fondrel/Traduction.h"
#include "lexivor/DescriptionCritere.h"

#include <vector>

namespace {

constexpr const char* kContexteFormes = "Critère Recherche Avancee";
constexpr std::size_t kMaxAbregeFormes = 3;

// The criterion holds its operator as a number and the description lists identifiers, so each
// identifier is converted before the comparison. The first match wins; an empty result makes
// TexteSimpleForme leave out the operator and its space.
UniChaine TexteOperateurForme(const DescriptionCritere& description, int operateur) {
    for (const OperateurCritere& o : description.Operateurs()) {
        if (!o.EstSeparateur() && CritereRechercheAvancee::OperateurAvecIdentificateur(o.Ident()) == operateur)
            return o.Etiquette();
    }
    return UniChaine();
}

UniChaine TexteValeurForme(const CritereSimpleRechercheAvancee& critere) {
    const ValeurRechercheAvancee valeur = critere.DonneParametre(CritereSimpleRechercheAvancee::kParametreResultatAttendu);
    const DescriptionCritere* description = PreteDescriptionsCritere(critere.Ident());
    return description ? description->TexteValeur(valeur) : valeur.ValeurForme();
}

// "<label> <operator> <value>", or with `deuxPoints` "<label> : <operator> <value>".
UniChaine TexteSimpleForme(const CritereSimpleRechercheAvancee& critere, bool deuxPoints) {
    const DescriptionCritere* description = PreteDescriptionsCritere(critere.Ident());
    // An identifier without a description stands as its own label, and no operator is written,
    // since operator labels come only from the description.
    UniChaine texte = description ? description->Etiquette() : critere.Ident();
    // The no-break space keeps the colon on the same line as the label.
    texte += deuxPoints ? UniChaine(u"\u00A0: ") : UniChaine(u" ");
    if (description) {
        const UniChaine operateur = TexteOperateurForme(*description, critere.DonneOperateur());
        if (!operateur.EstVide())
            texte += operateur + UniChaine(u" ");
    }
    return texte + TexteValeurForme(critere);
}

UniChaine TexteLiaisonForme(const CritereGroupeRechercheAvancee& groupe) {
    return groupe.TypeOperateurLogique() == CritereGroupeRechercheAvancee::kOu ? _Tr("ou", kContexteFormes)
                                                                             : _Tr("et", kContexteFormes);
}

// The pointers are borrowed from `groupe`, in its order, and hold only while it keeps its
// criteria.
std::vector<const CritereRechercheAvancee*> ActifsForme(const CritereGroupeRechercheAvancee& groupe) {
    std::vector<const CritereRechercheAvancee*> actifs;
    for (const auto& critere : groupe.DonneCriteres()) {
        if (critere->EstActif())
            actifs.push_back(critere.get());
    }
    return actifs;
}

// The only active simple criterion of the tree; null when there are none or several.
const CritereSimpleRechercheAvancee* SeulForme(const CritereRechercheAvancee& critere) {
    if (!critere.EstActif())
        return nullptr;
    if (const auto* simple = dynamic_cast<const CritereSimpleRechercheAvancee*>(&critere))
        return simple;
    const auto* groupe = dynamic_cast<const CritereGroupeRechercheAvancee*>(&critere);
    if (!groupe)
        return nullptr;
    // Groups with one active child are passed through at any depth; two active children at any
    // level on the way end the search with null.
    const auto actifs = ActifsForme(*groupe);
    return actifs.size() == 1 ? SeulForme(*actifs.front()) : nullptr;
}

UniChaine AbregeForme(const CritereRechercheAvancee& critere, bool abrege, bool parentheses) {
    if (const auto* simple = dynamic_cast<const CritereSimpleRechercheAvancee*>(&critere))
        return TexteSimpleForme(*simple, false);
    const auto* groupe = dynamic_cast<const CritereGroupeRechercheAvancee*>(&critere);
    if (!groupe)
        return UniChaine();
    const auto actifs = ActifsForme(*groupe);
    UniChaine texte;
    for (std::size_t i = 0; i < actifs.size(); ++i) {
        // The limit counts the active children of one group, not of the whole tree: five give "A
        // et B et C …". Testing before the link is written keeps a stray "et" from preceding the
        // ellipsis.
        if (abrege && i == kMaxAbregeFormes) {
            texte += UniChaine(u" …");
            break;
        }
        if (i > 0)
            texte += UniChaine(u" ") + TexteLiaisonForme(*groupe) + UniChaine(u" ");
        texte += AbregeForme(*actifs[i], abrege, true);
    }
    // A group reduced to one active child reads like that child, so it takes no parentheses; the
    // root never asks for them.
    return parentheses && actifs.size() > 1 ? UniChaine(u"(") + texte + UniChaine(u")") : texte;
}

void LongueForme(const CritereRechercheAvancee& critere, const UniChaine& liaison, std::vector<UniChaine>& lignes) {
    if (const auto* simple = dynamic_cast<const CritereSimpleRechercheAvancee*>(&critere)) {
        lignes.push_back(liaison.EstVide() ? TexteSimpleForme(*simple, true)
                                           : liaison + UniChaine(u" ") + TexteSimpleForme(*simple, true));
        return;
    }
    const auto* groupe = dynamic_cast<const CritereGroupeRechercheAvancee*>(&critere);
    if (!groupe)
        return;
    const auto actifs = ActifsForme(*groupe);
    // The first child inherits the link its group received, the later ones take the group's own.
    // "A et (B ou C)" thus gives three lines: A, "et" B, "ou" C.
    for (std::size_t i = 0; i < actifs.size(); ++i)
        LongueForme(*actifs[i], i == 0 ? liaison : TexteLiaisonForme(*groupe), lignes);
}

} // namespace

UniChaine CtrlRechercheAvancee::PreteFormeAbregee(const CritereRechercheAvancee::Pointeur& criteres, bool valeurSeule,
                                                  bool abrege) {
    if (!criteres || !criteres->EstActif())
        return UniChaine();
    if (valeurSeule) {
        // With several active criteria no single value can stand for the search, so the full short
        // form is given instead.
        if (const CritereSimpleRechercheAvancee* seul = SeulForme(*criteres))
            return TexteValeurForme(*seul);
    }
    return AbregeForme(*criteres, abrege, false);
}

UniChaine CtrlRechercheAvancee::PreteFormeLongue(const CritereRechercheAvancee::Pointeur& criteres) {
    if (!criteres || !criteres->EstActif())
        return UniChaine();
    std::vector<UniChaine> lignes;
    LongueForme(*criteres, UniChaine(), lignes);
    return UniChaine::Joindre(lignes, u'\n');
}
