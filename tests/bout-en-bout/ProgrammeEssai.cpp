/*
 * Runs the real program as a child process in surroundings of its own, so that tests drive it and
 * watch it from outside. A user object lays out fresh folders and a private session bus, and the
 * program inherits its environment from there; a virtual screen, when given, redirects it to an X
 * display. Input goes through xdotool, signals and the bus, and results come back from the
 * settings file, the screen's file and the collected output. The user must exist first, since the
 * screen and the program both work inside its folder. A bus or program that does not start throws,
 * while a missing Xvfb only leaves the display name empty.
 */
#include "ProgrammeEssai.h"

#include "FermetureFenetreX11.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <sys/types.h>

namespace bout_en_bout {

namespace {

// QCoreApplication keeps using argc and argv for as long as it lives, so they have static storage.
// The name is a writable array because argv is not const.
int gArgc = 1;
char gNom[] = "quillane_bout_en_bout_tests";
char* gArgv[] = {gNom, nullptr};

// One QCoreApplication for the test program (processes and bus connections want one).
class EnvironnementCore : public ::testing::Environment {
public:
    // Created once the tests begin and destroyed before static destruction, because Qt does not
    // expect an application object to outlive main.
    void SetUp() override { monApplication = std::make_unique<QCoreApplication>(gArgc, gArgv); }
    void TearDown() override { monApplication.reset(); }

private:
    std::unique_ptr<QCoreApplication> monApplication;
};

// The initialiser does the work: it registers the environment before main runs. googletest then
// owns the object and deletes it.
[[maybe_unused]] ::testing::Environment* const gEnvironnement =
    ::testing::AddGlobalTestEnvironment(new EnvironnementCore);

} // namespace

const char* DonneProgramme() {
    return QUILLANE_PROGRAMME;
}

// ---- UtilisateurEssai

UtilisateurEssai::UtilisateurEssai(const std::string& nom, bool personnalisationFaite)
    : monDossier(std::filesystem::path(QUILLANE_DOSSIER_ESSAIS) / nom), maPersonnalisationFaite(personnalisationFaite) {
    // What an earlier run left goes first. The name decides the folder, so two users alive under
    // the same name would erase each other's files.
    std::filesystem::remove_all(monDossier);
    for (const char* sousDossier : {"maison", "config", "donnees", "cache", "etat", "execution"})
        std::filesystem::create_directories(monDossier / sousDossier);
    // This folder becomes XDG_RUNTIME_DIR, which must be open to its owner alone (mode 0700);
    // create_directories would leave the mode to the umask.
    std::filesystem::permissions(monDossier / "execution", std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace);

    // --nofork keeps the daemon a direct child that the destructor can end, and --print-address=1
    // puts its address on standard output, where it is read below.
    monBus = std::make_unique<QProcess>();
    monBus->setProgram(QStringLiteral("dbus-daemon"));
    monBus->setArguments({QStringLiteral("--session"), QStringLiteral("--nofork"),
                          QStringLiteral("--nopidfile"), QStringLiteral("--print-address=1")});
    monBus->start();
    if (!monBus->waitForStarted(kDelaiMs))
        throw std::runtime_error("dbus-daemon n’a pas démarré");
    QDeadlineTimer limite(kDelaiMs);
    // Waits for a whole line, so that half an address is never taken for a full one. At the
    // deadline an empty answer leads to the exception.
    while (!monBus->canReadLine() && !limite.hasExpired())
        monBus->waitForReadyRead(200);
    monAdresseBus = QString::fromUtf8(monBus->readLine()).trimmed();
    if (monAdresseBus.isEmpty())
        throw std::runtime_error("dbus-daemon n’a pas donné son adresse");
    // Qt registers connections by name for the whole process: Bus() opens this one on first use
    // and the destructor drops it by the same name.
    monNomConnexion = QStringLiteral("essai-%1").arg(QString::fromStdString(nom));
    if (maPersonnalisationFaite)
        EcrisReglages("{}");
}

UtilisateurEssai::~UtilisateurEssai() {
    // The client side is dropped before its daemon ends. A copy of the connection that a test
    // still holds would keep it open past this call.
    QDBusConnection::disconnectFromBus(monNomConnexion);
    if (monBus) {
        monBus->terminate();
        // The daemon has five seconds to end by itself before it is killed; the last wait collects
        // the killed process, so that QProcess is not destroyed with a running child.
        if (!monBus->waitForFinished(5000))
            monBus->kill();
        monBus->waitForFinished(5000);
    }
}

std::filesystem::path UtilisateurEssai::FichierReglages() const {
    return monDossier / "config" / "tolvane" / "com.tolvane.Quillane.json";
}

// Writes the settings, replacing the whole file. When the user counts as personalised, "{}"
// becomes an object where "reglages" and "reglagesEN" each hold "personnalisation": {"faite":
// true}. A "faite" the test gave itself, even false, is kept.
void UtilisateurEssai::EcrisReglages(const std::string& json) const {
    std::string contenu = json;
    QJsonParseError erreur;
    QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(json), &erreur);
    // A file that is not an object (a test of broken settings) is written as it stands.
    if (maPersonnalisationFaite && erreur.error == QJsonParseError::NoError && document.isObject()) {
        QJsonObject reglages = document.object();
        for (const QString& cle : {QStringLiteral("reglages"), QStringLiteral("reglagesEN")}) {
            // A missing key, or one that holds no object, reads as an empty object, so the
            // sections are created as needed.
            QJsonObject langue = reglages.value(cle).toObject();
            QJsonObject personnalisation = langue.value(QStringLiteral("personnalisation")).toObject();
            if (!personnalisation.contains(QStringLiteral("faite")))
                personnalisation.insert(QStringLiteral("faite"), true);
            // value() returned copies, so the changed objects are put back from the inside out;
            // without both inserts the flag would never reach the file.
            langue.insert(QStringLiteral("personnalisation"), personnalisation);
            reglages.insert(cle, langue);
        }
        contenu = QJsonDocument(reglages).toJson(QJsonDocument::Compact).toStdString();
    }
    std::filesystem::create_directories(FichierReglages().parent_path());
    // The temporary stream closes at the end of this statement, so the content is written before a
    // program started next reads it.
    std::ofstream(FichierReglages(), std::ios::binary | std::ios::trunc) << contenu;
}

