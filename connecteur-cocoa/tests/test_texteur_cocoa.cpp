// The agent of a host text over an in-memory host (the scripted test host, its journal telling what
// the agent sent): zone reading, tracked changes, the Outlook limit, the broken state, corrections
// that check the text first, whole texts of any length, the host's process taken from its name.

#include "HoteTexteurEssai.h"

#include "connecteur-cocoa/TexteurCocoa.h"
#include "connecteur-cocoa/UtilInterfaceAgentTexteur.h"
#include "fondrel/Alertes.h"
#include "ChainesEssai.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Keeps references and owns nothing: the host and the flag must outlive it. The environment below
// hands its own flag to each connection, so a test can end one the agent already holds.
class ConnexionEssai final : public ConnexionHoteTexteur {
public:
    ConnexionEssai(QuilProtoTexteur& hote, const bool& valide) : monHote(hote), maValidite(valide) {}
    QuilProtoTexteur& Hote() override { return monHote; }
    bool EstValide() override { return maValidite; }

private:
    QuilProtoTexteur& monHote;
    // A reference on purpose. A copy would freeze the value at connection time, and setting
    // connexionValide to false in a test would no longer reach the open connection.
    const bool& maValidite;
};

struct Alerte {
    int type;
    std::string titre;
    std::string message;
};

// Stands in for everything the agent asks of the program: connections, the registry of local
// documents, alerts, settings and mail. It records the requests in public fields, and tests change
// the other fields between calls to play a host that leaves or comes back.
class EnvironnementEssai final : public EnvironnementTexteurCocoa {
public:
    QuilProtoTexteur* hote = nullptr; // the host of every bus name; null: none
    bool connexionValide = true;
    // Counts the connections that succeeded; pidsAttendus also gets an entry for the attempts that
    // found no host.
    int connexions = 0;
    std::vector<std::int32_t> pidsAttendus;
    std::map<std::u16string, QuilProtoTexteur*> locaux;
    std::vector<Alerte> alertes;
    bool exclure = true;
    std::vector<std::pair<std::string, std::string>> courriels;
    UniChaine identifiantApplication;

    // The expected process is noted before the test for a host, so a failed attempt still leaves
    // its trace. Success sets the shared flag back to true, so a test that made it false need not
    // restore it before the next connection.
    std::unique_ptr<ConnexionHoteTexteur> ConnecteHote(const UniChaine&, std::int32_t pidAttendu) override {
        pidsAttendus.push_back(pidAttendu);
        if (!hote)
            return nullptr;
        ++connexions;
        connexionValide = true;
        return std::make_unique<ConnexionEssai>(*hote, connexionValide);
    }
    // The key is the UTF-16 text of the whole name. A name that isn't registered gives null, which
    // is how a test closes a document: it clears the map and leaves the host object alive.
    QuilProtoTexteur* TrouveHoteLocal(const UniChaine& nom) override {
        const auto trouve = locaux.find(std::u16string(nom.Vue()));
        return trouve == locaux.end() ? nullptr : trouve->second;
    }
    void AfficheAlerte(int type, const UniChaine& titre, const UniChaine& message) override {
        alertes.push_back({type, titre.EnUTF8(), message.EnUTF8()});
    }
    bool ExclureTexteReprisCourriel() override { return exclure; }
    bool EnvoieCourrielParWebSocket(const UniChaine& identificateur, const UniChaine& texteur) override {
        courriels.emplace_back(identificateur.EnUTF8(), texteur.EnUTF8());
        return true;
    }
    UniChaine DonneIdentifiantApplication(std::int32_t) override { return identifiantApplication; }
};

// Builds a zone as a host would give it. Letters in drapeaux set the flags, in any order: s for a
// selection, j for a subject, m for tracked changes; "sj" is a selected subject. The selection
// bounds are stored as given, even without s or past the end of the text, which the Outlook cases
// rely on.
QuilProtoTexteur::Zone Zone(std::int32_t numero, UniChaine texte, std::int32_t debut, std::int32_t fin,
                            const char* drapeaux = "") {
    QuilProtoTexteur::Zone zone;
    zone.numero = numero;
    zone.texte = std::move(texte);
    // Measured on zone.texte, since the parameter has just been moved from.
    zone.longueur = static_cast<std::int32_t>(zone.texte.Longueur());
    zone.debutSelection = debut;
    zone.finSelection = fin;
    const std::string d = drapeaux;
    zone.aUneSelection = d.find('s') != std::string::npos;
    zone.estSujet = d.find('j') != std::string::npos;
    zone.suiviDesModifications = d.find('m') != std::string::npos;
    return zone;
}

