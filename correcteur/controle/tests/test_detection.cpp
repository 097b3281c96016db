// Detection rows over the records of an analysed document: states and the actions they allow, the
// hide-ignored setting, the groups of identical cases and their remembered state, rows the engine
// stops reporting, the style rows and their sub-sections, and the corrector's mail.

#include "ControleurEssai.h"
#include "application/ReglagesQuillane.h"
#include "correcteur/controle/Affichage.h"
#include "correcteur/controle/Detection.h"
#include "correcteur/controle/FluxPhrasesAnalysees.h"
#include "correcteur/controle/InfoDetect.h"
#include "correcteur/controle/Souligne.h"
#include "fondrel/Reglage.h"
#include "lexivor/AnalysePhrase.h"
#include "lexivor/DetectionMoteur.h"
#include "lexivor/MotsPersonnels.h"
#include "lexivor/Prisme.h"
#include "MasqueIgnorees.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

// The first number of a detection line is the token the tests look it up by, counted from 0: 1 is
// "chat" and 5 is "noir". The filtres line below it attaches its filters, so token 1 has two (212
// and 213) and yields two style rows, while token 5 has only 201.
constexpr const char* kScriptDetection = "langue | fr\n"
                                "phrase | Le chat voit un chat noir.\n"
                                "detection | 1 | 4 | style | fr.style.vague | -\n"
                                "filtres | 212 | 213\n"
                                "detection | 5 | 4 | style | fr.style.repetition | -\n"
                                "vocabulaire | 0\n"
                                "filtres | 201\n";

// Most tests don't wait for the engine to report what they need. They build containers, underlines
// and rows by hand on the first analysed sentence, which is why the helpers take bare token, style
// and category numbers.
class Detections : public Controleur {
protected:
    // The first record of the analysed document.
    Affichage* Ouvre(const char* script = kScriptDetection, std::u16string texte = u"Le chat voit un chat noir.") {
        // The script is in place before Cree makes the controller. The fixture keeps the document
        // in monDocument because OuvreDocument receives only a raw pointer to it.
        Scripte(script);
        Cree();
        monDocument = std::make_unique<DocumentCorrigeEssai>(std::move(texte));
        // A failed opening or an analysis that doesn't finish gives null. The ASSERT macros can't
        // be used in a function that returns a value, so callers check the result themselves
        // before touching the sentence.
        if (!monControleur->OuvreDocument(monDocument.get()) || !Attends([&] { return Termine(); }))
            return nullptr;
        return monControleur->DonneFlux().DonnePhrase(0);
    }
    // The container of a token, with an underline of kind `genre` and style `style`.
    static InfoDetect* Conteneur(Affichage* phrase, int jeton, int style, int genre = 1) {
        // Asking again for a token that already has a container gives that container with its
        // rows, so a test that reuses a token also finds the row states left by earlier steps.
        InfoDetect* conteneur = phrase->CreeConteneur(jeton, 1);
        // The underline is allocated here and handed to the container, which frees it with its
        // rows. Tests keep plain pointers to it and never delete it.
        auto* souligne = new Souligne(conteneur, jeton, jeton);
        souligne->genre = genre;
        souligne->MetsStyle(style);
        conteneur->MetsSouligne(genre, false, souligne);
        return conteneur;
    }
    // Two calls with the same text give equal identities, and rows of one category with equal
    // identities fall into the same group. A common text, when given, changes how a group holding
    // a single case is shown.
    static IdentiteDetection Identite(const char* texte, const char* commun = nullptr) {
        IdentiteDetection identite;
        identite.maLangue = kFrancais;
        identite.mesBitsVoulus = IdentiteDetection::kVeutTexteJeton;
        identite.monTexteJeton = IdentiteDetection::CopieTexte(texte);
        if (commun)
            identite.monTexteCommun = IdentiteDetection::CopieTexte(commun);
        return identite;
    }
    // The rows of the container are those of `categories`, all with that identity.
    static void Reconstruis(InfoDetect* conteneur, std::initializer_list<int> categories,
                            const IdentiteDetection& identite = IdentiteDetection()) {
        // Both arrays are indexed by category, so the numbers passed must lie between 0 and
        // kNombreCategories - 1. With {0, 4}, entries 0 and 4 are present and the others absent;
        // an empty list therefore withdraws the rows built by category.
        bool presents[InfoDetect::kNombreCategories] = {};
        IdentiteDetection identites[InfoDetect::kNombreCategories];
        for (int c : categories) {
            presents[c] = true;
            identites[c] = identite;
        }
        conteneur->ReconstruisDetections(presents, identites);
    }
    // The container's own list is searched, not the tree, so a row that has left the tree is still
    // found. Null means no row of that category was made. Where several rows share a category, as
    // style rows do, only the first comes back.
    static Detection* Rangee(InfoDetect* conteneur, int categorie) {
        for (Detection* d : conteneur->DonneDetections())
            if (d->DonneCategorie() == categorie)
                return d;
        return nullptr;
    }
    ElementLDDTitreDeSection* Section(int code) { return monControleur->DonneListeDetections().DonneSection(code); }

};

