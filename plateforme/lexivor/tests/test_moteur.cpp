// The correction engine: sentences, threads, reports, interruption, invalidation, positions,
// languages and word data, with the small modules of EnvironnementMoteur.

#include "EnvironnementMoteur.h"

#include "fondrel/Exceptions.h"
#include "fondrel/FluxSortie.h"
#include "fondrel/TamponMemoire.h"
#include "lexivor/AnalysePhrase.h"
#include "lexivor/CacheMots.h"
#include "lexivor/ClientCorr.h"
#include "lexivor/InterfaceAnalex.h"
#include "lexivor/JeuDeVariantes.h"
#include "lexivor/MoteurCorrection.h"
#include "lexivor/ReglagesLinguistiques.h"
#include "lexivor/MotsMoteur.h"
#include "lexivor/MotsPersonnels.h"
#include "lexivor/PhraseMoteur.h"
#include "lexivor/PhraseZone.h"
#include "lexivor/PhrasesMoteur.h"
#include "lexivor/Profil.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstring>
#include <fstream>
#include <random>

#include <set>
#include <thread>

using lexivor::essai::ClientCorrEssai;
using namespace std::chrono_literals;

namespace {

// Drives the correction engine through its public calls and checks what a client gets back:
// sentence objects, reports made from the engine's threads, detections with their positions in the
// document, and word data. Most tests hand one text to the engine, wait for the client to receive
// an analysis per sentence, then compare pointers and report counts to learn which sentences were
// kept and which were analysed again. The profile, the personal words and the proposal cache are
// shared by the whole process, so a test that changes the first two puts them back. Others cover
// threads shared between engines, the replaceable factory and the reading of serialised words.
class Moteur : public ::testing::Test {
protected:
    // Without the word data every later check would fail for the wrong reason, so a failed load
    // stops the test before its body runs.
    void SetUp() override { ASSERT_TRUE(monModules.EstCharge()); }

    // Returns once the client has its reports, so tests can read counts and analyses straight
    // away. Tests that need the moment between loading and analysing call ChargeZones themselves.
    std::vector<Phrase*> Analyse(const char* utf8) {
        return essai::Analyse(*monMoteur, monClient, UniChaine::DepuisUTF8(utf8));
    }
    std::vector<essai::DetectionVue> Detections(const std::vector<Phrase*>& phrases) {
        return essai::Detections(monClient, phrases);
    }

    // Members are destroyed in reverse order: the engine goes first, while the client its threads
    // report to and the modules still exist. Keep this order when adding a member.
    essai::ModulesMoteur monModules;
    ClientCorrEssai monClient;
    std::unique_ptr<CtrlCorr> monMoteur = CtrlCorr::CreeInstance(&monClient);
};

std::u16string U(const char* utf8) {
    return UniChaine::DepuisUTF8(utf8).u16();
}

// Gives the first occurrence, so a pattern must be chosen to be unique or first in its text. A
// missing pattern fails the test without stopping it and gives -1.
int Position(const std::u16string& texte, const std::u16string& motif) {
    const auto p = texte.find(motif);
    EXPECT_NE(p, std::u16string::npos);
    return static_cast<int>(p);
}

} // namespace

TEST_F(Moteur, PositionsExactesAvecEmojiEtAccentsDecomposes) {
    // "café" with a decomposed accent (two units for "é"), an emoji (a surrogate pair), then three faults
    // (the plain space before the colon one under the strict convention).
    essai::ReglageTemporaire strict(clesLing::kEspacesInsecablesStricts, 1);
    // In the document the accent takes its own unit, so everything after café sits one further
    // than in the composed text: 30 units here against 29 there. The emoji is at 9 and takes two
    // units, est starts at 12.
    const std::u16string zone = u"Un cafe\u0301 \U0001F600 est  noir : voila.";
    const auto phrases = essai::Analyse(*monMoteur, monClient, UniChaine(zone));
    ASSERT_EQ(phrases.size(), 1u);
    Phrase* p = phrases[0];
    // The sentence is in normal form C, its positions those of the document.
    EXPECT_EQ(p->DonneUniTexte().Longueur(), static_cast<long>(zone.size()) - 1);
    // The token is looked up by its offset in the composed text, 8, whereas the positions it then
    // reports are those of the document, 9 to 11. Mixing the two scales shifts every mark after
    // the accent by one.
    const int emoji = p->DonneJetonA(static_cast<int>(p->DonneUniTexte().Vue().find(u"\U0001F600")));
    EXPECT_EQ(p->DonneDebutDocumentJeton(emoji), Position(zone, u"\U0001F600"));
    EXPECT_EQ(p->DonneFinDocumentJeton(emoji), Position(zone, u"\U0001F600") + 2);
    // Goes the other way, from a document position to a token: the emoji and est are neighbours,
    // the space between them being no token.
    EXPECT_EQ(p->DonneJetonAPosition(Position(zone, u"est")), emoji + 1);

    const auto detections = Detections(phrases);
    ASSERT_EQ(essai::Regles(detections),
              (std::vector<std::string>{"fr.typo.espaces-doubles", "fr.typo.espace-avant-deux-points",
                                        "fr.ortho.mot-inconnu"}));
    // The range covers the two spaces and the word after them, 15 to 21, and the correction
    // replaces all of it: one space and noir.
    EXPECT_EQ(detections[0].debutDocument, Position(zone, u"  noir"));
    EXPECT_EQ(detections[0].finDocument, Position(zone, u"  noir") + 6);
    EXPECT_EQ(detections[0].correction, " noir");
    EXPECT_EQ(detections[1].debutDocument, Position(zone, u" :"));
    EXPECT_EQ(detections[1].finDocument, Position(zone, u" :") + 2);
    EXPECT_EQ(detections[1].correction, "\u00A0:");
    EXPECT_EQ(detections[2].debutDocument, Position(zone, u"voila"));
    EXPECT_EQ(detections[2].finDocument, Position(zone, u"voila") + 5);
}

TEST_F(Moteur, ChaquePhraseRapporteeUneFoisDepuisLesFilsDuMoteur) {
    const auto phrases = Analyse("Le chat est noir. Il pleut.\nNous restons demain.");
    ASSERT_EQ(phrases.size(), 3u);
    EXPECT_EQ(monClient.DonneNombreAnalyses(), 3u);
    // Reports must come from the engine's threads and not from the thread that asked, which is why
    // a client has to guard its own data.
    for (std::thread::id fil : monClient.DonneFils())
        EXPECT_NE(fil, std::this_thread::get_id());
    const auto ordre = monClient.DonneOrdre();
    // The order list has one entry per report; three reports and three distinct sentences together
    // mean that none was reported twice.
    EXPECT_EQ(std::set<const Phrase*>(ordre.begin(), ordre.end()).size(), 3u);
    EXPECT_EQ(phrases[0]->DonneNombreFinsParagraphe(), 0);
    // The line break belongs to the sentence it follows, so Il pleut counts one paragraph end
    // while the first sentence, followed by a plain space, counts none.
    EXPECT_EQ(phrases[1]->DonneNombreFinsParagraphe(), 1);
    EXPECT_TRUE(phrases[2]->EstDerniereDeZone());
    // The display reached the end: nothing left.
    EXPECT_TRUE(monMoteur->AnalyseEnCours());
    monMoteur->TermineAffichage();
    EXPECT_FALSE(monMoteur->AnalyseEnCours());
}

