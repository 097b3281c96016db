/*
 * Checks how `AgentTexteur` behaves on top of a host whose answers are chosen by the test. Each
 * test on the fixture fills in an `AgentEssai`, gives it to a document through `Cree`, then calls
 * the document and compares its results, the calls recorded by the agent and, for failures, the
 * text written to the error stream. The agent belongs to the document from then on, so `monAgent`
 * is valid only while that document lives. The mail recorder and the word-result factory are
 * static hooks shared by all documents, and are cleared after each test.
 */
#include "application/CodesModules.h"
#include "application/modules/CtrlCorrecteur.h"
#include "application/texteurs/AgentTexteur.h"
#include "application/texteurs/MotResultatTexte.h"
#include "application/texteurs/ZoneAgentTexteur.h"
#include "application/texteurs/tests/AgentEssai.h"
#include "lexivor/InterfaceAnalex.h"
#include "lexivor/Lexivor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using essai::AgentEssai;
using essai::ZoneEssai;

// How many times an agent failure's complete message was written.
int CompteErreurs(const std::string& texte) {
    // The two strings of `ErreurHote`, each followed by a line break. Counting the whole text
    // rather than its first line means a message cut short is not counted.
    const std::string message = "Hôte injoignable\nessai\n";
    int n = 0;
    // The search resumes after the match just found, so each message counts once: two messages in
    // a row give 2.
    for (auto i = texte.find(message); i != std::string::npos; i = texte.find(message, i + message.size()))
        ++n;
    return n;
}

// A corrector that does nothing except record its closing and its window becoming the main one.
// `Ferme` does not detach it from the document, so a test can tell closing apart from removing the
// module.
class CorrecteurEssai final : public CtrlCorrecteur {
public:
    bool visible = true;
    // Left false, this makes `RafraichisCorrecteur` leave the corrector alone.
    bool principal = false;
    std::vector<std::string> journal;

    bool OuvreDocument(DocumentAppli*) override { return true; }
    void DetacheDocument(bool, DocumentAppli*) override {}
    void TraiteFermetureDocument() override {}
    void RelisDocumentOriginal() override {}
    void Reinitialise(int) override {}
    void Ferme(bool parUtilisateur) override {
        journal.push_back(parUtilisateur ? "Ferme(true)" : "Ferme(false)");
    }
    void ActiveMoteur() override {}
    void RelanceAnalyse() override {}
    bool AnalyseEnCours() const override { return false; }
    void TraitePhrasesAnalysees() override {}
    void AfficheFenetre() override {}
    bool FenetreEstVisible() const override { return visible; }
    bool FenetreEstPrincipale() const override { return principal; }
    void FenetreDevientPrincipale() override { journal.push_back("FenetreDevientPrincipale"); }
    void ApplicationDevientInactive() override {}
    void TraiteChangementReglages(unsigned) override {}
    void TraiteChangementDicosPerso(const ChangementDicosPerso&) override {}
    void AppliqueReglagesAffichage(bool, bool, bool) override {}
    void ExecuteCommande(std::uint64_t, bool, int, bool) override {}
    void LanceDictionnaires(int) override {}
    void LanceGuides(int) override {}
    void EnvoieCourriel() override {}
    DocumentAppli* DonneDocument() const override { return nullptr; }
    FenCorrecteur* DonneFenetre() const override { return nullptr; }
    void MetsFenetre(FenCorrecteur*) override {}
    int DonneNombrePhrases() const override { return 0; }
    bool EstEnvoiCourrielEnCours() const override { return false; }
};

class DocumentSurAgent : public ::testing::Test {
protected:
    // The agent is the document's; the test keeps a view of it.
    AgentTexteur& Cree(std::unique_ptr<AgentEssai> agent, const char* identificateur = "doc") {
        // The raw pointer must be taken before `release` empties the `unique_ptr`. The new
        // document is fully built before the assignment destroys the previous one, so calling
        // `Cree` again invalidates the reference it returned earlier, together with that
        // document's agent.
        monAgent = agent.get();
        monDocument = std::make_unique<AgentTexteur>(UniChaine(identificateur), agent.release());
        return *monDocument;
    }
    void TearDown() override {
        // The document goes first, while the hooks are still installed, because destroying it
        // still makes calls. The hooks are static, so a lambda left in place would be seen by the
        // next test, after the locals it captured are gone.
        monDocument.reset();
        AgentTexteur::MetsEnregistreurCourriel(nullptr);
        AgentTexteur::MetsFabriqueMotResultat(nullptr);
    }

