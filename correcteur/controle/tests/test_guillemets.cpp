// Quotation spans: found from the engine's paired signs as the sentences are shown (across sentences
// too), never from brackets, each once; walked span by span; moved by a correction; and the shown
// sentence at a view position.

#include "ControleurEssai.h"
#include "correcteur/controle/Affichage.h"
#include "correcteur/controle/ContexteChargement.h"
#include "correcteur/controle/FluxPhrasesAnalysees.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Borne = CtrlCorrecteurImpl::Borne;

class Guillemets : public Controleur {
protected:
    // The controller showing `texte` (nothing scripted: the quotation marks come from the words).
    void Ouvre(const std::u16string& texte) {
        ASSERT_NE(OuvreScript("langue | fr\n", texte), nullptr);
        ASSERT_EQ(maFenetre->monTexte.substr(0, texte.size()), texte);
    }
    Affichage* Phrase(int i) const { return monControleur->DonneFlux().DonneAffichee(i); }
    int NombrePhrases() const { return monControleur->DonneFlux().DonneNombreAffichees(); }
    // The view text of each span, in list order.
    std::vector<std::u16string> Passages() const {
        std::vector<std::u16string> passages;
        for (const Borne& b : monControleur->DonneGuillemets())
            passages.push_back(maFenetre->monTexte.substr(static_cast<std::size_t>(b.debut),
                                                          static_cast<std::size_t>(b.fin - b.debut)));
        return passages;
    }
    // The span of the n-th occurrence of `passage` in the view.
    Borne Plage(const std::u16string& passage, int n = 0) const {
        std::size_t p = maFenetre->monTexte.find(passage);
        while (n-- > 0)
            p = maFenetre->monTexte.find(passage, p + 1);
        return Borne{static_cast<int>(p), static_cast<int>(p + passage.size())};
    }
};

} // namespace

// Each text gives the passages between its quotation marks; brackets, parentheses and braces are
// paired signs too, but never quotation spans.
TEST_F(Guillemets, LesPairesDeGuillemetsDonnentLeursPassagesEtLesParenthesesAucun) {
    struct Cas {
        std::u16string texte;
        std::vector<std::u16string> passages;
    };
    const Cas cas[] = {
        {u"Il a dit « oui » hier.", {u"« oui »"}},
        {u"Il (le chat) dort [enfin] {là}.", {}},
        {u"Il (dit « non ») et “oui” encore.", {u"« non »", u"“oui”"}},
        {u"Elle a dit \"bien\" puis « mal ».", {u"\"bien\"", u"« mal »"}},
        {u"Un « deux (trois) » quatre.", {u"« deux (trois) »"}},
        // Opened in the first sentence, closed in the second.
        {u"Il dit : « Je viens. Attends-moi. » Puis il part.", {u"« Je viens. Attends-moi. »"}},
    };
    for (const Cas& c : cas) {
        Ouvre(c.texte);
        EXPECT_EQ(Passages(), c.passages) << UniChaine(c.texte).EnUTF8();
    }
}

// A pair that closes in a later sentence is found when that sentence is shown; from the earlier one
// only with the option (a sentence shown again); never twice.
TEST_F(Guillemets, UnePaireSurDeuxPhrasesVientDeLaPhraseQuiLaFermeOuAvecLOptionDeCelleQuiLOuvre) {
    Ouvre(u"Il dit : « Je viens. Attends-moi. » Puis il part.");
    ASSERT_GE(NombrePhrases(), 2);
    Affichage* ouvrante = Phrase(0);
    Affichage* fermante = Phrase(1);
    ASSERT_NE(ouvrante->DonneTexte().u16().find(u'«'), std::u16string::npos);
    ASSERT_NE(fermante->DonneTexte().u16().find(u'»'), std::u16string::npos);
    const std::vector<Borne> attendu{Plage(u"« Je viens. Attends-moi. »")};
    EXPECT_EQ(monControleur->DonneGuillemets(), attendu);

    monControleur->VideStatistiques(true);
    monControleur->AjouteGuillemets(ouvrante, true, false);
    EXPECT_TRUE(monControleur->DonneGuillemets().empty());
    monControleur->AjouteGuillemets(ouvrante, true, true);
    EXPECT_EQ(monControleur->DonneGuillemets(), attendu);

    std::vector<Borne> nouvelles;
    monControleur->ChercheGuillemetsPhrase(nouvelles, fermante, true);
    EXPECT_TRUE(nouvelles.empty());
    EXPECT_EQ(monControleur->DonneGuillemets(), attendu);

    // A reset without the quotations keeps them.
    monControleur->VideStatistiques(false);
    EXPECT_EQ(monControleur->DonneGuillemets(), attendu);
}