TEST_F(Moteur, LesRapportsAttendentQueLeClientRevienneAuMoteur) {
    std::vector<Phrase*> phrases;
    const UniChaine texte = UniChaine::DepuisUTF8("Il pleut. Le chat est noir.");
    monMoteur->ChargeZones({TexteDeZone{texte, 0, static_cast<std::int32_t>(texte.Longueur()), false}},
                           phrases);
    ASSERT_EQ(phrases.size(), 2u);
    // The client attaches its records now; the analyses wait for its next call.
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(monClient.DonneNombreAnalyses(), 0u);
    // This is the next call the reports were waiting for: besides answering, it lets the analyses
    // go out, which the wait below relies on.
    EXPECT_TRUE(monMoteur->AnalyseEnCours());
    EXPECT_TRUE(monClient.AttendsPhrases(phrases));
}

TEST_F(Moteur, TexteSansPhrase) {
    std::vector<Phrase*> phrases;
    // Four units of blanks make no sentence, so nothing may stay pending; otherwise a client would
    // wait for a report that cannot come.
    monMoteur->ChargeZones({TexteDeZone{UniChaine(" \n\t "), 0, 4, false}}, phrases);
    EXPECT_TRUE(phrases.empty());
    EXPECT_FALSE(monMoteur->AnalyseEnCours());
}

TEST_F(Moteur, InvalideAnalysesDonneDeNouvellesPhrasesAnalyseesDeNouveau) {
    const char* texte = "Le chat est noir. Il pleut.";
    const auto premieres = Analyse(texte);
    ASSERT_EQ(premieres.size(), 2u);
    // An unchanged text keeps its sentence objects and reports nothing again.
    const auto memes = Analyse(texte);
    // Compares pointers, not texts: a reload of the same text must hand back the same objects,
    // because the client hangs its own records on them. The count of two shows that they were not
    // reported again either.
    EXPECT_EQ(memes, premieres);
    EXPECT_EQ(monClient.DonneNombreAnalyses(), 2u);

    monMoteur->InvalideAnalyses();
    const auto nouvelles = Analyse(texte);
    ASSERT_EQ(nouvelles.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        // Same text, other object: that is how the client learns that its former analysis no
        // longer holds. Two new reports bring the total from two to four.
        EXPECT_NE(nouvelles[i], premieres[i]);
        EXPECT_EQ(nouvelles[i]->DonneUniTexte(), premieres[i]->DonneUniTexte());
        EXPECT_NE(monClient.DonneAnalyse(nouvelles[i]), nullptr);
    }
    EXPECT_EQ(monClient.DonneNombreAnalyses(), 4u);

    // One sentence invalidated alone: only it is replaced, also by DonnePhrases (no re-read).
    nouvelles[1]->Invalide();
    std::vector<Phrase*> phrases;
    // Asking for the list is enough to have the invalid sentence replaced; the document is not
    // loaded again. Its neighbour keeps its object.
    monMoteur->DonnePhrases(phrases);
    ASSERT_EQ(phrases.size(), 2u);
    EXPECT_EQ(phrases[0], nouvelles[0]);
    EXPECT_NE(phrases[1], nouvelles[1]);
    // Called for its effect: the replacement was made outside a load, and its analysis goes out
    // once the client comes back to the engine.
    monMoteur->AnalyseEnCours();
    EXPECT_TRUE(monClient.AttendsPhrases(phrases));
    EXPECT_EQ(monClient.DonneNombreAnalyses(), 5u);
}

TEST_F(Moteur, ModificationDUnePhraseGardeLesAutres) {
    const auto avant = Analyse("Le chat est noir. Il pleut. Nous restons.");
    const auto apres = Analyse("Le chat est noir. Il pleut demain. Nous restons.");
    ASSERT_EQ(apres.size(), 3u);
    EXPECT_EQ(apres[0], avant[0]);
    EXPECT_NE(apres[1], avant[1]);
    EXPECT_EQ(apres[2], avant[2]);
    // The new object knows which sentence it follows on from although the texts differ, so a
    // client can tell an edited sentence from an unrelated one. Four reports in all: three, then
    // the edited one.
    EXPECT_TRUE(apres[1]->EstContinuationDe(*avant[1]));
    EXPECT_FALSE(apres[1]->ComparePhrase(*avant[1], false));
    EXPECT_EQ(monClient.DonneNombreAnalyses(), 4u);
}

// A sentence whose text was replaced in place is kept for a document that reads as its new text, and
// only for it, even where the document did not change around it.
TEST_F(Moteur, UnePhraseAuTexteRemplaceNEstGardeeQuePourSonNouveauTexte) {
    const auto avant = Analyse("Le chat est noir. Il pleut. Nous restons.");
    ASSERT_EQ(avant.size(), 3u);
    Phrase* p = avant[0];
    // Replaces token 3, the adjective, in the sentence object alone; the document is whatever text
    // the test loads next.
    const auto remplace = [p](const char* mot) {
        p->RemplaceTexte(p->DonneDebutJeton(3), p->DonneFinJeton(3), sdd::ChaineN::DepuisUniChaine(UniChaine(mot)),
                         3, 3);
    };
    remplace("blanc");
    const char* const corrige = "Le chat est blanc. Il pleut. Nous restons.";
    // The document now reads as the corrected sentence, so all three objects are kept, the first
    // included.
    const auto reprise = Analyse(corrige);
    EXPECT_EQ(reprise, avant);

    remplace("gris");
    // This document is the one loaded just before, but the first sentence now says gris. Finding
    // no change in the document is therefore not enough to keep a sentence: its own text has to be
    // compared too, and a new object made with blanc.
    const auto memeDocument = Analyse(corrige);
    ASSERT_EQ(memeDocument.size(), 3u);
    EXPECT_NE(memeDocument[0], p);
    EXPECT_EQ(memeDocument[0]->DonneUniTexte(), UniChaine("Le chat est blanc. "));
    EXPECT_EQ(memeDocument[1], avant[1]);
    EXPECT_EQ(memeDocument[2], avant[2]);
}

TEST_F(Moteur, DansUnLongDocumentSeuleLaPhraseModifieeEstAnalyseeDeNouveau) {
    // Ten sentences said again and again: the same texts recur, the matching keeps them in order.
    const char* const modeles[] = {"Le chat dort.", "Il pleut.", "Nous partons demain.", "Le ciel est gris.",
                                   "Elle lit un livre.", "Le train arrive.", "Il fait froid.",
                                   "Les enfants jouent.", "La porte est ouverte.", "Tout va bien."};
    std::string texte;
    std::size_t position = 0; // of the 1001st sentence, "Il pleut. "
    for (int i = 0; i < 2000; ++i) {
        // Sentence 1001 is Il pleut (1001 % 10 = 1) and is followed by a space and not a line
        // break (1001 % 7 = 0), so the ten characters replaced below are exactly that sentence and
        // its space.
        if (i == 1001)
            position = texte.size();
        texte += std::string(modeles[i % 10]) + (i % 7 == 6 ? "\n" : " ");
    }
    struct Cas {
        const char* nom;
        std::string nouveau; // in place of "Il pleut. "
        std::size_t nouvellesAnalyses;
    };
    const Cas cas[] = {{"modifiée", "Il pleut fort. ", 1},
                       {"supprimée", "", 0},
                       {"insérée avant", "Un ajout ici. Il pleut. ", 1}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // The engine goes before the client's records are cleared: a thread still reporting could
        // otherwise add to the records of the next case. The new engine starts with no sentence to
        // match.
        monMoteur.reset();
        monClient.Vide();
        monMoteur = CtrlCorr::CreeInstance(&monClient);
        const auto avant = Analyse(texte.c_str());
        ASSERT_EQ(avant.size(), 2000u);
        const std::size_t analyses = monClient.DonneNombreAnalyses();
        std::string change = texte;
        change.replace(position, std::strlen("Il pleut. "), c.nouveau);
        const auto apres = Analyse(change.c_str());
        EXPECT_EQ(monClient.DonneNombreAnalyses(), analyses + c.nouvellesAnalyses);
        // Every other sentence keeps its object: the old list without the changed sentence, the new one
        // without the new sentence.
        const bool inseree = c.nouveau.size() > std::strlen("Il pleut fort. ");
        std::vector<const Phrase*> attendues(avant.begin(), avant.end());
        if (!inseree)
            attendues.erase(attendues.begin() + 1001);
        // The new sentence stands at 1001 in both cases that analyse one. Once it is taken out,
        // 1999 objects must match after a change and 2000 after an insertion, in order; after a
        // deletion there is nothing to take out.
        std::vector<const Phrase*> gardees(apres.begin(), apres.end());
        if (c.nouvellesAnalyses == 1)
            gardees.erase(gardees.begin() + 1001);
        EXPECT_EQ(gardees, attendues);
    }
}

