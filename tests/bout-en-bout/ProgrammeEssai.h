#pragma once

// The real Quillane program, run as a user would run it, for end-to-end tests.
//
// UtilisateurEssai is a private user: HOME and the XDG folders in a folder of the test build tree
// (emptied at the start of each test, kept afterwards for inspection), and a session bus of its own
// (a dbus-daemon started for the test and stopped with it), so that tests never touch the real user's
// files or bus and can run side by side. ProgrammeEssai is one run of the program in that
// environment, offscreen, with its standard streams captured; every wait has a time limit, and a run
// still going when the object dies is killed.

#include <QByteArray>
#include <QDBusConnection>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace bout_en_bout {

// The usual limit of one wait: far beyond what a healthy run needs, short enough for CI.
inline constexpr int kDelaiMs = 30000;

class UtilisateurEssai {
public:
    // `nom`: the test's folder under the build tree (the test's name). The user has answered the
    // first-use personalisation (its settings say so) unless `personnalisationFaite` is false: a test
    // that does not ask for it is not held by its window.
    explicit UtilisateurEssai(const std::string& nom, bool personnalisationFaite = true);
    ~UtilisateurEssai();
    UtilisateurEssai(const UtilisateurEssai&) = delete;
    UtilisateurEssai& operator=(const UtilisateurEssai&) = delete;

    const std::filesystem::path& Dossier() const { return monDossier; }
    // The program's settings file ($XDG_CONFIG_HOME/tolvane/com.tolvane.Quillane.json).
    std::filesystem::path FichierReglages() const;
    // Writes the settings file; a JSON object gets the personalisation done as well, unless the user was
    // made without it or the object says otherwise.
    void EcrisReglages(const std::string& json) const;
    std::string LisReglages() const;
    // Writes a file under the user's folder; its path.
    std::filesystem::path EcrisFichier(const std::string& nom, const std::string& contenu) const;

    QProcessEnvironment DonneEnvironnement() const;
    const QString& DonneAdresseBus() const { return monAdresseBus; }
    // The test's own connection to the private bus.
    QDBusConnection Bus() const;
    // Whether the program holds its name on the private bus.
    bool NomQuillanePris() const;
    // Waits until the program holds (or no longer holds) its name.
    bool AttendsNomQuillane(bool pris, int delaiMs = kDelaiMs) const;

private:
    std::filesystem::path monDossier;
    bool maPersonnalisationFaite;
    std::unique_ptr<QProcess> monBus;
    QString monAdresseBus;
    QString monNomConnexion;
};

// A screen for the program to show its windows on: an X server in memory (Xvfb) whose picture can be
// read back. Absent when Xvfb is not installed (EstDisponible false).
class EcranVirtuel {
public:
    EcranVirtuel(const UtilisateurEssai& utilisateur, int largeur = 1024, int hauteur = 768);
    ~EcranVirtuel();
    EcranVirtuel(const EcranVirtuel&) = delete;
    EcranVirtuel& operator=(const EcranVirtuel&) = delete;