// Repeats a 22-character phrase and cuts the last copy so that the length is exact. For 50: 22,
// then 44, then the first 6 characters. A length of zero or less gives an empty text.
UniChaine TexteDeLongueur(long longueur) {
    std::u16string texte;
    static constexpr std::u16string_view kPhrase = u"Il a mangé une pomme. ";
    while (static_cast<long>(texte.size()) < longueur)
        texte += kPhrase.substr(0, static_cast<std::size_t>(longueur) - texte.size());
    return UniChaine(std::move(texte));
}

// Tests keep their agents in local variables, so these are destroyed before the environment, host
// and journal held here. That order matters because the agent's destructor still sends
// texteurMeurt to the host.
class TexteurCocoaEssai : public ::testing::Test {
protected:
    // Replaces the host and destroys the previous one, so no agent may still be using it. The
    // journal is not emptied: a test that sets up several hosts clears it itself when old lines
    // would count.
    void Hote(ScriptHoteTexteur script) {
        monHote = std::make_unique<HoteTexteurEssai>(
            std::move(script), [this](const std::string& ligne) { journal.push_back(ligne); });
        env.hote = monHote.get();
    }
    void HoteAZones(std::vector<QuilProtoTexteur::Zone> zones, const char* idAgent = "QuilMail") {
        ScriptHoteTexteur script;
        script.zones = std::move(zones);
        script.idAgentTexteur = U(idAgent);
        Hote(std::move(script));
    }
    // The host must be in place before this call, since tests check what the agent learnt from it
    // right afterwards. The default name carries process 4242 while the request says 99, so the
    // two sources can't be confused.
    std::unique_ptr<TexteurCocoa> Agent(const char* nom = "Mail-4242-Message à corriger",
                                        std::int32_t pid = 99) {
        auto agent = std::make_unique<TexteurCocoa>(U("identificateur"), env);
        agent->Initialise(pid, UniChaine(), U(nom));
        return agent;
    }
    // Compares the whole line, arguments included, unlike Compte, which matches only the start of
    // a line and so counts a message whatever its arguments.
    bool Recu(const std::string& ligne) const {
        return std::find(journal.begin(), journal.end(), ligne) != journal.end();
    }
    long Compte(const std::string& debut) const {
        return std::count_if(journal.begin(), journal.end(),
                             [&](const std::string& l) { return l.rfind(debut, 0) == 0; });
    }

    EnvironnementEssai env;
    std::unique_ptr<HoteTexteurEssai> monHote;
    std::vector<std::string> journal;
};

