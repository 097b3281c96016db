/*
 * Builds the desktop entry that starts the agent at login, and holds the parts of a program
 * relaunch. ActiveDemarrageAgent formats the entry and writes it at the one path that
 * DesactiveDemarrageAgent and DemarrageAgentEstActif also use, so the file's presence is the whole
 * state. For the relaunch, LanceRelance passes a process number as an argument, which
 * DonnePidAAttendre reads back and AttendsFinProcessus polls. VerificationLangueAgent is a small
 * state machine under a mutex: Demarre must arm it before Essaie does anything.
 */
#include "application/dbus/DemarrageAgent.h"

#include "application/dbus/InterfaceAgentQuillane.h"
#include "fondrel/Processus.h"
#include "fondrel/DossiersXdg.h"
#include "fondrel/EcritureAtomique.h"
#include "fondrel/Exceptions.h"
#include "processus/ArbreConstruction.h"
#include "processus/UtilitairesProcessus.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string_view>
#include <thread>

namespace {

// A string value of a desktop entry: escapes of the format, and no line break.
std::string EchappeValeur(const std::string& texte) {
    std::string resultat;
    for (char c : texte) {
        if (c == '\\')
            resultat += "\\\\";
        else if (c == '\n')
            resultat += "\\n";
        else if (c == '\r')
            resultat += "\\r";
        else if (c == '\t')
            resultat += "\\t";
        else
            resultat += c;
    }
    return resultat;
}

void CreeDossierParent(const UniChemin& chemin) {
    std::error_code erreur;
    std::filesystem::create_directories(std::filesystem::path(chemin.Natif()).parent_path(), erreur);
    // A failure shows when the file is written.
}

} // namespace

// The result goes into the Exec line as it is, with both layers of escaping done. Thus a$b becomes
// "a\\$b": undoing the string escapes leaves "a\$b", and undoing the quotes leaves a$b.
std::string CiteArgumentExec(const std::string& argument) {
    // A line break would end the Exec line early and turn the rest into a line of its own.
    if (argument.find_first_of("\n\r") != std::string::npos)
        throw std::invalid_argument("argument de lancement sur plusieurs lignes");
    static constexpr const char* kReserves = " \t\"'\\><~|&;$*?#()`";
    std::string sortie;
    // An empty argument is quoted too, as "": left bare, it would vanish between two spaces.
    const bool cite = argument.empty() || argument.find_first_of(kReserves) != std::string::npos;
    if (cite)
        sortie += '"';
    for (char c : argument) {
        // A percent sign starts a field code in an Exec line, so 50% is written 50%%.
        if (c == '%') {
            sortie += "%%";
        } else if (cite && (c == '"' || c == '`' || c == '$' || c == '\\')) {
            // The quoting backslash, itself escaped as every backslash of a string value.
            sortie += "\\\\";
            // A backslash ends up as four: the pair added above and its own pair.
            sortie += c == '\\' ? std::string("\\\\") : std::string(1, c);
        } else {
            sortie += c;
        }
    }
    if (cite)
        sortie += '"';
    return sortie;
}

std::string DonneEntreeDemarrageSession(const UniChaine& nom, const UniChaine& commentaire,
                                        const std::vector<std::string>& arguments) {
    if (arguments.empty())
        throw std::invalid_argument("entrée de bureau sans programme");
    std::string exec;
    for (const std::string& argument : arguments) {
        if (!exec.empty())
            exec += ' ';
        exec += CiteArgumentExec(argument);
    }
    std::string texte = "[Desktop Entry]\nType=Application\nVersion=1.0\n";
    texte += "Name=" + EchappeValeur(nom.EnUTF8()) + "\n";
    if (!commentaire.EstVide())
        texte += "Comment=" + EchappeValeur(commentaire.EnUTF8()) + "\n";
    // exec does not go through EchappeValeur: CiteArgumentExec has already doubled its
    // backslashes, and a second pass would change the command.
    texte += "Exec=" + exec + "\n";
    texte += "Terminal=false\n";
    texte += "NoDisplay=true\n";
    texte += "X-GNOME-Autostart-enabled=true\n";
    return texte;
}

bool EstAgentInstallablePour(const std::string& executableProgramme) {
    if (!EstDansArbreDeConstruction(executableProgramme))
        return true;
    const char* demande = std::getenv(kVariableAgentDepuisConstruction);
    // getenv gives null for an unset variable, hence the first test. Only the exact text 1 counts;
    // true or 01 gives false.
    return demande && std::string_view(demande) == "1";
}

UniChemin DonneCheminEntreeDemarrageAgent() {
    UniChemin chemin = sdd::DonneDossierXdg(sdd::eDossierXdg::kConfiguration);
    chemin.AjouteComposantChemin(UniChaine("autostart"));
    chemin.AjouteComposantChemin(UniChaine(kIdentifiantAgentQuillane) + UniChaine(".desktop"));
    return chemin;
}

