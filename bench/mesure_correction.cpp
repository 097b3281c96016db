// Speed and memory of the correction engine against Hunspell's own command-line check, on the
// same large French and English texts, in one run:
//   hunspell -d fr_FR -l <texte>   and   hunspell -d en_US -l <texte>   (wall time of the process)
// against the analysis of each text by the engine (from the load of the text to the last sentence
// reported, dictionaries and thesauri already loaded, word cache empty). Prints both times, their
// ratio (the engine must be at least three times as fast) and the resident memory with both languages
// loaded. Exits with 1 when a requirement is not met.
//
// The texts are made once from what Debian installs, and kept in the temporary folder:
// French from the French manual pages (/usr/share/man/fr, package manpages-fr), English from the
// licences of /usr/share/common-licenses and the English manual pages; roff markup is stripped.
// Then the rules read from data files (donnees/lexivor/regles): their load time per language, and
// the engine's processor time per word with them and without them (data folders holding the modules'
// descriptors alone).
// Last, the cost of filing the words under the Lexique and Sémantique prisms, per word of the same
// texts, against the engine's processor time per word (objective: under 10 %), and the share of the
// nouns of French prose (Debian's French books, as the false-alarm measure reads them) that get a
// meaning class.
// Usage: mesure_correction [--regles-seulement] [dossier des textes]

#include "DicoPersoMesure.h"
#include "lexivor/AnalysePhrase.h"
#include "lexivor/CacheMots.h"
#include "lexivor/ClassesSemantiques.h"
#include "lexivor/Etiquetage.h"
#include "lexivor/ClientCorr.h"
#include "lexivor/Lexivor.h"
#include "lexivor/ModuleLangue.h"
#include "lexivor/MoteurCorrection.h"
#include "lexivor/PhraseMoteur.h"
#include "lexivor/Prisme.h"
#include "lexivor/ReglesDonnees.h"

#include "BoucleNuspell.h"
#include "PagesManuel.h"
#include "ProseDebian.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace fs = std::filesystem;
using Horloge = std::chrono::steady_clock;