// After any edit of any zone — with, between two loads, a sentence invalidated or corrected in place, or a
// zone's subject flag changed — every sentence handed out sits where a cut of the whole text puts it, with
// its text, breaks and flags, and what the engine says it kept at both ends of the list is so.
TEST_F(Moteur, ApresChaqueEditionLesPhrasesSontALeurPlaceEtLesBoutsGardesLeSont) {
    // The seed is fixed and the generator's sequence is set by the C++ standard, so a failure
    // comes back at the same trial and edit, the two numbers shown by the traces. Adding or
    // removing a draw changes every case after it.
    std::mt19937 hasard(20261216);
    static const char16_t* const morceaux[] = {u"Le chat dort. ", u"Il pleut ! ", u"Vraiment ? ",
                                               u"Nous partons demain. ", u"\n", u"\n\n\n", u"Déjà vu. ",
                                               u"Elle lit. ", u"\f"};
    const auto morceau = [&] { return std::u16string(morceaux[hasard() % std::size(morceaux)]); };
    int boutsConnus = 0;
    for (int essai = 0; essai < 40; ++essai) {
        SCOPED_TRACE(essai);
        // A new engine for each trial, so the first load has no earlier one to compare with and
        // the counts of kept ends start afresh.
        monMoteur = CtrlCorr::CreeInstance(&monClient);
        std::vector<std::u16string> textes(1 + hasard() % 3);
        std::vector<bool> sujets(textes.size(), false);
        for (auto& t : textes)
            for (int i = 0; i < 30; ++i)
                t += morceau();
        // Holding a reference matters beyond reading the old objects: a freed sentence could give
        // its memory to a new one, and the pointer comparisons below would then find a match that
        // is none.
        std::vector<Phrase*> avant; // the list before, kept alive to compare objects
        const Phrase* retouchee = nullptr;
        std::uint64_t chargementAvant = 0;
        for (int edition = 0; edition < 12; ++edition) {
            SCOPED_TRACE(edition);
            std::vector<TexteDeZone> zones;
            for (std::size_t z = 0; z < textes.size(); ++z)
                zones.push_back({UniChaine(textes[z]), 0, static_cast<std::int32_t>(textes[z].size()), sujets[z]});
            std::vector<Phrase*> phrases;
            monMoteur->ChargeZones(zones, phrases);
            const BoutsGardes bouts = monMoteur->DonneBoutsGardes();
            // The reference is a plain cut of the whole text, with no memory of earlier loads.
            // Whatever shortcuts the engine takes to keep sentences, its list must be the same as
            // this one.
            const auto segments = lexivor::DecoupeEnSegments(zones);
            ASSERT_EQ(phrases.size(), segments.size());
            for (std::size_t k = 0; k < phrases.size(); ++k) {
                const auto& s = segments[k];
                // The zone index, positions and flags are read from the engine's own sentence
                // type. The cast is unchecked, so it relies on this engine handing out nothing
                // else.
                const auto* p = static_cast<const lexivor::PhraseZone*>(phrases[k]);
                const std::u16string& texte = textes[static_cast<std::size_t>(s.zone)];
                ASSERT_EQ(p->DonneIndexZone(), s.zone) << k;
                ASSERT_EQ(p->DonneDebutDocument(), s.segment.debut) << k;
                // A sentence without a break after it may have no end of breaks to give, so the
                // larger of the two ends is the one that counts.
                ASSERT_EQ(p->DonneFinDocument(true), std::max(s.segment.finSauts, s.segment.fin)) << k;
                ASSERT_EQ(p->DonneNombreFinsParagraphe(), s.segment.finsParagraphe) << k;
                ASSERT_EQ(p->EstSuivieDUnSaut(), s.segment.saut) << k;
                ASSERT_EQ(p->EstDerniereDeZone(), s.derniere) << k;
                ASSERT_EQ(p->EstSujet(), sujets[static_cast<std::size_t>(s.zone)]) << k;
                ASSERT_EQ(p->DonneTexteDocumentUni().u16(),
                          texte.substr(static_cast<std::size_t>(s.segment.debut),
                                       static_cast<std::size_t>(s.segment.fin - s.segment.debut)))
                    << k;
                // The sentence invalidated or rewritten after the last load may not come back,
                // even when the edit did not touch its text.
                ASSERT_NE(phrases[k], retouchee) << k;
            }
            // Zero means that the engine claims nothing about an earlier load. Otherwise it must
            // name the load just before this one, since a client would apply the kept ends to the
            // list it received then.
            if (bouts.precedent != 0) {
                ASSERT_EQ(bouts.precedent, chargementAvant);
                // Head and tail may not overlap in either list. Going from 30 sentences to 31, a
                // head of 12 and a tail of 17 is possible (29), a head of 20 and a tail of 17 is
                // not.
                ASSERT_LE(bouts.tete + bouts.queue, static_cast<int>(std::min(phrases.size(), avant.size())));
                for (int i = 0; i < bouts.tete; ++i)
                    ASSERT_EQ(phrases[static_cast<std::size_t>(i)], avant[static_cast<std::size_t>(i)]) << i;
                // The tail is counted from the end of each list, because an insertion or a
                // deletion in the middle moves its indexes but not its distance to the end.
                for (int j = 1; j <= bouts.queue; ++j)
                    ASSERT_EQ(phrases[phrases.size() - static_cast<std::size_t>(j)],
                              avant[avant.size() - static_cast<std::size_t>(j)])
                        << j;
                boutsConnus += bouts.tete + bouts.queue > 0;
            }
            chargementAvant = bouts.chargement;
            // The former list can be let go now that the comparisons are done; the new one is
            // retained before anything can invalidate its sentences.
            for (Phrase* p : avant)
                p->Libere();
            avant = phrases;
            for (Phrase* p : avant)
                p->Retiens();
            // Between two loads, now and then: a sentence invalidated or corrected in place (the next
            // load must not keep it), a subject flag changed.
            retouchee = nullptr;
            if (!phrases.empty()) {
                Phrase* p = phrases[hasard() % phrases.size()];
                // Half of the draws change nothing, so plain edits, the case in which both ends
                // are best kept, stay frequent.
                switch (hasard() % 6) {
                case 0:
                    p->Invalide();
                    retouchee = p;
                    break;
                case 1:
                    // A sentence may have no token to replace. It is then left alone and not
                    // recorded as changed, since the engine has every right to keep it.
                    if (p->DonneNombreJetons() > 0) {
                        p->RemplaceTexte(p->DonneDebutJeton(0), p->DonneFinJeton(0),
                                         sdd::ChaineN::DepuisUniChaine(UniChaine("Xyz")), 0, 0);
                        retouchee = p;
                    }
                    break;
                case 2:
                    sujets[hasard() % sujets.size()] = !sujets[hasard() % sujets.size()];
                    break;
                default:
                    break;
                }
            }
            // The edit: a range of at most 12 units of one zone gives way to up to two pieces.
            std::u16string& texte = textes[hasard() % textes.size()];
            // Both offsets run from 0 to the length included, so an edit can fall at the very
            // start, at the very end or on an empty range. They are then put in order and the
            // range cut to 12 units, which keeps the text from being emptied.
            std::size_t debut = hasard() % (texte.size() + 1), fin = hasard() % (texte.size() + 1);
            if (debut > fin)
                std::swap(debut, fin);
            fin = std::min(fin, debut + 12);
            std::u16string insertion;
            for (std::size_t i = hasard() % 3; i > 0; --i)
                insertion += morceau();
            texte.replace(debut, fin - debut, insertion);
        }
        for (Phrase* p : avant)
            p->Libere();
    }
    // The kept ends were known for most edits: the check above is not empty.
    EXPECT_GT(boutsConnus, 200);
}

