// Everything an analysis tells through AnalysePhrase — per token its word data, alternatives,
// detections with all their fields, texts and XML — on a varied text (the French and English
// samples and a few sentences made to reach every kind of record) and on every sentence of the
// case tables, compared with the references of donnees/analyses/, written down from the analyses
// before their records were packed. The varied text is compared line by line; the case tables by
// one digest a sentence, which names the sentences that changed.
// With the system's dictionaries (skipped when they are not installed). On a difference the full
// description is written into the test's working folder (the build folder) beside its name.

#include "ClientCorrEssai.h"
#include "EnvironnementMoteur.h"

#include "fondrel/TamponMemoire.h"
#include "lexivor/AnalyseMoteur.h"
#include "lexivor/AnalysePhrase.h"
#include "lexivor/DetectionMoteur.h"
#include "lexivor/JeuDeVariantes.h"
#include "lexivor/Lexivor.h"
#include "lexivor/MotsMoteur.h"
#include "lexivor/PhraseMoteur.h"
#include "lexivor/Prisme.h"
#include "lexivor/ReglagesLinguistiques.h"
#include "lexivor/TablesDerivees.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

namespace fs = std::filesystem;

std::string T(const UniChaine& s) {
    return s.EnUTF8();
}

std::string Filtre(const Prisme* p) {
    return p ? std::to_string(p->DonneIdentifiant()) : "-";
}

void DecritDetection(std::ostringstream& o, const DetectionMoteur& d) {
    o << "      " << d.DonneRegle() << " g" << d.DonneGenre() << " c" << d.DonneCategorieMoteur() << " j"
      << d.DonneJeton() << "-" << d.DonneJetonFin() << " l" << d.DonneLangue() << " [" << T(d.DonneTitre())
      << "] [" << T(d.DonneDescription()) << "]";
    if (const CorrectionMoteur* c = d.DonneCorrection())
        o << " corr[" << T(c->DonneTexte()) << "] r" << c->EstRestauration() << " jo" << c->EstJointure();
    o << " f" << d.EstVocabulaire() << d.EstEspacement() << d.EstConvention() << d.EstHorsDictionnaire()
      << d.EstErreur() << d.EstVariante() << d.PeutNePlusSignaler() << d.NeSignalePlus()
      << d.EstAnalysePartielle() << d.ProposeDicoPerso() << d.ProposeDicoPersoBis() << d.EtendAGauche()
      << d.EtendADroite() << " id" << d.DonneIdRangee() << " bi" << d.DonneBitsIdentite() << " dr"
      << d.DonneDrapeaux() << " tc[" << (d.ATexteCommun() ? T(d.DonneTexteCommun()) : "") << "]"
      << d.DonneNumeroCommun() << " fi" << Filtre(d.DonneFiltre(d.DonneGenre())) << "/"
      << Filtre(d.DonneFiltreSecondaire()) << " cle[" << d.DonneCleReglage() << "] ag"
      << d.DonneArticleGuide();
    std::vector<const Prisme*> filtres;
    d.DonneFiltres(filtres);
    for (const Prisme* p : filtres)
        o << " +" << Filtre(p);
    std::set<std::int32_t> ids;
    o << " ri" << d.RemplisIdentite(ids, DetectionMoteur::kIdentiteRegle | DetectionMoteur::kIdentiteMot);
    for (std::int32_t i : ids)
        o << "," << i;
    o << " eg" << d.EstEgale(d) << "\n";
}

void DecritListe(std::ostringstream& o, const char* nom, const AnalysePhrase::ListeDetections& liste) {
    if (liste.empty())
        return;
    o << "    " << nom << " " << liste.size() << "\n";
    for (const DetectionMoteur* d : liste)
        DecritDetection(o, *d);
}

