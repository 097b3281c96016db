/*
 * Fills the word-editing panel from the controller's current word and sends the user's changes
 * back to it. A refresh runs from language and category through attributes and inflections to the
 * definition and alerts. An edit works on a copy of the word, which Edite passes to the
 * controller. mesTraits links the two directions: edits store trait values there, and the next
 * refresh can apply them to the word it displays. Actualise, ActualisePanneauxFlexions and Edite
 * catch standard exceptions, show the message and disable the panel.
 */
#include "dicoperso/PanneauEditionAbs.h"

#include "dicoperso/CtrlFenetreDicoPerso.h"
#include "dicoperso/ItemsDicoPerso.h"
#include "dicoperso/PanneauFlexionAbs.h"
#include "fondrel/Traduction.h"
#include "lexivor/dicoperso/ModeleMotDicoPerso.h"

#include <algorithm>

namespace {

// Sub-groups with more sub-attributes than this get their own "Précisions" section at once.
constexpr std::size_t kSousAttributsNombreux = 2;

// A trait is true when its key is present in the word's attributes; an absent trait reads as
// false.
bool ValeurDuTrait(const CtrlDicoPerso::MotModifiableDicoPerso& mot, int trait) {
    return mot.DonneAttributs().count(trait) != 0;
}

} // namespace

// The default word counts as no word. Callers test this before they dereference monCtrl, since a
// missing controller gives true as well.
bool PanneauEditionAbs::SansMot() const { return !monCtrl || monCtrl->MotCourantEstParDefaut(); }

// The panel is disabled after the message and stays so until a refresh reaches Desactive(false) in
// ActualiseSansGarde.
void PanneauEditionAbs::SignaleEchec(const std::exception& e) {
    try {
        AfficheAlerte({DAlerteInfo(DAlerteInfo::kTypeDialogueErreur, UniChaine::DepuisUTF8(e.what()))});
        Desactive(true);
    } catch (...) {
        // The view itself failed: nothing more can be shown, and nothing may escape into the event loop.
    }
}

void PanneauEditionAbs::Actualise() {
    try {
        ActualiseSansGarde();
    } catch (const std::exception& e) {
        SignaleEchec(e);
    }
}

// The order matters: the panel is enabled first, each list is filled before its value is chosen,
// and the alerts come last, once the attributes have settled. Without a word, nothing on the panel
// is touched.
void PanneauEditionAbs::ActualiseSansGarde() {
    if (SansMot())
        return;
    PreparePourActualisation();
    Desactive(false);
    CacheTousLesControles(false);
    ActualiseLangue();
    // The categories offered depend on the word's languages, so the list is refilled before
    // ActualiseCateg shows the word's own.
    RemplisLesCategs(monCtrl->DonneMotCourant()->DonneMasqueLangue());
    ActualiseCateg();
    ActualiseGraphie();
    // try_emplace stores false only if nothing is remembered yet and otherwise returns the
    // existing value.
    const bool exclu = mesTraits.try_emplace(kTraitAnalyse, false).first->second;
    // The box has the opposite sense to the stored flag: ticked means used for analysis. If the
    // word allows it but the remembered exclusion is true, the box is unticked; the word itself is
    // not changed here.
    ActualiseCocheAnalyse(!monCtrl->DonneMotCourant()->DonneNePasUtiliserPourAnalyse() && !exclu);
    ConstruisPanneauAttributs();
    ActualisePanneauxFlexionsSansGarde();
    ActualiseDefinition();
    // The copy is taken this late because ConstruisPanneauAttributs may have replaced the current
    // word with one carrying remembered traits.
    const Mot copie = *monCtrl->DonneMotCourant();
    ActualiseIconeAlerte(monCtrl->DonneMoteur().DonneEtatMot(copie));
    const std::vector<DAlerteInfo> messages = monCtrl->DonneMessagesMotCourant(copie.EstModifie());
    if (messages.empty())
        CacheLesAlertes();
    else
        AfficheAlerte(messages);
    TermineActualisation();
}

// ---- Attributes