TEST_F(Moteur, InterruptionAuMilieuDuTexte) {
    std::string texte;
    constexpr int kPhrases = 400;
    for (int i = 0; i < kPhrases; ++i)
        texte += i % 2 ? "Le chat est noir. " : "Il pleut demain.\n";
    // Each report takes 5 ms, so 400 of them last long enough for the interruption to fall in the
    // middle, even when several threads share them.
    monClient.MetsAction([](const Phrase*) { std::this_thread::sleep_for(5ms); });
    std::vector<Phrase*> phrases;
    const UniChaine zone = UniChaine::DepuisUTF8(texte);
    monMoteur->ChargeZones({TexteDeZone{zone, 0, static_cast<std::int32_t>(zone.Longueur()), false}},
                           phrases);
    ASSERT_EQ(phrases.size(), static_cast<std::size_t>(kPhrases));
    monMoteur->AnalyseEnCours();
    // Some sentences must be reported before the interruption; otherwise the second half could not
    // show that those are not analysed twice.
    ASSERT_TRUE(monClient.AttendsAnalyses(10));

    monMoteur->InterromptAnalyse();
    // Read right after the call returns: from then on no report may arrive, so the number must be
    // the same after the pause.
    const std::size_t rapportees = monClient.DonneNombreAnalyses();
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(monClient.DonneNombreAnalyses(), rapportees); // nothing after the interruption
    EXPECT_LT(rapportees, static_cast<std::size_t>(kPhrases));
    EXPECT_TRUE(monMoteur->AnalyseEnCours()); // sentences remain

    // The next load keeps every sentence and analyses only those not reported yet.
    monClient.MetsAction(nullptr);
    std::vector<Phrase*> encore;
    monMoteur->ChargeZones({TexteDeZone{zone, 0, static_cast<std::int32_t>(zone.Longueur()), false}}, encore);
    // An interruption drops no sentence. The same text gives the same 400 objects, the reported
    // ones keeping their analysis.
    EXPECT_EQ(encore, phrases);
    monMoteur->AnalyseEnCours();
    ASSERT_TRUE(monClient.AttendsPhrases(encore));
    const auto ordre = monClient.DonneOrdre();
    // The total counts both halves: 400 reports for 400 distinct sentences means that the second
    // run took up exactly the ones left over.
    EXPECT_EQ(ordre.size(), static_cast<std::size_t>(kPhrases));
    EXPECT_EQ(std::set<const Phrase*>(ordre.begin(), ordre.end()).size(), static_cast<std::size_t>(kPhrases));
}

TEST_F(Moteur, RienNEstSignaleDansLesAdressesEtLesChemins) {
    const std::u16string zone =
        U("Voir https://exemple.fr/a:b?x=1  et jean.dupont@exemple.fr ou /usr/lib/x:y ici.");
    const auto phrases = essai::Analyse(*monMoteur, monClient, UniChaine(zone));
    struct Plage {
        int debut, fin;
    };
    const auto plage = [&](const char16_t* debut, const char16_t* fin) {
        return Plage{Position(zone, debut), Position(zone, fin)};
    };
    // Each range ends where the following text begins. The colons inside the three and the unknown
    // words they are made of would be reported anywhere else.
    const Plage protegees[] = {plage(u"https", u"  et"), plage(u"jean", u" ou"), plage(u"/usr", u" ici")};
    const auto detections = Detections(phrases);
    for (const auto& d : detections)
        for (const auto& p : protegees)
            EXPECT_FALSE(d.debutDocument < p.fin && d.finDocument > p.debut)
                << d.regle << " sur " << d.texteJeton;
    // Outside them, the text is corrected as any other: the doubled space after the URL.
    ASSERT_EQ(essai::Regles(detections), (std::vector<std::string>{"fr.typo.espaces-doubles"}));
    EXPECT_EQ(detections[0].debutDocument, protegees[0].fin);
    EXPECT_TRUE(phrases[0]->ContientNonModifiable(protegees[0].debut + 3, protegees[0].debut + 4));
    EXPECT_FALSE(phrases[0]->ContientNonModifiable(0, 4));
    AnalysePhrase* a = monClient.DonneAnalyse(phrases[0]);
    ASSERT_NE(a, nullptr);
    // Token 1 is the whole web address. It is shown greyed and takes no part in the correction.
    EXPECT_TRUE(a->EstJetonGrise(1));
    EXPECT_FALSE(a->EstJetonActif(1));
}

TEST_F(Moteur, LanguesDesPhrasesDesPassagesEtProportions) {
    const auto phrases = Analyse("Le chat est noir. Le café est noir aujourd'hui. This is a text in English. "
                                 "Il dit hello world my friend et il arrive.");
    ASSERT_EQ(phrases.size(), 4u);
    EXPECT_EQ(monClient.DonneAnalyse(phrases[0])->DonneLangue(), kFrancais);
    EXPECT_EQ(monClient.DonneAnalyse(phrases[2])->DonneLangue(), kAnglais);
    AnalysePhrase* mixte = monClient.DonneAnalyse(phrases[3]);
    EXPECT_EQ(mixte->DonneLangue(), kFrancais);
    // The language is also held token by token: the sentence is French as a whole, while tokens 2
    // to 5 are English and are checked against the English words.
    EXPECT_EQ(mixte->DonneLangueJeton(2), kAnglais);  // hello
    EXPECT_EQ(mixte->DonneLangueJeton(6), kFrancais); // et
    std::vector<std::pair<int, int>> passages;
    mixte->DonnePassagesLangue(passages);
    // Passages are half-open token ranges that follow on without a gap: 0 to 2, 2 to 6, 6 to 10,
    // the full stop being token 9.
    EXPECT_EQ(passages, (std::vector<std::pair<int, int>>{{0, 2}, {2, 6}, {6, 10}}));
    EXPECT_TRUE(essai::Regles(Detections({phrases[3]})).empty()); // English words in their passage are known

    EXPECT_EQ(monMoteur->DonneMasqueLangues(), static_cast<std::uint32_t>(kMasqueLangues));
    EXPECT_EQ(monMoteur->DonneLanguePrincipale(), kFrancais);
    std::vector<double> parts;
    monMoteur->DonneProportionsLangues(parts);
    // One share per language value, which is why the vector can be read with the language as
    // index. The shares are percentages and add up to 100.
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_NEAR(parts[0] + parts[1] + parts[2], 100.0, 1e-9);
    EXPECT_GT(parts[kFrancais], parts[kAnglais]);
    EXPECT_TRUE(phrases[2]->ConcerneLangues(kMasqueAnglais));
    EXPECT_FALSE(phrases[0]->ConcerneLangues(kMasqueAnglais));
}