void DecritInfoMot(std::ostringstream& o, const InfoMot* i) {
    if (!i) {
        o << "    info -\n";
        return;
    }
    o << "    info [" << T(i->DonneTexte()) << "] [" << T(i->DonneLemme()) << "] ["
      << T(i->DonneTexteCategorie()) << "] l" << i->DonneLangue() << " c" << i->DonneClasse() << " d"
      << i->DonneDrapeaux() << " a" << i->DonneDrapeauxAnalex() << " n" << i->DonneNumeroEntree() << " id"
      << i->DonneIdentite() << " " << i->DonneJetonDebut() << "-" << i->DonneJetonFin() << " px"
      << i->PeutEtreExclu();
    if (const auto m = i->CreeMotPourPrismeMots())
        o << " pm[" << T(m->DonneForme()) << "|" << T(m->DonneLemme()) << "|" << m->DonneClasse() << "|"
          << m->EstDansDicoPerso() << "]";
    o << "\n";
}

void DecritMot(std::ostringstream& o, const MotAnalyse* m, int debut, int fin) {
    if (!m)
        return;
    o << "    mot " << debut << "-" << fin << " [" << T(m->DonneTexte()) << "] [" << T(m->DonneLemme())
      << "] l" << m->DonneLangue() << " c" << m->DonneClasse() << " " << m->DonneJetonDebut() << "-"
      << m->DonneJetonFin() << " e" << m->EstEligibleFormeComplete() << m->EstEligibleFormeSimple()
      << m->EstExclusionOptionnelle() << m->EstMotCompte() << " v" << m->DonneValeur() << " d";
    for (int k = 0; k < 4; ++k)
        o << int(m->DonneDrapeau(k));
    o << " id" << m->DonneIdentite() << " ids";
    std::vector<std::uint32_t> ids;
    m->DonneIdentites(true, ids);
    for (std::uint32_t i : ids)
        o << "," << i;
    std::vector<const Prisme*> filtres;
    m->DonneFiltres(true, filtres);
    o << " fi" << filtres.size();
    std::vector<const Variante*> variantes;
    m->DonneVariantes(true, variantes);
    for (const Variante* v : variantes)
        o << " var[" << T(v->DonneTexte()) << "]";
    std::vector<EntreeEtymologie> etymologies;
    m->DonneEtymologies(etymologies);
    o << " et" << etymologies.size() << "\n";
}