GroupeAttributsPanneau PanneauEditionAbs::ArbreAttributs(const rdico::AttributsDicoPerso& attributs) {
    // Only neighbouring attributes share a heading, since each group is compared with the last
    // heading alone. Groups A, A, B, A therefore give three headings, the last a second A.
    GroupeAttributsPanneau arbre{3, {}};
    for (const rdico::AttributDicoPerso& a : attributs) {
        if (arbre.attributs.empty() || arbre.attributs.back().etiquette != a.groupe) {
            AttributPanneau titre;
            titre.etiquette = a.groupe;
            // A group of type 1 becomes radio buttons (3); any other becomes check boxes (2).
            // ConstruisPanneauAttributs switches on these values.
            titre.typeSousGroupe = a.typeGroupe == 1 ? 3 : 2;
            arbre.attributs.push_back(std::move(titre));
        }
        arbre.attributs.back().sousAttributs.push_back({a.identifiant, a.titre, a.explication, 0, {}});
    }
    return arbre;
}

// Returns the value to display and may write it into copie. A remembered value wins over the
// word's: if true is remembered and the word lacks the trait, the trait is added and true
// returned. With propres, or with nothing remembered, the word's value is kept and becomes the
// remembered one.
bool PanneauEditionAbs::AppliqueMemoire(Mot& copie, int trait, bool propres) {
    const bool valeur = ValeurDuTrait(copie, trait);
    const auto it = mesTraits.find(trait);
    if (propres || it == mesTraits.end()) {
        mesTraits[trait] = valeur;
        return valeur;
    }
    if (it->second != valeur)
        copie.MetsAttribut(trait, it->second);
    return it->second;
}

void PanneauEditionAbs::ConstruisPanneauAttributs() {
    if (SansMot())
        return;
    const Mot copie = *monCtrl->DonneMotCourant();
    ConstruisPanneauAttributs(ArbreAttributs(monCtrl->DonneMoteur().AttributsPourMot(copie)));
}

void PanneauEditionAbs::ConstruisPanneauAttributs(const GroupeAttributsPanneau& groupe) {
    if (SansMot())
        return;
    VidePanneauAttributs();
    // AppliqueMemoire changes this copy only; the current word stays as it is until the comparison
    // at the end.
    Mot copie = *monCtrl->DonneMotCourant();
    const bool propres = copie.DonneNoCategorie() == rdico::kCategorieTraitsPropres;
    const UniChaine precisions = _Tr("Précisions");
    const bool separateurs = groupe.type == 3;
    int h = 0;
    for (const AttributPanneau& a : groupe.attributs) {
        // A titled group's heading is no trait.
        const bool v = separateurs ? false : AppliqueMemoire(copie, a.trait, propres);
        int parent = a.trait;
        bool parentRadio = false;
        switch (groupe.type) {
        case 3:
            ConstruisGroupeSeparateur(a.etiquette, h);
            // A heading has no trait to identify it, so it takes a number counting down: 0, then
            // -1, then -2. Each heading thus gives its radio buttons a parent different from the
            // other headings'.
            parent = h--;
            break;
        case 2:
            ConstruisCaseACocher(a, v, false, 0);
            break;
        case 1:
            ConstruisBoutonRadio(a, v, false, 0);
            parentRadio = true;
            break;
        default:
            break;
        }
        // Applies under a radio button only: two sub-attributes stay without a section of their
        // own here, three or more get one.
        const bool nombreux = parentRadio && a.sousAttributs.size() > kSousAttributsNombreux;
        bool sectionFaite = false;
        if (nombreux) {
            ConstruisSousSection(precisions, a.trait);
            sectionFaite = true;
        }
        for (const AttributPanneau& b : a.sousAttributs) {
            // The engine's traits all sit under titled groups: the category keeping its own values
            // holds there too.
            const bool w = AppliqueMemoire(copie, b.trait, propres && separateurs);
            switch (a.typeSousGroupe) {
            case 2:
                if (nombreux)
                    ConstruisCaseACocher(b, w, true, parent);
                else
                    ConstruisCaseACocherIndentee(b, w, parent);
                break;
            case 3:
                ConstruisBoutonRadio(b, w, true, parent);
                break;
            case 1:
                // The section is made with the first sub-attribute, so a button without any gets
                // none, and sectionFaite prevents a second one.
                if (!sectionFaite && !separateurs) {
                    ConstruisSousSection(precisions, parent);
                    sectionFaite = true;
                }
                ConstruisBoutonRadio(b, w, true, parent);
                break;
            default:
                break;
            }
        }
    }
    FinalisePanneauAttributs();
    // Remembered values now belong to the word; a refresh that changed none leaves it as it was.
    if (copie.DonneAttributs() != monCtrl->DonneMotCourant()->DonneAttributs())
        monCtrl->MetsMotCourant(copie);
}