    AgentEssai* monAgent = nullptr;
    std::unique_ptr<AgentTexteur> monDocument;
};

// With every agent call failing, no exception may leave the document: each method logs the failure
// and falls back on a fixed value. The calls cover the document's life from constructor to
// destructor, since a single unguarded one would end the test.
TEST_F(DocumentSurAgent, UnAgentQuiLancePartoutDonneDesResultatsNeutres) {
    auto agent = std::make_unique<AgentEssai>();
    agent->lance = true;
    // The agent really has a zone, so the empty list expected after `ChargeZones` comes from the
    // failed reading and not from having nothing to read.
    agent->zones = {std::make_shared<ZoneEssai>(UniChaine("texte"))};
    int detruit = 0;
    agent->detruits = &detruit;

    // Capture starts before `Cree` because the constructor already makes calls that fail.
    testing::internal::CaptureStderr();
    AgentTexteur& document = Cree(std::move(agent));
    // The constructor asked the mail facet, AccepteInsertion and the document name.
    EXPECT_FALSE(document.EstCourriel());
    EXPECT_FALSE(document.AccepteInsertions());
    EXPECT_TRUE(document.DonneNomDocument().EstVide());

    // A refusal is the fallback here: without the failure, this agent would have answered true.
    EXPECT_FALSE(document.AccepteRequete(UniChaine("1"), UniChaine("essai"), 0));
    document.MetsModeRequete(true, 0);
    // The mode is the document's own state, so it changes even though passing it on to the agent
    // failed.
    EXPECT_TRUE(document.EstModeRequete());
    document.PrepareRequete(kTypeModuleDictionnaires);
    std::unique_ptr<InterfaceAnalex_MotResultat> motResultat;
    EXPECT_TRUE(document.DonneTextePourRequete(kTypeModuleDictionnaires, motResultat, 0).EstVide());
    document.AttacheCorrecteur(nullptr);
    document.ChargeZones();
    EXPECT_TRUE(document.DonneZones().empty());
    document.ResynchroniseZones({}, nullptr);
    // Failing to ask whether the connection is broken does not count as a broken connection, so
    // the host is still considered alive and `VerifieTexteur` succeeds.
    EXPECT_FALSE(document.TexteurEstMort());
    EXPECT_TRUE(document.VerifieTexteur(kTypeModuleCorrecteur));
    // The fallback is "\r", whereas a working `AgentEssai` answers "\n", so the two cases cannot
    // be confused.
    EXPECT_EQ(document.DonneFinDeParagraphe(), UniChaine("\r"));
    EXPECT_FALSE(document.PermetModification());
    EXPECT_TRUE(document.DonneNomApplication().EstVide());
    EXPECT_TRUE(document.DonneIdentificateurCourriel().EstVide());
    document.SynchroFinie();
    document.NotifieFinTraitement();
    document.RemplaceDansTexteur(UniChaine("mot"));
    document.ActiveTexteur();
    document.FinCorrection();
    document.DetacheDuCorrecteur();
    // The document has to be destroyed inside the test body: `detruits` points to a local that no
    // longer exists when `TearDown` runs. Doing it before the capture ends also includes the
    // message from `TermineSession`.
    monDocument.reset(); // TermineSession throws too
    const std::string erreurs = testing::internal::GetCapturedStderr();

    // The agent is deleted exactly once, even though ending its session threw just before.
    EXPECT_EQ(detruit, 1);
    // Each failed call left the exception's complete message.
    EXPECT_GE(CompteErreurs(erreurs), 20);
}

// Only the name fails, so exactly one message is expected, and `AccepteInsertions` still gives the
// agent's true: one failed question in the constructor does not spoil the answers to the others.
TEST_F(DocumentSurAgent, UnNomIllisibleLaisseLeDocumentSansNomEtUneLigneDErreur) {
    auto agent = std::make_unique<AgentEssai>();
    agent->lanceSur = {"DonneNomDocument"};
    testing::internal::CaptureStderr();
    AgentTexteur& document = Cree(std::move(agent));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Hôte injoignable\nessai\n");
    EXPECT_TRUE(document.DonneNomDocument().EstVide());
    EXPECT_TRUE(document.AccepteInsertions());
}