TEST_F(Moteur, DonneesDesMots) {
    const auto phrases = Analyse("Les chats de Paris dit «\u00A0bonjour\u00A0».");
    AnalysePhrase* a = monClient.DonneAnalyse(phrases[0]);
    ASSERT_NE(a, nullptr);
    const InfoMot* chats = a->DonneInfoMot(1);
    ASSERT_NE(chats, nullptr);
    EXPECT_EQ(chats->DonneLemme(), UniChaine("chat"));
    EXPECT_EQ(chats->DonneClasse(), kClasseNom);
    EXPECT_EQ(chats->DonneTexteCategorie(), UniChaine::DepuisUTF8("nom masculin pluriel"));
    // The low 24 bits hold a value for a word with a meaning of its own, while the article before
    // it gets an identity of zero and is classed as not lexical.
    EXPECT_NE(chats->DonneIdentite() & 0xFFFFFF, 0u);
    EXPECT_EQ(a->DonneInfoMot(0)->DonneClasse(), kClasseNonLexicale);
    EXPECT_EQ(a->DonneInfoMot(0)->DonneIdentite(), 0u);
    EXPECT_TRUE(a->DonneInfoMot(3)->DonneDrapeaux() & InfoMot::kNomPropre);
    EXPECT_TRUE(a->DonneInfoMot(5)->EstGuillemet());
    EXPECT_FALSE(a->DonneInfoMot(6)->EstGuillemet());

    int debut = -1, fin = -1;
    // The range is an output: it says which tokens the word covers, 1 up to but not including 2,
    // so it is set to -1 beforehand to show that the call filled it.
    const MotAnalyse* mot = a->DonneMot(1, 0, 0, debut, fin);
    ASSERT_NE(mot, nullptr);
    EXPECT_EQ(debut, 1);
    EXPECT_EQ(fin, 2);
    EXPECT_TRUE(mot->EstMotCompte());
    EXPECT_TRUE(mot->EstEligibleFormeSimple());
    EXPECT_EQ(mot->DonneIdentite(), chats->DonneIdentite());
    const auto prisme = mot->CreeMotPourPrismeMots();
    ASSERT_NE(prisme, nullptr);
    EXPECT_EQ(prisme->DonneLemme(), UniChaine("chat"));
    // The engine finds the word again from the key object alone, which a client may keep apart
    // from the analysis.
    const auto resultat = monMoteur->DonneResultatMot(*prisme);
    ASSERT_NE(resultat, nullptr);
    EXPECT_EQ(resultat->DonneLemme(), UniChaine("chat"));

    // Two forms of one word share the key of the words prism.
    const sMotPourPrismeMots a1(*prisme);
    const sMotPourPrismeMots a2(*a->DonneInfoMot(1)->CreeMotPourPrismeMots());
    EXPECT_TRUE(a1 == a2);
    // Equality and hash have to agree, or the key could not be found again in a hash table.
    EXPECT_EQ(a1.Hache(), a2.Hache());
    // The lines themselves are not wanted, only their number. The temporary vector lives until the
    // end of the whole statement, so the reference stays valid during the call.
    EXPECT_EQ(a->DonneLignesAnalyseDetaillee(*std::make_unique<std::vector<UniChaine>>()), 6);
    EXPECT_NE(a->DonneXMLAnalyse(1).EnUTF8().find("lemme=\"chat\""), std::string::npos);
}

TEST_F(Moteur, MotsPersonnelsEtMotsIgnores) {
    const char* texte = "Le zorglub est  noir.";
    auto phrases = Analyse(texte);
    EXPECT_EQ(essai::Regles(Detections(phrases)),
              (std::vector<std::string>{"fr.ortho.mot-inconnu", "fr.typo.espaces-doubles"}));

    lexivor::MotsPersonnels::Commun().Ajoute(kFrancais, UniChaine("zorglub"));
    // The text has not changed, so without this the engine would keep the sentence and its old
    // analysis, and the new word would seem to have no effect.
    monMoteur->InvalideAnalyses();
    phrases = Analyse(texte);
    EXPECT_EQ(essai::Regles(Detections(phrases)), (std::vector<std::string>{"fr.typo.espaces-doubles"}));
    EXPECT_TRUE(monClient.DonneAnalyse(phrases[0])->DonneInfoMot(1)->VientDicoPerso());
    // Emptied before the next step: were the word still known, its absence from the detections
    // would prove nothing about ignored words.
    lexivor::MotsPersonnels::Commun().Vide();

    Profil::Commun()->AjouteMotIgnore(MotIgnore(UniChaine("zorglub"), UniChaine("Mot inconnu")));
    monMoteur->InvalideAnalyses();
    phrases = Analyse(texte);
    // Taken out before the fatal check below, so that a failure cannot leave the word in the
    // shared profile. It is also before the detections are read, so their silence comes from the
    // analysis itself.
    Profil::Commun()->RetireMotIgnore(MotIgnore(UniChaine("zorglub"), UniChaine("Mot inconnu")));
    const auto detections = Detections(phrases);
    ASSERT_EQ(essai::Regles(detections), (std::vector<std::string>{"fr.typo.espaces-doubles"}));
}

// A capitalised unknown word inside a sentence is taken for a name: an alert with nothing to
// propose, which the user may silence or add to a personal dictionary (second offer only). Silenced
// for its rule, that name is no longer reported at the next analysis; another one still is, and so
// is an unknown word that only the sentence's start capitalises.
TEST_F(Moteur, UnNomInconnuEstUneAlerteQueLOnPeutTaire) {
    const char* texte = "Zorglub est noir, Gloubi est noir, Boulga est noir.";
    auto phrases = Analyse(texte);
    ASSERT_EQ(phrases.size(), 1u);
    AnalysePhrase* a = monClient.DonneAnalyse(phrases[0]);
    // Returns the single detection of a token, or null when there is none or more than one, so the
    // checks below also say that nothing else was reported on that word.
    const auto detectionDe = [&](int jeton) -> const DetectionMoteur* {
        AnalysePhrase::ListeDetections liste, secondaires;
        a->DonneDetectionsAlternative(jeton, -1, liste, secondaires);
        return liste.size() == 1 ? liste[0] : nullptr;
    };
    const DetectionMoteur* debut = detectionDe(0);
    const DetectionMoteur* nom = detectionDe(4);
    ASSERT_TRUE(debut && nom);
    ASSERT_EQ(a->DonneTexteJeton(4), UniChaine("Gloubi"));
    // A capital at the start of a sentence says nothing about the word, so Zorglub is an ordinary
    // spelling error: it goes to the personal dictionary as first offer and cannot be silenced.
    EXPECT_TRUE(debut->EstErreur() && debut->ProposeDicoPerso() && !debut->PeutNePlusSignaler());
    EXPECT_FALSE(nom->EstErreur() || nom->EstHorsDictionnaire() || nom->ProposeDicoPerso());
    EXPECT_TRUE(nom->ProposeDicoPersoBis() && nom->PeutNePlusSignaler());
    EXPECT_EQ(nom->DonneCorrection(), nullptr);

    const MotIgnore gloubi(UniChaine("Gloubi"), nom->DonneTitre(), UniChaine(), UniChaine(), {nom->DonneRegle()});
    // Puts the shared profile back even when a fatal assertion leaves the test early. It keeps a
    // reference, so the ignored word must be declared before it and live longer.
    struct Retire {
        const MotIgnore& mot;
        ~Retire() { Profil::Commun()->RetireMotIgnore(mot); }
    } retire{gloubi};
    ASSERT_TRUE(Profil::Commun()->AjouteMotIgnore(gloubi));
    EXPECT_TRUE(nom->NeSignalePlus());
    monMoteur->InvalideAnalyses();
    phrases = Analyse(texte);
    std::vector<std::string> signales;
    // Filtered by the rule of the silenced name, which both kinds of unknown word share: Zorglub
    // and Boulga must still be there, in sentence order, and Gloubi gone.
    for (const auto& d : Detections(phrases))
        if (d.regle == nom->DonneRegle())
            signales.push_back(d.texteJeton);
    EXPECT_EQ(signales, (std::vector<std::string>{"Zorglub", "Boulga"}));
}