// Everything the analysis tells, one token after the other.
std::string DecritAnalyse(const AnalysePhrase& a) {
    std::ostringstream o;
    o << "phrase l" << a.DonneLangue() << " dial" << a.EstDialogue() << " ex" << a.EstExempteePhraseLongue()
      << " jetons " << a.DonneNombreJetons() << "\n";
    std::vector<std::pair<int, int>> paires;
    a.DonnePassagesLangue(paires);
    o << "  passages";
    for (auto [d, f] : paires)
        o << " " << d << "-" << f;
    paires.clear();
    a.DonneGroupesJetons(paires);
    o << "\n  groupes";
    for (auto [d, f] : paires)
        o << " " << d << "-" << f;
    o << "\n";
    std::vector<const ExpressionMoteur*> expressions;
    a.DonneExpressions(expressions);
    for (const ExpressionMoteur* e : expressions) {
        o << "  expression " << e->DonneJetonDebut() << "-" << e->DonneJetonFin() << " "
          << Filtre(e->DonneFiltre()) << " [" << T(e->DonneDescription()) << "]";
        if (const auto extraits = e->DonneExtraits())
            for (const ExtraitPhrase& x : *extraits)
                o << " " << x.DonnePremierJeton() << "-" << x.DonneFinJeton() << "/" << x.DonneStyle();
        o << " signale" << a.EstToujoursSignale(e->DonneJetonDebut(), e->DonneFiltre()) << "\n";
    }
    for (int t = 0; t < a.DonneNombreJetons(); ++t) {
        bool partielle = false;
        int premier = 0, dernier = 0, nombre = 0, courante = 0, alternatives = 0;
        a.DonneGroupeJeton(t, premier, dernier);
        a.DonneNombreAnalyses(t, nombre, courante);
        o << "  jeton " << t << " [" << T(a.DonneTexteJeton(t)) << "] l" << a.DonneLangueJeton(t) << " act"
          << a.EstJetonActif(t) << " gr" << a.EstJetonGrise(t) << " an" << a.EstJetonAnalyse(t) << " alt"
          << a.DonneNombreAlternatives(t) << "/" << a.DonneAlternativeCourante(t) << "/"
          << a.DonneAlternativeResume(t) << "/" << a.DonneAlternativeInitiale(t) << " groupe" << premier
          << "-" << dernier << " ga" << a.EstGroupeActif(t) << " [" << T(a.DonneTexteGroupe(t, partielle))
          << "]" << partielle << " lect" << nombre << "/" << courante << " poids" << a.DonnePoidsJeton(t)
          << " rangees" << a.DonneNombreRangeesJeton(t) << " infos" << a.DonneNombreInfosMot(t) << " genres";
        for (int genre : {1, 2, 4})
            o << a.ADetectionsGenre(t, alternatives, genre);
        std::vector<const Prisme*> filtres;
        a.DonneFiltresJeton(t, -1, false, filtres);
        for (const Prisme* p : filtres)
            o << " +" << Filtre(p);
        std::set<std::string> regles;
        a.DonneRegles(t, regles, 1);
        for (const std::string& r : regles)
            o << " " << r;
        o << "\n";
        int fin = 0;
        DecritInfoMot(o, a.DonneInfoMot(t, -1, 0, &fin));
        for (int alt = 0; alt < a.DonneNombreAlternatives(t); ++alt) {
            o << "   alternative " << alt << " [" << T(a.DonneTexteAlternative(t, 7, alt, {}, false))
              << "] mots" << a.DonneNombreMots(t, alt) << "\n";
            for (int i = 0; i < a.DonneNombreMots(t, alt); ++i) {
                int debut = 0, finMot = 0, jetonMot = 0;
                std::int32_t x = 0, y = 0;
                DecritMot(o, a.DonneMot(t, alt, i, debut, finMot), debut, finMot);
                a.DonneValeursMot(t, alt, i, jetonMot, x, y);
                o << "    valeurs " << jetonMot << " " << x << " " << y << "\n";
            }
            AnalysePhrase::ListeDetections primaires, secondaires;
            a.DonneDetectionsAlternative(t, alt, primaires, secondaires);
            DecritListe(o, "primaires", primaires);
            DecritListe(o, "secondaires", secondaires);
        }
        AnalysePhrase::ListeDetections toutes;
        for (int genre : {2, 4}) {
            AnalysePhrase::ListeDetections liste;
            a.DonneDetectionsGenre(t, -1, genre, false, liste);
            DecritListe(o, genre == 2 ? "typographie" : "style", liste);
            toutes.insert(toutes.end(), liste.begin(), liste.end());
        }
        a.DonneDetectionsGenre(t, -1, 1, false, toutes);
        if (!toutes.empty()) {
            bool gauche = false, droite = false;
            o << "    remplacement ["
              << T(a.DonneTexteRemplacement(t, 7, toutes, false, 0, 0, 0, gauche, droite)) << "]" << gauche
              << droite;
            o << " [" << T(a.DonneTexteRemplacement(t, 7, toutes, true, 0, 0, 0, gauche, droite)) << "]"
              << gauche << droite << "\n";
            std::vector<std::uint64_t> articles;
            a.DonneArticlesGuides(t, toutes, false, articles);
            for (std::uint64_t x : articles)
                o << "    article " << x << "\n";
            o << "    " << T(a.DonneXMLBulle(t, toutes, false, false, false)) << "\n";
        }
        o << "    " << T(a.DonneXMLAnalyse(t)) << "\n";
    }
    std::vector<UniChaine> lignes;
    o << "  lignes " << a.DonneLignesAnalyseDetaillee(lignes) << "\n";
    for (const UniChaine& l : lignes)
        o << "  | " << T(l) << "\n";
    return o.str();
}

// How long the proposals of a text may take in all. The wait ends as soon as they are there; the bound
// only stops a hang, and is large because a sanitizer build makes them ten times slower (a proposal
// missing at the bound changes what is compared).
constexpr int kAttenteSuggestionsEssaiMs = 10 * 60 * 1000;