// Empty zones are dropped, so a wrapper's rank may differ from the zone's rank in the agent: with
// "un", "" and "trois", wrapper 1 holds the agent's zone 2. The list prepared for the engine
// follows the wrappers' ranks.
TEST_F(DocumentSurAgent, LesZonesVidesNeSontPasEnveloppees) {
    auto agent = std::make_unique<AgentEssai>();
    agent->zones = {std::make_shared<ZoneEssai>(UniChaine("un")), std::make_shared<ZoneEssai>(UniChaine()),
                    std::make_shared<ZoneEssai>(UniChaine("trois"))};
    AgentTexteur& document = Cree(std::move(agent));
    document.AttacheCorrecteur(nullptr);
    document.ChargeZones();
    ASSERT_EQ(document.DonneZones().size(), 2u);
    EXPECT_EQ(document.DonneZones()[0]->zone, monAgent->zones[0]);
    EXPECT_EQ(document.DonneZones()[1]->zone, monAgent->zones[2]);
    // Each wrapper copied its zone's text and computed its range (a caret at 0: the whole text).
    EXPECT_EQ(document.DonneZones()[1]->DonneTexte(), UniChaine("trois"));
    EXPECT_EQ(document.DonneZones()[1]->DonneEtat(), ZoneAgentTexteur::kEtatTexteEntier);

    ZonesPourMoteur pourMoteur;
    document.DonneInfosZones(pourMoteur);
    ASSERT_EQ(pourMoteur.zones.size(), 2u);
    EXPECT_EQ(pourMoteur.zones[1].DonneTexte(), UniChaine("trois"));
}

// The agent's list is read normally and only the first zone throws. That zone is abandoned at its
// first failure, hence a single message, and the zones after it are still loaded.
TEST_F(DocumentSurAgent, UneZoneQuiLanceEstLaisseeDeCote) {
    auto agent = std::make_unique<AgentEssai>();
    auto panne = std::make_shared<ZoneEssai>(UniChaine("panne"));
    panne->lance = true;
    agent->zones = {panne, std::make_shared<ZoneEssai>(UniChaine("bonne"))};
    AgentTexteur& document = Cree(std::move(agent));
    testing::internal::CaptureStderr();
    document.ChargeZones();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Hôte injoignable\nessai\n");
    ASSERT_EQ(document.DonneZones().size(), 1u);
    EXPECT_EQ(document.DonneZones()[0]->zone, monAgent->zones[1]);
}

TEST_F(DocumentSurAgent, LaResynchronisationReprendLesAnciennesEnveloppesParRang) {
    auto agent = std::make_unique<AgentEssai>();
    // A selection of one character: the wrapper corrects [1, 2).
    agent->zones = {std::make_shared<ZoneEssai>(UniChaine("abc"), 1, 2)};
    AgentTexteur& document = Cree(std::move(agent));
    document.ChargeZones();
    // A weak pointer watches the old zone without keeping it alive. Replacing the agent's list
    // just below drops the agent's share, so the zone then lives only through the document's
    // wrapper.
    std::weak_ptr<InterfaceZoneDeTexte> ancienne = monAgent->zones[0];
    monAgent->zones = {std::make_shared<ZoneEssai>(UniChaine("abcdef")),
                       std::make_shared<ZoneEssai>(UniChaine("b"))};

    // Without an engine the first new wrapper keeps the old range; the second takes its whole text.
    document.ResynchroniseZones({{nullptr, nullptr}}, nullptr);
    ASSERT_EQ(document.DonneZones().size(), 2u);
    EXPECT_TRUE(ancienne.expired()); // the old wrapper was deleted with its share of the zone
    // The new "abcdef" zone has its caret at 0 and would count as a whole text by itself. The
    // selection state and the end of 2 therefore come from the old wrapper of the same rank; "b"
    // has no predecessor at rank 1 and starts afresh.
    EXPECT_EQ(document.DonneZones()[0]->DonneEtat(), ZoneAgentTexteur::kEtatSelection);
    EXPECT_EQ(document.DonneZones()[0]->DonneFin(), 2);
    EXPECT_EQ(document.DonneZones()[1]->DonneEtat(), ZoneAgentTexteur::kEtatTexteEntier);

    // A failed reading keeps the wrappers.
    monAgent->lanceSur = {"ResynchroniseZones"};
    testing::internal::CaptureStderr();
    document.ResynchroniseZones({}, nullptr);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(document.DonneZones().size(), 2u);

    // Cutting the last zone at 0 empties its range but keeps its wrapper, now marked as modified.
    document.TronqueZones(1, 0);
    EXPECT_EQ(document.DonneZones()[1]->DonneEtat(), ZoneAgentTexteur::kEtatTexteEntierModifie);
    EXPECT_EQ(document.DonneZones()[1]->DonneFin(), 0);
    // The end of zone 0 goes from 2 to 1, and the wrappers after it are removed, which leaves one
    // of the two.
    document.TronqueZones(0, 1);
    EXPECT_EQ(document.DonneZones()[0]->DonneFin(), 1);
    EXPECT_EQ(document.DonneZones().size(), 1u);
    document.TronqueZones(4, 0); // outside: nothing
    EXPECT_EQ(document.DonneZones().size(), 1u);
    EXPECT_EQ(document.DonneZones()[0]->DonneFin(), 1);
}