// A word silenced with the rules of its detections is no longer reported for them, on that word
// only: another word of the same rule still is. The answer is live, without a new analysis.
TEST_F(Moteur, UnMotSilencieNeTaitSaRegleQueSurLui) {
    const auto phrases = Analyse("Ce truc et cette chose sont là.");
    ASSERT_EQ(phrases.size(), 1u);
    AnalysePhrase* a = monClient.DonneAnalyse(phrases[0]);
    ASSERT_NE(a, nullptr);
    // Finds the token by its text, then asks for its style detections, kind 4. Null stands for a
    // missing word as well as for none or several detections.
    const auto styleDe = [&](const char16_t* mot) -> const DetectionMoteur* {
        for (int t = 0; t < a->DonneNombreJetons(); ++t)
            if (a->DonneTexteJeton(t) == UniChaine(mot)) {
                AnalysePhrase::ListeDetections style;
                a->DonneDetectionsGenre(t, -1, 4, false, style);
                return style.size() == 1 ? style[0] : nullptr;
            }
        return nullptr;
    };
    const DetectionMoteur* truc = styleDe(u"truc");
    const DetectionMoteur* chose = styleDe(u"chose");
    ASSERT_TRUE(truc && chose);
    // The whole test rests on this: if the two words fell under different rules, the second
    // staying reported would show nothing.
    ASSERT_EQ(truc->DonneRegle(), chose->DonneRegle()) << "une même règle";
    ASSERT_TRUE(chose->PeutNePlusSignaler());

    const MotIgnore silence(UniChaine("chose"), chose->DonneTitre(), UniChaine(), UniChaine(), {chose->DonneRegle()});
    struct Retire {
        const MotIgnore& mot;
        ~Retire() { Profil::Commun()->RetireMotIgnore(mot); }
    } retire{silence};
    ASSERT_TRUE(Profil::Commun()->AjouteMotIgnore(silence));
    // The detection object has not changed; it looks the profile up when asked, so the answer
    // turns as soon as the word is silenced and turns back when the rule is withdrawn.
    EXPECT_TRUE(chose->NeSignalePlus());
    EXPECT_FALSE(truc->NeSignalePlus());
    ASSERT_TRUE(Profil::Commun()->RetireRegles(UniChaine("chose"), {chose->DonneRegle()}));
    EXPECT_FALSE(chose->NeSignalePlus());
    // Another rule silenced on the word does not stop this one.
    Profil::Commun()->AjouteMotIgnore(MotIgnore(UniChaine("chose"), UniChaine("Autre"), UniChaine(), UniChaine(),
                                                {"fr.autre.regle"}));
    EXPECT_FALSE(chose->NeSignalePlus());
    Profil::Commun()->RetireRegles(UniChaine("chose"), {"fr.autre.regle"});
    // Withdrawing the last rule of a word removes the word itself, so no empty entry builds up in
    // the profile.
    EXPECT_EQ(Profil::Commun()->DonneNombreMotsIgnores(), 0u);
}

// A correction may bring a decomposed accent into a composed sentence or take the last one away: the
// sentence's composed text and its document positions follow either way.
TEST_F(Moteur, UneCorrectionComposeOuDecomposeLeTexteDeLaPhrase) {
    const auto phrases = essai::Analyse(*monMoteur, monClient, UniChaine(u"Un cafe\u0301 noir."));
    ASSERT_EQ(phrases.size(), 1u);
    Phrase* p = phrases[0];
    // The cases follow on from each other on the same sentence: each starts from the text the one
    // before it left. The accent thus goes from decomposed to composed, back to decomposed, then
    // away.
    const struct {
        std::u16string mot, texte, document;
        int debutNoir; // in the document
    } cas[] = {
        {u"th\u00E9", u"Un th\u00E9 noir.", u"Un th\u00E9 noir.", 7},
        {u"the\u0301", u"Un th\u00E9 noir.", u"Un the\u0301 noir.", 8},
        {u"bol", u"Un bol noir.", u"Un bol noir.", 7},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(UniChaine(c.mot).EnUTF8());
        p->RemplaceTexte(p->DonneDebutJeton(1), p->DonneFinJeton(1),
                         sdd::ChaineN::DepuisUniChaine(UniChaine(c.mot)), 1, 1);
        EXPECT_EQ(p->DonneUniTexte(), UniChaine(c.texte));
        EXPECT_EQ(p->DonneTexteDocument().EnUniChaine(), UniChaine(c.document));
        // The one unit of difference is the separate accent: noir starts at 7 in the document
        // after thé written as one letter, at 8 when the accent stands apart. The composed text is
        // the same for both.
        EXPECT_EQ(p->DonneDebutDocumentJeton(2), c.debutNoir);
        EXPECT_EQ(p->DonneJetonAPosition(c.debutNoir), 2);
    }
}

TEST_F(Moteur, RemplacementEtCorrectionAppliquee) {
    essai::ReglageTemporaire strict(clesLing::kEspacesInsecablesStricts, 1); // the plain space is the fault
    const auto phrases = Analyse("Le chat est noir : oui.");
    Phrase* p = phrases[0];
    AnalysePhrase* a = monClient.DonneAnalyse(p);
    AnalysePhrase::ListeDetections typo;
    // Asks for the typography detections alone, kind 2, on the colon, which is token 4.
    a->DonneDetectionsGenre(4, -1, 2, false, typo);
    ASSERT_EQ(typo.size(), 1u);
    bool gauche = false, droite = false;
    // The replacement takes in the space before the colon, and the left flag says so: the client
    // must widen the range it overwrites on that side, or the old space would stay beside the new
    // one.
    const UniChaine r = a->DonneTexteRemplacement(4, 2, typo, false, 0, 0, 1, gauche, droite);
    EXPECT_EQ(r, UniChaine(u"\u00A0:"));
    EXPECT_TRUE(gauche);
    EXPECT_FALSE(droite);
    // The same call with the flag for restoring gives the text as it stood, with its plain space.
    EXPECT_EQ(a->DonneTexteRemplacement(4, 2, typo, true, 0, 0, 1, gauche, droite), UniChaine(u" :"));
    EXPECT_FALSE(typo[0]->DonneCorrection()->EstRestauration());

    // The client writes the change into the document and the sentence, then tells the analysis.
    const int debut = p->DonneFinJeton(3), fin = p->DonneFinJeton(4);
    p->RemplaceTexte(debut, fin, sdd::ChaineN::DepuisUniChaine(r), 4, 4);
    // Called after the sentence has its new text. From here on the detection's correction is the
    // way back, as the check on its restoration state shows, and the token count stays at seven.
    a->AppliqueCorrection(4, 2, typo, false);
    EXPECT_EQ(p->DonneUniTexte(), UniChaine(u"Le chat est noir\u00A0: oui."));
    EXPECT_EQ(p->DonneNombreJetons(), 7);
    EXPECT_EQ(a->DonneTexteJeton(4), UniChaine(":"));
    EXPECT_EQ(a->DonneTexteJeton(5), UniChaine("oui"));
    EXPECT_TRUE(typo[0]->DonneCorrection()->EstRestauration());
    EXPECT_EQ(p->DonneTexteDocument().EnUniChaine(), p->DonneUniTexte());
}