TEST_F(TexteurCocoaEssai, LesZonesLuesDeDeuxSelectionneesFontCouranteLaSeconde) {
    // Both zones have a selection, so the choice of the current one is a real choice. In the
    // first, 5 to 11 covers "manger": the end is exclusive.
    HoteAZones({Zone(1, U("Il a manger une pomme."), 5, 11, "s"), Zone(2, U("Objet : été"), 0, 3, "sj")});
    auto agent = Agent();
    EXPECT_FALSE(agent->EstGenerique());
    EXPECT_TRUE(agent->AccepteRequete(U("9"), U("ModuleTexte"), 0));
    EXPECT_TRUE(Recu("setExclureTexteRepris 1"));
    EXPECT_EQ(agent->DonneIdAgentTexteur(), U("QuilMail"));

    InterfaceAgentTexteur::Zones zones;
    // The zones were already read during AccepteRequete. An unchanged journal size shows that
    // DonneZones sends nothing at all, not merely no second search for zones.
    const auto avant = journal.size();
    agent->DonneZones(zones);
    EXPECT_EQ(journal.size(), avant) << "the zones given are those read";
    ASSERT_EQ(zones.size(), 2u);
    EXPECT_EQ(agent->DonneZoneCourante(), agent->DonneZonesHote()[1].get());
    EXPECT_EQ(zones[0]->DonneIdentificateur(), U("1"));
    EXPECT_FALSE(zones[0]->EstSujet());
    EXPECT_TRUE(zones[1]->EstSujet());
    EXPECT_EQ(zones[0]->DonneChaine(), 22);
    EXPECT_EQ(zones[0]->DonneDebutSelection(), 5);

    // Frozen until the correction ends: a refresh reads nothing.
    agent->PrepareRequete(InterfaceAgentTexteur::kUsageCorrecteur);
    agent->ActualiseZones(0);
    EXPECT_EQ(Compte("chercheLesZonesACorriger"), 1);
    agent->FinCorrection();
    // The count covers the whole test, so 2 means this refresh alone asked the host again, once
    // FinCorrection had lifted the freeze.
    agent->ActualiseZones(1);
    EXPECT_EQ(Compte("chercheLesZonesACorriger"), 2);
}

TEST_F(TexteurCocoaEssai, UnHoteSansZonesEstLuParLeDecoupageGenerique) {
    ScriptHoteTexteur script;
    // The script gives no zones, only this text of 11 characters. The agent then has to ask for
    // its length and build a single zone from it, whose DonneChaine answers 11.
    script.texteSansZone = U("Une phrase.");
    Hote(std::move(script));
    auto agent = Agent();
    EXPECT_TRUE(agent->EstGenerique());
    agent->PrepareRequete(InterfaceAgentTexteur::kUsageCorrecteur);
    EXPECT_TRUE(Recu("textLength"));
    InterfaceAgentTexteur::Zones zones;
    agent->DonneZones(zones);
    ASSERT_EQ(zones.size(), 1u);
    EXPECT_EQ(zones[0]->DonneChaine(), 11);
}

TEST_F(TexteurCocoaEssai, LesModificationsEnAttenteRefusentLeCorrecteurSeulEtUnTexteNetNEstJamaisRefuse) {
    struct Cas {
        const char* drapeauxDerniere;
        int module;
        bool accepte;
    };
    // The same pending changes stop module 0 and let module 1 through, so the refusal depends on
    // the module as well as on the text.
    for (const Cas& cas : {Cas{"m", 0, false}, Cas{"m", 1, true}, Cas{"", 0, true}}) {
        SCOPED_TRACE(std::string(cas.drapeauxDerniere) + " " + std::to_string(cas.module));
        env.alertes.clear();
        // The tracked changes sit in the second zone, which has no selection. An agent that looked
        // only at the selected zone would wrongly accept the request.
        HoteAZones({Zone(1, U("Corps"), 0, 0, "s"), Zone(2, U("Objet"), 0, 0, cas.drapeauxDerniere)});
        auto agent = Agent();
        EXPECT_EQ(agent->AccepteRequete(U("9"), U("ModuleTexte"), cas.module), cas.accepte);
        if (cas.accepte) {
            EXPECT_TRUE(env.alertes.empty());
        } else {
            ASSERT_EQ(env.alertes.size(), 1u);
            EXPECT_EQ(env.alertes[0].type, DAlerteInfo::kTypeDialogueAvertissement);
            EXPECT_EQ(env.alertes[0].titre, "Le Correcteur ne peut corriger un texte comportant des "
                                            "modifications en attente d'acceptation.");
        }
        // The zones are kept: a second reading answers what the first found, not "changes pending".
        EXPECT_EQ(agent->LisZones(), std::string(cas.drapeauxDerniere) == "m");
        // Asking again must give the same verdict from the kept zones. The count of 1 just below
        // shows that two requests and a LisZones cost the host a single search.
        EXPECT_EQ(agent->AccepteRequete(U("9"), U("ModuleTexte"), cas.module), cas.accepte);
        EXPECT_EQ(Compte("chercheLesZonesACorriger"), 1);
        // Without this, the searches of earlier cases would add up and the count of 1 would fail
        // from the second case on.
        journal.clear();
    }
}