void ActiveDemarrageAgent(const UniChemin& executableAgent) {
    const UniChemin chemin = DonneCheminEntreeDemarrageAgent();
    // A file cannot be created in a missing folder, and autostart may not exist yet.
    CreeDossierParent(chemin);
    sdd::EcritFichierAtomique(chemin, DonneEntreeDemarrageSession(UniChaine("AgentQuillane"),
                                                                  UniChaine("Agent de Quillane"),
                                                                  {executableAgent.Natif()}));
}

// False means that nothing was removed, whether the entry was missing or unlink failed for another
// reason.
bool DesactiveDemarrageAgent() {
    // Removing a name is atomic: a reader sees the whole entry or none.
    return ::unlink(DonneCheminEntreeDemarrageAgent().Natif().c_str()) == 0;
}

// Only presence is tested: the content of the entry and the program it names are not read.
bool DemarrageAgentEstActif() {
    struct stat infos {};
    return ::stat(DonneCheminEntreeDemarrageAgent().Natif().c_str(), &infos) == 0;
}

// Each option is followed by its value, the form DonnePidAAttendre relies on: for process 4321 the
// vector starts with the program, -AttendsFinProcessus, 4321.
std::vector<std::string> DonneArgumentsRelance(const std::string& executable, int pidAncien) {
    return {executable,
            kArgAttendsFinProcessus,
            std::to_string(pidAncien),
            kArgIntervalleVerificationMiseAJour,
            "0",
            kArgVerificationMiseAJourAuDemarrage,
            "1",
            kArgSansAvisMisesAJourPayantes,
            "1"};
}

int DonnePidAAttendre(const std::vector<std::string>& arguments) {
    // Index 0 is the program itself. The bound i + 1 guarantees a value after the option, so an
    // option given last is passed over and the result is -1.
    for (std::size_t i = 1; i + 1 < arguments.size(); ++i) {
        if (arguments[i] != kArgAttendsFinProcessus)
            continue;
        const std::string& texte = arguments[i + 1];
        // Nine digits reach at most 999999999, which fits an int, so stoi cannot throw. A sign or
        // a space is refused, and the first occurrence decides even when it is malformed.
        if (texte.empty() || texte.size() > 9 || texte.find_first_not_of("0123456789") != std::string::npos)
            return -1;
        const int pid = std::stoi(texte);
        return pid > 0 ? pid : -1;
    }
    return -1;
}

bool AttendsFinProcessus(int pid, int essaisMax, std::chrono::milliseconds pause,
                         const std::function<bool(int)>& existe) {
    // The test comes before the pause, so a process already gone costs no wait. With the defaults,
    // 3000 tests 200 ms apart last about ten minutes; a limit of zero gives false without testing.
    for (int essai = 0; essai < essaisMax; ++essai) {
        const bool vivant = existe ? existe(pid) : ProcessusExiste(pid);
        if (!vivant)
            return true;
        std::this_thread::sleep_for(pause);
    }
    return false;
}

bool LanceRelance(const std::string& executable, int pidAncien) {
    return sdd::LanceProcessus(DonneArgumentsRelance(executable, pidAncien), false) == 0;
}

VerificationLangueAgent::VerificationLangueAgent(UniChemin dossier, int essaisMax)
    : monDossier(std::move(dossier)), mesEssaisMax(essaisMax) {}

void VerificationLangueAgent::Demarre(const UniChaine& langueAttendue, bool relancer) {
    // The fields change under one lock, so a try on another thread sees either the old check or
    // the new one, never a mix.
    std::lock_guard<std::mutex> verrou(monVerrou);
    maLangueAttendue = langueAttendue;
    monRelancer = relancer;
    mesEssais = 0;
    monEtat = kEnCours;
}

VerificationLangueAgent::eEtat VerificationLangueAgent::Essaie() {
    {
        std::lock_guard<std::mutex> verrou(monVerrou);
        // Before the first Demarre, or once a check has ended, a try returns the state without
        // reading the settings.
        if (monEtat != kEnCours)
            return monEtat;
    }
    // Read outside the lock: the settings file may be slow; the comparison is made under it.
    const UniChaine langue = DonneLangueInterfaceAgent(monDossier);
    std::lock_guard<std::mutex> verrou(monVerrou);
    // Another try may have ended the check while the file was being read; its result must stand.
    if (monEtat != kEnCours)
        return monEtat;
    // Tries are counted only on a mismatch, so a match on the last one still succeeds. With a
    // limit of 3, the third mismatch gives kAbandonnee.
    if (langue == maLangueAttendue)
        monEtat = kTrouvee;
    else if (++mesEssais >= mesEssaisMax)
        monEtat = kAbandonnee;
    return monEtat;
}

VerificationLangueAgent::eEtat VerificationLangueAgent::DonneEtat() const {
    std::lock_guard<std::mutex> verrou(monVerrou);
    return monEtat;
}

UniChaine VerificationLangueAgent::DonneLangueAttendue() const {
    std::lock_guard<std::mutex> verrou(monVerrou);
    return maLangueAttendue;
}

bool VerificationLangueAgent::DoitRelancer() const {
    std::lock_guard<std::mutex> verrou(monVerrou);
    return monRelancer;
}