TEST_F(Moteur, PropositionsOrthographiquesEnAlternatives) {
    const auto phrases = Analyse("Le chatt est noir.");
    AnalysePhrase* a = monClient.DonneAnalyse(phrases[0]);
    ASSERT_NE(a, nullptr);
    const auto cache = lexivor::CacheMots::Pour(kFrancais);
    std::vector<UniChaine> suggestions;
    // Proposals are computed in the background, so the analysis may have been made without them.
    // The wait is bounded, and a time-out fails the test and not hangs it.
    ASSERT_TRUE(cache->AttendsSuggestions(u"chatt", 10s, suggestions));
    ASSERT_FALSE(suggestions.empty());
    a->Reinitialise(); // takes the proposals that came meanwhile
    const int n = a->DonneNombreAlternatives(1);
    // One alternative per proposal, so an index into the alternatives runs over the same number of
    // entries as the suggestion list.
    EXPECT_EQ(n, static_cast<int>(suggestions.size()));
    bool trouve = false;
    for (int alt = 0; alt < n; ++alt) {
        AnalysePhrase::ListeDetections primaires, secondaires;
        a->DonneDetectionsAlternative(1, alt, primaires, secondaires);
        ASSERT_FALSE(primaires.empty());
        // A word with proposals is an error to correct, not a word out of the dictionaries.
        EXPECT_FALSE(primaires[0]->EstHorsDictionnaire());
        EXPECT_TRUE(primaires[0]->EstErreur());
        bool g = false, d = false;
        const UniChaine texte = a->DonneTexteRemplacement(1, 1, primaires, false, 0, 0, 1, g, d);
        // The text can be had from the detections or straight from the alternative's number; a
        // client may use either, so the two must agree.
        EXPECT_EQ(texte, a->DonneTexteAlternative(1, 1, alt, primaires, false));
        trouve = trouve || texte == UniChaine("chat");
    }
    EXPECT_TRUE(trouve);
    // Picks the last alternative, the furthest from the default, to show that the choice is
    // remembered; the bubble must still offer chat afterwards.
    a->MetsAlternativeChoisie(1, n - 1);
    EXPECT_EQ(a->DonneAlternativeCourante(1), n - 1);
    AnalysePhrase::ListeDetections primaires, secondaires;
    a->DonneDetectionsAlternative(1, -1, primaires, secondaires);
    EXPECT_NE(
        a->DonneXMLBulle(1, primaires, false, false, true).EnUTF8().find("<correction>chat</correction>"),
        std::string::npos);
}

namespace {

// Keeps the analyses it is given, or none; counts the reports.
class ClientGardeOuJette : public ClientCorr {
public:
    explicit ClientGardeOuJette(bool garde) : maGarde(garde) {}
    bool AccepteAnalyse(Phrase*) override { return true; }
    void AvisMoteur(int, Phrase*) override {}
    void PhraseAnalysee(Phrase*, AnalysePhrase* analyse, bool& acceptee) override {
        // Reports arrive on the engine's threads, possibly several at once, while the test's
        // thread waits on the same count.
        std::lock_guard verrou(monMutex);
        acceptee = maGarde;
        if (maGarde)
            mesAnalyses.emplace_back(analyse);
        // Refused analyses count as well, so the wait ends in both cases.
        ++monNombre;
        monSignal.notify_all();
    }
    bool Attends(std::size_t nombre) {
        std::unique_lock verrou(monMutex);
        // The condition is tested before sleeping and after each wake-up, so a report that came
        // before the wait is not missed. False after 20 seconds.
        return monSignal.wait_for(verrou, 20s, [&] { return monNombre >= nombre; });
    }

private:
    const bool maGarde;
    std::mutex monMutex;
    std::condition_variable monSignal;
    std::size_t monNombre = 0;
    std::vector<std::unique_ptr<AnalysePhrase>> mesAnalyses;
};

} // namespace

TEST_F(Moteur, PropositionsDemandeesPourLesSeulesAnalysesGardees) {
    struct Cas {
        const char* texte;
        const char16_t* mot;
        bool gardee;
    };
    const Cas cas[] = {
        {"La voitrure est rouge.", u"voitrure", true},
        {"Le jardiinn est vert.", u"jardiinn", false},
    };
    const auto cache = lexivor::CacheMots::Pour(kFrancais);
    ASSERT_NE(cache, nullptr);
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.texte);
        // The cache is shared by the whole process, so this holds only as long as no other test
        // uses these misspellings. Give any new case a word of its own.
        ASSERT_FALSE(cache->EstDemandee(c.mot));
        ClientGardeOuJette client(c.gardee);
        {
            const auto moteur = CtrlCorr::CreeInstance(&client);
            const UniChaine texte = UniChaine::DepuisUTF8(c.texte);
            std::vector<Phrase*> phrases;
            moteur->ChargeZones({TexteDeZone{texte, 0, static_cast<std::int32_t>(texte.Longueur()), false}},
                                phrases);
            moteur->AnalyseEnCours();
            // The report may still be finishing when this returns, since the client counts it from
            // inside the call. Closing the block destroys the engine, and only then is the cache
            // read.
            ASSERT_TRUE(client.Attends(phrases.size()));
        } // no report is under way once the engine is gone
        EXPECT_EQ(cache->EstDemandee(c.mot), c.gardee);
    }
}

TEST_F(Moteur, SignesJumelesParZone) {
    std::vector<Phrase*> phrases;
    const UniChaine z0 = UniChaine::DepuisUTF8("Il dit «\u00A0bonjour\u00A0» (deux fois) et l’ami part.");
    const UniChaine z1 = UniChaine::DepuisUTF8("\"Oui\", dit-il.");
    monMoteur->ChargeZones({TexteDeZone{z0, 0, static_cast<std::int32_t>(z0.Longueur()), false},
                            TexteDeZone{z1, 0, static_cast<std::int32_t>(z1.Longueur()), true}},
                           phrases);
    std::vector<std::vector<SigneJumele>> signes;
    monMoteur->DonneSignesJumeles(signes);
    ASSERT_EQ(signes.size(), 2u);
    // Pairs are positions in their own zone, opening sign then closing sign: the quotation marks
    // at 7 and 17, the brackets at 19 and 29. The apostrophe in the same text opens nothing.
    EXPECT_EQ(signes[0], (std::vector<SigneJumele>{{7, 17}, {19, 29}}));
    EXPECT_EQ(signes[1], (std::vector<SigneJumele>{{0, 4}}));
    ASSERT_EQ(phrases.size(), 2u);
    EXPECT_EQ(phrases[1]->DonneIndexZone(), 1);
}