TEST_F(Detections, LesEtatsEtLesActionsPermisesSuiventLaCategorieEtLeSouligne) {
    Affichage* phrase = Ouvre();
    ASSERT_NE(phrase, nullptr);
    // Here etat is the state asked for and attendu the one the row keeps, and they can differ.
    // Category 2 asked for 1 stays at 0, and category 0 asked for 3 also stays at 0, since state 3
    // is taken by category 5 but not by category 0.
    struct Cas {
        const char* nom;
        int categorie;
        int style;
        int etat;
        int attendu;
        std::uint64_t action;
        bool permise;
    };
    const Cas cas[] = {
        {"signaler de nouveau hors des catégories 5 et 10", 0, 8, 3, 0, Detection::kActionSignalerDeNouveau, false},
        {"ne plus signaler en catégorie 5", 5, 4, 3, 3, Detection::kActionSignalerDeNouveau, true},
        {"corriger en catégorie 2", 2, 8, 1, 0, Detection::kActionCorriger, false},
        {"restaurer une correction", 0, 8, 1, 1, Detection::kActionRestaurer, true},
        {"restaurer sous le style 7", 0, 6, 1, 1, Detection::kActionRestaurer, false},
        {"corriger un cas ignoré", 0, 7, 2, 2, Detection::kActionCorriger, true},
        {"réactiver un cas ignoré", 0, 0, 2, 2, Detection::kActionReactiver, true},
        {"ignorer un cas actif", 0, 0, 0, 0, Detection::kActionIgnorer, true},
        {"ignorer un cas ignoré", 0, 0, 2, 2, Detection::kActionIgnorer, false},
    };
    int jeton = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Nine cases share tokens 0 to 4, so the sixth case is back on token 0 with a new
        // underline style.
        InfoDetect* conteneur = Conteneur(phrase, jeton++ % 5, c.style);
        Reconstruis(conteneur, {c.categorie});
        Detection* d = Rangee(conteneur, c.categorie);
        ASSERT_NE(d, nullptr);
        // Going back to 0 first gives every case the same start, whatever state an earlier case on
        // the same token left in the row.
        d->MetsEtat(0, false, false);
        d->MetsEtat(c.etat, false, false);
        EXPECT_EQ(d->DonneEtat(), c.attendu);
        EXPECT_EQ(d->PeutAppliquer(c.action), c.permise);
        EXPECT_FALSE(d->PeutAppliquer(0x2)) << "une autre action n'est jamais permise";
    }

    // A corrected case whose underline falls below style 7 can no longer be restored.
    InfoDetect* conteneur = Conteneur(phrase, 0, 8);
    // Nothing is rebuilt here: this is the category 0 row that the table made on token 0, now
    // under an underline of style 8.
    Detection* d = Rangee(conteneur, 0);
    d->MetsEtat(1, false, false);
    EXPECT_TRUE(d->PeutAppliquer(Detection::kActionRestaurer));
    // The row's state stays at 1 between the two checks; only the style moves, from 8 to 5. The
    // permission is thus worked out from the underline at the time of the call and not stored with
    // the state.
    conteneur->DonneSouligne(1)->MetsStyle(5);
    EXPECT_FALSE(d->PeutAppliquer(Detection::kActionRestaurer));
}