TEST_F(TexteurCocoaEssai, LaLimiteDOutlook) {
    struct Cas {
        const char* nom;
        int usage;
        std::int32_t numero;
        long longueur;
        std::int32_t debut;
        std::int32_t fin;
        const char* titre; // nullptr: no alert
        std::int32_t debutApres;
        std::int32_t finApres;
    };
    // The limit is 65,000 characters and concerns zone 1. With usage 0, an empty selection at 100
    // means the whole text, so 70,000 characters bring a warning; 10 to 20 stays below and brings
    // none; 10 to 65500 crosses it, yet the bounds are left alone. With usage 1, only a selection
    // beyond the limit matters: 66000 to 80000 comes back ending at 70000, the length of the text.
    const Cas cas[] = {
        {"corps vide au début", 0, 1, 70000, 100, 100, "Correction écourtée", 100, 100},
        {"corps vide au-delà", 0, 1, 70000, 66000, 66000, "Texte non accessible", 66000, 66000},
        {"sélection avant la limite", 0, 1, 70000, 10, 20, nullptr, 10, 20},
        {"sélection qui passe la limite", 0, 1, 70000, 10, 65500, "Correction écourtée", 10, 65500},
        {"dictionnaires au-delà", 1, 1, 70000, 66000, 80000, "Texte non accessible", 66000, 70000},
        {"dictionnaires avant", 1, 1, 70000, 100, 200, nullptr, 100, 200},
        {"zone 2", 0, 2, 70000, 100, 100, nullptr, 100, 100},
        {"64 999 caractères", 0, 1, 64999, 100, 100, nullptr, 100, 100},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        env.alertes.clear();
        HoteAZones({Zone(c.numero, TexteDeLongueur(c.longueur), c.debut, c.fin, "s")}, "QuilOutlook15_20");
        auto agent = Agent("Microsoft Outlook-4242-Message");
        // Too long a text is not a reason to refuse: the request is accepted in every case, and
        // the alert is looked for once PrepareRequete has run too.
        ASSERT_TRUE(agent->AccepteRequete(U("9"), U("ModuleTexte"), c.usage));
        agent->PrepareRequete(c.usage);
        if (!c.titre) {
            EXPECT_TRUE(env.alertes.empty());
        } else {
            ASSERT_EQ(env.alertes.size(), 1u);
            EXPECT_EQ(env.alertes[0].type, DAlerteInfo::kTypeDialogueErreur);
            EXPECT_EQ(env.alertes[0].titre, c.titre);
            const std::string attendu = c.usage == 0 ? "seuls les premiers 65 000 caractères seront vérifiés."
                                                     : "Votre sélection se trouve au-delà de la limite";
            EXPECT_NE(env.alertes[0].message.find(attendu), std::string::npos) << env.alertes[0].message;
            EXPECT_NE(env.alertes[0].message.find("\n\nPour plus d’information"), std::string::npos);
        }
        // This is the agent's own zone, not the one given to the host, so it shows any change the
        // agent made to the bounds.
        const auto& zone = agent->DonneZonesHote().front();
        EXPECT_EQ(zone->debutSelection, c.debutApres);
        EXPECT_EQ(zone->finSelection, c.finApres);
    }
    // Another connector never meets the limit.
    env.alertes.clear();
    // Same length, selection and usage as the first case above, which did raise an alert. What
    // differs is the connector's identifier and the host's name.
    HoteAZones({Zone(1, TexteDeLongueur(70000), 100, 100, "s")}, "QuilMail");
    auto agent = Agent();
    agent->AccepteRequete(U("9"), U("ModuleTexte"), 0);
    agent->PrepareRequete(0);
    EXPECT_TRUE(env.alertes.empty());
}