TEST_F(Moteur, DecoupeTronqueEtVide) {
    std::vector<Phrase*> coupees;
    const UniChaine texte = UniChaine::DepuisUTF8("Un. Deux. Trois.");
    // A cut starting at unit 4 leaves the first sentence out, but positions stay those of the
    // whole text: the first result starts at 4, not at 0.
    monMoteur->DecoupeZones({TexteDeZone{texte, 4, static_cast<std::int32_t>(texte.Longueur()), false}},
                            coupees);
    ASSERT_EQ(coupees.size(), 2u);
    EXPECT_EQ(coupees[0]->DonneDebutDocument(), 4);
    EXPECT_EQ(coupees[1]->DonneFinDocument(), static_cast<int>(texte.Longueur()));
    // Sentences cut this way belong to the caller, who has to release them; the engine neither
    // keeps nor analyses them.
    for (Phrase* p : coupees)
        p->Libere();
    EXPECT_EQ(monClient.DonneNombreAnalyses(), 0u);

    const auto phrases = Analyse("Un. Deux. Trois.");
    ASSERT_EQ(phrases.size(), 3u);
    monMoteur->TronqueApres(phrases[0]);
    std::vector<Phrase*> restantes;
    monMoteur->DonnePhrases(restantes);
    // The sentence given is itself kept; what follows it goes.
    EXPECT_EQ(restantes, std::vector<Phrase*>{phrases[0]});
    monMoteur->Vide();
    // The vector still holds one sentence from the call before, so an empty result also shows that
    // the list is replaced and not added to.
    monMoteur->DonnePhrases(restantes);
    EXPECT_TRUE(restantes.empty());
    EXPECT_FALSE(monMoteur->AnalyseEnCours());
}

TEST_F(Moteur, LaFabriqueRemplaceLeMoteur) {
    int appels = 0;
    auto precedente =
        CtrlCorr::MetsFabrique([&](ClientCorr* client, eLangue langue) -> std::unique_ptr<CtrlCorr> {
            ++appels;
            return std::make_unique<lexivor::MoteurCorrection>(client, langue, 1);
        });
    auto moteur = CtrlCorr::CreeInstance(&monClient, kAnglais);
    EXPECT_EQ(appels, 1);
    // A cast to a reference throws when the type is wrong, so an engine from elsewhere fails the
    // test here. One thread was asked for by the lambda.
    EXPECT_EQ(dynamic_cast<lexivor::MoteurCorrection&>(*moteur).DonneNombreFils(), 1);
    // No text has been loaded, so the main language can only be the one given at creation.
    EXPECT_EQ(moteur->DonneLanguePrincipale(), kAnglais);
    CtrlCorr::MetsFabrique(std::move(precedente));
    auto reel = CtrlCorr::CreeInstance(&monClient);
    // The counter has not moved: the second engine came from the restored factory and not from the
    // lambda.
    EXPECT_EQ(appels, 1);
    EXPECT_NE(dynamic_cast<lexivor::MoteurCorrection*>(reel.get()), nullptr);
}

namespace {

// The threads of this process, as the system counts them.
int FilsDuProcessusMoteur() {
    std::ifstream statut("/proc/self/status");
    std::string ligne;
    while (std::getline(statut, ligne))
        if (ligne.rfind("Threads:", 0) == 0)
            return std::stoi(ligne.substr(8));
    return -1;
}

} // namespace

// Engines used to start threads of their own, eight each: a burst of correctors made thousands.
TEST_F(Moteur, LesMoteursPartagentLesFilsDAnalyse) {
    // Runs one analysis before counting, misspelled word included, so that threads started on
    // first use are already part of the base figure.
    ASSERT_EQ(Analyse("Le chat dort dans la maisonn.").size(), 1u); // the shared threads are there
    const int avant = FilsDuProcessusMoteur();
    ASSERT_GT(avant, 0);
    constexpr int kMoteurs = 24;
    std::vector<std::unique_ptr<ClientCorrEssai>> clients;
    // Declared after the clients and so destroyed before them: an engine may still report to its
    // client until it is gone.
    std::vector<std::unique_ptr<CtrlCorr>> moteurs; // go before their clients
    for (int i = 0; i < kMoteurs; ++i) {
        clients.push_back(std::make_unique<ClientCorrEssai>());
        moteurs.push_back(CtrlCorr::CreeInstance(clients.back().get()));
    }
    for (int i = 0; i < kMoteurs; ++i) {
        const auto phrases =
            essai::Analyse(*moteurs[i], *clients[i], UniChaine::DepuisUTF8("Les enfant joue. Il pleut dehors."));
        EXPECT_EQ(phrases.size(), 2u);
        EXPECT_EQ(clients[i]->DonneNombreAnalyses(), 2u);
    }
    // At most the proposals' two background threads, should they start now.
    EXPECT_LE(FilsDuProcessusMoteur(), avant + 2);
}

TEST(MotsDuMoteur, SerialisationDesMotsEtDesJeuxDeVariantes) {
    const MotPourPrismeMots mot(kFrancais, UniChaine("chats"), UniChaine("chat"), kClasseNom, 0x01ABCDEF);
    sdd::FluxSortie flux;
    mot.Serialise(flux);
    const JeuDeVariantes* jeu = JeuDeVariantes::TrouveParIdentifiant("fr.cle");
    ASSERT_NE(jeu, nullptr);
    // Written behind the word in the same stream, so reading must follow the same order. A word
    // that took one byte too many or too few would spoil the set that comes after it.
    jeu->Ecris(flux);
    sdd::TamponMemoire entree = sdd::TamponMemoire::DepuisOctets(flux.DonneOctets());
    const auto relu = MotPourPrismeMots::Deserialise(entree);
    EXPECT_TRUE(relu->Egal(mot));
    EXPECT_EQ(relu->DonneIdentite(), 0x01ABCDEFu);
    EXPECT_EQ(relu->DonneForme(), UniChaine("chats"));
    // Reading gives back the very object of the table, not a copy, so sets can be compared by
    // pointer.
    EXPECT_EQ(JeuDeVariantes::Lis(entree), jeu);
    // Both reads together used up exactly what was written.
    EXPECT_TRUE(entree.EstALaFin());
    EXPECT_EQ(JeuDeVariantes::TrouvePourMot(kFrancais, UniChaine::DepuisUTF8("Clef"))->DonneJeu(), jeu);

    // Truncated or malformed bytes are refused.
    const std::string octets = flux.DonneOctets();
    // Nothing at all, then two cuts inside the word: each must end in the deserialisation error
    // and not in a half-filled word.
    for (std::size_t taille : {std::size_t{0}, std::size_t{3}, std::size_t{9}}) {
        sdd::TamponMemoire tronque = sdd::TamponMemoire::DepuisOctets(octets.substr(0, taille));
        EXPECT_THROW(MotPourPrismeMots::Deserialise(tronque), sdd::exceptions::ErreurDeserialisation);
    }
    // The length is given because the text is raw bytes. The first byte is 2 where the readable
    // example below has 1, and that is refused outright.
    sdd::TamponMemoire mauvais = sdd::TamponMemoire::DepuisOctets(std::string("\x02\x01", 2));
    EXPECT_THROW(JeuDeVariantes::Lis(mauvais), sdd::exceptions::ErreurDeserialisation);
    sdd::FluxSortie inconnu;
    inconnu.EcrisOctet(1);
    inconnu.EcrisOctet(1);
    // Announces the three bytes of the name that follows. The record is well formed but names no
    // set, and that case gives null, unlike malformed bytes, which throw: a caller must handle
    // both.
    inconnu.EcrisOctet(0x83); // VarElias 3
    inconnu.Ecris("xyz");
    sdd::TamponMemoire lu = sdd::TamponMemoire::DepuisOctets(inconnu.DonneOctets());
    EXPECT_EQ(JeuDeVariantes::Lis(lu), nullptr);
}
