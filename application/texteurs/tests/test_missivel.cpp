// The program's connector plug-in, as built, loaded from the build's plug-in folder: the mail-client
// gate, its lists, and the road of the program's own documents (registry → identifier → agent →
// zones → replacements written back).

#include "application/CodesModules.h"
#include "application/texteurs/AgentTexteur.h"
#include "application/texteurs/GestionnaireExtensionsTexteurs.h"
#include "application/texteurs/RegistreTexteursLocaux.h"
#include "application/texteurs/ZoneAgentTexteur.h"
#include "connecteur-cocoa/interfaces/InterfaceAgentTexteur.h"
#include "lexivor/InterfaceAnalex.h"
#include "processus/UtilitairesProcessus.h"
#include "ChainesEssai.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <memory>
#include <string>

using G = GestionnaireExtensionsTexteurs;

namespace {

// A document of the program, with one zone (number 1) and a selection, answering the messages the
// agent sends to a host with zones.
class HoteEssai final : public QuilProtoTexteur {
public:
    // The bounds are offsets into the text, start included and end excluded: 5 and 11 select
    // "manger" in "Il a manger une pomme.".
    HoteEssai(const char* texte, int debut, int fin) : monTexte(U(texte)), monDebut(debut), monFin(fin) {}

    // Tells the agent which messages this host answers. A handler added for an optional message
    // needs its own case here, since the default says yes to required messages and no to the rest.
    bool RepondA(MessageTexteur message) override {
        switch (message) {
        case MessageTexteur::ChercheLesZonesACorriger:
        case MessageTexteur::SelectionnePlage:
        case MessageTexteur::DonneContexte:
        case MessageTexteur::SynchroFinie:
        case MessageTexteur::TexteurMeurt:
            return true;
        default:
            return DonneDescription(message).requis;
        }
    }
    std::optional<Selection> DonneSelection() override { return Selection{monDebut, monFin}; }
    std::optional<UniChaine> DonnePlage(std::int32_t debut, std::int32_t fin) override {
        if (!Valide(debut, fin))
            return std::nullopt;
        // SousChaine takes a start and a length, so the end offset is converted: 5 and 11 become
        // start 5, length 6.
        return monTexte.SousChaine(debut, fin - debut);
    }
    bool RendSelectionVisible() override { return true; }
    bool AmeneFenetreDevant() override { return true; }

    const UniChaine& DonneTexte() const { return monTexte; }
    // These three count the messages received, so that a test can tell a message that arrived once
    // from one that came twice or not at all.
    int amenes = 0;
    int fins = 0;
    int synchros = 0;

    // The whole text is given as a single zone with the current selection. Its number, 1, is the
    // one that the selection and context requests must carry to be accepted.
    std::vector<Zone> ChercheLesZonesACorriger() override {
        Zone zone;
        zone.texte = monTexte;
        zone.debutSelection = monDebut;
        zone.finSelection = monFin;
        zone.numero = 1;
        zone.aUneSelection = true;
        return {zone};
    }
    bool SelectionnePlage(std::int32_t debut, std::int32_t fin, std::int32_t numero) override {
        // Both checks come before the change, so a refused request leaves the selection as it was.
        if (numero != 1 || !Valide(debut, fin))
            return false;
        monDebut = debut;
        monFin = fin;
        return true;
    }
    bool RemplacePlageTexte(std::int32_t debut, std::int32_t fin, const UniChaine& texte) override {
        if (!Valide(debut, fin))
            return false;
        // The new text is put between what precedes and what follows the range. Offsets after the
        // range shift by the difference in length, so a caller holding later offsets has to adjust
        // them.
        monTexte = monTexte.SousChaine(0, debut) + texte + monTexte.SousChaine(fin);
        return true;
    }
    bool PeutCorrigerPlage(std::int32_t debut, std::int32_t fin, const UniChaine& attendu) override {
        // The range must still hold the expected words, which catches offsets gone stale since the
        // text was read. Valide comes first, so SousChaine is not called with a bad range.
        return Valide(debut, fin) && monTexte.SousChaine(debut, fin - debut) == attendu;
    }
    std::optional<Contexte> DonneContexte(std::int32_t debut, std::int32_t fin,
                                          std::int32_t numero) override {
        if (numero != 1 || !Valide(debut, fin))
            return std::nullopt;
        // The context is the entire text, so the position of the range inside it is simply debut.
        return Contexte{monTexte, debut};
    }
    bool AmeneApplicationDevant() override {
        ++amenes;
        return true;
    }
    void SynchroFinie() override { ++synchros; }
    void TexteurMeurt() override { ++fins; }

private:
    // An empty range is valid, and so is one that ends exactly at the length of the text.
    bool Valide(int debut, int fin) const { return 0 <= debut && debut <= fin && fin <= monTexte.Longueur(); }

