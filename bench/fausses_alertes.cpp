// False alarms on well-edited text: the engine reads the running text of Debian's French manual
// pages (package manpages-fr, /usr/share/man/fr: synopses, options, examples, file lists and
// translators' credits left out), or with --anglais the English pages of the programs every Debian
// system has (/usr/share/man/man1 and man8), and counts what it reports there. With --prose it reads
// books and prose that Debian installs instead (ProseDebian.h): in French the handbook, the FAQ and
// the new maintainers' guide; in English the handbook and the fortune cookies; the words wanted are
// shared between the sources, and within a source between its files. Every error reported on such
// text counts as a false alarm. Prints the words analysed, the alarms per 1,000 words by rule (the
// unknown words apart) and the 20 tokens flagged most often; the style remarks that are not errors
// (adverbs, vague words) are listed apart. Exits with 1 when the alarms other than unknown words
// reach 3 per 1,000 words. The settings are the defaults (English: American spelling); --stricte
// asks for the strict French spacing (no-break spaces only).
// Usage: fausses_alertes [--anglais] [--prose] [--stricte] [nombre de mots voulus] [--detail REGLE]

#include "lexivor/AnalysePhrase.h"
#include "lexivor/ClientCorr.h"
#include "lexivor/DetectionMoteur.h"
#include "lexivor/Lexivor.h"
#include "lexivor/MoteurCorrection.h"
#include "lexivor/PhraseMoteur.h"
#include "lexivor/ReglagesLinguistiques.h"
#include "fondrel/Reglage.h"

#include "PagesManuel.h"
#include "ProseDebian.h"

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace {

constexpr double kSeuil = 3.0; // alarms per 1,000 words, unknown words apart

struct Comptes {
    std::size_t mots = 0;
    std::map<std::string, std::size_t> parRegle;
    std::map<std::string, std::size_t> remarques; // style, not errors
    std::map<std::string, std::size_t> jetons;    // "rule: token"
    std::vector<std::string> exemples;            // sentences of the rule asked for in detail
};

// Counts the words and the detections of each analysis as it comes, then drops it.
class ClientComptes : public ClientCorr {
public:
    explicit ClientComptes(std::string detail) : monDetail(std::move(detail)) {}
    bool AccepteAnalyse(Phrase*) override { return true; }
    void AvisMoteur(int, Phrase*) override {}
    void PhraseAnalysee(Phrase* phrase, AnalysePhrase* analyse, bool& acceptee) override {
        acceptee = false;
        std::lock_guard verrou(monMutex);
        ++monNombre;
        if (analyse)
            Compte(phrase, *analyse);
        monSignal.notify_all();
    }
    void Attends(std::size_t nombre) {
        std::unique_lock verrou(monMutex);
        monSignal.wait(verrou, [&] { return monNombre >= nombre; });
    }
    const Comptes& DonneComptes() const { return mesComptes; }

private:
    void Compte(Phrase* phrase, const AnalysePhrase& a) {
        for (int t = 0; t < a.DonneNombreJetons(); ++t) {
            const std::string texte = a.DonneTexteJeton(t).EnUTF8();
            if (!texte.empty() && (std::isalpha(static_cast<unsigned char>(texte[0])) ||
                                   static_cast<unsigned char>(texte[0]) >= 0xC0))
                ++mesComptes.mots;
            AnalysePhrase::ListeDetections liste, secondaires;
            a.DonneDetectionsAlternative(t, -1, liste, secondaires);
            liste.insert(liste.end(), secondaires.begin(), secondaires.end());
            a.DonneDetectionsGenre(t, -1, 2, false, liste);
            a.DonneDetectionsGenre(t, -1, 4, false, liste);
            for (const DetectionMoteur* d : liste) {
                const std::string& regle = d->DonneRegle();
                if (!d->EstErreur() && d->DonneGenre() == 4) {
                    ++mesComptes.remarques[regle];
                    continue;
                }
                ++mesComptes.parRegle[regle];
                ++mesComptes.jetons[regle + " : " + texte];
                if (regle == monDetail && mesComptes.exemples.size() < 40)
                    mesComptes.exemples.push_back("[" + texte + "] " + phrase->DonneTexte().EnUniChaine().EnUTF8());
            }
        }
    }

    std::string monDetail;
    std::mutex monMutex;
    std::condition_variable monSignal;
    std::size_t monNombre = 0;
    Comptes mesComptes;
};

std::size_t CompteMots(const std::string& texte);

// The prose of the sources, `voulus` words in all: a share for each source, and within a source a
// share for each file, what a short file leaves going to the files after it. Whole paragraphs.
std::string TexteDeProse(bool anglais, std::size_t voulus, std::string& resume) {
    const std::vector<bench::SourceProse> sources = bench::SourcesProse(anglais);
    std::string texte;
    for (std::size_t s = 0; s < sources.size(); ++s) {
        const bench::SourceProse& source = sources[s];
        std::size_t reste = voulus / sources.size();
        std::size_t pris = 0;
        for (std::size_t f = 0; f < source.fichiers.size() && reste > 0; ++f) {
            const std::size_t part = reste / (source.fichiers.size() - f);
            const std::string brut = bench::EnUTF8(bench::LisFichier(source.fichiers[f]));
            const std::string propre = source.forme == bench::SourceProse::kHtml ? bench::TexteDeHtml(brut)
                                                                                 : bench::TexteDeFortunes(brut);
            std::size_t mots = 0;
            std::size_t debut = 0;
            while (debut < propre.size() && mots < part) {
                std::size_t fin = propre.find("\n\n", debut);
                fin = fin == std::string::npos ? propre.size() : fin + 2;
                const std::string paragraphe = propre.substr(debut, fin - debut);
                mots += CompteMots(paragraphe);
                texte += paragraphe;
                debut = fin;
            }
            if (!texte.empty() && texte.back() != '\n')
                texte += '\n';
            texte += '\n';
            reste -= std::min(reste, mots);
            pris += mots;
        }
        resume += (resume.empty() ? "" : ", ") + source.nom + " " + std::to_string(source.fichiers.size()) +
                  " fichiers " + std::to_string(pris) + " mots";
    }
    return texte;
}

std::size_t CompteMots(const std::string& texte) {
    std::size_t n = 0;
    bool dansMot = false;
    for (unsigned char c : texte) {
        const bool lettre = std::isalpha(c) || c >= 0x80;
        n += lettre && !dansMot;
        dansMot = lettre || (dansMot && c != ' ' && c != '\n');
    }
    return n;
}

} // namespace