// Read afresh at each call, so it shows what the program has saved since. A file that cannot be
// opened gives an empty string.
std::string UtilisateurEssai::LisReglages() const {
    std::ifstream flux(FichierReglages(), std::ios::binary);
    std::ostringstream contenu;
    contenu << flux.rdbuf();
    return contenu.str();
}

// The name is relative to the user's home and may contain folders, which are created: "a/b.txt"
// lands in maison/a. An absolute name would replace the home path altogether.
std::filesystem::path UtilisateurEssai::EcrisFichier(const std::string& nom, const std::string& contenu) const {
    const std::filesystem::path chemin = monDossier / "maison" / nom;
    std::filesystem::create_directories(chemin.parent_path());
    std::ofstream(chemin, std::ios::binary | std::ios::trunc) << contenu;
    return chemin;
}

// Starts from the machine's environment, so that PATH and the like still work, then replaces
// whatever would lead to the real user's files, bus or desktop.
QProcessEnvironment UtilisateurEssai::DonneEnvironnement() const {
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    const auto chemin = [this](const char* sousDossier) {
        return QString::fromStdString((monDossier / sousDossier).string());
    };
    environnement.insert(QStringLiteral("HOME"), chemin("maison"));
    environnement.insert(QStringLiteral("XDG_CONFIG_HOME"), chemin("config"));
    environnement.insert(QStringLiteral("XDG_DATA_HOME"), chemin("donnees"));
    environnement.insert(QStringLiteral("XDG_CACHE_HOME"), chemin("cache"));
    environnement.insert(QStringLiteral("XDG_STATE_HOME"), chemin("etat"));
    environnement.insert(QStringLiteral("XDG_RUNTIME_DIR"), chemin("execution"));
    environnement.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), monAdresseBus);
    // The default for a program without a screen; Demarre replaces it with xcb when it is given a
    // virtual one.
    environnement.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environnement.insert(QStringLiteral("QUILLANE_DOSSIER_LOCALE"), QStringLiteral(QUILLANE_DOSSIER_LOCALE));
    // The interface is French, whatever the machine's language.
    environnement.insert(QStringLiteral("LANGUAGE"), QStringLiteral("fr"));
    // Without these removals the program, or a process it starts, could reach the desktop on which
    // the tests run.
    environnement.remove(QStringLiteral("DISPLAY"));
    environnement.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environnement.remove(QStringLiteral("SESSION_MANAGER"));
    return environnement;
}