// A parent's row shows its first detection: a change of that detection marks the parent, whether its
// list is sorted or waits to be (a section filling up with a book's detections); a change of another
// detection of a sorted list leaves the parent as it is.
TEST_F(Detections, LeChangementDeLaPremiereRangeeMarqueSonParent) {
    Affichage* phrase = Ouvre();
    ASSERT_NE(phrase, nullptr);
    struct Cas {
        const char* nom;
        bool premiere;
        bool listeAReconstruire;
        bool parentMarque;
    };
    const Cas cas[] = {
        {"la première, liste triée", true, false, true},
        {"la première, liste à reconstruire", true, true, true},
        {"une autre, liste triée", false, false, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Tokens 0 and 3 settle the order: the two rows share an identity and so a visible parent,
        // under which the row of the earlier token comes first.
        InfoDetect* premier = Conteneur(phrase, 0, 0);
        InfoDetect* second = Conteneur(phrase, 3, 0);
        Reconstruis(premier, {0}, Identite("chat"));
        Reconstruis(second, {0}, Identite("chat"));
        Detection* d = Rangee(c.premiere ? premier : second, 0);
        ASSERT_NE(d, nullptr);
        ElementLDDParent* parent = d->DonneParentVisible();
        ASSERT_NE(parent, nullptr);
        // The position is checked while the list is still sorted, which gives the last assertion
        // of the loop something to compare the rebuilt order with.
        ASSERT_EQ(parent->DonnePremiereDetection() == d, c.premiere);
        if (c.listeAReconstruire)
            parent->MarqueAReconstruire();
        // Building the rows and marking the list may already have flagged the parent, so the flag
        // is cleared to leave MarqueChange as the only cause of what AChange reports. The next
        // check makes sure that clearing it didn't also drop the pending rebuild.
        parent->TesteEtEffaceChangement();
        ASSERT_EQ(parent->EstAReconstruire(), c.listeAReconstruire);

        d->MarqueChange();
        EXPECT_EQ(parent->AChange(), c.parentMarque);
        EXPECT_EQ(parent->DonnePremiereDetection() == d, c.premiere) << "la liste se reconstruit comme avant";
        // Both rows are withdrawn from the tree so that the next case starts from a parent that
        // doesn't hold them yet.
        Reconstruis(premier, {});
        Reconstruis(second, {});
    }
}

TEST_F(Detections, IgnorerRetireLaRangeeQuandLeReglageMasqueLesIgnores) {
    Affichage* phrase = Ouvre();
    ASSERT_NE(phrase, nullptr);
    for (const bool masque : {true, false}) {
        SCOPED_TRACE(masque);
        // The setting object is local to the loop body, so it is destroyed at the end of a pass,
        // before the next pass makes one with the other value.
        MasqueIgnorees reglage(masque);
        InfoDetect* conteneur = Conteneur(phrase, masque ? 0 : 2, 5);
        Reconstruis(conteneur, {0});
        Detection* d = Rangee(conteneur, 0);
        // The row sits in its language's group of the section.
        ElementLDDParent* section = d->DonneParent();
        ASSERT_NE(section, nullptr);
        ASSERT_EQ(section->DonneParent(), Section(0));
        ASSERT_TRUE(section->Contient(d));
        // The count is taken as a reference instead of a fixed number because the first pass
        // leaves its own row behind, active again.
        const int actifs = section->CompteActifs();
        d->MetsEtat(2, true, false);
        // Masking decides only whether the row stays in its parent; the active count drops by one
        // either way. The row object outlives its removal because its container still holds it, so
        // d can be used below.
        EXPECT_EQ(section->Contient(d), !masque);
        EXPECT_EQ(section->CompteActifs(), actifs - 1);
        // When the row was masked, it is out of its parent at this point, and returning to state 0
        // must put it back in the same one.
        d->MetsEtat(0, true, false);
        EXPECT_TRUE(section->Contient(d));
        EXPECT_EQ(section->CompteActifs(), actifs);
    }
}

TEST_F(Detections, LesCasIdentiquesIgnoresEnsembleSontRetenusJusquAReactiverUnCas) {
    Affichage* phrase = Ouvre();
    ASSERT_NE(phrase, nullptr);
    InfoDetect* premier = Conteneur(phrase, 1, 5);
    InfoDetect* second = Conteneur(phrase, 4, 5);
    // Same category and same identity on two tokens: this is what makes the two rows cases of one
    // group.
    Reconstruis(premier, {0}, Identite("chat"));
    Reconstruis(second, {0}, Identite("chat"));
    Detection* a = Rangee(premier, 0);
    Detection* b = Rangee(second, 0);
    DetectionMultiple* groupe = a->DonneGroupe();
    ASSERT_NE(groupe, nullptr);
    EXPECT_EQ(b->DonneGroupe(), groupe);
    ASSERT_NE(groupe->DonneParent(), nullptr);
    EXPECT_EQ(groupe->DonneParent()->DonneParent(), Section(0));
    EXPECT_EQ(groupe->DonneNombreCas(), 2);
    EXPECT_TRUE(premier->AGroupeMultiple(1));
    EXPECT_EQ(premier->CompteCasIdentiques(1), 2);
    EXPECT_FALSE(premier->AGroupeMultiple(2)) << "pas de typographie";
    EXPECT_TRUE(premier->EstErreur());
    // The same identity in another section makes another group.
    Reconstruis(Conteneur(phrase, 3, 5), {1}, Identite("chat"));
    // Only the category differs from the first two rows, 1 instead of 0, so the category counts in
    // the grouping as well as the text.
    EXPECT_NE(Rangee(phrase->DonneConteneur(3), 1)->DonneGroupe(), groupe);

    // The controller remembers states by this key and not by row or group, which is how a state
    // can be read back without either of them.
    const CleNoeudDM cle = a->DonneCle();
    for (Detection* d : {a, b})
        d->MetsEtat(2, true, true);
    EXPECT_EQ(groupe->DonneEtatGroupe(), 2);
    EXPECT_EQ(monControleur->DonneEtatIdentite(cle), 2);
    EXPECT_TRUE(monControleur->EstEtatModifie());

    // Reactivating one case is enough to bring both the group and the remembered state back to 0.
    // It isn't passed on to the other cases: a keeps its state 2.
    b->MetsEtat(0, true, false);
    EXPECT_EQ(groupe->DonneEtatGroupe(), 0);
    EXPECT_EQ(monControleur->DonneEtatIdentite(cle), 0);
    EXPECT_EQ(a->DonneEtat(), 2);
}

TEST_F(Detections, UnGroupeDUnSeulCasSansTexteCommunSeMontreCommeCeCas) {
    Affichage* phrase = Ouvre();
    ASSERT_NE(phrase, nullptr);
    Reconstruis(Conteneur(phrase, 1, 5), {0}, Identite("chat"));
    Detection* seul = Rangee(phrase->DonneConteneur(1), 0);
    DetectionMultiple* groupe = seul->DonneGroupe();
    ASSERT_NE(groupe, nullptr);
    // The group stays in the tree but reports no children and no rows of its own. It lends its
    // place to the single case, taking that case's cell kind, while actions on the case are
    // directed to the group.
    EXPECT_TRUE(groupe->EstAffichable());
    EXPECT_EQ(groupe->DonneNombreEnfantsVisibles(), 0);
    EXPECT_EQ(groupe->DonneNombreRangees(), 0);
    EXPECT_EQ(groupe->DonneRepresentant(), seul);
    EXPECT_EQ(groupe->DonneSorteCellule(), seul->DonneSorteCellule());
    EXPECT_EQ(seul->DonneElementATraiter(), groupe) << "les verbes s'appliquent au groupe";

    // With a common text, the lone case shows under its group.
    Reconstruis(Conteneur(phrase, 4, 5), {0}, Identite("chien", "Cas communs"));
    Detection* commun = Rangee(phrase->DonneConteneur(4), 0);
    ASSERT_NE(commun->DonneGroupe(), nullptr);
    EXPECT_EQ(commun->DonneGroupe()->DonneNombreEnfantsVisibles(), 1);
    EXPECT_EQ(commun->DonneGroupe()->DonneRepresentant(), commun->DonneGroupe());
    // With the common text both answers turn round: the group represents itself, and an action on
    // the case concerns the case alone.
    EXPECT_EQ(commun->DonneElementATraiter(), commun);
}

TEST_F(Detections, UneRangeeQueLeMoteurNeSignalePlusQuitteLArbreEtRevientAvecSonEtat) {
    Affichage* phrase = Ouvre();
    ASSERT_NE(phrase, nullptr);
    InfoDetect* conteneur = Conteneur(phrase, 2, 5);
    Reconstruis(conteneur, {0, 4}, Identite("voit"));
    Detection* d = Rangee(conteneur, 4);
    ASSERT_NE(d->DonneParent(), nullptr);
    // A state other than the default is set so that its survival through the next two rebuilds can
    // be seen.
    d->MetsEtat(2, false, false);

    // Category 4 is now absent. Its row loses its parent and its group but is kept by the
    // container at the same address, while the row of category 0 stays in the tree.
    Reconstruis(conteneur, {0}, Identite("voit"));
    EXPECT_EQ(Rangee(conteneur, 4), d) << "la rangée reste au conteneur";
    EXPECT_EQ(d->DonneParent(), nullptr);
    EXPECT_EQ(d->DonneGroupe(), nullptr);
    EXPECT_NE(Rangee(conteneur, 0)->DonneParent(), nullptr);

    Reconstruis(conteneur, {0, 4}, Identite("voit"));
    EXPECT_EQ(Rangee(conteneur, 4), d);
    ASSERT_NE(d->DonneGroupe(), nullptr);
    EXPECT_EQ(d->DonneEtat(), 2);
    // Still two rows: the returning category took back its old row, state included, instead of
    // adding a second one.
    EXPECT_EQ(conteneur->DonneDetections().size(), 2u);
}

TEST_F(Detections, LesRangeesDeStyleVontDansLesSousSectionsDeLeursFiltres) {
    Affichage* phrase = Ouvre();
    ASSERT_NE(phrase, nullptr);
    const AnalysePhrase* analyse = phrase->DonneAnalyse();
    ASSERT_NE(analyse, nullptr);
    for (int jeton : {1, 5}) {
        AnalysePhrase::ListeDetections style;
        analyse->DonneDetectionsGenre(jeton, -1, 4, false, style);
        ASSERT_EQ(style.size(), 1u) << jeton;
        InfoDetect* conteneur = phrase->CreeConteneur(jeton, 1);
        conteneur->MetsListeStyle(style);
        // No category is passed as present. The style rows come from the list given just before,
        // one for each filter of its detections, so MetsListeStyle has to come before the rebuild.
        Reconstruis(conteneur, {});
    }
    // One engine detection under two filters: two rows, each listing it.
    InfoDetect* vague = phrase->DonneConteneur(1);
    ASSERT_EQ(vague->DonneDetections().size(), 2u);
    const Prisme* filtres[] = {Prisme::TrouvePrisme(212u), Prisme::TrouvePrisme(213u)};
    for (const Prisme* filtre : filtres) {
        // Both rows are of category 10, so the category can't tell them apart; the filter does.
        Detection* d = vague->TrouveDetectionFiltre(filtre);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->DonneCategorie(), 10);
        EXPECT_EQ(d->DonneDetectionsMoteur(), vague->DonneListeStyle());
        ElementLDDTitreDeSection* sousSection = monControleur->DonneSousSection(filtre);
        ASSERT_NE(sousSection, nullptr);
        EXPECT_EQ(sousSection->DonneParent(), Section(10));
        EXPECT_EQ(sousSection->DonneFiltre(), filtre);
        EXPECT_TRUE(sousSection->Contient(d));
        // Sub-sections of section 10 are cut to 5 rows, whereas the one checked below, under
        // section 12, isn't cut at all.
        EXPECT_EQ(sousSection->DonneModeTroncage(), ElementLDDParent::kTroncageReduit);
        EXPECT_EQ(sousSection->DonneLimiteTroncage(), 5);
    }
    EXPECT_EQ(vague->TrouveDetectionFiltre(filtres[1])->DonneSorteCellule(), 1) << "verbes ternes : une colonne";
    // A repetition (section 12): a sub-section without truncation.
    Detection* repetition = phrase->DonneConteneur(5)->DonneDetections().front();
    EXPECT_EQ(repetition->DonneCategorie(), 12);
    ElementLDDTitreDeSection* sousSection = monControleur->DonneSousSection(Prisme::TrouvePrisme(201u));
    ASSERT_NE(sousSection, nullptr);
    EXPECT_EQ(sousSection->DonneParent(), Section(12));
    EXPECT_EQ(sousSection->DonneModeTroncage(), ElementLDDParent::kSansTroncage);
    EXPECT_TRUE(sousSection->Contient(repetition));
}