int main(int argc, char** argv) {
    std::size_t voulus = 150000;
    std::string detail;
    bool anglais = false;
    bool prose = false;
    bool stricte = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--detail" && i + 1 < argc)
            detail = argv[++i];
        else if (a == "--anglais")
            anglais = true;
        else if (a == "--prose")
            prose = true;
        else if (a == "--stricte")
            stricte = true;
        else
            voulus = std::stoul(a);
    }
    const std::string motInconnu = anglais ? "en.ortho.mot-inconnu" : "fr.ortho.mot-inconnu";
    const std::vector<std::string> dossiers =
        anglais ? std::vector<std::string>{"/usr/share/man/man1", "/usr/share/man/man8"}
                : std::vector<std::string>{"/usr/share/man/fr"};

    // The text: page after page, in a fixed order, until enough words.
    std::string texte;
    std::size_t pages = 0;
    std::string resumeProse;
    if (prose)
        texte = TexteDeProse(anglais, voulus, resumeProse);
    for (const std::string& dossier : prose ? std::vector<std::string>{} : dossiers) {
        for (const auto& page : bench::PagesDeManuel(dossier)) {
            if (CompteMots(texte) >= voulus)
                break;
            std::string source;
            if (bench::Lance({"gzip", "-dc", page.string()}, &source) != 0)
                continue;
            texte += bench::TexteDePageManuel(source, true);
            ++pages;
        }
    }
    if (texte.empty() || (prose && CompteMots(texte) == 0)) {
        if (prose)
            std::fprintf(stderr, anglais ? "Prose anglaise absente (paquets debian-handbook, fortunes)\n"
                                         : "Prose française absente (paquets debian-handbook, debian-faq-fr, "
                                           "maint-guide-fr)\n");
        else
            std::fprintf(stderr, anglais ? "Pages de manuel anglaises absentes\n"
                                         : "Pages de manuel françaises absentes (paquet manpages-fr)\n");
        return 2;
    }

    TableErreursChargement erreurs;
    if (lexivor::InitLib(kMasqueLangues, true, erreurs) != 0) {
        std::fprintf(stderr, "Modules de langue absents ou endommagés (hunspell-fr, hunspell-en-us)\n");
        return 2;
    }
    if (ReglagesLinguistiques* reglages = ReglagesLinguistiques::ReglagesActifs(); reglages && stricte)
        if (Reglage* r = reglages->ChercheReglage(clesLing::kEspacesInsecablesStricts))
            r->MetsValeurBooleen(true);
    ClientComptes client(detail);
    {
        lexivor::MoteurCorrection moteur(&client, anglais ? kAnglais : kFrancais);
        std::vector<Phrase*> phrases;
        const UniChaine u = UniChaine::DepuisUTF8(texte);
        moteur.ChargeZones({TexteDeZone{u, 0, static_cast<std::int32_t>(u.Longueur()), false}}, phrases);
        moteur.AnalyseEnCours();
        client.Attends(phrases.size());
        const Comptes& c = client.DonneComptes();
        const double milliers = std::max<double>(1.0, static_cast<double>(c.mots) / 1000.0);
        if (prose)
            std::printf("Prose : %s\nPhrases : %zu ; mots analysés : %zu\n", resumeProse.c_str(), phrases.size(),
                        c.mots);
        else
            std::printf("Pages de manuel : %zu ; phrases : %zu ; mots analysés : %zu\n", pages, phrases.size(),
                        c.mots);

        std::vector<std::pair<std::string, std::size_t>> regles(c.parRegle.begin(), c.parRegle.end());
        std::sort(regles.begin(), regles.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
        std::size_t autres = 0;
        std::printf("\nAlertes pour 1 000 mots, par règle :\n");
        for (const auto& [regle, n] : regles) {
            std::printf("  %-45s %7zu  %6.2f\n", regle.c_str(), n, static_cast<double>(n) / milliers);
            if (regle != "fr.ortho.mot-inconnu" && regle != "en.ortho.mot-inconnu")
                autres += n;
        }
        const double taux = static_cast<double>(autres) / milliers;
        const std::size_t inconnus = c.parRegle.count(motInconnu) ? c.parRegle.at(motInconnu) : 0;
        std::printf("\nMots inconnus : %zu (%.2f pour 1 000 mots)\n", inconnus,
                    static_cast<double>(inconnus) / milliers);
        std::printf("Autres alertes : %zu (%.2f pour 1 000 mots) — exigé : moins de %.0f — %s\n", autres, taux,
                    kSeuil, taux < kSeuil ? "OK" : "ÉCHEC");
        if (!c.remarques.empty()) {
            std::printf("\nRemarques de style (pas des erreurs), pour 1 000 mots :\n");
            for (const auto& [regle, n] : c.remarques)
                std::printf("  %-45s %7zu  %6.2f\n", regle.c_str(), n, static_cast<double>(n) / milliers);
        }
        std::vector<std::pair<std::string, std::size_t>> jetons(c.jetons.begin(), c.jetons.end());
        std::sort(jetons.begin(), jetons.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
        std::printf("\nLes 20 jetons les plus signalés :\n");
        for (std::size_t i = 0; i < std::min<std::size_t>(20, jetons.size()); ++i)
            std::printf("  %5zu  %s\n", jetons[i].second, jetons[i].first.c_str());
        if (!detail.empty()) {
            std::printf("\nExemples de %s :\n", detail.c_str());
            for (const std::string& e : c.exemples)
                std::printf("  %s\n", e.c_str());
        }
        lexivor::FinaliseLib();
        return taux < kSeuil ? 0 : 1;
    }
}