// connectToBus returns the existing connection when the name is already known, so repeated calls
// share a single one.
QDBusConnection UtilisateurEssai::Bus() const {
    return QDBusConnection::connectToBus(monAdresseBus, monNomConnexion);
}

bool UtilisateurEssai::NomQuillanePris() const {
    QDBusConnection bus = Bus();
    QDBusConnectionInterface* interface = bus.isConnected() ? bus.interface() : nullptr;
    // A bus that cannot be reached, or an error reply, counts as the name not being taken.
    return interface && interface->isServiceRegistered(QStringLiteral("com.tolvane.Quillane")).value();
}

// Polls until the name is taken (or free, when `pris` is false). The state is checked before the
// deadline, so even a zero delay gets one look.
bool UtilisateurEssai::AttendsNomQuillane(bool pris, int delaiMs) const {
    QDeadlineTimer limite(delaiMs);
    while (NomQuillanePris() != pris) {
        if (limite.hasExpired())
            return false;
        QThread::msleep(50);
    }
    return true;
}

// ---- EcranVirtuel

namespace {

// Built byte by byte, so the machine's own byte order does not matter: 00 00 04 00 gives 1024. The
// unsigned type keeps bytes above 127 from turning negative. The caller makes sure that four bytes
// exist at the position.
quint32 Lis32(const QByteArray& octets, int position) {
    const auto* p = reinterpret_cast<const unsigned char*>(octets.constData()) + position;
    return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]);
}

} // namespace

EcranVirtuel::EcranVirtuel(const UtilisateurEssai& utilisateur, int largeur, int hauteur)
    : monDossier(utilisateur.Dossier() / "ecran") {
    std::filesystem::create_directories(monDossier);
    // A server that printed its display number but takes no client (seen once in a loaded run: the
    // program could not connect to it) is replaced by another, so that the test does not wait for
    // windows on a screen nobody can reach.
    for (int essai = 0; essai < 3 && monAffichage.isEmpty(); ++essai) {
        if (!DemarreServeur(largeur, hauteur))
            return; // Xvfb is not installed
        // A server that printed no number also fails here, is stopped and gives way to the next
        // try. After three failures the display name stays empty.
        if (!AccepteUnClient()) {
            ArreteServeur();
            monAffichage.clear();
        }
    }
}

bool EcranVirtuel::DemarreServeur(int largeur, int hauteur) {
    // On a retry this replaces the previous QProcess, which the constructor has already stopped.
    monServeur = std::make_unique<QProcess>();
    monServeur->setProgram(QStringLiteral("Xvfb"));
    // -displayfd 1: the server picks a free display and prints its number; -fbdir: the screen is
    // kept in a file that can be read back.
    monServeur->setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                              QStringLiteral("0"), QStringLiteral("%1x%2x24").arg(largeur).arg(hauteur),
                              QStringLiteral("-fbdir"), QString::fromStdString(monDossier.string()),
                              QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-br")});
    monServeur->start();
    if (!monServeur->waitForStarted(kDelaiMs))
        return false;
    QDeadlineTimer limite(kDelaiMs);
    // The state is checked too, so a server that dies at once does not hold the test until the
    // deadline.
    while (!monServeur->canReadLine() && !limite.hasExpired() && monServeur->state() == QProcess::Running)
        monServeur->waitForReadyRead(200);
    const QString numero = QString::fromUtf8(monServeur->readLine()).trimmed();
    // "7" becomes ":7", the form DISPLAY takes. True is returned even without a number: it only
    // says that the process started.
    if (!numero.isEmpty())
        monAffichage = QLatin1Char(':') + numero;
    return true;
}