// ---- Inflections

int PanneauEditionAbs::TypeFlexion(const rdico::InfoFormeFlechieDicoPerso& forme) {
    // The info text of a form carries its type. CodeFlexion does the reverse when the edits below
    // create a form.
    return lexivor::dicoperso::TypeFlexion(forme.info.EnUTF8());
}

// Finds the button that best fits the types of the word's forms: an exact match first, then a
// choice by shared types. A word without forms gets an empty group, which RemplisFlexions relies
// on.
PanneauEditionAbs::Groupe PanneauEditionAbs::ChoisisGroupeFlexions(
    const std::vector<Groupe>& boutons, const std::vector<rdico::InfoFormeFlechieDicoPerso>& formes) {
    std::vector<unsigned char> d;
    for (const auto& f : formes) {
        const auto type = static_cast<unsigned char>(TypeFlexion(f));
        if (std::find(d.begin(), d.end(), type) == d.end())
            d.push_back(type);
    }
    // Both lists must be sorted, for the equality test as well as for set_intersection. Repeated
    // types were dropped above so that two forms of one type do not spoil the match.
    std::sort(d.begin(), d.end());
    // A button standing for exactly the forms' types is their group, whatever the buttons' order.
    for (const Groupe& s : boutons) {
        std::vector<unsigned char> types = s.types;
        std::sort(types.begin(), types.end());
        if (!d.empty() && types == d)
            return s;
    }
    Groupe meilleur, second, disjoint;
    for (const Groupe& s : boutons) {
        std::vector<unsigned char> types = s.types;
        std::sort(types.begin(), types.end());
        std::vector<unsigned char> commun;
        std::set_intersection(d.begin(), d.end(), types.begin(), types.end(), std::back_inserter(commun));
        const std::size_t a = commun.size();
        if (a > meilleur.types.size()) {
            second = meilleur;
            meilleur = s;
        } else if (a != 0 && (a == s.types.size() || a + 1 == s.types.size())) {
            // A runner-up must have all its types among the forms, or all but one.
            second = s;
        } else if (a == 0) {
            disjoint = s;
        }
    }
    // The runner-up is preferred once some button shares nothing with the forms. For forms of type
    // 1 and buttons {1,2}, {1,3}, {4}, the best is {1,2}, the runner-up {1,3}, and {4} makes the
    // result {1,3}. Without {4} it would be {1,2}.
    Groupe choisi = disjoint.types.empty() ? meilleur : second;
    // The empty starting candidate is no answer while a button shares the forms' types.
    if (choisi.types.empty())
        choisi = meilleur;
    return choisi;
}

void PanneauEditionAbs::ActualisePanneauxFlexions() {
    try {
        ActualisePanneauxFlexionsSansGarde();
    } catch (const std::exception& e) {
        SignaleEchec(e);
    }
}

void PanneauEditionAbs::ActualisePanneauxFlexionsSansGarde() {
    if (SansMot())
        return;
    const Mot copie = *monCtrl->DonneMotCourant();
    const int sorte = copie.PanneauFlexions();
    // The panels of the word's other kinds are hidden before its own is shown, so that two of them
    // do not stay visible together.
    for (const int autre : DonneSortesPanneauFlexions(copie))
        if (autre != sorte)
            if (PanneauFlexionAbs* p = DonnePanneauFlexion(autre))
                p->MetsVisible(false);
    AffichePanneauFlexion(sorte);
    RemplisFlexions();
}

