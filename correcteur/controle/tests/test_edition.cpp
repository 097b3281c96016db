// Edits typed in the corrector view: which changes the view may make, and how the pending edit
// reaches the document.

#include "ControleurEssai.h"
#include "correcteur/controle/Affichage.h"
#include "correcteur/controle/FluxPhrasesAnalysees.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A document of one or more zones (the first may be a mail's subject) that keeps its zones' texts
// for the controller's checks.
class DocumentZones : public DocumentCorrigeEssai {
public:
    DocumentZones(std::vector<std::u16string> zones, bool sujet)
        : DocumentCorrigeEssai(zones.empty() ? std::u16string() : zones.front()), mesZones(std::move(zones)),
          monSujet(sujet) {
        for (const auto& z : mesZones)
            mesTextes.emplace_back(z);
    }
    // Zone 0 is monTexte, which the corrections written change.
    void DonneInfosZones(ZonesPourMoteur& sortie) const override {
        mesTextes[0] = UniChaine(monTexte);
        for (std::size_t i = 0; i < mesZones.size(); ++i)
            sortie.zones.push_back(TexteDeZone{mesTextes[i], 0, static_cast<std::int32_t>(mesTextes[i].Longueur()),
                                               monSujet && i == 0});
    }
    int DonneNombreZones() const override { return static_cast<int>(mesZones.size()); }
    const UniChaine* DonneTexteZone(int zone) const override {
        if (zone == 0 && !monCacheZone0.EstVide())
            return &monCacheZone0;
        return zone >= 0 && zone < static_cast<int>(mesTextes.size()) ? &mesTextes[static_cast<std::size_t>(zone)]
                                                                      : nullptr;
    }
    // The zone's copy as the host prepared it, when it differs from the text the engine cut.
    UniChaine monCacheZone0;

    std::vector<std::u16string> mesZones;
    mutable std::vector<UniChaine> mesTextes;
    bool monSujet = false;
};

class Edition : public Controleur {
protected:
    // The corrector shows the document's zones, analysed.
    CtrlCorrecteurImpl& Ouvre(std::vector<std::u16string> zones, bool sujet = false) {
        Scripte("langue | fr\n");
        CtrlCorrecteurImpl& controleur = Cree();
        monDocumentZones = std::make_unique<DocumentZones>(std::move(zones), sujet);
        EXPECT_TRUE(controleur.OuvreDocument(monDocumentZones.get()));
        EXPECT_TRUE(Attends([&] { return Termine(); }));
        return controleur;
    }
    // The view asks, then makes the change and reports it, as its key handlers do.
    bool Tape(int debut, int fin, const std::u16string& texte) {
        if (!monControleur->PeutChangerTexte(debut, fin, UniChaine(texte)))
            return false;
        maFenetre->RemplaceTexte(debut, fin, UniChaine(texte));
        monControleur->TexteAChange(debut, fin, UniChaine(texte));
        return true;
    }
    int Position(const std::u16string& extrait) const {
        return static_cast<int>(maFenetre->monTexte.find(extrait));
    }
    std::vector<std::string> Ecritures() const {
        std::vector<std::string> ecritures;
        for (const auto& e : monDocumentZones->journal)
            if (e.starts_with("ecris"))
                ecritures.push_back(e);
        return ecritures;
    }

    std::unique_ptr<DocumentZones> monDocumentZones;
};