// The document translates module types into the agent's usage numbers. For `PrepareRequete`,
// guides give 2, dictionaries 1, and both the unlisted type 5 and the corrector 3; the final 0
// comes from `AttacheCorrecteur`.
TEST_F(DocumentSurAgent, ChaqueModuleDonneSonUsageALAgent) {
    AgentTexteur& document = Cree(std::make_unique<AgentEssai>());
    for (int type : {kTypeModuleGuides, kTypeModuleDictionnaires, 5, kTypeModuleCorrecteur})
        document.PrepareRequete(type);
    document.AttacheCorrecteur(nullptr);
    EXPECT_EQ(monAgent->usages, (std::vector<int>{2, 1, 3, 3, 0}));

    document.VerifieTexteur(kTypeModuleCorrecteur);
    document.VerifieTexteur(kTypeModuleGuides);
    // `ActualiseZones` has its own numbering: the corrector gives 0 and the guides 1, where
    // `PrepareRequete` received 3 and 2 for the same modules.
    EXPECT_EQ(monAgent->actualises, (std::vector<int>{0, 1}));
    monAgent->rompue = true;
    // The flag is changed on the live agent, and the document asks again instead of keeping its
    // earlier answer.
    EXPECT_FALSE(document.VerifieTexteur(kTypeModuleCorrecteur));
}

TEST_F(DocumentSurAgent, LeCorrecteurSuitLesModules) {
    AgentTexteur& document = Cree(std::make_unique<AgentEssai>());
    // This local is destroyed before `TearDown` destroys the document, so the last `RetireModule`,
    // which clears the document's pointer to it, has to stay in the test.
    CorrecteurEssai correcteur;
    document.AttacheCorrecteur(&correcteur);
    document.AjouteModule(kTypeModuleDictionnaires);
    // One bit per module, here 2 | 4 = 6. Only the dictionaries were added by hand: attaching the
    // corrector set its bit by itself.
    EXPECT_EQ(document.DonneModules(), (1u << 1) | (1u << 2));

    document.RetireModule(kTypeModuleDictionnaires);
    // Removing another module leaves the corrector attached. Only removing the corrector's own
    // module, below, resets the pointer.
    EXPECT_EQ(document.DonneCorrecteur(), &correcteur);
    document.FermeCorrecteur();
    document.RafraichisCorrecteur(); // not the main window: nothing
    EXPECT_EQ(correcteur.journal, (std::vector<std::string>{"Ferme(true)"}));
    document.RetireModule(kTypeModuleCorrecteur);
    EXPECT_EQ(document.DonneCorrecteur(), nullptr);
    EXPECT_EQ(document.DonneModules(), 0u);
}