void PanneauEditionAbs::AffichePanneauFlexion(int sorte) {
    if (SansMot())
        return;
    PanneauFlexionAbs* panneau = DonnePanneauFlexion(sorte);
    if (!panneau)
        return;
    panneau->MetsVisible(true);
    const rdico::PanneauFlexions& description = panneau->DonneDescription();
    Groupe groupe;
    if (!description.boutons.empty())
        groupe = ChoisisGroupeFlexions(description.boutons, monCtrl->DonneMotCourant()->DonneFormesFlechies());
    std::vector<unsigned char> types;
    for (const auto& f : description.flexions)
        types.push_back(f.type);
    panneau->ActiveFlexions(types, groupe, true);
    // With neither buttons nor inflections the panel would be blank, so it is hidden again.
    if (description.boutons.empty() && types.empty())
        panneau->MetsVisible(false);
}

// Fields are cleared by elimination: aVider starts with the expected types, loses each one shown,
// and what remains is emptied. For a group {1,2,3} and forms 1 and 3, field 2 receives an empty
// text, so nothing from the previous word stays in it.
void PanneauEditionAbs::RemplisFlexions() {
    if (SansMot())
        return;
    const Mot& mot = *monCtrl->DonneMotCourant();
    PanneauFlexionAbs* panneau = DonnePanneauFlexion(mot.PanneauFlexions());
    if (!panneau)
        return;
    const rdico::PanneauFlexions& description = panneau->DonneDescription();
    std::vector<unsigned char> aVider;
    if (!description.boutons.empty())
        aVider = ChoisisGroupeFlexions(description.boutons, mot.DonneFormesFlechies()).types;
    // A new word's fields start empty, as do those of its group.
    if (aVider.empty() && (mot.EstNouveau() || description.boutons.empty()))
        for (const auto& f : description.flexions)
            aVider.push_back(f.type);
    for (const auto& forme : mot.DonneFormesFlechies()) {
        const auto type = static_cast<unsigned char>(TypeFlexion(forme));
        panneau->AfficheForme(forme.forme, type);
        aVider.erase(std::remove(aVider.begin(), aVider.end(), type), aVider.end());
    }
    for (const unsigned char type : aVider)
        panneau->AfficheForme(UniChaine(), type);
}

// ---- Edits

template <class F> void PanneauEditionAbs::Edite(F modification, bool flexionsChangees) {
    try {
        if (SansMot())
            return;
        // If the modification throws, the controller's word is untouched, because only this copy
        // was being changed.
        Mot copie = *monCtrl->DonneMotCourant();
        modification(copie);
        monCtrl->ModifieMotCourant(Mot(copie), flexionsChangees);
    } catch (const std::exception& e) {
        SignaleEchec(e);
    }
}

// Typing a spelling also enables the components that CreeNouveauMot disabled for an empty word.
void PanneauEditionAbs::GraphieModifiee(const UniChaine& graphie) {
    Edite(
        [&](Mot& copie) {
            copie.MetsForme(graphie, false);
            ActiveTousLesComposants(true);
        },
        false);
}

void PanneauEditionAbs::ChangementCategorie(unsigned categorie) {
    Edite(
        [&](Mot& copie) {
            // The number is looked up under the word's main language. If it is unknown there, the
            // copy keeps its category.
            const auto* info = rdico::StructuresDicosPerso::DonnePartage().InfoCategPourNo(copie.DonneLanguePrincipale(),
                                                                                           static_cast<int>(categorie));
            if (info)
                copie.MetsCategorie(info->code);
        },
        false);
}

void PanneauEditionAbs::ChangementLangue(unsigned masque) {
    Edite([&](Mot& copie) { copie.MetsMasqueLangue(masque); }, false);
}

// Changes only which definition is displayed, not the word, so it does not go through Edite.
void PanneauEditionAbs::ChangementLangueDefinition(unsigned masque) {
    if (SansMot())
        return;
    monMasqueDefinition = masque;
    ActualiseDefinition();
}

// The language picked in the panel counts only while the word is bilingual, and 0 stands for no
// pick. Otherwise the controller decides, and without a controller the mask is 0.
unsigned PanneauEditionAbs::DonneMasqueLangueDefinition() const {
    if (monMasqueDefinition != 0 && monCtrl && monCtrl->MotCourantEstBilingue())
        return monMasqueDefinition;
    return monCtrl ? monCtrl->DonneLangueDefinition() : 0;
}