    UniChaine monTexte;
    int monDebut;
    int monFin;
};

class Missivel : public ::testing::Test {
protected:
    // The manager sees the built connector alone, without the test plug-ins, so the answers
    // checked here come from it.
    void SetUp() override { G::MetsDossiersExtensions({UniChemin::DepuisNatif(DOSSIER_MISSIVEL)}); }
    void TearDown() override { G::MetsDossiersExtensions({}); }

    // By default the request comes from this very process, so the identifier composed for it
    // carries the program's own application identifier. Tests override the number to stand for a
    // host that cannot be reached.
    static InfosInterfaceTexteur Infos(const UniChaine& nomTexteur, const char* appelant = "ModuleTexte",
                                       int pid = static_cast<int>(::getpid())) {
        return InfosInterfaceTexteur(U("Mon document"), nomTexteur, kTypeModuleCorrecteur, 0, U("9"),
                                     U(appelant), pid);
    }
};

TEST_F(Missivel, LaPorteDesCourrielleurs) {
    struct Cas {
        std::string nom;
        const char* appelant;
        bool servi;
    };
    const std::string remplissage(60, 'x');
    // A mail name is served from 51 characters on: "Mail-" is 5, so 45 more gives 50 and a
    // refusal, 46 more gives 51 and a yes. The longer prefix has 18 characters and gets 33 more,
    // again 51, so the dash alone separates those two rows. Case counts as well, and a good name
    // is still refused for one particular caller.
    const Cas cas[] = {
        {"Mail-" + remplissage.substr(0, 45), "ModuleTexte", false}, // 50 characters
        {"Mail-" + remplissage.substr(0, 46), "ModuleTexte", true},  // 51
        {"mail-" + remplissage.substr(0, 46), "ModuleTexte", false},
        {"Microsoft Outlook-" + remplissage.substr(0, 33), "ModuleTexte", true},
        {"Microsoft Outlook " + remplissage.substr(0, 33), "ModuleTexte", false},
        {"Mail-" + remplissage.substr(0, 46), "unModuleQuillaneGoogleChromeWebSocket", false},
        {"!!local!!-00000000000000000000000000000000", "ModuleTexte", false}, // no such document
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const InfosInterfaceTexteur infos = Infos(UniChaine::DepuisUTF8(c.nom), c.appelant);
        EXPECT_EQ(G::AppelAvecAgentQuillaneEstSupportay(&infos), c.servi);
        // The identifier must agree with the gate: it is empty exactly when the request is not
        // served.
        EXPECT_EQ(G::DonneIdentificateurDocumentCourant(&infos).EstVide(), !c.servi);
    }
    EXPECT_FALSE(G::AppelAvecAgentQuillaneEstSupportay(nullptr));
}

TEST_F(Missivel, UnCourrielSansHoteJoignableAUnAgentQuiLeDitRompu) {
    // 10 characters plus 50 make 60, long enough to pass the gate, so what follows depends on the
    // host and not on the name.
    const UniChaine nom = U("Mail-4242-") + UniChaine(std::u16string(50, u'y'));
    // A process that does not run gives an empty application identifier.
    const InfosInterfaceTexteur infos = Infos(nom, "ModuleTexte", 0x7ffffffe);
    const UniChaine identificateur = G::DonneIdentificateurDocumentCourant(&infos);
    // The application and the title are empty, and the text field alone tells which message is
    // meant.
    EXPECT_EQ(identificateur, ComposeIdentificateurDocumentPourApplication(UniChaine(), UniChaine(), nom));
    // An unreachable host does not prevent an agent from being made. The agent exists and reports
    // the broken connection, so callers must ask it and not rely on a null pointer.
    std::unique_ptr<InterfaceAgentTexteur> agent(G::DonneAgentTexteur(&infos, identificateur));
    ASSERT_NE(agent, nullptr);
    EXPECT_TRUE(agent->ConnexionEstRompue());
    // This name comes from the request, as the title inside the identifier is empty.
    EXPECT_EQ(agent->DonneNomDocument(), U("Mon document"));
    ASSERT_NE(agent->DonneInterfaceAgentCourrielleur(), nullptr);
    EXPECT_EQ(agent->DonneInterfaceAgentCourrielleur()->DonneIdentificateurCourriel(), nom);
    std::unique_ptr<AgentTexteur> document(AgentTexteur::Cree(&infos, identificateur));
    ASSERT_NE(document, nullptr);
    // Seen through the document, the broken connection shows as a dead texteur.
    EXPECT_TRUE(document->EstCourriel());
    EXPECT_TRUE(document->TexteurEstMort());
}

TEST_F(Missivel, LesListesDuConnecteur) {
    std::list<InfoTexteurPourAgentQuillane> liste;
    G::DonneListeLogicielsSupportesParAgentQuillane(&liste);
    ASSERT_EQ(liste.size(), 4u);
    EXPECT_EQ(liste.front().identifiant, U("com.apple.iWork.Pages"));
    // The outer parentheses are needed: without them the comma inside the braces would split the
    // macro's arguments.
    EXPECT_EQ(liste.front().versions, (std::list<UniChaine>{U("4"), U("5")}));
    EXPECT_EQ(liste.back().identifiant, U("com.apple.TextEdit"));
    EXPECT_FALSE(liste.back().indicateur1);
    EXPECT_TRUE(liste.back().indicateur2);

    // Names declared without a factory: one line each, and none listed.
    testing::internal::CaptureStderr();
    EXPECT_TRUE(G::DonneInfoExtensions().empty());
    const std::string erreurs = testing::internal::GetCapturedStderr();
    // Three declared names give three lines, so an extra message on the stream would fail the test
    // too.
    EXPECT_EQ(std::count(erreurs.begin(), erreurs.end(), '\n'), 3);
    EXPECT_NE(erreurs.find("'com.apple.iWork.Keynote', mais ne retourne pas d'InterfaceTexteur valide."),
              std::string::npos);
}

TEST_F(Missivel, UnDocumentDuProgrammeSeCorrigeParLaMemeRoute) {
    HoteEssai hote("Il a manger une pomme.", 5, 11);
    // The name is valid for as long as this object exists. Holding it by pointer lets the test end
    // the registration halfway while hote itself lives on, since the text is still read
    // afterwards.
    auto enregistrement = std::make_unique<EnregistrementTexteurLocal>(&hote);
    const UniChaine nom = enregistrement->DonneNomTexteur();
    const InfosInterfaceTexteur infos = Infos(nom);

    ASSERT_TRUE(G::AppelAvecAgentQuillaneEstSupportay(&infos));
    const UniChaine identificateur = G::DonneIdentificateurDocumentCourant(&infos);
    EXPECT_EQ(DonneApplicationIDDansIdentificateur(identificateur), U(kIdentifiantApplicationQuillane));
    // The identifier carries the registry's name for the document, which is how the agent finds
    // its host again.
    EXPECT_EQ(DonneTexteIDDansIdentificateur(identificateur), nom);

    std::unique_ptr<AgentTexteur> document(AgentTexteur::Cree(&infos, identificateur));
    ASSERT_TRUE(document);
    EXPECT_EQ(document->DonneIdentificateur(), identificateur);
    EXPECT_EQ(document->DonneNomDocument(), U("Mon document"));
    EXPECT_FALSE(document->EstCourriel());
    EXPECT_FALSE(document->AccepteInsertions());
    EXPECT_TRUE(document->AccepteRequete(U("9"), U("ModuleTexte"), 1));

    // A dictionary looks up the selected word and replaces it.
    document->PrepareRequete(kTypeModuleDictionnaires);
    std::unique_ptr<InterfaceAnalex_MotResultat> motResultat;
    // The requested text is the current selection, 5 to 11. Replacing it with "mangé" makes the
    // text one character shorter, 21 instead of 22.
    EXPECT_EQ(document->DonneTextePourRequete(kTypeModuleDictionnaires, motResultat, 0), U("manger"));
    document->RemplaceDansTexteur(U("mangé"));
    EXPECT_EQ(hote.DonneTexte(), U("Il a mangé une pomme."));
    // The replacement also brought the host application to the front, exactly once.
    EXPECT_EQ(hote.amenes, 1);

    // The corrector reads the zones and writes a correction back.
    document->AttacheCorrecteur(nullptr);
    document->ChargeZones();
    ASSERT_EQ(document->DonneZones().size(), 1u);
    // The shared pointer is kept past the end of the registration, to check below that a zone that
    // outlives its document can no longer write.
    const std::shared_ptr<InterfaceZoneDeTexte> zone = document->DonneZones()[0]->zone;
    // Despite its name, DonneChaine returns a length here, 21 at this point.
    EXPECT_EQ(zone->DonneChaine(), hote.DonneTexte().Longueur());
    // The offsets are those of the shortened text, where "une" sits at 11 to 14 and no longer at
    // 12 to 15. The same range with "des" is refused because the words must match.
    EXPECT_TRUE(zone->PeutCorriger(11, 14, U("une"), false));
    EXPECT_FALSE(zone->PeutCorriger(11, 14, U("des"), false));
    zone->RemplaceTexte(11, 14, U("la"), false);
    EXPECT_EQ(hote.DonneTexte(), U("Il a mangé la pomme."));
    document->SynchroFinie();
    EXPECT_EQ(hote.synchros, 1);
    EXPECT_FALSE(document->TexteurEstMort());

    // The document closes: its name finds nothing any more, and the agent says so.
    enregistrement.reset();
    // The host object is still in memory; it is the end of the registration that makes the
    // document dead.
    EXPECT_TRUE(document->TexteurEstMort());
    EXPECT_FALSE(document->VerifieTexteur(kTypeModuleCorrecteur));
    // The write is dropped without an error, and the next line shows the text untouched.
    zone->RemplaceTexte(0, 2, U("Elle"), false);
    EXPECT_EQ(hote.DonneTexte(), U("Il a mangé la pomme."));
    // With the name gone, the gate, the identifier and the creation of an agent fail one after the
    // other, although the identifier was valid when it was made.
    EXPECT_FALSE(G::AppelAvecAgentQuillaneEstSupportay(&infos));
    EXPECT_TRUE(G::DonneIdentificateurDocumentCourant(&infos).EstVide());
    EXPECT_EQ(AgentTexteur::Cree(&infos, identificateur), nullptr);
    document.reset();
    EXPECT_EQ(hote.fins, 0); // gone before the agent: not told
}

TEST_F(Missivel, UnNomLocalForgeOuUneAdresseNeMeneANul) {
    HoteEssai hote("texte", 0, 0);
    EnregistrementTexteurLocal enregistrement(&hote);
    const UniChaine vrai = enregistrement.DonneNomTexteur();
    char adresse[64];
    // The address is that of a live, registered host, so a refusal shows that names are looked up
    // in the registry and not turned back into pointers.
    std::snprintf(adresse, sizeof adresse, "!!local!!-%p", static_cast<void*>(&hote));
    // After the address come the prefix alone, a true name with one digit too many and a true name
    // with one digit missing.
    for (const UniChaine& nom :
         {U(adresse), U("!!local!!-"), vrai + U("0"), vrai.SousChaine(0, vrai.Longueur() - 1)}) {
        SCOPED_TRACE(nom.EnUTF8());
        const InfosInterfaceTexteur infos = Infos(nom);
        EXPECT_FALSE(G::AppelAvecAgentQuillaneEstSupportay(&infos));
        // The identifier names this very program, so the text name is the one thing left that can
        // cause the refusal.
        const UniChaine forge = ComposeIdentificateurDocumentPourApplication(
            U(kIdentifiantApplicationQuillane), UniChaine(), nom);
        EXPECT_EQ(AgentTexteur::Cree(&infos, forge), nullptr);
    }
    // The request's name must be live, and so must the one inside the identifier.
    const InfosInterfaceTexteur infos = Infos(vrai);
    const UniChaine autre = ComposeIdentificateurDocumentPourApplication(U(kIdentifiantApplicationQuillane),
                                                                         UniChaine(), U("!!local!!-0123"));
    EXPECT_EQ(AgentTexteur::Cree(&infos, autre), nullptr);
}

TEST(RegistreTexteursLocaux, NomsTiresAuHasardEtRetrouvesSousLeursFormes) {
    // A registry of its own, separate from the one behind the documents above, so the final count
    // depends on this test alone.
    RegistreTexteursLocaux registre;
    HoteEssai a("a", 0, 0);
    HoteEssai b("b", 0, 0);
    const UniChaine nomA = registre.Enregistre(&a);
    const UniChaine nomB = registre.Enregistre(&b);
    // Registering the same host again returns its existing name and makes no second entry.
    EXPECT_EQ(registre.Enregistre(&a), nomA);
    EXPECT_NE(nomA, nomB);
    // The prefix "!!local!!-" has 10 characters and 32 digits follow, which is why SousChaine(10)
    // below gives the digits alone.
    ASSERT_EQ(nomA.Longueur(), 10 + 32);
    EXPECT_TRUE(nomA.CommencePar(UniChaine(kPrefixeTexteurLocal)));
    // A null host is not registered and gets an empty name.
    EXPECT_EQ(registre.Enregistre(nullptr), UniChaine());

    const UniChaine chiffres = nomA.SousChaine(10);
    // The lookup accepts the digits with "0x" in front, in upper case, or followed by a dash and
    // more text. A digit added straight after them is refused, as the test above shows.
    for (const UniChaine& forme :
         {nomA, UniChaine(kPrefixeTexteurLocal) + U("0x") + chiffres,
          UniChaine(kPrefixeTexteurLocal) + chiffres.Majuscules(), nomA + U("-suite")})
        EXPECT_EQ(registre.TrouveTexteurLocal(forme), &a) << forme;
    // Neither part is enough alone: digits without the prefix, the prefix without digits and
    // digits behind another prefix find nothing.
    for (const UniChaine& forme : {chiffres, U("!!local!!-"), U("Mail-") + chiffres})
        EXPECT_EQ(registre.TrouveTexteurLocal(forme), nullptr) << forme;

    // Removal goes by host and not by name, and it leaves the other entry in place.
    registre.Retire(&a);
    EXPECT_EQ(registre.TrouveTexteurLocal(nomA), nullptr);
    EXPECT_EQ(registre.TrouveTexteurLocal(nomB), &b);
    EXPECT_EQ(registre.DonneNombre(), 1u);
}

} // namespace