bool EcranVirtuel::AccepteUnClient() const {
    if (monAffichage.isEmpty())
        return false;
    QDeadlineTimer limite(5000);
    for (;;) {
        // This command has to connect to the display to answer, so its success proves that the
        // server takes clients. It is tried for five seconds, or until the server exits.
        if (Xdotool({QStringLiteral("getdisplaygeometry")}))
            return true;
        if (limite.hasExpired() || monServeur->state() != QProcess::Running)
            return false;
        QThread::msleep(200);
    }
}

// Does nothing for a server that never started or has already ended, so the constructor's retries
// and the destructor can both call it.
void EcranVirtuel::ArreteServeur() {
    if (monServeur && monServeur->state() != QProcess::NotRunning) {
        monServeur->terminate();
        if (!monServeur->waitForFinished(5000))
            monServeur->kill();
        monServeur->waitForFinished(5000);
    }
}

EcranVirtuel::~EcranVirtuel() {
    ArreteServeur();
}

// The server keeps its screen as an X window dump: a header of big-endian numbers, the window's
// name, a colour table, then the pixels.
QImage EcranVirtuel::Capture() const {
    // The server goes on drawing into this file, so a read may catch a picture half drawn; a
    // caller that needs a settled one has to look again.
    QFile fichier(QString::fromStdString((monDossier / "Xvfb_screen0").string()));
    if (!fichier.open(QIODevice::ReadOnly))
        return QImage();
    const QByteArray octets = fichier.readAll();
    // The fields read below end at byte 80, so this check also keeps Lis32 inside the data.
    if (octets.size() < 100)
        return QImage();
    const quint32 tailleEntete = Lis32(octets, 0);
    const int largeur = static_cast<int>(Lis32(octets, 16));
    const int hauteur = static_cast<int>(Lis32(octets, 20));
    const quint32 bitsParPixel = Lis32(octets, 44);
    const int octetsParLigne = static_cast<int>(Lis32(octets, 48));
    const quint32 couleurs = Lis32(octets, 76);
    // Each colour entry takes 12 bytes: a header of 160 bytes and 256 colours put the first pixel
    // at 160 + 3072 = 3232. The sum is in 64 bits so that odd header values cannot overflow it.
    const qint64 debut = qint64(tailleEntete) + qint64(couleurs) * 12;
    // Other pixel sizes are refused, and so is a file too short for all its rows, which QImage
    // would read past the end.
    if (bitsParPixel != 32 || largeur <= 0 || hauteur <= 0 ||
        debut + qint64(octetsParLigne) * hauteur > octets.size())
        return QImage();
    QImage image(reinterpret_cast<const uchar*>(octets.constData() + debut), largeur, hauteur, octetsParLigne,
                 QImage::Format_RGB32);
    // The image above only borrows the bytes of `octets`; the copy owns its pixels and outlives
    // this function.
    return image.copy();
}

// Both commands go to one xdotool run, so the pointer is in place before the button is pressed.
// Coordinates are the screen's, not a window's.
bool EcranVirtuel::Clique(int x, int y) const {
    return Xdotool({QStringLiteral("mousemove"), QString::number(x), QString::number(y), QStringLiteral("click"),
                    QStringLiteral("1")});
}

// The clicks come 80 ms apart, close enough to count as one double click.
bool EcranVirtuel::DoubleClique(int x, int y) const {
    return Xdotool({QStringLiteral("mousemove"), QString::number(x), QString::number(y), QStringLiteral("click"),
                    QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("--delay"), QStringLiteral("80"),
                    QStringLiteral("1")});
}

// Positive scrolls down and negative up: 3 presses button 5 three times, -2 presses button 4
// twice. Zero sends nothing and succeeds.
bool EcranVirtuel::Defile(int x, int y, int crans) const {
    // X buttons 4 and 5 are the wheel's notches up and down.
    return crans == 0 || Xdotool({QStringLiteral("mousemove"), QString::number(x), QString::number(y),
                                  QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(std::abs(crans)),
                                  QStringLiteral("--delay"), QStringLiteral("30"),
                                  crans > 0 ? QStringLiteral("5") : QStringLiteral("4")});
}