TEST_F(Detections, LaFermetureLibereChaqueGroupeUneFoisSansToucherAuxSoulignesDesConteneurs) {
    Affichage* phrase = Ouvre();
    ASSERT_NE(phrase, nullptr);
    // A container that outlives the controller keeps its rows and its underline.
    auto conteneur = std::make_unique<InfoDetect>(phrase, 1, 1);
    // This container was made by the test, not by the sentence, so the test owns it and decides
    // when it goes.
    auto* souligne = new Souligne(conteneur.get(), 1, 1);
    souligne->genre = 1;
    souligne->MetsStyle(5);
    conteneur->MetsSouligne(1, false, souligne);
    Reconstruis(conteneur.get(), {0}, Identite("chat"));
    // The group now has two cases whose containers have different owners: one belongs to the test,
    // the other was made through the sentence.
    Reconstruis(Conteneur(phrase, 4, 5), {0}, Identite("chat"));
    Detection* d = Rangee(conteneur.get(), 0);
    ASSERT_NE(d->DonneGroupe(), nullptr);

    // The controller is destroyed early so that the checks can run after it. The row d can still
    // be read because it belongs to the test's container, but it must have been detached from the
    // tree that has gone.
    monControleur.reset();
    EXPECT_EQ(d->DonneParent(), nullptr);
    EXPECT_EQ(conteneur->DonneSouligne(1), souligne);
    EXPECT_EQ(souligne->DonneStyle(), 5);
    conteneur.reset(); // frees its underline and its row, once
}