// The text laid again drops the spans and finds them at their new place, once.
TEST_F(Guillemets, UnTexteReluRetrouveSesPassagesASaNouvellePlace) {
    Ouvre(u"Il dit : « Je viens. Attends-moi. » Puis il part.");
    monDocument->monTexte = u"Bonjour. Il dit : « Je viens. Attends-moi. » Puis il part.";
    monDocument->modifie = true;
    monControleur->RelisDocumentOriginal();
    ASSERT_TRUE(Attends([&] { return Termine(); }));
    EXPECT_EQ(Passages(), std::vector<std::u16string>{u"« Je viens. Attends-moi. »"});
    EXPECT_EQ(monControleur->DonneGuillemets().front().debut, 18);

    monControleur->ChargeTextes(ContexteChargement::kPhrasesDuMoteur | ContexteChargement::kToutAChange);
    ASSERT_TRUE(Attends([&] { return Termine(); }));
    EXPECT_EQ(Passages(), std::vector<std::u16string>{u"« Je viens. Attends-moi. »"});
}

// Wherever the edit falls (before, between, inside or around the pairs, a pair across two sentences,
// a pair that comes or goes), a re-read finds the spans a fresh reading of the new text finds.
TEST_F(Guillemets, UneRelectureTrouveLesPassagesDUneLectureNeuve) {
    struct Cas {
        std::u16string avant;
        std::u16string apres;
    };
    const Cas cas[] = {
        {u"Il dit « oui ». Elle dit « non ».", u"Il dit « oui ». Puis rien. Elle dit « non »."},
        {u"« Un. Deux. » Trois « quatre ».", u"« Un. Deux. » Trois « quatre » et (cinq)."},
        {u"A « b ». C « d ». E f.", u"A « b ». E f."},
        {u"Il dit : « Je viens. Attends-moi. » Puis il part.",
         u"Il dit : « Je viens vite. Attends-moi. » Puis il part."},
        {u"Sans rien. Toujours rien.", u"Sans « rien ». Toujours “rien”."},
        {u"Elle a dit \"bien\" puis « mal ». Fin.", u"Elle a dit puis « mal ». Fin."},
    };
    for (const Cas& c : cas) {
        Ouvre(c.apres);
        const std::vector<std::u16string> neuve = Passages();
        Ouvre(c.avant);
        monDocument->monTexte = c.apres;
        monDocument->modifie = true;
        monControleur->RelisDocumentOriginal();
        ASSERT_TRUE(Attends([&] { return Termine(); }));
        EXPECT_EQ(Passages(), neuve) << UniChaine(c.apres).EnUTF8();
    }
}

// From a span's own bounds the walk gives the next (previous) span, never the same one; the offset
// is that of the span's sentence from the current one.
TEST_F(Guillemets, LesPassagesSeParcourentUnAUnDansLesDeuxSens) {
    Ouvre(u"« Un » et « deux ». Puis « trois ».");
    ASSERT_EQ(NombrePhrases(), 2);
    const Borne un = Plage(u"« Un »"), deux = Plage(u"« deux »"), trois = Plage(u"« trois »");
    ASSERT_EQ(monControleur->DonneGuillemets(), (std::vector<Borne>{un, deux, trois}));
    ASSERT_EQ(monControleur->DonneIndiceCourante(), 0);

    int decalage = -7, debut = -1, fin = -1;
    std::vector<std::pair<Borne, int>> suivants;
    // Bounded: a walk that stays on a span would never end.
    for (int k = 0; k < 5 && monControleur->GuillemetsSuivants(decalage, debut, fin); ++k)
        suivants.push_back({Borne{debut, fin}, decalage});
    EXPECT_EQ(suivants, (std::vector<std::pair<Borne, int>>{{un, 0}, {deux, 0}, {trois, 1}}));
    EXPECT_EQ((Borne{debut, fin}), trois);

    std::vector<Borne> precedents;
    for (int k = 0; k < 5 && monControleur->GuillemetsPrecedents(decalage, debut, fin); ++k)
        precedents.push_back(Borne{debut, fin});
    EXPECT_EQ(precedents, (std::vector<Borne>{deux, un}));

    // Between two spans, and past the last.
    debut = fin = deux.fin;
    ASSERT_TRUE(monControleur->GuillemetsSuivants(decalage, debut, fin));
    EXPECT_EQ((Borne{debut, fin}), trois);
    debut = fin = 1000;
    ASSERT_TRUE(monControleur->GuillemetsPrecedents(decalage, debut, fin));
    EXPECT_EQ((Borne{debut, fin}), trois);
    EXPECT_EQ(decalage, 1);
}

// The first span in list order that overlaps [a, b): touching it at either end is not overlapping.
TEST_F(Guillemets, LePassageDansUnePlageEstLePremierQuiLaChevauche) {
    Ouvre(u"« Un » et « deux » fin.");
    const Borne un = Plage(u"« Un »"), deux = Plage(u"« deux »");
    struct Cas {
        const char* nom;
        int a, b;
        bool trouve;
        Borne attendu;
    };
    const Cas cas[] = {
        {"dedans", un.debut + 1, un.debut + 2, true, un},
        {"meme plage", un.debut, un.fin, true, un},
        {"colle a la fin", un.fin, deux.debut, false, {}},
        {"finit au debut", 0, un.debut, false, {}},
        {"deborde a gauche", un.fin - 1, deux.debut, true, un},
        {"deborde a droite", un.fin, deux.debut + 1, true, deux},
        {"couvre les deux", 0, 1000, true, un},
        {"vide dedans", un.debut + 1, un.debut + 1, true, un},
        {"apres tout", deux.fin, 1000, false, {}},
    };
    for (const Cas& c : cas) {
        int debut = -1, fin = -1;
        EXPECT_EQ(monControleur->GuillemetsDansPlage(c.a, c.b, debut, fin), c.trouve) << c.nom;
        if (c.trouve) {
            EXPECT_EQ((Borne{debut, fin}), c.attendu) << c.nom;
        }
    }
}