// Each case gives the host's text and selection, then the text the document must use and the moves
// it must send back. A move is a pair of differences, new start minus old start and new end minus
// old end; an empty list means the host's selection is not touched.
TEST_F(DocumentSurAgent, LeTexteDUneRequete) {
    struct Cas {
        const char* texte;
        int debut, fin;
        int type;
        const char* attendu;
        std::vector<std::pair<int, int>> deplacements;
    };
    // In the second case the caret 6 lies in "pomme", which spans 4 to 9, hence -2 and +3. In the
    // third, 3 to 11 shrinks to 5 to 10 once the blanks are removed, hence +2 and -1. In the last
    // the end comes before the start, so the whole text is taken and nothing moves.
    const Cas cas[] = {
        // An end beyond the text takes the whole text (here one word: no move).
        {"pomme", 2, 40, kTypeModuleDictionnaires, "pomme", {}},
        // A caret becomes the word around it, and the host is told.
        {"une pomme rouge", 6, 6, kTypeModuleDictionnaires, "pomme", {{-2, 3}}},
        // A selection is narrowed to a clean passage.
        {"une  pomme ", 3, 11, kTypeModuleGuides, "pomme", {{2, -1}}},
        {"une pomme", 4, 3, kTypeModuleDictionnaires, "une pomme", {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.texte);
        auto agent = std::make_unique<AgentEssai>();
        agent->texte = UniChaine(c.texte);
        agent->debut = c.debut;
        agent->fin = c.fin;
        // Each pass replaces the document and its agent, so the recorded moves start empty for
        // every case.
        AgentTexteur& document = Cree(std::move(agent));
        std::unique_ptr<InterfaceAnalex_MotResultat> motResultat;
        EXPECT_EQ(document.DonneTextePourRequete(c.type, motResultat, 0), UniChaine(c.attendu));
        EXPECT_EQ(monAgent->deplacements, c.deplacements);
        // No word result for the whole text, and none without the dictionaries' factory.
        EXPECT_EQ(motResultat, nullptr);
    }
}

TEST_F(DocumentSurAgent, LaFabriqueDeMotResultatPeutDeplacerLaPlage) {
    // The factory receives the start and length by reference, and the document uses the values it
    // leaves there. This one ignores the selected word and always picks the first three
    // characters.
    AgentTexteur::MetsFabriqueMotResultat([](const UniChaine& texte, int& debut, int& longueur, int langue) {
        debut = 0;
        longueur = 3;
        return std::make_unique<InterfaceAnalex_MotResultat>(
            static_cast<eLangue>(langue), texte.SousChaine(0, 3), UniChaine(), UniChaine(), 0, 0u);
    });
    auto agent = std::make_unique<AgentEssai>();
    agent->texte = UniChaine("une pomme");
    agent->debut = 4;
    agent->fin = 9;
    AgentTexteur& document = Cree(std::move(agent));
    std::unique_ptr<InterfaceAnalex_MotResultat> motResultat;
    EXPECT_EQ(document.DonneTextePourRequete(kTypeModuleDictionnaires, motResultat, 1), UniChaine("une"));
    ASSERT_TRUE(motResultat);
    // The selection 4 to 9 becomes 0 to 3, so the start moves by 0 - 4 = -4 and the end by 3 - 9 =
    // -6.
    EXPECT_EQ(monAgent->deplacements, (std::vector<std::pair<int, int>>{{-4, -6}}));
}

// The program's factory: the light corrector reads the word of the selection, and the document's
// selection is narrowed to it (the blanks and signs around it left out).
TEST_F(DocumentSurAgent, LaSelectionSeResserreSurLeMotLu) {
    // The test needs the system's French dictionary and is skipped, not failed, on a machine that
    // lacks it.
    if (!std::filesystem::exists("/usr/share/hunspell/fr_FR.aff"))
        GTEST_SKIP() << "hunspell-fr absent";
    lexivor::MetsDossiersDonnees({});
    TableErreursChargement erreurs;
    ASSERT_EQ(lexivor::InitLib(kMasqueLangues, true, erreurs), 0);
    // Finalises the library on every way out of the test, including an `ASSERT` that returns
    // early. It is declared only once initialisation has succeeded, and `motResultat`, declared
    // later, is destroyed before it.
    struct Fin {
        ~Fin() { lexivor::FinaliseLib(); }
    } fin;
    AgentTexteur::MetsFabriqueMotResultat(CreeMotResultatPourTexte);
    auto agent = std::make_unique<AgentEssai>();
    agent->texte = UniChaine(u"Une « maison », neuve.");
    // Characters 4 to 15 are "« maison »,". The word itself spans 6 to 12, so the start moves by
    // +2 and the end by -3.
    agent->debut = 4;
    agent->fin = 15;
    AgentTexteur& document = Cree(std::move(agent));
    std::unique_ptr<InterfaceAnalex_MotResultat> motResultat;
    EXPECT_EQ(document.DonneTextePourRequete(kTypeModuleDictionnaires, motResultat, 1), UniChaine(u"maison"));
    ASSERT_TRUE(motResultat);
    EXPECT_EQ(motResultat->DonneLemme(), UniChaine(u"maison"));
    EXPECT_EQ(monAgent->deplacements, (std::vector<std::pair<int, int>>{{2, -3}}));
}

// Ending the correction twice registers the mail once. The recorded text is the agent's answer to
// `DonneTexteCourriel`, not the content of the zone, which is "corps".
TEST_F(DocumentSurAgent, UnCourrielNEstEnregistreQuUneFois) {
    std::vector<std::string> enregistres;
    AgentTexteur::MetsEnregistreurCourriel([&](const UniChaine& identificateur, const UniChaine& texte) {
        enregistres.push_back(identificateur.EnUTF8() + "=" + texte.EnUTF8());
    });
    auto agent = std::make_unique<AgentEssai>(UniChaine("Mail-1"));
    agent->courriel = true;
    agent->zones = {std::make_shared<ZoneEssai>(UniChaine("corps"))};
    AgentTexteur& document = Cree(std::move(agent));
    ASSERT_TRUE(document.EstCourriel());
    document.AttacheCorrecteur(nullptr);
    document.ChargeZones();

    document.FinCorrection();
    document.FinCorrection();
    EXPECT_EQ(enregistres, (std::vector<std::string>{"Mail-1=texte du courriel"}));

    // Sent by the corrector: never registered again.
    document.AjouteModule(kTypeModuleCorrecteur);
    document.MetsCourrielEnvoye(true);
    document.FinCorrection();
    document.DetacheDuCorrecteur();
    // Neither ending the correction again nor detaching the corrector adds an entry after the mail
    // is marked as sent.
    EXPECT_EQ(enregistres.size(), 1u);
}

// Covers the three outcomes of sending: no mail facet, a failed sending and a successful one. Only
// the last marks the mail as sent, so a failed mail is not mistaken for one that has left.
TEST_F(DocumentSurAgent, UnEnvoiDeCourrielRateLaisseLeDocumentNonEnvoye) {
    AgentTexteur& sansCourriel = Cree(std::make_unique<AgentEssai>(UniChaine("doc")));
    EXPECT_EQ(sansCourriel.EnvoieCourriel(), DocumentCorrige::kSansCourriel);
    // Without a mail facet, the document must give its answer without even trying to send.
    EXPECT_EQ(std::count(monAgent->journal.begin(), monAgent->journal.end(), "EnvoieCourrielParWebSocket"), 0);

    for (const bool reussi : {false, true}) {
        SCOPED_TRACE(reussi);
        auto agent = std::make_unique<AgentEssai>(UniChaine("Mail-1"));
        agent->courriel = true;
        agent->envoiReussi = reussi;
        AgentTexteur& document = Cree(std::move(agent));
        EXPECT_EQ(document.EnvoieCourriel(), reussi ? DocumentCorrige::kCourrielEnvoye : DocumentCorrige::kEnvoiRate);
        EXPECT_EQ(document.EstCourrielEnvoye(), reussi);
        // Exactly one attempt in both cases: a failed sending is reported, not repeated.
        EXPECT_EQ(std::count(monAgent->journal.begin(), monAgent->journal.end(), "EnvoieCourrielParWebSocket"), 1);
    }
}

TEST_F(DocumentSurAgent, LeRemplacementEcritDansLHotePuisLAmeneDevant) {
    auto agent = std::make_unique<AgentEssai>();
    agent->local = true;
    AgentTexteur& document = Cree(std::move(agent));
    // The constructor has already questioned the agent; clearing the journal leaves only the calls
    // made by the replacement, whose order is then compared exactly.
    monAgent->journal.clear();
    document.RemplaceDansTexteur(UniChaine("pomme"));
    EXPECT_EQ(monAgent->remplacements, (std::vector<std::string>{"pomme"}));
    EXPECT_EQ(monAgent->journal, (std::vector<std::string>{"PeutRemplacerDansTexteur", "PrepareRemplacement",
                                                           "RemplaceSelection", "EstTexteurLocal",
                                                           "AmeneTexteurAuPremierPlan"}));

    // A failure leaves the host where it is.
    monAgent->lanceSur = {"RemplaceSelection"};
    monAgent->journal.clear();
    testing::internal::CaptureStderr();
    document.RemplaceDansTexteur(UniChaine("poire"));
    testing::internal::GetCapturedStderr();
    // `Note` records the operation before throwing, so the failed call is the last entry: neither
    // `EstTexteurLocal` nor `AmeneTexteurAuPremierPlan` follows it.
    EXPECT_EQ(monAgent->journal.back(), "RemplaceSelection");
}

// The extension is compared without regard to case and as a whole: "THESE.TEX" matches, while
// "notes.texte" does not, although it contains ".tex".
TEST_F(DocumentSurAgent, UnDocumentTeXSeReconnaitASonNom) {
    const std::pair<const char*, bool> cas[] = {
        {"these.tex", true}, {"THESE.TEX", true}, {"notes.texte", false}};
    for (const auto& [nom, attendu] : cas) {
        auto agent = std::make_unique<AgentEssai>();
        agent->nomDocument = UniChaine(nom);
        EXPECT_EQ(Cree(std::move(agent)).EstDocumentTeX(), attendu) << nom;
    }
}

TEST_F(DocumentSurAgent, LaDestructionTermineLaSessionPuisLibereZonesEtAgent) {
    std::vector<std::string> journal;
    auto agent = std::make_unique<AgentEssai>();
    // The agent's own journal disappears with it, so the order of the last events has to be
    // written to a list owned by the test.
    agent->journalExterne = &journal;
    agent->zones = {std::make_shared<ZoneEssai>(UniChaine("z"))};
    AgentTexteur& document = Cree(std::move(agent));
    document.ChargeZones();
    std::weak_ptr<InterfaceZoneDeTexte> zone = monAgent->zones[0];
    // Drops the calls made while building and loading, so that only the destruction remains in the
    // list.
    journal.clear();
    monDocument.reset();
    EXPECT_EQ(journal, (std::vector<std::string>{"TermineSession", "detruit"}));
    // The agent and the document's wrapper each held a share of the zone; expiry shows that both
    // were released.
    EXPECT_TRUE(zone.expired());
}

// The constructor throws at once on a null agent, so no document exists without one. The suite has
// its own name because GoogleTest does not allow `TEST` and `TEST_F` to share a suite.
TEST(DocumentSurAgentNul, UnAgentNulEstRefuse) {
    EXPECT_THROW(AgentTexteur(UniChaine("doc"), nullptr), sdd::exceptions::PointeurInvalide);
}

} // namespace