TEST_F(TexteurCocoaEssai, UneConnexionRompueLeResteJusquaUneNouvelleLecture) {
    HoteAZones({Zone(1, U("Il a manger une pomme."), 5, 11, "s")});
    auto agent = Agent();
    ASSERT_TRUE(agent->AccepteRequete(U("9"), U("ModuleTexte"), 0));
    EXPECT_FALSE(agent->ConnexionEstRompue());
    // The probe reads the empty range 0 to 0, which is valid whatever the length of the host's
    // text.
    EXPECT_TRUE(Recu("textRangeFrom_to 0 0"));
    EXPECT_TRUE(Recu("bringWindowToFront")) << "the probe brings the host forward";

    // The host goes away.
    env.hote = nullptr;
    // Both settings are needed. The false flag ends the connection already held, and the null host
    // makes the next attempt fail; with the flag alone, the agent would simply connect again.
    env.connexionValide = false;
    InterfaceAgentTexteur::Zones zones;
    agent->DonneZones(zones);
    // The failure shows only when a message is sent: this replacement can't reach the host, and
    // that puts the agent in the broken state.
    zones[0]->RemplaceTexte(5, 11, U("mangé"), false);
    EXPECT_TRUE(agent->EstRompue());
    EXPECT_TRUE(agent->ConnexionEstRompue());
    // Back again: frozen zones keep the connection broken, until the correction ends.
    env.hote = monHote.get();
    journal.clear();
    agent->ActualiseZones(0);
    EXPECT_TRUE(agent->ConnexionEstRompue());
    EXPECT_TRUE(journal.empty()) << "nothing is asked of a broken host";
    agent->FinCorrection();
    // The zones are no longer frozen, so this call really reads the host, and a successful reading
    // is what ends the broken state. ConnecteHote has set the validity flag back to true on the
    // way.
    agent->ActualiseZones(0);
    EXPECT_FALSE(agent->EstRompue());
    EXPECT_FALSE(agent->ConnexionEstRompue());
}

TEST_F(TexteurCocoaEssai, SansPeutCorrigerLeTexteDeLaPlageEstCompareAvantDEcrire) {
    struct Cas {
        bool hoteSait;
        const char* attendu;
        bool peut;
    };
    // The range 5 to 11 holds "manger". Each kind of host gets one matching and one differing
    // text, and both kinds must give the same answer.
    for (const Cas& c : {Cas{true, "manger", true}, Cas{true, "mangez", false}, Cas{false, "manger", true},
                         Cas{false, "mangez", false}}) {
        SCOPED_TRACE(std::string(c.hoteSait ? "sait " : "ne sait pas ") + c.attendu);
        ScriptHoteTexteur script;
        script.zones = {Zone(1, U("Il a manger une pomme."), 0, 0, "s")};
        if (!c.hoteSait)
            script.sans.insert(MessageTexteur::PeutCorrigerPlage);
        Hote(std::move(script));
        journal.clear();
        auto agent = Agent();
        agent->AccepteRequete(U("9"), U("ModuleTexte"), 0);
        InterfaceAgentTexteur::Zones zones;
        agent->DonneZones(zones);
        EXPECT_EQ(zones[0]->PeutCorriger(5, 11, U(c.attendu), false), c.peut);
        EXPECT_TRUE(Recu("selectTextRangeFrom_to_leID 5 11 1"));
        // The agent reads the range itself only when the host lacks PeutCorrigerPlage; otherwise
        // the host judges and this read would be a wasted exchange. A refusal is a normal answer
        // and must not break the agent.
        EXPECT_EQ(Recu("textRangeFrom_to 5 11"), !c.hoteSait);
        EXPECT_FALSE(agent->EstRompue());
    }
}