TEST_F(Edition, LesChangementsRefusesEtAcceptes) {
    struct Cas {
        const char* nom;
        std::vector<std::u16string> zones;
        bool sujet;
        // Where the change starts: the offset of `apres` in the view plus `decalage`; it removes
        // `longueur` characters and types `texte`.
        std::u16string apres;
        int decalage;
        int longueur;
        std::u16string texte;
        bool accepte;
    };
    const Cas cas[] = {
        {"une lettre", {u"Un chat dort. Il pleut."}, false, u"chat", 0, 0, u"x", true},
        {"une tabulation", {u"Un chat dort. Il pleut."}, false, u"chat", 0, 0, u"\t", false},
        {"une espace insécable", {u"Un chat dort."}, false, u"chat", 0, 0, u"\u00A0", true},
        {"un troisième blanc", {u"Un  chat dort."}, false, u"chat", 0, 0, u" ", true},
        {"un quatrième blanc", {u"Un   chat dort."}, false, u"chat", 0, 0, u" ", false},
        {"un deuxième saut de ligne", {u"Un chat dort.\nIl pleut."}, false, u"Il", 0, 0, u"\r", true},
        {"un troisième saut de ligne", {u"Un chat dort.\n\nIl pleut."}, false, u"Il", 0, 0, u"\r", false},
        {"une espace en début de paragraphe", {u"Un chat dort.\nIl pleut."}, false, u"Il", 0, 0, u" ", false},
        {"à cheval sur le sujet et le corps", {u"Bonjour", u"Un chat dort."}, true, u"jour", 2, 4, u"x", false},
        {"dans le corps d'un courriel", {u"Bonjour", u"Un chat dort."}, true, u"chat", 0, 0, u"x", true},
        {"par-dessus une marque de cellule", {u"Un chat\u0007 dort."}, false, u"\u0007", 0, 1, u"x", false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Ouvre(c.zones, c.sujet);
        const int debut = Position(c.apres);
        ASSERT_GE(debut, 0) << "vue : " << UniChaine(maFenetre->monTexte).EnUTF8();
        EXPECT_EQ(monControleur->PeutChangerTexte(debut + c.decalage, debut + c.decalage + c.longueur,
                                                  UniChaine(c.texte)),
                  c.accepte)
            << "vue : " << UniChaine(maFenetre->monTexte).EnUTF8();
    }
}

// A mark of the host that ends its zone is a character of the range like any other.
TEST_F(Edition, LaMarqueQuiTermineLaZoneNeSeRemplacePas) {
    Ouvre({u"Un chat dort.\u0011"});
    const int marque = Position(u"\u0011");
    ASSERT_GE(marque, 0);
    EXPECT_TRUE(monControleur->PeutChangerTexte(marque - 1, marque, UniChaine(u"!")));
    EXPECT_FALSE(monControleur->PeutChangerTexte(marque - 1, marque + 1, UniChaine(u"!")));

    // The zone's own copy is examined to its last character, whatever the engine's sentences hold.
    Ouvre({u"Un chat dort.!"});
    monDocumentZones->monCacheZone0 = UniChaine(u"Un chat dort.\u0011");
    const int dernier = Position(u"!");
    ASSERT_GE(dernier, 0);
    EXPECT_TRUE(monControleur->PeutChangerTexte(dernier - 1, dernier, UniChaine(u"?")));
    EXPECT_FALSE(monControleur->PeutChangerTexte(dernier, dernier + 1, UniChaine(u"?")));
}

TEST_F(Edition, UnPointSuiviDUneMajusculeEstEcritAussitot) {
    Ouvre({u"Un chat dort"});
    monDocumentZones->zoneEnMemoire = true;
    const int fin = Position(u"dort") + 4;
    ASSERT_TRUE(Tape(fin, fin, u"."));
    EXPECT_TRUE(monControleur->EstEditionEnAttente());
    EXPECT_TRUE(Ecritures().empty());
    // The letter after the full stop opens a new sentence: the edit goes to the document at once.
    ASSERT_TRUE(Tape(fin + 1, fin + 1, u" I"));
    EXPECT_FALSE(monControleur->EstEditionEnAttente());
    EXPECT_EQ(Ecritures(), std::vector<std::string>{"ecris 0 12-12 . I"});
    EXPECT_EQ(monDocumentZones->monTexte, u"Un chat dort. I");
}

TEST_F(Edition, LesFrappesSeSuiventEnUneSeuleEdition) {
    Ouvre({u"Un chat dort. Il pleut."});
    monDocumentZones->zoneEnMemoire = true;
    const int chat = Position(u"chat");
    ASSERT_TRUE(Tape(chat + 4, chat + 4, u"o"));
    ASSERT_TRUE(Tape(chat + 5, chat + 5, u"n"));
    // Backspace over the last letter typed.
    ASSERT_TRUE(Tape(chat + 5, chat + 6, u""));
    EXPECT_EQ(monControleur->DonneTexteEdition().u16(), u"o");
    EXPECT_EQ(monControleur->DonneDebutEdition(), chat + 4);
    EXPECT_EQ(monControleur->DonneFinEdition(), chat + 4);
    const Affichage* premiere = monControleur->DonneFlux().DonneAffichee(0);
    EXPECT_TRUE(premiere->DonneDrapeaux() & Affichage::kEditeeDansVue);
    monControleur->ValideEdition();
    EXPECT_EQ(Ecritures(), std::vector<std::string>{"ecris 0 7-7 o"});
    EXPECT_FALSE(monControleur->EstEditionEnAttente());
}

// A change away from the pending edit writes that edit first, then starts the next one.
TEST_F(Edition, UneFrappeAilleursEcritDAbordLEditionEnAttente) {
    Ouvre({u"Un chat dort. Il pleut."});
    monDocumentZones->zoneEnMemoire = true;
    const int chat = Position(u"chat");
    ASSERT_TRUE(Tape(chat + 4, chat + 4, u"o"));
    EXPECT_TRUE(Ecritures().empty());
    const int il = Position(u"Il");
    ASSERT_TRUE(Tape(il + 2, il + 2, u"s"));
    EXPECT_EQ(Ecritures(), std::vector<std::string>{"ecris 0 7-7 o"});
    EXPECT_TRUE(monControleur->EstEditionEnAttente());
    EXPECT_EQ(monControleur->DonneTexteEdition().u16(), u"s");
    monControleur->ValideEdition();
    EXPECT_EQ(monDocumentZones->monTexte, u"Un chato dort. Ils pleut.");
}

// An edit that cannot be placed in the document is not lost without a word: the user is told, as
// when the host refuses it.
TEST_F(Edition, UneEditionQuiNeSePlacePasEstSignalee) {
    Ouvre({u"Un chat dort."});
    const int longueur = static_cast<int>(maFenetre->monTexte.size());
    // The view reports a change beyond the sentences it shows.
    monControleur->TexteAChange(longueur + 5, longueur + 5, UniChaine(u"x"));
    ASSERT_TRUE(monControleur->EstEditionEnAttente());
    monDelegue.alertes.clear();
    monControleur->ValideEdition();
    EXPECT_FALSE(monControleur->EstEditionEnAttente());
    EXPECT_TRUE(Ecritures().empty());
    ASSERT_EQ(monDelegue.alertes.size(), 1u);
    EXPECT_EQ(monDelegue.alertes[0].DonneMessage().EnUTF8(),
              "Quillane ne peut effectuer la correction, car un décalage de caractères en résulterait.");
}

TEST_F(Edition, RienSansDocumentNiPendantUnTraitement) {
    Ouvre({u"Un chat dort."});
    const int chat = Position(u"chat");
    monControleur->MetsTraitementEnCours(true);
    EXPECT_FALSE(monControleur->PeutChangerTexte(chat, chat, UniChaine(u"x")));
    monControleur->TexteAChange(chat, chat, UniChaine(u"x"));
    EXPECT_FALSE(monControleur->EstEditionEnAttente());
    monControleur->MetsTraitementEnCours(false);
    monControleur->DetacheDocument(false, nullptr);
    EXPECT_FALSE(monControleur->PeutChangerTexte(chat, chat, UniChaine(u"x")));
}

TEST(ExtraitAcceptable, BlancsEtSautsDeLigne) {
    EXPECT_TRUE(CtrlCorrecteurImpl::ExtraitAcceptable(UniChaine(u"a   b\r\rc")));
    EXPECT_FALSE(CtrlCorrecteurImpl::ExtraitAcceptable(UniChaine(u"a    b")));
    EXPECT_FALSE(CtrlCorrecteurImpl::ExtraitAcceptable(UniChaine(u"a\r\r\rb")));
    EXPECT_FALSE(CtrlCorrecteurImpl::ExtraitAcceptable(UniChaine(u"a\r b")));
    EXPECT_TRUE(CtrlCorrecteurImpl::ExtraitAcceptable(UniChaine(u"a \rb")));
}

} // namespace