// The proposals of every misspelt word are waited for: they come from background threads.
std::string DecritPhrases(lexivor::essai::ClientCorrEssai& client, const std::vector<Phrase*>& phrases) {
    std::string tout;
    for (Phrase* p : phrases) {
        AnalysePhrase* a = client.DonneAnalyse(p);
        if (!a)
            continue;
        if (auto* moteur = dynamic_cast<lexivor::AnalyseMoteur*>(a))
            moteur->PrendsSuggestions(kAttenteSuggestionsEssaiMs);
        tout += DecritAnalyse(*a);
    }
    return tout;
}

std::string Lis(const fs::path& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

void Ecris(const fs::path& chemin, const std::string& contenu) {
    std::ofstream(chemin, std::ios::binary) << contenu;
}

std::uint64_t Empreinte(const std::string& s) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s)
        h = (h ^ c) * 1099511628211ull;
    return h;
}

// The sentences of the case tables (third field of the F and C lines), and whether English.
std::vector<std::pair<std::string, bool>> PhrasesDesCas() {
    std::vector<fs::path> fichiers;
    for (const auto& f : fs::directory_iterator(fs::path(LEXIVOR_DONNEES_ESSAI) / "cas"))
        if (f.path().extension() == ".tsv")
            fichiers.push_back(f.path());
    std::sort(fichiers.begin(), fichiers.end());
    std::vector<std::pair<std::string, bool>> phrases;
    for (const fs::path& f : fichiers) {
        std::istringstream flux(Lis(f));
        for (std::string ligne; std::getline(flux, ligne);) {
            if (ligne.empty() || ligne[0] == '#')
                continue;
            std::istringstream champs(ligne);
            std::string genre, regle, phrase;
            if (std::getline(champs, genre, '\t') && std::getline(champs, regle, '\t') &&
                std::getline(champs, phrase, '\t'))
                phrases.emplace_back(phrase, f.stem().string().ends_with("-en"));
        }
    }
    return phrases;
}

// Sentences made to reach what the samples do not: unknown words with proposals, turns over several
// tokens, numbers, addresses, quotation marks, a dialogue line, a passage of English, variants.
constexpr const char* kPhrasesVariees =
    "Le chatt et la mason sont  grandes.\n"
    "Il faut monter en haut pour voir le 12 juin 2024 à 14 h 30 : c’est «\u00A0magnifique\u00A0» !\n"
    "— Tu viens\u00A0? demanda-t-il en regardant https://exemple.fr/page et moi@exemple.fr.\n"
    "Elle a dit \"bonjour\" , puis elle est partit très rapidement ; vraiment.\n"
    "Ils ce sont trompés , ont dirait que sa marche pas.\n"
    "We went to the the store and buyed an apple, it's color was red.\n"
    "Il lit un best-seller , un vrai page-turner comme on dit in English for sure.\n"
    "Je ne sais pas si Jean-Pierre viendra au rendez-vous de 3 heures.\n"
    "En conclusion , au final , il y a quelque chose de bien.\n"
    "Il a rangé les clés de l’événement dans la cuillère.\n"
    "She is more taller than me.\n";

class AnalysesCompactes : public essai::AvecDictionnairesSysteme {
protected:
    void SetUp() override {
        essai::AvecDictionnairesSysteme::SetUp();
        // The words' origins come from the derived tables, read in the background: the references
        // are written with them.
        lexivor::TablesDerivees::Commun();
    }
    // Compares with the reference file; on a difference, writes what was obtained beside the test.
    void Compare(const std::string& obtenu, const char* nom) {
        const fs::path reference = fs::path(LEXIVOR_DONNEES_ESSAI) / "analyses" / nom;
        const std::string attendu = Lis(reference);
        if (obtenu == attendu)
            return;
        const fs::path sortie = fs::current_path() / (std::string(nom) + ".obtenu");
        Ecris(sortie, obtenu);
        std::istringstream a(attendu), b(obtenu);
        std::string la, lb;
        int numero = 0;
        while (true) {
            const bool fa = static_cast<bool>(std::getline(a, la));
            const bool fb = static_cast<bool>(std::getline(b, lb));
            ++numero;
            if (!fa && !fb)
                break;
            if (la != lb || fa != fb) {
                ADD_FAILURE() << nom << ", ligne " << numero << "\n attendu : " << la << "\n obtenu  : " << lb
                              << "\n (tout dans " << sortie.string() << ")";
                return;
            }
        }
    }