// The keystrokes go to whatever holds the X focus, so a test normally calls DonneLeClavierA first.
bool EcranVirtuel::Tape(const QString& texte) const {
    return Xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), texte});
}

// Each entry is a key or combination in xdotool's notation, such as "ctrl+a", and they are pressed
// one after the other.
bool EcranVirtuel::Touches(const QStringList& touches) const {
    return Xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("100")} + touches);
}

bool EcranVirtuel::DonneLeClavierA(const QString& titre) const {
    // Without a window manager nothing else gives the focus: the X server is asked directly. The
    // search waits for the window to come (within the usual limit of a wait); a window found while it
    // is still being mapped refuses the focus (the server's BadMatch), and is asked again.
    QDeadlineTimer limite(kDelaiMs);
    for (;;) {
        if (Xdotool({QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--limit"), QStringLiteral("1"),
                     QStringLiteral("--name"), titre, QStringLiteral("windowfocus"), QStringLiteral("--sync")}))
            return true;
        // Checked only between attempts, each of which may itself block for kDelaiMs, so the whole
        // call can last about twice that.
        if (limite.hasExpired())
            return false;
        QThread::msleep(250);
    }
}

// Runs xdotool itself rather than through Xdotool(), because the exit code is needed to tell "no
// window" (0) from a failed search (-1).
int EcranVirtuel::CompteFenetres(qint64 pid) const {
    QProcess xdotool;
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    environnement.insert(QStringLiteral("DISPLAY"), monAffichage);
    xdotool.setProcessEnvironment(environnement);
    xdotool.start(QStringLiteral("xdotool"),
                  {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                   QString::number(pid)});
    if (!xdotool.waitForFinished(kDelaiMs) || xdotool.exitStatus() != QProcess::NormalExit)
        return -1;
    const QByteArray sortie = xdotool.readAllStandardOutput().trimmed();
    if (sortie.isEmpty())
        return xdotool.exitCode() <= 1 ? 0 : -1; // 1: nothing found
    // One window id a line, with the last line break trimmed: three windows leave two breaks,
    // hence the one added.
    return static_cast<int>(sortie.count('\n')) + 1;
}

// "%@" passes every window found to getwindowname, which prints a title a line; untitled windows
// leave empty lines, which are dropped.
QStringList EcranVirtuel::DonneTitresFenetres() const {
    QByteArray titres;
    // No window shown: xdotool fails, and the list is empty.
    Xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), QStringLiteral(""),
             QStringLiteral("getwindowname"), QStringLiteral("%@")},
            &titres);
    return QString::fromUtf8(titres).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The expression is matched here, against the visible windows' titles, and may match anywhere in
// one unless it is anchored.
bool EcranVirtuel::AttendsFenetre(const QRegularExpression& titre, int delaiMs) const {
    QDeadlineTimer limite(delaiMs);
    for (;;) {
        if (!DonneTitresFenetres().filter(titre).isEmpty())
            return true;
        if (limite.hasExpired())
            return false;
        QThread::msleep(200);
    }
}

// "%1" takes the first window found. The rectangle is empty when no window matches or the answer
// has no width.
QRect EcranVirtuel::DonneCadreFenetre(const QString& titre) const {
    QByteArray sortie;
    if (!Xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), titre,
                  QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), QStringLiteral("%1")},
                 &sortie))
        return {};
    // X=…, Y=…, WIDTH=…, HEIGHT=… one a line.
    QMap<QString, int> valeurs;
    for (const QString& ligne : QString::fromUtf8(sortie).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const qsizetype egal = ligne.indexOf(QLatin1Char('='));
        // "WIDTH=640" is stored as 640 under "WIDTH". Other keys in the answer are stored too and
        // simply not used.
        if (egal > 0)
            valeurs[ligne.left(egal)] = ligne.mid(egal + 1).toInt();
    }
    if (!valeurs.contains(QStringLiteral("WIDTH")))
        return {};
    return QRect(valeurs.value(QStringLiteral("X")), valeurs.value(QStringLiteral("Y")),
                 valeurs.value(QStringLiteral("WIDTH")), valeurs.value(QStringLiteral("HEIGHT")));
}