// A host whose text is long, and that gives its styled text as the program's message.
class HoteLong final : public QuilProtoTexteur {
public:
    explicit HoteLong(UniChaine texte) : monTexte(std::move(texte)) {}
    // Answers yes to the required messages alone, plus the styled text when avecStyles is set. The
    // agent must therefore manage without the other optional ones.
    bool RepondA(MessageTexteur message) override {
        return message == MessageTexteur::DonneTexteAvecAttributs ? avecStyles
                                                                  : DonneDescription(message).requis;
    }
    std::int32_t DonneLongueurTexte() override { return static_cast<std::int32_t>(monTexte.Longueur()); }
    std::optional<Selection> DonneSelection() override { return Selection{0, 0}; }
    std::optional<UniChaine> DonnePlage(std::int32_t de, std::int32_t a) override {
        // Counted before the bounds are checked, so a refused range is a request too. An end equal
        // to the length is accepted.
        ++demandes;
        if (de < 0 || a < de || a > monTexte.Longueur())
            return std::nullopt;
        return monTexte.SousChaine(de, a - de);
    }
    std::optional<UniChaine> DonneTexteAvecAttributs(std::int32_t de, std::int32_t a) override {
        ++demandesStyles;
        // A reply set by the test goes out as it stands, which lets it be malformed. Otherwise the
        // message is built from the requested range with one attribute of style 3.
        if (messageStyles)
            return messageStyles;
        sdd::ChaineNAvecAttributs texte(sdd::ChaineN::DepuisUniChaine(monTexte.SousChaine(de, a - de)));
        texte.AjouteAttribut(0, 2, 3);
        return UtilInterfaceAgentTexteur::CreeMessageChaineAvecAttributs(texte);
    }

    UniChaine monTexte;
    bool avecStyles = false;
    std::optional<UniChaine> messageStyles;
    int demandes = 0;
    int demandesStyles = 0;
};

TEST_F(TexteurCocoaEssai, LesTextesDePlageReviennentEntiersQuelleQueSoitLeurLongueur) {
    // Declared before the agent so that it is destroyed after it; the fixture doesn't own this
    // host.
    HoteLong hote(TexteDeLongueur(200000));
    env.hote = &hote;
    auto agent = Agent();
    const sdd::UniChaineAvecAttributs texte = agent->DonneTexteAvecStyles(0, 150000);
    EXPECT_EQ(texte.DonneTexte(), hote.monTexte.SousChaine(0, 150000));
    EXPECT_EQ(hote.demandes, 1) << "one request, whatever the length";
    // The count stays at 1 on the next line: a reversed range is answered with an empty text
    // without troubling the host.
    EXPECT_TRUE(agent->DonneTexteAvecStyles(10, 5).EstVide()) << "an end before the start";
    EXPECT_EQ(hote.demandes, 1);
    EXPECT_FALSE(agent->EstRompue());

    // The context of a long selection too.
    std::int32_t debut = 1000;
    std::int32_t fin = 120000;
    // Starts at -1 so that an output left unwritten can't pass for the expected 0. The positions
    // are relative to the context: from 1000 to 120000 it holds 119,000 characters, and the
    // selection fills it from 0 to 119000.
    std::int32_t position = -1;
    std::int32_t finPosition = -1;
    UniChaine contexte;
    agent->DonneContexte(&debut, &fin, contexte, &position, &finPosition);
    EXPECT_EQ(contexte.Longueur(), 119000);
    EXPECT_EQ(position, 0);
    EXPECT_EQ(finPosition, 119000);
}

TEST_F(TexteurCocoaEssai, LeTexteStyleEstLuEtUnMessageMalFormeCompteCommeRien) {
    HoteLong hote(U("Le chat dort."));
    hote.avecStyles = true;
    env.hote = &hote;
    auto agent = Agent();
    const sdd::UniChaineAvecAttributs styles = agent->DonneTexteAvecStyles(3, 7);
    EXPECT_EQ(styles.DonneTexte(), U("chat"));
    ASSERT_EQ(styles.DonneAttributs().size(), 1u);
    EXPECT_EQ(styles.DonneAttributs()[0].style, 3u);
    // The styled message already carries its text, so the plain range must not be requested as
    // well.
    EXPECT_EQ(hote.demandes, 0);

    const int connexions = env.connexions;
    hote.messageStyles = U("{pas du JSON");
    const sdd::UniChaineAvecAttributs simple = agent->DonneTexteAvecStyles(3, 7);
    EXPECT_EQ(simple.DonneTexte(), U("chat"));
    EXPECT_TRUE(simple.DonneAttributs().empty());
    EXPECT_EQ(hote.demandes, 1) << "the plain text is asked instead";
    EXPECT_EQ(env.connexions, connexions + 1) << "the host is connected again";
}