TEST_F(Detections, LesModesDeCorrectionSuiventLePrismeDeCorrection) {
    ASSERT_NE(Ouvre(), nullptr);
    EXPECT_EQ(monControleur->DonneModeCorr(), 3);
    EXPECT_FALSE(monControleur->EstEnModeStyle());
    EXPECT_FALSE(monControleur->EstEnModeListe());
    // In mode 3 every typography section goes to section 6, in the group of its language.
    ElementLDDParent* typographie = monControleur->DonneParentDetection(nullptr, 8, kFrancais);
    ASSERT_NE(typographie, nullptr);
    EXPECT_EQ(typographie->DonneParent(), Section(6));
    EXPECT_EQ(typographie->DonneLangue(), kFrancais);
    // Category 4 keeps its own section in the same mode, while category 8 above was sent to
    // section 6.
    EXPECT_EQ(monControleur->DonneParentDetection(nullptr, 4, kFrancais)->DonneParent(), Section(4));
    for (const Prisme* p : {Prisme::FiltreCorrection(), Prisme::FiltreCorrTypo(), Prisme::FiltreCorrStyle()})
        EXPECT_TRUE(p->EstPrismeCorrection() && p->RangeesSontDetections()) << p->DonneClef().EnUTF8();
    EXPECT_FALSE(Prisme::FiltreStatistiques()->EstPrismeCorrection());
    EXPECT_FALSE(Prisme::FiltreStatistiques()->RangeesSontDetections());
}