    lexivor::essai::ClientCorrEssai monClient;
    std::unique_ptr<CtrlCorr> monMoteur = CtrlCorr::CreeInstance(&monClient);
};

} // namespace

TEST_F(AnalysesCompactes, PhrasesVarieesToutCeQueDitLAnalyse) {
    // Recorded under the strict French spacing, which reports the plain spaces of these sentences.
    essai::ReglageTemporaire strict(clesLing::kEspacesInsecablesStricts, 1);
    const auto phrases = essai::Analyse(*monMoteur, monClient, UniChaine::DepuisUTF8(kPhrasesVariees));
    ASSERT_EQ(phrases.size(), 11u);
    const std::string obtenu = DecritPhrases(monClient, phrases);
    // The description reaches every kind of record.
    for (const char* attendu : {"alternative 2", "typographie", "style", "expression", "mot ", "corr[", "+40",
                                "act0 gr1", "groupe2-3", "var["})
        EXPECT_NE(obtenu.find(attendu), std::string::npos) << attendu;
    Compare(obtenu, "phrases-variees.txt");
}

// Only the words of the variant sets are asked for their sets, whatever their case and place, and the
// word objects of those words hold their variant.
TEST_F(AnalysesCompactes, SeulsLesMotsDesJeuxDeVariantesEnOnt) {
    const auto phrases = essai::Analyse(
        *monMoteur, monClient,
        UniChaine::DepuisUTF8(std::string(kPhrasesVariees) + "Clef ou clé, peu importe, dit Zorglubix.\n"));
    int avec = 0;
    for (Phrase* p : phrases) {
        AnalysePhrase* a = monClient.DonneAnalyse(p);
        ASSERT_NE(a, nullptr);
        for (int t = 0; t < a->DonneNombreJetons(); ++t) {
            const UniChaine texte = a->DonneTexteJeton(t);
            SCOPED_TRACE(texte.EnUTF8());
            const Variante* v = JeuDeVariantes::TrouvePourMot(a->DonneLangueJeton(t), texte);
            EXPECT_EQ(a->PeutAvoirVariantes(t, 0), v != nullptr);
            if (!v)
                continue;
            ++avec;
            int debut = 0, fin = 0;
            const MotAnalyse* m = a->DonneMot(t, 0, 0, debut, fin);
            ASSERT_NE(m, nullptr);
            std::vector<const Variante*> variantes;
            m->DonneVariantes(true, variantes);
            EXPECT_EQ(variantes, std::vector<const Variante*>{v});
        }
    }
    EXPECT_GE(avec, 3); // "clés", "Clef", "clé"
}

// A token's word flags, asked without the word information (the checks of quotation marks and dialogue
// lines on every shown sentence), are the flags of that information, and absent where it is.
TEST_F(AnalysesCompactes, LesDrapeauxDUnMotSansSonInformation) {
    const auto phrases = essai::Analyse(*monMoteur, monClient, UniChaine::DepuisUTF8(kPhrasesVariees));
    ASSERT_EQ(phrases.size(), 11u);
    int guillemets = 0, dialogue = 0;
    for (Phrase* p : phrases) {
        AnalysePhrase* a = monClient.DonneAnalyse(p);
        ASSERT_NE(a, nullptr);
        for (int t = -1; t <= a->DonneNombreJetons(); ++t) {
            SCOPED_TRACE(t);
            const std::optional<std::uint32_t> drapeaux = a->DonneDrapeauxInfoMot(t);
            const InfoMot* info = a->DonneInfoMot(t);
            ASSERT_EQ(drapeaux.has_value(), info != nullptr);
            if (!info)
                continue;
            EXPECT_EQ(*drapeaux, info->DonneDrapeaux());
            guillemets += info->EstGuillemet();
            dialogue += info->EstDialogue();
        }
    }
    EXPECT_GE(guillemets, 4); // « », and the two straight ones
    EXPECT_GE(dialogue, 1);
}