TEST_F(TexteurCocoaEssai, LeProcessusDeLHoteVientDeSonNom) {
    struct Cas {
        const char* nom;
        std::int32_t pidRequete;
        std::int32_t pid;
    };
    // A number after the first dash wins over the request's process. With no such part, the
    // request's 99 is used; with a part that isn't a number, the result is 0 and not 99. A local
    // name also keeps the request's process.
    const Cas cas[] = {
        {"Mail-1234-Message", 99, 1234},
        {"Mail-Message", 99, 99},
        {"Mail-abc-Message", 99, 0},
        {"!!local!!-00ab-suite", 99, 99},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // The check below looks at the first entry, which would otherwise be the one from the
        // previous case.
        env.pidsAttendus.clear();
        HoteAZones({Zone(1, U("Texte"), 0, 0, "s")});
        auto agent = Agent(c.nom, c.pidRequete);
        EXPECT_EQ(agent->DonnePid(), c.pid);
        if (!EstNomTexteurLocal(U(c.nom))) {
            ASSERT_FALSE(env.pidsAttendus.empty());
            EXPECT_EQ(env.pidsAttendus.front(), c.pid) << "the host must be that process";
        } else {
            EXPECT_TRUE(env.pidsAttendus.empty()) << "a local name never goes on the bus";
        }
    }
}

TEST_F(TexteurCocoaEssai, UnDocumentDuProgrammeSeTrouveParLeRegistreAChaqueEchange) {
    HoteAZones({Zone(1, U("Texte"), 0, 0, "s")});
    // HoteAZones has just made this host reachable by bus; taking it away leaves the registry as
    // the only way to find it.
    env.hote = nullptr;
    const char* nom = "!!local!!-00ab";
    env.locaux[std::u16string(U(nom).Vue())] = monHote.get();
    auto agent = Agent(nom);
    EXPECT_TRUE(agent->EstTexteurLocal());
    EXPECT_FALSE(agent->EstGenerique());
    EXPECT_EQ(agent->DonneInterfaceAgentCourrielleur(), nullptr) << "a document of the program is no mail";
    EXPECT_TRUE(agent->AccepteRequete(U("9"), U("ModuleTexte"), 0));
    EXPECT_FALSE(agent->ZonesSontLues()) << "an in-process host is read again every time";
    agent->AmeneTexteurAuPremierPlan();
    EXPECT_TRUE(Recu("bringAppToFront"));
    // The host object still exists, so an agent that had kept a pointer to it would see no break.
    // Only a fresh lookup in the registry can notice the closing.
    env.locaux.clear(); // the document closed
    EXPECT_TRUE(agent->ConnexionEstRompue());
}

TEST_F(TexteurCocoaEssai, RemplacerLaSelectionParUnMotLeLaisseSelectionne) {
    HoteAZones({Zone(1, U("Elle voit leur chat."), 10, 14, "s")});
    auto agent = Agent();
    agent->AccepteRequete(U("9"), U("ModuleTexte"), 1);
    agent->RemplaceSelection(U("mon"));
    EXPECT_TRUE(Recu("replaceTextRangeFromNSString_to_with 10 14 mon"));
    // "leur" covers 10 to 14. The new word has 3 letters, so the selection must end at 13; keeping
    // the old end would take in the following space.
    EXPECT_TRUE(Recu("selectTextRangeFrom_to_leID 10 13 1"));
    EXPECT_EQ(monHote->DonneZones()[0].texte, U("Elle voit mon chat."));
}