TEST_F(Detections, UneRangeeDeCategorie5DontLaRegleNEstPlusSignaleePasseALEtat3EtEnRevient) {
    Affichage* phrase = Ouvre("langue | fr\n"
                              "phrase | Le chat voit un chat noir.\n"
                              "detection | 2 | 1 | grammaire | fr.gram.accord | voient\n"
                              "detection | 2 | 1 | orthographe | fr.ortho.inconnu | -\n");
    ASSERT_NE(phrase, nullptr);
    AnalysePhrase::ListeDetections primaires, secondaires;
    phrase->DonneAnalyse()->DonneDetectionsAlternative(2, -1, primaires, secondaires);
    // The two lists are joined so that reading 0 carries both rules on "voit", and the size check
    // doesn't depend on which list each one came in.
    primaires.insert(primaires.end(), secondaires.begin(), secondaires.end());
    ASSERT_EQ(primaires.size(), 2u);
    InfoDetect* conteneur = Conteneur(phrase, 2, 5);
    conteneur->MetsAlternative(0, primaires, static_cast<int>(primaires.size()));

    // The engine detections of a row: those of its category, or all of them without a row.
    Reconstruis(conteneur, {0, 5});
    InfoDetect::ListeMoteur moteur;
    conteneur->CollecteDetectionsMoteurDeRangee(1, moteur, Rangee(conteneur, 0));
    ASSERT_EQ(moteur.size(), 1u);
    EXPECT_EQ(moteur.front()->DonneRegle(), "fr.gram.accord");
    // Cleared so that the next size counts the second call alone.
    moteur.clear();
    conteneur->CollecteDetectionsMoteurDeRangee(1, moteur, nullptr);
    EXPECT_EQ(moteur.size(), 2u);

    // The profile is reached through a static call and not through the fixture. This object lives
    // until the test ends, including an early exit from a failed ASSERT.
    const MotsSilenciesOublies oublies;
    const auto silence = [](const char* regle) {
        Profil::Commun()->AjouteMotIgnore(
            MotIgnore(UniChaine("voit"), UniChaine(regle), UniChaine(), UniChaine(), {regle}));
    };
    silence("fr.gram.accord");
    // Each change to the ignored words is followed by a rebuild before the state is read. With one
    // of the two rules silenced the row of category 5 stays at 0, with both it goes to 3, and once
    // the words are emptied it returns to 0.
    Reconstruis(conteneur, {0, 5});
    EXPECT_EQ(Rangee(conteneur, 5)->DonneEtat(), 0) << "une règle est encore signalée";
    silence("fr.ortho.inconnu");
    Reconstruis(conteneur, {0, 5});
    EXPECT_EQ(Rangee(conteneur, 5)->DonneEtat(), 3);
    EXPECT_EQ(Rangee(conteneur, 0)->DonneEtat(), 0) << "seules les catégories 5 et 10";
    Profil::Commun()->VideMotsIgnores();
    Reconstruis(conteneur, {0, 5});
    EXPECT_EQ(Rangee(conteneur, 5)->DonneEtat(), 0);
}

TEST_F(Detections, LEtatDUneIdentiteNeMarqueLeDocumentQuEnEntrantOuSortantDeLIgnore) {
    ASSERT_NE(Ouvre(), nullptr);
    // The key is written by hand with category 0 and the identity "chat", the same as the row
    // built at the end of the test, so that its group finds the state stored here.
    const CleNoeudDM cle{0, nullptr, Identite("chat")};
    struct Pas {
        int etat;
        tEtatSouligne garde;
        bool modifie;
    };
    // The steps run on one key in this order. State 1 is kept without marking the document, 3 is
    // not kept and reads back as 0, and only the move to 2 marks it.
    const Pas pas[] = {{1, 1, false}, {1, 1, false}, {3, 0, false}, {2, 2, true}};
    for (const Pas& p : pas) {
        SCOPED_TRACE(p.etat);
        monControleur->MetsEtatIdentite(cle, p.etat);
        EXPECT_EQ(monControleur->DonneEtatIdentite(cle), p.garde);
        EXPECT_EQ(monControleur->EstEtatModifie(), p.modifie);
    }
    // Leaving the ignored state marks the document again once it was saved (opened anew).
    ASSERT_TRUE(monControleur->OuvreDocument(monDocument.get()));
    // Reopening clears the mark but must keep the remembered 2; otherwise setting 0 next would not
    // be leaving the ignored state and would mark nothing.
    ASSERT_FALSE(monControleur->EstEtatModifie());
    monControleur->MetsEtatIdentite(cle, 0);
    EXPECT_EQ(monControleur->DonneEtatIdentite(cle), 0);
    EXPECT_TRUE(monControleur->EstEtatModifie());

    // A group made afterwards takes the remembered state.
    ASSERT_TRUE(Attends([&] { return Termine(); }));
    // The state is stored before any row with this identity exists, and the sentence is fetched
    // again because the document has been reopened.
    monControleur->MetsEtatIdentite(cle, 2);
    Affichage* phrase = monControleur->DonneFlux().DonnePhrase(0);
    Reconstruis(Conteneur(phrase, 1, 5), {0}, Identite("chat"));
    EXPECT_EQ(Rangee(phrase->DonneConteneur(1), 0)->DonneGroupe()->DonneEtatGroupe(), 2);
}