void PanneauEditionAbs::ChangementAnalyse(bool coche) {
    Edite(
        [&](Mot& copie) {
            // The memory holds the exclusion, not the tick: unticking stores true, the sense in
            // which ActualiseSansGarde reads it back.
            mesTraits[kTraitAnalyse] = !coche;
            copie.MetsNePasUtiliserPourAnalyse(!coche);
        },
        false);
}

void PanneauEditionAbs::ChangeAttribut(int trait, bool valeur) {
    Edite(
        [&](Mot& copie) {
            // The memory must change along with the word. Otherwise AppliqueMemoire would put the
            // old value back at the next refresh.
            mesTraits[trait] = valeur;
            copie.MetsAttribut(trait, valeur);
        },
        false);
}

void PanneauEditionAbs::FlexionModifiee(const Groupe& bouton) {
    Edite(
        [&](Mot& copie) {
            // The forms are rebuilt to match the button: those of its types are kept, missing ones
            // are added empty, and the rest are dropped. With forms 1 and 2 and a button {2,3},
            // the word keeps 2, gains an empty 3 and loses 1.
            std::vector<rdico::InfoFormeFlechieDicoPerso> formes;
            for (const auto& f : copie.DonneFormesFlechies())
                if (std::find(bouton.types.begin(), bouton.types.end(), TypeFlexion(f)) != bouton.types.end())
                    formes.push_back(f);
            for (const unsigned char type : bouton.types)
                if (std::none_of(formes.begin(), formes.end(), [&](const auto& f) { return TypeFlexion(f) == type; }))
                    formes.push_back({UniChaine(), UniChaine::DepuisUTF8(lexivor::dicoperso::CodeFlexion(type))});
            copie.MetsFormesFlechies(std::move(formes));
        },
        true);
}

void PanneauEditionAbs::FormeFlechieModifiee(const UniChaine& texte, const rdico::PanneauFlexions::Flexion& flexion) {
    if (SansMot())
        return;
    try {
        // The spelling entry is ended before Edite takes its copy, so the copy includes whatever
        // this step changes in the current word. If it fails, the inflected form is not applied.
        monCtrl->TermineSaisieForme();
    } catch (const std::exception& e) {
        SignaleEchec(e);
        return;
    }
    Edite(
        [&](Mot& copie) {
            std::vector<rdico::InfoFormeFlechieDicoPerso> formes = copie.DonneFormesFlechies();
            // The first form of this type is updated in place; if there is none, a new one is
            // appended with the type's code.
            const auto it = std::find_if(formes.begin(), formes.end(),
                                         [&](const auto& f) { return TypeFlexion(f) == flexion.type; });
            if (it != formes.end())
                it->forme = texte;
            else
                formes.push_back({texte, UniChaine::DepuisUTF8(lexivor::dicoperso::CodeFlexion(flexion.type))});
            copie.MetsFormesFlechies(std::move(formes));
        },
        false);
}

void PanneauEditionAbs::DefinitionModifiee(const UniChaine& texte) {
    Edite(
        [&](Mot& copie) {
            // The text goes to the language whose definition is on display. For anything but
            // French or English the copy is left as it is.
            const int langue = LanguePourMasque(DonneMasqueLangueDefinition());
            if (langue == kFrancais || langue == kAnglais)
                copie.MetsDefinition(static_cast<eLangue>(langue), texte);
        },
        false);
}

void PanneauEditionAbs::CommenceSaisieGraphie() {
    try {
        if (!SansMot())
            monCtrl->CommenceSaisieForme();
    } catch (const std::exception& e) {
        SignaleEchec(e);
    }
}

void PanneauEditionAbs::TermineSaisieGraphie() {
    try {
        // Ending the entry matters only for a modified word; leaving the field of an untouched one
        // does nothing.
        if (!SansMot() && monCtrl->DonneMotCourant()->EstModifie())
            monCtrl->TermineSaisieForme();
    } catch (const std::exception& e) {
        SignaleEchec(e);
    }
}