TEST_F(TexteurCocoaEssai, SelectionsEtRemplacementsSelonCeQueLHoteSait) {
    struct Cas {
        const char* nom;
        std::vector<MessageTexteur> sans;
        const char* application;
        const char* selection;
        bool visible;
        const char* remplacement;
    };
    // The second host lacks the newer messages, and the agent falls back on the older ones, whose
    // selection carries no zone number. The third knows them all: there the application's
    // identifier alone stops makeSelectionVisible.
    const Cas cas[] = {
        {"complet",
         {},
         "com.apple.mail",
         "selectTextRangeFrom_to_leID 0 2 1",
         true,
         "replaceTextRangeFromNSString_to_with 0 2 Elle"},
        {"ancien",
         {MessageTexteur::SelectionnePlage, MessageTexteur::RemplacePlageTexte},
         "com.apple.mail",
         "selectTextRangeFrom_to 0 2",
         true,
         "replaceTextRangeFrom_to_with 0 2 Elle"},
        {"Nisus",
         {},
         "com.nisus.NisusWriter",
         "selectTextRangeFrom_to_leID 0 2 1",
         false,
         "replaceTextRangeFromNSString_to_with 0 2 Elle"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        ScriptHoteTexteur script;
        script.zones = {Zone(1, U("Il a mangé."), 0, 0, "s")};
        script.sans.insert(c.sans.begin(), c.sans.end());
        Hote(std::move(script));
        env.identifiantApplication = U(c.application);
        // Lines left by the previous case would satisfy the checks below, and would make the third
        // case find a makeSelectionVisible it never received.
        journal.clear();
        auto agent = Agent();
        agent->AccepteRequete(U("9"), U("ModuleTexte"), 0);
        InterfaceAgentTexteur::Zones zones;
        agent->DonneZones(zones);
        zones[0]->Selectionne(0, 2);
        zones[0]->RemplaceTexte(0, 2, U("Elle"), false);
        EXPECT_TRUE(Recu(c.selection));
        EXPECT_EQ(Recu("makeSelectionVisible"), c.visible);
        EXPECT_TRUE(Recu(c.remplacement));
        EXPECT_EQ(monHote->DonneZones()[0].texte, U("Elle a mangé."));
        EXPECT_FALSE(agent->EstRompue());
    }
}

TEST_F(TexteurCocoaEssai, LesConnexionsSontGardeesTantQuElleValentEtLaFinEstAnnoncee) {
    HoteAZones({Zone(1, U("Il a mangé."), 0, 0, "s")});
    auto agent = Agent();
    agent->AccepteRequete(U("9"), U("ModuleTexte"), 0);
    agent->ConnexionEstRompue();
    agent->SynchroFinie();
    EXPECT_EQ(env.connexions, 1) << "a burst of exchanges opens one connection";
    // The connection held is now invalid while the host is still there, so the next exchange opens
    // a second one instead of breaking the agent.
    env.connexionValide = false;
    agent->SynchroFinie();
    EXPECT_EQ(env.connexions, 2);
    agent.reset();
    EXPECT_TRUE(Recu("texteurMeurt"));

    // A broken agent tells nothing.
    journal.clear();
    agent = Agent();
    agent->Romps();
    agent.reset();
    EXPECT_FALSE(Recu("texteurMeurt"));
}

TEST_F(TexteurCocoaEssai, LeCourrielEstLuEntierEtEnvoyeParLAgent) {
    HoteAZones({Zone(1, U("Bonjour,"), 0, 0, "s"), Zone(2, U("Objet"), 0, 0, "j")});
    // Differs from the fixture's default of true, so that the 0 sent for the zones can be told
    // from the 1 sent for the mail's text.
    env.exclure = false;
    auto agent = Agent("Mail-4242-Message");
    agent->AccepteRequete(U("9"), U("ModuleTexte"), 0);
    EXPECT_TRUE(Recu("setExclureTexteRepris 0")) << "the user's setting for the zones";
    journal.clear();
    // Only the body comes back: the second zone, marked as a subject, is left out.
    EXPECT_EQ(agent->DonneTexteCourriel(UniChaine()), U("Bonjour,"));
    EXPECT_TRUE(Recu("setExclureTexteRepris 1")) << "never quoted text in the mail's text";
    EXPECT_EQ(agent->DonneInterfaceAgentCourrielleur(), static_cast<InterfaceAgentCourrielleur*>(agent.get()));
    // The mail is identified by the host's full name, not by the identifier given to the agent's
    // constructor.
    EXPECT_EQ(agent->DonneIdentificateurCourriel(), U("Mail-4242-Message"));
    EXPECT_TRUE(agent->EnvoieCourrielParWebSocket());
    ASSERT_EQ(env.courriels.size(), 1u);
    EXPECT_EQ(env.courriels[0],
              std::make_pair(std::string("Mail-4242-Message"), std::string("QuillaneMail")));
}

} // namespace