TEST_F(Detections, LEtatDUnSouligneEstLePlusPetitDeSesRangees) {
    Affichage* phrase = Ouvre();
    ASSERT_NE(phrase, nullptr);
    struct Cas {
        int style;
        int etatRangees;
        int attendu;
    };
    // Below style 7 a corrected underline shows as active.
    const Cas cas[] = {{5, 1, 0}, {8, 1, 1}, {5, 2, 2}, {8, 0, 0}};
    int jeton = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::to_string(c.style) + "/" + std::to_string(c.etatRangees));
        InfoDetect* conteneur = Conteneur(phrase, jeton++, c.style);
        Reconstruis(conteneur, {0, 4});
        for (Detection* d : conteneur->DonneDetections())
            d->MetsEtat(c.etatRangees, false, false);
        // The underline's state is worked out from the rows by this call, so it comes after the
        // rows are set. Rows at 1 give 0 under style 5 and 1 under style 8, while rows at 2 give 2
        // even under style 5.
        conteneur->MetsEtatsSoulignes();
        EXPECT_EQ(conteneur->DonneEtatSouligne(1), c.attendu);
    }

    // No reading chosen: the rows return to active, unless ignored.
    InfoDetect* conteneur = phrase->DonneConteneur(0);
    ASSERT_EQ(conteneur->DonneAlternativeChoisie(), -1);
    // This is the container of the first case, whose two rows were left at 1. One is now ignored,
    // so the call below has one row to bring back to 0 and one to leave alone.
    Rangee(conteneur, 4)->MetsEtat(2, false, false);
    conteneur->MetsEtatsAlternatives();
    EXPECT_EQ(Rangee(conteneur, 0)->DonneEtat(), 0);
    EXPECT_EQ(Rangee(conteneur, 4)->DonneEtat(), 2);
    // Once a reading is chosen both rows become corrected, including the one that was ignored.
    conteneur->MetsAlternativeChoisie(0);
    conteneur->MetsEtatsAlternatives();
    EXPECT_EQ(Rangee(conteneur, 0)->DonneEtat(), 1);
    EXPECT_EQ(Rangee(conteneur, 4)->DonneEtat(), 1);
}

TEST_F(Detections, UneDetectionDIntervalleCouvreSesJetonsEtCompteLesMotsDeSaPhrase) {
    Affichage* phrase = Ouvre();
    ASSERT_NE(phrase, nullptr);
    InfoDetect* conteneur = phrase->CreeConteneur(1, 1);
    auto* d = new DetectionIntervaleAvecCardinalitay(phrase, conteneur, 11, 1, 3, nullptr, nullptr);
    // The container takes the row over, as it does an underline, so the test doesn't delete it.
    conteneur->InsereDetection(11, d);
    int debut = 0, fin = 0;
    d->DonneEtendueTexte(debut, fin);
    // The bounds are positions in the document, so the sentence's start is subtracted before
    // cutting its text. The end is exclusive: "chat voit un" starts 3 characters into the sentence
    // and ends before character 15, a length of 12.
    EXPECT_EQ(UniChaine(phrase->DonneTexte()).SousChaine(debut - phrase->DonneDebut(), fin - debut).EnUTF8(),
              "chat voit un");
    EXPECT_EQ(d->DonneOrdreTri(), debut);
    EXPECT_TRUE(d->AfficheCardinalite());
    // All six words of the sentence are counted, not the three of the interval; the full stop
    // isn't one of them.
    EXPECT_EQ(d->DonneNombreMots(), 6);
    EXPECT_FALSE(d->DonneExtraits().has_value());
    EXPECT_EQ(d->DonneSorteCellule(), 1);
}