namespace {

constexpr std::size_t kMotsVoulus = 60000;

double Secondes(Horloge::duration d) {
    return std::chrono::duration<double>(d).count();
}

// A field of /proc/self/status, in MB.
double Memoire(const char* champ) {
    std::ifstream statut("/proc/self/status");
    std::string ligne;
    while (std::getline(statut, ligne))
        if (ligne.rfind(champ, 0) == 0)
            return std::stod(ligne.substr(std::string(champ).size())) / 1024.0;
    return 0;
}

std::size_t CompteMots(const std::string& texte) {
    std::istringstream flux(texte);
    std::string mot;
    std::size_t n = 0;
    while (flux >> mot)
        if (std::any_of(mot.begin(), mot.end(), [](unsigned char c) { return std::isalpha(c) || c >= 0x80; }))
            ++n;
    return n;
}

// Appends manual pages of a folder (recursively) until the text has enough words.
void AjoutePagesDeManuel(const fs::path& dossier, std::string& texte) {
    for (const fs::path& page : bench::PagesDeManuel(dossier)) {
        if (CompteMots(texte) >= kMotsVoulus)
            return;
        std::string source;
        if (bench::Lance({"gzip", "-dc", page.string()}, &source) == 0)
            texte += bench::TexteDePageManuel(source, false) + "\n";
    }
}

// The text of a language, made once.
fs::path Corpus(const fs::path& dossier, const std::string& langue) {
    const fs::path chemin = dossier / ("corpus-" + langue + ".txt");
    if (fs::exists(chemin) && fs::file_size(chemin) > 0)
        return chemin;
    std::string texte;
    if (langue == "fr") {
        AjoutePagesDeManuel("/usr/share/man/fr", texte);
    } else {
        std::error_code e;
        for (const auto& entree : fs::directory_iterator("/usr/share/common-licenses", e)) {
            if (!entree.is_regular_file() || CompteMots(texte) >= kMotsVoulus)
                continue;
            std::ifstream f(entree.path());
            std::ostringstream contenu;
            contenu << f.rdbuf();
            texte += contenu.str() + "\n";
        }
        AjoutePagesDeManuel("/usr/share/man/man1", texte);
        AjoutePagesDeManuel("/usr/share/man/man8", texte);
    }
    fs::create_directories(dossier);
    std::ofstream(chemin, std::ios::binary) << texte;
    return chemin;
}

// Counts the reports; drops the analyses at once. The waiting thread is woken once, by the last
// report it waits for: its wake-ups are no part of the engine's processor time.
class ClientMesure : public ClientCorr {
public:
    bool AccepteAnalyse(Phrase*) override { return true; }
    void AvisMoteur(int, Phrase*) override {}
    void PhraseAnalysee(Phrase*, AnalysePhrase*, bool& acceptee) override {
        acceptee = false;
        std::lock_guard verrou(monMutex);
        if (++monNombre == monAttendu)
            monSignal.notify_all();
    }
    void Attends(std::size_t nombre) {
        std::unique_lock verrou(monMutex);
        monAttendu = nombre;
        monSignal.wait(verrou, [&] { return monNombre >= nombre; });
        monAttendu = 0;
    }
    void Remets() {
        std::lock_guard verrou(monMutex);
        monNombre = 0;
    }

private:
    std::mutex monMutex;
    std::condition_variable monSignal;
    std::size_t monNombre = 0;
    std::size_t monAttendu = 0; // 0: nobody waits
};

struct Resultat {
    double hunspell = 0;
    double moteur = 0;
    bool ok = false;
};

double Mediane(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

constexpr int kRepetitions = 3;

using bench::TempsProcesseur;

// The loop's median, as the engine's times are.
double BoucleNuspell(const UniChaine& texte, const std::string& dictionnaire) {
    nuspell::Dictionary dico;
    dico.load_aff_dic(fs::path("/usr/share/hunspell") / (dictionnaire + ".aff"));
    std::vector<double> durees;
    bench::ResultatBoucle r;
    for (int i = 0; i < kRepetitions; ++i) {
        r = bench::BoucleNuspell(texte.Vue(), dico);
        durees.push_back(r.secondes);
    }
    const double duree = Mediane(durees);
    std::printf("  boucle Nuspell (un fil, cache des mots) : %.3f s de processeur, %zu mots distincts, %zu "
                "inconnus\n",
                duree, r.distincts, r.inconnus);
    return duree;
}

// The engine's analysis of a text: from its load to its last report. `froid`: every dictionary
// loaded again first, so that the word cache is empty (the load itself is not timed). The English
// regional dictionaries too: the engine loads them once, for the first word a text spells the
// British or Canadian way, and that load is no part of analysing a text.
double AnalyseTexte(const UniChaine& texte, ClientMesure& client, bool froid, std::size_t& nombrePhrases,
                    double* processeur = nullptr) {
    if (froid) {
        TableErreursChargement erreurs;
        lexivor::InitLib(kMasqueLangues, true, erreurs);
        if (const auto anglais = lexivor::DonneModule(kAnglais))
            for (const auto& [code, base] : anglais->DonneDescripteur().variantes)
                anglais->DonneDictionnaireVariete(code);
    }
    lexivor::MoteurCorrection moteur(&client, kLangueIndefinie);
    // The program is started: its settings and tables are ready, as in the application.
    {
        std::vector<Phrase*> phrases;
        client.Remets();
        moteur.ChargeZones({TexteDeZone{UniChaine("Prêt."), 0, 5, false}}, phrases);
        moteur.AnalyseEnCours();
        client.Attends(phrases.size());
    }
    std::vector<Phrase*> phrases;
    client.Remets();
    const auto t0 = Horloge::now();
    const double p0 = TempsProcesseur();
    moteur.ChargeZones({TexteDeZone{texte, 0, static_cast<std::int32_t>(texte.Longueur()), false}}, phrases);
    moteur.AnalyseEnCours();
    client.Attends(phrases.size());
    const double duree = Secondes(Horloge::now() - t0);
    if (processeur)
        *processeur = TempsProcesseur() - p0;
    nombrePhrases = phrases.size();
    return duree;
}

Resultat Mesure(const std::string& langue, const std::string& dictionnaire, const fs::path& corpus,
                ClientMesure& client) {
    Resultat r;
    std::ifstream f(corpus, std::ios::binary);
    std::ostringstream contenu;
    contenu << f.rdbuf();
    const std::string octets = contenu.str();
    std::cout << "Texte " << langue << " : " << corpus.string() << " — " << CompteMots(octets) << " mots, "
              << octets.size() / 1024 << " Ko\n";

    // Hunspell: its whole run, and its run on an empty text (its start-up); medians.
    const fs::path vide = corpus.parent_path() / "vide.txt";
    std::ofstream(vide).flush();
    std::vector<double> demarrages, hunspell, froids, chauds, processeurs;
    for (int i = 0; i < kRepetitions; ++i) {
        auto t0 = Horloge::now();
        if (bench::Lance({"hunspell", "-d", dictionnaire, "-l", vide.string()}) != 0) {
            std::cout << "  hunspell introuvable ou dictionnaire " << dictionnaire << " absent\n";
            return r;
        }
        demarrages.push_back(Secondes(Horloge::now() - t0));
        t0 = Horloge::now();
        bench::Lance({"hunspell", "-d", dictionnaire, "-l", corpus.string()});
        hunspell.push_back(Secondes(Horloge::now() - t0));
    }
    const UniChaine texte = UniChaine::DepuisUTF8(octets);
    std::size_t phrases = 0;
    for (int i = 0; i < kRepetitions; ++i) {
        double processeur = 0;
        froids.push_back(AnalyseTexte(texte, client, true, phrases, &processeur));
        processeurs.push_back(processeur);
        chauds.push_back(AnalyseTexte(texte, client, false, phrases));
    }
    const double demarrage = Mediane(demarrages);
    r.hunspell = Mediane(hunspell);
    r.moteur = Mediane(froids);
    const double rapport = r.hunspell / r.moteur;
    const double rapportSansDemarrage = (r.hunspell - demarrage) / r.moteur;
    r.ok = rapport >= 3.0;
    std::printf("  hunspell -d %s -l : %.3f s (dont démarrage %.3f s)\n", dictionnaire.c_str(), r.hunspell,
                demarrage);
    std::printf("  moteur (%zu phrases, cache des mots vide) : %.3f s ; cache des mots chaud : %.3f s\n",
                phrases, r.moteur, Mediane(chauds));
    std::printf("  rapport : %.2f× (sans le démarrage de hunspell : %.2f×) — exigé : 3× — %s\n", rapport,
                rapportSansDemarrage, r.ok ? "OK" : "ÉCHEC");
    const double nuspell = BoucleNuspell(texte, dictionnaire);
    std::printf("  processeur du moteur (tous ses fils, cache vide) : %.3f s, %.2f× la boucle Nuspell (objectif : 2×)\n",
                Mediane(processeurs), Mediane(processeurs) / nuspell);
    return r;
}

std::string Lis(const fs::path& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    std::ostringstream contenu;
    contenu << f.rdbuf();
    return contenu.str();
}

// The engine's processor time per word on a text (median, word cache empty), with the data folders
// in force.
double ProcesseurParMot(const std::string& octets, ClientMesure& client) {
    const UniChaine texte = UniChaine::DepuisUTF8(octets);
    std::vector<double> processeurs;
    std::size_t phrases = 0;
    for (int i = 0; i < kRepetitions; ++i) {
        double processeur = 0;
        AnalyseTexte(texte, client, true, phrases, &processeur);
        processeurs.push_back(processeur);
    }
    return Mediane(processeurs) / static_cast<double>(std::max<std::size_t>(1, CompteMots(octets)));
}

// Load time of each language's rule files, and the engine's cost with and without them.
void MesureRegles(const fs::path& dossier, const fs::path& fr, const fs::path& en, ClientMesure& client) {
    std::printf("Règles en données :\n");
    TableErreursChargement erreurs;
    lexivor::MetsDossiersDonnees({});
    lexivor::InitLib(kMasqueLangues, true, erreurs);
    double total = 0;
    for (const eLangue langue : {kFrancais, kAnglais}) {
        const auto module = lexivor::DonneModule(langue);
        const char* code = langue == kFrancais ? "fr" : "en";
        fs::path regles;
        for (const UniChemin& d : lexivor::DonneDossiersDonnees())
            if (fs::is_directory(fs::path(d.Natif()) / "lexivor" / "regles" / code)) {
                regles = fs::path(d.Natif()) / "lexivor" / "regles" / code;
                break;
            }
        if (!module || regles.empty()) {
            std::printf("  %s : aucune règle trouvée\n", code);
            continue;
        }
        std::vector<lexivor::ErreurRegles> refus;
        const double p0 = TempsProcesseur();
        const auto jeu = lexivor::JeuReglesDonnees::ChargeDossier(
            regles.string(), langue, [&](std::u16string_view mot) { return module->EstCorrect(UniChaine(mot)); },
            refus);
        const double duree = TempsProcesseur() - p0;
        total += duree;
        std::printf("  %s : %zu règles de %zu fichiers (%zu refusés) chargées en %.1f ms\n", code,
                    jeu->DonneRegles().size(), jeu->DonneFichiers().size(), refus.size(), duree * 1000);
    }
    std::printf("  chargement des deux langues : %.1f ms (objectif : moins de 100 ms)\n", total * 1000);

    const std::string octetsFr = Lis(fr), octetsEn = Lis(en);
    // The same data without the rules: a copy of the program's data folder, its rule files left out.
    const fs::path sans = dossier / "donnees-sans-regles";
    fs::remove_all(sans);
    for (const UniChemin& d : lexivor::DonneDossiersDonneesParDefaut())
        if (fs::exists(fs::path(d.Natif()) / "lexivor" / "fr" / "module.txt")) {
            fs::copy(fs::path(d.Natif()), sans, fs::copy_options::recursive);
            break;
        }
    fs::remove_all(sans / "lexivor" / "regles");
    // Runs with and without the rules alternate, so that the machine's load weighs on both alike.
    std::vector<double> mesures[2][2]; // [with rules][French]
    for (int k = 0; k < kRepetitions; ++k)
        for (const bool avec : {true, false}) {
            if (avec)
                lexivor::MetsDossiersDonnees({});
            else
                lexivor::MetsDossiersDonnees({UniChemin::DepuisNatif(sans.string()), UniChemin("/usr/share/hunspell"),
                                              UniChemin("/usr/share/mythes")});
            mesures[avec][1].push_back(ProcesseurParMot(octetsFr, client));
            mesures[avec][0].push_back(ProcesseurParMot(octetsEn, client));
        }
    lexivor::MetsDossiersDonnees({});
    const double avecFr = Mediane(mesures[1][1]), sansFr = Mediane(mesures[0][1]);
    const double avecEn = Mediane(mesures[1][0]), sansEn = Mediane(mesures[0][0]);
    std::printf("  processeur par mot, français : %.2f µs avec les règles, %.2f µs sans (%.2f×, objectif : 1,5× au plus)\n",
                avecFr * 1e6, sansFr * 1e6, avecFr / sansFr);
    std::printf("  processeur par mot, anglais : %.2f µs avec les règles, %.2f µs sans (%.2f×, objectif : 1,5× au plus)\n",
                avecEn * 1e6, sansEn * 1e6, avecEn / sansEn);
}

// What filing a word under the Lexique and Sémantique prisms costs: its category's prism, then the
// look-up of its lemma in the meaning classes and, when that misses, of its lower-case form (the
// slower path, taken for every word here: each is given with a capital). Every word is filed as a
// noun, the nature that looks up most. Processor time per word, median.
double ClassementParMot(const std::string& octets, eLangue langue, const lexivor::ClassesSemantiques& classes) {
    std::vector<std::u16string> mots, capitales;
    {
        std::istringstream flux(octets);
        std::string mot;
        while (flux >> mot) {
            std::u16string m(UniChaine::DepuisUTF8(mot).Vue());
            std::erase_if(m, [](char16_t c) { return c < 0x80 && !std::isalpha(static_cast<unsigned char>(c)); });
            if (m.empty())
                continue;
            mots.push_back(m);
            capitales.push_back(std::u16string(UniChaine(m).Majuscules().Vue()));
        }
    }
    lexivor::Lecture lecture;
    lecture.nature = lexivor::eNature::kNom;
    std::vector<double> durees;
    std::size_t trouves = 0;
    for (int i = 0; i < kRepetitions; ++i) {
        trouves = 0;
        const double p0 = TempsProcesseur();
        for (std::size_t k = 0; k < mots.size(); ++k) {
            trouves += lexivor::PrismeLexique(lecture, false) != nullptr;
            trouves += lexivor::PrismeSens(classes, lecture, langue, capitales[k], mots[k]) != nullptr;
        }
        durees.push_back(TempsProcesseur() - p0);
    }
    if (trouves == 0)
        std::printf("  (aucun mot classé)\n");
    return Mediane(durees) / static_cast<double>(std::max<std::size_t>(1, mots.size()));
}

// Counts, in the analyses it receives, the words filed as common nouns and those of them filed by meaning.
class ClientComptageNoms : public ClientMesure {
public:
    void PhraseAnalysee(Phrase* phrase, AnalysePhrase* analyse, bool& acceptee) override {
        if (analyse) {
            std::vector<const Prisme*> filtres;
            for (int j = 0; j < analyse->DonneNombreJetons(); ++j) {
                filtres.clear();
                analyse->DonneFiltresJeton(j, -1, false, filtres);
                const bool nom = std::find(filtres.begin(), filtres.end(), Prisme::TrouvePrisme(421)) != filtres.end();
                const bool classe = std::any_of(filtres.begin(), filtres.end(), [](const Prisme* f) {
                    return f && f->DescendDe(Prisme::FiltreSemantique());
                });
                noms += nom;
                classes += nom && classe;
            }
        }
        ClientMesure::PhraseAnalysee(phrase, analyse, acceptee);
    }
    std::atomic<std::size_t> noms{0}, classes{0};
};

void MesureClassementSens(const fs::path& fr, const fs::path& en, ClientMesure& client) {
    std::printf("Classement des mots (Lexique et Sémantique) :\n");
    lexivor::MetsDossiersDonnees({});
    const double p0 = TempsProcesseur();
    const auto classes = lexivor::ClassesSemantiques::Commun();
    std::printf("  table des classes : %.1f ms (lue du cache ou construite), %zu noms français, %zu anglais\n",
                (TempsProcesseur() - p0) * 1000, classes->NombreLemmes(kFrancais, lexivor::eNature::kNom),
                classes->NombreLemmes(kAnglais, lexivor::eNature::kNom));
    for (const auto& [langue, chemin, nom] :
         {std::tuple{kFrancais, fr, "français"}, std::tuple{kAnglais, en, "anglais"}}) {
        const std::string octets = Lis(chemin);
        const double classement = ClassementParMot(octets, langue, *classes);
        const double moteur = ProcesseurParMot(octets, client);
        const double part = classement / moteur * 100;
        std::printf("  %s : %.3f µs par mot, %.2f %% des %.2f µs du moteur par mot (objectif : moins de 10 %%) — %s\n",
                    nom, classement * 1e6, part, moteur * 1e6, part < 10 ? "OK" : "ÉCHEC");
    }
    // The prose: the first 200 000 characters of each French book.
    std::string prose;
    for (const bench::SourceProse& source : bench::SourcesProse(false)) {
        std::string texte;
        for (const fs::path& f : source.fichiers) {
            texte += bench::TexteDeHtml(bench::LisFichier(f)) + "\n";
            if (texte.size() > 200000)
                break;
        }
        prose += texte;
    }
    if (prose.empty()) {
        std::printf("  prose française absente (debian-handbook, debian-faq-fr, maint-guide-fr)\n");
        return;
    }
    ClientComptageNoms comptage;
    std::size_t phrases = 0;
    AnalyseTexte(UniChaine::DepuisUTF8(prose), comptage, false, phrases);
    std::printf("  noms communs de la prose française classés par le sens : %zu sur %zu (%.1f %%)\n",
                comptage.classes.load(), comptage.noms.load(),
                comptage.noms ? 100.0 * static_cast<double>(comptage.classes) / static_cast<double>(comptage.noms) : 0.0);
}

} // namespace

int main(int argc, char** argv) {
    const bool reglesSeulement = argc > 1 && std::string(argv[1]) == "--regles-seulement";
    if (reglesSeulement) {
        --argc;
        ++argv;
    }
    const fs::path dossier =
        argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path() / "quillane-mesure-correction";
    const fs::path fr = Corpus(dossier, "fr"), en = Corpus(dossier, "en");
    if (reglesSeulement) {
        ClientMesure client;
        MesureRegles(dossier, fr, en, client);
        lexivor::FinaliseLib();
        return 0;
    }

    const double avant = Memoire("VmRSS:");
    auto t0 = Horloge::now();
    TableErreursChargement erreurs;
    if (lexivor::InitLib(kMasqueLangues, true, erreurs) != 0) {
        std::cerr << "Modules de langue absents ou endommagés (hunspell-fr, hunspell-en-us)\n";
        return 2;
    }
    const double chargement = Secondes(Horloge::now() - t0);
    const double charge = Memoire("VmRSS:");
    std::printf(
        "Chargement du français et de l’anglais : %.3f s (objectif : 0,3 s) ; mémoire résidente %.1f Mo (%.1f Mo avant)\n",
        chargement, charge, avant);
    // The user's personal dictionary is consulted by every analysis measured below.
    if (bench::ChargeDicoPerso(dossier / "dico-perso") < 0)
        return 2;

    ClientMesure client;
    // Memory: both languages loaded, one engine that analysed both texts.
    {
        std::size_t phrases = 0;
        for (const fs::path& corpus : {fr, en}) {
            std::ifstream f(corpus, std::ios::binary);
            std::ostringstream contenu;
            contenu << f.rdbuf();
            AnalyseTexte(UniChaine::DepuisUTF8(contenu.str()), client, false, phrases);
        }
    }
    const double residente = Memoire("VmRSS:"), pic = Memoire("VmHWM:");
    std::printf(
        "Mémoire résidente, les deux langues chargées et les deux textes analysés : %.1f Mo (pic %.1f Mo) "
        "— exigé : moins de 150 Mo — %s\n",
        residente, pic, pic < 150.0 ? "OK" : "ÉCHEC");

    std::printf("Fils d’analyse : %d (médianes de %d mesures)\n",
                lexivor::MoteurCorrection(&client, kLangueIndefinie).DonneNombreFils(), kRepetitions);
    const Resultat rfr = Mesure("français", "fr_FR", fr, client);
    const Resultat ren = Mesure("anglais", "en_US", en, client);
    MesureRegles(dossier, fr, en, client);
    MesureClassementSens(fr, en, client);
    int code = rfr.ok && ren.ok && pic < 150.0 ? 0 : 1;
    lexivor::FinaliseLib();
    return code;
}