// A word made for a passing use (a count over a whole document) is the word the analysis keeps,
// whether it was made already or not.
TEST_F(AnalysesCompactes, UnMotPassagerEstLeMotQueGardeLAnalyse) {
    const auto phrases = essai::Analyse(*monMoteur, monClient, UniChaine::DepuisUTF8(kPhrasesVariees));
    ASSERT_EQ(phrases.size(), 11u);
    int mots = 0;
    for (Phrase* p : phrases) {
        AnalysePhrase* a = monClient.DonneAnalyse(p);
        ASSERT_NE(a, nullptr);
        for (int t = 0; t < a->DonneNombreJetons(); ++t)
            for (int alt = 0; alt < a->DonneNombreAlternatives(t); ++alt)
                for (int i = 0; i < a->DonneNombreMots(t, alt); ++i) {
                    MotAnalyse passager;
                    int debutPassager = 0, finPassager = 0, debut = 0, fin = 0;
                    const bool trouve = a->DonneMotPassager(t, alt, i, debutPassager, finPassager, passager);
                    const MotAnalyse* garde = a->DonneMot(t, alt, i, debut, fin);
                    ASSERT_EQ(trouve, garde != nullptr) << t;
                    if (!garde)
                        continue;
                    MotAnalyse encore;
                    ASSERT_TRUE(a->DonneMotPassager(t, alt, i, debutPassager, finPassager, encore));
                    std::ostringstream o1, o2, o3;
                    DecritMot(o1, &passager, debutPassager, finPassager);
                    DecritMot(o2, garde, debut, fin);
                    DecritMot(o3, &encore, debutPassager, finPassager);
                    EXPECT_EQ(o1.str(), o2.str());
                    EXPECT_EQ(o3.str(), o2.str());
                    ++mots;
                }
    }
    EXPECT_GT(mots, 50);
}

// A complete analysis keeps its tokens, entries and filters in one block; a filter added after that
// joins them without losing any, and the analysis can be completed again.
TEST_F(AnalysesCompactes, UnFiltreAjouteApresCoupGardeLeReste) {
    const auto phrases = essai::Analyse(*monMoteur, monClient, UniChaine::DepuisUTF8(kPhrasesVariees));
    ASSERT_FALSE(phrases.empty());
    auto* a = dynamic_cast<lexivor::AnalyseMoteur*>(monClient.DonneAnalyse(phrases.front()));
    ASSERT_NE(a, nullptr);
    const int n = a->DonneNombreJetons();
    ASSERT_GT(n, 2);
    const auto decrit = [&] {
        std::vector<std::string> lignes;
        for (int t = 0; t < n; ++t) {
            std::string l = T(a->DonneTexteJeton(t));
            if (const InfoMot* info = a->DonneInfoMot(t))
                l += " " + T(info->DonneLemme()) + " " + T(info->DonneTexteCategorie());
            std::vector<const Prisme*> filtres;
            a->DonneFiltresJeton(t, -1, false, filtres);
            for (const Prisme* f : filtres)
                l += " " + Filtre(f);
            lignes.push_back(l);
        }
        return lignes;
    };
    std::vector<std::string> attendu = decrit();
    const Prisme* prisme = nullptr;
    for (int t = 0; t < n && !prisme; ++t) {
        std::vector<const Prisme*> filtres;
        a->DonneFiltresJeton(t, -1, false, filtres);
        if (!filtres.empty())
            prisme = filtres.front();
    }
    ASSERT_NE(prisme, nullptr);
    // On the first token (filters come mostly in order: this one goes before the others).
    a->AjouteFiltreJeton(0, prisme);
    attendu[0] += " " + Filtre(prisme);
    EXPECT_EQ(decrit(), attendu);
    a->Ajuste();
    EXPECT_EQ(decrit(), attendu);
}