TEST_F(Detections, ChangerLesLanguesACorrigerRenvoieLesPhrasesConcernees) {
    MoteurEssai* moteur = nullptr;
    // Ouvre isn't used here because the test needs the engine itself, returned through the last
    // argument, to read the calls it logged.
    Scripte(kScriptDetection, MoteurEssai::kAutomatique, &moteur);
    Cree();
    monDocument = std::make_unique<DocumentCorrigeEssai>(u"Le chat voit un chat noir.");
    ASSERT_TRUE(monControleur->OuvreDocument(monDocument.get()));
    ASSERT_TRUE(Attends([&] { return Termine(); }));
    ASSERT_NE(moteur, nullptr);
    const auto compte = [&](const char* nom) {
        const auto journal = moteur->DonneJournal();
        return std::count(journal.begin(), journal.end(), nom);
    };
    // Opening the document has already logged calls, so the later checks compare with these counts
    // instead of expecting fixed numbers.
    const auto chargements = compte("ChargeZones");
    const auto masques = compte("MetsLanguesACorriger");
    maFenetre->mesAppels.clear(); // the display showed the language figures
    // The value is a mask in which 2 stands for French and 4 for English, so 6 is both.
    monControleur->MetsLanguesACorriger(6); // unchanged: nothing at all
    EXPECT_TRUE(maFenetre->Appels("AjusteChampsLangue").empty());
    EXPECT_EQ(compte("MetsLanguesACorriger"), masques);

    monControleur->MetsLanguesACorriger(2); // English dropped: the French sentence stays
    EXPECT_EQ(maFenetre->Appels("AjusteChampsLangue").size(), 1u);
    EXPECT_EQ(maFenetre->Appels("AjusteListeDesPrismes").size(), 1u);
    EXPECT_EQ(compte("MetsLanguesACorriger"), masques + 1);
    EXPECT_EQ(compte("ChargeZones"), chargements);

    monControleur->MetsLanguesACorriger(4); // French dropped: its sentence goes back to the engine
    EXPECT_EQ(monControleur->DonneLanguesACorriger(), 4u);
    EXPECT_EQ(compte("ChargeZones"), chargements + 1);
}

TEST(PanneauStyle, LesPanneauxEtLesSectionsDeStyleSeCorrespondent) {
    // The panels run against the sections: the section is 12 minus the panel.
    const int paires[][2] = {{0, 12}, {1, 11}, {2, 10}};
    for (const auto& [panneau, section] : paires) {
        EXPECT_EQ(CtrlCorrecteurImpl::DonneSectionPanneauStyle(panneau), section);
        EXPECT_EQ(CtrlCorrecteurImpl::DonnePanneauSectionStyle(section), panneau);
    }
    // A section outside the style ones gives panel 0, the same answer as section 12, so a 0 alone
    // doesn't show that the section is a style one.
    EXPECT_EQ(CtrlCorrecteurImpl::DonnePanneauSectionStyle(4), 0);
}

// ---- The corrector's mail

TEST_F(Controleur, UnCourrielQuiNePartPasLaisseLeCorrecteurOuvertAvecUneAlerte) {
    Scripte("langue | fr\n");
    DocumentCorrigeEssai document(u"Bonjour Paul.");
    document.envoi = DocumentCorrige::kEnvoiRate;
    CtrlCorrecteurImpl& controleur = Cree();
    ASSERT_TRUE(controleur.OuvreDocument(&document));
    // Alerts raised while opening are dropped, so the single one expected below comes from the
    // sending.
    monDelegue.alertes.clear();
    controleur.EnvoieCourriel();
    EXPECT_EQ(std::count(document.journal.begin(), document.journal.end(), "envoie courriel"), 1);
    ASSERT_EQ(monDelegue.alertes.size(), 1u);
    EXPECT_EQ(monDelegue.alertes[0].DonneMessage().EnUTF8(), "Le courriel n’a pas pu être envoyé.");
    EXPECT_EQ(controleur.DonneDocument(), &document) << "le correcteur reste ouvert";
    EXPECT_FALSE(controleur.EstEnvoiCourrielEnCours());
    EXPECT_EQ(std::count(document.journal.begin(), document.journal.end(), "detache"), 0);

    // Without a mail client nothing happens; a sent mail closes the corrector.
    document.envoi = DocumentCorrige::kSansCourriel;
    controleur.EnvoieCourriel();
    EXPECT_EQ(controleur.DonneDocument(), &document);
    document.envoi = DocumentCorrige::kCourrielEnvoye;
    // The journal is emptied so that the detachment counted below can only come from the closing
    // that follows the sent mail.
    document.journal.clear();
    // The controller deletes itself here, so the smart pointer must give it up first or it would
    // be freed twice. The reference controleur is dead from this line on, which is why only the
    // document and the delegate are checked afterwards.
    monControleur.release()->EnvoieCourriel(); // closes and deletes itself
    EXPECT_EQ(std::count(document.journal.begin(), document.journal.end(), "detache"), 1);
    // Still the one alert of the failed sending: neither the missing mail client nor the sent mail
    // added another.
    EXPECT_EQ(monDelegue.alertes.size(), 1u);
}

} // namespace
