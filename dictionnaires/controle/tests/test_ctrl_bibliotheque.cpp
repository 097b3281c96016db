// The library controller of the dictionaries: its settings with and without a window, the lookups on
// the system's engine (refusals, the entry kept for the other language, jokers, the final "!", the
// history), the conjugation page's reading, the random words, the note, the homographs and what it
// forwards to the application.

#include "MoteurSysteme.h"
#include "PagesEssai.h"
#include "PrefsEssai.h"

#include "dictionnaires/controle/CtrlBibliothequeImpl.h"
#include "dictionnaires/controle/CtrlRecherche.h"
#include "dictionnaires/controle/EnregistrementEtats.h"
#include "dictionnaires/controle/EtatRecherche.h"
#include "fondation/EtatAbstrait.h"
#include "fondation/ICtrlBibliothequeObserver.h"
#include "fondation/SerialisationEtat.h"
#include "fondrel/Adaptateur.h"
#include "fondrel/Traduction.h"
#include "lexivor/CritereRechercheAvancee.h"
#include "lexivor/InterfaceAnalex.h"
#include "lexivor/PrefsLingPub.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using essai_ouvrages::FenetreNotee;
using essai_ouvrages::LiensNotes;
using essai_ouvrages::MoteurSysteme;
using essai_ouvrages::PrefsEssai;
using essai_ouvrages::U8;
using R = InterfaceAnalex_MotResultat;

namespace essai_ctrl_bibliotheque {

// A string of one symbol. The tests below use it alone, between blanks and doubled: alone it
// counts as nothing to search for, doubled it is a text like another.
const UniChaine kTriangle(u"\u25B6");

// A setting of the section "bibliotheque".
template <class T> void Ecris(Prefs* prefs, const char* cle, T valeur) {
    Adaptateur1 racine{UniChaine()};
    // The key is added to what the first AjouteEnfant returns, so it sits inside the section and
    // not beside it. Its adapter holds the address of the parameter, which is a local copy and
    // therefore still alive when MetsValeur reads through it.
    racine.AjouteEnfant(new Adaptateur1(UniChaine("bibliotheque")))->AjouteEnfant(new Adaptateur1(UniChaine(cle), &valeur));
    prefs->MetsValeur(&racine);
}

// The default does two jobs: it is the answer when the setting is missing, and the place
// DonneValeur writes to when it is there. A caller can thus detect "never written" by passing a
// value that is not stored otherwise, as the language test does with -1. T follows from the
// argument, so integers are passed as std::int32_t, the same type Ecris is given.
template <class T> T Lis(Prefs* prefs, const char* cle, T defaut) {
    Adaptateur1 racine{UniChaine()};
    racine.AjouteEnfant(new Adaptateur1(UniChaine("bibliotheque")))->AjouteEnfant(new Adaptateur1(UniChaine(cle), &defaut));
    prefs->DonneValeur(&racine);
    return defaut;
}

// Writes down the calls it receives in a list owned by the test. Its destructor writes too, which
// is how a test sees that the controller deletes its observers. The list must therefore outlive
// the controller.
class Observateur : public ICtrlBibliothequeObserver {
public:
    explicit Observateur(std::vector<std::string>& notes) : mesNotes(notes) {}
    ~Observateur() override { mesNotes.push_back("detruit"); }
    void MotCourantAChange() override { mesNotes.push_back("MotCourant"); }
    void RequeteAChange(const RequeteDictionnaire&) override { mesNotes.push_back("Requete"); }

private:
    std::vector<std::string>& mesNotes;
};

// On the system's engine, with settings of its own and the application's calls noted.
class Bibliotheque : public MoteurSysteme {
protected:
    // This override hides the base class's set-up from gtest, so the base has to be called here by
    // hand. The state types are registered before a test body builds its first controller.
    void SetUp() override {
        MoteurSysteme::SetUp();
        EnregistreEtatsDictionnaires();
    }
    // Each call makes a new controller on the same settings and the same list of calls, so a test
    // can write settings first and see what the constructor reads. The controller is handed bare
    // pointers to the window and the settings. Both are members of the fixture and outlive the
    // controllers, which are local to the test bodies.
    std::unique_ptr<CtrlBibliothequeImpl> Cree(IFenOuvrages* fenetre = nullptr) {
        return std::make_unique<CtrlBibliothequeImpl>(fenetre, nullptr,
                                                      std::make_unique<LiensNotes>(mesAppels, mesPrefs.get()));
    }
    // Asks an analyser of its own rather than the controller's, to get a word that can be passed
    // in as already chosen. Callers check the result for null before using it.
    std::unique_ptr<R> Mot(const char* mot, eLangue langue) {
        return InterfaceAnalex::CreeInstance()->DonneMotResultat(UniChaine::DepuisUTF8(mot), nullptr, langue);
    }
    // A typed text looked up as the window does; false when refused.
    static bool Recherche(CtrlBibliothequeImpl& bibliotheque, const char16_t* texte,
                          const OptionRecherche& options = OptionRecherche()) {
        // A local copy is needed because the lookup rewrites its text: " table " comes back as
        // "table". The copy and the alert are dropped here, so tests that check either one call
        // LanceNouvelleRecherche directly.
        UniChaine saisie(texte);
        DAlerteInfo alerte;
        return bibliotheque.LanceNouvelleRecherche(saisie, nullptr, 0, alerte, options);
    }
    // Counts the navigation list, which is not the list of visited states that the construction
    // test measures.
    static std::size_t NbEntreesHistorique(CtrlBibliothequeImpl& bibliotheque) {
        return bibliotheque.DonneOuvrages().DonneHistorique().DonneListeNavigation().size();
    }