// The samples and the case tables: one digest of the description a sentence.
TEST_F(AnalysesCompactes, ExemplesEtTablesDeCasPhraseParPhrase) {
    essai::ReglageTemporaire strict(clesLing::kEspacesInsecablesStricts, 1); // as recorded
    lexivor::essai::ClientCorrEssai clientAnglais;
    const std::unique_ptr<CtrlCorr> moteurAnglais = CtrlCorr::CreeInstance(&clientAnglais, kAnglais);
    std::string obtenu;
    const auto ajoute = [&](lexivor::essai::ClientCorrEssai& client, const std::vector<Phrase*>& phrases) {
        for (Phrase* p : phrases) {
            char empreinte[24];
            std::snprintf(empreinte, sizeof empreinte, "%016llx",
                          static_cast<unsigned long long>(Empreinte(DecritPhrases(client, {p}))));
            obtenu += std::string(empreinte) + "\t" + p->DonneUniTexte().EnUTF8() + "\n";
        }
    };
    const fs::path exemples = fs::path(LEXIVOR_DONNEES_ESSAI) / "../../../../donnees/exemples";
    for (const char* exemple : {"exemple-fr.txt", "exemple-en.txt"})
        ajoute(monClient,
               essai::Analyse(*monMoteur, monClient, UniChaine::DepuisUTF8(Lis(exemples / exemple))));
    const auto cas = PhrasesDesCas();
    ASSERT_GT(cas.size(), 500u);
    for (const auto& [phrase, anglais] : cas) {
        auto& client = anglais ? clientAnglais : monClient;
        ajoute(client,
               essai::Analyse(anglais ? *moteurAnglais : *monMoteur, client, UniChaine::DepuisUTF8(phrase)));
    }
    Compare(obtenu, "exemples-et-tables-de-cas.txt");
}

// The word objects are made when first asked for: every reader gets the same object, from any
// thread, and it stays as long as the analysis; the detections handed out stay valid when the
// proposals of a misspelt word come later.
TEST_F(AnalysesCompactes, ObjetsDesMotsUniquesEtDurables) {
    const auto phrases =
        essai::Analyse(*monMoteur, monClient, UniChaine::DepuisUTF8("Le chatt dort sur le canapé."));
    ASSERT_EQ(phrases.size(), 1u);
    AnalysePhrase* a = monClient.DonneAnalyse(phrases[0]);
    ASSERT_NE(a, nullptr);
    const int n = a->DonneNombreJetons();
    AnalysePhrase::ListeDetections avant, secondaires;
    a->DonneDetectionsAlternative(1, 0, avant, secondaires);
    ASSERT_EQ(avant.size(), 1u);
    const std::string regle = avant[0]->DonneRegle();

    std::vector<std::vector<const void*>> vus(4);
    std::vector<std::thread> fils;
    for (auto& v : vus)
        fils.emplace_back([&a, &v, n] {
            for (int t = 0; t < n; ++t) {
                int debut = 0, fin = 0;
                v.push_back(a->DonneInfoMot(t));
                v.push_back(a->DonneMot(t, 0, 0, debut, fin));
            }
        });
    for (auto& f : fils)
        f.join();
    for (const auto& v : vus)
        EXPECT_EQ(v, vus[0]);
    EXPECT_NE(vus[0][2], nullptr); // "chatt" has its word information and its word
    EXPECT_NE(vus[0][3], nullptr);

    if (auto* moteur = dynamic_cast<lexivor::AnalyseMoteur*>(a))
        moteur->PrendsSuggestions(kAttenteSuggestionsEssaiMs);
    a->Reinitialise();
    EXPECT_GT(a->DonneNombreAlternatives(1), 1);
    EXPECT_EQ(avant[0]->DonneRegle(), regle); // the first detection is still there
    EXPECT_EQ(a->DonneInfoMot(1), vus[0][2]);
    EXPECT_EQ(static_cast<const InfoMot*>(vus[0][2])->DonneTexte(), UniChaine("chatt"));
}