// The point is the new top left corner in screen coordinates, and only the first window found
// moves.
bool EcranVirtuel::DeplaceFenetre(const QString& titre, const QPoint& point) const {
    return Xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), titre,
                    QStringLiteral("windowmove"), QStringLiteral("%1"), QString::number(point.x()),
                    QString::number(point.y())});
}

// Asks for the close as a window manager would, so the program may still put a question or refuse.
// True means that the request went out, not that the window is gone.
bool EcranVirtuel::DemandeFermeture(const QString& titre) const {
    QByteArray fenetre;
    if (!Xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--limit"), QStringLiteral("1"),
                  QStringLiteral("--name"), titre},
                 &fenetre))
        return false;
    bool lu = false;
    // `lu` stays false when the output is not a number, and nothing is sent then.
    const unsigned long identifiant = fenetre.trimmed().toULong(&lu);
    return lu && EnvoieDemandeFermetureX11(monAffichage.toLocal8Bit().constData(), identifiant);
}

bool EcranVirtuel::Xdotool(const QStringList& arguments, QByteArray* sortie) const {
    QProcess xdotool;
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    // Only DISPLAY changes; without it xdotool would act on the machine's own desktop.
    environnement.insert(QStringLiteral("DISPLAY"), monAffichage);
    xdotool.setProcessEnvironment(environnement);
    xdotool.start(QStringLiteral("xdotool"), arguments);
    // Success needs an end in time, without a crash and with code 0. After a timeout, the QProcess
    // destructor kills the command on return.
    const bool fait = xdotool.waitForFinished(kDelaiMs) && xdotool.exitStatus() == QProcess::NormalExit &&
                      xdotool.exitCode() == 0;
    // Filled even after a failure, so callers rely on the result rather than on the output.
    if (sortie)
        *sortie = xdotool.readAllStandardOutput();
    return fait;
}

bool EcranVirtuel::AttendsUneFenetre(int delaiMs) const {
    QDeadlineTimer limite(delaiMs);
    while (!limite.hasExpired()) {
        const QImage image = Capture();
        if (!image.isNull()) {
            // The server's -br option makes the empty screen plain black, so a sample unlike the
            // corner means that something was drawn. Every eighth pixel each way is enough: 1024 x
            // 768 takes 128 x 96 = 12,288 samples instead of 786,432.
            const QRgb fond = image.pixel(0, 0);
            bool autre = false;
            for (int y = 0; y < image.height() && !autre; y += 8)
                for (int x = 0; x < image.width() && !autre; x += 8)
                    autre = image.pixel(x, y) != fond;
            if (autre) {
                // The first picture of a window is often not yet painted in full.
                QThread::msleep(1500);
                return true;
            }
        }
        QThread::msleep(100);
    }
    return false;
}

// ---- ProgrammeEssai

ProgrammeEssai::ProgrammeEssai(const UtilisateurEssai& utilisateur, const QStringList& arguments,
                               const QByteArray& entree, const EcranVirtuel* ecran)
    : monProcessus(std::make_unique<QProcess>()) {
    Demarre(utilisateur, QString::fromUtf8(DonneProgramme()), arguments, entree, ecran);
}

ProgrammeEssai::ProgrammeEssai(const UtilisateurEssai& utilisateur, const ArgumentsOctets& octets,
                               const EcranVirtuel* ecran)
    : monProcessus(std::make_unique<QProcess>()) {
    // exec "$0" "$(printf '\ooo…')" …: every byte as an octal escape, so that no quoting matters.
    QString script = QStringLiteral("exec \"$0\"");
    // An argument of the two bytes C3 A9 becomes "$(printf '\303\251')". This carries bytes that
    // are not valid UTF-8, which a QString could not. The shell strips line breaks at the end of a
    // substitution, so an argument must not end in one.
    for (const std::string& argument : octets.arguments) {
        script += QStringLiteral(" \"$(printf '");
        for (const char c : argument)
            script += QStringLiteral("\\%1").arg(static_cast<unsigned char>(c), 3, 8, QLatin1Char('0'));
        script += QStringLiteral("')\"");
    }
    // The program's path is the script's $0, and exec puts the program in the shell's place, so
    // the pid, signals and exit code are its own.
    Demarre(utilisateur, QStringLiteral("/bin/sh"),
            {QStringLiteral("-c"), script, QString::fromUtf8(DonneProgramme())}, QByteArray(), ecran);
}