    bool EstDisponible() const { return !monAffichage.isEmpty(); }
    // ":N", for DISPLAY.
    const QString& DonneAffichage() const { return monAffichage; }
    // What the screen shows now; null when it cannot be read.
    QImage Capture() const;
    // Waits until something other than the empty background is shown, then lets it settle.
    bool AttendsUneFenetre(int delaiMs = kDelaiMs) const;
    // A click of the mouse's left button at a point of the screen, as a user would (through the X
    // server's test extension); false when it could not be made.
    bool Clique(int x, int y) const;
    // A double click of the left button at a point of the screen.
    bool DoubleClique(int x, int y) const;
    // The mouse's wheel turned `crans` notches towards the user (the view under the point scrolls down;
    // negative: up), at a point of the screen.
    bool Defile(int x, int y, int crans) const;
    // Keys typed on the keyboard, a character at a time, into the window that has the focus.
    bool Tape(const QString& texte) const;
    // Keys pressed one after the other into the window that has the focus, by their X names with
    // their modifiers ("Return", "ctrl+Right", "alt+Tab", "ctrl+alt+0").
    bool Touches(const QStringList& touches) const;
    // One key with its modifiers ("ctrl+s", "Escape"): the same, for one.
    bool Touches(const QString& touche) const { return Touches(QStringList{touche}); }
    // Gives the keyboard to the first window whose title matches `titre` (a regular expression), as a
    // user's click on it would, once there is one; false when none comes within the usual delay.
    bool DonneLeClavierA(const QString& titre) const;
    // The windows of a process shown on the screen now; −1 when they cannot be listed.
    int CompteFenetres(qint64 pid) const;
    // The titles of the windows shown now (the bytes of a title that is not UTF-8 read as U+FFFD).
    QStringList DonneTitresFenetres() const;
    // Waits until a window whose title matches is shown; false when none comes within the delay.
    bool AttendsFenetre(const QRegularExpression& titre, int delaiMs = kDelaiMs) const;
    // The frame on the screen of the first shown window whose title matches; empty when there is none.
    QRect DonneCadreFenetre(const QString& titre) const;
    // Moves that window's top left to a point of the screen, as a window manager does for a user's drag.
    bool DeplaceFenetre(const QString& titre, const QPoint& point) const;
    // The close button of the first shown window whose title matches, as a window manager sends it
    // (the window is asked to close; what it does is its own); false when there is none.
    bool DemandeFermeture(const QString& titre) const;

private:
    bool Xdotool(const QStringList& arguments, QByteArray* sortie = nullptr) const;
    // false: Xvfb could not be started at all.
    bool DemarreServeur(int largeur, int hauteur);
    // The server answers a client (a first request goes through) within a few seconds.
    bool AccepteUnClient() const;
    void ArreteServeur();

    std::unique_ptr<QProcess> monServeur;
    std::filesystem::path monDossier;
    QString monAffichage;
};

// Arguments as the system's bytes (file names that are not UTF-8).
struct ArgumentsOctets {
    explicit ArgumentsOctets(std::vector<std::string> octets) : arguments(std::move(octets)) {}
    std::vector<std::string> arguments;
};

// The program as an installation of its own that lacks one of its modules (a package whose web
// module was left out): a copy of the binary beside a description of the build tree whose modules
// folder holds every module but that one. What needs the module fails as it would there.
struct ProgrammeSansModule {
    std::string module; // its file name, "quillane-pages-web.so"
};

class ProgrammeEssai {
public:
    // Starts the program with these arguments (the program's path comes first by itself) and, when
    // given, this standard input. On a virtual screen when one is given, else offscreen.
    ProgrammeEssai(const UtilisateurEssai& utilisateur, const QStringList& arguments,
                   const QByteArray& entree = QByteArray(), const EcranVirtuel* ecran = nullptr);
    // The same with the arguments as the system's bytes, for file names that are not UTF-8 (QProcess
    // passes only text): the shell rebuilds each argument from its bytes and becomes the program.
    ProgrammeEssai(const UtilisateurEssai& utilisateur, const ArgumentsOctets& octets,
                   const EcranVirtuel* ecran = nullptr);
    // That copy, started with these arguments.
    ProgrammeEssai(const UtilisateurEssai& utilisateur, const ProgrammeSansModule& copie, const QStringList& arguments);
    ~ProgrammeEssai();
    ProgrammeEssai(const ProgrammeEssai&) = delete;
    ProgrammeEssai& operator=(const ProgrammeEssai&) = delete;

    // True when the program ended within the delay (normally or by a signal).
    bool AttendsFin(int delaiMs = kDelaiMs);
    bool EstEnCours() const;
    // The exit code of a normal end; −1 when it crashed or still runs.
    int CodeSortie() const;
    bool AFiniNormalement() const;
    // Waits until the standard error stream holds a match; true when it does within the delay.
    bool AttendsErreur(const QRegularExpression& motif, int delaiMs = kDelaiMs);
    QString Sortie();
    QString Erreurs();
    qint64 DonnePid() const;
    // Its threads now, as the system counts them; −1 when it is not running.
    int DonneNombreFils() const;
    void Signale(int signal);
    // Everything it printed, for failure messages.
    std::string Journal();

private:
    void Demarre(const UtilisateurEssai& utilisateur, const QString& programme, const QStringList& arguments,
                 const QByteArray& entree, const EcranVirtuel* ecran);
    void Lis();

    std::unique_ptr<QProcess> monProcessus;
    QByteArray maSortie;
    QByteArray mesErreurs;
};

// The program's binary, its data in the source tree, the build tree's catalogues.
const char* DonneProgramme();

} // namespace bout_en_bout