// The shown sentence at a view position: the first before the text, the last past its end, none (and
// index 0) without shown sentences.
TEST_F(Guillemets, LaPhraseAUnePositionEstCelleDeSonDebut) {
    Scripte("langue | fr\n");
    Cree();
    int indice = -1;
    EXPECT_EQ(monControleur->DonnePhraseA(5, &indice), nullptr);
    EXPECT_EQ(indice, 0);

    Ouvre(u"Un chat. Deux chiens. Trois oiseaux.");
    ASSERT_EQ(NombrePhrases(), 3);
    const int debut1 = Phrase(1)->DonneDebut();
    const int debut2 = Phrase(2)->DonneDebut();
    const int fin = debut2 + Phrase(2)->DonneLongueur(true);
    struct Cas {
        int position;
        int indice;
    };
    const Cas cas[] = {{-10, 0},    {0, 0},       {debut1 - 1, 0}, {debut1, 1},   {debut2 - 1, 1},
                       {debut2, 2}, {fin - 1, 2}, {fin, 2},        {fin + 100, 2}};
    for (const Cas& c : cas) {
        indice = -1;
        EXPECT_EQ(monControleur->DonnePhraseA(c.position, &indice), Phrase(c.indice)) << c.position;
        EXPECT_EQ(indice, c.indice) << c.position;
    }
}

// A correction of a token moves the paired signs after the token's zone position and each span
// bound after the token's start, the two bounds of a span on their own.
TEST_F(Guillemets, UnDecalageDeplaceLesSignesEtLesBornesApresLeJeton) {
    const std::u16string texte = u"« Un » et « deux » fin.";
    struct Cas {
        const char* nom;
        int jeton;
        std::vector<SigneJumele> signes;
        std::vector<Borne> passages;
    };
    // Tokens: « Un » et « deux » fin .
    const int o1 = 0, f1 = 5, o2 = 10, f2 = 17;
    const Cas cas[] = {
        {"le guillemet ouvrant",
         0,
         {{o1, f1 + 3}, {o2 + 3, f2 + 3}},
         {{o1, f1 + 1 + 3}, {o2 + 3, f2 + 1 + 3}}},
        {"dans le premier passage",
         1,
         {{o1, f1 + 3}, {o2 + 3, f2 + 3}},
         {{o1, f1 + 1 + 3}, {o2 + 3, f2 + 1 + 3}}},
        {"entre les passages", 3, {{o1, f1}, {o2 + 3, f2 + 3}}, {{o1, f1 + 1}, {o2 + 3, f2 + 1 + 3}}},
        {"le guillemet fermant", 6, {{o1, f1}, {o2, f2}}, {{o1, f1 + 1}, {o2, f2 + 1 + 3}}},
        {"apres tout", 7, {{o1, f1}, {o2, f2}}, {{o1, f1 + 1}, {o2, f2 + 1}}},
    };
    for (const Cas& c : cas) {
        Ouvre(texte);
        const std::vector<SigneJumele> paires{{o1, f1}, {o2, f2}};
        ASSERT_EQ(monControleur->DonneSignesJumeles(), std::vector<std::vector<SigneJumele>>{paires});
        ASSERT_EQ(monControleur->DonneGuillemets(), (std::vector<Borne>{{o1, f1 + 1}, {o2, f2 + 1}}));
        monControleur->DecaleSignes(Phrase(0), c.jeton, 3);
        EXPECT_EQ(monControleur->DonneSignesJumeles(), std::vector<std::vector<SigneJumele>>{c.signes})
            << c.nom;
        EXPECT_EQ(monControleur->DonneGuillemets(), c.passages) << c.nom;
    }
}

// The real engine: a French text with a quotation in guillemets shows its span.
TEST_F(ControleurMoteurReel, UnTexteFrancaisAvecDesGuillemetsDonneSonPassage) {
    const std::u16string texte =
        u"Le maire a déclaré : « Nous ouvrirons la piscine demain. » Les enfants sont contents.";
    DocumentCorrigeEssai document(texte);
    ASSERT_TRUE(OuvreEtAttends(document));
    const std::u16string passage = u"« Nous ouvrirons la piscine demain. »";
    const int debut = static_cast<int>(maFenetre->monTexte.find(passage));
    ASSERT_GE(debut, 0);
    EXPECT_EQ(monControleur->DonneGuillemets(),
              (std::vector<CtrlCorrecteurImpl::Borne>{{debut, debut + static_cast<int>(passage.size())}}));
}