namespace {

// Makes the copy in the user's folder; its binary's path. Throws when it cannot be made.
std::filesystem::path PrepareCopieSansModule(const UtilisateurEssai& utilisateur, const std::string& module) {
    namespace fs = std::filesystem;
    const fs::path dossier = utilisateur.Dossier() / "programme-sans-module";
    // Removing an earlier copy deletes its links, not the files they lead to.
    fs::remove_all(dossier);
    fs::create_directories(dossier / "lib" / "quillane" / "modules");
    const fs::path original(QUILLANE_PROGRAMME);
    const fs::path copie = dossier / original.filename();
    std::error_code erreur;
    // A link when the file system allows it: the binary is large.
    fs::create_hard_link(original, copie, erreur);
    // The link fails across file systems, for instance; the copy then takes over, and throws if it
    // fails too.
    if (erreur)
        fs::copy_file(original, copie);

    std::ifstream lu(QUILLANE_DESCRIPTION_ARBRE);
    if (!lu)
        throw std::runtime_error("description de l’arbre de construction illisible");
    std::ostringstream description;
    fs::path extensions;
    // Copies the description line by line, pointing the root and the plugins folder at the copy.
    // The original plugins path is kept aside, since the links made below need it.
    for (std::string ligne; std::getline(lu, ligne);) {
        if (ligne.rfind("racine=", 0) == 0)
            ligne = "racine=" + dossier.string();
        else if (ligne.rfind("extensions=", 0) == 0) {
            extensions = ligne.substr(std::string("extensions=").size());
            ligne = "extensions=" + (dossier / "lib" / "quillane" / "plugins").string();
        }
        description << ligne << '\n';
    }
    // Without that path neither the plugins nor the modules beside them could be found.
    if (extensions.empty())
        throw std::runtime_error("description de l’arbre de construction sans extensions");
    std::ofstream(dossier / "quillane-arbre.ini") << description.str();
    fs::create_directory_symlink(extensions, dossier / "lib" / "quillane" / "plugins");
    const fs::path modules = extensions.parent_path() / "modules";
    // Each module but the excluded one is linked. The name is compared with the whole file name,
    // extension included, so one that matches nothing leaves the copy complete.
    for (const fs::directory_entry& entree : fs::directory_iterator(modules))
        if (entree.path().filename() != module)
            fs::create_symlink(entree.path(), dossier / "lib" / "quillane" / "modules" / entree.path().filename());
    return copie;
}

} // namespace

ProgrammeEssai::ProgrammeEssai(const UtilisateurEssai& utilisateur, const ProgrammeSansModule& copie,
                               const QStringList& arguments)
    : monProcessus(std::make_unique<QProcess>()) {
    Demarre(utilisateur, QString::fromStdString(PrepareCopieSansModule(utilisateur, copie.module).string()),
            arguments, QByteArray(), nullptr);
}

void ProgrammeEssai::Demarre(const UtilisateurEssai& utilisateur, const QString& programme,
                             const QStringList& arguments, const QByteArray& entree, const EcranVirtuel* ecran) {
    monProcessus->setProgram(programme);
    monProcessus->setArguments(arguments);
    QProcessEnvironment environnement = utilisateur.DonneEnvironnement();
    if (ecran) {
        environnement.insert(QStringLiteral("DISPLAY"), ecran->DonneAffichage());
        environnement.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    }
    monProcessus->setProcessEnvironment(environnement);
    // Relative paths in the arguments start from the user's home, so a file made by EcrisFichier
    // can be given by its name alone.
    monProcessus->setWorkingDirectory(QString::fromStdString((utilisateur.Dossier() / "maison").string()));
    monProcessus->start();
    if (!monProcessus->waitForStarted(kDelaiMs))
        throw std::runtime_error("Quillane n’a pas démarré");
    // A null array leaves standard input open, while an empty but non-null one closes it at once,
    // so that the program reads an end of file.
    if (!entree.isNull()) {
        monProcessus->write(entree);
        monProcessus->closeWriteChannel();
    }
}