// What the corrector's typed edits ask of the document: a zone's cached text, and whether a change
// would be taken, without writing it.
TEST_F(DocumentSurAgent, LesEditionsTapeesSeVerifientSansRienEcrire) {
    auto agent = std::make_unique<AgentEssai>();
    agent->zones = {std::make_shared<ZoneEssai>(UniChaine("un")), std::make_shared<ZoneEssai>(UniChaine("trois"))};
    AgentTexteur& document = Cree(std::move(agent));
    document.AttacheCorrecteur(nullptr);
    document.ChargeZones();
    // The calls below go through the base class `DocumentCorrige`, the view of the document being
    // tested here.
    DocumentCorrige& corrige = document;
    ASSERT_NE(corrige.DonneTexteZone(1), nullptr);
    EXPECT_EQ(*corrige.DonneTexteZone(1), UniChaine("trois"));
    // Two zones give ranks 0 and 1; a rank past the last returns a null pointer rather than
    // throwing.
    EXPECT_EQ(corrige.DonneTexteZone(2), nullptr);
    EXPECT_TRUE(corrige.PeutEcrireDansZone(1, 0, 1, UniChaine("T")));
    // The accepted change would have put "T" in place of the first letter; the cached text is
    // still "trois", so asking changed nothing.
    EXPECT_EQ(*corrige.DonneTexteZone(1), UniChaine("trois"));
    // Past the text, or no such zone.
    EXPECT_FALSE(corrige.PeutEcrireDansZone(1, 0, 9, UniChaine("x")));
    // The empty range 0 to 0 is harmless in itself, so the refusal comes from the missing zone 2.
    // The case before it fails because 9 lies beyond the five characters of "trois".
    EXPECT_FALSE(corrige.PeutEcrireDansZone(2, 0, 0, UniChaine("x")));
}