    // Built with the fixture, which gtest creates anew for each test. Its constructor empties the
    // folder named after the running test, so settings written by an earlier run are not read
    // back.
    PrefsEssai<> mesPrefs;
    std::vector<std::string> mesAppels;
    FenetreNotee maFenetre;
};

// ---- Construction

TEST_F(Bibliotheque, LitSesReglagesEtNeMontreLHistoriqueQuAvecUneFenetre) {
    Ecris(mesPrefs.get(), "modeRechercheALaFrappe", std::int32_t(4));
    Ecris(mesPrefs.get(), "derniereLangueAffichee", std::int32_t(kAnglais));
    Ecris(mesPrefs.get(), "requeteActuelle", RequeteDictionnaireImpl(UniChaine(u"chat"), 0).Serialise());
    // Only the serialised text of this state goes into the settings, so a local object is enough.
    EtatAbstrait visite;
    visite.MetsChaineCourante(UniChaine(u"maison"));
    visite.MetsTypeDictionnaire(17);
    mesPrefs->MetsEtatsHistoriqueBibliotheque({SerialiseEtat(visite)});
    mesPrefs->DonneBibliotheque().histFleches = {0};

    // Without a window, the settings as they are; with one, the history's current state is shown
    // too, which makes its word's language and request current.
    struct Cas {
        const char* nom;
        IFenOuvrages* fenetre;
        std::size_t visites;
        const char16_t* vedette;
        int langue;
        const char16_t* requete;
    };
    // Both rows read the same settings, and the row without a window has to come first. Showing
    // the saved "maison" moves the language from English to French, and a language change is
    // saved, so a windowless controller built afterwards could no longer count on finding English.
    const Cas cas[] = {
        {"sans fenêtre", nullptr, 0, u"", kAnglais, u"chat"},
        {"avec fenêtre", &maFenetre, 1, u"maison", kFrancais, u"maison"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        auto bibliotheque = Cree(c.fenetre);
        EXPECT_EQ(bibliotheque->DonneModeRecherche(), 4);
        EXPECT_EQ(bibliotheque->DonneLangue(), c.langue);
        EXPECT_EQ(bibliotheque->DonneOuvrages().DonneLangue(), c.langue);
        EXPECT_EQ(bibliotheque->DonneRequeteCourante().DonneChaine(), UniChaine(c.requete));
        EXPECT_EQ(bibliotheque->DonneOuvrages().DonneHistorique().DonneEtatsVisites().size(), c.visites);
        EXPECT_EQ(bibliotheque->DonneVedette(), UniChaine(c.vedette));
        // Compares two booleans: a word is expected exactly when a window was given.
        EXPECT_EQ(bibliotheque->DonneMotResultat() != nullptr, c.fenetre != nullptr);
    }
}

// The settings folder starts empty, so this checks the fallback values: the product's name as the
// request, mode 0 and the language of the interface. The search controller must be the very object
// that serves page 16, not a second one with criteria of its own.
TEST_F(Bibliotheque, SansReglagesLaRequeteDuProduitEtLaLangueDeLInterface) {
    auto bibliotheque = Cree();
    EXPECT_EQ(bibliotheque->DonneRequeteCourante().DonneChaine(), UniChaine(u"Quillane"));
    EXPECT_EQ(bibliotheque->DonneModeRecherche(), 0);
    EXPECT_EQ(bibliotheque->DonneLangue(), Traductions::DonneLanguePourApplicationCourante());
    EXPECT_EQ(bibliotheque->DonneCtrlRecherche(), bibliotheque->DonneOuvrages().DonneCtrlDictionnaires(16));
    EXPECT_NE(bibliotheque->DonneCtrlRecherche(), nullptr);
}

// ---- Refusals

TEST_F(Bibliotheque, RienARechercherEstRefuseAvecSonAlerte) {
    // Empty, blanks, the symbol alone, the symbol between blanks: the four forms of a text with
    // nothing to search for. A new controller is built for each, so that the checks on the word,
    // the headword and the history cannot be affected by the previous form.
    const UniChaine textes[] = {UniChaine(), UniChaine(u"   "), kTriangle, UniChaine(u" \u25B6 ")};
    for (const UniChaine& texte : textes) {
        SCOPED_TRACE(U8(texte));
        auto bibliotheque = Cree(&maFenetre);
        UniChaine saisie = texte;
        DAlerteInfo alerte;
        EXPECT_FALSE(bibliotheque->LanceNouvelleRecherche(saisie, nullptr, 0, alerte, OptionRecherche()));
        // A refusal has to fill in the whole alert, with a dialogue type, a message and an
        // explanation, and leave the controller as it was: no word, no headword, no history entry.
        EXPECT_NE(alerte.DonneTypeDialogue(), DAlerteInfo::kTypeDialogueAucun);
        EXPECT_FALSE(alerte.DonneMessage().EstVide());
        EXPECT_FALSE(alerte.DonneExplication().EstVide());
        EXPECT_EQ(bibliotheque->DonneMotResultat(), nullptr);
        EXPECT_TRUE(bibliotheque->DonneVedette().EstVide());
        EXPECT_EQ(NbEntreesHistorique(*bibliotheque), 0u);
    }
}

// The counterpart of the refusals: an empty text is accepted when a word comes with it. The word
// then supplies the text, so the empty input comes back as "maison" and the alert stays equal to a
// new one.
TEST_F(Bibliotheque, TexteVideAvecUnMotAccepteLeMontre) {
    auto bibliotheque = Cree(&maFenetre);
    const std::unique_ptr<R> maison = Mot("maison", kFrancais);
    ASSERT_TRUE(maison);
    UniChaine saisie;
    DAlerteInfo alerte;
    EXPECT_TRUE(bibliotheque->LanceNouvelleRecherche(saisie, maison.get(), 0, alerte, OptionRecherche()));
    EXPECT_EQ(alerte, DAlerteInfo());
    EXPECT_EQ(saisie, UniChaine(u"maison"));
    ASSERT_NE(bibliotheque->DonneMotResultat(), nullptr);
    EXPECT_EQ(bibliotheque->DonneMotResultat()->DonneMot(), UniChaine(u"maison"));
}

// Calls ConsulteMot directly, below the cleaning of typed text. The refused symbol must not become
// the current request, which still holds the starting "Quillane". Two symbols are accepted and
// become the request even though they are no word.
TEST_F(Bibliotheque, UnSymboleSeulEstRefuseDeuxSontRecherches) {
    auto bibliotheque = Cree(&maFenetre);
    EXPECT_FALSE(bibliotheque->ConsulteMot(kTriangle, nullptr, 17, OptionRecherche()));
    EXPECT_EQ(bibliotheque->DonneRequeteCourante().DonneChaine(), UniChaine(u"Quillane"));
    const UniChaine deux = kTriangle + kTriangle;
    EXPECT_TRUE(bibliotheque->ConsulteMot(deux, nullptr, 17, OptionRecherche()));
    EXPECT_EQ(bibliotheque->DonneRequeteCourante().DonneChaine(), deux);
}

// ---- Lookups

TEST_F(Bibliotheque, MemeVedetteMontreLEntreeDeLAutreLangue) {
    auto bibliotheque = Cree(&maFenetre);
    const std::unique_ptr<R> francais = Mot("table", kFrancais);
    const std::unique_ptr<R> anglais = Mot("table", kAnglais);
    ASSERT_TRUE(francais && anglais);
    UniChaine saisie(u"table");
    DAlerteInfo alerte;
    ASSERT_TRUE(bibliotheque->LanceNouvelleRecherche(saisie, francais.get(), 0, alerte, OptionRecherche()));
    // Set again because the previous call may have rewritten it.
    saisie = UniChaine(u"table");
    ASSERT_TRUE(bibliotheque->LanceNouvelleRecherche(saisie, anglais.get(), 0, alerte, OptionRecherche()));
    EXPECT_EQ(bibliotheque->DonneMotResultat()->DonneLangue(), kAnglais);
    // Two lookups with the same headword but words of different languages add up: one entry for
    // French and one for English.
    EXPECT_EQ(bibliotheque->DonneResultatsParLangue().size(), 2u);

    // The same headword, typed: the entry kept for French.
    saisie = UniChaine(u" table ");
    // No word is passed this time and English is on display. The blanks are trimmed, the headword
    // is recognised as the current one, and the French entry comes back along with the French
    // language.
    ASSERT_TRUE(bibliotheque->LanceNouvelleRecherche(saisie, nullptr, 0, alerte, OptionRecherche()));
    EXPECT_EQ(saisie, UniChaine(u"table"));
    EXPECT_EQ(bibliotheque->DonneMotResultat()->DonneLangue(), kFrancais);
    EXPECT_EQ(bibliotheque->DonneLangue(), kFrancais);

    // Another headword empties the kept entries first.
    ASSERT_TRUE(Recherche(*bibliotheque, u"chaise"));
    // The map is empty even though the lookup succeeded: the entries of "table" are gone, and this
    // typed lookup, which came without a word, put none of its own there.
    EXPECT_TRUE(bibliotheque->DonneResultatsParLangue().empty());
    EXPECT_EQ(bibliotheque->DonneVedette(), UniChaine(u"chaise"));
}

// The same text, "mais*", is read in two ways. With flag 3 down it is a pattern: page 16 opens
// with a group of one criterion, the pattern becomes the headword and no word is returned. With
// flag 3 up it is looked up as an ordinary word on page 17.
TEST_F(Bibliotheque, JokersOuvrentLaRechercheAvanceeSaufDrapeau3) {
    struct Cas {
        const char* nom;
        bool drapeau3;
        int type;
    };
    const Cas cas[] = {{"jokers", false, 16}, {"comme un mot", true, 17}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        auto bibliotheque = Cree(&maFenetre);
        OptionRecherche options;
        options.drapeaux[3] = c.drapeau3;
        // Read before the lookup so that the flagged case can compare pointers afterwards: the
        // same pointer means that the criteria of the advanced search were not replaced.
        const CritereRechercheAvancee::Pointeur avant =
            bibliotheque->DonneCtrlRecherche() ? bibliotheque->DonneCtrlRecherche()->DonneCriteres() : nullptr;
        const std::unique_ptr<R> trouve = bibliotheque->RechercheChaine(UniChaine(u"mais*"), options);
        EXPECT_EQ(bibliotheque->DonneOuvrages().DonneTypeDictionnaireCourant(), c.type);
        CtrlRecherche* recherche = bibliotheque->DonneCtrlRecherche();
        ASSERT_NE(recherche, nullptr);
        if (c.drapeau3) {
            EXPECT_EQ(recherche->DonneCriteres(), avant);
            continue;
        }
        EXPECT_EQ(trouve, nullptr);
        EXPECT_EQ(bibliotheque->DonneMotResultat(), nullptr);
        EXPECT_EQ(bibliotheque->DonneVedette(), UniChaine(u"mais*"));
        auto groupe = std::dynamic_pointer_cast<CritereGroupeRechercheAvancee>(recherche->DonneCriteres());
        ASSERT_NE(groupe, nullptr);
        EXPECT_EQ(groupe->Taille(), 1u);
    }
}

TEST_F(Bibliotheque, PointDExclamationFinalDonneLeDrapeau1) {
    struct Cas {
        const char16_t* texte;
        bool drapeau1;
    };
    const Cas cas[] = {{u"maison!", true}, {u"!", false}, {u"maison", false}};
    auto bibliotheque = Cree(&maFenetre);
    for (const Cas& c : cas) {
        SCOPED_TRACE(U8(UniChaine(c.texte)));
        OptionRecherche options;
        // Starts at the opposite of the expected value, so the check proves that RechercheChaine
        // writes the flag both ways. For "maison" it goes in true and must come out false. A lone
        // "!" does not raise it, since no word comes before it.
        options.drapeaux[1] = !c.drapeau1;
        bibliotheque->RechercheChaine(UniChaine(c.texte), options);
        EXPECT_EQ(options.drapeaux[1], c.drapeau1);
    }
}

TEST_F(Bibliotheque, ChaqueRechercheAjouteUneEntreeALHistorique) {
    auto bibliotheque = Cree(&maFenetre);
    ASSERT_TRUE(Recherche(*bibliotheque, u"maison"));
    // Counting starts after a first lookup, and the number is taken again at each turn, so each
    // new word has to add exactly one entry.
    std::size_t avant = NbEntreesHistorique(*bibliotheque);
    for (const char16_t* mot : {u"chat", u"chien", u"table"}) {
        SCOPED_TRACE(U8(UniChaine(mot)));
        ASSERT_TRUE(Recherche(*bibliotheque, mot));
        EXPECT_EQ(NbEntreesHistorique(*bibliotheque), avant + 1);
        avant = NbEntreesHistorique(*bibliotheque);
        EXPECT_EQ(bibliotheque->DonneVedette(), UniChaine(mot));
        EXPECT_EQ(bibliotheque->DonneRequeteCourante().DonneChaine(), UniChaine(mot));
    }
    // The last state shown is kept, and saved.
    EtatAbstrait* dernier = bibliotheque->DonneDernierEtat();
    // DonneDernierEtat hands over a counted reference, which the test gives back with Relache once
    // it has read the state.
    ASSERT_NE(dernier, nullptr);
    EXPECT_EQ(dernier->DonneChaineCourante(), UniChaine(u"table"));
    dernier->Relache();
    // The default is an empty string, so a value that is not empty can only come from the
    // settings.
    EXPECT_FALSE(Lis(mesPrefs.get(), "dernierEtatDictionnaires", UniChaine()).EstVide());
}

TEST_F(Bibliotheque, UnEtatDeRechercheAvanceeDevientUneRequeteDeCriteres) {
    auto bibliotheque = Cree(&maFenetre);
    auto criteres = std::make_shared<CritereGroupeRechercheAvancee>();
    criteres->Remplis(UniChaine(u"mai*"), 0);
    // States are reference-counted. The test holds the first reference and releases it right after
    // RetablisEtat, so what is read afterwards rests on what the controller kept for itself.
    auto* etat = new EtatRecherche();
    etat->MetsTypeDictionnaire(16);
    etat->MetsRequete(criteres);
    etat->DonneOptionRecherche().langue = kFrancais;
    bibliotheque->RetablisEtat(etat);
    etat->Relache();
    EXPECT_EQ(bibliotheque->DonneOuvrages().DonneTypeDictionnaireCourant(), 16);
    const RequeteDictionnaireImpl& requete = bibliotheque->DonneRequeteCourante();
    EXPECT_TRUE(requete.EstRechercheAvancee());
    ASSERT_NE(requete.DonneCritere(), nullptr);
    // Compares the content of the criteria and not the pointers, so the request may hold a copy.
    EXPECT_TRUE(requete.DonneCritere()->EstSimilaire(*criteres));
}

TEST_F(Bibliotheque, DoitRechercherNettoieEtCompareALaVedette) {
    auto bibliotheque = Cree(&maFenetre);
    ASSERT_TRUE(Recherche(*bibliotheque, u"maison"));
    for (const bool memeVedette : {true, false}) {
        UniChaine texte(u"  maison ");
        // Any values other than 0 would do: they show that the method resets both positions
        // itself.
        int premier = 5;
        int second = 7;
        // Once trimmed, the text equals the headword shown. With memeVedette true that is a reason
        // not to search again, so the answer is false; with memeVedette false the comparison does
        // not hold the search back. The trimming and the reset of the positions happen in both
        // cases.
        EXPECT_EQ(bibliotheque->DoitRechercher(texte, premier, second, memeVedette), !memeVedette);
        EXPECT_EQ(texte, UniChaine(u"maison"));
        EXPECT_EQ(premier, 0);
        EXPECT_EQ(second, 0);
    }
}

TEST_F(Bibliotheque, ObservateursPossedesEtPrevenus) {
    std::vector<std::string> notes;
    {
        auto bibliotheque = Cree(&maFenetre);
        // Allocated without a delete because the controller takes ownership. It is added twice on
        // purpose: if it were kept twice, it would be notified twice and deleted twice.
        auto* observateur = new Observateur(notes);
        bibliotheque->AjouteObservateur(observateur);
        bibliotheque->AjouteObservateur(observateur);
        // An observer is told of the current request as soon as it is added. The single note shows
        // that the second addition is ignored.
        EXPECT_EQ(notes, std::vector<std::string>{"Requete"});
        notes.clear();
        ASSERT_TRUE(Recherche(*bibliotheque, u"maison"));
        // The order matters: the request changes before the current word does, so an observer that
        // reacts to the word already finds the new request.
        EXPECT_EQ(notes, (std::vector<std::string>{"Requete", "MotCourant"}));
        notes.clear();
    }
    EXPECT_EQ(notes, std::vector<std::string>{"detruit"});
}

TEST_F(Bibliotheque, LangueInconnueOuInchangeeNEcritRien) {
    auto bibliotheque = Cree();
    const int depart = bibliotheque->DonneLangue();
    // Three values that are no known language, then the current one. None may touch the setting,
    // which is why reading it back gives the default of -1.
    for (const int langue : {0, 3, -1, depart}) {
        bibliotheque->MetsLangue(langue);
        EXPECT_EQ(bibliotheque->DonneLangue(), depart);
        EXPECT_EQ(Lis(mesPrefs.get(), "derniereLangueAffichee", std::int32_t(-1)), -1);
    }
    // The starting language is that of the interface, so the other one is worked out here instead
    // of being written down.
    const eLangue autre = depart == kAnglais ? kFrancais : kAnglais;
    bibliotheque->MetsLangue(autre);
    EXPECT_EQ(bibliotheque->DonneLangue(), autre);
    EXPECT_EQ(bibliotheque->DonneOuvrages().DonneLangue(), autre);
    EXPECT_EQ(Lis(mesPrefs.get(), "derniereLangueAffichee", std::int32_t(-1)), autre);
}

// Three situations in order: nothing to send, the word shown, then a selection, which wins over
// the word. "maison" is sent with its word, while "logis" is sent as text only, noted as "-". The
// selection is set last because it would hide the case of the word.
TEST_F(Bibliotheque, ConsulteLaSelectionSinonLeMot) {
    auto bibliotheque = Cree(&maFenetre);
    bibliotheque->ConsulteSelectionDans(2);
    EXPECT_TRUE(mesAppels.empty()) << "ni sélection ni mot";
    ASSERT_TRUE(Recherche(*bibliotheque, u"maison"));
    bibliotheque->ConsulteSelectionDans(2);
    bibliotheque->MetsSelection(UniChaine(u"logis"));
    bibliotheque->ConsulteSelectionDans(5);
    EXPECT_EQ(mesAppels, (std::vector<std::string>{"OuvreDictionnaires:2:maison:maison:0",
                                                   "OuvreDictionnaires:5:logis:-:0"}));
}

TEST_F(Bibliotheque, CeQuiPasseALaPageCourante) {
    auto bibliotheque = Cree(&maFenetre);
    EXPECT_FALSE(bibliotheque->ImpressionEstPossible()) << "rien de montré";
    ASSERT_TRUE(Recherche(*bibliotheque, u"maison"));
    EXPECT_EQ(bibliotheque->DonneNbResultats(), bibliotheque->DonneOuvrages().DonneCtrlCourant()->DonneNbResultats());
    EXPECT_EQ(bibliotheque->ImpressionEstPossible(), bibliotheque->DonneNbResultats() > 0);
    bibliotheque->MetsSelection(UniChaine(u"logis"));
    EXPECT_EQ(bibliotheque->DonneSelectionOuMot(), UniChaine(u"logis"));
    const std::vector<int> rangees = bibliotheque->DonneOuvrages().DonneTypesListe();
    // A row number is an index into the list of page types. The first number past the end gives 0
    // instead of reading outside the list.
    EXPECT_EQ(bibliotheque->DonneTypeOuvrage(0), rangees.front());
    EXPECT_EQ(bibliotheque->DonneTypeOuvrage(static_cast<unsigned>(rangees.size())), 0);

    // An unknown word has nothing to print.
    ASSERT_TRUE(Recherche(*bibliotheque, u"xqzwvk"));
    // An unknown word is still accepted by the lookup but leads to page 15, where printing is
    // refused.
    ASSERT_EQ(bibliotheque->DonneOuvrages().DonneTypeDictionnaireCourant(), 15);
    EXPECT_FALSE(bibliotheque->ImpressionEstPossible());
}

// The case of the request is carried over to the words given: all capitals gives "DEMEURE", a
// capital first letter gives "Demeure", and lower case leaves "demeure" as it is.
TEST_F(Bibliotheque, CasseDeLaRequeteExterneEtTitre) {
    auto bibliotheque = Cree();
    struct Cas {
        const char16_t* requete;
        const char16_t* attendu;
    };
    const Cas cas[] = {{u"MAISON", u"DEMEURE"}, {u"Maison", u"Demeure"}, {u"maison", u"demeure"}};
    for (const Cas& c : cas) {
        bibliotheque->MetsMotVedette(UniChaine(c.requete));
        EXPECT_EQ(bibliotheque->DonneMotVedette(), UniChaine(c.requete));
        std::vector<UniChaine> mots{UniChaine(u"demeure")};
        bibliotheque->UniformiseCasseMots(mots);
        EXPECT_EQ(mots.front(), UniChaine(c.attendu)) << U8(UniChaine(c.requete));
    }
    EXPECT_TRUE(bibliotheque->DonneTitreFenetre().TerminePar(UniChaine(u" - Dictionnaires")));
}

// ---- With a scripted analyser

// Draws that fail until the given one, noted; a search of two readings; a note.
class AnalexEssai : public InterfaceAnalex {
public:
    // Writes "13" only if the table has 13 entries, each with a weight of 1/13 and both works at
    // -1; otherwise it writes "?", which matches no expected draw. The weights are compared
    // exactly, so the controller has to compute them as the same float division.
    std::unique_ptr<MotResultat> TireMotPondere(const std::vector<EntreeTirage>& table, unsigned masque) const override {
        bool egales = table.size() == 13;
        for (const EntreeTirage& e : table)
            egales = egales && e.poids == 1.f / 13.f && e.ouvrage1 == -1 && e.ouvrage2 == -1;
        return Tire("Pondere:" + std::string(egales ? "13" : "?") + ":" + std::to_string(masque));
    }
    std::unique_ptr<MotResultat> TireMotOuvrages(int o1, int o2, unsigned masque) const override {
        return Tire("Ouvrages:" + std::to_string(o1) + "," + std::to_string(o2) + ":" + std::to_string(masque));
    }
    std::unique_ptr<MotResultat> TireMotLibre() const override { return Tire("Libre"); }
    std::unique_ptr<MotResultat> TireMotMasque(unsigned masque) const override {
        return Tire("Masque:" + std::to_string(masque));
    }
    // Gives the same two readings whatever the text: the noun "ferme" first, then the verb
    // "fermer", with the positions set to 0 and 1. The noun has to come first, or the conjugation
    // test would pass without any choice being made.
    void RechercheMot(const UniChaine&, std::vector<MotResultat>& resultats, int& premier, int& second,
                      unsigned) const override {
        resultats = {R(kFrancais, u"ferme", u"ferme", u"nom féminin", 0, R::kMotCorrect | R::kMotNom),
                     R(kFrancais, u"ferme", u"fermer", u"verbe", 0, R::kMotCorrect | R::kMotVerbe)};
        premier = 0;
        second = 1;
    }
    // Left empty so that both readings and their positions reach the controller unchanged.
    void AffineRecherche(std::vector<MotResultat>&, int&, int&, eLangue, bool, unsigned) const override {}
    std::vector<MotResultat> DonneHomographes(const MotResultat&, unsigned) const override { return {}; }
    // Three outcomes chosen by the word: no note for "sans", a note of type 0 for "vide", type 3
    // for the others. The note of type 0 carries a text as well, so a reader has to drop that text
    // because of the type.
    std::unique_ptr<NoteMot> DonneNote(const MotResultat& resultat) const override {
        if (resultat.DonneMot() == UniChaine(u"sans"))
            return nullptr;
        auto note = std::make_unique<NoteMot>();
        note->type = resultat.DonneMot() == UniChaine(u"vide") ? 0 : 3;
        note->texte = UniChaine(u"<zonenote>remarque</zonenote>");
        return note;
    }

    mutable std::vector<std::string> tirages;
    int reussiteAuTirage = 0; // 0: never

private:
    // The draw is recorded before it is judged, so the count includes the current one: with
    // reussiteAuTirage at 3, the first two calls return null and the third returns the word. At 0
    // no draw succeeds, because the count is at least 1 by then.
    std::unique_ptr<MotResultat> Tire(const std::string& quoi) const {
        tirages.push_back(quoi);
        if (static_cast<int>(tirages.size()) != reussiteAuTirage)
            return nullptr;
        return std::make_unique<MotResultat>(kFrancais, u"hasard", u"hasard", u"nom masculin", 1, R::kMotCorrect);
    }
};

TEST_F(Bibliotheque, TireMotHasardSelonLeGenre) {
    auto bibliotheque = Cree();
    // The mask has one bit, at the position given by the language number. French is 1, so its mask
    // is 1 << 1 = 2.
    const std::string masque = std::to_string(1u << static_cast<unsigned>(bibliotheque->DonneLangue()));
    struct Cas {
        int genre;
        std::string tirage;
    };
    // Kinds 4 and 6 name a single work, with -1 in the second place. Kind 9, beyond the others,
    // draws like kind 0.
    const Cas cas[] = {
        {0, "Pondere:13:" + masque}, {1, "Ouvrages:0,1:" + masque}, {2, "Ouvrages:4,5:" + masque},
        {3, "Ouvrages:2,3:" + masque}, {4, "Ouvrages:8,-1:" + masque}, {5, "Libre"},
        {6, "Ouvrages:9,-1:" + masque}, {7, "Masque:" + masque}, {9, "Pondere:13:" + masque},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.genre);
        auto analex = std::make_unique<AnalexEssai>();
        AnalexEssai* essai = analex.get();
        essai->reussiteAuTirage = 3;
        // The controller takes the analyser over. The bare pointer kept above remains usable until
        // the next turn replaces the analyser with a new one.
        bibliotheque->MetsAnalyseur(std::move(analex));
        const std::unique_ptr<R> mot = bibliotheque->TireMotHasard(c.genre);
        ASSERT_NE(mot, nullptr);
        EXPECT_EQ(mot->DonneMot(), UniChaine(u"hasard"));
        // Two failures and a success, all three with the same arguments: a failed draw is repeated
        // as it was, not widened to other works.
        EXPECT_EQ(essai->tirages, std::vector<std::string>(3, c.tirage));
    }
}

TEST_F(Bibliotheque, TireMotHasardRienApresCentTiragesNiPourUnGenreNegatif) {
    auto bibliotheque = Cree();
    auto analex = std::make_unique<AnalexEssai>();
    AnalexEssai* essai = analex.get();
    bibliotheque->MetsAnalyseur(std::move(analex));
    // The negative kind goes first, while the list is still empty, to show that it makes no draw
    // at all. Kind 1 then fails each time and stops after 100 draws, so an analyser that finds
    // nothing cannot keep the controller looping.
    EXPECT_EQ(bibliotheque->TireMotHasard(-1), nullptr);
    EXPECT_TRUE(essai->tirages.empty());
    EXPECT_EQ(bibliotheque->TireMotHasard(1), nullptr);
    EXPECT_EQ(essai->tirages.size(), 100u);
}

TEST_F(Bibliotheque, LaPageDeConjugaisonPrendLaLectureDuVerbe) {
    struct Cas {
        int page;
        const char16_t* vedette;
    };
    const Cas cas[] = {{17, u"ferme"}, {13, u"fermer"}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.page);
        auto bibliotheque = Cree(&maFenetre);
        bibliotheque->MetsAnalyseur(std::make_unique<AnalexEssai>());
        // The page has to be current before the lookup, since it decides which reading is kept. On
        // page 17 it is the first, "ferme"; on page 13 it is the verb, "fermer".
        bibliotheque->DonneOuvrages().MetsOuvrageCourant(c.page);
        OptionRecherche options;
        const std::unique_ptr<R> trouve = bibliotheque->RechercheChaine(UniChaine(u"ferme"), options);
        ASSERT_NE(trouve, nullptr);
        EXPECT_EQ(trouve->DonneVedette(), UniChaine(c.vedette));
    }
}