// Killed outright: a test that checks an orderly end has to bring it about before this runs.
ProgrammeEssai::~ProgrammeEssai() {
    if (EstEnCours()) {
        monProcessus->kill();
        monProcessus->waitForFinished(5000);
    }
}

// Reading empties QProcess's buffers, so everything is added to the two members, and accessors
// call this before using them. Raw bytes are kept because a read may stop in the middle of a UTF-8
// character.
void ProgrammeEssai::Lis() {
    maSortie += monProcessus->readAllStandardOutput();
    mesErreurs += monProcessus->readAllStandardError();
}

bool ProgrammeEssai::AttendsFin(int delaiMs) {
    // waitForFinished returns false for a process that has already ended, hence the look at its
    // state first.
    const bool fini = monProcessus->state() == QProcess::NotRunning || monProcessus->waitForFinished(delaiMs);
    Lis();
    return fini;
}

bool ProgrammeEssai::EstEnCours() const {
    // This is QProcess's own view, updated by the event loop or a waitFor call; an exit shows only
    // after one of them has run.
    return monProcessus->state() != QProcess::NotRunning;
}

// -1 stands for a program still running or ended by a signal; it cannot be mistaken for a real
// exit code, which is never negative here.
int ProgrammeEssai::CodeSortie() const {
    return AFiniNormalement() ? monProcessus->exitCode() : -1;
}

bool ProgrammeEssai::AFiniNormalement() const {
    // QProcess reports an exit status even before the end, so the state is checked first.
    return !EstEnCours() && monProcessus->exitStatus() == QProcess::NormalExit;
}

bool ProgrammeEssai::AttendsErreur(const QRegularExpression& motif, int delaiMs) {
    QDeadlineTimer limite(delaiMs);
    for (;;) {
        // Read before the end is checked, so what the program wrote just before exiting still
        // counts. The search covers all errors since the start, so an earlier match succeeds at
        // once.
        Lis();
        if (motif.match(QString::fromUtf8(mesErreurs)).hasMatch())
            return true;
        if (limite.hasExpired() || !EstEnCours())
            return false;
        // This wait watches standard output; errors are collected meanwhile but do not cut it
        // short, so the 100 ms bound how late they are seen.
        monProcessus->waitForReadyRead(100);
    }
}

QString ProgrammeEssai::Sortie() {
    Lis();
    return QString::fromUtf8(maSortie);
}

QString ProgrammeEssai::Erreurs() {
    Lis();
    return QString::fromUtf8(mesErreurs);
}

qint64 ProgrammeEssai::DonnePid() const {
    return monProcessus->processId();
}

// Counts threads from Linux's /proc: the line "Threads: 7" gives 7. -1 means that the program has
// ended or the count could not be read.
int ProgrammeEssai::DonneNombreFils() const {
    if (!EstEnCours())
        return -1;
    QFile statut(QStringLiteral("/proc/%1/status").arg(monProcessus->processId()));
    if (!statut.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& ligne : statut.readAll().split('\n'))
        if (ligne.startsWith("Threads:"))
            return ligne.mid(8).trimmed().toInt();
    return -1;
}

void ProgrammeEssai::Signale(int signal) {
    // Once the process has ended its id is 0, and kill(0, …) would signal the tests' own process
    // group.
    if (EstEnCours())
        ::kill(static_cast<pid_t>(monProcessus->processId()), signal);
}

// Reads first, so a failure message shows the output up to that moment. The streams are kept
// apart, so the order between them is lost.
std::string ProgrammeEssai::Journal() {
    Lis();
    return "sortie :\n" + maSortie.toStdString() + "\nerreurs :\n" + mesErreurs.toStdString();
}

} // namespace bout_en_bout