TEST(NoteDuMot, TexteSeulementPourUnTypeNonNul) {
    struct Cas {
        const char16_t* mot; // null: no word
        unsigned type;
        bool texte;
    };
    const Cas cas[] = {{nullptr, 0, false}, {u"sans", 0, false}, {u"vide", 0, false}, {u"maison", 3, true}};
    CtrlNote note;
    note.MetsAnalyseur(std::make_unique<AnalexEssai>());
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.mot ? U8(UniChaine(c.mot)) : "aucun");
        const R mot(kFrancais, c.mot ? c.mot : u"", c.mot ? c.mot : u"", u"", 1, R::kMotCorrect);
        // The word is built in each case, but in the first one null is passed instead: the type
        // must then be 0 and the text empty, just as for a word without a note.
        note.Analyse(c.mot ? &mot : nullptr);
        EXPECT_EQ(note.DonneType(), c.type);
        EXPECT_EQ(note.DonneTexte().EstVide(), !c.texte);
    }
}

// ---- Homographs

TEST(HomographesBibliotheque, TrouveMotResultatSelonLaLangue) {
    auto enregistrement = [](eLangue langue, const char16_t* mot) {
        auto* e = new CtrlBibliotheque::MotResultat(new R(langue, mot, mot, u"", 1, R::kMotCorrect));
        e->monMot = UniChaine(mot);
        return e;
    };
    struct Cas {
        const char* nom;
        std::vector<std::pair<eLangue, const char16_t*>> propositions;
        const char16_t* texte;
        int langue;
        int attendu; // index, -1 none
    };
    // An equal word counts more than the language: for French "table", the English "table" at 0
    // wins over the French "tableau" at 1. When no word is equal, the first of the language is
    // taken, so "tablet" in English and "tableau" in French give 1. "Table" matches "table"
    // because case is ignored.
    const Cas cas[] = {
        {"vide", {}, u"table", 1, -1},
        {"premier de la langue et égal", {{kFrancais, u"table"}, {kAnglais, u"table"}}, u"Table", 1, 0},
        {"premier de la langue", {{kAnglais, u"tablet"}, {kFrancais, u"tableau"}}, u"table", 1, 1},
        {"aucun de la langue", {{kAnglais, u"table"}, {kAnglais, u"tablet"}}, u"table", 1, 0},
        {"le premier égal l'emporte", {{kAnglais, u"table"}, {kFrancais, u"tableau"}}, u"table", 1, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        std::vector<CtrlBibliotheque::MotResultat*> propositions;
        for (const auto& [langue, mot] : c.propositions)
            propositions.push_back(enregistrement(langue, mot));
        UniChaine texte(c.texte);
        CtrlBibliotheque::MotResultat* trouve = CtrlBibliothequeImpl::TrouveMotResultat(texte, propositions, c.langue);
        EXPECT_EQ(trouve, c.attendu < 0 ? nullptr : propositions[static_cast<std::size_t>(c.attendu)]);
        if (!propositions.empty()) {
            // The text passed in is itself put in lower case. This is checked only when there are
            // propositions to compare with.
            EXPECT_EQ(texte, UniChaine(c.texte).Minuscules());
        }
        // The function returns one of the pointers it was given and takes none over, so the test
        // deletes them, after the comparison above.
        for (auto* p : propositions)
            delete p;
    }
}

TEST_F(Bibliotheque, HomographesDeLaLangueAffichee) {
    auto bibliotheque = Cree(&maFenetre);
    ASSERT_TRUE(Recherche(*bibliotheque, u"table", OptionRecherche(kFrancais)));
    const auto& homographes = bibliotheque->DonneResultats();
    ASSERT_FALSE(homographes.empty());
    // The last French entry: nothing further in French.
    int dernier = -1;
    // Runs through the whole list and overwrites the index at each French entry, so the last one
    // remains even if the languages are mixed. Entries of the other language may follow it, and
    // the step to the next homograph must not move on to them.
    for (std::size_t i = 0; i < homographes.size(); ++i)
        if (homographes[i]->monMotResultat->DonneLangue() == kFrancais)
            dernier = static_cast<int>(i);
    ASSERT_GE(dernier, 0);
    bibliotheque->MetsIndexHomographe(dernier);
    const UniChaine avant = bibliotheque->DonneMotResultat()->DonneIdentifiant();
    bibliotheque->SelectionneHomographeSuivant();
    EXPECT_EQ(bibliotheque->DonneIndexResultat(), dernier);
    EXPECT_EQ(bibliotheque->DonneMotResultat()->DonneIdentifiant(), avant);
}

TEST_F(Bibliotheque, UnHomographeDeLAutreLangueEstMontreEtGarde) {
    auto bibliotheque = Cree(&maFenetre);
    ASSERT_TRUE(Recherche(*bibliotheque, u"table", OptionRecherche(kFrancais)));
    // A reference to the controller's own list, so the size used further down is the current one.
    // Although the lookup was for French, the list holds English entries too.
    const auto& homographes = bibliotheque->DonneResultats();
    auto anglais = std::find_if(homographes.begin(), homographes.end(), [](const CtrlBibliotheque::MotResultat* h) {
        return h->monMotResultat->DonneLangue() == kAnglais;
    });
    ASSERT_NE(anglais, homographes.end());
    const auto index = static_cast<unsigned>(anglais - homographes.begin());
    bibliotheque->SelectionneHomographe(index);
    EXPECT_EQ(bibliotheque->DonneIndexResultat(), static_cast<int>(index));
    ASSERT_NE(bibliotheque->DonneMotResultat(), nullptr);
    EXPECT_EQ(bibliotheque->DonneMotResultat()->DonneLangue(), kAnglais);
    // Choosing an entry of the other language changes the controller's language as well, and files
    // the entry under that language.
    EXPECT_EQ(bibliotheque->DonneLangue(), kAnglais);
    EXPECT_EQ(bibliotheque->DonneResultatsParLangue().count(kAnglais), 1u);
    // Past the list: nothing.
    bibliotheque->SelectionneHomographe(static_cast<unsigned>(homographes.size()));
    EXPECT_EQ(bibliotheque->DonneIndexResultat(), static_cast<int>(index));
}

TEST_F(Bibliotheque, MotResultatDUnePlageDePhrase) {
    const UniChaine phrase(u"La maison bleue");
    struct Cas {
        int debut;
        int longueur;
        const char16_t* mot; // null: none
    };
    // The phrase has 15 characters and "maison" covers positions 3 to 8. The other ranges give no
    // word: a negative start, an end at 10 + 9 = 19, past the phrase, and a length of zero.
    const Cas cas[] = {{3, 6, u"maison"}, {-1, 3, nullptr}, {10, 9, nullptr}, {3, 0, nullptr}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::to_string(c.debut) + "," + std::to_string(c.longueur));
        const auto mot = CreeMotResultatPourLangue(phrase, c.debut, c.longueur, kFrancais);
        ASSERT_EQ(mot != nullptr, c.mot != nullptr);
        if (mot) {
            EXPECT_EQ(mot->DonneMot(), UniChaine(c.mot));
            EXPECT_EQ(mot->DonneLangue(), kFrancais);
        }
    }
}

} // namespace essai_ctrl_bibliotheque
